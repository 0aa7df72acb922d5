#include "ops/sdof_peak_response.h"

#include <cmath>

namespace {

// 2π as the routine has always written it.
constexpr double kSdofTwoPi = 6.283185308;

struct Recurrence {
    double dA = 0.0; // 2·E·cos θ
    double dB = 0.0; // -E²
    double dC = 0.0; // -E·sin θ / θ
};

Recurrence recurrence(double dOmega, double dZeta, double dH)
{
    const double dE = std::exp(-dZeta * dOmega * dH);
    double dCos = 1.0;
    double dSinc = 1.0; // sin θ / θ, 1 in the limit θ -> 0 (critical damping)
    if (dZeta < 1.0) {
        const double dTheta = std::sqrt(1.0 - dZeta * dZeta) * dOmega * dH;
        dCos = std::cos(dTheta);
        dSinc = std::sin(dTheta) / dTheta;
    } else if (dZeta > 1.0) {
        // Over-damped: the roots of the recurrence are real; cos and sin θ / θ continue into
        // cosh and sinh θ' / θ' with θ' = sqrt(ζ² - 1)·ω·h.
        const double dTheta = std::sqrt(dZeta * dZeta - 1.0) * dOmega * dH;
        dCos = std::cosh(dTheta);
        dSinc = std::sinh(dTheta) / dTheta;
    }
    return {2.0 * dE * dCos, -dE * dE, -dE * dSinc};
}

} // namespace

int detail::sdofSubStepCount(double dDt, double dFreq)
{
    const double dHMax = 0.1 / dFreq;
    if (!(dDt > dHMax))
        return 1;
    const double dCount = dDt / dHMax + 1.0 - 1e-5;
    return dCount < kMaxSubSteps ? static_cast<int>(dCount) : kMaxSubSteps;
}

float sdofPeakResponse(const float* pAcc, float fDt, int n, float fFreq, float fDampingFraction)
{
    const double dDt = fDt;
    const double dFreq = fFreq;
    if (pAcc == nullptr || n < 2 || !(dFreq > 0.0) || !(dDt > 0.0) || !std::isfinite(dFreq) || !std::isfinite(dDt))
        return 0.0f;
    const double dOmega = kSdofTwoPi * dFreq;
    const int k = detail::sdofSubStepCount(dDt, dFreq);
    const double dH = dDt / k;
    const Recurrence rec = recurrence(dOmega, fDampingFraction, dH);

    double dGround = pAcc[0];
    double dSlope = pAcc[0] / k;
    double dY = pAcc[0] * rec.dC;
    double dYPrev = 0.0;
    double dPeak = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double dSlopePrev = dSlope;
        dSlope = (static_cast<double>(pAcc[i + 1]) - pAcc[i]) / k;
        for (int j = 0; j < k; ++j) {
            dGround += dSlope;
            double dYNew = rec.dA * dY + rec.dB * dYPrev;
            if (j == 0)
                dYNew += (dSlope - dSlopePrev) * rec.dC;
            const double dAbs = std::fabs(dGround + dYNew);
            if (dAbs > dPeak)
                dPeak = dAbs;
            dYPrev = dY;
            dY = dYNew;
        }
    }
    return static_cast<float>(dPeak);
}
