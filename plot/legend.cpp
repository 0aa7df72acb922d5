/*
 * Draws and hit-tests a movable, resizable legend box for a chain of records, with one row per
 * visible curve: a clipped line sample, a bulb image showing whether the curve is active, and an
 * elided name that may carry a ZPA value in shown units. Position and width live in nLeft, nTop
 * and nWidth. draw stores the row height and row count that hitTest later reads. Mouse handling
 * goes through edgeAt, then setResizeEdge, then resizeBy, and every mutator except showWithin does
 * nothing while the legend is hidden.
 */
#include "plot/legend.h"

#include "core/kept_digits.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "plot/axis_font_scope.h"
#include "plot/curve_pen.h"
#include "plot/plot_view_strings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The bulbs are 20 x 20 px: a lit yellow one for an active curve, a grey one for an inactive.
QImage makeBulb(bool bLit)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor clrGlass = bLit ? QColor(255, 230, 60) : QColor(170, 170, 170);
    const QColor clrLight = bLit ? QColor(255, 255, 210) : QColor(225, 225, 225);
    QRadialGradient gradient(QPointF(8.0, 6.0), 8.0);
    gradient.setColorAt(0.0, clrLight);
    gradient.setColorAt(1.0, clrGlass);
    painter.setPen(QPen(bLit ? QColor(160, 120, 0) : QColor(110, 110, 110), 1.0));
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(3.5, 1.5, 13.0, 12.0));
    // The screw base.
    painter.setBrush(QColor(120, 120, 120));
    painter.setPen(QPen(QColor(80, 80, 80), 1.0));
    painter.drawRect(QRectF(7.5, 13.5, 5.0, 4.0));
    return image;
}

// The right end of the line sample's band, for drawing and hit tests.
constexpr int kSampleBandRight = 30;

// A curve gets a row only when it is visible, plots the requested quantity, and its record's kind
// matches the mode: mode 0 selects spectra, any other mode accelerograms.
bool isLegendCurve(const CRecord& record, int nCurve, int nQuantity, int nDisplayMode)
{
    return record.pVisible[nCurve] != 0 && record.pQuantity[nCurve] == nQuantity
           && record.nKind == (nDisplayMode == 0 ? CRecord::kSpectra : CRecord::kAccelerograms);
}

} // namespace

CLegend::CLegend()
    : imgBulbOn(makeBulb(true)), imgBulbOff(makeBulb(false))
{
    updateFont();
}

void CLegend::updateFont()
{
    font = qFontOf(CSettings::instance().legendLogFont());
}

int CLegend::hitTest(int x, int y) const
{
    // The horizontal test allows the same 4 px of slack on each side as edgeAt's grab zone. A y
    // equal to nTop counts as outside.
    if (!bVisible || x < nLeft - 4 || x > nLeft + nWidth + 4 || y <= nTop || y >= nTop + nRowCount * nRowHeight)
        return kHitNone;
    // Guards the division below.
    if (nRowHeight <= 0)
        return kHitNone;
    int nBand = kHitText;
    // x from nLeft - 4 to nLeft + 30 is the sample band, up to nLeft + 59 the bulb band, and the
    // rest is text.
    if (x <= nLeft + kSampleBandRight)
        nBand = kHitSample;
    else if (x < nLeft + 60)
        nBand = kHitBulb;
    // Adds the zero-based row index to the band base. For example, nTop 50, row height 18 and y 80
    // give 30 / 18 = 1, the second row.
    return nBand + (y - nTop) / nRowHeight;
}

int CLegend::edgeAt(QPoint pt) const
{
    if (!bVisible)
        return kEdgeNone;
    if (pt.x() >= nLeft - 4 && pt.x() <= nLeft + 4)
        return kEdgeLeft;
    if (pt.x() >= nLeft + nWidth - 4 && pt.x() <= nLeft + nWidth + 4)
        return kEdgeRight;
    return kEdgeNone;
}

void CLegend::setResizeEdge(int nEdge)
{
    if (bVisible)
        nResizeEdge = nEdge;
}

void CLegend::moveBy(int dx, int dy)
{
    if (!bVisible)
        return;
    nLeft += dx;
    nTop += dy;
}

void CLegend::resizeBy(int dx)
{
    if (!bVisible)
        return;
    if (nResizeEdge == kEdgeLeft) {
        // The right edge stays where it is.
        const int nRight = nLeft + nWidth;
        // Dragging the left edge by dx = -30 turns width 200 into 230 and moves nLeft 30 px left.
        // At kMinimumWidth the width stops shrinking, and nLeft is recomputed from the fixed right
        // edge.
        nWidth = std::max(kMinimumWidth, nWidth - dx);
        nLeft = nRight - nWidth;
    } else if (nResizeEdge == kEdgeRight) {
        nWidth = std::max(kMinimumWidth, nWidth + dx);
    }
}

void CLegend::placeIfUnplaced(int cx, int)
{
    // -1 in both coordinates marks a legend that was never placed. It is put 380 px left of cx and
    // 50 px down.
    if (nLeft == -1 && nTop == -1) {
        nLeft = cx - 380;
        nTop = 50;
    }
}

void CLegend::showWithin(const QRect& rcClient)
{
    bVisible = true;
    const int nClientWidth = rcClient.width();
    const int nClientHeight = rcClient.height();
    // With client width 800, nWidth 200 and nLeft 650, the sum 850 >= 800 moves nLeft to 575. A
    // legend wider than the client then falls below 1 and goes to 25.
    if (nLeft + nWidth >= nClientWidth)
        nLeft = nClientWidth - nWidth - 25;
    if (nLeft < 1)
        nLeft = 25;
    // A top outside the client's height resets to 25.
    if (!(nTop > 0 && nTop < nClientHeight))
        nTop = 25;
}

WindowRect CLegend::rect() const
{
    // The bottom is always 100, not derived from the rows. setRect reads only left, top and width
    // back.
    return WindowRect{nLeft, nTop, nLeft + nWidth, 100};
}

void CLegend::setRect(const WindowRect& rc)
{
    nLeft = rc.nLeft;
    nTop = rc.nTop;
    const long long nStored = rc.width();
    // The width is at least kMinimumWidth and at most half the int range, so sums such as nLeft +
    // nWidth + 4 stay representable.
    nWidth = nStored < kMinimumWidth ? kMinimumWidth
                                     : static_cast<int>(std::min<long long>(nStored, std::numeric_limits<int>::max() / 2));
}

bool CLegend::showZpa() const
{
    // -1 means the setting is not yet read. After the first call, the cached answer stands until
    // nShowZpa is reset.
    if (nShowZpa == -1)
        nShowZpa = CSettings(CSettings::instance()).zpaInLegend() ? 1 : 0;
    return nShowZpa == 1;
}

bool CLegend::showsZpa(const CRecord& record, int nCurve, bool bZpaSwitch)
{
    // Only spectra curves of quantity 0 whose subtype is not 1 show a ZPA, and only while the
    // switch is on.
    return record.nKind == CRecord::kSpectra && bZpaSwitch && record.pSubType[nCurve] != 1
           && record.pQuantity[nCurve] == 0;
}

QString CLegend::rowText(CRecord& record, int nCurve, bool bWithZpa, double dFactor, const QString& strUnit)
{
    const QString strName = record.curveName(nCurve);
    if (!bWithZpa)
        return strName;
    double dZpa = record.pZpa[nCurve];
    // The negated test also catches zero, negative and NaN values.
    if (!(dZpa > 0.0)) {
        // A spectrum without a ZPA of its own takes the ordinate of its last point, the value at
        // the highest frequency, and keeps it.
        const int nPoints = record.pNumPoints[nCurve];
        if (nPoints > 0)
            record.pZpa[nCurve] = record.ppY[nCurve][nPoints - 1];
        // With no points the ZPA shown is 0, and nothing is written back.
        dZpa = nPoints > 0 ? record.pZpa[nCurve] : 0.0;
    }
    const double dShown = dZpa * dFactor;
    // The row's one decimal would read 0.065 g and 0.051 g alike as "0.1": a small ZPA keeps
    // three significant digits.
    const QByteArray format =
        keptDigitsFormat(loadString(kStrLegendZpaRow), QStringLiteral("%.1f"), {dShown}).toUtf8();
    // The format takes the name, the scaled value and the unit, in that order.
    return QString::asprintf(format.constData(), strName.toUtf8().constData(), dShown, strUnit.toUtf8().constData());
}

void CLegend::draw(QPainter& painter, int nRows, CRecord* pFirst, int nQuantity, int nDisplayMode)
{
    if (nRows <= 0 || !bVisible)
        return;
    painter.save();
    painter.setFont(font);
    // Each row is the font height plus 2 px.
    const int h = QFontMetrics(font, painter.device()).height() + 2;
    nRowHeight = h;

    // The frame reaches 5 px above the first row and 5 px below the last.
    const QRect rcFrame(QPoint(nLeft, nTop - 5), QPoint(nLeft + nWidth - 1, nTop + 5 + nRows * h - 1));
    painter.setPen(QPen(QColor(150, 150, 150), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRect(rcFrame.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);

    const bool bZpaSwitch = showZpa();
    const double dFactor = shownOrdinateFactor(CSettings::instance().units, nQuantity);
    const QColor clrText = qColorOf(CSettings::instance().legendFontColor());
    int k = 0;
    // k counts rows across all records and stops at nRows even if more curves qualify.
    for (CRecord* pRecord = pFirst; pRecord != nullptr && k < nRows; pRecord = pRecord->pNext) {
        for (int j = 0; j < pRecord->nCurveCount && k < nRows; ++j) {
            if (!isLegendCurve(*pRecord, j, nQuantity, nDisplayMode))
                continue;
            ++k;
            // c is the vertical centre of row k, which counts from 1.
            const int c = nTop + k * h - h / 2;
            painter.save();
            // The line sample and its marker stay within their row and the sample band left of
            // the bulb: a wide pen's caps or a large marker would draw over the frame, the rows
            // beside and the bulb.
            const QRect rcSample(QPoint(nLeft + 1, nTop + (k - 1) * h),
                                 QPoint(nLeft + kSampleBandRight, nTop + k * h - 1));
            painter.setClipRect(rcSample, Qt::IntersectClip);
            {
                // The pen lives in its own block, so it goes out of scope before restore removes
                // the clip.
                CCurvePen pen(painter, pRecord, j);
                pen.moveTo(nLeft + 5, c);
                pen.lineTo(nLeft + 27, c);
                if (pen.hasMarker())
                    pen.drawMarker(nLeft + 15, c);
            }
            painter.restore();
            const bool bActive = pRecord->pActive[j] != 0;
            // The 20 px bulb's top sits 10 px above the row centre, so it is centred in the row,
            // spanning x nLeft + 35 to nLeft + 55.
            painter.drawImage(QPoint(nLeft + 35, nTop + (k - 1) * h - 10 + h / 2), bActive ? imgBulbOn : imgBulbOff);

            painter.setPen(clrText);
            const QString strText = rowText(*pRecord, j, showsZpa(*pRecord, j, bZpaSwitch), dFactor, strUnit);
            const QRect rcText(QPoint(nLeft + 65, nTop + (k - 1) * h), QPoint(nLeft + nWidth - 5 - 1, nTop + (k - 1) * h + h + 2 - 1));
            // The elide width is clamped to 0 so that a very narrow legend never passes a negative
            // width.
            const QString strShown = painter.fontMetrics().elidedText(strText, Qt::ElideRight, std::max(0, rcText.width()));
            painter.drawText(rcText, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strShown);
        }
    }
    painter.restore();
    // hitTest's vertical range covers nRows rows, even when fewer curves qualified.
    nRowCount = nRows;
}
