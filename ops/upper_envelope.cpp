#include "ops/upper_envelope.h"

#include "core/segment_intersection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

// Two abscissae closer than the float epsilon are one.
constexpr float kSameAbscissa = 1.1920929e-07f;
// Result points closer than this in abscissa collapse into one.
constexpr double kCollapseDistance = 1e-5;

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

// The point of curve a at index i, raised to curve b's segment ending at j when that lies above.
[[gnu::always_inline]] inline PlanePoint raisedPoint(const CurveSamples& a, std::size_t i, const CurveSamples& b, std::size_t j)
{
    float fY = a.y[i];
    // A segment lies nowhere above its higher end; the point of an envelope is mostly above the
    // curve merged into it.
    if (j > 0 && fY < std::max(b.y[j - 1], b.y[j]))
        if (const std::optional<float> fOther = segmentOrdinate(b, j, a.x[i]))
            fY = std::max(fY, *fOther);
    return {static_cast<double>(a.x[i]), static_cast<double>(fY)};
}

// The envelope as it is written: rounded to floats, a point within kCollapseDistance of the last
// written abscissa raising that point instead of following it.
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
    // curves. bStepTop: the point is the second of two neighbours of a curve at one abscissa (a
    // vertical step), so at the last written abscissa it begins the envelope's own step, on
    // which what follows there is raised, rather than raising the point before the step.
    [[gnu::always_inline]] void add(const PlanePoint& point, bool bStepTop = false)
    {
        const float fY = static_cast<float>(point.y);
        if (!envelope.x.empty() && std::fabs(point.x - dLastX) < kCollapseDistance) {
            if (!bStepTop || fY == envelope.y.back()) {
                envelope.y.back() = std::max(envelope.y.back(), fY);
                return;
            }
            // The step stands at the abscissa already written, so the envelope never goes back.
            envelope.x.push_back(envelope.x.back());
            envelope.y.push_back(fY);
            return;
        }
        envelope.x.push_back(static_cast<float>(point.x));
        envelope.y.push_back(fY);
        dLastX = point.x;
    }

    void finish(CurveSamples& target) { target = std::move(envelope); }

private:
    CurveSamples envelope;
    double dLastX = 0.0;
};

// Point i of curve a, left after curve b ended: at b's last abscissa it is raised to b's last
// ordinate, b's value there after any step of its own, so the envelope neither ends below b
// nor runs down and back up a step of a there.
PlanePoint tailPoint(const CurveSamples& a, std::size_t i, const CurveSamples& b, std::size_t nB)
{
    float fY = a.y[i];
    if (nB > 0 && std::fabs(static_cast<double>(a.x[i]) - static_cast<double>(b.x[nB - 1])) < kCollapseDistance)
        fY = std::max(fY, b.y[nB - 1]);
    return {static_cast<double>(a.x[i]), static_cast<double>(fY)};
}

// Point i of the curve is the second of two at one abscissa: the top or the foot of a vertical
// step, after the other end.
bool isStepTop(const CurveSamples& curve, std::size_t i)
{
    return i > 0 && curve.x[i] == curve.x[i - 1];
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

    // Each step of the merge writes a point and perhaps a crossing before it.
    CEnvelopeWriter writer(envelope, 2 * (n1 + n2));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n1 && j < n2) {
        if (i > 0 && j > 0) {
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
        if (std::fabs(curve1.x[i] - curve2.x[j]) < kSameAbscissa) {
            writer.add({static_cast<double>(curve1.x[i]), static_cast<double>(std::max(curve1.y[i], curve2.y[j]))},
                       isStepTop(curve1, i) || isStepTop(curve2, j));
            ++i;
            ++j;
        } else if (curve2.x[j] > curve1.x[i]) {
            writer.add(raisedPoint(curve1, i, curve2, j), isStepTop(curve1, i));
            ++i;
        } else {
            writer.add(raisedPoint(curve2, j, curve1, i), isStepTop(curve2, j));
            ++j;
        }
    }
    for (; i < n1; ++i)
        writer.add(tailPoint(curve1, i, curve2, n2), isStepTop(curve1, i));
    for (; j < n2; ++j)
        writer.add(tailPoint(curve2, j, curve1, n1), isStepTop(curve2, j));
    writer.finish(envelope);
}

CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2)
{
    CurveSamples envelope;
    upperEnvelope(curve1, curve2, envelope);
    return envelope;
}
