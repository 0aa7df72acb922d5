/*
 * Registers two commands on the frame's command owner: one opens a dialog on the document, the
 * other calculates spectra of the chosen curves; both then mark the document modified and refresh
 * all views.
 */
#include "app/operation_commands.h"

#include "app/main_frame.h"
#include "core/tremor_doc.h"
#include "commands/response_spectrum_commands.h"
#include "dialogs/velocity_displacement_spectrum_dialog.h"

namespace {
constexpr unsigned kVelocityDisplacementSpectrum = 32868;
constexpr unsigned kCalculateSpectrum = 32954;
} // namespace

void installOperationCommands(CMainFrame& frame, CTremorDoc& doc, UserQuestions& questions,
                              FrequencyRangeQuestion& range, OperationCommandSources sources)
{
    CommandOwner& owner = frame.frameCommands();
    // The document is marked modified and refreshed only when the dialog is accepted; a cancelled
    // dialog changes nothing.
    owner.registerHandler(kVelocityDisplacementSpectrum, [&frame, &doc](unsigned) {
        CVelocityDisplacementSpectrumDialog dialog(doc);
        if (dialog.exec() != QDialog::Accepted)
            return;
        doc.SetModifiedFlag(true);
        (void)frame.OnAllUpdate(1);
    });
    // Spectra are derived only while spectra are plotted and the page holds records.
    owner.registerStateRule(kVelocityDisplacementSpectrum, kVelocityDisplacementSpectrum,
                            [&doc](unsigned, CommandState& state) {
                                state.bEnabled =
                                    doc.displayMode() == CTremorDoc::kDisplaySpectra && doc.pFirstRecord != nullptr;
                            });
    // The sources are copied into the handler but the frame, document and question objects are
    // referenced, so they must outlive the registration. Without a chosenCurves function an empty
    // list is passed.
    owner.registerHandler(kCalculateSpectrum, [&frame, &doc, &questions, &range, sources](unsigned) {
        const std::vector<CurveRef> curves = sources.chosenCurves ? sources.chosenCurves() : std::vector<CurveRef>{};
        (void)calculateSpectraOfCurves(doc, questions, range, curves, 0, false);
        doc.SetModifiedFlag(true);
        if (sources.clearChosen)
            sources.clearChosen();
        (void)frame.OnAllUpdate(1);
    });
}
