#pragma once

#include "accsyn/accsyn.h"
#include "accsyn/envelope.h"
#include "accsyn/settings_file.h"

#include <cstdint>
#include <functional>

// Checks of the values the user types on the pages of the generation window and in the
// frequency-scale dialog, and the values proposed for a new target spectrum. Every check
// function reports only the first failing check: it clamps that one value (where the check
// clamps), writes it back, and returns the filled error record; values checked later keep what
// the caller passed. nullptr means that every check passed.
namespace accsyn {

// Smallest target the generator accepts, points.
inline constexpr std::int32_t kMinTargetPoints = 5;

// Seed given to a generation whose seed is not positive (the random stream's default seed).
inline constexpr std::int32_t kFallbackSeed = 5489;

// Code of the complaint that a record would be too long (or too short) to be sized; it names
// no field of the generation page.
inline constexpr std::int32_t kRecordSizeCode = 8;
// Code of the complaint that the working grid given to ASY_CHK_GEN has no points, too many
// (above kMaxGridPoints) or a first frequency that is not finite and positive.
inline constexpr std::int32_t kWorkingGridCode = 9;

// Validates a target spectrum (nA points, damping ratio as a fraction, frequencies in Hz
// ascending, spectral accelerations in any unit): with at least kMinTargetPoints points the
// damping and every point are first rounded in place to six significant digits; then damping
// in [0.005, 0.3], positive values, ascending positive frequencies, the first frequency in
// [0.1, 1] Hz and the last in [25, dMaxFmax] Hz. Code 0 for every message.
[[nodiscard]] ASY_ERROR* validateTarget(std::int32_t nA, double& dDamping, double* pFrequencies,
                                        double* pValues, double dMaxFmax);

// The same judgement of a target that is not to be rounded (the one ASY_SET_PAR accepted, given
// again): nA below kMinTargetPoints, a damping out of range, or points out of order or range are
// refused with the messages of validateTarget (code 0). Nothing is read for nA below the least.
[[nodiscard]] ASY_ERROR* judgeTarget(std::int32_t nA, double dDamping, const double* pFrequencies,
                                     const double* pValues, double dMaxFmax);

// Frequency (Hz) where the target reaches its final flat level: fA[i+1] for the highest
// i in 1 .. nA-2 whose value differs from the last by more than 1e-7 of it, else the last
// frequency.
[[nodiscard]] double flatTailFrequency(std::int32_t nA, const double* pFrequencies,
                                       const double* pValues);

// The complete set of values ASY_SET_PAR proposes for a validated target.
struct ProposedParameters {
    std::int32_t nGrid = 0;        // working-grid points
    double dFmin = 0.0;            // Hz
    double dFmax = 0.0;            // Hz
    std::int32_t nInterp = 1;      // 1 linear
    double dTd = 0.0;              // s
    double envelope[kEnvelopeParameterCount] = {};
    double dDt = 0.0;              // s
    double dCutoff = 0.0;          // Hz
    double dFftPeriod = 0.0;       // s
    double dZpa = 0.0;             // unit of the target
    double dLowCut = 0.0;          // Hz
    std::int32_t nFlags = 3;       // ZPA correction and low-cut filter
    std::int32_t nSeed = 0;
    std::int32_t nIterations = 0;
};

// Proposals for a validated target; sets the envelope and ZPA references and makes the check
// scale the working grid (mode 0) with the proposed range, count and spacing. clockTicks
// supplies the seed when the settings give none; by default a clock whose readings are
// always at least 12345.
[[nodiscard]] ProposedParameters proposeParameters(
    std::int32_t nA, double dDamping, const double* pFrequencies, const double* pValues,
    const GeneratorSettings& settings, const std::function<std::uint64_t()>& clockTicks = {});

// Settings of the target page: damping in [0.005, 0.3] (code 1, not clamped), fmin in
// [max(fA[0], 0.1), 1] (code 3), fmax in [25, fA[nA-1]] (code 4), grid points between spacings
// of 2 and 1/2 times the damping (code 2); then, silently, cutoff >= fmin and lowCut <= fmin
// (a value that is not finite becomes fmin). After the damping, a target ASY_SET_PAR would
// refuse (fewer than kMinTargetPoints points, frequencies out of order or range against
// dMaxFmax) is refused with its message (code 0) before anything else is read.
[[nodiscard]] ASY_ERROR* checkTargetSettings(std::int32_t nA, double dDamping,
                                             const double* pFrequencies, std::int32_t& nGrid,
                                             double& dFmin, double& dFmax, double& dCutoff,
                                             double& dLowCut, double dMaxFmax);

// Duration and envelope parameters (seven values): Td >= 5 s and no longer than the longest
// record at the longest time step, 671088 s (code 1); for shapes 1 and 2 T1 and T2 follow a
// changed duration in proportion while they keep their reference values, then 0 <= T1 <= Td
// (code 3), T1 <= T2 <= Td (code 4), and for shape 2 POWER in [1, 5] (code 5), ALPHA in
// [0.001, 1] (code 6); for shape 3 EPS in [0.05, 0.9] (code 7), NU in [0.001, 0.5] (code 8).
// Finally, silently, fftPeriod >= Td (a value that is not finite becomes Td).
[[nodiscard]] ASY_ERROR* checkEnvelopeSettings(double& dTd, double* pEnvelope,
                                               double& dFftPeriod);

// Generation settings, steps 1 to 7 of ASY_CHK_GEN: time step (code 1), cut-off (2), FFT
// period (3), ZPA against its reference (4, silent without flags bit 0), low-cut (5, silent
// without bit 1), seed (6), iterations (7). Before them, the working grid: nGrid in
// [1, kMaxGridPoints] and a finite positive first frequency (kWorkingGridCode; nothing is read
// for a count out of range), and a finite duration (kRecordSizeCode).
[[nodiscard]] ASY_ERROR* checkGenerationSettings(std::int32_t nGrid, const double* pGridFrequencies,
                                                 double dTd, double& dDt, double& dCutoff,
                                                 double& dFftPeriod, double& dZpa, double& dLowCut,
                                                 std::int32_t nFlags, std::int32_t& nSeed,
                                                 std::int32_t& nIterations);

// The complaint that the sizes of a record fall outside [nLeast, nMost] samples (code 8).
[[nodiscard]] ASY_ERROR* reportRecordSize(std::int64_t nLeast, std::int64_t nMost);

// The user check scale v = [minimum Hz, maximum Hz, spacing %]: minimum in [fA[0], 2] (code 1),
// maximum in [10, fA[nA-1]] (code 2), spacing between a quarter of and twice the damping in
// percent (code 3).
[[nodiscard]] ASY_ERROR* checkScaleValues(double* pValues, std::int32_t nA, double dDamping,
                                          const double* pFrequencies);

} // namespace accsyn
