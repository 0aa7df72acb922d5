/*
 * Implements the visibility commands by walking the page's record chain and writing each curve's
 * visible flag. curveSlots flattens the chain into one list of record-and-curve pairs in chain
 * order, which the show/hide, hide-all and step commands walk, while visibleFlag turns a pair into
 * a writable reference to that record's flag. The pairs hold raw record pointers, so a list serves
 * only the call that built it.
 */
#include "ops/record_visibility.h"

#include "core/record.h"
#include "core/tremor_doc.h"

#include <vector>

namespace {

// The visible flags of the page in chain order, each with its record and curve.
struct CurveSlot {
    CRecord* pRecord;
    int nCurve;
};

std::vector<CurveSlot> curveSlots(CRecord* pFirst)
{
    std::vector<CurveSlot> curveSlotList;
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            curveSlotList.push_back({p, c});
    return curveSlotList;
}

int& visibleFlag(const CurveSlot& slot)
{
    return slot.pRecord->pVisible[static_cast<std::size_t>(slot.nCurve)];
}

} // namespace

int displayModeOfRecord(const CRecord& record)
{
    // Any kind other than accelerograms, whatever its value, maps to the spectra mode.
    return record.nKind == CRecord::kAccelerograms ? CTremorDoc::kDisplayTimeSeries : CTremorDoc::kDisplaySpectra;
}

std::optional<int> setChosenCurvesVisible(CRecord* pFirst, const TreeItemList& chosen, bool bShow)
{
    std::optional<int> displayMode;
    for (const CurveSlot& slot : curveSlots(pFirst)) {
        if (!isTreeItemSelected(chosen, TreeItemRef::curve(slot.pRecord->nId, slot.nCurve)))
            continue;
        visibleFlag(slot) = bShow ? 1 : 0;
        // Overwritten at each shown curve, so the last chosen curve in chain order decides the
        // mode; on Hide it stays empty.
        if (bShow)
            displayMode = displayModeOfRecord(*slot.pRecord);
    }
    return displayMode;
}

TreeItemList selectShownCurves(const CRecord* pFirst, int nKind)
{
    TreeItemList items;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != nKind)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c)
            if (p->pVisible[static_cast<std::size_t>(c)] != 0)
                items.push_back(TreeItemRef::curve(p->nId, c));
    }
    return items;
}

void hideAllCurves(CRecord* pFirst)
{
    for (const CurveSlot& slot : curveSlots(pFirst))
        visibleFlag(slot) = 0;
}

void stepShownCurves(CRecord* pFirst, bool bForward, int nSteps)
{
    const std::vector<CurveSlot> curveSlotList = curveSlots(pFirst);
    const auto nCount = static_cast<std::ptrdiff_t>(curveSlotList.size());
    for (int nStep = 0; nStep < nSteps; ++nStep) {
        // Each step shifts the flags one place: nCarried holds the old flag of the slot just
        // passed, so the first slot walked always gets 0 and the last slot's old flag is lost.
        // Example: flags 1,0,0 forward once give 0,1,0; backward the walk starts at the end, so
        // 0,1,0 gives 1,0,0. Any non-zero flag comes out as 1, and an empty page does nothing.
        int nCarried = 0;
        for (std::ptrdiff_t k = 0; k < nCount; ++k) {
            const CurveSlot& slot = curveSlotList[static_cast<std::size_t>(bForward ? k : nCount - 1 - k)];
            const int nOld = visibleFlag(slot);
            visibleFlag(slot) = nCarried != 0 ? 1 : 0;
            nCarried = nOld;
        }
    }
}

CurveToggle toggleCurveVisibility(CRecord* pFirst, const TreeItemRef& item)
{
    CurveToggle toggle;
    if (item.isNull() || item.isFolder())
        return toggle;
    CRecord* pRecord = recordOfItem(pFirst, item);
    if (pRecord == nullptr)
        return toggle;
    int& nVisible = pRecord->pVisible[static_cast<std::size_t>(item.nCurve)];
    nVisible = nVisible == 0 ? 1 : 0;
    toggle.nResult = 1;
    // Left null when the flip hid the curve, so the caller changes the display mode only for a
    // curve now shown.
    if (nVisible != 0)
        toggle.pShownRecord = pRecord;
    return toggle;
}
