/*
 * Tests CLegend: hit testing, edge grabbing, resizing and placement of its rectangle, the text of
 * its rows, and what draw() paints. The geometry tests need no widget: a legend gets its rectangle
 * through setRect and its rows through setRowMetrics. The row tests fill a spectrum record by hand
 * and call the static showsZpa and rowText; rowText may write a ZPA back into the record. The
 * drawing tests paint onto a black QImage and read pixels back. One of them changes the global
 * legend font in CSettings only while a legend is constructed.
 */
#include "plot/legend.h"

#include "core/log_font.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A legend at (100, 50), 300 px wide, with three rows of 20 px as a paint leaves it.
CLegend placedLegend()
{
    CLegend legend;
    legend.setRect(WindowRect{100, 50, 400, 100});
    // setRowMetrics(3, 20) gives three rows of 20 px below top 50, so the rows end at y 110.
    legend.setRowMetrics(3, 20);
    return legend;
}

TEST(LegendGeometry, HitCodesByBandAndRow)
{
    const CLegend legend = placedLegend();
    struct Case {
        const char* szName;
        int x;
        int y;
        int nExpected;
    } const cases[] = {
        {"4 px left of the legend still hits the sample", 96, 60, CLegend::kHitSample + 0},
        {"5 px left misses", 95, 60, CLegend::kHitNone},
        {"exactly at the top misses", 150, 50, CLegend::kHitNone},
        {"one below the top hits row 0", 150, 51, CLegend::kHitBulb + 0},
        {"sample band ends at left + 30", 130, 75, CLegend::kHitSample + 1},
        {"bulb band starts after left + 30", 131, 75, CLegend::kHitBulb + 1},
        {"bulb band ends before left + 60", 159, 95, CLegend::kHitBulb + 2},
        {"text from left + 60", 160, 95, CLegend::kHitText + 2},
        {"right edge plus 4 still hits", 404, 60, CLegend::kHitText + 0},
        {"right edge plus 5 misses", 405, 60, CLegend::kHitNone},
        {"below the last row misses", 150, 110, CLegend::kHitNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(legend.hitTest(c.x, c.y), c.nExpected);
    }
}

TEST(LegendGeometry, HiddenLegendIsNeverHitNorMovedNorResized)
{
    CLegend legend = placedLegend();
    legend.hide();
    EXPECT_EQ(legend.hitTest(150, 60), CLegend::kHitNone);
    // Once the legend is hidden, even x 100, its left edge, reports no edge.
    EXPECT_EQ(legend.edgeAt({100, 60}), CLegend::kEdgeNone);
    // The resize edge is refused, so the moveBy and resizeBy calls below leave the rectangle as it
    // was set.
    legend.setResizeEdge(CLegend::kEdgeRight);
    EXPECT_FALSE(legend.isResizing());
    legend.moveBy(10, 10);
    legend.resizeBy(50);
    EXPECT_EQ(legend.rect(), (WindowRect{100, 50, 400, 100}));
}

TEST(LegendGeometry, EdgesWithinFourPixels)
{
    const CLegend legend = placedLegend();
    struct Case {
        int x;
        int nEdge;
    } const cases[] = {{95, 0}, {96, 1}, {104, 1}, {105, 0}, {395, 0}, {396, 2}, {404, 2}, {405, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(legend.edgeAt({c.x, 70}), c.nEdge);
    }
}

TEST(LegendGeometry, ResizeKeepsTheOppositeEdgeAndAUsableWidth)
{
    CLegend left = placedLegend();
    left.setResizeEdge(CLegend::kEdgeLeft);
    // Dragging the left edge by 40 moves left from 100 to 140 and shrinks the width from 300 to
    // 260, so the right edge stays at 400.
    left.resizeBy(40);
    EXPECT_EQ(left.left(), 140);
    EXPECT_EQ(left.left() + left.width(), 400) << "the right edge stays";
    // A further 1000 would give a negative width. The width stops at kMinimumWidth and left
    // becomes 400 − kMinimumWidth.
    left.resizeBy(1000);
    EXPECT_EQ(left.width(), CLegend::kMinimumWidth);
    EXPECT_EQ(left.left() + left.width(), 400) << "the right edge stays at the minimum too";

    CLegend right = placedLegend();
    right.setResizeEdge(CLegend::kEdgeRight);
    // Moving the right edge by −50 leaves left at 100 and the width at 250. A further −1000 clamps
    // the width to the minimum again.
    right.resizeBy(-50);
    EXPECT_EQ(right.left(), 100);
    EXPECT_EQ(right.width(), 250);
    right.resizeBy(-1000);
    EXPECT_EQ(right.width(), CLegend::kMinimumWidth);
    EXPECT_EQ(right.left(), 100);
    right.endResize();
    EXPECT_FALSE(right.isResizing());
}

TEST(LegendGeometry, PlacementAndShowWithin)
{
    CLegend fresh;
    EXPECT_FALSE(fresh.isPlaced());
    // A fresh legend is unplaced until placeIfUnplaced puts it at (620, 50) in a 1000 by 600 area.
    // Later calls with another size do nothing.
    fresh.placeIfUnplaced(1000, 600);
    EXPECT_EQ(fresh.left(), 620);
    EXPECT_EQ(fresh.top(), 50);
    fresh.placeIfUnplaced(500, 600);
    EXPECT_EQ(fresh.left(), 620) << "a placed legend keeps its position";

    struct Case {
        const char* szName;
        WindowRect rcStart;
        int nLeft;
        int nTop;
    } const cases[] = {
        {"outside right and above", {900, -10, 1200, 100}, 675, 25},
        {"inside stays", {100, 200, 400, 100}, 100, 200},
        {"left of the window", {-500, 100, -200, 100}, 25, 100},
        {"below the window", {100, 600, 400, 100}, 100, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CLegend legend;
        legend.setRect(c.rcStart);
        legend.hide();
        // showWithin both shows the legend and moves it into the 1000 by 600 area. The rect
        // starting at x 900 comes back to left 675. Those left of or below the area move to 25.
        // One already inside keeps its place.
        legend.showWithin(QRect(0, 0, 1000, 600));
        EXPECT_TRUE(legend.isVisible());
        EXPECT_EQ(legend.left(), c.nLeft);
        EXPECT_EQ(legend.top(), c.nTop);
    }
}

TEST(LegendGeometry, RectReportsBottom100AndStoredWidthIsKeptUsable)
{
    CLegend legend = placedLegend();
    legend.setRowMetrics(12, 20);
    // rect() reports bottom 100 whatever the rows, even though 12 rows of 20 would reach 290.
    EXPECT_EQ(legend.rect().nBottom, 100);
    legend.setRect(WindowRect{10, 20, 15, 0});
    // A right edge of 15, narrower than allowed, is widened to left + kMinimumWidth. The stored
    // bottom 0 still reads back as 100.
    EXPECT_EQ(legend.rect(), (WindowRect{10, 20, 10 + CLegend::kMinimumWidth, 100}));
}

// One spectrum record of two curves: acceleration and velocity, ZPA not set.
std::unique_ptr<CRecord> spectrumRecord()
{
    auto spRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    spRecord->allocate(3, 3);
    for (int j = 0; j < 2; ++j) {
        const auto i = static_cast<std::size_t>(j);
        spRecord->curveNames[i] = j == 0 ? QStringLiteral("Floor 3") : QStringLiteral("Velocity");
        // Quantity 0 is the acceleration curve and 1 the velocity curve. showsZpa tells them apart
        // by this field.
        spRecord->pQuantity[i] = j;
        spRecord->pVisible[i] = 1;
        spRecord->ppX[i] = {1.0f, 10.0f, 100.0f};
        spRecord->ppY[i] = {0.5f, 2.0f, 0.25f};
        // −1 marks a ZPA not set; rowText replaces it with the curve's last ordinate.
        spRecord->pZpa[i] = -1.0f;
    }
    return spRecord;
}

TEST(LegendRows, ZpaOfAnUnsetCurveIsTheLastOrdinateAndIsKeptInTheRecord)
{
    const auto spRecord = spectrumRecord();
    EXPECT_TRUE(CLegend::showsZpa(*spRecord, 0, true));
    EXPECT_FALSE(CLegend::showsZpa(*spRecord, 1, true)) << "velocity curves show the name alone";
    EXPECT_FALSE(CLegend::showsZpa(*spRecord, 0, false));
    spRecord->pSubType[0] = 1;
    EXPECT_FALSE(CLegend::showsZpa(*spRecord, 0, true)) << "cut-off curves show the name alone";
    spRecord->pSubType[0] = 0;

    // Curve 0's last ordinate 0.25 times the factor 9.81 gives 2.4525, printed as 2.45.
    const QString strRow = CLegend::rowText(*spRecord, 0, true, 9.81, QStringLiteral("m/s2"));
    EXPECT_EQ(strRow, QStringLiteral("Floor 3   (ZPA = 2.45, m/s2)"));
    EXPECT_FLOAT_EQ(spRecord->pZpa[0], 0.25f) << "the last ordinate becomes the curve's ZPA";
    spRecord->pZpa[0] = 0.0f;
    // A ZPA of 0 counts as unset as well, so the last ordinate 0.25 is taken again: 0.25 × 4.0 =
    // 1.00.
    EXPECT_EQ(CLegend::rowText(*spRecord, 0, true, 4.0, QStringLiteral("g")), QStringLiteral("Floor 3   (ZPA = 1.00, g)"))
        << "a ZPA of zero is not positive either";
    EXPECT_FLOAT_EQ(spRecord->pZpa[0], 0.25f);
    spRecord->pZpa[0] = 0.5f;
    // A set ZPA of 0.5 is used as it stands and printed with three significant digits.
    EXPECT_EQ(CLegend::rowText(*spRecord, 0, true, 1.0, QStringLiteral("g")), QStringLiteral("Floor 3   (ZPA = 0.500, g)"));
    EXPECT_EQ(CLegend::rowText(*spRecord, 1, false, 1.0, QString()), QStringLiteral("Velocity"));

    CRecord accelerograms(CRecord::kAccelerograms);
    accelerograms.allocate(2, 2);
    // Accelerogram records never show a ZPA, even when asked to.
    EXPECT_FALSE(CLegend::showsZpa(accelerograms, 0, true));
}

TEST(LegendRows, ZpaInGKeepsThreeSignificantDigits)
{
    // Records hold m/s²; g is the delivered unit file's factor.
    constexpr double kGravity = 9.81;
    constexpr double kFactorOfG = 0.10193679918450561;
    struct LegendZpaCase {
        const char* szName;
        double dZpaInG;
        const char* szExpected;
    } const cases[] = {
        {"0.5 g", 0.5, "Floor 3   (ZPA = 0.500, g)"},
        {"0.065 g no longer reads 0.1", 0.065, "Floor 3   (ZPA = 0.0650, g)"},
        {"0.051 g no longer reads 0.1", 0.051, "Floor 3   (ZPA = 0.0510, g)"},
        {"0.04 g no longer reads 0.0", 0.04, "Floor 3   (ZPA = 0.0400, g)"},
        {"boundary: 12.5 g keeps the one decimal", 12.5, "Floor 3   (ZPA = 12.5, g)"},
    };
    for (const LegendZpaCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const auto spRecord = spectrumRecord();
        // The ZPA is stored in m/s² as a float. kFactorOfG times 9.81 is about 1, so 0.065 g reads
        // back near 0.065 and prints as 0.0650.
        spRecord->pZpa[0] = static_cast<float>(c.dZpaInG * kGravity);
        EXPECT_EQ(CLegend::rowText(*spRecord, 0, true, kFactorOfG, QStringLiteral("g")).toStdString(), c.szExpected);
    }
}

TEST(LegendDrawing, DrawsOneRowPerGivenRowAndNothingWhenHidden)
{
    const auto spRecord = spectrumRecord();
    CLegend legend;
    legend.setRect(WindowRect{20, 30, 320, 100});
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // With 1 as the second argument, draw() leaves one row, whose height comes from the font.
        // The hit test below uses these metrics.
        legend.draw(painter, 1, spRecord.get(), 0, 0);
    }
    EXPECT_EQ(legend.rowCount(), 1);
    EXPECT_GT(legend.rowHeight(), 2);
    // The frame is filled white inside and nothing is drawn below it.
    EXPECT_EQ(image.pixelColor(300, 30), QColor(Qt::white));
    // A pixel 8 px plus one row below the top lies past a one-row frame, so the image's black must
    // remain there.
    EXPECT_EQ(image.pixelColor(300, 30 + 5 + legend.rowHeight() + 3), QColor(Qt::black));
    // (25, 31) is 5 px right of left 20 and 1 px below top 30, which puts it in row 0's sample
    // band.
    EXPECT_EQ(legend.hitTest(25, 31), CLegend::kHitSample);

    legend.hide();
    QImage untouched(400, 200, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::black);
    {
        QPainter painter(&untouched);
        // A hidden legend paints nothing, so the second image stays black where the frame would
        // be.
        legend.draw(painter, 1, spRecord.get(), 0, 0);
    }
    EXPECT_EQ(untouched.pixelColor(300, 30), QColor(Qt::black));
}

// Two acceleration spectra drawn with the widest pen the line setting dialog offers, in a font
// whose rows are lower than the pen is wide: each line sample and its marker stay within their
// own row and the sample band, inside the frame; the frame, the rows beside, the bulbs and
// everything outside the legend keep their pixels.
TEST(LegendDrawing, AWideLineSampleStaysWithinItsRowAndTheFrame)
{
    const LogFont previousFont = CSettings::instance().legendLogFont();
    LogFont smallFont = previousFont;
    smallFont.nHeight = -8;
    // The legend reads its font from CSettings when it is built. The small font is set only around
    // construction and restored right after, so other tests see the original setting.
    CSettings::instance().setLegendLogFont(smallFont);
    CLegend legend;
    CSettings::instance().setLegendLogFont(previousFont);

    auto spRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    spRecord->allocate(3, 3);
    const COLORREF colours[] = {0x000000FF, 0x00FF0000}; // red, blue
    for (std::size_t i = 0; i < 2; ++i) {
        spRecord->curveNames[i] = QStringLiteral("Floor %1").arg(i + 1);
        spRecord->pQuantity[i] = 0;
        spRecord->pVisible[i] = 1;
        spRecord->pActive[i] = 1;
        // A width of 15 and a marker size of 50 are the largest values the line setting dialog
        // accepts.
        spRecord->pLineWidth[i] = 15;
        spRecord->pLineColor[i] = colours[i];
        spRecord->pMarkerStyle[i] = 3;
        spRecord->pMarkerSize[i] = 50;
        spRecord->pMarkerBorder[i] = colours[i];
        spRecord->pMarkerBackground[i] = colours[i];
        spRecord->ppX[i] = {1.0f, 10.0f, 100.0f};
        spRecord->ppY[i] = {0.5f, 2.0f, 0.25f};
        spRecord->pZpa[i] = 0.25f;
    }
    constexpr int nLeft = 40;
    constexpr int nTop = 60;
    legend.setRect(WindowRect{nLeft, nTop, nLeft + 300, 100});
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        legend.draw(painter, 2, spRecord.get(), 0, 0);
    }
    const int h = legend.rowHeight();
    // If the rows were 15 px or taller, the test would not cover a pen wider than its row, so it
    // stops here.
    ASSERT_LT(h, 15) << "the rows must be lower than the pen is wide";

    // A pixel counts as red or blue only when that channel exceeds each of the other two by more
    // than 60, so blended and grey pixels are not counted.
    const auto isRed = [](const QColor& clr) { return clr.red() > clr.green() + 60 && clr.red() > clr.blue() + 60; };
    const auto isBlue = [](const QColor& clr) { return clr.blue() > clr.green() + 60 && clr.blue() > clr.red() + 60; };
    // Row k's sample cell: from inside the left edge of the frame to the end of the sample band,
    // from the row's top to its bottom.
    const auto inCell = [&](int x, int y, int k) {
        // k counts from 1, and row k starts (k − 1) × h below nTop. With h 10, row 2's cell is x
        // 41 to 70 and y 70 to 79.
        return x >= nLeft + 1 && x <= nLeft + 30 && y >= nTop + (k - 1) * h && y < nTop + k * h;
    };
    int nRed = 0;
    int nBlue = 0;
    std::string strStray;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor clr = image.pixelColor(x, y);
            if (isRed(clr)) {
                ++nRed;
                // The stray list stops growing past 200 characters, so a failure message stays
                // readable.
                if (!inCell(x, y, 1) && strStray.size() < 200)
                    strStray += " red at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
            if (isBlue(clr)) {
                ++nBlue;
                if (!inCell(x, y, 2) && strStray.size() < 200)
                    strStray += " blue at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    EXPECT_GT(nRed, 0) << "the first sample is drawn";
    EXPECT_GT(nBlue, 0) << "the second sample is drawn";
    EXPECT_EQ(strStray, "");
    // The frame's left edge and top keep the frame's grey beside the samples.
    const QColor clrFrame(150, 150, 150);
    // The frame's left edge is expected at x nLeft and its top at nTop − 5. Neither a line nor a
    // marker may cover any of those pixels.
    for (int y = nTop - 5; y < nTop + 2 * h + 5; ++y)
        EXPECT_EQ(image.pixelColor(nLeft, y), clrFrame) << "left edge at y " << y;
    for (int x = nLeft; x < nLeft + 40; ++x)
        EXPECT_EQ(image.pixelColor(x, nTop - 5), clrFrame) << "top edge at x " << x;
    EXPECT_EQ(image.pixelColor(nLeft - 1, nTop + h / 2), QColor(Qt::black)) << "nothing left of the legend";
}

} // namespace
