/*
 * Connects the damping commands to modal dialogs. A QObject-based implementation of
 * DampingOperationsDialogs is parented to the frame and opens each dialog on demand, reporting
 * whether the user accepted it. installDampingOperationsCommands creates that object and hands it,
 * with the document, sources and icons, to registerDampingOperationsCommands.
 */
#include "app/damping_operations_commands_install.h"

#include "app/main_frame.h"
#include "dialogs/dampfing_coefficient_set_dialog.h"
#include "dialogs/damping_interpolation_dialog.h"
#include "dialogs/frequency_dependent_damping_dialog.h"

namespace {

// The dialogs of the damping commands, as long as the frame.
class CQtDampingOperationsDialogs : public QObject, public DampingOperationsDialogs {
public:
    // The QObject parent makes the frame delete this object, and the document reference must stay
    // valid until then.
    CQtDampingOperationsDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    bool interpolateDamping() override
    {
        CDampingInterpolationDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

    bool frequencyDependentDamping() override
    {
        CFrequencyDependentDampingDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

    // Cancel yields no value, so the caller can tell a cancelled dialog from a chosen coefficient.
    std::optional<float> setDamping(const QStringList& labels) override
    {
        CDampfingCoefficientSetDialog dialog(labels);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.damping();
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installDampingOperationsCommands(CMainFrame& frame, CTremorDoc& doc, OperationCommandSources sources,
                                      TreeIcons* pIcons)
{
    // Only the frame, as parent, deletes this object, so the reference passed below stays valid as
    // long as the frame.
    auto* pDialogs = new CQtDampingOperationsDialogs(doc, &frame);
    registerDampingOperationsCommands(frame, doc, *pDialogs, std::move(sources), pIcons);
}
