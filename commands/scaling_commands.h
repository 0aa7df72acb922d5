#pragma once
// "Scaling" (cmd::kScaling, "S&caling" of the Spectrum menu, "Scale..." of the Accelerogram
// menu, the operations toolbar and the context menus): the scale dialog prepared from the
// project tree's chosen items, the scaled records put into the document, the scaled sources
// removed on request and the tree rebuilt.
#include "core/curve_ref.h"
#include "core/tree_item_ref.h"

#include <functional>
#include <optional>
#include <vector>

class CTremorDoc;
class FrameHost;
struct CScaleParams;

// What the handler hands the scale dialog before it runs.
struct CScaleRequest {
    // The page shows accelerograms: the dialog lists and scales records of kind 1.
    bool bTimeSeries = false;
    // The curve to show chosen, as its ordinal among all curves of the chain (every kind, chain
    // order, from 0); -1: none.
    int nInitialCurve = -1;
    // Several tree items chosen: the dialog scales these curves, not the choice of its list,
    // which it disables (showing the curve when there is one). The curves themselves, not their
    // names: names need not be unique.
    std::vector<CurveRef> curves;

    friend bool operator==(const CScaleRequest&, const CScaleRequest&) = default;
};

// The request for the chosen tree items: none chosen, the first curve of the chain that is
// visible and active; one chosen, the first curve whose own item is chosen (a folder item
// names none); either is preselected only when its record is of the page's kind. Several
// chosen: every chosen curve of the page's kind, in chain order.
[[nodiscard]] CScaleRequest scaleRequestOf(const CRecord* pFirst, bool bTimeSeries, const TreeItemList& chosen);

// The dialog's OK: the curves scaled into the document (scaleCurves), each new record keeping
// its source's pen and ranges, the messages shown; returns the source curves to remove.
std::vector<CurveRef> addScaledCurves(CTremorDoc& doc, const std::vector<CurveRef>& vecCurves,
                                      const CScaleParams& params);

class ScalingDialogs {
public:
    virtual ~ScalingDialogs() = default;
    // Runs the scale dialog for the request. Empty when it ended with Cancel; else the source
    // curves it listed for removal (recordsToRemove), possibly none.
    virtual std::optional<std::vector<CurveRef>> scale(const CScaleRequest& request) = 0;
};

struct ScalingCommandSources {
    // The project tree's chosen items: the context menu's items for a command of that menu,
    // else the tree's selection.
    std::function<TreeItemList()> chosenItems;
    // Empties them.
    std::function<void()> clearChosen;
    // Deselects every item of the tree.
    std::function<void()> clearSelection;
};

// Registers the handler of cmd::kScaling on the frame's owner (always enabled). After OK the
// document is marked modified (also when nothing was made), the listed sources are removed (a
// record left without curves goes; the others keep every field) and the tree is rebuilt whole
// with nothing selected; the chosen items are emptied after OK and Cancel alike. Everything passed must outlive the
// frame's commands.
void registerScalingCommands(FrameHost& frame, CTremorDoc& doc, ScalingDialogs& dialogs,
                             ScalingCommandSources sources);
