#include "ops/tree_item_commands.h"

#include "core/record.h"

TreeMenuChoice chooseTreeMenu(const CRecord* pFirst, const TreeItemList& chosen)
{
    int nSpectra = 0;
    int nAccelerograms = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        // For the choice of menu a chosen folder counts as the curves it holds, all of its
        // record's kind (the commands themselves still take only the curves whose own items
        // were chosen).
        const bool bFolderChosen = isTreeItemSelected(chosen, TreeItemRef::folder(p->nId));
        for (int i = 0; i < p->nCurveCount; ++i) {
            if (!bFolderChosen && !isTreeItemSelected(chosen, TreeItemRef::curve(p->nId, i)))
                continue;
            if (p->nKind == CRecord::kAccelerograms)
                ++nAccelerograms;
            else if (p->nKind == CRecord::kSpectra)
                ++nSpectra;
        }
    }
    if (nSpectra > 0 && nAccelerograms > 0)
        return TreeMenuChoice::Mixed;
    return nAccelerograms > 0 ? TreeMenuChoice::Accelerograms : TreeMenuChoice::Spectra;
}

TreeMenuGreying treeMenuGreying(const CRecord* pFirst, const TreeItemList& chosen, TreeMenuChoice choice)
{
    TreeMenuGreying greying;
    greying.bCopy = chosen.size() > 1;
    greying.bProperties = choice == TreeMenuChoice::Accelerograms && chosen.size() > 1;
    bool bAnyVisible = false;
    for (const CRecord* p = pFirst; p != nullptr && !bAnyVisible; p = p->pNext)
        for (int i = 0; i < p->nCurveCount && !bAnyVisible; ++i)
            bAnyVisible = static_cast<std::size_t>(i) < p->pVisible.size() && p->pVisible[static_cast<std::size_t>(i)] != 0;
    greying.bSelectShown = !bAnyVisible;
    greying.bDampingAndZpa = choice == TreeMenuChoice::Spectra && pFirst == nullptr;
    return greying;
}

bool renameTreeItem(CRecord* pFirst, const TreeItemRef& item, const QString& strText)
{
    if (item.isNull() || strText.isEmpty())
        return false;
    CRecord* pRecord = findRecordById(pFirst, item.nRecordId);
    if (pRecord == nullptr)
        return false;
    if (item.isFolder()) {
        // A record of one curve shows no folder: its item is the curve's.
        if (pRecord->nCurveCount < 2)
            return false;
        pRecord->strShortName = strText;
    } else {
        if (item.nCurve >= pRecord->nCurveCount || static_cast<std::size_t>(item.nCurve) >= pRecord->curveNames.size())
            return false;
        pRecord->curveNames[static_cast<std::size_t>(item.nCurve)] = strText;
    }
    return true;
}
