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
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The rounding of floats a row of the envelope may be off the line it lies on, relative to the
// ordinates around it: a value read along a curve at a row's abscissa is rounded to a float, as
// are the rows it is read between.
constexpr double kEnvelopeRowRounding = 4.0 * 1.1920929e-7;
// Half the step between floats, relative to their size.
constexpr double kFloatHalfStep = 0.5 * 1.1920929e-7;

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

// A curve being merged: its points, where it runs across a range none of the curves merged into
// it reaches (the straight line an envelope draws over a gap between their ranges), and which of
// its points are crossings of those curves.
struct MergedCurve {
    // Marks of a point.
    static constexpr std::uint8_t kBridgeAfter = 1; // the segment after it bridges such a gap
    static constexpr std::uint8_t kCrossing = 2;    // it is a crossing, at no frequency of a curve

    CurveSamples samples;
    // The marks of every point; empty when none has any.
    std::vector<std::uint8_t> marks;

    [[nodiscard]] bool bridgeAfter(std::size_t k) const { return !marks.empty() && (marks[k] & kBridgeAfter) != 0; }
    [[nodiscard]] bool crossingAt(std::size_t k) const { return !marks.empty() && (marks[k] & kCrossing) != 0; }
};

// The frequencies of a merge: the first abscissa of each, every finite abscissa of the curves
// lying within the collapse distance of the last one at or below it. Decided once over all the
// curves merged, so that a hair is one frequency for every curve that meets there, however many.
// bHairs: whether two distinct abscissae share a frequency.
template <class Curve>
std::vector<float> frequencyStarts(const std::vector<Curve*>& vecCurves, bool& bHairs)
{
    std::size_t nTotal = 0;
    for (const CurveSamples* pCurve : vecCurves)
        nTotal += pCurve->x.size();
    // The abscissae of all, sorted: each curve's run of them merged with the others' two by two
    // in rounds where every curve ascends, as they should.
    std::vector<float> vecAll;
    vecAll.reserve(nTotal);
    std::vector<std::size_t> vecRunEnds;
    bool bAscending = true;
    for (const CurveSamples* pCurve : vecCurves) {
        std::copy_if(pCurve->x.begin(), pCurve->x.end(), std::back_inserter(vecAll),
                     [](float f) { return std::isfinite(f); });
        bAscending = bAscending && std::is_sorted(vecAll.begin() + static_cast<std::ptrdiff_t>(
                                                                      vecRunEnds.empty() ? 0 : vecRunEnds.back()),
                                                  vecAll.end());
        vecRunEnds.push_back(vecAll.size());
    }
    if (!bAscending) {
        std::sort(vecAll.begin(), vecAll.end());
    } else {
        std::vector<float> vecMerged(vecAll.size());
        while (vecRunEnds.size() > 1) {
            std::vector<std::size_t> vecMergedEnds;
            std::size_t nFrom = 0;
            for (std::size_t k = 0; k < vecRunEnds.size(); k += 2) {
                const std::size_t nMiddle = vecRunEnds[k];
                const std::size_t nTo = k + 1 < vecRunEnds.size() ? vecRunEnds[k + 1] : nMiddle;
                const auto at = [](std::vector<float>& vec, std::size_t n) {
                    return vec.begin() + static_cast<std::ptrdiff_t>(n);
                };
                std::merge(at(vecAll, nFrom), at(vecAll, nMiddle), at(vecAll, nMiddle), at(vecAll, nTo),
                           at(vecMerged, nFrom));
                vecMergedEnds.push_back(nTo);
                nFrom = nTo;
            }
            std::swap(vecAll, vecMerged);
            vecRunEnds = std::move(vecMergedEnds);
        }
    }
    std::vector<float> vecStarts;
    bHairs = false;
    float fLast = 0.0f;
    for (const float fX : vecAll) {
        if (vecStarts.empty() || !mergesIntoFrequency(fX, vecStarts.back()))
            vecStarts.push_back(fX);
        else if (fX != fLast)
            bHairs = true;
        fLast = fX;
    }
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
    template <class T>
    static void reserveGrowing(std::vector<T>& vec, std::size_t nCapacity)
    {
        if (nCapacity > vec.capacity())
            vec.reserve(std::max(nCapacity, 2 * vec.capacity()));
    }

public:
    // Takes over the buffers of target, to be handed back by finish().
    CEnvelopeWriter(MergedCurve& target, std::size_t nCapacity) : envelope(std::move(target))
    {
        envelope.samples.x.clear();
        envelope.samples.y.clear();
        envelope.marks.clear();
        reserveGrowing(envelope.samples.x, nCapacity);
        reserveGrowing(envelope.samples.y, nCapacity);
    }
    // Forced inline: a call per written point took a third of the time of an envelope of 50
    // curves.
    [[gnu::always_inline]] void add(float fX, float fY)
    {
        std::vector<float>& x = envelope.samples.x;
        if (!x.empty() && fX == x.back()) {
            addStep(fY, false);
            return;
        }
        x.push_back(fX);
        envelope.samples.y.push_back(fY);
    }
    // A step at the abscissa last written where two curves cross a hair after it: where it goes
    // on the way a step there already goes, it moves that step's end rather than add a row that
    // says nothing.
    void addCrossingStep(float fY) { addStep(fY, true); }
    // A crossing of two curves, apart from every frequency: of the two merged, or one a curve
    // merged before brings along unchanged, still on top. It keeps its mark, so that a later
    // merge with a curve above it leaves no row there.
    void addCrossing(float fX, float fY)
    {
        add(fX, fY);
        markLast(MergedCurve::kCrossing);
    }
    // No curve goes on after the last point written, up to the next one.
    void bridgeAfterLast() { markLast(MergedCurve::kBridgeAfter); }

    void finish(MergedCurve& target)
    {
        if (!envelope.marks.empty())
            envelope.marks.resize(envelope.samples.x.size(), 0);
        target = std::move(envelope);
    }

private:
    void markLast(std::uint8_t uMark)
    {
        if (envelope.samples.x.empty())
            return;
        envelope.marks.resize(envelope.samples.x.size(), 0);
        envelope.marks.back() |= uMark;
    }

    // Kept out of line: most points stand apart.
    [[gnu::noinline]] void addStep(float fY, bool bMayExtend)
    {
        std::vector<float>& x = envelope.samples.x;
        std::vector<float>& y = envelope.samples.y;
        const std::size_t n = y.size();
        const float fLast = y[n - 1];
        if (fY == fLast)
            return;
        if (bMayExtend && n >= 2 && x[n - 2] == x[n - 1] && (y[n - 2] < fLast ? fLast < fY : fLast > fY)) {
            y[n - 1] = fY;
            return;
        }
        x.push_back(x.back());
        y.push_back(fY);
    }

    MergedCurve envelope;
};

// A curve at one frequency of the merge: the points it holds there (a run, most often a single
// point), or else the value of its segment across the frequency.
struct CurveAtAbscissa {
    std::size_t nFirst = 0;
    // Points of the run; 0 when the curve holds none at the frequency.
    std::size_t nCount = 0;
    // Without a run: the curve's segment runs across the frequency at the ordinate fAcross.
    bool bAcross = false;
    float fAcross = 0.0f;
    // A run a hair away from the frequency's abscissa (a crossing the curve was merged with,
    // beside another's): read along the lines arriving at it and leaving it, at the abscissa.
    bool bReread = false;
    float fArriving = 0.0f;
    float fLeaving = 0.0f;
    // The curve comes from below / goes on above the frequency (not across a bridge): it takes
    // part in the envelope arriving at / leaving the frequency.
    bool bBelow = false;
    bool bAbove = false;

    [[nodiscard]] bool present() const { return nCount > 0 || bAcross; }
    // Values at the frequency.
    [[nodiscard]] std::size_t valueCount() const { return bReread ? 2 : nCount; }
    // The k-th value at the frequency: a run's k-th point, its last beyond its end.
    [[nodiscard]] float valueAt(const CurveSamples& curve, std::size_t k) const
    {
        if (bReread)
            return k == 0 ? fArriving : fLeaving;
        return nCount > 0 ? curve.y[nFirst + std::min(k, nCount - 1)] : fAcross;
    }
};

// Whether the curve runs from its point i - 1 to its point i (neither before its first point nor
// after its last, nor across a bridge).
bool segmentPresent(const MergedCurve& curve, std::size_t nPoints, std::size_t i)
{
    return i > 0 && i < nPoints && !curve.bridgeAfter(i - 1);
}

// The ordinate of the curve's segment from point i - 1 to i at fAt, held at its ends outside it:
// a point moved onto the first abscissa of its frequency is read there.
float valueAlong(const CurveSamples& curve, std::size_t i, float fAt)
{
    if (!(fAt > curve.x[i - 1]))
        return curve.y[i - 1];
    if (!(fAt < curve.x[i]))
        return curve.y[i];
    return segmentOrdinate(curve, i, fAt).value_or(curve.y[i]);
}

// The ordinate of the line through the curve's points k - 1 and k at fAt, also beyond them.
float lineOrdinate(const CurveSamples& curve, std::size_t k, float fAt)
{
    const PlanePoint a = pointOf(curve, k - 1);
    const PlanePoint b = pointOf(curve, k);
    if (!(a.x < b.x))
        return curve.y[k];
    return static_cast<float>(a.y + (b.y - a.y) * ((static_cast<double>(fAt) - a.x) / (b.x - a.x)));
}

// The curve from its point i on at the frequency that starts at fAt: its run there when bRun,
// else its segment from point i - 1 to i when that runs across fAt.
CurveAtAbscissa curveAt(const MergedCurve& merged, std::size_t nPoints, std::size_t i, bool bRun, float fAt)
{
    const CurveSamples& curve = merged.samples;
    CurveAtAbscissa at;
    if (bRun) {
        at.nFirst = i;
        at.nCount = 1;
        while (i + at.nCount < nPoints && mergesIntoFrequency(curve.x[i + at.nCount], fAt))
            ++at.nCount;
        at.bBelow = segmentPresent(merged, nPoints, i);
        at.bAbove = segmentPresent(merged, nPoints, i + at.nCount);
        if (curve.x[i] != fAt) {
            // A crossing of the curves merged into this one, a hair from another such crossing:
            // a kink of two lines, each read at the abscissa, so that neither moves.
            at.bReread = true;
            at.fArriving = at.bBelow ? lineOrdinate(curve, i, fAt) : curve.y[i];
            at.fLeaving = at.bAbove ? lineOrdinate(curve, i + at.nCount, fAt) : curve.y[i + at.nCount - 1];
        }
    } else if (segmentPresent(merged, nPoints, i)) {
        at.bAcross = true;
        at.fAcross = valueAlong(curve, i, fAt);
        at.bBelow = true;
        at.bAbove = true;
    }
    return at;
}

// A key that orders floats totally (negative zero before zero, NaNs at the ends), so that
// curves out of the contract still sort.
std::uint32_t orderKey(float f)
{
    const auto uBits = std::bit_cast<std::uint32_t>(f);
    return (uBits & 0x80000000u) != 0 ? ~uBits : uBits | 0x80000000u;
}

// Orders curves by their first abscissa, then by all their points: equal curves are equal, and
// a merge of the same curves goes the same way whatever order they were picked in.
bool mergesBefore(const CurveSamples* pA, const CurveSamples* pB)
{
    const auto keyLess = [](float a, float b) { return orderKey(a) < orderKey(b); };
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

// The merge of two curves whose abscissae are either one frequency or further apart than the
// collapse distance (the curves moved onto the frequencies of vecStarts, the points a merge writes
// between them kept away from every one of those): their upper envelope, written into envelope.
// Where neither curve reaches, the envelope bridges the gap, marked so for a later merge.
class CFrequencyMerge {
public:
    CFrequencyMerge(const MergedCurve& curve1, const MergedCurve& curve2, const std::vector<float>& vecStarts)
        : merged1(curve1), merged2(curve2), curve1(curve1.samples), curve2(curve2.samples), vecStarts(vecStarts),
          n1(std::min(curve1.samples.x.size(), curve1.samples.y.size())),
          n2(std::min(curve2.samples.x.size(), curve2.samples.y.size())),
          bCrossingsMarked(!curve1.marks.empty() || !curve2.marks.empty())
    {
    }

    void run(MergedCurve& envelope)
    {
        if (n1 == 0 || n2 == 0) {
            envelope = n1 == 0 ? merged2 : merged1;
            return;
        }
        // Each abscissa writes its points, perhaps a crossing before them and a step on either side.
        CEnvelopeWriter writer(envelope, 2 * (n1 + n2));
        while (i < n1 || j < n2) {
            if (segmentPresent(merged1, n1, i) && segmentPresent(merged2, n2, j))
                addCrossing(writer);
            // A crossing of the curves merged into one, below the other's segment, is passed over
            // before anything else: the envelope runs on along the other there, and a point of
            // the other a hair away keeps its own place rather than meet it as one frequency.
            if (bCrossingsMarked && !arrivingAlong && passCrossingBelow())
                continue;
            const float fAt = i == n1 ? curve2.x[j] : j == n2 ? curve1.x[i] : std::min(curve1.x[i], curve2.x[j]);
            bool bRun1 = i < n1 && mergesIntoFrequency(curve1.x[i], fAt);
            bool bRun2 = j < n2 && mergesIntoFrequency(curve2.x[j], fAt);
            // An abscissa that is not a number (outside the contract) is one of its own, so that
            // the merge still moves on.
            if (!bRun1 && !bRun2) {
                bRun1 = i < n1;
                bRun2 = !bRun1;
            }
            const bool bArrivingAlong = arrivingAlong.has_value();
            if (bArrivingAlong) {
                writer.add(fAt, *arrivingAlong);
                arrivingAlong.reset();
            }
            const float fWrittenAt = fLastAt;
            fLastAt = fAt;
            if (bRun1 != bRun2) {
                // Most abscissae are a single point of one curve, either where the other does not
                // reach, or where both go on to either side and the other runs across it: the
                // point, raised onto the other's segment when that lies above it somewhere.
                const MergedCurve& ownMerged = bRun1 ? merged1 : merged2;
                const MergedCurve& otherMerged = bRun1 ? merged2 : merged1;
                const CurveSamples& own = ownMerged.samples;
                const CurveSamples& other = otherMerged.samples;
                std::size_t& nOwn = bRun1 ? i : j;
                const std::size_t nOther = bRun1 ? j : i;
                const std::size_t nOwnCount = bRun1 ? n1 : n2;
                const std::size_t nOtherCount = bRun1 ? n2 : n1;
                const bool bSingle = nOwn + 1 == nOwnCount || !mergesIntoFrequency(own.x[nOwn + 1], fAt);
                const bool bOtherAcross = segmentPresent(otherMerged, nOtherCount, nOther);
                if (bSingle && !bOtherAcross) {
                    writeOwn(writer, ownMerged, nOwn, fAt, own.y[nOwn]);
                    ++nOwn;
                    if (!segmentPresent(ownMerged, nOwnCount, nOwn))
                        writer.bridgeAfterLast();
                    continue;
                }
                if (bSingle && segmentPresent(ownMerged, nOwnCount, nOwn)
                    && segmentPresent(ownMerged, nOwnCount, nOwn + 1)) {
                    float fY = own.y[nOwn];
                    bool bBelowOther = false;
                    if (fY < std::max(other.y[nOther - 1], other.y[nOther])) {
                        const float fAcross = valueAlong(other, nOther, fAt);
                        bBelowOther = fAcross > fY;
                        fY = std::max(fY, fAcross);
                    }
                    // A crossing of the curves merged into this one, below the other: the
                    // envelope runs on along the other's segment, with no row there.
                    if (bBelowOther && !bArrivingAlong && ownMerged.crossingAt(nOwn))
                        fLastAt = fWrittenAt;
                    else if (bBelowOther)
                        writer.add(fAt, fY);
                    else
                        writeOwn(writer, ownMerged, nOwn, fAt, fY);
                    ++nOwn;
                    continue;
                }
            }
            mergeAtFrequency(bRun1, bRun2, fAt, writer);
        }
        writer.finish(envelope);
    }

private:
    // Moves past the next point of either curve when it is a crossing of the curves merged into
    // that one lying below the other's segment across it; whether it did.
    bool passCrossingBelow()
    {
        const bool bFirst = j == n2 || (i < n1 && curve1.x[i] <= curve2.x[j]);
        const MergedCurve& own = bFirst ? merged1 : merged2;
        const MergedCurve& other = bFirst ? merged2 : merged1;
        std::size_t& nOwn = bFirst ? i : j;
        const std::size_t nOther = bFirst ? j : i;
        const std::size_t nOwnCount = bFirst ? n1 : n2;
        const std::size_t nOtherCount = bFirst ? n2 : n1;
        if (nOwn >= nOwnCount || !own.crossingAt(nOwn) || !segmentPresent(other, nOtherCount, nOther))
            return false;
        if (!(valueAlong(other.samples, nOther, own.samples.x[nOwn]) > own.samples.y[nOwn]))
            return false;
        ++nOwn;
        return true;
    }

    // Writes a point of one curve where it is on top: a crossing it brings along stays marked.
    static void writeOwn(CEnvelopeWriter& writer, const MergedCurve& own, std::size_t k, float fAt, float fY)
    {
        if (own.crossingAt(k))
            writer.addCrossing(fAt, fY);
        else
            writer.add(fAt, fY);
    }

    // Writes the frequency that starts at fAt, where a curve starts or ends or both curves hold
    // points (bRun1, bRun2: whether curve 1 from point i on, curve 2 from point j on, does), and
    // moves i and j past its points. Kept out of the merge's loop, which passes most abscissae on
    // its own.
    [[gnu::noinline]] void mergeAtFrequency(bool bRun1, bool bRun2, float fAt, CEnvelopeWriter& writer)
    {
        const CurveAtAbscissa at1 = curveAt(merged1, n1, i, bRun1, fAt);
        const CurveAtAbscissa at2 = curveAt(merged2, n2, j, bRun2, fAt);

        // Where a curve starts, the envelope arrives at the larger of the curves that come from
        // below and steps up to it from there; where one ends, it steps down to the larger of
        // those that go on. In between, a run is merged point by point with the other curve's
        // value there (its run's last point beyond its end): a step of either stays a step of the
        // envelope.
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
                raiseTo(leaving, pAt->valueAt(*pCurve, pAt->valueCount()));
        }
        if (bStartsOrEnds && arriving)
            writer.add(fAt, *arriving);
        const std::size_t nPairs = std::max({at1.valueCount(), at2.valueCount(), std::size_t{1}});
        for (std::size_t k = 0; k < nPairs; ++k) {
            std::optional<float> value;
            for (const auto& [pAt, pCurve] : {std::pair{&at1, &curve1}, std::pair{&at2, &curve2}})
                if (pAt->present())
                    raiseTo(value, pAt->valueAt(*pCurve, k));
            if (value)
                writer.add(fAt, *value);
        }
        if (bStartsOrEnds && leaving)
            writer.add(fAt, *leaving);
        if (!leaving)
            writer.bridgeAfterLast();
        i += at1.nCount;
        j += at2.nCount;
    }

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
        const float fNext = std::min(curve1.x[i], curve2.x[j]);
        const std::optional<float> spot = nearestFrequency(fX, fLastAt, fNext);
        if (!spot) {
            writer.addCrossing(fX, static_cast<float>(cross.y));
            return;
        }
        // Above after the crossing: the steeper of the two.
        const bool bFirstAfter = (b2.y - b1.y) * (a2.x - a1.x) > (a2.y - a1.y) * (b2.x - b1.x);
        const auto valueOf = [this](bool bFirst, float fAt) {
            return bFirst ? valueAlong(curve1, i, fAt) : valueAlong(curve2, j, fAt);
        };
        if (*spot == fLastAt) {
            writer.addCrossingStep(valueOf(bFirstAfter, fLastAt));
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

    const MergedCurve& merged1;
    const MergedCurve& merged2;
    const CurveSamples& curve1;
    const CurveSamples& curve2;
    const std::vector<float>& vecStarts;
    const std::size_t n1;
    const std::size_t n2;
    // Whether either curve has marked points: curves given have none, and are merged faster.
    const bool bCrossingsMarked;
    std::size_t i = 0;
    std::size_t j = 0;
    // The abscissa last written, where the points of its frequency stand.
    float fLastAt = 0.0f;
    // The value the envelope arrives with at the next abscissa, where two curves cross a hair
    // before it.
    std::optional<float> arrivingAlong;
};

// Leaves out of the merged envelope every row at no frequency of the curves (a crossing, or a row
// written where one was) that lies on the straight line between the rows around it within the
// rounding of floats: a crossing of curves that a later curve lies above, written again on that
// curve's line. So curves below the envelope add no rows to it however many they are, and the
// values stay. A crossing of the curves on top is a kink and stays; every point of a curve stands
// at a frequency and stays, so a curve reads its own ordinate at its own frequencies.
void dropRowsOnTheLine(CurveSamples& envelope, const std::vector<float>& vecStarts)
{
    std::vector<float>& x = envelope.x;
    std::vector<float>& y = envelope.y;
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 3)
        return;
    // Rows left out one after another are checked together against the line that replaces them,
    // so that their small deviations do not add up; a long run is cut, to keep the cost linear.
    constexpr std::size_t kLongestDroppedRun = 64;
    // Both ascend: the frequency at or after a row is found from the one found for the row before.
    std::size_t nStart = 0;
    const auto atFrequency = [&vecStarts, &nStart](float fX) {
        if (nStart > 0 && !(vecStarts[nStart - 1] < fX))
            nStart = static_cast<std::size_t>(std::lower_bound(vecStarts.begin(), vecStarts.end(), fX) - vecStarts.begin());
        while (nStart < vecStarts.size() && vecStarts[nStart] < fX)
            ++nStart;
        return nStart < vecStarts.size() && vecStarts[nStart] == fX;
    };
    const auto onLine = [&x, &y](std::size_t nLeft, std::size_t nRight, std::size_t k) {
        const double dX0 = x[nLeft];
        const double dY0 = y[nLeft];
        const double dSlope = (static_cast<double>(y[nRight]) - dY0) / (static_cast<double>(x[nRight]) - dX0);
        const double dLine = dY0 + dSlope * (static_cast<double>(x[k]) - dX0);
        const double dScale = std::max({std::fabs(dY0), std::fabs(static_cast<double>(y[nRight])),
                                        std::fabs(static_cast<double>(y[k]))});
        // A crossing's abscissa is rounded to a float after its ordinate was found.
        const double dAbscissaRounding = std::fabs(dSlope) * std::fabs(static_cast<double>(x[k])) * kFloatHalfStep;
        return std::fabs(dLine - static_cast<double>(y[k])) <= kEnvelopeRowRounding * dScale + dAbscissaRounding;
    };
    std::size_t nKept = 1;    // rows [0, nKept) are the envelope so far
    std::size_t nRunFrom = 1; // the first row of the run left out since the last kept one
    for (std::size_t k = 1; k < n;) {
        // The rows at this abscissa (a step where two crossings met a hair apart): all or none.
        std::size_t nEnd = k + 1;
        while (nEnd < n && x[nEnd] == x[k])
            ++nEnd;
        const std::size_t nLeft = nKept - 1;
        bool bDrop = nEnd < n && x[nLeft] < x[k] && x[k] < x[nEnd] && nEnd - nRunFrom <= kLongestDroppedRun
                     && !atFrequency(x[k]);
        for (std::size_t r = nRunFrom; bDrop && r < nEnd; ++r)
            bDrop = onLine(nLeft, nEnd, r);
        if (!bDrop) {
            for (std::size_t r = k; r < nEnd; ++r, ++nKept) {
                x[nKept] = x[r];
                y[nKept] = y[r];
            }
            nRunFrom = nEnd;
        }
        k = nEnd;
    }
    x.resize(nKept);
    y.resize(nKept);
}

// The upper envelope of the curves (none empty), merged two by two in rounds, neighbours in the
// order of mergesBefore: each round halves their number and costs about the points of all, so
// that the envelope of many curves costs their points times the logarithm of their number, where
// merging them one after another into one growing envelope cost each curve the whole envelope.
// Gaps between the ranges of a merged pair are marked, so a later merge never takes the line
// across one for a curve. Curves given as pointers to non-const curves are taken over.
template <class Curve>
CurveSamples mergeInRounds(std::vector<Curve*> vecCurves)
{
    if (vecCurves.empty())
        return {};
    bool bHairs = false;
    const std::vector<float> vecStarts = frequencyStarts(vecCurves, bHairs);
    std::sort(vecCurves.begin(), vecCurves.end(), [](const Curve* pA, const Curve* pB) { return mergesBefore(pA, pB); });
    std::vector<MergedCurve> vecRound(vecCurves.size());
    for (std::size_t k = 0; k < vecCurves.size(); ++k) {
        if (bHairs)
            snapToFrequencies(*vecCurves[k], vecStarts, vecRound[k].samples);
        else if constexpr (std::is_const_v<Curve>)
            vecRound[k].samples = *vecCurves[k];
        else
            vecRound[k].samples = std::move(*vecCurves[k]);
    }
    while (vecRound.size() > 1) {
        std::vector<MergedCurve> vecNext((vecRound.size() + 1) / 2);
        for (std::size_t k = 0; k + 1 < vecRound.size(); k += 2)
            CFrequencyMerge(vecRound[k], vecRound[k + 1], vecStarts).run(vecNext[k / 2]);
        if (vecRound.size() % 2 != 0)
            vecNext.back() = std::move(vecRound.back());
        vecRound = std::move(vecNext);
    }
    if (vecCurves.size() > 2)
        dropRowsOnTheLine(vecRound.front().samples, vecStarts);
    return std::move(vecRound.front().samples);
}

} // namespace

void upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2, CurveSamples& envelope)
{
    std::vector<const CurveSamples*> vecCurves;
    for (const CurveSamples* pCurve : {&curve1, &curve2})
        if (!pCurve->x.empty() && !pCurve->y.empty())
            vecCurves.push_back(pCurve);
    envelope = mergeInRounds(std::move(vecCurves));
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
    return mergeInRounds(std::move(vecCurves));
}

CurveSamples upperEnvelopeOfCurves(std::vector<CurveSamples>&& vecCurves)
{
    std::vector<CurveSamples*> vecMerged;
    for (CurveSamples& curve : vecCurves)
        if (!curve.x.empty() && !curve.y.empty())
            vecMerged.push_back(&curve);
    return mergeInRounds(std::move(vecMerged));
}
