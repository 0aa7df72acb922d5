#include "ops/frequency_resampling.h"

#include "core/segment_intersection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The vertical through a key reaches this far up and down (the float constant 1e32 widened).
const double kVerticalReach = static_cast<double>(1e32f);
// How close the crossing must come to a segment's second point for the walk to move on to the
// next segment: the float epsilon, in both coordinates.
constexpr double kEndTolerance = 1.1920928955078125e-07;

double axisValue(float fValue, bool bLinear)
{
    return bLinear ? static_cast<double>(fValue) : std::log(static_cast<double>(fValue));
}

bool needsExtension(const CurveSamples& curve, float fLowestKey, bool bLinearX)
{
    return curve.x.size() >= 2 && axisValue(curve.x[0], bLinearX) > static_cast<double>(fLowestKey);
}

} // namespace

CurveSamples mergeEqualFrequencies(const float* x, const float* y, int nPoints)
{
    CurveSamples merged;
    for (int i = 0; i < nPoints; ++i) {
        if (!merged.x.empty() && merged.x.back() == x[i]) {
            merged.y.back() = std::max(merged.y.back(), y[i]);
            continue;
        }
        merged.x.push_back(x[i]);
        merged.y.push_back(y[i]);
    }
    return merged;
}

float frequencyKey(float fFrequency, bool bLinearX)
{
    return static_cast<float>(axisValue(fFrequency, bLinearX));
}

double keyFrequency(float fKey, bool bLinearX)
{
    return bLinearX ? static_cast<double>(fKey) : std::exp(static_cast<double>(fKey));
}

std::vector<float> commonFrequencyKeys(const std::vector<CurveSamples>& curves, bool bLinearX)
{
    std::vector<float> vecKeys;
    for (const CurveSamples& curve : curves)
        for (float fFrequency : curve.x)
            vecKeys.push_back(frequencyKey(fFrequency, bLinearX));
    std::sort(vecKeys.begin(), vecKeys.end());
    vecKeys.erase(std::unique(vecKeys.begin(), vecKeys.end()), vecKeys.end());
    return vecKeys;
}

ResampleFault checkResampleCurve(const CurveSamples& curve, float fLowestKey, const ResampleAxes& axes)
{
    if (curve.x.empty() || curve.y.size() != curve.x.size())
        return ResampleFault::NoPoints;
    const auto positive = [](const std::vector<float>& values, std::size_t nCount) {
        return std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(nCount),
                           [](float f) { return f > 0.0f; });
    };
    if (!axes.bLinearX && !positive(curve.x, curve.x.size()))
        return ResampleFault::NotPositive;
    if (!axes.bLinearY && !positive(curve.y, curve.y.size()))
        return ResampleFault::NotPositive;
    // The extension takes the logarithm of the lowest key's frequency too. On a logarithmic
    // frequency axis that key comes from a frequency above 0 unless its own curve is refused
    // above, which is then the curve to name.
    if (needsExtension(curve, fLowestKey, axes.bLinearX)
        && (!positive(curve.x, 2) || !positive(curve.y, 2) || (axes.bLinearX && !(fLowestKey > 0.0f))))
        return ResampleFault::NotPositive;
    return ResampleFault::None;
}

std::vector<double> resampleOntoKeys(const CurveSamples& curve, const std::vector<float>& vecKeys,
                                     const ResampleAxes& axes)
{
    const std::size_t nPoints = std::min(curve.x.size(), curve.y.size());
    std::vector<double> vecValues;
    if (nPoints == 0)
        return vecValues;
    vecValues.reserve(vecKeys.size());
    std::vector<PlanePoint> vecWork(nPoints);
    for (std::size_t i = 0; i < nPoints; ++i)
        vecWork[i] = {axisValue(curve.x[i], axes.bLinearX), axisValue(curve.y[i], axes.bLinearY)};

    std::size_t s = 0;
    for (float fKey : vecKeys) {
        const double v = static_cast<double>(fKey);
        for (;;) {
            if (s + 1 >= nPoints) {
                vecValues.push_back(vecWork[nPoints - 1].y);
                break;
            }
            if (s == 0 && vecWork[0].x > v) {
                // Below the first frequency the curve goes on along its first segment in log-log
                // axes, whatever the axes chosen.
                const double dLx0 = std::log(static_cast<double>(curve.x[0]));
                const double dLx1 = std::log(static_cast<double>(curve.x[1]));
                const double dLy0 = std::log(static_cast<double>(curve.y[0]));
                const double dLy1 = std::log(static_cast<double>(curve.y[1]));
                const double dAt = axes.bLinearX ? std::log(v) : v;
                const double dLog = dLy0 + (dLy1 - dLy0) * (dAt - dLx0) / (dLx1 - dLx0);
                vecValues.push_back(axes.bLinearY ? std::exp(dLog) : dLog);
                break;
            }
            const PlanePoint& a = vecWork[s];
            const PlanePoint& b = vecWork[s + 1];
            const SegmentIntersection cross = intersectSegments({v, -kVerticalReach}, {v, kVerticalReach}, a, b);
            if (cross.kind == SegmentIntersection::kLinesOnly && cross.x > b.x) {
                ++s;
                continue;
            }
            if (cross.kind == SegmentIntersection::kParallel || cross.kind == SegmentIntersection::kCollinear) {
                // Only a vertical segment lies parallel to the key's vertical; merged frequencies
                // leave none, and the key then keeps the segment's first ordinate.
                vecValues.push_back(a.y);
                break;
            }
            vecValues.push_back(cross.y);
            if (cross.kind == SegmentIntersection::kTouching && std::fabs(cross.x - b.x) <= kEndTolerance
                && std::fabs(cross.y - b.y) <= kEndTolerance)
                ++s;
            break;
        }
    }
    return vecValues;
}

double workingOrdinate(double dValue, bool bLinearY)
{
    return bLinearY ? dValue : std::exp(dValue);
}
