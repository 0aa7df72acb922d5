#include "ops/common_frequency_set.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/resample_walk.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

// The frequencies of the keys as the records store them.
void storeKeyFrequencies(const std::vector<ResampleKey>& vecKeys, std::vector<float>& vecX)
{
    for (std::size_t i = 0; i < vecKeys.size(); ++i)
        vecX[i] = vecKeys[i].fFrequency;
}

// Dampings closer than the float epsilon are one.
bool sameDamping(float fFirst, float fSecond)
{
    return std::fabs(fFirst - fSecond) <= FLT_EPSILON;
}

// The mean of the values, summed in double in their order.
double ordinateMean(const std::vector<float>& vecValues)
{
    if (vecValues.empty())
        return 0.0;
    double dSum = 0.0;
    for (float f : vecValues)
        dSum += static_cast<double>(f);
    return dSum / static_cast<double>(vecValues.size());
}

// The statistic in double, stored as a float: beyond the float range it is an infinity, for
// which the document refuses the record.
float statisticOf(const std::vector<float>& vecValues, std::vector<std::size_t>& vecOrder,
                  const CommonFrequencySetParams& params)
{
    // The mean needs no order of the values.
    if (params.mode == CommonSetMode::Average)
        return static_cast<float>(ordinateMean(vecValues));
    const OrdinateStatistics stats = ordinateStatistics(vecValues, vecOrder);
    double dValue = stats.dMedian;
    switch (params.mode) {
    case CommonSetMode::MedianPlusSigma:
        dValue = stats.dMedian + stats.dSigma;
        break;
    case CommonSetMode::MedianPlusNSigma:
        dValue = static_cast<double>(params.nSigmaFactor) * stats.dSigma + stats.dMedian;
        break;
    case CommonSetMode::Average:
    case CommonSetMode::Median:
    case CommonSetMode::Resample:
        break;
    }
    return static_cast<float>(dValue);
}

} // namespace

OrdinateStatistics ordinateStatistics(const std::vector<float>& vecValues)
{
    std::vector<std::size_t> vecOrder;
    return ordinateStatistics(vecValues, vecOrder);
}

OrdinateStatistics ordinateStatistics(const std::vector<float>& vecValues, std::vector<std::size_t>& vecOrder)
{
    OrdinateStatistics stats;
    const std::size_t n = vecValues.size();
    if (n == 0)
        return stats;
    stats.dMean = ordinateMean(vecValues);
    if (vecOrder.size() != n) {
        vecOrder.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            vecOrder[k] = k;
    }
    // The curves seldom change places between neighbouring frequencies, and a sort by insertion
    // from the last order then costs about N; where they change places at random it costs N².
    // After 4·N·log2 N moves the rest is left to a stable sort (N·log N) of the order reached,
    // which a few dozen curves never come to. Both sorts are stable and a move only passes a
    // strictly greater value, so values that compare equal (0 and -0) keep the order they had
    // either way: the order is the same, and the sum of squares below adds the same values in
    // the same order.
    const auto less = [&vecValues](std::size_t a, std::size_t b) { return vecValues[a] < vecValues[b]; };
    std::size_t nMovesLeft = 4 * n * static_cast<std::size_t>(std::bit_width(n));
    bool bSorted = true;
    for (std::size_t k = 1; k < n && bSorted; ++k)
        for (std::size_t m = k; m > 0 && less(vecOrder[m], vecOrder[m - 1]); --m) {
            if (nMovesLeft-- == 0) {
                bSorted = false;
                break;
            }
            std::swap(vecOrder[m], vecOrder[m - 1]);
        }
    if (!bSorted)
        std::stable_sort(vecOrder.begin(), vecOrder.end(), less);
    const auto sorted = [&vecValues, &vecOrder](std::size_t k) { return static_cast<double>(vecValues[vecOrder[k]]); };
    stats.dMedian = n % 2 == 0 ? (sorted(n / 2 - 1) + sorted(n / 2)) / 2.0 : sorted(n / 2);
    if (n < 2)
        return stats;
    double dSquares = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        dSquares += (sorted(k) - stats.dMean) * (sorted(k) - stats.dMean);
    stats.dSigma = std::sqrt(dSquares / static_cast<double>(n - 1));
    return stats;
}

QString statisticsBaseName(CommonSetMode mode, int nSigmaFactor)
{
    switch (mode) {
    case CommonSetMode::Average:
        return loadString(kStrAveragingName);
    case CommonSetMode::MedianPlusSigma:
        return QStringLiteral("Median+Sigma");
    case CommonSetMode::MedianPlusNSigma:
        if (nSigmaFactor < 0)
            return QString::asprintf("Median%d*Sigma", nSigmaFactor);
        if (nSigmaFactor > 0)
            return QString::asprintf("Median+%d*Sigma", nSigmaFactor);
        break;
    case CommonSetMode::Median:
    case CommonSetMode::Resample:
        break;
    }
    return QStringLiteral("Median");
}

void addResampledRecord(OpResult& result, const CRecord* pFirst, const PickedCurve& picked,
                        const std::vector<ResampleKey>& vecKeys, const ResampleAxes& axes)
{
    const bool bLinear = axes.bLinearX && axes.bLinearY;
    const QString strSource = formatStringId(bLinear ? kStrLinearInterpName : kStrLogInterpName, picked.name());
    auto pRecord = newSingleCurveRecord(result, pFirst, static_cast<int>(vecKeys.size()), strSource,
                                        loadString(bLinear ? kStrLinearInterpShortName : kStrLogInterpShortName));
    if (pRecord == nullptr)
        return;
    pRecord->pDamping[0] = picked.damping();
    setCurveQuantity(*pRecord, picked.quantity());
    storeKeyFrequencies(vecKeys, pRecord->ppX[0]);
    const std::vector<double> vecValues = resampleOntoKeys(picked.samples, vecKeys, axes);
    for (std::size_t i = 0; i < vecValues.size(); ++i)
        pRecord->ppY[0][i] = static_cast<float>(workingOrdinate(vecValues[i], axes.bLinearY));
    setPlainRanges(*pRecord);
    result.addZeroValueWarnings(*pRecord);
    result.addRecord(std::move(pRecord), true);
}

OpResult makeCommonFrequencySpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                    const CommonFrequencySetParams& params)
{
    OpResult result;
    const std::vector<PickedCurve> vecCurves = findPickedCurves(pFirst, vecPicked);
    if (vecCurves.size() < 2) {
        refuseWrongData(result, kStrInvalidParameters, loadString(kStrInvalidParameters));
        return result;
    }
    const float fFirstDamping = vecCurves.front().damping();
    if (params.mode == CommonSetMode::Resample) {
        for (const PickedCurve& picked : vecCurves)
            if (!sameDamping(picked.damping(), fFirstDamping)) {
                refuseWrongData(result, kStrSameDampingRequired, loadString(kStrSameDampingRequired));
                return result;
            }
    }

    const std::vector<ResampleKey> vecKeys = pickedFrequencyKeys({}, vecCurves, params.axes.bLinearX);
    const float fLowestKey = vecKeys.empty() ? 0.0f : vecKeys.front().fKey;
    for (const PickedCurve& picked : vecCurves)
        if (refuseUnresampleable(result, picked, fLowestKey, params.axes, vecCurves))
            return result;

    if (params.mode == CommonSetMode::Resample) {
        for (const PickedCurve& picked : vecCurves)
            addResampledRecord(result, pFirst, picked, vecKeys, params.axes);
        return result;
    }

    if (refuseMixedQuantities(result, vecCurves))
        return result;
    const QString strBase = statisticsBaseName(params.mode, params.nSigmaFactor);
    auto pRecord = newSingleCurveRecord(result, pFirst, static_cast<int>(vecKeys.size()), strBase, strBase);
    if (pRecord == nullptr)
        return result;
    pRecord->pDamping[0] = fFirstDamping;
    pRecord->pVisible[0] = 1;
    setCurveQuantity(*pRecord, vecCurves.front().quantity());
    storeKeyFrequencies(vecKeys, pRecord->ppX[0]);
    // The curves are walked side by side, one key at a time.
    std::vector<CResampleWalk> vecWalks;
    vecWalks.reserve(vecCurves.size());
    for (const PickedCurve& picked : vecCurves)
        vecWalks.emplace_back(picked.samples, params.axes);
    std::vector<float> vecColumn(vecCurves.size());
    std::vector<std::size_t> vecOrder;
    for (std::size_t i = 0; i < vecKeys.size(); ++i) {
        for (std::size_t n = 0; n < vecWalks.size(); ++n)
            vecColumn[n] = static_cast<float>(workingOrdinate(vecWalks[n].valueAt(vecKeys[i]), params.axes.bLinearY));
        pRecord->ppY[0][i] = statisticOf(vecColumn, vecOrder, params);
    }
    result.addZeroValueWarnings(*pRecord);
    result.addRecord(std::move(pRecord));
    return result;
}
