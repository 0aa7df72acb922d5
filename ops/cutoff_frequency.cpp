/*
 * Finds the cut-off frequency of one spectrum curve and builds the marker record that plots it.
 * computeCutoff looks the curve up in the chain and takes its level from cutoffLevel. It checks
 * that the level lies strictly between the curve's ZPA and its largest ordinate, then has
 * cutoffFrequency walk the points down from the highest frequency. A refusal only adds error
 * message boxes to the result through refuse. A success adds a console line and one three-point
 * record, with ranges rounded by CNiceRange.
 */
#include "ops/cutoff_frequency.h"

#include "core/nice_range.h"
#include "core/record.h"
#include "core/segment_intersection.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/picked_curves.h"
#include "ops/zpa_operations_strings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// The horizontal line of the level reaches this far either way, as it always has.
constexpr double kLevelLineHalfWidth = 65535.0;

// The id and the text both come from nStringId, so several refusals stack in the result in call
// order.
void refuse(CCutoffResult& result, unsigned nStringId)
{
    result.addMessageBox(nStringId, loadString(nStringId), kStrCaptionError, UserQuestions::Icon::Error);
}

} // namespace

float cutoffLevel(CRecord& record, int nCurve, CutoffLevel level, double dUserLevel)
{
    // The ZPA options multiply in float, so the level carries single-precision rounding. User, and
    // any value outside the enum, falls through to the narrowing cast below.
    switch (level) {
    case CutoffLevel::ZpaTimes11:
        return record.zpa(nCurve) * 1.1f;
    case CutoffLevel::ZpaTimes13:
        return record.zpa(nCurve) * 1.3f;
    case CutoffLevel::User:
        break;
    }
    return static_cast<float>(dUserLevel);
}

float cutoffFrequency(const float* pX, const float* pY, int nPoints, float fLevel)
{
    // Scanning downward makes the first point at or above the level the highest-frequency one. For
    // example, with ordinates 1, 3, 2, 0.5 and level 2.5, the walk skips indices 3 and 2 and stops
    // at index 1.
    for (int i = nPoints - 1; i >= 0; --i) {
        if (pY[i] < fLevel)
            continue;
        if (std::fabs(pY[i] - fLevel) < FLT_EPSILON || i == nPoints - 1)
            return pX[i];
        // Point i+1 lies below the level here. The line spans ±kLevelLineHalfWidth so any abscissa
        // in range meets it. In the example, the segment from ordinate 3 to ordinate 2 crosses 2.5
        // halfway between their abscissas.
        const SegmentIntersection crossing =
            intersectSegments({pX[i], pY[i]}, {pX[i + 1], pY[i + 1]}, {-kLevelLineHalfWidth, fLevel},
                              {kLevelLineHalfWidth, fLevel});
        if (crossing.kind == SegmentIntersection::kInside || crossing.kind == SegmentIntersection::kTouching)
            return static_cast<float>(crossing.x);
        // A segment that misses the line yields 0, the same value as no point reaching the level,
        // so computeCutoff treats both as failure.
        return 0.0f;
    }
    return 0.0f;
}

CCutoffResult computeCutoff(CRecord* pFirst, const CCutoffParams& params)
{
    CCutoffResult result;
    CRecord* pSource = findRecordById(pFirst, params.curve.nRecordId);
    const int nCurve = params.curve.nCurve;
    // A missing curve, a non-spectrum record or an out-of-range index returns an empty result with
    // no message, and bSucceeded stays false.
    if (pSource == nullptr || pSource->nKind != CRecord::kSpectra || nCurve < 0
        || nCurve >= pSource->completeCurveCount())
        return result;
    const auto c = static_cast<std::size_t>(nCurve);
    const float* pX = pSource->ppX[c].data();
    const float* pY = pSource->ppY[c].data();
    // The count is clamped to both buffers' sizes, so the loops below index pX and pY only within
    // them even if pNumPoints disagrees.
    const int nPoints = std::clamp(pSource->pNumPoints[c], 0,
                                   static_cast<int>(std::min(pSource->ppX[c].size(), pSource->ppY[c].size())));

    const float fLevel = cutoffLevel(*pSource, nCurve, params.level, params.dUserLevel);
    const float fZpa = pSource->zpa(nCurve);
    float fLargest = 0.0f;
    for (int i = 0; i < nPoints; ++i)
        fLargest = std::max(fLargest, pY[i]);
    // The test is written as a negation so that a NaN level fails too. With ZPA 0.4 and largest
    // 1.0, option 1.1 gives 0.44 and passes, but a user level of 1.0 is refused because the upper
    // bound is strict.
    if (!(fLevel > fZpa && fLevel < fLargest)) {
        refuse(result, params.level == CutoffLevel::User ? kStrCutoffInvalidLevel : kStrCutoffFactorTooHigh);
        refuse(result, kStrCutoffFailed);
        return result;
    }
    const float fFrequency = cutoffFrequency(pX, pY, nPoints, fLevel);
    // This catches the 0 that cutoffFrequency returns when no crossing is found.
    if (fFrequency < FLT_EPSILON) {
        refuse(result, kStrCutoffFailed);
        return result;
    }

    result.addMessage(OpMessage::Target::Console, kStrCutoffFrequencyLine,
                      formatStringId(kStrCutoffFrequencyLine, static_cast<double>(fFrequency)) + QStringLiteral("\r\n"));
    const QString strName = formatStringId(kStrCutoffCurveName, static_cast<double>(fFrequency));
    std::unique_ptr<CRecord> pMarker = newSingleCurveRecord(result, pFirst, 3, strName, QStringLiteral("Cutoff"));
    if (pMarker == nullptr)
        return result;
    // The marker runs along the level from the curve's first abscissa to f, then drops to one
    // hundredth of the ZPA.
    const float fFloor = fZpa / 100.0f;
    pMarker->ppX[0] = {pX[0], fFrequency, fFrequency};
    pMarker->ppY[0] = {fLevel, fLevel, fFloor};
    pMarker->pDamping[0] = pSource->pDamping[c];
    pMarker->pQuantity[0] = pSource->pQuantity[c];
    pMarker->nUnitIndex = pSource->nUnitIndex;
    pMarker->pVisible[0] = 1;
    pMarker->pActive[0] = 1;
    pMarker->pMarkerStyle[0] = kCutoffMarkerStyle;
    pMarker->pLineDash[0] = kCutoffLineDash;
    pMarker->pMarkerSize[0] = kCutoffMarkerSize;
    pMarker->pSubType[0] = kCutoffSubType;
    float fXLow = pX[0];
    float fXHigh = fFrequency;
    float fYLow = fFloor;
    float fYHigh = fLevel;
    // The ranges are rounded from the marker's own extent, x from the first abscissa to f and y
    // from ZPA/100 to the level, each widened by the 1.05 margin.
    CNiceRange::roundRange(fXLow, fXHigh, 1.05);
    CNiceRange::roundRange(fYLow, fYHigh, 1.05);
    pMarker->pFreqMinimum[0] = fXLow;
    pMarker->pFreqMaximum[0] = fXHigh;
    pMarker->pAccelMinimum[0] = fYLow;
    pMarker->pAccelMaximum[0] = fYHigh;
    const CRecord& added = result.addRecord(std::move(pMarker), true);
    // The warnings are taken from the record as stored in the result, since pMarker was moved into
    // it.
    result.addZeroValueWarnings(added);
    result.bSucceeded = true;
    result.fFrequency = fFrequency;
    result.fLevel = fLevel;
    return result;
}
