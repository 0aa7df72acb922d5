#pragma once
// The point rules of the seismic margin assessment and its comparison of a demand spectrum with
// the scaled reference along the ramps of their runs. A run of points at one frequency (a step, a
// spike) stands for a steep ramp (ramp_shares.h); each point lies at a place along it, which
// clipping may move part way up where it cuts inside the run. The points are in ascending order of
// frequency, in the base unit of acceleration, 32-bit floats as the assessment computes them.
#include "core/segment_intersection.h"
#include "ops/seismic_margin.h"

#include <vector>

namespace sma {

// The ends of the horizontal and vertical lines that crossings and interpolations are taken with.
inline constexpr double kFar = 1e32;

// Two points are equal when both coordinates differ by less than FLT_EPSILON: the equality of
// repeated points, which the assessment removes, and of the crossings found twice.
[[nodiscard]] bool samePoint(const SmaPoint& a, const SmaPoint& b);

[[nodiscard]] PlanePoint plane(const SmaPoint& p);

// The point of the segment a-b at frequency f (a.x < f < b.x): where it meets the vertical line
// through f.
[[nodiscard]] SmaPoint interpolatedPoint(const SmaPoint& a, const SmaPoint& b, float f);

// Where each point of a spectrum lies along the ramp of its run, one place per point, from 0 at
// the run's first point (the foot of its ramp) to 1 at its last (the top); a point alone stands
// at 0.
using RampPlaces = std::vector<double>;

// The places of points as they stand: the k-th of a run's n points k / (n - 1) of the way up, the
// shares of ramp_shares.h.
[[nodiscard]] RampPlaces evenRampPlaces(const SmaPoints& points);

// Removes every point equal to the one before it (removeRepeatedPoints) but for two points of one
// run at different places along its ramp: between them the ramp runs level, as the cut of a
// clipping inside a run does, and the comparison reads it so. Without runs it is
// removeRepeatedPoints itself.
void removeRepeatedPointsAlongRamps(SmaPoints& points, RampPlaces& places);

// The ratios reference / demand at every frequency of either curve, in ascending order of
// frequency: the curves are compared frequency by frequency, each taking its own value where the
// other has a point, and no point of either is left out. At a step or run of either curve the
// ratio is taken along its ramp: the demand's points at the places given, the reference's spread
// evenly along its runs; each run is read at every place where either holds a point, so that the
// smallest ratio across the ramp is among them.
[[nodiscard]] SmaPoints ratioList(const SmaPoints& demand, const RampPlaces& demandPlaces, const SmaPoints& reference);

} // namespace sma
