#pragma once
// The frame's operation commands built so far: "Velocity/Displacement Spectrum..." of the
// Spectrum menu and "Calculate spectrum..." of the accelerogram items' context menu of the
// project tree. The other operations stay disabled until their dialogs exist.
#include "core/curve_ref.h"

#include <functional>
#include <vector>

class CTremorDoc;
class FrameHost;
class FrequencyRangeQuestion;
class UserQuestions;

struct OperationCommandSources {
    // The curves chosen in the project tree, in chain order: those of the context menu's items
    // for a command of that menu, else those of the tree's selection.
    std::function<std::vector<CurveRef>()> chosenCurves;
    // Empties the project tree's chosen items.
    std::function<void()> clearChosen;
};

// The dialogs of the operation commands.
class OperationDialogs {
public:
    virtual ~OperationDialogs() = default;
    // The velocity and displacement spectrum dialog; true when it ended with OK (it has added
    // its spectra to the document).
    virtual bool velocityDisplacementSpectrum() = 0;
};

// The enabling rule of the operations that derive spectra from the page: spectra are plotted
// (display mode 0) and the chain holds a record.
[[nodiscard]] bool spectrumOperationsEnabled(const CTremorDoc& doc);

// Registers cmd::kVelocityDisplacementSpectrum and cmd::kCalculateSpectrum on the frame's
// owner. Everything passed must outlive the frame's commands.
void registerOperationCommands(FrameHost& frame, CTremorDoc& doc, UserQuestions& questions,
                               FrequencyRangeQuestion& range, OperationDialogs& dialogs,
                               OperationCommandSources sources);
