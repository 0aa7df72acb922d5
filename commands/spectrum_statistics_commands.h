#pragma once
// The frame's commands of the common frequency set, the average and median spectra, the
// envelope and the change of frequency set: their handlers, the repeat loop of the statistics
// and the envelope, and the functions through which their dialogs put results into the
// document.
#include "core/curve_ref.h"
#include "ops/change_frequency_set.h"
#include "ops/common_frequency_set.h"

#include <memory>
#include <vector>

class CTremorDoc;
class FrameHost;

// The repeat count of a dialog that runs again on the curves shown one step further down
// ("Repeat with shift down" N "times"). The user enters N in the first run; each later run
// opens with the count still at 2 or more, lowers it by one and generates at once.
struct CRepeatCount {
    unsigned nCount = 1;

    // At the dialog's opening: true when it is to generate at once with the choices of the
    // first run (the count was 2 or more and is now one less).
    bool takeAutomaticRun()
    {
        if (nCount < 2)
            return false;
        --nCount;
        return true;
    }
    // Cancel, or a refused run: no run follows.
    void end() { nCount = 0; }
};

// One dialog object of a repeated command, kept for all the runs of one command.
class RepeatedDialog {
public:
    virtual ~RepeatedDialog() = default;
    // Runs the dialog modally once; true when it ended with OK.
    virtual bool run() = 0;
    // The count as the dialog keeps it between runs: after a run that added its record the loop
    // goes on while it is 2 or more.
    virtual unsigned repeatCount() const = 0;
};

// The dialogs of these commands.
class SpectrumStatisticsDialogs {
public:
    virtual ~SpectrumStatisticsDialogs() = default;
    // The dialog of the common frequency set in the mode, once per command.
    virtual std::unique_ptr<RepeatedDialog> commonFrequencySet(CommonSetMode mode) = 0;
    virtual std::unique_ptr<RepeatedDialog> envelope() = 0;
    // The change of frequency set; true when it ended with OK.
    virtual bool changeFrequencySet() = 0;
};

// The records of the mode over the picked curves (makeCommonFrequencySpectra) into the document,
// its refusals shown. Returns the number of records added.
int addCommonFrequencySpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                              const CommonFrequencySetParams& params);
// The envelope of the picked curves (makeEnvelopeSpectrum) into the document. Returns the
// number of records added.
int addEnvelopeSpectrum(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked);

struct FrequencySetOutcome {
    int nAdded = 0;
    // A message box refused the parameters or the source; the dialog stays open.
    bool bRefused = false;
};

// The source resampled onto the frequencies of the option (makeFrequencySetSpectrum) into the
// document. The choices (option, prototype, step, axes) are remembered in the document's
// freqSetSettings once the option's own parameters passed, even when the source is missing
// then.
FrequencySetOutcome addFrequencySetSpectrum(CTremorDoc& doc, const CurveRef& source,
                                            const ChangeFrequencySetParams& params);

// Registers cmd::kCommonFrequencySet, cmd::kChangeFrequencySet, cmd::kEnvelope, cmd::kAverage,
// cmd::kMedianPlusSigma, cmd::kMedian and cmd::kMedianNSigma on the frame's owner, all enabled
// by spectrumOperationsEnabled. The statistics and the envelope repeat: each run that added a
// record marks the document modified and, while runs remain, steps the shown curves forward
// ("Next record") or else hides the record just made; a run that added nothing (Cancel, or a
// refusal) changes nothing and ends the command, whatever count the dialog holds. Afterwards
// All update in mode 0 after exactly one such run, else mode 1. Everything passed must outlive
// the frame's commands.
void registerSpectrumStatisticsCommands(FrameHost& frame, CTremorDoc& doc, SpectrumStatisticsDialogs& dialogs);
