#include "ops/seismic_margin.h"

#include "core/record.h"
#include "core/segment_intersection.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/picked_curves.h"
#include "ops/ramp_shares.h"
#include "ops/seismic_margin_strings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace {

// The width of a peak is measured where the spectrum crosses this share of the peak value.
constexpr float kWidthLevel = 0.8f;
// A clipping factor not above this is refused.
constexpr float kMinClippingFactor = 0.2f;
// The ends of the horizontal and vertical lines that the crossings are taken with.
constexpr double kFar = 1e32;
// The start of the searches of the clipping (the value that means "none found").
constexpr float kNoMinimum = 9e30f;
constexpr float kNoDistance = 9e32f;
// The damping of the built-in reference spectrum, percent.
constexpr float kStandardDamping = 5.0f;

bool samePoint(const SmaPoint& a, const SmaPoint& b)
{
    return std::fabs(a.x - b.x) < FLT_EPSILON && std::fabs(a.y - b.y) < FLT_EPSILON;
}

PlanePoint plane(const SmaPoint& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// The point of the segment a-b at frequency f (a.x < f < b.x): where it meets the vertical line
// through f.
SmaPoint interpolatedPoint(const SmaPoint& a, const SmaPoint& b, float f)
{
    const SegmentIntersection at = intersectSegments(plane(a), plane(b), {f, -kFar}, {f, kFar});
    return {f, static_cast<float>(at.y)};
}

} // namespace

LevelCrossings allLevelCrossings(const SmaPoints& points, float fLevel)
{
    LevelCrossings found;
    const PlanePoint levelStart{-kFar, static_cast<double>(fLevel)};
    const PlanePoint levelEnd{kFar, static_cast<double>(fLevel)};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const SmaPoint& p0 = points[i - 1];
        const SmaPoint& p1 = points[i];
        if (!((p0.y <= fLevel && fLevel <= p1.y) || (p1.y <= fLevel && fLevel <= p0.y)))
            continue;
        const SegmentIntersection crossing = intersectSegments(plane(p0), plane(p1), levelStart, levelEnd);
        if (crossing.kind == SegmentIntersection::kCollinear) {
            found.push_back({p0, i});
            found.push_back({p1, i});
        } else if (p0.x == p1.x) {
            // A vertical step: the crossing taken along the level line would lose every digit
            // against its far ends.
            found.push_back({{p0.x, fLevel}, i});
        } else {
            found.push_back({{static_cast<float>(crossing.x), static_cast<float>(crossing.y)}, i});
        }
    }
    return found;
}

LevelCrossings nearestLevelCrossings(const SmaPoints& points, float fLevel, float fPeak, std::size_t nPeak,
                                     const std::optional<std::pair<double, double>>& range)
{
    LevelCrossings found = allLevelCrossings(points, fLevel);
    // A manual range holds whatever the count: a single peak crossed twice outside it has no
    // width inside it.
    if (range) {
        LevelCrossings inside;
        for (const LevelCrossing& c : found)
            if (range->first <= c.at.x && c.at.x <= range->second)
                inside.push_back(c);
        if (inside.size() > 2)
            inside = {inside.front(), inside.back()};
        return inside;
    }
    if (found.size() < 3)
        return found;

    // -1 before the peak, 1 after it, 0 the peak itself. Off the peak's frequency the frequency
    // tells; at it, a crossing of a vertical step lies on the step's side of the peak.
    const auto side = [&points, fPeak, nPeak](const LevelCrossing& c) {
        const float d = c.at.x - fPeak;
        if (d != 0.0f)
            return d < 0.0f ? -1 : 1;
        const bool bOnStep = points[c.nSegment - 1].x == points[c.nSegment].x;
        if (nPeak == kNoPeakPoint || !bOnStep || samePoint(c.at, points[nPeak]))
            return 0;
        return c.nSegment <= nPeak ? -1 : 1;
    };
    float fBelow = -kNoDistance;
    float fAbove = kNoDistance;
    for (const LevelCrossing& c : found) {
        const float d = c.at.x - fPeak;
        const int nSide = side(c);
        if (nSide < 0 && d > fBelow)
            fBelow = d;
        if (nSide > 0 && d < fAbove)
            fAbove = d;
    }
    // A point found twice on one side (a level through a vertex) is one crossing; the same point
    // on both sides of the peak is two, the sides of a spike (a run up and back down at one
    // frequency) crossed at one frequency and one value.
    LevelCrossings nearest;
    int nLastSide = 0;
    for (const auto& [fNearest, nSide] : {std::pair{fBelow, -1}, std::pair{fAbove, 1}})
        for (const LevelCrossing& c : found) {
            const int nCrossingSide = side(c);
            if (std::fabs((c.at.x - fPeak) - fNearest) > FLT_EPSILON || nCrossingSide == -nSide)
                continue;
            if (nearest.empty() || !samePoint(nearest.back().at, c.at) || nCrossingSide * nLastSide < 0) {
                nearest.push_back(c);
                nLastSide = nCrossingSide;
            }
        }
    return nearest.empty() ? found : nearest;
}

namespace {

// Replaces the peak of the points between the crossings c0 and c1 by the straight segment
// c0-c1: the points along the curve from c0's segment to c1's go (with frequencies strictly
// ascending, those strictly between c0 and c1; at a step on a crossing's frequency also the
// step's end above the level), none when both lie on one segment. Repeated points go.
void replacePeak(SmaPoints& points, LevelCrossing c0, LevelCrossing c1)
{
    if (c1.nSegment < c0.nSegment)
        std::swap(c0, c1);
    if (c0.nSegment == c1.nSegment) {
        removeRepeatedPoints(points);
        return;
    }
    SmaPoints clipped(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(c0.nSegment));
    clipped.push_back(c0.at);
    clipped.push_back(c1.at);
    clipped.insert(clipped.end(), points.begin() + static_cast<std::ptrdiff_t>(c1.nSegment), points.end());
    removeRepeatedPoints(clipped);
    points = std::move(clipped);
}

// The crossings of a level that bound the peak (point nPeak) along the curve: the last one before
// it and the first one after it, each by the segment it lies on, so that a step at the peak's
// frequency stands on its own side. Between them the curve stays at or above the level when the
// level lies below the peak; either is missing when the curve does not reach the level on that
// side.
struct PeakBounds {
    std::optional<LevelCrossing> before;
    std::optional<LevelCrossing> after;
};

PeakBounds crossingsBesidePeak(const SmaPoints& points, float fLevel, std::size_t nPeak)
{
    PeakBounds bounds;
    for (const LevelCrossing& c : allLevelCrossings(points, fLevel)) {
        if (c.nSegment <= nPeak)
            bounds.before = c;
        else if (!bounds.after)
            bounds.after = c;
    }
    return bounds;
}

// A width measures a peak when a maximum of the spectrum (a point at the peak's value) lies
// between its two crossings, and the peak it measures is that maximum, the first of them when
// it holds several. Two crossings around a valley, or around a lower hump that a manual range
// picked out, measure some other part of the curve, and none is found: the peak would be
// clipped by a width that is not its own.
std::optional<std::size_t> maximumWithin(const SmaPoints& points, const LevelCrossing& a, const LevelCrossing& b,
                                         float fMax)
{
    const std::size_t nFirst = std::min(a.nSegment, b.nSegment);
    const std::size_t nEnd = std::max(a.nSegment, b.nSegment);
    for (std::size_t i = nFirst; i < nEnd; ++i)
        if (points[i].y >= fMax)
            return i;
    return std::nullopt;
}

// With a manual range the user picks which of equal maxima is clipped; the others lie outside
// it. A cut between crossings a and b that would reach one of them (a point at the peak's value
// outside the range, joined to the ranged peak above the clip level) would lower a maximum the
// user left out, and the margin would rise above that of the spectrum clipped without a range.
bool cutLowersAMaximumOutside(const SmaPoints& points, const LevelCrossing& a, const LevelCrossing& b, float fMax,
                              const std::optional<std::pair<double, double>>& range)
{
    if (!range)
        return false;
    const std::size_t nFirst = std::min(a.nSegment, b.nSegment);
    const std::size_t nEnd = std::max(a.nSegment, b.nSegment);
    for (std::size_t i = nFirst; i < nEnd; ++i) {
        const double dX = static_cast<double>(points[i].x);
        if (points[i].y >= fMax && (dX < range->first || dX > range->second))
            return true;
    }
    return false;
}

// When the curve crosses the clip level on one side of the peak (point nPeak) only, it stays above
// the level from the peak to its end on the other side; the level becomes the lowest value there:
// after the peak when the crossing lies before it, before the peak (from the second point on)
// when it lies after it.
std::optional<float> lowestValueBeyondPeak(const SmaPoints& points, std::size_t nPeak, bool bCrossedBefore)
{
    float fLowest = kNoMinimum;
    const std::size_t nFirst = bCrossedBefore ? nPeak + 1 : 1;
    const std::size_t nEnd = bCrossedBefore ? points.size() : nPeak + 1;
    for (std::size_t i = nFirst; i < nEnd; ++i)
        fLowest = std::min(fLowest, points[i].y);
    if (std::fabs(fLowest - kNoMinimum) <= FLT_EPSILON)
        return std::nullopt;
    return fLowest;
}

void refuse(CSMAResults& results, unsigned nStringId, const QString& strText)
{
    results.state = 0;
    results.made.addMessageBox(nStringId, strText, kStrCaptionError, UserQuestions::Icon::Error);
}

QString curveLabel(const CRecord* pFirst, const CurveRef& ref)
{
    const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
    return pRecord != nullptr ? pRecord->curveName(ref.nCurve) : QString();
}

// The points of a curve that the assessment needs; refuses, naming it, a curve that is gone or
// has no points.
std::optional<SmaPoints> requiredCurve(CSMAResults& results, const CRecord* pFirst, const CurveRef& ref)
{
    SmaPoints points = curvePoints(pFirst, ref);
    if (points.empty()) {
        refuse(results, kStrSmaCurveWithoutPoints,
               formatStringId(kStrSmaCurveWithoutPoints, curveLabel(pFirst, ref)));
        return std::nullopt;
    }
    return points;
}

void scaleValues(SmaPoints& points, float fMultiplier)
{
    for (SmaPoint& p : points)
        p.y *= fMultiplier;
}

std::unique_ptr<CRecord> makeResultRecord(const OpResult& made, const CRecord* pFirst, const SmaPoints& points,
                                          const QString& strName, float fDamping)
{
    std::unique_ptr<CRecord> pRecord =
        newSingleCurveRecord(made, pFirst, static_cast<int>(points.size()), strName, strName);
    if (pRecord == nullptr)
        return nullptr;
    pRecord->pDamping[0] = fDamping;
    for (std::size_t k = 0; k < points.size(); ++k) {
        pRecord->ppX[0][k] = points[k].x;
        pRecord->ppY[0][k] = points[k].y;
    }
    setPlainRanges(*pRecord);
    return pRecord;
}

void addRecord(OpResult& made, std::unique_ptr<CRecord> pRecord)
{
    if (pRecord == nullptr)
        return;
    made.addZeroValueWarnings(*pRecord);
    made.addRecord(std::move(pRecord), true);
}

// A curve walked along ascending frequencies: the values it holds at each.
class CurveWalk {
public:
    explicit CurveWalk(const SmaPoints& points) : points(points) {}

    // The values at f, which is not below the frequency asked before: the points at f in their
    // order (two or more at a vertical step), else the one value of the curve there, its end
    // values beyond its ends.
    void valuesAt(float f, std::vector<float>& values)
    {
        values.clear();
        while (nNext < points.size() && points[nNext].x < f)
            ++nNext;
        for (std::size_t k = nNext; k < points.size() && points[k].x == f; ++k)
            values.push_back(points[k].y);
        if (!values.empty())
            return;
        if (nNext == 0)
            values.push_back(points.front().y);
        else if (nNext == points.size())
            values.push_back(points.back().y);
        else
            values.push_back(interpolatedPoint(points[nNext - 1], points[nNext], f).y);
    }

private:
    const SmaPoints& points;
    // The first point not below the frequency asked last.
    std::size_t nNext = 0;
};

// The value of the run of values at one frequency at the share of its ramp.
float runValueAt(const std::vector<float>& run, const RampShare& share)
{
    const RunPosition at = runPosition(run.size(), share);
    if (at.dOnward == 0.0)
        return run[at.nPoint];
    return static_cast<float>(valueOnward(run[at.nPoint], run[at.nPoint + 1], at.dOnward));
}

// Appends the ratios reference / demand at frequency f, where the curves hold the values given.
// A vertical step is a ramp of no width: the values below a step are compared with the values
// below, the values above with the values above, and a curve without a step there keeps its one
// value across the other's step. Where both hold runs of different lengths, each run is spread
// evenly along the one ramp and every point of either is compared with the other run at the
// same share of the ramp (rampShares); between those points the ratio runs monotonically, so its
// smallest value lies among them.
void appendRatiosAt(float f, const std::vector<float>& demand, const std::vector<float>& reference, SmaPoints& ratios)
{
    for (const RampShare& share : rampShares({demand.size(), reference.size()}))
        ratios.push_back({f, runValueAt(reference, share) / runValueAt(demand, share)});
}

// The points in ascending order of frequency, the points at one frequency in their order.
SmaPoints ascendingInFrequency(SmaPoints points)
{
    std::stable_sort(points.begin(), points.end(), [](const SmaPoint& a, const SmaPoint& b) { return a.x < b.x; });
    return points;
}

// The ratios reference / demand at every frequency of either curve, in ascending order of
// frequency: the curves are compared frequency by frequency, each taking its own value where the
// other has a point, and no point of either is left out. At a vertical step of either curve the
// ratio is taken on both sides of it (appendRatiosAt).
SmaPoints ratioList(const SmaPoints& demandPoints, const SmaPoints& referencePoints)
{
    if (demandPoints.empty() || referencePoints.empty())
        return {};
    SmaPoints demand = ascendingInFrequency(demandPoints);
    SmaPoints reference = ascendingInFrequency(referencePoints);
    std::vector<float> frequencies;
    frequencies.reserve(demand.size() + reference.size());
    for (const SmaPoints* pCurve : {&demand, &reference})
        for (const SmaPoint& p : *pCurve)
            frequencies.push_back(p.x);
    std::sort(frequencies.begin(), frequencies.end());
    frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
    // Each curve gets its point at every frequency of the other, each taken between the
    // neighbours it has by then, the points inserted below it included: the values the ratios
    // were always taken from, so that curves without steps keep their factors to the last digit
    // (an interpolation between the curve's own points can differ in it).
    insertInterpolatedPoints(demand, frequencies);
    insertInterpolatedPoints(reference, frequencies);

    SmaPoints ratios;
    ratios.reserve(frequencies.size() + 2 * (demand.size() + reference.size()));
    CurveWalk demandWalk(demand);
    CurveWalk referenceWalk(reference);
    std::vector<float> demandValues;
    std::vector<float> referenceValues;
    for (const float f : frequencies) {
        demandWalk.valuesAt(f, demandValues);
        referenceWalk.valuesAt(f, referenceValues);
        appendRatiosAt(f, demandValues, referenceValues, ratios);
    }
    return ratios;
}

} // namespace

const SmaPoints& standardReferenceSpectrum()
{
    static const SmaPoints table{{2.0f, 1.96f},  {2.5f, 2.4f},   {7.5f, 2.4f},   {8.0f, 2.26f},
                                 {10.0f, 1.8f},  {12.0f, 1.6f},  {16.0f, 1.36f}, {20.0f, 1.18f},
                                 {28.0f, 1.06f}, {33.0f, 1.0f},  {100.0f, 1.0f}};
    return table;
}

QString standardReferenceName()
{
    return QStringLiteral("Стандартный GIP");
}

float smaMultiplier(int nChoice, float fUserValue)
{
    static constexpr float kMultipliers[] = {0.33f, 0.5f, 0.94f, 1.32f};
    if (nChoice >= 0 && nChoice < 4)
        return kMultipliers[nChoice];
    return nChoice == sma::kUserMultiplier ? fUserValue : 0.0f;
}

SmaPoints curvePoints(const CRecord* pFirst, const CurveRef& ref)
{
    SmaPoints points;
    const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
    if (pRecord == nullptr || ref.nCurve < 0 || ref.nCurve >= pRecord->nCurveCount)
        return points;
    const auto c = static_cast<std::size_t>(ref.nCurve);
    const std::vector<float>& x = pRecord->ppX[c];
    const std::vector<float>& y = pRecord->ppY[c];
    const auto nPoints = static_cast<std::size_t>(
        std::clamp(pRecord->pNumPoints[c], 0, static_cast<int>(std::min(x.size(), y.size()))));
    points.reserve(nPoints);
    for (std::size_t k = 0; k < nPoints; ++k)
        points.push_back({x[k], y[k]});
    return points;
}

std::optional<std::pair<double, double>> manualPeakRange(const CSeismicMarginParams& params)
{
    if (!params.bManualRange)
        return std::nullopt;
    return std::pair{std::min(params.dManualMin, params.dManualMax), std::max(params.dManualMin, params.dManualMax)};
}

float peakClippingFactor(int nClippingChoice, float r, float& fBeta)
{
    switch (nClippingChoice) {
    case sma::kClipHclpf:
        if (r < 0.2f)
            return 0.55f;
        return r <= 0.8f ? 0.75f * r + 0.4f : 1.0f;
    case sma::kClipAm:
        if (r <= 0.4f) {
            fBeta = 0.37f - 0.5f * r;
            return 0.86f * r + 0.3f;
        }
        fBeta = 0.24f - 0.17f * r;
        return 0.36f * r + 0.5f;
    default:
        return 0.0f;
    }
}

bool clipPeak(int nClippingChoice, SmaPoints& points, float& fBeta, SmaPoints& markers,
              const std::optional<std::pair<double, double>>& range)
{
    fBeta = 0.0f;
    float fMax = 0.0f;
    std::size_t nPeak = kNoPeakPoint;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].y > fMax) {
            fMax = points[i].y;
            nPeak = i;
        }
    if (nPeak == kNoPeakPoint)
        return false;
    const float fWidthLevel = kWidthLevel * fMax;
    const LevelCrossings width = nearestLevelCrossings(points, fWidthLevel, points[nPeak].x, nPeak, range);
    if (width.size() != 2)
        return false;
    // The peak is the maximum the width bounds: with equal maxima a manual range may measure
    // another than the first, and that one is then divided by its width and cut, the first left
    // as it is.
    const std::optional<std::size_t> nMeasured = maximumWithin(points, width[0], width[1], fMax);
    if (!nMeasured)
        return false;
    nPeak = *nMeasured;
    const float fPeak = points[nPeak].x;
    markers.push_back(width[0].at);
    markers.push_back(width[1].at);

    const float fFactor = peakClippingFactor(nClippingChoice, (width[1].at.x - width[0].at.x) / fPeak, fBeta);
    if (!(fFactor > kMinClippingFactor))
        return false;
    // Clipping cuts the peak down to its level and nothing else: a level at the peak or above it
    // (a factor of 1 or more) leaves nothing to cut, and only crossings on either side of the peak
    // bound it, so that no valley is raised and nothing beside the peak is lowered.
    const float fLevel = fMax * fFactor;
    if (!(fLevel < fMax))
        return false;
    const PeakBounds clip = crossingsBesidePeak(points, fLevel, nPeak);
    if (clip.before && clip.after) {
        if (cutLowersAMaximumOutside(points, *clip.before, *clip.after, fMax, range))
            return false;
        replacePeak(points, *clip.before, *clip.after);
        return true;
    }
    if (!clip.before && !clip.after)
        return false;
    // The lowest value on the side that never comes down to the level lies above it.
    const std::optional<float> fLowest = lowestValueBeyondPeak(points, nPeak, clip.before.has_value());
    if (!fLowest || !(*fLowest < fMax))
        return false;
    const PeakBounds lowest = crossingsBesidePeak(points, *fLowest, nPeak);
    if (!lowest.before || !lowest.after || cutLowersAMaximumOutside(points, *lowest.before, *lowest.after, fMax, range))
        return false;
    replacePeak(points, *lowest.before, *lowest.after);
    return true;
}

void insertInterpolatedPoint(SmaPoints& points, float fFrequency)
{
    if (points.empty())
        return;
    if (std::any_of(points.begin(), points.end(),
                    [fFrequency](const SmaPoint& p) { return std::fabs(p.x - fFrequency) < FLT_EPSILON; }))
        return;
    const auto it =
        std::find_if(points.begin(), points.end(), [fFrequency](const SmaPoint& p) { return p.x > fFrequency; });
    if (it == points.end()) {
        points.push_back({fFrequency, points.back().y});
        return;
    }
    if (it == points.begin()) {
        points.insert(it, {fFrequency, it->y});
        return;
    }
    points.insert(it, interpolatedPoint(*(it - 1), *it, fFrequency));
}

void insertInterpolatedPoints(SmaPoints& points, const std::vector<float>& ascending)
{
    if (points.empty())
        return;
    if (!std::is_sorted(points.begin(), points.end(), [](const SmaPoint& a, const SmaPoint& b) { return a.x < b.x; })) {
        for (const float f : ascending)
            insertInterpolatedPoint(points, f);
        return;
    }
    // Each frequency lands after the points at or below it, which the merged list ends with, and
    // before the next point of the source: the neighbours that insertInterpolatedPoint would
    // find and interpolate between.
    SmaPoints merged;
    merged.reserve(points.size() + ascending.size());
    std::size_t k = 0;
    for (const float f : ascending) {
        while (k < points.size() && points[k].x <= f)
            merged.push_back(points[k++]);
        if ((!merged.empty() && std::fabs(merged.back().x - f) < FLT_EPSILON) ||
            (k < points.size() && std::fabs(points[k].x - f) < FLT_EPSILON))
            continue;
        if (k == points.size())
            merged.push_back({f, merged.back().y});
        else if (merged.empty())
            merged.push_back({f, points[k].y});
        else
            merged.push_back(interpolatedPoint(merged.back(), points[k], f));
    }
    merged.insert(merged.end(), points.begin() + static_cast<std::ptrdiff_t>(k), points.end());
    points = std::move(merged);
}

float minRatioAtOrAbove(const SmaPoints& ratios, float fFrequency)
{
    float fMin = FLT_MAX;
    for (const SmaPoint& p : ratios)
        if (p.x >= fFrequency && p.y < fMin)
            fMin = p.y;
    return fMin;
}

std::vector<float> minRatiosAtOrAbove(const SmaPoints& ratios, const std::vector<float>& frequencies)
{
    std::vector<float> minima;
    minima.reserve(frequencies.size());
    const auto byFrequency = [](const SmaPoint& a, const SmaPoint& b) { return a.x < b.x; };
    if (!std::is_sorted(ratios.begin(), ratios.end(), byFrequency)) {
        for (const float f : frequencies)
            minima.push_back(minRatioAtOrAbove(ratios, f));
        return minima;
    }
    // The smallest ratio from each point to the end, taken as minRatioAtOrAbove takes it.
    std::vector<float> tail(ratios.size() + 1, FLT_MAX);
    for (std::size_t k = ratios.size(); k-- > 0;)
        tail[k] = ratios[k].y < tail[k + 1] ? ratios[k].y : tail[k + 1];
    for (const float f : frequencies) {
        const auto first = std::partition_point(ratios.begin(), ratios.end(), [f](const SmaPoint& p) { return p.x < f; });
        minima.push_back(tail[static_cast<std::size_t>(first - ratios.begin())]);
    }
    return minima;
}

void removeRepeatedPoints(SmaPoints& points)
{
    for (std::size_t i = points.size(); i-- > 1;)
        if (samePoint(points[i - 1], points[i]))
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
}

std::unique_ptr<CRecord> makeClippedRecord(const OpResult& made, const CRecord* pFirst, const SmaPoints& points,
                                           const QString& strCurveName, float fDamping, int nClippingChoice)
{
    QString strName = QStringLiteral("Clip_") + strCurveName;
    if (nClippingChoice == sma::kClipHclpf)
        strName += QStringLiteral("_HCLPF");
    else if (nClippingChoice == sma::kClipAm)
        strName += QStringLiteral("_Am");
    return makeResultRecord(made, pFirst, points, strName, fDamping);
}

CSMAResults assessSeismicMargin(const CRecord* pFirst, const std::vector<CurveRef>& vecSpectra,
                                const CSeismicMarginParams& params)
{
    CSMAResults results;
    if (params.nMultiplierChoice == sma::kUserMultiplier && params.fUserMultiplier <= FLT_EPSILON) {
        refuse(results, kStrSmaInvalidMultiplier, loadString(kStrSmaInvalidMultiplier));
        return results;
    }
    if (vecSpectra.empty()) {
        refuse(results, kStrSmaNoSpectrum, loadString(kStrSmaNoSpectrum));
        return results;
    }
    results.state = 1;
    const float fMultiplier = smaMultiplier(params.nMultiplierChoice, params.fUserMultiplier);
    if (fMultiplier <= FLT_EPSILON) {
        refuse(results, kStrSmaCalculationError, loadString(kStrSmaCalculationError));
        return results;
    }

    SmaPoints assessedAt;
    if (params.nFrequencyChoice == 1) {
        const std::optional<SmaPoints> frequencyCurve = requiredCurve(results, pFirst, params.frequencies);
        if (!frequencyCurve)
            return results;
        assessedAt = *frequencyCurve;
    }
    SmaPoints reference;
    float fReferenceDamping = kStandardDamping;
    if (params.nReferenceChoice == 0) {
        reference = standardReferenceSpectrum();
        scaleValues(reference, static_cast<float>(params.dGravityInBaseUnit));
        results.referenceName = standardReferenceName();
    } else {
        const std::optional<SmaPoints> chosen = requiredCurve(results, pFirst, params.reference);
        if (!chosen)
            return results;
        reference = *chosen;
        removeRepeatedPoints(reference);
        if (params.nFrequencyChoice == 0)
            for (const float f : sma::kFixedFrequencies)
                insertInterpolatedPoint(reference, f);
        const CRecord* pRecord = findRecordById(pFirst, params.reference.nRecordId);
        results.referenceName = pRecord->curveName(params.reference.nCurve);
        fReferenceDamping = pRecord->pDamping[static_cast<std::size_t>(params.reference.nCurve)];
    }
    std::vector<float> assessedFrequencies;
    for (const SmaPoint& p : assessedAt)
        assessedFrequencies.push_back(p.x);
    std::vector<float> ascendingFrequencies = assessedFrequencies;
    std::sort(ascendingFrequencies.begin(), ascendingFrequencies.end());
    insertInterpolatedPoints(reference, ascendingFrequencies);
    scaleValues(reference, fMultiplier);
    results.multiplier = fMultiplier;
    results.clippingType = params.nClippingChoice;

    struct Demand {
        SmaPoints points;
        QString strName;
        float fDamping = -1.0f;
        CurveQuantity quantity;
    };
    std::vector<Demand> demands;
    for (const CurveRef& ref : vecSpectra) {
        std::optional<SmaPoints> points = requiredCurve(results, pFirst, ref);
        if (!points)
            return results;
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        demands.push_back({std::move(*points), pRecord->curveName(ref.nCurve),
                           pRecord->pDamping[static_cast<std::size_t>(ref.nCurve)], curveQuantity(*pRecord, ref.nCurve)});
    }

    const bool bClipping = params.nClippingChoice == sma::kClipHclpf || params.nClippingChoice == sma::kClipAm;
    const auto range = manualPeakRange(params);
    const std::vector<float> fixedFrequencies(std::begin(sma::kFixedFrequencies), std::end(sma::kFixedFrequencies));
    for (Demand& demand : demands) {
        SmaPoints& s = demand.points;
        float fBeta = 0.0f;
        bool bClipped = false;
        if (bClipping) {
            SmaPoints markers;
            bClipped = clipPeak(params.nClippingChoice, s, fBeta, markers, range);
            if (!bClipped)
                results.made.addMessage(OpMessage::Target::Messages, kStrSmaPeakNotClipped,
                                        formatStringId(kStrSmaPeakNotClipped, demand.strName));
            // A spectrum that was not clipped has no clipped record: it would be the spectrum
            // itself under the name of a clipping.
            if (bClipped && params.bAddClipped) {
                std::unique_ptr<CRecord> pClipped = makeClippedRecord(results.made, pFirst, s, demand.strName,
                                                                      demand.fDamping, params.nClippingChoice);
                if (pClipped != nullptr)
                    setCurveQuantity(*pClipped, demand.quantity);
                addRecord(results.made, std::move(pClipped));
            }
        }
        removeRepeatedPoints(s);

        const SmaPoints ratios = ratioList(s, reference);

        // Beta belongs to a peak clipped by the Am rule; for a peak that was not clipped the
        // rule's value (outside its range, or none at all) means nothing.
        const int hasBeta = bClipped && params.nClippingChoice == sma::kClipAm ? 1 : 0;
        const float fRowBeta = hasBeta ? fBeta : 0.0f;
        if (params.nFrequencyChoice == 1) {
            std::vector<float> fs = minRatiosAtOrAbove(ratios, assessedFrequencies);
            results.spectrumRows.push_back(
                {demand.strName, assessedFrequencies, std::move(fs), fRowBeta, hasBeta, bClipped});
        } else {
            const std::vector<float> fs = minRatiosAtOrAbove(ratios, fixedFrequencies);
            results.fixedRows.push_back({demand.strName, fs[0], fs[1], fs[2], fRowBeta, hasBeta, bClipped});
        }
    }
    if (params.bAddReference)
        addRecord(results.made, makeResultRecord(results.made, pFirst, reference,
                                                 QStringLiteral("Ref_") + results.referenceName, fReferenceDamping));
    results.state = 2;
    return results;
}
