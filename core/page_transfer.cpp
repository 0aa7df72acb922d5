/*
 * Turns a project-tree selection into per-record choices and applies them to a record chain linked
 * through pNext, either copying into a page state or moving records and curves out of the chain.
 * collectRecordSelection decides for each record whether it is taken whole or as a set of curve
 * indices. When only some curves move, a record built by newRecordFromCurves from the remaining
 * curves takes the old record's place in the chain.
 */
#include "core/page_transfer.h"

#include "core/page_state.h"
#include "core/record.h"

#include <vector>

PageTransferSelection transferSelectionOf(const CurveSelection& selection,
                                          const std::unordered_set<std::uint64_t>& selectedFolders)
{
    PageTransferSelection result;
    result.folders = selectedFolders;
    // Curve refs that are not valid are dropped; folder ids are taken as given.
    for (const SelectedCurve& selected : selection)
        if (selected.ref.isValid())
            result.curves.insert(selected.ref);
    return result;
}

RecordChoice collectRecordSelection(const CRecord& record, const PageTransferSelection& selection)
{
    RecordChoice choice;
    const bool bFolderSelected = selection.folders.count(record.nId) != 0;
    for (int i = 0; i < record.nCurveCount; ++i) {
        const bool bCurveSelected = selection.curves.count(CurveRef{record.nId, i}) != 0;
        if (!bCurveSelected && !bFolderSelected)
            continue;
        // The first selected curve decides. With the folder selected, the loop ends at curve 0. A
        // record of three curves with curves 0 and 2 selected and no folder yields {0, 2}. A
        // record of no curves yields an empty choice even when its folder is selected.
        if (bFolderSelected || record.nCurveCount == 1) {
            choice.bWhole = true;
            choice.curves.clear();
            return choice;
        }
        choice.curves.insert(i);
    }
    return choice;
}

CRecord* newRecordFromCurves(const CRecord& source, const std::set<int>& curves)
{
    std::vector<int> taken;
    // Filtering here means an empty or fully out-of-range set returns null rather than a record
    // with no curves.
    for (int i : curves)
        if (i >= 0 && i < source.nCurveCount)
            taken.push_back(i);
    if (taken.empty())
        return nullptr;

    auto* pRecord = new CRecord(source.nKind);
    pRecord->strSourceFile = source.strSourceFile;
    pRecord->strShortName = source.strShortName;
    pRecord->tSourceTime = source.tSourceTime;
    pRecord->nImportFormat = source.nImportFormat;
    pRecord->nUnitIndex = source.nUnitIndex;
    pRecord->nPointCount = source.nPointCount;
    // A curve the source's arrays do not all hold is still taken, its missing fields blank.
    for (int i : taken)
        pRecord->appendCurveFrom(source, i);
    return pRecord;
}

bool copySelectionToPage(const CRecord* pFirst, const PageTransferSelection& selection, CPageState& target)
{
    bool bAppended = false;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        const RecordChoice choice = collectRecordSelection(*p, selection);
        if (choice.bWhole)
            bAppended |= target.addRecordCopy(*p, nullptr);
        else if (!choice.curves.empty())
            bAppended |= target.addRecordCopy(*p, &choice.curves);
    }
    return bAppended;
}

bool moveSelectionToPage(CRecord*& pFirst, const PageTransferSelection& selection, CPageState& target)
{
    bool bMoved = false;
    CRecord* pPrevious = nullptr;
    CRecord* p = pFirst;
    while (p != nullptr) {
        CRecord* pNext = p->pNext;
        const RecordChoice choice = collectRecordSelection(*p, selection);
        if (choice.bWhole) {
            // Unlinked first: the target takes the record together with whatever follows it.
            (pPrevious != nullptr ? pPrevious->pNext : pFirst) = pNext;
            p->pNext = nullptr;
            target.addRecord(p, nullptr);
            bMoved = true;
            p = pNext;
            continue;
        }
        if (!choice.curves.empty()) {
            // When the target refuses the curves, the record stays in the chain untouched and
            // becomes the previous link.
            if (!target.addRecord(p, &choice.curves)) {
                pPrevious = p;
                p = pNext;
                continue;
            }
            // Holds the curves not chosen: with three curves and {0, 2} chosen, this is {1}. If
            // every curve was chosen one by one, it is empty, newRecordFromCurves returns null and
            // the record is unlinked without a replacement.
            std::set<int> remaining;
            for (int i = 0; i < p->nCurveCount; ++i)
                if (choice.curves.count(i) == 0)
                    remaining.insert(i);
            CRecord* pRest = newRecordFromCurves(*p, remaining);
            if (pRest != nullptr) {
                pRest->pNext = pNext;
                (pPrevious != nullptr ? pPrevious->pNext : pFirst) = pRest;
                pPrevious = pRest;
            } else {
                (pPrevious != nullptr ? pPrevious->pNext : pFirst) = pNext;
            }
            // The chain already skips p, so it is cleared and deleted before moving on to the
            // saved pNext.
            p->pNext = nullptr;
            p->clear();
            delete p;
            bMoved = true;
            p = pNext;
            continue;
        }
        pPrevious = p;
        p = pNext;
    }
    return bMoved;
}
