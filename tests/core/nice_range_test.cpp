#include "core/nice_range.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

using testsupport::isNear;

// Steps and bounds of a few decimal digits: agreement to rounding.
constexpr double kNiceRangeTolerance = 1e-12;

inline namespace nice_range_test {

class NiceRangeTest : public ::testing::Test {
protected:
    void SetUp() override { CNiceRange::clearCache(); }
    void TearDown() override { CNiceRange::clearCache(); }
};

} // namespace

TEST_F(NiceRangeTest, RoundsDataRangesToNiceSteps)
{
    struct Case {
        const char* szName;
        double lo, hi;
        double dExpectedLo, dExpectedHi;
        int nExpectedTicks;
    };
    const Case cases[] = {
        {"upper end shrunk from 10 to 9", 0.3, 8.7, 0.0, 9.0, 9},
        {"negative lower end, upper shrunk from 9", -0.3, 5.0, -1.0, 5.0, 6},
        {"step 20 for [0, 100]", 0.0, 100.0, 0.0, 100.0, 5},
        {"small values, eight steps of 0.001", 0.0012, 0.0087, 0.001, 0.009, 8},
        {"wholly negative", -47.0, -3.0, -50.0, 0.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        double lo = c.lo;
        double hi = c.hi;
        CNiceRange::roundRange(lo, hi, 1.05);
        EXPECT_TRUE(isNear(lo, c.dExpectedLo, kNiceRangeTolerance, kNiceRangeTolerance));
        EXPECT_TRUE(isNear(hi, c.dExpectedHi, kNiceRangeTolerance, kNiceRangeTolerance));
        EXPECT_EQ(CNiceRange::tickCount(lo, hi), c.nExpectedTicks);
    }
}

// Ten steps from the rounded-down lower end can end below the data: the upper end then takes
// the steps it lacks. Ranges the ten steps hold are rounded as before (the table above).
TEST_F(NiceRangeTest, RoundedRangeReachesTheTopOfTheData)
{
    struct ReachCase {
        const char* szName;
        double lo, hi;
        double dExpectedLo, dExpectedHi;
        int nExpectedTicks;
    };
    const ReachCase cases[] = {
        {"spectrum from 48.93 to 142.72: 40 + 10 x 10 ends at 140", 48.93, 142.72, 40.0, 150.0, 11},
        {"4.889 to 14.241: 4 + 10 x 1 ends at 14", 4.889, 14.241, 4.0, 15.0, 11},
        {"small values: 0.006 + 10 x 0.002 ends at 0.026", 0.00766, 0.02618, 0.006, 0.028, 11},
        {"boundary: ten steps end exactly at the top", 45.0, 140.0, 40.0, 140.0, 10},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.szName);
        double lo = c.lo;
        double hi = c.hi;
        CNiceRange::roundRange(lo, hi, 1.05);
        EXPECT_TRUE(isNear(lo, c.dExpectedLo, kNiceRangeTolerance, kNiceRangeTolerance));
        EXPECT_TRUE(isNear(hi, c.dExpectedHi, kNiceRangeTolerance, kNiceRangeTolerance));
        EXPECT_EQ(CNiceRange::tickCount(lo, hi), c.nExpectedTicks);

        auto fLo = static_cast<float>(c.lo);
        auto fHi = static_cast<float>(c.hi);
        CNiceRange::roundRange(fLo, fHi, 1.05);
        EXPECT_LE(fLo, static_cast<float>(c.lo));
        EXPECT_GE(fHi, static_cast<float>(c.hi));
        EXPECT_EQ(fHi, static_cast<float>(c.dExpectedHi));
    }
}

// A seeded table of data ranges of every size and sign, linear and spread over decades as a
// logarithmic axis shows them: every rounded range, in both forms, holds its data range, to the
// rounding of the ends' floats (an end that lies on a step within it is on that step).
TEST_F(NiceRangeTest, EveryRoundedRangeHoldsItsDataRange)
{
    // Two units of FLT_EPSILON relative to the end.
    const auto holdsBelow = [](double dRounded, double dData) {
        return dRounded <= dData + 2.0 * FLT_EPSILON * std::fabs(dData);
    };
    const auto holdsAbove = [](double dRounded, double dData) {
        return dRounded >= dData - 2.0 * FLT_EPSILON * std::fabs(dData);
    };
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kRangeCount = 60000;
    int nWidened = 0;
    for (int i = 0; i < kRangeCount; ++i) {
        double dLo = 0.0;
        double dHi = 0.0;
        if (i % 2 == 0) {
            // Linear: a lower end of -1e4 .. 1e4 (of any magnitude from 1e-6) and a width of
            // 1e-6 to 1e4 times its scale.
            const double dScale = std::pow(10.0, -6.0 + 10.0 * unit(random));
            dLo = (2.0 * unit(random) - 1.0) * dScale;
            dHi = dLo + dScale * std::pow(10.0, -6.0 + 6.5 * unit(random));
        } else {
            // Logarithmic: a positive range of up to eight decades.
            dLo = std::pow(10.0, -6.0 + 10.0 * unit(random));
            dHi = dLo * std::pow(10.0, 8.0 * unit(random));
        }
        if (!(dHi < 90000.0) || !(dLo < dHi))
            continue;
        double lo = dLo;
        double hi = dHi;
        CNiceRange::roundRange(lo, hi, 1.05);
        ASSERT_TRUE(holdsBelow(lo, dLo)) << "data range [" << dLo << ", " << dHi << "] rounded to [" << lo << ", " << hi << "]";
        ASSERT_TRUE(holdsAbove(hi, dHi)) << "data range [" << dLo << ", " << dHi << "] rounded to [" << lo << ", " << hi << "]";
        if (hi > dHi)
            ++nWidened;

        auto fLo = static_cast<float>(dLo);
        auto fHi = static_cast<float>(dHi);
        const float fDataLo = fLo;
        const float fDataHi = fHi;
        CNiceRange::roundRange(fLo, fHi, 1.05);
        ASSERT_TRUE(holdsBelow(fLo, fDataLo)) << "float range [" << fDataLo << ", " << fDataHi << "]";
        ASSERT_TRUE(holdsAbove(fHi, fDataHi)) << "float range [" << fDataLo << ", " << fDataHi << "]";
    }
    EXPECT_GT(nWidened, kRangeCount / 2) << "the table rounds ranges, it does not leave them";
}

TEST_F(NiceRangeTest, NiceStepUsesNineDivisionsBelowZero)
{
    EXPECT_TRUE(isNear(CNiceRange::niceStep(0.3, 8.7, 1.05), 1.0, kNiceRangeTolerance, kNiceRangeTolerance));
    EXPECT_TRUE(isNear(CNiceRange::niceStep(-0.3, 5.0, 1.05), 1.0, kNiceRangeTolerance, kNiceRangeTolerance));
    EXPECT_TRUE(isNear(CNiceRange::niceStep(0.0, 100.0, 1.05), 20.0, kNiceRangeTolerance, kNiceRangeTolerance));
    // 1.9 / 9 = 0.211 needs 0.5 below zero; 1.9 / 10 = 0.19 takes 0.2 above.
    EXPECT_TRUE(isNear(CNiceRange::niceStep(-0.9, 1.0, 1.0), 0.5, kNiceRangeTolerance, kNiceRangeTolerance));
    EXPECT_TRUE(isNear(CNiceRange::niceStep(0.1, 2.0, 1.0), 0.2, kNiceRangeTolerance, kNiceRangeTolerance));
}

TEST_F(NiceRangeTest, TableLookupTakesAnEntryEqualWithinEpsilon)
{
    EXPECT_EQ(CNiceRange::tableStepAtLeast(2.0), 2.0);
    EXPECT_EQ(CNiceRange::tableStepAtLeast(2.0 + DBL_EPSILON / 2), 2.0);
    EXPECT_EQ(CNiceRange::tableStepAtLeast(2.01), 5.0);
    EXPECT_EQ(CNiceRange::tableStepAtLeast(0.0), 1e-12);
    EXPECT_EQ(CNiceRange::tableStepAtLeast(4e22), 5e22);
    EXPECT_EQ(CNiceRange::tableStepAtLeast(1e30), 5e22);
}

TEST_F(NiceRangeTest, FloorToStepGivesMultipleNotAboveValue)
{
    struct Case {
        const char* szName;
        double dStep, dValue, dExpected;
    };
    const Case cases[] = {
        {"positive", 1.0, 0.3, 0.0},
        {"exact multiple", 0.5, 2.0, 2.0},
        {"between minus step and zero", 1.0, -0.3, -1.0},
        {"negative", 2.0, -4.5, -6.0},
        {"tiny step, value beyond 32-bit quotients", 1e-12, 5.0, 5.0},
        {"tiny step, negative value", 1e-12, -3.0, -3.0},
        {"tiny step, large value", 1e-12, 50000.0, 50000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const double dResult = CNiceRange::floorToStep(c.dStep, c.dValue);
        EXPECT_TRUE(isNear(dResult, c.dExpected, kNiceRangeTolerance, kNiceRangeTolerance));
        EXPECT_LE(dResult, c.dValue);
    }
}

TEST_F(NiceRangeTest, FloorToStepMatchesIntegerTruncationWhereThatFits)
{
    for (double dStep : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 20.0}) {
        for (double dValue = -93.7; dValue < 93.7; dValue += 0.731) {
            const int n = static_cast<int>(dValue / dStep);
            const double dOld = n * dStep > dValue ? (n - 1) * dStep : n * dStep;
            EXPECT_EQ(CNiceRange::floorToStep(dStep, dValue), dOld) << dStep << " " << dValue;
        }
    }
}

TEST_F(NiceRangeTest, ZeroWidthRangesAreLeftAloneAndEnd)
{
    for (double v : {0.0, 5.0, -7.5, 50000.0, -89999.0}) {
        SCOPED_TRACE(v);
        double lo = v;
        double hi = v;
        CNiceRange::roundRange(lo, hi, 1.05);
        EXPECT_EQ(lo, v);
        EXPECT_EQ(hi, v);
    }
}

// A fixed minimum above the maximum reaches the rounding as it was typed: the call returns
// with the range as it came and remembers nothing (a wide inversion used to walk the table's
// smallest step across the whole width).
TEST_F(NiceRangeTest, InvertedRangesAreLeftAloneAndReturn)
{
    struct InvertedCase {
        const char* szName;
        double lo, hi;
    };
    const InvertedCase cases[] = {
        {"minimum 20 above maximum 0", 20.0, 0.0},
        {"minimum 30 above the data's maximum", 30.0, 1.5},
        {"both below zero", -1.0, -2.0},
        {"across zero", 0.5, -0.5},
        {"near the unset limit", 89999.0, -89999.0},
    };
    for (const InvertedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        double lo = c.lo;
        double hi = c.hi;
        CNiceRange::roundRange(lo, hi, 1.05);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
        auto fLo = static_cast<float>(c.lo);
        auto fHi = static_cast<float>(c.hi);
        CNiceRange::roundRange(fLo, fHi, 0.95);
        EXPECT_EQ(fLo, static_cast<float>(c.lo));
        EXPECT_EQ(fHi, static_cast<float>(c.hi));
        const int nTicks = CNiceRange::tickCount(lo, hi);
        EXPECT_GE(nTicks, 4);
        EXPECT_LE(nTicks, 15);
    }
}

TEST_F(NiceRangeTest, UnsetAndHugeRangesAreLeftAlone)
{
    struct Case {
        const char* szName;
        double lo, hi;
    };
    const Case cases[] = {
        {"unset sentinels", 99999.0, -99999.0},
        {"upper end beyond 90000", 0.0, 90001.0},
        {"lower end beyond -90000", -90000.5, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        double lo = c.lo;
        double hi = c.hi;
        CNiceRange::roundRange(lo, hi, 1.05);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
    EXPECT_EQ(CNiceRange::tickCount(99999.0, -99999.0), 10);
    EXPECT_EQ(CNiceRange::tickCount(99999.0f, -99999.0f), 10);
}

TEST_F(NiceRangeTest, TooWideRoundingChoosesAgainWithSmallerMargin)
{
    // Margin 20 on [0.49, 0.5]: step 0.02 gives [0.48, 0.5], twice the data width; margin 0.95
    // then takes step 0.001 and ten of them from 0.49, without shrinking.
    double lo = 0.49;
    double hi = 0.5;
    CNiceRange::roundRange(lo, hi, 20.0);
    EXPECT_TRUE(isNear(lo, 0.49, kNiceRangeTolerance, kNiceRangeTolerance));
    EXPECT_TRUE(isNear(hi, 0.5, kNiceRangeTolerance, kNiceRangeTolerance));
    EXPECT_EQ(CNiceRange::tickCount(lo, hi), 10);
}

TEST_F(NiceRangeTest, TooWideEvenForTheSecondChoiceChangesNothingAndRemembersNothing)
{
    struct Case {
        const char* szName;
        double lo, hi, dMargin;
        int nFreshTicks;
    };
    const Case cases[] = {
        // Margin 100: step 50 gives [0, 50]; margin 0.95: raw 0.209 takes step 0.5, [0, 5] is
        // still more than twice 2.2. Nothing remembered: computed afresh, [0, 2.2] is eleven
        // steps of 0.2 (the old search, which ruled out every exact fit, answered 10 and
        // labelled steps of 0.22).
        {"second step too coarse", 0.0, 2.2, 100.0, 11},
        // A zero-width range is too wide for any step; computed afresh its tick count is 5.
        {"zero width", 3.0, 3.0, 1.05, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        double lo = c.lo;
        double hi = c.hi;
        CNiceRange::roundRange(lo, hi, c.dMargin);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
        EXPECT_EQ(CNiceRange::tickCount(c.lo, c.hi), c.nFreshTicks);
    }
}

TEST_F(NiceRangeTest, FloatFormComputesInDoubleAndStoresFloats)
{
    float lo = 0.3f;
    float hi = 8.7f;
    CNiceRange::roundRange(lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 9.0f);
    EXPECT_EQ(CNiceRange::tickCount(lo, hi), 9);

    float fLo = 0.0012f;
    float fHi = 0.0087f;
    CNiceRange::roundRange(fLo, fHi, 1.05);
    EXPECT_EQ(fLo, 0.001f);
    EXPECT_EQ(fHi, 0.009f);
    // The float ends differ from the cached doubles by less than FLT_EPSILON.
    EXPECT_EQ(CNiceRange::tickCount(fLo, fHi), 8);
}

// The range rounded from [0.3, 9.8] is [0, 10] in ten steps of 1, where [0, 10] rounded again
// (the fresh search's answer) is five steps of 2: its own count stays while it is on show. It
// used to be forgotten after five other roundings (this test stated that: [0, 9] then got 10).
TEST_F(NiceRangeTest, ARangeInUseKeepsItsStepsThroughManyOtherRoundings)
{
    double lo = 0.3;
    double hi = 9.8;
    CNiceRange::roundRange(lo, hi, 1.05);
    ASSERT_EQ(hi, 10.0);
    ASSERT_EQ(CNiceRange::tickCount(0.0f, 10.0f), 10);

    // Two hundred other ranges (none of them [0, 10]), the axis asked for at every tenth, as
    // each paint asks.
    for (int i = 0; i < 200; ++i) {
        double l = 20.0;
        double h = 21.3 + 0.37 * i;
        CNiceRange::roundRange(l, h, 1.05);
        if (i % 10 == 9) {
            ASSERT_EQ(CNiceRange::tickCount(0.0f, 10.0f), 10) << "after " << i + 1 << " other roundings";
        }
    }
    // Forgotten at last (not asked for while two hundred others came), it is divided afresh.
    for (int i = 0; i < 200; ++i) {
        double l = 100.0 + i;
        double h = l + 3.3;
        CNiceRange::roundRange(l, h, 1.05);
    }
    EXPECT_EQ(CNiceRange::tickCount(0.0f, 10.0f), 5);
}

// Axes as their roundings make them, from data or from a curve's range rounded already as the
// fitted axes are, and as they come back: at once, as the document's floats; after the cache has
// long forgotten them (zoom rectangles, Rollback, other spectra imported); and with nothing
// remembered (a reopened project, a plot template). Each keeps the steps it was rounded to.
// Before, the float ends of [10.2, 11] missed their cached doubles by more than FLT_EPSILON, and
// the fresh search answered 10 for the first three; then the fewest steps that divide a range
// whole were taken, four of 0.02 for [-0.06, 0.02], which its rounding cannot give, and ten of
// 0.2 for [0, 2] (four were never tried).
TEST_F(NiceRangeTest, RangesComeBackWithTheStepsTheyWereRoundedTo)
{
    struct ComingBackCase {
        const char* szName;
        double dDataLo, dDataHi;
        double dLo, dHi, dStep;
        int nCount;
    };
    const ComingBackCase cases[] = {
        {"spectrum 0.5 to 43 Hz, fitted from 0 to 45", 0.0, 45.0, 0.0, 45.0, 5.0, 9},
        {"accelerogram to 10.9 s, fitted from 0 to 11", 0.0, 11.0, 0.0, 12.0, 2.0, 6},
        {"zoom over 10.24 to 10.95 s", 10.24, 10.95, 10.2, 11.0, 0.1, 8},
        {"spectrum in g, fitted to 0.0087", 0.0012, 0.0087, 0.001, 0.009, 0.001, 8},
        {"a range below zero", -47.0, -3.0, -50.0, 0.0, 10.0, 5},
        {"[-0.06, 0.02] from data below zero", -0.0531, 0.0193, -0.06, 0.02, 0.01, 8},
        {"a fitted axis rounding [-0.06, 0.02] again", -0.06, 0.02, -0.06, 0.02, 0.01, 8},
        {"a fitted axis rounding [0, 2] again", 0.0, 2.0, 0.0, 2.0, 0.5, 4},
        {"a fitted axis rounding [0, 10] again", 0.0, 10.0, 0.0, 10.0, 2.0, 5},
        {"[40, 150] reached up to the data", 48.93, 142.72, 40.0, 150.0, 10.0, 11},
    };
    for (const ComingBackCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CNiceRange::clearCache();
        double lo = c.dDataLo;
        double hi = c.dDataHi;
        CNiceRange::roundRange(lo, hi, 1.05);
        ASSERT_TRUE(isNear(lo, c.dLo, kNiceRangeTolerance, kNiceRangeTolerance));
        ASSERT_TRUE(isNear(hi, c.dHi, kNiceRangeTolerance, kNiceRangeTolerance));
        const auto fLo = static_cast<float>(lo);
        const auto fHi = static_cast<float>(hi);
        const auto expectSteps = [&](const char* szWhen) {
            SCOPED_TRACE(szWhen);
            const int nCount = CNiceRange::tickCount(fLo, fHi);
            EXPECT_EQ(nCount, c.nCount);
            EXPECT_TRUE(isNear((static_cast<double>(fHi) - fLo) / nCount, c.dStep, 1e-6, 1e-12));
            EXPECT_EQ(CNiceRange::tickCount(lo, hi), c.nCount) << "as doubles";
        };
        expectSteps("as the document holds it");
        for (int i = 0; i < 300; ++i) {
            double l = 0.0;
            double h = 0.5 + 0.29 * i;
            CNiceRange::roundRange(l, h, 1.05);
        }
        expectSteps("after three hundred other roundings");
        CNiceRange::clearCache();
        expectSteps("with nothing remembered");
    }
}

TEST_F(NiceRangeTest, RoundingTheSameRangeAgainDoesNotCrowdTheCache)
{
    double lo = 0.3;
    double hi = 8.7;
    CNiceRange::roundRange(lo, hi, 1.05);
    for (int i = 0; i < 10; ++i) {
        double l = 0.4;
        double h = 8.6;
        CNiceRange::roundRange(l, h, 1.05);
        ASSERT_EQ(l, 0.0);
        ASSERT_EQ(h, 9.0);
    }
    const double highs[] = {1.3, 2.7, 3.3, 4.4};
    for (double dHigh : highs) {
        double l = 0.0;
        double h = dHigh;
        CNiceRange::roundRange(l, h, 1.05);
    }
    EXPECT_EQ(CNiceRange::tickCount(0.0, 9.0), 9);
}

// With nothing remembered, a range takes the steps of its own rounding where that gives it back
// ([0, 10] five steps of 2, as the fitted axis that rounds a curve's range of [0, 10] again has
// it), else the steps of a rounding of data that gives it, and a range typed by hand the fewest
// nice steps (5 to 15, one fewer below zero) that end on its upper end, from a multiple of the
// step where such steps exist. The search used to widen each step by 1 % first, which ruled out
// every exact fit from zero up: [0, 10] and [0, 9] got the default 10, and [0, 1e-6] eleven steps
// of 1e-7 that end at 1.1e-6 (an absolute FLT_EPSILON took that for a fit).
TEST_F(NiceRangeTest, TickCountWithoutCacheFindsAFittingStep)
{
    struct Case {
        const char* szName;
        double lo, hi;
        int nExpected;
    };
    const Case cases[] = {
        {"[0, 10] in five steps of 2", 0.0, 10.0, 5},
        {"[0, 9] in nine steps of 1", 0.0, 9.0, 9},
        {"[0, 45] in nine steps of 5", 0.0, 45.0, 9},
        {"[0, 1e-6] in five steps of 2e-7", 0.0, 1e-6, 5},
        {"[0, 2.2] in eleven steps of 0.2", 0.0, 2.2, 11},
        {"[0.1, 1.1] in ten steps of 0.1 from a multiple", 0.1, 1.1, 10},
        {"[0.25, 1.25] typed by hand: five steps of 0.2", 0.25, 1.25, 5},
        {"[10.2, 11] as floats: eight steps of 0.1", 10.2f, 11.0f, 8},
        {"[1e4, 4e4] in six steps of 5000", 1e4, 4e4, 6},
        {"[-1, 5] in six steps of 1 (n - 1)", -1.0, 5.0, 6},
        {"[-10, 10] in four steps of 5", -10.0, 10.0, 4},
        {"[0, 3.7] divides into no nice steps", 0.0, 3.7, 10},
        {"[0, 3e38] beyond the steps of the table", 0.0, 3e38, 10},
        {"[-3e38, 3e38] beyond the steps of the table", -3e38, 3e38, 10},
        {"inverted range", 5.0, 1.0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(CNiceRange::tickCount(c.lo, c.hi), c.nExpected);
    }
}

TEST_F(NiceRangeTest, NotANumberIsLeftAlone)
{
    double lo = std::nan("");
    double hi = 1.0;
    CNiceRange::roundRange(lo, hi, 1.05);
    EXPECT_TRUE(std::isnan(lo));
    EXPECT_EQ(hi, 1.0);
    EXPECT_EQ(CNiceRange::tickCount(lo, hi), 10);
}

// The ends of a range the document holds as floats, in the base unit or shown in another (-0.4f
// is -0.4000000060, and -40.0000006 in cm/sec2), are the decimals they stand for: an end within
// its float's rounding of a step is on that step, in both forms. Such an end used to be rounded a whole step out ([-0.4f, 0.5] to [-0.6, 0.6], shown
// in cm/sec2 as [-80, 80]).
TEST_F(NiceRangeTest, AnEndOnAStepWithinTheRoundingOfItsFloatIsOnThatStep)
{
    struct OnStepCase {
        const char* szName;
        double lo, hi;
        double dExpectedLo, dExpectedHi;
    };
    const OnStepCase cases[] = {
        {"-0.4f beside 0.5", static_cast<double>(-0.4f), 0.5, -0.4, 0.6},
        {"-0.6f to 0.6f in cm/sec2", static_cast<double>(-0.6f) * 100.0, static_cast<double>(0.6f) * 100.0, -60.0, 60.0},
        {"-0.4f to 0.6f in cm/sec2", static_cast<double>(-0.4f) * 100.0, static_cast<double>(0.6f) * 100.0, -40.0, 60.0},
        {"0 to 0.3f in mm/sec2", 0.0, static_cast<double>(0.3f) * 1000.0, 0.0, 300.0},
        {"0.1f to 0.7f", static_cast<double>(0.1f), static_cast<double>(0.7f), 0.1, 0.7},
        {"1.2f to 10.2f", static_cast<double>(1.2f), static_cast<double>(10.2f), 1.0, 11.0},
        {"boundary: an end a thousandth of a step off is data", 0.0002, 0.7, 0.0, 0.7},
    };
    for (const OnStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        double lo = c.lo;
        double hi = c.hi;

        CNiceRange::roundRange(lo, hi, 1.05);

        EXPECT_TRUE(isNear(lo, c.dExpectedLo, kNiceRangeTolerance, kNiceRangeTolerance)) << lo;
        EXPECT_TRUE(isNear(hi, c.dExpectedHi, kNiceRangeTolerance, kNiceRangeTolerance)) << hi;
        auto fLo = static_cast<float>(c.lo);
        auto fHi = static_cast<float>(c.hi);
        CNiceRange::roundRange(fLo, fHi, 1.05);
        EXPECT_EQ(fLo, static_cast<float>(c.dExpectedLo)) << "the float form alike";
        EXPECT_EQ(fHi, static_cast<float>(c.dExpectedHi));
    }
}
