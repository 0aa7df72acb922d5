/*
 * Builds the synthesis targets from the spectra shown in a record chain, and can resample each one
 * onto a denser frequency grid. collectSynthesisTargets copies each shown acceleration curve into
 * three parallel vectors, so the curve, its source and its colour share an index;
 * synthesisPlotColors derives two shades of each target colour. preinterpolateTargets asks
 * refinedFrequencyGrid for each curve's grid and, unless that refuses, replaces the curve's points
 * with interpolateOnGrid's result; a refused curve is left untouched and reported. gridRatio sets
 * the grid spacing from damping and density.
 */
#include "generation/synthesis_targets.h"

#include "core/record.h"
#include "core/segment_intersection.h"
#include "generation/synthesis_window_strings.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/velocity_displacement_spectrum.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

// A count beyond either array, or a negative count, is cut off: pNumPoints 10 with 8 x and 9 y
// values gives 8, and a count of -3 gives 0.
int detail::heldPointCount(const CRecord& record, int nCurve)
{
    const auto n = static_cast<std::size_t>(nCurve);
    // The index is checked against all three arrays before any of them is indexed.
    if (nCurve < 0 || n >= record.pNumPoints.size() || n >= record.ppX.size() || n >= record.ppY.size())
        return 0;
    const auto nHeld = static_cast<int>(std::min(record.ppX[n].size(), record.ppY[n].size()));
    return std::clamp(record.pNumPoints[n], 0, nHeld);
}

namespace {

float gridRatio(float fDampingPercent, SynthesisGridDensity density)
{
    const float fD = fDampingPercent / 100.0f;
    switch (density) {
    case SynthesisGridDensity::Coarse:
        return 1.0f + 2.0f * fD;
    case SynthesisGridDensity::Fine:
        return 1.0f + 0.5f * fD;
    case SynthesisGridDensity::Optimal:
        break;
    }
    return 1.0f + fD;
}

} // namespace

SynthesisTargets collectSynthesisTargets(const CRecord* pFirst)
{
    SynthesisTargets targets;
    // Each curve reference of the spectra kind is looked up again by record id, and an id that
    // finds no record is skipped.
    for (const CurveRef& ref : shownCurves(pFirst, CRecord::kSpectra)) {
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        if (pRecord == nullptr)
            continue;
        // When pQuantity has no entry for the curve, the curve is kept as if it held acceleration.
        const auto n = static_cast<std::size_t>(ref.nCurve);
        // The synthesis fits acceleration spectra; a velocity or displacement spectrum would be
        // taken, and drawn, as one.
        if (n < pRecord->pQuantity.size() && pRecord->pQuantity[n] != kQuantityAcceleration)
            continue;
        // The copy holds only as many points as the count and both arrays allow, so x and y stay
        // the same length.
        const int nCount = detail::heldPointCount(*pRecord, ref.nCurve);
        SynthesisCurve curve;
        curve.vecX.assign(pRecord->ppX[n].begin(), pRecord->ppX[n].begin() + nCount);
        curve.vecY.assign(pRecord->ppY[n].begin(), pRecord->ppY[n].begin() + nCount);
        // A missing damping becomes -1, which refinedFrequencyGrid later refuses as not positive,
        // so such a curve is collected but never refined.
        curve.fDamping = n < pRecord->pDamping.size() ? pRecord->pDamping[n] : -1.0f;
        curve.strName = pRecord->curveName(ref.nCurve);
        // sources, colors and curves grow together, so index k of each describes the same target.
        targets.sources.push_back(SynthesisTargetSource{ref, curve.strName});
        targets.colors.push_back(n < pRecord->pLineColor.size() ? pRecord->pLineColor[n] : COLORREF{0});
        targets.curves.push_back(std::move(curve));
    }
    return targets;
}

COLORREF scaledColor(COLORREF clr, float fFactor)
{
    // Each channel is scaled, clamped to 0..255 and truncated: 200 × 1.1 gives 220, 250 × 1.1
    // gives 255, and 255 × 0.9 gives 229.
    const auto scale = [fFactor](int nChannel) {
        return static_cast<int>(std::clamp(static_cast<float>(nChannel) * fFactor, 0.0f, 255.0f));
    };
    return makeRgb(scale(redOf(clr)), scale(greenOf(clr)), scale(blueOf(clr)));
}

std::vector<COLORREF> synthesisPlotColors(const std::vector<COLORREF>& vecColors)
{
    std::vector<COLORREF> vecPlot;
    vecPlot.reserve(vecColors.size() * 2);
    // With n targets, plot colours k (darker) and k + n (lighter) both belong to target k.
    for (const COLORREF clr : vecColors)
        vecPlot.push_back(scaledColor(clr, 0.9f));
    for (const COLORREF clr : vecColors)
        vecPlot.push_back(scaledColor(clr, 1.1f));
    return vecPlot;
}

GridRefusal refinedFrequencyGrid(std::set<float>& grid, float fDampingPercent, const float* pF, int nCount,
                                 SynthesisGridDensity density)
{
    // No points or no array counts as a frequency refusal.
    if (nCount < 1 || pF == nullptr)
        return GridRefusal::FrequencyNotPositive;
    // NaN fails these tests too.
    if (!(fDampingPercent > 0.0f))
        return GridRefusal::DampingNotPositive;
    if (!std::all_of(pF, pF + nCount, [](float f) { return f > 0.0f && std::isfinite(f); }))
        return GridRefusal::FrequencyNotPositive;
    const float fRatio = gridRatio(fDampingPercent, density);
    // A damping so small that the ratio rounds to 1 would never end the series.
    if (!(fRatio > 1.0f))
        return GridRefusal::TooManyPoints;
    const float fLast = pF[nCount - 1];
    // dSeries estimates the number of series values as log(fLast/f0)/log(r): 0.1 to 100 Hz at 5 %
    // Optimal gives ln 1000 / ln 1.05 ≈ 142. Together with the curve's own points and two more,
    // this must stay within kMaxRefinedGridSize; a last frequency not above the first adds no
    // series.
    const double dSeries = fLast > pF[0] ? std::log(double(fLast) / pF[0]) / std::log(double(fRatio)) : 0.0;
    if (dSeries + static_cast<double>(nCount) + 2.0 > static_cast<double>(kMaxRefinedGridSize))
        return GridRefusal::TooManyPoints;

    // Built apart from grid, so grid gains values only on success; the size cap in the loop also
    // bounds the series if rounding runs past the estimate.
    std::set<float> refined;
    float g = pF[0];
    // The series starts at pF[0] itself and adds values while the next one would still lie below
    // fLast.
    while (fLast > g * fRatio && refined.size() < kMaxRefinedGridSize) {
        refined.insert(g);
        g = g * fRatio;
    }
    // fLast closes the series, and the curve's own frequencies are merged in, so every given point
    // is a grid value and is reproduced by the interpolation.
    if (fLast > g)
        refined.insert(fLast);
    refined.insert(pF, pF + nCount);
    grid.insert(refined.begin(), refined.end());
    return GridRefusal::None;
}

std::vector<std::pair<double, double>> interpolateOnGrid(const std::set<float>& grid, const float* pF,
                                                         const float* pV, int nCount)
{
    std::vector<std::pair<double, double>> vecPairs;
    if (nCount < 1 || pF == nullptr || pV == nullptr)
        return vecPairs;
    vecPairs.reserve(grid.size() + static_cast<std::size_t>(nCount));
    // Adds a point unless it repeats the last one added: a point of the curve can be met both
    // as the end of one segment and as the start of the next.
    const auto addPoint = [&vecPairs](double x, double y) {
        if (!vecPairs.empty() && vecPairs.back().first == x
            && std::fabs(vecPairs.back().second - y) <= FLT_EPSILON * std::max(1.0, std::fabs(y)))
            return;
        vecPairs.emplace_back(x, y);
    };
    // i is the current segment (pF[i], pF[i+1]); it only moves forward as the ascending grid
    // values are walked.
    int i = 0;
    for (auto it = grid.begin(); it != grid.end();) {
        const double g = *it;
        // Past the last segment, or with a single point, every remaining grid value takes the last
        // value held flat.
        if (i + 1 >= nCount) {
            vecPairs.emplace_back(g, pV[nCount - 1]);
            ++it;
            continue;
        }
        // Below the first frequency a power law runs through the first two points: (1, 1) and (2,
        // 4) give slope 2 and the value 0.25 at 0.5. Without positive values, or with equal
        // frequencies, the first value is held.
        if (i == 0 && g < pF[0]) {
            if (g > 0.0 && pF[0] > 0.0f && pF[1] > 0.0f && pV[0] > 0.0f && pV[1] > 0.0f && pF[0] != pF[1]) {
                const double dSlope = (std::log(double(pV[1])) - std::log(double(pV[0]))) /
                                      (std::log(double(pF[1])) - std::log(double(pF[0])));
                vecPairs.emplace_back(g, std::exp(std::log(double(pV[0])) + dSlope * (std::log(g) - std::log(double(pF[0])))));
            } else {
                vecPairs.emplace_back(g, pV[0]);
            }
            ++it;
            continue;
        }
        // The grid value, as a vertical line tall enough to cross any segment, is intersected with
        // the current segment.
        const SegmentIntersection cross = intersectSegments(PlanePoint{g, -1e32}, PlanePoint{g, 1e32},
                                                            PlanePoint{pF[i], pV[i]}, PlanePoint{pF[i + 1], pV[i + 1]});
        switch (cross.kind) {
        case SegmentIntersection::kInside:
            vecPairs.emplace_back(cross.x, cross.y);
            break;
        // At an end of the segment: when that end is the segment's second point, the walk moves to
        // the next segment for the following grid value.
        case SegmentIntersection::kTouching:
            addPoint(cross.x, cross.y);
            if (std::fabs(cross.x - pF[i + 1]) < FLT_EPSILON && std::fabs(cross.y - pV[i + 1]) < FLT_EPSILON)
                ++i;
            break;
        case SegmentIntersection::kLinesOnly:
            // The grid value lies beyond this segment, so the same value is tried against the next
            // one without advancing the grid.
            if (cross.x > pF[i + 1]) {
                ++i;
                continue; // the same grid value against the next segment
            }
            if (cross.x < pF[i])
                vecPairs.emplace_back(cross.x, cross.y);
            break;
        default:
            // Two equal frequencies (the point editor allows them): a vertical step of the
            // curve at or below this grid value. Both of its points are kept and the same grid
            // value goes on against the next segment; staying on this segment would match no
            // later grid value and drop the rest of the curve.
            addPoint(pF[i], pV[i]);
            addPoint(pF[i + 1], pV[i + 1]);
            ++i;
            continue;
        }
        ++it;
    }
    // A step at the last frequency lies beyond the last grid value's segment.
    for (; i + 1 < nCount && pF[i + 1] == pF[i]; ++i)
        addPoint(pF[i + 1], pV[i + 1]);
    return vecPairs;
}

QStringList preinterpolateTargets(SynthesisCurveSet& curves, SynthesisGridDensity density)
{
    QStringList warnings;
    // Each curve is refined on its own with its own damping, and its point count is that of its
    // shorter array.
    for (SynthesisCurve& curve : curves) {
        const int nCount = static_cast<int>(std::min(curve.vecX.size(), curve.vecY.size()));
        std::set<float> grid;
        const GridRefusal refusal = refinedFrequencyGrid(grid, curve.fDamping, curve.vecX.data(), nCount, density);
        // Every refusal adds one warning and leaves the curve's points as they were.
        switch (refusal) {
        case GridRefusal::DampingNotPositive:
            warnings << formatStringId(kStrTargetDampingNotRefined, curve.strName, double(curve.fDamping));
            continue;
        case GridRefusal::FrequencyNotPositive:
            warnings << formatStringId(kStrTargetFrequencyNotRefined, curve.strName);
            continue;
        case GridRefusal::TooManyPoints:
            warnings << formatStringId(kStrTargetGridTooLarge, curve.strName, static_cast<int>(kMaxRefinedGridSize));
            continue;
        case GridRefusal::None:
            break;
        }
        const std::vector<std::pair<double, double>> vecPairs =
            interpolateOnGrid(grid, curve.vecX.data(), curve.vecY.data(), nCount);
        // The curve's points are replaced by the grid points, narrowed back to float.
        curve.vecX.resize(vecPairs.size());
        curve.vecY.resize(vecPairs.size());
        for (std::size_t k = 0; k < vecPairs.size(); ++k) {
            curve.vecX[k] = static_cast<float>(vecPairs[k].first);
            curve.vecY[k] = static_cast<float>(vecPairs[k].second);
        }
    }
    return warnings;
}
