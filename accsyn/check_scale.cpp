/*
 * Builds the user check scale and fills the INFO block, both held in moduleState(). setCheckScale
 * validates the target and the requested minimum, maximum and spacing. It then lays a logarithmic
 * grid into the scale's vectors, interpolates the target onto it and zeroes the computed values.
 * fillInfo evaluates the record's response spectrum on a user scale that has been built, and
 * otherwise uses the caller's working grid as given. The slots hand out addresses of these
 * buffers, so a later setCheckScale or fillInfo that grows them, or releaseCheckScale, can move or
 * empty what they point to.
 */
#include "accsyn/check_scale.h"

#include "accsyn/comparison_statistics.h"
#include "accsyn/generation_core.h"
#include "accsyn/module_state.h"
#include "accsyn/oscillator.h"
#include "accsyn/parameter_checks.h"
#include "accsyn/messages.h"
#include "accsyn/settings_file.h"
#include "accsyn/spectrum_grid.h"

#include <algorithm>
#include <cmath>

namespace accsyn {

namespace {

// INFO slots are integers wide enough for an address; the pointer is converted as it is, so the
// caller can cast it back.
template <typename T>
intptr_t slotOf(const T* pAddress)
{
    return reinterpret_cast<intptr_t>(pAddress);
}

// What INFO reads is there to be read and gives numbers: a working grid of 1 to kMaxGridPoints
// points and, where it is read, a record of at least one sample, a finite step and damping.
bool infoInputsUsable(std::int32_t nGrid, double dDamping, const double* pGridFrequencies,
                      const double* pGridTarget, const double* pGridComputed, std::int32_t nOut,
                      double dDt, const double* pAcc, bool bUserScale)
{
    if (nGrid < 1 || nGrid > kMaxGridPoints)
        return false;
    // On a user scale the caller's grid arrays are not read at all, so only what responseSpectrum
    // needs is checked here: the record, the step and the damping.
    if (bUserScale)
        return nOut >= 1 && dDt > 0.0 && std::isfinite(dDt) && std::isfinite(dDamping)
               && allFinite(pAcc, nOut);
    return allFinite(pGridFrequencies, nGrid) && allFinite(pGridTarget, nGrid)
           && allFinite(pGridComputed, nGrid);
}

} // namespace

ASY_ERROR* setCheckScale(std::int32_t nMode, double* pValues, std::int32_t nA, double dDamping,
                         const double* pFrequencies, const double* pTargetValues,
                         std::int32_t nInterp)
{
    CheckScale& scale = moduleState().scale;
    // The mode is stored before any check. After a refused setting, a non-zero mode still makes
    // fillInfo use the previously built scale, or the working grid when none was built.
    scale.nMode = nMode;
    if (nMode == 0)
        return nullptr;
    // The target is the one ASY_SET_PAR accepted; any other is refused before it is read.
    if (ASY_ERROR* pError = judgeTarget(nA, dDamping, pFrequencies, pTargetValues,
                                        generatorSettings().dMaxFmax))
        return pError;
    if (ASY_ERROR* pError = checkScaleValues(pValues, nA, dDamping, pFrequencies))
        return pError;

    // The number of points needed so that neighbours are at most the requested spacing apart: 0.1
    // to 100 Hz at 10 % gives ceil(ln 1000 / ln 1.1) + 1 = ceil(72.48) + 1 = 74.
    const double dCount =
        std::ceil(std::log(pValues[1] / pValues[0]) / std::log(1.0 + pValues[2] / 100.0)) + 1.0;
    // Written negated so that a NaN count fails too. The message quotes a spacing range derived
    // from the damping: 0.05 gives 1.25 to 10 %.
    if (!(dCount >= 2.0 && dCount <= static_cast<double>(kMaxGridPoints)))
        return reportMessage(3, MessageId::SpacingRange, numberText(round6(dDamping * 25.0)),
                             numberText(round6(dDamping * 200.0)));
    const auto nCount = static_cast<std::int32_t>(dCount);
    const auto nSize = static_cast<std::size_t>(nCount);
    // The three vectors only grow and are resized together; a smaller scale reuses their front
    // part, which is why every span is cut to nSize.
    if (scale.vecFrequencies.size() < nSize) {
        scale.vecFrequencies.resize(nSize);
        scale.vecTarget.resize(nSize);
        scale.vecComputed.resize(nSize);
    }
    const std::span<double> frequencies(scale.vecFrequencies.data(), nSize);
    logGrid(frequencies, pValues[0], pValues[1]);
    const auto nTarget = static_cast<std::size_t>(nA);
    interpolateSpectrum({pFrequencies, nTarget}, {pTargetValues, nTarget}, frequencies,
                        {scale.vecTarget.data(), nSize}, nInterp);
    std::fill_n(scale.vecComputed.begin(), nSize, 0.0);

    // Stored only after every check passed, so a refused setting keeps the previous scale and its
    // values.
    scale.dMin = pValues[0];
    scale.dMax = pValues[1];
    scale.dSpacing = pValues[2];
    scale.nCount = nCount;
    scale.nFilled = nCount;
    return nullptr;
}

void getCheckScale(std::int32_t& nMode, double* pValues)
{
    const CheckScale& scale = moduleState().scale;
    nMode = scale.nMode;
    pValues[0] = scale.dMin;
    pValues[1] = scale.dMax;
    pValues[2] = scale.dSpacing;
}

void fillInfo(std::int32_t nGrid, double dDamping, const double* pGridFrequencies,
              const double* pGridTarget, const double* pGridComputed, std::int32_t nOut,
              double dDt, const double* pAcc, intptr_t* pInfo)
{
    ModuleState& state = moduleState();
    CheckScale& scale = state.scale;
    InfoOutputs& info = state.info;
    // nFilled is 0 until a scale is built and again after releaseCheckScale.
    const bool bUserScale = scale.nMode != 0 && scale.nFilled > 0;
    // Unusable input returns before pInfo is touched, so the slots keep what an earlier call
    // wrote.
    if (!infoInputsUsable(nGrid, dDamping, pGridFrequencies, pGridTarget, pGridComputed, nOut, dDt,
                          pAcc, bUserScale))
        return;

    const double* pFrequencies = pGridFrequencies;
    const double* pTarget = pGridTarget;
    const double* pComputed = pGridComputed;
    std::int32_t nCount = nGrid;
    if (bUserScale) {
        nCount = scale.nFilled;
        const auto nSize = static_cast<std::size_t>(nCount);
        // Replaces the zeros set by setCheckScale with the record's spectrum at each frequency of
        // the scale.
        responseSpectrum({pAcc, static_cast<std::size_t>(nOut)}, dDt, dDamping,
                         {scale.vecFrequencies.data(), nSize}, {scale.vecComputed.data(), nSize});
        pFrequencies = scale.vecFrequencies.data();
        pTarget = scale.vecTarget.data();
        pComputed = scale.vecComputed.data();
    }

    const auto nSize = static_cast<std::size_t>(nCount);
    // Grows only; its storage may move when it does, which changes the address given in slot 4.
    if (info.vecDeviations.size() < nSize)
        info.vecDeviations.resize(nSize);
    const std::span<const double> frequencies(pFrequencies, nSize);
    const ComparisonStatistics statistics =
        compareSpectra(frequencies, {pTarget, nSize}, {pComputed, nSize},
                       {info.vecDeviations.data(), nSize});
    formatRangeText(frequencies, statistics.dGridRatio, info.rangeText);
    formatStatisticsText(statistics, info.statisticsText);

    pInfo[0] = nCount;
    pInfo[1] = slotOf(pFrequencies);
    pInfo[2] = slotOf(pTarget);
    pInfo[3] = slotOf(pComputed);
    pInfo[4] = slotOf(info.vecDeviations.data());
    pInfo[5] = slotOf(info.rangeText.data());
    pInfo[6] = slotOf(info.statisticsText.data());
}

void releaseCheckScale()
{
    ModuleState& state = moduleState();
    state.scale.vecFrequencies = {};
    state.scale.vecTarget = {};
    state.scale.vecComputed = {};
    // With nFilled at 0, fillInfo falls back to the working grid even while the mode is non-zero.
    state.scale.nFilled = 0;
    state.info.vecDeviations = {};
}

} // namespace accsyn
