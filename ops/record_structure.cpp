/*
 * Edits the record chain behind the tree: it removes chosen items, moves records up or down, puts
 * folders first and takes curves out of folders. Each edit copies the chain into a vector with
 * chainRecords, filters, reorders or deletes records there, and rebuilds the head and the pNext
 * links with relinkChain. A record that loses curves has its link dropped through
 * dropLinkOfShrunkRecord, and a record left without curves is deleted.
 */
#include "ops/record_structure.h"

#include "core/record.h"
#include "ops/record_curves.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

std::vector<CRecord*> chainRecords(CRecord* pFirst)
{
    std::vector<CRecord*> records;
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
        records.push_back(p);
    return records;
}

void relinkChain(CRecord*& pFirst, const std::vector<CRecord*>& records)
{
    // An empty vector leaves the head null; the last record always ends the chain with a null
    // pNext.
    pFirst = records.empty() ? nullptr : records.front();
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i]->pNext = i + 1 < records.size() ? records[i + 1] : nullptr;
}

std::ptrdiff_t positionOf(const std::vector<CRecord*>& records, const CRecord* pRecord)
{
    // Gives records.size() when the record is not in the vector.
    return std::find(records.begin(), records.end(), pRecord) - records.begin();
}

// A record that lost curves no longer matches its linked file: a reload fills curve i from the
// file's column i + 1, whichever curves remain, and a linked record keeps no values of its own
// in the project. It keeps the values it holds and becomes an ordinary record.
void dropLinkOfShrunkRecord(CRecord& record)
{
    record.strLinkFile.clear();
    record.nLinkType = 0;
    record.bLinkLoadFailed = false;
}

} // namespace

ItemRemoval removeChosenItems(CRecord*& pFirst, const TreeItemList& chosen)
{
    ItemRemoval removal;
    // Both sets are keyed by record id. A whole record wins over its curves, since wholeRecords is
    // checked first below.
    std::set<std::uint64_t> wholeRecords;
    std::map<std::uint64_t, std::vector<int>> curvesToDrop;
    for (const TreeItemRef& item : chosen) {
        if (item.isNull()) {
            // A null item only clears bNoNullItem; the other items are still removed.
            removal.bNoNullItem = false;
            continue;
        }
        const CRecord* pRecord = recordOfItem(pFirst, item);
        if (pRecord == nullptr)
            continue;
        removal.bRemoved = true;
        // A folder item, or the only curve of a single-curve record, removes the whole record.
        if (item.isFolder() || pRecord->nCurveCount < 2)
            wholeRecords.insert(item.nRecordId);
        else
            curvesToDrop[item.nRecordId].push_back(item.nCurve);
    }
    // When no item names a record, the chain is left untouched.
    if (!removal.bRemoved)
        return removal;

    std::vector<CRecord*> kept;
    for (CRecord* pRecord : chainRecords(pFirst)) {
        if (wholeRecords.count(pRecord->nId) == 0) {
            const auto it = curvesToDrop.find(pRecord->nId);
            if (it != curvesToDrop.end()) {
                const int nCurvesBefore = pRecord->nCurveCount;
                // dropCurves sorts and deduplicates the indices itself, so the order in which they
                // were chosen does not matter.
                dropCurves(*pRecord, it->second);
                // The link is dropped only when curves were really removed; indices out of range
                // drop nothing.
                if (pRecord->nCurveCount < nCurvesBefore)
                    dropLinkOfShrunkRecord(*pRecord);
            }
            // A record whose every curve was dropped falls through and is deleted like a whole
            // record.
            if (pRecord->nCurveCount > 0) {
                kept.push_back(pRecord);
                continue;
            }
        }
        // Cut from the chain before deletion, so it points to no record that is kept.
        pRecord->pNext = nullptr;
        delete pRecord;
    }
    relinkChain(pFirst, kept);
    return removal;
}

RecordMoveResult moveRecords(CRecord*& pFirst, const TreeItemList& selectedInTreeOrder, bool bUp)
{
    RecordMoveResult result;
    std::vector<CRecord*> records = chainRecords(pFirst);
    // Moving down, the items are handled from the lowest up, so each one moves into a place
    // already cleared. Example: with A, B, C, D and B and C moving down, C swaps with D, then B
    // with C, giving A, D, B, C.
    TreeItemList items = selectedInTreeOrder;
    if (!bUp)
        std::reverse(items.begin(), items.end());
    for (const TreeItemRef& item : items) {
        const CRecord* pRecord = recordOfItem(pFirst, item);
        if (pRecord == nullptr)
            continue;
        const std::ptrdiff_t nPosition = positionOf(records, pRecord);
        const std::ptrdiff_t nOther = bUp ? nPosition - 1 : nPosition + 1;
        // The first item at the edge stops every remaining move. Example: with A and B moving up,
        // A can go no higher, so B stays below it and their order is kept.
        if (nOther < 0 || nOther >= static_cast<std::ptrdiff_t>(records.size()))
            break;
        std::swap(records[static_cast<std::size_t>(nPosition)], records[static_cast<std::size_t>(nOther)]);
        result.bMoved = true;
        // reselect lists the moved items in the order they were handled, reversed for a move down.
        result.reselect.push_back(item);
    }
    if (result.bMoved)
        relinkChain(pFirst, records);
    return result;
}

bool canMoveRecordsUp(const CRecord* pFirst, const TreeItemList& selected)
{
    if (pFirst == nullptr || selected.empty())
        return false;
    return std::find(selected.begin(), selected.end(), topLevelItemOf(*pFirst)) == selected.end();
}

bool canMoveRecordsDown(const CRecord* pFirst, const TreeItemList& selected,
                        const std::function<bool(std::uint64_t nRecordId)>& isFolderExpanded)
{
    if (selected.empty())
        return false;
    if (pFirst == nullptr)
        return true;
    const CRecord* pLast = lastRecordOfChain(pFirst);
    TreeItemRef lastShown = topLevelItemOf(*pLast);
    // For the last record shown as an expanded folder, the bottom row is its last curve, and that
    // row is the one tested.
    if (lastShown.isFolder() && isFolderExpanded && isFolderExpanded(pLast->nId))
        lastShown = TreeItemRef::curve(pLast->nId, pLast->nCurveCount - 1);
    return std::find(selected.begin(), selected.end(), lastShown) == selected.end();
}

bool moveFoldersUp(CRecord*& pFirst)
{
    const std::vector<CRecord*> before = chainRecords(pFirst);
    std::vector<CRecord*> after = before;
    // Records of more than one curve come first, and each group keeps its order. Example: S1, F1,
    // S2, F2 becomes F1, F2, S1, S2; a chain already so ordered returns false.
    std::stable_partition(after.begin(), after.end(), [](const CRecord* p) { return p->nCurveCount > 1; });
    if (after == before)
        return false;
    relinkChain(pFirst, after);
    return true;
}

bool takeOutOfFolder(CRecord*& pFirst, const TreeItemList& chosen, TreeItemList* pTakenOut)
{
    std::vector<CRecord*> records;
    for (CRecord* pRecord : chainRecords(pFirst)) {
        // A folder whose own item is selected is left whole; curves are taken only from folders
        // not chosen as a whole.
        if (pRecord->nCurveCount > 1 && !isTreeItemSelected(chosen, TreeItemRef::folder(pRecord->nId))) {
            std::vector<int> taken;
            for (int c = 0; c < pRecord->nCurveCount; ++c) {
                if (!isTreeItemSelected(chosen, TreeItemRef::curve(pRecord->nId, c)))
                    continue;
                // Out of memory: the curve stays in its folder rather than being lost.
                if (CRecord* pTaken = takeCurveOut(*pRecord, c)) {
                    std::fill(pTaken->pSubType.begin(), pTaken->pSubType.end(), 0);
                    // Taken records are added before their folder, which is added further down, so
                    // they come just before the folder they left, in curve order.
                    records.push_back(pTaken);
                    if (pTakenOut != nullptr)
                        pTakenOut->push_back(topLevelItemOf(*pTaken));
                    taken.push_back(c);
                }
            }
            // The curves are dropped only after the loop, so each index c stays valid for
            // takeCurveOut.
            dropCurves(*pRecord, taken);
            if (!taken.empty()) {
                dropLinkOfShrunkRecord(*pRecord);
                // Taken out of a folder, neither the curves nor what remains keep their sub-type.
                std::fill(pRecord->pSubType.begin(), pRecord->pSubType.end(), 0);
            }
        }
        // Any record left without curves is deleted, including a folder whose every curve was
        // taken.
        const bool bEmptied = pRecord->nCurveCount == 0;
        const bool bCleared = pRecord->nCurveCount <= 0 && pRecord->nPointCount <= 0;
        if (bEmptied || bCleared) {
            pRecord->pNext = nullptr;
            delete pRecord;
            continue;
        }
        records.push_back(pRecord);
    }
    relinkChain(pFirst, records);
    // True whenever something was chosen, whether or not any curve was taken out.
    return !chosen.empty();
}

bool canTakeOutOfFolder(const CRecord* pFirst, const TreeItemList& chosen)
{
    if (pFirst == nullptr)
        return false;
    // An empty selection passes all_of, so it gives true for any non-empty chain.
    return std::all_of(chosen.begin(), chosen.end(),
                       [pFirst](const TreeItemRef& item) { return itemHasParent(pFirst, item); });
}
