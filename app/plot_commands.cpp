/*
 * Runs the main frame's plot commands: automatic zoom, axis settings, log scales, zoom rollback,
 * the shown quantity and plot templates. Handlers and state rules go on the frame's command owner,
 * and one updateState answers for every ruled id. The plot state comes from the view when there is
 * one, otherwise from the document. The fit switches and a copy of the quantity live on the frame,
 * so handlers change the frame or the provider and then repaint. installPlotCommands also lets the
 * frame push stored values back through applyPlotState.
 */
#include "app/plot_commands.h"

#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "core/axis_settings.h"
#include "core/plot_state_provider.h"
#include "core/plot_state_text.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/tremor_doc.h"
#include "io/document_services.h"
#include "io/plot_template_export.h"
#include "dialogs/axis_settings_dialog.h"
#include "dialogs/plot_template_remove_form.h"
#include "plot/plot_view.h"
#include "ui/qt_export_questions.h"

// pView may be null; the commands then use the document's plot state and the frame's quantity.
CPlotCommands::CPlotCommands(CMainFrame& frameWindow, CTremorDoc& document, CPlotView* pPlotView)
    : QObject(&frameWindow), frame(frameWindow), doc(document), pView(pPlotView)
{
}

CPlotCommands::~CPlotCommands() = default;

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

    // One rule serves all ids; updateState chooses by id.
    const CommandOwner::StateRule rule = [this](unsigned nId, CommandState& state) { updateState(nId, state); };
    for (unsigned nId : {cmd::kAutoZoom, cmd::kLogScaleX, cmd::kLogScaleY, cmd::kRollback, cmd::kCreateTemplate,
                         cmd::kToggleTemplate, cmd::kExportTemplates, cmd::kDeleteTemplates})
        owner.registerStateRule(nId, nId, rule);
    owner.registerStateRule(cmd::kPlotAcceleration, cmd::kPlotDisplacement, rule);
}

PlotStateProvider* CPlotCommands::plotStateProvider() const
{
    // The view's state wins over the document's whenever a view exists.
    if (pView)
        return pView.data();
    return doc.pPlotState;
}

int CPlotCommands::quantity() const
{
    return pView ? pView->nQuantity : frame.nQuantity;
}

bool CPlotCommands::isSpectrumPage() const
{
    // The log switches and the axis kind depend on this.
    return doc.displayMode() == CTremorDoc::kDisplaySpectra;
}

void CPlotCommands::fitAxes(bool bKeepRanges)
{
    // The frame fits with its own copy of the quantity; the view's is the one on show.
    frame.nQuantity = quantity();
    frame.autoScale(bKeepRanges);
}

void CPlotCommands::repaint()
{
    frame.updateCommandStates();
    frame.invalidate();
}

void CPlotCommands::OnAutoZoom()
{
    // A one-shot fit of both axes; the switches stay as they were.
    const bool bFitX = frame.bAutoFitX;
    const bool bFitY = frame.bAutoFitY;
    // Both switches are forced on for the fit and then restored, so a one-axis fit mode stays as
    // the user set it.
    frame.bAutoFitX = true;
    frame.bAutoFitY = true;
    fitAxes(false);
    frame.bAutoFitX = bFitX;
    frame.bAutoFitY = bFitY;
    repaint();
}

void CPlotCommands::OnAxisParameters()
{
    CAxisSettingsDialog dialog(doc, plotStateProvider(), quantity(), frame.bAutoFitX, frame.bAutoFitY, &frame);
    // A set fnRunAxisDialog runs the dialog instead of exec; only an accepted dialog is applied.
    const bool bAccepted = fnRunAxisDialog ? fnRunAxisDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (bAccepted)
        applyAxisState();
}

void CPlotCommands::applyAxisState()
{
    // Kind 0 selects the spectrum axes and kind 1 the accelerogram axes.
    const int nKind = isSpectrumPage() ? 0 : 1;
    const CAxisSettings settings = doc.axisSettings();
    const CAxisRange abscissa = settings.abscissa(nKind);
    const CAxisRange ordinate = settings.ordinate(nKind);
    // An axis fits automatically only when both its ends are auto. For example, an ordinate with a
    // fixed maximum and an auto minimum leaves bAutoFitY false.
    frame.bAutoFitY = ordinate.minimum.isAuto && ordinate.maximum.isAuto;
    frame.bAutoFitX = abscissa.minimum.isAuto && abscissa.maximum.isAuto;
    // Auto scale is switched off and the fit keeps the ranges, so the fixed ends stay.
    frame.bAutoScale = false;
    fitAxes(true);
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::toggleLogScale(bool bAbscissa)
{
    PlotStateProvider* pProvider = plotStateProvider();
    if (pProvider == nullptr)
        return;
    PlotState state = pProvider->plotState();
    // The flag is picked by page kind and axis; any nonzero value counts as on and flips to 0.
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
    const int nOlderLeft = doc.zoomHistory(CTremorDoc::kZoomBack);
    // Rollback stays available only while the answer says older snapshots remain.
    frame.setRollbackAvailable(nOlderLeft != 0);
    repaint();
}

PlotStateValues CPlotCommands::plotStateValues() const
{
    const PlotStateProvider* pProvider = plotStateProvider();
    // With no provider, the log values come from a default PlotState.
    const PlotState state = pProvider != nullptr ? pProvider->plotState() : PlotState{};
    PlotStateValues values;
    values.nAutoScale = frame.bAutoScale ? 1 : 0;
    values.nAutoFitX = frame.bAutoFitX ? 1 : 0;
    values.nAutoFitY = frame.bAutoFitY ? 1 : 0;
    values.nLogXSpectra = state.nLogXSpectra;
    values.nLogYSpectra = state.nLogYSpectra;
    values.nLogXAccel = state.nLogXAccel;
    values.nLogYAccel = state.nLogYAccel;
    return values;
}

void CPlotCommands::applyPlotState(const PlotStateValues& values)
{
    PlotStateProvider* pProvider = plotStateProvider();
    // Any nonzero value turns a switch on.
    frame.bAutoScale = values.nAutoScale != 0;
    frame.bAutoFitX = values.nAutoFitX != 0;
    frame.bAutoFitY = values.nAutoFitY != 0;
    if (pProvider != nullptr) {
        PlotState newState = pProvider->plotState();
        // The view keeps the frame's switches in its state as well.
        newState.bAutoZoom = frame.bAutoScale;
        newState.bAutoZoomXOnly = frame.bAutoFitX;
        newState.bAutoZoomYOnly = frame.bAutoFitY;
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
    if (pView)
        pView->update();
}

void CPlotCommands::OnQuantity(int nKind)
{
    // Kinds outside 0 to 2 are ignored.
    if (nKind < 0 || nKind > 2)
        return;
    if (pView)
        pView->setQuantity(nKind);
    frame.nQuantity = nKind;
    // With auto scale on, the axes fit afresh. Otherwise the view may bring back the scale it kept
    // for this quantity; if it cannot, or there is no view, a one-shot auto zoom runs.
    if (frame.bAutoScale)
        fitAxes(false);
    else if (!pView || !pView->restoreQuantityScale())
        OnAutoZoom();
    repaint();
}

void CPlotCommands::OnCreateTemplate()
{
    // Without records there is nothing to make a template of.
    if (doc.pFirstRecord == nullptr)
        return;
    (void)doc.createPlotTemplate(quantity());
    // Also after Cancel, as the command always did.
    doc.SetModifiedFlag(true);
    repaint();
}

void CPlotCommands::OnDeleteTemplates()
{
    CPlotTemplateRemoveForm form(&frame);
    // fnRunRemoveForm runs the form in place of exec. The document is marked modified whatever the
    // form did.
    if (fnRunRemoveForm)
        fnRunRemoveForm(form);
    else
        form.exec();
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
    // An empty list exports nothing.
    if (list.isEmpty())
        return;
    // Questions set from outside are used as they are; otherwise they are made once on first need
    // and owned here.
    if (pExportQuestions == nullptr) {
        spOwnExportQuestions = std::make_unique<CQtExportQuestions>(&frame);
        pExportQuestions = spOwnExportQuestions.get();
    }
    (void)exportPlotTemplates(doc, list, *pExportQuestions);
}

void CPlotCommands::OnToggleTemplate()
{
    // Without a current template there is nothing to toggle.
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
        const PlotStateProvider* pProvider = plotStateProvider();
        if (state.bEnabled && pProvider != nullptr) {
            const PlotState plotState = pProvider->plotState();
            // Checked only on a spectrum page with a provider, following that axis's spectrum
            // flag.
            state.bChecked = (nId == cmd::kLogScaleX ? plotState.nLogXSpectra : plotState.nLogYSpectra) != 0;
        } else {
            state.bChecked = false;
        }
        break;
    }
    case cmd::kRollback:
        state.bEnabled = frame.isRollbackAvailable();
        break;
    case cmd::kPlotAcceleration:
    case cmd::kPlotVelocity:
    case cmd::kPlotDisplacement:
        // Checked when the offset matches: for example velocity, offset 1, when quantity() is 1.
        state.bChecked = quantity() == static_cast<int>(nId - cmd::kPlotAcceleration);
        break;
    case cmd::kCreateTemplate:
        // Needs records and a view showing curves; without a view it stays off.
        state.bEnabled = doc.pFirstRecord != nullptr && pView && pView->shownCurveCount() > 0;
        break;
    case cmd::kExportTemplates:
    case cmd::kDeleteTemplates:
        state.bEnabled = !CPlotTemplateList::instance().isEmpty();
        break;
    case cmd::kToggleTemplate: {
        const std::shared_ptr<CPlotTemplate> spTemplate = doc.currentPlotTemplate();
        state.bEnabled = spTemplate != nullptr;
        // Checked only when a current template exists and is enabled.
        state.bChecked = spTemplate != nullptr && spTemplate->isEnabled();
        break;
    }
    default:
        break;
    }
}

CPlotCommands* installPlotCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView)
{
    auto* pCommands = new CPlotCommands(frame, doc, pView);
    // The commands are registered after construction. The plot state taker then lets the frame
    // hand values to applyPlotState, and one state update sets the menus from the start.
    pCommands->registerCommands();
    frame.setPlotStateTaker([pCommands](const PlotStateValues& values) { pCommands->applyPlotState(values); });
    frame.updateCommandStates();
    return pCommands;
}
