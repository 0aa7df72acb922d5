#pragma once
// "Properties..." of the project tree's context menus (spectra and accelerograms): the one
// chosen item's properties dialog, the edited values written back into its record, and the
// tree item and plot brought up to date. The fields and texts are in ops/record_properties.h.
#include "core/tree_item_ref.h"

#include <QString>

#include <functional>

class CRecord;
class CTremorDoc;
class FrameHost;
struct SpectrumPropertyFields;

// The properties dialogs.
class RecordPropertiesDialogs {
public:
    virtual ~RecordPropertiesDialogs() = default;
    // The spectrum properties dialog over the fields; true on OK, with the edited values in them.
    virtual bool spectrumProperties(SpectrumPropertyFields& fields) = 0;
    // The time-series properties dialog of curve nCurve of the record (-1: the record itself),
    // its link field holding strLinkFile and enabled when bHasLink. On OK (true) the dialog has
    // written its edited values into the record and strLinkFile holds the edited link.
    virtual bool accelerogramProperties(CRecord& record, int nCurve, QString& strLinkFile, bool bHasLink) = 0;
};

// What the command needs of the project tree. Every function may be left empty.
struct RecordPropertiesTree {
    // The items the context menu was opened on for a command of that menu, else the tree's
    // selection.
    std::function<TreeItemList()> chosenItems;
    std::function<void()> clearChosen;
    // Shows the item's text afresh from its record (treeItemText), without a rebuild.
    std::function<void(const TreeItemRef&)> updateItemText;
    // The tree's icons; null: none to switch.
    TreeIcons* pIcons = nullptr;
};

// Registers cmd::kSpectrumProperties and cmd::kAccelerogramProperties (one handler, always
// enabled) on the frame's owner. With exactly one chosen item it opens the dialog of the
// item's record kind (a curve's, or a folder's for the folder item of a record of several
// curves); after OK the record takes the edited values, the item its new text, the document
// is marked modified and the plot repainted (a spectra folder's only changes texts, so the plot
// is left alone), and a spectrum given a damping takes the tree icon with damping. The chosen
// items are emptied in every case. Everything passed must outlive the frame's commands.
void registerRecordPropertiesCommands(FrameHost& frame, CTremorDoc& doc, RecordPropertiesDialogs& dialogs,
                                      RecordPropertiesTree tree);
