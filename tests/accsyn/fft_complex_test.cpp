/*
 * Tests the mixed-radix complex FFT in the order it must be called. complexFactorize splits a
 * length into a radix list, complexTwiddles builds the root table for that same list, and
 * complexForward runs one pass per radix. complexForward moves the data back and forth between two
 * arrays and exchanges the caller's two pointers as it goes, so the result is always read through
 * the first. Lists longer than sixteen places are refused when factorizing. A radix above six is
 * accepted while factorizing and building the table, and only stops the transform.
 */
#include "accsyn/fft_complex.h"
#include "accsyn/internal_error.h"

#include "fft_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace accsyn;
using accsyn_test::kFftTolerance;
using accsyn_test::LComplex;
using accsyn_test::matchesWithin;

namespace {

std::vector<double> randomComplex(int m, std::uint64_t uSeed)
{
    return accsyn_test::randomSamples(2 * static_cast<std::size_t>(m), uSeed);
}

std::vector<LComplex> toComplex(const std::vector<double>& v)
{
    std::vector<LComplex> z(v.size() / 2);
    for (std::size_t j = 0; j < z.size(); ++j)
        z[j] = LComplex(v[2 * j], v[2 * j + 1]);
    return z;
}

std::vector<long double> toDoubles(const std::vector<LComplex>& z)
{
    std::vector<long double> v;
    for (const LComplex& c : z) {
        v.push_back(c.real());
        v.push_back(c.imag());
    }
    return v;
}

} // namespace

TEST(ComplexFftTest, FactorListsPreferFoursAndSixes)
{
    struct Case {
        int m;
        std::vector<int> vecFactors;
    };
    // A lone 2 leads, fours come next, then threes and fives, and sixes close the list. 36 gives
    // 4, 3, 3 rather than 6, 6. A prime above six such as 7 stays as one factor.
    const Case cases[] = {{2, {2}},          {6, {6}},          {32, {2, 4, 4}},    {36, {4, 3, 3}},
                          {60, {4, 3, 5}},   {72, {4, 3, 6}},   {90, {3, 5, 6}},    {96, {4, 4, 6}},
                          {120, {4, 5, 6}},  {200, {2, 4, 5, 5}}, {216, {4, 3, 3, 6}}, {7, {7}},
                          {14, {2, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        std::vector<int> factors;
        complexFactorize(c.m, factors);
        EXPECT_EQ(factors, c.vecFactors);
    }
}

TEST(ComplexFftTest, FactorListBeyondSixteenPlacesIsRefused)
{
    std::vector<int> factors;
    // 2^30 = 2 · 4^14: one 2 and fourteen 4s, fifteen places in all.
    complexFactorize(1 << 30, factors); // 2 and fourteen 4s
    EXPECT_EQ(factors.size(), 15u);
    // 3^16 · 5 has no factor of 2 to form fours or sixes, so it needs seventeen places and is
    // refused.
    EXPECT_THROW(complexFactorize(3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 5, factors), InternalError);
}

TEST(ComplexFftTest, TransformMatchesTheDirectSum)
{
    for (int m : {1, 2, 3, 4, 5, 6, 8, 12, 18, 24, 30, 36, 50, 60, 72, 90, 96, 120, 200, 216, 1000, 1296}) {
        SCOPED_TRACE(m);
        std::vector<int> factors;
        complexFactorize(m, factors);
        std::vector<double> table;
        std::vector<int> scratch;
        complexTwiddles(m, factors, table, scratch);
        const std::vector<double> input = randomComplex(m, static_cast<std::uint64_t>(m));
        std::vector<double> a = input;
        std::vector<double> b(a.size());
        double* pa = a.data();
        double* pb = b.data();
        // pa may now point into b; the comparison reads through pa, wherever the last pass wrote.
        complexForward(m, factors, table.data(), pa, pb);
        const std::vector<long double> expected = toDoubles(accsyn_test::directDft(toComplex(input), -1));
        EXPECT_TRUE(matchesWithin(pa, expected, kFftTolerance));
    }
}

TEST(ComplexFftTest, ArraysAreFoundExchangedAfterAnOddNumberOfPasses)
{
    struct Case {
        int m;
        bool bExchanged;
    };
    // 32 (2, 4, 4) and 36 (4, 3, 3) take three passes and end exchanged. 200 and 216 take four and
    // end where they began.
    for (const Case& c : {Case{32, true}, Case{36, true}, Case{200, false}, Case{216, false}}) {
        SCOPED_TRACE(c.m);
        std::vector<int> factors;
        complexFactorize(c.m, factors);
        std::vector<double> table;
        std::vector<int> scratch;
        complexTwiddles(c.m, factors, table, scratch);
        std::vector<double> a = randomComplex(c.m, 3);
        std::vector<double> b(a.size());
        double* pa = a.data();
        double* pb = b.data();
        complexForward(c.m, factors, table.data(), pa, pb);
        EXPECT_EQ(pa, c.bExchanged ? b.data() : a.data());
        EXPECT_EQ(pb, c.bExchanged ? a.data() : b.data());
    }
}

TEST(ComplexFftTest, FactorAboveSixStopsTheTransform)
{
    std::vector<int> factors;
    complexFactorize(7, factors);
    std::vector<double> table;
    std::vector<int> scratch;
    // The table for 7 is built without complaint; only the transform meets the radix-7 pass.
    complexTwiddles(7, factors, table, scratch);
    std::vector<double> a(14, 1.0);
    std::vector<double> b(14);
    double* pa = a.data();
    double* pb = b.data();
    try {
        complexForward(7, factors, table.data(), pa, pb);
        FAIL() << "no exception";
    } catch (const InternalError& e) {
        EXPECT_EQ(std::string(e.what()), "IP > 6");
    }
}

TEST(ComplexFftTest, TwiddleBlocksStartWithOneAndHoldTheirRoots)
{
    const int m = 60; // 4, 3, 5
    std::vector<int> factors;
    complexFactorize(m, factors);
    std::vector<double> table;
    std::vector<int> scratch;
    complexTwiddles(m, factors, table, scratch);
    // Factor 4: l1 = 1, ido = 15; factor 3: l1 = 4, ido = 5; factor 5 owns no region.
    std::size_t nEntry = 0;
    int l1 = 1;
    // Each factor but the last owns (ip − 1) · ido entries, one per nonzero u and each i.
    for (std::size_t s = 0; s + 1 < factors.size(); ++s) {
        const int ip = factors[s];
        const int ido = m / (l1 * ip);
        for (int u = 1; u < ip; ++u)
            for (int i = 0; i < ido; ++i, ++nEntry) {
                // The entry for u and i is the root of unity of order m raised to u · l1 · i, with
                // sign +1.
                const LComplex w = accsyn_test::rootOf(static_cast<std::int64_t>(u) * l1 * i, m, 1);
                EXPECT_NEAR(table[2 * nEntry], static_cast<double>(w.real()), 1e-15) << "entry " << nEntry;
                EXPECT_NEAR(table[2 * nEntry + 1], static_cast<double>(w.imag()), 1e-15) << "entry " << nEntry;
            }
        l1 *= ip;
    }
    // (4 − 1) · 15 from the factor 4 plus (3 − 1) · 5 from the factor 3 gives 55 entries.
    EXPECT_EQ(nEntry, 3u * 15 + 2u * 5);
}
