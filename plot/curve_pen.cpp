/*
 * Turns a record's per-curve line and marker settings into Qt pens and shapes and draws with them.
 * CCurvePen sets the curve's pen on the painter when constructed; its drawMarker and lineTo share
 * ptCurrent, so alternating them draws a curve segment by segment with a marker at each point.
 * curveMarkerShape only computes geometry, which drawCurveMarker then strokes and fills.
 */
#include "plot/curve_pen.h"

#include "core/record.h"

#include <QBrush>
#include <QPainter>

QColor qColorOf(COLORREF clr)
{
    // No alpha is taken from clr, so the colour is always opaque.
    return QColor(redOf(clr), greenOf(clr), blueOf(clr));
}

Qt::PenStyle penStyleOf(int nDash)
{
    switch (nDash) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    // Any other value, 0 and negatives included, gives a solid line.
    default:
        return Qt::SolidLine;
    }
}

// s is the half-size: with s = 3 at (10, 10), style 3 is the square from (7, 7) to (13, 13).
CCurveMarkerShape curveMarkerShape(int nStyle, int x, int y, int s)
{
    using Kind = CCurveMarkerShape::Kind;
    CCurveMarkerShape shape;
    switch (nStyle) {
    case 1:
        shape.eKind = Kind::Strokes;
        shape.strokes = {QLine(x - s, y - s, x + s, y + s), QLine(x + s, y - s, x - s, y + s)};
        break;
    case 2:
        shape.eKind = Kind::Polygons;
        shape.polygons = {QPolygon({QPoint(x, y - s), QPoint(x - s, y), QPoint(x, y + s), QPoint(x + s, y)})};
        break;
    case 3:
        shape.eKind = Kind::Polygons;
        shape.polygons = {QPolygon({QPoint(x - s, y - s), QPoint(x - s, y + s), QPoint(x + s, y + s), QPoint(x + s, y - s)})};
        break;
    case 4:
        shape.eKind = Kind::Polygons;
        shape.polygons = {QPolygon({QPoint(x, y - s), QPoint(x - s, y + s), QPoint(x + s, y + s)})};
        break;
    case 5:
        shape.eKind = Kind::Ellipse;
        shape.box = QRect(QPoint(x - s, y - s), QPoint(x + s, y + s));
        break;
    // Two triangles meeting at the centre point.
    case 6:
        shape.eKind = Kind::Polygons;
        shape.polygons = {QPolygon({QPoint(x - s, y - s), QPoint(x + s, y - s), QPoint(x, y)}),
                          QPolygon({QPoint(x - s, y + s), QPoint(x + s, y + s), QPoint(x, y)})};
        break;
    // Other styles leave shape as default-constructed, which drawCurveMarker tests for Kind::None.
    default:
        break;
    }
    return shape;
}

void drawCurveMarker(QPainter& painter, int nStyle, int x, int y, int nSize, COLORREF clrBorder, COLORREF clrFill)
{
    const CCurveMarkerShape shape = curveMarkerShape(nStyle, x, y, nSize);
    if (shape.eKind == CCurveMarkerShape::Kind::None)
        return;
    // save and restore give the caller back its pen and brush.
    painter.save();
    painter.setPen(QPen(qColorOf(clrBorder), 1, Qt::SolidLine));
    painter.setBrush(QBrush(qColorOf(clrFill), Qt::SolidPattern));
    switch (shape.eKind) {
    case CCurveMarkerShape::Kind::Strokes:
        for (const QLine& line : shape.strokes)
            painter.drawLine(line);
        break;
    case CCurveMarkerShape::Kind::Polygons:
        for (const QPolygon& polygon : shape.polygons)
            painter.drawPolygon(polygon);
        break;
    case CCurveMarkerShape::Kind::Ellipse:
        painter.drawEllipse(shape.box);
        break;
    case CCurveMarkerShape::Kind::None:
        break;
    }
    painter.restore();
}

CCurvePen::CCurvePen(QPainter& painter, const CRecord* pRecord, int nCurve)
    : pDC(&painter), pRecord(pRecord), nCurve(nCurve)
{
    if (isValidCurve()) {
        const auto k = static_cast<std::size_t>(nCurve);
        // An inactive curve is always drawn dotted, whatever dash it was given.
        const int nDash = pRecord->pActive[k] == 0 ? 2 : pRecord->pLineDash[k];
        hPen = QPen(QBrush(qColorOf(pRecord->pLineColor[k]), Qt::SolidPattern), pRecord->pLineWidth[k],
                    penStyleOf(nDash), Qt::RoundCap, Qt::RoundJoin);
    }
    // The pen is set even for an invalid curve, in which case hPen keeps its default.
    pDC->setPen(hPen);
}

bool CCurvePen::isValidCurve() const
{
    return pRecord != nullptr && nCurve >= 0 && nCurve < pRecord->nCurveCount;
}

bool CCurvePen::hasMarker() const
{
    return isValidCurve() && pRecord->pMarkerStyle[static_cast<std::size_t>(nCurve)] > 0;
}

void CCurvePen::drawMarker(int x, int y)
{
    if (!isValidCurve())
        return;
    const auto k = static_cast<std::size_t>(nCurve);
    const int nStyle = pRecord->pMarkerStyle[k];
    drawCurveMarker(*pDC, nStyle, x, y, pRecord->pMarkerSize[k], pRecord->pMarkerBorder[k],
                    pRecord->pMarkerBackground[k]);
    // Only the styles that draw something move the current point, so a later lineTo starts at the
    // marker; other styles leave it where it was.
    if (nStyle >= 1 && nStyle <= 6)
        ptCurrent = {x, y};
}

void CCurvePen::lineTo(int x, int y)
{
    const QPoint ptTo(x, y);
    // The current point moves on to each end, so successive calls draw a connected polyline.
    pDC->drawLine(ptCurrent, ptTo);
    ptCurrent = ptTo;
}
