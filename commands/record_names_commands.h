#pragma once
// The frame's commands "Filter records to display" (Edit > Display, Ctrl+F) and "Replace text in
// records' names" (the tree's context menus, Ctrl+H). Both are always enabled. The filter's
// settings and the replacement's last inputs live as long as the commands, never saved.
#include "core/curve_ref.h"

#include <functional>

class CTremorDoc;
class FrameHost;
class TreeIcons;
struct RecordFilter;

// What the commands need of the project tree. Every member may be left empty.
struct RecordNamesTreeAccess {
    // The tree's current selection.
    std::function<CurveSelection()> selectedCurves;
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
};

// Registers cmd::kFilterRecords and cmd::kReplaceInNames on the frame's owner. Everything passed
// must outlive the frame's commands.
void registerRecordNamesCommands(FrameHost& frame, CTremorDoc& doc, RecordNamesDialogs& dialogs,
                                 RecordNamesTreeAccess tree);
