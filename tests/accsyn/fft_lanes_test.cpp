/*
 * Checks that the four-lane path gives exactly the same values as one lane at a time. The real
 * forward and backward transforms are checked over lengths that reach every pass kind, with runs
 * of positions shorter than, equal to and longer than four. The complex forward transform is
 * checked the same way. For lengths short enough to sum directly, it also bounds the real forward
 * error against the exact sums. The lanes switch, the prime limit and the cached plan are global,
 * so the fixture resets all three around every test.
 */
#include "accsyn/fft.h"
#include "accsyn/fft_complex.h"
#include "accsyn/fft_lanes.h"
#include "fft_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace accsyn;

// A named inline namespace, so these helpers' linkage names stay apart from other test files'
// helpers.
inline namespace fft_lanes_test {

// The four-lane path switched back on, the default prime limit and no plan after every test.
class FourLanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fftSetPrimeLimit(-1);
        // fftPlan(0) drops any cached plan, so each test plans its lengths afresh.
        fftPlan(0);
    }
    void TearDown() override
    {
        // Each withFourLanes call leaves the switch as it set it, so the next test would otherwise
        // start with the path off.
        lanes::setFourLanesEnabled(true);
        fftSetPrimeLimit(-1);
        fftPlan(0);
    }
};

// The positions where a and b differ (as values: 0 and -0 agree), so that a failure names them.
::testing::AssertionResult sameValues(const std::vector<double>& a, const std::vector<double>& b)
{
    int nDiffering = 0;
    std::size_t nFirst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The post-increment makes only the first difference record its index, while every
        // difference is still counted. b is read up to a's size.
        if (a[i] != b[i] && nDiffering++ == 0)
            nFirst = i;
    }
    if (nDiffering == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nDiffering << " values differ, the first at " << nFirst << ": "
                                         << a[nFirst] << " against " << b[nFirst];
}

template <class Transform>
std::vector<double> withFourLanes(bool bEnabled, std::vector<double> x, Transform transform)
{
    lanes::setFourLanesEnabled(bEnabled);
    transform(x.data());
    return x;
}

struct LengthCase {
    const char* name;
    int n;
};

// Lengths that take every pass with runs of positions shorter than, equal to and longer than
// four, and every remainder of a run modulo four.
const LengthCase kRealLengths[] = {
    {"2^12, fours only", 4096},
    {"2^5, a column of four in two groups", 32},
    {"2^6, a column of four in four groups", 64},
    {"2^7", 128},
    {"2^15, a two and fours", 32768},
    {"2^17", 131072},
    {"2^6·5^4", 40000},
    {"2^2·3^4·5^3", 40500},
    {"3^7, odd columns of radix 3", 2187},
    {"5^5", 3125},
    {"4·7·11·13", 4004},
    {"2·3·5·7·11·13", 30030},
    {"17·19·4, generic radix", 1292},
    {"prime 1009, Bluestein", 1009},
    {"8·101, Bluestein after fours", 808},
    {"2·40009, Bluestein", 80018},
    {"2·5", 10},
    {"4·3^2", 36},
    {"8·3^2", 72},
    {"16·3^2", 144},
    {"32·3^2", 288},
};

} // namespace

TEST_F(FourLanesTest, RealTransformGivesTheSameValuesAsOneLaneAtATime)
{
    std::vector<LengthCase> vecCases(std::begin(kRealLengths), std::end(kRealLengths));
    for (int n = 1; n <= 16; ++n)
        vecCases.push_back({"small", n});
    for (const LengthCase& c : vecCases) {
        SCOPED_TRACE(::testing::Message() << c.name << " (n = " << c.n << ")");
        const std::vector<double> x = accsyn_test::randomSamples(static_cast<std::size_t>(c.n), 17);
        const auto forward = [&](double* p) { fftForward(c.n, p); };
        const auto backward = [&](double* p) { fftBackward(c.n, p); };

        const std::vector<double> spectrum = withFourLanes(true, x, forward);
        EXPECT_TRUE(sameValues(spectrum, withFourLanes(false, x, forward)));
        // Both backward runs start from the four-lane spectrum, so any difference comes from the
        // backward path alone.
        EXPECT_TRUE(sameValues(withFourLanes(true, spectrum, backward), withFourLanes(false, spectrum, backward)));
    }
}

// Within 1e-14 of the largest coefficient of the exact sums, for lengths short enough to sum.
TEST_F(FourLanesTest, RealTransformIsWithinOneTenTrillionthOfTheDirectSums)
{
    std::vector<LengthCase> vecCases;
    for (const LengthCase& c : kRealLengths) {
        // Direct sums cost n² operations, so only the lengths up to 4096 are summed.
        if (c.n <= 4096)
            vecCases.push_back(c);
    }
    for (int n = 1; n <= 16; ++n)
        vecCases.push_back({"small", n});
    for (const LengthCase& c : vecCases) {
        SCOPED_TRACE(::testing::Message() << c.name << " (n = " << c.n << ")");
        std::vector<double> x = accsyn_test::randomSamples(static_cast<std::size_t>(c.n), 5);
        const std::vector<long double> expected = accsyn_test::directCoefficients(x);
        fftForward(c.n, x.data());
        const long double dScale = accsyn_test::maxAbs(expected);
        long double dWorst = 0.0L;
        for (std::size_t i = 0; i < x.size(); ++i)
            dWorst = std::max(dWorst, std::fabs(x[i] - expected[i]));
        // The bound is scaled by the largest exact coefficient, so it does not tighten where
        // single coefficients are near zero.
        EXPECT_LE(dWorst, 1e-14L * dScale);
    }
}

TEST_F(FourLanesTest, ComplexTransformGivesTheSameValuesAsOneLaneAtATime)
{
    // 6^5 and 5^6 take runs of positions that are not a multiple of four.
    for (int m : {8, 12, 30, 64, 1000, 4096, 7776, 15625, 81000}) {
        SCOPED_TRACE(::testing::Message() << "m = " << m);
        std::vector<int> factors;
        complexFactorize(m, factors);
        std::vector<double> table;
        std::vector<int> scratch;
        complexTwiddles(m, factors, table, scratch);
        const std::vector<double> z = accsyn_test::randomSamples(2 * static_cast<std::size_t>(m), 3);
        const auto transform = [&](double* p) {
            std::vector<double> other(z.size());
            double* a = p;
            double* b = other.data();
            complexForward(m, factors, table.data(), a, b);
            // complexForward may leave the result in the other array; copying it back makes the
            // returned vector hold the result either way.
            if (a != p)
                std::copy(a, a + z.size(), p);
        };
        EXPECT_TRUE(sameValues(withFourLanes(true, z, transform), withFourLanes(false, z, transform)));
    }
}
