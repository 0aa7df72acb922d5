#include "app/document_operation_install.h"

#include "app/main_frame.h"
#include "app/qt_accel_export_questions.h"
#include "commands/document_commands.h"
#include "core/tremor_doc.h"
#include "dialogs/spectrum_from_accel_rg16_dialog.h"
#include "io/accel_export.h"

#include <memory>

void installDocumentOperations(CDocumentCommands& commands, CMainFrame& frame, CTremorDoc& doc,
                               std::function<CurveSelection()> fnSelection)
{
    commands.setOperationHandler(DocumentCommandId::kSpectrumFromAccelerogramRg161, [&doc] {
        CSpectrumFromAccelRG16 dialog(doc);
        if (dialog.exec() == QDialog::Accepted)
            doc.allUpdate(true);
    });
    auto pExportQuestions = std::make_shared<CQtAccelExportQuestions>(&frame);
    commands.setOperationHandler(DocumentCommandId::kExportAccelerogram, [&doc, pExportQuestions, fnSelection] {
        (void)exportAccelerograms(doc.pFirstRecord, fnSelection ? fnSelection() : CurveSelection{}, *pExportQuestions,
                                  doc.GetPathName());
    });
}
