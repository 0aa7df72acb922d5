#pragma once
// How one curve is drawn in its record's own style: the line pen (colour, width, dash; dotted
// for an inactive curve) and the marker at a point. The plot painters, the legend and the
// record style list draw curves and markers through these, so a curve looks the same
// everywhere.
//
// Marker styles: 0 none, 1 diagonal cross, 2 diamond, 3 square, 4 triangle with apex up,
// 5 circle, 6 hourglass; any other value draws nothing. A marker is centred on its point with
// half-size s, outlined with a 1-pixel solid pen in the border colour and filled with the fill
// colour; the cross is two 1-pixel strokes in the border colour.
#include "core/color.h"

#include <QColor>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <vector>

class CRecord;
class QPainter;

QColor qColorOf(COLORREF clr);

// A record's dash style (the system's pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 none, 6 solid inside the frame) as a Qt pen style; other values solid.
Qt::PenStyle penStyleOf(int nDash);

// The geometry of a marker at (x, y) with half-size nSize, in pixels.
struct CCurveMarkerShape {
    enum class Kind { None, Strokes, Polygons, Ellipse };
    Kind eKind = Kind::None;
    std::vector<QLine> strokes;       // the cross
    std::vector<QPolygon> polygons;   // filled and outlined: diamond, square, triangle, hourglass
    QRect box;                        // the circle's bounding box, (x-s, y-s) to (x+s, y+s)
};
CCurveMarkerShape curveMarkerShape(int nStyle, int x, int y, int nSize);

// Draws the marker; the painter's pen and brush are restored afterwards.
void drawCurveMarker(QPainter& painter, int nStyle, int x, int y, int nSize, COLORREF clrBorder, COLORREF clrFill);

// The pen of curve nCurve of the record, set on the painter at construction (the painter's
// previous pen is not kept). Geometric: round caps and joins, dashes scaled with the width.
class CCurvePen {
public:
    CCurvePen(QPainter& painter, const CRecord* pRecord, int nCurve);
    virtual ~CCurvePen() = default;
    CCurvePen(const CCurvePen&) = delete;
    CCurvePen& operator=(const CCurvePen&) = delete;

    const QPen& pen() const { return hPen; }

    // True when the curve's marker style is above 0 (false without a record).
    bool hasMarker() const;
    // The curve's marker centred on (x, y). For styles 1 to 6 the current position then moves
    // to (x, y), so that the next segment of the curve starts at the point.
    void drawMarker(int x, int y);

    // The painter has no current position of its own: segments of a curve are drawn from the
    // last point moved or drawn to.
    QPoint currentPosition() const { return ptCurrent; }
    void moveTo(int x, int y) { ptCurrent = {x, y}; }
    // A segment in the curve's pen from the current position; (x, y) becomes the current one.
    void lineTo(int x, int y);

private:
    bool isValidCurve() const;

    QPainter* pDC;
    const CRecord* pRecord;
    int nCurve;
    QPen hPen;
    QPoint ptCurrent;
};
