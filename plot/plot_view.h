#pragma once
// The plot of the main window: the current page's spectra or accelerograms drawn by the
// painters (plot/plot_painter.h) on linear or logarithmic axes, with legend, marked points,
// zoom, pan, point tooltip, plot templates from the context menu and the manual spectrum input.
//
// It keeps the view's part of a page's state (plotted quantity, axis-title language, the four
// log flags, the legend) and is the document's PlotStateProvider; the frame's automatic-fit
// switches are reached through the host. It talks to the main frame only through
// PlotViewHost, so the view works (and is tested) without a frame.
//
// Painting: the whole picture is drawn into a cached image of the client size; while a zoom
// rectangle is dragged only the cache and the rubber band over it are drawn. The copied
// picture is the plot rendered anew into an image of the client size.
//
// Over 25 public functions: the frame, the page states, the axis dialog and the project files
// read and write the view's state one value at a time, as the original view was used.
#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "core/plot_state_provider.h"
#include "core/plot_state_text.h"
#include "plot/float_point.h"
#include "plot/legend.h"
#include "plot/marked_points.h"
#include "plot/plot_geometry.h"
#include "plot/plot_point_index.h"
#include "plot/wide_line_cache.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CLineSettingDialog;
class CRecord;
class CTremorDoc;
class QAction;
class QMenu;
class QTimer;
struct ManualSpectrumParams;
struct PlotPaintInput;

// What the view asks of the main frame (the commands the view sent it).
class PlotViewHost {
public:
    virtual ~PlotViewHost() = default;
    // The frame takes its three automatic-fit switches and the view's four log flags from
    // the values; a zoom sends every automatic fit off.
    virtual void sendPlotState(const PlotStateValues& values) = 0;
    // cmd::kZoomPanState: the zoom or pan mode changed; the frame updates its check marks.
    virtual void zoomPanStateChanged() = 0;
    // cmd::kAxisParameters with the axis the dialog shows first (0 abscissa, 1 ordinate).
    virtual void openAxisParameters(int nAxis) = 0;
    // The current page stored again (after a template gave it new page titles).
    virtual void saveCurrentPage() = 0;
    // The items of the main menu's second top-level menu, over the frame's actions; the
    // caller owns the menu.
    virtual QMenu* createContextMenu(QWidget* pParent) = 0;
    // The frame's action of a command; null when there is none.
    virtual QAction* commandAction(unsigned nId) = 0;
    // The frame's automatic fit switches: Auto Zoom, abscissa fit, ordinate fit.
    virtual std::array<bool, 3> fitSwitches() const = 0;
    virtual void setFitSwitches(const std::array<bool, 3>& switches) = 0;
};

class CPlotView : public QWidget, public PlotStateProvider, public MarkedPointsListener {
    Q_OBJECT
public:
    // Period of the blinking manual-input hint (ms).
    static constexpr int kManualHintPeriod = 500;
    // At most this many templates are offered in the context menu.
    static constexpr int kMenuTemplateCount = 10;

    explicit CPlotView(CTremorDoc& doc, QWidget* pParent = nullptr);
    ~CPlotView() override;

    void setHost(PlotViewHost* pNewHost) { pHost = pNewHost; }
    CTremorDoc& document() const { return doc; }
    // The view's commands (view level of the router).
    CommandOwner& commands() { return commandOwner; }

    // The view's state, read and written directly by the frame, the pages and the axis dialog.
    int nQuantity = 0;        // 0 acceleration, 1 velocity, 2 displacement
    unsigned uLanguage = 1;   // axis titles: 0 Russian, 1 English
    int bLogYSpectra = 0;
    int bLogXSpectra = 0;
    int bLogYAccel = 0;       // kept and stored; the ordinate of accelerogram pages is linear
    int bLogXAccel = 0;
    int bPanMode = 0;
    int bZoomMode = 1;
    CLegend m_legend;

    // PlotStateProvider
    PlotState plotState() const override;
    int plottedQuantity() const override { return nQuantity; }
    void setPlotState(const PlotState& state) override;

    // MarkedPointsListener: redraws at once when the marked points differ from those the plot
    // shows; points told again unchanged cost nothing.
    void onMarkedPointsChanged() override;

    // The picture of the current page rendered anew into an image of the client size.
    QImage renderPicture();
    // The picture of the current page rendered off-screen at the given size in pixels (a
    // report's page pictures are alike whatever the window's size or visibility); an empty size
    // gives 1 x 1. dScale above 1 draws the plot as on a view dScale times smaller, magnified:
    // texts and lines keep their share of the picture as on the screen.
    QImage renderPicture(QSize size, qreal dScale = 1.0);
    // Puts renderPicture() on the clipboard.
    void exportPicture();

    // Quantity switch of the plot-type commands: the ranges in force are remembered for the
    // old quantity; restoreQuantityScale takes those of the new one when remembered (false
    // when nothing valid was remembered: the caller fits the axes).
    void setQuantity(int nNewQuantity);
    [[nodiscard]] bool restoreQuantityScale();

    WindowRect legendRect() const { return m_legend.rect(); }
    void setLegendRect(const WindowRect& rc) { m_legend.setRect(rc); }
    // {visible, ZPA shown}.
    std::array<bool, 2> legendState() const;
    // Low byte visible (shown within the client area), high byte ZPA shown.
    void setLegendState(std::uint16_t uValue) override;
    int shownCurveCount() const { return nShownCurves; }
    // The unit text of the current ordinate title.
    QString ordinateUnit() const;
    // The unit text of the ordinate title of quantity nOfQuantity (0 acceleration, 1 velocity,
    // 2 displacement) in the plot's axis language.
    QString ordinateUnitOf(int nOfQuantity) const;
    // Draws the overlay chain and segments (pairs of points) at once and in every repaint until
    // the next call; a null chain clears it. The caller keeps the records until then.
    void drawOverlay(const CRecord* pRecords, std::vector<CFloatPoint> segments);
    // The data point under a client pixel of the current plot (ordinate in base units).
    CFloatPoint screenToData(QPoint pt) const;
    // The point a click at a client pixel adds to a manual spectrum input: none left of the
    // ordinate axis or below the abscissa axis (where a linear axis from 0 reads a negative
    // frequency or value, which no spectrum holds: the importer refuses such a file), nor for
    // a negative or not finite value anywhere.
    std::optional<CFloatPoint> manualInputPointAt(QPoint pt) const;

    // Commands.
    void OnZoomIn();
    void OnPan();
    void OnLangRuss();
    void OnLangEngl();
    // The interface reload: the axis titles follow the interface language (0 Russian,
    // 1 English; any other value: the language the view starts in), and the view repaints.
    void setInterfaceLanguage(int nLanguage);
    // Show ZPA in legend changed: the legend takes the new value and the view redraws at once.
    void setLegendShowZpa(bool bShow);
    void OnShowLegend();
    void OnMoveLegend();
    void OnNextUnit();
    void OnPrevUnit();
    void OnContrastColors();
    // Template i (0 ..) of the process-wide list applied to the shown curves.
    void OnApplyTemplate(int nIndex);
    void startManualInput();
    void finishManualInput();

    bool isManualInput() const { return bManualInput; }
    bool isManualHintShown() const { return bManualHintShown; }
    const std::vector<CFloatPoint>& manualInputPoints() const { return manualPoints; }

    // The context menu the right button shows (the caller owns it).
    QMenu* buildContextMenu();

    // Hover state of the point tooltip: the record by id (0 none), curve and point (-1 none).
    std::uint64_t hoverRecordId() const { return nHoverRecordId; }
    int hoverCurve() const { return nHoverCurve; }
    int hoverPoint() const { return nHoverPoint; }
    // Title and text of the tooltip shown last (empty when none is shown).
    QString tooltipTitle() const { return strTooltipTitle; }
    QString tooltipText() const { return strTooltipText; }
    CPlotPointIndex& pointIndex() { return m_pointIndex; }

    // The record chain, its curves or their points changed: the point index and the hover
    // state refer to records that may be gone, so both are emptied.
    void recordChainChanged();
    // Retries deleting the imported files whose deletion failed; runs after commands, never
    // while painting.
    void retryPendingDeletions();

    // Dialogs and messages, replaceable by tests.
    using LineDialogRunner = std::function<bool(CLineSettingDialog& dialog)>;
    using ManualParamsAsker = std::function<std::optional<ManualSpectrumParams>(QWidget* pParent)>;
    using MessageSink = std::function<void(const QString& strMessage)>;
    void setLineDialogRunner(LineDialogRunner runner) { fnRunLineDialog = std::move(runner); }
    void setManualParamsAsker(ManualParamsAsker asker) { fnAskManualParams = std::move(asker); }
    void setMessageSink(MessageSink sink) { fnMessageSink = std::move(sink); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    class CViewCommands : public CommandOwner {
    public:
        explicit CViewCommands(CPlotView& view) : view(view) {}
        void updateCommandState(unsigned nId, CommandState& state) const override;

    private:
        CPlotView& view;
    };

    PlotPaintInput paintInput(QSize size) const;
    void renderInto(QPainter& painter, QSize size, bool bKeepIndex);
    void drawZoomRectangle(QPainter& painter) const;
    void drawManualInputHint(QPainter& painter) const;
    void redrawNow();
    void registerCommands();
    // Shown curves in legend order: (record, curve).
    std::vector<std::pair<CRecord*, int>> shownCurves() const;
    bool isSpectrumPage() const;
    void onLeftDown(QPoint pt);
    void onLeftUp(QPoint pt);
    void onMove(QPoint pt);
    void onLegendDoubleClick(int nHit);
    void updateTooltip(QPoint pt, QPoint ptGlobal);
    void clearHover();
    void zoomToDrag();
    // Every automatic fit of the frame off, the log flags as the view holds them: axes the
    // user set (a zoom, a template's axes) stay until the user asks for a fit.
    void switchAutomaticFitsOff();
    void panStep(QPoint pt);
    // True when an axis of the current plot kind holds the markers of a page without data.
    bool hasNoDataAxis() const;
    void editCurveLine(CRecord& record, int nCurve);
    void showMessage(const QString& strText);
    // Identity of the record chain as the index saw it: ids, curve and point counts, data.
    std::vector<std::uintptr_t> chainSignature() const;
    void checkChain();

    CTremorDoc& doc;
    PlotViewHost* pHost = nullptr;
    CViewCommands commandOwner{*this};
    // Own copy of the fit switches while there is no host.
    std::array<bool, 3> ownFitSwitches{true, false, false};

    QPoint ptDragStart;
    QPoint ptDragCurrent;
    QPoint ptDragPrevious;
    QPoint ptLegendAnchor;
    bool bLegendDragging = false;
    bool bDragging = false;
    int nShownCurves = 0;
    CPlotPointIndex m_pointIndex;
    // The pixels of wide curve pens, kept for the next paint.
    CWideLineCache lineCache;
    std::vector<std::uintptr_t> indexedChain;
    QImage imgPicture;
    // The marked points the picture was last drawn with.
    std::vector<CFloatPoint> drawnMarks;

    std::uint64_t nHoverRecordId = 0;
    int nHoverCurve = -1;
    int nHoverPoint = -1;
    QPoint ptHover;
    QString strTooltipTitle;
    QString strTooltipText;

    bool bManualInput = false;
    bool bManualHintShown = false;
    std::vector<CFloatPoint> manualPoints;
    QTimer* pManualTimer = nullptr;

    const CRecord* pOverlayRecord = nullptr;
    std::vector<CFloatPoint> overlaySegments;

    LineDialogRunner fnRunLineDialog;
    ManualParamsAsker fnAskManualParams;
    MessageSink fnMessageSink;
};
