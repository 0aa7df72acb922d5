#include "app/baseline_commands_install.h"

#include "app/main_frame.h"
#include "commands/baseline_commands.h"
#include "dialogs/baseline_correction_dialog.h"

namespace {

// The dialog of the command, as long as the frame; it opens without a parent.
class CQtBaselineDialogs : public QObject, public BaselineDialogs {
public:
    CQtBaselineDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool baselineCorrection() override
    {
        CBaselineCorrectionDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installBaselineCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands)
{
    auto* pDialogs = new CQtBaselineDialogs(doc, &frame);
    registerBaselineCommands(frame, doc, *pDialogs, docCommands);
}
