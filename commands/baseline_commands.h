#pragma once
// The document's command "Baseline correction..." (Accelerogram menu) and what its dialog calls
// to put the corrected accelerograms into the document.
#include "core/curve_ref.h"

#include <functional>
#include <vector>

class CDocumentCommands;
class CTremorDoc;
class FrameHost;
class ProgressSink;
struct CBaselineCorrectionParams;

// Runs fnWork, which reports to and polls the sink it is given, and returns once it has ended:
// false when the user asked it to stop. The window's runner runs it on a thread of its own
// behind a progress dialog with Cancel.
using BackgroundRunner = std::function<bool(const std::function<void(ProgressSink& sink)>& fnWork)>;

// The dialog of the command.
class BaselineDialogs {
public:
    virtual ~BaselineDialogs() = default;
    // The baseline correction dialog; true when it ended with "Apply" (the corrected records
    // are added).
    virtual bool baselineCorrection() = 0;
};

struct CBaselineOutcome {
    // The user stopped the work: nothing was added and nothing written to the Messages pane.
    bool bCancelled = false;
    int nAdded = 0;
};

// "Apply" of the dialog: the picked curves copied out of the chain, corrected by fnRun (inline,
// never cancelled, when it is empty), then the corrected records and the lines of the fit put
// into the document in pick order (baselineCorrectionResult).
CBaselineOutcome addBaselineCorrections(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                        const CBaselineCorrectionParams& params, const BackgroundRunner& fnRun = {});

// Installs the handler of the document's cmd::kBaselineCorrection on docCommands (enabled by the
// document's rule: time series plotted and an accelerogram curve shown): after "Apply"
// everything is refreshed and the document marked modified. Everything passed must outlive the
// commands.
void registerBaselineCommands(FrameHost& frame, CTremorDoc& doc, BaselineDialogs& dialogs,
                              CDocumentCommands& docCommands);
