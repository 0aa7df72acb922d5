#pragma once
// "Generate accelerogram from set of response spectra" (Spectrum menu): the frame's handler,
// the one synthesis window of the program, and the frame's services to that window
// (SynthesisHost): closing it, the accelerograms of every page as prototypes, the target
// spectra of the current page and saving the results as records.
//
// Everything that needs a window comes through SynthesisDialogs, so the logic runs without one.
#include "commands/synthesis_save.h"
#include "generation/accelerogram_prototype.h"
#include "generation/synthesis_targets.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CTremorDoc;
class FrameHost;
struct SynthesisSnapshot;

// The main frame's services to the synthesis window.
class SynthesisHost {
public:
    virtual ~SynthesisHost() = default;

    // Stops a run, joins its worker and destroys the window.
    virtual void onCloseSynthesis() = 0;
    // Every accelerogram curve of every page, in page order, copied.
    virtual std::vector<CAccelerogramPrototype> collectAccelerograms() = 0;
    // The visible and active spectrum curves of the current page, copied with their sources.
    virtual SynthesisTargets collectTargetSpectra() = 0;
    // The ticked items of choices made into records (on a new page when asked), from the
    // published results and output of the synthesis; the project is refreshed.
    virtual void saveSynthesisResults(const SynthesisSaveChoices& choices, const SynthesisSnapshot& results) = 0;
};

class SynthesisDialogs {
public:
    virtual ~SynthesisDialogs() = default;

    // True while the synthesis window exists.
    [[nodiscard]] virtual bool isWindowOpen() const = 0;
    // Restores the window when it is minimised and shows it.
    virtual void showWindow() = 0;
    // A new window reporting to host, shown.
    virtual void openWindow(SynthesisHost& host) = 0;
    // Stops and joins a run of the window and destroys it; nothing without a window.
    virtual void destroyWindow() = 0;
};

// What the command reads of the page commands.
struct SynthesisCommandSources {
    // A new empty page with this title becomes current (the page commands' addPage).
    std::function<void(const QString& strTitle)> addPage;
};

// The command's rule: spectra are plotted, the page holds a record and some spectrum curve is
// both visible and active.
[[nodiscard]] bool synthesisEnabled(const CTremorDoc& doc);

class CSynthesisCommands final : public SynthesisHost {
public:
    // Everything passed must outlive this object.
    CSynthesisCommands(FrameHost& frame, CTremorDoc& doc, SynthesisDialogs& dialogs, SynthesisCommandSources sources);

    // The command: shows the open window or opens one; nothing unless spectra are plotted and
    // the page holds a record.
    void synthesize();

    void onCloseSynthesis() override;
    std::vector<CAccelerogramPrototype> collectAccelerograms() override;
    SynthesisTargets collectTargetSpectra() override;
    void saveSynthesisResults(const SynthesisSaveChoices& choices, const SynthesisSnapshot& results) override;

private:
    FrameHost& frame;
    CTremorDoc& doc;
    SynthesisDialogs& dialogs;
    SynthesisCommandSources sources;
};

// Registers cmd::kSynthesizeAccelerogram with its state rule on the frame's owner. The caller
// keeps the result as long as the frame's commands and calls its onCloseSynthesis when the
// frame closes.
[[nodiscard]] std::unique_ptr<CSynthesisCommands> registerSynthesisCommands(FrameHost& frame, CTremorDoc& doc,
                                                                            SynthesisDialogs& dialogs,
                                                                            SynthesisCommandSources sources);
