#include "accsyn/envelope.h"

#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace accsyn_test {

using testsupport::isNear;

namespace {

using accsyn::applyEnvelope;

// The envelope of a given shape on n samples of 1 spaced dStep apart.
std::vector<double> envelopeOf(std::vector<double> parameters, int n, double dStep, double dTrim = 0.0)
{
    std::vector<double> samples(static_cast<std::size_t>(n), 1.0);
    applyEnvelope(samples, dStep, parameters.data(), dTrim);
    return samples;
}

TEST(Envelope, PowerRiseAndDecayReachAlphaAtTheEnd)
{
    // 21 samples over 10 s: T1 2 s, T2 6 s, POWER 2, ALPHA 0.05.
    const std::vector<double> e = envelopeOf({2, 2, 6, 2, 0.05, 0.2, 0.05}, 21, 0.5);
    EXPECT_TRUE(isNear(e[1], 0.0625, 1e-15, 0.0));  // (0.5 / 2)^2
    EXPECT_EQ(e[4], 1.0);
    EXPECT_EQ(e[12], 1.0);
    EXPECT_TRUE(isNear(e[20], 0.05, 1e-14, 0.0));
    EXPECT_TRUE(isNear(e[16], std::sqrt(0.05), 1e-14, 0.0));  // half-way through the decay
    EXPECT_TRUE(isNear(accsyn::envelopeDecayRate(), std::log(0.05) / 4.0, 1e-15, 0.0));
}

TEST(Envelope, PowerShapeWithoutRoomForDecayKeepsItsLevel)
{
    const std::vector<double> e = envelopeOf({2, 2, 15, 2, 0.05, 0.2, 0.05}, 21, 0.5);
    EXPECT_EQ(e[20], 1.0);
}

TEST(Envelope, SaragoniHartPeaksAtEpsAndEndsAtNu)
{
    // 101 samples over 10 s, EPS 0.2 (peak at 2 s), NU 0.05.
    const std::vector<double> e = envelopeOf({3, 0, 0, 0, 0, 0.2, 0.05}, 101, 0.1);
    EXPECT_EQ(e[0], 0.0);
    EXPECT_TRUE(isNear(e[20], 1.0, 1e-13, 0.0));
    EXPECT_TRUE(isNear(e[100], 0.05, 1e-13, 0.0));
    EXPECT_LT(e[19], e[20]);
    EXPECT_LT(e[21], e[20]);
}

// The window as written, (e / ε)^β (t / Tend)^β exp(−(β / ε) t / Tend), where each of its three
// factors is a normal number (none overflows, none underflows and loses its digits): what the
// envelope must give there.
std::optional<double> literalSaragoniHart(double dRatio, double dEps, double dNu)
{
    const double dBeta = -dEps * std::log(dNu) / (1.0 + dEps * (std::log(dEps) - 1.0));
    const double factors[3] = {std::pow(std::numbers::e / dEps, dBeta), std::pow(dRatio, dBeta),
                               std::exp(-(dBeta / dEps) * dRatio)};
    for (const double dFactor : factors)
        if (!std::isnormal(dFactor))
            return std::nullopt;
    const double dProduct = factors[0] * factors[1] * factors[2];
    return std::isnormal(dProduct) ? std::optional<double>(dProduct) : std::nullopt;
}

TEST(Envelope, SaragoniHartIsFiniteAcrossItsRangesAndEqualsTheWindowWhereverThatIsFinite)
{
    struct ExponentialWindowCase {
        double dEps;
        double dNu;
    };
    // The corners and inside of the ranges the checks allow (EPS 0.05 to 0.9, NU 0.001 to 0.5);
    // near EPS 0.9 the exponent reaches 1201 (NU 0.001), 800 (0.01) and 680 (0.02), where
    // (e / ε)^β overflows.
    const ExponentialWindowCase cases[] = {
        {0.05, 0.001}, {0.05, 0.05}, {0.05, 0.5}, {0.2, 0.001}, {0.2, 0.05}, {0.2, 0.5},
        {0.5, 0.001},  {0.5, 0.02},  {0.5, 0.5},  {0.8, 0.001}, {0.8, 0.01}, {0.8, 0.5},
        {0.85, 0.001}, {0.9, 0.001}, {0.9, 0.01}, {0.9, 0.02},  {0.9, 0.05}, {0.9, 0.5},
    };
    for (const ExponentialWindowCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "EPS " << c.dEps << ", NU " << c.dNu);
        // 24 s at 0.01 s, as the window samples it for display: 2401 samples.
        constexpr int nCount = 2401;
        const std::vector<double> e = envelopeOf({3, 2, 15, 2, 0.05, c.dEps, c.dNu}, nCount, 0.01);

        int nLiteral = 0;
        for (int i = 0; i < nCount; ++i) {
            ASSERT_TRUE(std::isfinite(e[i])) << "sample " << i;
            ASSERT_GE(e[i], 0.0) << "sample " << i;
            ASSERT_LE(e[i], 1.0) << "sample " << i;
            const std::optional<double> literal =
                literalSaragoniHart(static_cast<double>(i) / (nCount - 1), c.dEps, c.dNu);
            if (literal) {
                ++nLiteral;
                ASSERT_TRUE(isNear(e[i], *literal, 1e-11, 0.0)) << "sample " << i;
            }
        }
        // The peak at t = EPS Tend (a sample of the grid for every EPS above), NU at the end.
        const auto nPeak = static_cast<std::size_t>(std::lround(c.dEps * (nCount - 1)));
        EXPECT_TRUE(isNear(e[nPeak], 1.0, 1e-12, 0.0)) << e[nPeak];
        EXPECT_TRUE(isNear(e[nCount - 1], c.dNu, 1e-11, 0.0)) << e[nCount - 1];
        EXPECT_EQ(e[0], 0.0);
        if (c.dEps < 0.8) {
            EXPECT_EQ(nLiteral, nCount - 1) << "the written window is finite after t = 0 here";
        }
    }
}

TEST(Envelope, TailTaperOfShapesTwoAndThree)
{
    // L = round(10 * 0.5) = 5: samples 6 .. 9 get (1 + cos(π j / 5)) / 2, the last becomes 0.
    const std::vector<double> e = envelopeOf({2, 0, 100, 1, 0.5, 0.2, 0.05}, 11, 1.0, 0.5);
    EXPECT_EQ(e[5], 1.0);
    for (int j = 1; j <= 4; ++j)
        EXPECT_TRUE(isNear(e[5 + j], 0.5 * (1.0 + std::cos(std::numbers::pi * j / 5.0)), 1e-15, 0.0)) << j;
    EXPECT_EQ(e[10], 0.0);

    // L = 1: nothing but the last sample.
    const std::vector<double> shortTaper = envelopeOf({2, 0, 100, 1, 0.5, 0.2, 0.05}, 11, 1.0, 0.05);
    EXPECT_EQ(shortTaper[9], 1.0);
    EXPECT_EQ(shortTaper[10], 0.0);

    // No taper for TRIM outside (0, 1], nor for the trapezoid.
    EXPECT_EQ(envelopeOf({2, 0, 100, 1, 0.5, 0.2, 0.05}, 11, 1.0, 1.5)[10], 1.0);
    EXPECT_EQ(envelopeOf({1, 0, 100, 1, 0.5, 0.2, 0.05}, 11, 1.0, 0.5)[10], 1.0);
}

TEST(Envelope, OtherShapeNumbersLeaveTheSamplesAlone)
{
    for (double dShape : {0.0, 4.0, -1.0, 3.9e12, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dShape);
        EXPECT_THAT(envelopeOf({dShape, 2, 6, 2, 0.05, 0.2, 0.05}, 11, 1.0), ::testing::Each(1.0));
    }
    // The shape is truncated: 1.9 is the trapezoid.
    EXPECT_EQ(envelopeOf({1.9, 2, 6, 2, 0.05, 0.2, 0.05}, 11, 1.0)[1], 0.5);
}

TEST(Envelope, SingleDisplaySampleIsTakenAtTimeZero)
{
    double parameters[7] = {3, 0, 0, 0, 0, 0.2, 0.05};
    double t = -1.0;
    double e = -1.0;
    accsyn::sampleEnvelope(24.0, parameters, 1, &t, &e, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_TRUE(std::isfinite(e));
}

} // namespace
} // namespace accsyn_test
