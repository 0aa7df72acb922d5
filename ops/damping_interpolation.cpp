/*
 * Builds spectra for new damping ratios from picked spectra of other dampings, and holds the
 * checks the dialog runs first. checkDampingInterpolation refuses too few curves, repeated
 * dampings and ratios that already exist, and flags ratios outside the ASCE bracket.
 * interpolateDampings resamples all picked curves onto one frequency set through
 * resampleOntoUnion, finds each ratio's nearest damping below and above with dampingBracket, and
 * fills a record from newDampedRecord point by point with interpolatedOrdinate. Each record's
 * doubt flag from higherDampingExceedsLower is pushed next to it, so vecDoubtful and the records
 * stay parallel.
 */
#include "ops/damping_interpolation.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/damping_operations_strings.h"
#include "ops/frequency_resampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Plain linear interpolation between a curve's points, as the damping rules were stated; below
// its first frequency a curve is held at its first ordinate, above its last at its last.
constexpr ResampleAxes kLinearAxes{true, true};
constexpr BelowFirstFrequency kHeldBelowFirst = BelowFirstFrequency::FirstOrdinate;

// The bracket ASCE 4-98 accepts: a damping on each side, the upper at most three times the lower.
bool asceBracketHolds(const DampingBracket& bracket, float fDamping)
{
    // Without a damping below, fLow stays 0 and 3 × 0 ≥ fHigh fails. Dampings 2 and 5 bracket 4 (6
    // ≥ 5), but dampings 1 and 5 do not (3 < 5).
    return bracket.fLow < fDamping && fDamping < bracket.fHigh && 3.0f * bracket.fLow >= bracket.fHigh;
}

} // namespace

float interpolatedOrdinate(float fLow, float fHigh, double dLow, double dHigh, double d)
{
    // Squares in double: those of ordinates above 1.8E+19 leave the float range.
    const double dLowSquare = static_cast<double>(fLow) * static_cast<double>(fLow);
    const double dHighSquare = static_cast<double>(fHigh) * static_cast<double>(fHigh);
    // Example: fLow 2, fHigh 1, dLow 2, dHigh 5, d 4. The factor is 0.5 × (−1)/(−3) ≈ 0.167, times
    // 3 gives 0.5, so dValue is 1.5 and the result is about 1.225.
    const double dValue = dHighSquare + (dLowSquare - dHighSquare) * (dLow / d) * (d - dHigh) / (dLow - dHigh);
    // A negative sum is clamped to 0, so sqrt returns 0 instead of NaN.
    return static_cast<float>(std::sqrt(std::max(dValue, 0.0)));
}

bool higherDampingExceedsLower(const std::vector<float>& vecLow, const std::vector<float>& vecHigh)
{
    const std::size_t nPoints = std::min(vecLow.size(), vecHigh.size());
    // k + 1 < nPoints skips the last point, and it also keeps empty vectors from wrapping the
    // unsigned bound.
    for (std::size_t k = 0; k + 1 < nPoints; ++k)
        if (vecHigh[k] >= vecLow[k] * 1.1f)
            return true;
    return false;
}

bool resampleOntoUnion(const std::vector<PickedCurve>& vecCurves, const std::vector<float>& vecExtra,
                       CommonSamples& samples, OpResult& result)
{
    const std::vector<ResampleKey> vecKeys = pickedFrequencyKeys(vecExtra, vecCurves, kLinearAxes.bLinearX);
    // On linear axes a key is its frequency.
    samples.vecFrequencies.clear();
    for (const ResampleKey& key : vecKeys)
        samples.vecFrequencies.push_back(key.fKey);
    // fLowest is the first, smallest frequency of the set, and refuseUnresampleable measures each
    // curve against it. It is 0 on an empty set.
    const float fLowest = samples.vecFrequencies.empty() ? 0.0f : samples.vecFrequencies.front();
    // Every curve is checked before any is resampled, so a refusal returns before vecOrdinates is
    // touched.
    for (const PickedCurve& picked : vecCurves)
        if (refuseUnresampleable(result, picked, fLowest, kLinearAxes, vecCurves, kHeldBelowFirst))
            return false;
    samples.vecOrdinates.clear();
    for (const PickedCurve& picked : vecCurves) {
        const std::vector<double> vecValues =
            resampleOntoKeys(picked.samples, vecKeys, kLinearAxes, kHeldBelowFirst);
        // Each curve's double values are narrowed into a float column of the set's length.
        samples.vecOrdinates.emplace_back(vecValues.begin(), vecValues.end());
    }
    return true;
}

std::unique_ptr<CRecord> newDampedRecord(const OpResult& result, const CRecord* pFirst,
                                         const std::vector<float>& vecFrequencies, const QString& strName,
                                         float fDamping, const CurveQuantity& quantity)
{
    auto pRecord = newSingleCurveRecord(result, pFirst, static_cast<int>(vecFrequencies.size()), strName, strName);
    if (pRecord == nullptr)
        return nullptr;
    pRecord->pDamping[0] = fDamping;
    setCurveQuantity(*pRecord, quantity);
    // Only the abscissas are filled here; the caller writes the ordinates.
    pRecord->ppX[0] = vecFrequencies;
    return pRecord;
}

std::vector<float> curveDampings(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves)
{
    std::vector<float> vecDampings;
    for (const PickedCurve& picked : findPickedCurves(pFirst, vecCurves))
        vecDampings.push_back(picked.damping());
    return vecDampings;
}

QString dampingRatioText(int nRatio)
{
    return QString::asprintf(nRatio < 10 ? "0%d" : "%d", nRatio);
}

DampingBracket dampingBracket(const std::vector<float>& vecDampings, float fDamping)
{
    DampingBracket bracket;
    for (std::size_t i = 0; i < vecDampings.size(); ++i) {
        const float f = vecDampings[i];
        // The comparisons are strict, so dampings equal to d are on neither side, and among
        // duplicates the first index is kept. Dampings 2, 5, 7 with d 4 give nLow 0 and nHigh 1.
        if (f < fDamping && (bracket.nLow < 0 || f > bracket.fLow)) {
            bracket.nLow = static_cast<int>(i);
            bracket.fLow = f;
        }
        if (f > fDamping && (bracket.nHigh < 0 || f < bracket.fHigh)) {
            bracket.nHigh = static_cast<int>(i);
            bracket.fHigh = f;
        }
    }
    return bracket;
}

DampingInterpolationCheck checkDampingInterpolation(const std::vector<float>& vecDampings,
                                                    const std::vector<int>& vecRatios)
{
    DampingInterpolationCheck check;
    // The lambda returns a copy of check, so every refusal exits with bAsceQuestion still false.
    const auto refuse = [&check](unsigned nStringId, const QString& strText) {
        check.nRefusal = nStringId;
        check.strRefusal = strText;
        return check;
    };
    if (vecDampings.size() < 2)
        return refuse(kStrTwoSpectraRequired, loadString(kStrTwoSpectraRequired));
    for (std::size_t i = 0; i < vecDampings.size(); ++i)
        for (std::size_t j = i + 1; j < vecDampings.size(); ++j)
            if (vecDampings[i] == vecDampings[j])
                return refuse(kStrDifferentDampingsRequired, loadString(kStrDifferentDampingsRequired));
    for (int nRatio : vecRatios)
        if (std::find(vecDampings.begin(), vecDampings.end(), static_cast<float>(nRatio)) != vecDampings.end())
            return refuse(kStrDampingAlreadyExists, formatStringId(kStrDampingAlreadyExists, nRatio));
    for (int nRatio : vecRatios) {
        const float fRatio = static_cast<float>(nRatio);
        if (!asceBracketHolds(dampingBracket(vecDampings, fRatio), fRatio)) {
            check.bAsceQuestion = true;
            // One unbracketed ratio is enough to ask, so the scan stops there.
            break;
        }
    }
    return check;
}

DampedSpectra interpolateDampings(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                  const std::vector<int>& vecRatios)
{
    DampedSpectra result;
    const std::vector<PickedCurve> vecCurves = findPickedCurves(pFirst, vecPicked);
    CommonSamples samples;
    // An empty pick returns with no record and no message; the other refusals carry their message
    // box.
    if (vecCurves.empty() || refuseMixedQuantities(result, vecCurves) ||
        !resampleOntoUnion(vecCurves, {}, samples, result))
        return result;
    std::vector<float> vecDampings;
    for (const PickedCurve& picked : vecCurves)
        vecDampings.push_back(picked.damping());

    for (int nRatio : vecRatios) {
        const float fRatio = static_cast<float>(nRatio);
        const DampingBracket bracket = dampingBracket(vecDampings, fRatio);
        // A ratio outside the picked dampings is skipped rather than extrapolated, and it adds no
        // vecDoubtful entry, which keeps that list parallel to the records.
        if (bracket.nLow < 0 || bracket.nHigh < 0)
            continue;
        auto pRecord = newDampedRecord(result, pFirst, samples.vecFrequencies,
                                       formatStringId(kStrInterpolatedDampingName, static_cast<double>(fRatio)),
                                       fRatio, vecCurves.front().quantity());
        if (pRecord == nullptr)
            continue;
        // Bracket positions index vecDampings, which follows vecCurves and therefore the pick
        // order of samples.vecOrdinates.
        const std::vector<float>& vecLow = samples.vecOrdinates[static_cast<std::size_t>(bracket.nLow)];
        const std::vector<float>& vecHigh = samples.vecOrdinates[static_cast<std::size_t>(bracket.nHigh)];
        for (std::size_t k = 0; k < vecLow.size(); ++k)
            pRecord->ppY[0][k] = interpolatedOrdinate(vecLow[k], vecHigh[k], bracket.fLow, bracket.fHigh, fRatio);
        result.vecDoubtful.push_back(higherDampingExceedsLower(vecLow, vecHigh));
        result.addRecord(std::move(pRecord));
    }
    return result;
}
