// Over 600 lines: the assessment with its records, and the peak clipping with the crossing rules
// that only it uses; the comparison along ramps is in seismic_margin_ratios.cpp.
#include "ops/seismic_margin.h"

#include "core/record.h"
#include "core/segment_intersection.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/one_frequency.h"
#include "ops/picked_curves.h"
#include "ops/ramp_shares.h"
#include "ops/seismic_margin_ratios.h"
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
// The start of the searches of the clipping (the value that means "none found").
constexpr float kNoMinimum = 9e30f;
constexpr float kNoDistance = 9e32f;
// The damping of the built-in reference spectrum, percent.
constexpr float kStandardDamping = 5.0f;

} // namespace

LevelCrossings allLevelCrossings(const SmaPoints& points, float fLevel)
{
    LevelCrossings found;
    const PlanePoint levelStart{-sma::kFar, static_cast<double>(fLevel)};
    const PlanePoint levelEnd{sma::kFar, static_cast<double>(fLevel)};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const SmaPoint& p0 = points[i - 1];
        const SmaPoint& p1 = points[i];
        if (!((p0.y <= fLevel && fLevel <= p1.y) || (p1.y <= fLevel && fLevel <= p0.y)))
            continue;
        const SegmentIntersection crossing = intersectSegments(sma::plane(p0), sma::plane(p1), levelStart, levelEnd);
        if (crossing.kind == SegmentIntersection::kCollinear) {
            found.push_back({p0, i, 0.0});
            found.push_back({p1, i, 1.0});
            continue;
        }
        // The segment is not level, so its ends' values differ.
        const double dAlong = (static_cast<double>(fLevel) - p0.y) / (static_cast<double>(p1.y) - p0.y);
        if (atOneFrequency(p0.x, p1.x)) {
            // A vertical step: the crossing taken along the level line would lose every digit
            // against its far ends.
            found.push_back({{p0.x, fLevel}, i, dAlong});
        } else {
            found.push_back({{static_cast<float>(crossing.x), static_cast<float>(crossing.y)}, i, dAlong});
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
    // tells; at it, the segment: a step of the peak's run lies on its side of the peak, and so does
    // the slope that reaches the run's foot (before it) or leaves its top (after it), where the
    // ramp the run stands for begins or ends.
    const auto side = [&points, fPeak, nPeak](const LevelCrossing& c) {
        if (!atOneFrequency(c.at.x, fPeak))
            return c.at.x < fPeak ? -1 : 1;
        if (nPeak == kNoPeakPoint || sma::samePoint(c.at, points[nPeak]))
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
            if (nearest.empty() || !sma::samePoint(nearest.back().at, c.at) || nCrossingSide * nLastSide < 0) {
                nearest.push_back(c);
                nLastSide = nCrossingSide;
            }
        }
    return nearest.empty() ? found : nearest;
}

namespace {

// The place along a ramp of a crossing of the points, which lie at the places given. On a step
// of a run it lies as far up the step as it lies along it; on a slope between two frequencies a
// crossing at either end (also one whose frequency rounded to that end's) stands where that end
// does, and one between them stands alone.
double crossingPlace(const SmaPoints& points, const sma::RampPlaces& places, const LevelCrossing& c)
{
    const std::size_t i = c.nSegment;
    if (atOneFrequency(points[i - 1].x, points[i].x))
        return valueOnward(places[i - 1], places[i], c.dAlong);
    if (c.dAlong <= 0.0 || atOneFrequency(c.at.x, points[i - 1].x))
        return places[i - 1];
    if (c.dAlong >= 1.0 || atOneFrequency(c.at.x, points[i].x))
        return places[i];
    return 0.0;
}

// Replaces the peak of the points between the crossings c0 and c1 by the straight segment
// c0-c1: the points along the curve from c0's segment to c1's go (with frequencies strictly
// ascending, those strictly between c0 and c1; at a step on a crossing's frequency also the
// step's end above the level), none when both lie on one segment. With places, the two
// crossings take theirs along the ramps (crossingPlace) and the others keep their own. Points
// repeated by the cut stay: the caller removes them as its reading of runs allows.
void replacePeak(SmaPoints& points, sma::RampPlaces* pPlaces, LevelCrossing c0, LevelCrossing c1)
{
    if (c1.nSegment < c0.nSegment)
        std::swap(c0, c1);
    if (c0.nSegment == c1.nSegment)
        return;
    const auto cutFrom = static_cast<std::ptrdiff_t>(c0.nSegment);
    const auto cutTo = static_cast<std::ptrdiff_t>(c1.nSegment);
    SmaPoints clipped(points.begin(), points.begin() + cutFrom);
    clipped.push_back(c0.at);
    clipped.push_back(c1.at);
    clipped.insert(clipped.end(), points.begin() + cutTo, points.end());
    if (pPlaces != nullptr) {
        sma::RampPlaces& places = *pPlaces;
        sma::RampPlaces clippedPlaces(places.begin(), places.begin() + cutFrom);
        clippedPlaces.push_back(crossingPlace(points, places, c0));
        clippedPlaces.push_back(crossingPlace(points, places, c1));
        clippedPlaces.insert(clippedPlaces.end(), places.begin() + cutTo, places.end());
        places = std::move(clippedPlaces);
    }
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

namespace {

// clipPeak, the points that lie at the places pPlaces along the ramps of their runs (when not
// null), which the cut keeps in step with them; the points repeated by the cut stay.
bool clipPeakAlongRamps(int nClippingChoice, SmaPoints& points, sma::RampPlaces* pPlaces, float& fBeta, SmaPoints& markers,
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
        replacePeak(points, pPlaces, *clip.before, *clip.after);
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
    replacePeak(points, pPlaces, *lowest.before, *lowest.after);
    return true;
}

} // namespace

bool clipPeak(int nClippingChoice, SmaPoints& points, float& fBeta, SmaPoints& markers,
              const std::optional<std::pair<double, double>>& range)
{
    if (!clipPeakAlongRamps(nClippingChoice, points, nullptr, fBeta, markers, range))
        return false;
    removeRepeatedPoints(points);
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
    points.insert(it, sma::interpolatedPoint(*(it - 1), *it, fFrequency));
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
            merged.push_back(sma::interpolatedPoint(merged.back(), points[k], f));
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
        if (sma::samePoint(points[i - 1], points[i]))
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
    std::vector<float> assessedFrequencies;
    for (const SmaPoint& p : assessedAt)
        assessedFrequencies.push_back(p.x);
    std::vector<float> ascendingFrequencies = assessedFrequencies;
    std::sort(ascendingFrequencies.begin(), ascendingFrequencies.end());
    // The reference compared with the demands; its record, when one is made, is the same but where
    // a run of the reference repeats a point, which the comparison reads as a level stretch of the
    // run's ramp and the record leaves out as any repeated point.
    SmaPoints reference;
    std::optional<SmaPoints> referenceRecorded;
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
        sma::RampPlaces referencePlaces = sma::evenRampPlaces(reference);
        sma::removeRepeatedPointsAlongRamps(reference, referencePlaces);
        SmaPoints recorded = *chosen;
        removeRepeatedPoints(recorded);
        if (!std::equal(recorded.begin(), recorded.end(), reference.begin(), reference.end(),
                        [](const SmaPoint& a, const SmaPoint& b) { return a.x == b.x && a.y == b.y; }))
            referenceRecorded = std::move(recorded);
        const CRecord* pRecord = findRecordById(pFirst, params.reference.nRecordId);
        results.referenceName = pRecord->curveName(params.reference.nCurve);
        fReferenceDamping = pRecord->pDamping[static_cast<std::size_t>(params.reference.nCurve)];
    }
    const auto completeReference = [&params, &ascendingFrequencies, fMultiplier](SmaPoints& points) {
        if (params.nReferenceChoice != 0 && params.nFrequencyChoice == 0)
            for (const float f : sma::kFixedFrequencies)
                insertInterpolatedPoint(points, f);
        insertInterpolatedPoints(points, ascendingFrequencies);
        scaleValues(points, fMultiplier);
    };
    completeReference(reference);
    if (referenceRecorded)
        completeReference(*referenceRecorded);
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
        // The demand is compared along the ramps of its runs, and a clipping that cuts inside a
        // run cuts there part way up the ramp: the cut keeps its places, which the clipped record,
        // a plain spectrum, cannot hold (its cut at one frequency is one point).
        sma::RampPlaces places = sma::evenRampPlaces(s);
        float fBeta = 0.0f;
        bool bClipped = false;
        if (bClipping) {
            SmaPoints markers;
            bClipped = clipPeakAlongRamps(params.nClippingChoice, s, &places, fBeta, markers, range);
            if (!bClipped)
                results.made.addMessage(OpMessage::Target::Messages, kStrSmaPeakNotClipped,
                                        formatStringId(kStrSmaPeakNotClipped, demand.strName));
            // A spectrum that was not clipped has no clipped record: it would be the spectrum
            // itself under the name of a clipping.
            if (bClipped && params.bAddClipped) {
                SmaPoints recorded = s;
                removeRepeatedPoints(recorded);
                std::unique_ptr<CRecord> pClipped = makeClippedRecord(results.made, pFirst, recorded, demand.strName,
                                                                      demand.fDamping, params.nClippingChoice);
                if (pClipped != nullptr)
                    setCurveQuantity(*pClipped, demand.quantity);
                addRecord(results.made, std::move(pClipped));
            }
        }
        sma::removeRepeatedPointsAlongRamps(s, places);

        const SmaPoints ratios = sma::ratioList(s, places, reference);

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
        addRecord(results.made, makeResultRecord(results.made, pFirst, referenceRecorded.value_or(reference),
                                                 QStringLiteral("Ref_") + results.referenceName, fReferenceDamping));
    results.state = 2;
    return results;
}
