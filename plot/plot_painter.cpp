#include "plot/plot_painter.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/tremor_doc.h"
#include "plot/axis_font_scope.h"
#include "plot/axis_titles.h"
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
constexpr int kAbscissaHeadLength = 10; // of the abscissa arrow's head, along the axis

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
                                         const std::vector<QRect>& keepClear = {}, int nTitleLines = 1)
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
    return bOrdinate ? fitOrdinateLabels(std::move(vecLabels), geometry.input().nHeight, metrics, keepClear,
                                         nTitleLines)
                     : fitAbscissaLabels(std::move(vecLabels), geometry.input().nWidth, metrics);
}

// The ordinate title's lines in a picture of the input's size.
std::vector<GraphTickLabel> ordinateTitleOf(const PlotPaintInput& input)
{
    return ordinateTitleLinesOf(input.strOrdinateTitle, input.size.width(), QFontMetrics(input.axisFont));
}

// The geometry a painter of these traits draws with: the ordinate axis stands right of the
// widest ordinate label it draws (labels too wide for the standard margin, as "100000" on a
// logarithmic ordinate, widen it) and of the second line of an ordinate title split for a
// narrow picture. The labels' rows do not depend on where the axis stands.
CPlotGeometry paintGeometryOf(const PlotPaintInput& input, const PainterTraits& traits)
{
    PlotGeometryInput geometryInput = geometryInputOf(input, traits.eKind);
    CPlotGeometry standard(geometryInput);
    const QFontMetrics metrics(input.axisFont);
    const std::vector<GraphTickLabel> ordinateTitle = ordinateTitleOf(input);
    const int nWidest =
        std::max(widestLabel(axisLabelsOf(Axis::Ordinate, standard, input, traits, metrics, {},
                                          static_cast<int>(ordinateTitle.size()))),
                 ordinateTitleSecondLineWidth(ordinateTitle));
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
          ordinate(drawableSteps(geometry, input.ordinate, true)), ordinateTitle(ordinateTitleOf(input)),
          W(input.size.width()), H(input.size.height())
    {
    }

    PlotPaintResult paint();

private:
    // The labels of the axis as this painter draws them (the same the titles keep clear of).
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
    std::vector<GraphTickLabel> ordinateTitle;
    std::vector<GraphTickLabel> abscissaTitle;
    int W;
    int H;
    int nTop = 0;   // upper end of the vertical grid lines
    int nRight = 0; // right end of the horizontal grid lines
    // What the ordinate's labels keep clear of: the abscissa's labels and title.
    std::vector<QRect> ordinateKeepClear;
    // Rows the ordinate title takes: the ordinate's labels stand below them.
    int titleLines() const { return static_cast<int>(ordinateTitle.size()); }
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
        abscissaTitle = abscissaTitleLinesOf(in.size, geometry.yZeroRow(), geometry.nLeft, in.nDisplayMode,
                                             in.strAbscissaTitle, painter.fontMetrics(), vecAbscissaBoxes,
                                             ordinateTitle);
        ordinateKeepClear = vecAbscissaBoxes;
        for (const GraphTickLabel& line : abscissaTitle)
            ordinateKeepClear.push_back(line.rcText);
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
            nTop = drawFixedGridY(painter, geometry, ordinate, in.clrAxisFont, ordinateKeepClear, titleLines());
        if (nTop >= y0)
            nTop = y0 - geometry.nYTicks * geometry.nYSpacing;
        linearOrdinateGrid();
        logGrid(Axis::Abscissa);
    } else {
        if (traits.bFixedX && hasFixedStep(abscissa))
            nRight = drawFixedGridX(painter, geometry, abscissa, kLogTop, in.clrAxisFont);
        if (traits.bFixedY && hasFixedStep(ordinate))
            nTop = drawFixedGridY(painter, geometry, ordinate, in.clrAxisFont, ordinateKeepClear, titleLines());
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
    drawAxes(painter, in.size, geometry.yZeroRow(), geometry.nLeft, in.nDisplayMode, ordinateTitle, abscissaTitle,
             in.clrAxisFont);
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
        axisLabelsOf(eAxis, geometry, in, traits, painter.fontMetrics(), ordinateKeepClear, titleLines());
    drawTickLabels(painter, vecLabels, in.clrAxisFont);
}

void CPagePainter::logGrid(Axis eAxis)
{
    const bool bAbscissa = eAxis == Axis::Abscissa;
    // Abscissa lines stand from the tick marks below the axis up, ordinate lines from the
    // ordinate axis to the right.
    const LogAxisScale& scale = bAbscissa ? geometry.logX : geometry.logY;
    const bool bMinorLines = logMinorLinesFit(scale.fDecades, scale.nLength);
    forEachLogTick(geometry, bAbscissa, [&](double, int nPos, bool bDecade) {
        if (!bDecade && !bMinorLines)
            return;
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

// A picture too narrow to hold the abscissa title whole right of its ordinate axis sets it in a
// band of its own below the tick labels, where the picture is high enough to give up the row:
// there the title may start left of the axis, whose line ends above it.
struct TitleBand {
    int nHeight = 0; // rows taken from the bottom of the picture; 0 without a band
    std::vector<GraphTickLabel> title;
};

// Whether lines hold the whole title, on one line or split after its comma.
bool holdsWholeTitle(const std::vector<GraphTickLabel>& lines, const QString& strTitle)
{
    QStringList texts;
    for (const GraphTickLabel& line : lines)
        texts << line.strText;
    return texts == QStringList{strTitle} || (texts.size() == 2 && texts == titleParts(strTitle));
}

TitleBand titleBandOf(const PlotPaintInput& input, const PainterTraits& traits)
{
    // The plot above a band keeps at least this height: a lower picture keeps the title beside
    // its plot, elided where it must be.
    constexpr int kLeastHeightAboveBand = 150;
    const QString& strTitle = input.strAbscissaTitle;
    const int W = input.size.width();
    const int H = input.size.height();
    const QFontMetrics metrics(input.axisFont);
    const int nBandHeight = metrics.height() + 1;
    if (strTitle.isEmpty() || H - nBandHeight < kLeastHeightAboveBand)
        return {};
    const CPlotGeometry geometry = paintGeometryOf(input, traits);
    std::vector<QRect> vecLabelBoxes;
    for (const GraphTickLabel& label : axisLabelsOf(Axis::Abscissa, geometry, input, traits, metrics))
        vecLabelBoxes.push_back(label.rcText);
    const std::vector<GraphTickLabel> beside =
        abscissaTitleLinesOf(input.size, geometry.yZeroRow(), geometry.nLeft, input.nDisplayMode, strTitle, metrics,
                             vecLabelBoxes, ordinateTitleOf(input));
    if (holdsWholeTitle(beside, strTitle))
        return {};
    // In the band, under the right end of the abscissa as beside it, as far left as it must.
    const QString strShown = elidedTitle(strTitle, W - 4, metrics);
    const int nWidth = metrics.horizontalAdvance(strShown);
    const int x = std::max(2, std::min(W - 15 - nWidth, W - 2 - nWidth));
    return {nBandHeight, titleBlock({strShown}, x, H - nBandHeight, metrics)};
}

// The input the plot above a band is painted from: the picture without the band, no abscissa
// title of its own.
PlotPaintInput inputAbove(const PlotPaintInput& input, const TitleBand& band)
{
    PlotPaintInput above = input;
    above.size.setHeight(input.size.height() - band.nHeight);
    above.strAbscissaTitle.clear();
    return above;
}

PlotPaintResult paintWith(QPainter& painter, const PlotPaintInput& input, PlotPainterKind eKind)
{
    const PainterTraits traits = traitsOf(eKind);
    const TitleBand band = titleBandOf(input, traits);
    if (band.nHeight == 0) {
        CPagePainter page(painter, input, traits);
        return page.paint();
    }
    const PlotPaintInput above = inputAbove(input, band);
    CPagePainter page(painter, above, traits);
    const PlotPaintResult result = page.paint();
    painter.save();
    painter.fillRect(QRect(0, above.size.height(), input.size.width(), band.nHeight), Qt::white);
    AxisFontScope fontScope(painter, input.axisFont);
    for (const GraphTickLabel& line : band.title)
        drawTextAt(painter, line.rcText.x(), line.rcText.y(), line.strText, input.clrAxisFont);
    fontScope.restore();
    painter.restore();
    return result;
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
    const PainterTraits traits = traitsOf(painterKindOf(input));
    const TitleBand band = titleBandOf(input, traits);
    return paintGeometryOf(band.nHeight == 0 ? input : inputAbove(input, band), traits);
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

std::vector<GraphTickLabel> ordinateTitleLinesOf(const QString& strTitle, int nWidth, const QFontMetrics& metrics)
{
    constexpr int kOrdinateTitleX = 15;
    // A split title's second line stands left of the ordinate axis, which moves right of it as
    // of a label, as far as the plot keeps this width: a narrower picture elides the title.
    constexpr int kLeastPlotWidth = 20;
    const int nSecondLineRight =
        nWidth - kRightInset - kLeastPlotWidth - CPlotGeometry::kOrdinateLabelClearance - 1;
    return ordinateTitleLines(strTitle, kOrdinateTitleX, kOrdinateTitleTop, CPlotGeometry::kOrdinateLabelX,
                              nWidth - 2, nSecondLineRight, metrics);
}

std::vector<GraphTickLabel> abscissaTitleLinesOf(QSize size, int nYZero, int nLeft, int nDisplayMode,
                                                 const QString& strTitle, const QFontMetrics& metrics,
                                                 const std::vector<QRect>& abscissaLabels,
                                                 const std::vector<GraphTickLabel>& ordinateTitle)
{
    // Closer to a label or the other title than this, the title reads as one text with it
    // ("100Frequency, Hz").
    constexpr int kTitleTextGap = 6;
    // The title's right end stands this far left of the picture's right edge where it has the room.
    constexpr int kTitleFromRight = 15;
    const int W = size.width();
    const int H = size.height();
    if (strTitle.isEmpty())
        return {};
    const bool bAtBottom = nDisplayMode == 0 || nYZero > H - 35 || nYZero < 42;
    const int nArrowY = bAtBottom ? H - 35 : nYZero;
    const int nRowTop = bAtBottom ? H - 25 : nArrowY + 10;
    const int nRoomLeft = nLeft + kTitleRightOfAxis;
    const int nRoomRight = W - 2;
    const int nRoom = nRoomRight - nRoomLeft + 1;
    const auto metLabelsBottom = [&](const QRect& rcBlock) {
        int nBottom = -1;
        for (const QRect& rcLabel : abscissaLabels)
            if (rcLabel.intersects(rcBlock.adjusted(-kTitleTextGap, 0, kTitleTextGap, 0)))
                nBottom = std::max(nBottom, rcLabel.bottom() + 1);
        return nBottom;
    };
    const auto isClear = [&](const std::vector<GraphTickLabel>& block) {
        const QRect rcBlock = titleBlockBox(block);
        return rcBlock.top() >= 0 && rcBlock.bottom() <= H - 1 && metLabelsBottom(rcBlock) < 0 &&
               !titleMeets(ordinateTitle, rcBlock.adjusted(-kTitleTextGap, 0, kTitleTextGap, 0));
    };
    // Whole on one line, else split after the comma, else elided: each at the arrow's end, in
    // the labels' row, below the labels it meets or above the arrow, wherever it first stands clear.
    std::vector<QStringList> lineSets;
    if (metrics.horizontalAdvance(strTitle) <= nRoom)
        lineSets.push_back({strTitle});
    const QStringList parts = titleParts(strTitle);
    if (!parts.isEmpty() && std::max(metrics.horizontalAdvance(parts[0]), metrics.horizontalAdvance(parts[1])) <= nRoom)
        lineSets.push_back(parts);
    const QString strElided = elidedTitle(strTitle, nRoom, metrics);
    if (!strElided.isEmpty() && strElided != strTitle)
        lineSets.push_back({strElided});
    for (const QStringList& lines : lineSets) {
        int nBlockWidth = 0;
        for (const QString& strLine : lines)
            nBlockWidth = std::max(nBlockWidth, metrics.horizontalAdvance(strLine));
        const int nBlockHeight = static_cast<int>(lines.size()) * metrics.height();
        const int x = std::max(nRoomLeft, std::min(W - kTitleFromRight - nBlockWidth, nRoomRight + 1 - nBlockWidth));
        std::vector<int> tops = {nRowTop};
        const int nBelowLabels = metLabelsBottom(QRect(x, nRowTop, nBlockWidth, nBlockHeight));
        if (nBelowLabels >= 0)
            tops.push_back(nBelowLabels);
        tops.push_back(nArrowY - 2 - nBlockHeight);
        for (const int nTop : tops) {
            std::vector<GraphTickLabel> block = titleBlock(lines, x, nTop, metrics);
            if (isClear(block))
                return block;
        }
    }
    return {};
}

void drawAxes(QPainter& painter, QSize size, int nYZero, int nLeft, int nDisplayMode,
              const std::vector<GraphTickLabel>& ordinateTitle, const std::vector<GraphTickLabel>& abscissaTitle,
              COLORREF clrTitle)
{
    const int W = size.width();
    const int H = size.height();
    const int left = nLeft;
    painter.drawLine(left, H - 25, left, 28);
    const QPoint ordinateHead[] = {{left, 28}, {left + 2, 38}, {left - 2, 38}, {left, 28}};
    painter.drawPolyline(ordinateHead, 4);

    const bool bAtBottom = nDisplayMode == 0 || nYZero > H - 35 || nYZero < 42;
    const int y = bAtBottom ? H - 35 : nYZero;
    // In a picture hardly wider than the ordinate's labels the head stays right of the ordinate
    // axis, off the labels, reaching past the right edge where it must.
    const int xHead = std::max(W - 30, left + kAbscissaHeadLength + 2);
    painter.drawLine(left - 5, y, xHead, y);
    const QPoint abscissaHead[] = {{xHead, y},
                                   {xHead - kAbscissaHeadLength, y + 2},
                                   {xHead - kAbscissaHeadLength, y - 2},
                                   {xHead, y}};
    painter.drawPolyline(abscissaHead, 4);
    for (const std::vector<GraphTickLabel>* pTitle : {&ordinateTitle, &abscissaTitle}) {
        for (const GraphTickLabel& line : *pTitle)
            drawTextAt(painter, line.rcText.x(), line.rcText.y(), line.strText, clrTitle);
    }
}
