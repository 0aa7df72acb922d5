/*
 * Connects valley removal and spectrum modification to their modal dialogs through an adapter
 * owned by the frame. The registration also receives the document's commands. Each method opens a
 * fresh dialog on the document and returns whether the user accepted it.
 */
#include "app/spectrum_modification_commands_install.h"

#include "app/main_frame.h"
#include "dialogs/eliminate_cavity_dialog.h"
#include "dialogs/modify_spectrum_dialog.h"

namespace {

// The dialogs of these commands, as long as the frame.
class CQtSpectrumModificationDialogs : public QObject, public SpectrumModificationDialogs {
public:
    CQtSpectrumModificationDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool removeValleys() override
    {
        CEliminateCavityDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

    bool modifySpectrum() override
    {
        CModifySpectrumDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installSpectrumModificationCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands)
{
    auto* pDialogs = new CQtSpectrumModificationDialogs(doc, &frame);
    registerSpectrumModificationCommands(frame, doc, *pDialogs, docCommands);
}
