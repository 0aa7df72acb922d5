#pragma once
// The plot commands (commands/plot_commands.h) over the main frame and its plot view: the
// view's plot state and quantity, the frame's fitting switches and Rollback button, the axis
// parameters dialog, the template removal form and the save dialog of the template export.
#include "commands/plot_commands.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class CAxisSettingsDialog;
class CMainFrame;
class CPlotTemplateRemoveForm;
class CPlotView;
class CQtExportQuestions;
class CTremorDoc;

class CPlotCommandsHost : public QObject, public PlotHost, public PlotQuestions {
    Q_OBJECT
public:
    // pView may be null (the plot state is then the document's, the quantity the frame's).
    CPlotCommandsHost(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView);
    ~CPlotCommandsHost() override;

    CPlotCommands& commands() { return *spCommands; }

    // Dialogs, replaceable by tests: the runner shows the dialog and says whether it ended
    // with OK.
    using AxisDialogRunner = std::function<bool(CAxisSettingsDialog& dialog)>;
    using RemoveFormRunner = std::function<void(CPlotTemplateRemoveForm& form)>;
    void setAxisDialogRunner(AxisDialogRunner runner) { fnRunAxisDialog = std::move(runner); }
    void setRemoveFormRunner(RemoveFormRunner runner) { fnRunRemoveForm = std::move(runner); }

    // PlotHost
    PlotStateProvider* plotStateProvider() const override;
    int quantity() const override;
    void setQuantity(int nQuantity) override;
    bool restoreQuantityScale() override;
    int shownCurveCount() const override;
    void updateView() override;
    std::array<bool, 3> fitSwitches() const override;
    void setFitSwitches(const std::array<bool, 3>& switches) override;
    void fitAxes(bool bKeepRanges, bool bPushHistory) override;
    void fitBothAxes(bool bPushHistory) override;
    bool isRollbackAvailable() const override;
    void setRollbackAvailable(bool bAvailable) override;

    // PlotQuestions
    bool editAxisParameters(PlotStateProvider* pProvider, int nQuantity, bool bFitX, bool bFitY) override;
    void removePlotTemplates() override;

private:
    CMainFrame& frame;
    CTremorDoc& doc;
    QPointer<CPlotView> pView;
    AxisDialogRunner fnRunAxisDialog;
    RemoveFormRunner fnRunRemoveForm;
    std::unique_ptr<CQtExportQuestions> spExportQuestions;
    std::unique_ptr<CPlotCommands> spCommands;
};

// Call once at start-up, after installPlotView: creates the commands (owned by the frame),
// registers them on the frame's command owner and makes them take the plot state the view
// sends.
CPlotCommandsHost* installPlotCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView);
