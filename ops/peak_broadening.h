#pragma once
// Peak broadening of response-spectrum curves: every peak of a curve is widened in frequency,
// to the left by one percentage and to the right by another, and may first be lowered by a
// third percentage of its height, so that an uncertainty in a structure's natural frequencies
// cannot move a resonance off the peak of a floor design spectrum.
#include "core/curve_ref.h"
#include "ops/op_result.h"
#include "ops/resample_walk.h"

#include <QString>

#include <vector>

class CRecord;

// The broadened curve: the curve cut into pieces from valley to valley, each piece extended at
// its ends down to the curve's first or last ordinate, cut flat at (1 - downPercent/100) of its
// peak when downPercent is above the double epsilon, its points left of the peak divided and
// right of it multiplied by (1 + percent/100), and the upper envelope of all pieces. Empty when
// the curve has no interior point strictly above both neighbours (flat tops and end points are
// no peaks), and when a coordinate is not finite. The curve's frequencies ascend, two neighbours
// may share one (a vertical step, which the point editor allows): a step is widened as a step,
// its end before the peak to the left, its end after it to the right, and a peak standing on a
// run of points at one frequency (a spike) is lowered as the run opened into a steep ramp would
// be, into a plateau at the level. The result's frequencies ascend too, with the steps kept.
[[nodiscard]] CurveSamples broadenPeaksLeftRight(const CurveSamples& curve, double dLeftPercent, double dRightPercent,
                                                 double dDownPercent);

// The inputs of the peak broadening dialog, in percent.
struct CPeakBroadeningParams {
    double dLeft = 15.0;
    double dRight = 15.0;
    // Lowering of the peaks, used only when bReduce is set.
    bool bReduce = false;
    double dDown = 15.0;

    [[nodiscard]] double lowering() const { return bReduce ? dDown : 0.0; }
};

// "PeakWide 15.0", "PeakWide L10.0 R20.0", with " down 5.0" when lowering; left and right count
// as equal when they differ by less than the double epsilon.
[[nodiscard]] QString peakBroadeningName(const CPeakBroadeningParams& params);

// The curve without the inner points whose ordinate lies within a relative 1e-5 of both
// neighbours' ordinates (of the curve as given): |y_i − y_j| ≤ 1e-5 · max(|y_j|, FLT_MIN), so
// a run of equal ordinates keeps its first and last point, and ordinates of 0 or below are
// compared without a division. The first and the last point are always kept.
[[nodiscard]] CurveSamples thinFlatRuns(const CurveSamples& curve);

struct CPeakBroadeningResult : OpResult {
    // The picked curves that made no record: no peaks, or a value that is not finite.
    int nFailed = 0;
};

// One red, shown spectra record per picked curve of the chain from pFirst that has a peak, in
// pick order: its broadened and thinned curve named peakBroadeningName, prefixed with the
// source curve's name and a blank when two or more curves are picked (made unique against the
// chain and the records made before), short name "PeakWide", the source's damping, the
// zero-value warnings. A curve without peaks gets the message box "The original spectrum has
// no peaks."; a curve with a value that is not finite one WARNING line; neither makes a record.
[[nodiscard]] CPeakBroadeningResult makePeakBroadenedSpectra(const CRecord* pFirst,
                                                             const std::vector<CurveRef>& vecPicked,
                                                             const CPeakBroadeningParams& params);
