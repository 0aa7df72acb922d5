#include "app/operation_commands.h"

#include "app/main_frame.h"
#include "dialogs/velocity_displacement_spectrum_dialog.h"

namespace {

// The dialogs of the operations, as long as the frame.
class CQtOperationDialogs : public QObject, public OperationDialogs {
public:
    CQtOperationDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool velocityDisplacementSpectrum() override
    {
        CVelocityDisplacementSpectrumDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installOperationCommands(CMainFrame& frame, CTremorDoc& doc, UserQuestions& questions,
                              FrequencyRangeQuestion& range, OperationCommandSources sources)
{
    auto* pDialogs = new CQtOperationDialogs(doc, &frame);
    registerOperationCommands(frame, doc, questions, range, *pDialogs, std::move(sources));
}
