#include "plot/graph_axes.h"

#include "core/nice_range.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "generation/generation_session.h"
#include "plot/graphic_ctrl.h"
#include "plot/plot_geometry.h"
#include "plot/tick_axes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Steps of the walks over the decades of graphLogAxisBounds: every positive float lies within
// 46 decades below 1 and 39 above.
constexpr int kGraphDecadeWalk = 50;
// A logarithmic axis spans a few dozen decades at most: a longer walk has met a rounding fault.
constexpr int kGraphAxesMaxLogTicks = 400;

std::atomic<GraphDocumentLookup> documentLookup{nullptr};

void widen(CurveBounds& bounds, const GraphCurveSet* pSet, bool& bAny)
{
    if (pSet == nullptr || pSet->pCurves == nullptr)
        return;
    for (int c = 0; c < pSet->nCurves; ++c) {
        const GraphCurve& curve = pSet->pCurves[c];
        if (curve.pX == nullptr || curve.pY == nullptr)
            continue;
        for (int i = 0; i < curve.nCount; ++i) {
            bounds.xMin = std::min(bounds.xMin, static_cast<double>(curve.pX[i]));
            bounds.xMax = std::max(bounds.xMax, static_cast<double>(curve.pX[i]));
            bounds.yMin = std::min(bounds.yMin, static_cast<double>(curve.pY[i]));
            bounds.yMax = std::max(bounds.yMax, static_cast<double>(curve.pY[i]));
            bAny = true;
        }
    }
}

} // namespace

CurveBounds curveSetBounds(const GraphCurveSet* pFirst, const GraphCurveSet* pSecond)
{
    CurveBounds bounds{9e99, -9e99, 9e99, -9e99};
    bool bAny = false;
    widen(bounds, pFirst, bAny);
    widen(bounds, pSecond, bAny);
    return bAny ? bounds : CurveBounds{};
}

CurveBounds envelopePlotBounds(CurveBounds envelope)
{
    if (envelope.yMin == envelope.yMax && std::fabs(envelope.yMin - 1.0) < DBL_EPSILON) {
        envelope.yMin = 0.0;
        envelope.yMax = 1.1;
    }
    return envelope;
}

CurveBounds shownOrdinateBounds(CurveBounds bounds, double dFactor)
{
    if (hasNoData(bounds.xMin) || hasNoData(bounds.yMin))
        return bounds;
    bounds.yMin *= dFactor;
    bounds.yMax *= dFactor;
    return bounds;
}

CurveBounds residualBounds(const GraphCurveSet* pSet, unsigned uTimeLimit)
{
    CurveBounds bounds = curveSetBounds(pSet, nullptr);
    const bool bEmpty = hasNoData(bounds.xMin);
    // The time axis is often logarithmic: it starts just above 1 s.
    bounds.xMax = std::max(bEmpty ? 0.0 : bounds.xMax, static_cast<double>(uTimeLimit));
    bounds.xMin = 1.01;
    bounds.yMin = 0.0;
    if (bEmpty) {
        bounds.yMax = 1.0;
    } else {
        // At least 1: a residual at or below 0.1 would otherwise leave an empty range.
        const double dWhole = std::trunc(bounds.yMax);
        bounds.yMax = std::max(1.0, bounds.yMax - dWhole > 0.1 ? dWhole + 1.0 : dWhole);
    }
    return bounds;
}

int residualTickCount(double dMin, double dMax, int nPixels)
{
    CNiceRange::roundRange(dMin, dMax, 1.05);
    const double dUnits = std::trunc(dMax - dMin);
    const int nMost = std::max(1, nPixels);
    if (!(dUnits >= 1.0))
        return 1;
    return dUnits < static_cast<double>(nMost) ? static_cast<int>(dUnits) : nMost;
}

void graphLogAxisBounds(float fLo, float fHi, float& fLower, float& fUpper, float& fStep)
{
    const LogAxisBounds bounds = logAxisBoundsWithin(fLo, fHi, kGraphDecadeWalk);
    // Computed in single precision: each bound is a float.
    fLower = static_cast<float>(bounds.dLower);
    fUpper = static_cast<float>(bounds.dUpper);
    fStep = static_cast<float>(bounds.dStep);
}

QPen graphPen(COLORREF clr, Qt::PenStyle style)
{
    return QPen(QColor(redOf(clr), greenOf(clr), blueOf(clr)), 1, style);
}

void GraphLogAxis::forEachTick(bool bToUpper, const std::function<void(float fValue, bool bDecade)>& fnTick) const
{
    // The walk adds the step, which grows tenfold at each decade; the tick is the multiple of
    // the decade it has reached, formed afresh in double, so that a label reads its decade
    // exactly however many decades the walk has passed ("1e-05", not "9.99999e-06" after a
    // dozen decades of float sums).
    float v = fLower;
    float fTickStep = fStep;
    double dDecade = fStep;
    for (int n = 0; n < kGraphAxesMaxLogTicks; ++n) {
        const float fNext = v + fTickStep / 10.0f;
        if (bToUpper ? fNext > fUpper : fNext >= fUpper)
            break;
        v += fTickStep;
        const bool bDecade = v + fTickStep / 10.0f >= fTickStep * 10.0f;
        const double dMultiple = std::nearbyint(static_cast<double>(v) / dDecade);
        const auto fTick = static_cast<float>(dMultiple * dDecade);
        if (bDecade) {
            fTickStep *= 10.0f;
            dDecade = std::pow(10.0, std::round(std::log10(dDecade)) + 1.0);
        }
        fnTick(fTick, bDecade);
    }
}

GraphLogAxis graphLogAxis(bool bNoData, float fLo, float fHi, float fDataMin, int nLength)
{
    GraphLogAxis axis;
    if (bNoData)
        graphLogAxisBounds(0.1f, 10.0f, axis.fLower, axis.fUpper, axis.fStep);
    else
        graphLogAxisBounds(fLo, fHi, axis.fLower, axis.fUpper, axis.fStep);
    // Rounding may have lifted the lower bound above the data (a range rounded down to 0 starts
    // at 0.1 or 0.01): start as many decades lower as hold the smallest value, however small.
    for (int n = 0; !bNoData && axis.fLower > fDataMin && fDataMin > 0.0f && n < kGraphAxesMaxLogTicks; ++n) {
        axis.fLower /= 10.0f;
        axis.fStep /= 10.0f;
    }
    const LogScale unshifted(std::log10(axis.fUpper) - std::log10(axis.fLower), nLength, 0);
    axis.scale = LogScale(unshifted.fDecades, nLength, unshifted.toPixel(axis.fLower));
    return axis;
}

std::vector<GraphTickLabel> fitLabelRow(std::vector<GraphTickLabel> vecLabels, int nLeftEdge, int nRightEdge,
                                        int nGap)
{
    std::vector<GraphTickLabel> vecKept;
    vecKept.reserve(vecLabels.size());
    for (GraphTickLabel& label : vecLabels) {
        // Moved inside, the right edge first: a label wider than the row starts at its left edge.
        QRect& rc = label.rcText;
        if (rc.right() > nRightEdge)
            rc.moveRight(nRightEdge);
        if (rc.left() < nLeftEdge)
            rc.moveLeft(nLeftEdge);
        if (!vecKept.empty() && rc.left() < vecKept.back().rcText.right() + 1 + nGap)
            continue;
        vecKept.push_back(std::move(label));
    }
    return vecKept;
}

std::vector<GraphTickLabel> fitLabelColumn(std::vector<GraphTickLabel> vecLabels, int nTopEdge, int nBottomEdge,
                                           int nGap)
{
    // Read from the bottom up, a column is a row: pixel row y stands at -y, and a label's x and
    // width trade places with its y and height until it comes back.
    for (GraphTickLabel& label : vecLabels) {
        const QRect& rc = label.rcText;
        label.rcText = QRect(-rc.bottom(), rc.x(), rc.height(), rc.width());
    }
    std::vector<GraphTickLabel> vecKept = fitLabelRow(std::move(vecLabels), -nBottomEdge, -nTopEdge, nGap);
    for (GraphTickLabel& label : vecKept) {
        const QRect rc = label.rcText;
        label.rcText = QRect(rc.y(), -rc.right(), rc.height(), rc.width());
    }
    return vecKept;
}

int widestLabel(const std::vector<GraphTickLabel>& vecLabels)
{
    int nWidest = 0;
    for (const GraphTickLabel& label : vecLabels)
        nWidest = std::max(nWidest, label.rcText.width());
    return nWidest;
}

std::vector<GraphTickLabel> logAbscissaLabels(const GraphLogAxis& axis, bool bToUpper, const QFontMetrics& metrics,
                                              int nAnchor, Qt::Alignment nAlign, int nTop, int nLeftEdge,
                                              int nRightEdge)
{
    std::vector<GraphTickLabel> vecLabels;
    const auto place = [&](float fValue, int nPixel) {
        const QString strText = formatTickLabel(QStringLiteral("%g"), fValue);
        const int nWidth = metrics.horizontalAdvance(strText);
        const int x = nAnchor + nPixel;
        const int nLeft = (nAlign & Qt::AlignHCenter) ? x - nWidth / 2 : x;
        vecLabels.push_back({strText, QRect(nLeft, nTop, nWidth, metrics.height())});
    };
    place(axis.fLower, 0);
    axis.forEachTick(bToUpper, [&](float v, bool bDecade) {
        if (bDecade)
            place(v, axis.scale.toPixel(v));
    });
    const int nGap = std::max(2, metrics.horizontalAdvance(QLatin1Char(' ')));
    return fitLabelRow(std::move(vecLabels), nLeftEdge, nRightEdge, nGap);
}

QString shortExponent(QString strLabel)
{
    strLabel.replace(QLatin1String("E+00"), QLatin1String("E+"));
    strLabel.replace(QLatin1String("E+0"), QLatin1String("E+"));
    strLabel.replace(QLatin1String("E-00"), QLatin1String("E-"));
    strLabel.replace(QLatin1String("E-0"), QLatin1String("E-"));
    return strLabel;
}

QString ordinateTickLabel(const TickAxis& axis, int k)
{
    if (axis.nExponent != 0 && std::fabs(axis.value(k)) <= DBL_EPSILON)
        return QStringLiteral("0");
    return axis.label(k);
}

int maxTickLabelWidth(const TickAxis& axis, const QPainter& painter)
{
    const QFontMetrics metrics = painter.fontMetrics();
    int nWidth = 0;
    for (int k = axis.nFirst; k <= axis.nLast; ++k)
        nWidth = std::max(nWidth, metrics.horizontalAdvance(ordinateTickLabel(axis, k)));
    return nWidth;
}

int sharedLabelWidth(const CGenerationSession& session, const QPainter& painter, const double factors[3])
{
    int nWidth = 0;
    const CurveBounds heldBounds[3] = {session.accelerationBounds(), session.velocityBounds(),
                                       session.displacementBounds()};
    for (int q = 0; q < 3; ++q) {
        TickAxes ticks;
        ticks.compute(shownOrdinateBounds(heldBounds[q], factors[q]));
        nWidth = std::max(nWidth, maxTickLabelWidth(ticks.y, painter));
    }
    return nWidth;
}

void setGraphDocumentLookup(GraphDocumentLookup pfnLookup)
{
    documentLookup.store(pfnLookup);
}

QString graphAxisTitle(int nType)
{
    const bool bEnglish = CSettings::instance().languageId() == kLanguageEnglish;
    const GraphDocumentLookup pfnLookup = documentLookup.load();
    const CTremorDoc* pDoc = pfnLookup != nullptr ? pfnLookup() : nullptr;
    return pDoc != nullptr ? pDoc->axisLabel(bEnglish, nType) : builtInAxisLabel(bEnglish, nType);
}

double graphOrdinateFactor(int nQuantity)
{
    return shownOrdinateFactor(CSettings::instance().units, nQuantity);
}

QString graphOrdinateTitle(int nQuantity)
{
    const CUnits& units = CSettings::instance().units;
    if (units.isLoaded() && nQuantity >= 0 && nQuantity <= 2) {
        const CUnitGroup* const groups[] = {&units.acceleration(), &units.velocity(), &units.displacement()};
        return groups[nQuantity]->axisTitle(CSettings::instance().languageId() == kLanguageEnglish ? kLanguageEnglish
                                                                                                  : kLanguageRussian);
    }
    return graphAxisTitle(CTremorDoc::kLabelAcceleration + std::clamp(nQuantity, 0, 2));
}

QString graphOrdinateUnit(int nQuantity)
{
    return ordinateUnitOf(graphOrdinateTitle(nQuantity));
}
