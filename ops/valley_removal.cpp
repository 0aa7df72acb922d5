/*
 * Fills narrow valleys of curves and makes new records of the filled curves. removeValleys cuts
 * both arrays to a common count, then runs fillForward and then fillBackward on what the forward
 * pass left. Each pass marks dip points in a flag array and moves the point before the rise onto
 * the peak's level through levelCrossing. It removes the marked points only at the end, with
 * dropMarked, so indices stay valid during the pass. makeValleyFreeSpectra copies each picked
 * curve into doubles, checks that its values are finite, fills it and writes it as floats into a
 * new single-curve record.
 */
#include "ops/valley_removal.h"

#include "core/record.h"
#include "core/segment_intersection.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/spectrum_modification_strings.h"

#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <memory>

namespace {

// Ordinates equal within the relative tolerance: the peak sits on a plateau.
bool samePlateau(double dFirst, double dSecond, double dTolerance)
{
    // The difference is measured against the mean magnitude of the two values. The floor at
    // dTolerance keeps two zeros from dividing by zero when the tolerance is positive, and such
    // zeros then count as one plateau.
    return std::fabs(dFirst - dSecond) * 2.0 / std::max(std::fabs(dFirst) + std::fabs(dSecond), dTolerance) <
           dTolerance;
}

// Where the curve's segment from point nFrom to point nTo reaches the level, when it does
// (touching or inside the horizontal segment over the same frequencies). A step (two points at
// one frequency) has no horizontal extent to cross: it reaches the level at its frequency when
// the level lies between its ends.
bool levelCrossing(const std::vector<double>& x, const std::vector<double>& y, std::size_t nFrom, std::size_t nTo,
                   double dLevel, PlanePoint& crossing)
{
    // For a step the horizontal segment would have no length, so the level is checked directly
    // against the step's span, ends included.
    if (x[nFrom] == x[nTo]) {
        if (dLevel < std::min(y[nFrom], y[nTo]) || dLevel > std::max(y[nFrom], y[nTo]))
            return false;
        crossing = {x[nFrom], dLevel};
        return true;
    }
    // The level is a horizontal segment over the same frequencies. A touch at an end counts, so a
    // rise that starts exactly at the level yields its start point.
    const SegmentIntersection hit = intersectSegments({x[nFrom], y[nFrom]}, {x[nTo], y[nTo]}, {x[nFrom], dLevel},
                                                      {x[nTo], dLevel});
    if (hit.kind != SegmentIntersection::kInside && hit.kind != SegmentIntersection::kTouching)
        return false;
    crossing = {hit.x, hit.y};
    return true;
}

// Drops the marked points from both arrays, order kept. A flag of its own rather than a
// sentinel point, so that a real point at (-1, -1) stays.
void dropMarked(std::vector<double>& x, std::vector<double>& y, const std::vector<bool>& vecMarked)
{
    // Compacts in one pass: nKept never exceeds i, so each write goes to a slot already read.
    std::size_t nKept = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!vecMarked[i]) {
            x[nKept] = x[i];
            y[nKept] = y[i];
            ++nKept;
        }
    x.resize(nKept);
    y.resize(nKept);
}

// Valleys to the right of a peak.
void fillForward(std::vector<double>& x, std::vector<double>& y, double dLower, double dUpper, double dTolerance)
{
    const int n = static_cast<int>(x.size());
    std::vector<bool> vecMarked(x.size(), false);
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    for (int i = 0; i < n - 1; ++i) {
        // Only a point after which the curve falls strictly starts a valley, and its ordinate is
        // the level P to fill to.
        if (!(y[at(i)] > y[at(i + 1)]))
            continue;
        const double dPeak = y[at(i)];
        const double dPeakX = x[at(i)];
        // The search starts past i + 1, which is below P, and stops at the first point above P. It
        // never examines the last point, so a valley must close before the curve ends.
        int j = i + 2;
        while (j < n - 1 && dPeak >= y[at(j)])
            ++j;
        PlanePoint crossing;
        // Width check with w = 15, a = 0.85 and b = 1.15: a peak at 10 Hz accepts a rise at Xj up
        // to 10 · 1.15 / 0.85 ≈ 13.53 Hz. The crossing lies on the rise from j − 1, at or below P,
        // to j, above P.
        if (j >= n - 1 || dPeakX / dLower < x[at(j)] / dUpper || !levelCrossing(x, y, at(j), at(j - 1), dPeak, crossing))
            continue;
        // The dip's interior goes, and point j − 1 stays, moved onto the crossing, so the curve
        // runs level at P from the peak to the rise. With j = i + 2 nothing is dropped and only
        // point i + 1 moves.
        for (int k = i + 1; k <= j - 2; ++k)
            vecMarked[at(k)] = true;
        x[at(j - 1)] = crossing.x;
        y[at(j - 1)] = crossing.y;
        // After filling, a peak whose left neighbour shares its level is an inner point of a
        // horizontal run, so it is dropped.
        if (i > 0 && samePlateau(y[at(i - 1)], y[at(i)], dTolerance))
            vecMarked[at(i)] = true;
        // Resumes at point j: the marked points stay in the arrays until dropMarked and must not
        // start a new valley.
        i = j - 1;
    }
    dropMarked(x, y, vecMarked);
}

// Valleys to the left of a peak, the mirror image of fillForward.
void fillBackward(std::vector<double>& x, std::vector<double>& y, double dLower, double dUpper, double dTolerance)
{
    const int n = static_cast<int>(x.size());
    std::vector<bool> vecMarked(x.size(), false);
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    for (int i = n - 1; i > 0; --i) {
        if (!(y[at(i)] > y[at(i - 1)]))
            continue;
        const double dPeak = y[at(i)];
        const double dPeakX = x[at(i)];
        int j = i - 2;
        while (j > 0 && dPeak >= y[at(j)])
            --j;
        PlanePoint crossing;
        // Mirror width check: a rise at Xj on the left must satisfy Xj ≥ F · a / b, about 7.39 Hz
        // for a 10 Hz peak with w = 15.
        if (j <= 0 || x[at(j)] / dLower < dPeakX / dUpper || !levelCrossing(x, y, at(j), at(j + 1), dPeak, crossing))
            continue;
        for (int k = j + 2; k <= i - 1; ++k)
            vecMarked[at(k)] = true;
        x[at(j + 1)] = crossing.x;
        y[at(j + 1)] = crossing.y;
        if (i < n - 1 && samePlateau(y[at(i + 1)], y[at(i)], dTolerance))
            vecMarked[at(i)] = true;
        i = j + 1;
    }
    dropMarked(x, y, vecMarked);
}

} // namespace

void removeValleys(std::vector<double>& x, std::vector<double>& y, double dWidthPercent, double dTolerance)
{
    // Entries of the longer array beyond the shorter one's count are discarded, so both passes
    // read x and y as pairs.
    const std::size_t nCount = std::min(x.size(), y.size());
    x.resize(nCount);
    y.resize(nCount);
    const double dLower = 1.0 - dWidthPercent / 100.0;
    const double dUpper = 1.0 + dWidthPercent / 100.0;
    fillForward(x, y, dLower, dUpper, dTolerance);
    // Runs on the curve the forward pass left, with its dropped points already gone.
    fillBackward(x, y, dLower, dUpper, dTolerance);
}

OpResult makeValleyFreeSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                               const CValleyRemovalParams& params)
{
    OpResult result;
    for (const CurveRef& ref : vecPicked) {
        const CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        if (pSource == nullptr || ref.nCurve < 0 || ref.nCurve >= pSource->nCurveCount)
            continue;
        const auto c = static_cast<std::size_t>(ref.nCurve);
        const QString strName = pSource->curveName(ref.nCurve);
        // The declared count is clamped to what both arrays hold, so a negative or oversized count
        // reads no more than exists.
        const int nPoints = std::clamp(pSource->pNumPoints[c], 0,
                                       static_cast<int>(std::min(pSource->ppX[c].size(), pSource->ppY[c].size())));
        std::vector<double> x(pSource->ppX[c].begin(), pSource->ppX[c].begin() + nPoints);
        std::vector<double> y(pSource->ppY[c].begin(), pSource->ppY[c].begin() + nPoints);
        const auto isFinite = [](double d) { return std::isfinite(d); };
        // removeValleys requires finite numbers, so such a curve is reported by name and skipped.
        if (!std::all_of(x.begin(), x.end(), isFinite) || !std::all_of(y.begin(), y.end(), isFinite)) {
            result.addMessage(OpMessage::Target::Messages, kStrValleyNotFinite,
                              formatStringId(kStrValleyNotFinite, strName));
            continue;
        }
        removeValleys(x, y, params.dWidthPercent, DBL_EPSILON);
        // A curve with no points in use stays empty and makes no record.
        if (x.empty())
            continue;

        const QString strValley = QStringLiteral("Valley(%1)").arg(strName);
        auto pRecord = newSingleCurveRecord(result, pFirst, static_cast<int>(x.size()), strValley, strValley);
        if (pRecord == nullptr)
            continue;
        pRecord->pDamping[0] = pSource->pDamping[c];
        setCurveQuantity(*pRecord, curveQuantity(*pSource, ref.nCurve));
        for (std::size_t k = 0; k < x.size(); ++k) {
            // Written back as float, the record's storage type.
            pRecord->ppX[0][k] = static_cast<float>(x[k]);
            pRecord->ppY[0][k] = static_cast<float>(y[k]);
        }
        result.addZeroValueWarnings(result.addRecord(std::move(pRecord)));
    }
    return result;
}
