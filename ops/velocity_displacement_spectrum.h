#pragma once
// Pseudo-velocity and pseudo-displacement response spectra from acceleration response spectra:
// V = S / ω and D = S / ω², ω = 2π·f with 2π as 6.2831853, in the ordinates' own units (no unit
// factor enters). One new spectra record per source curve, with the velocity curve, the
// displacement curve or both.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <memory>
#include <vector>

class CRecord;

struct CVelocityDisplacementParams {
    bool bVelocity = false;
    bool bDisplacement = false;
};

// Quantities of the curves of a velocity and displacement record, and of the curves they are
// made from.
constexpr int kQuantityAcceleration = 0;
constexpr int kQuantityVelocity = 1;
constexpr int kQuantityDisplacement = 2;

// A hidden record of nKind with nPoints zero points and one curve per chosen quantity, velocity
// first: quantity kQuantityVelocity or kQuantityDisplacement, named "V %s" or "D %s" of strName
// made unique over the chain from pFirst and the records of result; the record's source text
// the base name of its last curve, its short name "VD %s" of strName with both quantities,
// else that base name. Null when neither quantity is chosen or the record cannot be allocated.
[[nodiscard]] std::unique_ptr<CRecord> newVelocityDisplacementRecord(const OpResult& result, const CRecord* pFirst,
                                                                     int nKind, int nPoints, const QString& strName,
                                                                     const CVelocityDisplacementParams& params);

// The curves the dialog lists: acceleration curves (quantity 0) of spectra records, both
// visible and active, in chain order.
std::vector<CurveRef> accelerationSpectrumCurves(const CRecord* pFirst);

// One record per source curve of the chain from pFirst, in order: kind 0, hidden, one curve per
// chosen quantity (velocity first), named "V %s" and "D %s" of the source curve's name (made
// unique over the chain and the records made before), short name "VD %s" with both quantities,
// else the one curve's base name; the source's frequencies and damping; the zero-value
// warnings. A point at a frequency that is not above 0, where ω is 0, is left out with a
// WARNING line; a curve left without points gives no record. Nothing is made when neither
// quantity is chosen.
OpResult makeVelocityDisplacementSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                                         const CVelocityDisplacementParams& params);
