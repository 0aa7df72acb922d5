#pragma once
// The axis pieces of the plot control's painters (CGraphicCtrl): extents of curve sets, the
// bounds of a logarithmic axis and where its labels stand, the widths of tick labels and where
// the axis titles come from.
#include "core/color.h"
#include "generation/generation_data.h"
#include "plot/plot_frame.h"

#include <QPen>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class CGenerationSession;
class CTremorDoc;
class QFontMetrics;
class QPainter;
struct GraphCurveSet;
struct TickAxis;

// Where a time-history grid (TickAxes::drawGrid) put its axes, in pixels: x of the ordinate,
// y of the abscissa, and the width and height of one tick interval.
struct GridLayout {
    int nLeft = 0;
    int nBottom = 0;
    int nStepX = 1;
    int nStepY = 1;
};

// Extent of every point of every curve of pFirst and, when given, of pSecond. Curves without
// points or arrays are skipped; without any point the result is "no data" (all four
// CurveBounds::kNoData), as the session's bounds are.
CurveBounds curveSetBounds(const GraphCurveSet* pFirst, const GraphCurveSet* pSecond);

// True for the bounds of an axis without data (the kNoData minimum).
inline bool hasNoData(double dMinimum) { return dMinimum == CurveBounds::kNoData; }

// The data ranges of the envelope plot: the envelope's extent, except that a flat envelope of
// 1 (stationary) is shown on [0, 1.1].
CurveBounds envelopePlotBounds(CurveBounds envelope);
// The data ranges of the residual plot over pSet (s against residual): time from 1.01 to at
// least uTimeLimit; residual from 0 to a whole number of at least 1, the next one when the
// largest residual exceeds a whole number by more than 0.1 (3.05 gives 3, 3.2 gives 4).
// The residual is held in the base unit of acceleration; the range is rounded in it and drawn
// times the factor of the unit it is shown in.
CurveBounds residualBounds(const GraphCurveSet* pSet, unsigned uTimeLimit);
// bounds with the ordinate range times dFactor (the unit it is shown in); bounds without data
// stay as they are.
CurveBounds shownOrdinateBounds(CurveBounds bounds, double dFactor);
// Ticks of the residual plot's linear ordinate over the data range [dMin, dMax]: the range is
// rounded as every spectrum-style axis is (CNiceRange::roundRange, margin 1.05), and each whole
// unit of it is one tick, trunc(max - min), at least one. More units than nPixels, the length of
// the axis, get one tick per pixel: lines closer than that could not be told apart.
int residualTickCount(double dMin, double dMax, int nPixels);

// Bounds and first step of the plot control's logarithmic axes over [fLo, fHi]: those of the
// main plot (logAxisBounds), computed in single precision over the decades a float spans.
void graphLogAxisBounds(float fLo, float fHi, float& fLower, float& fUpper, float& fStep);

// The grey of the grids' whole steps and decades, and the dotted lines between them.
constexpr COLORREF kGraphGridColor = 0x969696;
constexpr COLORREF kGraphMinorColor = 0xAAAAAA;
// A 1 px pen of that colour and style.
QPen graphPen(COLORREF clr, Qt::PenStyle style = Qt::SolidLine);

// A logarithmic axis of the control: its bounds and first step, mapped onto scale.nLength
// pixels with the lower bound at pixel 0.
struct GraphLogAxis {
    float fLower = 0.1f;
    float fUpper = 10.0f;
    float fStep = 0.1f;
    LogScale scale;

    // Calls fnTick(v, bDecade) for the ticks after fLower in increasing order: the multiples of
    // the step, which grows tenfold at each decade (bDecade), while v + step / 10 stays below
    // fUpper, or reaches at most fUpper when bToUpper.
    void forEachTick(bool bToUpper, const std::function<void(float fValue, bool bDecade)>& fnTick) const;
};
// graphLogAxisBounds of [fLo, fHi] (of [0.1, 10] when bNoData), the lower bound and step then
// lowered by decades while the lower bound lies above fDataMin, the smallest positive value of
// the data (0 or less: none), over nLength pixels.
GraphLogAxis graphLogAxis(bool bNoData, float fLo, float fHi, float fDataMin, int nLength);

// A tick label laid out in its row: the text and the rectangle it is drawn in (its top left
// corner is where the text starts; as wide as the text's advance, as high as the font's line).
struct GraphTickLabel {
    QString strText;
    QRect rcText;
};
// The labels of one row, left to right, kept whole and apart: a label reaching past nLeftEdge or
// nRightEdge (pixels the text may take, both inclusive) is moved inside; one that would then come
// closer than nGap pixels to the label kept before it is left out, so that no number is cut or
// runs into another. The first label is always kept.
std::vector<GraphTickLabel> fitLabelRow(std::vector<GraphTickLabel> vecLabels, int nLeftEdge, int nRightEdge,
                                        int nGap);
// The labels of one column (an ordinate's), from the bottom up, kept whole and apart as
// fitLabelRow keeps a row: a label reaching above nTopEdge or below nBottomEdge (pixel rows the
// text may take, both inclusive) is moved inside; one that would then come closer than nGap
// pixels to the label kept below it is left out. The lowest label is always kept.
std::vector<GraphTickLabel> fitLabelColumn(std::vector<GraphTickLabel> vecLabels, int nTopEdge, int nBottomEdge,
                                           int nGap);
// The width of the widest label, 0 when there is none.
int widestLabel(const std::vector<GraphTickLabel>& vecLabels);
// The labels of a logarithmic abscissa: "%g" of the lower bound at pixel 0, then of every decade
// that forEachTick(bToUpper) reaches at its pixel of axis.scale. A label stands with its top at
// nTop and, by nAlign, starts (Qt::AlignLeft) or is centred (Qt::AlignHCenter) at nAnchor plus
// the tick's pixel; the row is then fitted between nLeftEdge and nRightEdge (fitLabelRow, a
// space apart) in the font of metrics.
std::vector<GraphTickLabel> logAbscissaLabels(const GraphLogAxis& axis, bool bToUpper, const QFontMetrics& metrics,
                                              int nAnchor, Qt::Alignment nAlign, int nTop, int nLeftEdge,
                                              int nRightEdge);

// A linear ordinate label as printf wrote it, with the exponent's leading zeros dropped:
// "1.5E+003" and "1.5E+03" read "1.5E+3", "2E-005" reads "2E-5".
QString shortExponent(QString strLabel);

// The label of tick k of a time-history ordinate: TickAxis::label, except that a zero reads "0"
// when the labels carry an exponent.
QString ordinateTickLabel(const TickAxis& axis, int k);

// The widest of the ordinate labels k = nFirst .. nLast in the painter's font, pixels.
int maxTickLabelWidth(const TickAxis& axis, const QPainter& painter);
// The widest ordinate label of the session's acceleration, velocity and displacement, each
// shown times its factor of factors, so that the three time-history plots of the generation
// page share one left margin.
int sharedLabelWidth(const CGenerationSession& session, const QPainter& painter, const double factors[3]);

// The document whose axis titles the plot control shows. The program hands in a lookup of its
// active document at start-up (the plot layer cannot reach the main window); without a lookup,
// or when it finds no document, the titles are the built-in ones.
using GraphDocumentLookup = const CTremorDoc* (*)();
void setGraphDocumentLookup(GraphDocumentLookup pfnLookup);
// The title of a CTremorDoc label type (4 frequency, 5 time) in the interface language.
QString graphAxisTitle(int nType);
// The factor (shownOrdinateFactor) and the axis title of quantity nQuantity (0 acceleration,
// 1 velocity, 2 displacement) in the unit the main plot shows it in: with unit tables
// "<axis name>, <current unit>", without them the document's (or the built-in) title, the
// values then shown as held.
double graphOrdinateFactor(int nQuantity);
QString graphOrdinateTitle(int nQuantity);
// The unit named in graphOrdinateTitle (ordinateUnitOf): "g" of "Acceleration, g"; the values
// times graphOrdinateFactor are in it. Empty when the title names none.
QString graphOrdinateUnit(int nQuantity);
