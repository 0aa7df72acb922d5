#pragma once
// The grid of a linear axis whose major or minor step the user fixed in the axis settings:
// solid major lines RGB(150,150,150) with labels, dotted minor lines RGB(170,170,170).
//
// A step that is zero, negative, not finite, or so small that the axis range would need more
// than kMaxGridLines lines is skipped (nothing drawn for it), and no grid ever draws more than
// kMaxGridLines lines of a kind: a bad setting cannot hang or flood the painter.
#include "core/axis_settings.h"
#include "core/color.h"

#include <QPen>
#include <QRect>

#include <vector>

class CPlotGeometry;
class QPainter;

constexpr int kMaxGridLines = 1000;

// Grid pens: major lines solid, minor lines dotted (every other pixel), both 1 px.
QPen majorGridPen();
QPen minorGridPen();

// True when a fixed step dStep can be drawn over an axis range of dRange.
bool isUsableGridStep(double dStep, double dRange);

// Vertical lines and labels (in clrText) of the abscissa from its fixed steps, from its minimum
// up to its maximum (a line that lands on the maximum within rounding included), each label
// the value of its line; lines run from H - 30 up to nTop (the painters pass 28). Returns the
// largest x of a drawn line, 0 when none.
// The box of every label drawn is appended to pLabelBoxes when given.
int drawFixedGridX(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& abscissa, int nTop,
                   COLORREF clrText, std::vector<QRect>* pLabelBoxes = nullptr);
// Horizontal lines and labels of the ordinate from its fixed steps, scaled by the unit factor
// like its limits, within its range as on the abscissa; lines run from L to W - 40. Returns the smallest y of a drawn line, H when
// none.
int drawFixedGridY(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& ordinate, COLORREF clrText);
