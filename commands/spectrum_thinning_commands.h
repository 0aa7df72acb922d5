#pragma once
// The frame's commands "Correct spectra with zeros" (Edit menu) and "Reduce number of data
// points" (Spectrum menu), and what their dialogs call to put the result into the document.
#include "core/curve_ref.h"
#include "ops/spectrum_decimation.h"

#include <vector>

class CTremorDoc;
class FrameHost;
struct CZeroCorrectionParams;

// The dialogs of the two commands.
class SpectrumThinningDialogs {
public:
    virtual ~SpectrumThinningDialogs() = default;
    // The zero-value correction dialog; true when it ended with "Apply" (the curves are
    // corrected).
    virtual bool zeroValueCorrection() = 0;
    // The decimation dialog; true when it ended with "Create" (the thinned records are added),
    // with one count per processed curve in vecCounts, in processing order.
    virtual bool spectrumDecimation(std::vector<CDecimationCount>& vecCounts) = 0;
};

// "Apply" of the zero-value correction: every curve of the document's chain with a zero value
// corrected (correctZeroValues); copies join the document with their source's style. The
// caller marks the document modified.
void applyZeroValueCorrection(CTremorDoc& doc, const CZeroCorrectionParams& params);

// "Create" of the decimation: the thinned copies of the curves (decimateSpectra) join the
// document with their source's style. Returns the counts of the processed curves.
std::vector<CDecimationCount> addDecimatedSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecCurves,
                                                  const CSpectrumDecimationParams& params);

// Registers cmd::kCorrectZeroSpectra and cmd::kReduceSpectrumPoints on the frame's owner.
// Everything passed must outlive the frame's commands.
void registerSpectrumThinningCommands(FrameHost& frame, CTremorDoc& doc, SpectrumThinningDialogs& dialogs);
