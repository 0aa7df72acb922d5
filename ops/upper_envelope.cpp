#include "ops/upper_envelope.h"

#include "core/segment_intersection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// Two abscissae closer than the float epsilon are one.
constexpr float kSameAbscissa = 1.1920929e-07f;
// Result points closer than this in abscissa collapse into one.
constexpr double kCollapseDistance = 1e-5;
const double kVerticalReach = static_cast<double>(1e32f);

PlanePoint pointOf(const CurveSamples& curve, std::size_t i)
{
    return {static_cast<double>(curve.x[i]), static_cast<double>(curve.y[i])};
}

// The ordinate of the curve's segment from point i - 1 to i at the abscissa, when the abscissa
// meets the segment inside or at an end.
std::optional<float> segmentOrdinate(const CurveSamples& curve, std::size_t i, float fAt)
{
    const double dAt = static_cast<double>(fAt);
    const SegmentIntersection cross =
        intersectSegments({dAt, -kVerticalReach}, {dAt, kVerticalReach}, pointOf(curve, i - 1), pointOf(curve, i));
    if (cross.kind != SegmentIntersection::kInside && cross.kind != SegmentIntersection::kTouching)
        return std::nullopt;
    return static_cast<float>(cross.y);
}

// The point of curve a at index i, raised to curve b's segment ending at j when that lies above.
PlanePoint raisedPoint(const CurveSamples& a, std::size_t i, const CurveSamples& b, std::size_t j)
{
    float fY = a.y[i];
    if (j > 0)
        if (const std::optional<float> fOther = segmentOrdinate(b, j, a.x[i]))
            fY = std::max(fY, *fOther);
    return {static_cast<double>(a.x[i]), static_cast<double>(fY)};
}

} // namespace

CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2)
{
    const std::size_t n1 = std::min(curve1.x.size(), curve1.y.size());
    const std::size_t n2 = std::min(curve2.x.size(), curve2.y.size());
    if (n1 == 0)
        return curve2;

    std::vector<PlanePoint> vecMerged;
    vecMerged.reserve(2 * (n1 + n2));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n1 && j < n2) {
        if (i > 0 && j > 0) {
            const SegmentIntersection cross = intersectSegments(pointOf(curve2, j - 1), pointOf(curve2, j),
                                                                pointOf(curve1, i - 1), pointOf(curve1, i));
            if (cross.kind == SegmentIntersection::kInside)
                vecMerged.push_back({cross.x, cross.y});
        }
        if (std::fabs(curve1.x[i] - curve2.x[j]) < kSameAbscissa) {
            vecMerged.push_back(
                {static_cast<double>(curve1.x[i]), static_cast<double>(std::max(curve1.y[i], curve2.y[j]))});
            ++i;
            ++j;
        } else if (curve2.x[j] > curve1.x[i]) {
            vecMerged.push_back(raisedPoint(curve1, i, curve2, j));
            ++i;
        } else {
            vecMerged.push_back(raisedPoint(curve2, j, curve1, i));
            ++j;
        }
    }
    for (; i < n1; ++i)
        vecMerged.push_back(pointOf(curve1, i));
    for (; j < n2; ++j)
        vecMerged.push_back(pointOf(curve2, j));

    CurveSamples envelope;
    envelope.x.reserve(vecMerged.size());
    envelope.y.reserve(vecMerged.size());
    double dLastX = 0.0;
    for (const PlanePoint& point : vecMerged) {
        const float fY = static_cast<float>(point.y);
        if (!envelope.x.empty() && std::fabs(point.x - dLastX) < kCollapseDistance) {
            envelope.y.back() = std::max(envelope.y.back(), fY);
            continue;
        }
        envelope.x.push_back(static_cast<float>(point.x));
        envelope.y.push_back(fY);
        dLastX = point.x;
    }
    return envelope;
}
