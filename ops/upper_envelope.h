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
// collapse distance of 1e-5 of each other, of either curve, are one frequency (ops/one_frequency.h):
// every point there is taken as standing at its first abscissa, so points a hair apart step as
// points at one abscissa do, and the curves are read there. A run of one curve there is merged
// point by point with the other's value (its own run's last point beyond that run's end), so a
// step of either stays a step of the envelope. Where the curves cross within the collapse
// distance of a frequency, the envelope steps at that frequency from the curve above before the
// crossing to the one above after it, each read there: the line on either side follows its curve
// and no value is read a hair away from where it is written, so no two points of the envelope
// stand a hair apart. An empty curve gives the other.
[[nodiscard]] CurveSamples upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2);
// The same written into envelope.
void upperEnvelope(const CurveSamples& curve1, const CurveSamples& curve2, CurveSamples& envelope);

// The upper envelope of all the curves, the same in whatever order they are given. The frequencies
// are decided once for all of them (the points of every curve a hair apart from another's are at
// the first abscissa of their frequency), so a hair where many curves meet is one frequency, read
// and written once: curves below the envelope leave it as it is and add no points there, however
// many they are. The curves are merged two by two in rounds, which costs their points times the
// logarithm of their number; a range none of a merged pair reaches stays marked as such, so no
// later merge takes the straight line across it for a curve, and a crossing of a pair that a later
// curve lies above leaves no row: a row of the result is a point of a curve on top there, a step,
// or a crossing of the curves on top there, so its points do not grow with the curves below it or
// with copies of one. Empty curves are passed over; none at all gives an empty curve.
[[nodiscard]] CurveSamples upperEnvelopeOfCurves(std::vector<const CurveSamples*> vecCurves);
// The same of curves it takes over.
[[nodiscard]] CurveSamples upperEnvelopeOfCurves(std::vector<CurveSamples>&& vecCurves);
