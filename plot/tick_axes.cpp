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
#include <vector>

namespace {

// The time-history grid's lines are a shade darker than the spectrum style's.
constexpr COLORREF kLinearGridColor = 0x868686;

// The tick labels keep the text colour of a fresh image, black: the grid's grey pen is for the
// lines only.
constexpr COLORREF kTickLabelColor = 0x000000;

// Pixels a label keeps from the control's right edge, so that no stroke of its last character
// is lost.
constexpr int kTickAxesLabelEdgeMargin = 1;

// Text whose top edge lies at yTop, starting (Qt::AlignLeft), ending (AlignRight) or centred
// (AlignHCenter) at x, in the label colour; the painter's pen is left as it was.
void drawLabel(QPainter& painter, int x, int yTop, Qt::Alignment nAlign, const QString& strText)
{
    const QPen penLines = painter.pen();
    painter.setPen(graphPen(kTickLabelColor));
    const QFontMetrics metrics = painter.fontMetrics();
    const int nWidth = metrics.horizontalAdvance(strText);
    int nLeft = x;
    if (nAlign & Qt::AlignRight)
        nLeft = x - nWidth;
    else if (nAlign & Qt::AlignHCenter)
        nLeft = x - nWidth / 2;
    painter.drawText(nLeft, yTop + metrics.ascent(), strText);
    painter.setPen(penLines);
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

std::vector<bool> TickAxes::abscissaLabelsThatFit(const QFontMetrics& metrics, int nLeft, int nStepX) const
{
    // Where each label of the linear abscissa would stand: the first starts at its tick, the
    // last ends at its tick, the others are centred.
    const int nTicks = std::max(0, x.nLast - x.nFirst + 1);
    std::vector<int> vecFrom(static_cast<std::size_t>(nTicks));
    std::vector<int> vecTo(static_cast<std::size_t>(nTicks));
    for (int j = 0; j < nTicks; ++j) {
        const int k = x.nFirst + j;
        const int nX = nLeft + j * nStepX;
        const int nWidth = metrics.horizontalAdvance(x.label(k));
        const int nFrom = k == x.nFirst ? nX : (k == x.nLast ? nX - nWidth : nX - nWidth / 2);
        vecFrom[static_cast<std::size_t>(j)] = nFrom;
        vecTo[static_cast<std::size_t>(j)] = nFrom + nWidth;
    }
    // In a narrow plot the labels would run into each other: a label is left out when it would
    // come closer than a space to the one before it. The ends are always labelled; the last one
    // wins over the label before it.
    const int nGap = std::max(2, metrics.horizontalAdvance(QLatin1Char(' ')));
    std::vector<bool> vecLabelled(static_cast<std::size_t>(nTicks), false);
    int nLastShown = -1;
    for (int j = 0; j < nTicks; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (nLastShown < 0 || vecFrom[u] >= vecTo[static_cast<std::size_t>(nLastShown)] + nGap) {
            vecLabelled[u] = true;
            nLastShown = j;
        } else if (j == nTicks - 1) {
            if (nLastShown > 0)
                vecLabelled[static_cast<std::size_t>(nLastShown)] = false;
            vecLabelled[u] = true;
        }
    }
    return vecLabelled;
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

    painter.setPen(graphPen(kLinearGridColor));
    if (pXScale == nullptr) {
        const std::vector<bool> vecLabelled = abscissaLabelsThatFit(painter.fontMetrics(), nLeft, layout.nStepX);
        for (int k = x.nFirst, j = 0; k <= x.nLast; ++k, ++j) {
            const int nX = nLeft + j * layout.nStepX;
            painter.drawLine(nX, nTop, nX, nBottom);
            const Qt::Alignment nAlign =
                k == x.nFirst ? Qt::AlignLeft : (k == x.nLast ? Qt::AlignRight : Qt::AlignHCenter);
            if (vecLabelled[static_cast<std::size_t>(j)])
                drawLabel(painter, nX, nHeight + 5, nAlign, x.label(k));
        }
    } else {
        const GraphLogAxis axis =
            graphLogAxis(x.bNoData, static_cast<float>(x.nFirst * x.dStep), static_cast<float>((x.nLast - 1) * x.dStep),
                         static_cast<float>(x.nFirst * x.dStep), rcClient.width() - (nLeft + 5));
        *pXScale = axis.scale;
        const QPen penDecade = graphPen(kGraphGridColor);
        const QPen penMinor = graphPen(kGraphMinorColor, Qt::DotLine);
        painter.setPen(penDecade);
        painter.drawLine(nLeft, nBottom, nLeft, nTop);
        axis.forEachTick(false, [&](float v, bool bDecade) {
            const int nX = nLeft + axis.scale.toPixel(v);
            painter.setPen(bDecade ? penDecade : penMinor);
            painter.drawLine(nX, nBottom, nX, nTop);
        });
        // Centred under their decades; the last one, which stands at the control's right edge
        // when the axis ends on a decade, is moved inside rather than cut ("100" would read "10").
        const int nRightEdge = rcClient.x() + rcClient.width() - 1 - kTickAxesLabelEdgeMargin;
        for (const GraphTickLabel& label : logAbscissaLabels(axis, false, painter.fontMetrics(), nLeft,
                                                             Qt::AlignHCenter, nHeight + 5, rcClient.x(), nRightEdge))
            drawLabel(painter, label.rcText.left(), label.rcText.top(), Qt::AlignLeft, label.strText);
        painter.setPen(graphPen(kLinearGridColor));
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
