#pragma once
// "Edit..." (cmd::kEditPoints, the last entry of the project tree's context menus of spectra
// and accelerograms): the point editor opened on the curve of the tree's selection. After each
// Apply and after the editor closes, whatever its result, the record's ranges are recomputed
// and the axes fitted as the frame's switches say (an axis the user fixed stays); after it
// closes the document is marked modified; each time the frame is repainted at once.
#include "core/curve_ref.h"
#include "core/tree_item_ref.h"

#include <functional>

class CRecord;
class CTremorDoc;
class FrameHost;

class PointEditorDialogs {
public:
    virtual ~PointEditorDialogs() = default;
    // Runs the point editor modally on curve nCurve of the record; fnApplied is called each
    // time its Apply has written the edited points into the record.
    virtual void editPoints(CRecord& record, int nCurve, std::function<void()> fnApplied) = 0;
};

struct PointEditorSources {
    // The project tree's selected items, top-level items and children, in the tree's order.
    std::function<TreeItemList()> selectedItems;
};

// Enabled exactly when the chain holds a record and one tree item is selected.
[[nodiscard]] bool pointEditingEnabled(const CTremorDoc& doc, const TreeItemList& selected);

// The curve the editor opens on: that of the first item, in the given order, that is the item
// of a curve of the chain (folder items are passed over); invalid when there is none.
[[nodiscard]] CurveRef curveToEdit(const CRecord* pFirst, const TreeItemList& selected);

// Registers the handler and state rule of cmd::kEditPoints on the frame's owner. Everything
// passed must outlive the frame's commands.
void registerPointEditorCommands(FrameHost& frame, CTremorDoc& doc, PointEditorDialogs& dialogs,
                                 PointEditorSources sources);
