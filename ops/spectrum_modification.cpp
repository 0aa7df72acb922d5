#include "ops/spectrum_modification.h"

#include "core/record.h"
#include "core/segment_intersection.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/ramp_shares.h"
#include "ops/spectrum_modification_strings.h"

#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <memory>

namespace {

// The points of a curve in use.
struct CurveSpan {
    const float* x = nullptr;
    const float* y = nullptr;
    int nPoints = 0;
};

bool findCurve(const CRecord* pFirst, const CurveRef& ref, CurveSpan& span)
{
    const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
    if (pRecord == nullptr || ref.nCurve < 0 || ref.nCurve >= pRecord->nCurveCount)
        return false;
    const auto c = static_cast<std::size_t>(ref.nCurve);
    span = {pRecord->ppX[c].data(), pRecord->ppY[c].data(),
            std::clamp(pRecord->pNumPoints[c], 0,
                       static_cast<int>(std::min(pRecord->ppX[c].size(), pRecord->ppY[c].size())))};
    return span.nPoints > 0;
}

// The y where the vertical through fX crosses the segment from point nLeft to the next; the
// right end's ordinate when they do not cross.
float linearAt(const float* x, const float* y, std::size_t nLeft, float fX)
{
    constexpr double kFar = 1e32;
    const SegmentIntersection hit = intersectSegments({fX, -kFar}, {fX, kFar}, {x[nLeft], y[nLeft]},
                                                      {x[nLeft + 1], y[nLeft + 1]});
    if (hit.kind == SegmentIntersection::kInside || hit.kind == SegmentIntersection::kTouching)
        return static_cast<float>(hit.y);
    return y[nLeft + 1];
}

// A frequency of the grid: the lowest of the frequencies of both curves that lie within the float
// epsilon of each other, and the highest of them.
struct GridFrequency {
    float fLow = 0.0f;
    float fHigh = 0.0f;
};

// The grid of both curves' frequencies (finite ones only: a NaN cannot be sorted).
std::vector<GridFrequency> commonGrid(const CurveSpan& target, const CurveSpan& reference)
{
    std::vector<float> vecAll;
    vecAll.reserve(static_cast<std::size_t>(target.nPoints + reference.nPoints));
    for (const CurveSpan* pSpan : {&target, &reference})
        for (int i = 0; i < pSpan->nPoints; ++i)
            if (std::isfinite(pSpan->x[i]))
                vecAll.push_back(pSpan->x[i]);
    std::sort(vecAll.begin(), vecAll.end());
    std::vector<GridFrequency> vecGrid;
    for (std::size_t k = 0; k < vecAll.size(); ++k) {
        if (k == 0 || vecAll[k] - vecAll[k - 1] > FLT_EPSILON)
            vecGrid.push_back({vecAll[k], vecAll[k]});
        else
            vecGrid.back().fHigh = vecAll[k];
    }
    return vecGrid;
}

// The ordinates of the curve's points at the grid frequency in their order, when it holds two or
// more there (a step, or a run through several values, as a spike up and back); empty when it
// holds fewer. A run has no value of its own at its frequency, so none of it is interpolated.
std::vector<float> runAt(const CurveSpan& span, const GridFrequency& frequency)
{
    const float* pEnd = span.x + span.nPoints;
    const float* pFirst = std::lower_bound(span.x, pEnd, frequency.fLow);
    const float* pLast = std::upper_bound(pFirst, pEnd, frequency.fHigh);
    if (pLast - pFirst < 2)
        return {};
    return {span.y + (pFirst - span.x), span.y + (pLast - span.x)};
}

// The value of a run (or of a single value) at a share of the step's ramp, its points spread
// evenly along it.
float runValueAt(const std::vector<float>& run, const RampShare& share)
{
    const RunPosition at = runPosition(run.size(), share);
    if (at.dOnward == 0.0)
        return run[at.nPoint];
    return static_cast<float>(valueOnward(run[at.nPoint], run[at.nPoint + 1], at.dOnward));
}

// Calls pair(target value, reference value) for every point of the two runs at one frequency, in
// order: a single value is taken with every point of the other run; two runs are each spread
// evenly along the one vertical step, and every point of either is taken with the other's value
// at the same share of the step, so the values below a step pair with those below and the
// values above with those above.
template <class Pair>
void forEachRunPair(const std::vector<float>& target, const std::vector<float>& reference, Pair pair)
{
    for (const RampShare& share : rampShares({target.size(), reference.size()}))
        pair(runValueAt(target, share), runValueAt(reference, share));
}

QString modifiedName(const QString& strCurve, const CSpectrumModificationParams& params)
{
    QString strName = strCurve + QStringLiteral("_MultMul");
    if (params.bLogX && params.bLogY)
        strName += QStringLiteral("_logXY");
    else if (params.bLogX)
        strName += QStringLiteral("_logX");
    else if (params.bLogY)
        strName += QStringLiteral("_logY");
    return strName;
}

} // namespace

std::vector<CurveRef> referenceCandidates(const CRecord* pFirst)
{
    std::vector<CurveRef> vecCandidates;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        if (p->nKind == CRecord::kSpectra)
            for (int c = 0; c < p->nCurveCount; ++c)
                vecCandidates.push_back({p->nId, c});
    return vecCandidates;
}

float interpolateSpectrumAt(const float* x, const float* y, int nPoints, float fX, bool bLogX, bool bLogY)
{
    if (fX <= x[0])
        return y[0];
    if (fX >= x[nPoints - 1])
        return y[nPoints - 1];
    int i = 1;
    while (i < nPoints - 1 && !(x[i] >= fX))
        ++i;
    const auto k = static_cast<std::size_t>(i - 1);
    const double dX0 = x[k];
    const double dX1 = x[k + 1];
    const double dY0 = y[k];
    const double dY1 = y[k + 1];
    const float fLogSpanX = bLogX && dX0 > 0.0 && dX1 > dX0 ? static_cast<float>(std::log10(dX1 / dX0)) : 0.0f;
    const bool bUseLogX = fLogSpanX > 0.0f;
    const bool bUseLogY = bLogY && dY0 > 0.0 && dY1 > 0.0 && dX1 > dX0;
    if ((bLogX && !bUseLogX) || (bLogY && !bUseLogY))
        return linearAt(x, y, k, fX);
    if (bUseLogX && bUseLogY) {
        const float fSlope = static_cast<float>(std::log10(dY1 / dY0)) / fLogSpanX;
        return static_cast<float>(dY0 * std::pow(fX / dX0, static_cast<double>(fSlope)));
    }
    if (bUseLogX)
        return static_cast<float>(dY0 + (dY1 - dY0) * static_cast<double>(static_cast<float>(std::log10(fX / dX0))) /
                                            static_cast<double>(fLogSpanX));
    if (bUseLogY)
        return static_cast<float>(dY0 * std::pow(dY1 / dY0, (fX - dX0) / (dX1 - dX0)));
    return linearAt(x, y, k, fX);
}

OpResult makeModifiedSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                             const CSpectrumModificationParams& params)
{
    OpResult result;
    CurveSpan reference;
    if (!findCurve(pFirst, params.reference, reference))
        return result;
    for (const CurveRef& ref : vecPicked) {
        CurveSpan target;
        if (!findCurve(pFirst, ref, target))
            continue;
        const CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        const auto c = static_cast<std::size_t>(ref.nCurve);
        const QString strCurve = pSource->curveName(ref.nCurve);

        std::vector<float> vecX;
        std::vector<float> vecY;
        int nSkipped = 0;
        const auto addPoint = [&](float fX, float fTarget, float fReference) {
            const float fValue = params.bDivide ? fTarget / fReference : fTarget * fReference;
            if ((params.bDivide && fReference == 0.0f) || !std::isfinite(fValue)) {
                ++nSkipped;
                return;
            }
            // Sides of a step that give one value are one point.
            if (!vecX.empty() && vecX.back() == fX && vecY.back() == fValue)
                return;
            vecX.push_back(fX);
            vecY.push_back(fValue);
        };
        for (const GridFrequency& frequency : commonGrid(target, reference)) {
            const float fX = frequency.fLow;
            std::vector<float> targetRun = runAt(target, frequency);
            std::vector<float> referenceRun = runAt(reference, frequency);
            if (targetRun.empty())
                targetRun = {interpolateSpectrumAt(target.x, target.y, target.nPoints, fX, false, false)};
            if (referenceRun.empty())
                referenceRun = {interpolateSpectrumAt(reference.x, reference.y, reference.nPoints, fX, params.bLogX,
                                                      params.bLogY)};
            forEachRunPair(targetRun, referenceRun,
                           [&](float fTarget, float fReference) { addPoint(fX, fTarget, fReference); });
        }

        if (!vecX.empty()) {
            const QString strName = modifiedName(strCurve, params);
            auto pRecord = newSingleCurveRecord(result, pFirst, 0, strName, strName);
            if (pRecord != nullptr) {
                pRecord->pDamping[0] = pSource->pDamping[c];
                // The reference is a factor curve: the result stays in the quantity of the target.
                setCurveQuantity(*pRecord, curveQuantity(*pSource, ref.nCurve));
                pRecord->pZpa[0] = vecY.back();
                pRecord->nPointCount = static_cast<int>(vecX.size());
                pRecord->pNumPoints[0] = pRecord->nPointCount;
                pRecord->ppX[0] = std::move(vecX);
                pRecord->ppY[0] = std::move(vecY);
                setPlainRanges(*pRecord);
                result.addZeroValueWarnings(*pRecord);
                result.addRecord(std::move(pRecord), true);
            }
        }
        if (nSkipped > 0)
            result.addMessage(OpMessage::Target::Messages, kStrModifyPointsSkipped,
                              formatStringId(kStrModifyPointsSkipped, strCurve, nSkipped));
    }
    return result;
}
