#include "ops/zero_value_correction.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/spectrum_thinning_strings.h"
#include "ops/styled_curve_copy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

bool isZero(float fValue) { return std::fabs(fValue) < FLT_EPSILON; }

int pointsInUse(const CRecord& record, std::size_t c)
{
    return std::clamp(record.pNumPoints[c], 0, static_cast<int>(std::min(record.ppX[c].size(), record.ppY[c].size())));
}

// The value of the zeros from nFirst to nLast between the neighbours of that run in pSource (0
// beyond the ends), in double: the difference of neighbours of opposite signs near the float
// limit leaves the float range, the value between them does not.
float averagedRunValue(const float* pSource, int nFirst, int nLast, int nPoints, float fShare)
{
    const double dLeft = nFirst > 0 ? static_cast<double>(pSource[nFirst - 1]) : 0.0;
    const double dRight = nLast + 1 < nPoints ? static_cast<double>(pSource[nLast + 1]) : 0.0;
    return static_cast<float>(dLeft + static_cast<double>(fShare) * (dRight - dLeft));
}

// The value of a single zero at i between its neighbours of pSource.
float averagedValue(const float* pSource, int i, int nPoints, float fShare)
{
    return averagedRunValue(pSource, i, i, nPoints, fShare);
}

} // namespace

bool curveHasZeroValues(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return false;
    const auto c = static_cast<std::size_t>(nCurve);
    const int nPoints = pointsInUse(record, c);
    for (int i = 0; i < nPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (isZero(record.ppX[c][k]) || isZero(record.ppY[c][k]))
            return true;
    }
    return false;
}

std::vector<CurveRef> zeroValueCurves(const CRecord* pFirst)
{
    std::vector<CurveRef> vecCurves;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (curveHasZeroValues(*p, c))
                vecCurves.push_back({p->nId, c});
        }
    }
    return vecCurves;
}

bool chainHasZeroValues(const CRecord* pFirst)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (curveHasZeroValues(*p, c))
                return true;
        }
    }
    return false;
}

std::vector<std::pair<float, float>> zeroCorrectedPoints(const float* pX, const float* pY, int nPoints,
                                                         const CZeroCorrectionParams& params, bool bInPlace)
{
    std::vector<std::pair<float, float>> points;
    if (params.nMode == CZeroCorrectionParams::kRemovePoints) {
        for (int i = 0; i < nPoints; ++i) {
            if (!isZero(pX[i]) && !isZero(pY[i]))
                points.emplace_back(pX[i], pY[i]);
        }
        return points;
    }
    const float fShare =
        params.nMode == CZeroCorrectionParams::kAverage ? 0.5f : static_cast<float>(params.uFactor) / 100.0f;
    std::vector<float> vecX(pX, pX + nPoints);
    std::vector<float> vecY(pY, pY + nPoints);
    // In place the neighbours are read from the values corrected so far.
    const float* pReadX = bInPlace ? vecX.data() : pX;
    const float* pReadY = bInPlace ? vecY.data() : pY;
    for (int i = 0; i < nPoints;) {
        if (!isZero(pX[i])) {
            ++i;
            continue;
        }
        // Neighbouring zero abscissas are a step at 0 Hz: they all move to one frequency, found
        // from the neighbours of the step, so that the step stays a step and no zero is left
        // (the first of them would take its neighbour's zero and keep it).
        int nLast = i;
        while (nLast + 1 < nPoints && isZero(pX[nLast + 1]))
            ++nLast;
        const float fX = averagedRunValue(pReadX, i, nLast, nPoints, fShare);
        std::fill(vecX.begin() + i, vecX.begin() + nLast + 1, fX);
        i = nLast + 1;
    }
    for (int i = 0; i < nPoints; ++i)
        if (isZero(pY[i]))
            vecY[static_cast<std::size_t>(i)] = averagedValue(pReadY, i, nPoints, fShare);
    for (std::size_t k = 0; k < vecX.size(); ++k)
        points.emplace_back(vecX[k], vecY[k]);
    return points;
}

OpResult correctZeroValues(CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                           const CZeroCorrectionParams& params)
{
    OpResult result;
    for (const CurveRef& ref : vecCurves) {
        CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        if (pSource == nullptr || ref.nCurve < 0 || ref.nCurve >= pSource->nCurveCount)
            continue;
        const auto s = static_cast<std::size_t>(ref.nCurve);
        const int nPoints = pointsInUse(*pSource, s);
        const std::vector<std::pair<float, float>> points = zeroCorrectedPoints(
            pSource->ppX[s].data(), pSource->ppY[s].data(), nPoints, params, params.bReplace);
        const int nCorrected = static_cast<int>(points.size());
        // A curve needs a segment: one of fewer points draws nothing and no operation can use
        // it (a spectrum of values all below the zero limit would lose every point).
        if (nCorrected < 2) {
            result.addMessage(OpMessage::Target::Messages, kStrZeroTooFewPoints,
                              formatStringId(kStrZeroTooFewPoints, pSource->curveName(ref.nCurve)));
            continue;
        }
        if (params.bReplace) {
            for (std::size_t k = 0; k < points.size(); ++k) {
                pSource->ppX[s][k] = points[k].first;
                pSource->ppY[s][k] = points[k].second;
            }
            pSource->pNumPoints[s] = nCorrected;
            continue;
        }
        std::unique_ptr<CRecord> pRecord = styledCurveCopy(*pSource, ref.nCurve, nCorrected, pSource->nKind);
        if (pRecord == nullptr)
            continue;
        const QString strName = pSource->curveName(ref.nCurve) + QStringLiteral("_corrected_zero");
        pRecord->curveNames[0] = result.uniqueCurveName(strName, pFirst);
        pRecord->strSourceFile = strName;
        pRecord->strShortName = pSource->strShortName;
        for (std::size_t k = 0; k < points.size(); ++k) {
            pRecord->ppX[0][k] = points[k].first;
            pRecord->ppY[0][k] = points[k].second;
        }
        setOrdinateRangeFromPoints(*pRecord);
        result.addRecord(std::move(pRecord), true);
        result.records.back().bKeepStyle = true;
    }
    return result;
}
