#include "plot/plot_tick_labels.h"

#include "plot/axis_font_scope.h"
#include "plot/plot_geometry.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// No walk over a logarithmic axis takes more ticks than this (nine per decade over the widest
// range any unit shows is far below it).
constexpr int kTickLabelsMaxLogTicks = 4000;
// The lower bound of a logarithmic ordinate is labelled with its top 3 px above the axis.
constexpr int kLogLowerLabelFromBottom = 38;
// Ordinate labels stand kOrdinateLabelAboveLine above their line's row when a painter does not
// say otherwise (the decades of a logarithmic ordinate, the lines of a fixed step).
constexpr int kOrdinateLabelAboveLine = 5;

// Labels of a row keep a space apart, so that two numbers never read as one ("0.250.50").
int abscissaLabelGap(const QFontMetrics& metrics)
{
    return std::max(2, metrics.horizontalAdvance(QLatin1Char(' ')));
}

// Labels of a column may touch: the font's line holds the room above and below the digits.
constexpr int kOrdinateLabelGap = 0;

} // namespace

GraphTickLabel tickLabelAt(int x, int y, const QString& strText, const QFontMetrics& metrics)
{
    return {strText, QRect(x, y, metrics.horizontalAdvance(strText), metrics.height())};
}

std::vector<GraphTickLabel> fitAbscissaLabels(std::vector<GraphTickLabel> vecLabels, int nWidth,
                                              const QFontMetrics& metrics)
{
    return fitLabelRow(std::move(vecLabels), 0, nWidth - 2, abscissaLabelGap(metrics));
}

std::vector<GraphTickLabel> fitOrdinateLabels(std::vector<GraphTickLabel> vecLabels, int nHeight,
                                              const QFontMetrics& metrics, const std::vector<QRect>& keepClear,
                                              int nTitleLines)
{
    // Left out before the fit, so that a neighbour of a label the title covers may stand; and
    // after it, for a label the fit moved under the title.
    const auto leaveOutMeeting = [&](std::vector<GraphTickLabel>& vecFrom) {
        std::erase_if(vecFrom, [&](const GraphTickLabel& label) {
            return std::any_of(keepClear.begin(), keepClear.end(),
                               [&](const QRect& rc) { return label.rcText.intersects(rc); });
        });
    };
    leaveOutMeeting(vecLabels);
    std::vector<GraphTickLabel> vecKept =
        fitLabelColumn(std::move(vecLabels), kOrdinateTitleTop + std::max(1, nTitleLines) * metrics.height(),
                       nHeight - 1, kOrdinateLabelGap);
    leaveOutMeeting(vecKept);
    return vecKept;
}

void drawTickLabels(QPainter& painter, const std::vector<GraphTickLabel>& vecLabels, COLORREF clrText)
{
    for (const GraphTickLabel& label : vecLabels)
        drawTextAt(painter, label.rcText.left(), label.rcText.top(), label.strText, clrText);
}

std::vector<GraphTickLabel> linearAxisLabels(const CPlotGeometry& geometry, bool bOrdinate, int nOrdinateLift,
                                             const QFontMetrics& metrics)
{
    const int H = geometry.input().nHeight;
    const int nTicks = bOrdinate ? geometry.nYTicks : geometry.nXTicks;
    const bool bNoData = bOrdinate ? geometry.yHasNoData() : geometry.xHasNoData();
    const double dLo = bOrdinate ? geometry.dYLo : geometry.dXLo;
    const double dStep = bOrdinate ? geometry.dYStep : geometry.dXStep;
    const QStringList texts =
        bNoData ? lineLabelTexts(0.0, nTicks + 1, CPlotGeometry::kNoDataTickValue, QStringLiteral("%.1f"))
                : lineLabelTexts(dLo, nTicks + 1, dStep, bOrdinate ? geometry.strYFormat : geometry.strXFormat);
    std::vector<GraphTickLabel> vecLabels;
    vecLabels.reserve(static_cast<std::size_t>(nTicks) + 1);
    for (int i = 0; i <= nTicks; ++i) {
        const QString& strText = texts[i];
        if (bOrdinate)
            vecLabels.push_back(tickLabelAt(CPlotGeometry::kOrdinateLabelX,
                                            geometry.nBottom - i * geometry.nYSpacing - nOrdinateLift, strText,
                                            metrics));
        else
            vecLabels.push_back(tickLabelAt(geometry.nLeft + i * geometry.nXSpacing - kTickLabelBeforeTick,
                                            H - kAbscissaLabelFromBottom, strText, metrics));
    }
    return vecLabels;
}

void forEachLogTick(const CPlotGeometry& geometry, bool bAbscissa,
                    const std::function<void(double dValue, int nPos, bool bDecade)>& fnTick)
{
    const LogAxisScale& scale = bAbscissa ? geometry.logX : geometry.logY;
    // In double: the bounds of an ordinate shown in cm/sec² may lie beyond the float range.
    double dStep = scale.bounds.dStep;
    double v = scale.bounds.dLower;
    for (int nTick = 0; scale.bounds.dUpper >= v + dStep / 10.0 && nTick < kTickLabelsMaxLogTicks; ++nTick) {
        v += dStep;
        int nPos = 0;
        if (!(bAbscissa ? geometry.mapX(v, nPos) : geometry.mapDisplayY(v, nPos)))
            break;
        const bool bDecade = v + dStep / 10.0 >= 10.0 * dStep;
        if (bDecade)
            dStep *= 10.0;
        fnTick(v, nPos, bDecade);
    }
}

std::vector<GraphTickLabel> logAxisLabels(const CPlotGeometry& geometry, bool bAbscissa, bool bOneDigitDecades,
                                          const QFontMetrics& metrics)
{
    const int H = geometry.input().nHeight;
    const bool bNoData = bAbscissa ? geometry.xHasNoData() : geometry.yHasNoData();
    // Abscissa labels stand below the vertical lines, ordinate labels at the left edge above
    // the horizontal ones.
    const auto labelAt = [&](int nPos, const QString& strText) {
        return bAbscissa ? tickLabelAt(nPos - kTickLabelBeforeTick, H - kAbscissaLabelFromBottom, strText, metrics)
                         : tickLabelAt(CPlotGeometry::kOrdinateLabelX, nPos - kOrdinateLabelAboveLine, strText,
                                       metrics);
    };
    const double dLower = (bAbscissa ? geometry.logX : geometry.logY).bounds.dLower;
    const QString strLower =
        bNoData ? formatTickLabel(QStringLiteral("%.1g"), 0.1) : formatTickLabel(QStringLiteral("%g"), dLower);
    std::vector<GraphTickLabel> vecLabels;
    vecLabels.push_back(bAbscissa ? labelAt(geometry.nLeft, strLower)
                                  : tickLabelAt(CPlotGeometry::kOrdinateLabelX, H - kLogLowerLabelFromBottom,
                                                strLower, metrics));
    double dNoDataDecade = 1.0;
    forEachLogTick(geometry, bAbscissa, [&](double v, int nPos, bool bDecade) {
        if (!bDecade)
            return;
        // Without data the log-log abscissa prints its decades with one significant digit
        // ("1e+01"), every other logarithmic axis with "%g" ("10").
        vecLabels.push_back(labelAt(nPos, bNoData ? formatTickLabel(bOneDigitDecades ? QStringLiteral("%.1g")
                                                                                     : QStringLiteral("%g"),
                                                                    dNoDataDecade)
                                                  : formatTickLabel(QStringLiteral("%g"), v)));
        dNoDataDecade *= 10.0;
    });
    if (vecLabels.size() >= 2) {
        const QRect& rcLower = vecLabels[0].rcText;
        const QRect& rcDecade = vecLabels[1].rcText;
        const bool bCovered = bAbscissa ? rcDecade.left() < rcLower.right() + 1 + abscissaLabelGap(metrics)
                                        : rcDecade.bottom() + kOrdinateLabelGap >= rcLower.top();
        if (bCovered)
            vecLabels.erase(vecLabels.begin());
    }
    return vecLabels;
}
