#pragma once
// Pages of records for the tests of the page commands, with and without a window.
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/tremor_doc.h"

#include "support/test_records.h"

#include <string>
#include <vector>

namespace pagetest {

// A spectra record of nCurves hidden curves of two points at 0, named after it and their index
// ("P00", "P01", ...).
inline CRecord* namedRecord(const char* szName, int nCurves = 1)
{
    const std::vector<testsupport::CurvePoints> curves(static_cast<std::size_t>(nCurves), {{0.0f, 0.0f}, {0.0f, 0.0f}});
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, curves);
    for (int i = 0; i < nCurves; ++i) {
        const auto c = static_cast<std::size_t>(i);
        pRecord->curveNames[c] = QString::fromLatin1(szName) + QString::number(i);
        pRecord->pVisible[c] = 0;
    }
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
