#include "generation/synthesis_check.h"

#include "generation/synthesis_refusal.h"
#include "io/message_format.h"
#include "ops/accelerogram_samples.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kStrNoTargetPoint = 26350;
constexpr unsigned kStrBandTooLow = 26351;
constexpr unsigned kStrBandTooHigh = 26352;
constexpr unsigned kStrPrototypeTooShort = 26353;
constexpr unsigned kStrTooFewPoints = 26354;
constexpr unsigned kStrStepNotPositive = 26355;
constexpr unsigned kStrFrequencyNotPositive = 26356;
constexpr unsigned kStrDampingOutOfRange = 26357;
constexpr unsigned kStrFrequenciesFall = 26358;
// Relative rounding of a band limit given in single precision.
constexpr double kBandTolerance = 1e-6;

QString refusalText(const detail::SynthesisRefusal& refusal, const SynthesisCurveSet& targets)
{
    using Reason = detail::SynthesisRefusal::Reason;
    const QString strCurve =
        refusal.nCurve >= 0 && refusal.nCurve < static_cast<int>(targets.size()) ? targets[refusal.nCurve].strName : QString();
    switch (refusal.eReason) {
    case Reason::None:
        return {};
    case Reason::TooFewPoints:
        return formatStringId(kStrTooFewPoints, refusal.nCount);
    case Reason::StepNotPositive:
        return formatStringId(kStrStepNotPositive);
    case Reason::TooShort:
        return formatStringId(kStrPrototypeTooShort, refusal.dDuration);
    case Reason::NoTargetPoint:
        return formatStringId(kStrNoTargetPoint);
    case Reason::FrequencyNotPositive:
        return formatStringId(kStrFrequencyNotPositive, strCurve, refusal.dValue);
    case Reason::DampingOutOfRange:
        return formatStringId(kStrDampingOutOfRange, strCurve, refusal.dValue);
    case Reason::FrequenciesFall:
        return formatStringId(kStrFrequenciesFall, strCurve);
    case Reason::BandTooLow:
        return formatStringId(kStrBandTooLow, refusal.dValue, refusal.dDuration, refusal.dBandLow, refusal.dBandHigh);
    case Reason::BandTooHigh:
        return formatStringId(kStrBandTooHigh, refusal.dValue, refusal.dDuration, refusal.dBandLow, refusal.dBandHigh);
    }
    return {};
}

} // namespace

namespace detail {

SynthesisRefusal synthesisRefusal(int nCount, double dTimeStep, const SynthesisCurveSet& targets)
{
    using Reason = SynthesisRefusal::Reason;
    SynthesisRefusal refusal;
    refusal.nCount = nCount;
    if (nCount < 2) {
        refusal.eReason = Reason::TooFewPoints;
        return refusal;
    }
    if (!(dTimeStep > 0.0) || !std::isfinite(dTimeStep)) {
        refusal.eReason = Reason::StepNotPositive;
        return refusal;
    }
    const double dDuration = nCount * dTimeStep;
    refusal.dDuration = dDuration;
    // The taper takes one second of samples at each end.
    if (dDuration < 1.0) {
        refusal.eReason = Reason::TooShort;
        return refusal;
    }
    if (targets.empty() || targets.front().vecX.empty()) {
        refusal.eReason = Reason::NoTargetPoint;
        return refusal;
    }
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        const SynthesisCurve& curve = targets[i];
        refusal.nCurve = i;
        if (!(curve.fDamping >= 0.0f && curve.fDamping < 100.0f)) {
            refusal.eReason = Reason::DampingOutOfRange;
            refusal.dValue = curve.fDamping;
            return refusal;
        }
        for (const float fFrequency : curve.vecX) {
            if (!(fFrequency > 0.0f) || !std::isfinite(fFrequency)) {
                refusal.eReason = Reason::FrequencyNotPositive;
                refusal.dValue = fFrequency;
                return refusal;
            }
        }
    }
    const SynthesisCurve& band = targets.front();
    refusal.nCurve = 0;
    if (band.vecX.back() < band.vecX.front()) {
        refusal.eReason = Reason::FrequenciesFall;
        return refusal;
    }
    // The band must lie on the prototype's bins: its lowest bin k = trunc(fMin / df) - 1 at
    // least 0, the bin above it trunc(fMax / df) at most n/2 (df = 1 / duration). A lowest
    // frequency of 1 / duration that single precision put a hair below it is taken: the engine
    // then starts the band at bin 0.
    const SynthesisBand bins = synthesisBand(band.vecX.front(), band.vecX.back(), nCount, dTimeStep);
    refusal.dBandLow = 1.0 / dDuration;
    refusal.dBandHigh = (nCount / 2 + 1) / dDuration;
    if (band.vecX.front() * dDuration < 1.0 - kBandTolerance) {
        refusal.eReason = Reason::BandTooLow;
        refusal.dValue = band.vecX.front();
        return refusal;
    }
    if (bins.nHigh >= nCount / 2 + 1) {
        refusal.eReason = Reason::BandTooHigh;
        refusal.dValue = band.vecX.back();
        return refusal;
    }
    refusal.nCurve = -1;
    return refusal;
}

SynthesisBand synthesisBand(double dMinFrequency, double dMaxFrequency, int nCount, double dTimeStep)
{
    const double dBinWidth = 1.0 / (nCount * dTimeStep);
    const auto bin = [nCount](double dBin) {
        return std::isnan(dBin) ? -1 : static_cast<int>(std::clamp(std::trunc(dBin), -1.0, nCount + 1.0));
    };
    SynthesisBand band;
    band.nHigh = bin(dMaxFrequency / dBinWidth);
    band.nLow = std::max(-1, bin(dMinFrequency / dBinWidth) - 1);
    return band;
}

} // namespace detail

QString checkSynthesisProblem(const SampledSignal& prototype, const SynthesisCurveSet& targets)
{
    return refusalText(detail::synthesisRefusal(prototype.count, prototype.timeStep, targets), targets);
}

QString checkSynthesisProblem(const float* pTimes, int nCount, const SynthesisCurveSet& targets)
{
    // The record's own step counts (its duration over its number of steps), as the prototype
    // takes it: the engine takes the record as sampled at it, as the imports do when they accept
    // a step that varies by a few per cent.
    const auto fTimeStep = static_cast<float>(accelerogramStep(pTimes, nCount));
    return checkSynthesisProblem(SampledSignal{nCount, fTimeStep, nullptr}, targets);
}
