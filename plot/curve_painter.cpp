// Longer than most: the one painter of curves, with a way of drawing for each kind of pen (thin,
// wide, dashed, blended, point by point) over one column walk and one set of direct writes.
#include "plot/curve_painter.h"

#include "plot/curve_pen.h"
#include "plot/plot_point_index.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

int usablePointCount(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return 0;
    const auto k = static_cast<std::size_t>(nCurve);
    if (k >= record.pNumPoints.size() || k >= record.ppX.size() || k >= record.ppY.size())
        return 0;
    const std::size_t nStored = std::min(record.ppX[k].size(), record.ppY[k].size());
    return std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min<std::size_t>(nStored, INT_MAX)));
}

bool isShownCurve(const CRecord& record, int nCurve, int nKind, int nQuantity)
{
    const auto k = static_cast<std::size_t>(nCurve);
    return record.nKind == nKind && nCurve >= 0 && nCurve < record.nCurveCount && record.pVisible[k] != 0 &&
           record.pQuantity[k] == nQuantity;
}

namespace {

// The onPoint of a line drawn without markers.
struct NoPointVisit {
    void operator()(int, int, int) const {}
};

template <class OnPoint>
constexpr bool visitsPoints()
{
    return !std::is_same_v<std::decay_t<OnPoint>, NoPointVisit>;
}

// Points to a polyline of the pieces a pen other than a thin or wide solid one draws: few
// enough that the stroker fills each piece quickly, a zigzag of a long record included.
constexpr int kPolylinePiecePoints = 32;

} // namespace

CCurvePainter::CCurvePainter(QPainter& painter, const CPlotGeometry& geometry, CPlotPointIndex* pIndex,
                             CWideLineCache* pLineCache)
    : pPainter(&painter), pGeometry(&geometry), pIndex(pIndex),
      pLineCache(pLineCache != nullptr ? pLineCache : &ownLineCache), nWidth(geometry.input().nWidth),
      nHeight(geometry.input().nHeight)
{
}

int CCurvePainter::drawChain(const CRecord* pFirst, bool bFirstMarker, bool bLaterMarkers)
{
    const int nKind = pGeometry->input().nDisplayMode != 0 ? 1 : 0;
    const int nQuantity = pGeometry->input().nQuantity;
    int nDrawn = 0;
    for (const CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
        for (int j = 0; j < pRecord->nCurveCount; ++j) {
            if (!isShownCurve(*pRecord, j, nKind, nQuantity))
                continue;
            drawCurve(*pRecord, j, bFirstMarker, bLaterMarkers);
            ++nDrawn;
        }
    }
    return nDrawn;
}

CCurvePainter::LineKind CCurvePainter::lineKindOf(const QPen& pen)
{
    if (pen.style() == Qt::NoPen)
        return LineKind::None;
    // Blended pixels count twice where segments overlap: such a pen draws whole polylines
    // (Other), which the painter blends once.
    const bool bBlended = pPainter->testRenderHint(QPainter::Antialiasing) || pen.color().alpha() != 255;
    if (pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 && !bBlended)
        return LineKind::Thin;
    if (!bBlended && CWideLineCache::serves(pen) && directTarget() != nullptr) {
        if (pen.style() == Qt::SolidLine)
            return LineKind::Wide;
        if (pen.style() != Qt::CustomDashLine && !pen.dashPattern().isEmpty())
            return LineKind::WideDashed;
    }
    return LineKind::Other;
}

void CCurvePainter::drawCurve(const CRecord& record, int nCurve, bool bFirstMarker, bool bLaterMarkers)
{
    const QPen previousPen = pPainter->pen();
    const CCurvePen curvePen(*pPainter, &record, nCurve);
    if (usablePointCount(record, nCurve) > 0) {
        indexCurve(record, nCurve);
        const auto k = static_cast<std::size_t>(nCurve);
        const bool bActive = record.pActive[k] != 0;
        const bool bMarkers = bActive && curvePen.hasMarker();
        const LineKind eLine = lineKindOf(curvePen.pen());
        // Line and marker of one opaque colour on an aliased painter: the picture is the union
        // of their pixels, whatever the order, so the line may take its fast path and the
        // markers follow it.
        const bool bOneColour = record.pLineColor[k] == record.pMarkerBorder[k] &&
                                record.pLineColor[k] == record.pMarkerBackground[k] &&
                                !pPainter->testRenderHint(QPainter::Antialiasing) &&
                                pPainter->pen().color().alpha() == 255;
        if (bMarkers && bLaterMarkers && !bOneColour) {
            drawWithMarkers(record, nCurve, bFirstMarker, eLine);
        } else if (bMarkers && bLaterMarkers) {
            startMarkers();
            drawLine(record, nCurve, eLine,
                     [&](int i, int px, int py) { markPoint(record, nCurve, bFirstMarker, i, px, py); });
        } else {
            // The first point's marker comes before the line, which is drawn over it.
            if (bMarkers && bFirstMarker) {
                int px = 0;
                int py = 0;
                if (pGeometry->mapX(record.ppX[k][0], px) && pGeometry->mapY(record.ppY[k][0], py))
                    drawMarker(record, nCurve, px, py);
            }
            drawLine(record, nCurve, eLine, NoPointVisit{});
        }
    }
    pPainter->setPen(previousPen);
}

template <class OnPoint>
void CCurvePainter::drawLine(const CRecord& record, int nCurve, LineKind eLine, OnPoint&& onPoint)
{
    switch (eLine) {
    case LineKind::Thin:
        drawColumns(record, nCurve, onPoint);
        return;
    case LineKind::Wide:
        drawWideColumns(record, nCurve, onPoint);
        return;
    case LineKind::WideDashed:
        drawWideDashes(record, nCurve);
        break;
    case LineKind::Other:
        drawColumnPolylines(record, nCurve);
        break;
    case LineKind::None:
        break;
    }
    if constexpr (visitsPoints<OnPoint>())
        walkCurvePoints(*pGeometry, record, nCurve, [&](int i, int px, int py, bool) { onPoint(i, px, py); });
}

void CCurvePainter::indexCurve(const CRecord& record, int nCurve)
{
    if (pIndex == nullptr)
        return;
    // The entries are produced on the first query: the same walk over the same geometry.
    pIndex->addLazy([geometry = *pGeometry, pRecord = &record, nCurve](CPlotPointIndex& index) {
        std::vector<PlotPointEntry>& list = index.listFor(pRecord);
        list.reserve(list.size() + static_cast<std::size_t>(usablePointCount(*pRecord, nCurve)));
        walkCurvePoints(geometry, *pRecord, nCurve,
                        [&](int i, int px, int py, bool) { list.push_back(PlotPointEntry{nCurve, i, px, py}); });
    });
}

void CCurvePainter::drawWithMarkers(const CRecord& record, int nCurve, bool bFirstMarker, LineKind eLine)
{
    // A wide pen's segments are copied from the cache, the thin line through them on top (see
    // drawWideColumns).
    const QPen pen = pPainter->pen();
    QPen thinPen = pen;
    thinPen.setWidth(1);
    if (eLine == LineKind::Wide)
        nWidePen = static_cast<int>(pen.widthF());
    QPoint ptCurrent;
    bool bMarkerAtCurrent = false;
    walkCurvePoints(*pGeometry, record, nCurve, [&](int i, int px, int py, bool bStartsRun) {
        const QPoint pt(px, py);
        if (bStartsRun) {
            ptCurrent = pt;
            bMarkerAtCurrent = false;
            const bool bInside = px > 0 && px < nWidth && py > 0 && py < nHeight;
            if (i == 0 ? bFirstMarker : bInside) {
                drawMarker(record, nCurve, px, py);
                bMarkerAtCurrent = true;
            }
            return;
        }
        // The marker just drawn here would be drawn again over its own zero-length segment.
        if (bMarkerAtCurrent && pt == ptCurrent)
            return;
        if (eLine == LineKind::Wide) {
            drawWideSegment(ptCurrent, pt);
            pPainter->setPen(thinPen);
            pPainter->drawLine(ptCurrent, pt);
            pPainter->setPen(pen);
        } else {
            pPainter->drawLine(ptCurrent, pt);
        }
        ptCurrent = pt;
        bMarkerAtCurrent = false;
        if (px > 0 && px < nWidth && py > 0 && py < nHeight) {
            drawMarker(record, nCurve, px, py);
            bMarkerAtCurrent = true;
        }
    });
}

void CCurvePainter::startMarkers()
{
    const auto nPixels = static_cast<std::size_t>(std::max(0, nWidth)) * static_cast<std::size_t>(std::max(0, nHeight));
    vecMarked.assign((nPixels + 63) / 64, 0);
}

void CCurvePainter::markPoint(const CRecord& record, int nCurve, bool bFirstMarker, int i, int px, int py)
{
    // One colour, so the order of the markers does not matter either: a marker at a pixel that
    // already has this curve's marker adds nothing and is skipped.
    const bool bInside = px > 0 && px < nWidth && py > 0 && py < nHeight;
    if (!(i == 0 ? bFirstMarker : bInside))
        return;
    if (bInside) {
        const std::size_t nBit =
            static_cast<std::size_t>(py) * static_cast<std::size_t>(nWidth) + static_cast<std::size_t>(px);
        std::uint64_t& uWord = vecMarked[nBit / 64];
        const std::uint64_t uMask = std::uint64_t{1} << (nBit % 64);
        if ((uWord & uMask) != 0)
            return;
        uWord |= uMask;
    }
    drawMarker(record, nCurve, px, py);
}

void CCurvePainter::drawColumnPolylines(const CRecord& record, int nCurve)
{
    std::vector<QPoint>& line = vecPolyline;
    line.clear();
    int nRunPoints = 0;
    auto append = [&](QPoint pt) {
        if (line.empty() || line.back() != pt)
            line.push_back(pt);
    };
    walkCurveColumns(
        *pGeometry, record, nCurve,
        [&](const PixelColumn& column) {
            append({column.nX, column.nFirstY});
            append({column.nX, column.nLowY});
            append({column.nX, column.nHighY});
            append({column.nX, column.nLastY});
            nRunPoints += column.nPoints;
        },
        [&] {
            // Points that all fall on one pixel: the polyline through them, as the pen draws it.
            if (line.size() == 1 && nRunPoints >= 2)
                line.push_back(line.front());
            drawPolylinePieces(line);
            line.clear();
            nRunPoints = 0;
        });
}

void CCurvePainter::drawPolylinePieces(const std::vector<QPoint>& points)
{
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return;
    const QPen pen = pPainter->pen();
    const bool bDashed = pen.style() != Qt::SolidLine;
    // A thin pen steps along its lines pixel by pixel (dashes too), at the cost of the pixels
    // it draws: one polyline keeps its pattern whole.
    if (pen.isCosmetic() || pen.widthF() <= 1.0) {
        pPainter->drawPolyline(points.data(), n);
        return;
    }
    // The pattern is measured in pen widths along the line; each piece starts where the one
    // before it left off.
    const QList<qreal> pattern = bDashed ? pen.dashPattern() : QList<qreal>();
    double dPattern = 0.0;
    for (const qreal dLength : pattern)
        dPattern += dLength;
    double dOffset = pen.dashOffset();
    QPen piecePen = pen;
    for (int nStart = 0; nStart + 1 < n; nStart += kPolylinePiecePoints - 1) {
        const int nCount = std::min(kPolylinePiecePoints, n - nStart);
        if (dPattern > 0.0) {
            piecePen.setDashOffset(dOffset);
            pPainter->setPen(piecePen);
        }
        pPainter->drawPolyline(points.data() + nStart, nCount);
        if (dPattern > 0.0) {
            double dLength = 0.0;
            for (int i = nStart + 1; i < nStart + nCount; ++i)
                dLength += std::hypot(points[static_cast<std::size_t>(i)].x() - points[static_cast<std::size_t>(i - 1)].x(),
                                      points[static_cast<std::size_t>(i)].y() - points[static_cast<std::size_t>(i - 1)].y());
            dOffset = std::fmod(dOffset + dLength / pen.widthF(), dPattern);
        }
    }
    pPainter->setPen(pen);
}

template <class OnPoint>
void CCurvePainter::drawColumns(const CRecord& record, int nCurve, OnPoint&& onPoint)
{
    // An opaque aliased pen of one colour: the order of the pixels does not matter, only which
    // ones are covered. In a column the segments through its points cover the span from its
    // lowest to its highest point, filled as one rectangle; the segments between columns (one
    // column's last point to the next column's first) are drawn as one polyline through each
    // column's first and last point, as the stroker draws them inside a polyline.
    std::vector<QPoint>& line = vecPolyline;
    line.clear();
    vecSpans.clear();
    auto flushLine = [&] {
        if (line.size() >= 2)
            pPainter->drawPolyline(line.data(), static_cast<int>(line.size()));
        line.clear();
    };
    walkCurveColumns(*pGeometry, record, nCurve,
                     [&](const PixelColumn& column) {
                         if (column.nHighY > column.nLowY)
                             vecSpans.emplace_back(column.nX, column.nLowY, 1, column.nHighY - column.nLowY + 1);
                         line.emplace_back(column.nX, column.nFirstY);
                         if (column.nLastY != column.nFirstY)
                             line.emplace_back(column.nX, column.nLastY);
                     },
                     flushLine, onPoint);
    fillSpans(pPainter->pen().color());
}

template <class OnPoint>
void CCurvePainter::drawWideColumns(const CRecord& record, int nCurve, OnPoint&& onPoint)
{
    // The segments through the points of a column stand in that column and the pen is round,
    // so together they cover what the one segment from the column's lowest to its highest
    // point covers; between columns, the segment from one column's last point to the next
    // column's first. Their pixels are gathered per pixel column and each column is filled
    // once: a wide pen's neighbouring columns overlap almost wholly. Links across many columns
    // (a sparse curve, or one zoomed into) go to the stroker as polylines of a few dozen points.
    // The thin line through the same points goes on top: the raster engine rounds a slanted
    // wide line's edges otherwise than a thin line's pixels, and a wider pen should never show
    // less of the curve than the thin one (the spans lie within the wide ones already).
    const QPen pen = pPainter->pen();
    nWidePen = static_cast<int>(pen.widthF());
    vecCoverage.resize(static_cast<std::size_t>(std::max(0, rcDirect.width())));
    std::vector<QPoint>& thin = vecPolyline;
    thin.clear();
    std::vector<int> thinRuns;
    std::vector<QPoint> stroked;
    auto flushStroked = [&] {
        drawPolylinePieces(stroked);
        stroked.clear();
    };
    auto segment = [&](QPoint a, QPoint b) {
        if (coverWideSegment(a, b))
            return;
        if (!reachesDirect(a, b)) {
            flushStroked();
            return;
        }
        if (stroked.empty() || stroked.back() != a) {
            flushStroked();
            stroked.push_back(a);
        }
        stroked.push_back(b);
    };
    PixelColumn previous;
    int nRunColumns = 0;
    std::size_t nRunStart = 0;
    walkCurveColumns(
        *pGeometry, record, nCurve,
        [&](const PixelColumn& column) {
            if (nRunColumns > 0)
                segment({previous.nX, previous.nLastY}, {column.nX, column.nFirstY});
            if (column.nHighY > column.nLowY)
                segment({column.nX, column.nLowY}, {column.nX, column.nHighY});
            thin.emplace_back(column.nX, column.nFirstY);
            if (column.nLastY != column.nFirstY)
                thin.emplace_back(column.nX, column.nLastY);
            previous = column;
            ++nRunColumns;
        },
        [&] {
            // Points that all fall on one pixel: what the pen draws through them there.
            if (nRunColumns == 1 && previous.nPoints >= 2 && previous.nHighY == previous.nLowY)
                segment({previous.nX, previous.nLowY}, {previous.nX, previous.nLowY});
            flushStroked();
            thinRuns.push_back(static_cast<int>(thin.size() - nRunStart));
            nRunStart = thin.size();
            nRunColumns = 0;
        },
        onPoint);
    fillCoverage(pen.color());
    QPen thinPen = pen;
    thinPen.setWidth(1);
    pPainter->setPen(thinPen);
    const QPoint* pRun = thin.data();
    for (const int nRun : thinRuns) {
        if (nRun >= 2)
            pPainter->drawPolyline(pRun, nRun);
        pRun += nRun;
    }
    pPainter->setPen(pen);
}

void CCurvePainter::drawWideDashes(const CRecord& record, int nCurve)
{
    // The pattern, in pen widths, is laid along each run from its start, as the stroker lays
    // it; each dash covers the pixels of the pen's stroke between the whole pixels nearest its
    // ends (the stroker ends it within a pixel of there), gathered per column like a solid
    // line. A dense record's dashes run up and down its columns and look much like its solid
    // line: stroking each dash as the stroker does cost seconds.
    const QPen pen = pPainter->pen();
    nWidePen = static_cast<int>(pen.widthF());
    vecCoverage.resize(static_cast<std::size_t>(std::max(0, rcDirect.width())));
    std::vector<double> pattern;
    for (const qreal dLength : pen.dashPattern())
        pattern.push_back(std::max(0.0, static_cast<double>(dLength)) * nWidePen);
    double dPatternLength = 0.0;
    for (const double dLength : pattern)
        dPatternLength += dLength;
    if (!(dPatternLength > 0.0))
        return;
    const double dStart = std::fmod(std::max(0.0, static_cast<double>(pen.dashOffset())) * nWidePen, dPatternLength);
    std::size_t nElement = 0;
    double dLeft = 0.0; // of the current element of the pattern
    auto restartPattern = [&] {
        nElement = 0;
        dLeft = pattern[0];
        double dSkip = dStart;
        while (dSkip > 0.0) {
            const double dTaken = std::min(dSkip, dLeft);
            dSkip -= dTaken;
            dLeft -= dTaken;
            if (dLeft <= 0.0) {
                nElement = (nElement + 1) % pattern.size();
                dLeft = pattern[nElement];
            }
        }
    };
    auto lay = [&](QPoint a, QPoint b) {
        const double dDx = b.x() - a.x();
        const double dDy = b.y() - a.y();
        const double dLength = std::hypot(dDx, dDy);
        double t = 0.0;
        while (t < dLength) {
            const double dStep = std::min(dLeft, dLength - t);
            if (nElement % 2 == 0 && dStep > 0.0) {
                const QPoint from(static_cast<int>(std::lround(a.x() + dDx * t / dLength)),
                                  static_cast<int>(std::lround(a.y() + dDy * t / dLength)));
                const QPoint to(static_cast<int>(std::lround(a.x() + dDx * (t + dStep) / dLength)),
                                static_cast<int>(std::lround(a.y() + dDy * (t + dStep) / dLength)));
                if (!coverWideSegment(from, to))
                    pPainter->drawLine(from, to);
            }
            t += dStep;
            dLeft -= dStep;
            if (dLeft <= 0.0) {
                nElement = (nElement + 1) % pattern.size();
                dLeft = pattern[nElement];
            }
        }
    };
    bool bHavePoint = false;
    QPoint ptLast;
    auto append = [&](QPoint pt) {
        if (bHavePoint && pt != ptLast)
            lay(ptLast, pt);
        ptLast = pt;
        bHavePoint = true;
    };
    walkCurveColumns(
        *pGeometry, record, nCurve,
        [&](const PixelColumn& column) {
            if (!bHavePoint)
                restartPattern();
            append({column.nX, column.nFirstY});
            append({column.nX, column.nLowY});
            append({column.nX, column.nHighY});
            append({column.nX, column.nLastY});
        },
        [&] { bHavePoint = false; });
    fillCoverage(pen.color());
}

bool CCurvePainter::reachesDirect(QPoint a, QPoint b) const
{
    const int nReach = nWidePen / 2 + 2;
    return std::max(a.x(), b.x()) + nReach >= rcDirect.left() && std::min(a.x(), b.x()) - nReach <= rcDirect.right() &&
           std::max(a.y(), b.y()) + nReach >= rcDirect.top() && std::min(a.y(), b.y()) - nReach <= rcDirect.bottom();
}

template <class OnStretch>
bool CCurvePainter::forWideSegment(QPoint a, QPoint b, OnStretch&& onStretch)
{
    const int nDx = b.x() - a.x();
    const int nDy = b.y() - a.y();
    if (!CWideLineCache::servesOffset(nDx, nDy))
        return false;
    // Nothing of a segment whose pen cannot reach the pixels that may be written.
    if (!reachesDirect(a, b))
        return true;
    for (const CWideLineCache::ColumnRun& run : pLineCache->shape(nWidePen, nDx, nDy)) {
        const int x = a.x() + run.nDx;
        if (x < rcDirect.left() || x > rcDirect.right())
            continue;
        const int nTop = std::max(a.y() + run.nTop, rcDirect.top());
        const int nBottom = std::min(a.y() + run.nBottom, rcDirect.bottom());
        if (nTop <= nBottom)
            onStretch(x, nTop, nBottom);
    }
    return true;
}

bool CCurvePainter::coverWideSegment(QPoint a, QPoint b)
{
    return forWideSegment(a, b, [&](int x, int nTop, int nBottom) {
        const int nColumn = x - rcDirect.left();
        std::vector<CoveredRows>& rows = vecCoverage[static_cast<std::size_t>(nColumn)];
        if (rows.empty())
            vecCoveredColumns.push_back(nColumn);
        // Merged with every stretch it meets or touches, so each pixel is written once.
        for (std::size_t k = 0; k < rows.size();) {
            if (nTop <= rows[k].nBottom + 1 && nBottom >= rows[k].nTop - 1) {
                nTop = std::min(nTop, rows[k].nTop);
                nBottom = std::max(nBottom, rows[k].nBottom);
                rows[k] = rows.back();
                rows.pop_back();
            } else {
                ++k;
            }
        }
        rows.push_back({nTop, nBottom});
    });
}

void CCurvePainter::drawWideSegment(QPoint a, QPoint b)
{
    const QRgb rgb = pPainter->pen().color().rgba();
    const bool bServed = directTarget() != nullptr && forWideSegment(a, b, [&](int x, int nTop, int nBottom) {
                             uchar* pRow = pDirectBits + static_cast<qsizetype>(nTop) * nDirectStride;
                             for (int y = nTop; y <= nBottom; ++y, pRow += nDirectStride)
                                 reinterpret_cast<QRgb*>(pRow)[x] = rgb;
                         });
    if (!bServed)
        pPainter->drawLine(a, b);
}

void CCurvePainter::fillCoverage(const QColor& clr)
{
    // An opaque colour fills every format of directTarget with the same 32-bit value.
    const QRgb rgb = clr.rgba();
    for (const int nColumn : vecCoveredColumns) {
        std::vector<CoveredRows>& rows = vecCoverage[static_cast<std::size_t>(nColumn)];
        const int x = rcDirect.left() + nColumn;
        for (const CoveredRows& stretch : rows) {
            uchar* pRow = pDirectBits + static_cast<qsizetype>(stretch.nTop) * nDirectStride;
            for (int y = stretch.nTop; y <= stretch.nBottom; ++y, pRow += nDirectStride)
                reinterpret_cast<QRgb*>(pRow)[x] = rgb;
        }
        rows.clear();
    }
    vecCoveredColumns.clear();
}

void CCurvePainter::fillSpans(const QColor& clr)
{
    QImage* pTarget = directTarget();
    if (pTarget == nullptr) {
        for (const QRect& span : vecSpans)
            pPainter->fillRect(span, clr);
        return;
    }
    // An opaque colour fills every format of directTarget with the same 32-bit value
    // (0xAARRGGBB, alpha 255, whatever the premultiplication), as fillRect would write it.
    const QRgb rgb = clr.rgba();
    for (const QRect& span : vecSpans) {
        const int x = span.x();
        if (x < rcDirect.left() || x > rcDirect.right())
            continue;
        const int nTop = std::max(span.top(), rcDirect.top());
        const int nBottom = std::min(span.bottom(), rcDirect.bottom());
        if (nTop > nBottom)
            continue;
        uchar* pRow = pDirectBits + static_cast<qsizetype>(nTop) * nDirectStride;
        for (int y = nTop; y <= nBottom; ++y, pRow += nDirectStride)
            reinterpret_cast<QRgb*>(pRow)[x] = rgb;
    }
}

void CCurvePainter::drawMarker(const CRecord& record, int nCurve, int x, int y)
{
    const auto k = static_cast<std::size_t>(nCurve);
    const int nStyle = record.pMarkerStyle[k];
    const int nSize = record.pMarkerSize[k];
    if (nStyle < 1 || nStyle > 6)
        return;
    if (pPainter->testRenderHint(QPainter::Antialiasing) || nSize < 0 || nSize > 64) {
        drawCurveMarker(*pPainter, nStyle, x, y, nSize, record.pMarkerBorder[k], record.pMarkerBackground[k]);
        return;
    }
    // An aliased marker is made of whole opaque pixels at integer offsets from its centre, so
    // a sprite drawn once and copied gives the same pixels as drawing it at every point.
    const auto key = std::make_tuple(nStyle, nSize, record.pMarkerBorder[k], record.pMarkerBackground[k]);
    auto it = sprites.find(key);
    if (it == sprites.end()) {
        const int nSide = 2 * nSize + 3;
        MarkerSprite sprite;
        sprite.image = QImage(nSide, nSide, QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        QPainter spritePainter(&sprite.image);
        drawCurveMarker(spritePainter, nStyle, nSize + 1, nSize + 1, nSize, record.pMarkerBorder[k],
                        record.pMarkerBackground[k]);
        spritePainter.end();
        for (int sy = 0; sy < nSide; ++sy) {
            for (int sx = 0; sx < nSide; ++sx) {
                const QRgb rgb = sprite.image.pixel(sx, sy);
                if (qAlpha(rgb) == 255)
                    sprite.opaque.push_back({QPoint(sx - nSize - 1, sy - nSize - 1), rgb});
            }
        }
        it = sprites.emplace(key, std::move(sprite)).first;
    }
    if (directTarget() != nullptr) {
        for (const auto& [ptOffset, rgb] : it->second.opaque) {
            const int px = x + ptOffset.x();
            const int py = y + ptOffset.y();
            if (rcDirect.contains(px, py))
                reinterpret_cast<QRgb*>(pDirectBits + static_cast<qsizetype>(py) * nDirectStride)[px] = rgb;
        }
        return;
    }
    pPainter->drawImage(x - nSize - 1, y - nSize - 1, it->second.image);
}

QImage* CCurvePainter::directTarget()
{
    // Opaque pixels may be written straight into an image of 32-bit pixels while the painter
    // draws on it untransformed and over, within a rectangular clip (the raster engine writes
    // immediately, so the order of drawing is kept); anything else goes through the painter.
    // The clip is read once: it must stay as it was when the curves began.
    if (!bDirectChecked) {
        bDirectChecked = true;
        QPaintDevice* pDevice = pPainter->device();
        if (pDevice != nullptr && pDevice->devType() == QInternal::Image) {
            auto* pImage = static_cast<QImage*>(pDevice);
            const QImage::Format eFormat = pImage->format();
            const bool bFormat = eFormat == QImage::Format_ARGB32_Premultiplied || eFormat == QImage::Format_ARGB32 ||
                                 eFormat == QImage::Format_RGB32;
            QRect rcAllowed = pImage->rect();
            bool bRectangular = true;
            bClipAtCheck = pPainter->hasClipping();
            if (bClipAtCheck) {
                const QRegion clip = pPainter->clipRegion();
                bRectangular = clip.rectCount() <= 1;
                rcAllowed &= clip.boundingRect();
            }
            if (bFormat && bRectangular && pImage->isDetached() && pImage->devicePixelRatio() == 1.0 &&
                pPainter->paintEngine() != nullptr && pPainter->paintEngine()->type() == QPaintEngine::Raster) {
                // bits() once: every non-const scan line access would check for a detach.
                pDirect = pImage;
                pDirectBits = pImage->bits();
                nDirectStride = pImage->bytesPerLine();
                rcDirect = rcAllowed;
            }
        }
    }
    if (pDirect == nullptr || pPainter->hasClipping() != bClipAtCheck || !pPainter->deviceTransform().isIdentity() ||
        pPainter->compositionMode() != QPainter::CompositionMode_SourceOver || pPainter->opacity() < 1.0)
        return nullptr;
    return pDirect;
}
