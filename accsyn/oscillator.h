#pragma once

#include <cstddef>
#include <span>

// Peak absolute-acceleration response of a damped single-degree-of-freedom oscillator to a
// sampled accelerogram: the response spectrum of every comparison with the target.
namespace accsyn {

// Sub-steps per sample at frequency dFrequency (Hz) for the time step dDt (s): 1 while the
// step is at most a twentieth of the period (enlarged by about 0.1 %), otherwise
// trunc(dDt / hMax) + 1, but never more than 5.
[[nodiscard]] int oscillatorSubSteps(double dDt, double dFrequency);

// Peak |absolute acceleration| at dFrequency (Hz, > 0) with damping ratio dDamping (0 <= ζ < 1)
// for the samples acc spaced dDt (s) apart, in the unit of acc. Exact for acceleration linear
// within each sub-step and an oscillator at rest before the first sample; the sample at time
// 0 itself is not examined, so one sample gives 0. Throws InternalError on a frequency, damping
// or step outside those ranges.
[[nodiscard]] double peakAbsoluteAcceleration(std::span<const double> acc, double dDt,
                                              double dDamping, double dFrequency);

// peakAbsoluteAcceleration at every frequency into result (same size as frequencies).
void responseSpectrum(std::span<const double> acc, double dDt, double dDamping,
                      std::span<const double> frequencies, std::span<double> result);

} // namespace accsyn
