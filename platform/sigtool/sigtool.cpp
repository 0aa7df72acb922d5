#include "platform/sigtool/sigtool.h"

#include "accsyn/high_pass_filter.h"
#include "accsyn/motion_step.h"
#include "accsyn/record_finishing.h"
#include "platform/fft/fft.h"
#include "platform/fft/scratch_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// How far beyond the prefix and the tail the record is padded when it is filtered again because
// its pulses stood out (see filterRecord): its reach, or the kept length where longer, but at
// most this many kept lengths and no further than a transform of kLongestFullReachTransform
// values (64 MiB of work values) holds. A response that needs more to die away is that of a cut
// so far below the record's content that its pulses are lengthened to the whole record, where
// the response outside no longer counts.
constexpr double kLongestFullReach = 8.0;
constexpr double kLongestFullReachTransform = 4194304.0; // 2^22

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

// The part of the filter's response kept (prefix + record + tail), the motion the whole response
// has at its first sample, and the length of the transform it came from.
struct FilteredPart {
    std::vector<double> vecKept;
    accsyn::MotionState start;
    std::size_t nTransform = 0;
};

// The transform length for a padded record of dLeast samples: the next power of two not below
// it; 0 when that is beyond kLargestTransform.
std::size_t transformLength(double dLeast)
{
    if (dLeast > kLargestTransform)
        return 0;
    std::size_t nTransform = 1;
    while (static_cast<double>(nTransform) < dLeast)
        nTransform *= 2;
    return nTransform;
}

// Filters the nIn samples of pIn with nBefore samples before them and nAfter after (at least the
// prefix nPre and the tail nPost), and keeps nPre + nIn + nPost samples of the response from the
// prefix's first. kFilterOk, or kNoMemory when the transform is too long or its memory cannot
// be had (part is then left as it was).
int filterPadded(const FilterSide& low, const FilterSide& high, const float* pIn, std::int64_t nIn, std::int64_t nPre,
                 std::int64_t nPost, std::int64_t nBefore, std::int64_t nAfter, double dDt, FilteredPart& part)
{
    const std::size_t nTransform =
        transformLength(static_cast<double>(nBefore) + static_cast<double>(nIn) + static_cast<double>(nAfter));
    if (nTransform == 0)
        return kNoMemory;

    // The padded record as pairs of samples, and its bins 0 .. N/2.
    const std::size_t nHalf = nTransform / 2;
    try {
        std::vector<double> vecKept(static_cast<std::size_t>(nPre + nIn + nPost));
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
        part.start = low.enabled() ? responseMotionAt(pPairs, nTransform, nStart, vecKept.size(), dDt)
                                   : accsyn::MotionState{};
        part.vecKept = std::move(vecKept);
        part.nTransform = nTransform;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kFilterOk;
}

// What the record with a pulse added is measured against where the pulse lies: the kept part's
// peak acceleration, and the whole response's peak velocity over the kept samples (the kept
// part's own velocity from rest, moved by the response's velocity at its first sample).
struct PulseBounds {
    double dAcceleration = 0.0;
    double dVelocity = 0.0;
};

PulseBounds pulseBounds(const std::vector<double>& vecKept, const accsyn::MotionState& start, double dDt)
{
    PulseBounds bounds;
    accsyn::MotionState motion;
    for (std::size_t i = 0; i < vecKept.size(); ++i) {
        if (i > 0)
            accsyn::advanceMotion(motion, vecKept[i - 1], vecKept[i], dDt);
        bounds.dAcceleration = std::max(bounds.dAcceleration, std::fabs(vecKept[i]));
        bounds.dVelocity = std::max(bounds.dVelocity, std::fabs(motion.dVelocity + start.dVelocity));
    }
    return bounds;
}

// How far an acceleration and a velocity stand out of the bounds: the larger of their ratios to
// them; 0 for values of 0, and above any limit for a value over a bound of 0.
double excessOver(const PulseBounds& bounds, double dAcceleration, double dVelocity)
{
    const auto ratio = [](double dValue, double dBound) {
        const double dMagnitude = std::fabs(dValue);
        if (dMagnitude == 0.0)
            return 0.0;
        return dBound > 0.0 ? dMagnitude / dBound : std::numeric_limits<double>::infinity();
    };
    return std::max(ratio(dAcceleration, bounds.dAcceleration), ratio(dVelocity, bounds.dVelocity));
}

// The kept part of a low-cut response with the start pulse added over its first samples, read
// sample by sample: the record the end pulse is laid on, without a copy of it.
struct StartedRecord {
    const std::vector<double>& vecKept;
    const std::vector<double>& vecStart;

    std::size_t size() const { return vecKept.size(); }
    double operator[](std::size_t i) const { return i < vecStart.size() ? vecKept[i] + vecStart[i] : vecKept[i]; }
};

// How far the kept part with the start pulse added stands out where the pulse lies (its
// velocity integrated from rest at the first sample as INTG_VU integrates); at most 1 when it
// stays within the bounds.
double startPulseExcess(const std::vector<double>& vecKept, const std::vector<double>& vecPulse,
                        const PulseBounds& bounds, double dDt)
{
    accsyn::MotionState motion;
    double dExcess = 0.0;
    for (std::size_t i = 0; i < vecPulse.size(); ++i) {
        const double dValue = vecKept[i] + vecPulse[i];
        if (i > 0)
            accsyn::advanceMotion(motion, vecKept[i - 1] + vecPulse[i - 1], dValue, dDt);
        dExcess = std::max(dExcess, excessOver(bounds, dValue, motion.dVelocity));
    }
    return dExcess;
}

// How far the record with the end pulse laid reversed over its last samples stands out there.
// The result ends at rest, so its velocity at a sample is minus its integral from there to the
// last sample: the velocity is integrated backwards, over the pulse's samples only.
double endPulseExcess(const StartedRecord& record, const std::vector<double>& vecPulse, const PulseBounds& bounds,
                      double dDt)
{
    const std::size_t nLast = record.size() - 1;
    double dVelocity = 0.0;
    double dAfter = record[nLast] + vecPulse[0];
    double dExcess = excessOver(bounds, dAfter, dVelocity);
    for (std::size_t k = 1; k < vecPulse.size(); ++k) {
        const double dValue = record[nLast - k] + vecPulse[k];
        dVelocity -= dDt / 2.0 * (dValue + dAfter);
        dAfter = dValue;
        dExcess = std::max(dExcess, excessOver(bounds, dValue, dVelocity));
    }
    return dExcess;
}

// The start pulse of nCount samples: it takes a body at rest to the motion the whole response
// has at the pulse's end, the response's velocity at the record's start having moved its
// displacement on over the pulse's steps.
void startPulse(std::vector<double>& vecPulse, std::int64_t nCount, const accsyn::MotionState& start, double dDt)
{
    vecPulse.assign(static_cast<std::size_t>(nCount), 0.0);
    accsyn::restPulse(vecPulse, start.dVelocity,
                      start.dDisplacement + start.dVelocity * static_cast<double>(nCount) * dDt, 0.0, dDt);
}

// The end pulse of nCount samples, to be laid reversed in time over the record's last samples:
// a pulse q over τ so laid changes the end velocity by the integral of q and the end
// displacement by τ times it less the displacement q itself reaches; this one takes the motion
// at the end to 0.
void endPulse(std::vector<double>& vecPulse, std::int64_t nCount, const accsyn::MotionState& end, double dDt)
{
    vecPulse.assign(static_cast<std::size_t>(nCount), 0.0);
    accsyn::restPulse(vecPulse, -end.dVelocity, end.dDisplacement - end.dVelocity * static_cast<double>(nCount) * dDt,
                      0.0, dDt);
}

// The pulse that brings the record to rest at its last sample lying over the whole of it but its
// last sample: a correction of the lowest frequencies the record holds, which starts and ends at
// 0. Two pulses of that length, the start pulse and the end pulse, add up to this one whatever
// motion the start pulse carries.
void wholeRestPulse(std::vector<double>& vecPulse, const std::vector<double>& vecRecord, double dDt)
{
    const accsyn::MotionState end = accsyn::endMotion(vecRecord.data(), vecRecord.size(), dDt);
    vecPulse.assign(vecRecord.size() - 1, 0.0);
    accsyn::restPulse(vecPulse, -end.dVelocity, -end.dDisplacement, 0.0, dDt);
}

// The next pulse length tried after nCount samples: a tenth longer (at least one sample), at
// most nLongest.
std::int64_t longerPulseCount(std::int64_t nCount, std::int64_t nLongest)
{
    return std::min(nLongest, nCount + std::max<std::int64_t>(1, nCount / 10));
}

// Joins the kept part of a low-cut response to the filter's whole response and brings it to rest
// at its end. Integrated from rest at its first sample, the kept part alone misses the motion
// the response had gathered before it (start, its velocity and displacement there); a record
// merely brought to rest at its end would carry that lack as a constant velocity error across
// the whole record. So two pulses, each starting and ending at 0, are added: over the prefix
// (or the first kShortestRestPulse) the start pulse, so that the record follows the whole
// response from its end on; and over the tail (or the last kShortestRestPulse) the end pulse,
// which takes the motion at the end to 0. Both are integrated as INTG_VU integrates; on a short
// record they may overlap (a pulse as long as the record but its last sample is taken as it
// is), and the end is still at rest.
//
// A pulse stands out when, where it lies, the record's acceleration goes beyond the kept part's
// peak or its velocity beyond the whole response's peak: it carries more motion than its length
// allows, as when the response outside the kept part is that of a cut below the record's
// content. With bLengthen false the record is then left as it was and false is returned.
// Otherwise each pulse is made a tenth longer at a time until it stays within; when none shorter
// than the record does, the one that stands out least is taken, unless the whole rest pulse
// (wholeRestPulse, which no longer joins the record to the response outside it) stands out less:
// then the record is brought to rest by that. The record is changed only once the pulses are
// chosen.
bool joinFilteredToResponse(std::vector<double>& vecRecord, const accsyn::MotionState& start, std::int64_t nPrefix,
                            std::int64_t nTail, double dDt, bool bLengthen)
{
    const auto nCount = static_cast<std::int64_t>(vecRecord.size());
    const std::int64_t nLongest = nCount - 1;
    const PulseBounds bounds = pulseBounds(vecRecord, start, dDt);
    std::vector<double> vecRest;
    // How far the record brought to rest by the whole rest pulse stands out anywhere.
    const auto restExcess = [&] {
        wholeRestPulse(vecRest, vecRecord, dDt);
        return startPulseExcess(vecRecord, vecRest, bounds, dDt);
    };
    // The pulse of the ladder from nShortest (makePulse(n, pulse) makes the pulse of n samples,
    // excessOf(pulse) says how far it stands out) that is taken, in vecChosen: false when it
    // stands out and is not lengthened, or when the whole rest pulse stands out less.
    const auto choosePulse = [&](std::int64_t nShortest, const auto& makePulse, const auto& excessOf,
                                 std::vector<double>& vecChosen) {
        double dLeast = std::numeric_limits<double>::infinity();
        std::int64_t nLeast = 0;
        for (std::int64_t nPulse = nShortest;; nPulse = longerPulseCount(nPulse, nLongest)) {
            makePulse(nPulse, vecChosen);
            const double dExcess = excessOf(vecChosen);
            if (dExcess <= 1.0 || nPulse == nLongest)
                return true;
            if (!bLengthen)
                return false;
            if (dExcess < dLeast) {
                dLeast = dExcess;
                nLeast = nPulse;
            }
            // At the whole length but the last sample the two pulses are the whole rest pulse.
            if (longerPulseCount(nPulse, nLongest) == nLongest)
                break;
        }
        // An excess that is no number (a step so small that the pulses overflow) is never the
        // least.
        const double dRestExcess = restExcess();
        if (nLeast == 0 || dRestExcess < dLeast)
            return false;
        makePulse(nLeast, vecChosen);
        return true;
    };
    const auto bringToRest = [&] {
        if (!bLengthen)
            return false;
        for (std::size_t k = 0; k < vecRest.size(); ++k)
            vecRecord[k] += vecRest[k];
        return true;
    };

    std::vector<double> vecStart;
    if (!choosePulse(
            restPulseCount(nPrefix, nCount, dDt),
            [&](std::int64_t nPulse, std::vector<double>& vecPulse) { startPulse(vecPulse, nPulse, start, dDt); },
            [&](const std::vector<double>& vecPulse) { return startPulseExcess(vecRecord, vecPulse, bounds, dDt); },
            vecStart))
        return bringToRest();

    const StartedRecord started{vecRecord, vecStart};
    accsyn::MotionState end;
    for (std::size_t i = 0; i + 1 < started.size(); ++i)
        accsyn::advanceMotion(end, started[i], started[i + 1], dDt);
    std::vector<double> vecEnd;
    if (!choosePulse(
            restPulseCount(nTail, nCount, dDt),
            [&](std::int64_t nPulse, std::vector<double>& vecPulse) { endPulse(vecPulse, nPulse, end, dDt); },
            [&](const std::vector<double>& vecPulse) { return endPulseExcess(started, vecPulse, bounds, dDt); },
            vecEnd))
        return bringToRest();

    for (std::size_t k = 0; k < vecStart.size(); ++k)
        vecRecord[k] += vecStart[k];
    const std::size_t nLast = vecRecord.size() - 1;
    for (std::size_t k = 0; k < vecEnd.size(); ++k)
        vecRecord[nLast - k] += vecEnd[k];
    return true;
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
    FilteredPart part;
    const int nError =
        filterPadded(low, high, pIn, nIn, nPre, nPost, std::max(nPre, nReach), std::max(nPost, nReach), dDt, part);
    if (nError != kFilterOk)
        return nError;

    // A low cut takes the record's lowest frequencies out, and with them its drift; the part
    // kept is joined to the filter's whole response, whose motion at the part's start comes from
    // the samples before it, and brought to rest at its end, whatever prefix and tail it keeps.
    // A high cut alone keeps the record's own low frequencies, and its velocity and
    // displacement.
    try {
        if (low.enabled() && !joinFilteredToResponse(part.vecKept, part.start, nPre, nPost, dDt, false)) {
            // The pulses stand out: they carry more motion than their lengths allow, as when the
            // cut lies below the record's content, and that motion may come from a response
            // that has not died away where it is taken (the reach held to the kept length, or
            // eaten into by a long prefix or tail). The record is filtered again padded beyond
            // the prefix and the tail as kLongestFullReach says, when that is a longer transform
            // (a failure keeps the first response), and the pulses are lengthened as far as
            // they must be.
            const double dKept = static_cast<double>(nPadded);
            const double dBeyond = std::min({std::max(dReach, dKept), kLongestFullReach * dKept,
                                             (kLongestFullReachTransform - dKept) / 2.0});
            const auto nBeyond = static_cast<std::int64_t>(std::max(dBeyond, 0.0));
            if (transformLength(dKept + 2.0 * static_cast<double>(nBeyond)) > part.nTransform)
                (void)filterPadded(low, high, pIn, nIn, nPre, nPost, nPre + nBeyond, nPost + nBeyond, dDt, part);
            joinFilteredToResponse(part.vecKept, part.start, nPre, nPost, dDt, true);
        }
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    for (std::size_t i = 0; i < part.vecKept.size(); ++i)
        pOut[i] = static_cast<float>(part.vecKept[i]);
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
