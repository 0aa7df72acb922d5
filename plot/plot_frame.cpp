#include "plot/plot_frame.h"

#include "plot/curve_pen.h"
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Pixels further out than this are clamped before they become integers: a value far outside
// the ranges (or not finite) never overflows, and still lies beyond every edge.
constexpr double kPixelLimit = 1.0e6;

int clampedPixel(double dValue)
{
    if (!(dValue < kPixelLimit))
        return static_cast<int>(kPixelLimit);
    if (dValue < -kPixelLimit)
        return -static_cast<int>(kPixelLimit);
    return static_cast<int>(dValue);
}

QPen curvePen(COLORREF clr, int nWidth)
{
    return QPen(qColorOf(clr), nWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The polyline in a solid pen of nWidth pixels. The raster engine strokes a wide pen as an
// outline (some 30 ms for a record of 5000 points); stamping the pen's footprint with 1 px
// polylines shifted by whole pixels draws the same pixels without antialiasing for a few per
// cent of that: width 2 a 2 by 2 square, width 3 a plus (a round 3 px dot).
void strokePolyline(QPainter& painter, const std::vector<QPoint>& vecPoints, const QColor& color, int nWidth)
{
    static const QPoint kOne[] = {{0, 0}};
    static const QPoint kSquare[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static const QPoint kPlus[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const QPoint* pOffsets = nWidth >= 3 ? kPlus : (nWidth == 2 ? kSquare : kOne);
    const int nOffsets = nWidth >= 3 ? 5 : (nWidth == 2 ? 4 : 1);
    painter.setPen(QPen(color, 1));
    for (int k = 0; k < nOffsets; ++k) {
        painter.translate(pOffsets[k]);
        painter.drawPolyline(vecPoints.data(), static_cast<int>(vecPoints.size()));
        painter.translate(-pOffsets[k]);
    }
}

void drawMarker(QPainter& painter, int i, const QPoint& pt, const QPen& penCurve)
{
    const int x = pt.x();
    const int y = pt.y();
    switch (i) {
    case 0:
        painter.setPen(penCurve);
        painter.setBrush(qColorOf(PlotFrame::defaultColor(0)));
        painter.drawEllipse(QPoint(x, y), 3, 3);
        break;
    case 1:
        painter.setPen(curvePen(PlotFrame::defaultColor(1), 1));
        painter.drawLine(x - 2, y - 2, x + 2, y + 2);
        painter.drawLine(x - 2, y + 2, x + 2, y - 2);
        break;
    case 2:
        painter.setPen(curvePen(PlotFrame::defaultColor(2), 1));
        painter.setBrush(Qt::NoBrush);
        for (int k = 1; k <= 2; ++k) {
            const QPoint path[] = {{x - k, y - k}, {x + k, y + k}, {x - k, y + k}, {x + k, y - k}, {x - k, y - k}};
            painter.drawPolyline(path, 5);
        }
        break;
    default: painter.fillRect(x - 2, y - 2, 5, 5, Qt::black); break;
    }
}

} // namespace

LogScale::LogScale(float fDecadesIn, int nLengthIn, int nOffsetIn)
    : fDecades(std::fabs(fDecadesIn) < kFloatEpsilon ? 1.0f : fDecadesIn), nLength(nLengthIn), nOffset(nOffsetIn)
{
}

int LogScale::toPixel(float fValue) const
{
    // Not a number counts as no value as well.
    if (!(fValue > 0.0f))
        return -std::max(nLength, 1);
    const float fLog = std::log10(fValue);
    return clampedPixel(std::trunc(fLog / fDecades * static_cast<float>(nLength))) - nOffset;
}

// Where a data point lands: the frame's scales and the painter's origin and units per pixel.
struct PlotFrame::Mapping {
    const PlotFrame& frame;
    QRect rcClip;
    int yOrigin;
    float xPerPixel;
    float yPerPixel;
    int xOrigin;

    QPoint map(double x, double yHeld) const
    {
        const double y = yHeld * frame.dYFactor;
        const int d = frame.pXScale != nullptr ? frame.pXScale->toPixel(static_cast<float>(x))
                                               : clampedPixel((x - frame.dXMin) / xPerPixel);
        const int e = frame.pYScale != nullptr ? frame.pYScale->toPixel(static_cast<float>(y))
                                               : clampedPixel((y - frame.dYMin) / yPerPixel);
        return QPoint(xOrigin + d, yOrigin - e);
    }
};

PlotFrame::PlotFrame(double dXMinIn, double dXMaxIn, double dYMinIn, double dYMaxIn)
    : dXMin(dXMinIn), dXMax(dXMaxIn), dYMin(dYMinIn), dYMax(dYMaxIn)
{
}

void PlotFrame::addCurve(int nCount, const double* pX, const double* pY, COLORREF color)
{
    vecCurvesD.push_back({nCount, pX, pY, color});
}

void PlotFrame::addCurve(int nCount, const float* pX, const float* pY, COLORREF color)
{
    vecCurvesF.push_back({nCount, pX, pY, color});
}

double PlotFrame::smallestPositiveOrdinate() const
{
    double dSmallest = 0.0;
    const auto widen = [&](const auto& curves) {
        for (const auto& curve : curves) {
            if (curve.pX == nullptr || curve.pY == nullptr)
                continue;
            for (int i = 0; i < curve.nCount; ++i) {
                const double dValue = static_cast<double>(curve.pY[i]) * dYFactor;
                if (dValue > 0.0 && (dSmallest == 0.0 || dValue < dSmallest))
                    dSmallest = dValue;
            }
        }
    };
    widen(vecCurvesD);
    widen(vecCurvesF);
    return dSmallest;
}

COLORREF PlotFrame::defaultColor(int i)
{
    switch (i) {
    case 0: return 0x0000FA;
    case 1: return 0xFA0000;
    case 2: return 0x00C800;
    default: return 0x000000;
    }
}

int PlotFrame::penWidth(int i)
{
    return i == 0 ? 3 : (i <= 2 ? 2 : 1);
}

bool PlotFrame::hasExtent() const
{
    return dXMin >= DBL_EPSILON || dXMax >= DBL_EPSILON || dYMin >= DBL_EPSILON || dYMax >= DBL_EPSILON;
}

template <typename T>
void PlotFrame::drawCurve(QPainter& painter, const Mapping& map, const PlotCurve<T>& curve, int i, bool bDots) const
{
    if (curve.nCount < 1 || curve.pX == nullptr || curve.pY == nullptr)
        return;
    const QPen pen = curvePen(curve.color != 0 ? curve.color : defaultColor(i), penWidth(i));
    const bool bMarkers = !bDots && !bNoMarkers;
    const int nClipRight = map.rcClip.x() + map.rcClip.width();
    const QRect rcInside = map.rcClip.adjusted(1, 1, 0, 0);
    std::vector<QPoint> vecPoints;
    vecPoints.reserve(static_cast<std::size_t>(curve.nCount));
    vecPoints.push_back(map.map(curve.pX[0], curve.pY[0]));
    bool bPastRight = false;
    for (int n = 1; n < curve.nCount; ++n) {
        // The segment to the first point beyond the right edge is the last one drawn.
        if (bPastRight)
            break;
        vecPoints.push_back(map.map(curve.pX[n], curve.pY[n]));
        bPastRight = vecPoints.back().x() > nClipRight;
    }
    if (bDots) {
        painter.setPen(pen);
        // Filled as the device's default (white) brush fills a figure.
        painter.setBrush(Qt::white);
        for (const QPoint& pt : vecPoints)
            painter.drawEllipse(QRect(pt.x() - 2, pt.y() - 2, 4, 4));
        return;
    }
    strokePolyline(painter, vecPoints, pen.color(), pen.width());
    if (!bMarkers)
        return;
    drawMarker(painter, i, vecPoints.front(), pen);
    for (std::size_t n = 1; n < vecPoints.size(); ++n) {
        if (rcInside.contains(vecPoints[n]))
            drawMarker(painter, i, vecPoints[n], pen);
    }
}

void PlotFrame::drawAll(QPainter& painter, const Mapping& map, bool bDots) const
{
    if (!hasExtent())
        return;
    painter.save();
    int i = 0;
    for (const PlotCurveD& curve : vecCurvesD)
        drawCurve(painter, map, curve, i++, bDots);
    for (const PlotCurveF& curve : vecCurvesF)
        drawCurve(painter, map, curve, i++, bDots);
    painter.restore();
}

void PlotFrame::drawCurves(QPainter& painter, const QRect& rcClip, int yOrigin, float xPerPixel, float yPerPixel,
                           int xOrigin) const
{
    drawAll(painter, Mapping{*this, rcClip, yOrigin, xPerPixel, yPerPixel, xOrigin}, false);
}

void PlotFrame::drawDots(QPainter& painter, const QRect& rcClip, int yOrigin, float xPerPixel, float yPerPixel,
                         int xOrigin) const
{
    drawAll(painter, Mapping{*this, rcClip, yOrigin, xPerPixel, yPerPixel, xOrigin}, true);
}
