/*
 * Tests COscStepSettings, the three integers pfrac, nsmax and free periods that steer the
 * oscillator routines. subStepCount splits a sample interval into sub-steps for a given frequency:
 * pfrac sets how many fall in a period, and nsmax and a library limit cap the result. normalised
 * turns non-positive values into their meaning and clamps large ones. The second test also
 * requires that a round trip through packed and unpacked yields the normalised values.
 */
#include "platform/oscresp/osc_step_settings.h"

#include <gtest/gtest.h>

#include <limits>

TEST(OscStepSettings, SubStepCountFollowsTheRuleAndItsCaps)
{
    struct Case
    {
        const char* pszName;
        COscStepSettings settings;
        // The frequency and step are doubles, so float literals arrive widened and keep their
        // single-precision rounding.
        double dFreq;
        double dDt;
        int nExpected;
    };
    // The count is the product of frequency, step and pfrac, rounded up: 34 Hz at 0.01 s gives
    // 3.4, so 4 with pfrac 10, and 6.8, so 7 with pfrac 20. A widened float excess of about 1e-8
    // (40·0.025f·10) still gives 10, but 30.0001 Hz must give 4.
    const Case cases[] = {
        // pfrac 10 is the rule of the program's own routine: a sub-step of at most a tenth
        // of the period.
        {"34 Hz at 0.01 s takes 4", {10, -1, -1}, 34.0, 0.01, 4},
        {"a product of exactly 3 takes 3", {10, -1, -1}, 30.0, 0.01, 3},
        {"single-precision inputs below the decimal value", {10, -1, -1}, 30.0f, 0.01f, 3},
        {"single-precision step above the decimal value", {10, -1, -1}, 40.0f, 0.025f, 10},
        {"below 10 Hz at 0.01 s takes 1", {10, -1, -1}, 9.99, 0.01, 1},
        {"just above a whole count takes the next", {10, -1, -1}, 30.001, 0.01, 4},
        {"a relative excess of 3e-6 is not rounded away", {10, -1, -1}, 30.0001, 0.01, 4},
        {"the default pfrac 20", {20, -1, -1}, 34.0, 0.01, 7},
        {"pfrac 0 means 20", {0, -1, -1}, 34.0, 0.01, 7},
        {"negative pfrac means 20", {-5, -1, -1}, 34.0, 0.01, 7},
        {"nsmax caps the count", {20, 3, -1}, 34.0, 0.01, 3},
        {"nsmax above the count changes nothing", {20, 100, -1}, 34.0, 0.01, 7},
        {"nsmax 0 is no cap", {20, 0, -1}, 34.0, 0.01, 7},
        {"an absurd frequency stops at the library's limit", {20, -1, -1}, 1e12, 0.01,
         COscStepSettings::kMaxSubSteps},
        {"an infinite product stops at the library's limit", {20, -1, -1},
         std::numeric_limits<double>::infinity(), 0.01, COscStepSettings::kMaxSubSteps},
        {"zero frequency takes 1", {20, -1, -1}, 0.0, 0.01, 1},
        {"NaN frequency takes 1", {20, -1, -1}, std::numeric_limits<double>::quiet_NaN(), 0.01, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.settings.subStepCount(c.dFreq, c.dDt), c.nExpected);
    }
}

TEST(OscStepSettings, NormalisedValuesReplaceDefaultsAndClampExtremes)
{
    struct Case
    {
        const char* pszName;
        COscStepSettings in;
        COscStepSettings expected;
    };
    // kMaxValue is the ceiling that normalised clamps each of the three fields to.
    constexpr int kMax = COscStepSettings::kMaxValue;
    // Non-positive nsmax becomes 0 (no cap) and non-positive free periods become 1. Even the
    // smallest int maps to these defaults.
    const Case cases[] = {
        {"the profile default", {20, -1, -1}, {20, 0, 1}},
        {"non-positive values take their meaning", {0, 0, 0}, {20, 0, 1}},
        {"ordinary values stay", {50, 3, 2}, {50, 3, 2}},
        {"the largest values stay", {kMax, kMax, kMax}, {kMax, kMax, kMax}},
        {"larger values are clamped", {kMax + 1, std::numeric_limits<int>::max(), kMax + 7}, {kMax, kMax, kMax}},
        {"the smallest int", {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), -3}, {20, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // normalised returns a new value and leaves the case's input as it was.
        const COscStepSettings n = c.in.normalised();
        EXPECT_EQ(n.nPfrac, c.expected.nPfrac);
        EXPECT_EQ(n.nSubStepMax, c.expected.nSubStepMax);
        EXPECT_EQ(n.nFreePeriods, c.expected.nFreePeriods);
        // Packing the raw input and unpacking it must land on the same normalised fields.
        const COscStepSettings back = COscStepSettings::unpacked(c.in.packed());
        EXPECT_EQ(back.nPfrac, c.expected.nPfrac);
        EXPECT_EQ(back.nSubStepMax, c.expected.nSubStepMax);
        EXPECT_EQ(back.nFreePeriods, c.expected.nFreePeriods);
    }
}
