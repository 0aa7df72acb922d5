/*
 * Builds pseudo-velocity and pseudo-displacement spectra from acceleration spectra.
 * makeVelocityDisplacementSpectra keeps the points of each source curve that have a positive
 * frequency. It then asks newVelocityDisplacementRecord for a record with one curve per chosen
 * quantity and fills each curve from the kept points. accelerationSpectrumCurves supplies the
 * candidate curves, keeping only those of quantity 0.
 */
#include "ops/velocity_displacement_spectrum.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace {

// 2π to eight digits, as the ordinates have always been divided.
constexpr double kTwoPiEightDigits = 6.2831853;

} // namespace

std::unique_ptr<CRecord> newVelocityDisplacementRecord(const OpResult& result, const CRecord* pFirst, int nKind,
                                                       int nPoints, const QString& strName,
                                                       const CVelocityDisplacementParams& params)
{
    // The order of the pushes fixes the curve order: velocity, when chosen, is curve 0.
    std::vector<int> vecQuantities;
    if (params.bVelocity)
        vecQuantities.push_back(kQuantityVelocity);
    if (params.bDisplacement)
        vecQuantities.push_back(kQuantityDisplacement);
    if (vecQuantities.empty())
        return nullptr;
    const int nCurves = static_cast<int>(vecQuantities.size());
    auto pRecord = std::make_unique<CRecord>(nKind);
    // The record is kept only if it reports exactly one curve per quantity after allocation; any
    // other count gives null.
    pRecord->allocate(nPoints, nCurves + 1);
    if (pRecord->nCurveCount != nCurves)
        return nullptr;
    for (std::size_t n = 0; n < vecQuantities.size(); ++n) {
        const bool bVelocity = vecQuantities[n] == kQuantityVelocity;
        const QString strBase = (bVelocity ? QStringLiteral("V ") : QStringLiteral("D ")) + strName;
        // Each name is made unique against the chain and the records already in result.
        pRecord->curveNames[n] = result.uniqueCurveName(strBase, pFirst);
        pRecord->pQuantity[n] = vecQuantities[n];
        // Overwritten on every pass, so the source text ends as the last curve's base name.
        pRecord->strSourceFile = strBase;
    }
    pRecord->strShortName = nCurves == 2 ? QStringLiteral("VD ") + strName : pRecord->strSourceFile;
    return pRecord;
}

std::vector<CurveRef> accelerationSpectrumCurves(const CRecord* pFirst)
{
    std::vector<CurveRef> vecCurves = shownCurves(pFirst, CRecord::kSpectra);
    std::erase_if(vecCurves, [pFirst](const CurveRef& ref) {
        // Keeps only curves of quantity 0, so velocity and displacement curves are not offered as
        // sources.
        return findRecordById(pFirst, ref.nRecordId)->pQuantity[static_cast<std::size_t>(ref.nCurve)] != 0;
    });
    return vecCurves;
}

OpResult makeVelocityDisplacementSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                                         const CVelocityDisplacementParams& params)
{
    OpResult result;
    // With neither quantity chosen the result is empty, without warnings for skipped points.
    if (!params.bVelocity && !params.bDisplacement)
        return result;

    for (const CurveRef& ref : vecCurves) {
        const CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        if (pSource == nullptr || ref.nCurve < 0 || ref.nCurve >= pSource->nCurveCount)
            continue;
        const auto s = static_cast<std::size_t>(ref.nCurve);
        const QString strName = pSource->curveName(ref.nCurve);
        const std::vector<float>& x = pSource->ppX[s];
        const std::vector<float>& y = pSource->ppY[s];
        const int nPoints = std::clamp(pSource->pNumPoints[s], 0, static_cast<int>(std::min(x.size(), y.size())));

        std::vector<std::size_t> vecKept;
        for (int i = 0; i < nPoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Only frequencies above 0 are kept, since ω = 0 would divide by zero. Each dropped
            // point gets a warning that carries its frequency.
            if (x[k] > 0.0f)
                vecKept.push_back(k);
            else
                result.addMessage(OpMessage::Target::Messages, kStrSpectrumPointSkipped,
                                  formatStringId(kStrSpectrumPointSkipped, strName, static_cast<double>(x[k])));
        }
        if (vecKept.empty())
            continue;

        std::unique_ptr<CRecord> pRecord = newVelocityDisplacementRecord(
            result, pFirst, CRecord::kSpectra, static_cast<int>(vecKept.size()), strName, params);
        if (pRecord == nullptr)
            continue;
        for (std::size_t n = 0; n < static_cast<std::size_t>(pRecord->nCurveCount); ++n) {
            const bool bVelocity = pRecord->pQuantity[n] == kQuantityVelocity;
            pRecord->pDamping[n] = pSource->pDamping[s];
            for (std::size_t j = 0; j < vecKept.size(); ++j) {
                // The division is done in double and narrowed to float once. For f = 2 Hz and S =
                // 10: ω ≈ 12.566, V ≈ 0.796 and D ≈ 10 / 157.91 ≈ 0.0633.
                const double dOmega = static_cast<double>(x[vecKept[j]]) * kTwoPiEightDigits;
                const double dValue = static_cast<double>(y[vecKept[j]]);
                // Abscissae are copied unchanged, so every curve of the record has the kept source
                // frequencies.
                pRecord->ppX[n][j] = x[vecKept[j]];
                pRecord->ppY[n][j] = static_cast<float>(bVelocity ? dValue / dOmega : dValue / (dOmega * dOmega));
            }
        }
        // Warnings are gathered from the filled record before it is handed over to result.
        result.addZeroValueWarnings(*pRecord);
        result.addRecord(std::move(pRecord));
    }
    return result;
}
