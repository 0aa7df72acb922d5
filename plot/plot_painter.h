#pragma once
// The painters of the main window's plot: one picture of the current page (white ground,
// grid and tick labels, the shown curves with their pens and markers, an optional overlay of
// preview curves and segments, the marked points, the polyline of a manual spectrum input,
// the legend and both axes with their titles), for a linear or logarithmic abscissa and
// ordinate. They draw through a QPainter onto any paint device and take a painter and a size,
// never a widget, so the window, the copied picture and report images share one drawing.
//
// Long records stay fast whatever the pen: each pixel column of a curve is drawn from its
// first, lowest, highest and last point (see CCurvePainter). Markers are drawn at every point
// (one at the pixel of the marker just before it is skipped). Points that a logarithmic axis
// cannot show (zero or negative values) break the line and get neither marker nor index entry.
// The curves, their markers, the overlay, the marked points and the manual input are clipped
// to the plot area (CPlotGeometry::plotArea): nothing of them covers the tick labels or the
// margins, where the axes show no values.
#include "core/axis_settings.h"
#include "core/color.h"
#include "plot/float_point.h"
#include "plot/graph_axes.h"
#include "plot/plot_geometry.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class CMarkedPoints;
class CPlotPointIndex;
class CWideLineCache;
class CRecord;
class CTremorDoc;
class QFontMetrics;
class QPainter;

// The view's own state that the picture depends on.
struct PlotViewState {
    int nQuantity = 0;     // 0 acceleration, 1 velocity, 2 displacement
    int nLanguage = 1;     // axis titles: 0 Russian, 1 English
    bool bLogXSpectra = false;
    bool bLogYSpectra = false;
    bool bLogXAccel = false;
    bool bLogYAccel = false; // kept by the view; never changes the picture
};

// Everything one paint reads. Fill it with makePlotPaintInput or by hand (tests, benchmark).
struct PlotPaintInput {
    QSize size;
    // Chain of the page's records (not owned).
    const CRecord* pFirstRecord = nullptr;
    // The document's ranges of the plot kind: x minimum, x maximum, y minimum, y maximum.
    float fXMin = 99999.0f;
    float fXMax = -99999.0f;
    float fYMin = 99999.0f;
    float fYMax = -99999.0f;
    int nDisplayMode = 0; // 0 spectra, 1 accelerograms
    // The page's axis settings of the plot kind.
    CAxisRange abscissa;
    CAxisRange ordinate;
    int nQuantity = 0;
    bool bLogXSpectra = false;
    bool bLogYSpectra = false;
    bool bLogXAccel = false;
    double dUnitFactor = 1.0;
    // Axis titles in the view's language, and the font and colour of axis texts.
    QString strOrdinateTitle;
    QString strAbscissaTitle;
    QFont axisFont;
    COLORREF clrAxisFont = makeRgb(100, 100, 150);
    // While the legend is dragged only each curve's first marker is drawn.
    bool bLegendDragging = false;
    // Overlay of CTremorView::drawOverlay: a record chain and points taken in pairs.
    const CRecord* pOverlayRecord = nullptr;
    std::vector<CFloatPoint> overlaySegments;
    // Marked points (stored units) and the manual-input points (abscissa, base-unit ordinate).
    std::vector<CFloatPoint> markedPoints;
    std::vector<CFloatPoint> manualPoints;
    // Emptied and refilled with the points of this picture when set.
    CPlotPointIndex* pPointIndex = nullptr;
    // The pixels of wide pens kept from paint to paint (the view's); null: made for this paint.
    CWideLineCache* pLineCache = nullptr;
    // Draws the legend after the marked points and before the axes, with the number of
    // shown curves and the ordinate's unit text; none when empty.
    std::function<void(QPainter&, int nShownCurves, const QString& strUnit)> drawLegend;
};

struct PlotPaintResult {
    // Document curves drawn (legend rows); overlay curves do not count.
    int nShownCurves = 0;
};

// The input of a paint from the document, the view's state and the settings: ranges, plot
// kind, axis settings, axis titles, font, colour, unit factor and a copy of the marked points.
PlotPaintInput makePlotPaintInput(const CTremorDoc& doc, const PlotViewState& view, QSize size);

// The geometry the painter of this input uses (for the view's screenToData).
CPlotGeometry plotGeometryOf(const PlotPaintInput& input);

// Paints the whole rectangle (0, 0, size) with the painter the page and flags call for.
PlotPaintResult paintPlot(QPainter& painter, const PlotPaintInput& input);
// The four painters; each ignores the log flags of the input and uses its own scales.
PlotPaintResult drawLinear(QPainter& painter, const PlotPaintInput& input);
PlotPaintResult drawLogX(QPainter& painter, const PlotPaintInput& input);
PlotPaintResult drawLogY(QPainter& painter, const PlotPaintInput& input);
PlotPaintResult drawLogLog(QPainter& painter, const PlotPaintInput& input);

// The lines of the ordinate title of a picture nWidth pixels wide, in the font of metrics: at
// (15, 8) where it fits, moved left as far as it must; split after its comma where the picture
// is narrower than the title ("Acceleration," over "m/sec²", the ordinate axis then standing right
// of the second line); elided only where not even that fits.
std::vector<GraphTickLabel> ordinateTitleLinesOf(const QString& strTitle, int nWidth, const QFontMetrics& metrics);
// The lines of the abscissa title, in the font of metrics: at the right end of the abscissa
// arrow, below it (or below the row nYZero of the value 0 where an accelerogram page puts the
// arrow there), moved out of the labels' row where it meets one of abscissaLabels (below them
// where the picture has the height, else above the arrow). It stands right of the ordinate axis
// at x = nLeft and clear of the ordinate title's lines: split after its comma where one line has
// no room there, elided only where not even that fits, left out where nothing fits.
std::vector<GraphTickLabel> abscissaTitleLinesOf(QSize size, int nYZero, int nLeft, int nDisplayMode,
                                                 const QString& strTitle, const QFontMetrics& metrics,
                                                 const std::vector<QRect>& abscissaLabels,
                                                 const std::vector<GraphTickLabel>& ordinateTitle);
// Both axis arrows and the titles' lines with the painter's current pen and font: the ordinate
// arrow at x = nLeft, the abscissa arrow at the bottom, or (accelerogram pages) at the row
// nYZero of the value 0 when that lies inside the plot.
void drawAxes(QPainter& painter, QSize size, int nYZero, int nLeft, int nDisplayMode,
              const std::vector<GraphTickLabel>& ordinateTitle, const std::vector<GraphTickLabel>& abscissaTitle,
              COLORREF clrTitle);
