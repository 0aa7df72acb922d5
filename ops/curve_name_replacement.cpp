/*
 * Applies one find-and-replace of curve names to the records of the scope, record by record
 * through replaceCurveNames; only kSelectedRecords hands it the selection, and the other scopes
 * pass none.
 */
#include "ops/curve_name_replacement.h"

#include "core/page_list.h"
#include "core/record.h"
#include "core/record_units.h"

namespace {

void replaceInChain(CRecord* pFirst, const ReplaceNamesParams& params, const CurveSelection* pSelected)
{
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
        replaceCurveNames(*p, params.strFind, params.strReplace, params.nRecordType, params.bCaseInsensitive,
                          pSelected);
}

} // namespace

void replaceNames(CRecord* pFirst, CPageList& pages, const ReplaceNamesParams& params, const CurveSelection& selection)
{
    switch (params.nScope) {
    case ReplaceNamesParams::kActivePage:
        replaceInChain(pFirst, params, nullptr);
        break;
    case ReplaceNamesParams::kSelectedRecords:
        replaceInChain(pFirst, params, &selection);
        break;
    case ReplaceNamesParams::kAllPages:
        // The current page's records are the document's chain, also when its entry holds a
        // snapshot of them: renamed once, through the document.
        replaceInChain(pFirst, params, nullptr);
        // Each other page is renamed through its stored first record; the active page is skipped
        // because it was renamed above, and a page without state is passed over.
        for (int i = 0; i < pages.count(); ++i)
            if (i != pages.activePage())
                if (const CPageState* pState = pages.pageState(i))
                    replaceInChain(pState->firstRecord(), params, nullptr);
        break;
    // Any other scope changes nothing.
    default:
        break;
    }
}
