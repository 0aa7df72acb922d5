#include "ops/frequency_resampling.h"

#include "core/frequency_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// The index of the first point of the curve's second key; the count of points when it has one
// key only.
std::size_t secondFrequencyStart(const CurveSamples& curve, bool bLinearX)
{
    const float fFirst = frequencyKey(curve.x[0], bLinearX);
    std::size_t i = 1;
    while (i < curve.x.size() && frequencyKey(curve.x[i], bLinearX) == fFirst)
        ++i;
    return i;
}

bool needsExtension(const CurveSamples& curve, float fLowestKey, bool bLinearX)
{
    return secondFrequencyStart(curve, bLinearX) < curve.x.size() && frequencyKey(curve.x[0], bLinearX) > fLowestKey;
}

} // namespace

CurveSamples ascendingSamples(const float* x, const float* y, int nPoints)
{
    // The records hold their spectra in ascending order of frequency; the order is taken here
    // once more, as a guard, so that points a caller passes in another order still make the
    // same curve.
    const std::vector<int> vecOrder = ascendingFrequencyOrder(x, nPoints);
    CurveSamples samples;
    samples.x.reserve(vecOrder.size());
    samples.y.reserve(vecOrder.size());
    for (const int i : vecOrder) {
        if (!samples.x.empty() && samples.x.back() == x[i] && samples.y.back() == y[i])
            continue;
        samples.x.push_back(x[i]);
        samples.y.push_back(y[i]);
    }
    return samples;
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

std::vector<ResampleKey> frequencyKeys(const std::vector<float>& vecFrequencies,
                                       const std::vector<const CurveSamples*>& vecCurves, bool bLinearX)
{
    // Each key with the frequency it is made from.
    std::vector<std::pair<float, float>> vecKeys;
    vecKeys.reserve(vecFrequencies.size());
    for (const float fFrequency : vecFrequencies)
        vecKeys.emplace_back(frequencyKey(fFrequency, bLinearX), fFrequency);
    // The steps of the curves: the key and the number of points there. Neighbours of one key
    // are one step even where their frequencies differ, as those whose logarithms round to one
    // float do: the walk reads them as one run.
    std::vector<std::pair<float, std::size_t>> vecSteps;
    for (const CurveSamples* pCurve : vecCurves) {
        const std::size_t nFirst = vecKeys.size();
        for (const float fFrequency : pCurve->x)
            vecKeys.emplace_back(frequencyKey(fFrequency, bLinearX), fFrequency);
        for (std::size_t i = nFirst; i < vecKeys.size();) {
            std::size_t nEnd = i + 1;
            while (nEnd < vecKeys.size() && vecKeys[nEnd].first == vecKeys[i].first)
                ++nEnd;
            if (nEnd - i > 1)
                vecSteps.emplace_back(vecKeys[i].first, nEnd - i);
            i = nEnd;
        }
    }
    // Ascending keys, each once with the lowest of its frequencies.
    std::sort(vecKeys.begin(), vecKeys.end());
    vecKeys.erase(std::unique(vecKeys.begin(), vecKeys.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  vecKeys.end());
    std::sort(vecSteps.begin(), vecSteps.end());
    std::vector<ResampleKey> vecShared;
    vecShared.reserve(vecKeys.size() + vecSteps.size());
    std::size_t nStep = 0;
    std::vector<std::size_t> vecRunLengths;
    for (const auto& [fKey, fFrequency] : vecKeys) {
        while (nStep < vecSteps.size() && vecSteps[nStep].first < fKey)
            ++nStep;
        if (nStep == vecSteps.size() || vecSteps[nStep].first != fKey) {
            vecShared.push_back({fKey, {}, fFrequency});
            continue;
        }
        vecRunLengths.clear();
        for (; nStep < vecSteps.size() && vecSteps[nStep].first == fKey; ++nStep)
            vecRunLengths.push_back(vecSteps[nStep].second);
        for (const RampShare& share : rampShares(vecRunLengths))
            vecShared.push_back({fKey, share, fFrequency});
    }
    return vecShared;
}

ResampleFault checkResampleCurve(const CurveSamples& curve, float fLowestKey, const ResampleAxes& axes,
                                 BelowFirstFrequency below)
{
    if (curve.x.empty() || curve.y.size() != curve.x.size())
        return ResampleFault::NoPoints;
    const auto positive = [](const std::vector<float>& values) {
        return std::all_of(values.begin(), values.end(), [](float f) { return f > 0.0f; });
    };
    if (!axes.bLinearX && !positive(curve.x))
        return ResampleFault::NotPositive;
    if (!axes.bLinearY && !positive(curve.y))
        return ResampleFault::NotPositive;
    // The extension takes the logarithm of the lowest key's frequency too. On a logarithmic
    // frequency axis that key comes from a frequency above 0 unless its own curve is refused
    // above, which is then the curve to name.
    if (below != BelowFirstFrequency::LogLogExtension || !needsExtension(curve, fLowestKey, axes.bLinearX))
        return ResampleFault::None;
    // The first point, and the segment from the last point of the first frequency to the next.
    const std::size_t nSecond = secondFrequencyStart(curve, axes.bLinearX);
    for (const std::size_t i : {std::size_t{0}, nSecond - 1, nSecond})
        if (!(curve.x[i] > 0.0f) || !(curve.y[i] > 0.0f))
            return ResampleFault::NotPositive;
    if (axes.bLinearX && !(fLowestKey > 0.0f))
        return ResampleFault::LowestKeyNotPositive;
    return ResampleFault::None;
}

std::vector<double> resampleOntoKeys(const CurveSamples& curve, const std::vector<ResampleKey>& vecKeys,
                                     const ResampleAxes& axes, BelowFirstFrequency below)
{
    CResampleWalk walk(curve, axes, below);
    std::vector<double> vecValues;
    vecValues.reserve(vecKeys.size());
    for (const ResampleKey& key : vecKeys)
        vecValues.push_back(walk.valueAt(key));
    return vecValues;
}

double workingOrdinate(double dValue, bool bLinearY)
{
    return bLinearY ? dValue : std::exp(dValue);
}
