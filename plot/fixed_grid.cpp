#include "plot/fixed_grid.h"

#include "plot/plot_geometry.h"
#include "plot/plot_tick_labels.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The minor step of an axis: its fixed value, or half the fixed major step when the minor
// step is automatic; 0 (no minor lines) when neither is fixed.
double minorStepOf(const CAxisRange& axis, double dFactor)
{
    if (!axis.minor.isAuto)
        return axis.minor.value * dFactor;
    return axis.major.isAuto ? 0.0 : axis.major.value * dFactor / 2.0;
}

int roundHalfUp(double d)
{
    return static_cast<int>(std::trunc(d + 0.5));
}

// Whether the line k steps of dStep above dMin lies within the axis up to dMax. The line that
// lands on the maximum within rounding (a step in g over limits stored in m/s²) is the
// last one; a line past it would run over the axis title and out of the plot.
bool withinAxis(double dMin, int k, double dStep, double dMax)
{
    constexpr double kFixedGridTolerance = 1e-3; // of a step: far below a pixel
    return dMin + k * dStep <= dMax + kFixedGridTolerance * dStep;
}

// The frame of a fixed-step grid on one axis, in shown values: lines run from the minimum (at
// the origin pixel) by the step's pixels, to the right on the abscissa and up on the ordinate.
struct FixedGridAxis {
    bool bOrdinate = false;
    int nOrigin = 0;       // L or y0
    double dMin = 0.0;
    double dMax = 0.0;
    double dPerPixel = 1.0;
    double dFactor = 1.0;  // of a stored step to a shown one (the ordinate's unit factor)
    int nLimit = 0;        // the picture's width on the abscissa

    double range() const { return dMax - dMin; }
    // Pixel (unrounded) of the line k steps of dStep above the minimum.
    double position(int k, double dStep) const
    {
        const double dOffset = k * dStep / dPerPixel;
        return bOrdinate ? nOrigin - dOffset : nOrigin + dOffset;
    }
    // Whether a line at dPos still lies in the picture: left of its right edge on the abscissa,
    // below the top rows (nTopRow) on the ordinate.
    bool inPicture(double dPos, double dTopRow) const { return bOrdinate ? dPos > dTopRow : dPos < nLimit; }
};

FixedGridAxis fixedGridAxisOf(const CPlotGeometry& geometry, bool bOrdinate)
{
    FixedGridAxis axis;
    axis.bOrdinate = bOrdinate;
    axis.nLimit = geometry.input().nWidth;
    if (bOrdinate) {
        axis.nOrigin = geometry.nBottom;
        axis.dMin = geometry.dYOrigin;
        axis.dMax = geometry.yHasNoData() ? geometry.nYTicks * CPlotGeometry::kNoDataTickValue : geometry.dYHi;
        axis.dPerPixel = geometry.dYPerPixel;
        axis.dFactor = geometry.input().dUnitFactor;
    } else {
        axis.nOrigin = geometry.nLeft;
        axis.dMin = geometry.dXOrigin;
        axis.dMax = geometry.xHasNoData() ? geometry.nXTicks * CPlotGeometry::kNoDataTickValue : geometry.dXHi;
        axis.dPerPixel = geometry.dXPerPixel;
    }
    return axis;
}

// The highest rows a major and a minor line of a fixed ordinate step may take.
constexpr double kFixedMajorTopRow = 15.0;
constexpr double kFixedMinorTopRow = 20.0;

// The pixels (unrounded) of the lines k = 1, 2, ... of a step as far as they lie within the axis
// and the picture; none for a step that cannot be drawn.
std::vector<double> fixedLinePositions(const FixedGridAxis& axis, double dStep, double dTopRow)
{
    std::vector<double> vecPositions;
    if (dStep == 0.0 || !isUsableGridStep(dStep, axis.range()))
        return vecPositions;
    for (int k = 1; k <= kMaxGridLines && withinAxis(axis.dMin, k, dStep, axis.dMax); ++k) {
        const double dPos = axis.position(k, dStep);
        if (!axis.inPicture(dPos, dTopRow))
            break;
        vecPositions.push_back(dPos);
    }
    return vecPositions;
}

} // namespace

QPen majorGridPen()
{
    return QPen(QBrush(QColor(150, 150, 150)), 1, Qt::SolidLine, Qt::FlatCap);
}

QPen minorGridPen()
{
    QPen pen(QBrush(QColor(170, 170, 170)), 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({1.0, 1.0});
    return pen;
}

CAxisRange drawableSteps(const CPlotGeometry& geometry, const CAxisRange& axis, bool bOrdinate)
{
    const FixedGridAxis gridAxis = fixedGridAxisOf(geometry, bOrdinate);
    CAxisRange drawable = axis;
    for (CAxisValue* pStep : {&drawable.major, &drawable.minor}) {
        if (!pStep->isAuto && !isUsableGridStep(pStep->value * gridAxis.dFactor, gridAxis.range()))
            pStep->isAuto = true;
    }
    return drawable;
}

bool isUsableGridStep(double dStep, double dRange)
{
    if (!std::isfinite(dStep) || !(dStep > 0.0))
        return false;
    if (!std::isfinite(dRange))
        return true;
    return std::fabs(dRange) / dStep <= kMaxGridLines;
}

int drawFixedGridX(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& abscissa, int nTop,
                   COLORREF clrText)
{
    const int H = geometry.input().nHeight;
    const FixedGridAxis axis = fixedGridAxisOf(geometry, false);
    int nRight = 0;
    const auto drawLines = [&](const std::vector<double>& vecPositions) {
        for (const double x : vecPositions) {
            const int px = roundHalfUp(x);
            painter.drawLine(px, H - 30, px, nTop);
            nRight = std::max(nRight, px);
        }
    };
    painter.setPen(minorGridPen());
    drawLines(fixedLinePositions(axis, minorStepOf(abscissa, 1.0), 0.0));
    if (!abscissa.major.isAuto) {
        painter.setPen(majorGridPen());
        drawLines(fixedLinePositions(axis, abscissa.major.value, 0.0));
    }
    const QFontMetrics metrics = painter.fontMetrics();
    drawTickLabels(painter,
                   fitAbscissaLabels(fixedGridLabels(geometry, abscissa, false, metrics), axis.nLimit, metrics),
                   clrText);
    return nRight;
}

int drawFixedGridY(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& ordinate, COLORREF clrText,
                   const std::vector<QRect>& keepClear, int nTitleLines)
{
    const int W = geometry.input().nWidth;
    const int H = geometry.input().nHeight;
    const int L = geometry.nLeft;
    const FixedGridAxis axis = fixedGridAxisOf(geometry, true);
    int nTop = H;
    const auto drawLines = [&](const std::vector<double>& vecPositions) {
        for (const double y : vecPositions) {
            const int py = roundHalfUp(y);
            // A picture too narrow for its right margin keeps the lines right of the ordinate
            // axis, off the ordinate's labels.
            painter.drawLine(L, py, std::max(L, W - 40), py);
            nTop = std::min(nTop, py);
        }
    };
    painter.setPen(minorGridPen());
    drawLines(fixedLinePositions(axis, minorStepOf(ordinate, axis.dFactor), kFixedMinorTopRow));
    if (!ordinate.major.isAuto) {
        painter.setPen(majorGridPen());
        drawLines(fixedLinePositions(axis, ordinate.major.value * axis.dFactor, kFixedMajorTopRow));
    }
    const QFontMetrics metrics = painter.fontMetrics();
    drawTickLabels(painter,
                   fitOrdinateLabels(fixedGridLabels(geometry, ordinate, true, metrics), H, metrics, keepClear,
                                     nTitleLines),
                   clrText);
    return nTop;
}

std::vector<GraphTickLabel> fixedGridLabels(const CPlotGeometry& geometry, const CAxisRange& axisRange, bool bOrdinate,
                                            const QFontMetrics& metrics)
{
    std::vector<GraphTickLabel> vecLabels;
    const FixedGridAxis axis = fixedGridAxisOf(geometry, bOrdinate);
    const double dMajor = axisRange.major.value * axis.dFactor;
    if (axisRange.major.isAuto || !isUsableGridStep(dMajor, axis.range()))
        return vecLabels;
    const int H = geometry.input().nHeight;
    // The minimum's label at the origin, then one by each line.
    std::vector<double> vecPositions = fixedLinePositions(axis, dMajor, bOrdinate ? kFixedMajorTopRow : 0.0);
    vecPositions.insert(vecPositions.begin(), axis.nOrigin);
    const QStringList texts = lineLabelTexts(axis.dMin, static_cast<int>(vecPositions.size()), dMajor,
                                             bOrdinate ? geometry.strYFormat : geometry.strXFormat);
    // Each label stands by its line's pixel truncated.
    for (std::size_t k = 0; k < vecPositions.size(); ++k) {
        const int nPos = static_cast<int>(std::trunc(vecPositions[k]));
        const QString& strText = texts[static_cast<qsizetype>(k)];
        vecLabels.push_back(bOrdinate ? tickLabelAt(CPlotGeometry::kOrdinateLabelX, nPos - 5, strText, metrics)
                                      : tickLabelAt(nPos - kTickLabelBeforeTick, H - kAbscissaLabelFromBottom,
                                                    strText, metrics));
    }
    return vecLabels;
}
