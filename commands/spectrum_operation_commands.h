#pragma once
// The handlers of the spectrum operations whose dialogs read their parameters: they run the
// operation over the document's chain and put its records into the document
// (operation_results.h), which is then marked modified.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CTremorDoc;
struct CFrequencyRangeFields;
struct CVelocityDisplacementParams;

// "Velocity/Displacement Spectrum...": the spectra of the curves (makeVelocityDisplacementSpectra).
// Returns the number of records added.
int addVelocityDisplacementSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecCurves,
                                   const CVelocityDisplacementParams& params);

struct CRg161Outcome {
    // Non-zero: the fields were refused with this message; nothing was computed or stored.
    unsigned nRefusal = 0;
    int nAdded = 0;
};

// "Построить" of the RG 1.61 dialog: the spectra of the chosen accelerogram curves
// (rg161Spectra) over the fields, the last-used kind taking the document's remembered set;
// when they were computed the fields are written into the document's calculation settings (not
// its dampings). nThreads: 0 every core.
CRg161Outcome addRg161Spectra(CTremorDoc& doc, const std::vector<CurveRef>& vecChosen,
                              const CFrequencyRangeFields& fields, int nThreads = 0);

// A manual spectrum (makeManualSpectrum) into the document: when the document holds no record
// yet its spectrum ranges become the curve's ranges; then the record joins, the frame is told
// to refresh everything and the document is marked modified. A result without a record does
// nothing.
void addManualSpectrum(CTremorDoc& doc, OpResult spectrum);
