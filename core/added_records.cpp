/*
 * Splits off the records appended to the document's chain since a mark, so their units are asked
 * once. The constructor sets the mark; each defineUnits gathers what lies behind it, drops records
 * passed to leaveOut, asks, deletes refused records and moves the mark, so each import sees only
 * its own records.
 */
#include "core/added_records.h"

#include "core/record.h"
#include "core/record_units.h"
#include "core/tremor_doc.h"

#include <algorithm>
#include <vector>

CAddedRecords::CAddedRecords(const CTremorDoc& doc) : bModifiedAtMark(doc.IsModified())
{
    // An empty chain leaves pMark null, which defineUnits reads as every record being new.
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        pMark = p;
}

int CAddedRecords::defineUnits(CTremorDoc& doc, UserQuestions& questions, const std::function<void(CRecord*)>& fnEach)
{
    std::vector<CRecord*> added;
    if (pMark == nullptr) {
        for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            added.push_back(p);
    } else {
        // The mark is still in the chain: imports only append.
        CRecord* pAfterMark = nullptr;
        // If the mark is no longer in the chain, pAfterMark stays null and nothing counts as
        // added.
        for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            if (p == pMark)
                pAfterMark = p->pNext;
        for (CRecord* p = pAfterMark; p != nullptr; p = p->pNext)
            added.push_back(p);
    }
    if (added.empty())
        return 0;
    const CRecord* pMarkBefore = pMark;
    // Moved before the left-out records are dropped, so the next call passes over them as well.
    pMark = added.back();
    std::erase_if(added, [this](const CRecord* p) { return std::ranges::find(settled, p) != settled.end(); });
    // leaveOut holds only until the next call that finds new records.
    settled.clear();
    int nRefused = 0;
    if (!added.empty()) {
        const RecordGroup refused = added.size() >= 2 ? ::defineUnits(*added.front(), questions, &added)
                                                       : ::defineUnits(*added.front(), questions, nullptr);
        if (!refused.empty()) {
            std::erase_if(added,
                          [&refused](const CRecord* p) { return std::ranges::find(refused, p) != refused.end(); });
            discardRecordsOutOfRange(doc, refused);
            // Imports only append: what is left of the chain ends with the records that stay.
            pMark = lastRecordOfChain(doc.pFirstRecord);
            if (pMark == pMarkBefore)
                doc.SetModifiedFlag(bModifiedAtMark);
            nRefused = static_cast<int>(refused.size());
        }
    }

    for (CRecord* p : added)
        fnEach(p);
    // The project tree showed the refused records as the import added them.
    if (nRefused > 0)
        doc.allUpdate(true);
    // Taken again, so that a later refusal restores the flag as it stands now.
    bModifiedAtMark = doc.IsModified();
    return nRefused;
}

void CAddedRecords::leaveOut(const CRecord* pRecord)
{
    settled.push_back(pRecord);
}
