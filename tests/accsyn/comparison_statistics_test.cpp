/*
 * Checks how a computed spectrum is compared against a target. compareSpectra fills a per-point
 * percent deviation and returns several statistics: the largest positive and negative errors, the
 * longest run of points below the target, the grid ratio and the negative window derived from that
 * run. The two formatters turn the range and the statistics into text in the language last set
 * with setLanguage. That setting is global, so the text test sets it back to 0 before it returns.
 */
#include "accsyn/comparison_statistics.h"

#include "accsyn/messages.h"
#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace accsyn_test {

using testsupport::isNear;

namespace {

using accsyn::ComparisonStatistics;
using accsyn::compareSpectra;

TEST(ComparisonStatistics, LargestErrorsAndTheWidestRunBelowTheTarget)
{
    struct Case {
        const char* name;
        std::vector<double> computed;  // against a target of 1 everywhere
        double dPositive, dNegative;
        std::int32_t nRun;
    };
    // Against a target of 1 the last case deviates by −10, −10, 0, −5, −1, −3 and +30 percent. The
    // exact 1.0 is not below, so it splits the runs below into lengths 2 and 3. That gives 30, 10
    // and a run of 3.
    const Case cases[] = {
        {"all above", {1.1, 1.2, 1.0, 1.05}, 20, 0, 0},
        {"all below", {0.9, 0.8, 0.95, 0.7}, 0, 30, 4},
        {"a single point below has no window", {1.1, 0.9, 1.1, 0.8}, 10, 20, 1},
        {"the longest of two runs", {0.9, 0.9, 1.0, 0.95, 0.99, 0.97, 1.3}, 30, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t n = c.computed.size();
        std::vector<double> frequencies(n), target(n, 1.0), deviations(n);
        for (std::size_t i = 0; i < n; ++i)
            frequencies[i] = std::pow(1.1, static_cast<double>(i));  // ρ = 1.1
        const ComparisonStatistics s = compareSpectra(frequencies, target, c.computed, deviations);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_TRUE(isNear(deviations[i], (c.computed[i] - 1.0) * 100.0, 1e-12, 1e-12));
        EXPECT_TRUE(isNear(s.dMaxPositive, c.dPositive, 1e-12, 1e-12));
        EXPECT_TRUE(isNear(s.dMaxNegative, c.dNegative, 1e-12, 1e-12));
        EXPECT_EQ(s.nLongestNegativeRun, c.nRun);
        EXPECT_TRUE(isNear(s.dGridRatio, 1.1, 1e-14, 0.0));
        // The run spans nRun − 1 grid steps, so its band ratio is 1.1^(nRun − 1). For a run of 3
        // that is 1.21, and the window is 0.21 · 100 / 2.21. A run of 0 or 1 has no window at all.
        const double dBand = std::pow(1.1, c.nRun - 1);
        EXPECT_TRUE(isNear(s.dNegativeWindow, c.nRun < 2 ? 0.0 : (dBand - 1.0) * 100.0 / (dBand + 1.0),
                           1e-12, 1e-12));
    }
}

TEST(ComparisonStatistics, TextsHaveThreeSignificantDigits)
{
    accsyn::setLanguage(0);
    const std::vector<double> frequencies = {0.3, 0.6, 1.2, 2.4};  // ρ = 2
    std::array<char, 80> range{};
    accsyn::formatRangeText(frequencies, 2.0, range);
    // Spacing is (ρ − 1) · 100 with ρ = 2, followed by the count of points.
    EXPECT_STREQ(range.data(), "Freq. Range: 0.3~2.4 Hz  Spacing: 100% (4 pts)");

    ComparisonStatistics s;
    s.dMaxPositive = 12.3456;
    s.dMaxNegative = 0.0;
    s.dNegativeWindow = 2.49999;
    std::array<char, 256> text{};
    accsyn::formatStatisticsText(s, text);
    // Three significant digits: 12.3456 gives 12.3 and 2.49999 gives 2.5, and a zero negative
    // error still prints its sign.
    EXPECT_STREQ(text.data(), "Maximum positive error:\t+12.3%\nMaximum negative error:\t-0%\n"
                              "Maximum negative window:\t\xB1" "2.5%");

    accsyn::setLanguage(1);
    accsyn::formatRangeText(frequencies, 2.0, range);
    // "Диапазон частот: ..." in Windows-1251
    EXPECT_EQ(static_cast<unsigned char>(range[0]), 0xC4);
    // Only the first byte and the ending are checked; the numbers and "pts" stay the same in the
    // other language.
    EXPECT_THAT(std::string(range.data()), ::testing::EndsWith("0.3~2.4 \xC3\xF6  \xD8\xE0\xE3: 100% (4 pts)"));
    // The language is global state, so later tests would otherwise see the second language.
    accsyn::setLanguage(0);
}

} // namespace
} // namespace accsyn_test
