/*
 * Hands the records of three spectrum operations to the document through addOperationResult.
 * addRg161Spectra builds the operation's params from the document and writes back any settings the
 * result returns. addManualSpectrum sets the axis ranges first when the document is empty.
 */
#include "commands/spectrum_operation_commands.h"

#include "commands/operation_results.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/rg161_damping.h"
#include "ops/velocity_displacement_spectrum.h"

int addVelocityDisplacementSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecCurves,
                                   const CVelocityDisplacementParams& params)
{
    OpResult result = makeVelocityDisplacementSpectra(doc.pFirstRecord, vecCurves, params);
    return addOperationResult(doc, result);
}

CRg161Outcome addRg161Spectra(CTremorDoc& doc, const std::vector<CurveRef>& vecChosen,
                              const CFrequencyRangeFields& fields, int nThreads)
{
    CRg161Params params;
    params.fields = fields;
    // The document's current settings go in. They are replaced only when the result carries
    // rememberedSettings.
    params.settings = doc.calcSettings;
    params.pFirst = doc.pFirstRecord;
    params.nThreads = nThreads;
    CRg161Result result = rg161Spectra(vecChosen, params);
    CRg161Outcome outcome;
    outcome.nRefusal = result.nRefusal;
    outcome.nAdded = addOperationResult(doc, result);
    if (result.rememberedSettings)
        doc.calcSettings = *result.rememberedSettings;
    return outcome;
}

void addManualSpectrum(CTremorDoc& doc, OpResult spectrum)
{
    if (spectrum.records.empty())
        return;
    if (doc.pFirstRecord == nullptr) {
        // Only for an empty chain: the first curve's ranges (index 0) become the axis limits
        // before the record joins.
        const CRecord& record = *spectrum.firstRecord();
        doc.fAxisFMinimum = record.pFreqMinimum[0];
        doc.fAxisFMaximum = record.pFreqMaximum[0];
        doc.fAxisAMinimum = record.pAccelMinimum[0];
        doc.fAxisAMaximum = record.pAccelMaximum[0];
    }
    (void)addOperationResult(doc, spectrum);
    doc.allUpdate(false);
}
