#include "commands/plot_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/axis_settings.h"
#include "core/plot_state_provider.h"
#include "core/plot_state_text.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/tremor_doc.h"
#include "io/document_services.h"
#include "io/plot_template_export.h"

CPlotCommands::CPlotCommands(FrameHost& frameHost, CTremorDoc& document, PlotHost& plotHost,
                             PlotQuestions& plotQuestions, ExportQuestions& templateExportQuestions, QObject* pParent)
    : QObject(pParent)
    , frame(frameHost)
    , doc(document)
    , plot(plotHost)
    , questions(plotQuestions)
    , exportQuestions(templateExportQuestions)
{
    registerCommands();
}

void CPlotCommands::registerCommands()
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kAutoZoom, [this](unsigned) { OnAutoZoom(); });
    owner.registerHandler(cmd::kAxisParameters, [this](unsigned) { OnAxisParameters(); });
    owner.registerHandler(cmd::kLogScaleX, [this](unsigned) { OnLogScaleX(); });
    owner.registerHandler(cmd::kLogScaleY, [this](unsigned) { OnLogScaleY(); });
    owner.registerHandler(cmd::kRollback, [this](unsigned) { OnRollback(); });
    owner.registerHandler(cmd::kZoomPanState, [this](unsigned) { OnZoomPanState(); });
    owner.registerHandlerRange(cmd::kPlotAcceleration, cmd::kPlotDisplacement,
                               [this](unsigned nId) { OnQuantity(static_cast<int>(nId - cmd::kPlotAcceleration)); });
    owner.registerHandler(cmd::kCreateTemplate, [this](unsigned) { OnCreateTemplate(); });
    owner.registerHandler(cmd::kDeleteTemplates, [this](unsigned) { OnDeleteTemplates(); });
    owner.registerHandler(cmd::kImportTemplates, [this](unsigned) { OnImportTemplates(); });
    owner.registerHandler(cmd::kExportTemplates, [this](unsigned) { OnExportTemplates(); });
    owner.registerHandler(cmd::kToggleTemplate, [this](unsigned) { OnToggleTemplate(); });

    const CommandOwner::StateRule rule = [this](unsigned nId, CommandState& state) { updateState(nId, state); };
    for (unsigned nId : {cmd::kAutoZoom, cmd::kLogScaleX, cmd::kLogScaleY, cmd::kRollback, cmd::kCreateTemplate,
                         cmd::kToggleTemplate, cmd::kExportTemplates, cmd::kDeleteTemplates})
        owner.registerStateRule(nId, nId, rule);
    owner.registerStateRule(cmd::kPlotAcceleration, cmd::kPlotDisplacement, rule);
}

bool CPlotCommands::isSpectrumPage() const
{
    return doc.displayMode() == CTremorDoc::kDisplaySpectra;
}

void CPlotCommands::repaint()
{
    frame.updateCommandStates();
    frame.invalidate();
}

void CPlotCommands::OnAutoZoom()
{
    // A one-shot fit of both axes; the switches stay as they were.
    plot.fitBothAxes(true);
    repaint();
}

void CPlotCommands::OnAxisParameters()
{
    const std::array<bool, 3> switches = plot.fitSwitches();
    if (questions.editAxisParameters(plot.plotStateProvider(), plot.quantity(), switches[1], switches[2]))
        applyAxisState(true);
}

void CPlotCommands::editAxisParametersFromSettings()
{
    const std::array<bool, 3> switches = plot.fitSwitches();
    const bool bAccepted =
        questions.editAxisParameters(plot.plotStateProvider(), plot.quantity(), switches[1], switches[2]);
    applyAxisState(bAccepted);
}

void CPlotCommands::applyAxisState(bool bDialogAccepted)
{
    const int nKind = isSpectrumPage() ? 0 : 1;
    const CAxisSettings settings = doc.axisSettings();
    const CAxisRange abscissa = settings.abscissa(nKind);
    const CAxisRange ordinate = settings.ordinate(nKind);
    const bool bFitY = ordinate.minimum.isAuto && ordinate.maximum.isAuto;
    const bool bFitX = abscissa.minimum.isAuto && abscissa.maximum.isAuto;
    plot.setFitSwitches({false, bFitX, bFitY});
    plot.fitAxes(true, !bDialogAccepted);
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::toggleLogScale(bool bAbscissa)
{
    PlotStateProvider* pProvider = plot.plotStateProvider();
    if (pProvider == nullptr)
        return;
    PlotState state = pProvider->plotState();
    int& nFlag = isSpectrumPage() ? (bAbscissa ? state.nLogXSpectra : state.nLogYSpectra)
                                  : (bAbscissa ? state.nLogXAccel : state.nLogYAccel);
    nFlag = nFlag != 0 ? 0 : 1;
    pProvider->setPlotState(state);
    repaint();
}

void CPlotCommands::OnLogScaleX()
{
    toggleLogScale(true);
}

void CPlotCommands::OnLogScaleY()
{
    toggleLogScale(false);
}

void CPlotCommands::OnRollback()
{
    // The history says itself when it becomes available; stepping back to its last snapshot
    // leaves nothing older, which only this answer tells.
    plot.setRollbackAvailable(doc.zoomHistory(CTremorDoc::kZoomBack) != 0);
    repaint();
}

PlotStateValues CPlotCommands::plotStateValues() const
{
    const PlotStateProvider* pProvider = plot.plotStateProvider();
    const PlotState state = pProvider != nullptr ? pProvider->plotState() : PlotState{};
    const std::array<bool, 3> switches = plot.fitSwitches();
    PlotStateValues values;
    values.nAutoScale = switches[0] ? 1 : 0;
    values.nAutoFitX = switches[1] ? 1 : 0;
    values.nAutoFitY = switches[2] ? 1 : 0;
    values.nLogXSpectra = state.nLogXSpectra;
    values.nLogYSpectra = state.nLogYSpectra;
    values.nLogXAccel = state.nLogXAccel;
    values.nLogYAccel = state.nLogYAccel;
    return values;
}

void CPlotCommands::applyPlotState(const PlotStateValues& values)
{
    PlotStateProvider* pProvider = plot.plotStateProvider();
    const std::array<bool, 3> newSwitches{values.nAutoScale != 0, values.nAutoFitX != 0, values.nAutoFitY != 0};
    plot.setFitSwitches(newSwitches);
    if (pProvider != nullptr) {
        PlotState newState = pProvider->plotState();
        // The view keeps the frame's switches in its state as well.
        newState.bAutoZoom = newSwitches[0];
        newState.bAutoZoomXOnly = newSwitches[1];
        newState.bAutoZoomYOnly = newSwitches[2];
        newState.nLogXSpectra = values.nLogXSpectra;
        newState.nLogYSpectra = values.nLogYSpectra;
        newState.nLogXAccel = values.nLogXAccel;
        newState.nLogYAccel = values.nLogYAccel;
        pProvider->setPlotState(newState);
    }
    repaint();
}

void CPlotCommands::OnZoomPanState()
{
    // The check marks of Zoom in and Pan are the view's states.
    repaint();
    plot.updateView();
}

void CPlotCommands::OnQuantity(int nKind)
{
    if (nKind < 0 || nKind > 2)
        return;
    // The quantity already on show (its button clicked again, a curve of it shown from the
    // tree) keeps the ranges and log flags in force: the scale remembered for it is the one of
    // the last switch away from it, older than anything done since. Without ranges yet (a new
    // project, a plot kind not shown before) it is fitted to its curves.
    if (nKind == plot.quantity()) {
        if (!doc.axisRangesSet())
            OnAutoZoom();
        repaint();
        return;
    }
    // The view left is one of the quantity left: it goes onto the zoom history as such, and
    // what the new quantity is shown with pushes nothing (the ranges before it belong to the
    // other quantity, and Rollback must never draw them over these curves).
    doc.zoomHistory(CTremorDoc::kZoomPush);
    // The plot kind not shown changes quantity as well: entering it later shows the new
    // quantity in the view remembered for it there, or fitted to its curves.
    const PlotStateProvider* pProvider = plot.plotStateProvider();
    const PlotState state = pProvider != nullptr ? pProvider->plotState() : PlotState();
    const bool bSpectraHidden = !isSpectrumPage();
    doc.switchQuantityOfKindNotShown(plot.quantity(), nKind,
                                     (bSpectraHidden ? state.nLogXSpectra : state.nLogXAccel) != 0,
                                     (bSpectraHidden ? state.nLogYSpectra : state.nLogYAccel) != 0);
    plot.setQuantity(nKind);
    // The ranges in force are those of the quantity left: the new one is shown with the view
    // remembered for it, and with Auto Zoom on its axes that fit are fitted anew; without a
    // view of its own, both axes are fitted to its curves.
    if (!plot.restoreQuantityScale())
        plot.fitBothAxes(false);
    else if (plot.fitSwitches()[0])
        plot.fitAxes(false, false);
    repaint();
}

void CPlotCommands::OnCreateTemplate()
{
    if (doc.pFirstRecord == nullptr)
        return;
    (void)doc.createPlotTemplate(plot.quantity());
    // Also after Cancel, as the command always did.
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::OnDeleteTemplates()
{
    questions.removePlotTemplates();
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::OnImportTemplates()
{
    importPlotTemplates(doc);
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::OnExportTemplates()
{
    const CPlotTemplateList& list = CPlotTemplateList::instance();
    if (list.isEmpty())
        return;
    (void)exportPlotTemplates(doc, list, exportQuestions);
}

void CPlotCommands::OnToggleTemplate()
{
    if (!doc.currentPlotTemplate())
        return;
    doc.togglePlotTemplate();
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::updateState(unsigned nId, CommandState& state) const
{
    switch (nId) {
    case cmd::kAutoZoom:
        // A button that acts once, never a mode.
        state.bChecked = false;
        break;
    case cmd::kLogScaleX:
    case cmd::kLogScaleY: {
        // Accelerogram pages have linear axes: the switches act on the spectrum axes.
        state.bEnabled = isSpectrumPage();
        const PlotStateProvider* pProvider = plot.plotStateProvider();
        if (state.bEnabled && pProvider != nullptr) {
            const PlotState plotState = pProvider->plotState();
            state.bChecked = (nId == cmd::kLogScaleX ? plotState.nLogXSpectra : plotState.nLogYSpectra) != 0;
        } else {
            state.bChecked = false;
        }
        break;
    }
    case cmd::kRollback:
        state.bEnabled = plot.isRollbackAvailable();
        break;
    case cmd::kPlotAcceleration:
    case cmd::kPlotVelocity:
    case cmd::kPlotDisplacement:
        state.bChecked = plot.quantity() == static_cast<int>(nId - cmd::kPlotAcceleration);
        break;
    case cmd::kCreateTemplate:
        state.bEnabled = doc.pFirstRecord != nullptr && plot.shownCurveCount() > 0;
        break;
    case cmd::kExportTemplates:
    case cmd::kDeleteTemplates:
        state.bEnabled = !CPlotTemplateList::instance().isEmpty();
        break;
    case cmd::kToggleTemplate: {
        const std::shared_ptr<CPlotTemplate> spTemplate = doc.currentPlotTemplate();
        state.bEnabled = spTemplate != nullptr;
        state.bChecked = spTemplate != nullptr && spTemplate->isEnabled();
        break;
    }
    default:
        break;
    }
}
