#pragma once
// The main frame's commands of the plot: Auto Zoom, Axis Parameters, the two log-scale
// switches, Rollback, the plotted quantity (acceleration, velocity, displacement), the plot
// state the view sends after a zoom, the internal command of the zoom and pan check marks, and
// the Plot Template submenu (create, delete, import, export, enable). Each handler is a few
// lines over the document, the plot (PlotHost) and the dialogs (PlotQuestions); the enabled
// and checked states are one rule per command registered with the frame's command owner.
// "Create report..." belongs to the report window and is not handled here.
#include <QObject>

#include <array>

struct CommandState;
class CTremorDoc;
class ExportQuestions;
class FrameHost;
class PlotStateProvider;
struct PlotStateValues;

// What the plot commands need of the plot view and of the frame's fitting of the axes.
class PlotHost {
public:
    virtual ~PlotHost() = default;

    // The plot state on show: the view's, or the document's without a view; may be null.
    virtual PlotStateProvider* plotStateProvider() const = 0;
    // The plotted quantity: 0 acceleration, 1 velocity, 2 displacement.
    virtual int quantity() const = 0;
    // Switches the view (when there is one) and the frame's copy to the quantity.
    virtual void setQuantity(int nQuantity) = 0;
    // Puts back the axis ranges the view kept for its quantity; false when it kept none or
    // there is no view.
    virtual bool restoreQuantityScale() = 0;
    // The curves the view draws; 0 without a view.
    virtual int shownCurveCount() const = 0;
    // Repaints the view itself (its Zoom in and Pan states).
    virtual void updateView() = 0;
    // The frame's fitting switches: Auto Zoom, abscissa, ordinate.
    virtual std::array<bool, 3> fitSwitches() const = 0;
    virtual void setFitSwitches(const std::array<bool, 3>& switches) = 0;
    // The frame's automatic scaling with the plotted quantity (bKeepRanges: without the final
    // rounding); the view before it goes onto the zoom history when bPushHistory and the fit
    // changed it.
    virtual void fitAxes(bool bKeepRanges, bool bPushHistory) = 0;
    // A one-shot fit of both axes with the plotted quantity, the switches left as they are: the
    // view before it goes onto the zoom history with them when bPushHistory and the fit changed
    // it.
    virtual void fitBothAxes(bool bPushHistory) = 0;
    // Whether an older view of the zoom history is there to go back to (the Rollback button).
    virtual bool isRollbackAvailable() const = 0;
    virtual void setRollbackAvailable(bool bAvailable) = 0;
};

// The dialogs of the plot commands.
class PlotQuestions {
public:
    virtual ~PlotQuestions() = default;
    // The axis parameters dialog over the plot state, the quantity and the fit switches of the
    // two axes; true when it ended with OK (it has written the document's axis settings).
    virtual bool editAxisParameters(PlotStateProvider* pProvider, int nQuantity, bool bFitX, bool bFitY) = 0;
    // The plot template removal form; what the user removed there is gone.
    virtual void removePlotTemplates() = 0;
};

class CPlotCommands : public QObject {
public:
    // Registers every handler and state rule on frame.frameCommands(). Everything passed must
    // outlive this object.
    CPlotCommands(FrameHost& frame, CTremorDoc& doc, PlotHost& plot, PlotQuestions& questions,
                  ExportQuestions& exportQuestions, QObject* pParent = nullptr);

    void OnAutoZoom();
    void OnAxisParameters();
    // The axis parameters dialog opened from the settings dialog: the axis state is applied
    // however the dialog ends, Cancel included.
    void editAxisParametersFromSettings();
    // After the axis settings changed (the axis parameters dialog, the settings dialog): an
    // axis whose two limits are automatic is fitted from now on, the other is not, the
    // quantity switch no longer fits automatically; the axes are fitted without the final
    // rounding and the document is marked modified. bDialogAccepted: the dialog's OK has put
    // the view before it onto the zoom history, the view Rollback returns to; the fit then
    // pushes nothing (the limits OK wrote are no view the user had).
    void applyAxisState(bool bDialogAccepted);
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

private:
    void registerCommands();
    bool isSpectrumPage() const;
    void toggleLogScale(bool bAbscissa);
    void repaint();

    FrameHost& frame;
    CTremorDoc& doc;
    PlotHost& plot;
    PlotQuestions& questions;
    ExportQuestions& exportQuestions;
};
