/*
 * Connects the scaling command to a Qt dialog and to the project tree. installScalingCommands
 * builds the command's item sources from the tree and registers them with a dialog adapter whose
 * QObject parent is the frame, so the frame deletes it. When the command runs, scale fills a scale
 * dialog from the request. If the central widget is a plot view, it also gives the dialog the
 * ordinate units of three quantities. It returns the records to remove only when the user accepts.
 */
#include "app/scaling_commands_install.h"

#include "app/main_frame.h"
#include "commands/scaling_commands.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "dialogs/scale_spectrum_dialog.h"
#include "plot/plot_view.h"
#include "ui/project_tree.h"

#include <QPointer>

namespace {

// The scale dialog, as long as the frame.
class CQtScalingDialogs : public QObject, public ScalingDialogs {
public:
    CQtScalingDialogs(CMainFrame& mainFrame, CTremorDoc& document)
        : QObject(&mainFrame), frame(mainFrame), doc(document)
    {
    }

    std::optional<std::vector<CurveRef>> scale(const CScaleRequest& request) override
    {
        CScaleSpectrumDialog dialog(doc);
        dialog.setTimeSeries(request.bTimeSeries);
        dialog.nInitialCurve = request.nInitialCurve;
        for (const CurveRef& ref : request.curves)
            dialog.addCurve(ref);
        // A target ZPA is typed in the current unit of the scaled curve's quantity, named as the
        // plot names it.
        if (const auto* pView = qobject_cast<const CPlotView*>(frame.centralWidget())) {
            std::array<CScaleSpectrumDialog::ZpaUnit, 3> units;
            for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
                units[static_cast<std::size_t>(nQuantity)] = {
                    pView->ordinateUnitOf(nQuantity), shownOrdinateFactor(CSettings::instance().units, nQuantity)};
            dialog.setZpaUnits(units);
        }
        // A cancel gives std::nullopt, which stays distinct from an accepted dialog that removes
        // nothing (an empty vector).
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.recordsToRemove();
    }

private:
    CMainFrame& frame;
    CTremorDoc& doc;
};

} // namespace

void installScalingCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree)
{
    // The QPointer becomes null once the tree is destroyed, so each lambda checks it. A null pTree
    // gives an always-null guard: no chosen items, and clearing does nothing.
    QPointer<CProjectTree> guard(pTree);
    ScalingCommandSources sources;
    sources.chosenItems = [guard] { return guard ? guard->commandItems() : TreeItemList{}; };
    sources.clearChosen = [guard] {
        if (guard)
            guard->clearChosenItems();
    };
    sources.clearSelection = [guard] {
        if (guard)
            guard->clearSelection();
    };
    registerScalingCommands(frame, doc, *new CQtScalingDialogs(frame, doc), std::move(sources));
}
