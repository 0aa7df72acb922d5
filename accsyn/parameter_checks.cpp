#include "accsyn/parameter_checks.h"

#include "accsyn/generation_core.h"
#include "accsyn/messages.h"
#include "accsyn/module_state.h"
#include "accsyn/random.h"
#include "accsyn/spectrum_grid.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace accsyn {

namespace {

// Limits of the checks, in the units of the values they judge.
constexpr double kMinDamping = 0.005;
constexpr double kMaxDamping = 0.3;
constexpr double kLowestFirstFrequency = 0.1;   // Hz
constexpr double kHighestFirstFrequency = 1.0;  // Hz
constexpr double kLowestLastFrequency = 25.0;   // Hz
constexpr double kMinDuration = 5.0;            // s
constexpr double kMinTimeStep = 0.00001;        // s
constexpr double kMaxTimeStep = 0.01;           // s
// The longest duration: a record at the longest time step still fits the library's longest
// series.
const double kMaxDuration = floor6(static_cast<double>(kMaxGenerationSamples - 1) * kMaxTimeStep);
constexpr double kMinLowCut = 0.05;             // Hz
constexpr std::int32_t kMinIterations = 1;
constexpr std::int32_t kMaxIterations = 100;
constexpr double kHighestScaleMinimum = 2.0;    // Hz
constexpr double kLowestScaleMaximum = 10.0;    // Hz
// A value further from the last target value than this fraction of it ends the flat tail.
constexpr double kFlatTailTolerance = 1e-7;
// A seed from the clock is never below this.
constexpr std::uint64_t kLeastClockSeed = 12345;

// A real ceiling converted to a count by truncation, as the checks define it; values beyond
// the 32-bit range are held at its ends and NaN gives 0, so no conversion is undefined.
std::int32_t truncatedCount(double dValue)
{
    if (!(dValue == dValue))
        return 0;
    constexpr double dLow = std::numeric_limits<std::int32_t>::min();
    constexpr double dHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(dValue), dLow, dHigh));
}

// Below dLow becomes dLow, otherwise above dHigh becomes dHigh; true when the value changed.
// A value that is not a number is out of every range and becomes dLow, so that a field holding
// "nan" is refused like any other value out of range instead of passing every comparison.
template <typename T>
bool clampInto(T& value, T low, T high)
{
    if (!(value >= low)) {
        value = low;
        return true;
    }
    if (!(value <= high)) {
        value = high;
        return true;
    }
    return false;
}

ASY_ERROR* report(std::int32_t nCode, MessageId id)
{
    return reportMessage(nCode, id);
}

ASY_ERROR* report(std::int32_t nCode, MessageId id, double dArg1)
{
    return reportMessage(nCode, id, numberText(dArg1));
}

ASY_ERROR* report(std::int32_t nCode, MessageId id, double dArg1, double dArg2)
{
    return reportMessage(nCode, id, numberText(dArg1), numberText(dArg2));
}

// Readings of a steady nanosecond clock folded into [12345, 2^31 - 1], so that a seed is
// taken at the first reading instead of waiting for the clock to pass 12345.
std::uint64_t seedClockTicks()
{
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    const auto uNanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    constexpr std::uint64_t uSpan = (std::uint64_t{1} << 31) - 1 - kLeastClockSeed;
    return kLeastClockSeed + uNanoseconds % uSpan;
}

// A spectral acceleration the generator can work with: above zero and finite.
bool isPositiveValue(double dValue)
{
    return dValue > 0.0 && std::isfinite(dValue);
}

// The target validation after the damping, on a target whose nA (>= kMinTargetPoints) points are
// already rounded; pValues may be nullptr where only the frequencies are given.
ASY_ERROR* targetComplaint(std::int32_t nA, const double* pFrequencies, const double* pValues,
                           double dMaxFmax)
{
    // Every comparison is written so that NaN and infinity fail it: a target read from a file
    // holding "nan" or "inf" must be refused here, not turned into a record of NaN later.
    if (!(pFrequencies[0] > 0.0))
        return report(0, MessageId::FirstFrequencyPositive);
    if (pValues != nullptr && !isPositiveValue(pValues[0]))
        return report(0, MessageId::SpectralAccelerationPositive);
    for (std::int32_t i = 1; i < nA; ++i) {
        if (!(pFrequencies[i] > pFrequencies[i - 1]))
            return report(0, MessageId::FrequenciesAscending);
        if (pValues != nullptr && !isPositiveValue(pValues[i]))
            return report(0, MessageId::SpectralAccelerationPositive);
    }
    if (!(pFrequencies[0] >= kLowestFirstFrequency && pFrequencies[0] <= kHighestFirstFrequency))
        return report(0, MessageId::MinFrequencyRange, kLowestFirstFrequency, kHighestFirstFrequency);
    if (!(pFrequencies[nA - 1] >= kLowestLastFrequency && pFrequencies[nA - 1] <= dMaxFmax))
        return report(0, MessageId::MaxFrequencyRange, kLowestLastFrequency, dMaxFmax);
    return nullptr;
}

ASY_ERROR* reportTooFewPoints()
{
    return reportMessage(0, MessageId::PointCountAtLeast, integerText(kMinTargetPoints));
}

ASY_ERROR* reportDampingRange(std::int32_t nCode)
{
    return report(nCode, MessageId::DampingRange, kMinDamping * 100.0, kMaxDamping * 100.0);
}

bool isDampingInRange(double dDamping)
{
    return dDamping >= kMinDamping && dDamping <= kMaxDamping;
}

} // namespace

ASY_ERROR* validateTarget(std::int32_t nA, double& dDamping, double* pFrequencies, double* pValues,
                          double dMaxFmax)
{
    if (nA < kMinTargetPoints)
        return reportTooFewPoints();
    dDamping = round6(dDamping);
    for (std::int32_t i = 0; i < nA; ++i) {
        pFrequencies[i] = round6(pFrequencies[i]);
        pValues[i] = round6(pValues[i]);
    }
    if (!isDampingInRange(dDamping))
        return reportDampingRange(0);
    return targetComplaint(nA, pFrequencies, pValues, dMaxFmax);
}

ASY_ERROR* judgeTarget(std::int32_t nA, double dDamping, const double* pFrequencies,
                       const double* pValues, double dMaxFmax)
{
    if (nA < kMinTargetPoints)
        return reportTooFewPoints();
    if (!isDampingInRange(dDamping))
        return reportDampingRange(0);
    return targetComplaint(nA, pFrequencies, pValues, dMaxFmax);
}

double flatTailFrequency(std::int32_t nA, const double* pFrequencies, const double* pValues)
{
    const double dLast = pValues[nA - 1];
    for (std::int32_t i = nA - 2; i >= 1; --i)
        if (std::fabs(pValues[i] - dLast) > kFlatTailTolerance * dLast)
            return pFrequencies[i + 1];
    return pFrequencies[nA - 1];
}

ProposedParameters proposeParameters(std::int32_t nA, double dDamping, const double* pFrequencies,
                                     const double* pValues, const GeneratorSettings& settings,
                                     const std::function<std::uint64_t()>& clockTicks)
{
    ProposedParameters proposed;
    proposed.dFmin = std::max(settings.dFmin, pFrequencies[0]);
    proposed.dFmax = pFrequencies[nA - 1];
    // Neighbouring grid points differ by a factor of at most 1 + damping.
    proposed.nGrid = truncatedCount(
        std::ceil(std::log(proposed.dFmax / proposed.dFmin) / std::log(1.0 + dDamping)) + 1.0);
    proposed.nInterp = kInterpLinear;
    proposed.dTd = settings.dTd;
    proposed.envelope[0] = static_cast<double>(truncatedCount(settings.dShape));
    proposed.envelope[1] = kEnvelopeT1;
    proposed.envelope[2] = kEnvelopeT2;
    proposed.envelope[3] = kEnvelopePower;
    proposed.envelope[4] = kEnvelopeAlpha;
    proposed.envelope[5] = kEnvelopeEps;
    proposed.envelope[6] = kEnvelopeNu;
    proposed.dDt = settings.dDt;
    proposed.dCutoff = round6(std::min(flatTailFrequency(nA, pFrequencies, pValues),
                                       0.5 / proposed.dDt));
    proposed.dFftPeriod = proposed.dTd;
    proposed.dZpa = round6(pValues[nA - 1]);
    proposed.dLowCut = std::min(settings.dFlc, proposed.dFmin);
    proposed.nFlags = 3;
    proposed.nSeed = settings.nSeed > 0 ? settings.nSeed
                                        : clockSeed(clockTicks ? clockTicks : seedClockTicks);
    proposed.nIterations = settings.nNits;

    ModuleState& state = moduleState();
    state.envelope = {settings.dTd, kEnvelopeT1, kEnvelopeT2};
    state.dZpaReference = proposed.dZpa;
    CheckScale& scale = state.scale;
    scale.nMode = 0;
    scale.dMin = proposed.dFmin;
    scale.dMax = proposed.dFmax;
    scale.nCount = proposed.nGrid;
    scale.dSpacing = floor3(
        (std::pow(proposed.dFmax / proposed.dFmin, 1.0 / (proposed.nGrid - 1.0)) - 1.0) * 100.0);
    // The arrays of a user scale belong to the previous target.
    scale.nFilled = 0;
    return proposed;
}

ASY_ERROR* checkTargetSettings(std::int32_t nA, double dDamping, const double* pFrequencies,
                               std::int32_t& nGrid, double& dFmin, double& dFmax, double& dCutoff,
                               double& dLowCut, double dMaxFmax)
{
    if (!isDampingInRange(dDamping))
        return reportDampingRange(1);
    // The target is the one ASY_SET_PAR accepted; one that it would refuse (a caller's count
    // below the target's least, frequencies out of order) is refused before it is read.
    if (nA < kMinTargetPoints)
        return reportTooFewPoints();
    if (ASY_ERROR* pError = targetComplaint(nA, pFrequencies, nullptr, dMaxFmax))
        return pError;

    const double dLowestMin = std::max(pFrequencies[0], kLowestFirstFrequency);
    if (clampInto(dFmin, dLowestMin, kHighestFirstFrequency)) {
        if (dLowestMin == kHighestFirstFrequency)
            return report(3, MessageId::MinFrequencyEqual, dFmin);
        return report(3, MessageId::MinFrequencyRange, dLowestMin, kHighestFirstFrequency);
    }

    const double dHighestMax = pFrequencies[nA - 1];
    if (clampInto(dFmax, kLowestLastFrequency, dHighestMax)) {
        if (dHighestMax == kLowestLastFrequency)
            return report(4, MessageId::MaxFrequencyEqual, dFmax);
        return report(4, MessageId::MaxFrequencyRange, kLowestLastFrequency, dHighestMax);
    }

    // Neighbouring points may differ by a factor between 1 + damping/2 and 1 + 2 damping.
    const double dSpan = std::log(dFmax / dFmin);
    const std::int32_t nMin = truncatedCount(std::ceil(dSpan / std::log(1.0 + 2.0 * dDamping)) + 1.0);
    const std::int32_t nMax = truncatedCount(std::ceil(dSpan / std::log(1.0 + 0.5 * dDamping)) + 1.0);
    if (clampInto(nGrid, nMin, nMax))
        return reportMessage(2, MessageId::PointCountRange, integerText(nMin), integerText(nMax));

    if (!(dCutoff >= dFmin) || !std::isfinite(dCutoff))
        dCutoff = dFmin;
    if (!(dLowCut <= dFmin) || !std::isfinite(dLowCut))
        dLowCut = dFmin;
    return nullptr;
}

ASY_ERROR* checkEnvelopeSettings(double& dTd, double* pEnvelope, double& dFftPeriod)
{
    if (!(dTd >= kMinDuration)) {
        dTd = kMinDuration;
        return report(1, MessageId::DurationAtLeast, kMinDuration);
    }
    if (!(dTd <= kMaxDuration)) {
        dTd = kMaxDuration;
        return report(1, MessageId::DurationRange, kMinDuration, kMaxDuration);
    }

    const int nShape = envelopeShape(pEnvelope);
    if (nShape == 1 || nShape == 2) {
        EnvelopeReference& reference = moduleState().envelope;
        // The rise and the end of the strong part keep their place relative to the duration
        // unless the user moved them. No reference duration yet: nothing to keep.
        if (dTd != reference.dTd && reference.dTd > 0.0 && pEnvelope[1] == reference.dT1
            && pEnvelope[2] == reference.dT2) {
            pEnvelope[1] = round6(dTd * reference.dT1 / reference.dTd);
            pEnvelope[2] = round6(reference.dT2 / reference.dTd * dTd);
        }
        reference = {dTd, pEnvelope[1], pEnvelope[2]};

        if (clampInto(pEnvelope[1], 0.0, dTd))
            return report(3, MessageId::T1Range);
        if (clampInto(pEnvelope[2], pEnvelope[1], dTd))
            return report(4, MessageId::T2Range);
        if (nShape == 2) {
            if (clampInto(pEnvelope[3], 1.0, 5.0))
                return report(5, MessageId::PowerRange, 1.0, 5.0);
            if (clampInto(pEnvelope[4], 0.001, 1.0))
                return report(6, MessageId::AlphaRange, 0.001, 1.0);
        }
    } else if (nShape == 3) {
        if (clampInto(pEnvelope[5], 0.05, 0.9))
            return report(7, MessageId::EpsRange, 0.05, 0.9);
        if (clampInto(pEnvelope[6], 0.001, 0.5))
            return report(8, MessageId::NuRange, 0.001, 0.5);
    }

    if (!(dFftPeriod >= dTd) || !std::isfinite(dFftPeriod))
        dFftPeriod = dTd;
    return nullptr;
}

ASY_ERROR* checkGenerationSettings(std::int32_t nGrid, const double* pGridFrequencies, double dTd,
                                   double& dDt, double& dCutoff, double& dFftPeriod, double& dZpa,
                                   double& dLowCut, std::int32_t nFlags, std::int32_t& nSeed,
                                   std::int32_t& nIterations)
{
    // What the pages do not show comes first: the working grid and the duration the record is
    // sized from. Nothing is read from a grid of no points.
    if (nGrid < 1 || nGrid > kMaxGridPoints)
        return reportMessage(kWorkingGridCode, MessageId::GridPointCount, integerText(1),
                             integerText(kMaxGridPoints));
    if (!(pGridFrequencies[0] > 0.0 && std::isfinite(pGridFrequencies[0])))
        return report(kWorkingGridCode, MessageId::GridFrequencies);
    if (!std::isfinite(dTd))
        return reportRecordSize(kMinRecordSamples, kMaxGenerationSamples);

    if (clampInto(dDt, kMinTimeStep, kMaxTimeStep))
        return report(1, MessageId::TimeStepRange, kMinTimeStep, kMaxTimeStep);

    const double dFirst = pGridFrequencies[0];
    const double dNyquist = floor6(0.5 / dDt);
    if (clampInto(dCutoff, dFirst, dNyquist))
        return report(2, MessageId::CutoffRange, dFirst, dNyquist);

    if (!(dFftPeriod >= dTd)) {
        dFftPeriod = dTd;
        return report(3, MessageId::FftPeriodAtLeast, dTd);
    }

    // A disabled option is reset silently, so that it never blocks a generation.
    const double dReference = moduleState().dZpaReference;
    if (!(dZpa >= 0.5 * dReference && dZpa <= 2.0 * dReference)) {
        dZpa = dReference;
        if ((nFlags & 1) != 0)
            return report(4, MessageId::ZpaRange, 0.5 * dReference, 2.0 * dReference);
    }

    bool bLowCutClamped = false;
    if (!(dLowCut <= dFirst)) {
        dLowCut = dFirst;
        bLowCutClamped = true;
    }
    if (dLowCut < kMinLowCut) {
        dLowCut = kMinLowCut;
        bLowCutClamped = true;
    }
    if (bLowCutClamped && (nFlags & 2) != 0)
        return report(5, MessageId::LowCutRange, kMinLowCut, dFirst);

    if (nSeed <= 0) {
        nSeed = kFallbackSeed;
        return report(6, MessageId::SeedPositive);
    }

    if (clampInto(nIterations, kMinIterations, kMaxIterations))
        return reportMessage(7, MessageId::IterationsRange, integerText(kMinIterations),
                             integerText(kMaxIterations));
    return nullptr;
}

ASY_ERROR* reportRecordSize(std::int64_t nLeast, std::int64_t nMost)
{
    return reportMessage(kRecordSizeCode, MessageId::RecordSampleCount, integerText(nLeast),
                         integerText(nMost));
}

ASY_ERROR* checkScaleValues(double* pValues, std::int32_t nA, double dDamping,
                            const double* pFrequencies)
{
    if (clampInto(pValues[0], pFrequencies[0], kHighestScaleMinimum))
        return report(1, MessageId::MinFrequencyRange, pFrequencies[0], kHighestScaleMinimum);
    if (clampInto(pValues[1], kLowestScaleMaximum, pFrequencies[nA - 1]))
        return report(2, MessageId::MaxFrequencyRange, kLowestScaleMaximum, pFrequencies[nA - 1]);
    // From a quarter of to twice the damping, in percent.
    const double dLow = round6(dDamping * 0.25 * 100.0);
    const double dHigh = round6(dDamping * 2.0 * 100.0);
    if (clampInto(pValues[2], dLow, dHigh))
        return report(3, MessageId::SpacingRange, dLow, dHigh);
    return nullptr;
}

} // namespace accsyn
