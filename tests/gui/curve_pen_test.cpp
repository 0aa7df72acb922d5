/*
 * Checks the curve drawing helpers. curveMarkerShape turns a marker style number, centre and size
 * into polygons, strokes or a box. drawCurveMarker paints that shape with the background colour as
 * fill and the border colour as outline. CCurvePen reads one curve's line and marker settings from
 * a CRecord onto a QPainter and tracks the current position. penStyleOf maps dash numbers to Qt
 * pen styles.
 */
#include "plot/curve_pen.h"

#include "core/record.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Returns a heap record whose curve 0 has marker, line and dash settings. The caller deletes it.
CRecord* oneCurve(int nMarkerStyle)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(2, 2);
    pRecord->pMarkerStyle[0] = nMarkerStyle;
    pRecord->pMarkerSize[0] = 3;
    pRecord->pMarkerBorder[0] = makeRgb(0, 0, 255);
    pRecord->pMarkerBackground[0] = makeRgb(255, 0, 0);
    pRecord->pLineColor[0] = makeRgb(10, 20, 30);
    pRecord->pLineWidth[0] = 2;
    pRecord->pLineDash[0] = 0;
    return pRecord;
}

QImage blankImage()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(CurveMarker, ShapesFollowTheStyleTable)
{
    using Kind = CCurveMarkerShape::Kind;
    // Vertices lie at the centre plus or minus the size. For a triangle at (10, 10) with size 3,
    // the apex is (10, 7) and the base runs from (7, 13) to (13, 13).
    const CCurveMarkerShape triangle = curveMarkerShape(4, 10, 10, 3);
    ASSERT_EQ(triangle.eKind, Kind::Polygons);
    ASSERT_EQ(triangle.polygons.size(), 1u);
    EXPECT_EQ(triangle.polygons[0], QPolygon({QPoint(10, 7), QPoint(7, 13), QPoint(13, 13)}));

    const CCurveMarkerShape cross = curveMarkerShape(1, 10, 10, 2);
    ASSERT_EQ(cross.eKind, Kind::Strokes);
    EXPECT_EQ(cross.strokes[0], QLine(8, 8, 12, 12));
    EXPECT_EQ(cross.strokes[1], QLine(12, 8, 8, 12));

    EXPECT_EQ(curveMarkerShape(2, 5, 5, 1).polygons[0], QPolygon({QPoint(5, 4), QPoint(4, 5), QPoint(5, 6), QPoint(6, 5)}));
    EXPECT_EQ(curveMarkerShape(3, 5, 5, 1).polygons[0], QPolygon({QPoint(4, 4), QPoint(4, 6), QPoint(6, 6), QPoint(6, 4)}));
    EXPECT_EQ(curveMarkerShape(5, 5, 5, 2).box, QRect(QPoint(3, 3), QPoint(7, 7)));
    const CCurveMarkerShape hourglass = curveMarkerShape(6, 5, 5, 2);
    ASSERT_EQ(hourglass.polygons.size(), 2u);
    EXPECT_EQ(hourglass.polygons[1], QPolygon({QPoint(3, 7), QPoint(7, 7), QPoint(5, 5)}));
    // Style 0, an unlisted style and a negative one all give no shape.
    for (int nStyle : {0, 7, -1})
        EXPECT_EQ(curveMarkerShape(nStyle, 5, 5, 2).eKind, Kind::None);
}

TEST(CurveMarker, FillsWithTheBackgroundAndOutlinesWithTheBorder)
{
    QImage image = blankImage();
    {
        QPainter painter(&image);
        // Style 3 at (20, 20) with size 5 spans 15 to 25. The centre shows the red fill, x = 15
        // the blue border, and (30, 30) stays white.
        drawCurveMarker(painter, 3, 20, 20, 5, makeRgb(0, 0, 255), makeRgb(255, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 20), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
}

TEST(CurvePen, TakesTheRecordsStyleAndDotsAnInactiveCurve)
{
    CRecord* pRecord = oneCurve(2);
    QImage image = blankImage();
    QPainter painter(&image);
    {
        const CCurvePen pen(painter, pRecord, 0);
        EXPECT_EQ(painter.pen().color(), QColor(10, 20, 30));
        EXPECT_EQ(painter.pen().width(), 2);
        EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
        EXPECT_TRUE(pen.hasMarker());
    }
    // An inactive curve is dotted even though dash 3 alone would give a dash-dot line.
    pRecord->pActive[0] = 0;
    pRecord->pLineDash[0] = 3;
    {
        const CCurvePen pen(painter, pRecord, 0);
        EXPECT_EQ(painter.pen().style(), Qt::DotLine);
    }
    pRecord->pMarkerStyle[0] = 0;
    EXPECT_FALSE(CCurvePen(painter, pRecord, 0).hasMarker());
    // A null record gives a pen without a marker rather than failing.
    EXPECT_FALSE(CCurvePen(painter, nullptr, 0).hasMarker());
    painter.end();
    delete pRecord;
}

TEST(CurvePen, MarkerMovesTheCurrentPositionOnlyWhenItDraws)
{
    CRecord* pRecord = oneCurve(5);
    QImage image = blankImage();
    QPainter painter(&image);
    CCurvePen pen(painter, pRecord, 0);
    pen.moveTo(1, 1);
    pen.drawMarker(12, 14);
    EXPECT_EQ(pen.currentPosition(), QPoint(12, 14));
    EXPECT_EQ(painter.pen().color(), QColor(10, 20, 30));
    // Style 9 draws nothing and leaves the position at (12, 14). The following line therefore
    // starts there, and x = 16 on row 14 takes the line colour.
    pRecord->pMarkerStyle[0] = 9;
    pen.drawMarker(30, 30);
    EXPECT_EQ(pen.currentPosition(), QPoint(12, 14));
    pen.lineTo(20, 14);
    EXPECT_EQ(pen.currentPosition(), QPoint(20, 14));
    painter.end();
    EXPECT_EQ(image.pixelColor(16, 14), QColor(10, 20, 30));
    delete pRecord;
}

TEST(CurvePen, DashStylesMapToQtPenStyles)
{
    // Dash numbers 0 to 4 map to distinct styles, 5 draws no line, and 6 and 7 fall back to a
    // solid line.
    const Qt::PenStyle expected[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                     Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine, Qt::SolidLine};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(penStyleOf(i), expected[i]);
    }
}

} // namespace
