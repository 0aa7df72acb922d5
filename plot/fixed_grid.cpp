#include "plot/fixed_grid.h"

#include "plot/axis_font_scope.h"
#include "plot/plot_geometry.h"

#include <QPainter>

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

bool isUsableGridStep(double dStep, double dRange)
{
    if (!std::isfinite(dStep) || !(dStep > 0.0))
        return false;
    if (!std::isfinite(dRange))
        return true;
    return std::fabs(dRange) / dStep <= kMaxGridLines;
}

int drawFixedGridX(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& abscissa, int nTop,
                   COLORREF clrText, std::vector<QRect>* pLabelBoxes)
{
    const int W = geometry.input().nWidth;
    const int H = geometry.input().nHeight;
    const int L = geometry.nLeft;
    const double dMin = geometry.dXOrigin;
    const double dMax = geometry.xHasNoData() ? geometry.nXTicks * CPlotGeometry::kNoDataTickValue
                                              : geometry.dXHi;
    const double dPerPixel = geometry.dXPerPixel;
    const double dRange = dMax - dMin;
    int nRight = 0;

    const double dMinor = minorStepOf(abscissa, 1.0);
    if (dMinor != 0.0 && isUsableGridStep(dMinor, dRange)) {
        painter.setPen(minorGridPen());
        for (int k = 1; k <= kMaxGridLines && withinAxis(dMin, k, dMinor, dMax); ++k) {
            const double x = L + k * dMinor / dPerPixel;
            if (!(x < W))
                break;
            const int px = roundHalfUp(x);
            painter.drawLine(px, H - 30, px, nTop);
            nRight = std::max(nRight, px);
        }
    }
    if (!abscissa.major.isAuto && isUsableGridStep(abscissa.major.value, dRange)) {
        const double dMajor = abscissa.major.value;
        painter.setPen(majorGridPen());
        const auto label = [&](int x, const QString& strText) {
            drawTextAt(painter, x, H - 23, strText, clrText);
            if (pLabelBoxes != nullptr)
                pLabelBoxes->emplace_back(x, H - 23, painter.fontMetrics().horizontalAdvance(strText),
                                          painter.fontMetrics().height());
        };
        label(L - 5, formatTickLabel(geometry.strXFormat, gridLineValue(dMin, 0, dMajor)));
        for (int k = 1; k <= kMaxGridLines && withinAxis(dMin, k, dMajor, dMax); ++k) {
            const double x = L + k * dMajor / dPerPixel;
            if (!(x < W))
                break;
            const int px = roundHalfUp(x);
            painter.drawLine(px, H - 30, px, nTop);
            nRight = std::max(nRight, px);
            label(static_cast<int>(std::trunc(x)) - 5,
                  formatTickLabel(geometry.strXFormat, gridLineValue(dMin, k, dMajor)));
        }
    }
    return nRight;
}

int drawFixedGridY(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& ordinate, COLORREF clrText)
{
    const int W = geometry.input().nWidth;
    const int H = geometry.input().nHeight;
    const int L = geometry.nLeft;
    const int y0 = geometry.nBottom;
    const double dFactor = geometry.input().dUnitFactor;
    const double dMin = geometry.dYOrigin;
    const double dMax = geometry.yHasNoData() ? geometry.nYTicks * CPlotGeometry::kNoDataTickValue
                                              : geometry.dYHi;
    const double dPerPixel = geometry.dYPerPixel;
    const double dRange = dMax - dMin;
    int nTop = H;

    const double dMinor = minorStepOf(ordinate, dFactor);
    if (dMinor != 0.0 && isUsableGridStep(dMinor, dRange)) {
        painter.setPen(minorGridPen());
        for (int k = 1; k <= kMaxGridLines && withinAxis(dMin, k, dMinor, dMax); ++k) {
            const double y = y0 - k * dMinor / dPerPixel;
            if (!(y > 20))
                break;
            const int py = roundHalfUp(y);
            painter.drawLine(L, py, W - 40, py);
            nTop = std::min(nTop, py);
        }
    }
    const double dMajor = ordinate.major.value * dFactor;
    if (!ordinate.major.isAuto && isUsableGridStep(dMajor, dRange)) {
        painter.setPen(majorGridPen());
        drawTextAt(painter, 2, y0 - 5, formatTickLabel(geometry.strYFormat, gridLineValue(dMin, 0, dMajor)), clrText);
        for (int k = 1; k <= kMaxGridLines && withinAxis(dMin, k, dMajor, dMax); ++k) {
            const double y = y0 - k * dMajor / dPerPixel;
            if (!(y > 15))
                break;
            const int py = roundHalfUp(y);
            painter.drawLine(L, py, W - 40, py);
            nTop = std::min(nTop, py);
            drawTextAt(painter, 2, static_cast<int>(std::trunc(y)) - 5,
                       formatTickLabel(geometry.strYFormat, gridLineValue(dMin, k, dMajor)), clrText);
        }
    }
    return nTop;
}
