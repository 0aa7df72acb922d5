#include "platform/sigtool/sigtool.h"

#include "accsyn/high_pass_filter.h"
#include "accsyn/record_finishing.h"
#include "platform/fft/fft.h"
#include "platform/fft/scratch_values.h"
#include "platform/sigtool/motion_step.h"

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

// The shortest pulse that brings a low-cut record to rest, s: the prefix pulse's default, as
// the generator's pre-event pulse lasts. A prefix shorter than this (none included) leaves no
// room for a gentle pulse; the pulse then lies over the prefix and the record's first seconds.
// It carries what the filter's response left outside the record (a few mm/s on a strong-motion
// record of 0.45 g), and its size goes with that over its length: 0.002 g over 2 s, but 0.7 g
// over 0.1 s.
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

// The samples from nFirst on of a packed record, as doubles.
void unpackFrom(const ComplexValue* pPairs, std::size_t nFirst, std::vector<double>& vecOut)
{
    for (std::size_t i = 0; i < vecOut.size(); ++i) {
        const std::size_t p = nFirst + i;
        vecOut[i] = p % 2 == 0 ? pPairs[p / 2].re : pPairs[p / 2].im;
    }
}

// Adds to the first samples of the filtered record the pulse that brings it to rest at its
// end: its velocity and displacement there, integrated from rest at its first sample as
// INTG_VU integrates, become 0. The pulse starts and ends at 0 and lasts the prefix, or
// kShortestRestPulse when the prefix is shorter, at most the whole record but its last sample.
void bringFilteredToRest(std::vector<double>& vecRecord, std::int64_t nPrefix, double dDt)
{
    const auto nCount = static_cast<std::int64_t>(vecRecord.size());
    const std::int64_t nShortest = static_cast<std::int64_t>(std::ceil(kShortestRestPulse / dDt));
    const std::int64_t nPulse = std::min(std::max({nPrefix, nShortest, std::int64_t{3}}), nCount - 1);
    if (nPulse < 3)
        return;
    const sigtool::MotionState end = sigtool::endMotion(vecRecord.data(), vecRecord.size(), dDt);
    // The pulse leaves the velocity it brings from its end on, which moves the displacement on
    // over the steps after it.
    const double dVelocity = -end.dVelocity;
    const double dDisplacement =
        -end.dDisplacement - dVelocity * static_cast<double>(nCount - 1 - nPulse) * dDt;
    std::vector<double> vecPulse(static_cast<std::size_t>(nPulse));
    accsyn::restPulse(vecPulse, dVelocity, dDisplacement, 0.0, dDt);
    for (std::size_t k = 0; k < vecPulse.size(); ++k)
        vecRecord[k] += vecPulse[k];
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
        unpackFrom(pPairs, static_cast<std::size_t>(nBefore - nPre), vecKept);
        // A low cut takes the record's lowest frequencies out, and with them its drift; what
        // its response carried outside the part kept comes back as a pulse at the start, so
        // that the record ends at rest whatever prefix and tail it keeps. A high cut alone
        // keeps the record's own low frequencies, and its velocity and displacement.
        if (low.enabled())
            bringFilteredToRest(vecKept, nPre, dDt);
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
    sigtool::MotionState motion;
    if (pVelocity)
        pVelocity[0] = 0.0f;
    if (pDisplacement)
        pDisplacement[0] = 0.0f;
    for (int i = 0; i + 1 < *n; ++i) {
        sigtool::advanceMotion(motion, a[i], a[i + 1], dDt);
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
