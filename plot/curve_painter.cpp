#include "plot/curve_painter.h"

#include "plot/curve_pen.h"
#include "plot/plot_point_index.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>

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

CCurvePainter::CCurvePainter(QPainter& painter, const CPlotGeometry& geometry, CPlotPointIndex* pIndex)
    : pPainter(&painter), pGeometry(&geometry), pIndex(pIndex), nWidth(geometry.input().nWidth),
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

void CCurvePainter::drawCurve(const CRecord& record, int nCurve, bool bFirstMarker, bool bLaterMarkers)
{
    const QPen previousPen = pPainter->pen();
    const CCurvePen curvePen(*pPainter, &record, nCurve);
    if (usablePointCount(record, nCurve) > 0) {
        indexCurve(record, nCurve);
        const bool bActive = record.pActive[static_cast<std::size_t>(nCurve)] != 0;
        const bool bMarkers = bActive && curvePen.hasMarker();
        const auto k = static_cast<std::size_t>(nCurve);
        // Line and marker of one opaque colour on an aliased painter: the picture is the union
        // of their pixels, whatever the order, so the line may take its fast path and the
        // markers follow it.
        const bool bOneColour = record.pLineColor[k] == record.pMarkerBorder[k] &&
                                record.pLineColor[k] == record.pMarkerBackground[k] &&
                                !pPainter->testRenderHint(QPainter::Antialiasing) &&
                                pPainter->pen().color().alpha() == 255;
        if (bMarkers && bLaterMarkers && !bOneColour) {
            drawWithMarkers(record, nCurve, bFirstMarker);
        } else if (bMarkers && bLaterMarkers) {
            const QPen& pen = curvePen.pen();
            if (pen.style() == Qt::SolidLine && pen.widthF() <= 1.0) {
                startMarkers();
                drawColumns(record, nCurve,
                            [&](int i, int px, int py) { markPoint(record, nCurve, bFirstMarker, i, px, py); });
            } else {
                drawPolyline(record, nCurve, false);
                drawMarkersOnly(record, nCurve, bFirstMarker);
            }
        } else {
            // The first point's marker comes before the line, which is drawn over it.
            if (bMarkers && bFirstMarker) {
                int px = 0;
                int py = 0;
                const auto k = static_cast<std::size_t>(nCurve);
                if (pGeometry->mapX(record.ppX[k][0], px) && pGeometry->mapY(record.ppY[k][0], py))
                    drawMarker(record, nCurve, px, py);
            }
            const QPen& pen = curvePen.pen();
            const bool bThinSolid = pen.style() == Qt::SolidLine && pen.widthF() <= 1.0;
            drawPolyline(record, nCurve, bThinSolid);
        }
    }
    pPainter->setPen(previousPen);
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

void CCurvePainter::drawWithMarkers(const CRecord& record, int nCurve, bool bFirstMarker)
{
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
        pPainter->drawLine(ptCurrent, pt);
        ptCurrent = pt;
        bMarkerAtCurrent = false;
        if (px > 0 && px < nWidth && py > 0 && py < nHeight) {
            drawMarker(record, nCurve, px, py);
            bMarkerAtCurrent = true;
        }
    });
}

void CCurvePainter::drawMarkersOnly(const CRecord& record, int nCurve, bool bFirstMarker)
{
    startMarkers();
    walkCurvePoints(*pGeometry, record, nCurve,
                    [&](int i, int px, int py, bool) { markPoint(record, nCurve, bFirstMarker, i, px, py); });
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

void CCurvePainter::drawPolyline(const CRecord& record, int nCurve, bool bDecimate)
{
    std::vector<QPoint>& line = vecPolyline;
    line.clear();
    auto flushLine = [&] {
        if (line.size() >= 2)
            pPainter->drawPolyline(line.data(), static_cast<int>(line.size()));
        line.clear();
    };
    auto append = [&](QPoint pt) {
        if (line.empty() || line.back() != pt)
            line.push_back(pt);
    };
    if (!bDecimate) {
        walkCurvePoints(*pGeometry, record, nCurve, [&](int, int px, int py, bool bStartsRun) {
            if (bStartsRun)
                flushLine();
            line.emplace_back(px, py);
        });
        flushLine();
        return;
    }
    if (!pPainter->testRenderHint(QPainter::Antialiasing) && pPainter->pen().color().alpha() == 255) {
        drawColumns(record, nCurve, [](int, int, int) {});
        return;
    }
    // One pixel column at a time: its first, lowest, highest and last point.
    walkCurveColumns(*pGeometry, record, nCurve,
                     [&](const PixelColumn& column) {
                         append({column.nX, column.nFirstY});
                         append({column.nX, column.nLowY});
                         append({column.nX, column.nHighY});
                         append({column.nX, column.nLastY});
                     },
                     flushLine);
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
    const int nImageWidth = pTarget->width();
    const int nImageHeight = pTarget->height();
    for (const QRect& span : vecSpans) {
        const int x = span.x();
        if (x < 0 || x >= nImageWidth)
            continue;
        const int nTop = std::max(span.top(), 0);
        const int nBottom = std::min(span.bottom(), nImageHeight - 1);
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
    if (QImage* pTarget = directTarget()) {
        const int nImageWidth = pTarget->width();
        const int nImageHeight = pTarget->height();
        for (const auto& [ptOffset, rgb] : it->second.opaque) {
            const int px = x + ptOffset.x();
            const int py = y + ptOffset.y();
            if (px >= 0 && py >= 0 && px < nImageWidth && py < nImageHeight)
                reinterpret_cast<QRgb*>(pDirectBits + static_cast<qsizetype>(py) * nDirectStride)[px] = rgb;
        }
        return;
    }
    pPainter->drawImage(x - nSize - 1, y - nSize - 1, it->second.image);
}

QImage* CCurvePainter::directTarget()
{
    // Opaque pixels may be written straight into an image of 32-bit pixels while the painter
    // draws on it unclipped, untransformed and over (the raster engine writes immediately, so
    // the order of drawing is kept); anything else goes through the painter.
    if (!bDirectChecked) {
        bDirectChecked = true;
        QPaintDevice* pDevice = pPainter->device();
        if (pDevice != nullptr && pDevice->devType() == QInternal::Image) {
            auto* pImage = static_cast<QImage*>(pDevice);
            const QImage::Format eFormat = pImage->format();
            const bool bFormat = eFormat == QImage::Format_ARGB32_Premultiplied || eFormat == QImage::Format_ARGB32 ||
                                 eFormat == QImage::Format_RGB32;
            if (bFormat && pImage->isDetached() && pImage->devicePixelRatio() == 1.0 &&
                pPainter->paintEngine() != nullptr && pPainter->paintEngine()->type() == QPaintEngine::Raster) {
                // bits() once: every non-const scan line access would check for a detach.
                pDirect = pImage;
                pDirectBits = pImage->bits();
                nDirectStride = pImage->bytesPerLine();
            }
        }
    }
    if (pDirect == nullptr || pPainter->hasClipping() || !pPainter->deviceTransform().isIdentity() ||
        pPainter->compositionMode() != QPainter::CompositionMode_SourceOver || pPainter->opacity() < 1.0)
        return nullptr;
    return pDirect;
}
