/*
 * Gives the peak broadening command its dialog. The adapter opens CPeakBroadeningDialog over the
 * document and reports whether it was accepted, and the registration hands the adapter, with the
 * frame and the document, to the commands.
 */
#include "app/peak_broadening_commands_install.h"

#include "app/main_frame.h"
#include "dialogs/peak_broadening_dialog.h"

namespace {

// The dialog of the command, as long as the frame.
class CQtPeakBroadeningDialogs : public QObject, public PeakBroadeningDialogs {
public:
    CQtPeakBroadeningDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool peakBroadening() override
    {
        CPeakBroadeningDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installPeakBroadeningCommands(CMainFrame& frame, CTremorDoc& doc)
{
    // Parented to the frame, which deletes it.
    auto* pDialogs = new CQtPeakBroadeningDialogs(doc, &frame);
    registerPeakBroadeningCommands(frame, doc, *pDialogs);
}
