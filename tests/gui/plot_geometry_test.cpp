#include "plot/plot_geometry.h"

#include "core/nice_range.h"
#include "core/record.h"
#include "plot/axis_titles.h"
#include "plot/plot_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// Values of single-precision geometry agree to a relative 1e-5 with an absolute floor.
void expectNear(double dActual, double dExpected, double dAbsolute = 1e-6)
{
    EXPECT_NEAR(dActual, dExpected, std::max(dAbsolute, 1e-5 * std::fabs(dExpected)));
}

PlotGeometryInput inputOf(int W, int H, float fXMin, float fXMax, float fYMin, float fYMax)
{
    PlotGeometryInput input;
    input.nWidth = W;
    input.nHeight = H;
    input.fXMin = fXMin;
    input.fXMax = fXMax;
    input.fYMin = fYMin;
    input.fYMax = fYMax;
    return input;
}

CRecord* curveRecord(int nKind, std::vector<float> x, std::vector<float> y, int nQuantity = 0, bool bVisible = true)
{
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(static_cast<int>(x.size()), 2);
    pRecord->ppX[0] = std::move(x);
    pRecord->ppY[0] = std::move(y);
    pRecord->pVisible[0] = bVisible ? 1 : 0;
    pRecord->pQuantity[0] = nQuantity;
    return pRecord;
}

// Seeded ordinate ranges of every size and sign, shown in m/s2, cm/s2 and g: the plot's own
// rounding of an automatic ordinate holds the range it is given, a linear one up to its last
// tick and a logarithmic one within its decades (the lower bound to the six digits its leading
// figure is read with).
TEST(PlotGeometryOrdinate, AutomaticOrdinateHoldsTheRangeItIsGiven)
{
    std::mt19937 random(7919u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const double factors[] = {1.0, 100.0, 0.10193679918450561};
    for (int i = 0; i < 6000; ++i) {
        const bool bLog = i % 2 == 1;
        const double dFactor = factors[i % 3];
        const float fScale = std::pow(10.0f, -3.0f + 6.0f * unit(random));
        const float fLo = bLog ? fScale : (unit(random) - 0.3f) * fScale;
        const float fHi = bLog ? fScale * std::pow(10.0f, 4.0f * unit(random)) : fLo + fScale * unit(random);
        if (!(fLo < fHi))
            continue;
        const std::unique_ptr<CRecord> pRecord(curveRecord(0, {1.0f, 2.0f}, {fLo, fHi}));
        PlotGeometryInput input = inputOf(600, 400, 0.0f, 10.0f, fLo, fHi);
        input.ePainter = bLog ? PlotPainterKind::LogY : PlotPainterKind::Linear;
        input.dUnitFactor = dFactor;
        input.pFirstRecord = pRecord.get();
        const CPlotGeometry geometry(input);

        const double dShownLo = static_cast<double>(fLo) * dFactor;
        const double dShownHi = static_cast<double>(fHi) * dFactor;
        if (bLog) {
            ASSERT_LE(geometry.logY.bounds.dLower, dShownLo * (1.0 + 1e-5)) << "range [" << fLo << ", " << fHi << "]";
            ASSERT_GE(geometry.logY.bounds.dUpper, dShownHi) << "range [" << fLo << ", " << fHi << "]";
        } else {
            ASSERT_LE(geometry.dYLo, dShownLo) << "range [" << fLo << ", " << fHi << "]";
            ASSERT_GE(geometry.dYHi, dShownHi) << "range [" << fLo << ", " << fHi << "]";
            int nTopRow = 0;
            ASSERT_TRUE(geometry.mapY(fHi, nTopRow));
            ASSERT_GE(nTopRow, geometry.plotArea().top()) << "range [" << fLo << ", " << fHi << "]";
        }
    }
}

TEST(TickLabelFormat, FollowsTheStepTable)
{
    struct Case {
        float fStep;
        const char* pFormat;
    };
    const Case cases[] = {
        {0.05f, "%.2G"},   {0.1f, "%.2G"},   {0.5f, "%.2f"},    {0.99f, "%.2f"},  {1.0f, "%.0f"},
        {2.0f, "%.0f"},    {10.0f, "%.0f"},  {2.5f, "%.1f"},    {2.25f, "%.2f"},  {999.25f, "%.2f"},
        {1234.56f, "%.2G"}, {2000.5f, "%.1f"}, {-0.5f, "%.2G"},
        // From 2^23 on every float is whole: "%.0f" would print 37 digits for 3.4e36.
        {5e6f, "%.0f"},    {8388608.0f, "%.2G"}, {3.4e36f, "%.2G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fStep);
        EXPECT_EQ(tickLabelFormat(c.fStep), QString::fromLatin1(c.pFormat));
    }
}

// The labels of a row of grid lines read their values within a thousandth of the step, in one
// format for the whole axis: the axis' own where it reads every line, else the step's own, else
// that one with the fewest more digits that read every line. A step of 17 299.63 read
// "1E+05" at 103 797.78 in "%.2G"; "%.3G" still reads 1.04E+05 there, "%.4G" reads every line.
// A label reads the line as drawn: a first line 0.7 thousandths of a step off a multiple of it
// is no multiple, and its labels read 1.662 where the multiple would give 1.661.
TEST(LineLabelTexts, KeepTheAxisFormatWhereItReadsEveryLineElseTakeTheFewestDigitsThatDo)
{
    struct LineLabelCase {
        const char* szName;
        double dFirst;
        int nLines;
        double dStep;
        const char* szAxisFormat;
        QStringList expected;
    };
    const double d = 17299.63;
    const LineLabelCase cases[] = {
        {"nice steps: the axis' format", 0.0, 4, 0.5, "%.2f", {"0.00", "0.50", "1.00", "1.50"}},
        {"ten steps of 17 299.63: \"%.4G\"",
         0.0,
         11,
         d,
         "%.2G",
         {"0", "1.73E+04", "3.46E+04", "5.19E+04", "6.92E+04", "8.65E+04", "1.038E+05", "1.211E+05", "1.384E+05",
          "1.557E+05", "1.73E+05"}},
        {"a fixed step of 12.5 over whole steps: the step's format", 0.0, 3, 12.5, "%.0f", {"0.0", "12.5", "25.0"}},
        {"steps of 0.125: \"%.3f\" for every line", 0.0, 4, 0.125, "%.2f", {"0.000", "0.125", "0.250", "0.375"}},
        {"whole steps from 1.37: \"%.2f\"", 1.37, 3, 1.0, "%.0f", {"1.37", "2.37", "3.37"}},
        {"boundary: \"100\" reads 100.09, a step of 100.09 allowing 0.10009", 0.0, 2, 100.09, "%.0f", {"0", "100"}},
        {"boundary: \"200\" does not read 200.18", 0.0, 3, 100.09, "%.0f", {"0.00", "100.09", "200.18"}},
        {"a zero step keeps the axis' format", 0.3, 2, 0.0, "%.2G", {"0.3", "0.3"}},
        {"lines from -0.4f by 0.1f: the line at zero reads 0", static_cast<double>(-0.4f), 6,
         static_cast<double>(0.1f), "%.1f", {"-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1"}},
        {"a first line 0.7 thousandths of a step off a multiple reads its own value",
         1.10794806,
         11,
         0.5537774,
         "%.2f",
         {"1.108", "1.662", "2.216", "2.769", "3.323", "3.877", "4.431", "4.984", "5.538", "6.092", "6.646"}},
    };
    for (const LineLabelCase& c : cases) {
        SCOPED_TRACE(c.szName);

        const QStringList texts = lineLabelTexts(c.dFirst, c.nLines, c.dStep, QString::fromLatin1(c.szAxisFormat));

        EXPECT_EQ(texts, c.expected);
    }
}

TEST(TickLabelFormat, LabelsUseTheCLocale)
{
    EXPECT_EQ(formatTickLabel(QStringLiteral("%.2f"), 0.25), QStringLiteral("0.25"));
    EXPECT_EQ(formatTickLabel(QStringLiteral("%.2G"), 0.05), QStringLiteral("0.05"));
    EXPECT_EQ(formatTickLabel(QStringLiteral("%g"), 10.0), QStringLiteral("10"));
}

TEST(LogAxisBounds, BoundsAndFirstStepOfTheDataRange)
{
    struct Case {
        const char* pName;
        double dLo, dHi;
        double dLower, dStep, dUpper;
    };
    const double fNaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"spectrum range", 0.0234f, 47.5f, 0.02f, 0.01f, 50.0f},
        {"above one", 3.0f, 3000.0f, 3.0f, 1.0f, 4000.0f},
        {"zero start, wide", 0.0f, 5.0f, 0.1f, 0.1f, 6.0f},
        {"zero start, narrow", 0.0f, 1.0f, 0.01f, 0.01f, 2.0f},
        {"negative start", -2.0f, 50.0f, 0.1f, 0.1f, 60.0f},
        {"no-data defaults", 0.1f, 10.0f, 0.1f, 0.1f, 11.0f},
        {"not a number", fNaN, fNaN, 0.1f, 0.1f, 11.0f},
        // An upper bound needs as many divisions by 10 as the value has decades.
        {"the largest float", 0.0, 3.4028235e38, 0.1, 0.1, 4e38},
        {"a shown range beyond the float range (cm/sec² of 3.3e38 m/s²)", 5.0, 3.3342e40, 5.0, 1.0, 4e40},
        // A lower end below about 1e-11 gave the lower bound 0.01 (twelve decades walked at
        // most), above the upper bound of data under 0.01: these rows failed before the mend.
        {"tiny.dat: 1e-12 to 0.0025 fitted to 0.003", 1e-12, 0.003, 1e-12, 1e-12, 0.004},
        {"a stale range to 0.0025 over a point of 1e-30", 1e-30, 0.0025, 1e-30, 1e-30, 0.003},
        {"one value of 1e-9", 1e-9, 1e-9, 1e-9, 1e-9, 2e-9},
        {"zero start under data below 0.01", 0.0, 0.0009, 1e-4, 1e-4, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        const LogAxisBounds bounds = logAxisBounds(c.dLo, c.dHi);
        expectNear(bounds.dLower, c.dLower, 0.0);
        expectNear(bounds.dStep, c.dStep, 0.0);
        expectNear(bounds.dUpper, c.dUpper, 0.0);
        EXPECT_LT(bounds.dLower, bounds.dUpper);
    }
    // Every range of positive doubles from 1e-300 up, and every one from zero: the bounds hold
    // it, lower below upper.
    for (int nLow = -300; nLow <= 290; nLow += 7) {
        for (const int nSpan : {0, 1, 4, 12}) {
            const double dLo = 3.7 * std::pow(10.0, nLow);
            const double dHi = dLo * std::pow(10.0, nSpan) * 1.3;
            for (const double dFrom : {dLo, 0.0}) {
                SCOPED_TRACE(testing::Message() << dFrom << " to " << dHi);
                const LogAxisBounds bounds = logAxisBounds(dFrom, dHi);
                ASSERT_GT(bounds.dLower, 0.0);
                ASSERT_LT(bounds.dLower, bounds.dUpper);
                ASSERT_GE(bounds.dUpper, dHi);
                if (dFrom > 0.0) {
                    ASSERT_LE(bounds.dLower, dLo);
                }
            }
        }
    }
}

TEST(PlotGeometry, OrdinateLabelFormatDecidesTheLeftMargin)
{
    struct Case {
        const char* pName;
        float fYMax;
        int nLeft;
    };
    // Fixed ends keep the range unrounded, so the tick step is the range over the tick count.
    const Case cases[] = {{"step below 0.1 moves the axis", 0.25f, 70}, {"step 0.5 keeps it", 2.5f, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        PlotGeometryInput input = inputOf(800, 600, 0.0f, 10.0f, 0.0f, c.fYMax);
        input.ordinate.setFixedRange(0.0f, c.fYMax);
        const CPlotGeometry geometry(input);
        EXPECT_EQ(geometry.nLeft, c.nLeft);
        EXPECT_EQ(geometry.nMargin, c.nLeft + 40);
        EXPECT_EQ(geometry.nBottom, 600 - 35);
    }
}

TEST(PlotGeometry, LinearSpacingsAndTicksWithoutData)
{
    const CPlotGeometry geometry(inputOf(800, 600, 99999.0f, -99999.0f, 99999.0f, -99999.0f));
    EXPECT_EQ(geometry.nXTicks, 10);
    EXPECT_EQ(geometry.nYTicks, 10);
    EXPECT_EQ(geometry.nXSpacing, static_cast<int>((800 - geometry.nMargin) / 10.5));
    EXPECT_EQ(geometry.nYSpacing, static_cast<int>((600 - 60) / 10.5));
}

// Without data the ticks are labelled 0.0, 0.1, ... 1.0: a point clicked on a tick (a manual
// spectrum input) takes the value its label shows, and a value is drawn at its label.
TEST(PlotGeometry, NoDataTicksMapToTheValuesTheirLabelsShow)
{
    const CPlotGeometry geometry(inputOf(800, 600, 99999.0f, -99999.0f, 99999.0f, -99999.0f));
    struct NoDataTick {
        int nTick;
        double dLabel;
    };
    const NoDataTick ticks[] = {{0, 0.0}, {3, 0.3}, {5, 0.5}, {10, 1.0}};
    for (const NoDataTick& tick : ticks) {
        SCOPED_TRACE(tick.nTick);
        const QPoint pt(geometry.nLeft + tick.nTick * geometry.nXSpacing,
                        geometry.nBottom - tick.nTick * geometry.nYSpacing);
        const CFloatPoint value = geometry.screenToData(pt);
        expectNear(value.x, tick.dLabel);
        expectNear(value.y, tick.dLabel);
        int px = 0;
        int py = 0;
        ASSERT_TRUE(geometry.mapX(tick.dLabel, px));
        ASSERT_TRUE(geometry.mapY(tick.dLabel, py));
        EXPECT_NEAR(px, pt.x(), 1);
        EXPECT_NEAR(py, pt.y(), 1);
    }
}

TEST(PlotGeometry, LogBoundsLieOnTheOriginAndTheAxisEnd)
{
    PlotGeometryInput input = inputOf(900, 700, 0.0234f, 47.5f, 0.0234f, 47.5f);
    input.ordinate.setFixedRange(0.0234f, 47.5f);
    input.ePainter = PlotPainterKind::LogLog;
    const CPlotGeometry geometry(input);
    int px = 0;
    int py = 0;
    ASSERT_TRUE(geometry.mapX(0.02, px));
    ASSERT_TRUE(geometry.mapDisplayY(0.02, py));
    EXPECT_EQ(px, geometry.nLeft);
    EXPECT_EQ(py, geometry.nBottom);
    // Both ends are truncated separately, so the upper bound may fall one pixel short.
    ASSERT_TRUE(geometry.mapX(50.0, px));
    ASSERT_TRUE(geometry.mapDisplayY(50.0, py));
    EXPECT_NEAR(px, 900 - 40, 1);
    EXPECT_NEAR(py, 45, 1);
}

TEST(PlotGeometry, LogAxesRefuseValuesWithoutALogarithm)
{
    PlotGeometryInput input = inputOf(800, 600, 0.1f, 100.0f, 0.1f, 10.0f);
    input.ePainter = PlotPainterKind::LogLog;
    const CPlotGeometry geometry(input);
    int n = 0;
    for (double d : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(geometry.mapX(d, n));
        EXPECT_FALSE(geometry.mapDisplayY(d, n));
    }
}

TEST(PlotGeometry, FarValuesAreClampedBeforeTheyBecomePixels)
{
    const CPlotGeometry geometry(inputOf(800, 600, 0.0f, 1.0f, 0.0f, 1.0f));
    int px = 0;
    int py = 0;
    ASSERT_TRUE(geometry.mapX(1e30, px));
    ASSERT_TRUE(geometry.mapY(-1e30, py));
    EXPECT_EQ(px, static_cast<int>(CPlotGeometry::kPixelLimit));
    EXPECT_EQ(py, static_cast<int>(CPlotGeometry::kPixelLimit));
}

TEST(PlotGeometry, BlockMappingGivesThePixelsOfOnePointMapping)
{
    // Ranges whose pixels fall on whole numbers for many values (ticks), and arbitrary values;
    // points without a pixel and far values between them, and a count not a multiple of four, so that groups
    // mapped together and the last points alone are both checked.
    struct Case {
        const char* pName;
        float fXMin, fXMax, fYMin, fYMax;
        double dUnitFactor;
    };
    const Case cases[] = {
        {"accelerogram page", 0.0f, 500.0f, -3.0f, 3.0f, 1.0},
        {"ordinate in another unit", 0.0f, 200.0f, -0.7f, 0.9f, 9.81},
        {"offset abscissa", 12.5f, 13.75f, 1.0f, 1.2f, 1.0},
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        PlotGeometryInput input = inputOf(1600, 1000, c.fXMin, c.fXMax, c.fYMin, c.fYMax);
        input.dUnitFactor = c.dUnitFactor;
        const CPlotGeometry geometry(input);
        std::vector<float> x;
        std::vector<float> y;
        for (int i = 0; i <= 5000; ++i) {
            const float t = static_cast<float>(i) / 5000.0f;
            x.push_back(c.fXMin + (c.fXMax - c.fXMin) * t);
            y.push_back(c.fYMin + (c.fYMax - c.fYMin) * t);
        }
        for (const auto& [fX, fY] : {std::pair{1e30f, -1e30f}, std::pair{fNaN, 1.0f}, std::pair{1.0f, fNaN},
                                     std::pair{fInf, -fInf}, std::pair{-1e30f, 1e30f}}) {
            x.insert(x.begin() + 101, fX);
            y.insert(y.begin() + 101, fY);
        }
        const int n = static_cast<int>(x.size());
        std::vector<int> px(x.size()), py(x.size());
        std::unique_ptr<bool[]> valid(new bool[x.size()]);
        geometry.mapPoints(x.data(), y.data(), n, px.data(), py.data(), valid.get());
        for (std::size_t i = 0; i < x.size(); ++i) {
            int nX = 0;
            int nY = 0;
            const bool bExpected = geometry.mapX(x[i], nX) && geometry.mapY(y[i], nY);
            ASSERT_EQ(valid[i], bExpected) << "point " << i;
            if (!bExpected)
                continue;
            ASSERT_EQ(px[i], nX) << "x = " << x[i];
            ASSERT_EQ(py[i], nY) << "y = " << y[i];
        }
    }
}

TEST(PlotGeometry, FixedOrdinateEndsKeepTheirScaledValue)
{
    for (PlotPainterKind eKind : {PlotPainterKind::Linear, PlotPainterKind::LogY}) {
        SCOPED_TRACE(static_cast<int>(eKind));
        PlotGeometryInput input = inputOf(800, 600, 0.1f, 100.0f, 0.1f, 2.0f);
        input.ePainter = eKind;
        input.dUnitFactor = 9.81;
        input.ordinate.maximum = CAxisValue(false, 2.0);
        const CPlotGeometry geometry(input);
        expectNear(geometry.dYHi, 19.62);
        if (eKind == PlotPainterKind::LogY)
            expectNear(geometry.logY.bounds.dUpper, 20.0);
    }
}

TEST(PlotGeometry, LogOrdinateStartingAtZeroTakesTheSmallestShownOrdinate)
{
    CRecord* pRecord = curveRecord(CRecord::kSpectra, {0.1f, 1.0f, 10.0f}, {0.001f, 0.35f, 2.0f});
    PlotGeometryInput input = inputOf(800, 600, 0.1f, 10.0f, 0.0f, 2.0f);
    input.ordinate.setFixedRange(0.0f, 2.0f);
    input.ePainter = PlotPainterKind::LogY;
    input.pFirstRecord = pRecord;
    input.dUnitFactor = 2.0;
    const CPlotGeometry geometry(input);
    // 0.001 * 2 = 0.002: the first point counts like every other.
    expectNear(geometry.logY.bounds.dLower, 0.002);
    deleteRecordChain(pRecord);
}

TEST(PlotGeometry, AutomaticRangesHoldEveryShownPoint)
{
    // Two spectra whose lowest ordinates and abscissas are their first points, and an
    // accelerogram sampled from 0 s, under the ranges Auto Zoom gives them (both minima 0,
    // the maxima rounded up): every point an axis can show lies between its ends.
    CRecord* pSpectra = curveRecord(CRecord::kSpectra, {0.05f, 1.0f, 10.0f, 100.0f}, {2.5f, 8.0f, 20.0f, 4.0f});
    pSpectra->pNext = curveRecord(CRecord::kSpectra, {0.05f, 1.0f, 10.0f, 100.0f}, {3.0f, 9.0f, 25.0f, 5.0f});
    CRecord* pAccelerogram =
        curveRecord(CRecord::kAccelerograms, {0.0f, 0.005f, 0.01f, 20.0f}, {0.1f, -0.3f, 0.2f, 0.05f});
    struct AutoRangeCase {
        const char* szName;
        int nDisplayMode;
        PlotPainterKind eKind;
        float fXMax, fYMin, fYMax;
    } const cases[] = {
        {"spectra, linear", 0, PlotPainterKind::Linear, 100.0f, 0.0f, 30.0f},
        {"spectra, logarithmic ordinate", 0, PlotPainterKind::LogY, 100.0f, 0.0f, 30.0f},
        {"spectra, logarithmic abscissa", 0, PlotPainterKind::LogX, 100.0f, 0.0f, 30.0f},
        {"spectra, both logarithmic", 0, PlotPainterKind::LogLog, 100.0f, 0.0f, 30.0f},
        {"accelerogram, linear", 1, PlotPainterKind::Linear, 20.0f, -0.3f, 0.3f},
        {"accelerogram, logarithmic time", 1, PlotPainterKind::LogX, 20.0f, -0.3f, 0.3f},
    };
    constexpr int W = 1000;
    constexpr int H = 700;
    for (const AutoRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlotGeometryInput input = inputOf(W, H, 0.0f, c.fXMax, c.fYMin, c.fYMax);
        input.nDisplayMode = c.nDisplayMode;
        input.ePainter = c.eKind;
        input.pFirstRecord = c.nDisplayMode == 0 ? pSpectra : pAccelerogram;
        const CPlotGeometry geometry(input);
        const int nTop =
            geometry.isLogY() ? H - 35 - (H - 80) : geometry.nBottom - geometry.nYTicks * geometry.nYSpacing;
        const int nRight = geometry.isLogX() ? W - 40 : geometry.nLeft + geometry.nXTicks * geometry.nXSpacing;
        for (const CRecord* pRecord = input.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext)
            for (std::size_t i = 0; i < pRecord->ppX[0].size(); ++i) {
                const float fX = pRecord->ppX[0][i];
                const float fY = pRecord->ppY[0][i];
                int nPx = 0;
                int nPy = 0;
                if (!geometry.mapX(fX, nPx))
                    continue; // 0 s has no place on a logarithmic axis
                ASSERT_TRUE(geometry.mapY(fY, nPy));
                SCOPED_TRACE(testing::Message() << "point " << fX << ", " << fY);
                EXPECT_GE(nPx, geometry.nLeft);
                EXPECT_LE(nPx, nRight);
                EXPECT_LE(nPy, geometry.nBottom);
                EXPECT_GE(nPy, nTop);
            }
    }
    deleteRecordChain(pSpectra);
    deleteRecordChain(pAccelerogram);
}

// A zoom box of 0.2 .. 3 g on a logarithmic ordinate rounds to 0 .. 3: the automatic ordinate
// keeps the box instead of falling back to the smallest ordinate of the data.
TEST(PlotGeometry, AutomaticLogOrdinateKeepsARangeWhoseRoundingReachesZero)
{
    CRecord* pRecord = curveRecord(CRecord::kSpectra, {0.1f, 1.0f, 10.0f}, {0.001f, 0.002f, 3.0f});
    PlotGeometryInput input = inputOf(800, 600, 0.1f, 10.0f, 0.2f, 3.0f);
    input.ePainter = PlotPainterKind::LogLog;
    input.pFirstRecord = pRecord;
    const CPlotGeometry geometry(input);
    const LogAxisBounds expected = logAxisBounds(0.2f, 3.0f);
    expectNear(geometry.logY.bounds.dLower, expected.dLower);
    expectNear(geometry.logY.bounds.dUpper, expected.dUpper);
    EXPECT_GT(geometry.logY.bounds.dLower, 0.01f) << "not the smallest ordinate 0.002";
    deleteRecordChain(pRecord);
}

TEST(PlotGeometry, AccelerogramPagesNeverHaveALogOrdinate)
{
    EXPECT_EQ(plotPainterKind(1, true, true, false), PlotPainterKind::Linear);
    EXPECT_EQ(plotPainterKind(1, false, true, true), PlotPainterKind::LogX);
    EXPECT_EQ(plotPainterKind(0, false, true, false), PlotPainterKind::LogY);
    EXPECT_EQ(plotPainterKind(0, true, true, false), PlotPainterKind::LogLog);
    PlotGeometryInput input = inputOf(800, 600, 0.1f, 100.0f, 0.1f, 10.0f);
    input.nDisplayMode = 1;
    input.ePainter = PlotPainterKind::LogLog;
    EXPECT_FALSE(CPlotGeometry(input).isLogY());
}

// The pixel of a point, turned back into data and mapped again, lands within one pixel.
TEST(PlotGeometry, ScreenToDataInvertsEveryPainterAndPage)
{
    struct Case {
        const char* pName;
        int nDisplayMode;
        PlotPainterKind eKind;
        float fYMax;
        double dFactor;
    };
    const Case cases[] = {
        {"spectra linear", 0, PlotPainterKind::Linear, 3.0f, 1.0},
        {"spectra log x", 0, PlotPainterKind::LogX, 3.0f, 1.0},
        {"spectra log y", 0, PlotPainterKind::LogY, 3.0f, 9.81},
        {"spectra log-log", 0, PlotPainterKind::LogLog, 3.0f, 9.81},
        {"accelerograms linear, ordinate origin at 70", 1, PlotPainterKind::Linear, 0.25f, 1.0},
        {"accelerograms log x, unit factor", 1, PlotPainterKind::LogX, 3.0f, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        PlotGeometryInput input = inputOf(1000, 700, 0.2f, 50.0f, 0.05f, c.fYMax);
        input.nDisplayMode = c.nDisplayMode;
        input.ePainter = c.eKind;
        input.dUnitFactor = c.dFactor;
        input.ordinate.setFixedRange(0.05f, c.fYMax);
        const CPlotGeometry geometry(input);
        for (const CFloatPoint& point : {CFloatPoint(0.3f, 0.06f), CFloatPoint(7.7f, 0.1f), CFloatPoint(49.0f, 0.2f)}) {
            const float fY = point.y * c.fYMax / 0.25f / static_cast<float>(c.dFactor);
            int px = 0;
            int py = 0;
            ASSERT_TRUE(geometry.mapX(point.x, px));
            ASSERT_TRUE(geometry.mapY(fY, py));
            const CFloatPoint back = geometry.screenToData(QPoint(px, py));
            int pxBack = 0;
            int pyBack = 0;
            ASSERT_TRUE(geometry.mapX(back.x, pxBack));
            ASSERT_TRUE(geometry.mapY(back.y, pyBack));
            EXPECT_NEAR(pxBack, px, 1);
            EXPECT_NEAR(pyBack, py, 1);
        }
    }
}

TEST(LogTickLimit, StopsAtTheLastTickInsideTheLimit)
{
    PlotGeometryInput input = inputOf(900, 700, 0.0234f, 47.5f, 0.1f, 10.0f);
    input.ePainter = PlotPainterKind::LogX;
    const CPlotGeometry geometry(input);
    const LogAxisScale& x = geometry.logX;
    const int nAll = logTickLimit(x.bounds.dLower, x.bounds.dUpper, x.bounds.dStep, x.fDecades, x.nOffset, x.nLength,
                                  geometry.nLeft, 900 - 40, true);
    // The last tick is the upper bound, 50.
    int px50 = 0;
    ASSERT_TRUE(geometry.mapX(50.0, px50));
    EXPECT_EQ(nAll, px50);
    // With the limit at the pixel of 10 the walk ends at 10's tick.
    int px10 = 0;
    ASSERT_TRUE(geometry.mapX(10.0, px10));
    EXPECT_EQ(logTickLimit(x.bounds.dLower, x.bounds.dUpper, x.bounds.dStep, x.fDecades, x.nOffset, x.nLength,
                           geometry.nLeft, px10, true),
              px10);
}

// The abscissa title of the main plot: at the right end of the arrow in the labels' row, out of
// that row where it meets a label (below the labels where the picture has the height, else above
// the arrow), always right of the ordinate axis and clear of the ordinate title; split after its
// comma where one line has no room right of the axis, elided only where not even that fits.
TEST(AbscissaTitleLines, KeepClearOfTheLabelsTheOrdinateAxisAndTheOrdinateTitle)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString strTitle = QStringLiteral("Frequency, Hz");
    const int w = metrics.horizontalAdvance(strTitle);
    const int h = metrics.height();
    const int wFirst = metrics.horizontalAdvance(QStringLiteral("Frequency,"));
    // Tick labels 30 x 15 px on the row H - 23 of a window 600 px high; the arrow at H - 35.
    const auto labelsEvery = [](int nSpacing) {
        std::vector<QRect> labels;
        for (int x = 35; x <= 965; x += nSpacing)
            labels.emplace_back(x, 577, 30, 15);
        return labels;
    };
    // The same labels nHeight pixels high.
    const auto labelsOf = [](std::vector<QRect> labels, int nHeight) {
        for (QRect& rc : labels)
            rc.setHeight(nHeight);
        return labels;
    };
    constexpr int kArrowY = 565;
    constexpr int kRowTop = 575;
    const int nAbove = kArrowY - 2 - h;
    struct TitleLinesCase {
        const char* szName;
        int nWidth;
        int nHeight;
        int nLeft;                   // x of the ordinate axis
        std::vector<QRect> labels;
        std::vector<GraphTickLabel> ordinateTitle;
        QStringList expectedLines;   // empty: left out
        int nExpectedTop;
    };
    const TitleLinesCase cases[] = {
        {"no label in the way: at the arrow's end", 1000, 600, 40, {QRect(835, 577, 30, 15)}, {},
         {strTitle}, kRowTop},
        {"boundary: a label 6 px left of the title stays apart", 1000, 600, 40,
         {QRect(1000 - 15 - w - 6 - 30, 577, 30, 15)}, {}, {strTitle}, kRowTop},
        {"boundary: a label 5 px left of the title reads as one with it", 1000, 600, 40,
         {QRect(1000 - 15 - w - 5 - 30, 577, 30, 15)}, {}, {strTitle}, nAbove},
        {"room left of the last label is not taken: the title would read as a label", 1000, 600, 40,
         labelsEvery(155), {}, {strTitle}, nAbove},
        {"boundary: labels met, below them where the window has the height", 1000, 600, 40,
         labelsOf(labelsEvery(62), 23 - h), {}, {strTitle}, 600 - h},
        {"a pixel less below the labels: above the arrow", 1000, 600, 40, labelsOf(labelsEvery(62), 24 - h), {},
         {strTitle}, nAbove},
        {"labels met and no height below: above the arrow", 1000, 600, 40, labelsEvery(62), {}, {strTitle},
         nAbove},
        {"boundary: one line just fits right of the axis", 40 + kTitleRightOfAxis + w + 1, 600, 40, {}, {},
         {strTitle}, kRowTop},
        // The room right of the axis runs from L + kTitleRightOfAxis to W - 2.
        {"a pixel narrower: split above the arrow", 40 + kTitleRightOfAxis + w, 600, 40, {}, {},
         {QStringLiteral("Frequency,"), QStringLiteral("Hz")}, kArrowY - 2 - 2 * h},
        {"no room for the first part: elided", 40 + kTitleRightOfAxis + wFirst, 600, 40, {}, {},
         {metrics.elidedText(strTitle, Qt::ElideRight, wFirst - 1)}, kRowTop},
        {"the ordinate title above the arrow: elided in the labels' row", 40 + kTitleRightOfAxis + w, 600, 40, {},
         {{QStringLiteral("A"), QRect(0, nAbove - h, 400, 2 * h)}},
         {metrics.elidedText(strTitle, Qt::ElideRight, w - 1)}, kRowTop},
        {"the ordinate title above the arrow, labels below it: left out", 40 + kTitleRightOfAxis + w, 600, 40,
         labelsEvery(62), {{QStringLiteral("A"), QRect(0, nAbove - h, 400, 2 * h)}}, {}, 0},
    };
    for (const TitleLinesCase& c : cases) {
        SCOPED_TRACE(c.szName);

        const std::vector<GraphTickLabel> lines = abscissaTitleLinesOf(
            QSize(c.nWidth, c.nHeight), c.nHeight, c.nLeft, 0, strTitle, metrics, c.labels, c.ordinateTitle);

        QStringList texts;
        for (const GraphTickLabel& line : lines) {
            texts << line.strText;
            EXPECT_GE(line.rcText.left(), c.nLeft + kTitleRightOfAxis);
            EXPECT_LE(line.rcText.right(), c.nWidth - 2);
            EXPECT_GE(line.rcText.top(), 0);
            EXPECT_LE(line.rcText.bottom(), c.nHeight - 1);
            for (const QRect& rcLabel : c.labels) {
                EXPECT_FALSE(line.rcText.adjusted(-6, 0, 6, 0).intersects(rcLabel));
            }
        }
        EXPECT_EQ(texts, c.expectedLines);
        if (!lines.empty()) {
            EXPECT_EQ(lines.front().rcText.top(), c.nExpectedTop);
        }
    }
}

TEST(OrdinateUnit, TextBetweenBracketsOrAfterTheComma)
{
    struct Case {
        const char* pTitle;
        const char* pUnit;
    };
    const Case cases[] = {
        {"A,(m/sec2)", "m/sec2"}, {"V, (m/sec)", "m/sec"},   {"Acceleration,  g ", "g"},
        {"(m/sec2)", ""},         {"A, (m/sec2", ""},        {"A, m/sec2)", ""},
        {"Acceleration", ""},     {",g", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pTitle);
        EXPECT_EQ(ordinateUnitOf(QString::fromUtf8(c.pTitle)), QString::fromUtf8(c.pUnit));
    }
}

TEST(PlotGeometry, AutomaticLogAbscissaKeepsItsBoundsWhereEveryPointLiesWithin)
{
    // Boundary: a spectrum from 0.1 Hz lies within the bounds of 0 .. 100 (0.1 .. 200).
    CRecord* pRecord = curveRecord(CRecord::kSpectra, {0.1f, 1.0f, 100.0f}, {1.0f, 2.0f, 1.0f});
    PlotGeometryInput input = inputOf(800, 600, 0.0f, 100.0f, 0.0f, 3.0f);
    input.ePainter = PlotPainterKind::LogX;
    input.pFirstRecord = pRecord;
    const CPlotGeometry geometry(input);
    expectNear(geometry.logX.bounds.dLower, logAxisBounds(0.0f, 100.0f).dLower);
    expectNear(geometry.logX.bounds.dLower, 0.1);
    deleteRecordChain(pRecord);
}

TEST(PositiveOrdinateRange, CountsEveryPointAboveZeroOfTheShownCurvesOfTheQuantity)
{
    using Range = std::pair<float, float>;
    EXPECT_EQ(positiveOrdinateRange(nullptr, 0, 0), (Range{99999.0f, 99999.0f}));
    CRecord* pFirst = curveRecord(CRecord::kSpectra, {1, 2, 3}, {0.25f, 0.4f, 0.8f});
    pFirst->pNext = curveRecord(CRecord::kSpectra, {1, 2}, {0.1f, 0.1f}, 0, false);
    pFirst->pNext->pNext = curveRecord(CRecord::kSpectra, {1, 2}, {0.0f, 0.2f}, 1);
    pFirst->pNext->pNext->pNext = curveRecord(CRecord::kAccelerograms, {1, 2}, {-0.3f, 0.3f});

    EXPECT_EQ(positiveOrdinateRange(pFirst, 0, 0), (Range{0.25f, 0.8f})) << "a first point counts";
    EXPECT_EQ(positiveOrdinateRange(pFirst, 0, 1), (Range{0.2f, 0.2f})) << "0 has no logarithm";
    EXPECT_EQ(positiveOrdinateRange(pFirst, 1, 0), (Range{0.3f, 0.3f})) << "nor has a negative value";
    EXPECT_EQ(positiveOrdinateRange(pFirst, 1, 2), (Range{99999.0f, 99999.0f}));
    deleteRecordChain(pFirst);
}

TEST(SmallestAbscissa, CountsEveryPointAboveZeroOfTheShownCurvesOfTheQuantity)
{
    EXPECT_EQ(smallestAbscissa(nullptr, 1, 0), 99999.0f);
    CRecord* pFirst = curveRecord(CRecord::kAccelerograms, {0.0f, 0.005f, 0.01f}, {1, 2, 3});
    pFirst->pNext = curveRecord(CRecord::kAccelerograms, {0.001f, 0.002f}, {1, 2}, 0, false);
    pFirst->pNext->pNext = curveRecord(CRecord::kSpectra, {0.05f, 0.1f}, {1, 2});

    EXPECT_EQ(smallestAbscissa(pFirst, 1, 0), 0.005f);
    EXPECT_EQ(smallestAbscissa(pFirst, 0, 0), 0.05f);
    EXPECT_EQ(smallestAbscissa(pFirst, 0, 2), 99999.0f);
    deleteRecordChain(pFirst);
}

} // namespace
