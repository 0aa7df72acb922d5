/*
 * Checks the record-finishing steps: limiting each segment of a record against a ZPA with
 * per-sample weights, tapering the ends with a raised cosine, integrating acceleration to velocity
 * and displacement, and writing a pre-event pulse ahead of a record's first sample. Each test runs
 * small hand-built series or seeded random ones and compares exact or near values. The pulse test
 * uses integrateAcceleration as its reference, so it relies on the integration test passing.
 */
#include "accsyn/record_finishing.h"

#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace accsyn_test {

using testsupport::allNear;
using testsupport::isNear;

namespace {

using accsyn::integrateAcceleration;
using accsyn::limitToZpa;
using accsyn::preEventPulse;
using accsyn::tukeyTaper;

TEST(ZpaLimit, LimitsEachSegmentAndScalesTheStrongestUpToTheZpa)
{
    // One table row: a record, the weights applied to each sample, the ZPA and the record expected
    // after limitToZpa.
    struct Case {
        const char* name;
        std::vector<double> record;
        std::vector<double> weights;  // empty: all 1
        double dZpa;
        std::vector<double> expected;
    };
    // The weighted row traced: the segment -4, -1 peaks at 4 where the weight is 0.25, so its
    // limit is 4 × 0.25 = 1 and it becomes -1, -0.25. The segment 1, 3 peaks at 3 under weight
    // 0.5, so its limit is 2 and it becomes 2/3, 2. The last segment's 2 is already under 4. That
    // leaves a tie at 2 between the first and last segments, and the first is scaled up to 4,
    // which gives 4/3, 4.
    const Case cases[] = {
        {"a segment above the ZPA is scaled down to it",
         {0, 0, 1, 4, 2, -1, -0.5}, {}, 2.0, {0, 0, 0.5, 2, 1, -1, -0.5}},
        {"the strongest segment is scaled up to the ZPA",
         {0.5, 1, -0.5, -0.25}, {}, 2.0, {1, 2, -0.5, -0.25}},
        {"on a tie the first segment wins", {1, -1, 1}, {}, 2.0, {2, -1, 1}},
        {"zeros inside a segment belong to it", {1, 0, 2, -3}, {}, 2.0, {1, 0, 2, -2}},
        {"weights lower the allowed level at the peak",
         {1, 3, -4, -1, 2}, {1, 0.5, 0.25, 1, 1}, 4.0, {4.0 / 3.0, 4, -1, -0.25, 2}},
        {"an all-zero record is left alone", {0, 0, 0}, {}, 1.0, {0, 0, 0}},
        {"a record limited to zero everywhere is left at zero", {1, 2, 1}, {0, 0, 0}, 1.0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> record = c.record;
        // Each case gets its own copy of the record, because limitToZpa changes it in place. Empty
        // weights become ones over the whole record.
        std::vector<double> weights = c.weights.empty() ? std::vector<double>(record.size(), 1.0) : c.weights;
        limitToZpa(record, weights, c.dZpa);
        EXPECT_TRUE(allNear(record, c.expected, 1e-15, 1e-300));
    }
}

TEST(ZpaLimit, PeakOfARandomRecordEqualsTheZpa)
{
    // A fixed seed keeps the 4000 samples the same on every run. Whatever their peak, limiting or
    // the final scale-up must leave the largest magnitude at exactly 0.37.
    std::mt19937 engine(7);
    std::normal_distribution<double> noise;
    std::vector<double> record(4000);
    for (double& x : record)
        x = noise(engine);
    limitToZpa(record, std::vector<double>(record.size(), 1.0), 0.37);
    double dPeak = 0.0;
    for (double x : record)
        dPeak = std::max(dPeak, std::fabs(x));
    EXPECT_TRUE(isNear(dPeak, 0.37, 1e-15, 0.0));
}

TEST(TukeyTaper, RampsTheEndsOverHalfTheFractionEach)
{
    std::vector<double> record(101, 1.0);
    tukeyTaper(record, 0.1);  // m = round(100 * 0.1 / 2) + 1 = 6
    EXPECT_EQ(record[0], 0.0);
    EXPECT_EQ(record[100], 0.0);
    for (int j = 1; j <= 4; ++j) {
        // With m = 6, the ramp covers samples 0 to 5 over five steps: j = 0 gives cos(-π), a
        // factor of 0, and j = 5 gives a factor of 1. The same factors mirror from sample 100
        // downward.
        const double dFactor = 0.5 * (1.0 + std::cos(std::numbers::pi * (j - 5.0) / 5.0));
        EXPECT_TRUE(isNear(record[j], dFactor, 1e-15, 0.0));
        EXPECT_TRUE(isNear(record[100 - j], dFactor, 1e-15, 0.0));
    }
    EXPECT_EQ(record[5], 1.0);
    EXPECT_EQ(record[95], 1.0);

    std::vector<double> narrow(101, 1.0);
    tukeyTaper(narrow, 0.01);  // m = 2: only the end samples
    EXPECT_EQ(narrow[0], 0.0);
    EXPECT_EQ(narrow[1], 1.0);
    EXPECT_EQ(narrow[99], 1.0);
    EXPECT_EQ(narrow[100], 0.0);

    std::vector<double> untouched(101, 1.0);
    // A fraction of zero must not touch any sample, not even the end samples.
    tukeyTaper(untouched, 0.0);
    EXPECT_THAT(untouched, ::testing::Each(1.0));

    // A fraction beyond the whole record stays inside it.
    std::vector<double> wide(11, 1.0);
    tukeyTaper(wide, 10.0);
    // With a fraction of 10 the formula would give m = 51 for 11 samples; the checks only require
    // the end samples to reach zero.
    EXPECT_EQ(wide[0], 0.0);
    EXPECT_EQ(wide[10], 0.0);
}

TEST(Integration, IsExactForALinearAcceleration)
{
    // With a = 1 + 3t, starting from rest, v = t + 1.5t² and d = t²/2 + t³/2. For example, at i =
    // 50 (t = 1), v = 2.5 and d = 1. Both values must come out to rounding error, which requires a
    // scheme that is exact for linear acceleration.
    constexpr double dDt = 0.02;
    constexpr int n = 51;
    std::vector<double> acc(n), vel(n), disp(n);
    for (int i = 0; i < n; ++i)
        acc[i] = 1.0 + 3.0 * i * dDt;
    integrateAcceleration(n, dDt, acc.data(), vel.data(), disp.data());
    for (int i = 0; i < n; ++i) {
        const double t = i * dDt;
        EXPECT_TRUE(isNear(vel[i], t + 1.5 * t * t, 1e-12, 1e-15));
        EXPECT_TRUE(isNear(disp[i], t * t / 2.0 + t * t * t / 2.0, 1e-12, 1e-15));
    }
}

TEST(PreEventPulse, StartsAtRestAndReachesTheStateOfThePaddedSeriesAtTheRecordStart)
{
    std::mt19937 engine(11);
    std::normal_distribution<double> noise;
    // The sizes run from a few samples up to 400. The series holds 300 samples beyond the record
    // start, so the writes near index 1500 stay inside it.
    for (std::size_t nPulse : {3u, 4u, 10u, 400u}) {
        SCOPED_TRACE("pulse of " + std::to_string(nPulse));
        constexpr std::size_t nFirst = 1500;
        constexpr double dDt = 0.005;
        std::vector<double> series(nFirst + 300);
        for (double& x : series)
            x = noise(engine);
        std::vector<double> vel(nFirst + 1), disp(nFirst + 1);
        // Integrating the 1501 samples up to index 1500 gives the velocity and displacement the
        // padded series reaches at the record start.
        integrateAcceleration(static_cast<std::int32_t>(nFirst + 1), dDt, series.data(), vel.data(),
                              disp.data());
        // Saved before the call so the test can show that the record's first sample is not
        // altered.
        const double dRecordStart = series[nFirst];

        preEventPulse(series, nFirst, nPulse, dDt);
        std::vector<double> pulseVel(nPulse + 1), pulseDisp(nPulse + 1);
        // Integrates only the pulse, from its first sample through the record start. Starting at
        // rest, this run must reach the same velocity and displacement that the full padded series
        // reached.
        integrateAcceleration(static_cast<std::int32_t>(nPulse + 1), dDt,
                              series.data() + (nFirst - nPulse), pulseVel.data(), pulseDisp.data());
        EXPECT_EQ(series[nFirst - nPulse], 0.0);
        EXPECT_EQ(series[nFirst], dRecordStart);
        EXPECT_TRUE(isNear(pulseVel[nPulse], vel[nFirst], 1e-9, 1e-12));
        EXPECT_TRUE(isNear(pulseDisp[nPulse], disp[nFirst], 1e-9, 1e-12));
    }
}

} // namespace
} // namespace accsyn_test
