/*
 * Makes a record of one curve that takes a source curve's display and damping settings without its
 * points, and sets a record's ordinate range from its first curve's points; a caller fills the
 * copy's points before asking for the range.
 */
#include "ops/styled_curve_copy.h"

#include "core/record.h"

#include <algorithm>

std::unique_ptr<CRecord> styledCurveCopy(const CRecord& source, int nCurve, int nPoints, int nKind)
{
    auto pRecord = std::make_unique<CRecord>(nKind);
    pRecord->allocate(nPoints, 2);
    // Any curve count other than one after allocation gives nullptr, so callers must check the
    // result.
    if (pRecord->nCurveCount != 1)
        return nullptr;
    // nCurve is used unchecked, so it must index a curve of source.
    const auto s = static_cast<std::size_t>(nCurve);
    pRecord->pActive[0] = source.pActive[s];
    pRecord->pVisible[0] = source.pVisible[s];
    pRecord->pDamping[0] = source.pDamping[s];
    pRecord->pLineColor[0] = source.pLineColor[s];
    pRecord->pLineWidth[0] = source.pLineWidth[s];
    pRecord->pMarkerStyle[0] = source.pMarkerStyle[s];
    pRecord->pMarkerSize[0] = source.pMarkerSize[s];
    pRecord->pMarkerBorder[0] = source.pMarkerBorder[s];
    pRecord->pMarkerBackground[0] = source.pMarkerBackground[s];
    pRecord->pQuantity[0] = source.pQuantity[s];
    pRecord->pFreqMinimum[0] = source.pFreqMinimum[s];
    pRecord->pFreqMaximum[0] = source.pFreqMaximum[s];
    // The record's reserved integer (kept as the import format) goes with its derived copies.
    pRecord->nImportFormat = source.nImportFormat;
    return pRecord;
}

void setOrdinateRangeFromPoints(CRecord& record)
{
    const std::vector<float>& y = record.ppY[0];
    // A negative count clamps to 0, and a count beyond the stored ordinates clamps to their
    // number, so the range is left unchanged when no point is in use.
    const auto nPoints = static_cast<std::size_t>(std::clamp(record.pNumPoints[0], 0, static_cast<int>(y.size())));
    if (nPoints == 0)
        return;
    const auto [itMin, itMax] = std::minmax_element(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(nPoints));
    record.pAccelMinimum[0] = *itMin;
    record.pAccelMaximum[0] = *itMax;
}
