/*
 * Checks the frequency grids and spectrum interpolation. logGrid fills a geometric series whose
 * two ends are written exactly, and fftGrid fills multiples of a spacing starting at one spacing.
 * interpolateSpectrum maps a tabulated spectrum onto grid points, either linearly or in log-log
 * form. It gives zero outside the table's range and throws InternalError when x and y differ in
 * length.
 */
#include "accsyn/spectrum_grid.h"

#include "accsyn/internal_error.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using testsupport::isNear;

TEST(LogGridTest, TwoPointsAreExactlyTheEnds)
{
    std::vector<double> grid(2);
    accsyn::logGrid(grid, 0.3, 50.0);
    EXPECT_EQ(grid[0], 0.3);
    EXPECT_EQ(grid[1], 50.0);
}

TEST(LogGridTest, PointsGrowByOneRatioAndEndExactly)
{
    const double dFmin = 0.3;
    const double dFmax = 50.0;
    const std::size_t n = 106;
    std::vector<double> grid(n);
    accsyn::logGrid(grid, dFmin, dFmax);
    // Here (50 / 0.3)^(1/105). Each step's ratio must match it to 1e-12, while the two ends must
    // be exact rather than products of the ratio.
    const double dRatio = std::pow(dFmax / dFmin, 1.0 / (n - 1));
    EXPECT_EQ(grid.front(), dFmin);
    EXPECT_EQ(grid.back(), dFmax);
    for (std::size_t i = 1; i < n; ++i)
        ASSERT_TRUE(isNear(grid[i] / grid[i - 1], dRatio, 1e-12, 0.0)) << "point " << i;
}

TEST(LogGridTest, FewerThanTwoPointsWriteNothing)
{
    // The sentinel -7 shows that a one-point grid is left untouched rather than set to an end
    // frequency.
    std::vector<double> grid(1, -7.0);
    accsyn::logGrid(grid, 0.3, 50.0);
    EXPECT_EQ(grid[0], -7.0);
}

TEST(FftGridTest, HoldsMultiplesOfTheSpacing)
{
    std::vector<double> grid(2048);
    // With 4096 samples at 0.005 s, dDf = 1 / 20.48 Hz, about 0.0488 Hz. The grid starts at dDf
    // rather than zero, and its 2048th point is exactly 100 Hz.
    const double dDf = 1.0 / (4096 * 0.005);
    accsyn::fftGrid(grid, dDf);
    EXPECT_EQ(grid.front(), dDf);
    EXPECT_EQ(grid.back(), 2048 * dDf);
    for (std::size_t i = 0; i < grid.size(); ++i)
        ASSERT_TRUE(isNear(grid[i], (i + 1) * dDf, 1e-15, 0.0));
}

TEST(InterpolationTest, HandlesEndsAndInnerPointsInBothModes)
{
    // y = x^2: a power law, so the log-log form reproduces it exactly between the points.
    const std::vector<double> x = {1.0, 2.0, 4.0, 8.0};
    const std::vector<double> y = {1.0, 4.0, 16.0, 64.0};
    struct Case {
        const char* name;
        double g;
        double dLinear;
        double dLogLog;
    };
    // Worked values at 1.5: linear gives 1 + 0.5 × (4 − 1) = 2.5, log-log gives 1.5² = 2.25. At 6:
    // linear gives 16 + (2 / 4) × 48 = 40, log-log gives 36. Points below 1 or even slightly above
    // 8 get 0.
    const Case cases[] = {
        {"below the first", 0.5, 0.0, 0.0},
        {"first", 1.0, 1.0, 1.0},
        {"inside the first segment", 1.5, 2.5, 2.25},
        {"on an inner point", 4.0, 16.0, 16.0},
        {"inside the last segment", 6.0, 40.0, 36.0},
        {"last", 8.0, 64.0, 64.0},
        {"just above the last", 8.000001, 0.0, 0.0},
    };
    std::vector<double> grid;
    for (const Case& c : cases)
        grid.push_back(c.g);
    for (const int nInterp : {accsyn::kInterpLinear, accsyn::kInterpLogLog}) {
        // Filled with -1 so an output the call never writes would fail the check.
        std::vector<double> out(grid.size(), -1.0);
        accsyn::interpolateSpectrum(x, y, grid, out, nInterp);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            SCOPED_TRACE(testing::Message() << cases[i].name << ", interp " << nInterp);
            const double dExpected = nInterp == accsyn::kInterpLinear ? cases[i].dLinear : cases[i].dLogLog;
            EXPECT_TRUE(isNear(out[i], dExpected, 1e-13, 0.0));
        }
    }
}

TEST(InterpolationTest, EndPointsComeBackExactly)
{
    // Values whose logarithms do not round-trip: an end point must not pass through exp(ln y).
    const std::vector<double> x = {0.1, 0.37, 33.3};
    const std::vector<double> y = {0.123457, 1.7, 0.41};
    // The repeated 0.1 makes two grid points fall on the same table point. Both must get y[0]
    // exactly.
    const std::vector<double> grid = {0.1, 0.1, 0.37, 33.3};
    // Besides kInterpLinear, the values 2 and 7 are passed as they stand. For each of them, grid
    // points lying on table frequencies must return the table's y unchanged.
    for (const int nInterp : {accsyn::kInterpLinear, 2, 7}) {
        SCOPED_TRACE(nInterp);
        std::vector<double> out(grid.size());
        accsyn::interpolateSpectrum(x, y, grid, out, nInterp);
        EXPECT_EQ(out[0], y[0]);
        EXPECT_EQ(out[1], y[0]);
        EXPECT_EQ(out[2], y[1]);
        EXPECT_EQ(out[3], y[2]);
    }
}

TEST(InterpolationTest, DenseGridMatchesSegmentBySegment)
{
    // Many grid points per segment and segments without grid points: the forward search
    // must land every point in its own segment.
    const std::vector<double> x = {0.2, 0.25, 0.3, 1.0, 1.01, 10.0, 50.0};
    const std::vector<double> y = {1.0, 3.0, 2.0, 5.0, 4.0, 0.5, 0.2};
    std::vector<double> grid(200);
    // The grid spans 0.1 to 60 Hz, beyond both ends of the table, so the first and last points
    // test the zero outside it. The close pair 1.0 and 1.01 may hold no grid point at all.
    accsyn::logGrid(grid, 0.1, 60.0);
    std::vector<double> out(grid.size());
    accsyn::interpolateSpectrum(x, y, grid, out, accsyn::kInterpLinear);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double g = grid[i];
        double dExpected = 0.0;
        // Brute-force reference: a point on a shared x matches two segments and the later one
        // wins, which gives the same value. A point outside every segment keeps 0.
        for (std::size_t k = 1; k < x.size(); ++k)
            if (g >= x[k - 1] && g <= x[k])
                dExpected = y[k - 1] + (g - x[k - 1]) / (x[k] - x[k - 1]) * (y[k] - y[k - 1]);
        ASSERT_TRUE(isNear(out[i], dExpected, 1e-12, 0.0)) << "grid point " << g;
    }
}

TEST(InterpolationTest, SinglePointSpectrumGivesItsValueOnlyAtItsFrequency)
{
    const std::vector<double> x = {2.0};
    const std::vector<double> y = {9.0};
    const std::vector<double> grid = {1.0, 2.0, 3.0};
    std::vector<double> out(3, -1.0);
    // A one-point table returns its value only at exactly its frequency and 0 on either side, in
    // the mode passed as 2.
    accsyn::interpolateSpectrum(x, y, grid, out, 2);
    EXPECT_EQ(out, (std::vector<double>{0.0, 9.0, 0.0}));
}

TEST(InterpolationTest, RefusesMismatchedArrays)
{
    const std::vector<double> x = {1.0, 2.0};
    const std::vector<double> y = {1.0};
    const std::vector<double> grid = {1.5};
    std::vector<double> out(1);
    EXPECT_THROW(accsyn::interpolateSpectrum(x, y, grid, out, 1), accsyn::InternalError);
}
