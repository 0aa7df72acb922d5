/*
 * Maps tree items onto the record chain: whether an item is chosen, which record it names, whether
 * it hangs under a folder, and which item stands for a record at the top level. It also picks a
 * curve's icon from its kind, visibility and damping, and swaps an icon between shown and hidden.
 * Lookups go through findRecordById, so an item whose record is not in the chain, or whose curve
 * index is not below the curve count, gives null or false.
 */
#include "ops/tree_item_ref.h"

#include "core/record.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

bool isTreeItemSelected(const TreeItemList& chosen, const TreeItemRef& item)
{
    return !item.isNull() && std::find(chosen.begin(), chosen.end(), item) != chosen.end();
}

const CRecord* recordOfItem(const CRecord* pFirst, const TreeItemRef& item)
{
    if (item.isNull())
        return nullptr;
    const CRecord* pRecord = findRecordById(pFirst, item.nRecordId);
    if (pRecord == nullptr || item.nCurve >= pRecord->nCurveCount)
        return nullptr;
    return pRecord;
}

CRecord* recordOfItem(CRecord* pFirst, const TreeItemRef& item)
{
    // The const lookup does the work; the cast only restores the constness the caller's pointer
    // already had.
    return const_cast<CRecord*>(recordOfItem(static_cast<const CRecord*>(pFirst), item));
}

bool itemHasParent(const CRecord* pFirst, const TreeItemRef& item)
{
    const CRecord* pRecord = recordOfItem(pFirst, item);
    // Only records of two or more curves show a folder, as topLevelItemOf also decides, so a
    // single curve has no parent.
    return pRecord != nullptr && !item.isFolder() && pRecord->nCurveCount >= 2;
}

TreeItemRef topLevelItemOf(const CRecord& record)
{
    return record.nCurveCount >= 2 ? TreeItemRef::folder(record.nId) : TreeItemRef::curve(record.nId, 0);
}

TreeItemList treeItemsOf(const CurveSelection& selection)
{
    TreeItemList items;
    items.reserve(selection.size());
    for (const SelectedCurve& selected : selection)
        items.push_back(TreeItemRef::curve(selected.ref.nRecordId, selected.ref.nCurve));
    return items;
}

int curveIcon(const CRecord& record, int nCurve, bool bShown)
{
    if (record.nKind == CRecord::kAccelerograms)
        return bShown ? kIconAccelerogramShown : kIconAccelerogramHidden;
    // Damping -1 means "not given"; 0 % is a damping like any other.
    const auto i = static_cast<std::size_t>(nCurve);
    // A curve without a damping entry counts as damped; damping -1.0 gives |0| within FLT_EPSILON,
    // so the no-damping icon.
    const bool bHasDamping = i >= record.pDamping.size() || std::fabs(record.pDamping[i] + 1.0f) > FLT_EPSILON;
    if (bShown)
        return bHasDamping ? kIconSpectrumShown : kIconNoDampingShown;
    return bHasDamping ? kIconSpectrumHidden : kIconNoDampingHidden;
}

int flippedIcon(int nIcon)
{
    switch (nIcon) {
    case kIconNoDampingHidden: return kIconNoDampingShown;
    case kIconNoDampingShown: return kIconNoDampingHidden;
    case kIconSpectrumShown: return kIconSpectrumHidden;
    case kIconSpectrumHidden: return kIconSpectrumShown;
    case kIconAccelerogramShown: return kIconAccelerogramHidden;
    case kIconAccelerogramHidden: return kIconAccelerogramShown;
    // Any icon not listed becomes the shown spectrum icon.
    default: return kIconSpectrumShown;
    }
}
