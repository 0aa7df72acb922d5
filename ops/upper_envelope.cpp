#include "ops/upper_envelope.h"

#include "core/segment_intersection.h"
#include "ops/one_frequency.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

PlanePoint pointOf(const CurveSamples& curve, std::size_t i)
{
    return {static_cast<double>(curve.x[i]), static_cast<double>(curve.y[i])};
}

// The ordinate of the curve's segment from point i - 1 to i at the abscissa, when the abscissa
// lies on the segment (its ends included): where the vertical through it meets the segment.
std::optional<float> segmentOrdinate(const CurveSamples& curve, std::size_t i, float fAt)
{
    const PlanePoint a = pointOf(curve, i - 1);
    const PlanePoint b = pointOf(curve, i);
    const double dAt = static_cast<double>(fAt);
    if (a.x == b.x || dAt < std::min(a.x, b.x) || dAt > std::max(a.x, b.x))
        return std::nullopt;
    return static_cast<float>(a.y + (b.y - a.y) * ((dAt - a.x) / (b.x - a.x)));
}

// Segments whose boxes do not overlap cannot cross; most pairs of a merge are told apart so.
bool boxesOverlap(const PlanePoint& a1, const PlanePoint& a2, const PlanePoint& b1, const PlanePoint& b2)
{
    return std::max(a1.x, a2.x) >= std::min(b1.x, b2.x) && std::max(b1.x, b2.x) >= std::min(a1.x, a2.x)
           && std::max(a1.y, a2.y) >= std::min(b1.y, b2.y) && std::max(b1.y, b2.y) >= std::min(a1.y, a2.y);
}

// The envelope as it is written: rounded to floats, a point within kCollapseDistance of the last
// written abscissa standing there, as a step from the last point, or left out where it stands at
// the last point's ordinate. A curve's value along its segment beside its points at one frequency
// (a lead or a trail, below) that a step at its abscissa passes on the way up or down is taken out
// again: the step stays the same line, without a row that says nothing.
class CEnvelopeWriter {
    // A loop of merges grows its envelope by a little each time: growing the buffers by the
    // bound of each merge alone reallocated (and touched fresh pages) at nearly every merge.
    static void reserveGrowing(std::vector<float>& vec, std::size_t nCapacity)
    {
        if (nCapacity > vec.capacity())
            vec.reserve(std::max(nCapacity, 2 * vec.capacity()));
    }

public:
    // Takes over the buffers of target, to be handed back by finish().
    CEnvelopeWriter(CurveSamples& target, std::size_t nCapacity) : envelope(std::move(target))
    {
        envelope.x.clear();
        envelope.y.clear();
        reserveGrowing(envelope.x, nCapacity);
        reserveGrowing(envelope.y, nCapacity);
    }
    // Forced inline: a call per written point took a third of the time of an envelope of 50
    // curves. bPassable: the point is a lead or a trail, which a step passing it need not keep.
    [[gnu::always_inline]] void add(const PlanePoint& point, bool bPassable = false)
    {
        if (!envelope.x.empty() && std::fabs(point.x - dLastX) < kCollapseDistance) {
            addAtLast(static_cast<float>(point.y), bPassable);
            return;
        }
        envelope.x.push_back(static_cast<float>(point.x));
        envelope.y.push_back(static_cast<float>(point.y));
        dLastX = point.x;
    }

    void finish(CurveSamples& target) { target = std::move(envelope); }

private:
    // A point a hair after the last, of the same frequency (the next point of a run, where a curve
    // starts or ends inside the other's range) or of its own (a crossing beside a point, a curve's
    // point a hair after a crossing), steps there from the last point, up or down: the line after
    // it goes on from the envelope's value there. Left out, a lower one would leave the line on
    // from a higher point, above every curve; raising the last point to a higher one would lift
    // the whole segment before it. Kept out of line: most points stand apart.
    [[gnu::noinline]] void addAtLast(float fY, bool bPassable)
    {
        const std::size_t n = envelope.y.size();
        const float fLast = envelope.y[n - 1];
        const bool bLastPassable = nPassable == n - 1;
        if (fY == fLast) {
            if (!bPassable)
                nPassable = kNone;
            return;
        }
        if (bLastPassable && n >= 2 && envelope.x[n - 2] == envelope.x[n - 1]
            && (envelope.y[n - 2] < fLast ? fLast < fY : fLast > fY)) {
            envelope.y[n - 1] = fY;
            nPassable = bPassable ? n - 1 : kNone;
            return;
        }
        // The step stands at the abscissa already written, so the envelope never goes back.
        envelope.x.push_back(envelope.x.back());
        envelope.y.push_back(fY);
        nPassable = bPassable ? n : kNone;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    CurveSamples envelope;
    double dLastX = 0.0;
    // The index of the last point when it is a passable step (a point written apart from the
    // last is none: the index moves on without a write in the common case).
    std::size_t nPassable = kNone;
};

// A curve at one frequency of the merge: the points it holds there (a run at one abscissa or
// within the collapse distance of the frequency's first abscissa, most often a single point), or
// else its segment across the frequency.
struct CurveAtAbscissa {
    // The run's first point, or the end of the segment across the frequency.
    std::size_t nFirst = 0;
    // Points of the run; 0 when the curve holds none at the abscissa.
    std::size_t nCount = 0;
    // Without a run: the curve's segment runs across the abscissa fAcrossAt at the ordinate
    // fAcross.
    bool bAcross = false;
    float fAcross = 0.0f;
    float fAcrossAt = 0.0f;
    // A run that begins a hair after the frequency's first abscissa, of a curve that has a point
    // before it: the curve arrives at the frequency along its segment, at the ordinate fLead,
    // and steps from there to its run (a steep segment stands well below its point a hair on).
    // Likewise a run that ends a hair before the frequency's last point, of a curve that goes on:
    // it leaves the frequency along its segment after the run, at the ordinate fTrail there.
    bool bLead = false;
    float fLead = 0.0f;
    bool bTrail = false;
    float fTrail = 0.0f;
    // The curve goes on below / above the abscissa, by more than the collapse distance: it takes
    // part in the envelope arriving at / leaving the abscissa.
    bool bBelow = false;
    bool bAbove = false;

    [[nodiscard]] bool present() const { return nCount > 0 || bAcross; }
    // Values at the frequency: the lead, the run's points and the trail.
    [[nodiscard]] std::size_t valueCount() const { return nCount + (bLead ? 1 : 0) + (bTrail ? 1 : 0); }
    // Whether the k-th value is the lead or the trail.
    [[nodiscard]] bool alongSegmentAt(std::size_t k) const
    {
        const std::size_t nLead = bLead ? 1 : 0;
        return (bLead && k == 0) || (bTrail && k >= nLead + nCount);
    }
    // The k-th value at the frequency, paired with the other curve's point at fX: the lead, then
    // the run's points, then the trail, the last of them beyond their end; a segment across the
    // frequency at fX, where the other curve's run holds that point (a hair after the
    // frequency's first abscissa, a steep segment stands lower or higher than at it).
    [[nodiscard]] float valueAt(const CurveSamples& curve, std::size_t k, float fX) const
    {
        if (nCount > 0) {
            if (bLead) {
                if (k == 0)
                    return fLead;
                --k;
            }
            if (k >= nCount && bTrail)
                return fTrail;
            return curve.y[nFirst + std::min(k, nCount - 1)];
        }
        if (fX == fAcrossAt)
            return fAcross;
        return segmentOrdinate(curve, nFirst, fX).value_or(fAcross);
    }
    // The trail of a run that ends before fLast, the last abscissa of the frequency's points.
    void setTrail(const CurveSamples& curve, std::size_t nPoints, float fLast)
    {
        const std::size_t nNext = nFirst + nCount;
        if (nCount == 0 || nNext >= nPoints || !(curve.x[nNext - 1] < fLast))
            return;
        if (const std::optional<float> fOrdinate = segmentOrdinate(curve, nNext, fLast)) {
            bTrail = true;
            fTrail = *fOrdinate;
        }
    }
};

// The curve from its point i on at the frequency that starts at fAt: its run there when bRun,
// else its segment from point i - 1 to i when that runs across fAt.
CurveAtAbscissa curveAt(const CurveSamples& curve, std::size_t nPoints, std::size_t i, bool bRun, float fAt)
{
    CurveAtAbscissa at;
    if (bRun) {
        at.nFirst = i;
        at.nCount = 1;
        while (i + at.nCount < nPoints && mergesIntoFrequency(curve.x[i + at.nCount], fAt))
            ++at.nCount;
        if (i > 0 && curve.x[i] > fAt)
            if (const std::optional<float> fOrdinate = segmentOrdinate(curve, i, fAt)) {
                at.bLead = true;
                at.fLead = *fOrdinate;
            }
    } else if (i > 0 && i < nPoints) {
        if (const std::optional<float> fOrdinate = segmentOrdinate(curve, i, fAt)) {
            at.nFirst = i;
            at.bAcross = true;
            at.fAcross = *fOrdinate;
            at.fAcrossAt = fAt;
        }
    }
    const double dAt = static_cast<double>(fAt);
    at.bBelow = static_cast<double>(curve.x[0]) < dAt - kCollapseDistance;
    at.bAbove = static_cast<double>(curve.x[nPoints - 1]) > dAt + kCollapseDistance;
    return at;
}

// A key that orders floats totally (negative zero before zero, NaNs at the ends), so that
// curves out of the contract still sort.
std::uint32_t orderKey(float f)
{
    const auto uBits = std::bit_cast<std::uint32_t>(f);
    return (uBits & 0x80000000u) != 0 ? ~uBits : uBits | 0x80000000u;
}

// Orders curves by their first abscissa, of those starting at one abscissa the one with the
// largest first ordinate first, then by all their points: equal curves are equal. Where several
// curves start after a gap, the line across it thus reaches the largest of their first points,
// whichever of them goes on furthest.
bool mergesBefore(const CurveSamples* pA, const CurveSamples* pB)
{
    const auto keyLess = [](float a, float b) { return orderKey(a) < orderKey(b); };
    if (orderKey(pA->x.front()) != orderKey(pB->x.front()))
        return keyLess(pA->x.front(), pB->x.front());
    if (orderKey(pA->y.front()) != orderKey(pB->y.front()))
        return keyLess(pB->y.front(), pA->y.front());
    if (!std::equal(pA->x.begin(), pA->x.end(), pB->x.begin(), pB->x.end(),
                    [](float a, float b) { return orderKey(a) == orderKey(b); }))
        return std::lexicographical_compare(pA->x.begin(), pA->x.end(), pB->x.begin(), pB->x.end(), keyLess);
    return std::lexicographical_compare(pA->y.begin(), pA->y.end(), pB->y.begin(), pB->y.end(), keyLess);
}

// The larger of two optional values.
void raiseTo(std::optional<float>& value, float fOther)
{
    value = value ? std::max(*value, fOther) : fOther;
}

// Writes the frequency that starts at fAt, where a curve starts or ends or both curves hold points
// (bRun1, bRun2: whether curve 1 from point i on, curve 2 from point j on, does), and moves i and
// j past its points. Kept out of the merge's loop, which passes most abscissae on its own.
[[gnu::noinline]] void mergeAtFrequency(const CurveSamples& curve1, std::size_t n1, std::size_t& i, bool bRun1,
                                        const CurveSamples& curve2, std::size_t n2, std::size_t& j, bool bRun2,
                                        float fAt, CEnvelopeWriter& writer)
{
    CurveAtAbscissa at1 = curveAt(curve1, n1, i, bRun1, fAt);
    CurveAtAbscissa at2 = curveAt(curve2, n2, j, bRun2, fAt);
    if (at1.nCount > 0 && at2.nCount > 0) {
        const float fLast = std::max(curve1.x[i + at1.nCount - 1], curve2.x[j + at2.nCount - 1]);
        at1.setTrail(curve1, n1, fLast);
        at2.setTrail(curve2, n2, fLast);
    }
    // The abscissa of the k-th point of a run at the frequency (its last beyond its end),
    // where a segment across it is read.
    const CurveAtAbscissa& run = at1.nCount > 0 ? at1 : at2;
    const CurveSamples& runCurve = at1.nCount > 0 ? curve1 : curve2;
    const auto pairAbscissa = [&run, &runCurve](std::size_t k) {
        return runCurve.x[run.nFirst + std::min(k, run.nCount - 1)];
    };

    // Where a curve starts, the envelope arrives at the larger of the curves that come from
    // below and steps up to it from there; where one ends, it steps down to the larger of those
    // that go on. In between, a run is merged point by point with the other curve's value there
    // (its run's last point beyond its end): a step of either stays a step of the envelope. A run
    // that begins a hair after the frequency's first point, or ends a hair before its last, is
    // read along its segments there, so that the envelope arrives and leaves at the curves'
    // values at those points.
    std::optional<float> arriving;
    std::optional<float> leaving;
    bool bStartsOrEnds = false;
    for (const auto& [pAt, pCurve] : {std::pair{&at1, &curve1}, std::pair{&at2, &curve2}}) {
        if (!pAt->present())
            continue;
        bStartsOrEnds = bStartsOrEnds || !pAt->bBelow || !pAt->bAbove;
        if (pAt->bBelow)
            raiseTo(arriving, pAt->valueAt(*pCurve, 0, pairAbscissa(0)));
        if (pAt->bAbove)
            raiseTo(leaving, pAt->valueAt(*pCurve, pAt->valueCount(), pairAbscissa(run.nCount)));
    }
    const double dAt = static_cast<double>(fAt);
    if (bStartsOrEnds && arriving)
        writer.add({dAt, static_cast<double>(*arriving)});
    const std::size_t nPairs = std::max({at1.valueCount(), at2.valueCount(), std::size_t{1}});
    for (std::size_t k = 0; k < nPairs; ++k) {
        // The larger value, and whether only a lead or a trail reaches it.
        std::optional<float> value;
        bool bPassable = false;
        for (const auto& [pAt, pCurve] : {std::pair{&at1, &curve1}, std::pair{&at2, &curve2}}) {
            if (!pAt->present())
                continue;
            const float fValue = pAt->valueAt(*pCurve, k, pairAbscissa(k));
            if (!value || fValue > *value) {
                value = fValue;
                bPassable = pAt->alongSegmentAt(k);
            } else if (fValue == *value) {
                bPassable = bPassable && pAt->alongSegmentAt(k);
            }
        }
        writer.add({dAt, static_cast<double>(*value)}, bPassable);
    }
    if (bStartsOrEnds && leaving)
        writer.add({dAt, static_cast<double>(*leaving)});
    i += at1.nCount;
    j += at2.nCount;
}

} // namespace

void upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2, CurveSamples& envelope)
{
    const std::size_t n1 = std::min(curve1.x.size(), curve1.y.size());
    const std::size_t n2 = std::min(curve2.x.size(), curve2.y.size());
    if (n1 == 0) {
        envelope = curve2;
        return;
    }
    if (n2 == 0) {
        envelope = curve1;
        return;
    }

    // Each abscissa writes its points, perhaps a crossing before them and a step on either side.
    CEnvelopeWriter writer(envelope, 2 * (n1 + n2));
    // Between these abscissae both curves go on to either side by more than the collapse distance.
    const double dBothFrom = std::max(curve1.x[0], curve2.x[0]) + kCollapseDistance;
    const double dBothTo = static_cast<double>(std::min(curve1.x[n1 - 1], curve2.x[n2 - 1])) - kCollapseDistance;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n1 || j < n2) {
        if (i > 0 && j > 0 && i < n1 && j < n2) {
            const PlanePoint a1 = pointOf(curve2, j - 1);
            const PlanePoint a2 = pointOf(curve2, j);
            const PlanePoint b1 = pointOf(curve1, i - 1);
            const PlanePoint b2 = pointOf(curve1, i);
            if (boxesOverlap(a1, a2, b1, b2)) {
                const SegmentIntersection cross = intersectSegments(a1, a2, b1, b2);
                if (cross.kind == SegmentIntersection::kInside)
                    writer.add({cross.x, cross.y});
            }
        }
        // The next frequency, from the first abscissa of either curve on, and which curves hold
        // points there: abscissae within the collapse distance of it are that frequency, so
        // that points a hair apart step there as points at one abscissa do, whichever curve
        // they belong to, rather than collapse into one point of the larger ordinate and lift
        // the segment before or after them.
        const float fAt = i == n1 ? curve2.x[j] : j == n2 ? curve1.x[i] : std::min(curve1.x[i], curve2.x[j]);
        const double dEnd = frequencyEnd(fAt);
        bool bRun1 = i < n1 && curve1.x[i] < dEnd;
        bool bRun2 = j < n2 && curve2.x[j] < dEnd;
        // An abscissa that is not a finite number (outside the contract, or a widening beyond
        // the float range) is a frequency of its own, so that the merge still moves on.
        if (!bRun1 && !bRun2) {
            bRun1 = i < n1;
            bRun2 = !bRun1;
        }
        if (bRun1 != bRun2) {
            // Most abscissae are a single point of one curve, either where the other does not
            // reach, or where both go on to either side and the other runs across it: the
            // point, raised onto the other's segment when that lies above it somewhere.
            const CurveSamples& own = bRun1 ? curve1 : curve2;
            const CurveSamples& other = bRun1 ? curve2 : curve1;
            std::size_t& nOwn = bRun1 ? i : j;
            const std::size_t nOther = bRun1 ? j : i;
            const std::size_t nOwnCount = bRun1 ? n1 : n2;
            const std::size_t nOtherCount = bRun1 ? n2 : n1;
            const bool bSingle = nOwn + 1 == nOwnCount || own.x[nOwn + 1] >= dEnd;
            const double dAt = static_cast<double>(fAt);
            if (bSingle && (nOther == 0 || nOther == nOtherCount)) {
                writer.add({dAt, static_cast<double>(own.y[nOwn])});
                ++nOwn;
                continue;
            }
            if (bSingle && dAt > dBothFrom && dAt < dBothTo) {
                float fY = own.y[nOwn];
                if (fY < std::max(other.y[nOther - 1], other.y[nOther]))
                    if (const std::optional<float> fAcross = segmentOrdinate(other, nOther, fAt))
                        fY = std::max(fY, *fAcross);
                writer.add({dAt, static_cast<double>(fY)});
                ++nOwn;
                continue;
            }
        }
        mergeAtFrequency(curve1, n1, i, bRun1, curve2, n2, j, bRun2, fAt, writer);
    }
    writer.finish(envelope);
}

CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2)
{
    CurveSamples envelope;
    upperEnvelope(curve1, curve2, envelope);
    return envelope;
}

CurveSamples upperEnvelopeOfCurves(std::vector<const CurveSamples*> vecCurves)
{
    // Merged in pick order, a curve lying between two curves picked before it, whose ranges do
    // not meet, would be merged with the straight line their envelope draws across the gap, and
    // that line taken for a curve where it lies above it. Merged in the order of their first
    // abscissae, every gap the envelope bridges lies below the first abscissa of every curve
    // still to come.
    std::erase_if(vecCurves, [](const CurveSamples* pCurve) { return pCurve->x.empty() || pCurve->y.empty(); });
    std::sort(vecCurves.begin(), vecCurves.end(), mergesBefore);

    // Each merge writes its envelope into the other buffer. Room for the bound of the last
    // merges from the start spares the reallocations on the way, each of which wrote fresh
    // pages, the larger part of the time of an envelope of many curves.
    std::size_t nTotal = 0;
    for (const CurveSamples* pCurve : vecCurves)
        nTotal += pCurve->x.size();
    CurveSamples envelope;
    CurveSamples merged;
    for (CurveSamples* pBuffer : {&envelope, &merged}) {
        pBuffer->x.reserve(3 * nTotal);
        pBuffer->y.reserve(3 * nTotal);
    }
    for (const CurveSamples* pCurve : vecCurves) {
        upperEnvelope(envelope, *pCurve, merged);
        std::swap(envelope, merged);
    }
    return envelope;
}
