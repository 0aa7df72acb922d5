#pragma once

#include "accsyn/settings_file.h"

#include <cstdint>
#include <optional>
#include <span>

// The generation core: sizes and buffers of one record, the power spectral density of the
// target, the random-phase synthesis, the finishing steps and the correction passes in the
// frequency domain. One record at a time; its buffers are process-global.
namespace accsyn {

// No series of the generator (the work series is the longest) may exceed this many samples:
// 2^26 doubles are 512 MiB, and every size and index then fits a 32-bit integer.
inline constexpr std::int64_t kMaxGenerationSamples = std::int64_t{1} << 26;
// A record needs two samples to have a duration.
inline constexpr std::int64_t kMinRecordSamples = 2;
// No frequency grid of the library (the working grid of ASY_CHK_GEN, ASY_SET_TRS, ASY_GEN_ACC and
// ASY_INFO, the check scale of ASY_SET_SCALE) may hold more points than this. The checks never
// make neighbouring points closer than 0.125 % (a quarter of the least damping, 0.5 %, for the
// check scale; the working grid is at least twice as coarse), and no grid starts below 0.1 Hz:
// even up to the largest double such a grid has fewer than 571 000 points. 2^20 doubles are
// 8 MiB, so every grid array the library allocates stays small.
inline constexpr std::int64_t kMaxGridPoints = std::int64_t{1} << 20;

// True when the nCount values from pValues are all finite; nothing is read for nCount below 1.
[[nodiscard]] bool allFinite(const double* pValues, std::int32_t nCount);

// Sizes of one record (samples unless stated).
struct GenerationSizes {
    std::int32_t nGrid = 0;    // working frequencies
    std::int32_t nRecord = 0;  // nS = ceil(Td / dt) + 1, the record proper
    std::int32_t nFft = 0;     // N = fftGoodSize(ceil(fftPeriod / dt) + 1)
    std::int32_t nPad = 0;     // zero padding on each side for the low-cut filter
    std::int32_t nPulse = 0;   // length of the pre-event pulse
    std::int32_t nWork = 0;    // M = max(N, nS + nPad) + nPad, the work series
    std::int32_t nOut = 0;     // nPulse + nS, handed to the caller
    double dDt = 0.0;          // s
    double dLowCut = -1.0;     // Hz; not positive: no filter
};

// The sizes for a generation, with the padding, pulse length and filter sections taken from
// settings (XPAD, NROLL, TPLS). nullopt when the record would have fewer than
// kMinRecordSamples samples or a series more than kMaxGenerationSamples (or a value is not
// finite), so that nothing is ever allocated for it.
[[nodiscard]] std::optional<GenerationSizes> generationSizes(std::int32_t nGrid, double dTd,
                                                             double dDt, double dFftPeriod,
                                                             double dLowCut,
                                                             const GeneratorSettings& settings);

// Frees the buffers of the previous record, allocates those of sizes (all zero) and makes the
// FFT plan of its length current. On a failure (memory, plan) nothing stays prepared and the
// exception goes on to the caller.
void prepareGeneration(const GenerationSizes& sizes);

// Frees every generation buffer and the FFT plan.
void releaseGeneration();

// The sizes of the prepared record, nullptr when none is prepared.
[[nodiscard]] const GenerationSizes* preparedGeneration();

// One call of ASY_GEN_ACC, with every argument as the generator uses it.
struct GenerationRequest {
    std::int32_t nGrid = 0;
    double dDamping = 0.0;                 // fraction
    const double* pGridFrequencies = nullptr;  // Hz, nGrid ascending
    const double* pGridTarget = nullptr;       // target spectral accelerations, nGrid
    double dDt = 0.0;                      // s
    double dCutoff = 0.0;                  // Hz: no spectral line above it
    double dZpa = -1.0;                    // not positive: no ZPA limiting
    double dLowCut = -1.0;                 // Hz; not positive: no filter
    const double* pEnvelope = nullptr;     // seven envelope parameters
    std::int32_t nSeed = 0;
    std::int32_t nIterations = 0;          // correction passes of this call
    std::int32_t nOut = 0;                 // samples wanted in pAcc
};

// Runs a generation on the prepared buffers: a new initial record when nTotal <= 0, then
// request.nIterations correction passes; adds nIterations to nTotal, copies the nOut output
// samples into pAcc and the response spectrum of that record at the working frequencies into
// pComputed. Returns false, and touches none of nTotal, pComputed and pAcc, when no record is
// prepared, the request's working-grid size, time step, output size or filter padding differ
// from those prepared, a value it reads is not finite (damping, cut-off, ZPA, low-cut, the
// envelope, the working grid), or the passes are negative or would carry nTotal past the
// 32-bit range.
[[nodiscard]] bool runGeneration(const GenerationRequest& request, std::int32_t& nTotal,
                                 double* pComputed, double* pAcc);

// Weights of the ZPA limit at the record's samples (step dDt): 1 everywhere while ENVELOP CORR
// is below 1; otherwise CORR times the envelope, at most 1, so that the weak ends of the record
// are limited to a fraction of the ZPA.
void zpaWeights(std::span<double> weights, const double* pEnvelope, double dDt,
                const GeneratorSettings& settings);

// Power spectral density of the target at the working frequencies for a record of duration
// dRecordDuration (s): G = ζ (Sa / π)² / (2 f ln(2 f Tr)). A point with 2 f Tr <= 1 has no
// finite positive value and gets NaN, meaning "no node": the density on the FFT grid is
// interpolated between the other points only.
void spectralDensity(std::span<const double> frequencies, std::span<const double> target,
                     double dDamping, double dRecordDuration, std::span<double> density);

// The density on the FFT frequencies, interpolated in log-log coordinates between the points
// of density that are finite and positive; frequencies below the first such point or above the
// last get 0.
void densityOnFftGrid(std::span<const double> frequencies, std::span<const double> density,
                      std::span<const double> fftFrequencies, std::span<double> out);

} // namespace accsyn
