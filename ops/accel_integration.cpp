#include "ops/accel_integration.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/accelerogram_samples.h"
#include "platform/sigtool/sigtool.h"

#include <cstddef>
#include <memory>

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
    for (const AccelerogramSamples& picked : findPickedAccelerograms(pFirst, vecPicked, kIntegrationMinPoints, result)) {
        // The series are a velocity and a displacement only when integrated from an acceleration;
        // the integral of a velocity or displacement series has no quantity of its own.
        if (picked.pRecord->pQuantity[static_cast<std::size_t>(picked.nCurve)] != kQuantityAcceleration) {
            result.addMessage(OpMessage::Target::Console, kStrIntegrationNotAcceleration,
                              formatStringId(kStrIntegrationNotAcceleration, picked.name()));
            continue;
        }
        const int n = picked.nPoints;
        // INTG_VU takes the step in single precision; the times are formed from the step itself,
        // so the series lasts as long as its source.
        const double dDt = picked.step();
        const auto fDt = static_cast<float>(dDt);
        // INTG_VU writes the first n values of what it is asked for and reads n accelerations,
        // so it works on the source's ordinates and the new record's arrays themselves.
        std::unique_ptr<CRecord> pRecord =
            newVelocityDisplacementRecord(result, pFirst, CRecord::kAccelerograms, n, picked.name(), params);
        float* v = nullptr;
        float* d = nullptr;
        if (pRecord != nullptr) {
            for (std::size_t c = 0; c < static_cast<std::size_t>(pRecord->nCurveCount); ++c) {
                (pRecord->pQuantity[c] == kQuantityVelocity ? v : d) = pRecord->ppY[c].data();
                pRecord->pDamping[c] = 0.0f;
                for (int i = 0; i < n; ++i)
                    pRecord->ppX[c][static_cast<std::size_t>(i)] = static_cast<float>(static_cast<double>(i) * dDt);
            }
        }
        if (pRecord == nullptr ||
            !integrateAccelerogram(n, fDt, picked.values(), v, d, params.bVelocity, params.bDisplacement)) {
            result.addMessage(OpMessage::Target::Console, kStrIntegrationFailed,
                              formatStringId(kStrIntegrationFailed, picked.name()));
            continue;
        }
        result.addRecord(std::move(pRecord));
    }
    return result;
}
