#pragma once
// The common frequency set of picked response-spectrum curves (the union of their frequencies)
// and what is made on it: each curve resampled onto it, or one statistics curve over them
// (average, median, median plus N standard deviations).
#include "core/curve_ref.h"
#include "ops/frequency_resampling.h"
#include "ops/op_result.h"
#include "ops/picked_curves.h"

#include <cstddef>
#include <vector>

class CRecord;

// The five commands that share the common frequency set, numbered as the dialog's modes.
enum class CommonSetMode : int {
    Resample = 1, // "Cross Interpolation...": one hidden record per picked curve
    Average = 2,
    MedianPlusSigma = 3,
    Median = 4,
    MedianPlusNSigma = 5,
};

struct CommonFrequencySetParams {
    CommonSetMode mode = CommonSetMode::Resample;
    ResampleAxes axes;
    // N of MedianPlusNSigma, -5 to 5.
    int nSigmaFactor = 0;
};

// Mean, median and sample standard deviation (sum of squares over n - 1) of the ordinates of
// one frequency, computed in double: sums, middles and squares of values near the float limit
// stay finite; sigma is 0 for fewer than two.
struct OrdinateStatistics {
    double dMean = 0.0;
    double dMedian = 0.0;
    double dSigma = 0.0;
};
[[nodiscard]] OrdinateStatistics ordinateStatistics(const std::vector<float>& vecValues);
// The same with the order of the values (indices, ascending values) kept from one frequency to
// the next, sorted stably from the last order: the curves seldom change places between
// neighbouring frequencies, where a sort by insertion from the last order is nearly free, and a
// stable sort takes over where they change places at random. An order of another size starts
// again from the given order.
[[nodiscard]] OrdinateStatistics ordinateStatistics(const std::vector<float>& vecValues,
                                                    std::vector<std::size_t>& vecOrder);

// The base name of the statistics record of the mode: "Averaging" (string 61238),
// "Median+Sigma", "Median", and for N sigma "Median" (N 0), "Median-2*Sigma", "Median+3*Sigma".
[[nodiscard]] QString statisticsBaseName(CommonSetMode mode, int nSigmaFactor);

// The record of the picked curve resampled onto the ascending keys (a curve that
// checkResampleCurve passed): hidden, named "Linear Interp. %s" of the curve with both axes
// linear and "Log.Interp. %s" otherwise (made unique), short name "Linear Interp." or
// "Log.Interp", the curve's damping and quantity, the frequencies of the keys, its ranges the
// plain extremes.
void addResampledRecord(OpResult& result, const CRecord* pFirst, const PickedCurve& picked,
                        const std::vector<ResampleKey>& vecKeys, const ResampleAxes& axes);

// The records of the mode over the picked curves of the chain from pFirst, in pick order.
// Resample: one hidden record per curve, named "Linear Interp. %s" of the curve with both axes
// linear and "Log.Interp. %s" otherwise, its points on the common set, its ranges the plain
// extremes. The statistics modes: one visible record of the base name, the frequencies of the
// common set and, per frequency, the statistic of the resampled ordinates; the damping of the
// first curve (curves of other dampings are taken as they are) and the quantity the curves
// share; ranges rounded out. Resampled records keep each its own curve's quantity.
// Refused with a message box captioned "Wrong data" and no record: fewer than two curves
// ("Invalid parameters."), curves of different dampings in Resample mode, curves of different
// quantities in the statistics modes (sameQuantityError), and a curve without
// points or one that would take a logarithm of a value not above 0 (the message names it).
// Where curves step (points of one frequency), the common set holds the frequency once for every
// share of the step's ramp at which one of their runs holds a point (frequencyKeys), and every
// curve gives its values there side by side: a stepped curve its value at each share along its
// own run (its points spread evenly along the ramp), the others their one value there; the
// results step there too.
[[nodiscard]] OpResult makeCommonFrequencySpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                                  const CommonFrequencySetParams& params);
