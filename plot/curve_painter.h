#pragma once
// Draws the curves of a record chain for the plot painters and fills the plot point index
// with the pixels they land on.
//
// Long records are drawn per pixel column: the segments through the points of one column all
// stand in that column, so the column's first, lowest, highest and last point cover the same
// pixels as every point of it, and a record of a million points costs a few thousand segments.
// - A solid pen of width 1 fills each column's span from its lowest to its highest point and
//   joins each column's last point to the next column's first with the painter's thin line.
// - A solid, round pen wider than that on an image the raster engine paints: the same spans
//   and links, each covering the pixels the raster engine gives the pen along it (copied from
//   a CWideLineCache), gathered per pixel column and each column filled once; links across
//   many columns are stroked in polylines of a few dozen points. The thin line through the
//   same points goes on top. The picture is the one the pen draws through every point, with
//   every pixel of the 1-pixel pen's, at about the cost of the thin pen (stroking the whole
//   line as one polyline costs seconds).
// - A dashed or dotted round pen wider than one pixel on such an image: the pattern is laid
//   along the polyline through each column's first, lowest, highest and last point, and each
//   dash covers the pixels of a stroke between the whole pixels nearest its ends.
// - Other pens (thin dashed and dotted ones, blended ones, and wide pens on other devices) draw
//   that polyline: a thin pen whole, a wider one in pieces of a few dozen points, the dash
//   pattern carried on from one piece to the next.
// A curve with markers of other colours than its line draws segment and marker point by point
// (each marker overlays the segment before it, as the picture always looked); a marker at the
// pixel of the marker just drawn is skipped with its zero-length segment.
//
// Everything is drawn within the painter's clip: the plot painters clip the curves to the plot
// area. A curve ends one point after its first point right of the client width (abscissas are
// taken to increase). A point a logarithmic axis cannot show breaks the line and gets no
// marker and no index entry.
#include "core/record.h"
#include "plot/plot_geometry.h"
#include "plot/wide_line_cache.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <tuple>
#include <vector>

class CPlotPointIndex;
class QPainter;

// Points of the curve in use: pNumPoints limited by the sizes of both arrays.
int usablePointCount(const CRecord& record, int nCurve);
// Whether the painters draw the curve: visible, of the quantity, record of the plot kind.
bool isShownCurve(const CRecord& record, int nCurve, int nKind, int nQuantity);

class CCurvePainter {
public:
    // pIndex may be null (nothing indexed); pLineCache may be null (a cache of this painter's
    // own, so the shapes of wide pens are made again at the next paint).
    CCurvePainter(QPainter& painter, const CPlotGeometry& geometry, CPlotPointIndex* pIndex,
                  CWideLineCache* pLineCache = nullptr);

    // Every shown curve of the chain in chain order; returns how many were drawn.
    // bFirstMarker: the first point of a curve gets its marker (every painter but the one with
    // a logarithmic abscissa and a linear ordinate); bLaterMarkers: the other points get theirs
    // (off while the legend is dragged).
    int drawChain(const CRecord* pFirst, bool bFirstMarker, bool bLaterMarkers);
    void drawCurve(const CRecord& record, int nCurve, bool bFirstMarker, bool bLaterMarkers);

    // The curve's marker at (x, y), as drawCurveMarker draws it; an aliased painter copies a
    // sprite drawn once per style, size and colours.
    void drawMarker(const CRecord& record, int nCurve, int x, int y);

private:
    // How the line of a curve is drawn (see the top of this header).
    enum class LineKind { None, Thin, Wide, WideDashed, Other };
    LineKind lineKindOf(const QPen& pen);

    void indexCurve(const CRecord& record, int nCurve);
    void drawWithMarkers(const CRecord& record, int nCurve, bool bFirstMarker, LineKind eLine);
    // The line of the curve in its kind; onPoint(i, px, py) sees every point of the walk (the
    // markers of a one-colour curve).
    template <class OnPoint>
    void drawLine(const CRecord& record, int nCurve, LineKind eLine, OnPoint&& onPoint);
    void drawColumnPolylines(const CRecord& record, int nCurve);
    // The column picture of drawColumns; onPoint(i, px, py) sees every point of the walk, so
    // the markers of a one-colour curve need no second walk.
    template <class OnPoint>
    void drawColumns(const CRecord& record, int nCurve, OnPoint&& onPoint);
    template <class OnPoint>
    void drawWideColumns(const CRecord& record, int nCurve, OnPoint&& onPoint);
    void drawWideDashes(const CRecord& record, int nCurve);
    // onStretch(x, nTop, nBottom) for each column's stretch, within rcDirect, of the pixels
    // the wide pen covers from a to b (none for a segment that cannot reach rcDirect); false,
    // and nothing called, where the cache does not serve the offset.
    template <class OnStretch>
    bool forWideSegment(QPoint a, QPoint b, OnStretch&& onStretch);
    // The pixels the wide pen covers from a to b, gathered into vecCoverage; false (nothing
    // gathered) where the cache does not serve the offset.
    bool coverWideSegment(QPoint a, QPoint b);
    // Whether the wide pen from a to b can reach the pixels that may be written.
    bool reachesDirect(QPoint a, QPoint b) const;
    // A wide pen's segment from a to b drawn now (point by point drawing).
    void drawWideSegment(QPoint a, QPoint b);
    void fillCoverage(const QColor& clr);
    void fillSpans(const QColor& clr);
    // The segments of a run through the pixel points, a few dozen points to a polyline, the
    // dash pattern carried on across them.
    void drawPolylinePieces(const std::vector<QPoint>& points);
    // The marker of point i at (px, py), skipped where the curve's marker stands already:
    // vecMarked must have been cleared for the curve by startMarkers.
    void startMarkers();
    void markPoint(const CRecord& record, int nCurve, bool bFirstMarker, int i, int px, int py);
    QImage* directTarget();

    struct MarkerSprite {
        QImage image;
        std::vector<std::pair<QPoint, QRgb>> opaque; // offsets from the centre
    };
    // The rows a wide pen covers in one pixel column, merged as they are added.
    struct CoveredRows {
        int nTop;
        int nBottom;
    };

    QPainter* pPainter;
    const CPlotGeometry* pGeometry;
    CPlotPointIndex* pIndex;
    CWideLineCache ownLineCache;
    CWideLineCache* pLineCache;
    int nWidth;
    int nHeight;
    std::map<std::tuple<int, int, unsigned, unsigned>, MarkerSprite> sprites;
    bool bDirectChecked = false;
    bool bClipAtCheck = false;
    QImage* pDirect = nullptr;
    uchar* pDirectBits = nullptr;
    qsizetype nDirectStride = 0;
    // The pixels direct writes may touch: the image within the painter's clip.
    QRect rcDirect;
    int nWidePen = 0; // width of the wide pen being drawn
    std::vector<QPoint> vecPolyline;
    std::vector<QRect> vecSpans;
    std::vector<std::vector<CoveredRows>> vecCoverage; // per column of rcDirect
    std::vector<int> vecCoveredColumns;
    std::vector<std::uint64_t> vecMarked; // client pixels that have the current curve's marker
};

// Points of curve nCurve that the painters draw, in order: visit(i, px, py, bStartsRun) for
// each, where bStartsRun marks the first point and the first point after a break. Shared by
// the painter and the point index, so the index holds exactly the pixels drawn.
template <class Visit>
void walkCurvePoints(const CPlotGeometry& geometry, const CRecord& record, int nCurve, Visit&& visit)
{
    const int n = usablePointCount(record, nCurve);
    const auto k = static_cast<std::size_t>(nCurve);
    const float* pX = record.ppX[k].data();
    const float* pY = record.ppY[k].data();
    const int nWidth = geometry.input().nWidth;
    // Points are mapped a block at a time, then walked.
    constexpr int kBlock = 1024;
    int px[kBlock];
    int py[kBlock];
    bool bValid[kBlock];
    bool bStartsRun = true;
    bool bStop = false;
    for (int nBlock = 0; nBlock < n; nBlock += kBlock) {
        const int m = std::min(kBlock, n - nBlock);
        geometry.mapPoints(pX + nBlock, pY + nBlock, m, px, py, bValid);
        for (int j = 0; j < m; ++j) {
            if (!bValid[j]) {
                bStartsRun = true;
                continue;
            }
            const int i = nBlock + j;
            visit(i, px[j], py[j], bStartsRun);
            bStartsRun = false;
            if (i == 0)
                continue;
            if (bStop)
                return;
            if (px[j] > nWidth)
                bStop = true;
        }
    }
}

// The points of one pixel column of a curve: the column's abscissa and the first, lowest,
// highest and last ordinate of the points that fall in it, in drawing order.
struct PixelColumn {
    int nX = 0;
    int nFirstY = 0;
    int nLowY = 0;
    int nHighY = 0;
    int nLastY = 0;
    int nPoints = 0;
};

// The curve's points as walkCurvePoints gives them, gathered into pixel columns:
// onColumn(column) for each column in order and onBreak() where the line breaks (after the
// last column before a break, and at the end). Thin solid pens draw the same picture from these
// four points of a column as from all of its points.
// onPoint(i, px, py) is called for every point as walkCurvePoints gives it, before the column
// it falls in is passed on.
template <class OnColumn, class OnBreak, class OnPoint>
void walkCurveColumns(const CPlotGeometry& geometry, const CRecord& record, int nCurve, OnColumn&& onColumn,
                      OnBreak&& onBreak, OnPoint&& onPoint)
{
    bool bColumn = false;
    PixelColumn column;
    auto flushColumn = [&] {
        if (bColumn)
            onColumn(column);
        bColumn = false;
    };
    walkCurvePoints(geometry, record, nCurve, [&](int i, int px, int py, bool bStartsRun) {
        onPoint(i, px, py);
        if (bStartsRun) {
            flushColumn();
            onBreak();
        }
        if (bColumn && px == column.nX) {
            column.nLowY = std::min(column.nLowY, py);
            column.nHighY = std::max(column.nHighY, py);
            column.nLastY = py;
            ++column.nPoints;
            return;
        }
        flushColumn();
        bColumn = true;
        column = PixelColumn{px, py, py, py, py, 1};
    });
    flushColumn();
    onBreak();
}

template <class OnColumn, class OnBreak>
void walkCurveColumns(const CPlotGeometry& geometry, const CRecord& record, int nCurve, OnColumn&& onColumn,
                      OnBreak&& onBreak)
{
    walkCurveColumns(geometry, record, nCurve, onColumn, onBreak, [](int, int, int) {});
}
