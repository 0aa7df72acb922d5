#include "plot/graphic_ctrl.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "generation/generation_listener.h"
#include "generation/generation_session.h"
#include "plot/axis_titles.h"
#include "plot/graph_axes.h"
#include "plot/plot_frame.h"
#include "plot/tick_axes.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/unit_tables_scope.h"
#include "text_recorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <utility>
#include <vector>

inline namespace graphic_ctrl_test {

constexpr int kWidth = 420;
constexpr int kHeight = 300;

QRgb rgbOf(COLORREF clr)
{
    return qRgb(redOf(clr), greenOf(clr), blueOf(clr));
}

// How many pixels of each colour column x of the image holds between rows y0 and y1.
std::map<QRgb, int> columnColors(const QImage& image, int x, int y0, int y1)
{
    std::map<QRgb, int> counts;
    for (int y = y0; y < y1; ++y)
        ++counts[image.pixel(x, y) & 0xFFFFFF];
    return counts;
}

bool holdsColor(const QImage& image, COLORREF clr)
{
    const QRgb rgb = rgbOf(clr) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb)
                return true;
        }
    }
    return false;
}

// The smallest rectangle holding every pixel of colour clr; empty when there is none.
QRect colorBox(const QImage& image, COLORREF clr)
{
    const QRgb rgb = rgbOf(clr) & 0xFFFFFF;
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// Where the time-history grid starts: the first column holding a long vertical run of grid
// pixels, which the grid's left edge has wherever no marker covers it (a label beside it never
// makes such a run; a marker may cover the top grid line at the edge); -1 when there is none.
int timeHistoryGridLeft(const QImage& image)
{
    constexpr int kRun = 20;
    const QRgb grid = rgbOf(0x868686) & 0xFFFFFF;
    for (int x = 0; x < image.width(); ++x) {
        int nRun = 0;
        for (int y = 0; y < image.height(); ++y) {
            nRun = (image.pixel(x, y) & 0xFFFFFF) == grid ? nRun + 1 : 0;
            if (nRun == kRun)
                return x;
        }
    }
    return -1;
}

// Presses the left button over the centre of r.
void clickAt(CGraphicCtrl& ctrl, const QRect& r)
{
    const QPointF point(r.center());
    QMouseEvent press(QEvent::MouseButtonPress, point, ctrl.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&ctrl, &press);
}

class CSilentListener final : public GenerationListener {
public:
    int nProgress = 0;
    void onGenerationProgress(int, int) override { ++nProgress; }
    void onSaveGenerationResults(const CGeneratedSpectrum&, const CGeneratedTimeHistory&, std::uint64_t,
                                 int) override
    {
    }
    void onCloseGeneration() override {}
};

// A control of a fixed size, not shown.
class GraphicCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { ctrl.resize(kWidth, kHeight); }

    testsupport::LanguageScope language{kLanguageEnglish};
    CGraphicCtrl ctrl;
};

// A session over a small target, generated once with the library's recommended parameters
// (24 s at 0.005 s: 4800 samples).
class GeneratedSessionTest : public GraphicCtrlTest {
protected:
    static void SetUpTestSuite()
    {
        pRecord = new CRecord(CRecord::kSpectra);
        pSession = new CGenerationSession(*pRecord, 0);
        // A repeated run of the suite waits for the progress of its own session.
        listener.nProgress = 0;
        pSession->addListener(&listener);
        const std::vector<float> vecFrequencies = {0.2f, 0.5f, 1.0f, 2.5f, 9.0f, 20.0f, 33.0f, 50.0f};
        const std::vector<float> vecValues = {0.06f, 0.15f, 0.3f, 0.75f, 0.75f, 0.45f, 0.3f, 0.3f};
        bGenerated = pSession->init(static_cast<int>(vecFrequencies.size()), 5.0f, vecFrequencies.data(),
                                    vecValues.data()) &&
                     pSession->checkGeneration(true, true) && pSession->start(true, true);
        QDeadlineTimer deadline(60000);
        // Until the batch has ended: a worker still publishing would change the curves under
        // the tests' renders.
        while (bGenerated && (listener.nProgress == 0 || pSession->isRunning()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bGenerated = bGenerated && listener.nProgress > 0 && pSession->info();
    }
    static void TearDownTestSuite()
    {
        pSession->clear();
        delete pSession;
        delete pRecord;
    }
    void SetUp() override
    {
        GraphicCtrlTest::SetUp();
        ASSERT_TRUE(bGenerated) << pSession->lastErrorText().toStdString();
    }

    static inline CRecord* pRecord = nullptr;
    static inline CGenerationSession* pSession = nullptr;
    static inline CSilentListener listener;
    static inline bool bGenerated = false;
};

} // namespace

TEST_F(GraphicCtrlTest, ButtonsFollowTheMode)
{
    struct Case {
        const char* szName;
        int nMode;
        bool bXShown;
        bool bYShown;
        int nXSlot;
        bool bXOn;
    };
    const Case cases[] = {
        {"target spectra keeps the start", 0, true, true, 1, false},
        {"envelope hides both", 1, false, false, 0, false},
        {"nothing hides both", 4, false, false, 0, false},
        {"acceleration hides both", 5, false, false, 0, false},
        {"displacement hides both", 7, false, false, 0, false},
        {"curve sets switch LgX on", 8, true, true, 1, true},
        {"residual switches LgX on", 9, true, true, 1, true},
        {"Fourier keeps it off", 10, true, true, 1, false},
        {"deviation shows LgX alone at the edge", 100, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CGraphicCtrl fresh;
        fresh.setMode(c.nMode);
        EXPECT_EQ(!fresh.logXButton().hidden(), c.bXShown);
        EXPECT_EQ(!fresh.logYButton().hidden(), c.bYShown);
        EXPECT_EQ(fresh.logXButton().slot(), c.nXSlot);
        EXPECT_EQ(fresh.logXButton().isOn(), c.bXOn);
        EXPECT_FALSE(fresh.logYButton().isOn());
    }
}

TEST_F(GraphicCtrlTest, ButtonsLieInTheirSlotsTwoPixelsApart)
{
    (void)ctrl.render();

    EXPECT_EQ(ctrl.logYButton().rect(), QRect(kWidth - 41, 1, 40, 30));
    EXPECT_EQ(ctrl.logXButton().rect(), QRect(kWidth - 83, 1, 40, 30));
}

TEST(LogToggleButton, HoverAndClickWalkTheFourStates)
{
    struct Case {
        const char* szName;
        int nStart;
        bool bInside;
        bool bClick;
        int nExpected;
        bool bChanged;
    };
    const Case cases[] = {
        {"hover over an off button", CLogToggleButton::kOff, true, false, CLogToggleButton::kOffHover, true},
        {"leave a hovered off button", CLogToggleButton::kOffHover, false, false, CLogToggleButton::kOff, true},
        {"hover over an on button", CLogToggleButton::kOn, true, false, CLogToggleButton::kOnHover, true},
        {"leave a hovered on button", CLogToggleButton::kOnHover, false, false, CLogToggleButton::kOn, true},
        {"hover again changes nothing", CLogToggleButton::kOffHover, true, false, CLogToggleButton::kOffHover, false},
        {"click a hovered off button", CLogToggleButton::kOffHover, true, true, CLogToggleButton::kOnHover, false},
        {"click a hovered on button", CLogToggleButton::kOnHover, true, true, CLogToggleButton::kOffHover, false},
        {"click outside", CLogToggleButton::kOn, false, true, CLogToggleButton::kOn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CLogToggleButton button;
        button.init(0, QStringLiteral("LgY"));
        button.setSize(QSize(40, 30));
        QImage image(200, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        button.draw(painter, image.rect());
        // Reach the start state through the button's own transitions.
        bool bIgnored = false;
        if (c.nStart == CLogToggleButton::kOn || c.nStart == CLogToggleButton::kOnHover)
            button.switchOn();
        if (c.nStart == CLogToggleButton::kOffHover || c.nStart == CLogToggleButton::kOnHover)
            button.trackHover(button.rect().center(), bIgnored);
        ASSERT_EQ(button.state(), c.nStart);
        const QPoint point = c.bInside ? button.rect().center() : QPoint(5, 50);

        bool bChanged = false;
        const bool bInsideSeen = button.trackHover(point, bChanged);
        if (c.bClick)
            button.click(point);

        EXPECT_EQ(bInsideSeen, c.bInside);
        EXPECT_EQ(button.state(), c.nExpected);
        EXPECT_EQ(bChanged, c.bChanged);
    }
}

TEST(LogToggleButton, HiddenOrUnpaintedButtonIgnoresThePointer)
{
    CLogToggleButton unpainted;
    unpainted.setSize(QSize(40, 30));
    unpainted.click(QPoint(0, 0));
    EXPECT_EQ(unpainted.state(), CLogToggleButton::kOff);

    CLogToggleButton hidden;
    hidden.setSize(QSize(40, 30));
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    hidden.draw(painter, image.rect());
    hidden.switchOn();
    hidden.enable(false);
    bool bChanged = false;

    EXPECT_FALSE(hidden.trackHover(hidden.rect().center(), bChanged));
    EXPECT_FALSE(bChanged);
    EXPECT_FALSE(hidden.isOn());
}

TEST_F(GraphicCtrlTest, FourierKeepsTheUsersChoiceResidualSwitchesLgXOn)
{
    const GraphCurveSet empty;
    ctrl.setFourierSpectrum(&empty);
    EXPECT_FALSE(ctrl.logXButton().isOn());

    ctrl.setResidual(&empty);
    EXPECT_TRUE(ctrl.logXButton().isOn());
    ctrl.setFourierSpectrum(&empty);
    EXPECT_TRUE(ctrl.logXButton().isOn());
}

TEST_F(GraphicCtrlTest, FourierPlotOnLogAxesKeepsItsCurveBetweenTheAxesAndItsLabelsWhole)
{
    // A Fourier spectrum starts at 0 Hz, and its amplitudes fall over five decades: on both
    // logarithmic axes 0 Hz lies far left of the axis, and the ordinate is labelled down to 1e-05.
    const float f[] = {0.0f, 0.02f, 0.05f, 0.1f, 1.0f, 10.0f, 50.0f};
    const float a[] = {0.0f, 1e-5f, 1e-4f, 1e-3f, 0.1f, 1.0f, 0.5f};
    const GraphCurve curve{7, f, a, 0.0f};
    const GraphCurveSet set{1, &curve};
    ctrl.setFourierSpectrum(&set);
    (void)ctrl.render(); // the buttons take the pointer once they have been painted
    clickAt(ctrl, ctrl.logXButton().rect());
    clickAt(ctrl, ctrl.logYButton().rect());
    ASSERT_TRUE(ctrl.logXButton().isOn());
    ASSERT_TRUE(ctrl.logYButton().isOn());

    const QImage image = ctrl.render();

    const QRect box = colorBox(image, PlotFrame::defaultColor(0));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 40);
    EXPECT_LE(box.bottom(), kHeight - 35);
    // No label reaches the control's left edge, where its first characters would be lost.
    int nMarkedAtTheEdge = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 2; ++x)
            nMarkedAtTheEdge += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu ? 1 : 0;
    EXPECT_EQ(nMarkedAtTheEdge, 0);
}

// The bounds of a small plot's logarithmic axis hold their data over every decade a float
// spans, lower below upper. The walks over the decades stopped after twelve steps: an upper end
// from 1e11 up gave the upper bound 0.1 ("eleven divisions give up", a row of this table that
// changed with the mend), a lower end below about 1e-11 or at 0 the lower bound 0.1 or 0.01,
// above the upper bound of data under 0.01.
TEST(GraphLogAxisBounds, RoundToDecadesAndHoldTheirDataOverEveryFloat)
{
    struct Case {
        const char* szName;
        float fLo;
        float fHi;
        float fLower;
        float fStep;
        float fUpper;
    };
    const Case cases[] = {
        {"a spectrum's frequencies", 0.0234f, 47.5f, 0.02f, 0.01f, 50.0f},
        {"the no-data range", 0.1f, 10.0f, 0.1f, 0.1f, 11.0f},
        {"zero lower bound", 0.0f, 10.0f, 0.1f, 0.1f, 11.0f},
        {"ten divisions of the upper bound", 2.0f, 5e10f, 2.0f, 1.0f, 6e10f},
        {"eleven divisions of the upper bound", 2.0f, 5e11f, 2.0f, 1.0f, 6e11f},
        {"thirty-seven divisions", 2.0f, 3e37f, 2.0f, 1.0f, 4e37f},
        {"a Fourier amplitude's floor under its peak", 1.1e-20f, 9e-4f, 1e-20f, 1e-20f, 1e-3f},
        {"1e-12 to 0.003", 1e-12f, 0.003f, 1e-12f, 1e-12f, 0.004f},
        {"one value of 1e-9", 1e-9f, 1e-9f, 1e-9f, 1e-9f, 2e-9f},
        {"zero lower bound under data below 0.01", 0.0f, 9e-4f, 1e-4f, 1e-4f, 1e-3f},
        {"zero lower bound under data of 1e-9", 0.0f, 1.2e-9f, 1e-10f, 1e-10f, 2e-9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        float fLower = 0.0f;
        float fUpper = 0.0f;
        float fStep = 0.0f;

        graphLogAxisBounds(c.fLo, c.fHi, fLower, fUpper, fStep);

        EXPECT_TRUE(testsupport::isNear(fLower, c.fLower, 1e-5, 0.0));
        EXPECT_TRUE(testsupport::isNear(fStep, c.fStep, 1e-5, 0.0));
        EXPECT_TRUE(testsupport::isNear(fUpper, c.fUpper, 1e-5, 0.0));
        EXPECT_LT(fLower, fUpper);
    }
    // Every range of positive (normal) floats, and every one from zero: the bounds hold it,
    // lower first.
    for (int nLow = -37; nLow <= 38; ++nLow) {
        for (int nSpan = 0; nSpan <= 12 && nLow + nSpan <= 38; nSpan += 3) {
            const auto fLo = static_cast<float>(3.7 * std::pow(10.0, nLow));
            const auto fHi = static_cast<float>(static_cast<double>(fLo) * std::pow(10.0, nSpan) * 1.3);
            if (!(fLo > 0.0f) || !std::isfinite(fHi))
                continue;
            for (const float fFrom : {fLo, 0.0f}) {
                SCOPED_TRACE(testing::Message() << fFrom << " to " << fHi);
                float fLower = 0.0f;
                float fUpper = 0.0f;
                float fStep = 0.0f;
                graphLogAxisBounds(fFrom, fHi, fLower, fUpper, fStep);
                ASSERT_GT(fLower, 0.0f);
                ASSERT_LT(fLower, fUpper);
                ASSERT_GE(fUpper, fHi);
                if (fFrom > 0.0f) {
                    ASSERT_LE(fLower, fLo);
                }
            }
        }
    }
}

TEST(GraphLogAxis, DecadesAreMarkedAndTheirMultiplesBetweenAreNot)
{
    const GraphLogAxis axis = graphLogAxis(true, 0.0f, 0.0f, 0.0f, 400);
    std::vector<float> vecDecades;
    int nMinor = 0;

    axis.forEachTick(false, [&](float v, bool bDecade) {
        if (bDecade)
            vecDecades.push_back(v);
        else
            ++nMinor;
    });

    EXPECT_EQ(axis.fLower, 0.1f);
    EXPECT_EQ(axis.scale.toPixel(axis.fLower), 0);
    ASSERT_EQ(vecDecades.size(), 2u);
    EXPECT_TRUE(testsupport::isNear(vecDecades[0], 1.0, 1e-5));
    EXPECT_TRUE(testsupport::isNear(vecDecades[1], 10.0, 1e-5));
    EXPECT_EQ(nMinor, 16);
}

TEST(ShortExponent, DropsTheExponentsLeadingZeros)
{
    struct Case {
        const char* szLabel;
        const char* szShown;
    };
    const Case cases[] = {{"1.5E+003", "1.5E+3"}, {"2E-005", "2E-5"},   {"1.5E+03", "1.5E+3"},
                          {"1E+10", "1E+10"},     {"0.25", "0.25"},     {"-3E-01", "-3E-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLabel);
        EXPECT_EQ(shortExponent(QString::fromLatin1(c.szLabel)), QString::fromLatin1(c.szShown));
    }
}

TEST(CurveSetBounds, SpansBothSetsAndIsNoDataWithoutPoints)
{
    const float x1[] = {1.0f, 5.0f};
    const float y1[] = {0.5f, 2.0f};
    const float x2[] = {0.2f};
    const float y2[] = {7.0f};
    const GraphCurve first[] = {{2, x1, y1, 0.0f}, {3, nullptr, y1, 0.0f}};
    const GraphCurve second[] = {{1, x2, y2, 0.0f}};
    const GraphCurveSet setFirst{2, first};
    const GraphCurveSet setSecond{1, second};
    const GraphCurveSet setEmpty{1, &first[1]};

    const CurveBounds both = curveSetBounds(&setFirst, &setSecond);
    const CurveBounds none = curveSetBounds(&setEmpty, nullptr);

    EXPECT_EQ(both.xMin, 0.2f);
    EXPECT_EQ(both.xMax, 5.0);
    EXPECT_EQ(both.yMin, 0.5);
    EXPECT_EQ(both.yMax, 7.0);
    EXPECT_EQ(none.xMin, CurveBounds::kNoData);
    EXPECT_EQ(none.yMax, CurveBounds::kNoData);
}

TEST(ResidualBounds, TimeFromJustAboveOneWholeResidualAtLeastOne)
{
    struct Case {
        const char* szName;
        std::vector<float> vecResidual;
        double dXMax;
        double dYMax;
    };
    const Case cases[] = {
        {"empty set", {}, 300.0, 1.0},
        {"a fraction up to 0.1 is dropped", {1.0f, 3.05f}, 300.0, 3.0},
        {"a larger fraction takes the next unit", {3.2f, 1.0f}, 300.0, 4.0},
        {"small residual keeps one unit", {0.05f, 0.02f}, 300.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::vector<float> vecTime = {2.0f, 40.0f};
        const GraphCurve curve{static_cast<int>(c.vecResidual.size()), vecTime.data(), c.vecResidual.data(), 0.0f};
        const GraphCurveSet set{1, &curve};

        const CurveBounds bounds = residualBounds(&set, 300);

        EXPECT_EQ(bounds.xMin, 1.01);
        EXPECT_EQ(bounds.xMax, c.dXMax);
        EXPECT_EQ(bounds.yMin, 0.0);
        EXPECT_EQ(bounds.yMax, c.dYMax);
    }
}

TEST(ResidualTickCount, OneTickPerWholeUnitOfTheRoundedRange)
{
    struct Case {
        const char* szName;
        double dMax;
        int nPixels;
        int nExpected;
    };
    const Case cases[] = {
        {"one unit", 1.0, 400, 1},
        {"three units", 3.0, 400, 3},
        {"fifteen units are rounded out to sixteen", 15.0, 400, 16},
        {"more than fifteen units keep one tick each", 20.0, 400, 20},
        {"forty units", 40.0, 400, 40},
        {"more units than pixels: one tick per pixel", 1e12, 400, 400},
        {"an axis without pixels keeps one tick", 40.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(residualTickCount(0.0, c.dMax, c.nPixels), c.nExpected);
    }
}

TEST(EnvelopePlotBounds, FlatEnvelopeOfOneIsShownOnZeroToOnePointOne)
{
    const CurveBounds flat = envelopePlotBounds({0.0, 24.0, 1.0, 1.0});
    const CurveBounds shaped = envelopePlotBounds({0.0, 24.0, 0.0, 1.0});

    EXPECT_EQ(flat.yMin, 0.0);
    EXPECT_EQ(flat.yMax, 1.1);
    EXPECT_EQ(shaped.yMin, 0.0);
    EXPECT_EQ(shaped.yMax, 1.0);
}

// Every positive value has its own place on a logarithmic scale, however small; zero and below
// lie a whole axis length below its lower bound. Values up to 1.2e-7 (zero included) used to
// share the place of 1e-8 (the old rule of this test), which lies at or above the lower bound of
// an axis of smaller data: no curve of values under 1e-7 could be drawn.
TEST(LogScale, EveryPositiveValueHasItsPlaceAndZeroLiesBelowTheAxis)
{
    const LogScale scale(2.0f, 400, -200);
    EXPECT_EQ(scale.toPixel(0.1f), 0);
    EXPECT_EQ(scale.toPixel(10.0f), 400);
    EXPECT_EQ(scale.toPixel(0.0f), -400);
    EXPECT_EQ(scale.toPixel(-5.0f), -400);
    EXPECT_EQ(scale.toPixel(std::nanf("")), -400);

    // Twelve decades from 1e-12 over 600 pixels: 1e-9 and 1e-8 fifty pixels apart.
    const LogScale tiny(12.0f, 600, LogScale(12.0f, 600, 0).toPixel(1e-12f));
    EXPECT_EQ(tiny.toPixel(1e-12f), 0);
    EXPECT_NEAR(tiny.toPixel(1e-9f), 150, 1);
    EXPECT_NEAR(tiny.toPixel(1e-8f), 200, 1);
    EXPECT_NEAR(tiny.toPixel(1.1e-7f), 252, 1);
    EXPECT_LT(tiny.toPixel(0.0f), 0);
}

TEST(LogScale, NoSpanIsOneDecade)
{
    EXPECT_EQ(LogScale(0.0f, 100, 0).fDecades, 1.0f);
}

TEST(OrdinateTickLabel, ZeroReadsZeroAlsoWithAnExponent)
{
    TickAxes ticks;
    ticks.compute(0.0, 10.0, -3e5, 3e5);
    ASSERT_NE(ticks.y.nExponent, 0);
    ASSERT_LE(ticks.y.nFirst, 0);
    ASSERT_GE(ticks.y.nLast, 0);

    EXPECT_EQ(ordinateTickLabel(ticks.y, 0), QStringLiteral("0"));
    EXPECT_EQ(ordinateTickLabel(ticks.y, ticks.y.nLast), ticks.y.label(ticks.y.nLast));
}

TEST(TickAxesGrid, AxesWithoutTicksStillGiveAFiniteLayout)
{
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    const TickAxes never;

    const GridLayout layout = never.drawGrid(painter, 30, image.rect(), nullptr);

    EXPECT_EQ(layout.nLeft, 35);
    EXPECT_EQ(layout.nStepX, 300 - 40);
    EXPECT_EQ(layout.nStepY, 200 - 20);
}

TEST(PlotFrame, FrameWithoutPositiveBoundsDrawsNothing)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double x[] = {0.0, 1.0};
    const double y[] = {0.0, 1.0};
    PlotFrame frame(0.0, 0.0, -1.0, 0.0);
    frame.addCurve(2, x, y);

    frame.drawCurves(painter, image.rect(), 90, 0.01f, 0.01f, 5);
    painter.end();

    EXPECT_FALSE(holdsColor(image, PlotFrame::defaultColor(0)));
}

TEST_F(GraphicCtrlTest, CurveSetsTakeTheGivenColoursThenTheDefaultsOfTheirIndex)
{
    // Three flat target curves with their own colours and one flat result curve, all above the
    // rounded minimum, where the abscissa axis lies.
    const float x[] = {0.5f, 60.0f};
    const float y0[] = {1.3f, 1.3f};
    const float y1[] = {2.0f, 2.0f};
    const float y2[] = {3.0f, 3.0f};
    const float y3[] = {4.0f, 4.0f};
    const GraphCurve targets[] = {{2, x, y0, 0.0f}, {2, x, y1, 0.0f}, {2, x, y2, 0.0f}};
    const GraphCurve results[] = {{2, x, y3, 0.0f}};
    const GraphCurveSet targetSet{3, targets};
    const GraphCurveSet resultSet{1, results};
    const COLORREF clrA = makeRgb(200, 0, 200);
    const COLORREF clrB = makeRgb(0, 150, 150);
    const COLORREF clrC = makeRgb(120, 80, 0);
    ctrl.setCurveColors({clrA, clrB, clrC});
    ctrl.setSpectra(&targetSet, &resultSet);

    const QImage image = ctrl.render();
    std::map<QRgb, int> counts = columnColors(image, kWidth / 2, 40, kHeight - 40);

    // Pen widths by drawing index: 3, 2, 2, then black 1 px.
    EXPECT_EQ(counts[rgbOf(clrA) & 0xFFFFFF], 3);
    EXPECT_EQ(counts[rgbOf(clrB) & 0xFFFFFF], 2);
    EXPECT_EQ(counts[rgbOf(clrC) & 0xFFFFFF], 2);
    EXPECT_EQ(counts[rgbOf(0) & 0xFFFFFF], 1);
}

// A curve set whose ordinate runs from -0.4 to 0.5 by 0.1: the line at zero is labelled 0, not
// the rounding left by summing the first value and four steps.
TEST_F(GraphicCtrlTest, TheZeroLineOfALinearOrdinateReadsZero)
{
    const float x[] = {10.0f, 60.0f};
    const float y[] = {-0.38f, 0.47f};
    const GraphCurve curves[] = {{2, x, y, 0.0f}};
    const GraphCurveSet set{1, curves};
    ctrl.setSpectra(&set, nullptr);
    testsupport::TextRecorder recorder(kWidth, kHeight);
    QPainter painter(&recorder);
    ctrl.render(painter);
    painter.end();

    int nZeros = 0;
    for (const QString& strText : std::as_const(recorder.texts)) {
        bool bNumber = false;
        const double dValue = strText.toDouble(&bNumber);
        if (!bNumber || std::fabs(dValue) >= 1e-6)
            continue;
        EXPECT_EQ(strText, QStringLiteral("0"));
        ++nZeros;
    }
    EXPECT_EQ(nZeros, 1) << recorder.texts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(GraphicCtrlTest, EmptyCurveSetsDrawTheDefaultAxes)
{
    const GraphCurveSet empty;
    ctrl.setSpectra(&empty, &empty);

    const QImage image = ctrl.render();

    // The black ordinate axis at x 40 and the abscissa axis 35 px above the bottom.
    EXPECT_EQ(image.pixel(40, kHeight / 2) & 0xFFFFFF, rgbOf(0) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(kWidth / 2, kHeight - 35) & 0xFFFFFF, rgbOf(0) & 0xFFFFFF);
}

TEST_F(GraphicCtrlTest, AxisTitlesComeFromTheDocumentElseTheBuiltInLabels)
{
    setGraphDocumentLookup(nullptr);
    EXPECT_EQ(graphAxisTitle(CTremorDoc::kLabelTime), QStringLiteral("T,(sec)"));

    static CTremorDoc* pDoc = nullptr;
    CTremorDoc doc;
    doc.updateLabel(true, CTremorDoc::kLabelTime, QStringLiteral("t, s"));
    pDoc = &doc;
    setGraphDocumentLookup([]() -> const CTremorDoc* { return pDoc; });
    const QString strFromDocument = graphAxisTitle(CTremorDoc::kLabelTime);
    pDoc = nullptr;
    const QString strWithoutDocument = graphAxisTitle(CTremorDoc::kLabelTime);
    setGraphDocumentLookup(nullptr);

    EXPECT_EQ(strFromDocument, doc.axisLabel(true, CTremorDoc::kLabelTime));
    EXPECT_EQ(strWithoutDocument, QStringLiteral("T,(sec)"));
}

TEST_F(GeneratedSessionTest, TimeHistoriesShareOneLeftMargin)
{
    std::vector<int> vecLeft;
    for (int nMode : {5, 6, 7}) {
        ctrl.setSource(pSession, nMode);
        const QImage image = ctrl.render();
        // Where the grid line of the top tick starts: a long run of grid pixels, which the label
        // beside it never makes (a digit's stroke can hold a few pixels of the pen's own colour).
        const int kRun = 20;
        int nLeft = -1;
        for (int x = 0; x + kRun < kWidth && nLeft < 0; ++x) {
            bool bRun = true;
            for (int k = 0; k < kRun; ++k)
                bRun = bRun && (image.pixel(x + k, 5) & 0xFFFFFF) == (rgbOf(0x868686) & 0xFFFFFF);
            if (bRun)
                nLeft = x;
        }
        vecLeft.push_back(nLeft);
    }
    EXPECT_GT(vecLeft[0], 5);
    EXPECT_EQ(vecLeft[1], vecLeft[0]);
    EXPECT_EQ(vecLeft[2], vecLeft[0]);
}

TEST_F(GeneratedSessionTest, EveryModeOfTheSessionDrawsItsCurves)
{
    // Each curve lies between the axes (a marker or a thick pen may stand a few pixels over
    // them) and reaches across most of the plotted width, since the ranges are the curves' own;
    // in the held units and in shown ones (g, cm/s, mm), whose factor the ranges follow.
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    struct Case {
        int nMode;
        std::vector<COLORREF> vecColors;
        bool bTimeHistoryGrid; // the area starts at the grid's left edge, else at the axis at x 40
    };
    const Case cases[] = {
        {0, {PlotFrame::defaultColor(0), PlotFrame::defaultColor(1)}, false},
        {1, {PlotFrame::defaultColor(0)}, false},
        {2, {PlotFrame::defaultColor(0)}, false},
        {3, {PlotFrame::defaultColor(0), PlotFrame::defaultColor(1)}, false},
        {5, {PlotFrame::defaultColor(0)}, true},
        {6, {PlotFrame::defaultColor(0)}, true},
        {7, {PlotFrame::defaultColor(0)}, true},
        {100, {PlotFrame::defaultColor(0)}, true},
    };
    constexpr int kOver = 4;
    for (const int nUnit : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nMode);
            SCOPED_TRACE(nUnit);
            CUnits& units = CSettings::instance().units;
            units.setCurrentUnit(nUnit, 0);
            units.setCurrentUnit(std::min(nUnit, 1), 1);
            units.setCurrentUnit(std::min(nUnit, 1), 2);
            ctrl.setSource(pSession, c.nMode);

            const QImage image = ctrl.render();

            QRect area(QPoint(40, 28), QPoint(kWidth - 30, kHeight - 35));
            if (c.bTimeHistoryGrid) {
                const int nLeft = timeHistoryGridLeft(image);
                ASSERT_GT(nLeft, 0);
                area = QRect(QPoint(nLeft, 5), QPoint(kWidth - 1, kHeight - 15));
            }
            const QRect allowed = area.adjusted(-kOver, -kOver, kOver, kOver);
            for (COLORREF clr : c.vecColors) {
                SCOPED_TRACE(clr);
                const QRect box = colorBox(image, clr);
                ASSERT_FALSE(box.isEmpty());
                EXPECT_TRUE(allowed.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x"
                                                   << box.height() << " outside the axes";
                EXPECT_GT(box.width(), area.width() * 6 / 10);
                EXPECT_GT(box.height(), 10);
            }
        }
    }
}

TEST_F(GeneratedSessionTest, AccelerationsAreDrawnInTheShownUnitUnderItsTitle)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    units.setCurrentUnit(2, 0); // g
    units.setCurrentUnit(1, 1); // cm/s
    const double dG = units.acceleration().factorAt(2);
    struct ShownModeCase {
        int nMode;
        double dFactor;
        const char* szTitle; // null: the mode draws none
    };
    const ShownModeCase cases[] = {
        {CGraphicCtrl::kModeTargetSpectra, dG, "A, g"},
        {CGraphicCtrl::kModeTargetOnGrid, dG, "A, g"},
        {CGraphicCtrl::kModeGeneratedSpectrum, dG, "A, g"},
        {CGraphicCtrl::kModeAcceleration, dG, "A"},
        {CGraphicCtrl::kModeVelocity, 100.0, "V"},
        {CGraphicCtrl::kModeDisplacement, 1.0, "D"},
        {CGraphicCtrl::kModeEnvelope, 1.0, "   I"},
        {CGraphicCtrl::kModeError, 1.0, nullptr}, // percent; its plot draws no title
    };
    for (const ShownModeCase& c : cases) {
        SCOPED_TRACE(c.nMode);
        ctrl.setSource(pSession, c.nMode);

        EXPECT_TRUE(testsupport::isNear(ctrl.ordinateFactor(), c.dFactor, 1e-12, 0.0));
        if (c.szTitle != nullptr) {
            EXPECT_EQ(ctrl.ordinateTitle(), QString::fromLatin1(c.szTitle));
        }
    }

    const GraphCurveSet empty;
    ctrl.setSpectra(&empty, &empty);
    EXPECT_TRUE(testsupport::isNear(ctrl.ordinateFactor(), dG, 1e-12, 0.0));
    EXPECT_EQ(ctrl.ordinateTitle(), QStringLiteral("A, g"));
    ctrl.setResidual(&empty);
    EXPECT_TRUE(testsupport::isNear(ctrl.ordinateFactor(), dG, 1e-12, 0.0));
    EXPECT_EQ(ctrl.ordinateTitle(), QStringLiteral("g"));
    ctrl.setFourierSpectrum(&empty);
    EXPECT_TRUE(testsupport::isNear(ctrl.ordinateFactor(), dG, 1e-12, 0.0));
    EXPECT_EQ(ctrl.ordinateTitle(), QStringLiteral("A, g"));
}

// A Fourier spectrum of amplitudes held in the base unit of their quantity (a spike of the
// issue's accelerogram peaks at 0.0286 m/s²) is drawn and titled in the unit the program shows
// that quantity in: its ordinate labels read the shown amplitudes, not the held ones.
TEST_F(GraphicCtrlTest, FourierAmplitudesAreDrawnInTheShownUnitOfTheirQuantity)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    const float f[] = {0.0f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f};
    const float a[] = {0.001f, 0.0286f, 0.016681f, 0.009145f, 0.004f, 0.002f};
    const GraphCurve curve{6, f, a, 0.0f};
    const GraphCurveSet set{1, &curve};
    struct FourierUnitCase {
        const char* szName;
        int nQuantity;
        int nUnit;
        double dFactor;
        const char* szTitle;
    };
    const FourierUnitCase cases[] = {
        {"acceleration in g", 0, 2, units.acceleration().factorAt(2), "A, g"},
        {"acceleration in cm/sec2", 0, 1, 100.0, "A, cm/sec\u00b2"},
        {"acceleration in the base unit", 0, 0, 1.0, "A, m/sec\u00b2"},
        {"velocity in cm/sec", 1, 1, 100.0, "A, cm/sec"},
        {"displacement in mm", 2, 1, 1000.0, "A, mm"},
    };
    for (const FourierUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        units.setCurrentUnit(c.nUnit, c.nQuantity);
        ctrl.setFourierSpectrum(&set, c.nQuantity);
        testsupport::TextRecorder recorder(kWidth, kHeight);
        QPainter painter(&recorder);

        ctrl.render(painter);
        painter.end();

        EXPECT_TRUE(testsupport::isNear(ctrl.ordinateFactor(), c.dFactor, 1e-12, 0.0));
        EXPECT_EQ(ctrl.ordinateTitle(), QString::fromUtf8(c.szTitle));
        EXPECT_TRUE(recorder.texts.contains(QString::fromUtf8(c.szTitle)))
            << recorder.texts.join(QLatin1Char('|')).toStdString();
        // The ordinate's labels are the numbers above the abscissa's row (its bottom 25 px); the
        // highest reaches the shown peak, and the rounded range ends less than twice above it.
        double dTop = -1.0;
        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            bool bNumber = false;
            const double dValue = recorder.texts[i].toDouble(&bNumber);
            if (bNumber && recorder.textRects[i].top() < kHeight - 25)
                dTop = std::max(dTop, dValue);
        }
        const double dShownPeak = 0.0286 * c.dFactor;
        EXPECT_GE(dTop, dShownPeak * 0.999);
        EXPECT_LT(dTop, dShownPeak * 2.0);
        units.setCurrentUnit(0, c.nQuantity);
    }
}

// The labels of a logarithmic abscissa, as painted: those of the row under the axis, left to
// right.
std::vector<std::pair<QString, QRectF>> abscissaLabelRow(CGraphicCtrl& ctrl)
{
    testsupport::TextRecorder recorder(ctrl.width(), ctrl.height());
    QPainter painter(&recorder);
    ctrl.render(painter);
    painter.end();
    std::vector<std::pair<QString, QRectF>> row;
    for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
        // Both styles set the abscissa's labels in the bottom 25 px; every other text (ordinate
        // labels, titles, the toggles' captions) stands higher.
        if (recorder.textRects[i].top() >= ctrl.height() - 25)
            row.emplace_back(recorder.texts[i], recorder.textRects[i]);
    }
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second.left() < b.second.left(); });
    return row;
}

// Every decade of a logarithmic abscissa is labelled whole inside the control or not at all:
// the deviation plot of a target from 0.3 to 100 Hz ends on the decade 100, whose centred label
// the right edge cut to read "10"; a narrow plot over many decades has no room for all of them.
TEST_F(GraphicCtrlTest, LogAbscissaLabelsAreWholeInsideTheControlAndApart)
{
    CRecord target(CRecord::kSpectra);
    CGenerationSession session(target, 0);
    session.infoBlock.vecFrequencies = {0.3, 1.0, 3.0, 10.0, 30.0, 60.0, 100.0};
    session.infoBlock.vecDeviations = {-4.0, 2.5, 6.0, -1.0, 3.5, -7.0, 1.5};
    session.infoBlock.nCount = static_cast<std::int32_t>(session.infoBlock.vecFrequencies.size());
    const float f[] = {0.0f, 0.001f, 0.01f, 1.0f, 100.0f, 5000.0f};
    const float a[] = {1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f};
    const GraphCurve curve{6, f, a, 0.0f};
    const GraphCurveSet set{1, &curve};
    struct LogLabelCase {
        const char* szName;
        bool bDeviation; // else the Fourier spectrum
        int nWidth;
        std::vector<const char*> vecExpected; // empty: whichever fit
    };
    const LogLabelCase cases[] = {
        {"deviation from 0.3 to 100 Hz ends on a decade", true, kWidth, {"0.1", "1", "10", "100"}},
        {"deviation in a wide window", true, 900, {"0.1", "1", "10", "100"}},
        {"deviation in a narrow control", true, 110, {}},
        {"Fourier spectrum over five decades in a narrow control", false, 170, {}},
    };
    for (const LogLabelCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CGraphicCtrl plot;
        plot.resize(c.nWidth, kHeight);
        if (c.bDeviation)
            plot.setSource(&session, CGraphicCtrl::kModeError);
        else
            plot.setFourierSpectrum(&set);
        (void)plot.render(); // the toggle takes the pointer once it has been painted
        clickAt(plot, plot.logXButton().rect());
        ASSERT_TRUE(plot.logXButton().isOn());

        const std::vector<std::pair<QString, QRectF>> row = abscissaLabelRow(plot);

        ASSERT_FALSE(row.empty());
        QStringList texts;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const auto& [strText, rc] = row[i];
            texts << strText;
            EXPECT_GE(rc.left(), 0.0) << strText.toStdString();
            EXPECT_LE(rc.right(), c.nWidth) << strText.toStdString();
            if (i > 0) {
                EXPECT_GT(rc.left(), row[i - 1].second.right())
                    << strText.toStdString() << " runs into " << row[i - 1].first.toStdString();
            }
        }
        if (!c.vecExpected.empty()) {
            QStringList expected;
            for (const char* sz : c.vecExpected)
                expected << QString::fromLatin1(sz);
            EXPECT_EQ(texts, expected);
        }
    }
}

// The column of the ordinate axis of a spectrum-style picture: the black line that runs from row
// 40 down to 45 px above the bottom (the curves lie under it); -1 when there is none.
int spectrumOrdinateAxisColumn(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        bool bLine = true;
        for (int y = 40; y < image.height() - 45 && bLine; ++y)
            bLine = (image.pixel(x, y) & 0xFFFFFF) == 0;
        if (bLine)
            return x;
    }
    return -1;
}

// The tick labels of the Fourier spectrum's plot are whole, apart and in the label font at every
// size, with LgX and LgY in each state: over twelve decades the logarithmic ordinate set "0.001"
// and "0.01" in a font narrowed to 60-77 % and "0.0001" and "1e-05" in one 9-10 px high, and a
// linear axis's labels ran into each other. Ordinate labels stand left of the ordinate axis,
// which moves right where they are wider than its margin, abscissa labels below the abscissa.
TEST_F(GraphicCtrlTest, FourierTickLabelsAreWholeApartInTheLabelFontAndClearOfTheAxes)
{
    // The label font of the control: 16 px Times New Roman, never narrowed or shrunk.
    constexpr int kLabelPixels = 16;
    std::vector<float> f = {0.0f};
    std::vector<float> a = {1e-6f};
    for (int e = -6; e <= 6; ++e) {
        f.push_back(static_cast<float>(std::pow(10.0, e)));
        a.push_back(static_cast<float>(std::pow(10.0, e)));
    }
    const GraphCurve curve{static_cast<int>(f.size()), f.data(), a.data(), 0.0f};
    const GraphCurveSet set{1, &curve};
    struct SmallPlotLabelCase {
        const char* szName;
        int nWidth;
        int nHeight;
    };
    const SmallPlotLabelCase cases[] = {
        {"the dialog's plot", 640, 430},
        {"a smaller dialog", 300, 200},
        {"the dialog at its narrowest", 160, 150},
        {"a low plot", 640, 130},
    };
    for (const SmallPlotLabelCase& c : cases) {
        for (const bool bLogX : {false, true}) {
            for (const bool bLogY : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.szName << (bLogX ? ", LgX" : "") << (bLogY ? ", LgY" : ""));
                CGraphicCtrl plot;
                plot.resize(c.nWidth, c.nHeight);
                plot.setFourierSpectrum(&set);
                (void)plot.render(); // the toggles take the pointer once they have been painted
                if (bLogX)
                    clickAt(plot, plot.logXButton().rect());
                if (bLogY)
                    clickAt(plot, plot.logYButton().rect());
                ASSERT_EQ(plot.logXButton().isOn(), bLogX);
                ASSERT_EQ(plot.logYButton().isOn(), bLogY);
                const int nAxisX = spectrumOrdinateAxisColumn(plot.render());
                ASSERT_GE(nAxisX, 40);
                testsupport::TextRecorder recorder(c.nWidth, c.nHeight);
                QPainter painter(&recorder);

                plot.render(painter);
                painter.end();

                int nOrdinateLabels = 0;
                int nAbscissaLabels = 0;
                for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
                    bool bNumber = false;
                    recorder.texts[i].toDouble(&bNumber);
                    if (!bNumber)
                        continue;
                    const QRectF& rc = recorder.textRects[i];
                    const QFont& font = recorder.textFonts[i];
                    SCOPED_TRACE(recorder.texts[i].toStdString());
                    EXPECT_EQ(font.pixelSize(), kLabelPixels);
                    EXPECT_TRUE(font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched)
                        << font.stretch();
                    EXPECT_GE(rc.left(), 0.0);
                    EXPECT_GE(rc.top(), 0.0);
                    EXPECT_LE(rc.right(), c.nWidth);
                    EXPECT_LE(rc.bottom(), c.nHeight);
                    for (qsizetype j = 0; j < recorder.texts.size(); ++j) {
                        if (j != i) {
                            EXPECT_FALSE(rc.intersects(recorder.textRects[j]))
                                << "runs into " << recorder.texts[j].toStdString();
                        }
                    }
                    // Abscissa labels stand in the bottom 25 px, ordinate labels above them.
                    if (rc.top() >= c.nHeight - 25) {
                        ++nAbscissaLabels;
                        EXPECT_GT(rc.top(), c.nHeight - 35);
                    } else {
                        ++nOrdinateLabels;
                        // Clear of the axis line and its arrow head, 2 px either side of it.
                        EXPECT_LT(rc.right(), nAxisX - 2);
                    }
                }
                EXPECT_GE(nOrdinateLabels, 1);
                EXPECT_GE(nAbscissaLabels, 2);
            }
        }
    }
}

// Every label of a linear axis of a small plot reads the value of its line within a thousandth of
// the step: Fourier amplitudes to 1 729.963 m/s² shown in cm/s² ran 0 to 172 996.3 in ten steps
// of 17 299.63 and read "1E+5" at 103 797.78 ("1.7E+4" at 17 299.63), frequencies to 98 761.7 Hz
// read "4E+04" at 39 504.68, and a residual to 3.05 m/s² shown in g (0 to 0.35 g in three
// steps) read "0.23" at 0.2333. The ordinate labels every line, from the bottom up; the abscissa
// labels the lines its row has room for, from the left.
TEST_F(GraphicCtrlTest, LinearAxisLabelsReadTheValueOfTheirLines)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    struct SmallPlotLineCase {
        const char* szName;
        bool bResidual; // else a Fourier spectrum of accelerations
        int nUnit;      // of acceleration
        std::vector<float> x;
        std::vector<float> y; // as held, m/s²
        double dYLo, dYStep;  // the ordinate's lines as shown
        int nYSteps;
        double dXLo, dXStep; // the abscissa's lines; a step of 0 for a logarithmic abscissa
    };
    const SmallPlotLineCase cases[] = {
        {"Fourier amplitudes to 172 996.3 cm/s2", false, 1, {0.0f, 10.0f, 33.0f}, {0.0f, 1729.963f, 50.0f}, 0.0,
         1729.963f * 10.0, 10, 0.0, 5.0},
        {"Fourier frequencies to 98 761.7 Hz", false, 0, {0.0f, 50000.0f, 98761.7f}, {0.0f, 2.0f, 1.5f}, 0.0, 0.5, 4,
         0.0, 9876.17},
        {"a residual to 3.05 m/s2 shown in g", true, 2, {2.0f, 20.0f, 200.0f}, {0.9f, 3.05f, 0.2f}, 0.0, 0.35 / 3.0,
         3, 0.0, 0.0},
    };
    for (const SmallPlotLineCase& c : cases) {
        SCOPED_TRACE(c.szName);
        units.setCurrentUnit(c.nUnit, 0);
        const GraphCurve curve{static_cast<int>(c.x.size()), c.x.data(), c.y.data(), 0.0f};
        const GraphCurveSet set{1, &curve};
        CGraphicCtrl plot;
        plot.resize(640, 430);
        if (c.bResidual) {
            plot.setResidual(&set);
            plot.setTimeLimit(300);
        } else {
            plot.setFourierSpectrum(&set, 0);
        }
        const int nAxisX = spectrumOrdinateAxisColumn(plot.render());
        testsupport::TextRecorder recorder(plot.width(), plot.height());
        QPainter painter(&recorder);

        plot.render(painter);
        painter.end();

        // The numbers of each axis along it: the ordinate's from the bottom up, the abscissa's
        // (in the bottom 25 px) from the left.
        std::vector<std::pair<double, QString>> ordinate;
        std::vector<std::pair<double, QString>> abscissa;
        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            bool bNumber = false;
            recorder.texts[i].toDouble(&bNumber);
            const QRectF& rc = recorder.textRects[i];
            if (!bNumber)
                continue;
            // Whole inside the control, the ordinate's left of its axis, which moves right of
            // labels wider than its margin, clear of the line and its arrow head.
            EXPECT_GE(rc.left(), 0.0) << recorder.texts[i].toStdString();
            EXPECT_LE(rc.right(), plot.width()) << recorder.texts[i].toStdString();
            if (rc.top() >= plot.height() - 25) {
                abscissa.emplace_back(rc.left(), recorder.texts[i]);
            } else {
                ordinate.emplace_back(-rc.top(), recorder.texts[i]);
                EXPECT_LT(rc.right(), nAxisX - 2) << recorder.texts[i].toStdString();
            }
        }
        std::sort(ordinate.begin(), ordinate.end());
        std::sort(abscissa.begin(), abscissa.end());
        ASSERT_EQ(ordinate.size(), static_cast<std::size_t>(c.nYSteps) + 1);
        for (std::size_t k = 0; k < ordinate.size(); ++k) {
            SCOPED_TRACE(ordinate[k].second.toStdString());
            // A thousandth of a step.
            EXPECT_TRUE(testsupport::isNear(ordinate[k].second.toDouble(), c.dYLo + static_cast<double>(k) * c.dYStep,
                                            0.0, 1e-3 * c.dYStep));
        }
        if (c.dXStep > 0.0) {
            ASSERT_GE(abscissa.size(), 3U);
            double dPreviousLine = -1.0;
            for (const auto& [dLeft, strText] : abscissa) {
                SCOPED_TRACE(strText.toStdString());
                const double dLine = std::round((strText.toDouble() - c.dXLo) / c.dXStep);
                EXPECT_TRUE(testsupport::isNear(strText.toDouble(), c.dXLo + dLine * c.dXStep, 0.0, 1e-3 * c.dXStep));
                EXPECT_GT(dLine, dPreviousLine);
                dPreviousLine = dLine;
            }
        }
    }
    units.setCurrentUnit(0, 0);
}

// A flat curve (a target spectrum of one value, a Fourier amplitude the same at every
// frequency) on a small plot: the automatic ordinate holds it with room on either side, from 0
// to twice the value (a value of 0 from -1 to 1), and its labels read their lines. It was an
// ordinate of no height: every label read the value ("2" six times) and no curve was drawn.
TEST_F(GraphicCtrlTest, AFlatCurveIsDrawnInsideAnOrdinateWithRoomAroundIt)
{
    struct FlatCurveCase {
        const char* szName;
        bool bTargetPage; // else the Fourier spectrum's plot
        float fValue;
        double dLo, dHi; // the ordinate's ends, as labelled
    };
    const FlatCurveCase cases[] = {
        {"target page, 2", true, 2.0f, 0.0, 4.0},
        {"Fourier spectrum, 2", false, 2.0f, 0.0, 4.0},
        {"Fourier spectrum, 0.03", false, 0.03f, 0.0, 0.06},
        {"Fourier spectrum, 0", false, 0.0f, -1.0, 1.0},
    };
    const std::vector<float> x = {0.5f, 1.0f, 5.0f, 15.0f, 33.0f, 50.0f};
    for (const FlatCurveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::vector<float> y(x.size(), c.fValue);
        const GraphCurve curve{static_cast<int>(x.size()), x.data(), y.data(), 0.0f};
        const GraphCurveSet set{1, &curve};
        CRecord record(CRecord::kSpectra);
        CGenerationSession session(record, 0);
        CGraphicCtrl plot;
        plot.resize(640, 430);
        if (c.bTargetPage) {
            ASSERT_TRUE(session.init(static_cast<int>(x.size()), 2.0f, x.data(), y.data()));
            plot.setSource(&session, CGraphicCtrl::kModeTargetSpectra);
        } else {
            plot.setFourierSpectrum(&set, 0);
        }
        const QImage image = plot.render();
        const int nAxisX = spectrumOrdinateAxisColumn(image);
        testsupport::TextRecorder recorder(plot.width(), plot.height());
        QPainter painter(&recorder);
        plot.render(painter);
        painter.end();

        // The ordinate's numbers, from the bottom up, with the row of their centres.
        std::vector<std::pair<double, double>> labels; // (-row, value)
        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            bool bNumber = false;
            const double dValue = recorder.texts[i].toDouble(&bNumber);
            const QRectF& rc = recorder.textRects[i];
            if (bNumber && rc.top() < plot.height() - 25 && rc.right() < nAxisX)
                labels.emplace_back(-rc.center().y(), dValue);
        }
        std::sort(labels.begin(), labels.end());
        ASSERT_GE(labels.size(), 3U);
        for (std::size_t k = 1; k < labels.size(); ++k)
            ASSERT_GT(labels[k].second, labels[k - 1].second) << "labels from the bottom up";
        const double dStep = (labels.back().second - labels.front().second) / static_cast<double>(labels.size() - 1);
        EXPECT_TRUE(testsupport::isNear(labels.front().second, c.dLo, 0.0, 1e-6));
        EXPECT_TRUE(testsupport::isNear(labels.back().second, c.dHi, 0.0, 1e-6));
        for (std::size_t k = 0; k < labels.size(); ++k)
            EXPECT_TRUE(testsupport::isNear(labels[k].second, c.dLo + static_cast<double>(k) * dStep, 0.0, 1e-3 * dStep))
                << labels[k].second;

        // The curve (red, the first drawing index) runs along the row of its value between the
        // bottom and top labels, clear of both.
        const QRect rcCurve = colorBox(image, 0x0000FA);
        ASSERT_FALSE(rcCurve.isEmpty());
        const double dBottomRow = -labels.front().first;
        const double dTopRow = -labels.back().first;
        const double dRow = rcCurve.center().y();
        EXPECT_GT(dRow, dTopRow + 20.0);
        EXPECT_LT(dRow, dBottomRow - 20.0);
        const double dShown = c.dLo + (dBottomRow - dRow) / (dBottomRow - dTopRow) * (c.dHi - c.dLo);
        EXPECT_TRUE(testsupport::isNear(dShown, c.fValue, 0.0, 0.25 * dStep)) << dShown;
    }
}

TEST(FitLabelRow, MovesLabelsInsideAndLeavesOutThoseThatWouldTouch)
{
    struct FitRowCase {
        const char* szName;
        std::vector<GraphTickLabel> vecIn;
        std::vector<QRect> vecExpected;
    };
    const auto label = [](int nLeft, int nWidth) {
        return GraphTickLabel{QString::number(nLeft), QRect(nLeft, 0, nWidth, 10)};
    };
    const FitRowCase cases[] = {
        {"labels that fit stay", {label(10, 20), label(50, 20)}, {QRect(10, 0, 20, 10), QRect(50, 0, 20, 10)}},
        {"past the right edge: moved inside", {label(10, 20), label(90, 20)},
         {QRect(10, 0, 20, 10), QRect(79, 0, 20, 10)}},
        {"past the left edge: moved inside", {label(-8, 20), label(50, 20)},
         {QRect(0, 0, 20, 10), QRect(50, 0, 20, 10)}},
        {"moved inside onto its neighbour: left out", {label(10, 20), label(60, 20), label(95, 20)},
         {QRect(10, 0, 20, 10), QRect(60, 0, 20, 10)}},
        {"closer than the gap: left out, the next one kept", {label(10, 20), label(32, 20), label(40, 20)},
         {QRect(10, 0, 20, 10), QRect(40, 0, 20, 10)}},
        {"the first is always kept", {label(0, 200)}, {QRect(0, 0, 200, 10)}},
    };
    for (const FitRowCase& c : cases) {
        SCOPED_TRACE(c.szName);

        const std::vector<GraphTickLabel> kept = fitLabelRow(c.vecIn, 0, 98, 5);

        std::vector<QRect> rects;
        for (const GraphTickLabel& l : kept)
            rects.push_back(l.rcText);
        EXPECT_EQ(rects, c.vecExpected);
    }
}

TEST(PlotFrame, OrdinatesAreDrawnTimesTheFactorOfTheirShownUnit)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Held 0 .. 10, shown times 0.1 on a frame of 0 .. 1 with 0.0125 per pixel: the top at
    // 80 px above the origin at y 90.
    const double x[] = {0.0, 1.0};
    const double y[] = {10.0, 10.0};
    PlotFrame frame(0.0, 1.0, 0.0, 1.0);
    frame.setNoMarkers();
    frame.setYFactor(0.1);
    frame.addCurve(2, x, y);

    frame.drawCurves(painter, image.rect(), 90, 0.0125f, 0.0125f, 5);
    painter.end();

    const QRect box = colorBox(image, PlotFrame::defaultColor(0));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.center().y(), 10, 2);
}

TEST(ShownOrdinateBounds, OrdinatesTimesTheFactorWhileNoDataStaysNoData)
{
    const CurveBounds shown = shownOrdinateBounds({1.0, 2.0, -3.0, 4.0}, 0.5);
    const CurveBounds none = shownOrdinateBounds(CurveBounds{}, 0.5);

    EXPECT_EQ(shown.xMin, 1.0);
    EXPECT_EQ(shown.xMax, 2.0);
    EXPECT_EQ(shown.yMin, -1.5);
    EXPECT_EQ(shown.yMax, 2.0);
    EXPECT_TRUE(hasNoData(none.yMin));
    EXPECT_TRUE(hasNoData(none.yMax));
}

// The residual of a synthesis, held in m/s², falls from 0.9 to 0.2: in g, cm/s² or mm/s² it
// takes the same height of the plot as in m/s², not a sliver at the axis of a range rounded to
// whole units of g.
TEST_F(GraphicCtrlTest, ResidualTakesTheSameHeightInEveryUnitOfAcceleration)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    const float time[] = {2.0f, 20.0f, 200.0f};
    const float residual[] = {0.9f, 0.5f, 0.2f};
    const GraphCurve curve{3, time, residual, 0.0f};
    const GraphCurveSet set{1, &curve};
    const COLORREF clrResidual = makeRgb(200, 0, 200);
    ctrl.setCurveColors({clrResidual});
    ctrl.setResidual(&set);
    ctrl.setTimeLimit(300);
    CUnits& units = CSettings::instance().units;

    units.setCurrentUnit(0, 0);
    const QRect held = colorBox(ctrl.render(), clrResidual);
    ASSERT_GT(held.height(), kHeight / 4);
    for (int nUnit = 1; nUnit < units.acceleration().count(); ++nUnit) {
        SCOPED_TRACE(units.acceleration().unitName(nUnit, kLanguageEnglish).toStdString());
        units.setCurrentUnit(nUnit, 0);

        const QRect shown = colorBox(ctrl.render(), clrResidual);

        EXPECT_NEAR(shown.top(), held.top(), kHeight / 10);
        EXPECT_NEAR(shown.bottom(), held.bottom(), kHeight / 10);
    }
}

TEST_F(GeneratedSessionTest, ASplitAbscissaTitleLeavesTheArrowClear)
{
    // The arrow head and the axis line near it, drawn with a title of one short word and with
    // a long title split at its comma: the unit's line must not be written over them.
    static CTremorDoc* pTitled = nullptr;
    setGraphDocumentLookup([]() -> const CTremorDoc* { return pTitled; });
    const auto arrowRegion = [this](const QString& strTitle) {
        CTremorDoc doc;
        doc.updateLabel(true, CTremorDoc::kLabelFrequency, strTitle);
        pTitled = &doc;
        ctrl.setSource(pSession, 2);
        const QImage image = ctrl.render();
        pTitled = nullptr;
        return image.copy(QRect(QPoint(kWidth - 70, kHeight - 35 - 2), QPoint(kWidth - 1, kHeight - 35 + 2)));
    };

    const QImage plain = arrowRegion(QStringLiteral("F"));
    const QImage split = arrowRegion(QStringLiteral("Frequency, Hz"));
    setGraphDocumentLookup(nullptr);

    EXPECT_EQ(split, plain);
}

// The generation page's spectrum-style plots split their abscissa title after its comma and set
// the unit below the axis at the right edge, in the labels' row: in a small plot the last
// abscissa label ran into it ("(sec)" over "25"). A label that would meet the title is left out,
// and every label stands apart from every other text and inside the control.
TEST_F(GeneratedSessionTest, SpectrumStyleLabelsKeepClearOfTheSplitAbscissaTitle)
{
    const int modes[] = {CGraphicCtrl::kModeTargetSpectra, CGraphicCtrl::kModeEnvelope,
                         CGraphicCtrl::kModeTargetOnGrid, CGraphicCtrl::kModeGeneratedSpectrum};
    for (const QSize size : {QSize(kWidth, kHeight), QSize(250, 160)}) {
        for (const int nMode : modes) {
            SCOPED_TRACE(testing::Message() << "mode " << nMode << ", " << size.width() << "x" << size.height());
            CGraphicCtrl plot;
            plot.resize(size);
            plot.setSource(pSession, nMode);
            testsupport::TextRecorder recorder(size.width(), size.height());
            QPainter painter(&recorder);

            plot.render(painter);
            painter.end();

            int nLabels = 0;
            for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
                bool bNumber = false;
                recorder.texts[i].toDouble(&bNumber);
                if (!bNumber)
                    continue;
                ++nLabels;
                const QRectF& rc = recorder.textRects[i];
                SCOPED_TRACE(recorder.texts[i].toStdString());
                EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(rc));
                for (qsizetype j = 0; j < recorder.texts.size(); ++j) {
                    if (j != i) {
                        EXPECT_FALSE(rc.intersects(recorder.textRects[j]))
                            << "runs into " << recorder.texts[j].toStdString();
                    }
                }
            }
            EXPECT_GE(nLabels, 4);
        }
    }
}

TEST_F(GeneratedSessionTest, TimeHistoryTickLabelsAreBlackNotTheGridsGrey)
{
    ctrl.setSource(pSession, 5);

    const QImage image = ctrl.render();

    // Left of the grid there are only the ordinate's labels; the darkest of their pixels is
    // the text colour.
    const int nLeft = timeHistoryGridLeft(image);
    ASSERT_GT(nLeft, 3);
    int nDarkest = 255;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < nLeft - 2; ++x)
            nDarkest = std::min(nDarkest, qGray(image.pixel(x, y)));
    EXPECT_EQ(nDarkest, 0);
}

TEST_F(GeneratedSessionTest, ModeFourDrawsNothing)
{
    ctrl.setSource(pSession, 4);

    const QImage image = ctrl.render();

    EXPECT_EQ(image.pixel(kWidth / 2, kHeight / 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(holdsColor(image, PlotFrame::defaultColor(0)));
}

// The row of a spectrum-style abscissa axis: the black line that runs from the ordinate axis at
// nAxisX to the right, searched from the bottom up; -1 when there is none.
int spectrumAbscissaAxisRow(const QImage& image, int nAxisX)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        bool bLine = nAxisX + 8 < image.width();
        for (int x = nAxisX + 1; x <= nAxisX + 8 && bLine; ++x)
            bLine = (image.pixel(x, y) & 0xFFFFFF) == 0;
        if (bLine)
            return y;
    }
    return -1;
}

// Every text of every small plot is whole, apart from every other, clear of the axis lines and of
// the toggles, inside the control at every size its windows give it: in the Fourier spectrum
// dialog at 500 x 300 (a plot 190 px wide) "Frequency, Hz" ran across the ordinate axis line and
// over "1e-06", and the ordinate title showed "A, m/" under the toggles; at the dialog's smallest
// size the grid and the abscissa's arrow ran left of the axis over the labels. A title without room
// on one line is split after its comma; only a plot too small for even that elides it or leaves it
// out, and then nothing overlaps.
TEST_F(GeneratedSessionTest, SmallPlotTextsAreWholeApartAndClearOfTheAxesAtEverySize)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    static CTremorDoc* pTitled = nullptr;
    CTremorDoc doc;
    doc.updateLabel(true, CTremorDoc::kLabelFrequency, QStringLiteral("Frequency, Hz"));
    doc.updateLabel(true, CTremorDoc::kLabelTime, QStringLiteral("Time, sec"));
    pTitled = &doc;
    setGraphDocumentLookup([]() -> const CTremorDoc* { return pTitled; });
    // The titles come from the built-in labels again however the test ends.
    struct TitleLookupScope {
        ~TitleLookupScope()
        {
            pTitled = nullptr;
            setGraphDocumentLookup(nullptr);
        }
    } lookupScope;
    // An accelerogram's Fourier amplitudes over five decades, with 0 Hz; two sets of spectra; a
    // residual against time.
    std::vector<float> f = {0.0f};
    std::vector<float> a = {1e-6f};
    for (int e = -2; e <= 2; ++e) {
        f.push_back(static_cast<float>(std::pow(10.0, e)));
        a.push_back(static_cast<float>(std::pow(10.0, e - 4)));
    }
    const GraphCurve spectrum{static_cast<int>(f.size()), f.data(), a.data(), 0.0f};
    const GraphCurveSet spectra{1, &spectrum};
    const std::vector<float> t = {1.0f, 10.0f, 100.0f, 300.0f};
    const std::vector<float> r = {3.0f, 1.2f, 0.4f, 0.2f};
    const GraphCurve residual{static_cast<int>(t.size()), t.data(), r.data(), 0.0f};
    const GraphCurveSet residuals{1, &residual};
    struct SmallPlotTextCase {
        const char* szName;
        int nMode;
        int nWidth; // 0: the least width the control asks its window for
        int nHeight;
        bool bLogX;
        bool bLogY;
        bool bTitlesWhole;
    };
    const SmallPlotTextCase cases[] = {
        {"Fourier, the dialog's plot", CGraphicCtrl::kModeFourier, 640, 430, true, true, true},
        {"Fourier, the dialog at 500 x 300", CGraphicCtrl::kModeFourier, 190, 276, true, true, true},
        {"Fourier, the dialog at 500 x 300, linear", CGraphicCtrl::kModeFourier, 190, 276, false, false, true},
        {"Fourier, narrower", CGraphicCtrl::kModeFourier, 160, 150, true, true, false},
        {"Fourier, the dialog at its smallest", CGraphicCtrl::kModeFourier, 0, 130, true, true, false},
        {"Fourier, the dialog at its smallest, linear", CGraphicCtrl::kModeFourier, 0, 130, false, false, true},
        {"synthesis spectra", CGraphicCtrl::kModeCurveSets, 350, 291, true, true, true},
        {"synthesis spectra, narrow", CGraphicCtrl::kModeCurveSets, 190, 200, true, false, true},
        {"synthesis residual", CGraphicCtrl::kModeResidual, 350, 129, true, false, true},
        {"synthesis residual, narrow and low", CGraphicCtrl::kModeResidual, 150, 100, false, false, false},
        {"RS page target", CGraphicCtrl::kModeTargetSpectra, 264, 386, false, false, true},
        {"RS page target, narrow", CGraphicCtrl::kModeTargetSpectra, 150, 150, false, false, false},
        {"envelope", CGraphicCtrl::kModeEnvelope, 248, 386, false, false, true},
        {"envelope, narrow", CGraphicCtrl::kModeEnvelope, 150, 150, false, false, false},
        {"RS page, grid", CGraphicCtrl::kModeTargetOnGrid, 211, 360, true, true, true},
        {"RS page, computed", CGraphicCtrl::kModeGeneratedSpectrum, 211, 360, false, true, true},
        {"RS page, computed, small", CGraphicCtrl::kModeGeneratedSpectrum, 120, 120, true, true, false},
        {"TH page", CGraphicCtrl::kModeAcceleration, 211, 110, false, false, true},
        {"TH page, small", CGraphicCtrl::kModeDisplacement, 100, 60, false, false, true},
        {"ERR page", CGraphicCtrl::kModeError, 211, 330, true, false, true},
        {"ERR page, small", CGraphicCtrl::kModeError, 100, 80, false, false, true},
    };
    for (const SmallPlotTextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.szName << ", " << c.nWidth << " x " << c.nHeight
                                        << (c.bLogX ? ", LgX" : "") << (c.bLogY ? ", LgY" : ""));
        CGraphicCtrl plot;
        if (c.nMode == CGraphicCtrl::kModeFourier)
            plot.setFourierSpectrum(&spectra);
        else if (c.nMode == CGraphicCtrl::kModeCurveSets)
            plot.setSpectra(&spectra, &spectra);
        else if (c.nMode == CGraphicCtrl::kModeResidual)
            plot.setResidual(&residuals);
        else
            plot.setSource(pSession, c.nMode);
        const int nWidth = c.nWidth > 0 ? c.nWidth : plot.minimumSizeHint().width();
        plot.resize(nWidth, c.nHeight);
        const QImage before = plot.render(); // the toggles take the pointer once they have been painted
        if (plot.logXButton().isOn() != c.bLogX && !plot.logXButton().hidden())
            clickAt(plot, plot.logXButton().rect());
        if (plot.logYButton().isOn() != c.bLogY && !plot.logYButton().hidden())
            clickAt(plot, plot.logYButton().rect());
        const QImage image = plot.render();
        const bool bSpectrumStyle = c.nMode <= CGraphicCtrl::kModeGeneratedSpectrum ||
                                    c.nMode == CGraphicCtrl::kModeCurveSets ||
                                    c.nMode == CGraphicCtrl::kModeResidual || c.nMode == CGraphicCtrl::kModeFourier;
        const int nAxisX = bSpectrumStyle ? spectrumOrdinateAxisColumn(image) : -1;
        const int nAxisY = bSpectrumStyle ? spectrumAbscissaAxisRow(image, nAxisX) : -1;
        if (bSpectrumStyle) {
            ASSERT_GE(nAxisX, 40);
            ASSERT_GT(nAxisY, 0);
        }
        std::vector<QRect> blocked;
        for (const CLogToggleButton* pButton : {&plot.logXButton(), &plot.logYButton()}) {
            if (!pButton->hidden())
                blocked.push_back(pButton->rect());
        }
        if (bSpectrumStyle) {
            // The ordinate line with its arrow head below its tip (row 28, which the ordinate
            // title's descent reaches above "A", where no glyph of it does); the abscissa line
            // with its head right of the ordinate line (left of it the lowest ordinate label
            // stands at the line's stub, its tick).
            blocked.emplace_back(QPoint(nAxisX - 2, 29), QPoint(nAxisX + 2, c.nHeight - 25));
            blocked.emplace_back(QPoint(nAxisX - 2, nAxisY - 2),
                                 QPoint(std::max(nWidth - 30, nAxisX + 12), nAxisY + 2));
        }
        testsupport::TextRecorder recorder(nWidth, c.nHeight);
        QPainter painter(&recorder);

        plot.render(painter);
        painter.end();

        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            const QRectF& rc = recorder.textRects[i];
            SCOPED_TRACE(recorder.texts[i].toStdString());
            // A number's digits stand on its baseline: its descent holds no ink, and the
            // time-history style sets its abscissa labels with the baseline at the bottom row.
            bool bNumber = false;
            recorder.texts[i].toDouble(&bNumber);
            const QRectF rcInk = bNumber ? rc.adjusted(0, 0, 0, -QFontMetricsF(recorder.textFonts[i]).descent()) : rc;
            EXPECT_TRUE(QRectF(0, 0, nWidth, c.nHeight).contains(rcInk));
            const bool bToggleCaption = recorder.texts[i] == QStringLiteral("LgX") ||
                                        recorder.texts[i] == QStringLiteral("LgY");
            if (bToggleCaption)
                continue;
            for (const QRect& rcBlocked : blocked) {
                EXPECT_FALSE(rc.intersects(QRectF(rcBlocked))) << "runs over the axis or a toggle";
            }
            for (qsizetype j = i + 1; j < recorder.texts.size(); ++j) {
                EXPECT_FALSE(rc.intersects(recorder.textRects[j])) << "runs into " << recorder.texts[j].toStdString();
            }
        }
        if (c.bTitlesWhole && bSpectrumStyle) {
            const QString strAbscissa = c.nMode == CGraphicCtrl::kModeResidual ? QStringLiteral("T")
                                        : c.nMode == CGraphicCtrl::kModeEnvelope ? QStringLiteral("Time, sec")
                                                                                 : QStringLiteral("Frequency, Hz");
            for (const QString& strTitle : {plot.ordinateTitle(), strAbscissa}) {
                const QStringList parts = titleParts(strTitle);
                const bool bSplit =
                    !parts.isEmpty() && recorder.texts.contains(parts[0]) && recorder.texts.contains(parts[1]);
                EXPECT_TRUE(recorder.texts.contains(strTitle) || bSplit)
                    << strTitle.toStdString() << " in " << recorder.texts.join(QLatin1Char('|')).toStdString();
            }
        }
    }
}
