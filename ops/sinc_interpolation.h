#pragma once
// Sinc interpolation of accelerograms: each picked curve resampled onto more points over the
// same duration by numaux's _SP_SINT, as a new hidden accelerogram record "Sinc_%d_%s".
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <cstdint>
#include <vector>

class CRecord;

// The largest point count a new curve may have (about 1 GB of samples and times in single
// precision): a count above it is refused before any memory is asked for.
constexpr std::int64_t kMaxSincPoints = std::int64_t{1} << 27;

struct CSincInterpolationParams {
    // The new count is the old one times dFactor, rounded; otherwise it is nPointCount.
    bool bUseMultiplier = false;
    double dFactor = 2.0;
    std::int64_t nPointCount = 0;
};

// The new point count of a curve of nOld points: (nOld · dFactor + 0.5) truncated, computed in
// 64 bits (so no product wraps), or the explicit count.
[[nodiscard]] std::int64_t sincPointCount(int nOld, const CSincInterpolationParams& params);

// One record per picked curve that the chain from pFirst still holds, in pick order: kind
// accelerograms, one curve of n' = sincPointCount points, damping 0; the curve's time step dt is
// its accelerogramStep, the new step nOld·dt/n', the new times start at the curve's first time.
// The source text and the curve name (made unique) are "Sinc_%d_%s" of n' and the curve's name,
// the short name that of n' and the record's short name. Refused, each with an ERROR line
// naming the curve: fewer than 2 points, a count below the curve's own or above kMaxSincPoints,
// memory that cannot be had.
[[nodiscard]] OpResult sincInterpolation(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                         const CSincInterpolationParams& params);
