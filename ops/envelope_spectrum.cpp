/*
 * Makes one envelope spectrum from two or more picked curves of equal damping and quantity. After
 * the checks, it hands pointers to each curve's samples to upperEnvelopeOfCurves. It then moves
 * the returned abscissas and ordinates into a single-curve record, whose point counts are set from
 * them.
 */
#include "ops/envelope_spectrum.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops/upper_envelope.h"

#include <algorithm>
#include <memory>
#include <utility>

OpResult makeEnvelopeSpectrum(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked)
{
    OpResult result;
    const std::vector<PickedCurve> vecCurves = findPickedCurves(pFirst, vecPicked);
    if (vecCurves.size() < 2) {
        refuseWrongData(result, kStrInvalidParameters, loadString(kStrInvalidParameters));
        return result;
    }
    const float fDamping = vecCurves.front().damping();
    // The first curve's damping is the reference and the comparison is exact, so 5.0 and 5.0001
    // count as different.
    if (std::any_of(vecCurves.begin(), vecCurves.end(),
                    [fDamping](const PickedCurve& c) { return c.damping() != fDamping; })) {
        refuseWrongData(result, kStrSameDampingRequired, loadString(kStrSameDampingRequired));
        return result;
    }
    if (refuseMixedQuantities(result, vecCurves))
        return result;

    // The pointers stay valid because vecCurves outlives the envelope call.
    std::vector<const CurveSamples*> vecSamples;
    for (const PickedCurve& picked : vecCurves)
        vecSamples.push_back(&picked.samples);
    CurveSamples envelope = upperEnvelopeOfCurves(std::move(vecSamples));

    const QString strName = formatStringId(kStrEnvelopeName, static_cast<double>(fDamping));
    // The record takes the envelope's buffers: made for its point count, it would first fill
    // buffers of that size only to drop them.
    auto pRecord = newSingleCurveRecord(result, pFirst, 0, strName, loadString(kStrEnvelopeShortName));
    if (pRecord == nullptr)
        return result;
    pRecord->pDamping[0] = fDamping;
    pRecord->pVisible[0] = 1;
    setCurveQuantity(*pRecord, vecCurves.front().quantity());
    // The counts are read before the moves below, which leave envelope.x valid but unspecified.
    pRecord->nPointCount = static_cast<int>(envelope.x.size());
    pRecord->pNumPoints[0] = pRecord->nPointCount;
    pRecord->ppX[0] = std::move(envelope.x);
    pRecord->ppY[0] = std::move(envelope.y);
    // The warnings are computed while pRecord still owns the record, before it is moved into the
    // result.
    result.addZeroValueWarnings(*pRecord);
    result.addRecord(std::move(pRecord));
    return result;
}
