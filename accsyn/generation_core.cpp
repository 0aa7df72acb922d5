#include "accsyn/generation_core.h"

#include "accsyn/envelope.h"
#include "accsyn/fft.h"
#include "accsyn/high_pass_filter.h"
#include "accsyn/oscillator.h"
#include "accsyn/random.h"
#include "accsyn/record_finishing.h"
#include "accsyn/spectrum_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace accsyn {

namespace {

struct GenerationBuffers {
    bool bPrepared = false;
    GenerationSizes sizes;
    std::vector<double> vecDensity;         // PSD on the working grid, nGrid
    std::vector<double> vecFftFrequencies;  // f_k = k df, k = 1 .. N/2
    std::vector<double> vecSpectrum;        // PSD, later correction ratios, on the FFT grid
    std::vector<double> vecWork;            // the padded record, M
    std::vector<double> vecZpaWeights;      // nS
    std::vector<double> vecRatio;           // target / computed on the working grid, nGrid
    // Response spectrum of the current record at the working frequencies: what the caller's
    // array last received, kept so that the passes and a call without passes do not depend on
    // the caller leaving it untouched.
    std::vector<double> vecComputed;
};

GenerationBuffers buffers;

void freeBuffers()
{
    buffers = GenerationBuffers{};
}

// The record proper inside the work series.
std::span<double> recordProper()
{
    return {buffers.vecWork.data() + buffers.sizes.nPad,
            static_cast<std::size_t>(buffers.sizes.nRecord)};
}

// The padded series the low-cut filter and the pre-event pulse work on: the record with nPad
// samples on each side.
std::span<double> paddedRecord()
{
    const GenerationSizes& s = buffers.sizes;
    return {buffers.vecWork.data(), static_cast<std::size_t>(s.nRecord + 2 * s.nPad)};
}

// The samples handed to the caller: the pre-event pulse and the record proper.
std::span<const double> outputRecord()
{
    const GenerationSizes& s = buffers.sizes;
    return {buffers.vecWork.data() + (s.nPad - s.nPulse), static_cast<std::size_t>(s.nOut)};
}

// Finishing steps shared by the initial synthesis and every pass; they end with the response
// spectrum of the output record in vecComputed.
void finishRecord(const GenerationRequest& request, const GeneratorSettings& settings)
{
    const GenerationSizes& s = buffers.sizes;
    std::span<double> record = recordProper();
    if (request.dZpa > 0.0)
        limitToZpa(record, buffers.vecZpaWeights, request.dZpa);

    std::vector<double>& work = buffers.vecWork;
    std::fill_n(work.begin(), s.nPad, 0.0);
    std::fill_n(work.begin() + (s.nPad + s.nRecord), s.nPad, 0.0);

    tukeyTaper(record, settings.dTwin);

    if (request.dLowCut > 0.0) {
        highPassFilter(paddedRecord(), static_cast<std::size_t>(s.nPad), request.dLowCut, s.dDt,
                       settings.nNroll);
        // A pulse of fewer than three samples has no solution (its coefficients divide by
        // (n² - 4)(n² - 1)); the sizes never make one.
        if (s.nPulse >= 3 && s.nPulse < s.nPad)
            preEventPulse(paddedRecord(), static_cast<std::size_t>(s.nPad),
                          static_cast<std::size_t>(s.nPulse), s.dDt);
    }

    responseSpectrum(outputRecord(), s.dDt, request.dDamping,
                     {request.pGridFrequencies, static_cast<std::size_t>(s.nGrid)},
                     buffers.vecComputed);
}

void synthesiseInitialRecord(const GenerationRequest& request, const GeneratorSettings& settings)
{
    const GenerationSizes& s = buffers.sizes;
    const std::span<const double> gridFrequencies(request.pGridFrequencies,
                                                  static_cast<std::size_t>(s.nGrid));
    spectralDensity(gridFrequencies, {request.pGridTarget, static_cast<std::size_t>(s.nGrid)},
                    request.dDamping, (s.nRecord - 1) * s.dDt, buffers.vecDensity);
    densityOnFftGrid(gridFrequencies, buffers.vecDensity, buffers.vecFftFrequencies,
                     buffers.vecSpectrum);
    zpaWeights(buffers.vecZpaWeights, request.pEnvelope, s.dDt, settings);

    std::vector<double>& work = buffers.vecWork;
    std::fill(work.begin(), work.end(), 0.0);
    double* pCoefficients = work.data() + s.nPad;
    seedRandom(static_cast<std::uint32_t>(request.nSeed));
    (void)randomWord();
    // Each line below the cut-off gets the amplitude of its density and a random phase:
    // sample j becomes Σ A_k cos(2π k j / N + φ_k).
    const double dDf = 1.0 / (s.nFft * s.dDt);
    const int nPairs = (s.nFft - 1) / 2;
    for (int k = 1; k <= nPairs; ++k) {
        if (buffers.vecFftFrequencies[k - 1] <= request.dCutoff) {
            const double dPhase = 2.0 * std::numbers::pi * randomUniform();
            const double dAmplitude =
                2.0 * std::sqrt(2.0 * std::numbers::pi * dDf * buffers.vecSpectrum[k - 1]);
            pCoefficients[2 * k - 1] = dAmplitude * std::cos(dPhase);
            pCoefficients[2 * k] = -dAmplitude * std::sin(dPhase);
        }
    }
    fftBackward(s.nFft, pCoefficients);

    applyEnvelope(recordProper(), s.dDt, request.pEnvelope, settings.dTrim);
    finishRecord(request, settings);
}

void runCorrectionPass(const GenerationRequest& request, const GeneratorSettings& settings)
{
    const GenerationSizes& s = buffers.sizes;
    for (std::int32_t i = 0; i < s.nGrid; ++i) {
        // A line the record does not excite at all cannot be scaled towards the target.
        const double dComputed = buffers.vecComputed[i];
        buffers.vecRatio[i] = dComputed > 0.0 ? request.pGridTarget[i] / dComputed : 1.0;
    }
    interpolateSpectrum({request.pGridFrequencies, static_cast<std::size_t>(s.nGrid)},
                        buffers.vecRatio, buffers.vecFftFrequencies, buffers.vecSpectrum,
                        kInterpLogLog);

    tukeyTaper(recordProper(), settings.dTwin);
    double* pSeries = buffers.vecWork.data() + s.nPad;
    std::fill(pSeries + s.nRecord, pSeries + s.nFft, 0.0);
    fftForward(s.nFft, pSeries);
    pSeries[0] = 0.0;
    const int nPairs = (s.nFft - 1) / 2;
    for (int k = 1; k <= nPairs; ++k) {
        const double dRatio =
            buffers.vecFftFrequencies[k - 1] <= request.dCutoff ? buffers.vecSpectrum[k - 1] : 0.0;
        pSeries[2 * k - 1] *= dRatio;
        pSeries[2 * k] *= dRatio;
    }
    if (s.nFft % 2 == 0)
        pSeries[s.nFft - 1] = 0.0;
    fftBackward(s.nFft, pSeries);

    finishRecord(request, settings);
}

// The filter padding a request implies with the prepared time step.
std::int32_t paddingFor(double dLowCut, double dDt, const GeneratorSettings& settings)
{
    if (!(dLowCut > 0.0))
        return 0;
    const double dPad = std::ceil(settings.nNroll * settings.dXpad / (dLowCut * dDt));
    return dPad <= static_cast<double>(kMaxGenerationSamples) ? static_cast<std::int32_t>(dPad) : -1;
}

// Values a generation can be made from: every number it reads finite, a pass count that is not
// negative and a running total that can take it. The sizes have already been matched. Only the
// first run of a record is checked by ASY_CHK_GEN: a later one may ask for more passes than that
// check allows.
bool requestIsUsable(const GenerationRequest& request, std::int32_t nTotal)
{
    return std::isfinite(request.dDamping) && std::isfinite(request.dCutoff)
           && std::isfinite(request.dZpa) && std::isfinite(request.dLowCut)
           && envelopeIsFinite(request.pEnvelope)
           && allFinite(request.pGridFrequencies, request.nGrid)
           && allFinite(request.pGridTarget, request.nGrid) && request.nIterations >= 0
           && nTotal <= std::numeric_limits<std::int32_t>::max() - request.nIterations;
}

} // namespace

bool allFinite(const double* pValues, std::int32_t nCount)
{
    return nCount < 1 || std::all_of(pValues, pValues + nCount, [](double x) { return std::isfinite(x); });
}

std::optional<GenerationSizes> generationSizes(std::int32_t nGrid, double dTd, double dDt,
                                               double dFftPeriod, double dLowCut,
                                               const GeneratorSettings& settings)
{
    constexpr double dMost = static_cast<double>(kMaxGenerationSamples);
    if (!(dDt > 0.0) || nGrid < 0)
        return std::nullopt;
    const double dRecord = std::ceil(dTd / dDt) + 1.0;
    const double dFftMinimum = std::ceil(dFftPeriod / dDt) + 1.0;
    if (!(dRecord >= static_cast<double>(kMinRecordSamples) && dRecord <= dMost)
        || !(dFftMinimum >= 1.0 && dFftMinimum <= dMost))
        return std::nullopt;
    const double dPad = dLowCut > 0.0 ? filterReach(settings.nNroll, settings.dXpad, dLowCut, dDt) : 0.0;
    if (!(dPad >= 0.0 && dPad <= dMost))
        return std::nullopt;

    GenerationSizes sizes;
    sizes.nGrid = nGrid;
    sizes.dDt = dDt;
    sizes.dLowCut = dLowCut;
    sizes.nRecord = static_cast<std::int32_t>(dRecord);
    sizes.nPad = static_cast<std::int32_t>(dPad);
    if (dLowCut > 0.0) {
        const double dPulse = std::ceil(settings.dTpls / dDt);
        if (dPulse >= 3.0)
            sizes.nPulse = static_cast<std::int32_t>(std::min(dPad, dPulse));
    }
    sizes.nFft = fftGoodSize(static_cast<int>(dFftMinimum));
    const std::int64_t nWork = std::max<std::int64_t>(sizes.nFft, std::int64_t{sizes.nRecord} + sizes.nPad)
                               + sizes.nPad;
    if (nWork > kMaxGenerationSamples)
        return std::nullopt;
    sizes.nWork = static_cast<std::int32_t>(nWork);
    sizes.nOut = sizes.nPulse + sizes.nRecord;
    return sizes;
}

void prepareGeneration(const GenerationSizes& sizes)
{
    releaseGeneration();
    try {
        const auto nGrid = static_cast<std::size_t>(sizes.nGrid);
        const auto nHalf = static_cast<std::size_t>(sizes.nFft / 2);
        buffers.sizes = sizes;
        buffers.vecDensity.assign(nGrid, 0.0);
        buffers.vecFftFrequencies.assign(nHalf, 0.0);
        buffers.vecSpectrum.assign(nHalf, 0.0);
        buffers.vecWork.assign(static_cast<std::size_t>(sizes.nWork), 0.0);
        buffers.vecZpaWeights.assign(static_cast<std::size_t>(sizes.nRecord), 1.0);
        buffers.vecRatio.assign(nGrid, 1.0);
        buffers.vecComputed.assign(nGrid, 0.0);
        fftGrid(buffers.vecFftFrequencies, 1.0 / (sizes.nFft * sizes.dDt));
        fftPlan(sizes.nFft);
        buffers.bPrepared = true;
    } catch (...) {
        releaseGeneration();
        throw;
    }
}

void releaseGeneration()
{
    freeBuffers();
    fftPlan(0);
}

const GenerationSizes* preparedGeneration()
{
    return buffers.bPrepared ? &buffers.sizes : nullptr;
}

bool runGeneration(const GenerationRequest& request, std::int32_t& nTotal, double* pComputed,
                   double* pAcc)
{
    const GeneratorSettings& settings = generatorSettings();
    const GenerationSizes* pSizes = preparedGeneration();
    if (pSizes == nullptr || request.nGrid != pSizes->nGrid || request.dDt != pSizes->dDt
        || request.nOut != pSizes->nOut
        || paddingFor(request.dLowCut, request.dDt, settings) != pSizes->nPad
        || !requestIsUsable(request, nTotal))
        return false;

    if (nTotal <= 0)
        synthesiseInitialRecord(request, settings);
    for (std::int32_t nPass = 0; nPass < request.nIterations; ++nPass)
        runCorrectionPass(request, settings);
    nTotal += request.nIterations;

    const std::span<const double> output = outputRecord();
    std::copy(output.begin(), output.end(), pAcc);
    std::copy(buffers.vecComputed.begin(), buffers.vecComputed.end(), pComputed);
    return true;
}

void zpaWeights(std::span<double> weights, const double* pEnvelope, double dDt,
                const GeneratorSettings& settings)
{
    if (settings.dCorr < 1.0) {
        std::fill(weights.begin(), weights.end(), 1.0);
        return;
    }
    std::fill(weights.begin(), weights.end(), settings.dCorr);
    applyEnvelope(weights, dDt, pEnvelope, settings.dTrim);
    for (double& dWeight : weights)
        dWeight = std::min(dWeight, 1.0);
}

void spectralDensity(std::span<const double> frequencies, std::span<const double> target,
                     double dDamping, double dRecordDuration, std::span<double> density)
{
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double f = frequencies[i];
        const double dCycles = 2.0 * f * dRecordDuration;
        const double dSa = target[i] / std::numbers::pi;
        density[i] = dCycles > 1.0 ? dDamping * dSa * dSa / (2.0 * f * std::log(dCycles))
                                   : std::numeric_limits<double>::quiet_NaN();
    }
}

void densityOnFftGrid(std::span<const double> frequencies, std::span<const double> density,
                      std::span<const double> fftFrequencies, std::span<double> out)
{
    std::vector<double> vecNodeFrequencies;
    std::vector<double> vecNodeDensity;
    vecNodeFrequencies.reserve(frequencies.size());
    vecNodeDensity.reserve(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        if (std::isfinite(density[i]) && density[i] > 0.0) {
            vecNodeFrequencies.push_back(frequencies[i]);
            vecNodeDensity.push_back(density[i]);
        }
    }
    interpolateSpectrum(vecNodeFrequencies, vecNodeDensity, fftFrequencies, out, kInterpLogLog);
}

} // namespace accsyn
