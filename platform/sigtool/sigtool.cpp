#include "platform/sigtool/sigtool.h"

#include "accsyn/high_pass_filter.h"
#include "accsyn/motion_step.h"
#include "accsyn/record_finishing.h"
#include "platform/fft/fft.h"
#include "platform/fft/scratch_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

enum FilterError {
    kFilterOk = 0,
    kTooFewSamples = 1,
    kBadTimeStep = 2,
    kNoCut = 3,
    kBadPasses = 4,
    kBadPadFactor = 5,
    kBadPadDuration = 6,
    kOverCapacity = 7,
    kNullArgument = 8,
    kNoMemory = 9,
};

// The transform above this length would need more than 16 GiB of work values.
constexpr double kLargestTransform = 1073741824.0; // 2^30

// The shortest pulse that joins a low-cut record to the filter's response at either end, s: the
// prefix pulse's default, as the generator's pre-event pulse lasts. A prefix or tail shorter
// than this (none included) leaves no room for a gentle pulse; the pulse then lies over it and
// the record's first or last seconds.
constexpr double kShortestRestPulse = 2.0;

struct FilterSide {
    double dCut;   // Hz; not above 0: the side is off
    int nPasses;
    bool bLowCut;

    bool enabled() const { return dCut > 0.0; }

    // Eighth-order Butterworth-like magnitude, raised to the pass count.
    double gain(double dFrequency) const
    {
        if (bLowCut && dFrequency <= 0.0)
            return 0.0;
        const double dRatio = bLowCut ? dCut / dFrequency : dFrequency / dCut;
        const double dRatio2 = dRatio * dRatio;
        const double dRatio4 = dRatio2 * dRatio2;
        const double dOnePass = 1.0 / (1.0 + dRatio4 * dRatio4);
        double dGain = 1.0;
        for (int i = 0; i < nPasses; ++i)
            dGain *= dOnePass;
        return dGain;
    }
};

bool passesValid(int nPasses)
{
    return nPasses >= 1 && nPasses <= 8;
}

// Zeros a sample count of round(duration / dt); -1 when that is no count at all.
std::int64_t padCount(double dDuration, double dDt)
{
    const double dCount = std::round(dDuration / dDt);
    return dCount <= kLargestTransform ? static_cast<std::int64_t>(dCount) : -1;
}

// The samples of a pulse at one end of the filtered record of nCount samples: the duration kept
// there (nKept samples), or kShortestRestPulse when that is shorter, at most the whole record but
// its last sample. The count of the shortest pulse is held to the record in double: a step of
// 1e-30 s asks for 2e30 samples, which no integer holds.
std::int64_t restPulseCount(std::int64_t nKept, std::int64_t nCount, double dDt)
{
    const double dShortest = std::min(std::ceil(kShortestRestPulse / dDt), static_cast<double>(nCount));
    const auto nShortest = static_cast<std::int64_t>(dShortest);
    return std::min(std::max({nKept, nShortest, std::int64_t{3}}), nCount - 1);
}

// The velocity and displacement of the filter's whole response (the nTransform packed samples of
// pPairs, one period of a circular record) at the first of the nKept samples kept from nFirst
// on, integrated from rest at the middle of the samples thrown away (after the kept part, round
// to before it): the point farthest from the record, where the response has died away.
accsyn::MotionState responseMotionAt(const ComplexValue* pPairs, std::size_t nTransform, std::size_t nFirst,
                                     std::size_t nKept, double dDt)
{
    const std::size_t nOrigin = (nFirst + nKept + (nTransform - nKept) / 2) % nTransform;
    std::vector<double> vecBefore((nFirst + nTransform - nOrigin) % nTransform + 1);
    const std::size_t nToEnd = std::min(vecBefore.size(), nTransform - nOrigin);
    unpackRealSamples(pPairs, nToEnd, nOrigin, vecBefore.data());
    unpackRealSamples(pPairs, vecBefore.size() - nToEnd, 0, vecBefore.data() + nToEnd);
    return accsyn::endMotion(vecBefore.data(), vecBefore.size(), dDt);
}

// Joins the kept part of a low-cut response to the filter's whole response and brings it to rest
// at its end. Integrated from rest at its first sample, the kept part alone misses the motion
// the response had gathered before it (start, its velocity and displacement there); a record
// merely brought to rest at its end would carry that lack as a constant velocity error across
// the whole record. So two pulses, each starting and ending at 0, are added: over the prefix
// (or the first kShortestRestPulse) one that takes a body at rest to the motion the whole
// response has at the pulse's end, so that the record follows the whole response from there on;
// and over the tail (or the last kShortestRestPulse) a rest pulse reversed in time, which takes
// the motion at the end to 0. Both are integrated as INTG_VU integrates; on a short record they
// may overlap, and the end is still at rest.
void joinFilteredToResponse(std::vector<double>& vecRecord, const accsyn::MotionState& start, std::int64_t nPrefix,
                            std::int64_t nTail, double dDt)
{
    const auto nCount = static_cast<std::int64_t>(vecRecord.size());
    // The response's velocity stays as it was at the record's start over the start pulse, and
    // moves its displacement on over the pulse's steps.
    const std::int64_t nStart = restPulseCount(nPrefix, nCount, dDt);
    std::vector<double> vecPulse(static_cast<std::size_t>(nStart));
    accsyn::restPulse(vecPulse, start.dVelocity,
                      start.dDisplacement + start.dVelocity * static_cast<double>(nStart) * dDt, 0.0, dDt);
    for (std::size_t k = 0; k < vecPulse.size(); ++k)
        vecRecord[k] += vecPulse[k];

    // A pulse q over τ, reversed in time to end at the record's last sample, changes the end
    // velocity by the integral of q and the end displacement by τ times it less the displacement
    // q itself reaches.
    const accsyn::MotionState end = accsyn::endMotion(vecRecord.data(), vecRecord.size(), dDt);
    const std::int64_t nEnd = restPulseCount(nTail, nCount, dDt);
    vecPulse.assign(static_cast<std::size_t>(nEnd), 0.0);
    accsyn::restPulse(vecPulse, -end.dVelocity,
                      end.dDisplacement - end.dVelocity * static_cast<double>(nEnd) * dDt, 0.0, dDt);
    const std::size_t nLast = vecRecord.size() - 1;
    for (std::size_t k = 0; k < vecPulse.size(); ++k)
        vecRecord[nLast - k] += vecPulse[k];
}

int filterRecord(const FilterSide& low, const FilterSide& high, double dPadFactor, double dPrep, double dPost, int nIn,
                 int& nOut, double dDt, const float* pIn, float* pOut)
{
    if (nIn < 4)
        return kTooFewSamples;
    if (!(dDt > 0.0) || !std::isfinite(dDt))
        return kBadTimeStep;
    if (!low.enabled() && !high.enabled())
        return kNoCut;
    if (!passesValid(low.nPasses) || !passesValid(high.nPasses))
        return kBadPasses;
    if (!(dPadFactor > 0.0))
        return kBadPadFactor;
    if (!(dPrep >= 0.0) || !(dPost >= 0.0) || !std::isfinite(dPrep) || !std::isfinite(dPost))
        return kBadPadDuration;

    const std::int64_t nPre = padCount(dPrep, dDt);
    const std::int64_t nPost = padCount(dPost, dDt);
    if (nPre < 0 || nPost < 0)
        return kOverCapacity;
    const std::int64_t nPadded = nPre + nIn + nPost;
    if (nPadded > nOut)
        return kOverCapacity;
    // The filter's response reaches beyond the prefix and the tail: the record is filtered with
    // the reach of each side in use on both sides, so that the part kept is the filter's whole
    // response there. A reach beyond the kept length is that of a cut below the record's own
    // frequencies; it is held to that length, which bounds the transform whatever XPAD is.
    double dReach = 0.0;
    if (low.enabled())
        dReach = std::max(dReach, accsyn::filterReach(low.nPasses, dPadFactor, low.dCut, dDt));
    if (high.enabled())
        dReach = std::max(dReach, accsyn::filterReach(high.nPasses, dPadFactor, high.dCut, dDt));
    const auto nReach = static_cast<std::int64_t>(std::min(dReach, static_cast<double>(nPadded)));
    const std::int64_t nBefore = std::max(nPre, nReach);
    const std::int64_t nAfter = std::max(nPost, nReach);
    const auto dLeast = static_cast<double>(nBefore + nIn + nAfter);
    if (dLeast > kLargestTransform)
        return kNoMemory;
    std::size_t nTransform = 1;
    while (static_cast<double>(nTransform) < dLeast)
        nTransform *= 2;

    // The padded record as pairs of samples, and its bins 0 .. N/2. Nothing is written to out
    // before the last step, so a failure leaves it as it was.
    const std::size_t nHalf = nTransform / 2;
    try {
        std::vector<double> vecKept(static_cast<std::size_t>(nPadded));
        CScratchValues scratch(2 * nHalf + 1);
        ComplexValue* pPairs = scratch.data();
        ComplexValue* pSpectrum = pPairs + nHalf;
        std::fill(pPairs, pPairs + nHalf, ComplexValue{0.0, 0.0});
        packRealSamples(pIn, static_cast<std::size_t>(nIn), static_cast<std::size_t>(nBefore), pPairs);
        packedRealFft(pPairs, static_cast<int>(nHalf), pSpectrum);
        // A real gain keeps the spectrum that of a real record, and keeps its phase.
        const double dDf = 1.0 / (static_cast<double>(nTransform) * dDt);
        for (std::size_t k = 0; k <= nHalf; ++k) {
            const double dFrequency = static_cast<double>(k) * dDf;
            double dGain = 1.0;
            if (low.enabled())
                dGain *= low.gain(dFrequency);
            if (high.enabled())
                dGain *= high.gain(dFrequency);
            pSpectrum[k].re *= dGain;
            pSpectrum[k].im *= dGain;
        }
        packedRealInverseFft(pSpectrum, static_cast<int>(nHalf), pPairs);
        const auto nStart = static_cast<std::size_t>(nBefore - nPre);
        unpackRealSamples(pPairs, vecKept.size(), nStart, vecKept.data());
        // A low cut takes the record's lowest frequencies out, and with them its drift; the
        // part kept is joined to the filter's whole response, whose motion at the part's start
        // comes from the samples before it, and brought to rest at its end, whatever prefix and
        // tail it keeps. A high cut alone keeps the record's own low frequencies, and its
        // velocity and displacement.
        if (low.enabled()) {
            const accsyn::MotionState start = responseMotionAt(pPairs, nTransform, nStart, vecKept.size(), dDt);
            joinFilteredToResponse(vecKept, start, nPre, nPost, dDt);
        }
        for (std::size_t i = 0; i < vecKept.size(); ++i)
            pOut[i] = static_cast<float>(vecKept[i]);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    nOut = static_cast<int>(nPadded);
    return kFilterOk;
}

} // namespace

extern "C" void INTG_VU(const int* n, const float* dt, const float* a, float* v, float* d, const int* wantV,
                        const int* wantD)
{
    if (n == nullptr || dt == nullptr || a == nullptr || wantV == nullptr || wantD == nullptr || *n < 1)
        return;
    float* pVelocity = *wantV != 0 ? v : nullptr;
    float* pDisplacement = *wantD != 0 ? d : nullptr;
    const double dDt = *dt;
    accsyn::MotionState motion;
    if (pVelocity)
        pVelocity[0] = 0.0f;
    if (pDisplacement)
        pDisplacement[0] = 0.0f;
    for (int i = 0; i + 1 < *n; ++i) {
        accsyn::advanceMotion(motion, a[i], a[i + 1], dDt);
        if (pVelocity)
            pVelocity[i + 1] = static_cast<float>(motion.dVelocity);
        if (pDisplacement)
            pDisplacement[i + 1] = static_cast<float>(motion.dDisplacement);
    }
}

extern "C" void FLTR(const float* lowCut, const int* lowPasses, const float* highCut, const int* highPasses,
                     const float* xpad, const float* tPrep, const float* tPost, const int* nIn, int* nOut,
                     const float* dt, const float* in, float* out, int* err)
{
    if (err == nullptr)
        return;
    if (lowCut == nullptr || lowPasses == nullptr || highCut == nullptr || highPasses == nullptr || xpad == nullptr
        || tPrep == nullptr || tPost == nullptr || nIn == nullptr || nOut == nullptr || dt == nullptr || in == nullptr
        || out == nullptr) {
        *err = kNullArgument;
        return;
    }
    const FilterSide low{*lowCut, *lowPasses, true};
    const FilterSide high{*highCut, *highPasses, false};
    *err = filterRecord(low, high, *xpad, *tPrep, *tPost, *nIn, *nOut, *dt, in, out);
}

extern "C" void DECIMT(const int* n, const int* N, const float* in, float* out, int* err)
{
    if (err == nullptr)
        return;
    if (n == nullptr || N == nullptr || in == nullptr || out == nullptr) {
        *err = 3;
        return;
    }
    if (*n < 1) {
        *err = 1;
        return;
    }
    if (*N < 1) {
        *err = 2;
        return;
    }
    const int nKept = (*n - 1) / *N + 1;
    for (int k = 0; k < nKept; ++k)
        out[k] = in[static_cast<std::int64_t>(k) * *N];
    *err = 0;
}
