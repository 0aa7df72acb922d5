#pragma once
// The upper envelope of piecewise-linear curves: the envelope spectrum merges its curves with it,
// and peak broadening merges shifted copies of a curve.
#include "ops/frequency_resampling.h"

#include <vector>

// The curve that is, at every abscissa, the larger of the two curves that exist there, on the
// union of their abscissae with the points where they cross inserted. Where one curve starts or
// ends inside the range of the other, the envelope steps there (two points at one abscissa) from
// or to the other; outside the range of one curve it is the other as it is; across a range
// neither reaches (ranges that do not meet) it runs straight from the last point before it to
// the first after it.
// Both curves have ascending abscissae, where neighbours may share one (a vertical step, or a run
// through several values; data out of order give some curve, no fault). Abscissae within the
// collapse distance of 1e-5 of each other, of either curve, are one frequency (ops/one_frequency.h),
// written at the first of them: there a run of one curve is merged point by point with the
// other's value (its own run's last point beyond that run's end), so a step of either stays a
// step of the envelope, also where its two points stand a hair apart or one curve ends a hair
// before the other starts. A curve whose points there begin a hair after the frequency's first
// point or end a hair before its last one, or whose segment runs across it, is read along its
// segments at those points: the envelope arrives at and leaves the frequency at the larger of
// the curves' values there (such a value that a step only passes on its way is left out). Any
// other result point within 1e-5 of the last one written (a crossing beside a point, a point a
// hair after a crossing) steps there from it, up or down, unless it stands at the same ordinate,
// so the line after it goes on from the curves' value. An empty curve gives the other. The
// result grows as needed: at most 2·(count1 + count2) points.
[[nodiscard]] CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2);
// The same written into envelope (not one of the two curves), whose buffers are reused: a loop
// that merges many curves swaps two of them.
void upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2, CurveSamples& envelope);

// The upper envelope of all the curves, the same in whatever order they are given: merged in the
// order of their first abscissae, so that no curve is merged across the straight line the
// envelope of the ones before it draws over a range none of them reaches. Empty curves are passed
// over; none at all gives an empty curve.
[[nodiscard]] CurveSamples upperEnvelopeOfCurves(std::vector<const CurveSamples*> vecCurves);
