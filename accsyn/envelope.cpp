#include "accsyn/envelope.h"

#include <cmath>
#include <numbers>

namespace accsyn {

namespace {

// Kept between calls, as the generator has always done: a window whose T2 reaches its end
// has no decay of its own.
double dDecayRate = 0.0;

// Shapes 2 and 3 end in a raised-cosine taper over the last TRIM fraction of the samples, the
// last sample forced to 0.
void applyTailTaper(std::span<double> x, double dTrim)
{
    if (!(dTrim > 0.0 && dTrim <= 1.0) || x.empty())
        return;
    const std::size_t n = x.size();
    const auto nLength = static_cast<std::size_t>(std::round(static_cast<double>(n - 1) * dTrim));
    for (std::size_t j = 1; j < nLength; ++j)
        x[n - nLength + j - 1] *= 0.5 * (1.0 + std::cos(std::numbers::pi * static_cast<double>(j)
                                                         / static_cast<double>(nLength)));
    x[n - 1] = 0.0;
}

void applyTrapezoid(std::span<double> x, double dStep, double dT1, double dT2)
{
    const double dEnd = static_cast<double>(x.size() - 1) * dStep;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) * dStep;
        if (t < dT1)
            x[i] *= t / dT1;
        else if (t > dT2)
            x[i] *= 1.0 - (t - dT2) / (dEnd - dT2);
    }
}

void applyPowerDecay(std::span<double> x, double dStep, const double* pEnvelope)
{
    const double dT1 = pEnvelope[1];
    const double dT2 = pEnvelope[2];
    const double dPower = pEnvelope[3];
    const double dAlpha = pEnvelope[4];
    const double dEnd = static_cast<double>(x.size() - 1) * dStep;
    // The decay reaches ALPHA exactly at the end of the window.
    if (dT2 < dEnd)
        dDecayRate = std::log(dAlpha) / (dEnd - dT2);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) * dStep;
        if (t < dT1)
            x[i] *= std::pow(t / dT1, dPower);
        else if (t > dT2)
            x[i] *= std::exp(dDecayRate * (t - dT2));
    }
}

// Peaks at 1 at t = EPS * Tend and falls to NU at Tend: (e / ε)^β (t / Tend)^β exp(−(β / ε) t / Tend).
// Near EPS 0.9 the exponent β runs into the thousands (1201 for NU 0.001), where (e / ε)^β
// alone overflows and the product turns into inf · 0. The window is therefore taken as the
// exponential of its logarithm, β (1 + ln(r / ε) − r / ε) with r = t / Tend, which is never
// above 0 (ln y ≤ y − 1): the same values wherever the product was finite, and at every
// parameter the checks allow a window between 0 and 1.
double saragoniHartValue(double dRatio, double dEps, double dBeta)
{
    // At t = 0 the logarithm has no value: the window starts from (t / Tend)^β there, 0 for
    // every β the checks allow (they keep it above 0).
    if (dRatio <= 0.0)
        return dBeta > 0.0 ? 0.0 : std::pow(std::numbers::e / dEps, dBeta) * std::pow(dRatio, dBeta);
    const double dShare = dRatio / dEps;
    return std::exp(dBeta * (1.0 + std::log(dShare) - dShare));
}

void applySaragoniHart(std::span<double> x, double dStep, const double* pEnvelope)
{
    const double dEps = pEnvelope[5];
    const double dNu = pEnvelope[6];
    const double dEnd = static_cast<double>(x.size() - 1) * dStep;
    const double dBeta = -dEps * std::log(dNu) / (1.0 + dEps * (std::log(dEps) - 1.0));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double dRatio = dEnd > 0.0 ? static_cast<double>(i) * dStep / dEnd : 0.0;
        x[i] *= saragoniHartValue(dRatio, dEps, dBeta);
    }
}

} // namespace

void applyEnvelope(std::span<double> x, double dStep, const double* pEnvelope, double dTrim)
{
    if (x.empty())
        return;
    switch (envelopeShape(pEnvelope)) {
    case 1:
        applyTrapezoid(x, dStep, pEnvelope[1], pEnvelope[2]);
        break;
    case 2:
        applyPowerDecay(x, dStep, pEnvelope);
        applyTailTaper(x, dTrim);
        break;
    case 3:
        applySaragoniHart(x, dStep, pEnvelope);
        applyTailTaper(x, dTrim);
        break;
    default:
        break;
    }
}

void sampleEnvelope(double dTd, const double* pEnvelope, std::int32_t nCount, double* pTimes,
                    double* pValues, double dTrim)
{
    if (nCount < 1 || !std::isfinite(dTd) || !envelopeIsFinite(pEnvelope))
        return;
    const double dStep = nCount > 1 ? dTd / static_cast<double>(nCount - 1) : 0.0;
    for (std::int32_t i = 0; i < nCount; ++i) {
        pTimes[i] = static_cast<double>(i) * dStep;
        pValues[i] = 1.0;
    }
    applyEnvelope(std::span<double>(pValues, static_cast<std::size_t>(nCount)), dStep, pEnvelope,
                  dTrim);
}

int envelopeShape(const double* pEnvelope)
{
    const double dShape = std::trunc(pEnvelope[0]);
    // Compared as a real so that a huge or undefined value is simply "no shape".
    for (int nShape = 1; nShape <= 3; ++nShape)
        if (dShape == static_cast<double>(nShape))
            return nShape;
    return 0;
}

bool envelopeIsFinite(const double* pEnvelope)
{
    if (!std::isfinite(pEnvelope[0]))
        return false;
    int nFirst = 1;
    int nLast = 0;
    switch (envelopeShape(pEnvelope)) {
    case 1: nLast = 2; break;
    case 2: nLast = 4; break;
    case 3: nFirst = 5; nLast = 6; break;
    default: break;
    }
    for (int k = nFirst; k <= nLast; ++k)
        if (!std::isfinite(pEnvelope[k]))
            return false;
    return true;
}

double envelopeDecayRate()
{
    return dDecayRate;
}

} // namespace accsyn
