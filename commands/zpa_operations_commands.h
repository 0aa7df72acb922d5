#pragma once
// The frame's commands that read or set the ZPA of spectra: "Modify ZPA" of the spectra items'
// context menu of the project tree and "Cutoff Frequency Calculator" of the Spectrum menu.
#include "commands/operation_commands.h"

#include <QStringList>

#include <optional>

class CTremorDoc;
class FrameHost;
class UserQuestions;
struct CCutoffParams;

struct ZpaAnswer {
    // The value entered; not looked at with bDefault.
    float fZpa = 0.0f;
    // "Set default value(s)": every curve takes its own last ordinate.
    bool bDefault = false;
};

// The dialogs of these commands.
class ZpaOperationsDialogs {
public:
    virtual ~ZpaOperationsDialogs() = default;
    // The change of ZPA over the labels of the chosen curves, opened with fZpa; the answer
    // when it ended with OK.
    // nQuantity: the quantity the chosen curves share, -1 when they differ (CZpaChoice).
    virtual std::optional<ZpaAnswer> changeZpa(const QStringList& labels, float fZpa, int nQuantity) = 0;
    // The cut-off dialog; true when it ended with OK (it has added its record to the document).
    virtual bool cutoffFrequency() = 0;
};

// Enabling of "Cutoff Frequency Calculator": as spectrumOperationsEnabled, and some spectra
// record has a curve that is both visible and active.
[[nodiscard]] bool cutoffFrequencyEnabled(const CTremorDoc& doc);

// "Generate" of the cut-off dialog: computeCutoff over the document's chain; its message boxes
// go to pQuestions (else the document's questions), its line to the Messages pane and its record
// to the end of the chain (coloured, then given its marker style again). True when it
// succeeded; the dialog stays open otherwise.
bool addCutoffRecord(CTremorDoc& doc, const CCutoffParams& params, UserQuestions* pQuestions = nullptr);

// Registers cmd::kModifyZpa (always enabled) and cmd::kCutoffFrequency on the frame's owner.
// Modify ZPA with no chosen spectrum curve does nothing; a value outside 0 < z ≤ 100 without
// the default is not written (the dialog refuses it with its own message); after OK the
// document is marked modified and the plot repainted whatever the value. Everything passed must outlive the frame's
// commands.
void registerZpaOperationsCommands(FrameHost& frame, CTremorDoc& doc,
                                   ZpaOperationsDialogs& dialogs, OperationCommandSources sources);
