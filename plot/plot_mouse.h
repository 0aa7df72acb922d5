#pragma once
// The pure rules of the plot view's mouse handling: when a dragged rectangle zooms, when a pan
// or legend drag takes a step, which axis a double-click in a margin opens, how a zoomed band
// becomes the new axis range, and the plot state a zoom sends to the main frame.
#include "core/plot_state_text.h"

#include <QPoint>
#include <QRect>

// A zoom rectangle must be wider or higher than this (pixels); smaller drags are clicks.
inline constexpr int kZoomThreshold = 19;
// A pan or legend drag applies a step only once the mouse moved more than this from its anchor.
inline constexpr int kDragStepThreshold = 9;
// Width of the margins in which a double-click opens the axis parameters (pixels).
inline constexpr int kAxisMargin = 40;

// True when the normalised rectangle from ptStart to ptEnd is wider or higher than 19 px.
bool isZoomRectangle(QPoint ptStart, QPoint ptEnd);
// The sides of such a rectangle that zoom their axis: the abscissa when it is wider than 19 px,
// the ordinate when it is higher. A side not wider than that spans no range worth showing (a
// box dragged straight down is 0 px wide): its axis keeps the range it has.
bool zoomsAbscissa(QPoint ptStart, QPoint ptEnd);
bool zoomsOrdinate(QPoint ptStart, QPoint ptEnd);
// True when the mouse moved more than 9 px horizontally or vertically from the anchor.
bool isDragStep(QPoint ptAnchor, QPoint ptNow);
// The axis whose parameters a double-click at (x, y) opens in a client area nHeight high:
// 1 (ordinate) left of x = 40, else 0 (abscissa) below y = nHeight - 40, else -1 (none).
int axisAtMargin(int x, int y, int nHeight);

// The range of a zoomed band [lo, hi] (data values) widened to nice steps with margin 1.05.
// On a logarithmic axis a rounded lower limit of 0 or below cannot be shown; the band's own
// limits are kept instead (so the axis shows the band, not its default bounds).
void zoomedRange(float& fLo, float& fHi, bool bLog);

// Every automatic fit off, the four log flags as they are.
PlotStateValues zoomPlotStateValues(int nLogXSpectra, int nLogYSpectra, int nLogXAccel, int nLogYAccel);
