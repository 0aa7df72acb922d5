#pragma once
// The document's commands "Calculate velocity/displacement time series" and "Spectral
// Filtering..." (Accelerogram menu) and what their dialogs call to put the new accelerograms
// into the document.
#include "core/curve_ref.h"

#include <vector>

class CDocumentCommands;
class CTremorDoc;
class FrameHost;
class UserQuestions;
struct CAccelFilterParams;
struct CVelocityDisplacementParams;

// The dialogs of the two commands; each returns true when it ended with "Apply" (the new
// records are added).
class AccelVelDispFilterDialogs {
public:
    virtual ~AccelVelDispFilterDialogs() = default;
    virtual bool velocityDisplacement() = 0;
    virtual bool spectralFiltering() = 0;
};

// "Apply" of the velocity/displacement dialog: the shared colour index stepped on by the number
// of picked curves, then the series of each picked curve (integrateAccelerograms) joined to the
// document with the ERROR lines of the curves left out. Returns the number of records added.
int addVelocityDisplacementSeries(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                  const CVelocityDisplacementParams& params);

struct CAccelFilterOutcome {
    // The checks refused the parameters or the curves (their message box shown): nothing was
    // added and the dialog stays open.
    bool bRefused = false;
    int nAdded = 0;
};

// "Apply" of the filtering dialog: the picked curves filtered (filterAccelerograms) and joined
// to the document with their ERROR lines; a refusal's message box goes to pQuestions (else the
// document's questions). Unless refused, the parameters are written to the application's
// profile, when it has one.
CAccelFilterOutcome addFilteredAccelerograms(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                             const CAccelFilterParams& params, UserQuestions* pQuestions = nullptr);

// Installs the handlers of the document's cmd::kVelocityDisplacement and
// cmd::kSpectralFiltering on docCommands (enabled by the document's rule: time series plotted
// and an accelerogram curve shown): after "Apply" everything is refreshed and the document
// marked modified. Everything passed must outlive the commands.
void registerAccelVelDispFilterCommands(FrameHost& frame, CTremorDoc& doc, AccelVelDispFilterDialogs& dialogs,
                                        CDocumentCommands& docCommands);
