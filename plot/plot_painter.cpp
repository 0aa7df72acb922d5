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
constexpr int kPlotPainterMaxLogTicks = 4000;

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

// One picture of the page; see the header for what and in which order.
class CPagePainter {
public:
    CPagePainter(QPainter& painter, const PlotPaintInput& input, const PainterTraits& traits)
        : painter(painter), in(input), traits(traits), geometry(geometryInputOf(input, traits.eKind)),
          W(input.size.width()), H(input.size.height())
    {
    }

    PlotPaintResult paint();

private:
    void label(int x, int y, const QString& strText) { drawTextAt(painter, x, y, strText, in.clrAxisFont); }
    // A tick label of the abscissa; its box is kept so that the axis title keeps clear of it.
    void abscissaLabel(int x, const QString& strText)
    {
        label(x, H - 23, strText);
        const QFontMetrics metrics = painter.fontMetrics();
        abscissaLabels.emplace_back(x, H - 23, metrics.horizontalAdvance(strText), metrics.height());
    }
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
    int W;
    int H;
    int nTop = 0;   // upper end of the vertical grid lines
    int nRight = 0; // right end of the horizontal grid lines
    std::vector<QRect> abscissaLabels;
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
        if (traits.bFixedY && hasFixedStep(in.ordinate))
            nTop = drawFixedGridY(painter, geometry, in.ordinate, in.clrAxisFont);
        if (nTop >= y0)
            nTop = y0 - geometry.nYTicks * geometry.nYSpacing;
        linearOrdinateGrid();
        logGrid(Axis::Abscissa);
    } else {
        if (traits.bFixedX && hasFixedStep(in.abscissa))
            nRight = drawFixedGridX(painter, geometry, in.abscissa, kLogTop, in.clrAxisFont, &abscissaLabels);
        if (traits.bFixedY && hasFixedStep(in.ordinate))
            nTop = drawFixedGridY(painter, geometry, in.ordinate, in.clrAxisFont);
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
    const CAxisRange& axis = in.abscissa;
    const bool bMajorAuto = !traits.bFixedX || axis.major.isAuto;
    const bool bMinorAuto = !traits.bFixedX || axis.minor.isAuto;
    const int L = geometry.nLeft;
    const int sx = geometry.nXSpacing;
    for (int i = 0; i <= geometry.nXTicks; ++i) {
        const int px = L + i * sx;
        if (!bMajorAuto)
            continue;
        abscissaLabel(px - 5,
              geometry.xHasNoData() ? formatTickLabel(QStringLiteral("%.1f"), i * 0.1)
                                    : formatTickLabel(geometry.strXFormat, gridLineValue(geometry.dXLo, i, geometry.dXStep)));
        if (i == 0)
            continue;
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
    const CAxisRange& axis = in.ordinate;
    const bool bMajorAuto = !traits.bFixedY || axis.major.isAuto;
    const bool bMinorAuto = !traits.bFixedY || axis.minor.isAuto;
    const bool bAccel = in.nDisplayMode != 0;
    const int L = geometry.nLeft;
    const int y0 = geometry.nBottom;
    const int sy = geometry.nYSpacing;
    for (int i = 0; i <= geometry.nYTicks; ++i) {
        const int py = y0 - i * sy;
        if (!bMajorAuto)
            continue;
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
        label(2, py - traits.nYLabelLift,
              geometry.yHasNoData() ? formatTickLabel(QStringLiteral("%.1f"), i * 0.1)
                                    : formatTickLabel(geometry.strYFormat, gridLineValue(geometry.dYLo, i, geometry.dYStep)));
    }
}

void CPagePainter::logGrid(Axis eAxis)
{
    const bool bAbscissa = eAxis == Axis::Abscissa;
    const LogAxisScale& scale = bAbscissa ? geometry.logX : geometry.logY;
    const bool bNoData = bAbscissa ? geometry.xHasNoData() : geometry.yHasNoData();
    // nPos is the grid line's pixel column on the abscissa, its row on the ordinate; the labels
    // stand below the vertical lines and at the left edge above the horizontal ones.
    const auto drawLineAt = [&](int nPos) {
        if (bAbscissa)
            painter.drawLine(nPos, H - 30, nPos, nTop);
        else
            painter.drawLine(geometry.nLeft, nPos, nRight, nPos);
    };
    const auto labelAt = [&](int nPos, const QString& strText) {
        if (bAbscissa)
            abscissaLabel(nPos - 5, strText);
        else
            label(2, nPos - 5, strText);
    };
    // In double: the bounds of an ordinate shown in cm/sec² may lie beyond the float range.
    double dStep = scale.bounds.dStep;
    double v = scale.bounds.dLower;
    // The lower bound's label stands at the axis' origin. A bound just below a decade (0.09
    // under 0.1, as a cut-off marker's floor of a hundredth of the ZPA gives) would print the
    // two labels over each other: the decade's label is kept and the bound's left out.
    const int nLowerPos = bAbscissa ? geometry.nLeft : H - 33;
    const QString strLower =
        bNoData ? formatTickLabel(QStringLiteral("%.1g"), 0.1) : formatTickLabel(QStringLiteral("%g"), v);
    const QFontMetrics metrics = painter.fontMetrics();
    const auto overlapsLower = [&](int nPos) {
        constexpr int kLabelGap = 3;
        return bAbscissa ? nPos - nLowerPos < metrics.horizontalAdvance(strLower) + kLabelGap
                         : nLowerPos - nPos < metrics.height();
    };
    bool bLowerCovered = false;
    int k = 10;
    for (int nTick = 0; scale.bounds.dUpper >= v + dStep / 10.0 && nTick < kPlotPainterMaxLogTicks; ++nTick) {
        v += dStep;
        int nPos = 0;
        if (!(bAbscissa ? geometry.mapX(v, nPos) : geometry.mapDisplayY(v, nPos)))
            break;
        const bool bDecade = v + dStep / 10.0 >= 10.0 * dStep;
        painter.setPen(bDecade ? majorGridPen() : minorGridPen());
        drawLineAt(nPos);
        if (bDecade) {
            dStep *= 10.0;
            // Without data the log-log abscissa prints its decades with one significant digit
            // ("1e+01"), every other logarithmic axis with "%g" ("10").
            const bool bOneDigit = bAbscissa && traits.eKind == PlotPainterKind::LogLog;
            labelAt(nPos, bNoData ? formatTickLabel(bOneDigit ? QStringLiteral("%.1g") : QStringLiteral("%g"), k * 0.1)
                                  : formatTickLabel(QStringLiteral("%g"), v));
            bLowerCovered = bLowerCovered || overlapsLower(nPos);
            k *= 10;
        }
    }
    if (!bLowerCovered)
        labelAt(nLowerPos, strLower);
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
    return CPlotGeometry(geometryInputOf(input, painterKindOf(input)));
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

    const int nTitleWidth = painter.fontMetrics().horizontalAdvance(strAbscissaTitle);
    const bool bAtBottom = nDisplayMode == 0 || nYZero > H - 35 || nYZero < 42;
    const int y = bAtBottom ? H - 35 : nYZero;
    painter.drawLine(left - 5, y, W - 30, y);
    const QPoint abscissaHead[] = {{W - 30, y}, {W - 40, y + 2}, {W - 40, y - 2}, {W - 30, y}};
    painter.drawPolyline(abscissaHead, 4);
    const QRect rcTitle(W - 15 - nTitleWidth, bAtBottom ? H - 25 : y + 10, nTitleWidth, painter.fontMetrics().height());
    const QPoint ptTitle = abscissaTitlePlace(rcTitle, abscissaLabels, H, y);
    drawTextAt(painter, ptTitle.x(), ptTitle.y(), strAbscissaTitle, clrTitle);
}
