/*
 * Registers two operation commands on the frame's command owner: the velocity/displacement
 * spectrum dialog, enabled only while spectra are plotted and the chain holds a record, and the
 * spectrum calculation of the project tree's chosen curves, which then marks the document, empties
 * the tree's choice and refreshes everything.
 */
#include "commands/operation_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/tremor_doc.h"
#include "commands/response_spectrum_commands.h"

bool spectrumOperationsEnabled(const CTremorDoc& doc)
{
    return doc.displayMode() == CTremorDoc::kDisplaySpectra && doc.pFirstRecord != nullptr;
}

void registerOperationCommands(FrameHost& frame, CTremorDoc& doc, UserQuestions& questions,
                               FrequencyRangeQuestion& range, OperationDialogs& dialogs,
                               OperationCommandSources sources)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kVelocityDisplacementSpectrum, [&frame, &doc, &dialogs](unsigned) {
        // Cancel leaves the document unmarked and the display as it was.
        if (!dialogs.velocityDisplacementSpectrum())
            return;
        doc.SetModifiedFlag(true);
        (void)frame.refreshAll();
    });
    owner.registerStateRule(cmd::kVelocityDisplacementSpectrum, cmd::kVelocityDisplacementSpectrum,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = spectrumOperationsEnabled(doc); });
    owner.registerHandler(cmd::kCalculateSpectrum, [&frame, &doc, &questions, &range, sources](unsigned) {
        // Without a chosenCurves source the calculation is handed an empty list.
        const std::vector<CurveRef> curves = sources.chosenCurves ? sources.chosenCurves() : std::vector<CurveRef>{};
        (void)calculateSpectraOfCurves(doc, questions, range, curves, 0, false);
        doc.SetModifiedFlag(true);
        if (sources.clearChosen)
            sources.clearChosen();
        (void)frame.refreshAll();
    });
}
