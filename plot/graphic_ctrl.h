#pragma once
// The small plot that the generation window's pages, the synthesis window and the Fourier
// spectrum dialog embed. It draws one plot kind (the mode) from data it is handed and never
// copies: a generation session (modes 0-7 and 100) or one or two curve sets that the owner
// builds and keeps alive (modes 8, 9 and 10). Two toggles in the top right corner, "LgX" and
// "LgY", put the abscissa and the ordinate on a logarithmic scale. Every paint is composed in
// an off-screen image and copied to the screen in one step.
//
// Modes: 0 target spectrum and the target on the working grid, 1 envelope, 2 target on the
// working grid, 3 target and computed spectrum, 4 nothing, 5/6/7 generated acceleration,
// velocity, displacement, 8 two sets of spectra, 9 residual against time, 10 Fourier spectrum,
// 100 deviation of each iteration.
#include "core/color.h"
#include "generation/generation_data.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CGenerationSession;
class PlotFrame;
class QFontMetrics;
class QPainter;
struct GraphTickLabel;
struct TickAxes;
struct TickAxis;

// A curve handed to the control: nCount points of the caller's arrays. fDamping is the
// synthesis window's damping ratio of the curve; the control never reads it.
struct GraphCurve {
    int nCount = 0;
    const float* pX = nullptr;
    const float* pY = nullptr;
    float fDamping = 0.0f;
};

// nCurves curves at pCurves; owned by the caller, who keeps them alive and unchanged while the
// control may paint them (until other sets are passed or the control is destroyed).
struct GraphCurveSet {
    int nCurves = 0;
    const GraphCurve* pCurves = nullptr;
};

// One "LgX" or "LgY" toggle. States: 1 off, 2 off and hovered, 3 on, 4 on and hovered; 0 is a
// grey inactive look. A hidden button is neither drawn nor hit-tested and counts as off.
class CLogToggleButton {
public:
    static constexpr int kInactive = 0;
    static constexpr int kOff = 1;
    static constexpr int kOffHover = 2;
    static constexpr int kOn = 3;
    static constexpr int kOnHover = 4;

    virtual ~CLogToggleButton() = default;

    void init(int nSlot, const QString& strCaption);
    void setSize(QSize size);
    // Shows (true) or hides the button.
    void enable(bool bOn) { bHidden = !bOn; }
    void setSlot(int nSlot) { this->nSlot = nSlot; }
    void switchOn() { nState = kOn; }
    bool isOn() const { return (nState == kOn || nState == kOnHover) && !bHidden; }

    // Hover tracking: false (changed untouched) for an inactive or hidden button; otherwise
    // the hover variant of the state inside the button, the plain one outside, bChanged says
    // whether it changed, and the result whether the point lies inside.
    bool trackHover(QPoint point, bool& bChanged);
    // Toggles on and off when the point lies inside a visible, active button.
    void click(QPoint point);
    // Lays the button out at the top right of the client rectangle and draws it.
    void draw(QPainter& painter, const QRect& rcClient);
    // Where draw lays the button out in rcClient.
    QRect placeIn(const QRect& rcClient) const;

    int state() const { return nState; }
    bool hidden() const { return bHidden; }
    int slot() const { return nSlot; }
    QString caption() const { return strCaption; }
    // Empty before the first paint.
    QRect rect() const { return rcButton; }

private:
    int nState = kOff;
    bool bHidden = false;
    int nSlot = 0;
    QString strCaption;
    int nWidth = 16;
    int nHeight = 16;
    QRect rcButton;
};

class CGraphicCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kModeTargetSpectra = 0;
    static constexpr int kModeEnvelope = 1;
    static constexpr int kModeTargetOnGrid = 2;
    static constexpr int kModeGeneratedSpectrum = 3;
    static constexpr int kModeNothing = 4;
    static constexpr int kModeAcceleration = 5;
    static constexpr int kModeVelocity = 6;
    static constexpr int kModeDisplacement = 7;
    static constexpr int kModeCurveSets = 8;
    static constexpr int kModeResidual = 9;
    static constexpr int kModeFourier = 10;
    static constexpr int kModeError = 100;

    explicit CGraphicCtrl(QWidget* pParent = nullptr);
    ~CGraphicCtrl() override;

    // The session becomes the source (borrowed), then setMode(nMode).
    void setSource(CGenerationSession* pSession, int nMode);
    // Stores the mode, sets the toggles for it and redraws at once.
    void setMode(int nMode);
    // Mode 10 over pSet (null leaves the plot empty): amplitudes held in the base unit of
    // quantity nQuantityOfSet (0 acceleration, 1 velocity, 2 displacement), drawn and titled in
    // the unit the program shows that quantity in.
    void setFourierSpectrum(const GraphCurveSet* pSet, int nQuantityOfSet = 0);
    // Mode 8: the target spectra, then the spectra of the result.
    void setSpectra(const GraphCurveSet* pTarget, const GraphCurveSet* pResult);
    // Mode 9: the residual against elapsed time.
    void setResidual(const GraphCurveSet* pSet);
    // Colours of the curves of modes 8 to 10 in drawing order; no redraw.
    void setCurveColors(const std::vector<COLORREF>& vecColors) { vecCurveColors = vecColors; }
    // Lower bound of the right end of the residual's time axis, s; no redraw.
    void setTimeLimit(unsigned uSeconds) { uTimeLimit = uSeconds; }

    int mode() const { return nMode; }
    // The factor the ordinates of the current mode are drawn times, read from the unit tables at
    // every paint: the shown unit of acceleration for the spectra of modes 0, 2, 3 and 8 and the
    // residual of mode 9, that of the time history's quantity for modes 5 to 7 and that of the
    // Fourier amplitudes' quantity for mode 10; 1 for the envelope and the deviation in percent.
    double ordinateFactor() const;
    // The title over the ordinate of the current mode: "A, " and the unit of acceleration the
    // main plot names for the spectra, that unit alone for the residual, "   I" for the
    // envelope, "A, " and the unit of their quantity for the Fourier amplitudes ("A" alone when
    // the title of that quantity names no unit).
    QString ordinateTitle() const;
    // 0 acceleration, 1 velocity, 2 displacement: the quantity of the time-history modes.
    int quantity() const { return nQuantity; }
    CGenerationSession* source() const { return pSource; }
    const CLogToggleButton& logXButton() const { return btnLogX; }
    const CLogToggleButton& logYButton() const { return btnLogY; }
    // The curve sets and colours of modes 8 to 10 as handed over (borrowed; null when none).
    const GraphCurveSet* firstSet() const { return pFirstSet; }
    const GraphCurveSet* secondSet() const { return pSecondSet; }
    const std::vector<COLORREF>& curveColors() const { return vecCurveColors; }

    // Wide enough for both toggles right of the ordinate axis's arrow head (a narrower control
    // would cut the "LgX" toggle at its left edge and lay the toggles over the arrow), and for
    // the ordinate title whole on one line left of the toggles shown.
    QSize minimumSizeHint() const override;

    // Draws the whole control as a paint does, into an image of the client size (tests and
    // benchmarks draw without a screen).
    QImage render();
    // The same picture drawn with a painter of the caller's, over (0, 0, width, height).
    void render(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    // The window comes back (the user may have chosen another unit in the main window
    // meanwhile): the plot is drawn again in the current one, its least width for its title.
    bool event(QEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;

private:
    // Paints the plot of the current mode and the toggles into painter over rcClient.
    void paintAll(QPainter& painter, const QRect& rcClient);
    // Hover over both toggles; redraws when either changed.
    void trackHover(QPoint point);

    // The painters of each mode (graphic_ctrl_paint.cpp).
    void paintTargetSpectra(QPainter& painter, const QRect& rcClient);
    void paintEnvelope(QPainter& painter, const QRect& rcClient);
    void paintTargetOnGrid(QPainter& painter, const QRect& rcClient);
    void paintGeneratedSpectrum(QPainter& painter, const QRect& rcClient);
    void paintAcceleration(QPainter& painter, const QRect& rcClient);
    void paintVelocity(QPainter& painter, const QRect& rcClient);
    void paintDisplacement(QPainter& painter, const QRect& rcClient);
    void paintCurveSets(QPainter& painter, const QRect& rcClient);
    void paintResidual(QPainter& painter, const QRect& rcClient);
    void paintError(QPainter& painter, const QRect& rcClient);
    void paintTimeHistory(QPainter& painter, const QRect& rcClient, int nQuantityOfPlot, const TickAxes& ticks,
                          int nLabelWidth);
    // Axis lines with their arrows and titles, the ordinate axis at x nAxisX (40 unless its
    // labels need more room); yZero is where a time axis crosses the ordinate.
    void drawAxes(QPainter& painter, const QRect& rcClient, int nAxisX, int yZero, bool bAtBottom);
    // The ordinate title drawAxes sets, with the ordinate axis at nAxisX, in its lines (one, or
    // two where it is split after its comma) with the box each takes in the font of metrics (the
    // title font): left of the toggles, whole where it fits (ordinateTitleLines).
    std::vector<GraphTickLabel> ordinateTitleLines(const QRect& rcClient, int nAxisX,
                                                   const QFontMetrics& metrics) const;
    // The abscissa title drawAxes sets, one or two parts (a title split after its comma), each
    // with the box its text takes in the font of metrics: right of the ordinate axis at nAxisX,
    // clear of the ordinate title and of the toggles; split or elided where one line has no room.
    std::vector<GraphTickLabel> abscissaTitleParts(const QRect& rcClient, int nAxisX, int yZero, bool bAtBottom,
                                                   const QFontMetrics& metrics) const;
    // Boxes of the toggles shown over the plot in rcClient.
    std::vector<QRect> toggleBoxes(const QRect& rcClient) const;
    // The spectrum style (modes 0-3 and 8-10) over the data ranges of heldBounds (held values,
    // shown times ordinateFactor): grid, labels, the curves that fnAddCurves puts into the
    // frame, axes and titles.
    void paintSpectrumStyle(QPainter& painter, const QRect& rcClient, CurveBounds heldBounds,
                            const std::function<void(PlotFrame&)>& fnAddCurves);

    CGenerationSession* pSource = nullptr;
    int nMode = 0;
    int nQuantity = 0;
    // Quantity of the Fourier amplitudes of mode 10, whose base unit they are held in.
    int nFourierQuantity = 0;
    CLogToggleButton btnLogY;
    CLogToggleButton btnLogX;
    QFont fontLabels;
    QFont fontTitles;
    const GraphCurveSet* pFirstSet = nullptr;
    const GraphCurveSet* pSecondSet = nullptr;
    unsigned uTimeLimit = 300;
    std::vector<COLORREF> vecCurveColors;
};
