#pragma once
// A response spectrum with frequency-dependent damping after RG 1.61 from two spectra of one
// motion, at 2 % and at 5 %: the 5 % spectrum up to 10 Hz, the 2 % spectrum from 20 Hz, and
// between them the damping falling linearly from 5 % to 2 %, the ordinate interpolated between
// the two spectra as the damping interpolation does (interpolatedOrdinate).
#include "core/curve_ref.h"
#include "ops/damping_interpolation.h"

#include <vector>

class CRecord;

// The curves the dialog lists: curves of spectra records, both visible and active, whose
// damping is 2 or 5 within the float epsilon, in chain order.
[[nodiscard]] std::vector<CurveRef> frequencyDependentDampingCurves(const CRecord* pFirst);

// The checks of "Create" on the dampings of the picked curves: 61207 unless exactly two are
// picked, 61208 when their dampings agree within the float epsilon; 0 when they pass.
[[nodiscard]] unsigned checkFrequencyDependentDamping(const std::vector<float>& vecDampings);

// One hidden record "ASME BPVC <2 % name>-<5 % name>" (made unique; source and short name the
// plain text) of damping -1 over the union of the two curves' frequencies and 10 and 20 Hz,
// both curves resampled onto that one set, with its verdict of higherDampingExceedsLower. The
// lower-damping curve is the one below 4 %, the other above it; it takes the quantity of the
// curves. Refused (no record): not two curves of the chain, curves of different quantities
// (sameQuantityError), or a curve the walk cannot resample (the message names it).
[[nodiscard]] DampedSpectra makeFrequencyDependentSpectrum(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked);
