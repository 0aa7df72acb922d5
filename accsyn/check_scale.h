#pragma once

#include "accsyn/accsyn.h"

#include <cstdint>

// The frequency scale on which INFO compares a record with its target, and the INFO block.
namespace accsyn {

// Stores nMode; for a mode other than 0 checks and clamps pValues = [minimum Hz, maximum Hz,
// spacing %] against the target and, when they pass, builds the scale: a logarithmic grid of
// ceil(ln(max / min) / ln(1 + spacing / 100)) + 1 points and the target interpolated onto it
// (nInterp 1 linear, else log-log). A target that ASY_SET_PAR would refuse (nA below its least,
// damping or points out of range) is refused first with its message (code 0) and nothing of it
// is read. A failed check keeps the previous scale; a point count that cannot be held (not
// finite, below 2 or above kMaxGridPoints) is refused as a spacing out of range. Returns the
// error record or nullptr.
[[nodiscard]] ASY_ERROR* setCheckScale(std::int32_t nMode, double* pValues, std::int32_t nA,
                                       double dDamping, const double* pFrequencies,
                                       const double* pTargetValues, std::int32_t nInterp);

// The mode and [minimum, maximum, spacing] of the scale.
void getCheckScale(std::int32_t& nMode, double* pValues);

// Fills the seven INFO slots: [0] point count, [1] frequencies, [2] target, [3] computed,
// [4] deviations in percent, [5] range text, [6] statistics text. A user scale with arrays
// compares the response spectrum of the record acc (nOut samples, step dDt) on that scale;
// otherwise (mode 0, or a user scale whose first setting failed) the working grid is used as
// it is and slots 1 to 3 are the caller's own arrays. A working grid of no points or more than
// kMaxGridPoints, values that are not finite, or (on a user scale) a record of no samples or a
// step that is not positive write nothing into pInfo.
void fillInfo(std::int32_t nGrid, double dDamping, const double* pGridFrequencies,
              const double* pGridTarget, const double* pGridComputed, std::int32_t nOut,
              double dDt, const double* pAcc, intptr_t* pInfo);

// Frees the arrays of the check scale and of INFO (the scale's mode and values stay).
void releaseCheckScale();

} // namespace accsyn
