#pragma once
// The upper envelope of two piecewise-linear curves: the envelope spectrum merges its curves
// one by one with it, and peak broadening merges shifted copies of a curve.
#include "ops/frequency_resampling.h"

// The curve on or above both curves at every abscissa, on the union of their abscissae with the
// points where they cross inserted. Outside the abscissae of one curve the other is taken as it
// is; at the last abscissa of one, the other's points there are raised to its last ordinate.
// Both curves have ascending abscissae, where two neighbours may share one (a vertical step;
// data out of order give some curve, no fault). Two abscissae within 2^-23 of each other are one
// point of the larger ordinate, and so are result points within 1e-5 of each other, except where
// a curve steps: there the envelope steps too, from the larger ordinate before the step to the
// larger after it. An empty curve 1 gives curve 2. The result grows as needed: at most
// 2·(count1 + count2) points.
[[nodiscard]] CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2);
// The same written into envelope (not one of the two curves), whose buffers are reused: a loop
// that merges many curves swaps two of them.
void upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2, CurveSamples& envelope);
