#include "app/operation_commands.h"

#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "core/tremor_doc.h"
#include "ops/response_spectrum.h"
#include "dialogs/velocity_displacement_spectrum_dialog.h"

void installOperationCommands(CMainFrame& frame, CTremorDoc& doc, UserQuestions& questions,
                              FrequencyRangeQuestion& range, OperationCommandSources sources)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kVelocityDisplacementSpectrum, [&frame, &doc](unsigned) {
        CVelocityDisplacementSpectrumDialog dialog(doc);
        if (dialog.exec() != QDialog::Accepted)
            return;
        doc.SetModifiedFlag(true);
        (void)frame.OnAllUpdate(1);
    });
    // Spectra are derived only while spectra are plotted and the page holds records.
    owner.registerStateRule(cmd::kVelocityDisplacementSpectrum, cmd::kVelocityDisplacementSpectrum,
                            [&doc](unsigned, CommandState& state) {
                                state.bEnabled =
                                    doc.displayMode() == CTremorDoc::kDisplaySpectra && doc.pFirstRecord != nullptr;
                            });
    owner.registerHandler(cmd::kCalculateSpectrum, [&frame, &doc, &questions, &range, sources](unsigned) {
        const std::vector<CurveRef> curves = sources.chosenCurves ? sources.chosenCurves() : std::vector<CurveRef>{};
        (void)calculateSpectraOfCurves(doc, questions, range, curves, 0, false);
        doc.SetModifiedFlag(true);
        if (sources.clearChosen)
            sources.clearChosen();
        (void)frame.OnAllUpdate(1);
    });
}
