#include "platform/oscresp/osc_ordinate_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

COscOrdinatePlan COscOrdinatePlan::make(OscOrdinateKind eKind, double dDt, double dFreq,
                                        double dZeta, const COscStepSettings& settings)
{
    COscOrdinatePlan plan;
    plan.eKind = eKind;
    if (!(dFreq > 0.0) || !std::isfinite(dFreq) || !(dDt > 0.0) || !std::isfinite(dDt)
        || !(dZeta >= 0.0) || !std::isfinite(dZeta))
        return plan;

    const COscStepSettings s = settings.normalised();
    plan.nSubSteps = s.subStepCount(dFreq, dDt);
    const double dTheta = 2.0 * std::numbers::pi * dFreq * dDt / plan.nSubSteps;
    if (!(dTheta > 0.0) || !std::isfinite(dTheta))
        return plan;

    plan.bValid = true;
    plan.dAbsWeight = 2.0 * dZeta;
    plan.step = COscCoefficients::forSubStep(dTheta, dZeta);

    if (eKind == OscOrdinateKind::PseudoAccelerationFreeEnd) {
        // nFreePeriods periods are 2π·nFreePeriods in τ = ω·t.
        const double dFreeTheta = 2.0 * std::numbers::pi * s.nFreePeriods;
        const double dSteps = std::ceil(dFreeTheta / dTheta);
        if (dSteps <= static_cast<double>(kMaxFreeSteps)) {
            plan.nFreeSteps = std::max<std::int64_t>(1, static_cast<std::int64_t>(dSteps));
            plan.freeStep = plan.step;
        } else {
            plan.nFreeSteps = kMaxFreeSteps;
            plan.freeStep = COscCoefficients::forSubStep(dFreeTheta / kMaxFreeSteps, dZeta);
        }
    }
    return plan;
}

double COscOrdinatePlan::shortRecordOrdinate(const double* pAcc, int n) const
{
    if (!bValid || n < 1 || pAcc == nullptr)
        return 0.0;
    // One sample has no dynamics: the rigid answer for the absolute acceleration, no
    // relative displacement for the others. A non-finite sample still shows as NaN.
    if (isAbsolute())
        return std::fabs(pAcc[0]);
    return std::isfinite(pAcc[0]) ? 0.0 : std::numeric_limits<double>::quiet_NaN();
}

double COscOrdinatePlan::finish(double dPeak, double dU, double dV) const
{
    // The recurrence carries a non-finite value to the end (NaN and infinity never turn
    // finite again), so the last state tells whether any step went wrong.
    if (!std::isfinite(dU) || !std::isfinite(dV))
        return std::numeric_limits<double>::quiet_NaN();
    if (eKind != OscOrdinateKind::PseudoAccelerationFreeEnd)
        return dPeak;
    // Free vibration: the ground is at rest after the last sample, so the state follows the
    // homogeneous part of the transition alone.
    const COscCoefficients& c = freeStep;
    for (std::int64_t s = 0; s < nFreeSteps; ++s) {
        const double dUn = c.dUU * dU + c.dUV * dV;
        const double dVn = c.dVU * dU + c.dVV * dV;
        dU = dUn;
        dV = dVn;
        const double dR = std::fabs(dUn);
        dPeak = dR > dPeak ? dR : dPeak;
    }
    return dPeak;
}
