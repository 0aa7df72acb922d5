/*
 * Registers the Modify ZPA and cut-off frequency commands and provides the Generate step of the
 * cut-off dialog. Modify ZPA gathers the chosen curves through the sources callbacks, asks through
 * ZpaOperationsDialogs and writes the answer to the chain. The cut-off handler only marks and
 * refreshes after its dialog reports success.
 */
#include "commands/zpa_operations_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/user_questions.h"
#include "ops/cutoff_frequency.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/zpa_change.h"
#include "ops/zpa_operations_strings.h"

bool cutoffFrequencyEnabled(const CTremorDoc& doc)
{
    return spectrumOperationsEnabled(doc) && !shownCurves(doc.pFirstRecord, CRecord::kSpectra).empty();
}

bool addCutoffRecord(CTremorDoc& doc, const CCutoffParams& params, UserQuestions* pQuestions)
{
    CCutoffResult result = computeCutoff(doc.pFirstRecord, params);
    (void)addOperationResult(doc, result, pQuestions,
                             [](CRecord& record) { record.pMarkerStyle[0] = kCutoffMarkerStyle; });
    // Success is the computation's flag, not the outcome of adding the record.
    return result.bSucceeded;
}

void registerZpaOperationsCommands(FrameHost& frame, CTremorDoc& doc,
                                   ZpaOperationsDialogs& dialogs, OperationCommandSources sources)
{
    CommandOwner& owner = frame.frameCommands();
    // sources is captured by copy, so its callbacks live with the handler; without a chosenCurves
    // provider an empty list goes to collectZpaChoice.
    owner.registerHandler(cmd::kModifyZpa, [&frame, &doc, &dialogs, sources](unsigned) {
        const std::vector<CurveRef> chosen = sources.chosenCurves ? sources.chosenCurves() : std::vector<CurveRef>{};
        const CZpaChoice choice = collectZpaChoice(doc.pFirstRecord, chosen);
        if (!choice.labels.isEmpty()) {
            if (const std::optional<ZpaAnswer> answer = dialogs.changeZpa(choice.labels, choice.fMeanZpa, choice.nQuantity)) {
                // The dialog refuses a value outside its range with its own message; one that
                // comes through all the same is not written.
                if (answer->bDefault || isAcceptedZpa(answer->fZpa))
                    (void)setChosenZpa(doc.pFirstRecord, chosen, answer->fZpa, answer->bDefault);
                // OK counts as a change of the project whatever the value was.
                doc.SetModifiedFlag(true);
                frame.invalidate();
            }
        }
        // The chosen curves are cleared on every path, including an empty choice and a cancelled
        // dialog.
        if (sources.clearChosen)
            sources.clearChosen();
    });
    owner.registerHandler(cmd::kCutoffFrequency, [&frame, &doc, &dialogs](unsigned) {
        if (!dialogs.cutoffFrequency())
            return;
        doc.SetModifiedFlag(true);
        (void)frame.refreshAll();
        frame.repaintNow();
    });
    owner.registerStateRule(cmd::kCutoffFrequency, cmd::kCutoffFrequency,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = cutoffFrequencyEnabled(doc); });
}
