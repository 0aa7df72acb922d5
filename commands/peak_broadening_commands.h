#pragma once
// "Response spectrum peak broadening" of the Spectrum menu: the frame's handler, and what its
// dialog calls to put the broadened spectra into the document.
#include "core/curve_ref.h"

#include <vector>

class CTremorDoc;
class FrameHost;
class UserQuestions;
struct CPeakBroadeningParams;

// The dialog of the command.
class PeakBroadeningDialogs {
public:
    virtual ~PeakBroadeningDialogs() = default;
    // The peak broadening dialog; true when it ended with OK.
    virtual bool peakBroadening() = 0;
};

struct CPeakBroadeningOutcome {
    int nAdded = 0;
    // Picked curves that made no record (no peaks, a value that is not finite).
    int nFailed = 0;

    // The dialog ends with OK when a record was added or nothing failed (also when nothing was
    // picked): records already added are kept, and the frame then marks and refreshes.
    [[nodiscard]] bool accepted() const { return nAdded > 0 || nFailed == 0; }
};

// "Create" of the peak broadening dialog: the broadened spectra of the picked curves
// (makePeakBroadenedSpectra) join the document; message boxes go through pQuestions, else the
// document's questions.
CPeakBroadeningOutcome addPeakBroadenedSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                               const CPeakBroadeningParams& params, UserQuestions* pQuestions = nullptr);

// Registers cmd::kPeakBroadening on the frame's owner: a single run of the dialog, enabled by
// spectrumOperationsEnabled; after OK the document is marked modified and everything is
// refreshed (All update, mode 1). Everything passed must outlive the frame's commands.
void registerPeakBroadeningCommands(FrameHost& frame, CTremorDoc& doc, PeakBroadeningDialogs& dialogs);
