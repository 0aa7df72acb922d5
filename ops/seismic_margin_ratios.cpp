#include "ops/seismic_margin_ratios.h"

#include "ops/one_frequency.h"
#include "ops/ramp_shares.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>

namespace sma {

bool samePoint(const SmaPoint& a, const SmaPoint& b)
{
    return std::fabs(a.x - b.x) < FLT_EPSILON && std::fabs(a.y - b.y) < FLT_EPSILON;
}

PlanePoint plane(const SmaPoint& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

SmaPoint interpolatedPoint(const SmaPoint& a, const SmaPoint& b, float f)
{
    const SegmentIntersection at = intersectSegments(plane(a), plane(b), {f, -kFar}, {f, kFar});
    return {f, static_cast<float>(at.y)};
}

RampPlaces evenRampPlaces(const SmaPoints& points)
{
    RampPlaces places(points.size(), 0.0);
    for (std::size_t i = 0; i < points.size();) {
        std::size_t nEnd = i + 1;
        while (nEnd < points.size() && atOneFrequency(points[nEnd].x, points[i].x))
            ++nEnd;
        // k / (n - 1) correctly rounded: runs of different lengths give one share one place.
        for (std::size_t k = i + 1; k < nEnd; ++k)
            places[k] = static_cast<double>(k - i) / static_cast<double>(nEnd - 1 - i);
        i = nEnd;
    }
    return places;
}

void removeRepeatedPointsAlongRamps(SmaPoints& points, RampPlaces& places)
{
    for (std::size_t i = points.size(); i-- > 1;) {
        const bool bApartOnARamp = atOneFrequency(points[i - 1].x, points[i].x) && places[i - 1] != places[i];
        if (samePoint(points[i - 1], points[i]) && !bApartOnARamp) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

namespace {

// The points a curve holds at one frequency, in their order, with their places along the ramp
// of their run (RampPlaces): two or more at a step or a run, else the one value of the curve
// there.
struct RunAt {
    std::vector<float> values;
    std::vector<double> places;
};

// A curve walked along ascending frequencies: the run it holds at each.
class CurveWalk {
public:
    CurveWalk(const SmaPoints& points, const RampPlaces& places) : points(points), places(places) {}

    // The run at f, which is not below the frequency asked before: the points at f, else the
    // value of the curve there, its end values beyond its ends.
    void runAt(float f, RunAt& run)
    {
        run.values.clear();
        run.places.clear();
        while (nNext < points.size() && points[nNext].x < f)
            ++nNext;
        for (std::size_t k = nNext; k < points.size() && atOneFrequency(points[k].x, f); ++k) {
            run.values.push_back(points[k].y);
            run.places.push_back(places[k]);
        }
        if (!run.values.empty())
            return;
        run.places.push_back(0.0);
        if (nNext == 0)
            run.values.push_back(points.front().y);
        else if (nNext == points.size())
            run.values.push_back(points.back().y);
        else
            run.values.push_back(interpolatedPoint(points[nNext - 1], points[nNext], f).y);
    }

private:
    const SmaPoints& points;
    const RampPlaces& places;
    // The first point not below the frequency asked last.
    std::size_t nNext = 0;
};

// Calls onValue with each value of the run at the place dPlace along its ramp: the values of its
// points there (more than one only where a cut met a point of the run), else the straight line
// between the points on either side, below its first place its first value and above its last
// its last value (the curve beside the run reaches the ramp at that value). A single point holds
// every place.
template <class OnValue>
void forEachValueAtPlace(const RunAt& run, double dPlace, OnValue&& onValue)
{
    const std::size_t n = run.values.size();
    if (n == 1) {
        onValue(run.values.front());
        return;
    }
    const auto first = static_cast<std::size_t>(
        std::lower_bound(run.places.begin(), run.places.end(), dPlace) - run.places.begin());
    if (first < n && run.places[first] == dPlace) {
        for (std::size_t k = first; k < n && run.places[k] == dPlace; ++k)
            onValue(run.values[k]);
        return;
    }
    if (first == 0) {
        onValue(run.values.front());
        return;
    }
    if (first == n) {
        onValue(run.values.back());
        return;
    }
    const double dOnward = (dPlace - run.places[first - 1]) / (run.places[first] - run.places[first - 1]);
    onValue(static_cast<float>(valueOnward(run.values[first - 1], run.values[first], dOnward)));
}

// Appends the ratios reference / demand at frequency f, where the curves hold the runs given. A
// vertical step is a ramp of no width: the values below a step are compared with the values
// below, the values above with the values above, and a curve without a step there keeps its one
// value across the other's step. Where both hold runs, each is read along the one ramp at every
// place where either holds a point (evenly spread for a run as it stands, part way up where a
// clipping cut it), by the straight line between its points on either side; between those places
// the ratio runs monotonically, so its smallest value lies among them.
void appendRatiosAt(float f, const RunAt& demand, const RunAt& reference, std::vector<double>& placesAt,
                    SmaPoints& ratios)
{
    if (demand.values.size() == 1 && reference.values.size() == 1) {
        ratios.push_back({f, reference.values.front() / demand.values.front()});
        return;
    }
    placesAt.clear();
    for (const RunAt* pRun : {&demand, &reference})
        if (pRun->values.size() > 1)
            placesAt.insert(placesAt.end(), pRun->places.begin(), pRun->places.end());
    std::sort(placesAt.begin(), placesAt.end());
    placesAt.erase(std::unique(placesAt.begin(), placesAt.end()), placesAt.end());
    for (const double dPlace : placesAt)
        forEachValueAtPlace(demand, dPlace, [&](float fDemand) {
            forEachValueAtPlace(reference, dPlace,
                                [&](float fReference) { ratios.push_back({f, fReference / fDemand}); });
        });
}

// A curve with the places of its points along the ramps of its runs.
struct PlacedCurve {
    SmaPoints points;
    RampPlaces places;
};

// The points in ascending order of frequency, the points at one frequency in their order, each
// with its place.
PlacedCurve ascendingInFrequency(const SmaPoints& points, const RampPlaces& places)
{
    std::vector<std::size_t> order(points.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&points](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
    PlacedCurve curve;
    curve.points.reserve(points.size());
    curve.places.reserve(points.size());
    for (const std::size_t k : order) {
        curve.points.push_back(points[k]);
        curve.places.push_back(places[k]);
    }
    return curve;
}

// insertInterpolatedPoints into a placed curve: each point keeps its place, and a point put in,
// at a frequency no point had (one within FLT_EPSILON of a point is not put in), stands alone.
void insertInterpolatedPointsKeepingPlaces(PlacedCurve& curve, const std::vector<float>& ascending)
{
    if (std::all_of(curve.places.begin(), curve.places.end(), [](double dPlace) { return dPlace == 0.0; })) {
        ::insertInterpolatedPoints(curve.points, ascending);
        curve.places.assign(curve.points.size(), 0.0);
        return;
    }
    const SmaPoints before = curve.points;
    ::insertInterpolatedPoints(curve.points, ascending);
    RampPlaces places;
    places.reserve(curve.points.size());
    std::size_t k = 0;
    for (const SmaPoint& p : curve.points)
        places.push_back(k < before.size() && atOneFrequency(p.x, before[k].x) ? curve.places[k++] : 0.0);
    curve.places = std::move(places);
}

} // namespace

SmaPoints ratioList(const SmaPoints& demandPoints, const RampPlaces& demandPlaces, const SmaPoints& referencePoints)
{
    if (demandPoints.empty() || referencePoints.empty())
        return {};
    PlacedCurve demand = ascendingInFrequency(demandPoints, demandPlaces);
    PlacedCurve reference = ascendingInFrequency(referencePoints, RampPlaces(referencePoints.size(), 0.0));
    reference.places = evenRampPlaces(reference.points);
    std::vector<float> frequencies;
    frequencies.reserve(demand.points.size() + reference.points.size());
    for (const PlacedCurve* pCurve : {&demand, &reference})
        for (const SmaPoint& p : pCurve->points)
            frequencies.push_back(p.x);
    std::sort(frequencies.begin(), frequencies.end());
    frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
    // Each curve gets its point at every frequency of the other, each taken between the
    // neighbours it has by then, the points inserted below it included: the values the ratios
    // were always taken from, so that curves without steps keep their factors to the last digit
    // (an interpolation between the curve's own points can differ in it).
    insertInterpolatedPointsKeepingPlaces(demand, frequencies);
    insertInterpolatedPointsKeepingPlaces(reference, frequencies);

    SmaPoints ratios;
    ratios.reserve(frequencies.size() + 2 * (demand.points.size() + reference.points.size()));
    CurveWalk demandWalk(demand.points, demand.places);
    CurveWalk referenceWalk(reference.points, reference.places);
    RunAt demandRun;
    RunAt referenceRun;
    std::vector<double> placesAt;
    for (const float f : frequencies) {
        demandWalk.runAt(f, demandRun);
        referenceWalk.runAt(f, referenceRun);
        appendRatiosAt(f, demandRun, referenceRun, placesAt, ratios);
    }
    return ratios;
}

} // namespace sma
