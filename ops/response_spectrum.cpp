/*
 * Turns an accelerogram into response-spectrum records. The samples are first scaled by their peak
 * absolute value. computeResponseSpectra picks the frequency set from the settings kind, and
 * buildRecord asks spectralOrdinates for one ordinate per frequency and damping, scales it back by
 * the peak into m/s², names the curves and adds the record with its messages to the result. For
 * the damping-driven kind, calculateAutomaticSets builds one record per damping and then folds
 * them into one merged record. Nothing reaches the document directly: records and messages go
 * through the OpResult.
 */
#include "ops/response_spectrum.h"

#include "core/record.h"
#include "core/spectrum_calc_settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/accelerogram_samples.h"
#include "ops/frequency_lists.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectral_ordinates.h"
#include "ops/spectrum_calc_profiles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

const QString kBaseProfile = QStringLiteral("base");

bool isPositiveFinite(float f)
{
    // NaN fails the comparison, so zero, negatives, NaN and infinities all give false.
    return f > 0.0f && std::isfinite(f);
}

void reportLowMemory(OpResult& result)
{
    result.addMessageBox(kStrLowMemorySpectrum, loadString(kStrLowMemorySpectrum), kStrCaptionError,
                         UserQuestions::Icon::Error);
}

// The record of one set of dampings over one frequency set, added to the result with its
// messages. False when the record could not be made (reported) or there is nothing to compute.
bool buildRecord(OpResult& result, const std::vector<float>& vecDamping, const std::vector<float>& vecFreq,
                 const CAccelerogramSamples& samples, const CResponseSpectraParams& params)
{
    const int nFreq = static_cast<int>(vecFreq.size());
    const int nDamp = static_cast<int>(vecDamping.size());
    // An empty frequency or damping list ends without any message, unlike a memory failure.
    if (nFreq < 1 || nDamp < 1)
        return false;

    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    profiles.load();
    const CSpectrumCalcProfile profile = profiles.find(kBaseProfile);

    auto pRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    std::vector<double> vecOrdinates;
    try {
        pRecord->allocate(nFreq, nDamp + 1);
        // Any curve count other than nDamp after allocate is reported as low memory and ends this
        // record.
        if (pRecord->nCurveCount != nDamp) {
            reportLowMemory(result);
            return false;
        }
        std::vector<COrdinateRequest> vecRequests;
        vecRequests.reserve(static_cast<std::size_t>(nFreq) * static_cast<std::size_t>(nDamp));
        for (float fFreq : vecFreq)
            for (float fDamping : vecDamping)
                vecRequests.push_back({fFreq, fDamping / 100.0f});
        warnOfUnknownAlgorithm(result, profile, vecRequests.size());
        vecOrdinates = spectralOrdinates(samples.vecSamples.data(), samples.fDt,
                                         static_cast<int>(samples.vecSamples.size()), vecRequests, profile,
                                         params.nThreads);
    } catch (const std::bad_alloc&) {
        // Covers a bad_alloc from allocate, reserve or the ordinate calculation alike; the
        // unique_ptr releases the half-made record.
        reportLowMemory(result);
        return false;
    }

    pRecord->strSourceFile = samples.strName;
    pRecord->strShortName = CTremorDoc::fileNameOf(samples.strName);
    setCurveQuantity(*pRecord, samples.quantity);
    // One ZPA for every curve: the peak in m/s², e.g. a peak of 0.3 in unit 1 gives 2.943.
    const float fZpa = toMetresPerSecondSquared(samples.fPeak, params.nInputAccelUnit);
    // The ordinate (a float, as one computed alone is) times the peak times the unit's factor,
    // in double: the product of two floats is exact there, so an ordinary value comes out as
    // the float product did, and a value beyond the float range only at the end, as an infinity
    // for which the document refuses the record; a product that the unit brings back into the
    // range is kept.
    const double dPeak = samples.fPeak;
    for (int j = 0; j < nDamp; ++j) {
        const auto c = static_cast<std::size_t>(j);
        pRecord->curveNames[c] =
            result.uniqueCurveName(spectrumCurveBaseName(pRecord->strShortName, vecDamping[c], nDamp), params.pFirst);
        pRecord->pDamping[c] = vecDamping[c];
        pRecord->pZpa[c] = fZpa;
        for (int i = 0; i < nFreq; ++i) {
            const auto k = static_cast<std::size_t>(i);
            pRecord->ppX[c][k] = vecFreq[k];
            pRecord->ppY[c][k] = static_cast<float>(
                inMetresPerSecondSquared(static_cast<double>(static_cast<float>(
                                             vecOrdinates[k * static_cast<std::size_t>(nDamp) + c])) *
                                             dPeak,
                                         params.nInputAccelUnit));
        }
    }

    // Zero-value warnings are added before the record, and the "added" message after it, addressed
    // to the record as the result holds it.
    result.addZeroValueWarnings(*pRecord);
    const CRecord& added = result.addRecord(std::move(pRecord));
    result.addMessageAbout(added, OpMessage::Target::Messages, kStrSpectrumAdded,
                           formatStringId(kStrSpectrumAdded, added.strShortName));
    return true;
}

// Kind 2: one record of one curve per damping, each over its own uniform set, merged into one
// record of a curve per damping.
int calculateAutomaticSets(OpResult& result, const CAccelerogramSamples& samples, const CResponseSpectraParams& params)
{
    const CSpectrumCalcSettings& settings = params.settings;
    // An empty damping list, or a first damping below kFrequencyEpsilon, fails the whole
    // calculation before any set is built.
    if (settings.damping.empty() || settings.damping.front() < kFrequencyEpsilon)
        return kSpectrumFailed;
    // Every set first, so that a damping whose set cannot be built adds nothing at all.
    std::vector<std::vector<float>> vecSets;
    for (float fDamping : settings.damping) {
        vecSets.push_back(uniformFrequencySet(settings.fMin, settings.fMax, automaticFrequencyRatio(fDamping)));
        if (vecSets.back().empty())
            return kSpectrumFailed;
    }

    int nLargest = 0;
    for (std::size_t i = 0; i < vecSets.size(); ++i) {
        if (!buildRecord(result, {settings.damping[i]}, vecSets[i], samples, params))
            return kSpectrumDone; // reported; the parts made so far stay records of their own
        // The largest part sets the merged record's point count, so every part's curve fits into
        // it; each merged curve keeps its own pNumPoints.
        nLargest = std::max(nLargest, result.records.back().pRecord->nPointCount);
    }

    // buildRecord adds exactly one record per success and the result starts empty, so this equals
    // the number of dampings and lines up with settings.damping by index.
    const int nDamp = result.recordCount();
    auto pMerged = std::make_unique<CRecord>(CRecord::kSpectra);
    pMerged->allocate(nLargest, nDamp + 1);
    if (pMerged->nCurveCount != nDamp)
        return kSpectrumDone; // the parts stay records of their own

    // The parts give way to the merged record before its curves are named, so that a name is
    // not counted as taken by the part it replaces; their messages come before it and speak of
    // it.
    const std::vector<OpRecord> vecParts = std::move(result.records);
    // A moved-from vector is left in a valid but unspecified state; clear makes it certainly empty
    // before the merged record is added.
    result.records.clear();
    for (OpMessage& message : result.messages) {
        // Every message is moved before the merged record, and each message about a part now
        // speaks of the merged record's id; messages with no record id stay general.
        message.nAfterRecords = 0;
        if (message.nAboutRecordId != 0)
            message.nAboutRecordId = pMerged->nId;
    }

    pMerged->strSourceFile = samples.strName;
    pMerged->strShortName = CTremorDoc::fileNameOf(samples.strName);
    setCurveQuantity(*pMerged, samples.quantity);
    for (int i = 0; i < nDamp; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const float fDamping = settings.damping[c];
        // Unlike spectrumCurveBaseName, a whole damping keeps two decimals here: short name "acc"
        // with damping 5 gives "acc.5.00%"; a single damping gives "acc".
        const QString strBase = nDamp >= 2 ? QString::asprintf("%s.%.2f%%", pMerged->strShortName.toUtf8().constData(),
                                                               static_cast<double>(fDamping))
                                           : pMerged->strShortName;
        pMerged->curveNames[c] = result.uniqueCurveName(strBase, params.pFirst);
        pMerged->pDamping[c] = fDamping;
        const CRecord& part = *vecParts[c].pRecord;
        const auto nPoints = static_cast<std::size_t>(part.nPointCount);
        // Each part holds its curve as curve 0, copied point for point up to the part's own count.
        std::copy_n(part.ppX[0].begin(), nPoints, pMerged->ppX[c].begin());
        std::copy_n(part.ppY[0].begin(), nPoints, pMerged->ppY[c].begin());
        pMerged->pNumPoints[c] = part.pNumPoints[0];
        pMerged->pVisible[c] = part.pVisible[0];
        pMerged->pActive[c] = part.pActive[0];
        pMerged->pLineWidth[c] = part.pLineWidth[0];
        pMerged->pQuantity[c] = part.pQuantity[0];
    }
    result.addZeroValueWarnings(*pMerged);
    result.addRecord(std::move(pMerged), false, true);
    return kSpectrumDone;
}

} // namespace

std::optional<CAccelerogramSamples> normaliseAccelerogram(const float* pValues, int n, float fDt,
                                                          const QString& strName)
{
    // A null pointer, no samples, any NaN or infinite sample, or an all-zero curve (peak 0) gives
    // no samples; fDt is not checked here but by isUsableAccelerogram.
    if (pValues == nullptr || n < 1)
        return std::nullopt;
    float fPeak = 0.0f;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(pValues[i]))
            return std::nullopt;
        fPeak = std::max(fPeak, std::fabs(pValues[i]));
    }
    if (!isPositiveFinite(fPeak))
        return std::nullopt;
    CAccelerogramSamples samples;
    samples.vecSamples.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        samples.vecSamples[static_cast<std::size_t>(i)] = pValues[i] / fPeak;
    samples.fPeak = fPeak;
    samples.fDt = fDt;
    samples.strName = strName;
    return samples;
}

double inMetresPerSecondSquared(double dValue, int nInputAccelUnit)
{
    // Unit 1 multiplies by 9.81, 2 divides by 100, 3 divides by 1000; any other code leaves the
    // value as it is, e.g. 250 in unit 2 gives 2.5.
    switch (nInputAccelUnit) {
    case 1:
        return dValue * 9.81;
    case 2:
        return dValue / 100.0;
    case 3:
        return dValue / 1000.0;
    default:
        return dValue;
    }
}

float toMetresPerSecondSquared(float fValue, int nInputAccelUnit)
{
    return static_cast<float>(inMetresPerSecondSquared(fValue, nInputAccelUnit));
}

QString spectrumCurveBaseName(const QString& strShortName, float fDamping, int nDampingCount)
{
    if (nDampingCount < 2)
        return strShortName;
    const QByteArray baShort = strShortName.toUtf8();
    // A damping within kFrequencyEpsilon of a whole number is printed without decimals: "acc" with
    // 5 gives "acc.5%", with 2.5 gives "acc.2.50%". Fewer than two dampings keep the bare short
    // name.
    const int nWhole = static_cast<int>(fDamping);
    if (std::fabs(fDamping - static_cast<float>(nWhole)) > kFrequencyEpsilon)
        return QString::asprintf("%s.%.2f%%", baShort.constData(), static_cast<double>(fDamping));
    return QString::asprintf("%s.%d%%", baShort.constData(), nWhole);
}

bool isUsableAccelerogram(const CAccelerogramSamples& samples)
{
    return !samples.vecSamples.empty() && isPositiveFinite(samples.fPeak) && isPositiveFinite(samples.fDt);
}

std::optional<CAccelerogramSamples> accelerogramCurveSamples(const CRecord& record, int nCurve)
{
    const auto k = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = record.ppX[k];
    const std::vector<float>& y = record.ppY[k];
    // The stored point count is clamped to the shorter of the two vectors and to at least 0, so it
    // cannot read past them; a count of 0 makes normaliseAccelerogram return none.
    const int n = std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(x.size(), y.size())));
    const auto fDt = static_cast<float>(accelerogramStep(x.data(), n));
    std::optional<CAccelerogramSamples> samples = normaliseAccelerogram(y.data(), n, fDt, record.curveName(nCurve));
    // The quantity is copied only when the record holds an entry for this curve; otherwise the
    // samples keep their default.
    if (samples && k < record.pQuantity.size())
        samples->quantity = curveQuantity(record, nCurve);
    return samples;
}

CResponseSpectraResult computeResponseSpectra(const CAccelerogramSamples& samples, const CResponseSpectraParams& params)
{
    CResponseSpectraResult result;
    if (!isUsableAccelerogram(samples)) {
        result.nResult = kSpectrumFailed;
        return result;
    }
    const CSpectrumCalcSettings& settings = params.settings;
    std::vector<float> vecFreq;
    switch (settings.kind) {
    case CSpectrumCalcSettings::kFixedStep:
        vecFreq = linearFrequencySet(settings.fMin, settings.fMax, settings.step);
        break;
    case CSpectrumCalcSettings::kFixedRatio:
        vecFreq = uniformFrequencySet(settings.fMin, settings.fMax, settings.step);
        break;
    case CSpectrumCalcSettings::kRatioFromDamping:
        // The damping-driven kind returns at once, skipping the empty-set check below, since
        // calculateAutomaticSets makes its own records and result code.
        result.nResult = calculateAutomaticSets(result, samples, params);
        return result;
    case CSpectrumCalcSettings::kBuiltInTable:
        vecFreq.assign(srpFrequencySet().begin(), srpFrequencySet().end());
        break;
    case CSpectrumCalcSettings::kPrototypeSpectrum:
        vecFreq = prototypeFrequencySet(params.pFirst, settings.prototypeIndex);
        // An empty prototype set, like an unknown kind, returns the result's default code with no
        // message.
        if (vecFreq.empty())
            return result;
        break;
    default:
        return result;
    }
    if (vecFreq.empty() || settings.damping.empty()) {
        result.nResult = kSpectrumFailed;
        return result;
    }
    (void)buildRecord(result, settings.damping, vecFreq, samples, params);
    return result;
}

std::vector<CurveRef> shownAccelerogramCurves(const CRecord* pFirst)
{
    return shownCurves(pFirst, CRecord::kAccelerograms);
}
