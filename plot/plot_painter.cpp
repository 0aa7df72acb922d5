#include "plot/plot_painter.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/tremor_doc.h"
#include "plot/axis_font_scope.h"
#include "plot/curve_painter.h"
#include "plot/curve_pen.h"
#include "plot/fixed_grid.h"
#include "plot/marked_points.h"
#include "plot/plot_point_index.h"
#include "plot/plot_tick_labels.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Where each painter differs from the linear one.
struct PainterTraits {
    PlotPainterKind eKind;
    bool bFixedX;              // fixed-step grid of the abscissa
    bool bFixedY;              // fixed-step grid of the ordinate
    bool bFirstMarker;         // marker at each curve's first point
    int nYLabelLift;           // automatic ordinate labels at py - this
};

PainterTraits traitsOf(PlotPainterKind eKind)
{
    switch (eKind) {
    case PlotPainterKind::LogX:
        return {eKind, false, true, false, 4};
    case PlotPainterKind::LogY:
        return {eKind, true, false, true, 5};
    case PlotPainterKind::LogLog:
        return {eKind, false, false, true, 5};
    case PlotPainterKind::Linear:
        break;
    }
    return {PlotPainterKind::Linear, true, true, true, 5};
}

bool hasFixedStep(const CAxisRange& axis)
{
    return !axis.major.isAuto || !axis.minor.isAuto;
}

constexpr int kLogTop = 28;       // highest pixel row of a logarithmic ordinate's ticks
constexpr int kRightInset = 40;   // gap between the plot's right end and the client edge

enum class Axis { Abscissa, Ordinate };

// What the geometry takes of the paint input, for a painter of kind eKind.
PlotGeometryInput geometryInputOf(const PlotPaintInput& input, PlotPainterKind eKind)
{
    PlotGeometryInput g;
    g.nWidth = input.size.width();
    g.nHeight = input.size.height();
    g.fXMin = input.fXMin;
    g.fXMax = input.fXMax;
    g.fYMin = input.fYMin;
    g.fYMax = input.fYMax;
    g.nDisplayMode = input.nDisplayMode;
    g.ePainter = eKind;
    g.dUnitFactor = input.dUnitFactor;
    g.ordinate = input.ordinate;
    g.pFirstRecord = input.pFirstRecord;
    g.nQuantity = input.nQuantity;
    return g;
}

PlotPainterKind painterKindOf(const PlotPaintInput& input)
{
    return plotPainterKind(input.nDisplayMode, input.bLogXSpectra, input.bLogYSpectra, input.bLogXAccel);
}

// The labels of an axis as the painter of these traits draws them, kept whole, apart and inside
// the picture: the decades of a logarithmic axis, the labelled lines of a fixed major step, or
// the automatic ticks of a linear axis.
std::vector<GraphTickLabel> axisLabelsOf(Axis eAxis, const CPlotGeometry& geometry, const PlotPaintInput& input,
                                         const PainterTraits& traits, const QFontMetrics& metrics,
                                         const QRect& rcAbscissaTitle = QRect())
{
    const bool bOrdinate = eAxis == Axis::Ordinate;
    const bool bLog = bOrdinate ? geometry.isLogY() : geometry.isLogX();
    const bool bFixedSteps = bOrdinate ? traits.bFixedY : traits.bFixedX;
    const CAxisRange axis = drawableSteps(geometry, bOrdinate ? input.ordinate : input.abscissa, bOrdinate);
    std::vector<GraphTickLabel> vecLabels;
    if (bLog)
        vecLabels = logAxisLabels(geometry, !bOrdinate, !bOrdinate && traits.eKind == PlotPainterKind::LogLog, metrics);
    else if (bFixedSteps && !axis.major.isAuto)
        vecLabels = fixedGridLabels(geometry, axis, bOrdinate, metrics);
    else
        vecLabels = linearAxisLabels(geometry, bOrdinate, traits.nYLabelLift, metrics);
    return bOrdinate ? fitOrdinateLabels(std::move(vecLabels), geometry.input().nHeight, metrics, rcAbscissaTitle)
                     : fitAbscissaLabels(std::move(vecLabels), geometry.input().nWidth, metrics);
}

// The geometry a painter of these traits draws with: the ordinate axis stands right of the
// widest ordinate label it draws (labels too wide for the standard margin, as "100000" on a
// logarithmic ordinate, widen it). The labels' rows do not depend on where the axis stands.
CPlotGeometry paintGeometryOf(const PlotPaintInput& input, const PainterTraits& traits)
{
    PlotGeometryInput geometryInput = geometryInputOf(input, traits.eKind);
    CPlotGeometry standard(geometryInput);
    const QFontMetrics metrics(input.axisFont);
    const int nWidest = widestLabel(axisLabelsOf(Axis::Ordinate, standard, input, traits, metrics));
    if (CPlotGeometry::ordinateAxisX(standard.nLeft, nWidest) == standard.nLeft)
        return standard;
    geometryInput.nOrdinateLabelWidth = nWidest;
    return CPlotGeometry(geometryInput);
}

// One picture of the page; see the header for what and in which order.
class CPagePainter {
public:
    CPagePainter(QPainter& painter, const PlotPaintInput& input, const PainterTraits& traits)
        : painter(painter), in(input), traits(traits), geometry(paintGeometryOf(input, traits)),
          abscissa(drawableSteps(geometry, input.abscissa, false)),
          ordinate(drawableSteps(geometry, input.ordinate, true)), W(input.size.width()), H(input.size.height())
    {
    }

    PlotPaintResult paint();

private:
    // The labels of the axis as this painter draws them; the abscissa's boxes are kept so that
    // the axis title keeps clear of them.
    void drawAxisLabels(Axis eAxis);
    void linearAbscissaGrid();
    void linearOrdinateGrid();
    // The decades and their subdivisions of a logarithmic axis, with the decades' labels.
    void logGrid(Axis eAxis);
    void drawOverlay(CCurvePainter& curves);
    void drawMarkedPoints();
    void drawManualInput();

    QPainter& painter;
    const PlotPaintInput& in;
    PainterTraits traits;
    CPlotGeometry geometry;
    // The page's axis settings with the steps as drawn (drawableSteps).
    CAxisRange abscissa;
    CAxisRange ordinate;
    int W;
    int H;
    int nTop = 0;   // upper end of the vertical grid lines
    int nRight = 0; // right end of the horizontal grid lines
    std::vector<QRect> abscissaLabels;
    // Where the abscissa title will stand: the ordinate's labels keep clear of it.
    QRect rcAbscissaTitle;
};

PlotPaintResult CPagePainter::paint()
{
    PlotPaintResult result;
    painter.save();
    painter.fillRect(QRect(0, 0, W, H), Qt::white);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    AxisFontScope fontScope(painter, in.axisFont);
    const QPen axisPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(axisPen);

    const int y0 = geometry.nBottom;
    {
        std::vector<QRect> vecAbscissaBoxes;
        for (const GraphTickLabel& label : axisLabelsOf(Axis::Abscissa, geometry, in, traits, painter.fontMetrics()))
            vecAbscissaBoxes.push_back(label.rcText);
        rcAbscissaTitle = abscissaTitleBox(in.size, geometry.yZeroRow(), in.nDisplayMode, in.strAbscissaTitle,
                                           painter.fontMetrics(), vecAbscissaBoxes);
    }
    nTop = y0 - geometry.nYTicks * geometry.nYSpacing;
    nRight = 0;
    const bool bLogX = geometry.isLogX();
    const bool bLogY = geometry.isLogY();
    if (bLogX)
        nRight = logTickLimit(geometry.logX.bounds.dLower, geometry.logX.bounds.dUpper, geometry.logX.bounds.dStep,
                              geometry.logX.fDecades, geometry.logX.nOffset, geometry.logX.nLength, geometry.nLeft,
                              W - kRightInset, true);
    if (bLogY)
        nTop = logTickLimit(geometry.logY.bounds.dLower, geometry.logY.bounds.dUpper, geometry.logY.bounds.dStep,
                            geometry.logY.fDecades, geometry.logY.nOffset, geometry.logY.nLength, y0, kLogTop, false);

    if (traits.eKind == PlotPainterKind::LogX) {
        // The ordinate first: its last line decides how high the vertical lines reach.
        if (traits.bFixedY && hasFixedStep(ordinate))
            nTop = drawFixedGridY(painter, geometry, ordinate, in.clrAxisFont, rcAbscissaTitle);
        if (nTop >= y0)
            nTop = y0 - geometry.nYTicks * geometry.nYSpacing;
        linearOrdinateGrid();
        logGrid(Axis::Abscissa);
    } else {
        if (traits.bFixedX && hasFixedStep(abscissa))
            nRight = drawFixedGridX(painter, geometry, abscissa, kLogTop, in.clrAxisFont, &abscissaLabels);
        if (traits.bFixedY && hasFixedStep(ordinate))
            nTop = drawFixedGridY(painter, geometry, ordinate, in.clrAxisFont, rcAbscissaTitle);
        // A fixed grid that drew nothing leaves the automatic extent, never a line outside
        // the plot.
        if (!bLogY && nTop >= y0)
            nTop = y0 - geometry.nYTicks * geometry.nYSpacing;
        if (bLogX)
            logGrid(Axis::Abscissa);
        else
            linearAbscissaGrid();
        if (!bLogX && nRight <= geometry.nLeft)
            nRight = geometry.nLeft + geometry.nXTicks * geometry.nXSpacing;
        if (bLogY)
            logGrid(Axis::Ordinate);
        else
            linearOrdinateGrid();
    }

    if (in.pPointIndex != nullptr)
        in.pPointIndex->clear();
    {
        // A curve beyond the axis ranges (after a zoom) would cover the tick labels and show
        // values where the axes have none.
        painter.save();
        painter.setClipRect(geometry.plotArea());
        CCurvePainter curves(painter, geometry, in.pPointIndex, in.pLineCache);
        result.nShownCurves = curves.drawChain(in.pFirstRecord, traits.bFirstMarker, !in.bLegendDragging);
        if (in.pOverlayRecord != nullptr)
            drawOverlay(curves);
        drawMarkedPoints();
        drawManualInput();
        painter.restore();
    }

    if (in.drawLegend) {
        const QPen pen = painter.pen();
        in.drawLegend(painter, result.nShownCurves, ordinateUnitOf(in.strOrdinateTitle));
        painter.setPen(pen);
    }
    painter.setPen(axisPen);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    drawAxes(painter, in.size, geometry.yZeroRow(), geometry.nLeft, in.nDisplayMode, in.strOrdinateTitle,
             in.strAbscissaTitle, in.clrAxisFont, abscissaLabels);
    fontScope.restore();
    painter.restore();
    return result;
}

void CPagePainter::linearAbscissaGrid()
{
    const CAxisRange& axis = abscissa;
    const bool bMajorAuto = !traits.bFixedX || axis.major.isAuto;
    const bool bMinorAuto = !traits.bFixedX || axis.minor.isAuto;
    const int L = geometry.nLeft;
    const int sx = geometry.nXSpacing;
    if (!bMajorAuto)
        return;
    drawAxisLabels(Axis::Abscissa);
    // No line at i = 0: the ordinate axis stands there.
    for (int i = 1; i <= geometry.nXTicks; ++i) {
        const int px = L + i * sx;
        painter.setPen(majorGridPen());
        painter.drawLine(px, H - 30, px, nTop);
        nRight = px;
        if (bMinorAuto) {
            const int p = L + (i - 1) * sx;
            const int pm = p + (px - p) / 2;
            painter.setPen(minorGridPen());
            painter.drawLine(pm, H - 30, pm, nTop);
        }
    }
}

void CPagePainter::linearOrdinateGrid()
{
    const CAxisRange& axis = ordinate;
    const bool bMajorAuto = !traits.bFixedY || axis.major.isAuto;
    const bool bMinorAuto = !traits.bFixedY || axis.minor.isAuto;
    const bool bAccel = in.nDisplayMode != 0;
    const int L = geometry.nLeft;
    const int y0 = geometry.nBottom;
    const int sy = geometry.nYSpacing;
    if (!bMajorAuto)
        return;
    for (int i = 0; i <= geometry.nYTicks; ++i) {
        const int py = y0 - i * sy;
        if (i > 0 || bAccel) {
            painter.setPen(majorGridPen());
            painter.drawLine(L, py, nRight, py);
            if (traits.eKind == PlotPainterKind::LogX)
                nTop = py;
            if (bMinorAuto && i > 0) {
                const int q = (i - 1) * sy;
                const int qm = y0 - q - (i * sy - q) / 2;
                painter.setPen(minorGridPen());
                painter.drawLine(L, qm, nRight, qm);
            }
        }
    }
    drawAxisLabels(Axis::Ordinate);
}

void CPagePainter::drawAxisLabels(Axis eAxis)
{
    const std::vector<GraphTickLabel> vecLabels =
        axisLabelsOf(eAxis, geometry, in, traits, painter.fontMetrics(), rcAbscissaTitle);
    drawTickLabels(painter, vecLabels, in.clrAxisFont);
    if (eAxis == Axis::Abscissa) {
        for (const GraphTickLabel& label : vecLabels)
            abscissaLabels.push_back(label.rcText);
    }
}

void CPagePainter::logGrid(Axis eAxis)
{
    const bool bAbscissa = eAxis == Axis::Abscissa;
    // Abscissa lines stand from the tick marks below the axis up, ordinate lines from the
    // ordinate axis to the right.
    forEachLogTick(geometry, bAbscissa, [&](double, int nPos, bool bDecade) {
        painter.setPen(bDecade ? majorGridPen() : minorGridPen());
        if (bAbscissa)
            painter.drawLine(nPos, H - 30, nPos, nTop);
        else
            painter.drawLine(geometry.nLeft, nPos, nRight, nPos);
    });
    drawAxisLabels(eAxis);
}

void CPagePainter::drawOverlay(CCurvePainter& curves)
{
    const int nKind = in.nDisplayMode != 0 ? 1 : 0;
    std::size_t nPair = 0;
    for (const CRecord* pRecord = in.pOverlayRecord; pRecord != nullptr; pRecord = pRecord->pNext, ++nPair) {
        for (int j = 0; j < pRecord->nCurveCount; ++j) {
            if (isShownCurve(*pRecord, j, nKind, in.nQuantity))
                curves.drawCurve(*pRecord, j, traits.bFirstMarker, !in.bLegendDragging);
        }
        if (2 * nPair + 1 >= in.overlaySegments.size() || pRecord->nCurveCount < 1)
            continue;
        const CFloatPoint& a = in.overlaySegments[2 * nPair];
        const CFloatPoint& b = in.overlaySegments[2 * nPair + 1];
        int ax = 0, ay = 0, bx = 0, by = 0;
        if (!geometry.mapX(a.x, ax) || !geometry.mapY(a.y, ay) || !geometry.mapX(b.x, bx) || !geometry.mapY(b.y, by))
            continue;
        const COLORREF clr = pRecord->pLineColor[0];
        const QPen previous = painter.pen();
        painter.setPen(QPen(QBrush(QColor(255 - redOf(clr), 255 - greenOf(clr), 255 - blueOf(clr))), 4,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(ax, ay, bx, by);
        painter.setPen(QPen(QBrush(qColorOf(clr)), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(ax, ay, bx, by);
        painter.setPen(previous);
    }
}

void CPagePainter::drawMarkedPoints()
{
    for (const CFloatPoint& point : in.markedPoints) {
        int px = 0;
        int py = 0;
        if (!geometry.mapX(point.x, px) || !geometry.mapY(point.y, py))
            continue;
        if (px > 0 && px < W && py > 0 && py < H)
            CMarkedPoints::drawMarker(painter, px, py);
    }
}

void CPagePainter::drawManualInput()
{
    if (in.manualPoints.empty())
        return;
    const QPen previous = painter.pen();
    painter.setPen(QPen(QBrush(QColor(100, 0, 200)), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    std::vector<QPoint> line;
    auto flush = [&] {
        if (line.size() >= 2)
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        line.clear();
    };
    for (const CFloatPoint& point : in.manualPoints) {
        int px = 0;
        int py = 0;
        if (!geometry.mapX(point.x, px) || !geometry.mapY(point.y, py)) {
            flush();
            continue;
        }
        line.emplace_back(px, py);
    }
    flush();
    painter.setPen(previous);
}

PlotPaintResult paintWith(QPainter& painter, const PlotPaintInput& input, PlotPainterKind eKind)
{
    CPagePainter page(painter, input, traitsOf(eKind));
    return page.paint();
}

} // namespace

PlotPaintInput makePlotPaintInput(const CTremorDoc& doc, const PlotViewState& view, QSize size)
{
    PlotPaintInput input;
    input.size = size;
    input.pFirstRecord = doc.pFirstRecord;
    const std::vector<float> ranges = doc.axisRanges();
    if (ranges.size() >= 4) {
        input.fXMin = ranges[0];
        input.fXMax = ranges[1];
        input.fYMin = ranges[2];
        input.fYMax = ranges[3];
    }
    input.nDisplayMode = doc.displayMode();
    const int nKind = input.nDisplayMode != 0 ? 1 : 0;
    const CAxisSettings axes = doc.axisSettings();
    input.abscissa = axes.abscissa(nKind);
    input.ordinate = axes.ordinate(nKind);
    input.nQuantity = view.nQuantity;
    input.bLogXSpectra = view.bLogXSpectra;
    input.bLogYSpectra = view.bLogYSpectra;
    input.bLogXAccel = view.bLogXAccel;
    const CSettings& settings = CSettings::instance();
    input.dUnitFactor = shownOrdinateFactor(settings.units, view.nQuantity);
    if (!(input.dUnitFactor > 0.0) || !std::isfinite(input.dUnitFactor))
        input.dUnitFactor = 1.0;
    const bool bEnglish = view.nLanguage == 1;
    const int nOrdinateType = view.nQuantity == 1   ? CTremorDoc::kLabelVelocity
                              : view.nQuantity == 2 ? CTremorDoc::kLabelDisplacement
                                                    : CTremorDoc::kLabelAcceleration;
    input.strOrdinateTitle = doc.axisLabel(bEnglish, nOrdinateType);
    input.strAbscissaTitle =
        doc.axisLabel(bEnglish, nKind == 0 ? CTremorDoc::kLabelFrequency : CTremorDoc::kLabelTime);
    input.axisFont = qFontOf(settings.axisLogFont());
    input.clrAxisFont = settings.axisFontColor();
    input.markedPoints = CMarkedPoints::instance().points();
    return input;
}

CPlotGeometry plotGeometryOf(const PlotPaintInput& input)
{
    return paintGeometryOf(input, traitsOf(painterKindOf(input)));
}

PlotPaintResult paintPlot(QPainter& painter, const PlotPaintInput& input)
{
    return paintWith(painter, input, painterKindOf(input));
}

PlotPaintResult drawLinear(QPainter& painter, const PlotPaintInput& input)
{
    return paintWith(painter, input, PlotPainterKind::Linear);
}

PlotPaintResult drawLogX(QPainter& painter, const PlotPaintInput& input)
{
    return paintWith(painter, input, PlotPainterKind::LogX);
}

PlotPaintResult drawLogY(QPainter& painter, const PlotPaintInput& input)
{
    return paintWith(painter, input, PlotPainterKind::LogY);
}

PlotPaintResult drawLogLog(QPainter& painter, const PlotPaintInput& input)
{
    return paintWith(painter, input, PlotPainterKind::LogLog);
}

QRect abscissaTitleBox(QSize size, int nYZero, int nDisplayMode, const QString& strAbscissaTitle,
                       const QFontMetrics& metrics, const std::vector<QRect>& abscissaLabels)
{
    const int W = size.width();
    const int H = size.height();
    const int nTitleWidth = metrics.horizontalAdvance(strAbscissaTitle);
    const bool bAtBottom = nDisplayMode == 0 || nYZero > H - 35 || nYZero < 42;
    const int y = bAtBottom ? H - 35 : nYZero;
    const QRect rcTitle(W - 15 - nTitleWidth, bAtBottom ? H - 25 : y + 10, nTitleWidth, metrics.height());
    return QRect(abscissaTitlePlace(rcTitle, abscissaLabels, H, y), rcTitle.size());
}

void drawAxes(QPainter& painter, QSize size, int nYZero, int nLeft, int nDisplayMode, const QString& strOrdinateTitle,
              const QString& strAbscissaTitle, COLORREF clrTitle, const std::vector<QRect>& abscissaLabels)
{
    const int W = size.width();
    const int H = size.height();
    const int left = nLeft;
    painter.drawLine(left, H - 25, left, 28);
    const QPoint ordinateHead[] = {{left, 28}, {left + 2, 38}, {left - 2, 38}, {left, 28}};
    painter.drawPolyline(ordinateHead, 4);
    drawTextAt(painter, 15, 8, strOrdinateTitle, clrTitle);

    const bool bAtBottom = nDisplayMode == 0 || nYZero > H - 35 || nYZero < 42;
    const int y = bAtBottom ? H - 35 : nYZero;
    painter.drawLine(left - 5, y, W - 30, y);
    const QPoint abscissaHead[] = {{W - 30, y}, {W - 40, y + 2}, {W - 40, y - 2}, {W - 30, y}};
    painter.drawPolyline(abscissaHead, 4);
    const QRect rcTitle =
        abscissaTitleBox(size, nYZero, nDisplayMode, strAbscissaTitle, painter.fontMetrics(), abscissaLabels);
    drawTextAt(painter, rcTitle.x(), rcTitle.y(), strAbscissaTitle, clrTitle);
}
