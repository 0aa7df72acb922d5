#pragma once
// The program's own response-spectrum routine, used where the calculation profile names no
// routine of the oscillator library: the peak absolute acceleration of a damped linear
// oscillator whose base moves with the accelerogram.
//
// The ground acceleration is taken linear between samples. Each sample interval is divided
// into k equal sub-steps, k the smallest count that makes a sub-step at most a tenth of the
// oscillator's period (with a tolerance of 1e-5 sub-steps), and the response is followed
// exactly from sub-step to sub-step by the two-term recurrence of the free vibration plus the
// change of slope of the ground at each sample; the peak is looked for at the sub-step ends.
// All arithmetic is in double precision.

// The peak of |ground acceleration + relative acceleration| over the n samples pAcc taken fDt
// seconds apart, at natural frequency fFreq (Hz) and damping ratio fDampingFraction (a
// fraction: 0.05 is 5 %), in the units of the samples, rounded to single precision.
// Fewer than two samples give 0, as does a frequency or step that is not a positive finite
// number (no sub-step count exists for them). A damping ratio of 1 or more (critical and over
// damping) is followed with the hyperbolic form of the same recurrence.
float sdofPeakResponse(const float* pAcc, float fDt, int n, float fFreq, float fDampingFraction);

namespace detail {
// Sub-steps per sample interval never exceed this (as in the oscillator library): it keeps an
// absurd frequency from running for hours; the recurrence stays exact, only the peak is looked
// for less often. At dt = 0.01 s the cap is reached above 40 kHz.
constexpr int kMaxSubSteps = 4096;

// k: 1 when dDt <= 0.1/dFreq, else the integer part of dDt·dFreq/0.1 + 1 - 1e-5, at most
// kMaxSubSteps. Precondition: dFreq > 0.
int sdofSubStepCount(double dDt, double dFreq);
} // namespace detail
