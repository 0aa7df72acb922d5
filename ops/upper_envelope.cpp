#include "ops/upper_envelope.h"

#include "core/segment_intersection.h"
#include "ops/one_frequency.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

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

// The frequencies of a merge: the first abscissa of each, every finite abscissa of the curves
// lying within the collapse distance of the last one at or below it. Decided once over all the
// curves merged, so that a hair is one frequency for every curve that meets there, however many.
std::vector<float> frequencyStarts(const std::vector<const CurveSamples*>& vecCurves)
{
    std::size_t nTotal = 0;
    for (const CurveSamples* pCurve : vecCurves)
        nTotal += pCurve->x.size();
    std::vector<float> vecAll;
    vecAll.reserve(nTotal);
    for (const CurveSamples* pCurve : vecCurves)
        std::copy_if(pCurve->x.begin(), pCurve->x.end(), std::back_inserter(vecAll),
                     [](float f) { return std::isfinite(f); });
    std::sort(vecAll.begin(), vecAll.end());
    std::vector<float> vecStarts;
    for (const float fX : vecAll)
        if (vecStarts.empty() || !mergesIntoFrequency(fX, vecStarts.back()))
            vecStarts.push_back(fX);
    return vecStarts;
}

// The curve with every finite abscissa moved to the first abscissa of its frequency (the last of
// vecStarts at or below it), written into snapped, whose buffers are reused: points a hair apart
// become points at one abscissa, a step, and no value is read a hair away from where it is
// written.
void snapToFrequencies(const CurveSamples& curve, const std::vector<float>& vecStarts, CurveSamples& snapped)
{
    const std::size_t n = std::min(curve.x.size(), curve.y.size());
    snapped.x.resize(n);
    snapped.y.assign(curve.y.begin(), curve.y.begin() + static_cast<std::ptrdiff_t>(n));
    // The search goes on from the last frequency found: an ascending curve finds its next one
    // within a few steps.
    std::size_t nFrom = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float fX = curve.x[i];
        if (!std::isfinite(fX) || vecStarts.empty() || fX < vecStarts.front()) {
            snapped.x[i] = fX;
            continue;
        }
        if (vecStarts[nFrom] > fX)
            nFrom = 0;
        std::size_t nStep = 1;
        while (nFrom + nStep < vecStarts.size() && vecStarts[nFrom + nStep] <= fX) {
            nFrom += nStep;
            nStep *= 2;
        }
        const auto itEnd = vecStarts.begin() + static_cast<std::ptrdiff_t>(std::min(nFrom + nStep, vecStarts.size()));
        nFrom = static_cast<std::size_t>(std::upper_bound(vecStarts.begin() + static_cast<std::ptrdiff_t>(nFrom), itEnd, fX)
                                         - vecStarts.begin()) - 1;
        snapped.x[i] = vecStarts[nFrom];
    }
}

// The envelope as it is written, rounded to floats: a point at the abscissa last written steps
// there from the last point, up or down, or is left out where it stands at its ordinate.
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
    // curves.
    [[gnu::always_inline]] void add(float fX, float fY)
    {
        if (!envelope.x.empty() && fX == envelope.x.back()) {
            addStep(fY, false);
            return;
        }
        envelope.x.push_back(fX);
        envelope.y.push_back(fY);
    }
    // A step at the abscissa last written where two curves cross a hair after it: where it goes
    // on the way a step there already goes, it moves that step's end rather than add a row that
    // says nothing.
    void addCrossingStep(float fY) { addStep(fY, true); }

    void finish(CurveSamples& target) { target = std::move(envelope); }

private:
    // Kept out of line: most points stand apart.
    [[gnu::noinline]] void addStep(float fY, bool bMayExtend)
    {
        const std::size_t n = envelope.y.size();
        const float fLast = envelope.y[n - 1];
        if (fY == fLast)
            return;
        if (bMayExtend && n >= 2 && envelope.x[n - 2] == envelope.x[n - 1]
            && (envelope.y[n - 2] < fLast ? fLast < fY : fLast > fY)) {
            envelope.y[n - 1] = fY;
            return;
        }
        envelope.x.push_back(envelope.x.back());
        envelope.y.push_back(fY);
    }

    CurveSamples envelope;
};

// A curve at one frequency of the merge: the points it holds there (a run at one abscissa, most
// often a single point), or else the value of its segment across the frequency.
struct CurveAtAbscissa {
    std::size_t nFirst = 0;
    // Points of the run; 0 when the curve holds none at the abscissa.
    std::size_t nCount = 0;
    // Without a run: the curve's segment runs across the abscissa at the ordinate fAcross.
    bool bAcross = false;
    float fAcross = 0.0f;
    // The curve goes on below / above the abscissa: it takes part in the envelope arriving at /
    // leaving the abscissa.
    bool bBelow = false;
    bool bAbove = false;

    [[nodiscard]] bool present() const { return nCount > 0 || bAcross; }
    // The k-th value at the abscissa: a run's k-th point, its last beyond its end.
    [[nodiscard]] float valueAt(const CurveSamples& curve, std::size_t k) const
    {
        return nCount > 0 ? curve.y[nFirst + std::min(k, nCount - 1)] : fAcross;
    }
};

// The curve from its point i on at the abscissa fAt: its run there when bRun, else its segment
// from point i - 1 to i when that runs across fAt.
CurveAtAbscissa curveAt(const CurveSamples& curve, std::size_t nPoints, std::size_t i, bool bRun, float fAt)
{
    CurveAtAbscissa at;
    if (bRun) {
        at.nFirst = i;
        at.nCount = 1;
        while (i + at.nCount < nPoints && curve.x[i + at.nCount] == fAt)
            ++at.nCount;
    } else if (i > 0 && i < nPoints) {
        if (const std::optional<float> fOrdinate = segmentOrdinate(curve, i, fAt)) {
            at.bAcross = true;
            at.fAcross = *fOrdinate;
        }
    }
    at.bBelow = curve.x[0] < fAt;
    at.bAbove = curve.x[nPoints - 1] > fAt;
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

// Writes the abscissa fAt, where a curve starts or ends or both curves hold points (bRun1,
// bRun2: whether curve 1 from point i on, curve 2 from point j on, does), and moves i and j past
// its points. Kept out of the merge's loop, which passes most abscissae on its own.
[[gnu::noinline]] void mergeAtFrequency(const CurveSamples& curve1, std::size_t n1, std::size_t& i, bool bRun1,
                                        const CurveSamples& curve2, std::size_t n2, std::size_t& j, bool bRun2,
                                        float fAt, CEnvelopeWriter& writer)
{
    const CurveAtAbscissa at1 = curveAt(curve1, n1, i, bRun1, fAt);
    const CurveAtAbscissa at2 = curveAt(curve2, n2, j, bRun2, fAt);

    // Where a curve starts, the envelope arrives at the larger of the curves that come from
    // below and steps up to it from there; where one ends, it steps down to the larger of those
    // that go on. In between, a run is merged point by point with the other curve's value there
    // (its run's last point beyond its end): a step of either stays a step of the envelope.
    std::optional<float> arriving;
    std::optional<float> leaving;
    bool bStartsOrEnds = false;
    for (const auto& [pAt, pCurve] : {std::pair{&at1, &curve1}, std::pair{&at2, &curve2}}) {
        if (!pAt->present())
            continue;
        bStartsOrEnds = bStartsOrEnds || !pAt->bBelow || !pAt->bAbove;
        if (pAt->bBelow)
            raiseTo(arriving, pAt->valueAt(*pCurve, 0));
        if (pAt->bAbove)
            raiseTo(leaving, pAt->valueAt(*pCurve, pAt->nCount));
    }
    if (bStartsOrEnds && arriving)
        writer.add(fAt, *arriving);
    const std::size_t nPairs = std::max({at1.nCount, at2.nCount, std::size_t{1}});
    for (std::size_t k = 0; k < nPairs; ++k) {
        std::optional<float> value;
        for (const auto& [pAt, pCurve] : {std::pair{&at1, &curve1}, std::pair{&at2, &curve2}})
            if (pAt->present())
                raiseTo(value, pAt->valueAt(*pCurve, k));
        writer.add(fAt, *value);
    }
    if (bStartsOrEnds && leaving)
        writer.add(fAt, *leaving);
    i += at1.nCount;
    j += at2.nCount;
}

// The merge of two curves whose abscissae are either one or further apart than the collapse
// distance (both moved onto the frequencies of vecStarts, and the points a merge writes between
// them kept away from every frequency): their upper envelope, written into envelope.
class CFrequencyMerge {
public:
    CFrequencyMerge(const CurveSamples& curve1, const CurveSamples& curve2, const std::vector<float>& vecStarts)
        : curve1(curve1), curve2(curve2), vecStarts(vecStarts),
          n1(std::min(curve1.x.size(), curve1.y.size())), n2(std::min(curve2.x.size(), curve2.y.size()))
    {
    }

    void run(CurveSamples& envelope)
    {
        if (n1 == 0 || n2 == 0) {
            envelope = n1 == 0 ? curve2 : curve1;
            return;
        }
        // Each abscissa writes its points, perhaps a crossing before them and a step on either side.
        CEnvelopeWriter writer(envelope, 2 * (n1 + n2));
        // Between these abscissae both curves go on to either side.
        const float fBothFrom = std::max(curve1.x[0], curve2.x[0]);
        const float fBothTo = std::min(curve1.x[n1 - 1], curve2.x[n2 - 1]);
        while (i < n1 || j < n2) {
            if (i > 0 && j > 0 && i < n1 && j < n2)
                addCrossing(writer);
            const float fAt = i == n1 ? curve2.x[j] : j == n2 ? curve1.x[i] : std::min(curve1.x[i], curve2.x[j]);
            bool bRun1 = i < n1 && curve1.x[i] == fAt;
            bool bRun2 = j < n2 && curve2.x[j] == fAt;
            // An abscissa that is not a number (outside the contract) is one of its own, so that
            // the merge still moves on.
            if (!bRun1 && !bRun2) {
                bRun1 = i < n1;
                bRun2 = !bRun1;
            }
            if (arrivingAlong) {
                writer.add(fAt, *arrivingAlong);
                arrivingAlong.reset();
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
                const bool bSingle = nOwn + 1 == nOwnCount || !(own.x[nOwn + 1] == fAt);
                if (bSingle && (nOther == 0 || nOther == nOtherCount)) {
                    writer.add(fAt, own.y[nOwn]);
                    ++nOwn;
                    continue;
                }
                if (bSingle && fAt > fBothFrom && fAt < fBothTo) {
                    float fY = own.y[nOwn];
                    if (fY < std::max(other.y[nOther - 1], other.y[nOther]))
                        if (const std::optional<float> fAcross = segmentOrdinate(other, nOther, fAt))
                            fY = std::max(fY, *fAcross);
                    writer.add(fAt, fY);
                    ++nOwn;
                    continue;
                }
            }
            mergeAtFrequency(curve1, n1, i, bRun1, curve2, n2, j, bRun2, fAt, writer);
        }
        writer.finish(envelope);
    }

private:
    // Where the segments of the two curves before their points i and j cross strictly inside
    // both, the crossing. A crossing within the collapse distance of a frequency (the last one
    // written, the next one, or one of another curve between them) is no point of its own, which
    // would make a hair: the envelope steps at that frequency from the curve above before the
    // crossing to the one above after it, each read there, so the line on either side follows
    // its curve and nothing is read a hair away from where it is written.
    void addCrossing(CEnvelopeWriter& writer)
    {
        const PlanePoint a1 = pointOf(curve2, j - 1);
        const PlanePoint a2 = pointOf(curve2, j);
        const PlanePoint b1 = pointOf(curve1, i - 1);
        const PlanePoint b2 = pointOf(curve1, i);
        // Segments whose boxes do not overlap cannot cross; most pairs are told apart so.
        if (!boxesOverlap(a1, a2, b1, b2))
            return;
        const SegmentIntersection cross = intersectSegments(a1, a2, b1, b2);
        if (cross.kind != SegmentIntersection::kInside)
            return;
        const auto fX = static_cast<float>(cross.x);
        const float fPrev = std::max(curve1.x[i - 1], curve2.x[j - 1]);
        const float fNext = std::min(curve1.x[i], curve2.x[j]);
        const std::optional<float> spot = nearestFrequency(fX, fPrev, fNext);
        if (!spot) {
            writer.add(fX, static_cast<float>(cross.y));
            return;
        }
        // Above after the crossing: the steeper of the two.
        const bool bFirstAfter = (b2.y - b1.y) * (a2.x - a1.x) > (a2.y - a1.y) * (b2.x - b1.x);
        const auto valueOf = [this](bool bFirst, float fAt) {
            const std::optional<float> fValue = bFirst ? segmentOrdinate(curve1, i, fAt) : segmentOrdinate(curve2, j, fAt);
            return fValue.value_or(0.0f);
        };
        if (*spot == fPrev) {
            writer.addCrossingStep(valueOf(bFirstAfter, fPrev));
        } else if (*spot == fNext) {
            arrivingAlong = valueOf(!bFirstAfter, fNext);
        } else {
            writer.add(*spot, valueOf(!bFirstAfter, *spot));
            writer.add(*spot, valueOf(bFirstAfter, *spot));
        }
    }

    // The frequency nearest to fX within the collapse distance, of fPrev, fNext and those of
    // vecStarts strictly between them; none when all lie further.
    [[nodiscard]] std::optional<float> nearestFrequency(float fX, float fPrev, float fNext) const
    {
        const auto dX = static_cast<double>(fX);
        std::optional<float> spot;
        double dNearest = kCollapseDistance;
        const auto consider = [&](float fAt) {
            const double dDistance = std::fabs(dX - static_cast<double>(fAt));
            if (dDistance < dNearest) {
                dNearest = dDistance;
                spot = fAt;
            }
        };
        consider(fPrev);
        consider(fNext);
        const auto itAbove = std::upper_bound(vecStarts.begin(), vecStarts.end(), fX);
        if (itAbove != vecStarts.end() && *itAbove < fNext)
            consider(*itAbove);
        if (itAbove != vecStarts.begin() && *(itAbove - 1) > fPrev)
            consider(*(itAbove - 1));
        return spot;
    }

    const CurveSamples& curve1;
    const CurveSamples& curve2;
    const std::vector<float>& vecStarts;
    const std::size_t n1;
    const std::size_t n2;
    std::size_t i = 0;
    std::size_t j = 0;
    // The value the envelope arrives with at the next abscissa, where two curves cross a hair
    // before it.
    std::optional<float> arrivingAlong;
};

} // namespace

void upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2, CurveSamples& envelope)
{
    const std::vector<float> vecStarts = frequencyStarts({&curve1, &curve2});
    CurveSamples snapped1;
    CurveSamples snapped2;
    snapToFrequencies(curve1, vecStarts, snapped1);
    snapToFrequencies(curve2, vecStarts, snapped2);
    CFrequencyMerge(snapped1, snapped2, vecStarts).run(envelope);
}

CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2)
{
    CurveSamples envelope;
    upperEnvelope(curve1, curve2, envelope);
    return envelope;
}

CurveSamples upperEnvelopeOfCurves(std::vector<const CurveSamples*> vecCurves)
{
    std::erase_if(vecCurves, [](const CurveSamples* pCurve) { return pCurve->x.empty() || pCurve->y.empty(); });
    // Every curve on the frequencies of all of them: a hair is decided once, for every curve
    // with a point there, and each merge then meets the others' points at one abscissa.
    const std::vector<float> vecStarts = frequencyStarts(vecCurves);
    std::vector<CurveSamples> vecSnapped(vecCurves.size());
    std::vector<const CurveSamples*> vecOrder;
    vecOrder.reserve(vecCurves.size());
    for (std::size_t k = 0; k < vecCurves.size(); ++k) {
        snapToFrequencies(*vecCurves[k], vecStarts, vecSnapped[k]);
        vecOrder.push_back(&vecSnapped[k]);
    }
    // Merged in pick order, a curve lying between two curves picked before it, whose ranges do
    // not meet, would be merged with the straight line their envelope draws across the gap, and
    // that line taken for a curve where it lies above it. Merged in the order of their first
    // abscissae, every gap the envelope bridges lies below the first abscissa of every curve
    // still to come.
    std::sort(vecOrder.begin(), vecOrder.end(), mergesBefore);

    // Each merge writes its envelope into the other buffer. Room for the bound of the last
    // merges from the start spares the reallocations on the way, each of which wrote fresh
    // pages, the larger part of the time of an envelope of many curves.
    std::size_t nTotal = 0;
    for (const CurveSamples* pCurve : vecOrder)
        nTotal += pCurve->x.size();
    CurveSamples envelope;
    CurveSamples merged;
    for (CurveSamples* pBuffer : {&envelope, &merged}) {
        pBuffer->x.reserve(3 * nTotal);
        pBuffer->y.reserve(3 * nTotal);
    }
    for (const CurveSamples* pCurve : vecOrder) {
        CFrequencyMerge(envelope, *pCurve, vecStarts).run(merged);
        std::swap(envelope, merged);
    }
    return envelope;
}
