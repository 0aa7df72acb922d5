/*
 * Tests the tick-fitting entries NiceScale and NiceFormat, along with the niceLabel and niceFactor
 * helpers. Small wrappers pass addressable copies to the pointer-based entries and collect their
 * outputs into Scale and Format. A table of data ranges, each run against both axes' tick limits,
 * drives the property tests: ticks cover the range, the step is 1-2-5 and ticks fit the promised
 * bound, labels print exactly with the fewest decimals, and an exponent is chosen only for long
 * labels. Fixed cases pin exact answers. Further tests cover degenerate tick limits and steps,
 * null pointers, concurrent calls and label printing.
 */
#include "platform/tickfit/tickfit.h"

#include "platform/tickfit/nice_label.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The promises of tickfit.h: multiples within 2^30, labels exact to a millionth of a step.
constexpr double kTickLimit = 1073741824.0;
// Tolerance as a fraction of the step. Coverage and readback may miss by up to a millionth of the
// step, which absorbs rounding in k * dStep.
constexpr double kStepPart = 1e-6;

// Every field starts at -7, a value no entry returns. The null-pointer test relies on this to show
// that nothing was written.
struct Scale {
    int nFirst = -7;
    int nLast = -7;
    double dStep = -7.0;
};

struct Format {
    int nExponent = -7;
    int nWidth = -7;
    int nDecimals = -7;
    int nNotation = -7;
};

// The entries take every argument by pointer, so the by-value parameters serve as addressable
// copies.
Scale niceScale(double dMin, double dMax, int nMinTicks, int nMaxTicks)
{
    Scale s;
    NiceScale(&dMin, &dMax, &nMinTicks, &nMaxTicks, &s.nFirst, &s.nLast, &s.dStep);
    return s;
}

Format niceFormat(const Scale& s)
{
    Format f;
    NiceFormat(&s.nFirst, &s.nLast, &s.dStep, &f.nExponent, &f.nWidth, &f.nDecimals, &f.nNotation);
    return f;
}

// The label as the callers' printf formats print it, independently of niceLabel.
std::string printedLabel(double dValue, const Format& f)
{
    // 512 bytes holds a fixed-point print of any finite double with up to 17 decimals.
    char buffer[512];
    // With exponent 0 the value prints fixed. Otherwise it is divided by 10^exponent and gets a
    // signed exponent suffix: 150000 with exponent 5 and 1 decimal gives "1.5E+5".
    if (f.nExponent == 0)
        std::snprintf(buffer, sizeof buffer, "%.*f", f.nDecimals, dValue);
    else
        std::snprintf(buffer, sizeof buffer, "%.*fE%+d", f.nDecimals, dValue * std::pow(10.0, -f.nExponent),
                      f.nExponent);
    return buffer;
}

// Every tick's label reads back as its value (to a millionth of a step) and differs from its
// neighbour's; fails naming the first tick that does not.
::testing::AssertionResult labelsExactAndDistinct(const Scale& s, const Format& f)
{
    // The comparison is done in the printed mantissa's units, so the tolerance scales along with
    // the value.
    const double dScale = std::pow(10.0, -f.nExponent);
    std::string strPrevious;
    for (int k = s.nFirst; k <= s.nLast; ++k) {
        const std::string strLabel = printedLabel(k * s.dStep, f);
        // Only the part before 'E' is read back; the exponent is already accounted for by dScale.
        const double dRead = std::strtod(strLabel.substr(0, strLabel.find('E')).c_str(), nullptr);
        // The negated <= also fails on NaN. Example: step 0.1, tick 3, 1 decimal prints "0.3",
        // which reads within 1e-7 of 0.3; with 0 decimals it prints "0" and fails.
        if (!(std::fabs(dRead - k * s.dStep * dScale) <= kStepPart * s.dStep * dScale))
            return ::testing::AssertionFailure() << "tick " << k << " prints as " << strLabel;
        // Distinctness is checked only against the immediately preceding tick.
        if (k > s.nFirst && strLabel == strPrevious)
            return ::testing::AssertionFailure() << "ticks " << k - 1 << " and " << k << " both print as " << strLabel;
        strPrevious = strLabel;
    }
    return ::testing::AssertionSuccess();
}

bool isOneTwoFive(double dStep)
{
    // Example: dStep 5e-5 gives floor(log10) = -5, power 1e-5 and mantissa 5. Accepting 10 lets a
    // step whose log10 rounds just below an integer still pass.
    const double dPower = std::pow(10.0, std::floor(std::log10(dStep)));
    const double dMantissa = dStep / dPower;
    for (double dNice : {1.0, 2.0, 5.0, 10.0})
        if (testsupport::isNear(dMantissa, dNice, 1e-9, 0.0))
            return true;
    return false;
}

// The tick limits of the plot control's time-history axes.
struct TickLimits {
    const char* pszAxis;
    int nMin;
    int nMax;
};
// Each range in kRanges is checked against both of these minimum and maximum tick counts.
constexpr TickLimits kAxisLimits[] = {{"abscissa", 6, 11}, {"ordinate", 4, 7}};

struct RangeCase {
    const char* pszName;
    double dMin;
    double dMax;
    // The range the ticks must cover: the data, or what NiceScale puts in its place.
    double dCoverLo;
    double dCoverHi;
    // Whether some 1-2-5 step gives a tick count within both axes' limits.
    bool bCountAchievable;
};

// Cover bounds differ from the data only where NiceScale substitutes a range. A single value spans
// to zero, no-data, NaN or infinite input gives 0 to 1, and values beyond 1e300 are held to
// ±1e300. The last two entries cannot reach the tick count with any 1-2-5 step.
const RangeCase kRanges[] = {
    {"acceleration", -2.345, 3.1, -2.345, 3.1, true},
    {"duration in seconds", 0.0, 24.0, 0.0, 24.0, true},
    {"ends on ticks", 0.3, 0.9, 0.3, 0.9, true},
    {"tiny", 1.2e-12, 3.4e-12, 1.2e-12, 3.4e-12, true},
    {"huge", 1e12, 5.5e15, 1e12, 5.5e15, true},
    {"negative", -7.3, -2.1, -7.3, -2.1, true},
    {"symmetric", -4.2, 4.2, -4.2, 4.2, true},
    {"symmetric below 1e-3", -3e-7, 3e-7, -3e-7, 3e-7, true},
    {"small span off zero", 1000.1, 1000.7, 1000.1, 1000.7, true},
    {"one positive value", 5.0, 5.0, 0.0, 5.0, true},
    {"one negative value", -3.0, -3.0, -3.0, 0.0, true},
    {"zero", 0.0, 0.0, 0.0, 1.0, true},
    {"no-data bounds", 99999.0, 99999.0, 0.0, 1.0, true},
    {"unset document range", 99999.0, -99999.0, 0.0, 1.0, true},
    {"empty curve set", 9e99, -9e99, 0.0, 1.0, true},
    {"NaN minimum", kNaN, 1.0, 0.0, 1.0, true},
    {"NaN maximum", 0.0, kNaN, 0.0, 1.0, true},
    {"infinite", -kInf, kInf, 0.0, 1.0, true},
    {"beyond 1e300", -1e308, 1.7e308, -1e300, 1e300, true},
    {"tiny span far from zero", 1e10, 1e10 + 1e-3, 1e10, 1e10 + 1e-3, false},
    {"subnormal", 1e-320, 3e-320, 1e-320, 3e-320, false},
};

} // namespace

TEST(TickfitNiceScale, TicksCoverTheRangeWithANiceStepAndFitInInt)
{
    for (const RangeCase& c : kRanges) {
        for (const TickLimits& limits : kAxisLimits) {
            SCOPED_TRACE(std::string(c.pszName) + ", " + limits.pszAxis);
            const Scale s = niceScale(c.dMin, c.dMax, limits.nMin, limits.nMax);

            EXPECT_GT(s.nLast, s.nFirst);
            // Both tick indices must stay within 2^30.
            EXPECT_LE(std::fabs(static_cast<double>(s.nFirst)), kTickLimit);
            EXPECT_LE(std::fabs(static_cast<double>(s.nLast)), kTickLimit);
            ASSERT_TRUE(s.dStep > 0.0 && std::isfinite(s.dStep)) << s.dStep;
            EXPECT_TRUE(isOneTwoFive(s.dStep)) << s.dStep;
            // The end ticks times the step must not overflow, even for the near-1e308 range.
            EXPECT_TRUE(std::isfinite(s.nFirst * s.dStep) && std::isfinite(s.nLast * s.dStep));
            EXPECT_LE(s.nFirst * s.dStep, c.dCoverLo + kStepPart * s.dStep);
            EXPECT_GE(s.nLast * s.dStep, c.dCoverHi - kStepPart * s.dStep);
            // For unreachable counts, only coverage and the step shape are checked.
            if (c.bCountAchievable) {
                EXPECT_GE(s.nLast - s.nFirst + 1, limits.nMin);
                EXPECT_LE(s.nLast - s.nFirst + 1, limits.nMax);
            }
        }
    }
}

TEST(TickfitNiceFormat, LabelsPrintEveryTickExactlyAndDistinctlyWithTheFewestDecimals)
{
    for (const RangeCase& c : kRanges) {
        for (const TickLimits& limits : kAxisLimits) {
            SCOPED_TRACE(std::string(c.pszName) + ", " + limits.pszAxis);
            const Scale s = niceScale(c.dMin, c.dMax, limits.nMin, limits.nMax);

            const Format f = niceFormat(s);

            ASSERT_GE(f.nDecimals, 0);
            ASSERT_LE(f.nDecimals, 17);
            EXPECT_TRUE(labelsExactAndDistinct(s, f));
            // One decimal fewer must break exactness or distinctness, which shows the chosen count
            // is minimal.
            if (f.nDecimals > 0) {
                Format fewer = f;
                --fewer.nDecimals;
                EXPECT_FALSE(labelsExactAndDistinct(s, fewer)) << f.nDecimals << " decimals are not the fewest";
            }
            // Notation is 1 exactly when a power of ten is factored out.
            EXPECT_EQ(f.nNotation, f.nExponent != 0 ? 1 : 0);
            std::size_t nWidest = 0;
            for (int k = s.nFirst; k <= s.nLast; ++k) {
                const std::string strLabel = printedLabel(k * s.dStep, f);
                // Printed labels consist of digits, '.', '-', 'E' and '+', so any 'n' or 'i' means
                // a nan or inf was printed.
                EXPECT_EQ(strLabel.find_first_of("ni"), std::string::npos) << strLabel;
                nWidest = std::max(nWidest, strLabel.size());
            }
            // The reported width must equal the longest label actually printed.
            EXPECT_EQ(f.nWidth, static_cast<int>(nWidest));
        }
    }
}

TEST(TickfitNiceFormat, FactorsOutAPowerOfTenOnlyWhenLabelsWouldBeLong)
{
    for (const RangeCase& c : kRanges) {
        for (const TickLimits& limits : kAxisLimits) {
            SCOPED_TRACE(std::string(c.pszName) + ", " + limits.pszAxis);
            const Scale s = niceScale(c.dMin, c.dMax, limits.nMin, limits.nMax);
            const double dLargest = std::max(std::fabs(s.nFirst * s.dStep), std::fabs(s.nLast * s.dStep));

            const Format f = niceFormat(s);

            // Labels count as long when the largest tick magnitude is at least 1e5, or nonzero and
            // below 1e-3.
            const bool bLong = dLargest >= 1e5 || (dLargest > 0.0 && dLargest < 1e-3);
            EXPECT_EQ(f.nExponent != 0, bLong) << "largest tick " << dLargest;
            if (bLong) {
                const double dLeading = dLargest * std::pow(10.0, -f.nExponent);
                // The factored-out largest tick must have exactly one leading digit, with a 1e-12
                // slack for rounding.
                EXPECT_TRUE(dLeading >= 1.0 - 1e-12 && dLeading < 10.0 * (1.0 + 1e-12)) << dLeading;
            }
        }
    }
}

TEST(TickfitNiceScale, ChoosesTheseTicksAndLabels)
{
    // The last case can only get 2 ticks: step 10 over indices 1e9 to 1e9+1. Its last tick,
    // 10000000010, then needs 9 decimals under exponent 10.
    const struct Case {
        const char* pszName;
        double dMin, dMax;
        int nMinTicks, nMaxTicks;
        int nFirst, nLast;
        double dStep;
        int nExponent, nDecimals;
        const char* pszLastLabel;
    } cases[] = {
        {"no data, abscissa", 99999.0, 99999.0, 6, 11, 0, 10, 0.1, 0, 1, "1.0"},
        {"no data, ordinate", 99999.0, 99999.0, 4, 7, 0, 5, 0.2, 0, 1, "1.0"},
        {"24 s record", 0.0, 24.0, 6, 11, 0, 5, 5.0, 0, 0, "25"},
        {"symmetric ordinate", -4.2, 4.2, 4, 7, -3, 3, 2.0, 0, 0, "6"},
        {"large ordinate", 0.0, 2e5, 4, 7, 0, 4, 5e4, 5, 1, "2.0E+5"},
        {"small ordinate", 0.0, 3e-4, 4, 7, 0, 6, 5e-5, -4, 1, "3.0E-4"},
        {"ends on ticks", 0.3, 0.9, 4, 7, 3, 9, 0.1, 0, 1, "0.9"},
        {"count not reachable", 1e10, 1e10 + 1e-3, 4, 7, 1000000000, 1000000001, 10.0, 10, 9, "1.000000001E+10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);

        const Scale s = niceScale(c.dMin, c.dMax, c.nMinTicks, c.nMaxTicks);
        const Format f = niceFormat(s);

        EXPECT_EQ(s.nFirst, c.nFirst);
        EXPECT_EQ(s.nLast, c.nLast);
        EXPECT_TRUE(testsupport::isNear(s.dStep, c.dStep, 1e-12, 0.0));
        EXPECT_EQ(f.nExponent, c.nExponent);
        EXPECT_EQ(f.nDecimals, c.nDecimals);
        // niceLabel is checked here against the expected text of the last tick.
        EXPECT_EQ(niceLabel(s.nLast * s.dStep, f.nExponent, f.nDecimals), c.pszLastLabel);
    }
}

// Limits below two give two ticks. With an inverted pair (6, 3), the expected count equals the
// minimum, 6.
TEST(TickfitNiceScale, TakesTickLimitsBelowTwoOrInvertedAsTheNearestUsable)
{
    const struct Case {
        const char* pszName;
        int nMinTicks, nMaxTicks;
        int nExpectedTicks;
    } cases[] = {
        {"no ticks asked", 0, 0, 2},
        {"negative limits", -5, -1, 2},
        {"maximum below minimum", 6, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);

        const Scale s = niceScale(0.0, 1.0, c.nMinTicks, c.nMaxTicks);

        EXPECT_EQ(s.nLast - s.nFirst + 1, c.nExpectedTicks);
    }
}

// In the last case, 2e9 ticks of 1e300 overflow a double.
TEST(TickfitNiceFormat, UnusableStepsGivePlainLabelsWithoutDecimals)
{
    const struct Case {
        const char* pszName;
        Scale scale;
    } cases[] = {
        {"zero step", {0, 5, 0.0}},
        {"negative step", {0, 5, -0.1}},
        {"NaN step", {0, 5, kNaN}},
        {"last below first", {5, 0, 0.1}},
        {"ticks beyond the doubles", {0, 2000000000, 1e300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);

        // Each of these scales must fall back to exponent 0, no decimals, notation 0 and width 1.
        const Format f = niceFormat(c.scale);

        EXPECT_EQ(f.nExponent, 0);
        EXPECT_EQ(f.nDecimals, 0);
        EXPECT_EQ(f.nNotation, 0);
        EXPECT_EQ(f.nWidth, 1);
    }
}

TEST(TickfitEntries, WriteNothingWhenAPointerIsNull)
{
    const double dMin = 0.0;
    const double dMax = 1.0;
    const int nMinTicks = 4;
    Scale s;
    Format f;
    const Scale untouched;
    const Format untouchedFormat;

    // NiceScale gets a null maximum tick count and NiceFormat a null step. Neither may write, so
    // the -7 sentinels must survive.
    NiceScale(&dMin, &dMax, &nMinTicks, nullptr, &s.nFirst, &s.nLast, &s.dStep);
    NiceFormat(&s.nFirst, &s.nLast, nullptr, &f.nExponent, &f.nWidth, &f.nDecimals, &f.nNotation);

    EXPECT_EQ(s.nFirst, untouched.nFirst);
    EXPECT_EQ(s.nLast, untouched.nLast);
    EXPECT_EQ(s.dStep, untouched.dStep);
    EXPECT_EQ(f.nExponent, untouchedFormat.nExponent);
    EXPECT_EQ(f.nDecimals, untouchedFormat.nDecimals);
}

TEST(TickfitEntries, GiveTheSameAnswersOnManyThreadsAtOnce)
{
    struct Answer {
        Scale scale;
        Format format;
    };
    auto answerAll = [] {
        std::vector<Answer> answers;
        for (int nRound = 0; nRound < 20; ++nRound)
            for (const RangeCase& c : kRanges)
                for (const TickLimits& limits : kAxisLimits) {
                    const Scale s = niceScale(c.dMin, c.dMax, limits.nMin, limits.nMax);
                    answers.push_back({s, niceFormat(s)});
                }
        return answers;
    };
    // The reference answers are computed on this thread before any worker starts.
    const std::vector<Answer> expected = answerAll();

    // Sized before the threads start, so each thread's reference to its own element stays valid
    // and no two threads write the same vector.
    std::vector<std::vector<Answer>> got(8);
    std::vector<std::thread> threads;
    for (auto& answers : got)
        threads.emplace_back([&answers, &answerAll] { answers = answerAll(); });
    for (auto& t : threads)
        t.join();

    for (const auto& answers : got) {
        ASSERT_EQ(answers.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(answers[i].scale.nFirst, expected[i].scale.nFirst) << i;
            EXPECT_EQ(answers[i].scale.nLast, expected[i].scale.nLast) << i;
            EXPECT_EQ(answers[i].format.nDecimals, expected[i].format.nDecimals) << i;
            EXPECT_EQ(answers[i].format.nExponent, expected[i].format.nExponent) << i;
        }
    }
}

// The first case shows rounding hiding representation noise: 0.30000000000000004 prints as "0.3".
// A negative decimal count prints like 0 decimals, and NaN prints as "nan".
TEST(TickfitNiceLabel, PrintsFixedOrWithAnExponentInTheCLocale)
{
    const struct Case {
        double dValue;
        int nExponent, nDecimals;
        const char* pszExpected;
    } cases[] = {
        {0.30000000000000004, 0, 1, "0.3"},
        {-2.5, 0, 2, "-2.50"},
        {150000.0, 5, 1, "1.5E+5"},
        {-0.0002, -4, 0, "-2E-4"},
        {0.0, 5, 1, "0.0E+5"},
        {1e300, 300, 0, "1E+300"},
        {7.0, 0, -3, "7"},
        {kNaN, 0, 1, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpected);

        EXPECT_EQ(niceLabel(c.dValue, c.nExponent, c.nDecimals), c.pszExpected);
    }
}

// niceFactor(e) gives 10^-e. Exponents down to 22 must equal the literal exactly, while 1e300 is
// only checked for closeness.
TEST(TickfitNiceLabel, FactorIsTheExactPowerWhereADoubleHoldsIt)
{
    EXPECT_EQ(niceFactor(0), 1.0);
    EXPECT_EQ(niceFactor(-3), 1000.0);
    EXPECT_EQ(niceFactor(5), 1e-5);
    EXPECT_EQ(niceFactor(22), 1e-22);
    EXPECT_TRUE(testsupport::isNear(niceFactor(-300), 1e300, 1e-15, 0.0));
}
