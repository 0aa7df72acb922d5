/*
 * Turns two equal-length vectors of clicked points into an OpResult holding one spectra record of
 * a single curve. It checks the inputs, allocates the record, and fills in the name, quantity,
 * damping and points. It then sorts the points by frequency, computes the ranges and queues the
 * zero-value warnings before handing the record over.
 */
#include "ops/manual_spectrum.h"

#include "core/frequency_order.h"
#include "core/record.h"
#include "core/tremor_doc.h"

#include <memory>

OpResult makeManualSpectrum(const std::vector<float>& x, const std::vector<float>& y, const ManualSpectrumParams& params,
                            const CRecord* pFirst)
{
    OpResult result;
    // A single click, or vectors of different lengths, gives an empty result with no record and no
    // message.
    if (x.size() != y.size() || x.size() < static_cast<std::size_t>(kManualSpectrumMinimumPoints))
        return result;
    if (params.nDataType < 0 || params.nDataType > 2)
        return result;
    const int nPoints = static_cast<int>(x.size());
    auto pRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    pRecord->allocate(nPoints, 2);
    // Any curve count other than one is treated as a failed allocation, so the result stays empty.
    if (pRecord->nCurveCount != 1)
        return result;
    pRecord->strSourceFile = QString::fromLatin1(kManualSpectrumSource);
    pRecord->strShortName = pRecord->strSourceFile;
    pRecord->curveNames[0] = result.uniqueCurveName(params.strName, pFirst);
    pRecord->pQuantity[0] = params.nDataType;
    pRecord->pDamping[0] = static_cast<float>(params.dDamping);
    pRecord->pVisible[0] = 1;
    pRecord->pNumPoints[0] = nPoints;
    for (int i = 0; i < nPoints; ++i) {
        pRecord->ppX[0][static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
        pRecord->ppY[0][static_cast<std::size_t>(i)] = y[static_cast<std::size_t>(i)];
    }
    // The clicks may run in any direction; the spectrum is the curve through them from its
    // lowest frequency up (two clicks at one frequency, a step, keep their click order).
    sortSpectrumByFrequency(*pRecord);
    CTremorDoc::updateRecordRanges(pRecord.get());
    // The warnings are queued before the record is added, so their nAfterRecords counts only
    // earlier records; they are tied to this record through its nId.
    result.addZeroValueWarnings(*pRecord);
    result.addRecord(std::move(pRecord));
    return result;
}
