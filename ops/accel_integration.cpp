#include "ops/accel_integration.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/picked_accelerograms.h"
#include "platform/sigtool/sigtool.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace {

// The first two steps, as the curve's step has always been taken.
constexpr int kStepsAveraged = 2;

} // namespace

bool integrateAccelerogram(int n, float fDt, const float* a, float* v, float* d, bool bVelocity, bool bDisplacement)
{
    try {
        const int nWantV = bVelocity ? 1 : 0;
        const int nWantD = bDisplacement ? 1 : 0;
        INTG_VU(&n, &fDt, a, v, d, &nWantV, &nWantD);
        return true;
    } catch (...) {
        return false;
    }
}

OpResult integrateAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                const CVelocityDisplacementParams& params)
{
    OpResult result;
    if (!params.bVelocity && !params.bDisplacement)
        return result;
    for (const PickedAccelerogram& picked : findPickedAccelerograms(pFirst, vecPicked, kIntegrationMinPoints, result)) {
        const int n = picked.nPoints;
        const auto fDt = static_cast<float>(picked.meanLeadingStep(kStepsAveraged));
        std::unique_ptr<CRecord> pRecord;
        bool bDone = false;
        try {
            const auto nBuffer = static_cast<std::size_t>(n) + 2;
            std::vector<float> a(nBuffer, 0.0f);
            std::vector<float> v(nBuffer, 0.0f);
            std::vector<float> d(nBuffer, 0.0f);
            std::copy_n(picked.values(), n, a.begin());
            if (integrateAccelerogram(n, fDt, a.data(), v.data(), d.data(), params.bVelocity, params.bDisplacement))
                pRecord = newVelocityDisplacementRecord(result, pFirst, CRecord::kAccelerograms, n, picked.name(), params);
            if (pRecord != nullptr) {
                for (std::size_t c = 0; c < static_cast<std::size_t>(pRecord->nCurveCount); ++c) {
                    const std::vector<float>& series = pRecord->pQuantity[c] == kQuantityVelocity ? v : d;
                    pRecord->pDamping[c] = 0.0f;
                    for (int i = 0; i < n; ++i) {
                        const auto k = static_cast<std::size_t>(i);
                        pRecord->ppX[c][k] = static_cast<float>(i) * fDt;
                        pRecord->ppY[c][k] = series[k];
                    }
                }
                bDone = true;
            }
        } catch (const std::bad_alloc&) {
            bDone = false;
        }
        if (!bDone) {
            result.addMessage(OpMessage::Target::Console, kStrIntegrationFailed,
                              formatStringId(kStrIntegrationFailed, picked.name()));
            continue;
        }
        result.addRecord(std::move(pRecord));
    }
    return result;
}
