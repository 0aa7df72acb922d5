#pragma once
// Resampling of spectrum curves onto a set of frequencies: the walk that the common frequency
// set, the change of frequency set and the frequency-dependent damping share. A frequency enters
// as a key: the frequency itself on a linear frequency axis, its natural logarithm rounded to a
// float on a logarithmic one; a curve's points stand at the keys of their frequencies too, so
// that a curve read at its own frequency gives that point's ordinate. An ordinate is worked on as itself on a linear ordinate axis and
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
// stored out of order is the same curve in order). Points of one frequency keep their stored
// order: a step of the curve stays a step, from the first of them to the last. A point equal to
// the one before it in both coordinates is dropped, a step of no height being none.
[[nodiscard]] CurveSamples ascendingSamples(const float* x, const float* y, int nPoints);

// The keys of the frequencies, ascending, each once (equal as floats).
[[nodiscard]] std::vector<float> frequencyKeys(const std::vector<float>& vecFrequencies, bool bLinearX);
// The keys of the frequencies and of the curves' points, ascending and each once, except where
// curves step: there the key comes once for every share of the step's ramp at which one of the
// curves that step there holds a point (rampShares: 0 and 1 for steps of two points, 0, 1/2 and
// 1 with a run of three among them), ascending, so that a walk over the keys gives every point
// of every run and each curve's values line up key by key. Neighbouring points of one key are a
// step even where their frequencies differ, as two whose logarithms round to one float do. Each
// key carries the lowest of the frequencies it is made from (ResampleKey::fFrequency).
[[nodiscard]] std::vector<ResampleKey> frequencyKeys(const std::vector<float>& vecFrequencies,
                                                     const std::vector<const CurveSamples*>& vecCurves, bool bLinearX);

// Whether the walk can resample the curve (frequencies ascending) onto keys whose lowest is
// fLowestKey: a curve needs a point; on a logarithmic axis its values on that axis must be
// above 0, and a curve that starts above the lowest key and is extended there in log-log axes
// (whatever the axes) needs the points the extension takes above 0 in both coordinates: its
// first point and its first segment between two frequencies.
[[nodiscard]] ResampleFault checkResampleCurve(const CurveSamples& curve, float fLowestKey, const ResampleAxes& axes,
                                               BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension);

// One value in the working domain per key of the ascending keys (CResampleWalk over them, a
// key where the curve steps read at its share of the step's ramp), for a curve that
// checkResampleCurve passed.
[[nodiscard]] std::vector<double> resampleOntoKeys(const CurveSamples& curve, const std::vector<ResampleKey>& vecKeys,
                                                   const ResampleAxes& axes,
                                                   BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension);
// A value of the working domain as an ordinate (the exponential of it on a logarithmic axis).
[[nodiscard]] double workingOrdinate(double dValue, bool bLinearY);
