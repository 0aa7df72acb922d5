#pragma once
// Velocity and displacement time series of accelerograms: each picked curve integrated by
// sigtool's INTG_VU into one new accelerogram record with a velocity curve, a displacement
// curve or both. The series keep the acceleration's unit integrated over seconds (no factor).
#include "core/curve_ref.h"
#include "ops/op_result.h"
#include "ops/velocity_displacement_spectrum.h"

#include <vector>

class CRecord;

// The fewest points a curve is integrated from (three, as the integration has always asked).
constexpr int kIntegrationMinPoints = 3;

// The wrapper around INTG_VU: the n accelerations a at step fDt integrated into v and d (the
// first n values of v are written when bVelocity, of d when bDisplacement; an array not asked
// for may be null). False when an exception left the call; nothing is reported then.
[[nodiscard]] bool integrateAccelerogram(int n, float fDt, const float* a, float* v, float* d, bool bVelocity,
                                         bool bDisplacement);

// One record per picked accelerogram curve that the chain from pFirst still holds, in pick
// order: kind 1, hidden, the curves of newVelocityDisplacementRecord (damping 0), times i·dt
// from 0 whatever the source's first time, dt the curve's step (accelerogramStep; INTG_VU takes
// it in single precision), so the series last as long as their source. A curve of fewer than
// kIntegrationMinPoints points, or one whose integration fails, gives an ERROR line naming it
// and no record; so does a curve whose quantity is not an acceleration (its integrals would be
// labelled velocity and displacement without being them). Nothing is made when neither
// quantity is chosen.
[[nodiscard]] OpResult integrateAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                              const CVelocityDisplacementParams& params);
