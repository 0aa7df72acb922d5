#pragma once
// Resampling of spectrum curves onto a set of frequencies: the walk that the common frequency
// set, the change of frequency set and the frequency-dependent damping share. A frequency enters
// as a key: the frequency itself on a linear frequency axis, its natural logarithm rounded to a
// float on a logarithmic one. An ordinate is worked on as itself on a linear ordinate axis and
// as its natural logarithm on a logarithmic one (the working domain).
#include "ops/resample_walk.h"

#include <vector>

// Why a curve cannot be resampled.
enum class ResampleFault {
    None,
    NoPoints,
    // A frequency or an ordinate not above 0 would be taken into a logarithm.
    NotPositive,
    // The curve's own points would do, but it is extended down to the lowest key, and on a
    // linear frequency axis that key is a frequency not above 0: the key's owner is at fault.
    LowestKeyNotPositive,
};

// The first nPoints points of x and y in ascending order of frequency (a stable sort: a curve
// stored out of order is the same curve in order), each run of equal frequencies (equal as
// floats) merged into one point of the run's largest ordinate, so that no segment of the curve
// is vertical and every key of the walk falls on a segment, not into a jump.
[[nodiscard]] CurveSamples mergeEqualFrequencies(const float* x, const float* y, int nPoints);

// The key of a frequency on the axis.
[[nodiscard]] float frequencyKey(float fFrequency, bool bLinearX);
// The frequency of a key (the exponential of it on a logarithmic axis).
[[nodiscard]] double keyFrequency(float fKey, bool bLinearX);
// The keys of the frequencies, ascending, each once (equal as floats).
[[nodiscard]] std::vector<float> frequencyKeys(const std::vector<float>& vecFrequencies, bool bLinearX);

// Whether the walk can resample the curve (merged, frequencies ascending) onto keys whose lowest
// is fLowestKey: a curve needs a point; on a logarithmic axis its values on that axis must be
// above 0, and a curve that starts above the lowest key and is extended there along its first
// two points in log-log axes (whatever the axes) needs those two points above 0 in both
// coordinates.
[[nodiscard]] ResampleFault checkResampleCurve(const CurveSamples& curve, float fLowestKey, const ResampleAxes& axes,
                                               BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension);

// One value in the working domain per key of the ascending keys (CResampleWalk over them), for a
// curve that checkResampleCurve passed.
[[nodiscard]] std::vector<double> resampleOntoKeys(const CurveSamples& curve, const std::vector<float>& vecKeys,
                                                   const ResampleAxes& axes,
                                                   BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension);
// A value of the working domain as an ordinate (the exponential of it on a logarithmic axis).
[[nodiscard]] double workingOrdinate(double dValue, bool bLinearY);
