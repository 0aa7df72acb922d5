/*
 * Builds response spectra whose damping follows frequency. rg161Spectra resolves the dialog's
 * fields (the last-used kind from the remembered settings) and checks them. It builds one
 * frequency set with rg161FrequencySet and pairs each frequency with rg161Damping. Each chosen
 * accelerogram curve then gets its step from accelerogramStep over its used points, its ordinates
 * from spectralOrdinates with the "base" profile, and a one-curve record from addSpectrumRecord in
 * the shared OpResult. accelerogramTimeStep and rg161ListText describe curves for the list, and
 * the fields computed with are handed back to be remembered.
 */
#include "ops/rg161_damping.h"

#include "core/record.h"
#include "core/spectrum_calc_settings.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/accelerogram_samples.h"
#include "ops/frequency_lists.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectral_ordinates.h"
#include "ops/spectrum_calc_profiles.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The fewest points a spectrum is computed from: the six the calculation has always asked.
constexpr int kRg161MinPoints = 6;

// The points a curve really has: its stated count clamped to 0 and to the shorter of its abscissa
// and ordinate vectors, so a stated 1000 with 998 abscissae and 1000 ordinates gives 998 and
// nothing past either vector is read. nCurve must already be a valid index; callers check it
// first.
int usedPoints(const CRecord& record, int nCurve)
{
    const auto k = static_cast<std::size_t>(nCurve);
    return std::clamp(record.pNumPoints[k], 0,
                      static_cast<int>(std::min(record.ppX[k].size(), record.ppY[k].size())));
}

// The record of one curve over the frequencies, named after the accelerogram curve. Its ranges
// are the plain extremes of its points.
void addSpectrumRecord(OpResult& result, const CRecord* pFirst, const CRecord& source, int nSourceCurve,
                       const std::vector<double>& vecFreq, const std::vector<double>& vecOrdinates)
{
    const QString strCurveName = source.curveName(nSourceCurve);
    const int nPoints = static_cast<int>(vecFreq.size());
    auto pRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    // If the allocation leaves anything but one curve, no record is made and nothing is reported.
    pRecord->allocate(nPoints, 2);
    if (pRecord->nCurveCount != 1)
        return;
    // The name is made unique over the chain and the records already added to this result; it also
    // serves as the source file and short name.
    const QString strName = result.uniqueCurveName(QStringLiteral("ACC_RG_1_6_") + strCurveName, pFirst);
    pRecord->curveNames[0] = strName;
    pRecord->strSourceFile = strName;
    pRecord->strShortName = strName;
    // No single damping ratio is stored, since each ordinate was taken at the damping of its own
    // frequency.
    pRecord->pDamping[0] = -1.0f;
    // The oscillators answer in the quantity and unit of the record they are driven by.
    setCurveQuantity(*pRecord, curveQuantity(source, nSourceCurve));
    float fXMin = 99999.0f;
    float fXMax = -99999.0f;
    float fYMin = 99999.0f;
    float fYMax = -99999.0f;
    // Frequencies and ordinates are converted to single precision first, and the ranges are taken
    // from those converted values, so the stored extremes match the stored points exactly.
    for (int i = 0; i < nPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float fX = static_cast<float>(vecFreq[k]);
        const float fY = static_cast<float>(vecOrdinates[k]);
        pRecord->ppX[0][k] = fX;
        pRecord->ppY[0][k] = fY;
        fXMin = std::min(fXMin, fX);
        fXMax = std::max(fXMax, fX);
        fYMin = std::min(fYMin, fY);
        fYMax = std::max(fYMax, fY);
    }
    pRecord->pFreqMinimum[0] = fXMin;
    pRecord->pFreqMaximum[0] = fXMax;
    pRecord->pAccelMinimum[0] = fYMin;
    pRecord->pAccelMaximum[0] = fYMax;
    result.addRecord(std::move(pRecord), true);
}

} // namespace

// Continuous at both ends: 10 Hz gives 0.05 and 20 Hz gives 0.02 from either branch. For 15 Hz,
// 0.05 − 5 × 0.03 / 10 = 0.035.
double rg161Damping(double dFreq)
{
    if (dFreq <= 10.0)
        return 0.05;
    if (dFreq >= 20.0)
        return 0.02;
    return 0.05 - (dFreq - 10.0) * 0.03 / 10.0;
}

CAccelerogramStep accelerogramTimeStep(const CRecord& record, int nCurve)
{
    CAccelerogramStep step;
    // An index outside the record gives all three fields 0.
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return step;
    const std::vector<float>& x = record.ppX[static_cast<std::size_t>(nCurve)];
    const int n = usedPoints(record, nCurve);
    step.nPoints = n;
    // With fewer than two points, nPoints is still reported but the step and duration stay 0.
    if (n < 2)
        return step;
    step.fDt = static_cast<float>(accelerogramStep(x.data(), n));
    // The difference is taken in double precision, so a curve from 5 s to 15 s gives 10 s whatever
    // its first time is.
    step.fDuration = static_cast<float>(static_cast<double>(x[static_cast<std::size_t>(n - 1)]) - x[0]);
    return step;
}

std::vector<CurveRef> rg161Curves(const CRecord* pFirst, bool bOnlyPlotted)
{
    std::vector<CurveRef> vecCurves;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != CRecord::kAccelerograms)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto k = static_cast<std::size_t>(c);
            if (!bOnlyPlotted || (p->pVisible[k] != 0 && p->pActive[k] != 0))
                vecCurves.push_back({p->nId, c});
        }
    }
    return vecCurves;
}

QString rg161ListText(const CRecord& record, int nCurve)
{
    // An invalid curve is listed with 0 points, step and length, because accelerogramTimeStep
    // returns zeros for it.
    const CAccelerogramStep step = accelerogramTimeStep(record, nCurve);
    return formatStringId(kStrRgListItem, step.nPoints, static_cast<double>(step.fDt),
                          static_cast<double>(step.fDuration), record.curveName(nCurve));
}

std::vector<double> rg161FrequencySet(const CFrequencyRangeFields& fields, const CRecord* pFirst)
{
    std::vector<float> vecSet;
    switch (fields.nKind) {
    case kKindLinearRange:
        vecSet = linearFrequencySet(fields.fMin, fields.fMax, fields.fStep);
        break;
    case kKindUniformSet:
        vecSet = uniformFrequencySet(fields.fMin, fields.fMax, fields.fStep);
        break;
    case kKindAutomaticSet: {
        std::vector<float> vecAll;
        // If either part set is empty, the whole automatic set is empty, not just the part.
        for (float fDamping : {2.0f, 5.0f}) {
            const std::vector<float> vecPart =
                uniformFrequencySet(fields.fMin, fields.fMax, automaticFrequencyRatio(fDamping));
            if (vecPart.empty())
                return {};
            vecAll.insert(vecAll.end(), vecPart.begin(), vecPart.end());
        }
        std::sort(vecAll.begin(), vecAll.end());
        // Each value is compared with the one before it in the sorted list, whether or not that
        // one was kept, so a run of closely spaced values collapses to its first.
        for (std::size_t i = 0; i < vecAll.size(); ++i)
            if (i == 0 || vecAll[i] - vecAll[i - 1] > kFrequencyEpsilon)
                vecSet.push_back(vecAll[i]);
        break;
    }
    case kKindSrpSet:
        vecSet.assign(srpFrequencySet().begin(), srpFrequencySet().end());
        break;
    case kKindPrototype:
        vecSet = prototypeFrequencySet(pFirst, fields.nPrototype);
        break;
    // The last-used kind and unknown kinds give an empty set; rg161Spectra resolves the last-used
    // kind before calling here.
    default:
        break;
    }
    // The float set is widened to double for the ordinate requests.
    return {vecSet.begin(), vecSet.end()};
}

CFrequencyRangeFields lastUsedFields(const CSpectrumCalcSettings& settings)
{
    return fieldsFromSettings(settings);
}

CRg161Result rg161Spectra(const std::vector<CurveRef>& vecChosen, const CRg161Params& params)
{
    CRg161Result result;
    // An empty choice returns with no refusal and no remembered settings.
    if (vecChosen.empty())
        return result;
    const CFrequencyRangeFields fields =
        params.fields.nKind == kKindLastUsed ? lastUsedFields(params.settings) : params.fields;
    result.nRefusal = frequencyRangeError(fields);
    if (result.nRefusal != 0)
        return result;

    // The profile is looked up once and shared by every curve of this call.
    const CSpectrumCalcProfile profile = CSpectrumCalcProfiles::instance().find(QStringLiteral("base"));
    const std::vector<double> vecFreq = rg161FrequencySet(fields, params.pFirst);
    std::vector<COrdinateRequest> vecRequests;
    vecRequests.reserve(vecFreq.size());
    // The frequency and damping requests are built once and reused for each chosen curve.
    for (double dFreq : vecFreq)
        vecRequests.push_back({dFreq, rg161Damping(dFreq)});

    for (const CurveRef& ref : vecChosen) {
        const CRecord* pRecord = findRecordById(params.pFirst, ref.nRecordId);
        // Curves that cannot be found, are not accelerograms, have a bad index, or meet an empty
        // frequency set are skipped without a message.
        if (pRecord == nullptr || pRecord->nKind != CRecord::kAccelerograms || ref.nCurve < 0 ||
            ref.nCurve >= pRecord->nCurveCount || vecFreq.empty())
            continue;
        const auto k = static_cast<std::size_t>(ref.nCurve);
        const std::vector<float>& x = pRecord->ppX[k];
        const int n = usedPoints(*pRecord, ref.nCurve);
        // Fewer than six used points forces a step of 0, so such a curve is refused with the same
        // message as one without a positive step; a NaN step also fails the test below.
        const double dDt = n >= kRg161MinPoints ? accelerogramStep(x.data(), n) : 0.0;
        if (!(dDt > 0.0) || !std::isfinite(dDt)) {
            result.addMessage(OpMessage::Target::Messages, kStrRg161CannotStep,
                              formatStringId(kStrRg161CannotStep, pRecord->curveName(ref.nCurve)));
            continue;
        }
        // Asked before each curve's computation, so any warning about the profile is written once
        // per computed curve.
        warnOfUnknownAlgorithm(result, profile, vecRequests.size());
        const std::vector<double> vecOrdinates =
            spectralOrdinates(pRecord->ppY[k].data(), dDt, n, vecRequests, profile, params.nThreads);
        addSpectrumRecord(result, params.pFirst, *pRecord, ref.nCurve, vecFreq, vecOrdinates);
    }

    // The remembered settings keep the document's dampings and take only the fields' range, kind
    // and prototype. They are set even when every chosen curve was skipped or refused, but not
    // after a refusal of the fields or an empty choice.
    CSpectrumCalcSettings settings = params.settings;
    settings.fMin = fields.fMin;
    settings.fMax = fields.fMax;
    settings.step = fields.fStep;
    settings.kind = fields.nKind;
    settings.prototypeIndex = fields.nPrototype;
    result.rememberedSettings = settings;
    return result;
}
