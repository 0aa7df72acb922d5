#include "ops/accel_filter.h"

#include "core/finite_values.h"
#include "core/numeric_field.h"
#include "core/record.h"
#include "core/round_trip_text.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/accelerogram_samples.h"
#include "ops/picked_curves.h"
#include "platform/profile_store.h"
#include "platform/sigtool/sigtool.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

namespace {

const QString kSection = QStringLiteral("AccelFiltrate");

// Steps closer than this are one step.
constexpr double kSameStepTolerance = 1e-12;
// Significant digits of the Nyquist frequency the refusal shows (all of its whole part above
// them): 166.66 Hz for a step of 0.003 s.
constexpr int kNyquistShownDigits = 5;

double readProfileNumber(const CProfileStore& store, const QString& strKey, const QString& strDefault)
{
    return scanLeadingDouble(store.readString(kSection, strKey, strDefault)).value_or(0.0);
}

// The shortest text that brings the value back: the fields hold floats, and six decimals would
// keep 1e-10 as 0, which the dialog then refuses. readProfileNumber reads every form written.
void writeProfileNumber(CProfileStore& store, const QString& strKey, double dValue)
{
    store.writeString(kSection, strKey, QString::fromStdString(roundTripText(dValue)));
}

bool parametersHold(const CAccelFilterParams& params, double dDurationLimit)
{
    const auto inPassRange = [](int nPasses) { return nPasses >= kFilterMinPasses && nPasses <= kFilterMaxPasses; };
    // The duration fields hold single-precision limits.
    const auto fLimit = static_cast<float>(dDurationLimit);
    const auto inDurationRange = [fLimit](double dDuration) {
        return dDuration >= 0.0 && static_cast<float>(dDuration) <= fLimit;
    };
    return params.dXpad > 0.0 && inPassRange(params.nLowPasses) && inPassRange(params.nHighPasses) &&
           params.dLowCut > 0.0 && params.dHighCut > 0.0 && inDurationRange(params.dPrefixDuration) &&
           inDurationRange(params.dTailDuration);
}

// A curve's step and how far it may lie from the step its times were written at: the rounding
// of its first and last times to single precision (half a float spacing at each) over its
// number of steps, and as much again for the digits accelerogramStep keeps: 300 samples at
// 1/300 s from 0 s pin their step to 0.003333333 s, from 600 s to 0.0033333 s only.
struct FilterStep {
    double dStep = 0.0;
    double dRounding = 0.0;
};

FilterStep filterStep(const AccelerogramSamples& picked)
{
    const int n = picked.nPoints;
    const float* t = picked.times();
    return {picked.step(), (floatSpacing(t[0]) + floatSpacing(t[n - 1])) / (n - 1)};
}

// The Nyquist frequency as the refusal shows it: rounded down to kNyquistShownDigits significant
// digits (its whole part kept), without trailing zeros, so that the cut refused is never less
// than the limit shown ("%.2g" showed 1.7e+02 Hz for 166.67 Hz, a limit 168 Hz is below).
QString nyquistLimitText(float fNyquist)
{
    const auto dNyquist = static_cast<double>(fNyquist);
    if (!(dNyquist > 0.0) || !std::isfinite(dNyquist))
        return QString::asprintf("%g", dNyquist);
    const int nExponent = static_cast<int>(std::floor(std::log10(dNyquist)));
    const int nDecimals = std::max(0, kNyquistShownDigits - 1 - nExponent);
    const double dScale = std::pow(10.0, nDecimals);
    double dUnits = std::floor(dNyquist * dScale);
    // The product rounded up onto a whole number: one unit less keeps the text below the limit.
    if (dUnits / dScale > dNyquist)
        dUnits -= 1.0;
    QString strText = QString::number(dUnits / dScale, 'f', nDecimals);
    if (strText.contains(u'.')) {
        while (strText.endsWith(u'0'))
            strText.chop(1);
        if (strText.endsWith(u'.'))
            strText.chop(1);
    }
    return strText;
}

// The refusal of the picked curves' steps in high mode and of a cut frequency at or above a
// Nyquist frequency: true, with its message box in result, when they are refused.
bool refuseSteps(CAccelFilterResult& result, const std::vector<AccelerogramSamples>& vecCurves,
                 const CAccelFilterParams& params)
{
    std::vector<FilterStep> vecSteps;
    for (const AccelerogramSamples& picked : vecCurves) {
        const FilterStep step = filterStep(picked);
        const bool bKnown = std::any_of(vecSteps.begin(), vecSteps.end(), [&step](const FilterStep& seen) {
            const double dApart = std::fabs(seen.dStep - step.dStep);
            return dApart < kSameStepTolerance || dApart <= seen.dRounding + step.dRounding;
        });
        if (!bKnown)
            vecSteps.push_back(step);
    }
    if (!params.bLowMode && vecSteps.size() > 1) {
        result.addMessageBox(kStrFilterDifferentSteps, loadString(kStrFilterDifferentSteps), kStrCaptionError,
                             UserQuestions::Icon::Error);
        return true;
    }
    bool bNyquistKnown = false;
    float fLowestNyquist = 0.0f;
    for (const FilterStep& step : vecSteps) {
        const double dStep = step.dStep;
        if (!(dStep > 0.0) || !std::isfinite(dStep))
            continue;
        const float fNyquist = 1.0f / (2.0f * static_cast<float>(dStep));
        if (!bNyquistKnown || fNyquist < fLowestNyquist)
            fLowestNyquist = fNyquist;
        bNyquistKnown = true;
    }
    const auto fCut = static_cast<float>(params.bLowMode ? params.dLowCut : params.dHighCut);
    if (bNyquistKnown && fCut >= fLowestNyquist) {
        // The text keeps its "%.2g"; the number goes in as nyquistLimitText writes it.
        QString strText = loadString(kStrFilterAboveNyquist);
        strText.replace(QStringLiteral("%.2g"), nyquistLimitText(fLowestNyquist));
        result.addMessageBox(kStrFilterAboveNyquist, strText, kStrCaptionError, UserQuestions::Icon::Error);
        return true;
    }
    return false;
}

// The filtered record of one curve, not yet named; null when the filter failed.
std::unique_ptr<CRecord> filterCurve(const CAccelFilterResult& result, const CRecord* pFirst,
                                     const AccelerogramSamples& picked, const CAccelFilterParams& params)
{
    const int n = picked.nPoints;
    if (n > (INT_MAX - 2) / 2)
        return nullptr;
    const double dDt = picked.step();
    try {
        std::vector<float> vecIn(static_cast<std::size_t>(n) + 2, 0.0f);
        std::vector<float> vecOut(2 * static_cast<std::size_t>(n) + 2, 0.0f);
        std::copy_n(picked.values(), n, vecIn.begin());
        const CFltrCuts cuts = fltrCuts(params);
        int nOut = 2 * n;
        if (!filterAccelerogram(cuts.fLowCut, params.nLowPasses, cuts.fHighCut, params.nHighPasses,
                                static_cast<float>(params.dXpad), static_cast<float>(params.dPrefixDuration),
                                static_cast<float>(params.dTailDuration), n, nOut, static_cast<float>(dDt),
                                vecIn.data(), vecOut.data()) ||
            nOut < 1 || nOut > 2 * n)
            return nullptr;
        const unsigned nSourceId = params.bLowMode ? kStrFilterLowSource : kStrFilterHighSource;
        const unsigned nShortId = params.bLowMode ? kStrFilterLowShort : kStrFilterHighShort;
        std::unique_ptr<CRecord> pRecord = newSingleCurveRecord(result, pFirst, nOut, formatStringId(nSourceId, picked.name()),
                                                                formatStringId(nShortId, picked.name()));
        if (pRecord == nullptr)
            return nullptr;
        pRecord->nKind = CRecord::kAccelerograms;
        pRecord->pDamping[0] = 0.0f;
        setCurveQuantity(*pRecord, curveQuantity(*picked.pRecord, picked.nCurve));
        for (int k = 0; k < nOut; ++k) {
            const auto j = static_cast<std::size_t>(k);
            pRecord->ppX[0][j] = static_cast<float>(static_cast<double>(k) * dDt);
            pRecord->ppY[0][j] = vecOut[j];
        }
        return pRecord;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

CFltrCuts fltrCuts(const CAccelFilterParams& params)
{
    const auto fLow = static_cast<float>(params.dLowCut);
    const auto fHigh = static_cast<float>(params.dHighCut);
    return params.bLowMode ? CFltrCuts{fLow, -fHigh} : CFltrCuts{-fLow, fHigh};
}

bool filterAccelerogram(float fLowCut, int nLowPasses, float fHighCut, int nHighPasses, float fXpad, float fPrefix,
                        float fTail, int nIn, int& nOut, float fDt, const float* pIn, float* pOut)
{
    int nError = -1;
    try {
        FLTR(&fLowCut, &nLowPasses, &fHighCut, &nHighPasses, &fXpad, &fPrefix, &fTail, &nIn, &nOut, &fDt, pIn, pOut,
             &nError);
    } catch (...) {
        return false;
    }
    return nError == 0;
}

CAccelFilterParams readAccelFilterProfile(const CProfileStore* pStore)
{
    CAccelFilterParams params;
    if (pStore == nullptr)
        return params;
    const CProfileStore& store = *pStore;
    const bool bLow = store.readInt(kSection, QStringLiteral("LowFrq"), 0) == 1;
    const bool bHigh = store.readInt(kSection, QStringLiteral("HighFrq"), 0) == 1;
    params.bLowMode = !(bHigh && !bLow);
    params.dLowCut = readProfileNumber(store, QStringLiteral("LC_FCUT4"), QStringLiteral("0.2"));
    params.dHighCut = readProfileNumber(store, QStringLiteral("HC_FCUT4"), QStringLiteral("25.0"));
    params.dXpad = readProfileNumber(store, QStringLiteral("XPAD4"), QStringLiteral("1.5"));
    params.dPrefixDuration = readProfileNumber(store, QStringLiteral("TPREP4"), QStringLiteral("2.0"));
    params.dTailDuration = readProfileNumber(store, QStringLiteral("TPOST4"), QStringLiteral("0.0"));
    params.nLowPasses = store.readInt(kSection, QStringLiteral("LC_NROLL"), 1);
    params.nHighPasses = store.readInt(kSection, QStringLiteral("HC_NROLL"), 1);
    return params;
}

void writeAccelFilterProfile(CProfileStore& store, const CAccelFilterParams& params)
{
    store.writeInt(kSection, QStringLiteral("LowFrq"), params.bLowMode ? 1 : 0);
    store.writeInt(kSection, QStringLiteral("HighFrq"), params.bLowMode ? 0 : 1);
    writeProfileNumber(store, QStringLiteral("LC_FCUT4"), params.dLowCut);
    writeProfileNumber(store, QStringLiteral("HC_FCUT4"), params.dHighCut);
    writeProfileNumber(store, QStringLiteral("XPAD4"), params.dXpad);
    writeProfileNumber(store, QStringLiteral("TPREP4"), params.dPrefixDuration);
    writeProfileNumber(store, QStringLiteral("TPOST4"), params.dTailDuration);
    store.writeInt(kSection, QStringLiteral("LC_NROLL"), params.nLowPasses);
    store.writeInt(kSection, QStringLiteral("HC_NROLL"), params.nHighPasses);
}

double filterDurationLimit(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked)
{
    OpResult ignored;
    double dLimit = kNoFilterDurationLimit;
    for (const AccelerogramSamples& picked : findPickedAccelerograms(pFirst, vecPicked, kFilterMinPoints, ignored)) {
        const double dDt = picked.step();
        if (dDt > 0.0 && std::isfinite(dDt))
            dLimit = std::min(dLimit, 0.5 * static_cast<double>(picked.nPoints - 1) * dDt);
    }
    return dLimit;
}

CAccelFilterResult filterAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                       const CAccelFilterParams& params)
{
    CAccelFilterResult result;
    if (!parametersHold(params, filterDurationLimit(pFirst, vecPicked))) {
        result.bRefused = true;
        return result;
    }
    const std::vector<AccelerogramSamples> vecCurves = findPickedAccelerograms(pFirst, vecPicked, kFilterMinPoints, result);
    CAccelFilterResult refusal;
    if (refuseSteps(refusal, vecCurves, params)) {
        refusal.bRefused = true;
        return refusal;
    }
    for (const AccelerogramSamples& picked : vecCurves) {
        std::unique_ptr<CRecord> pRecord = filterCurve(result, pFirst, picked, params);
        if (pRecord == nullptr) {
            result.addMessage(OpMessage::Target::Console, kStrFilteringFailed,
                              formatStringId(kStrFilteringFailed, picked.name()));
            continue;
        }
        result.addRecord(std::move(pRecord));
    }
    return result;
}
