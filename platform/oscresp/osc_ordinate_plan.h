#pragma once
// Everything one ordinate needs that does not depend on the samples: validity, sub-step count
// and the transition coefficients. Both the one-at-a-time and the interleaved path start from
// the same plan and end through the same functions, which is half of what makes their results
// identical (the other half is the shared step in osc_kernel.h).
#include "platform/oscresp/osc_coefficients.h"
#include "platform/oscresp/osc_ordinate.h"

#include <cstdint>

struct COscOrdinatePlan
{
    // Free-vibration sub-steps of SP_PSA_Z never exceed this; a longer free vibration (a tiny
    // frequency or a huge period count) is followed with correspondingly longer sub-steps.
    static constexpr std::int64_t kMaxFreeSteps = std::int64_t{1} << 20;

    OscOrdinateKind eKind = OscOrdinateKind::PseudoAcceleration;
    // False: the arguments give the ordinate 0 whatever the samples.
    bool bValid = false;
    int nSubSteps = 1;
    // 2ζ: the weight of V in the absolute acceleration -(U + 2ζ·V).
    double dAbsWeight = 0.0;
    COscCoefficients step;
    // Homogeneous transition and count of the free-vibration sub-steps (SP_PSA_Z only).
    COscCoefficients freeStep;
    std::int64_t nFreeSteps = 0;

    static COscOrdinatePlan make(OscOrdinateKind eKind, double dDt, double dFreq, double dZeta,
                                 const COscStepSettings& settings);

    bool isAbsolute() const { return eKind == OscOrdinateKind::AbsoluteAcceleration; }

    // The ordinate for fewer than two samples (n >= 0; pAcc may be null when n == 0).
    double shortRecordOrdinate(const double* pAcc, int n) const;

    // The ordinate from the peak over the record and the state at its last sample: follows
    // the free vibration for SP_PSA_Z, and gives NaN when the state is not finite.
    double finish(double dPeak, double dU, double dV) const;
};
