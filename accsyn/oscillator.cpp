#include "accsyn/oscillator.h"

#include "accsyn/internal_error.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace accsyn {

namespace {

// Longest sub-step as a fraction of the period: a twentieth, times 1.001 held as a
// single-precision number (hence the digits), which the generator has always used.
constexpr double kStepFraction = 0.05 * 1.0010000467300415;
constexpr int kMaxSubSteps = 5;

} // namespace

int oscillatorSubSteps(double dDt, double dFrequency)
{
    const double dMaxStep = kStepFraction / dFrequency;
    if (dDt <= dMaxStep)
        return 1;
    const double dCount = std::trunc(dDt / dMaxStep) + 1.0;
    return dCount >= kMaxSubSteps ? kMaxSubSteps : static_cast<int>(dCount);
}

double peakAbsoluteAcceleration(std::span<const double> acc, double dDt, double dDamping,
                                double dFrequency)
{
    if (!(dFrequency > 0.0) || !(dDamping >= 0.0 && dDamping < 1.0) || !(dDt > 0.0))
        throw InternalError("oscillator: frequency, damping or time step out of range");

    const int nSub = oscillatorSubSteps(dDt, dFrequency);
    const double dH = dDt / nSub;
    const double dOmega = 2.0 * std::numbers::pi * dFrequency;
    const double dOmegaDH = dOmega * dH * std::sqrt(1.0 - dDamping * dDamping);
    const double dE = std::exp(-dDamping * dOmega * dH);
    const double c1 = 2.0 * dE * std::cos(dOmegaDH);
    const double c2 = -dE * dE;
    const double c3 = -dE * std::sin(dOmegaDH) / dOmegaDH;

    // y is the absolute acceleration less the ground's: a free oscillation that every change
    // of the ground's slope kicks by c3 times that change.
    double y1 = 0.0;
    double y2 = 0.0;
    double dPrevDelta = 0.0;
    double dPeak = 0.0;
    for (std::size_t i = 0; i + 1 < acc.size(); ++i) {
        const double dDelta = (acc[i + 1] - acc[i]) / nSub;
        double y = c3 * (dDelta - dPrevDelta) + c1 * y1 + c2 * y2;
        double g = acc[i] + dDelta;
        dPeak = std::max(dPeak, std::fabs(g + y));
        y2 = y1;
        y1 = y;
        for (int k = 1; k < nSub; ++k) {
            y = c1 * y1 + c2 * y2;
            g += dDelta;
            dPeak = std::max(dPeak, std::fabs(g + y));
            y2 = y1;
            y1 = y;
        }
        dPrevDelta = dDelta;
    }
    return dPeak;
}

void responseSpectrum(std::span<const double> acc, double dDt, double dDamping,
                      std::span<const double> frequencies, std::span<double> result)
{
    if (result.size() < frequencies.size())
        throw InternalError("oscillator: result array shorter than the frequency list");
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        result[i] = peakAbsoluteAcceleration(acc, dDt, dDamping, frequencies[i]);
}

} // namespace accsyn
