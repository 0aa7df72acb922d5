/*
 * Resamples each picked accelerogram onto a larger point count over the same time span, one new
 * record per curve. sincInterpolation walks the curves that findPickedAccelerograms yields and
 * gets each target count from sincPointCount. It refuses counts outside the allowed range with a
 * message and otherwise has interpolateCurve build the record. A failed allocation, whether thrown
 * or returned as null, becomes the same no-memory line. Messages and new records all collect in
 * the one OpResult, in pick order.
 */
#include "ops/sinc_interpolation.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/accel_resample_strings.h"
#include "ops/accelerogram_samples.h"
#include "ops/picked_curves.h"
#include "platform/numaux/numaux.h"

#include <cmath>
#include <new>

namespace {

// The new record of one curve, or null when memory cannot be had.
std::unique_ptr<CRecord> interpolateCurve(const OpResult& result, const CRecord* pFirst,
                                          const AccelerogramSamples& samples, int nNew)
{
    const int nOld = samples.nPoints;
    // _SP_SINT writes nNew values in place over the nOld samples at the head of the buffer.
    std::vector<double> vecBuffer(static_cast<std::size_t>(nNew) + 1, 0.0);
    // The caller has already checked that nNew is at least nOld, so the nOld samples always fit in
    // the buffer.
    std::copy_n(samples.values(), nOld, vecBuffer.begin());
    _SP_SINT(&nOld, &nNew, vecBuffer.data());

    // For example, 2000 points of a curve named "X" give "Sinc_2000_X".
    const QString strSource = QStringLiteral("Sinc_%1_%2").arg(nNew).arg(samples.name());
    const QString strShort = QStringLiteral("Sinc_%1_%2").arg(nNew).arg(samples.pRecord->strShortName);
    std::unique_ptr<CRecord> pRecord = newSingleCurveRecord(result, pFirst, nNew, strSource, strShort);
    if (pRecord == nullptr)
        return nullptr;
    pRecord->nKind = CRecord::kAccelerograms;
    pRecord->pDamping[0] = 0.0f;
    // The new curve takes the quantity of the source curve, so its units carry over.
    setCurveQuantity(*pRecord, curveQuantity(*samples.pRecord, samples.nCurve));
    // The step is chosen so that nNew·dStep equals nOld·dt and the span stays the same. For
    // example, 1000 points at 0.01 s resampled to 2000 points give 0.005 s.
    const double dStep = nOld * samples.step() / nNew;
    const double dStart = samples.times()[0];
    for (int k = 0; k < nNew; ++k) {
        const auto i = static_cast<std::size_t>(k);
        pRecord->ppX[0][i] = static_cast<float>(dStart + k * dStep);
        pRecord->ppY[0][i] = static_cast<float>(vecBuffer[i]);
    }
    return pRecord;
}

} // namespace

std::int64_t sincPointCount(int nOld, const CSincInterpolationParams& params)
{
    if (!params.bUseMultiplier)
        return params.nPointCount;
    // The product is taken in double, so no int product can wrap. For example, 1001 points with
    // factor 1.5 give 1501.5 + 0.5 = 1502, which truncates to 1502.
    const double dCount = static_cast<double>(nOld) * params.dFactor + 0.5;
    // Beyond any count the limit allows; keeps the conversion defined.
    if (!(dCount < 9.0e18))
        return INT64_MAX;
    return static_cast<std::int64_t>(dCount);
}

OpResult sincInterpolation(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                           const CSincInterpolationParams& params)
{
    OpResult result;
    for (const AccelerogramSamples& samples : findPickedAccelerograms(pFirst, vecPicked, 2, result)) {
        const std::int64_t nNew = sincPointCount(samples.nPoints, params);
        // A factor below 1, a negative result, or an explicit count of 0 all fall below the old
        // count and are refused here.
        if (nNew < samples.nPoints || nNew > kMaxSincPoints) {
            result.addMessage(OpMessage::Target::Messages, kStrSincCountRefused,
                              formatStringId(kStrSincCountRefused, samples.name(), static_cast<long long>(nNew),
                                             static_cast<int>(kMaxSincPoints)));
            continue;
        }
        std::unique_ptr<CRecord> pRecord;
        // A bad_alloc from either the work buffer or the record ends up on the same path as a null
        // return.
        try {
            pRecord = interpolateCurve(result, pFirst, samples, static_cast<int>(nNew));
        } catch (const std::bad_alloc&) {
            pRecord.reset();
        }
        if (pRecord == nullptr) {
            result.addMessage(OpMessage::Target::Messages, kStrAccelNoMemory,
                              formatStringId(kStrAccelNoMemory, samples.name()));
            continue;
        }
        result.addRecord(std::move(pRecord));
    }
    return result;
}
