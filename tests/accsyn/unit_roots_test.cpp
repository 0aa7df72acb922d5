/*
 * Checks the roots of unity used by the FFT, w(k) = cos(2πk/n) + i·sin(2πk/n), against a reference
 * from rootOf. unitRoot computes a single root. It returns exact values at k = 0, and the second
 * half of the circle mirrors the first. UnitRootTable is built by unitRootTableInit and emptied by
 * unitRootTableFree. unitRootAt reads roots from it and reduces an exponent of n or more in place.
 * fftGoodSize returns the smallest length of at least n whose only factors are 2, 3 and 5.
 */
#include "accsyn/internal_error.h"
#include "accsyn/unit_roots.h"

#include "fft_reference.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace accsyn;
using testsupport::isNear;

namespace {

// A root of unity is good to a few units in the last place.
constexpr double kRootTolerance = 4.5e-16;

::testing::AssertionResult rootIs(UnitRoot w, std::int64_t k, int n)
{
    // The tolerance goes in the fourth argument of isNear, with the other tolerance left at zero.
    // A failure names the part, k and n.
    const accsyn_test::LComplex expected = accsyn_test::rootOf(k, n, 1);
    ::testing::AssertionResult re = isNear(w.dRe, static_cast<double>(expected.real()), 0.0, kRootTolerance);
    if (!re)
        return re << " (real part of w(" << k << ") for n = " << n << ")";
    ::testing::AssertionResult im = isNear(w.dIm, static_cast<double>(expected.imag()), 0.0, kRootTolerance);
    if (!im)
        return im << " (imaginary part of w(" << k << ") for n = " << n << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(UnitRootTest, ZeroAndHalfCircleHaveTheirExactValues)
{
    // w(0) must be exactly 1 + 0i for any n, including n = 1.
    for (int n : {1, 2, 7, 1000}) {
        const UnitRoot w = unitRoot(0, n);
        EXPECT_EQ(w.dRe, 1.0);
        EXPECT_EQ(w.dIm, 0.0);
    }
    // At exactly half the circle no reflection applies: the sine of the double nearest π.
    for (int n : {2, 8, 1000, 65536}) {
        const UnitRoot w = unitRoot(n / 2, n);
        EXPECT_EQ(w.dRe, -1.0);
        EXPECT_EQ(w.dIm, 1.2246467991473532e-16);
    }
}

TEST(UnitRootTest, EveryRootMatchesCosineAndSine)
{
    for (int n : {1, 3, 8, 17, 1000}) {
        // k runs from −n to n, so negative exponents and exponents of one whole turn are also
        // checked.
        for (int k = -n; k <= n; ++k)
            EXPECT_TRUE(rootIs(unitRoot(k, n), k, n));
    }
}

TEST(UnitRootTest, SecondHalfMirrorsTheFirst)
{
    const int n = 360;
    for (int k = 1; k < n / 2; ++k) {
        const UnitRoot a = unitRoot(k, n);
        const UnitRoot b = unitRoot(n - k, n);
        // For 0 < k < n/2, w(n−k) must be the exact conjugate of w(k), bit for bit, not just
        // within tolerance.
        EXPECT_EQ(a.dRe, b.dRe);
        EXPECT_EQ(a.dIm, -b.dIm);
    }
}

TEST(UnitRootTableTest, SizesFollowTheBase4DigitsOfTheLength)
{
    struct Case {
        int n;
        int nShift;
        std::size_t nHigh;
    };
    // nShift is the number of base-4 digits of n, vecLow holds 2^nShift entries, and vecHigh holds
    // n / 2^nShift rounded up. Example: 1000 needs five base-4 digits (4^5 = 1024), so vecLow
    // holds 32 and vecHigh holds ceil(1000 / 32) = 32.
    const Case cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 2, 1}, {8, 2, 2}, {15, 2, 4}, {16, 3, 2}, {1000, 5, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        UnitRootTable table;
        unitRootTableInit(c.n, table);
        EXPECT_EQ(table.nLength, c.n);
        EXPECT_EQ(table.nShift, c.nShift);
        EXPECT_EQ(table.nMask, (1 << c.nShift) - 1);
        EXPECT_EQ(table.vecLow.size(), std::size_t{1} << c.nShift);
        EXPECT_EQ(table.vecHigh.size(), c.nHigh);
        // Freeing must release both vectors, and it is the only cleanup the table needs.
        unitRootTableFree(table);
        EXPECT_TRUE(table.vecLow.empty());
        EXPECT_TRUE(table.vecHigh.empty());
    }
}

TEST(UnitRootTableTest, EveryLookupMatchesCosineAndSine)
{
    for (int n : {1, 2, 5, 8, 64, 1000, 4860, 40009}) {
        UnitRootTable table;
        unitRootTableInit(n, table);
        for (int k = 0; k < n; ++k) {
            int nK = k;
            ASSERT_TRUE(rootIs(unitRootAt(table, nK), k, n));
            // An exponent already below n must come back unchanged.
            EXPECT_EQ(nK, k);
        }
    }
}

TEST(UnitRootTableTest, ExponentAtOrAboveTheLengthIsReducedInPlace)
{
    UnitRootTable table;
    unitRootTableInit(8, table);
    struct Case {
        int k;
        int nReduced;
    };
    // Exponents from n up to 2n are reduced modulo n and written back: 11 becomes 3 and 16 becomes
    // 0 for n = 8.
    for (const Case& c : {Case{8, 0}, Case{11, 3}, Case{15, 7}, Case{16, 0}}) {
        SCOPED_TRACE(c.k);
        int nK = c.k;
        const UnitRoot w = unitRootAt(table, nK);
        EXPECT_EQ(nK, c.nReduced);
        EXPECT_TRUE(rootIs(w, c.nReduced, 8));
    }
}

TEST(FftGoodSizeTest, GivesTheSmallestLengthWithFactorsTwoThreeAndFive)
{
    struct Case {
        int n;
        int nGood;
    };
    // Values up to 6, zero and negatives come back unchanged. Examples: 97 becomes 100 = 2²·5² and
    // 101 becomes 108 = 2²·3³. 2125764000 is the largest input accepted.
    const Case cases[] = {{-5, -5},   {0, 0},       {1, 1},       {5, 5},          {6, 6},         {7, 8},
                          {11, 12},   {13, 15},     {17, 18},     {31, 32},        {97, 100},      {100, 100},
                          {101, 108}, {200, 200},   {204, 216},   {1001, 1024},    {4801, 4860},   {20001, 20250},
                          {80016, 81000}, {1 << 30, 1 << 30}, {2125764000, 2125764000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(fftGoodSize(c.n), c.nGood);
    }
}

TEST(FftGoodSizeTest, EveryResultIsMinimal)
{
    // Strips every factor 2, 3 and 5; a result of 1 means no other prime factor remains.
    auto isSmooth = [](int n) {
        for (int p : {2, 3, 5}) {
            while (n % p == 0)
                n /= p;
        }
        return n == 1;
    };
    // The scan starts after 6, since values up to 6 are returned as they are.
    int nPrevious = 6;
    for (int n = 7; n <= 5000; ++n) {
        const int nGood = fftGoodSize(n);
        ASSERT_GE(nGood, n);
        ASSERT_TRUE(isSmooth(nGood)) << n;
        if (isSmooth(n)) {
            ASSERT_EQ(nGood, n);
        }
        // Together the checks pin down the minimum. If m is the next smooth length at or above n,
        // then fftGoodSize(m) = m, so the non-decreasing order keeps fftGoodSize(n) ≤ m. Being
        // smooth and at least n, it can't be below m.
        ASSERT_GE(nGood, nPrevious);
        nPrevious = nGood;
    }
}

TEST(FftGoodSizeTest, LengthBeyondTheLargestIntResultIsRefused)
{
    // The void cast drops the result. 2125764001 is one past the largest accepted input, and
    // 2147483647 is the largest int.
    EXPECT_THROW((void)fftGoodSize(2125764001), InternalError);
    EXPECT_THROW((void)fftGoodSize(2147483647), InternalError);
}
