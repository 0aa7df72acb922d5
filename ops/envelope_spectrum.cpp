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
    if (std::any_of(vecCurves.begin(), vecCurves.end(),
                    [fDamping](const PickedCurve& c) { return c.damping() != fDamping; })) {
        refuseWrongData(result, kStrSameDampingRequired, loadString(kStrSameDampingRequired));
        return result;
    }

    CurveSamples envelope;
    CurveSamples merged;
    for (const PickedCurve& picked : vecCurves) {
        upperEnvelope(envelope, picked.samples, merged);
        std::swap(envelope, merged);
    }

    const QString strName = formatStringId(kStrEnvelopeName, static_cast<double>(fDamping));
    auto pRecord = newSingleCurveRecord(result, pFirst, static_cast<int>(envelope.x.size()), strName,
                                        loadString(kStrEnvelopeShortName));
    if (pRecord == nullptr)
        return result;
    pRecord->pDamping[0] = fDamping;
    pRecord->pVisible[0] = 1;
    pRecord->ppX[0] = std::move(envelope.x);
    pRecord->ppY[0] = std::move(envelope.y);
    result.addZeroValueWarnings(*pRecord);
    result.addRecord(std::move(pRecord));
    return result;
}
