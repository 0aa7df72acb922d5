/*
 * Checks the sizing and weighting helpers of the accsyn generation core against hand-worked
 * numbers. generationSizes turns a grid count, a duration, a time step, an FFT period and a low
 * cut into sample counts, or gives an empty optional for inputs that cannot be held. zpaWeights
 * fills a caller-sized vector from a seven-value envelope and the settings' dCorr. spectralDensity
 * and densityOnFftGrid are checked as a chain: the density computed on the target's frequencies is
 * what densityOnFftGrid interpolates onto FFT frequencies.
 */
#include "accsyn/generation_core.h"

#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace accsyn_test {

using testsupport::isNear;

namespace {

using accsyn::GeneratorSettings;
using accsyn::generationSizes;

TEST(GenerationSizes, FollowTheDurationStepFftPeriodAndFilter)
{
    // Each row lists the inputs first, then the expected sizes in the order the loop compares
    // them.
    struct Case {
        const char* name;
        double dTd, dDt, dFftPeriod, dLowCut;
        double dTpls;  // ACCSYN TPLS, s
        std::int32_t nRecord, nFft, nPad, nPulse, nWork, nOut;
    };
    // Traced from the first row: nRecord is 24 / 0.005 + 1 = 4801, nWork 7801 is nRecord plus
    // twice nPad, and nOut 5201 is nRecord plus nPulse. A negative low cut gives no padding and no
    // pulse. A 10 s pulse would be 2000 samples but stops at nPad, 1500. A 0.01 s pulse is 2
    // samples and so becomes 0.
    const Case cases[] = {
        // nPad = ceil(1 * 1.5 / (0.2 * 0.005)) = 1500, pulse = ceil(2 / 0.005) = 400
        {"proposed values", 24, 0.005, 24, 0.2, 2.0, 4801, 4860, 1500, 400, 7801, 5201},
        {"no filter: no padding, no pulse", 24, 0.005, 24, -0.2, 2.0, 4801, 4860, 0, 0, 4860, 4801},
        {"long FFT period", 24, 0.005, 60, 0.2, 2.0, 4801, 12150, 1500, 400, 13650, 5201},
        {"pulse as long as the padding", 24, 0.005, 24, 0.2, 10.0, 4801, 4860, 1500, 1500, 7801, 6301},
        {"pulse of fewer than three samples is none", 24, 0.005, 24, 0.2, 0.01, 4801, 4860, 1500, 0, 7801, 4801},
        {"shortest record", 0.005, 0.005, 0.005, -1, 2.0, 2, 2, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneratorSettings settings;
        settings.dTpls = c.dTpls;
        // Only dTpls differs from the default settings, so the 1.5 padding factor in the first
        // row's worked nPad comes from those defaults.
        const std::optional<accsyn::GenerationSizes> sizes =
            generationSizes(17, c.dTd, c.dDt, c.dFftPeriod, c.dLowCut, settings);
        ASSERT_TRUE(sizes.has_value());
        // The grid count passed in, 17, is only carried through to the result.
        EXPECT_EQ(sizes->nGrid, 17);
        EXPECT_EQ(sizes->nRecord, c.nRecord);
        EXPECT_EQ(sizes->nFft, c.nFft);
        EXPECT_EQ(sizes->nPad, c.nPad);
        EXPECT_EQ(sizes->nPulse, c.nPulse);
        EXPECT_EQ(sizes->nWork, c.nWork);
        EXPECT_EQ(sizes->nOut, c.nOut);
    }
}

TEST(GenerationSizes, RecordsThatCannotBeHeldAreRefusedBeforeAnyAllocation)
{
    struct Case {
        const char* name;
        double dTd, dDt, dFftPeriod, dLowCut, dXpad;
    };
    constexpr double dNaN = std::numeric_limits<double>::quiet_NaN();
    // The combined row shows why the sum is checked and not only each part. The record is 300000 /
    // 0.005 + 1 = 60000001 samples and the padding is 1250 / (0.05 * 0.005) = 5000000. Each is
    // below 2^26 = 67108864, but 60000001 + 2 * 5000000 is not.
    const Case cases[] = {
        {"record beyond 2^26 samples", 1e6, 0.005, 1e6, 0.2, 1.5},
        {"FFT period beyond 2^26 samples", 24, 0.005, 1e6, 0.2, 1.5},
        {"padding beyond 2^26 samples", 24, 0.005, 24, 0.2, 1e9},
        {"padding and record together beyond 2^26 samples", 300000, 0.005, 300000, 0.05, 1250},
        {"a duration beyond any 32-bit count", 1e300, 0.005, 1e300, -1, 1.5},
        {"negative duration", -1, 0.005, 24, 0.2, 1.5},
        {"zero step", 24, 0.0, 24, 0.2, 1.5},
        {"undefined duration", dNaN, 0.005, 24, 0.2, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneratorSettings settings;
        settings.dXpad = c.dXpad;
        // Only dXpad is changed here, so the padding row reaches 1e9 / (0.2 * 0.005) = 1e12
        // samples.
        EXPECT_FALSE(generationSizes(17, c.dTd, c.dDt, c.dFftPeriod, c.dLowCut, settings).has_value());
    }
}

TEST(ZpaWeights, FollowTheEnvelopeScaledByTheWeightFactor)
{
    const double envelope[7] = {1, 2, 6, 2, 0.05, 0.2, 0.05};  // trapezoid over 10 s
    // Starting from -1 makes any element the call leaves unwritten fail the comparisons below.
    std::vector<double> weights(11, -1.0);
    GeneratorSettings settings;
    settings.dCorr = 0.5;  // below 1: no weighting
    accsyn::zpaWeights(weights, envelope, 1.0, settings);
    EXPECT_THAT(weights, ::testing::Each(1.0));

    settings.dCorr = 2.0;
    accsyn::zpaWeights(weights, envelope, 1.0, settings);
    // A step of 1.0 over 11 samples spans 0 to 10 s. Both ends come out 0, the 9 s sample comes
    // out 0.5, and the rest are capped at 1.
    EXPECT_THAT(weights, ::testing::ElementsAre(0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.0));
}

TEST(ZpaWeights, ExponentialEnvelopeGivesFiniteWeightsUpToOneAcrossItsRanges)
{
    struct ExponentialWeightCase {
        double dEps;
        double dNu;
    };
    // EPS 0.9 with NU 0.001, 0.01 and 0.02 made every weight undefined.
    const ExponentialWeightCase cases[] = {{0.05, 0.001}, {0.2, 0.05}, {0.5, 0.5},  {0.9, 0.001},
                                           {0.9, 0.01},   {0.9, 0.02}, {0.9, 0.5}};
    for (const ExponentialWeightCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "EPS " << c.dEps << ", NU " << c.dNu);
        const double envelope[7] = {3, 2, 15, 2, 0.05, c.dEps, c.dNu};
        // 24 s at 0.005 s.
        std::vector<double> weights(4801, -1.0);
        GeneratorSettings settings;
        settings.dCorr = 2.0;
        // With 4801 samples at 0.005 s the last index is 4800, so the peak index below is
        // lround(EPS * 4800).
        accsyn::zpaWeights(weights, envelope, 0.005, settings);

        for (std::size_t i = 0; i < weights.size(); ++i) {
            ASSERT_TRUE(std::isfinite(weights[i])) << "weight " << i;
            ASSERT_GE(weights[i], 0.0) << "weight " << i;
            ASSERT_LE(weights[i], 1.0) << "weight " << i;
        }
        // Twice the window: limited to 1 around its peak, twice NU at the end.
        EXPECT_EQ(weights[static_cast<std::size_t>(std::lround(c.dEps * 4800))], 1.0);
        EXPECT_TRUE(isNear(weights.back(), std::min(1.0, 2.0 * c.dNu), 1e-11, 0.0)) << weights.back();
    }
}

TEST(SpectralDensity, PointsWithoutAFiniteDensityAreLeftOutOfTheInterpolation)
{
    // Tr = 5 s: 2 f Tr is 1 at 0.1 Hz (no density) and 0.8 at 0.08 Hz (none either).
    const std::vector<double> frequencies = {0.08, 0.1, 0.2, 0.4, 0.8};
    const std::vector<double> target = {1, 1, 2, 3, 3};
    std::vector<double> density(frequencies.size());
    // The 0.05 and 5.0 passed here are the factor and the Tr that appear in the expected formula
    // below.
    accsyn::spectralDensity(frequencies, target, 0.05, 5.0, density);
    EXPECT_TRUE(std::isnan(density[0]));
    EXPECT_TRUE(std::isnan(density[1]));
    for (std::size_t i = 2; i < density.size(); ++i) {
        const double f = frequencies[i];
        const double dSa = target[i] / std::numbers::pi;
        EXPECT_TRUE(isNear(density[i], 0.05 * dSa * dSa / (2.0 * f * std::log(2.0 * f * 5.0)), 1e-15, 0.0));
    }

    const std::vector<double> fftFrequencies = {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.8, 0.9};
    std::vector<double> onFftGrid(fftFrequencies.size(), -1.0);
    // The two NaN points are skipped, so the usable table starts at 0.2 Hz.
    accsyn::densityOnFftGrid(frequencies, density, fftFrequencies, onFftGrid);
    // 0.1 Hz is a tabulated frequency, yet it comes out 0 because its density was left out.
    // Everything below 0.2 Hz is 0.
    EXPECT_THAT(std::vector<double>(onFftGrid.begin(), onFftGrid.begin() + 3), ::testing::Each(0.0));
    EXPECT_EQ(onFftGrid[3], density[2]);
        // Linear in log-log coordinates between 0.2 and 0.4 Hz.
    EXPECT_TRUE(isNear(onFftGrid[4],
                       density[2] * std::pow(density[3] / density[2], std::log(1.5) / std::log(2.0)),
                       1e-12, 0.0));
    EXPECT_EQ(onFftGrid[6], density[4]);
    // 0.9 Hz lies beyond the last tabulated 0.8 Hz and gets 0, while 0.8 itself takes the last
    // density exactly.
    EXPECT_EQ(onFftGrid[7], 0.0);
}

} // namespace
} // namespace accsyn_test
