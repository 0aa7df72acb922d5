#pragma once
// The frame's damping commands: "Interpolate spectra with diff. damping" and "Frequency
// dependent damping (RG 1.61)" of the Spectrum menu, and "Set damping value" of the project
// tree's context menu for spectra; and what their dialogs call to put the new spectra into the
// document.
#include "commands/operation_commands.h"
#include "core/curve_ref.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CTremorDoc;
class FrameHost;
class TreeIcons;
struct DampedSpectra;

// The dialogs of the damping commands.
class DampingOperationsDialogs {
public:
    virtual ~DampingOperationsDialogs() = default;
    // The damping interpolation and the frequency-dependent damping dialogs; true when they
    // ended with OK (they have added what they made to the document).
    virtual bool interpolateDamping() = 0;
    virtual bool frequencyDependentDamping() = 0;
    // The dialog of the new damping over the labels of the chosen curves (dampingLabels): the
    // damping accepted in percent, or none on Cancel.
    virtual std::optional<float> setDamping(const QStringList& labels) = 0;
};

// Asked for each new spectrum whose higher-damping source exceeds its lower one
// (higherDampingExceedsLower): true keeps it.
using KeepDoubtfulSpectrum = std::function<bool()>;

// The records of the result join the document in order, each followed by its zero-value
// warnings, except a doubtful one that fnKeepDoubtful declines; refusals are shown through
// the document's questions. Returns the number of records added.
int addDampedSpectra(CTremorDoc& doc, DampedSpectra& spectra, const KeepDoubtfulSpectrum& fnKeepDoubtful);

// "Create" of the damping interpolation (interpolateDampings) and of the frequency-dependent
// damping (makeFrequencyDependentSpectrum) over the document's chain, through addDampedSpectra.
int addInterpolatedDampings(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked, const std::vector<int>& vecRatios,
                            const KeepDoubtfulSpectrum& fnKeepDoubtful);
int addFrequencyDependentSpectrum(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                  const KeepDoubtfulSpectrum& fnKeepDoubtful);

// Registers cmd::kInterpolateDamping and cmd::kFrequencyDependentDamping (single runs, enabled
// by spectrumOperationsEnabled: after OK the document is marked modified and everything is
// refreshed) and cmd::kSetDamping (always enabled; the curves whose own tree items are chosen;
// a value from 0 to 100 is set, another one is not written; after OK the document is marked
// modified whatever the value; nothing is refreshed or repainted) on the frame's owner.
// pIcons, when given, are the project tree's icons that Set damping switches to the forms with
// damping. Everything passed must outlive the frame's commands.
void registerDampingOperationsCommands(FrameHost& frame, CTremorDoc& doc, DampingOperationsDialogs& dialogs,
                                       OperationCommandSources sources, TreeIcons* pIcons);
