#include "plot/plot_tick_labels.h"

#include "core/log_font.h"
#include "core/record.h"
#include "plot/axis_font_scope.h"
#include "plot/axis_titles.h"
#include "plot/plot_painter.h"
#include "support/number_compare.h"
#include "support/test_records.h"
#include "text_recorder.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A text the main plot set: where and in which font.
struct MainPlotText {
    QString strText;
    QRectF rc;
    QFont font;
    bool bNumber = false;
};

std::vector<MainPlotText> mainPlotTexts(const PlotPaintInput& input)
{
    testsupport::TextRecorder recorder(input.size.width(), input.size.height());
    QPainter painter(&recorder);
    paintPlot(painter, input);
    painter.end();
    std::vector<MainPlotText> texts;
    for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
        bool bNumber = false;
        recorder.texts[i].toDouble(&bNumber);
        texts.push_back({recorder.texts[i], recorder.textRects[i], recorder.textFonts[i], bNumber});
    }
    return texts;
}

// One page of the main plot: a spectrum through (x, y) (none when empty) on the given axes.
struct MainPlotLabelCase {
    const char* szName;
    int nWidth;
    int nHeight;
    float fXMin, fXMax, fYMin, fYMax;
    bool bLogX;
    bool bLogY;
    double dFixedMajor; // both axes' fixed major step; 0 for automatic steps
    std::vector<float> x;
    std::vector<float> y;
};

// Twelve decades of a spectrum, one point a decade, y = x.
std::vector<float> twelveDecades()
{
    std::vector<float> values;
    for (int e = -6; e <= 6; ++e)
        values.push_back(static_cast<float>(std::pow(10.0, e)));
    return values;
}

// Every tick label a paint sets is whole inside the picture, apart from every other text (labels
// and axis titles) and set in the axis font as it is, ordinate labels left of the ordinate axis
// and abscissa labels below the abscissa axis.
void expectReadableLabels(const PlotPaintInput& input)
{
    const std::vector<MainPlotText> texts = mainPlotTexts(input);
    const CPlotGeometry geometry = plotGeometryOf(input);
    const int W = input.size.width();
    const int H = input.size.height();
    int nOrdinateLabels = 0;
    int nAbscissaLabels = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const MainPlotText& t = texts[i];
        SCOPED_TRACE(t.strText.toStdString());
        // Tick labels keep clear of every text (the axis titles too, which a narrow picture may
        // not hold whole).
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j != i && t.bNumber) {
                EXPECT_FALSE(t.rc.intersects(texts[j].rc)) << "runs into " << texts[j].strText.toStdString();
            }
        }
        if (!t.bNumber)
            continue;
        EXPECT_GE(t.rc.left(), 0.0);
        EXPECT_GE(t.rc.top(), 0.0);
        EXPECT_LE(t.rc.right(), W);
        EXPECT_LE(t.rc.bottom(), H);
        EXPECT_EQ(t.font.pixelSize(), input.axisFont.pixelSize());
        EXPECT_TRUE(t.font.stretch() == QFont::AnyStretch || t.font.stretch() == QFont::Unstretched);
        // Ordinate labels start at x 2; the abscissa's first starts 5 px left of the axis.
        if (t.rc.left() < CPlotGeometry::kOrdinateLabelX + 0.5) {
            ++nOrdinateLabels;
            // Clear of the axis line and of its arrow head, 2 px either side of it.
            EXPECT_LT(t.rc.right(), geometry.nLeft - 2);
        } else {
            ++nAbscissaLabels;
            EXPECT_GT(t.rc.top(), geometry.nBottom);
        }
    }
    EXPECT_GE(nOrdinateLabels, 1);
    EXPECT_GE(nAbscissaLabels, 2);
}

PlotPaintInput mainPlotInput(const MainPlotLabelCase& c, const CRecord* pFirst)
{
    PlotPaintInput input;
    input.size = QSize(c.nWidth, c.nHeight);
    input.pFirstRecord = pFirst;
    input.fXMin = c.fXMin;
    input.fXMax = c.fXMax;
    input.fYMin = c.fYMin;
    input.fYMax = c.fYMax;
    input.bLogXSpectra = c.bLogX;
    input.bLogYSpectra = c.bLogY;
    if (c.dFixedMajor > 0.0) {
        input.abscissa.major = CAxisValue(false, c.dFixedMajor);
        input.ordinate.major = CAxisValue(false, c.dFixedMajor);
    }
    input.strOrdinateTitle = QStringLiteral("Acceleration, m/sec\u00b2");
    input.strAbscissaTitle = QStringLiteral("Frequency, Hz");
    // The program's own axis font: 14 px bold Arial.
    input.axisFont = qFontOf(defaultAxisLogFont());
    return input;
}

} // namespace

// The tick labels of the main plot are whole, apart and readable at every size: over twelve
// decades the abscissa read "1000001e+06" and "0.0001" touched "0.001"; five decades in a window
// 600 px wide (a plot 112 px wide) printed every decade over its neighbours ("01100000"); a plot
// 80 px high (the Messages pane maximised)
// stacked its ordinate labels; a fixed step of 0.2 over 0 to 100 drew a hundred labels in one
// band; a logarithmic ordinate's "100000" and "1e-06" ran across the axis line.
TEST(MainPlotTickLabels, AreWholeApartInsideThePictureAndClearOfTheAxes)
{
    const std::vector<float> decades = twelveDecades();
    const std::vector<float> hz = {0.01f, 0.1f, 1.0f, 5.0f, 10.0f, 100.0f, 1000.0f};
    const std::vector<float> g = {0.3f, 0.5f, 1.2f, 2.5f, 1.8f, 0.6f, 0.4f};
    const std::vector<float> big = {1.0f, 10.0f, 20.0f, 33.0f};
    const std::vector<float> bigValues = {2000.0f, 150000.0f, 90000.0f, 5000.0f};
    const MainPlotLabelCase cases[] = {
        {"log-log over twelve decades, default window", 630, 413, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0,
         decades, decades},
        {"log-log over twelve decades, narrow window", 320, 413, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades,
         decades},
        {"log-log over twelve decades, Messages pane maximised", 630, 85, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0,
         decades, decades},
        {"log-log over twelve decades, smallest plot", 160, 80, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades,
         decades},
        {"log abscissa 0.01 to 1000 Hz, window 600 px wide", 112, 413, 0.0f, 1000.0f, 0.0f, 2.5f, true, false, 0.0,
         hz, g},
        {"log abscissa, linear ordinate 80 px high", 630, 80, 0.0f, 1000.0f, 0.0f, 2.5f, true, false, 0.0, hz, g},
        {"linear axes 80 px high", 630, 80, 0.0f, 1000.0f, 0.0f, 2.5f, false, false, 0.0, hz, g},
        {"linear ordinate to 150000", 630, 413, 0.0f, 33.0f, 0.0f, 150000.0f, false, false, 0.0, big, bigValues},
        {"linear ordinate to 172 996.3 in ten steps", 630, 413, 0.0f, 33.0f, 0.0f, 172996.3f, false, false, 0.0, big,
         bigValues},
        {"linear ordinate to 172 996.3, narrow and low", 200, 120, 0.0f, 33.0f, 0.0f, 172996.3f, false, false, 0.0,
         big, bigValues},
        {"linear axes zoomed near 1.5E+05", 630, 413, 141372.8f, 163215.4f, 141372.8f, 163215.4f, false, false, 0.0,
         {}, {}},
        {"log ordinate to 150000", 630, 413, 0.0f, 33.0f, 0.0f, 150000.0f, false, true, 0.0, big, bigValues},
        {"log ordinate to 150000, narrow and low", 200, 120, 0.0f, 33.0f, 0.0f, 150000.0f, false, true, 0.0, big,
         bigValues},
        {"fixed steps of 0.2 over an empty 0 to 100", 630, 413, 0.0f, 100.0f, 0.0f, 100.0f, false, false, 0.2, {},
         {}},
        {"fixed steps of 0.2, Messages pane maximised", 630, 85, 0.0f, 100.0f, 0.0f, 100.0f, false, false, 0.2, {},
         {}},
        {"no data, smallest plot", 160, 80, 99999.0f, -99999.0f, 99999.0f, -99999.0f, true, true, 0.0, {}, {}},
    };
    for (const MainPlotLabelCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRecord = c.x.empty() ? nullptr : testsupport::makeRecord(0, {{c.x, c.y}});

        expectReadableLabels(mainPlotInput(c, pRecord));

        deleteRecordChain(pRecord);
    }
}

// Labels that stood whole and apart before stay where they stood: a 0 to 50 Hz spectrum in the
// default window keeps every tick labelled, the ordinate axis at x 40, each abscissa label 5 px
// left of its tick and each ordinate label at x 2, 5 px above its line.
TEST(MainPlotTickLabels, LabelsThatFitStayWhereTheyStand)
{
    const MainPlotLabelCase page = {"0 to 50 Hz", 630, 413, 0.0f, 50.0f, 0.0f, 3.0f, false, false, 0.0, {}, {}};
    const PlotPaintInput input = mainPlotInput(page, nullptr);
    const CPlotGeometry geometry = plotGeometryOf(input);
    ASSERT_EQ(geometry.nLeft, 40);

    const std::vector<MainPlotText> texts = mainPlotTexts(input);

    QList<QPointF> abscissa;
    QList<QPointF> ordinate;
    for (const MainPlotText& t : texts) {
        if (t.bNumber)
            (t.rc.left() < 2.5 ? ordinate : abscissa) << t.rc.topLeft();
    }
    ASSERT_EQ(abscissa.size(), geometry.nXTicks + 1);
    ASSERT_EQ(ordinate.size(), geometry.nYTicks + 1);
    for (int i = 0; i <= geometry.nXTicks; ++i) {
        EXPECT_EQ(abscissa[i], QPointF(geometry.nLeft + i * geometry.nXSpacing - 5, 413 - 23)) << i;
    }
    for (int i = 0; i <= geometry.nYTicks; ++i) {
        EXPECT_EQ(ordinate[i], QPointF(2, geometry.nBottom - i * geometry.nYSpacing - 5)) << i;
    }
}

// The ordinate axis moves right of labels too wide for its margin, and both the painter and the
// mouse (screenToData) use that geometry: the point under a drawn pixel is the point drawn there.
TEST(MainPlotTickLabels, AWiderOrdinateLabelMovesTheAxisForPaintAndMouseAlike)
{
    const std::vector<float> decades = twelveDecades();
    const MainPlotLabelCase page = {"log-log", 630, 413, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades, decades};
    CRecord* pRecord = testsupport::makeRecord(0, {{decades, decades}});
    const PlotPaintInput input = mainPlotInput(page, pRecord);
    const CPlotGeometry geometry = plotGeometryOf(input);
    const QFontMetrics metrics(input.axisFont);

    EXPECT_GE(geometry.nLeft, CPlotGeometry::kOrdinateLabelX + metrics.horizontalAdvance(QStringLiteral("100000")) +
                                  CPlotGeometry::kOrdinateLabelClearance);
    int nPx = 0;
    int nPy = 0;
    ASSERT_TRUE(geometry.mapX(1.0, nPx));
    ASSERT_TRUE(geometry.mapY(1.0, nPy));
    const CFloatPoint point = geometry.screenToData(QPoint(nPx, nPy));
    EXPECT_NEAR(std::log10(point.x), 0.0, 0.1);
    EXPECT_NEAR(std::log10(point.y), 0.0, 0.1);
    deleteRecordChain(pRecord);
}

// Every label of an automatic step reads the value of its line within a thousandth of the step,
// on both linear axes of every page: a spectrum whose largest ordinate is 172 996.3 (Auto Zoom
// leaves ranges beyond 90 000 unrounded) ran 0 to 172 996.3 in ten steps of 17 299.63 and read
// "1E+05" at 103 797.78, 98 761.7 read "4E+04" at 39 504.68, a zoom near 1.5E+05 read "1.5E+05"
// at two neighbouring lines, and an abscissa zoomed to 1.37 .. 11.37 Hz read "1" at 1.37. Each
// label is told by where it stands (its line 5 px right of its start, or 5 px below its top; 4
// px on the ordinate of a logarithmic abscissa). Steps the axis' format prints exactly keep it.
TEST(MainPlotTickLabels, AutomaticStepsReadTheValueOfTheirLines)
{
    struct AutomaticLabelCase {
        const char* szName;
        int nDisplayMode;
        bool bLogX;
        float fXMin, fXMax, fYMin, fYMax;
        bool bAxisFormatKept; // the labels are those the axis' own format prints
    };
    const AutomaticLabelCase cases[] = {
        {"Auto Zoom of a spectrum to 172 996.3", 0, false, 0.0f, 33.0f, 0.0f, 172996.3f, false},
        {"Auto Zoom of a spectrum to 98 761.7", 0, false, 0.0f, 33.0f, 0.0f, 98761.7f, false},
        {"a zoom near 1.5E+05", 0, false, 4.0f, 9.0f, 141372.8f, 163215.4f, false},
        {"the linear ordinate of a logarithmic abscissa", 0, true, 0.0f, 33.0f, 0.0f, 172996.3f, false},
        {"an accelerogram from -123 456.7 to 98 765.4", 1, false, 0.0f, 20.0f, -123456.7f, 98765.4f, false},
        {"an abscissa zoomed to 1.37 .. 11.37 Hz", 0, false, 1.37f, 11.37f, 0.0f, 3.0f, false},
        {"nice steps: the axis' format kept", 0, false, 0.0f, 50.0f, 0.0f, 2.5f, true},
    };
    for (const AutomaticLabelCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const MainPlotLabelCase page = {c.szName, 880, 480, c.fXMin, c.fXMax, c.fYMin, c.fYMax, c.bLogX, false,
                                        0.0, {}, {}};
        PlotPaintInput input = mainPlotInput(page, nullptr);
        input.nDisplayMode = c.nDisplayMode;
        input.bLogXAccel = c.bLogX;
        const CPlotGeometry geometry = plotGeometryOf(input);
        const int nOrdinateLift = c.bLogX ? 4 : 5;

        const std::vector<MainPlotText> texts = mainPlotTexts(input);

        int nOrdinateLabels = 0;
        int nAbscissaLabels = 0;
        for (const MainPlotText& t : texts) {
            if (!t.bNumber)
                continue;
            SCOPED_TRACE(t.strText.toStdString());
            const bool bOrdinate = t.rc.left() < CPlotGeometry::kOrdinateLabelX + 0.5;
            if (c.bLogX && !bOrdinate)
                continue;
            ++(bOrdinate ? nOrdinateLabels : nAbscissaLabels);
            const double dLo = bOrdinate ? geometry.dYLo : geometry.dXLo;
            const double dStep = bOrdinate ? geometry.dYStep : geometry.dXStep;
            // The line the label stands at, and the value of that line.
            const double dAnchor = bOrdinate ? std::round(t.rc.top()) + nOrdinateLift : std::round(t.rc.left()) + 5.0;
            const double dLine = bOrdinate ? (geometry.nBottom - dAnchor) / geometry.nYSpacing
                                           : (dAnchor - geometry.nLeft) / geometry.nXSpacing;
            ASSERT_TRUE(testsupport::isNear(dLine, std::round(dLine), 0.0, 1e-9)) << "no line stands at the label";
            const double dValue = dLo + std::round(dLine) * dStep;
            // A thousandth of a step.
            EXPECT_TRUE(testsupport::isNear(t.strText.toDouble(), dValue, 0.0, 1e-3 * dStep));
            if (c.bAxisFormatKept) {
                EXPECT_EQ(t.strText, formatTickLabel(bOrdinate ? geometry.strYFormat : geometry.strXFormat, dValue));
            }
        }
        EXPECT_EQ(nOrdinateLabels, geometry.nYTicks + 1);
        if (!c.bLogX) {
            EXPECT_GE(nAbscissaLabels, 5);
        }
    }
}

TEST(FitLabelColumn, MovesLabelsInsideAndLeavesOutThoseThatWouldTouchFromTheBottomUp)
{
    struct FitColumnCase {
        const char* szName;
        std::vector<GraphTickLabel> vecIn; // bottom first
        std::vector<QRect> vecExpected;
    };
    const auto label = [](int nTop, int nHeight) {
        return GraphTickLabel{QString::number(nTop), QRect(2, nTop, 30, nHeight)};
    };
    const FitColumnCase cases[] = {
        {"labels that fit stay", {label(80, 10), label(50, 10)}, {QRect(2, 80, 30, 10), QRect(2, 50, 30, 10)}},
        {"above the top edge: moved inside", {label(80, 10), label(5, 10)},
         {QRect(2, 80, 30, 10), QRect(2, 20, 30, 10)}},
        {"below the bottom edge: moved inside", {label(95, 10), label(50, 10)},
         {QRect(2, 89, 30, 10), QRect(2, 50, 30, 10)}},
        {"touching the one below: left out, the next kept", {label(80, 10), label(72, 10), label(60, 10)},
         {QRect(2, 80, 30, 10), QRect(2, 60, 30, 10)}},
        {"the lowest is always kept", {label(40, 200)}, {QRect(2, -101, 30, 200)}},
    };
    for (const FitColumnCase& c : cases) {
        SCOPED_TRACE(c.szName);

        const std::vector<GraphTickLabel> kept = fitLabelColumn(c.vecIn, 20, 98, 0);

        std::vector<QRect> rects;
        for (const GraphTickLabel& l : kept)
            rects.push_back(l.rcText);
        EXPECT_EQ(rects, c.vecExpected);
    }
}

namespace {

// Whether a text's box crosses the axis lines of the main plot: the ordinate line with its
// arrow head (2 px either side of x = L, from row 28 down to H - 25) and the abscissa line
// with its head (from L - 5 to the head, 2 px above and below the arrow's row).
bool crossesMainAxes(const QRectF& rc, const CPlotGeometry& geometry, int nArrowY)
{
    const int W = geometry.input().nWidth;
    const int H = geometry.input().nHeight;
    const int L = geometry.nLeft;
    const QRectF ordinateLine(L - 2, 28, 5, H - 25 - 28 + 1);
    const int xHead = std::max(W - 30, L + 12);
    const QRectF abscissaLine(L - 5, nArrowY - 2, xHead - (L - 5) + 1, 5);
    return rc.intersects(ordinateLine) || rc.intersects(abscissaLine);
}

} // namespace

// Every text of the main plot is whole, apart from every other and clear of the axis lines at
// every size down to the smallest the window allows: in a plot 128 px wide (the window 340 px
// wide) the ordinate title was cut to "Acceleration, m/" and "Frequency, Hz" ran across the
// ordinate axis line. A title that has no room on one line is split after its comma, the
// abscissa title set below the labels where the picture is too narrow beside the plot; only a
// picture too small for even that elides a title or leaves it out, and then nothing overlaps.
TEST(MainPlotTexts, AreWholeApartAndClearOfTheAxesAtEverySize)
{
    const std::vector<float> decades = twelveDecades();
    const std::vector<float> s1x = {0.5f, 2.0f, 5.0f, 10.0f, 20.0f, 33.0f};
    const std::vector<float> s1y = {48.93f, 120.0f, 142.72f, 100.0f, 60.0f, 52.0f};
    struct MainTextsCase {
        MainPlotLabelCase page;
        int nDisplayMode;
        bool bTitlesWhole;
    };
    const MainTextsCase cases[] = {
        {{"log-log, default window", 630, 413, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades, decades}, 0, true},
        {{"log-log, window 340 px wide", 128, 300, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades, decades}, 0,
         true},
        {{"s1.dat, window 340 px wide", 128, 300, 0.5f, 33.0f, 48.93f, 142.72f, false, false, 0.0, s1x, s1y}, 0,
         true},
        {{"s1.dat, 200 px wide", 200, 300, 0.5f, 33.0f, 48.93f, 142.72f, false, false, 0.0, s1x, s1y}, 0, true},
        {{"s1.dat by fixed 12.5, 150 px wide", 150, 300, 0.5f, 33.0f, 48.93f, 142.72f, false, false, 12.5, s1x,
          s1y},
         0, true},
        {{"log-log, Messages pane maximised", 630, 85, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades, decades},
         0, true},
        {{"accelerogram, 140 px wide", 140, 300, 0.0f, 20.0f, -2.5f, 2.5f, false, false, 0.0, {0.0f, 20.0f},
          {-2.5f, 2.5f}},
         1, true},
        {{"log-log, smallest plot", 160, 80, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades, decades}, 0, false},
        {{"log-log, 80 px wide", 80, 200, 1e-6f, 1e6f, 1e-6f, 1e6f, true, true, 0.0, decades, decades}, 0, false},
        {{"s1.dat, 40 px wide", 40, 150, 0.5f, 33.0f, 48.93f, 142.72f, false, false, 0.0, s1x, s1y}, 0, false},
    };
    const QString strOrdinateTitle = QStringLiteral("Acceleration, m/sec\u00b2");
    for (const MainTextsCase& c : cases) {
        SCOPED_TRACE(c.page.szName);
        CRecord* pRecord = testsupport::makeRecord(c.nDisplayMode, {{c.page.x, c.page.y}});
        PlotPaintInput input = mainPlotInput(c.page, pRecord);
        input.nDisplayMode = c.nDisplayMode;
        if (c.nDisplayMode != 0)
            input.strAbscissaTitle = QStringLiteral("Time, sec");
        const CPlotGeometry geometry = plotGeometryOf(input);
        const int yZero = geometry.yZeroRow();
        const int H = geometry.input().nHeight;
        const bool bAtBottom = c.nDisplayMode == 0 || yZero > H - 35 || yZero < 42;
        const int nArrowY = bAtBottom ? geometry.nBottom : yZero;

        const std::vector<MainPlotText> texts = mainPlotTexts(input);

        QStringList titles;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const MainPlotText& t = texts[i];
            SCOPED_TRACE(t.strText.toStdString());
            if (!t.bNumber)
                titles << t.strText;
            EXPECT_TRUE(QRectF(0, 0, input.size.width(), input.size.height()).contains(t.rc));
            EXPECT_FALSE(crossesMainAxes(t.rc, geometry, nArrowY));
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(t.rc.intersects(texts[j].rc)) << "runs into " << texts[j].strText.toStdString();
            }
        }
        if (c.bTitlesWhole) {
            for (const QString& strTitle : {strOrdinateTitle, input.strAbscissaTitle}) {
                const QStringList parts = titleParts(strTitle);
                EXPECT_TRUE(titles.contains(strTitle) || (titles.contains(parts[0]) && titles.contains(parts[1])))
                    << strTitle.toStdString() << " in " << titles.join(QLatin1Char('|')).toStdString();
            }
        }
        deleteRecordChain(pRecord);
    }
}
