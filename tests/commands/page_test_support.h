#pragma once
// Pages of records for the tests of the page commands, with and without a window.
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/tremor_doc.h"

#include <string>

namespace pagetest {

// A spectra record of nCurves curves named after it and their index ("P00", "P01", ...).
inline CRecord* namedRecord(const char* szName, int nCurves = 1)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(2, nCurves + 1);
    for (int i = 0; i < nCurves; ++i)
        pRecord->curveNames[static_cast<size_t>(i)] = QString::fromLatin1(szName) + QString::number(i);
    return pRecord;
}

// The first curve's name of every record of page nPage, joined by ",": the document's chain
// for the current page, else the records the page stored.
inline std::string recordsOfPage(const CPageList& pages, const CTremorDoc& document, int nPage)
{
    const CRecord* pFirst =
        nPage == pages.activePage() ? document.pFirstRecord : pages.pageState(nPage)->firstRecord();
    std::string strNames;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        strNames += (strNames.empty() ? "" : ",") + p->curveNames[0].toStdString();
    return strNames;
}

} // namespace pagetest
