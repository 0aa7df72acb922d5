#include "ops/ramp_shares.h"

#include <algorithm>
#include <numeric>

std::vector<RampShare> rampShares(const std::vector<std::size_t>& vecRunLengths)
{
    std::vector<RampShare> vecShares{{0, 1}};
    for (const std::size_t nLength : vecRunLengths)
        for (std::size_t k = 1; k < nLength; ++k) {
            // In lowest terms, so that one share of runs of different lengths is one.
            const std::size_t nDivisor = std::gcd(k, nLength - 1);
            vecShares.push_back({k / nDivisor, (nLength - 1) / nDivisor});
        }
    // a / b against c / d as a · d against c · b: the numbers of points stay far below any
    // overflow.
    std::sort(vecShares.begin(), vecShares.end(),
              [](const RampShare& a, const RampShare& b) { return a.nAt * b.nOf < b.nAt * a.nOf; });
    vecShares.erase(std::unique(vecShares.begin(), vecShares.end(),
                                [](const RampShare& a, const RampShare& b) {
                                    return a.nAt == b.nAt && a.nOf == b.nOf;
                                }),
                    vecShares.end());
    return vecShares;
}

RunPosition runPosition(std::size_t nCount, const RampShare& share)
{
    if (nCount < 2 || share.nOf == 0)
        return {};
    // The share in the run's own steps, k / (n - 1) each: whole steps and the rest of one.
    const std::size_t nSteps = share.nAt * (nCount - 1);
    const std::size_t nPoint = std::min(nSteps / share.nOf, nCount - 1);
    const std::size_t nRest = nSteps - nPoint * share.nOf;
    if (nPoint == nCount - 1 || nRest == 0)
        return {nPoint, 0.0};
    return {nPoint, static_cast<double>(nRest) / static_cast<double>(share.nOf)};
}
