#pragma once
// The document's commands "Calculation of Fourier Spectra..." (Spectrum menu),
// "Sinc-interpolation..." and "Reduce number of data points..." (Accelerogram menu), and what
// their dialogs call to put the new accelerograms into the document.
#include "core/curve_ref.h"

#include <vector>

class CDocumentCommands;
class CTremorDoc;
class FrameHost;
struct CAccelThinningParams;
struct CSincInterpolationParams;

// The dialogs of the three commands.
class AccelResampleDialogs {
public:
    virtual ~AccelResampleDialogs() = default;
    // The Fourier spectra dialog: it shows spectra and changes nothing.
    virtual void fourierSpectra() = 0;
    // The sinc interpolation dialog; true when it ended with "Apply" (its records are added).
    virtual bool sincInterpolation() = 0;
    // The thinning dialog; true when it ended with OK (its records are added).
    virtual bool thinOut() = 0;
};

// "Apply" of the sinc interpolation: the records of sincInterpolation join the document with
// their ERROR lines; the document is marked modified when a record joined. Returns the number
// of records added.
int addSincInterpolations(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                          const CSincInterpolationParams& params);

// OK of the thinning: with a curve picked, the shared colour index first moves on by the number
// picked; then the records of thinAccelerograms join the document with their ERROR lines.
// Returns the number of records added.
int addThinnedAccelerograms(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                            const CAccelThinningParams& params);

// Installs the handlers of cmd::kFourierSpectra, cmd::kSincInterpolation and cmd::kReducePoints
// on docCommands (enabled by the document's rules). Fourier spectra and sinc interpolation open
// nothing on an empty chain; Fourier spectra then refreshes nothing; after "Apply" of the sinc
// interpolation everything is refreshed, after OK of the thinning everything is refreshed and
// the document marked modified. Everything passed must outlive the commands.
void registerAccelResampleCommands(FrameHost& frame, CTremorDoc& doc, AccelResampleDialogs& dialogs,
                                   CDocumentCommands& docCommands);
