#include "generation/synthesis_problem.h"

#include "generation/synthesis_refusal.h"
#include "ops/spectral_ordinates.h"
#include "ops/spectrum_calc_profiles.h"
#include "platform/fft/fft.h"
#include "platform/oscresp/oscillator_bank.h"
#include "platform/oscresp/work_team.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
// Sub-steps of the own filter per sample interval never exceed this (as the library caps its
// own); only a target frequency far above the sampling rate reaches it.
constexpr int kMaxOwnSubSteps = 4096;
// Oscillator sub-steps (about a nanosecond each) a thread should have before one more thread
// pays for its share of opening the parallel loop: a small problem stays on fewer threads,
// which matters most when the machine is busy and every thread of a team must be scheduled
// before the loop ends.
constexpr double kSubStepsPerThread = 65536.0;

// The filter coefficients of one step of angle fW (rad) at damping fZeta, fRoot = sqrt(1 - zeta^2).
struct CFilterStep {
    float fA = 0.0f;
    float fB = 0.0f;
    float fK = 0.0f;
};

CFilterStep filterStep(float fZeta, float fRoot, float fW)
{
    const float fE = static_cast<float>(std::exp(static_cast<double>(-fZeta * fW)));
    const float fWd = fRoot * fW;
    CFilterStep step;
    step.fA = 2.0f * fE * static_cast<float>(std::cos(static_cast<double>(fWd)));
    step.fB = -fE * fE;
    step.fK = -fE * static_cast<float>(std::sin(static_cast<double>(fWd))) / fWd;
    return step;
}

// The peak of the input plus the recursive filter's response over the record, with m filter
// steps per sample interval (n >= 2; a[0] is not used). Single precision throughout.
float sdofPeakResponse(const float* a, int n, const CFilterStep& s, int m)
{
    const float fM = static_cast<float>(m);
    float d = a[1] / fM;
    float c = a[1];
    float y1 = s.fK * a[1];
    float y2 = 0.0f;
    float fPeak = 0.0f;
    for (int i = 1; i + 1 < n; ++i) {
        const float dPrev = d;
        d = (a[i + 1] - a[i]) / fM;
        for (int j = 0; j < m; ++j) {
            c = c + d;
            float y = s.fA * y1 + s.fB * y2;
            if (j == 0)
                y += s.fK * (d - dPrev);
            fPeak = std::max(fPeak, std::fabs(c + y));
            y2 = y1;
            y1 = y;
        }
    }
    return fPeak;
}

// One step per sample while the time step is at most 10 / f; above, the sample interval is cut
// into m equal sub-steps.
float ownOrdinate(const float* a, int n, float fDt, float fFrequency, float fZeta, float fRoot)
{
    const float fMaxStep = 10.0f / fFrequency;
    if (fDt <= fMaxStep)
        return sdofPeakResponse(a, n, filterStep(fZeta, fRoot, (fDt * kTwoPi) * fFrequency), 1);
    const int m = std::clamp(static_cast<int>(fDt / fMaxStep + 1.0f - 0.00001f), 1, kMaxOwnSubSteps);
    const float h = fDt / static_cast<float>(m);
    return sdofPeakResponse(a, n, filterStep(fZeta, fRoot, kTwoPi * fFrequency * h), m);
}

} // namespace

struct CSynthesisProblem::CBuffers {
    std::vector<float> vecPrototype;  // the engine's copy of the prototype's samples
    std::vector<float> vecOutput;     // the synthesised signal
    std::vector<double> vecOutputWide; // its double copy for the library's routines
    std::vector<double> vecFrequency; // n/2 + 1 bin frequencies, Hz
    std::vector<double> vecPrototypeRe;
    std::vector<double> vecPrototypeIm;
    std::vector<double> vecWorkRe;
    std::vector<double> vecWorkIm;
    std::vector<ComplexValue> vecWork; // n values, the transforms' work buffer
    float fTimeStep = 0.0f;
    // Threads the ordinates keep busy (at least 1), when the caller leaves the choice to us.
    int nUsefulThreads = 1;
    int nLowBin = 0;                  // first bin of the band
    int nHighBin = 0;                 // the bin above the band
    // The library's path: every ordinate of every curve in target order, planned once.
    std::unique_ptr<COscillatorBank> pBank;
    std::vector<double> vecOrdinates;

    HalfSpectrum prototypeSpectrum()
    {
        return {static_cast<int>(vecFrequency.size()), vecFrequency.data(), vecPrototypeRe.data(), vecPrototypeIm.data()};
    }
    HalfSpectrum workSpectrum()
    {
        return {static_cast<int>(vecFrequency.size()), vecFrequency.data(), vecWorkRe.data(), vecWorkIm.data()};
    }
};

CSynthesisProblem::CSynthesisProblem() = default;

CSynthesisProblem::~CSynthesisProblem()
{
    release();
}

bool CSynthesisProblem::setup(const SampledSignal& prototype, const SynthesisCurveSet& targets)
{
    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    profiles.load();
    return setup(prototype, targets, profiles.find(QStringLiteral("varnik")));
}

bool CSynthesisProblem::setup(const SampledSignal& prototype, const SynthesisCurveSet& targets,
                              const CSpectrumCalcProfile& profile)
{
    release();
    if (prototype.samples == nullptr
        || detail::synthesisRefusal(prototype.count, prototype.timeStep, targets).eReason
            != detail::SynthesisRefusal::Reason::None)
        return false;

    const int n = prototype.count;
    const int nBins = n / 2 + 1;
    try {
        auto pNew = std::make_unique<CBuffers>();
        pNew->vecPrototype.assign(prototype.samples, prototype.samples + n);
        pNew->vecOutput.assign(n, 0.0f);
        pNew->vecFrequency.assign(nBins, 0.0);
        pNew->vecPrototypeRe.assign(nBins, 0.0);
        pNew->vecPrototypeIm.assign(nBins, 0.0);
        pNew->vecWorkRe.assign(nBins, 0.0);
        pNew->vecWorkIm.assign(nBins, 0.0);
        pNew->vecWork.assign(n, ComplexValue{});
        pNew->fTimeStep = prototype.timeStep;
        vecBinGains.assign(nBins, 0.0);

        // A curve's ordinates and frequencies are taken as far as both go.
        vecTargets.clear();
        vecResults.clear();
        std::vector<COscOrdinateRequest> vecRequests;
        const COscStepSettings settings = profile.stepSettings();
        double dSubSteps = 0.0;
        for (const SynthesisCurve& target : targets) {
            const std::size_t uPoints = std::min(target.vecX.size(), target.vecY.size());
            SynthesisCurve copy = target;
            copy.vecX.resize(uPoints);
            copy.vecY.resize(uPoints);
            SynthesisCurve result = copy;
            std::fill(result.vecY.begin(), result.vecY.end(), 0.0f);
            const float fZeta = copy.fDamping / 100.0f;
            for (const float fFrequency : copy.vecX) {
                vecRequests.push_back({ordinateKind(profile.algorithm()), fFrequency, fZeta});
                dSubSteps += static_cast<double>(n) * settings.subStepCount(fFrequency, prototype.timeStep);
            }
            vecTargets.push_back(std::move(copy));
            vecResults.push_back(std::move(result));
        }
        nAlgorithm = profile.algorithm();
        pNew->nUsefulThreads = static_cast<int>(std::clamp(dSubSteps / kSubStepsPerThread, 1.0, 4096.0));
        if (nAlgorithm != kOwnFilter) {
            pNew->vecOutputWide.assign(n, 0.0);
            pNew->vecOrdinates.assign(vecRequests.size(), 0.0);
            pNew->pBank = std::make_unique<COscillatorBank>(vecRequests, static_cast<double>(prototype.timeStep), settings);
        }

        nSampleCount = n;
        dTimeStep = prototype.timeStep;
        dDuration = n * dTimeStep;
        dMinFrequency = vecTargets.front().vecX.front();
        dMaxFrequency = vecTargets.front().vecX.back();
        const detail::SynthesisBand band = detail::synthesisBand(dMinFrequency, dMaxFrequency, n, dTimeStep);
        pNew->nHighBin = std::clamp(band.nHigh, 0, nBins);
        pNew->nLowBin = std::clamp(band.nLow, 0, pNew->nHighBin);
        nBandBins = pNew->nHighBin - pNew->nLowBin;
        pBuffers = std::move(pNew);
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    if (!transformPrototype(SampledSignal{n, prototype.timeStep, pBuffers->vecPrototype.data()})) {
        release();
        return false;
    }
    return true;
}

void CSynthesisProblem::setPrototype(const SampledSignal& signal)
{
    if (!pBuffers || signal.samples == nullptr || signal.count != nSampleCount)
        return;
    // Without memory for the transform the prototype's spectrum stays as it was.
    (void)transformPrototype(signal);
}

bool CSynthesisProblem::transformPrototype(const SampledSignal& signal)
{
    HalfSpectrum spectrum = pBuffers->prototypeSpectrum();
    try {
        realForwardFft(signal, spectrum, pBuffers->vecWork.data());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CSynthesisProblem::restartFromOutput()
{
    if (pBuffers)
        setPrototype(output());
}

void CSynthesisProblem::release()
{
    pBuffers.reset();
    std::vector<double>().swap(vecBinGains);
    SynthesisCurveSet().swap(vecTargets);
    SynthesisCurveSet().swap(vecResults);
    nBandBins = 0;
    nSampleCount = 0;
    TwiddleCache::clear();
}

bool CSynthesisProblem::isReady() const
{
    return pBuffers != nullptr;
}

SampledSignal CSynthesisProblem::output() const
{
    if (!pBuffers)
        return {};
    return {nSampleCount, pBuffers->fTimeStep, pBuffers->vecOutput.data()};
}

double CSynthesisProblem::objective(int nParamCount, const double* pGains)
{
    if (!pBuffers || nParamCount < 1 || pGains == nullptr)
        return std::numeric_limits<double>::infinity();
    try {
        synthesise(nParamCount, pGains);
    } catch (const std::bad_alloc&) {
        // The transform of a length other than a power of two takes work arrays of its own;
        // without them this point cannot be judged and counts as no improvement.
        return std::numeric_limits<double>::infinity();
    }
    computeResults();
    return misfit();
}

void CSynthesisProblem::synthesise(int nParamCount, const double* pGains)
{
    CBuffers& b = *pBuffers;
    const int nLow = b.nLowBin;
    const int nHigh = b.nHighBin;
    const int nBins = static_cast<int>(b.vecFrequency.size());

    // Groups of adjacent bins share a gain; the last gain also covers the bins left over at the
    // top of the band.
    const int nPerGroup = std::max(1, nBandBins / nParamCount);
    for (int k = nLow; k < nHigh; ++k)
        vecBinGains[k] = pGains[std::min((k - nLow) / nPerGroup, nParamCount - 1)];

    // The mean stays; everything outside the band goes.
    std::fill(b.vecWorkRe.begin(), b.vecWorkRe.end(), 0.0);
    std::fill(b.vecWorkIm.begin(), b.vecWorkIm.end(), 0.0);
    b.vecWorkRe[0] = b.vecPrototypeRe[0];
    b.vecWorkIm[0] = b.vecPrototypeIm[0];
    for (int k = std::max(nLow, 1); k < nHigh && k < nBins; ++k) {
        b.vecWorkRe[k] = b.vecPrototypeRe[k] * vecBinGains[k];
        b.vecWorkIm[k] = b.vecPrototypeIm[k] * vecBinGains[k];
    }
    SampledSignal out{nSampleCount, b.fTimeStep, b.vecOutput.data()};
    realInverseFft(b.workSpectrum(), out, b.vecWork.data());

    // One second of samples rises from 0 at both ends.
    float* pOut = b.vecOutput.data();
    const int n = nSampleCount;
    const int nTaper = static_cast<int>(std::min<float>(std::trunc(1.0f / b.fTimeStep), static_cast<float>(n)));
    for (int k = 0; k < nTaper; ++k) {
        const float fAngle = static_cast<float>(k) * b.fTimeStep * kHalfPi;
        const float w = static_cast<float>(std::sin(static_cast<double>(fAngle)));
        pOut[k] *= w;
        pOut[n - 1 - k] *= w;
    }
}

void CSynthesisProblem::computeResults()
{
    CBuffers& b = *pBuffers;
    const int n = nSampleCount;
    const int nTeam = nThreads > 0 ? nThreads : std::min(CWorkTeam::defaultTeamSize(), b.nUsefulThreads);
    if (nAlgorithm != kOwnFilter) {
        std::copy(b.vecOutput.begin(), b.vecOutput.end(), b.vecOutputWide.begin());
        b.pBank->run(b.vecOutputWide.data(), n, b.vecOrdinates.data(), nTeam);
        std::size_t uNext = 0;
        for (SynthesisCurve& result : vecResults)
            for (float& fOrdinate : result.vecY)
                fOrdinate = static_cast<float>(b.vecOrdinates[uNext++]);
        return;
    }
    const float* a = b.vecOutput.data();
    const float fDt = b.fTimeStep;
    for (SynthesisCurve& result : vecResults) {
        const float fZeta = result.fDamping / 100.0f;
        const float fRoot = std::sqrt(1.0f - fZeta * fZeta);
        const int m = static_cast<int>(result.vecX.size());
        const float* pF = result.vecX.data();
        float* pY = result.vecY.data();
        // Each frequency writes only its own ordinate.
        CWorkTeam::shared().run(m, nTeam, [&](int k) { pY[k] = ownOrdinate(a, n, fDt, pF[k], fZeta, fRoot); });
    }
}

double CSynthesisProblem::misfit() const
{
    double dSum = 0.0;
    long long nPoints = 0;
    for (std::size_t i = 0; i < vecTargets.size(); ++i) {
        const std::vector<float>& vecTarget = vecTargets[i].vecY;
        const std::vector<float>& vecResult = vecResults[i].vecY;
        for (std::size_t j = 0; j < vecTarget.size(); ++j) {
            const float fDifference = vecTarget[j] - vecResult[j];
            dSum += static_cast<double>(fDifference * fDifference);
        }
        nPoints += static_cast<long long>(vecTarget.size());
    }
    return nPoints > 0 ? std::sqrt(dSum / static_cast<double>(nPoints)) : 0.0;
}
