#include "plot/plot_painter.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "core/units.h"
#include "plot/curve_painter.h"
#include "plot/curve_pen.h"
#include "plot/fixed_grid.h"
#include "plot/marked_points.h"
#include "plot/plot_point_index.h"

#include "support/test_records.h"
#include "support/unit_tables_scope.h"
#include "text_recorder.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kW = 400;
constexpr int kH = 300;
const QRgb kPainterRed = qRgb(255, 0, 0);

// A record of one visible curve drawn 1 px wide in the colour, without markers.
CRecord* curveRecord(int nKind, const std::vector<float>& x, const std::vector<float>& y, COLORREF clr = makeRgb(255, 0, 0))
{
    CRecord* pRecord = testsupport::makeRecord(nKind, {{x, y}});
    pRecord->pLineWidth[0] = 1;
    pRecord->pLineColor[0] = clr;
    return pRecord;
}

// Markers of the style and half-size at every point of curve 0.
void setMarkers(CRecord& record, int nStyle, int nSize, COLORREF clrBorder, COLORREF clrFill)
{
    record.pMarkerStyle[0] = nStyle;
    record.pMarkerSize[0] = nSize;
    record.pMarkerBorder[0] = clrBorder;
    record.pMarkerBackground[0] = clrFill;
}

// n points 0.01 apart from 0, each at a reproducible random height within ±fAmplitude/2 (a
// linear congruential generator, so no library version can change it).
testsupport::CurvePoints noiseCurve(int n, std::uint32_t uSeed, float fAmplitude)
{
    testsupport::CurvePoints curve;
    std::uint32_t uState = uSeed;
    for (int i = 0; i < n; ++i) {
        uState = uState * 1664525u + 1013904223u;
        curve.x.push_back(0.01f * static_cast<float>(i));
        curve.y.push_back(fAmplitude * (static_cast<float>(uState >> 8) / static_cast<float>(1 << 24) - 0.5f));
    }
    return curve;
}

struct ChainGuard {
    CRecord* pFirst;
    ~ChainGuard() { deleteRecordChain(pFirst); }
};

PlotPaintInput pageInput(const CRecord* pFirst, int nDisplayMode, float fXMin, float fXMax, float fYMin, float fYMax)
{
    PlotPaintInput input;
    input.size = QSize(kW, kH);
    input.pFirstRecord = pFirst;
    input.nDisplayMode = nDisplayMode;
    input.fXMin = fXMin;
    input.fXMax = fXMax;
    input.fYMin = fYMin;
    input.fYMax = fYMax;
    input.strOrdinateTitle = QStringLiteral("A, (m/sec2)");
    input.strAbscissaTitle = QStringLiteral("F, Hz");
    input.axisFont.setPixelSize(12);
    return input;
}

QImage paintImage(const PlotPaintInput& input, PlotPaintResult* pResult = nullptr)
{
    QImage image(input.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    const PlotPaintResult result = paintPlot(painter, input);
    painter.end();
    if (pResult != nullptr)
        *pResult = result;
    return image;
}

// The texts the drawing puts on a painter.
QStringList textsDrawnBy(const std::function<void(QPainter&)>& draw)
{
    testsupport::TextRecorder recorder(kW, kH);
    QPainter painter(&recorder);
    draw(painter);
    painter.end();
    return recorder.texts;
}

QStringList paintTexts(const PlotPaintInput& input)
{
    return textsDrawnBy([&](QPainter& painter) { paintPlot(painter, input); });
}

QImage whitePicture(int nWidth = kW, int nHeight = kH)
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Curve 0 of the record with its line and markers, as the curve painter draws it.
QImage curvePainterPicture(const CPlotGeometry& geometry, const CRecord& record)
{
    QImage image = whitePicture();
    {
        QPainter painter(&image);
        CCurvePainter curves(painter, geometry, nullptr);
        curves.drawCurve(record, 0, true, true);
    }
    return image;
}

// The line of curve 0 as polylines through every point the geometry maps, broken where a point
// has no pixel, in the curve's pen: what the painter's faster paths must reproduce.
void drawEveryPointLine(QPainter& painter, const CPlotGeometry& geometry, const CRecord& record)
{
    const CCurvePen pen(painter, &record, 0);
    std::vector<QPoint> line;
    auto flush = [&] {
        if (line.size() >= 2)
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        line.clear();
    };
    walkCurvePoints(geometry, record, 0, [&](int, int px, int py, bool bStartsRun) {
        if (bStartsRun)
            flush();
        line.emplace_back(px, py);
    });
    flush();
}

QPoint pixelOf(const PlotPaintInput& input, float x, float y)
{
    const CPlotGeometry geometry = plotGeometryOf(input);
    int px = -1;
    int py = -1;
    EXPECT_TRUE(geometry.mapX(x, px));
    EXPECT_TRUE(geometry.mapY(y, py));
    return {px, py};
}

TEST(PlotPainters, EveryPainterDrawsTheCurveWhereTheGeometryPutsIt)
{
    struct Case {
        const char* pName;
        int nDisplayMode;
        bool bLogX, bLogY;
    };
    const Case cases[] = {
        {"spectra linear", 0, false, false}, {"spectra log x", 0, true, false},
        {"spectra log y", 0, false, true},   {"spectra log-log", 0, true, true},
        {"accelerograms linear", 1, false, false}, {"accelerograms log x", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        const int nKind = c.nDisplayMode;
        ChainGuard chain{curveRecord(nKind, {0.5f, 2.0f, 5.0f, 9.0f}, {0.5f, 2.0f, 2.0f, 1.0f})};
        PlotPaintInput input = pageInput(chain.pFirst, c.nDisplayMode, 0.5f, 10.0f, 0.5f, 2.5f);
        input.bLogXSpectra = c.nDisplayMode == 0 && c.bLogX;
        input.bLogYSpectra = c.bLogY;
        input.bLogXAccel = c.nDisplayMode == 1 && c.bLogX;
        CPlotPointIndex index;
        input.pPointIndex = &index;
        PlotPaintResult result;
        const QImage image = paintImage(input, &result);
        EXPECT_EQ(result.nShownCurves, 1);
        // The index holds every drawn point at the pixel the geometry gives it.
        const std::vector<PlotPointEntry>& entries = index.entriesOf(chain.pFirst);
        ASSERT_EQ(entries.size(), 4u);
        for (const PlotPointEntry& entry : entries) {
            const auto i = static_cast<std::size_t>(entry.nPoint);
            EXPECT_EQ(QPoint(entry.nX, entry.nY), pixelOf(input, chain.pFirst->ppX[0][i], chain.pFirst->ppY[0][i]));
        }
        // The horizontal stretch between the points at 2 and 5 lies on the curve.
        const QPoint a = pixelOf(input, 2.0f, 2.0f);
        const QPoint b = pixelOf(input, 5.0f, 2.0f);
        EXPECT_EQ(image.pixel((a.x() + b.x()) / 2, a.y()), kPainterRed);
        // The ground is white: the whole picture was painted.
        EXPECT_EQ(image.pixel(kW - 5, kH - 5), qRgb(255, 255, 255));
        // The ordinate axis is black just above the origin.
        const CPlotGeometry geometry = plotGeometryOf(input);
        EXPECT_EQ(image.pixel(geometry.nLeft, kH - 30), qRgb(0, 0, 0));
    }
}

// After a zoom a curve runs beyond the axis ranges: outside the plot area the picture is the
// frame alone (tick labels, titles, arrows), whatever the painter, for the curves with their
// pens and markers and for what is drawn over them (overlay, marked points, manual input).
TEST(PlotPainters, CurvesAndWhatIsDrawnOverThemStayInsideThePlotArea)
{
    struct ZoomedPageCase {
        const char* pName;
        int nDisplayMode;
        bool bLogX, bLogY;
    };
    const ZoomedPageCase cases[] = {
        {"spectra linear", 0, false, false}, {"spectra log x", 0, true, false},
        {"spectra log y", 0, false, true},   {"spectra log-log", 0, true, true},
        {"accelerograms linear", 1, false, false}, {"accelerograms log x", 1, true, false},
    };
    // The five pasted points, shown zoomed to 5 .. 15 Hz and 1.3 .. 2.2.
    const std::vector<float> x{1.0f, 2.0f, 5.0f, 10.0f, 33.0f};
    const std::vector<float> y{0.5f, 1.2f, 2.0f, 1.5f, 0.8f};
    for (const ZoomedPageCase& c : cases) {
        for (const int nPenWidth : {1, 2, 15}) {
            SCOPED_TRACE(c.pName);
            SCOPED_TRACE(nPenWidth);
            ChainGuard chain{curveRecord(c.nDisplayMode, x, y, makeRgb(0, 160, 0))};
            chain.pFirst->pLineWidth[0] = nPenWidth;
            setMarkers(*chain.pFirst, 3, 4, makeRgb(0, 160, 0), makeRgb(250, 200, 0));
            ChainGuard overlay{curveRecord(c.nDisplayMode, {1.0f, 40.0f}, {2.5f, 0.9f}, makeRgb(0, 0, 255))};
            PlotPaintInput frameOnly = pageInput(nullptr, c.nDisplayMode, 5.0f, 15.0f, 1.3f, 2.2f);
            frameOnly.bLogXSpectra = c.nDisplayMode == 0 && c.bLogX;
            frameOnly.bLogYSpectra = c.bLogY;
            frameOnly.bLogXAccel = c.nDisplayMode == 1 && c.bLogX;
            PlotPaintInput input = frameOnly;
            input.pFirstRecord = chain.pFirst;
            input.pOverlayRecord = overlay.pFirst;
            input.overlaySegments = {CFloatPoint(1.0f, 0.6f), CFloatPoint(40.0f, 2.6f)};
            input.markedPoints = {CFloatPoint(16.0f, 1.7f), CFloatPoint(7.0f, 1.25f)};
            input.manualPoints = {CFloatPoint(2.0f, 1.8f), CFloatPoint(12.0f, 1.8f), CFloatPoint(30.0f, 2.5f)};
            const QImage frame = paintImage(frameOnly);
            const QImage painted = paintImage(input);
            const QRect rcArea = plotGeometryOf(input).plotArea();
            int nOutside = 0;
            int nInside = 0;
            for (int py = 0; py < kH; ++py) {
                for (int px = 0; px < kW; ++px) {
                    if (painted.pixel(px, py) == frame.pixel(px, py))
                        continue;
                    if (rcArea.contains(px, py))
                        ++nInside;
                    else
                        ++nOutside;
                }
            }
            EXPECT_EQ(nOutside, 0);
            EXPECT_GT(nInside, 0);
        }
    }
}

TEST(PlotPainters, PageWithoutShownCurvesDrawsOnlyTheFrame)
{
    ChainGuard chain{curveRecord(0, {1.0f, 2.0f}, {1.0f, 2.0f})};
    chain.pFirst->pVisible[0] = 0;
    chain.pFirst->pNext = curveRecord(0, {1.0f, 2.0f}, {1.0f, 2.0f});
    chain.pFirst->pNext->pQuantity[0] = 1;
    PlotPaintInput input = pageInput(chain.pFirst, 0, 0.0f, 10.0f, 0.0f, 3.0f);
    CPlotPointIndex index;
    input.pPointIndex = &index;
    int nLegendRows = -1;
    input.drawLegend = [&](QPainter&, int nRows, const QString&) { nLegendRows = nRows; };
    PlotPaintResult result;
    paintImage(input, &result);
    EXPECT_EQ(result.nShownCurves, 0);
    EXPECT_EQ(nLegendRows, 0);
    EXPECT_TRUE(index.isEmpty());
}

TEST(PlotPainters, NoDataLabels)
{
    PlotPaintInput input = pageInput(nullptr, 0, 99999.0f, -99999.0f, 99999.0f, -99999.0f);
    const QStringList linear = paintTexts(input);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linear.count(QString::asprintf("%.1f", i * 0.1)), 2) << "one label on each axis";
    }
    input.bLogXSpectra = input.bLogYSpectra = true;
    const QStringList logLog = paintTexts(input);
    EXPECT_EQ(logLog.count(QStringLiteral("0.1")), 2);
    EXPECT_EQ(logLog.count(QStringLiteral("1")), 2);
    EXPECT_EQ(logLog.count(QStringLiteral("10")), 1) << "the ordinate's decade";
    EXPECT_EQ(logLog.count(QStringLiteral("1e+01")), 1) << "the abscissa's decade, one significant digit";
    input.bLogYSpectra = false;
    const QStringList logX = paintTexts(input);
    EXPECT_EQ(logX.count(QStringLiteral("10")), 1) << "a log abscissa over a linear ordinate prints 10";
    EXPECT_FALSE(logX.contains(QStringLiteral("1e+01")));
}

// A page whose curves are all hidden, its ranges those of its data and its ordinate starting at 0:
// no shown ordinate gives the lower bound, so the logarithmic ordinate is drawn as one without data.
TEST(PlotPainters, LogOrdinateWithEveryCurveHiddenIsLabelledAsWithoutData)
{
    ChainGuard chain{curveRecord(0, {1.0f, 10.0f, 100.0f}, {0.5f, 3.0f, 0.2f})};
    chain.pFirst->pVisible[0] = 0;
    PlotPaintInput input = pageInput(chain.pFirst, 0, 1.0f, 100.0f, 0.0f, 4.0f);
    input.bLogXSpectra = input.bLogYSpectra = true;
    const QStringList texts = paintTexts(input);
    EXPECT_FALSE(texts.contains(QStringLiteral("90000")));
    for (const char* szLabel : {"0.1", "10"}) {
        SCOPED_TRACE(szLabel);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(szLabel)));
    }
}

// A lower bound just below a decade (a cut-off marker's floor of 0.097 gives 0.09): its label
// would stand on the decade's, so only the decade is labelled there.
TEST(PlotPainters, ALogLowerBoundNextToADecadeLeavesItsLabelToTheDecade)
{
    ChainGuard chain{curveRecord(0, {1.0f, 10.0f, 20.0f, 100.0f}, {3.0f, 5.0f, 0.097f, 0.5f})};
    PlotPaintInput input = pageInput(chain.pFirst, 0, 1.0f, 100.0f, 0.0f, 5.0f);
    input.bLogYSpectra = true;
    const QStringList texts = paintTexts(input);
    EXPECT_FALSE(texts.contains(QStringLiteral("0.09")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0.1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1")));

    // Far enough below the decade the bound keeps its label.
    chain.pFirst->ppY[0][2] = 0.02f;
    const QStringList wide = paintTexts(input);
    EXPECT_TRUE(wide.contains(QStringLiteral("0.02")));
    EXPECT_TRUE(wide.contains(QStringLiteral("0.1")));
}

TEST(PlotPainters, AxisTitlesAndLegendUnit)
{
    PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 3.0f);
    QString strUnit;
    input.drawLegend = [&](QPainter&, int, const QString& strText) { strUnit = strText; };
    const QStringList texts = paintTexts(input);
    EXPECT_TRUE(texts.contains(QStringLiteral("A, (m/sec2)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("F, Hz")));
    EXPECT_EQ(strUnit, QStringLiteral("m/sec2"));
}

TEST(PlotPainters, PointsWithoutALogarithmBreakTheLine)
{
    ChainGuard chain{curveRecord(0, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, {1.0f, 0.0f, -1.0f, 1.0f, 1.0f})};
    setMarkers(*chain.pFirst, 3, 3, makeRgb(0, 0, 255), makeRgb(0, 0, 255));
    PlotPaintInput input = pageInput(chain.pFirst, 0, 0.5f, 10.0f, 0.5f, 2.0f);
    input.bLogXSpectra = input.bLogYSpectra = true;
    CPlotPointIndex index;
    input.pPointIndex = &index;
    const QImage image = paintImage(input);
    std::vector<int> indexed;
    for (const PlotPointEntry& entry : index.entriesOf(chain.pFirst))
        indexed.push_back(entry.nPoint);
    EXPECT_EQ(indexed, (std::vector<int>{0, 3, 4}));
    // Nothing joins point 0 to point 3: the row between them stays free of the curve.
    const QPoint a = pixelOf(input, 1.0f, 1.0f);
    const QPoint b = pixelOf(input, 4.0f, 1.0f);
    EXPECT_NE(image.pixel((a.x() + b.x()) / 2, a.y()), kPainterRed);
    // Points 3 and 4 are joined again.
    const QPoint c = pixelOf(input, 5.0f, 1.0f);
    EXPECT_EQ(image.pixel((b.x() + c.x()) / 2, b.y()), kPainterRed);
}

TEST(PlotPainters, CurveEndsOnePointPastTheRightEdge)
{
    std::vector<float> x(100);
    std::vector<float> y(100, 1.0f);
    for (int i = 0; i < 100; ++i)
        x[static_cast<std::size_t>(i)] = static_cast<float>(i);
    // The window shows 0 .. 39.5 or so: point 40 is the first beyond the edge.
    PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 30.0f, 0.0f, 2.0f);
    const CPlotGeometry geometry = plotGeometryOf(input);
    int nFirstBeyond = -1;
    for (int i = 0; i < 100 && nFirstBeyond < 0; ++i) {
        int px = 0;
        ASSERT_TRUE(geometry.mapX(x[static_cast<std::size_t>(i)], px));
        if (px > kW)
            nFirstBeyond = i;
    }
    ASSERT_GT(nFirstBeyond, 0);
    ChainGuard chain{curveRecord(0, x, y)};
    input.pFirstRecord = chain.pFirst;
    CPlotPointIndex index;
    input.pPointIndex = &index;
    paintImage(input);
    const std::vector<PlotPointEntry>& entries = index.entriesOf(chain.pFirst);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().nPoint, nFirstBeyond + 1);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(nFirstBeyond + 2));
}

// A long record on a thin solid pen is drawn per pixel column; the picture must be the one
// that drawing every point gives.
TEST(CurvePainter, ColumnDecimationGivesTheSamePictureAsEveryPoint)
{
    const testsupport::CurvePoints noise = noiseCurve(20000, 17, 1.0f);
    ChainGuard chain{curveRecord(1, noise.x, noise.y)};
    const CPlotGeometry geometry = plotGeometryOf(pageInput(chain.pFirst, 1, 0.0f, 200.0f, -0.5f, 0.5f));

    const QImage decimated = curvePainterPicture(geometry, *chain.pFirst);
    QImage everyPoint = whitePicture();
    {
        QPainter painter(&everyPoint);
        drawEveryPointLine(painter, geometry, *chain.pFirst);
    }
    EXPECT_TRUE(decimated == everyPoint);
}

// Wider solid pens are drawn per pixel column too, from the pixels the pen covers along the
// column's span and along each link to the next column, with the thin line through the same
// points on top: the picture must be the one that the pen draws through every point, with the
// pixels of the 1-pixel pen's picture, whatever the width, for dense records (many points to
// a column), sparse ones, a record zoomed into, runs broken by points a logarithmic axis
// cannot show, and runs whose points all fall on one pixel.
TEST(CurvePainter, EveryPenWidthDrawsThePictureOfEveryPointAndCoversTheThinPen)
{
    struct WidePenCase {
        const char* pName;
        testsupport::CurvePoints curve;
        bool bLogLog;
        float fXMin, fXMax, fYMin, fYMax;
    };
    testsupport::CurvePoints dense = noiseCurve(1500, 17, 1.0f);
    for (float& x : dense.x)
        x *= 0.2f; // 0 .. 3: five points to a pixel column
    testsupport::CurvePoints broken = noiseCurve(400, 5, 0.1f);
    for (float& y : broken.y)
        y += 0.045f; // about one point in eight at or below zero
    testsupport::CurvePoints onePixel{{1.0f, 1.0001f, 1.0002f, 6.0f}, {1.0f, 1.0f, 1.0f, 5.0f}};
    testsupport::CurvePoints stacked{{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}};
    const WidePenCase cases[] = {
        {"dense", dense, false, 0.0f, 3.0f, -0.5f, 0.5f},
        {"sparse", noiseCurve(120, 23, 1.0f), false, 0.0f, 1.2f, -0.5f, 0.5f},
        {"links across many columns", noiseCurve(14, 29, 1.0f), false, 0.0f, 0.14f, -0.5f, 0.5f},
        {"zoomed into", dense, false, 1.0f, 1.3f, -0.3f, 0.3f},
        {"broken by the logarithm", broken, true, 0.01f, 4.0f, 0.001f, 0.1f},
        {"a run on one pixel before a far point", onePixel, false, 0.0f, 10.0f, 0.0f, 6.0f},
        {"a curve on one pixel", stacked, false, 0.0f, 10.0f, 0.0f, 6.0f},
    };
    for (const WidePenCase& c : cases) {
        ChainGuard chain{curveRecord(c.bLogLog ? 0 : 1, c.curve.x, c.curve.y)};
        PlotPaintInput input = pageInput(chain.pFirst, c.bLogLog ? 0 : 1, c.fXMin, c.fXMax, c.fYMin, c.fYMax);
        input.bLogXSpectra = c.bLogLog;
        input.bLogYSpectra = c.bLogLog;
        const CPlotGeometry geometry = plotGeometryOf(input);
        const QImage thin = curvePainterPicture(geometry, *chain.pFirst);
        for (const int nPenWidth : {2, 3, 4, 5, 8, 15}) {
            SCOPED_TRACE(c.pName);
            SCOPED_TRACE(nPenWidth);
            chain.pFirst->pLineWidth[0] = nPenWidth;
            const QImage painted = curvePainterPicture(geometry, *chain.pFirst);
            QImage expected = whitePicture();
            {
                QPainter painter(&expected);
                drawEveryPointLine(painter, geometry, *chain.pFirst);
            }
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    if (thin.pixel(x, y) == kPainterRed)
                        expected.setPixel(x, y, kPainterRed);
                }
            }
            EXPECT_TRUE(painted == expected);
        }
    }
}

// Pixels written straight into the image keep to the painter's clip as the painter's own do:
// within the clip the picture is the unclipped one, outside it nothing is drawn, for every way
// a line and its markers are drawn.
TEST(CurvePainter, AClippedCurveIsTheUnclippedOneWithinTheClip)
{
    struct ClippedCurveCase {
        const char* pName;
        int nPenWidth;
        int nDash;
        COLORREF clrMarkerFill; // the line's colour: markers drawn with the line
    };
    const ClippedCurveCase cases[] = {
        {"thin", 1, 0, makeRgb(255, 0, 0)},
        {"the width new curves get", 2, 0, makeRgb(255, 0, 0)},
        {"the widest pen", 15, 0, makeRgb(255, 0, 0)},
        {"dashed", 2, 1, makeRgb(255, 0, 0)},
        {"markers of another colour", 2, 0, makeRgb(0, 0, 255)},
    };
    const testsupport::CurvePoints noise = noiseCurve(3000, 41, 1.0f);
    const QRect rcClip(90, 60, 200, 150);
    for (const ClippedCurveCase& c : cases) {
        SCOPED_TRACE(c.pName);
        ChainGuard chain{curveRecord(1, noise.x, noise.y)};
        chain.pFirst->pLineWidth[0] = c.nPenWidth;
        chain.pFirst->pLineDash[0] = c.nDash;
        setMarkers(*chain.pFirst, 3, 2, makeRgb(255, 0, 0), c.clrMarkerFill);
        const CPlotGeometry geometry = plotGeometryOf(pageInput(chain.pFirst, 1, 0.0f, 30.0f, -0.6f, 0.6f));
        const QImage unclipped = curvePainterPicture(geometry, *chain.pFirst);
        QImage clipped = whitePicture();
        {
            QPainter painter(&clipped);
            painter.setClipRect(rcClip);
            CCurvePainter curves(painter, geometry, nullptr);
            curves.drawCurve(*chain.pFirst, 0, true, true);
        }
        QImage expected = whitePicture();
        {
            QPainter painter(&expected);
            painter.drawImage(rcClip.topLeft(), unclipped.copy(rcClip));
        }
        EXPECT_TRUE(clipped == expected);
    }
}

// The stroker fills a wide or dashed line as one polygon, at a cost that grows with the
// product of its points and its rows: a long record handed over as one polyline took seconds
// to draw. Whatever the pen, a curve reaches the painter as a few points to a pixel column,
// and a pen that the stroker fills in pieces of a few dozen points (a thin pen steps along its
// line pixel by pixel, at the cost of its pixels, and takes the line whole). The recorder is
// no image, so wide pens go this way too.
TEST(CurvePainter, ALongRecordReachesTheStrokerInPiecesOfAFewDozenPointsWhateverThePen)
{
    struct LongRecordPenCase {
        const char* pName;
        int nPenWidth;
        int nDash;
        bool bActive;
        long long nLargestPiece;
    };
    const LongRecordPenCase cases[] = {
        {"the width new curves get", 2, 0, true, 32},
        {"the widest pen", 15, 0, true, 32},
        {"a dashed pen", 2, 1, true, 32},
        {"an inactive curve (dotted)", 2, 0, false, 32},
        {"a thin dash-dot pen", 1, 3, true, 4 * kW},
    };
    const testsupport::CurvePoints noise = noiseCurve(20000, 31, 1.0f);
    for (const LongRecordPenCase& c : cases) {
        SCOPED_TRACE(c.pName);
        ChainGuard chain{curveRecord(1, noise.x, noise.y)};
        chain.pFirst->pLineWidth[0] = c.nPenWidth;
        chain.pFirst->pLineDash[0] = c.nDash;
        chain.pFirst->pActive[0] = c.bActive ? 1 : 0;
        const CPlotGeometry geometry = plotGeometryOf(pageInput(chain.pFirst, 1, 0.0f, 200.0f, -0.5f, 0.5f));
        testsupport::TextRecorder recorder(kW, kH);
        {
            QPainter painter(&recorder);
            CCurvePainter curves(painter, geometry, nullptr);
            curves.drawCurve(*chain.pFirst, 0, true, true);
        }
        EXPECT_LE(recorder.nLargestStroke, c.nLargestPiece);
        EXPECT_LE(recorder.nStrokePoints, 6 * kW);
    }
}

// Line and markers of one colour are drawn in one walk (the line on its fast path, each marker
// pixel once); the picture must be the line through every point under a marker at every point,
// on linear and on logarithmic axes (where the points at or below zero break the line).
TEST(CurvePainter, OneColourMarkersGiveThePointByPointPicture)
{
    struct Case {
        const char* pName;
        int nDisplayMode;
        bool bLogLog;
        float fYShift;
        float fXMax, fYMin, fYMax;
    };
    const Case cases[] = {
        {"accelerograms linear", 1, false, 0.0f, 30.0f, -0.5f, 0.5f},
        {"spectra log-log", 0, true, 0.06f, 30.0f, 0.01f, 0.2f},
    };
    const testsupport::CurvePoints noise = noiseCurve(3000, 99, 0.1f);
    for (const Case& c : cases) {
        testsupport::CurvePoints curve = noise;
        for (float& y : curve.y)
            y += c.fYShift;
        for (int nStyle : {1, 2, 5}) {
            SCOPED_TRACE(c.pName);
            SCOPED_TRACE(nStyle);
            ChainGuard chain{curveRecord(c.nDisplayMode, curve.x, curve.y, makeRgb(0, 120, 0))};
            setMarkers(*chain.pFirst, nStyle, 2, makeRgb(0, 120, 0), makeRgb(0, 120, 0));
            PlotPaintInput input = pageInput(chain.pFirst, c.nDisplayMode, 0.0f, c.fXMax, c.fYMin, c.fYMax);
            input.bLogXSpectra = c.bLogLog;
            input.bLogYSpectra = c.bLogLog;
            const CPlotGeometry geometry = plotGeometryOf(input);

            const QImage painted = curvePainterPicture(geometry, *chain.pFirst);
            QImage reference = whitePicture();
            {
                // Every point: the line, every marker in the order of the points.
                QPainter painter(&reference);
                drawEveryPointLine(painter, geometry, *chain.pFirst);
                walkCurvePoints(geometry, *chain.pFirst, 0, [&](int i, int px, int py, bool) {
                    if (i == 0 || (px > 0 && px < kW && py > 0 && py < kH))
                        drawCurveMarker(painter, nStyle, px, py, 2, makeRgb(0, 120, 0), makeRgb(0, 120, 0));
                });
            }
            EXPECT_TRUE(painted == reference);
        }
    }
}

TEST(CurvePainter, MarkersMatchTheCurveMarkerDrawing)
{
    for (int nStyle = 1; nStyle <= 6; ++nStyle) {
        SCOPED_TRACE(nStyle);
        ChainGuard chain{curveRecord(0, {1.0f}, {1.0f})};
        setMarkers(*chain.pFirst, nStyle, 4, makeRgb(0, 0, 200), makeRgb(250, 200, 0));
        const CPlotGeometry geometry = plotGeometryOf(pageInput(chain.pFirst, 0, 0.0f, 2.0f, 0.0f, 2.0f));
        QImage direct = whitePicture(60, 60);
        {
            QPainter painter(&direct);
            drawCurveMarker(painter, nStyle, 30, 30, 4, makeRgb(0, 0, 200), makeRgb(250, 200, 0));
            // Half outside the picture: clipped alike.
            drawCurveMarker(painter, nStyle, 58, 1, 4, makeRgb(0, 0, 200), makeRgb(250, 200, 0));
        }
        // Written straight into an image, and copied through the painter onto a pixmap.
        QImage painted = whitePicture(60, 60);
        QPixmap pixmap(60, 60);
        pixmap.fill(Qt::white);
        for (QPaintDevice* pDevice : {static_cast<QPaintDevice*>(&painted), static_cast<QPaintDevice*>(&pixmap)}) {
            QPainter painter(pDevice);
            CCurvePainter curves(painter, geometry, nullptr);
            curves.drawMarker(*chain.pFirst, 0, 30, 30);
            curves.drawMarker(*chain.pFirst, 0, 58, 1);
        }
        EXPECT_TRUE(painted == direct);
        EXPECT_TRUE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == direct);
    }
}

TEST(CurvePainter, MarkersOnlyInsideTheClientAndNotWhileTheLegendIsDragged)
{
    // Points at the left edge (px = 0) and inside; the marker fill is blue.
    ChainGuard chain{curveRecord(0, {0.0f, 5.0f, 8.0f}, {1.0f, 1.0f, 1.5f})};
    setMarkers(*chain.pFirst, 3, 3, makeRgb(0, 0, 255), makeRgb(0, 0, 255));
    PlotPaintInput input = pageInput(chain.pFirst, 0, 0.0f, 10.0f, 0.0f, 2.0f);
    const QPoint inner = pixelOf(input, 5.0f, 1.0f);
    const QImage withMarkers = paintImage(input);
    EXPECT_EQ(withMarkers.pixel(inner.x() - 2, inner.y() - 2), qRgb(0, 0, 255));
    input.bLegendDragging = true;
    const QImage dragging = paintImage(input);
    EXPECT_NE(dragging.pixel(inner.x() - 2, inner.y() - 2), qRgb(0, 0, 255));
    // The first point keeps its marker in both pictures (linear painter).
    const QPoint first = pixelOf(input, 0.0f, 1.0f);
    EXPECT_EQ(dragging.pixel(first.x() + 2, first.y() - 2), qRgb(0, 0, 255));
    // The painter with a logarithmic abscissa draws no first-point marker.
    chain.pFirst->ppX[0] = {0.5f, 5.0f, 8.0f};
    input.bLogXSpectra = true;
    input.fXMin = 0.5f;
    const QPoint logFirst = pixelOf(input, 0.5f, 1.0f);
    const QImage logX = paintImage(input);
    EXPECT_NE(logX.pixel(logFirst.x() + 2, logFirst.y() - 2), qRgb(0, 0, 255));
}

TEST(PlotPainters, OverlaySegmentsInTheRecordColourOverItsInverse)
{
    ChainGuard overlay{curveRecord(0, {1.0f, 2.0f}, {1.0f, 1.0f})};
    overlay.pFirst->pVisible[0] = 0;
    PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 2.0f);
    input.pOverlayRecord = overlay.pFirst;
    input.overlaySegments = {CFloatPoint(2.0f, 0.5f), CFloatPoint(8.0f, 0.5f), CFloatPoint(2.0f, 1.5f),
                             CFloatPoint(8.0f, 1.5f)};
    PlotPaintResult result;
    const QImage image = paintImage(input, &result);
    EXPECT_EQ(result.nShownCurves, 0);
    const QPoint a = pixelOf(input, 5.0f, 0.5f);
    EXPECT_EQ(image.pixel(a), kPainterRed);
    // The 4 px inverse line shows above or below the 2 px red one.
    const bool bCyanAbove = image.pixel(a.x(), a.y() - 2) == qRgb(0, 255, 255);
    const bool bCyanBelow = image.pixel(a.x(), a.y() + 2) == qRgb(0, 255, 255);
    EXPECT_TRUE(bCyanAbove || bCyanBelow);
    // A second pair without a second overlay record is not drawn.
    const QPoint b = pixelOf(input, 5.0f, 1.5f);
    EXPECT_NE(image.pixel(b), kPainterRed);
}

TEST(PlotPainters, MarkedPointsAreScaledAndClippedToTheClient)
{
    PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 2.0f);
    input.dUnitFactor = 2.0;
    input.markedPoints = {CFloatPoint(5.0f, 0.5f), CFloatPoint(500.0f, 0.5f)};
    const QImage image = paintImage(input);
    // Stored 0.5 shows at 1.0 on the ordinate.
    const CPlotGeometry geometry = plotGeometryOf(input);
    int px = 0;
    int py = 0;
    ASSERT_TRUE(geometry.mapX(5.0, px));
    ASSERT_TRUE(geometry.mapDisplayY(1.0, py));
    EXPECT_EQ(image.pixel(px - 6, py - 6), kPainterRed);
}

TEST(PlotPainters, AccelerogramPageDrawsTheLowestGridLine)
{
    PlotPaintInput input = pageInput(nullptr, 1, 0.0f, 10.0f, -1.0f, 1.0f);
    input.ordinate.setFixedRange(-1.0f, 1.0f);
    const QImage image = paintImage(input);
    const CPlotGeometry geometry = plotGeometryOf(input);
    EXPECT_EQ(image.pixel(geometry.nLeft + 3, geometry.nBottom), qRgb(150, 150, 150));
    // The abscissa arrow stands at the zero ordinate inside the plot.
    EXPECT_EQ(image.pixel(geometry.nLeft + 3, geometry.yZeroRow()), qRgb(0, 0, 0));
}

// Every label that reads a value within rounding of zero reads exactly zero (no "-3E-08", no
// "-0.00"), and at least one does: the line at zero is labelled 0.
void expectTheZeroLineReadsZero(const QStringList& texts)
{
    SCOPED_TRACE(texts.join(QLatin1Char(' ')).toStdString());
    int nZeros = 0;
    for (const QString& strText : texts) {
        bool bNumber = false;
        const double dValue = strText.toDouble(&bNumber);
        if (!bNumber || std::fabs(dValue) >= 1e-6)
            continue;
        EXPECT_EQ(dValue, 0.0) << strText.toStdString();
        EXPECT_FALSE(strText.startsWith(QLatin1Char('-'))) << strText.toStdString();
        ++nZeros;
    }
    EXPECT_GE(nZeros, 1);
}

TEST(PlotPainters, TickLabelsReadTheValueOfTheirGridLine)
{
    constexpr double kG = 9.80665;
    struct ZeroLineCase {
        const char* szName;
        int nDisplayMode;
        float fXMin, fXMax, fYMin, fYMax;
        double dUnitFactor;
        bool bFixedOrdinateStep;
        bool bFixedAbscissaStep;
    };
    const ZeroLineCase cases[] = {
        {"accelerogram in g, ordinate -0.4 to 0.5 by 0.1", 1, 0.0f, 20.0f, static_cast<float>(-0.38 * kG),
         static_cast<float>(0.47 * kG), 1.0 / kG, false, false},
        {"abscissa from -0.4 to 0.5", 1, -0.4f, 0.5f, 0.0f, 1.0f, 1.0, false, false},
        {"spectrum ordinate from -0.4", 0, 0.0f, 50.0f, -0.38f, 0.47f, 1.0, false, false},
        {"fixed ordinate step 0.1 from -0.4", 1, 0.0f, 20.0f, -0.4f, 0.5f, 1.0, true, false},
        {"fixed abscissa step 0.1 from -0.4", 1, -0.4f, 0.5f, 0.0f, 1.0f, 1.0, false, true},
    };
    for (const ZeroLineCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlotPaintInput input = pageInput(nullptr, c.nDisplayMode, c.fXMin, c.fXMax, c.fYMin, c.fYMax);
        input.dUnitFactor = c.dUnitFactor;
        if (c.bFixedOrdinateStep) {
            input.ordinate.setFixedRange(c.fYMin, c.fYMax);
            input.ordinate.major = CAxisValue(false, 0.1);
        }
        if (c.bFixedAbscissaStep)
            input.abscissa.major = CAxisValue(false, 0.1);
        expectTheZeroLineReadsZero(paintTexts(input));
    }
}

// A fixed minimum above the maximum (the axis dialog takes such limits, and projects keep them)
// is painted, on every painter, instead of rounding the inverted range for good.
TEST(PlotPainters, InvertedFixedLimitsArePainted)
{
    for (const bool bLogX : {false, true}) {
        for (const bool bLogY : {false, true}) {
            SCOPED_TRACE(testing::Message() << "log x " << bLogX << ", log y " << bLogY);
            PlotPaintInput input = pageInput(nullptr, 0, 30.0f, 1.0f, 20.0f, 0.0f);
            input.bLogXSpectra = bLogX;
            input.bLogYSpectra = bLogY;
            input.abscissa.setFixedRange(30.0f, 1.0f);
            input.ordinate.setFixedRange(20.0f, 0.0f);
            input.ordinate.major = CAxisValue(false, 0.25);
            const QImage image = paintImage(input);
            const CPlotGeometry geometry = plotGeometryOf(input);
            EXPECT_EQ(image.pixel(geometry.nLeft, geometry.nBottom - 10), qRgb(0, 0, 0)) << "the ordinate axis";
        }
    }
}

TEST(FixedGrid, BadStepsDrawNothingAndNeverHang)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    for (double dStep : {0.0, -1.0, dNaN, 1e-30, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(dStep);
        EXPECT_FALSE(isUsableGridStep(dStep, 10.0));
        CAxisRange axis;
        axis.major = CAxisValue(false, dStep);
        axis.minor = CAxisValue(false, dStep);
        PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 10.0f);
        input.abscissa = axis;
        input.ordinate = axis;
        const CPlotGeometry geometry = plotGeometryOf(input);
        QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        EXPECT_EQ(drawFixedGridX(painter, geometry, axis, 28, 0), 0);
        EXPECT_EQ(drawFixedGridY(painter, geometry, axis, 0), kH);
        painter.end();
        paintImage(input);
    }
    EXPECT_TRUE(isUsableGridStep(0.01, 10.0));
    EXPECT_FALSE(isUsableGridStep(0.001, 10.0));
}

TEST(FixedGrid, MajorStepLabelsStartAtTheMinimum)
{
    PlotPaintInput input = pageInput(nullptr, 0, 1.0f, 11.0f, 0.0f, 10.0f);
    input.abscissa.major = CAxisValue(false, 2.0);
    const QStringList texts = paintTexts(input);
    const CPlotGeometry geometry = plotGeometryOf(input);
    for (int k = 0; k <= 4; ++k)
        EXPECT_TRUE(texts.contains(formatTickLabel(geometry.strXFormat, 1.0 + 2.0 * k))) << k;
}

TEST(FixedGrid, MinorStepAloneDrawsNoLabels)
{
    PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 10.0f);
    input.abscissa.minor = CAxisValue(false, 0.5);
    const CPlotGeometry geometry = plotGeometryOf(input);
    int nRight = 0;
    const QStringList texts =
        textsDrawnBy([&](QPainter& painter) { nRight = drawFixedGridX(painter, geometry, input.abscissa, 28, 0); });
    EXPECT_GT(nRight, geometry.nLeft);
    EXPECT_TRUE(texts.isEmpty());
}

TEST(FixedGrid, OrdinateStepsFollowTheUnitFactor)
{
    // Stored 0 .. 5 with a factor of 10 shows 0 .. 50; a fixed major step of 1 stored unit is
    // 10 shown units: five labelled lines above the minimum, not fifty.
    PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 5.0f);
    input.dUnitFactor = 10.0;
    input.ordinate.setFixedRange(0.0f, 5.0f);
    input.ordinate.major = CAxisValue(false, 1.0);
    const CPlotGeometry geometry = plotGeometryOf(input);
    const QStringList texts =
        textsDrawnBy([&](QPainter& painter) { drawFixedGridY(painter, geometry, input.ordinate, 0); });
    QStringList expected;
    for (int k = 0; k <= 5; ++k)
        expected << formatTickLabel(geometry.strYFormat, 10.0 * k);
    EXPECT_EQ(texts, expected);
}

// A fixed step draws its lines and labels from the minimum up to the maximum and no further; the
// line that lands on the maximum (within rounding, as a step in g does) is drawn and labelled.
TEST(FixedGrid, LinesAndLabelsStayWithinTheAxisRange)
{
    constexpr double kG = 9.80665;
    struct FixedRangeCase {
        const char* szName;
        bool bOrdinate;
        float fLo, fHi;        // as stored
        double dStep;          // as stored
        double dUnitFactor;    // of the ordinate
        double dFirstShown;    // the label of the minimum, as shown
        double dStepShown;
        int nLastStep;         // the last labelled line is the minimum plus this many steps
    };
    const FixedRangeCase cases[] = {
        {"ordinate 0 to 2 g by 0.25 g: the maximum labelled", true, 0.0f, static_cast<float>(2.0 * kG), 0.25 * kG,
         1.0 / kG, 0.0, 0.25, 8},
        {"ordinate 0 to 1.6 by 0.25: nothing above the maximum", true, 0.0f, 1.6f, 0.25, 1.0, 0.0, 0.25, 6},
        {"ordinate -1 to 1.6 by 0.25", true, -1.0f, 1.6f, 0.25, 1.0, -1.0, 0.25, 10},
        {"abscissa 1 to 11 by 2: the maximum labelled", false, 1.0f, 11.0f, 2.0, 1.0, 1.0, 2.0, 5},
        {"abscissa 0 to 9 by 2: nothing right of the maximum", false, 0.0f, 9.0f, 2.0, 1.0, 0.0, 2.0, 4},
    };
    for (const FixedRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlotPaintInput input = pageInput(nullptr, 0, 0.0f, 10.0f, 0.0f, 10.0f);
        CAxisRange axis;
        axis.setFixedRange(c.fLo, c.fHi);
        axis.major = CAxisValue(false, c.dStep);
        if (c.bOrdinate) {
            input.fYMin = c.fLo;
            input.fYMax = c.fHi;
            input.dUnitFactor = c.dUnitFactor;
            input.ordinate = axis;
        } else {
            input.fXMin = c.fLo;
            input.fXMax = c.fHi;
            input.abscissa = axis;
        }
        const CPlotGeometry geometry = plotGeometryOf(input);
        int nExtent = 0;
        const QStringList texts = textsDrawnBy([&](QPainter& painter) {
            nExtent = c.bOrdinate ? drawFixedGridY(painter, geometry, axis, 0)
                                  : drawFixedGridX(painter, geometry, axis, 28, 0);
        });
        const QString& strFormat = c.bOrdinate ? geometry.strYFormat : geometry.strXFormat;
        QStringList expected;
        for (int k = 0; k <= c.nLastStep; ++k)
            expected << formatTickLabel(strFormat, c.dFirstShown + k * c.dStepShown);
        EXPECT_EQ(texts, expected);
        // The last line, a minor one perhaps, lies between the last labelled line and the
        // maximum, within a pixel.
        int nEnd = 0;
        if (c.bOrdinate) {
            ASSERT_TRUE(geometry.mapDisplayY(c.fHi * c.dUnitFactor, nEnd));
        } else {
            ASSERT_TRUE(geometry.mapX(c.fHi, nEnd));
        }
        const int nLastLine = [&] {
            int nPixel = 0;
            const double dLast = c.dFirstShown + c.nLastStep * c.dStepShown;
            if (c.bOrdinate)
                geometry.mapDisplayY(dLast, nPixel);
            else
                geometry.mapX(dLast, nPixel);
            return nPixel;
        }();
        if (c.bOrdinate) {
            EXPECT_GE(nExtent, nEnd - 1);
            EXPECT_LE(nExtent, nLastLine + 1);
        } else {
            EXPECT_LE(nExtent, nEnd + 1);
            EXPECT_GE(nExtent, nLastLine - 1);
        }
    }
}

// Every label of a fixed major step reads the value of the line it stands at: a step of 12.5 on
// an ordinate whose own ticks print "%.0f" read "13" at 12.5, a step of 2.5 over 0 to 1000 Hz
// read "18" at 17.5, and a step of 0.2 over an empty 0 to 100 read "2" at 1.6. Each label is
// told by where it stands (its line 5 px right of its start, or 5 px below its top) and must be
// a multiple of the step from the minimum that lies at that pixel. A step the axis' own format
// prints exactly keeps that format, text for text.
TEST(FixedGrid, EveryLabelReadsTheValueOfItsLine)
{
    struct FixedLabelCase {
        const char* szName;
        float fXMin, fXMax, fYMin, fYMax;
        double dXStep; // fixed major step, 0 for automatic
        double dYStep;
        bool bAxisFormatKept; // the labels are those the axis' own format prints
    };
    const FixedLabelCase cases[] = {
        {"s1.dat, ordinate by 12.5", 0.5f, 33.0f, 48.93f, 142.72f, 0.0, 12.5, false},
        {"0 to 1000 Hz by 2.5", 0.0f, 1000.0f, 0.0f, 3.0f, 2.5, 0.0, false},
        {"empty 0 to 100 by 0.2 on both axes", 0.0f, 100.0f, 0.0f, 100.0f, 0.2, 0.2, false},
        {"0 to 28 by 0.07: \"%.2G\" reads 1.05 \"1.1\"", 0.0f, 10.0f, 0.0f, 28.0f, 0.0, 0.07, false},
        {"whole steps: as before", 0.0f, 50.0f, 0.0f, 3.0f, 10.0, 0.5, true},
    };
    for (const FixedLabelCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlotPaintInput input = pageInput(nullptr, 0, c.fXMin, c.fXMax, c.fYMin, c.fYMax);
        input.size = QSize(880, 480);
        if (c.dXStep > 0.0)
            input.abscissa.major = CAxisValue(false, c.dXStep);
        if (c.dYStep > 0.0)
            input.ordinate.major = CAxisValue(false, c.dYStep);
        const CPlotGeometry geometry = plotGeometryOf(input);
        testsupport::TextRecorder recorder(input.size.width(), input.size.height());
        QPainter painter(&recorder);

        paintPlot(painter, input);
        painter.end();

        int nChecked = 0;
        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            bool bNumber = false;
            const double dRead = recorder.texts[i].toDouble(&bNumber);
            const QRectF& rc = recorder.textRects[i];
            const bool bOrdinate = rc.left() < CPlotGeometry::kOrdinateLabelX + 0.5;
            const double dStep = bOrdinate ? c.dYStep : c.dXStep;
            if (!bNumber || dStep == 0.0)
                continue;
            SCOPED_TRACE(recorder.texts[i].toStdString());
            ++nChecked;
            const double dMin = bOrdinate ? geometry.dYOrigin : geometry.dXOrigin;
            const double dSteps = (dRead - dMin) / dStep;
            EXPECT_NEAR(dSteps, std::round(dSteps), 1e-3) << "no line of the step";
            // The line's pixel lies within a pixel of the label's anchor, which the pixel is
            // truncated to.
            const double dAnchor = bOrdinate ? std::round(rc.top()) + 5.0 : std::round(rc.left()) + 5.0;
            const double dLinePixel =
                bOrdinate ? geometry.nBottom - (dRead - dMin) / geometry.dYPerPixel
                          : geometry.nLeft + (dRead - dMin) / geometry.dXPerPixel;
            EXPECT_GE(dLinePixel, dAnchor - 1e-6);
            EXPECT_LT(dLinePixel, dAnchor + 1.0 + 1e-6);
            if (c.bAxisFormatKept) {
                EXPECT_EQ(recorder.texts[i],
                          formatTickLabel(bOrdinate ? geometry.strYFormat : geometry.strXFormat, dRead));
            }
        }
        EXPECT_GE(nChecked, 4);
    }
}

// A fixed step too fine to be drawn over its axis (0.2 over 0 to 1000 Hz would take 5000 lines)
// leaves the axis as if it were automatic: its ticks, lines and labels, where it stood without a
// number.
TEST(FixedGrid, AStepTooFineToDrawLeavesTheAutomaticTicks)
{
    PlotPaintInput automatic = pageInput(nullptr, 0, 0.0f, 1000.0f, 0.0f, 1000.0f);
    PlotPaintInput tooFine = automatic;
    tooFine.abscissa.major = CAxisValue(false, 0.2);
    tooFine.ordinate.major = CAxisValue(false, 0.2);
    ASSERT_FALSE(isUsableGridStep(0.2, 1000.0));

    const QStringList texts = paintTexts(tooFine);

    EXPECT_EQ(texts, paintTexts(automatic));
    EXPECT_EQ(paintImage(tooFine), paintImage(automatic));
}

// The unit tables of the delivered unit file, with a unit of feet as well: every unit the plot
// offers for a quantity, with factors from 0.1 (g) to 1000 (mm).
class HugeValueUnitTables {
public:
    HugeValueUnitTables() : saved(CSettings::instance().units)
    {
        bLoaded = testsupport::loadUnitFile(CSettings::instance().units, folder,
                                            QStringLiteral("$AXIS_ACC Acceleration Ускорение\n"
                                                           "$UNIT_ACC m/sec2 м/сек2 1\n"
                                                           "$UNIT_ACC cm/sec2 см/сек2 100\n"
                                                           "$UNIT_ACC mm/sec2 мм/сек2 1000\n"
                                                           "$UNIT_ACC g g 0.10193679918450561\n"
                                                           "$UNIT_ACC ft/sec2 фут/сек2 3.280839895\n"
                                                           "$AXIS_VEL Velocity Скорость\n"
                                                           "$UNIT_VEL m/sec м/сек 1\n"
                                                           "$UNIT_VEL cm/sec см/сек 100\n"
                                                           "$UNIT_VEL mm/sec мм/сек 1000\n"
                                                           "$AXIS_DSP Displacement Перемещение\n"
                                                           "$UNIT_DSP m м 1\n"
                                                           "$UNIT_DSP cm см 100\n"
                                                           "$UNIT_DSP mm мм 1000\n"
                                                           "$AXIS_FRQ Frequency Частота\n"
                                                           "$UNIT_FRQ Hz Гц 1\n"
                                                           "$AXIS_PRD Period Период\n"
                                                           "$UNIT_PRD sec сек 1\n"
                                                           "$AXIS_TME Time Время\n"
                                                           "$UNIT_TME sec сек 1\n"
                                                           "$UNIT_TME msec мсек 1000\n"));
    }
    ~HugeValueUnitTables() { CSettings::instance().units = saved; }
    HugeValueUnitTables(const HugeValueUnitTables&) = delete;
    HugeValueUnitTables& operator=(const HugeValueUnitTables&) = delete;

    bool bLoaded = false;

private:
    CUnits saved;
    QTemporaryDir folder;
};

// Records whose values reach near the largest float in their base unit (3.4e37 g is 3.3e38
// m/s²), on every painter, shown in every unit of their quantity: a shown value beyond the
// float range still gets axes whose ends and tick labels are finite numbers, and every point
// of the curve lies on the plot between them.
TEST(PlotPainters, ValuesNearTheFloatLimitGetFiniteAxesHoldingTheCurveInEveryUnit)
{
    const HugeValueUnitTables units;
    ASSERT_TRUE(units.bLoaded);
    constexpr float kTop = 3.3342e38f; // 3.4e37 g in m/s²
    struct HugeValueCase {
        const char* szName;
        int nDisplayMode;
        int nQuantity;
        bool bLogX;
        bool bLogY;
        std::vector<float> x;
        std::vector<float> y;
        // Fixed document ranges (a zoom, a pan, the axis dialog); the automatic fit of the
        // curves when empty.
        std::vector<float> ranges;
        // The ordinate's limits and major step fixed in the axis settings at the ranges given.
        bool bFixedOrdinate = false;
    } const cases[] = {
        {"the spectrum in g of the report", 0, 0, false, false, {1.0f, 10.0f, 50.0f}, {kTop, 9.8e-38f, 1.4e-44f}, {}},
        {"the same on a logarithmic abscissa", 0, 0, true, false, {1.0f, 10.0f, 50.0f}, {kTop, 9.8e-38f, 1.4e-44f}, {}},
        {"38 decades on a logarithmic ordinate", 0, 0, false, true, {1.0f, 10.0f, 50.0f}, {kTop, 1e20f, 5.0f}, {}},
        {"38 decades on logarithmic axes", 0, 0, true, true, {1.0f, 10.0f, 50.0f}, {kTop, 1e20f, 5.0f}, {}},
        {"a velocity spectrum", 0, 1, false, false, {0.5f, 5.0f, 40.0f}, {kTop, 1e30f, 0.5f}, {}},
        {"a displacement spectrum on logarithmic axes", 0, 2, true, true, {0.5f, 5.0f, 40.0f}, {kTop, 1e10f, 0.5f}, {}},
        {"an accelerogram swinging to both ends of the float range", 1, 0, false, false,
         {0.0f, 0.01f, 0.02f, 0.03f}, {kTop, -kTop, 1.0f, -2.0f}, {}},
        {"the same on a logarithmic time axis", 1, 0, true, false,
         {0.0f, 0.01f, 0.02f, 0.03f}, {kTop, -kTop, 1.0f, -2.0f}, {}},
        {"a time axis panned across the float range", 1, 0, false, false,
         {0.0f, 1e37f, 2e38f, 3.3e38f}, {1.0f, -1.0f, 2.0f, -2.0f}, {-3e38f, 3.4e38f, -5.0f, 5.0f}},
        {"a spectrum zoomed to its top", 0, 0, false, false,
         {1.0f, 2.0f, 3.0f}, {1.5e38f, kTop, 2e38f}, {0.0f, 60.0f, 1e38f, 3.4e38f}},
        {"ordinate limits and major step fixed in the axis settings", 0, 0, false, false,
         {1.0f, 10.0f, 50.0f}, {kTop, 1.0f, 2.0f}, {0.0f, 60.0f, 0.0f, 3.4e38f}, true},
    };
    constexpr int W = 1000;
    constexpr int H = 700;
    for (const HugeValueCase& c : cases) {
        const int nUnits = c.nQuantity == 1   ? CSettings::instance().units.velocity().count()
                           : c.nQuantity == 2 ? CSettings::instance().units.displacement().count()
                                              : CSettings::instance().units.acceleration().count();
        for (int nUnit = 0; nUnit < nUnits; ++nUnit) {
            CSettings::instance().units.setCurrentUnit(nUnit, c.nQuantity);
            SCOPED_TRACE(testing::Message() << c.szName << ", unit factor "
                                            << CSettings::instance().units.factor(c.nQuantity));
            CTremorDoc doc;
            doc.setDisplayMode(c.nDisplayMode);
            CRecord* pRecord = testsupport::makeRecord(c.nDisplayMode, {{c.x, c.y}});
            pRecord->pQuantity[0] = c.nQuantity;
            doc.pFirstRecord = pRecord;
            CTremorDoc::updateRecordRanges(pRecord);
            if (c.bFixedOrdinate) {
                CAxisSettings settings;
                settings.ordinateRef(c.nDisplayMode).setFixedRange(c.ranges[2], c.ranges[3]);
                settings.ordinateRef(c.nDisplayMode).major = CAxisValue(false, 1e38);
                doc.setAxisSettings(settings);
            }
            if (c.ranges.empty())
                doc.autoScale(c.nQuantity, true, true, false);
            else
                doc.setAxisRanges(c.ranges[0], c.ranges[1], c.ranges[2], c.ranges[3]);

            PlotViewState view;
            view.nQuantity = c.nQuantity;
            view.bLogXSpectra = c.nDisplayMode == 0 && c.bLogX;
            view.bLogYSpectra = c.nDisplayMode == 0 && c.bLogY;
            view.bLogXAccel = c.nDisplayMode == 1 && c.bLogX;
            const PlotPaintInput input = makePlotPaintInput(doc, view, QSize(W, H));
            const CPlotGeometry geometry = plotGeometryOf(input);

            // Every text but the axis titles is a tick label.
            testsupport::TextRecorder recorder(W, H);
            QPainter painter(&recorder);
            paintPlot(painter, input);
            painter.end();
            int nLabels = 0;
            for (const QString& strText : recorder.texts) {
                if (strText == input.strOrdinateTitle || strText == input.strAbscissaTitle)
                    continue;
                bool bNumber = false;
                const double dValue = strText.toDouble(&bNumber);
                EXPECT_TRUE(bNumber && std::isfinite(dValue)) << "label " << strText.toStdString();
                ++nLabels;
            }
            EXPECT_GE(nLabels, 4);

            const int nTop = geometry.isLogY() ? geometry.nBottom - geometry.logY.nLength
                                               : geometry.nBottom - geometry.nYTicks * geometry.nYSpacing;
            const int nRight = geometry.isLogX() ? geometry.nLeft + geometry.logX.nLength
                                                 : geometry.nLeft + geometry.nXTicks * geometry.nXSpacing;
            for (std::size_t i = 0; i < c.x.size(); ++i) {
                int nPx = 0;
                int nPy = 0;
                if (!geometry.mapX(c.x[i], nPx))
                    continue; // 0 s has no place on a logarithmic axis
                SCOPED_TRACE(testing::Message() << "point " << c.x[i] << ", " << c.y[i]);
                if (!geometry.mapY(c.y[i], nPy)) {
                    ADD_FAILURE() << "no pixel for the ordinate";
                    continue;
                }
                EXPECT_GE(nPx, geometry.nLeft);
                EXPECT_LE(nPx, nRight);
                EXPECT_LE(nPy, geometry.nBottom);
                EXPECT_GE(nPy, nTop);
            }
        }
        CSettings::instance().units.setCurrentUnit(0, c.nQuantity);
    }
}

} // namespace
