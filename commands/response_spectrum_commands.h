#pragma once
// The response spectra of accelerogram curves as the commands compute them: the
// frequency-range dialog, the calculation (ops/response_spectrum.h), the records put into the
// document, and the units of a batch asked once at its end (the document defers them meanwhile).
#include "core/curve_ref.h"

#include <vector>

class CHeldAddedLines;
class CTremorDoc;
class FrequencyRangeQuestion;
class UserQuestions;
struct CAccelerogramSamples;

// The spectra of one curve appended to the document's chain. With bAskSettings the
// frequency-range dialog is shown first over the document's settings, which then choose the
// frequency set and the dampings (computeResponseSpectra); the records join the document with
// their messages ("Low memory!" through questions), the units of each asked unless the
// document defers them, and the document marked modified. kSpectrumDone or kSpectrumFailed as
// computeResponseSpectra says; kSpectrumFailed also when the samples are unusable, which never
// reach it; kSpectrumCancelled when the dialog was cancelled. nThreads: 0 every core, 1 the
// calling thread, n that many. The line "Spectrum %s added in the project." of a record is
// written once it has joined and its units, unless deferred, are settled, and only when it
// stayed; with pHeldAddedLines it is held there instead, for a batch that settles the units at
// its end.
[[nodiscard]] int calculateResponseSpectra(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                                           const CAccelerogramSamples& samples, bool bAskSettings, int nThreads = 0,
                                           CHeldAddedLines* pHeldAddedLines = nullptr);

// The spectra of several accelerogram curves, as "Calculate..." and "Calculate spectrum..." of
// the project tree run them: each curve's samples normalised, its step the mean step
// (accelerogramCurveSamples); the dialog shown for the first curve and again after a failure or
// a cancel, either of which writes "ERROR: calculation of the spectrum - failed." and goes on
// with the next curve; units asked once for the records added; the document marked modified
// when a record was added, and refreshed. Curves of records that are not accelerograms, and names that no longer
// lead to a curve, are skipped. Returns the number of records added.
// bDefineUnits false: the records keep the units the calculation gave them and nothing is asked.
int calculateSpectraOfCurves(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                             const std::vector<CurveRef>& vecCurves, int nThreads = 0, bool bDefineUnits = true);
