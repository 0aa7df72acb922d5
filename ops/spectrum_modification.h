#pragma once
// Spectra multiplied or divided, point by point, by a reference spectrum: for example to apply a
// transfer function or to take one spectrum relative to another. Each chosen curve and the
// reference are brought onto the union of their frequencies; the chosen curve is interpolated
// linearly, the reference by the rule chosen for each axis.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CRecord;

struct CSpectrumModificationParams {
    // The reference curve; one the chain no longer holds makes nothing.
    CurveRef reference;
    // Interpolation of the reference along each axis: logarithmic, else linear.
    bool bLogX = true;
    bool bLogY = true;
    // Divide by the reference, else multiply.
    bool bDivide = false;
};

// The curves the reference can be chosen from: every curve of every spectra record, whatever
// its visibility, in chain order.
[[nodiscard]] std::vector<CurveRef> referenceCandidates(const CRecord* pFirst);

// The ordinate of the curve of nPoints points (x ascending) at fX: the first ordinate at or
// below the first frequency, the last at or above the last; between, along the segment that
// holds fX, by the rule of each axis. A logarithmic rule works on the base-10 logarithms taken
// in double and rounded to float (log-log: a straight line in log-log axes); a segment where a
// logarithm would take a value not above 0 is interpolated linearly. nPoints must be 1 or more.
[[nodiscard]] float interpolateSpectrumAt(const float* x, const float* y, int nPoints, float fX, bool bLogX,
                                          bool bLogY);

// One hidden spectra record of one curve per picked curve of the chain from pFirst, in pick
// order, over the grid of the curve's and the reference's frequencies, sorted, each kept when it
// lies more than the float epsilon above the one before it: the curve's ordinate times (or
// divided by) the reference's. Named "%s_MultMul_logXY", "%s_MultMul_logX", "%s_MultMul_logY"
// or "%s_MultMul" of the curve's name by the logarithmic axes, whether multiplied or divided
// (made unique over the chain and the records made before; source and short name the plain
// name); the curve's damping, quantity 0, the ZPA its last ordinate, the ranges the plain
// extremes; its zero-value warnings before it. At a step of either curve (two points at one
// frequency) the result steps too: two points at that frequency, the values below the step
// paired and then those above it, each side of a step its own ordinate; a run of more points
// there (a spike up and back) gives every one of them, and runs of both curves there are spread
// along the one step, each point taken with the other's value at its share of it. A grid point
// where the reference is 0 under division or the value is not a finite number is left out, with
// one WARNING line for the curve after its record; a curve left without points gives no record.
[[nodiscard]] OpResult makeModifiedSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                           const CSpectrumModificationParams& params);
