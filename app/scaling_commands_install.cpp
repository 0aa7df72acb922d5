#include "app/scaling_commands_install.h"

#include "app/main_frame.h"
#include "commands/scaling_commands.h"
#include "dialogs/scale_spectrum_dialog.h"
#include "ui/project_tree.h"

#include <QPointer>

namespace {

// The scale dialog, as long as the frame.
class CQtScalingDialogs : public QObject, public ScalingDialogs {
public:
    CQtScalingDialogs(CTremorDoc& document, QObject* pParent) : QObject(pParent), doc(document) {}

    std::optional<std::vector<CurveRef>> scale(const CScaleRequest& request) override
    {
        CScaleSpectrumDialog dialog(doc);
        dialog.setTimeSeries(request.bTimeSeries);
        dialog.nInitialCurve = request.nInitialCurve;
        for (const CurveRef& ref : request.curves)
            dialog.addCurve(ref);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.recordsToRemove();
    }

private:
    CTremorDoc& doc;
};

} // namespace

void installScalingCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree)
{
    QPointer<CProjectTree> guard(pTree);
    ScalingCommandSources sources;
    sources.chosenItems = [guard] { return guard ? guard->chosenItems() : TreeItemList{}; };
    sources.clearChosen = [guard] {
        if (guard)
            guard->clearChosenItems();
    };
    registerScalingCommands(frame, doc, *new CQtScalingDialogs(doc, &frame), std::move(sources));
}
