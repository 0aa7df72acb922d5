/*
 * Backs the resample commands' dialog interface with modal Qt dialogs.
 * installAccelResampleCommands creates one dialogs object, parented to the frame so that the frame
 * deletes it, and passes it with the document to registerAccelResampleCommands.
 */
#include "app/accel_resample_commands_install.h"

#include "app/main_frame.h"
#include "commands/accel_resample_commands.h"
#include "core/tremor_doc.h"
#include "dialogs/furie_spectrum_dlg.h"
#include "dialogs/sinc_interpolation_dlg.h"
#include "dialogs/thin_out_dlg.h"

namespace {

// The dialogs of the commands, as long as the frame; they open without a parent.
class CQtAccelResampleDialogs : public QObject, public AccelResampleDialogs {
public:
    CQtAccelResampleDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    void fourierSpectra() override
    {
        // The spectrum dialog reads the document's first record and reports no result.
        CFurieSpectrumDlg dialog(doc.pFirstRecord);
        (void)dialog.exec();
    }

    bool sincInterpolation() override
    {
        CSincInterpolationDlg dialog(doc);
        // Returns true only when the dialog was accepted; cancelling gives false.
        return dialog.exec() == QDialog::Accepted;
    }

    bool thinOut() override
    {
        CThinOutDlg dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installAccelResampleCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands)
{
    auto* pDialogs = new CQtAccelResampleDialogs(doc, &frame);
    registerAccelResampleCommands(frame, doc, *pDialogs, docCommands);
}
