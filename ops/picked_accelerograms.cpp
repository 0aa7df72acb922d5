/*
 * Finds the picked accelerogram curves again in the record chain and wraps each as a
 * PickedAccelerogram that reads its times, values and name straight from its record. A pick whose
 * record is gone, is of another kind, or names a curve index outside the record's complete curves
 * is dropped without a word; only a curve too short gets a console message. The kept entries hold
 * a record pointer, so they stay usable only while that record does.
 */
#include "ops/picked_accelerograms.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/op_result.h"

#include <algorithm>
#include <cstddef>

const float* PickedAccelerogram::times() const
{
    return pRecord->ppX[static_cast<std::size_t>(nCurve)].data();
}

const float* PickedAccelerogram::values() const
{
    return pRecord->ppY[static_cast<std::size_t>(nCurve)].data();
}

QString PickedAccelerogram::name() const
{
    return pRecord->curveName(nCurve);
}

double PickedAccelerogram::meanLeadingStep(int nSteps) const
{
    const int nUsed = std::min(nPoints - 1, nSteps);
    if (nUsed < 1)
        return 0.0;
    const float* x = times();
    double dSum = 0.0;
    for (int i = 0; i < nUsed; ++i)
        dSum += static_cast<double>(x[i + 1]) - static_cast<double>(x[i]);
    return dSum / nUsed;
}

std::vector<PickedAccelerogram> findPickedAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                                        int nMinPoints, OpResult& result)
{
    std::vector<PickedAccelerogram> vecCurves;
    for (const CurveRef& ref : vecPicked) {
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        if (pRecord == nullptr || pRecord->nKind != CRecord::kAccelerograms || ref.nCurve < 0 ||
            ref.nCurve >= pRecord->completeCurveCount())
            continue;
        const auto c = static_cast<std::size_t>(ref.nCurve);
        // A negative pNumPoints becomes 0 and one beyond the arrays becomes what both hold, e.g.
        // pNumPoints 500 with 400 times and 450 values gives 400.
        const int nPoints = std::clamp(pRecord->pNumPoints[c], 0,
                                       static_cast<int>(std::min(pRecord->ppX[c].size(), pRecord->ppY[c].size())));
        const PickedAccelerogram picked{pRecord, ref.nCurve, nPoints};
        if (nPoints < nMinPoints) {
            result.addMessage(OpMessage::Target::Console, kStrAccelTooFewPoints,
                              formatStringId(kStrAccelTooFewPoints, picked.name(), nMinPoints));
            continue;
        }
        vecCurves.push_back(picked);
    }
    return vecCurves;
}
