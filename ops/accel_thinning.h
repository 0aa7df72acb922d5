#pragma once
// Thinning of accelerograms: each picked curve keeps every N-th sample (sigtool's DECIMT), as a
// new hidden accelerogram record that starts at time 0.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CRecord;

// The N the dialog takes.
constexpr int kMinThinStep = 1;
constexpr int kMaxThinStep = 10000;

struct CAccelThinningParams {
    int nKeepEvery = 1;
};

// One record per picked curve that the chain from pFirst still holds, in pick order: kind
// accelerograms, one curve of (n - 1) / N + 1 points, damping 0, point k at time k·N·dt (dt the
// curve's step, accelerogramStep), so it starts at 0 whatever the source's first time. Source
// text and curve name (made unique) "Thin out from %s" of the curve's name, short name
// "Thin out (%d points)" of N. Refused, each with an ERROR line naming the curve: fewer than 2
// points, a failed DECIMT (with its error code), memory that cannot be had.
[[nodiscard]] OpResult thinAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                         const CAccelThinningParams& params);
