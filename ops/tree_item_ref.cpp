#include "ops/tree_item_ref.h"

#include "core/record.h"

#include <algorithm>
#include <cfloat>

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
    return const_cast<CRecord*>(recordOfItem(static_cast<const CRecord*>(pFirst), item));
}

bool itemHasParent(const CRecord* pFirst, const TreeItemRef& item)
{
    const CRecord* pRecord = recordOfItem(pFirst, item);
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
    const bool bHasDamping = record.pDamping[static_cast<std::size_t>(nCurve)] >= FLT_EPSILON;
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
    default: return kIconSpectrumShown;
    }
}
