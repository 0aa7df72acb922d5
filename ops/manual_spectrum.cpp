#include "ops/manual_spectrum.h"

#include "core/record.h"
#include "core/record_units.h"
#include "core/tremor_doc.h"

CRecord* makeManualSpectrum(const std::vector<float>& x, const std::vector<float>& y, const ManualSpectrumParams& params,
                            const CRecord* pFirst)
{
    if (x.size() != y.size() || x.size() < static_cast<std::size_t>(kManualSpectrumMinimumPoints))
        return nullptr;
    if (params.nDataType < 0 || params.nDataType > 2)
        return nullptr;
    const int nPoints = static_cast<int>(x.size());
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(nPoints, 2);
    if (pRecord->nCurveCount != 1) {
        delete pRecord;
        return nullptr;
    }
    pRecord->strSourceFile = QString::fromLatin1(kManualSpectrumSource);
    pRecord->strShortName = pRecord->strSourceFile;
    pRecord->curveNames[0] = makeUniqueCurveName(params.strName, pFirst);
    pRecord->pQuantity[0] = params.nDataType;
    pRecord->pDamping[0] = static_cast<float>(params.dDamping);
    pRecord->pVisible[0] = 1;
    pRecord->pNumPoints[0] = nPoints;
    for (int i = 0; i < nPoints; ++i) {
        pRecord->ppX[0][static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
        pRecord->ppY[0][static_cast<std::size_t>(i)] = y[static_cast<std::size_t>(i)];
    }
    CTremorDoc::updateRecordRanges(pRecord);
    return pRecord;
}

void addManualSpectrum(CTremorDoc& doc, CRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    if (doc.pFirstRecord == nullptr) {
        doc.fAxisFMinimum = pRecord->pFreqMinimum[0];
        doc.fAxisFMaximum = pRecord->pFreqMaximum[0];
        doc.fAxisAMinimum = pRecord->pAccelMinimum[0];
        doc.fAxisAMaximum = pRecord->pAccelMaximum[0];
    }
    doc.addFinishedRecord(pRecord);
    warnZeroValues(*pRecord);
    doc.allUpdate(false);
    doc.SetModifiedFlag(true);
}
