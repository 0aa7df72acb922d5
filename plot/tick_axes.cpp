#include "plot/tick_axes.h"

#include "platform/tickfit/nice_label.h"
#include "platform/tickfit/tickfit.h"
#include "plot/graph_axes.h"
#include "plot/plot_frame.h"
#include "plot/plot_geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr COLORREF kLinearGridColor = 0x868686;
constexpr COLORREF kDecadeColor = 0x969696;
constexpr COLORREF kMinorColor = 0xAAAAAA;
// A logarithmic axis spans at most a few dozen decades: a walk that is longer has met a
// rounding fault and stops.
constexpr int kMaxLogTicks = 400;

QPen gridPen(COLORREF clr, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QColor(redOf(clr), greenOf(clr), blueOf(clr)), 1, style);
}

// Text whose top edge lies at yTop, starting (Qt::AlignLeft), ending (AlignRight) or centred
// (AlignHCenter) at x.
void drawLabel(QPainter& painter, int x, int yTop, Qt::Alignment nAlign, const QString& strText)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int nWidth = metrics.horizontalAdvance(strText);
    int nLeft = x;
    if (nAlign & Qt::AlignRight)
        nLeft = x - nWidth;
    else if (nAlign & Qt::AlignHCenter)
        nLeft = x - nWidth / 2;
    painter.drawText(nLeft, yTop + metrics.ascent(), strText);
}

} // namespace

void TickAxis::compute(double dMin, double dMax, int nMinTicks, int nMaxTicks)
{
    bNoData = !std::isfinite(dMin) || !std::isfinite(dMax) || dMin == 99999.0 || dMin > dMax;
    NiceScale(&dMin, &dMax, &nMinTicks, &nMaxTicks, &nFirst, &nLast, &dStep);
    NiceFormat(&nFirst, &nLast, &dStep, &nExponent, &nLabelWidth, &nDecimals, &nNotation);
    dFactor = niceFactor(nExponent);
    nCount = nLast - nFirst;
}

QString TickAxis::label(int k) const
{
    return QString::fromStdString(niceLabel(value(k), nExponent, nDecimals));
}

void TickAxes::compute(double dXMin, double dXMax, double dYMin, double dYMax)
{
    x.compute(dXMin, dXMax, kXMinTicks, kXMaxTicks);
    y.compute(dYMin, dYMax, kYMinTicks, kYMaxTicks);
}

GridLayout TickAxes::drawGrid(QPainter& painter, int nLabelWidth, const QRect& rcClient, LogScale* pXScale) const
{
    const QPen penBefore = painter.pen();
    const int nWidth = rcClient.width() - (nLabelWidth + 10);
    const int nHeight = rcClient.height() - 20;
    // Axes that were never computed have no intervals; one keeps the divisions finite.
    const int nCountX = std::max(1, x.nCount);
    const int nCountY = std::max(1, y.nCount);
    GridLayout layout;
    layout.nStepX = nWidth / nCountX;
    layout.nStepY = nHeight / nCountY;
    layout.nLeft = nLabelWidth + 5;
    const int nTop = 5;
    layout.nBottom = nCountY * layout.nStepY + nTop;
    const int nLeft = layout.nLeft;
    const int nBottom = layout.nBottom;

    painter.setPen(gridPen(kLinearGridColor));
    if (pXScale == nullptr) {
        for (int k = x.nFirst, j = 0; k <= x.nLast; ++k, ++j) {
            const int nX = nLeft + j * layout.nStepX;
            painter.drawLine(nX, nTop, nX, nBottom);
            const Qt::Alignment nAlign =
                k == x.nFirst ? Qt::AlignLeft : (k == x.nLast ? Qt::AlignRight : Qt::AlignHCenter);
            drawLabel(painter, nX, nHeight + 5, nAlign, x.label(k));
        }
    } else {
        float fLower = 0.1f;
        float fUpper = 10.0f;
        float fStep = 0.1f;
        if (x.bNoData)
            graphLogAxisBounds(0.1f, 10.0f, fLower, fUpper, fStep);
        else
            graphLogAxisBounds(static_cast<float>(x.nFirst * x.dStep), static_cast<float>((x.nLast - 1) * x.dStep),
                               fLower, fUpper, fStep);
        const float fFirst = static_cast<float>(x.nFirst * x.dStep);
        for (int n = 0; fLower > fFirst && fFirst > LogScale::kFloatEpsilon && n < kMaxLogTicks; ++n) {
            fLower /= 10.0f;
            fStep /= 10.0f;
        }
        const int nLength = rcClient.width() - (nLeft + 5);
        const LogScale scale(std::log10(fUpper) - std::log10(fLower), nLength, 0);
        *pXScale = LogScale(scale.fDecades, nLength, scale.toPixel(fLower));
        const QPen penDecade = gridPen(kDecadeColor);
        const QPen penMinor = gridPen(kMinorColor, Qt::DotLine);
        painter.setPen(penDecade);
        drawLabel(painter, nLeft, nHeight + 5, Qt::AlignHCenter, formatTickLabel(QStringLiteral("%g"), fLower));
        painter.drawLine(nLeft, nBottom, nLeft, nTop);
        float v = fLower;
        for (int n = 0; v + fStep / 10.0f < fUpper && n < kMaxLogTicks; ++n) {
            v += fStep;
            const int nX = nLeft + pXScale->toPixel(v);
            if (v + fStep / 10.0f >= fStep * 10.0f) {
                fStep *= 10.0f;
                painter.setPen(penDecade);
                drawLabel(painter, nX, nHeight + 5, Qt::AlignHCenter, formatTickLabel(QStringLiteral("%g"), v));
            } else {
                painter.setPen(penMinor);
            }
            painter.drawLine(nX, nBottom, nX, nTop);
        }
        painter.setPen(gridPen(kLinearGridColor));
    }

    const QFontMetrics metrics = painter.fontMetrics();
    const int nRight = nLeft + nCountX * layout.nStepX;
    const int nLabelRight = nLeft - 5;
    for (int k = y.nLast, j = 0; k >= y.nFirst; --k, ++j) {
        const int nY = nTop + j * layout.nStepY;
        painter.drawLine(nLeft, nY, nRight, nY);
        // Only the ends and zero are labelled: the bottom label stands on the line, the top one
        // hangs from it, zero sits on its baseline.
        if (k == y.nFirst)
            drawLabel(painter, nLabelRight, nY + 3 - metrics.height(), Qt::AlignRight, ordinateTickLabel(y, k));
        else if (k == y.nLast)
            drawLabel(painter, nLabelRight, nY - 3, Qt::AlignRight, ordinateTickLabel(y, k));
        else if (std::fabs(y.value(k)) <= DBL_EPSILON)
            drawLabel(painter, nLabelRight, nY + 5 - metrics.ascent(), Qt::AlignRight, ordinateTickLabel(y, k));
    }
    painter.setPen(penBefore);
    return layout;
}
