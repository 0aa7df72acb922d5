#include "ops/response_spectrum.h"

#include "core/added_records.h"
#include "core/console_output.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/spectrum_calc_settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/frequency_lists.h"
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
    return f > 0.0f && std::isfinite(f);
}

bool isUsable(const CAccelerogramSamples& samples)
{
    return !samples.vecSamples.empty() && isPositiveFinite(samples.fPeak) && isPositiveFinite(samples.fDt);
}

int chainLength(const CRecord* pFirst)
{
    int n = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

CRecord* lastRecord(CRecord* pFirst)
{
    CRecord* pLast = pFirst;
    while (pLast != nullptr && pLast->pNext != nullptr)
        pLast = pLast->pNext;
    return pLast;
}

void reportLowMemory(UserQuestions& questions)
{
    questions.showMessage(loadString(kStrLowMemorySpectrum), loadString(kStrCaptionError), UserQuestions::Icon::Error);
}

// The record of one set of dampings over one frequency set, appended to the chain. The units
// are left to the caller when bDefineUnits is false (the parts of a merged record).
CRecord* buildRecord(CTremorDoc& doc, UserQuestions& questions, const std::vector<float>& vecDamping,
                     const std::vector<float>& vecFreq, const CAccelerogramSamples& samples, int nThreads,
                     bool& bUnknownAlgorithmReported, bool bDefineUnits)
{
    const int nFreq = static_cast<int>(vecFreq.size());
    const int nDamp = static_cast<int>(vecDamping.size());
    if (nFreq < 1 || nDamp < 1)
        return nullptr;

    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    profiles.load();
    const CSpectrumCalcProfile profile = profiles.find(kBaseProfile);

    auto pRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    std::vector<double> vecOrdinates;
    try {
        pRecord->allocate(nFreq, nDamp + 1);
        if (pRecord->nCurveCount != nDamp) {
            reportLowMemory(questions);
            return nullptr;
        }
        std::vector<COrdinateRequest> vecRequests;
        vecRequests.reserve(static_cast<std::size_t>(nFreq) * static_cast<std::size_t>(nDamp));
        for (float fFreq : vecFreq)
            for (float fDamping : vecDamping)
                vecRequests.push_back({fFreq, fDamping / 100.0f});
        if (profile.algorithm() == CSpectrumCalcProfile::kUnknownAlgorithm && !bUnknownAlgorithmReported) {
            consoleWrite(loadString(kStrUnknownAlgorithm));
            bUnknownAlgorithmReported = true;
        }
        vecOrdinates = spectralOrdinates(samples.vecSamples.data(), samples.fDt,
                                         static_cast<int>(samples.vecSamples.size()), vecRequests, profile, nThreads);
    } catch (const std::bad_alloc&) {
        reportLowMemory(questions);
        return nullptr;
    }

    pRecord->strSourceFile = samples.strName;
    pRecord->strShortName = CTremorDoc::fileNameOf(samples.strName);
    const float fZpa = toMetresPerSecondSquared(samples.fPeak, doc.nInputAccelUnit);
    for (int j = 0; j < nDamp; ++j) {
        const auto c = static_cast<std::size_t>(j);
        pRecord->curveNames[c] =
            makeUniqueCurveName(spectrumCurveBaseName(pRecord->strShortName, vecDamping[c], nDamp), doc.pFirstRecord);
        pRecord->pDamping[c] = vecDamping[c];
        pRecord->pZpa[c] = fZpa;
        for (int i = 0; i < nFreq; ++i) {
            const auto k = static_cast<std::size_t>(i);
            pRecord->ppX[c][k] = vecFreq[k];
            pRecord->ppY[c][k] =
                toMetresPerSecondSquared(static_cast<float>(vecOrdinates[k * static_cast<std::size_t>(nDamp) + c]) *
                                             samples.fPeak,
                                         doc.nInputAccelUnit);
        }
    }

    CRecord* pAdded = pRecord.release();
    doc.addFinishedRecord(pAdded);
    warnZeroValues(*pAdded);
    if (bDefineUnits && !doc.bDeferUnitDefinition)
        defineUnits(*pAdded, questions, nullptr);
    doc.flushMessage(formatStringId(kStrSpectrumAdded, pAdded->strShortName));
    doc.SetModifiedFlag(true);
    return pAdded;
}

// Kind 2: one record of one curve per damping, each over its own uniform set, merged into one
// record of a curve per damping.
int calculateAutomaticSets(CTremorDoc& doc, UserQuestions& questions, const CAccelerogramSamples& samples,
                           int nThreads)
{
    const CSpectrumCalcSettings& settings = doc.calcSettings;
    if (settings.damping.empty() || settings.damping.front() < kFrequencyEpsilon)
        return kSpectrumFailed;
    // Every set first, so that a damping whose set cannot be built adds nothing at all.
    std::vector<std::vector<float>> vecSets;
    for (float fDamping : settings.damping) {
        vecSets.push_back(uniformFrequencySet(settings.fMin, settings.fMax, automaticFrequencyRatio(fDamping)));
        if (vecSets.back().empty())
            return kSpectrumFailed;
    }

    bool bUnknownAlgorithmReported = false;
    std::vector<CRecord*> vecParts;
    int nLargest = 0;
    for (std::size_t i = 0; i < vecSets.size(); ++i) {
        CRecord* pPart = buildRecord(doc, questions, {settings.damping[i]}, vecSets[i], samples, nThreads,
                                     bUnknownAlgorithmReported, false);
        if (pPart == nullptr)
            return kSpectrumDone; // reported; the parts made so far stay as they are
        vecParts.push_back(pPart);
        nLargest = std::max(nLargest, pPart->nPointCount);
    }

    const int nDamp = static_cast<int>(vecParts.size());
    auto pMerged = std::make_unique<CRecord>(CRecord::kSpectra);
    pMerged->allocate(nLargest, nDamp + 1);
    if (pMerged->nCurveCount != nDamp)
        return kSpectrumDone; // the parts stay in the chain as records of their own

    // The parts leave the chain before the merged curves are named, so that a name is not
    // counted as taken by the part it replaces.
    CRecord* pBefore = nullptr;
    for (CRecord* p = doc.pFirstRecord; p != nullptr && p != vecParts.front(); p = p->pNext)
        pBefore = p;
    if (pBefore == nullptr)
        doc.pFirstRecord = vecParts.back()->pNext;
    else
        pBefore->pNext = vecParts.back()->pNext;
    vecParts.back()->pNext = nullptr;

    pMerged->strSourceFile = samples.strName;
    pMerged->strShortName = CTremorDoc::fileNameOf(samples.strName);
    for (int i = 0; i < nDamp; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const float fDamping = settings.damping[c];
        const QString strBase = nDamp >= 2 ? QString::asprintf("%s.%.2f%%", pMerged->strShortName.toUtf8().constData(),
                                                               static_cast<double>(fDamping))
                                           : pMerged->strShortName;
        pMerged->curveNames[c] = makeUniqueCurveName(strBase, doc.pFirstRecord);
        pMerged->pDamping[c] = fDamping;
        const CRecord& part = *vecParts[c];
        const auto nPoints = static_cast<std::size_t>(part.nPointCount);
        std::copy_n(part.ppX[0].begin(), nPoints, pMerged->ppX[c].begin());
        std::copy_n(part.ppY[0].begin(), nPoints, pMerged->ppY[c].begin());
        pMerged->pNumPoints[c] = part.pNumPoints[0];
        pMerged->pFreqMinimum[c] = part.pFreqMinimum[0];
        pMerged->pFreqMaximum[c] = part.pFreqMaximum[0];
        pMerged->pAccelMinimum[c] = part.pAccelMinimum[0];
        pMerged->pAccelMaximum[c] = part.pAccelMaximum[0];
        pMerged->pVisible[c] = part.pVisible[0];
        pMerged->pActive[c] = part.pActive[0];
        pMerged->pLineColor[c] = part.pLineColor[0];
        pMerged->pLineWidth[c] = part.pLineWidth[0];
        pMerged->pQuantity[c] = part.pQuantity[0];
    }
    for (CRecord* pPart : vecParts)
        delete pPart;

    CRecord* pAdded = pMerged.release();
    pAdded->pNext = nullptr;
    if (pBefore == nullptr)
        doc.pFirstRecord = pAdded;
    else
        lastRecord(pBefore)->pNext = pAdded;
    warnZeroValues(*pAdded);
    if (!doc.bDeferUnitDefinition)
        defineUnits(*pAdded, questions, nullptr);
    return kSpectrumDone;
}

} // namespace

std::optional<CAccelerogramSamples> normaliseAccelerogram(const float* pValues, int n, float fDt,
                                                          const QString& strName)
{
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

float toMetresPerSecondSquared(float fValue, int nInputAccelUnit)
{
    switch (nInputAccelUnit) {
    case 1:
        return static_cast<float>(fValue * 9.81);
    case 2:
        return static_cast<float>(fValue / 100.0);
    case 3:
        return static_cast<float>(fValue / 1000.0);
    default:
        return fValue;
    }
}

QString spectrumCurveBaseName(const QString& strShortName, float fDamping, int nDampingCount)
{
    if (nDampingCount < 2)
        return strShortName;
    const QByteArray baShort = strShortName.toUtf8();
    const int nWhole = static_cast<int>(fDamping);
    if (std::fabs(fDamping - static_cast<float>(nWhole)) > kFrequencyEpsilon)
        return QString::asprintf("%s.%.2f%%", baShort.constData(), static_cast<double>(fDamping));
    return QString::asprintf("%s.%d%%", baShort.constData(), nWhole);
}

CRecord* buildResponseSpectra(CTremorDoc& doc, UserQuestions& questions, const std::vector<float>& vecDamping,
                              const std::vector<float>& vecFreq, const CAccelerogramSamples& samples, int nThreads,
                              bool& bUnknownAlgorithmReported)
{
    return buildRecord(doc, questions, vecDamping, vecFreq, samples, nThreads, bUnknownAlgorithmReported, true);
}

int calculateResponseSpectra(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                             const CAccelerogramSamples& samples, bool bAskSettings, int nThreads)
{
    if (!isUsable(samples))
        return kSpectrumFailed;
    CSpectrumCalcSettings& settings = doc.calcSettings;
    if (bAskSettings && !range.defineFrequencyRange(settings, doc.pFirstRecord))
        return kSpectrumFailed;

    std::vector<float> vecFreq;
    switch (settings.kind) {
    case CSpectrumCalcSettings::kFixedStep:
        vecFreq = linearFrequencySet(settings.fMin, settings.fMax, settings.step);
        break;
    case CSpectrumCalcSettings::kFixedRatio:
        vecFreq = uniformFrequencySet(settings.fMin, settings.fMax, settings.step);
        break;
    case CSpectrumCalcSettings::kRatioFromDamping:
        return calculateAutomaticSets(doc, questions, samples, nThreads);
    case CSpectrumCalcSettings::kBuiltInTable:
        vecFreq.assign(srpFrequencySet().begin(), srpFrequencySet().end());
        break;
    case CSpectrumCalcSettings::kPrototypeSpectrum:
        vecFreq = prototypeFrequencySet(doc.pFirstRecord, settings.prototypeIndex);
        if (vecFreq.empty())
            return kSpectrumDone;
        break;
    default:
        return kSpectrumDone;
    }
    if (vecFreq.empty() || settings.damping.empty())
        return kSpectrumFailed;
    bool bUnknownAlgorithmReported = false;
    buildResponseSpectra(doc, questions, settings.damping, vecFreq, samples, nThreads, bUnknownAlgorithmReported);
    return kSpectrumDone;
}

std::vector<CurveRef> shownAccelerogramCurves(const CRecord* pFirst)
{
    std::vector<CurveRef> vecCurves;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != CRecord::kAccelerograms)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto k = static_cast<std::size_t>(c);
            if (p->pVisible[k] != 0 && p->pActive[k] != 0)
                vecCurves.push_back({p->nId, c});
        }
    }
    return vecCurves;
}

int calculateSpectraOfCurves(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                             const std::vector<CurveRef>& vecCurves, int nThreads, bool bDefineUnits)
{
    CAddedRecords added(doc.pFirstRecord);
    const int nLengthBefore = chainLength(doc.pFirstRecord);
    doc.setDeferUnitDefinition(true);
    bool bAskSettings = true;
    for (const CurveRef& ref : vecCurves) {
        const CRecord* pRecord = findRecordById(doc.pFirstRecord, ref.nRecordId);
        if (pRecord == nullptr || pRecord->nKind != CRecord::kAccelerograms || ref.nCurve < 0 ||
            ref.nCurve >= pRecord->nCurveCount)
            continue;
        const auto k = static_cast<std::size_t>(ref.nCurve);
        const std::vector<float>& x = pRecord->ppX[k];
        const std::vector<float>& y = pRecord->ppY[k];
        const int n = std::clamp(pRecord->pNumPoints[k], 0, static_cast<int>(std::min(x.size(), y.size())));
        const float fDt = n >= 2 ? (x[static_cast<std::size_t>(n - 1)] - x[0]) / static_cast<float>(n - 1) : 0.0f;
        const std::optional<CAccelerogramSamples> samples =
            normaliseAccelerogram(y.data(), n, fDt, pRecord->curveName(ref.nCurve));
        const int nResult = samples ? calculateResponseSpectra(doc, questions, range, *samples, bAskSettings, nThreads)
                                    : kSpectrumFailed;
        if (nResult == kSpectrumFailed)
            doc.flushMessage(loadString(kStrSpectrumCalculationFailed));
        else
            bAskSettings = false;
    }
    doc.setDeferUnitDefinition(false);
    if (bDefineUnits) {
        added.defineUnits(doc.pFirstRecord, questions, [](CRecord* pRecord) { CTremorDoc::updateRecordRanges(pRecord); });
    } else {
        int nIndex = 0;
        for (CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext, ++nIndex)
            if (nIndex >= nLengthBefore)
                CTremorDoc::updateRecordRanges(pRecord);
    }
    const int nAdded = chainLength(doc.pFirstRecord) - nLengthBefore;
    if (nAdded > 0)
        doc.SetModifiedFlag(true);
    doc.allUpdate(true);
    return nAdded;
}
