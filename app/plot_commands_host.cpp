/*
 * Adapts the main frame, its plot view and the document to the plot commands. CPlotCommands gets
 * this object twice: once as its host of plot state, quantity, fitting switches and Rollback, and
 * once as its asker of the axis dialog and the template removal form. It also gets an owned
 * save-dialog asker. Every view-dependent call falls back to the frame or the document when the
 * view is null or destroyed, since the QPointer then reads null. installPlotCommands makes the
 * host a child of the frame and routes the plot state the frame takes to the commands.
 */
#include "app/plot_commands_host.h"

#include "app/main_frame.h"
#include "core/tremor_doc.h"
#include "dialogs/axis_settings_dialog.h"
#include "dialogs/plot_template_remove_form.h"
#include "plot/plot_view.h"
#include "ui/qt_export_questions.h"

// spCommands is built from *spExportQuestions, which works only because spExportQuestions is
// declared before spCommands in the class and is therefore constructed first; reordering those two
// members would dereference an empty pointer.
CPlotCommandsHost::CPlotCommandsHost(CMainFrame& frameWindow, CTremorDoc& document, CPlotView* pPlotView)
    : QObject(&frameWindow)
    , frame(frameWindow)
    , doc(document)
    , pView(pPlotView)
    , spExportQuestions(std::make_unique<CQtExportQuestions>(&frameWindow))
    , spCommands(std::make_unique<CPlotCommands>(frameWindow, document, *this, *this, *spExportQuestions))
{
}

CPlotCommandsHost::~CPlotCommandsHost() = default;

PlotStateProvider* CPlotCommandsHost::plotStateProvider() const
{
    if (pView)
        return pView.data();
    return doc.pPlotState;
}

int CPlotCommandsHost::quantity() const
{
    return pView ? pView->nQuantity : frame.nQuantity;
}

// The frame's copy is set even when a view exists, so quantity() returns the new value also after
// the view is gone.
void CPlotCommandsHost::setQuantity(int nQuantity)
{
    if (pView)
        pView->setQuantity(nQuantity);
    frame.nQuantity = nQuantity;
}

bool CPlotCommandsHost::restoreQuantityScale()
{
    return pView && pView->restoreQuantityScale();
}

int CPlotCommandsHost::shownCurveCount() const
{
    return pView ? pView->shownCurveCount() : 0;
}

void CPlotCommandsHost::updateView()
{
    if (pView)
        pView->update();
}

std::array<bool, 3> CPlotCommandsHost::fitSwitches() const
{
    return {frame.bAutoScale, frame.bAutoFitX, frame.bAutoFitY};
}

void CPlotCommandsHost::setFitSwitches(const std::array<bool, 3>& switches)
{
    frame.bAutoScale = switches[0];
    frame.bAutoFitX = switches[1];
    frame.bAutoFitY = switches[2];
}

void CPlotCommandsHost::fitAxes(bool bKeepRanges, bool bPushHistory)
{
    // The frame fits with its own copy of the quantity; the view's is the one on show.
    frame.nQuantity = quantity();
    frame.autoScale(bKeepRanges, bPushHistory);
}

void CPlotCommandsHost::fitBothAxes(bool bPushHistory)
{
    // The same quantity sync as fitAxes, so that the frame and the document fit with the quantity
    // on show.
    frame.nQuantity = quantity();
    doc.autoScale(frame.nQuantity, true, true, false, bPushHistory);
}

bool CPlotCommandsHost::isRollbackAvailable() const
{
    return frame.isRollbackAvailable();
}

void CPlotCommandsHost::setRollbackAvailable(bool bAvailable)
{
    frame.setRollbackAvailable(bAvailable);
}

bool CPlotCommandsHost::editAxisParameters(PlotStateProvider* pProvider, int nQuantity, bool bFitX, bool bFitY)
{
    CAxisSettingsDialog dialog(doc, pProvider, nQuantity, bFitX, bFitY, &frame);
    // A runner set by a test replaces the modal exec; either way true means the dialog ended with
    // OK.
    return fnRunAxisDialog ? fnRunAxisDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

void CPlotCommandsHost::removePlotTemplates()
{
    CPlotTemplateRemoveForm form(&frame);
    if (fnRunRemoveForm)
        fnRunRemoveForm(form);
    else
        form.exec();
}

CPlotCommandsHost* installPlotCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView)
{
    auto* pHost = new CPlotCommandsHost(frame, doc, pView);
    CPlotCommands* pCommands = &pHost->commands();
    // The lambda keeps only the commands pointer, which lives as long as the host; the following
    // update refreshes the command states now that the commands exist.
    frame.setPlotStateTaker([pCommands](const PlotStateValues& values) { pCommands->applyPlotState(values); });
    frame.updateCommandStates();
    return pHost;
}
