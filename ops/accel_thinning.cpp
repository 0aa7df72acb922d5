/*
 * Thins each picked accelerogram curve with DECIMT into a new single-curve record.
 * thinAccelerograms takes the curves of at least 2 points from findPickedAccelerograms and hands
 * each to thinCurve. It then sorts the outcome into a record, an ERROR line with DECIMT's code, or
 * an ERROR line for memory that cannot be had. A std::bad_alloc from either step is caught per
 * curve, so one failing curve does not stop the others.
 */
#include "ops/accel_thinning.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/accel_resample_strings.h"
#include "ops/accelerogram_samples.h"
#include "ops/picked_curves.h"
#include "platform/sigtool/sigtool.h"

#include <new>

namespace {

// The thinned record of one curve; null with nError set when DECIMT failed, null with nError
// 0 when memory cannot be had.
std::unique_ptr<CRecord> thinCurve(const OpResult& result, const CRecord* pFirst, const AccelerogramSamples& samples,
                                   int nKeepEvery, int& nError)
{
    nError = 0;
    const int n = samples.nPoints;
    // An N below 1 is DECIMT's to refuse; no count is divided by it here.
    const int m = nKeepEvery >= 1 ? (n - 1) / nKeepEvery + 1 : 1;
    // vecOut holds exactly the m values DECIMT keeps: n = 10 and N = 3 give (10 - 1) / 3 + 1 = 4,
    // samples 0, 3, 6 and 9.
    std::vector<float> vecOut(static_cast<std::size_t>(m), 0.0f);
    DECIMT(&n, &nKeepEvery, samples.values(), vecOut.data(), &nError);
    if (nError != 0)
        return nullptr;

    std::unique_ptr<CRecord> pRecord =
        newSingleCurveRecord(result, pFirst, m, formatStringId(kStrThinSource, samples.name()),
                             formatStringId(kStrThinShortName, nKeepEvery));
    // A null record here leaves nError at 0, which the caller reports as memory that cannot be
    // had.
    if (pRecord == nullptr)
        return nullptr;
    pRecord->nKind = CRecord::kAccelerograms;
    pRecord->pDamping[0] = 0.0f;
    setCurveQuantity(*pRecord, curveQuantity(*samples.pRecord, samples.nCurve));
    // Each time is formed from k in double and rounded to float once, so no error accumulates:
    // point k sits at k·N·dt from 0 whatever the source's first time.
    const double dStep = samples.step() * nKeepEvery;
    for (int k = 0; k < m; ++k) {
        const auto i = static_cast<std::size_t>(k);
        pRecord->ppX[0][i] = static_cast<float>(k * dStep);
        pRecord->ppY[0][i] = vecOut[i];
    }
    return pRecord;
}

} // namespace

OpResult thinAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                           const CAccelThinningParams& params)
{
    OpResult result;
    for (const AccelerogramSamples& samples : findPickedAccelerograms(pFirst, vecPicked, 2, result)) {
        int nError = 0;
        std::unique_ptr<CRecord> pRecord;
        try {
            pRecord = thinCurve(result, pFirst, samples, params.nKeepEvery, nError);
        } catch (const std::bad_alloc&) {
            // nError keeps what DECIMT left, 0 once it passed, so a later allocation failure is
            // reported as memory, not as a DECIMT error.
            pRecord.reset();
        }
        // The branch order matters: a non-zero nError only comes from DECIMT, and every other null
        // record means the memory line.
        if (pRecord != nullptr)
            result.addRecord(std::move(pRecord));
        else if (nError != 0)
            result.addMessage(OpMessage::Target::Messages, kStrThinFailed,
                              formatStringId(kStrThinFailed, samples.name(), nError));
        else
            result.addMessage(OpMessage::Target::Messages, kStrAccelNoMemory,
                              formatStringId(kStrAccelNoMemory, samples.name()));
    }
    return result;
}
