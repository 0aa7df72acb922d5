/*
 * Supplies dialogs to the spectrum statistics commands through an adapter owned by the frame. For
 * the common frequency set and the envelope, the caller gets an owned CQtRepeatedDialog. One
 * dialog object therefore keeps its state across repeated runs and reports its repeat count.
 * Changing the frequency set opens a fresh modal dialog each time.
 */
#include "app/spectrum_statistics_commands_install.h"

#include "app/main_frame.h"
#include "commands/spectrum_statistics_commands.h"
#include "dialogs/change_frequency_set_dialog.h"
#include "dialogs/envelope_spectrum_dialog.h"
#include "dialogs/mutual_frequency_set_dialog.h"

#include <memory>

namespace {

// One dialog object kept for every run of one command, as the repeat loop needs.
template <class Dialog>
class CQtRepeatedDialog : public RepeatedDialog {
public:
    // The arguments are forwarded unchanged to the wrapped dialog's constructor, for example the
    // document and mode for CMutualFrequencySetDialog.
    template <class... Args>
    explicit CQtRepeatedDialog(Args&&... args) : dialog(std::forward<Args>(args)...)
    {
    }
    bool run() override { return dialog.exec() == QDialog::Accepted; }
    unsigned repeatCount() const override { return dialog.repeatCount(); }

private:
    Dialog dialog;
};

class CQtSpectrumStatisticsDialogs : public QObject, public SpectrumStatisticsDialogs {
public:
    CQtSpectrumStatisticsDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    std::unique_ptr<RepeatedDialog> commonFrequencySet(CommonSetMode mode) override
    {
        return std::make_unique<CQtRepeatedDialog<CMutualFrequencySetDialog>>(doc, mode);
    }
    std::unique_ptr<RepeatedDialog> envelope() override
    {
        return std::make_unique<CQtRepeatedDialog<CEnvelopeSpectrumDialog>>(doc);
    }
    bool changeFrequencySet() override
    {
        CChangeFrequencySetDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installSpectrumStatisticsCommands(CMainFrame& frame, CTremorDoc& doc)
{
    auto* pDialogs = new CQtSpectrumStatisticsDialogs(doc, &frame);
    registerSpectrumStatisticsCommands(frame, doc, *pDialogs);
}
