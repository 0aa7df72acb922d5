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
#include <utility>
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
        const bool bMinorLines = logMinorLinesFit(axis.scale.fDecades, axis.scale.nLength);
        axis.forEachTick(false, [&](float v, bool bDecade) {
            if (!bDecade && !bMinorLines)
                return;
            const int nX = nLeft + axis.scale.toPixel(v);
            painter.setPen(bDecade ? penDecade : penMinor);
            painter.drawLine(nX, nBottom, nX, nTop);
        });
        // Centred under their decades; the last one, which stands at the control's right edge
        // when the axis ends on a decade, is moved inside rather than cut ("100" would read "10").
        // The first keeps a space from the ordinate's lowest label, which ends 5 px left of the
        // axis, where that reaches down into the labels' row (a grid that fills the height):
        // "0.1" ran into "-60".
        const QFontMetrics metrics = painter.fontMetrics();
        const int nLowestLabelBottom = nBottom + 3;
        const int nLeftEdge = nLowestLabelBottom >= nHeight + 5
                                  ? nLeft - 5 + std::max(2, metrics.horizontalAdvance(QLatin1Char(' ')))
                                  : rcClient.x();
        const int nRightEdge = rcClient.x() + rcClient.width() - 1 - kTickAxesLabelEdgeMargin;
        for (const GraphTickLabel& label : logAbscissaLabels(axis, false, metrics, nLeft, Qt::AlignHCenter,
                                                             nHeight + 5, nLeftEdge, nRightEdge))
            drawLabel(painter, label.rcText.left(), label.rcText.top(), Qt::AlignLeft, label.strText);
        painter.setPen(graphPen(kLinearGridColor));
    }

    const QFontMetrics metrics = painter.fontMetrics();
    const int nRight = nLeft + nCountX * layout.nStepX;
    const int nLabelRight = nLeft - 5;
    // Only the ends and zero are labelled, right-aligned left of the axis: the bottom label
    // stands on its line, the top one hangs from it, zero sits on its baseline.
    const auto labelAt = [&](int k, int nTextTop) {
        const QString strText = ordinateTickLabel(y, k);
        const int nTextWidth = metrics.horizontalAdvance(strText);
        return GraphTickLabel{strText, QRect(nLabelRight - nTextWidth, nTextTop, nTextWidth, metrics.height())};
    };
    std::vector<GraphTickLabel> vecEnds;
    std::vector<GraphTickLabel> vecZero;
    for (int k = y.nLast, j = 0; k >= y.nFirst; --k, ++j) {
        const int nY = nTop + j * layout.nStepY;
        painter.drawLine(nLeft, nY, nRight, nY);
        if (k == y.nFirst)
            vecEnds.insert(vecEnds.begin(), labelAt(k, nY + 3 - metrics.height()));
        else if (k == y.nLast)
            vecEnds.push_back(labelAt(k, nY - 3));
        else if (std::fabs(y.value(k)) <= DBL_EPSILON)
            vecZero.push_back(labelAt(k, nY + 5 - metrics.ascent()));
    }
    // In a low plot the labels would run into each other: the ends are kept first (the lower one
    // always), and zero only where it stands clear of both.
    const int nBottomEdge = rcClient.y() + rcClient.height() - 1;
    std::vector<GraphTickLabel> vecLabels = fitLabelColumn(vecEnds, rcClient.y(), nBottomEdge, 1);
    if (!vecZero.empty() && vecEnds.size() == 2) {
        std::vector<GraphTickLabel> vecWithZero =
            fitLabelColumn({vecEnds.front(), vecZero.front(), vecEnds.back()}, rcClient.y(), nBottomEdge, 1);
        if (vecWithZero.size() == 3)
            vecLabels = std::move(vecWithZero);
    }
    for (const GraphTickLabel& label : vecLabels)
        drawLabel(painter, label.rcText.left(), label.rcText.top(), Qt::AlignLeft, label.strText);
    painter.setPen(penBefore);
    return layout;
}
