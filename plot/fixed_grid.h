#pragma once
// The grid of a linear axis whose major or minor step the user fixed in the axis settings:
// solid major lines RGB(150,150,150) with labels, dotted minor lines RGB(170,170,170).
//
// A step that is zero, negative, not finite, or so small that the axis range would need more
// than kMaxGridLines lines is skipped (nothing drawn for it), and no grid ever draws more than
// kMaxGridLines lines of a kind: a bad setting cannot hang or flood the painter.
#include "core/axis_settings.h"
#include "core/color.h"
#include "plot/graph_axes.h"

#include <QPen>
#include <QRect>

#include <vector>

class CPlotGeometry;
class QFontMetrics;
class QPainter;

constexpr int kMaxGridLines = 1000;

// Grid pens: major lines solid, minor lines dotted (every other pixel), both 1 px.
QPen majorGridPen();
QPen minorGridPen();

// True when a fixed step dStep can be drawn over an axis range of dRange.
bool isUsableGridStep(double dStep, double dRange);
// The axis as the painters draw it: a fixed step that cannot be drawn over the axis' range (0.2
// over 0 to 1000 Hz would take 5000 lines) counts as automatic, so that the axis keeps its
// automatic ticks, lines and labels instead of standing without a number.
CAxisRange drawableSteps(const CPlotGeometry& geometry, const CAxisRange& axis, bool bOrdinate);

// Vertical lines and labels (in clrText) of the abscissa from its fixed steps, from its minimum
// up to its maximum (a line that lands on the maximum within rounding included), each label
// the value of its line; lines run from H - 30 up to nTop (the painters pass 28). The labels are
// kept whole and apart (fitAbscissaLabels): a step too fine for its labels leaves some lines
// without one. Returns the largest x of a drawn line, 0 when none.
int drawFixedGridX(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& abscissa, int nTop,
                   COLORREF clrText);
// Horizontal lines and labels of the ordinate from its fixed steps, scaled by the unit factor
// like its limits, within its range as on the abscissa; lines run from L to W - 40, labels are
// kept whole and apart as on the abscissa, below the ordinate title's nTitleLines lines and clear
// of keepClear (fitOrdinateLabels). Returns the smallest y of a drawn line, H when none.
int drawFixedGridY(QPainter& painter, const CPlotGeometry& geometry, const CAxisRange& ordinate, COLORREF clrText,
                   const std::vector<QRect>& keepClear = {}, int nTitleLines = 1);

// The labels of the fixed major step of an axis, unfitted, from the minimum up (none when the
// major step is automatic or unusable), each reading its line's value (lineLabelTexts):
// abscissa labels start 5 px left of their line at H - 23, ordinate labels at x 2, 5 px above
// their line.
std::vector<GraphTickLabel> fixedGridLabels(const CPlotGeometry& geometry, const CAxisRange& axis, bool bOrdinate,
                                            const QFontMetrics& metrics);
