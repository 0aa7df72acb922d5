/*
 * Maps tree items, named by record id and curve index, onto the record chain. It finds an item's
 * record, turns chosen items into curve selections in chain order and back, and chooses item texts
 * and icons. The icon helpers read and write each item through the TreeIcons interface. curveIcon
 * and setCurveIconsFromFlags differ only in how a spectrum's damping selects the no-damping forms.
 */
#include "core/tree_item_ref.h"

#include "core/record.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace {

// Keeps the icon's group (no damping, spectrum or accelerogram) and picks that group's shown or
// hidden member. For example, 1 with bShow gives 0. Any other icon, kIconFolder among them, comes
// back unchanged.
int shownFormOfIcon(int nIcon, bool bShow)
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

} // namespace

bool isTreeItemSelected(const TreeItemList& chosen, const TreeItemRef& item)
{
    return !item.isNull() && std::find(chosen.begin(), chosen.end(), item) != chosen.end();
}

const CRecord* recordOfItem(const CRecord* pFirst, const TreeItemRef& item)
{
    if (item.isNull())
        return nullptr;
    const CRecord* pRecord = findRecordById(pFirst, item.nRecordId);
    // An item whose record has since lost curves finds nothing instead of an index past the
    // record's curves. A folder item's -1 passes this test because it lies below any count.
    if (pRecord == nullptr || item.nCurve >= pRecord->nCurveCount)
        return nullptr;
    return pRecord;
}

CRecord* recordOfItem(CRecord* pFirst, const TreeItemRef& item)
{
    // Reuses the const search. The pointer it returns comes from the caller's own non-const chain.
    return const_cast<CRecord*>(recordOfItem(static_cast<const CRecord*>(pFirst), item));
}

bool itemHasParent(const CRecord* pFirst, const TreeItemRef& item)
{
    const CRecord* pRecord = recordOfItem(pFirst, item);
    // A folder item is excluded even though its record has two or more curves: only curve items
    // have a parent.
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
    // A curve index past the damping array counts as having a damping. For example, -1.0f gives
    // |0| <= FLT_EPSILON, so no damping, while 0.0f gives 1 > FLT_EPSILON, so a damping.
    const bool bHasDamping = i >= record.pDamping.size() || std::fabs(record.pDamping[i] + 1.0f) > FLT_EPSILON;
    if (bShown)
        return bHasDamping ? kIconSpectrumShown : kIconNoDampingShown;
    return bHasDamping ? kIconSpectrumHidden : kIconNoDampingHidden;
}

CurveSelection curvesOfTreeItems(const CRecord* pFirst, const TreeItemList& items)
{
    CurveSelection selection;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        // TreeItemRef{p->nId} takes the default nCurve kFolder. A folder counts only for records
        // of two or more curves, so a one-curve record is reached through its curve item alone.
        const bool bFolderChosen = p->nCurveCount >= 2 && isTreeItemSelected(items, TreeItemRef{p->nId});
        for (int i = 0; i < p->nCurveCount; ++i) {
            // Each curve is added at most once, even when both its folder and its own item are
            // chosen.
            if (!bFolderChosen && !isTreeItemSelected(items, TreeItemRef{p->nId, i}))
                continue;
            SelectedCurve curve{CurveRef{p->nId, i}, std::nullopt};
            if (p->nCurveCount >= 2)
                curve.folder = CurveFolder{p->nId, treeItemText(*p, TreeItemRef::kFolder)};
            selection.push_back(std::move(curve));
        }
    }
    return selection;
}

CurveSelection curvesOfCurveItems(const CRecord* pFirst, const TreeItemList& items)
{
    TreeItemList curveItems;
    std::copy_if(items.begin(), items.end(), std::back_inserter(curveItems),
                 [](const TreeItemRef& item) { return !item.isNull() && !item.isFolder(); });
    // Null and folder items are dropped before the shared walk, so a chosen folder contributes
    // none of its curves.
    return curvesOfTreeItems(pFirst, curveItems);
}

QString treeItemText(const CRecord& record, int nCurve)
{
    const QString strText = nCurve == TreeItemRef::kFolder ? record.strShortName : record.curveName(nCurve);
    // left() leaves shorter text unchanged.
    return strText.left(kMaxTreeItemText);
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
    // Any icon outside the three pairs lands on 0; for example, kIconFolder (5) becomes
    // kIconSpectrumShown.
    default: return kIconSpectrumShown;
    }
}

void setShownFormOfIcons(const TreeItemList& chosen, bool bShow, TreeIcons& icons)
{
    for (const TreeItemRef& item : chosen) {
        const int nIcon = icons.icon(item);
        // -1 marks an item the tree does not show, and this range test skips it.
        if (nIcon >= 0 && nIcon <= 99)
            icons.setIcon(item, shownFormOfIcon(nIcon, bShow));
    }
}

void setCurveIconsFromFlags(const CRecord* pFirst, TreeIcons& icons)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // pVisible is read at every curve index, so it must hold nCurveCount entries.
            const bool bShown = p->pVisible[i] != 0;
            int nIcon = curveIcon(*p, c, bShown);
            // The visibility commands judge the damping by size, not by the -1 mark the tree's
            // refill looks for: a spectrum below FLT_EPSILON (0 % included) has none to show.
            if (p->nKind != CRecord::kAccelerograms && i < p->pDamping.size() && !(p->pDamping[i] >= FLT_EPSILON))
                nIcon = bShown ? kIconNoDampingShown : kIconNoDampingHidden;
            icons.setIcon(TreeItemRef::curve(p->nId, c), nIcon);
        }
}
