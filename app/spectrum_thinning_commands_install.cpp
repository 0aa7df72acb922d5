/*
 * Provides the zero-value correction and point decimation dialogs to the thinning commands through
 * an adapter owned by the frame. Each call opens a fresh modal dialog on the document and reports
 * whether it was accepted.
 */
#include "app/spectrum_thinning_commands_install.h"

#include "app/main_frame.h"
#include "commands/spectrum_thinning_commands.h"
#include "dialogs/correct_zero_values_dialog.h"
#include "dialogs/spectrum_decimation_dialog.h"

namespace {

// The dialogs of the two commands, as long as the frame; each opens without a parent.
class CQtSpectrumThinningDialogs : public QObject, public SpectrumThinningDialogs {
public:
    CQtSpectrumThinningDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool zeroValueCorrection() override
    {
        CCorrectZeroValuesDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

    bool spectrumDecimation(std::vector<CDecimationCount>& vecCounts) override
    {
        CSpectrumDecimationDialog dialog(doc);
        // vecCounts is written only on acceptance. After a cancel it keeps whatever the caller
        // passed in, and false tells the caller not to use it.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        vecCounts = dialog.counts();
        return true;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installSpectrumThinningCommands(CMainFrame& frame, CTremorDoc& doc)
{
    auto* pDialogs = new CQtSpectrumThinningDialogs(doc, &frame);
    registerSpectrumThinningCommands(frame, doc, *pDialogs);
}
