/*
 * Reads accelerogram curves for the operations by resolving each picked CurveRef through
 * findRecordById and bounding its point count by the arrays it really holds. It also derives the
 * curve's time step from its first and last times. Picks that no longer name an accelerogram curve
 * are skipped silently, while curves that are too short get an ERROR line. The AccelerogramSamples
 * accessors read through pRecord, so the record must outlive the samples made from it.
 */
#include "ops/accelerogram_samples.h"

#include "core/record.h"
#include "io/message_format.h"
#include "io/single_acceleration_format.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/op_result.h"
#include "ops/picked_curves.h"

#include <algorithm>
#include <cstddef>

const float* AccelerogramSamples::times() const
{
    return pRecord->ppX[static_cast<std::size_t>(nCurve)].data();
}

const float* AccelerogramSamples::values() const
{
    return pRecord->ppY[static_cast<std::size_t>(nCurve)].data();
}

QString AccelerogramSamples::name() const
{
    return pRecord->curveName(nCurve);
}

double AccelerogramSamples::step() const
{
    return accelerogramStep(times(), nPoints);
}

double accelerogramStep(const float* pTimes, int nCount)
{
    if (pTimes == nullptr || nCount < 2)
        return 0.0;
    // Only the first and last times are read, so the step is the mean over the whole duration, not
    // the difference of two neighbouring times.
    return thHeaderStep(pTimes[0], pTimes[nCount - 1], nCount).dStep;
}

AccelerogramSamples accelerogramSamples(const CRecord& record, int nCurve)
{
    AccelerogramSamples samples{&record, nCurve, 0};
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return samples;
    const auto c = static_cast<std::size_t>(nCurve);
    // Arrays shorter than nCurveCount also give nPoints 0 rather than an index past their end.
    if (c >= record.pNumPoints.size() || c >= record.ppX.size() || c >= record.ppY.size())
        return samples;
    // The clamp takes a negative count to 0 and caps a count above the arrays: pNumPoints 500 with
    // 480 times and 490 values gives 480.
    samples.nPoints =
        std::clamp(record.pNumPoints[c], 0, static_cast<int>(std::min(record.ppX[c].size(), record.ppY[c].size())));
    return samples;
}

std::vector<CurveRef> accelerogramCurves(const CRecord* pFirst, bool bOnlyShown)
{
    if (bOnlyShown)
        return shownCurves(pFirst, CRecord::kAccelerograms);
    std::vector<CurveRef> vecCurves;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        if (p->nKind == CRecord::kAccelerograms)
            for (int c = 0; c < p->nCurveCount; ++c)
                vecCurves.push_back({p->nId, c});
    return vecCurves;
}

std::vector<AccelerogramSamples> findPickedAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                                         int nMinPoints, OpResult& result)
{
    std::vector<AccelerogramSamples> vecFound;
    for (const CurveRef& ref : vecPicked) {
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        // A pick whose record was removed or changed kind, or whose curve index no longer exists,
        // is dropped without any message.
        if (pRecord == nullptr || pRecord->nKind != CRecord::kAccelerograms || ref.nCurve < 0 ||
            ref.nCurve >= pRecord->nCurveCount)
            continue;
        const AccelerogramSamples samples = accelerogramSamples(*pRecord, ref.nCurve);
        // The point bound is checked after clamping, so a curve that claims enough points but
        // whose arrays hold fewer is refused too.
        if (samples.nPoints < nMinPoints) {
            result.addMessage(OpMessage::Target::Console, kStrAccelTooFewPoints,
                              formatStringId(kStrAccelTooFewPoints, samples.name(), nMinPoints));
            continue;
        }
        vecFound.push_back(samples);
    }
    return vecFound;
}
