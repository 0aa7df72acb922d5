/*
 * Puts peak broadening into the document: the dialog's Create calls addPeakBroadenedSpectra, which
 * builds broadened spectra of the picked curves from the chain and joins them through
 * addOperationResult, while the frame's command runs the dialog once and, after OK, marks the
 * document and refreshes everything.
 */
#include "commands/peak_broadening_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_commands.h"
#include "commands/operation_results.h"
#include "core/tremor_doc.h"
#include "ops/peak_broadening.h"

CPeakBroadeningOutcome addPeakBroadenedSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                               const CPeakBroadeningParams& params, UserQuestions* pQuestions)
{
    CPeakBroadeningResult result = makePeakBroadenedSpectra(doc.pFirstRecord, vecPicked, params);
    CPeakBroadeningOutcome outcome;
    outcome.nFailed = result.nFailed;
    // nAdded counts only the records that joined; a record refused by addOperationResult is not in
    // it, and the result is left without records.
    outcome.nAdded = addOperationResult(doc, result, pQuestions);
    return outcome;
}

void registerPeakBroadeningCommands(FrameHost& frame, CTremorDoc& doc, PeakBroadeningDialogs& dialogs)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kPeakBroadening, [&frame, &doc, &dialogs](unsigned) {
        if (!dialogs.peakBroadening())
            return;
        doc.SetModifiedFlag(true);
        (void)frame.refreshAll();
    });
    owner.registerStateRule(cmd::kPeakBroadening, cmd::kPeakBroadening,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = spectrumOperationsEnabled(doc); });
}
