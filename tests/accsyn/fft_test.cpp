/*
 * Tests the real FFT: fftForward checked against direct long-double sums, fftBackward as its exact
 * inverse, the cached plan, the prime limit that picks between Bluestein's algorithm and the
 * generic pass, and factorization. Forward output follows the layout of directCoefficients: the
 * mean first, then cosine and sine pairs scaled by 2/n, and for even n the Nyquist term last. A
 * forward transform followed by a backward one must give back the input with no extra scaling. The
 * fixture clears the limit and the plan before and after each test, because both persist between
 * calls.
 */
#include "accsyn/fft.h"
#include "accsyn/internal_error.h"

#include "fft_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace accsyn;
using accsyn_test::kFftTolerance;
using accsyn_test::matchesWithin;

inline namespace fft_test {

// Restores the default prime limit and drops the cached plan around every test, so that no
// test depends on what another left behind.
class RealFftTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // -1 restores the default limit, which reads back as 101, and fftPlan(0) drops the current
        // plan.
        fftSetPrimeLimit(-1);
        fftPlan(0);
    }
    void TearDown() override
    {
        fftSetPrimeLimit(-1);
        fftPlan(0);
    }
};

::testing::AssertionResult forwardMatchesDirectSums(int n, std::uint64_t uSeed)
{
    std::vector<double> x = accsyn_test::randomSamples(static_cast<std::size_t>(n), uSeed);
    const std::vector<long double> expected = accsyn_test::directCoefficients(x);
    // The transform works in place, overwriting the samples with coefficients.
    fftForward(n, x.data());
    return matchesWithin(x.data(), expected, kFftTolerance) << " (n = " << n << ")";
}

// For lengths too long for a full direct evaluation: a handful of coefficients by direct
// sums, judged against the scale of single random coefficients (about 2/√n), and the round
// trip.
void expectSampledBinsAndRoundTrip(int n, std::uint64_t uSeed)
{
    const std::vector<double> original = accsyn_test::randomSamples(static_cast<std::size_t>(n), uSeed);
    std::vector<double> x = original;
    fftForward(n, x.data());
    // Direct sums over many random samples have magnitudes near 2/√n; for n = 10403 that is about
    // 0.0196, a fairer scale than the largest bin.
    const long double dScale = 2.0L / std::sqrt(static_cast<long double>(n));
    // Position 0 is the mean and 1 is a cosine term; n-1 is the Nyquist term for even n and a sine
    // term for odd n. n/3 falls on either kind.
    for (std::int64_t nPos : {std::int64_t{0}, std::int64_t{1}, std::int64_t{n / 3}, std::int64_t{n - 1}}) {
        const long double dExpected = accsyn_test::directCoefficientAt(original, nPos);
        EXPECT_LE(std::fabs(x[static_cast<std::size_t>(nPos)] - dExpected), kFftTolerance * dScale)
            << "n = " << n << ", coefficient " << nPos;
    }
    // The round trip is judged on the whole array, so every sample is covered even though only
    // four bins are summed directly.
    fftBackward(n, x.data());
    EXPECT_TRUE(matchesWithin(x.data(), original, kFftTolerance)) << "n = " << n;
}

::testing::AssertionResult roundTripRestores(int n, std::uint64_t uSeed)
{
    const std::vector<double> original = accsyn_test::randomSamples(static_cast<std::size_t>(n), uSeed);
    std::vector<double> x = original;
    fftForward(n, x.data());
    fftBackward(n, x.data());
    return matchesWithin(x.data(), original, kFftTolerance) << " (n = " << n << ")";
}

} // namespace

TEST_F(RealFftTest, ForwardMatchesDirectSumsForEveryLengthUpTo300)
{
    // With the default limit, lengths with prime factors from 101 to 293 go through Bluestein's
    // algorithm and smaller ones through the passes. Separate seeds keep the two checks on
    // different data.
    for (int n = 2; n <= 300; ++n) {
        EXPECT_TRUE(forwardMatchesDirectSums(n, static_cast<std::uint64_t>(n)));
        EXPECT_TRUE(roundTripRestores(n, static_cast<std::uint64_t>(n) + 1000));
    }
}

TEST_F(RealFftTest, ForwardMatchesDirectSumsForGoodLengthsUpTo3000)
{
    // Steps from one good size to the next by asking for the good size at or after n+1.
    for (int n = fftGoodSize(7); n <= 3000; n = fftGoodSize(n + 1)) {
        EXPECT_TRUE(forwardMatchesDirectSums(n, static_cast<std::uint64_t>(n)));
    }
}

TEST_F(RealFftTest, ForwardMatchesDirectSumsForPrimesAndMixedLengths)
{
    // 17, 19: generic pass; 101, 103: Bluestein's algorithm alone; 202: Bluestein after a
    // radix pass; 289: a repeated generic factor; 2310: every dedicated odd radix.
    for (int n : {17, 19, 101, 103, 202, 289, 2310}) {
        EXPECT_TRUE(forwardMatchesDirectSums(n, 7));
        EXPECT_TRUE(roundTripRestores(n, 8));
    }
    // Two different Bluestein factors, and a shared plan for a repeated one with ido > 1.
    for (int n : {101 * 103, 3 * 101 * 101})
        expectSampledBinsAndRoundTrip(n, 9);
}

TEST_F(RealFftTest, BluesteinFactorsGiveTheDirectSumsWhenThePrimeLimitIsLowered)
{
    // With the limit at 17, 289 = 17·17 (a shared plan and ido > 1), 3·17·19 and 4·17 run every
    // factor of 17 and above through Bluestein's algorithm.
    fftSetPrimeLimit(17);
    // 2·17·17·5 = 2890 combines a radix-2 pass, a shared Bluestein plan and a small dedicated
    // radix.
    for (int n : {17, 19, 289, 3 * 17 * 19, 4 * 17, 2 * 17 * 17 * 5}) {
        EXPECT_TRUE(forwardMatchesDirectSums(n, 11));
        EXPECT_TRUE(roundTripRestores(n, 12));
    }
}

TEST_F(RealFftTest, GenericPassServesLargePrimesWhenBluesteinIsSwitchedOff)
{
    // Limit 0 reads back as the largest int, so no factor reaches it and every prime goes to the
    // generic pass.
    fftSetPrimeLimit(0);
    for (int n : {101, 202, 2 * 103}) {
        EXPECT_TRUE(forwardMatchesDirectSums(n, 13));
        EXPECT_TRUE(roundTripRestores(n, 14));
        // This assert first confirms that the inspected plan belongs to n, so the null checks
        // below describe this length.
        ASSERT_EQ(fftCurrentPlan().nLength, n);
        for (const auto& pBluestein : fftCurrentPlan().vecBluestein)
            EXPECT_EQ(pBluestein, nullptr);
    }
}

TEST_F(RealFftTest, GenericPassAgreesWithBluesteinForAPrimeWhoseRootIndicesLeaveInt)
{
    // 92683 is the smallest prime whose products q·j of the generic pass (up to 46341²) pass
    // the largest int.
    const int n = 92683;
    const std::vector<double> original = accsyn_test::randomSamples(static_cast<std::size_t>(n), 15);
    std::vector<double> viaBluestein = original;
    fftForward(n, viaBluestein.data());
    // Under the default limit this prime uses Bluestein, and that result serves as the expected
    // values for the generic pass below.
    ASSERT_NE(fftCurrentPlan().vecBluestein[0], nullptr);

    fftSetPrimeLimit(0);
    // A new limit acts only when a plan is built, and the same length would reuse the cached plan,
    // so the plan is dropped first.
    fftPlan(0);
    std::vector<double> x = original;
    fftForward(n, x.data());
    ASSERT_EQ(fftCurrentPlan().vecBluestein[0], nullptr);
    EXPECT_TRUE(matchesWithin(x.data(), viaBluestein, kFftTolerance));
    fftBackward(n, x.data());
    EXPECT_TRUE(matchesWithin(x.data(), original, kFftTolerance));
}

TEST_F(RealFftTest, RoundTripAndSampledBinsHoldForGoodLengthsUpTo100000)
{
    // Full direct sums would cost n² here, so only sampled bins and the round trip are checked.
    for (int n = fftGoodSize(3001); n <= 100000; n = fftGoodSize(n + 1))
        expectSampledBinsAndRoundTrip(n, static_cast<std::uint64_t>(n));
}

TEST_F(RealFftTest, BasisRecordsGiveSingleCoefficients)
{
    struct Case {
        const char* szName;
        int nLength;
    };
    const Case cases[] = {{"shortest odd with a pair", 3}, {"radix 4", 4}, {"radix 5", 5}, {"radix 2 and 4", 8},
                          {"generic", 17}, {"Bluestein", 101}, {"Bluestein after radix 2", 202},
                          {"good length", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int n = c.nLength;
        const double dStep = 2.0 * std::numbers::pi / n;
        // x is taken by value, so each call transforms a copy and the outer x can be refilled for
        // the next pattern.
        auto expectOnly = [&](std::vector<double> x, int nPos, double dValue) {
            std::vector<long double> expected(static_cast<std::size_t>(n), 0.0L);
            expected[static_cast<std::size_t>(nPos)] = dValue;
            fftForward(n, x.data());
            EXPECT_TRUE(matchesWithin(x.data(), expected, kFftTolerance)) << "n = " << n << ", position " << nPos;
        };
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j)
            x[static_cast<std::size_t>(j)] = 2.5;
        expectOnly(x, 0, 2.5);
        for (int j = 0; j < n; ++j)
            x[static_cast<std::size_t>(j)] = std::cos(dStep * j);
        expectOnly(x, 1, 1.0);
        for (int j = 0; j < n; ++j)
            x[static_cast<std::size_t>(j)] = std::sin(dStep * j);
        expectOnly(x, 2, 1.0);
        // A phase shift shows as ak = d·cos φ and bk = -d·sin φ.
        for (int j = 0; j < n; ++j)
            x[static_cast<std::size_t>(j)] = 3.0 * std::cos(dStep * j + 0.5);
        std::vector<double> shifted = x;
        fftForward(n, shifted.data());
        // Here a1 = 3·cos 0.5 ≈ 2.633 and b1 = -3·sin 0.5 ≈ -1.438; the absolute bound of 1e-12
        // fits since all magnitudes are near 3.
        EXPECT_NEAR(shifted[1], 3.0 * std::cos(0.5), 1e-12);
        EXPECT_NEAR(shifted[2], -3.0 * std::sin(0.5), 1e-12);
        if (n % 2 == 0) {
            for (int j = 0; j < n; ++j)
                x[static_cast<std::size_t>(j)] = j % 2 == 0 ? 1.0 : -1.0;
            // Alternating ±1 sums to n·1 against the Nyquist root and is divided by n, not 2n,
            // giving 1 at the last position.
            expectOnly(x, n - 1, 1.0);
        }
    }
}

TEST_F(RealFftTest, LengthTwoGivesMeanAndHalfDifference)
{
    double x[2] = {3.0, 1.0};
    // Mean (3+1)/2 = 2 and Nyquist term (3-1)/2 = 1; the backward transform rebuilds 3 and 1
    // exactly.
    fftForward(2, x);
    EXPECT_DOUBLE_EQ(x[0], 2.0);
    EXPECT_DOUBLE_EQ(x[1], 1.0);
    fftBackward(2, x);
    EXPECT_DOUBLE_EQ(x[0], 3.0);
    EXPECT_DOUBLE_EQ(x[1], 1.0);
}

TEST_F(RealFftTest, LengthOneOrLessLeavesDataAndPlanAlone)
{
    fftPlan(64);
    const long nBuilds = fftPlanBuildCount();
    double x[1] = {4.25};
    // Lengths 1, 0 and negative are no-ops: no data change and no rebuild.
    for (int n : {1, 0, -3}) {
        fftForward(n, x);
        fftBackward(n, x);
    }
    EXPECT_EQ(x[0], 4.25);
    EXPECT_EQ(fftCurrentPlan().nLength, 64);
    EXPECT_EQ(fftPlanBuildCount(), nBuilds);
}

TEST_F(RealFftTest, PlanIsBuiltOnceAndReplacedByANewLength)
{
    fftPlan(64);
    const long nBuilds = fftPlanBuildCount();
    // plan is a reference to the cached plan, so its fields are read again after the calls below.
    const RealFftPlan& plan = fftCurrentPlan();
    const double* pTwiddles = plan.vecTwiddles.data();

    fftPlan(64);
    std::vector<double> x = accsyn_test::randomSamples(64, 1);
    fftForward(64, x.data());
    fftBackward(64, x.data());
    EXPECT_EQ(fftPlanBuildCount(), nBuilds);
    // An unchanged twiddle pointer shows that neither the repeated fftPlan(64) nor the transforms
    // rebuilt or reallocated the plan.
    EXPECT_EQ(fftCurrentPlan().vecTwiddles.data(), pTwiddles);

    std::vector<double> y = accsyn_test::randomSamples(202, 2);
    fftForward(202, y.data());
    EXPECT_EQ(fftPlanBuildCount(), nBuilds + 1);
    EXPECT_EQ(fftCurrentPlan().nLength, 202);
    // The Bluestein list has one slot per factor, null for the passed radix 2 and filled for 101.
    EXPECT_EQ(fftCurrentPlan().vecFactors, (std::vector<int>{2, 101}));
    ASSERT_EQ(fftCurrentPlan().vecBluestein.size(), 2u);
    EXPECT_EQ(fftCurrentPlan().vecBluestein[0], nullptr);
    EXPECT_NE(fftCurrentPlan().vecBluestein[1], nullptr);
}

TEST_F(RealFftTest, PlanZeroReleasesEverything)
{
    fftPlan(202);
    // Holding only a weak_ptr lets the test see whether the plan still keeps the Bluestein plan
    // alive.
    std::weak_ptr<BluesteinPlan> wpBluestein = fftCurrentPlan().vecBluestein[1];
    ASSERT_FALSE(wpBluestein.expired());

    fftPlan(0);
    const RealFftPlan& plan = fftCurrentPlan();
    EXPECT_EQ(plan.nLength, 0);
    EXPECT_TRUE(plan.vecFactors.empty());
    EXPECT_TRUE(plan.vecTwiddles.empty());
    EXPECT_TRUE(plan.vecWork.empty());
    EXPECT_TRUE(plan.vecBluestein.empty());
    // Expiry shows that fftPlan(0) released the last owner of the Bluestein plan.
    EXPECT_TRUE(wpBluestein.expired());
}

TEST_F(RealFftTest, EqualLargeNeighboursShareOneBluesteinPlan)
{
    fftSetPrimeLimit(17);
    fftPlan(2 * 17 * 17);
    const RealFftPlan& plan = fftCurrentPlan();
    ASSERT_EQ(plan.vecFactors, (std::vector<int>{2, 17, 17}));
    EXPECT_EQ(plan.vecBluestein[0], nullptr);
    ASSERT_NE(plan.vecBluestein[1], nullptr);
    // Both 17 slots point to one BluesteinPlan object, so a repeated factor is planned once.
    EXPECT_EQ(plan.vecBluestein[1], plan.vecBluestein[2]);
}

TEST_F(RealFftTest, PrimeLimitIsClampedSwitchedOffAndRestored)
{
    struct Case {
        const char* szName;
        int nSet;
        int nExpected;
    };
    // Values below 17 are clamped to 17, 0 switches Bluestein off as the largest int, and -1
    // restores 101.
    const Case cases[] = {{"above the floor", 200, 200}, {"below the floor", 5, 17}, {"the floor", 17, 17},
                          {"off", 0, 2147483647}, {"restored", -1, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        fftSetPrimeLimit(c.nSet);
        EXPECT_EQ(fftPrimeLimit(), c.nExpected);
    }
}

TEST_F(RealFftTest, PrimeLimitTakesEffectAtTheNextPlan)
{
    fftPlan(289);
    fftSetPrimeLimit(17);
    // Changing the limit leaves the existing plan untouched.
    EXPECT_EQ(fftCurrentPlan().vecBluestein[0], nullptr);
    fftPlan(0);
    fftPlan(289);
    EXPECT_NE(fftCurrentPlan().vecBluestein[0], nullptr);
}

TEST_F(RealFftTest, FactorListsFollowThePlanOrder)
{
    struct Case {
        int n;
        std::vector<int> vecFactors;
    };
    // Fours are taken before twos, and a lone remaining 2 goes first: 8 gives {2,4} and 128 gives
    // {2,4,4,4}. 2·3^15 reaches exactly sixteen factors.
    const Case cases[] = {{2, {2}},
                          {8, {2, 4}},
                          {12, {4, 3}},
                          {30, {2, 3, 5}},
                          {64, {4, 4, 4}},
                          {98, {2, 7, 7}},
                          {101, {101}},
                          {128, {2, 4, 4, 4}},
                          {202, {2, 101}},
                          {289, {17, 17}},
                          {2310, {2, 3, 5, 7, 11}},
                          {10403, {101, 103}},
                          {2 * 14348907, {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<int> factors;
        fftFactorize(c.n, factors);
        EXPECT_EQ(factors, c.vecFactors);
    }
}

TEST_F(RealFftTest, LengthsWithMoreThanSixteenFactorsAreRefused)
{
    constexpr int nSmallest = 2 * 43046721; // 2·3^16, seventeen factors
    std::vector<int> factors;
    EXPECT_THROW(fftFactorize(nSmallest, factors), InternalError);
    // 65536·3^9 is 4^8·3^9, also seventeen factors.
    EXPECT_THROW(fftFactorize(65536 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3, factors), InternalError);

    fftPlan(64);
    // A refused length leaves no plan at all, rather than keeping the earlier one for 64.
    EXPECT_THROW(fftPlan(nSmallest), InternalError);
    EXPECT_EQ(fftCurrentPlan().nLength, 0);
    EXPECT_TRUE(fftCurrentPlan().vecTwiddles.empty());
}
