// What the plot control draws in each mode. Two styles: the spectrum style (modes 0-3 and 8-10)
// rounds its ranges with CNiceRange, numbers both axes and titles them, and can put either axis
// on a logarithmic scale; the time-history style (modes 5-7 and 100) takes its ticks from
// tickfit, labels the ordinate only at its ends and at zero, and draws no titles. Pixel
// positions are those of the client rectangle (left and top 0).
#include "core/nice_range.h"
#include "core/tremor_doc.h"
#include "generation/generation_session.h"
#include "plot/axis_titles.h"
#include "plot/graph_axes.h"
#include "plot/graphic_ctrl.h"
#include "plot/plot_frame.h"
#include "plot/plot_geometry.h"
#include "plot/tick_axes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>

namespace {

constexpr COLORREF kLabelColor = 0x966464;
// The spectrum style's ordinate axis stands at x 40; its abscissa axis 35 px above the bottom.
constexpr int kAxisX = 40;
constexpr int kAxisFromBottom = 35;
// The abscissa labels' top row stands this far above the bottom.
constexpr int kAbscissaLabelsFromBottom = 23;
// The ordinate title's top row.
constexpr int kTitleTop = 8;
// Ticks of an axis without data: numbered 0.0 to 1.0.
constexpr int kNoDataTicks = 10;
// Pixels an abscissa label keeps from the control's right edge, so that no stroke of its last
// character is lost.
constexpr int kSpectrumLabelEdgeMargin = 1;

// The union of two extents; a side without data leaves the other as it is.
CurveBounds unionOf(const CurveBounds& a, const CurveBounds& b)
{
    if (hasNoData(a.xMin))
        return b;
    if (hasNoData(b.xMin))
        return a;
    return {std::min(a.xMin, b.xMin), std::max(a.xMax, b.xMax), std::min(a.yMin, b.yMin), std::max(a.yMax, b.yMax)};
}

// A linear axis over data of one value (a flat spectrum, a curve of one point) has no extent to
// round or divide into steps: it is opened from 0 to twice the value, so that the curve runs
// through the middle of the plot as on the main plot's ordinate from 0, and a value of 0 gets
// one unit on either side.
void openFlatRange(double& dLo, double& dHi)
{
    if (dLo != dHi || !std::isfinite(dLo))
        return;
    const double dValue = dLo;
    dLo = dValue == 0.0 ? -1.0 : std::min(0.0, 2.0 * dValue);
    dHi = dValue == 0.0 ? 1.0 : std::max(0.0, 2.0 * dValue);
}

// The first nCount points of two arrays, as far as both hold them.
template <typename T>
int heldCount(int nCount, const std::vector<T>& vecX, const std::vector<T>& vecY)
{
    return std::max(0, std::min({nCount, static_cast<int>(vecX.size()), static_cast<int>(vecY.size())}));
}

// One axis of the spectrum style, rounded and laid out: its grid lines and unfitted labels,
// drawn by SpectrumGrid; the frame maps points with the linear step or the logarithmic scale.
struct SpectrumAxis {
    double dMin = 0.0;
    double dMax = 0.0;
    bool bLog = false;
    // Linear: value per tick and pixels per tick.
    float fStep = 0.0f;
    int nSpacing = 1;
    GraphLogAxis log;
    // Grid lines by their pixel along the axis (from its origin): grey at whole steps and
    // decades, dotted between.
    struct Line {
        int nPixel;
        bool bMajor;
    };
    std::vector<Line> vecLines;
    // Labels by the pixel of their tick along the axis (a logarithmic abscissa's decades are
    // laid out by logAbscissaLabels instead).
    struct Label {
        int nPixel;
        QString strText;
    };
    std::vector<Label> vecLabels;

    float perPixel() const { return fStep / static_cast<float>(nSpacing); }
};

// The grid of the spectrum style in one client rectangle. The ordinate is laid out first: its
// labels, whole in the label font, decide where the ordinate axis stands (40 px from the left
// edge where they fit there, further right where they are wider), and the abscissa spans what is
// left of the width.
class SpectrumGrid {
public:
    // Ordinate labels stand at rows nLabelTopEdge and below.
    SpectrumGrid(QPainter& painterIn, const QRect& rcClient, int nLabelTopEdge)
        : nRight(rcClient.x() + rcClient.width()), nBottom(rcClient.y() + rcClient.height()),
          nLabelTop(nLabelTopEdge), painter(painterIn)
    {
    }

    // [dLo, dHi] rounded with CNiceRange; nTicks 0 takes CNiceRange's tick count.
    SpectrumAxis linear(bool bOrdinate, double dLo, double dHi, int nTicks) const;
    // [dLo, dHi] on decades: every decade a labelled grey line, 2 to 9 times it dotted. The
    // axis reaches down to dReachDown where that is above 0 and below its bounds: the smallest
    // value above 0 of the curves on a logarithmic ordinate, which a range rounded down to 0
    // leaves below them; the data's own minimum on an abscissa (one that starts at 0 Hz, as the
    // Fourier spectrum's, keeps its bounds).
    SpectrumAxis logarithmic(bool bOrdinate, double dLo, double dHi, double dReachDown) const;
    // Pixels a linear axis spreads its ticks over; at least one, so that a control too small for
    // its margins draws its lines right of the ordinate axis and above the abscissa, off the labels.
    int linearLength(bool bOrdinate) const
    {
        return std::max(1, bOrdinate ? nBottom - 60 : nRight - nAxisX - 40);
    }
    // Pixels a logarithmic axis spreads its decades over; at least one, as linearLength.
    int logLength(bool bOrdinate) const { return std::max(1, bOrdinate ? nBottom - 80 : nRight - nAxisX - 45); }
    // Moves the ordinate axis right of the labels of the laid-out ordinate where they would not
    // stand whole between the left edge and the axis, and right of the second line of the
    // ordinate title, nTitleLineWidth pixels wide from the left edge (0 for none).
    void makeRoomFor(const SpectrumAxis& ordinate, int nTitleLineWidth);
    // Draws the axis' grid lines and its labels, kept whole, apart and inside the control; a
    // label that would run into one of vecKeepClear (the axis titles) is left out.
    void draw(bool bOrdinate, const SpectrumAxis& axis, const std::vector<QRect>& vecKeepClear = {});
    // The ordinate labels as drawn: right-aligned left of the axis, each centred on its line.
    std::vector<GraphTickLabel> ordinateLabels(const SpectrumAxis& axis) const;

    const int nRight;
    const int nBottom;
    int axisX() const { return nAxisX; }

private:
    void line(bool bOrdinate, int nPixel, const QPen& pen);
    // Pixels between the ordinate labels' right end and the axis: 4, 10 on a logarithmic one.
    static int ordinateLabelGap(bool bLog) { return bLog ? 10 : 4; }
    int ordinateLabelEnd(bool bLog) const { return nAxisX - ordinateLabelGap(bLog); }

    // The ordinate labels stay below the ordinate title's line and above the abscissa labels.
    const int nLabelTop;
    int nAxisX = kAxisX;
    QPainter& painter;
    const QPen penGrid = graphPen(kGraphGridColor);
    const QPen penMinor = graphPen(kGraphMinorColor, Qt::DotLine);
    const QPen penLabel = graphPen(kLabelColor);
};

void SpectrumGrid::line(bool bOrdinate, int nPixel, const QPen& pen)
{
    painter.setPen(pen);
    if (bOrdinate) {
        // A control too narrow for its right margin keeps its lines right of the axis, off the
        // ordinate's labels.
        const int y = nBottom - kAxisFromBottom - nPixel;
        painter.drawLine(nAxisX, y, std::max(nAxisX, nRight - 40), y);
    } else {
        painter.drawLine(nPixel + nAxisX, nBottom - 30, nPixel + nAxisX, 28);
    }
}

std::vector<GraphTickLabel> SpectrumGrid::ordinateLabels(const SpectrumAxis& axis) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int nHeight = metrics.height();
    const int nEnd = ordinateLabelEnd(axis.bLog);
    std::vector<GraphTickLabel> vecLabels;
    for (const SpectrumAxis::Label& label : axis.vecLabels) {
        const int nWidth = metrics.horizontalAdvance(label.strText);
        const int nCentre = nBottom - kAxisFromBottom - label.nPixel;
        vecLabels.push_back({label.strText, QRect(nEnd - nWidth, nCentre - nHeight / 2, nWidth, nHeight)});
    }
    // A pixel between labels: each is centred on its line within half a pixel.
    std::vector<GraphTickLabel> vecKept =
        fitLabelColumn(vecLabels, nLabelTop, nBottom - kAbscissaLabelsFromBottom - 2, 1);
    if (!axis.bLog)
        return vecKept;
    // A decade's label that had to move off its line to stay below the title (the top decade of
    // a low plot) would name a line it does not stand at: it is left out. The decades are many
    // and evenly spaced; the others name theirs.
    std::erase_if(vecKept, [&](const GraphTickLabel& kept) {
        const auto it = std::find_if(vecLabels.begin(), vecLabels.end(),
                                     [&](const GraphTickLabel& label) { return label.strText == kept.strText; });
        return it != vecLabels.end() && std::abs(it->rcText.center().y() - kept.rcText.center().y()) > 1;
    });
    return vecKept;
}

void SpectrumGrid::makeRoomFor(const SpectrumAxis& ordinate, int nTitleLineWidth)
{
    // Two pixels stay free at the left edge, so that no stroke of a first character is lost.
    constexpr int kEdgeRoom = 2;
    const int nWidest = widestLabel(ordinateLabels(ordinate));
    nAxisX = std::max(kAxisX, kEdgeRoom + nWidest + ordinateLabelGap(ordinate.bLog));
    if (nTitleLineWidth > 0)
        nAxisX = std::max(nAxisX, kEdgeRoom + nTitleLineWidth - 1 + kTitleRightOfAxis);
}

void SpectrumGrid::draw(bool bOrdinate, const SpectrumAxis& axis, const std::vector<QRect>& vecKeepClear)
{
    for (const SpectrumAxis::Line& gridLine : axis.vecLines)
        line(bOrdinate, gridLine.nPixel, gridLine.bMajor ? penGrid : penMinor);
    painter.setPen(penLabel);
    const QFontMetrics metrics = painter.fontMetrics();
    if (bOrdinate) {
        // Right-aligned and centred on its line in a box 10 px high, as each label has always
        // been set; a label moved off its line (at the top, under the title) moves its box along.
        // The box spans the room left of an axis at x 40: from x 2 on a logarithmic ordinate,
        // from 0 on a linear one; a wider label runs out of it to the left, the axis having made
        // room for it.
        const int nFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
        const int nBoxWidth = axis.bLog ? 28 : 36;
        for (const GraphTickLabel& label : ordinateLabels(axis)) {
            if (std::any_of(vecKeepClear.begin(), vecKeepClear.end(),
                            [&](const QRect& rc) { return rc.intersects(label.rcText); }))
                continue;
            const QRect rcBox(label.rcText.right() + 1 - nBoxWidth, label.rcText.top() + metrics.height() / 2 - 5,
                              nBoxWidth, 10);
            painter.drawText(rcBox, nFlags, label.strText);
        }
        return;
    }
    const int nGap = std::max(2, metrics.horizontalAdvance(QLatin1Char(' ')));
    std::vector<GraphTickLabel> vecLabels;
    if (axis.bLog) {
        // Each decade's label starts 5 px left of its line.
        vecLabels = logAbscissaLabels(axis.log, true, metrics, nAxisX - 5, Qt::AlignLeft,
                                      nBottom - kAbscissaLabelsFromBottom, 0, nRight - 1 - kSpectrumLabelEdgeMargin);
    } else {
        for (const SpectrumAxis::Label& label : axis.vecLabels)
            vecLabels.push_back({label.strText, QRect(label.nPixel + nAxisX - 5, nBottom - kAbscissaLabelsFromBottom,
                                                      metrics.horizontalAdvance(label.strText), metrics.height())});
        vecLabels = fitLabelRow(std::move(vecLabels), 0, nRight - 1 - kSpectrumLabelEdgeMargin, nGap);
    }
    // A label wider than the room left of a narrow plot or closer than a space to the one before
    // it (a narrow plot over many ticks or decades) is moved inside or left out.
    const int nAscent = metrics.ascent();
    for (const GraphTickLabel& place : vecLabels) {
        const QRect rcKept = place.rcText.adjusted(-nGap, 0, nGap, 0);
        if (std::none_of(vecKeepClear.begin(), vecKeepClear.end(),
                         [&](const QRect& rc) { return rc.intersects(rcKept); }))
            painter.drawText(place.rcText.left(), place.rcText.top() + nAscent, place.strText);
    }
}

SpectrumAxis SpectrumGrid::linear(bool bOrdinate, double dLo, double dHi, int nTicks) const
{
    const bool bNoData = hasNoData(dLo);
    if (!bNoData)
        openFlatRange(dLo, dHi);
    CNiceRange::roundRange(dLo, dHi, 1.05);
    int n = bNoData ? kNoDataTicks : (nTicks > 0 ? nTicks : CNiceRange::tickCount(dLo, dHi));
    n = std::max(n, 1);
    SpectrumAxis axis;
    axis.dMin = dLo;
    axis.dMax = dHi;
    axis.fStep = static_cast<float>((dHi - dLo) / n);
    const int nAvailable = linearLength(bOrdinate);
    axis.nSpacing = std::max(1, static_cast<int>(nAvailable / (n + 0.5)));
    // Each label reads the value of its line, as on the main plot.
    const QStringList texts = bNoData ? lineLabelTexts(0.0, n + 1, 0.1, QStringLiteral("%.1f"))
                                      : lineLabelTexts(dLo, n + 1, axis.fStep, tickLabelFormat(axis.fStep));
    int nPrevious = 0;
    for (int i = 0; i <= n; ++i) {
        const int nPixel = i * axis.nSpacing;
        if (i > 0) {
            axis.vecLines.push_back({nPixel, true});
            axis.vecLines.push_back({nPrevious + (nPixel - nPrevious) / 2, false});
        }
        nPrevious = nPixel;
        const QString& strText = texts[i];
        axis.vecLabels.push_back({nPixel, bOrdinate ? shortExponent(strText) : strText});
    }
    return axis;
}

SpectrumAxis SpectrumGrid::logarithmic(bool bOrdinate, double dLo, double dHi, double dReachDown) const
{
    const auto fDataMin = static_cast<float>(dReachDown);
    const bool bNoData = hasNoData(dLo);
    // Data of one value (a curve of 1e-9 everywhere) would lie on the lower bound, under the
    // axis line: the axis starts a decade below it.
    if (!bNoData && dLo == dHi && dLo > 0.0)
        dLo /= 10.0;
    CNiceRange::roundRange(dLo, dHi, 1.05);
    SpectrumAxis axis;
    axis.log = graphLogAxis(bNoData, static_cast<float>(dLo), static_cast<float>(dHi), fDataMin, logLength(bOrdinate));
    axis.dMin = dLo;
    axis.dMax = dHi;
    axis.bLog = true;
    axis.vecLabels.push_back({0, formatTickLabel(QStringLiteral("%g"), axis.log.fLower)});
    const bool bMinorLines = logMinorLinesFit(axis.log.scale.fDecades, axis.log.scale.nLength);
    axis.log.forEachTick(true, [&](float v, bool bDecade) {
        const int nPixel = axis.log.scale.toPixel(v);
        if (bDecade)
            axis.vecLabels.push_back({nPixel, formatTickLabel(QStringLiteral("%g"), v)});
        if (bDecade || bMinorLines)
            axis.vecLines.push_back({nPixel, bDecade});
    });
    return axis;
}

// The target on the session's working grid in force: a grid size the target page shows but
// has not applied changes nothing here until an Apply builds its grid.
void addWorkingTarget(PlotFrame& frame, const CGenerationSession& session)
{
    const CWorkingSpectrum& working = session.working;
    frame.addCurve(heldCount(session.gridCount(), working.vecFrequencies, working.vecTargetValues),
                   working.vecFrequencies.data(), working.vecTargetValues.data());
}

// Every curve of pFirst, then of pSecond; curve k in this order takes vecColors[k] when the list
// holds it, else the default colour of its drawing index.
void addCurveSets(PlotFrame& frame, const GraphCurveSet* pFirst, const GraphCurveSet* pSecond,
                  const std::vector<COLORREF>& vecColors)
{
    std::size_t k = 0;
    for (const GraphCurveSet* pSet : {pFirst, pSecond}) {
        if (pSet == nullptr || pSet->pCurves == nullptr)
            continue;
        for (int c = 0; c < pSet->nCurves; ++c, ++k) {
            const GraphCurve& curve = pSet->pCurves[c];
            frame.addCurve(curve.nCount, curve.pX, curve.pY, k < vecColors.size() ? vecColors[k] : 0);
        }
    }
}

// The widest ordinate label of the three time histories, each in its shown unit.
int sharedHistoryLabelWidth(const CGenerationSession& session, const QPainter& painter)
{
    const double factors[3] = {graphOrdinateFactor(0), graphOrdinateFactor(1), graphOrdinateFactor(2)};
    return sharedLabelWidth(session, painter, factors);
}

} // namespace

double CGraphicCtrl::ordinateFactor() const
{
    switch (nMode) {
    case kModeTargetSpectra:
    case kModeTargetOnGrid:
    case kModeGeneratedSpectrum:
    case kModeCurveSets:
    case kModeResidual: return graphOrdinateFactor(0);
    case kModeAcceleration:
    case kModeVelocity:
    case kModeDisplacement: return graphOrdinateFactor(nQuantity);
    case kModeFourier: return graphOrdinateFactor(nFourierQuantity);
    default: return 1.0;
    }
}

void CGraphicCtrl::paintSpectrumStyle(QPainter& painter, const QRect& rcClient, CurveBounds heldBounds,
                                      const std::function<void(PlotFrame&)>& fnAddCurves)
{
    const QPen penBefore = painter.pen();
    const double dYFactor = ordinateFactor();
    const CurveBounds bounds = shownOrdinateBounds(heldBounds, dYFactor);
    const QFontMetrics titleMetrics(fontTitles);
    // Whether the ordinate title takes one line or two does not depend on where the axis stands.
    const std::vector<GraphTickLabel> ordinateTitle = ordinateTitleLines(rcClient, kAxisX, titleMetrics);
    // The ordinate labels stay a pixel below the title's lines (drawAxes sets them from y 8):
    // each is centred on its line within half a pixel.
    SpectrumGrid grid(painter, rcClient,
                      kTitleTop + std::max<int>(1, static_cast<int>(ordinateTitle.size())) * titleMetrics.height() + 1);
    // The residual's ordinate has one tick per whole base unit of its rounded range, whatever
    // unit it is shown in: the plot looks alike in every unit and only its labels differ (whole
    // units of g would squeeze the residual to the axis, of cm/s² crowd the labels).
    const int nYTicks = nMode == kModeResidual && !btnLogY.isOn()
                            ? residualTickCount(heldBounds.yMin, heldBounds.yMax, grid.linearLength(true))
                            : 0;
    // The curves first: a logarithmic ordinate reaches down to their smallest value above 0.
    PlotFrame frame(0.0, 0.0, 0.0, 0.0);
    frame.setYFactor(dYFactor);
    fnAddCurves(frame);
    const SpectrumAxis yAxis = btnLogY.isOn()
                                   ? grid.logarithmic(true, bounds.yMin, bounds.yMax, frame.smallestPositiveOrdinate())
                                   : grid.linear(true, bounds.yMin, bounds.yMax, nYTicks);
    grid.makeRoomFor(yAxis, ordinateTitleSecondLineWidth(ordinateTitle));
    const int nAxisX = grid.axisX();
    const SpectrumAxis xAxis = btnLogX.isOn()
                                   ? grid.logarithmic(false, bounds.xMin, bounds.xMax, bounds.xMin)
                                   : grid.linear(false, bounds.xMin, bounds.xMax, 0);
    const int nAxisY = grid.nBottom - kAxisFromBottom;
    // Where the value 0 lies on a linear ordinate; an axis without extent keeps it at the bottom.
    int nZeroY = nAxisY;
    const double dZero = nAxisY - (0.0 - yAxis.dMin) / yAxis.perPixel();
    if (!yAxis.bLog && std::isfinite(dZero) && std::fabs(dZero) < 1e6)
        nZeroY = static_cast<int>(dZero);
    const bool bTitleAtBottom = nMode != kModeEnvelope;
    // The labels leave room for the titles where a title comes down into their row.
    std::vector<QRect> vecTitleBoxes;
    for (const GraphTickLabel& part : abscissaTitleParts(rcClient, nAxisX, nZeroY, bTitleAtBottom, titleMetrics))
        vecTitleBoxes.push_back(part.rcText);
    for (const GraphTickLabel& line : ordinateTitleLines(rcClient, nAxisX, titleMetrics))
        vecTitleBoxes.push_back(line.rcText);
    grid.draw(false, xAxis, vecTitleBoxes);
    grid.draw(true, yAxis, vecTitleBoxes);

    frame.dXMin = xAxis.dMin;
    frame.dXMax = xAxis.dMax;
    frame.dYMin = yAxis.dMin;
    frame.dYMax = yAxis.dMax;
    if (xAxis.bLog)
        frame.setXScale(&xAxis.log.scale);
    if (yAxis.bLog)
        frame.setYScale(&yAxis.log.scale);
    if (nMode == kModeCurveSets || nMode == kModeResidual || nMode == kModeFourier)
        frame.setNoMarkers();
    // The plots of the synthesis window and of the Fourier spectrum keep their curves between the
    // axes: on a logarithmic axis a value at or below zero (the Fourier spectrum's 0 Hz) lies far
    // outside the plotted decades and would be drawn over the tick labels.
    const bool bClipToAxes = nMode == kModeCurveSets || nMode == kModeResidual || nMode == kModeFourier;
    if (bClipToAxes) {
        painter.save();
        painter.setClipRect(QRect(QPoint(nAxisX, 0), QPoint(grid.nRight, nAxisY)));
    }
    frame.drawCurves(painter, rcClient, nAxisY, xAxis.bLog ? 1.0f : xAxis.perPixel(),
                     yAxis.bLog ? 1.0f : yAxis.perPixel(), nAxisX);
    if (bClipToAxes)
        painter.restore();

    painter.setPen(graphPen(0));
    drawAxes(painter, rcClient, nAxisX, nZeroY, bTitleAtBottom);
    painter.setPen(penBefore);
}

void CGraphicCtrl::paintTargetSpectra(QPainter& painter, const QRect& rcClient)
{
    const CGenerationSession& session = *pSource;
    paintSpectrumStyle(painter, rcClient, unionOf(session.targetBounds(), session.spectrumBounds(false)),
                       [&session](PlotFrame& frame) {
                           const CTargetSpectrum& target = session.target;
                           frame.addCurve(heldCount(target.nCount, target.vecFrequencies, target.vecValues),
                                          target.vecFrequencies.data(), target.vecValues.data());
                           addWorkingTarget(frame, session);
                       });
}

void CGraphicCtrl::paintEnvelope(QPainter& painter, const QRect& rcClient)
{
    const CGenerationSession& session = *pSource;
    paintSpectrumStyle(painter, rcClient, envelopePlotBounds(session.envelopeBounds()), [&session](PlotFrame& frame) {
        const CEnvelopeSamples& envelope = session.envelope;
        frame.addCurve(heldCount(envelope.nCount, envelope.vecTimes, envelope.vecValues), envelope.vecTimes.data(),
                       envelope.vecValues.data());
    });
}

void CGraphicCtrl::paintTargetOnGrid(QPainter& painter, const QRect& rcClient)
{
    const CGenerationSession& session = *pSource;
    paintSpectrumStyle(painter, rcClient, session.spectrumBounds(false),
                       [&session](PlotFrame& frame) { addWorkingTarget(frame, session); });
}

void CGraphicCtrl::paintGeneratedSpectrum(QPainter& painter, const QRect& rcClient)
{
    CGenerationSession& session = *pSource;
    const CurveBounds bounds = unionOf(session.spectrumBounds(false), session.spectrumBounds(true));
    // The published spectrum is replaced when the worker's next result arrives: drawn under the
    // session's lock (which the bounds above take by themselves, so they come first).
    std::lock_guard<CGenerationSession> guard(session);
    paintSpectrumStyle(painter, rcClient, bounds, [&session](PlotFrame& frame) {
        const CGeneratedSpectrum& computed = session.publishedSpectrum;
        addWorkingTarget(frame, session);
        frame.addCurve(heldCount(computed.nCount, computed.vecFrequencies, computed.vecValues),
                       computed.vecFrequencies.data(), computed.vecValues.data());
    });
}

void CGraphicCtrl::paintCurveSets(QPainter& painter, const QRect& rcClient)
{
    paintSpectrumStyle(painter, rcClient, curveSetBounds(pFirstSet, pSecondSet), [this](PlotFrame& frame) {
        addCurveSets(frame, pFirstSet, pSecondSet, vecCurveColors);
    });
}

void CGraphicCtrl::paintResidual(QPainter& painter, const QRect& rcClient)
{
    paintSpectrumStyle(painter, rcClient, residualBounds(pFirstSet, uTimeLimit),
                       [this](PlotFrame& frame) { addCurveSets(frame, pFirstSet, nullptr, vecCurveColors); });
}

void CGraphicCtrl::paintAcceleration(QPainter& painter, const QRect& rcClient)
{
    TickAxes ticks;
    ticks.compute(shownOrdinateBounds(pSource->accelerationBounds(), graphOrdinateFactor(0)));
    paintTimeHistory(painter, rcClient, 0, ticks, sharedHistoryLabelWidth(*pSource, painter));
}

void CGraphicCtrl::paintVelocity(QPainter& painter, const QRect& rcClient)
{
    TickAxes ticks;
    ticks.compute(shownOrdinateBounds(pSource->velocityBounds(), graphOrdinateFactor(1)));
    paintTimeHistory(painter, rcClient, 1, ticks, sharedHistoryLabelWidth(*pSource, painter));
}

void CGraphicCtrl::paintDisplacement(QPainter& painter, const QRect& rcClient)
{
    TickAxes ticks;
    ticks.compute(shownOrdinateBounds(pSource->displacementBounds(), graphOrdinateFactor(2)));
    paintTimeHistory(painter, rcClient, 2, ticks, sharedHistoryLabelWidth(*pSource, painter));
}

void CGraphicCtrl::paintTimeHistory(QPainter& painter, const QRect& rcClient, int nQuantityOfPlot,
                                    const TickAxes& ticks, int nLabelWidth)
{
    const GridLayout layout = ticks.drawGrid(painter, nLabelWidth, rcClient, nullptr);
    PlotFrame frame(ticks.x.nFirst * ticks.x.dStep, ticks.x.nLast * ticks.x.dStep, ticks.y.nFirst * ticks.y.dStep,
                    ticks.y.nLast * ticks.y.dStep);
    frame.setNoMarkers();
    frame.setYFactor(graphOrdinateFactor(nQuantityOfPlot));
    CGenerationSession& session = *pSource;
    // The worker's next result replaces the published arrays: they are read under the lock.
    std::lock_guard<CGenerationSession> guard(session);
    const CGeneratedTimeHistory& history = session.publishedHistory;
    const std::vector<double>& vecValues = nQuantityOfPlot == 0   ? history.vecAcceleration
                                           : nQuantityOfPlot == 1 ? history.vecVelocity
                                                                  : history.vecDisplacement;
    frame.addCurve(heldCount(history.nCount, history.vecTime, vecValues), history.vecTime.data(), vecValues.data());
    frame.drawCurves(painter, rcClient, layout.nBottom, static_cast<float>(ticks.x.dStep / layout.nStepX),
                     static_cast<float>(ticks.y.dStep / layout.nStepY), layout.nLeft);
}

void CGraphicCtrl::paintError(QPainter& painter, const QRect& rcClient)
{
    TickAxes ticks;
    ticks.compute(pSource->errorBounds());
    LogScale xScale;
    const bool bLogX = btnLogX.isOn();
    const GridLayout layout =
        ticks.drawGrid(painter, maxTickLabelWidth(ticks.y, painter), rcClient, bLogX ? &xScale : nullptr);
    PlotFrame frame(ticks.x.nFirst * ticks.x.dStep, ticks.x.nLast * ticks.x.dStep, ticks.y.nFirst * ticks.y.dStep,
                    ticks.y.nLast * ticks.y.dStep);
    frame.setNoMarkers();
    if (bLogX)
        frame.setXScale(&xScale);
    CGenerationSession& session = *pSource;
    std::lock_guard<CGenerationSession> guard(session);
    const CGenerationInfo& info = session.infoBlock;
    frame.addCurve(heldCount(info.nCount, info.vecFrequencies, info.vecDeviations), info.vecFrequencies.data(),
                   info.vecDeviations.data());
    frame.drawDots(painter, rcClient, layout.nBottom, static_cast<float>(ticks.x.dStep / layout.nStepX),
                   static_cast<float>(ticks.y.dStep / layout.nStepY), layout.nLeft);
}

QString CGraphicCtrl::ordinateTitle() const
{
    if (nMode == kModeEnvelope)
        return QStringLiteral("   I");
    // The residual of the synthesis is an acceleration: its unit alone.
    if (nMode == kModeResidual)
        return graphOrdinateUnit(0);
    // Spectral accelerations: the letter with the unit they are drawn in, the one the main plot
    // names (its long title would run under the toggles of a small plot).
    if (nMode == kModeTargetSpectra || nMode == kModeTargetOnGrid || nMode == kModeGeneratedSpectrum ||
        nMode == kModeCurveSets)
        return QStringLiteral("A, ") + graphOrdinateUnit(0);
    // The Fourier spectrum plots amplitudes against frequency, whatever quantity the
    // time-history modes last named, in the unit of the quantity they were computed from.
    if (nMode == kModeFourier) {
        const QString strUnit = graphOrdinateUnit(nFourierQuantity);
        return strUnit.isEmpty() ? QStringLiteral("A") : QStringLiteral("A, ") + strUnit;
    }
    if (nMode <= kModeNothing)
        return QStringLiteral("A");
    return nQuantity == 0 ? QStringLiteral("A") : (nQuantity == 1 ? QStringLiteral("V") : QStringLiteral("D"));
}

void CGraphicCtrl::drawAxes(QPainter& painter, const QRect& rcClient, int nAxisX, int yZero, bool bAtBottom)
{
    // The head of the abscissa's arrow is this long.
    constexpr int kHeadLength = 10;
    const int nRight = rcClient.x() + rcClient.width();
    const int nBottom = rcClient.y() + rcClient.height();
    // The title font stays selected: the toggles drawn afterwards take it too.
    painter.setFont(fontTitles);
    const QPen penAxis = graphPen(0);
    painter.setPen(penAxis);
    const QFontMetrics metrics = painter.fontMetrics();

    const QPoint ordinate[] = {
        {nAxisX, nBottom - 25}, {nAxisX, 28}, {nAxisX + 2, 38}, {nAxisX - 2, 38}, {nAxisX, 28}};
    painter.drawPolyline(ordinate, 5);

    const bool bAtZero = !bAtBottom && yZero >= 42 && yZero <= nBottom - kAxisFromBottom;
    const int nAxisY = bAtZero ? yZero : nBottom - kAxisFromBottom;
    // In a control hardly wider than the ordinate's labels the head stays right of the ordinate
    // axis, off the labels, reaching past the right edge where it must.
    const int xHead = std::max(nRight - 30, nAxisX + kHeadLength + 2);
    const QPoint abscissa[] = {{nAxisX - 5, nAxisY},
                               {xHead, nAxisY},
                               {xHead - kHeadLength, nAxisY - 2},
                               {xHead - kHeadLength, nAxisY + 2},
                               {xHead, nAxisY}};
    painter.drawPolyline(abscissa, 5);
    std::vector<GraphTickLabel> lines = ordinateTitleLines(rcClient, nAxisX, metrics);
    for (const GraphTickLabel& part : abscissaTitleParts(rcClient, nAxisX, yZero, bAtBottom, metrics))
        lines.push_back(part);
    for (const GraphTickLabel& line : lines)
        painter.drawText(line.rcText.left(), line.rcText.top() + metrics.ascent(), line.strText);
}

std::vector<QRect> CGraphicCtrl::toggleBoxes(const QRect& rcClient) const
{
    std::vector<QRect> boxes;
    for (const CLogToggleButton* pButton : {&btnLogX, &btnLogY}) {
        if (!pButton->hidden())
            boxes.push_back(pButton->placeIn(rcClient));
    }
    return boxes;
}

std::vector<GraphTickLabel> CGraphicCtrl::ordinateTitleLines(const QRect& rcClient, int nAxisX,
                                                             const QFontMetrics& metrics) const
{
    // A title keeps this far from a toggle, so that it does not read as part of its caption.
    constexpr int kToggleGap = 3;
    // Beside a split title the plot keeps at least this width right of its ordinate axis.
    constexpr int kLeastPlotWidth = 20;
    const int nRight = rcClient.x() + rcClient.width();
    int nRightEdge = nRight - 2;
    for (const QRect& rcToggle : toggleBoxes(rcClient))
        nRightEdge = std::min(nRightEdge, rcToggle.left() - 1 - kToggleGap);
    // The second line stands left of the ordinate axis, which moves right of it, and below the
    // toggles' first rows: it ends left of them and where the plot keeps its least width.
    const int nSecondLineRight = std::min(nRightEdge, nRight - 40 - kLeastPlotWidth - kTitleRightOfAxis);
    return ::ordinateTitleLines(ordinateTitle(), nAxisX - (nMode == kModeEnvelope ? 15 : 5), kTitleTop, 2,
                                nRightEdge, nSecondLineRight, metrics);
}

std::vector<GraphTickLabel> CGraphicCtrl::abscissaTitleParts(const QRect& rcClient, int nAxisX, int yZero,
                                                             bool bAtBottom, const QFontMetrics& metrics) const
{
    const int nRight = rcClient.x() + rcClient.width();
    const int nBottom = rcClient.y() + rcClient.height();
    const bool bAtZero = !bAtBottom && yZero >= 42 && yZero <= nBottom - kAxisFromBottom;
    const int nAxisY = bAtZero ? yZero : nBottom - kAxisFromBottom;
    QString strTitle;
    if (bAtZero)
        strTitle = graphAxisTitle(CTremorDoc::kLabelTime);
    else if (nMode <= kModeNothing || nMode == kModeCurveSets || nMode == kModeFourier)
        strTitle = graphAxisTitle(bAtBottom ? CTremorDoc::kLabelFrequency : CTremorDoc::kLabelTime);
    else
        strTitle = QStringLiteral("T");

    // Each line stands right of the ordinate axis and inside the control's right edge, clear of
    // the ordinate title and of the toggles.
    const int nRoomLeft = nAxisX + kTitleRightOfAxis;
    const int nRoomRight = nRight - 2;
    const int nRoom = nRoomRight - nRoomLeft + 1;
    std::vector<QRect> vecKeepClear = toggleBoxes(rcClient);
    for (const GraphTickLabel& line : ordinateTitleLines(rcClient, nAxisX, metrics))
        vecKeepClear.push_back(line.rcText);
    const auto isClear = [&](const std::vector<GraphTickLabel>& lines) {
        const QRect rcBlock = titleBlockBox(lines);
        return rcBlock.top() >= 0 && rcBlock.bottom() <= nBottom - 1 &&
               std::none_of(vecKeepClear.begin(), vecKeepClear.end(),
                            [&](const QRect& rc) { return titleMeets(lines, rc); });
    };
    // A line of the text starting at x, moved into the room.
    const auto lineAt = [&](int x, int y, const QString& strText) {
        const int nWidth = metrics.horizontalAdvance(strText);
        return titleBlock({strText}, std::max(nRoomLeft, std::min(x, nRoomRight + 1 - nWidth)), y, metrics);
    };
    const int w = metrics.horizontalAdvance(strTitle);
    const QStringList parts = titleParts(strTitle);
    std::vector<GraphTickLabel> vecParts;
    if (nMode <= kModeNothing && !parts.isEmpty()) {
        // "F,(Hz)" is set in two lines: the letter with its comma above the axis, the unit below
        // it and to the right. Each line keeps three pixels from the axis line: a title longer
        // than "F,(Hz)" ("Frequency, Hz") reaches the arrow head, and a line laid over the axis
        // would be written across the arrow. Below the axis the unit ends at the right edge,
        // past the last tick label.
        const QString strFirst = elidedTitle(parts[0], nRoom, metrics);
        const QString strRest = elidedTitle(parts[1], nRoom, metrics);
        const std::vector<GraphTickLabel> candidates[] = {
            lineAt(nRight - w + (bAtZero ? 25 : 20), nAxisY - 3 - metrics.height(), strFirst),
            lineAt(nRight, nAxisY + 3, strRest)};
        for (const std::vector<GraphTickLabel>& line : candidates) {
            if (!line.front().strText.isEmpty() && isClear(line))
                vecParts.push_back(line.front());
        }
        return vecParts;
    }
    // A whole title stands above the axis at its right end, 3 px clear of the axis line (the
    // descenders of "Frequency" reached into it); where one line has no room right of the
    // ordinate axis, split in two lines over the same bottom line, else elided.
    const int y = nAxisY - 3 - metrics.height();
    const int x = nRight - (bAtZero ? 0 : (nMode >= kModeAcceleration ? 15 : 10));
    std::vector<std::vector<GraphTickLabel>> candidates;
    if (w <= nRoom)
        candidates.push_back(lineAt(x - w, y, strTitle));
    if (!parts.isEmpty()) {
        const int nWidest = std::max(metrics.horizontalAdvance(parts[0]), metrics.horizontalAdvance(parts[1]));
        if (nWidest <= nRoom)
            candidates.push_back(
                titleBlock(parts, std::max(nRoomLeft, std::min(x - nWidest, nRoomRight + 1 - nWidest)),
                           y - metrics.height(), metrics));
    }
    const QString strElided = elidedTitle(strTitle, nRoom, metrics);
    if (!strElided.isEmpty() && strElided != strTitle)
        candidates.push_back(lineAt(nRoomLeft, y, strElided));
    for (const std::vector<GraphTickLabel>& candidate : candidates) {
        if (isClear(candidate))
            return candidate;
    }
    return {};
}
