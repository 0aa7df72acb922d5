/*
 * Implements the pixel thresholds and margin tests behind the plot view's mouse gestures, and
 * turns a zoomed band into a rounded axis range.
 */
#include "plot/plot_mouse.h"

#include "core/nice_range.h"

#include <cstdlib>

bool isZoomRectangle(QPoint ptStart, QPoint ptEnd)
{
    return zoomsAbscissa(ptStart, ptEnd) || zoomsOrdinate(ptStart, ptEnd);
}

bool zoomsAbscissa(QPoint ptStart, QPoint ptEnd)
{
    return std::abs(ptEnd.x() - ptStart.x()) > kZoomThreshold;
}

bool zoomsOrdinate(QPoint ptStart, QPoint ptEnd)
{
    return std::abs(ptEnd.y() - ptStart.y()) > kZoomThreshold;
}

bool isDragStep(QPoint ptAnchor, QPoint ptNow)
{
    return std::abs(ptNow.x() - ptAnchor.x()) > kDragStepThreshold
           || std::abs(ptNow.y() - ptAnchor.y()) > kDragStepThreshold;
}

// The left margin is tested first, so a double-click in the bottom-left corner (x = 10, y =
// nHeight - 5) opens the ordinate.
int axisAtMargin(int x, int y, int nHeight)
{
    if (x < kAxisMargin)
        return 1;
    if (y > nHeight - kAxisMargin)
        return 0;
    return -1;
}

void zoomedRange(float& fLo, float& fHi, bool bLog)
{
    // The band is saved before roundRange overwrites fLo and fHi. It is restored only when its own
    // lower limit is positive, so a band starting at 0 keeps the rounded range.
    const float fBandLo = fLo;
    const float fBandHi = fHi;
    CNiceRange::roundRange(fLo, fHi, 1.05);
    if (bLog && !(fLo > 0.0f) && fBandLo > 0.0f) {
        fLo = fBandLo;
        fHi = fBandHi;
    }
}

PlotStateValues zoomPlotStateValues(int nLogXSpectra, int nLogYSpectra, int nLogXAccel, int nLogYAccel)
{
    return PlotStateValues{0, 0, 0, nLogXSpectra, nLogYSpectra, nLogXAccel, nLogYAccel};
}
