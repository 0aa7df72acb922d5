#pragma once
// The tick labels of the main window's plot: what each axis reads, where each label stands, and
// how a row of them (the abscissa) or a column (the ordinate) is kept whole, apart and inside
// the picture, in the axis font as it is: a label reaching past an edge is moved inside, one that
// would run into the label kept before it is left out (fitLabelRow, fitLabelColumn). The grid
// lines and ticks stay where they are; only labels are left out.
#include "core/color.h"
#include "plot/graph_axes.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class CPlotGeometry;
class QFontMetrics;
class QPainter;

// The abscissa labels' top stands this far above the picture's bottom edge, each label starting
// kTickLabelBeforeTick pixels left of its tick.
constexpr int kAbscissaLabelFromBottom = 23;
constexpr int kTickLabelBeforeTick = 5;
// The ordinate title's top row; the ordinate labels stay below the title's line.
constexpr int kOrdinateTitleTop = 8;

// A label whose text starts at (x, y), its top left corner: as wide as the text's advance and as
// high as the font's line.
GraphTickLabel tickLabelAt(int x, int y, const QString& strText, const QFontMetrics& metrics);

// The abscissa labels of a picture nWidth pixels wide, left to right: kept a space apart and
// whole inside it (a pixel from its right edge, so that no stroke of the last character is lost).
std::vector<GraphTickLabel> fitAbscissaLabels(std::vector<GraphTickLabel> vecLabels, int nWidth,
                                              const QFontMetrics& metrics);
// The ordinate labels of a picture nHeight pixels high, from the bottom up: kept apart and whole
// inside it, below the ordinate title's nTitleLines lines; a label that would meet one of
// keepClear (the abscissa title's lines, the abscissa's labels where a narrow picture moved
// them under the ordinate's) is left out.
std::vector<GraphTickLabel> fitOrdinateLabels(std::vector<GraphTickLabel> vecLabels, int nHeight,
                                              const QFontMetrics& metrics, const std::vector<QRect>& keepClear = {},
                                              int nTitleLines = 1);

// Each label's text with its top left corner at its rectangle's, in clrText; the pen is kept.
void drawTickLabels(QPainter& painter, const std::vector<GraphTickLabel>& vecLabels, COLORREF clrText);

// The labels of a linear axis's automatic ticks i = 0 .. n, unfitted: the value of each tick in
// the axis' format, with more digits where that format would not read it (lineLabelTexts: a
// step of 17 299.63 no longer labels 103 797.78 "1E+05"); i * 0.1 with "%.1f" on an axis without
// data. Abscissa labels start 5 px left of their tick at H - 23, ordinate labels at x 2 and
// nOrdinateLift pixels above their line.
std::vector<GraphTickLabel> linearAxisLabels(const CPlotGeometry& geometry, bool bOrdinate, int nOrdinateLift,
                                             const QFontMetrics& metrics);

// Calls fnTick(value, pixel, bDecade) for each tick of a logarithmic axis after its lower bound,
// upwards: the multiples of the step, which grows tenfold at each decade; the pixel is the
// column on the abscissa, the row on the ordinate. The walk stops at the upper bound or at a
// value without a pixel.
void forEachLogTick(const CPlotGeometry& geometry, bool bAbscissa,
                    const std::function<void(double dValue, int nPos, bool bDecade)>& fnTick);
// The labels of a logarithmic axis, unfitted: "%g" of the lower bound at the origin (abscissa
// at L - 5, ordinate at H - 38), then of each decade at its tick. Without data the bound reads
// "0.1" and the decades 1, 10, ... ("%.1g" when bOneDigitDecades: "1e+01"). A lower bound just
// below a decade (0.09 under 0.1) would stand on the decade's label: the bound's is left out.
std::vector<GraphTickLabel> logAxisLabels(const CPlotGeometry& geometry, bool bAbscissa, bool bOneDigitDecades,
                                          const QFontMetrics& metrics);
