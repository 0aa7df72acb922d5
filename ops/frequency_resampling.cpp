#include "ops/frequency_resampling.h"

#include "core/frequency_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

bool needsExtension(const CurveSamples& curve, float fLowestKey, bool bLinearX)
{
    return curve.x.size() >= 2 && axisValue(curve.x[0], bLinearX) > static_cast<double>(fLowestKey);
}

} // namespace

CurveSamples mergeEqualFrequencies(const float* x, const float* y, int nPoints)
{
    // The records hold their spectra in ascending order of frequency; the order is taken here
    // once more, as a guard, so that points a caller passes in another order still make the
    // same curve. Points of one frequency keep their order before they merge.
    const std::vector<int> vecOrder = ascendingFrequencyOrder(x, nPoints);
    CurveSamples merged;
    for (const int i : vecOrder) {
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

std::vector<float> frequencyKeys(const std::vector<float>& vecFrequencies, bool bLinearX)
{
    std::vector<float> vecKeys;
    vecKeys.reserve(vecFrequencies.size());
    for (float fFrequency : vecFrequencies)
        vecKeys.push_back(frequencyKey(fFrequency, bLinearX));
    std::sort(vecKeys.begin(), vecKeys.end());
    vecKeys.erase(std::unique(vecKeys.begin(), vecKeys.end()), vecKeys.end());
    return vecKeys;
}

ResampleFault checkResampleCurve(const CurveSamples& curve, float fLowestKey, const ResampleAxes& axes,
                                 BelowFirstFrequency below)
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
    if (below != BelowFirstFrequency::LogLogExtension || !needsExtension(curve, fLowestKey, axes.bLinearX))
        return ResampleFault::None;
    if (!positive(curve.x, 2) || !positive(curve.y, 2))
        return ResampleFault::NotPositive;
    if (axes.bLinearX && !(fLowestKey > 0.0f))
        return ResampleFault::LowestKeyNotPositive;
    return ResampleFault::None;
}

std::vector<double> resampleOntoKeys(const CurveSamples& curve, const std::vector<float>& vecKeys,
                                     const ResampleAxes& axes, BelowFirstFrequency below)
{
    CResampleWalk walk(curve, axes, below);
    std::vector<double> vecValues;
    vecValues.reserve(vecKeys.size());
    for (float fKey : vecKeys)
        vecValues.push_back(walk.valueAt(fKey));
    return vecValues;
}

double workingOrdinate(double dValue, bool bLinearY)
{
    return bLinearY ? dValue : std::exp(dValue);
}
