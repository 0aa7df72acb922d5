/*
 * Attaches window-opening handlers to two document commands. One opens a modal RG 1.61 dialog and
 * refreshes everything after OK. The other exports accelerograms, reading the tree selection at
 * run time and asking its questions through an object owned by the frame.
 */
#include "app/document_operation_install.h"

#include "app/main_frame.h"
#include "app/qt_accel_export_questions.h"
#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "core/tremor_doc.h"
#include "dialogs/spectrum_from_accel_rg16_dialog.h"
#include "io/accel_export.h"

void installDocumentOperations(CDocumentCommands& commands, CMainFrame& frame, CTremorDoc& doc,
                               std::function<CurveSelection()> fnSelection)
{
    commands.setOperationHandler(cmd::kSpectrumFromAccelerogramRg161, [&doc] {
        CSpectrumFromAccelRG16 dialog(doc);
        if (dialog.exec() == QDialog::Accepted)
            doc.allUpdate(true);
    });
    // The frame owns the questions.
    auto* pExportQuestions = new CQtAccelExportQuestions(&frame);
    commands.setOperationHandler(cmd::kExportAccelerogram, [&doc, pExportQuestions, fnSelection] {
        (void)exportAccelerograms(doc.pFirstRecord, fnSelection ? fnSelection() : CurveSelection{}, *pExportQuestions,
                                  doc.GetPathName());
    });
}
