/*
 * Backs the velocity/displacement and filtering commands' dialog interface with modal Qt dialogs.
 * One dialogs object, parented to the frame, is created and handed with the document to
 * registerAccelVelDispFilterCommands.
 */
#include "app/accel_veldisp_filter_commands_install.h"

#include "app/main_frame.h"
#include "commands/accel_veldisp_filter_commands.h"
#include "dialogs/accel_to_vel_or_displ_dlg.h"
#include "dialogs/filtrate_accel_dlg.h"

namespace {

// The dialogs of the commands, as long as the frame; they open without a parent.
class CQtAccelVelDispFilterDialogs : public QObject, public AccelVelDispFilterDialogs {
public:
    CQtAccelVelDispFilterDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool velocityDisplacement() override
    {
        CAccelToVelOrDisplDlg dialog(doc);
        // Each method returns true only when its dialog was accepted.
        return dialog.exec() == QDialog::Accepted;
    }

    bool spectralFiltering() override
    {
        CFiltrateAccelDlg dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    // This is a reference, so the document must outlive the frame that owns this object.
    CTremorDoc& doc;
};

} // namespace

void installAccelVelDispFilterCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands)
{
    auto* pDialogs = new CQtAccelVelDispFilterDialogs(doc, &frame);
    registerAccelVelDispFilterCommands(frame, doc, *pDialogs, docCommands);
}
