#include "core/added_records.h"

#include "core/record.h"
#include "core/record_units.h"

#include <algorithm>
#include <vector>

CAddedRecords::CAddedRecords(const CRecord* pFirst)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        pMark = p;
}

void CAddedRecords::defineUnits(CRecord* pFirst, UserQuestions& questions, const std::function<void(CRecord*)>& fnEach)
{
    std::vector<CRecord*> added;
    if (pMark == nullptr) {
        for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
            added.push_back(p);
    } else {
        // The mark is still in the chain: imports only append.
        CRecord* pAfterMark = nullptr;
        for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
            if (p == pMark)
                pAfterMark = p->pNext;
        for (CRecord* p = pAfterMark; p != nullptr; p = p->pNext)
            added.push_back(p);
    }
    if (added.empty())
        return;
    pMark = added.back();
    std::erase_if(added, [this](const CRecord* p) { return std::ranges::find(settled, p) != settled.end(); });
    settled.clear();
    if (added.empty())
        return;

    if (added.size() >= 2)
        ::defineUnits(*added.front(), questions, &added);
    else
        ::defineUnits(*added.front(), questions, nullptr);

    for (CRecord* p : added)
        fnEach(p);
}

void CAddedRecords::leaveOut(const CRecord* pRecord)
{
    settled.push_back(pRecord);
}
