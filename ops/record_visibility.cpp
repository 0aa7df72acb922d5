#include "ops/record_visibility.h"

#include "core/record.h"
#include "core/record_units.h"
#include "core/tremor_doc.h"

#include <vector>

namespace {

int displayModeOf(const CRecord& record)
{
    return record.nKind == CRecord::kAccelerograms ? CTremorDoc::kDisplayTimeSeries : CTremorDoc::kDisplaySpectra;
}

// The icon of a chosen item after Show or Hide, from the icon it has now.
int iconAfter(int nIcon, bool bShow)
{
    switch (nIcon) {
    case kIconNoDampingShown:
    case kIconNoDampingHidden: return bShow ? kIconNoDampingShown : kIconNoDampingHidden;
    case kIconSpectrumShown:
    case kIconSpectrumHidden: return bShow ? kIconSpectrumShown : kIconSpectrumHidden;
    case kIconAccelerogramShown:
    case kIconAccelerogramHidden: return bShow ? kIconAccelerogramShown : kIconAccelerogramHidden;
    default: return nIcon;
    }
}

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

void setChosenCurvesVisible(CTremorDoc& doc, const TreeItemList& chosen, bool bShow, TreeIcons& icons)
{
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (!isTreeItemSelected(chosen, TreeItemRef::curve(p->nId, c)))
                continue;
            p->pVisible[static_cast<std::size_t>(c)] = bShow ? 1 : 0;
            if (bShow)
                doc.setDisplayMode(displayModeOf(*p));
        }
    }
    for (const TreeItemRef& item : chosen) {
        const int nIcon = icons.icon(item);
        if (nIcon >= 0 && nIcon <= 99)
            icons.setIcon(item, iconAfter(nIcon, bShow));
    }
    doc.SetModifiedFlag(true);
}

TreeItemList selectShownCurves(CTremorDoc& doc, int nKind)
{
    TreeItemList items;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        if (p->nKind != nKind)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c)
            if (p->pVisible[static_cast<std::size_t>(c)] != 0)
                items.push_back(TreeItemRef::curve(p->nId, c));
    }
    doc.SetModifiedFlag(true);
    return items;
}

void hideAllCurves(CRecord* pFirst, TreeIcons& icons)
{
    for (const CurveSlot& slot : curveSlots(pFirst)) {
        visibleFlag(slot) = 0;
        icons.setIcon(TreeItemRef::curve(slot.pRecord->nId, slot.nCurve), curveIcon(*slot.pRecord, slot.nCurve, false));
    }
}

void stepShownCurves(CRecord* pFirst, bool bForward, int nSteps, TreeIcons& icons)
{
    const std::vector<CurveSlot> curveSlotList = curveSlots(pFirst);
    const auto nCount = static_cast<std::ptrdiff_t>(curveSlotList.size());
    for (int nStep = 0; nStep < nSteps; ++nStep) {
        int nCarried = 0;
        for (std::ptrdiff_t k = 0; k < nCount; ++k) {
            const CurveSlot& slot = curveSlotList[static_cast<std::size_t>(bForward ? k : nCount - 1 - k)];
            const int nOld = visibleFlag(slot);
            visibleFlag(slot) = nCarried != 0 ? 1 : 0;
            nCarried = nOld;
        }
    }
    for (const CurveSlot& slot : curveSlotList)
        icons.setIcon(TreeItemRef::curve(slot.pRecord->nId, slot.nCurve),
                      curveIcon(*slot.pRecord, slot.nCurve, visibleFlag(slot) != 0));
}

int toggleCurveVisibility(CTremorDoc& doc, const TreeItemRef& item)
{
    if (item.isNull() || item.isFolder())
        return -1;
    CRecord* pRecord = recordOfItem(doc.pFirstRecord, item);
    if (pRecord == nullptr)
        return -1;
    int& nVisible = pRecord->pVisible[static_cast<std::size_t>(item.nCurve)];
    nVisible = nVisible == 0 ? 1 : 0;
    if (nVisible != 0) {
        doc.setDisplayMode(displayModeOf(*pRecord));
        updateCurrentUnit(*pRecord, doc.pFirstRecord, item.nCurve, doc.pMainFrame);
    }
    return 1;
}
