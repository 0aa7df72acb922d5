/*
 * Sets the visible flag of every curve in a record chain from a RecordFilter. A first pass clears
 * all flags, and a second shows and counts the curves of records in scope that pass the name and
 * damping tests. inScope decides by curve count alone, so a record of no curves falls in neither
 * folder scope.
 */
#include "ops/record_filter.h"

#include "core/record.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

bool inScope(const CRecord& record, int nScope)
{
    switch (nScope) {
    case RecordFilter::kAllRecords:
        return true;
    case RecordFilter::kInsideFolders:
        return record.nCurveCount >= 2;
    case RecordFilter::kOutsideFolders:
        return record.nCurveCount == 1;
    default:
        return false;
    }
}

bool dampingMatches(const CRecord& record, int nCurve, float fDamping)
{
    const auto i = static_cast<std::size_t>(nCurve);
    // A curve past the end of the damping array never matches.
    if (i >= record.pDamping.size())
        return false;
    // Written so that a NaN on either side fails.
    return std::fabs(record.pDamping[i] - fDamping) <= FLT_EPSILON;
}

} // namespace

int applyRecordFilter(CRecord* pFirst, const RecordFilter& filter)
{
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int& nVisible : p->pVisible)
            nVisible = 0;
    // contains() finds an empty fragment in every name, so without the isEmpty test an empty
    // fragment would show every curve.
    const bool bNameActive = filter.bUseName != 0 && !filter.strNameFragment.isEmpty();
    const auto fDamping = static_cast<float>(filter.dDamping);
    int nShown = 0;
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (!inScope(*p, filter.nScope))
            continue;
        // Bounded by the flag array too, so a record whose pVisible is shorter than its curve
        // count is never written past its end.
        const int nCurves = std::min(p->nCurveCount, static_cast<int>(p->pVisible.size()));
        for (int c = 0; c < nCurves; ++c) {
            const bool bNameMatches = bNameActive && p->curveName(c).contains(filter.strNameFragment);
            bool bShow = false;
            if (filter.bUseDamping == 0)
                bShow = bNameMatches;
            else if (dampingMatches(*p, c, fDamping))
                bShow = (p->nKind == CRecord::kSpectra && !bNameActive) || bNameMatches;
            if (bShow) {
                p->pVisible[static_cast<std::size_t>(c)] = 1;
                ++nShown;
            }
        }
    }
    return nShown;
}
