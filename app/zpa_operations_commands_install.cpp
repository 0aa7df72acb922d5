#include "app/zpa_operations_commands_install.h"

#include "app/main_frame.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "dialogs/change_zpa_dialog.h"
#include "dialogs/cuttoff_acceleration_dialog.h"
#include "plot/plot_view.h"

namespace {

// The dialogs of the ZPA commands, as long as the frame.
class CQtZpaOperationsDialogs : public QObject, public ZpaOperationsDialogs {
public:
    CQtZpaOperationsDialogs(CMainFrame& mainFrame, CTremorDoc& document)
        : QObject(&mainFrame), frame(mainFrame), doc(document)
    {
    }

    std::optional<ZpaAnswer> changeZpa(const QStringList& labels, float fZpa, int nQuantity) override
    {
        CChangeZpaDialog dialog(labels, fZpa);
        // The value is shown and typed in the current unit of the chosen curves' quantity, which
        // need not be the one the plot shows; curves of different quantities share no unit, so
        // their mean is shown as held.
        const auto* pView = qobject_cast<const CPlotView*>(frame.centralWidget());
        if (pView != nullptr && nQuantity >= 0) {
            dialog.setUnitName(pView->ordinateUnitOf(nQuantity));
            dialog.setUnitFactor(shownOrdinateFactor(CSettings::instance().units, nQuantity));
        }
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return ZpaAnswer{dialog.zpa(), dialog.isDefaultValue()};
    }

    bool cutoffFrequency() override
    {
        CCuttoffAccelerationDialog dialog(doc);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CMainFrame& frame;
    CTremorDoc& doc;
};

} // namespace

void installZpaOperationsCommands(CMainFrame& frame, CTremorDoc& doc, OperationCommandSources sources)
{
    auto* pDialogs = new CQtZpaOperationsDialogs(frame, doc);
    registerZpaOperationsCommands(frame, doc, *pDialogs, std::move(sources));
}
