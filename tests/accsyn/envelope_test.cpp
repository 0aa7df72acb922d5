#include "accsyn/envelope.h"

#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>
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
