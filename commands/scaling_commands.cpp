#include "commands/scaling_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/record_structure.h"
#include "ops/scale_spectrum.h"

CScaleRequest scaleRequestOf(const CRecord* pFirst, bool bTimeSeries, const TreeItemList& chosen)
{
    CScaleRequest request;
    request.bTimeSeries = bTimeSeries;
    const int nPageKind = bTimeSeries ? CRecord::kAccelerograms : CRecord::kSpectra;
    int nOrdinal = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c, ++nOrdinal) {
            const auto k = static_cast<std::size_t>(c);
            const bool bMatches = p->nKind == nPageKind;
            const bool bChosen = isTreeItemSelected(chosen, TreeItemRef::curve(p->nId, c));
            if (chosen.size() > 1) {
                if (bChosen && bMatches)
                    request.curves.push_back({p->nId, c});
                continue;
            }
            const bool bFound = chosen.empty() ? p->pVisible[k] != 0 && p->pActive[k] != 0 : bChosen;
            if (bFound) {
                if (bMatches)
                    request.nInitialCurve = nOrdinal;
                return request;
            }
        }
    return request;
}

std::vector<CurveRef> addScaledCurves(CTremorDoc& doc, const std::vector<CurveRef>& vecCurves,
                                      const CScaleParams& params)
{
    CScaleResult result = scaleCurves(doc.pFirstRecord, vecCurves, params);
    (void)addOperationResult(doc, result);
    return result.vecToRemove;
}

void registerScalingCommands(FrameHost& frame, CTremorDoc& doc, ScalingDialogs& dialogs,
                             ScalingCommandSources sources)
{
    frame.frameCommands().registerHandler(cmd::kScaling, [&frame, &doc, &dialogs, sources](unsigned) {
        const TreeItemList chosen = sources.chosenItems ? sources.chosenItems() : TreeItemList{};
        const bool bTimeSeries = doc.displayMode() == CTremorDoc::kDisplayTimeSeries;
        const std::optional<std::vector<CurveRef>> removal =
            dialogs.scale(scaleRequestOf(doc.pFirstRecord, bTimeSeries, chosen));
        if (removal) {
            // OK marks the project modified whether or not a curve was made or removed.
            doc.SetModifiedFlag(true);
            TreeItemList items;
            for (const CurveRef& ref : *removal)
                items.push_back(TreeItemRef::curve(ref.nRecordId, ref.nCurve));
            if (!items.empty())
                (void)removeChosenItems(doc.pFirstRecord, items);
            // Removed sources leave tree items without curves: the tree is rebuilt whole. With
            // nothing removed, the number of chosen items is the mode (a full rebuild for 1 to
            // 10 of them, an update of the items for none or more than 10).
            if (items.empty()) {
                (void)frame.allUpdate(static_cast<unsigned>(chosen.size()));
            } else {
                (void)frame.refreshAll();
                // The chosen sources are gone. A record that kept some of its curves is
                // numbered anew, and the rebuilt tree would pass their selection to the
                // curves that now stand at their index (or to new curves of their names):
                // curves the user never chose, which the next command would take.
                if (sources.clearSelection)
                    sources.clearSelection();
            }
        }
        if (sources.clearChosen)
            sources.clearChosen();
    });
}
