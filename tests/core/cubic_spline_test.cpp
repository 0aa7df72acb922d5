/*
 * Tests CCubicSpline and the banded solver CBandMatrix. setBoundary sets the end conditions and
 * extrapolation mode, then setPoints fits either a cubic or a piecewise linear curve and returns
 * false on unusable input, leaving no nodes. evaluate and the per-node accessors read the fitted
 * result; halfSecondDerivativeAt gives half the curvature, which is why tests double it. reset
 * drops the nodes and restores natural ends.
 */
#include "core/band_matrix.h"
#include "core/cubic_spline.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using testsupport::isNear;

// The spline's double arithmetic: agreement to rounding.
constexpr double kSplineTolerance = 1e-12;

namespace {

// A symmetric hat with its peak at x 1, used for the natural, linear and reset cases.
const std::vector<double> kHatX{0.0, 1.0, 2.0};
const std::vector<double> kHatY{0.0, 1.0, 0.0};

// f(x) = x^3 - 2x^2 + x + 1 and its derivatives; a cubic spline with the exact end slopes
// reproduces it everywhere.
double cubic(double x) { return ((x - 2.0) * x + 1.0) * x + 1.0; }
// Derivatives of cubic: 3x^2 - 4x + 1 and 6x - 4; the leading coefficient is 1, which
// cubicCoefficientAt must return on every segment.
double cubicSlope(double x) { return (3.0 * x - 4.0) * x + 1.0; }
double cubicCurvature(double x) { return 6.0 * x - 4.0; }

} // namespace

// With h 1 the natural end conditions give 4 M1 = 6 (-1 - 1), so M1 = -3 and half of it is -1.5;
// on [0, 1] the spline is -0.5x^3 + 1.5x, which is 0.6875 at 0.5, and symmetry makes the slope at
// node 1 zero.
TEST(CubicSpline, NaturalSplineThroughHatHasZeroEndCurvature)
{
    CCubicSpline spline;
    ASSERT_TRUE(spline.setPoints(kHatX, kHatY, true));
    EXPECT_TRUE(isNear(spline.halfSecondDerivativeAt(0), 0.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.halfSecondDerivativeAt(2), 0.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.evaluate(0.5), 0.6875, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.evaluate(1.5), 0.6875, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.firstDerivativeAt(1), 0.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.halfSecondDerivativeAt(1), -1.5, kSplineTolerance, kSplineTolerance));
}

TEST(CubicSpline, EvaluatingAtANodeGivesItsValue)
{
    const std::vector<double> x{0.0, 0.3, 1.1, 2.0, 4.5};
    const std::vector<double> y{1.0, -2.0, 0.5, 3.0, 2.0};
    // Both modes must pass through every node exactly, whatever the spacing.
    for (bool bCubic : {true, false}) {
        SCOPED_TRACE(bCubic ? "cubic" : "linear");
        CCubicSpline spline;
        ASSERT_TRUE(spline.setPoints(x, y, bCubic));
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_TRUE(isNear(spline.evaluate(x[i]), y[i], kSplineTolerance, kSplineTolerance)) << "node " << i;
    }
}

TEST(CubicSpline, ReproducesACubicWithExactEndSlopes)
{
    const std::vector<double> x{-1.0, -0.4, 0.1, 0.9, 1.3, 2.2, 3.0};
    std::vector<double> y;
    for (double v : x)
        y.push_back(cubic(v));
    CCubicSpline spline;
    // Clamping both ends to the cubic's own slopes makes the spline equal that cubic; the last
    // argument false leaves extrapolation unforced.
    spline.setBoundary(CCubicSpline::kFirstDerivative, cubicSlope(x.front()),
                       CCubicSpline::kFirstDerivative, cubicSlope(x.back()), false);
    ASSERT_TRUE(spline.setPoints(x, y, true));
    // The 0.05 step also samples points between nodes, not only the nodes.
    for (double v = -1.0; v <= 3.0; v += 0.05)
        EXPECT_TRUE(isNear(spline.evaluate(v), cubic(v), 1e-10, 1e-10)) << "x " << v;
    for (int i = 0; i < spline.nodeCount(); ++i) {
        EXPECT_TRUE(isNear(spline.firstDerivativeAt(i), cubicSlope(x[i]), 1e-10, 1e-10)) << "node " << i;
        EXPECT_TRUE(isNear(2.0 * spline.halfSecondDerivativeAt(i), cubicCurvature(x[i]), 1e-10, 1e-10))
            << "node " << i;
    }
    for (int i = 0; i + 1 < spline.nodeCount(); ++i)
        EXPECT_TRUE(isNear(spline.cubicCoefficientAt(i), 1.0, 1e-10, 1e-10)) << "node " << i;
}

TEST(CubicSpline, ReproducesACubicWithExactEndCurvatures)
{
    const std::vector<double> x{0.0, 0.5, 1.5, 2.0, 3.5};
    std::vector<double> y;
    for (double v : x)
        y.push_back(cubic(v));
    CCubicSpline spline;
    // Ends fixed to the cubic's exact curvature also reproduce it everywhere.
    spline.setBoundary(CCubicSpline::kSecondDerivative, cubicCurvature(x.front()),
                       CCubicSpline::kSecondDerivative, cubicCurvature(x.back()), false);
    ASSERT_TRUE(spline.setPoints(x, y, true));
    for (double v = 0.0; v <= 3.5; v += 0.05)
        EXPECT_TRUE(isNear(spline.evaluate(v), cubic(v), 1e-10, 1e-10)) << "x " << v;
}

TEST(CubicSpline, LinearModeDrawsStraightSegmentsAndContinuesTheLastOne)
{
    CCubicSpline spline;
    ASSERT_TRUE(spline.setPoints(kHatX, kHatY, false));
    // Between nodes values follow the straight segments; 1.25 lies a quarter down the falling
    // segment, giving 0.75.
    EXPECT_TRUE(isNear(spline.evaluate(0.5), 0.5, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.evaluate(1.25), 0.75, kSplineTolerance, kSplineTolerance));
    // Outside the nodes the end segments continue: slope -1 from (2, 0) gives -1 at 3, slope 1
    // from (0, 0) gives -1 at -1.
    EXPECT_TRUE(isNear(spline.evaluate(3.0), -1.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.evaluate(-1.0), -1.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.firstDerivativeAt(2), -1.0, kSplineTolerance, kSplineTolerance));
}

TEST(CubicSpline, ForcedLinearExtrapolationFollowsTheEndTangents)
{
    CCubicSpline spline;
    // The last argument true makes values beyond the ends follow the end tangent: y0 plus distance
    // times the end slope, with y0 0 on the left and 3 on the right.
    spline.setBoundary(CCubicSpline::kSecondDerivative, 0.0, CCubicSpline::kSecondDerivative, 0.0, true);
    const std::vector<double> x{0.0, 1.0, 2.0, 4.0};
    const std::vector<double> y{0.0, 2.0, 1.0, 3.0};
    ASSERT_TRUE(spline.setPoints(x, y, true));
    const double dLeftSlope = spline.firstDerivativeAt(0);
    const double dRightSlope = spline.firstDerivativeAt(3);
    for (double d : {0.5, 1.0, 3.0}) {
        EXPECT_TRUE(isNear(spline.evaluate(-d), -d * dLeftSlope, kSplineTolerance, kSplineTolerance));
        EXPECT_TRUE(isNear(spline.evaluate(4.0 + d), 3.0 + d * dRightSlope, kSplineTolerance, kSplineTolerance));
    }
}

TEST(CubicSpline, WithoutForcingTheEndQuadraticContinues)
{
    CCubicSpline spline;
    const std::vector<double> x{0.0, 1.0, 2.0, 4.0};
    const std::vector<double> y{0.0, 2.0, 1.0, 3.0};
    // A left curvature of 1 makes halfSecondDerivativeAt(0) 0.5; left of the first node the cubic
    // term is dropped, so at -2 the value is b·4 - c·2 plus y0, which is 0.
    spline.setBoundary(CCubicSpline::kSecondDerivative, 1.0, CCubicSpline::kSecondDerivative, 0.0, false);
    ASSERT_TRUE(spline.setPoints(x, y, true));
    const double b = spline.halfSecondDerivativeAt(0);
    const double c = spline.firstDerivativeAt(0);
    EXPECT_TRUE(isNear(b, 0.5, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.evaluate(-2.0), (b * -2.0 + c) * -2.0, kSplineTolerance, kSplineTolerance));
}

TEST(CubicSpline, RefusesInputThatWouldDivideByZero)
{
    struct Case {
        const char* szName;
        std::vector<double> x;
        std::vector<double> y;
    };
    // Each case must be refused; the spline first holds a valid hat (600) so the test shows that
    // refusal also clears it: no nodes, NaN values and out_of_range from the node accessors.
    const double dNan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"no node", {}, {}},
        {"one node", {1.0}, {2.0}},
        {"lengths differ", {0.0, 1.0, 2.0}, {0.0, 1.0}},
        {"equal abscissae", {0.0, 1.0, 1.0, 2.0}, {0.0, 1.0, 2.0, 3.0}},
        {"decreasing abscissae", {0.0, 2.0, 1.0}, {0.0, 1.0, 2.0}},
        {"not a number", {0.0, dNan, 2.0}, {0.0, 1.0, 2.0}},
        {"infinite value", {0.0, 1.0}, {0.0, std::numeric_limits<double>::infinity()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        for (bool bCubic : {true, false}) {
            CCubicSpline spline;
            ASSERT_TRUE(spline.setPoints(kHatX, kHatY, true));
            EXPECT_FALSE(spline.setPoints(c.x, c.y, bCubic));
            EXPECT_EQ(spline.nodeCount(), 0);
            EXPECT_TRUE(std::isnan(spline.evaluate(0.5)));
            EXPECT_THROW((void)spline.firstDerivativeAt(0), std::out_of_range);
        }
    }
}

TEST(CubicSpline, RefusesUnknownEndConditionKind)
{
    CCubicSpline spline;
    // 3 is none of the boundary constants; setBoundary accepts it and setPoints refuses, until
    // reset restores valid ends.
    spline.setBoundary(3, 0.0, CCubicSpline::kSecondDerivative, 0.0, false);
    EXPECT_FALSE(spline.setPoints(kHatX, kHatY, true));
    spline.reset();
    EXPECT_TRUE(spline.setPoints(kHatX, kHatY, true));
}

TEST(CubicSpline, TwoNodesGiveTheStraightLine)
{
    CCubicSpline spline;
    // Two nodes give the line of slope (6 - 2) / (3 - 1) = 2, so the value at 2 is 4 and both node
    // slopes are 2.
    ASSERT_TRUE(spline.setPoints({1.0, 3.0}, {2.0, 6.0}, true));
    EXPECT_TRUE(isNear(spline.evaluate(2.0), 4.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.firstDerivativeAt(0), 2.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(spline.firstDerivativeAt(1), 2.0, kSplineTolerance, kSplineTolerance));
}

TEST(CubicSpline, ResetRestoresNaturalEndsAndDropsNodes)
{
    CCubicSpline spline;
    // The clamped slopes of 5 and the forced extrapolation must be gone after reset; 0.6875 is the
    // natural hat value.
    spline.setBoundary(CCubicSpline::kFirstDerivative, 5.0, CCubicSpline::kFirstDerivative, 5.0, true);
    ASSERT_TRUE(spline.setPoints(kHatX, kHatY, true));
    spline.reset();
    EXPECT_EQ(spline.nodeCount(), 0);
    ASSERT_TRUE(spline.setPoints(kHatX, kHatY, true));
    EXPECT_TRUE(isNear(spline.evaluate(0.5), 0.6875, kSplineTolerance, kSplineTolerance));
}

TEST(BandMatrix, SolvesATridiagonalSystem)
{
    // [4 1 0; 1 4 1; 0 1 4] x = [6 12 14] has the solution (1, 2, 3).
    CBandMatrix matrix(3, 1, 1);
    for (int i = 0; i < 3; ++i) {
        matrix.element(i, i) = 4.0;
        if (i > 0)
            matrix.element(i, i - 1) = 1.0;
        if (i < 2)
            matrix.element(i, i + 1) = 1.0;
    }
    const std::vector<double> x = matrix.solve({6.0, 12.0, 14.0});
    ASSERT_EQ(x.size(), 3u);
    EXPECT_TRUE(isNear(x[0], 1.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(x[1], 2.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(x[2], 3.0, kSplineTolerance, kSplineTolerance));
    // Rows of the same matrix sum to 5, 6 and 5, so this right-hand side has the all-ones
    // solution.
    const std::vector<double> x2 = matrix.solve({5.0, 6.0, 5.0}, true);
    EXPECT_TRUE(isNear(x2[0], 1.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(x2[1], 1.0, kSplineTolerance, kSplineTolerance));
    EXPECT_TRUE(isNear(x2[2], 1.0, kSplineTolerance, kSplineTolerance));
}

TEST(BandMatrix, SolvesAWiderBandedSystem)
{
    // Two bands above, one below; the right-hand side is A times a known vector.
    const int n = 6;
    CBandMatrix matrix(n, 2, 1);
    std::vector<double> xTrue{1.0, -2.0, 0.5, 3.0, -1.0, 2.0};
    for (int i = 0; i < n; ++i) {
        // The diagonal 10 + i outweighs the off-diagonal entries of each row, whose magnitudes sum
        // to at most 4, so the system is well conditioned.
        matrix.element(i, i) = 10.0 + i;
        if (i >= 1)
            matrix.element(i, i - 1) = 1.0 + 0.1 * i;
        if (i + 1 < n)
            matrix.element(i, i + 1) = -2.0;
        if (i + 2 < n)
            matrix.element(i, i + 2) = 0.5;
    }
    std::vector<double> rhs(n, 0.0);
    // Only columns i - 1 to i + 2 lie in the bands, one below and two above, so the product skips
    // the zeros.
    for (int i = 0; i < n; ++i)
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 2); ++j)
            rhs[i] += matrix.element(i, j) * xTrue[j];
    const std::vector<double> x = matrix.solve(rhs);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(isNear(x[i], xTrue[i], kSplineTolerance, kSplineTolerance)) << "row " << i;
}

TEST(BandMatrix, ElementOutsideTheBandsIsAnError)
{
    CBandMatrix matrix(4, 1, 1);
    EXPECT_EQ(matrix.dim(), 4);
    EXPECT_EQ(CBandMatrix().dim(), 0);
    // (0, 2) lies two above with one upper band, (3, 1) two below, (4, 4) beyond dimension 4; a
    // right-hand side of length 2 does not match 4.
    EXPECT_THROW(matrix.element(0, 2), std::out_of_range);
    EXPECT_THROW(matrix.element(3, 1), std::out_of_range);
    EXPECT_THROW(matrix.element(4, 4), std::out_of_range);
    EXPECT_THROW(matrix.solve({1.0, 2.0}), std::invalid_argument);
}
