#pragma once
// The frame's commands "Filter records to display" (Edit > Display, Ctrl+F) and "Replace text in
// records' names" (the tree's context menus, Ctrl+H). Both are always enabled. The filter's
// settings and the replacement's last inputs live as long as the commands, never saved.
#include "core/curve_ref.h"
#include "core/tree_item_ref.h"

#include <functional>

class CTremorDoc;
class FrameHost;
class TreeIcons;
struct RecordFilter;
struct ReplaceNamesParams;

// What the commands need of the project tree. Every member may be left empty.
struct RecordNamesTreeAccess {
    // The tree's chosen items (folder and curve items): for a command of the context menu those
    // handed over when it opened, whatever the selection is now; for one of the main menu or a
    // key the tree's selection.
    std::function<TreeItemList()> chosenItems;
    // Every curve item shows its curve's current name, without a rebuild.
    std::function<void()> updateItemTexts;
    // The tree's item icons; null: no icons to switch.
    TreeIcons* pIcons = nullptr;
};

// The dialogs of the two commands.
class RecordNamesDialogs {
public:
    virtual ~RecordNamesDialogs() = default;
    // The record filter dialog on the frame's filter; true when it ended with "Apply" (the
    // filter then holds the new settings). bTimeSeries: the page shows time series.
    virtual bool recordFilter(RecordFilter& filter, bool bTimeSeries) = 0;
    // The replacement dialog on the remembered inputs, until the user closes it; each "Apply"
    // stores its inputs in memory and calls fnApply with them.
    virtual void replaceNames(ReplaceNamesParams& memory,
                              const std::function<void(const ReplaceNamesParams& params)>& fnApply) = 0;
};

// One "Apply" of the replacement: the names of the scope replaced (replaceNames of
// ops/curve_name_replacement.h), "Selected records" over the chosen items, and the tree's curve
// items given their new names. Of the chosen items only curve items count: a chosen folder item
// renames none of its curves by itself; an item of an earlier fill of the tree names nothing.
void applyNameReplacement(FrameHost& frame, CTremorDoc& doc, const RecordNamesTreeAccess& tree,
                          const TreeItemList& chosen, const ReplaceNamesParams& params);

// Registers cmd::kFilterRecords and cmd::kReplaceInNames on the frame's owner. The replacement
// takes the tree's chosen items when it opens and leaves them as they are (also from Ctrl+H,
// when they are those of the last context menu). Everything passed must outlive the frame's
// commands.
void registerRecordNamesCommands(FrameHost& frame, CTremorDoc& doc, RecordNamesDialogs& dialogs,
                                 RecordNamesTreeAccess tree);
