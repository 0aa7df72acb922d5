#pragma once
// Draws the curves of a record chain for the plot painters and fills the plot point index
// with the pixels they land on.
//
// A solid pen of width 1 draws, per pixel column, the column's first, lowest, highest and last
// point: the segments between them cover the same pixels as the segments through every point
// of the column, so a record of a million points costs a few thousand segments. Other pens
// draw every point. A curve with markers draws segment and marker point by point (each marker
// overlays the segment before it, as the picture always looked); a marker at the pixel of the
// marker just drawn is skipped with its zero-length segment.
//
// A curve ends one point after its first point right of the client width (abscissas are taken
// to increase). A point a logarithmic axis cannot show breaks the line and gets no marker and
// no index entry.
#include "core/record.h"
#include "plot/plot_geometry.h"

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
    // pIndex may be null (nothing indexed).
    CCurvePainter(QPainter& painter, const CPlotGeometry& geometry, CPlotPointIndex* pIndex);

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
    void indexCurve(const CRecord& record, int nCurve);
    void drawWithMarkers(const CRecord& record, int nCurve, bool bFirstMarker);
    void drawPolyline(const CRecord& record, int nCurve, bool bDecimate);
    // The column picture of drawColumns; onPoint(i, px, py) sees every point of the walk, so
    // the markers of a one-colour curve need no second walk.
    template <class OnPoint>
    void drawColumns(const CRecord& record, int nCurve, OnPoint&& onPoint);
    void fillSpans(const QColor& clr);
    void drawMarkersOnly(const CRecord& record, int nCurve, bool bFirstMarker);
    // The marker of point i at (px, py) as drawMarkersOnly places it: vecMarked must have been
    // cleared for the curve by startMarkers.
    void startMarkers();
    void markPoint(const CRecord& record, int nCurve, bool bFirstMarker, int i, int px, int py);
    QImage* directTarget();

    struct MarkerSprite {
        QImage image;
        std::vector<std::pair<QPoint, QRgb>> opaque; // offsets from the centre
    };

    QPainter* pPainter;
    const CPlotGeometry* pGeometry;
    CPlotPointIndex* pIndex;
    int nWidth;
    int nHeight;
    std::map<std::tuple<int, int, unsigned, unsigned>, MarkerSprite> sprites;
    bool bDirectChecked = false;
    QImage* pDirect = nullptr;
    uchar* pDirectBits = nullptr;
    qsizetype nDirectStride = 0;
    std::vector<QPoint> vecPolyline;
    std::vector<QLine> vecLinks;
    std::vector<QRect> vecSpans;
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
            return;
        }
        flushColumn();
        bColumn = true;
        column = PixelColumn{px, py, py, py, py};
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
