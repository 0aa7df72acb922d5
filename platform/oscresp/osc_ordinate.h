#pragma once
// One spectral ordinate of an accelerogram, re-entrant: the settings come as an argument, so
// any number of threads may call it at once. It is the one-oscillator-at-a-time path; the
// interleaved path (COscillatorBank) gives the same results bit for bit.
#include "platform/oscresp/osc_step_settings.h"

enum class OscOrdinateKind
{
    // SP_PSA: ω²·max|u| over the record (u: relative displacement).
    PseudoAcceleration,
    // SP_SA: max|ü + g| over the record, the peak absolute acceleration of the mass.
    AbsoluteAcceleration,
    // SP_PSA_Z: as PseudoAcceleration, with the free vibration after the record's end
    // followed for nFreePeriods natural periods.
    PseudoAccelerationFreeEnd,
};

// The ordinate at oscillator frequency dFreq (Hz) and damping ratio dZeta (a fraction, not
// percent) of the n samples pAcc taken dDt seconds apart, in the units of the samples.
//
// The oscillator is at rest at the first sample; the ground acceleration varies linearly
// between samples and each sample interval is split into settings.subStepCount(f, dt)
// sub-steps, at whose ends the peak is looked for (the response itself is exact at every
// sub-step). A non-zero first sample therefore acts as a suddenly applied acceleration.
//
// Results:
//   - 0 when dFreq, dDt are not positive finite numbers, dZeta is negative or not finite,
//     pAcc is null or n < 1;
//   - n == 1: |pAcc[0]| for AbsoluteAcceleration, 0 for the pseudo-accelerations;
//   - NaN when a sample is not finite or the response overflows, so that a bad record is
//     never mistaken for a small ordinate.
double oscOrdinate(OscOrdinateKind eKind, const double* pAcc, int n, double dDt, double dFreq,
                   double dZeta, const COscStepSettings& settings) noexcept;
