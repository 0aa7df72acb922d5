#include "plot/wide_line_cache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::uint64_t shapeKey(int nWidth, int nDx, int nDy)
{
    // Offsets within +-kMaxDy and widths up to kMaxWidth fit 16 bits each.
    const auto uDx = static_cast<std::uint16_t>(static_cast<std::int16_t>(nDx));
    const auto uDy = static_cast<std::uint16_t>(static_cast<std::int16_t>(nDy));
    return (static_cast<std::uint64_t>(nWidth) << 32) | (static_cast<std::uint64_t>(uDx) << 16) | uDy;
}

} // namespace

bool CWideLineCache::serves(const QPen& pen)
{
    const double dWidth = pen.widthF();
    return pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin &&
           !pen.isCosmetic() && dWidth >= 2.0 && dWidth <= kMaxWidth && dWidth == std::floor(dWidth);
}

const CWideLineCache::Shape& CWideLineCache::shape(int nWidth, int nDx, int nDy)
{
    const std::uint64_t uKey = shapeKey(nWidth, nDx, nDy);
    if (const auto it = shapes.find(uKey); it != shapes.end())
        return it->second;
    Shape runs = render(nWidth, nDx, nDy);
    if (nRuns + runs.size() > kMaxRuns) {
        shapes.clear();
        nRuns = 0;
    }
    nRuns += runs.size();
    return shapes.emplace(uKey, std::move(runs)).first->second;
}

CWideLineCache::Shape CWideLineCache::render(int nWidth, int nDx, int nDy)
{
    // The segment is stroked into a scratch image with room for its caps on every side, as the
    // curve pen strokes it (colour does not change which pixels an aliased pen covers).
    const int nMargin = nWidth / 2 + 3;
    const int nX0 = nMargin + std::max(0, -nDx);
    const int nY0 = nMargin + std::max(0, -nDy);
    const int nImageWidth = std::abs(nDx) + 2 * nMargin + 1;
    const int nImageHeight = std::abs(nDy) + 2 * nMargin + 1;
    if (scratch.width() < nImageWidth || scratch.height() < nImageHeight)
        scratch = QImage(std::max(nImageWidth, scratch.width()), std::max(nImageHeight, scratch.height()),
                         QImage::Format_ARGB32_Premultiplied);
    const QRect rcUsed(0, 0, nImageWidth, nImageHeight);
    {
        QPainter painter(&scratch);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rcUsed, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), nWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(nX0, nY0, nX0 + nDx, nY0 + nDy);
    }
    // Column by column; a covered stretch of a column is one run (a round-capped segment is
    // convex, so each column holds one stretch, but nothing here relies on it).
    Shape runs;
    const uchar* pBits = scratch.constBits();
    const qsizetype nStride = scratch.bytesPerLine();
    for (int x = 0; x < nImageWidth; ++x) {
        int nStart = -1;
        for (int y = 0; y <= nImageHeight; ++y) {
            const bool bCovered =
                y < nImageHeight && qAlpha(reinterpret_cast<const QRgb*>(pBits + static_cast<qsizetype>(y) * nStride)[x]) != 0;
            if (bCovered && nStart < 0) {
                nStart = y;
            } else if (!bCovered && nStart >= 0) {
                runs.push_back({static_cast<std::int16_t>(x - nX0), static_cast<std::int16_t>(nStart - nY0),
                                static_cast<std::int16_t>(y - 1 - nY0)});
                nStart = -1;
            }
        }
    }
    return runs;
}
