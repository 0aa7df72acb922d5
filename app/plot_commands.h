#pragma once
// The main frame's commands of the plot: Auto Zoom, Axis Parameters, the two log-scale
// switches, Rollback, the plotted quantity (acceleration, velocity, displacement), the plot
// state the view sends after a zoom, the internal command of the zoom and pan check marks, and
// the Plot Template submenu (create, delete, import, export, enable). Each handler is a few
// lines over the document, the view and the dialogs; the enabled and checked states are one
// rule per command registered with the frame's command owner. "Create report..." belongs to
// the report window and is not handled here.
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct CommandState;
class CAxisSettingsDialog;
class CMainFrame;
class CPlotTemplateRemoveForm;
class CPlotView;
class CTremorDoc;
class ExportQuestions;
class PlotStateProvider;
struct PlotStateValues;

class CPlotCommands : public QObject {
    Q_OBJECT
public:
    // pView may be null (the plot state is then the document's, the quantity the frame's).
    CPlotCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView);
    ~CPlotCommands() override;

    // Registers every handler and state rule on frame.frameCommands().
    void registerCommands();

    void OnAutoZoom();
    void OnAxisParameters();
    // After the axis settings changed (the axis parameters dialog, the settings dialog): an
    // axis whose two limits are automatic is fitted from now on, the other is not, the
    // quantity switch no longer fits automatically; the axes are fitted without the final
    // rounding and the document is marked modified.
    void applyAxisState();
    void OnLogScaleX();
    void OnLogScaleY();
    void OnRollback();
    // The frame's three automatic-fit switches and the view's four log flags (the document's
    // plot state without a view).
    PlotStateValues plotStateValues() const;
    // Takes all seven values, checks Auto Zoom and the log-scale commands accordingly and
    // repaints.
    void applyPlotState(const PlotStateValues& values);
    void OnZoomPanState();
    // nKind 0 acceleration, 1 velocity, 2 displacement.
    void OnQuantity(int nKind);
    void OnCreateTemplate();
    void OnDeleteTemplates();
    void OnImportTemplates();
    void OnExportTemplates();
    void OnToggleTemplate();

    void updateState(unsigned nId, CommandState& state) const;

    // Dialogs, replaceable by tests: the runner shows the dialog and says whether it ended
    // with OK; the export questions answer the save dialog.
    using AxisDialogRunner = std::function<bool(CAxisSettingsDialog& dialog)>;
    using RemoveFormRunner = std::function<void(CPlotTemplateRemoveForm& form)>;
    void setAxisDialogRunner(AxisDialogRunner runner) { fnRunAxisDialog = std::move(runner); }
    void setRemoveFormRunner(RemoveFormRunner runner) { fnRunRemoveForm = std::move(runner); }
    void setExportQuestions(ExportQuestions* pQuestions) { pExportQuestions = pQuestions; }

private:
    PlotStateProvider* plotStateProvider() const;
    int quantity() const;
    bool isSpectrumPage() const;
    // The frame's automatic scaling with the view's quantity.
    void fitAxes(bool bKeepRanges);
    void toggleLogScale(bool bAbscissa);
    void repaint();

    CMainFrame& frame;
    CTremorDoc& doc;
    QPointer<CPlotView> pView;
    AxisDialogRunner fnRunAxisDialog;
    RemoveFormRunner fnRunRemoveForm;
    ExportQuestions* pExportQuestions = nullptr;
    std::unique_ptr<ExportQuestions> spOwnExportQuestions;
};

// Call once at start-up, after installPlotView: creates the commands (owned by the frame),
// registers them on the frame's command owner and makes them take the plot state the view
// sends.
CPlotCommands* installPlotCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView);
