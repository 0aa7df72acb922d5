#include "ops/sdof_peak_response.h"

#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using testsupport::isNear;

// 0 at the first sample, then dAmp: a constant reached in one step.
std::vector<float> stepSamples(float fAmp, int n)
{
    std::vector<float> v(static_cast<std::size_t>(n), fAmp);
    v[0] = 0.0f;
    return v;
}

float response(const std::vector<float>& v, float fDt, float fFreq, float fZeta)
{
    return sdofPeakResponse(v.data(), fDt, static_cast<int>(v.size()), fFreq, fZeta);
}

TEST(SdofPeakResponse, SteadyResonanceApproachesTheClosedForm)
{
    // a = A·sin 2πft at f = 1 Hz, ζ = 5 %, 60 s (the transient has decayed by e^-19):
    // SA = A·sqrt(1 + 4ζ²) / (2ζ). 100 samples per period keep the sampled peak within 0.05 %.
    const double dZeta = 0.05;
    const std::vector<float> v = opstest::sineSamples(2.0, 1.0, 0.01, 6000);
    EXPECT_TRUE(isNear(response(v, 0.01f, 1.0f, 0.05f), 2.0 * std::sqrt(1.0 + 4.0 * dZeta * dZeta) / (2.0 * dZeta), 5e-3));
}

TEST(SdofPeakResponse, SuddenConstantGivesTheStepResponsePeak)
{
    struct Case {
        const char* szName;
        float fZeta;
        double dExpected; // times the step's amplitude
        double dTolerance;
    };
    // Undamped: 2 as dt -> 0 (here ωdt = 0.0063: 2·(1 - (ωdt)²/48)); 5 %: 1 + exp(-ζπ/sqrt(1-ζ²))
    // for the relative displacement, the absolute acceleration peaking slightly higher.
    const Case cases[] = {
        {"undamped", 0.0f, 2.0, 1e-4},
        {"5 percent", 0.05f, 1.8588, 3e-3},
    };
    const std::vector<float> v = stepSamples(3.0f, 3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_TRUE(isNear(response(v, 0.001f, 1.0f, c.fZeta), 3.0 * c.dExpected, c.dTolerance));
    }
}

TEST(SdofPeakResponse, RigidAndFlexibleLimits)
{
    const std::vector<float> v = opstest::sineSamples(1.5, 1.0, 0.01, 2000);
    // Far above the content the mass follows the ground: the peak ground acceleration.
    EXPECT_TRUE(isNear(response(v, 0.01f, 100.0f, 0.05f), 1.5, 1e-2));
    // Far below it the mass stays nearly still: almost nothing.
    EXPECT_LT(response(v, 0.01f, 0.01f, 0.05f), 0.02 * 1.5);
}

TEST(SdofPeakResponse, IsLinearAndZeroForZeroInput)
{
    std::vector<float> v = opstest::roughSamples(4000, 7u);
    const float fOnce = response(v, 0.005f, 7.0f, 0.02f);
    for (float& f : v)
        f *= 3.0f;
    EXPECT_TRUE(isNear(response(v, 0.005f, 7.0f, 0.02f), 3.0 * fOnce, 1e-6));
    const std::vector<float> zeros(500, 0.0f);
    EXPECT_EQ(response(zeros, 0.005f, 7.0f, 0.02f), 0.0f);
}

TEST(SdofPeakResponse, GivesZeroWhereNoOrdinateExists)
{
    const std::vector<float> one{4.0f};
    EXPECT_EQ(response(one, 0.01f, 5.0f, 0.05f), 0.0f);
    const std::vector<float> v = opstest::roughSamples(100, 3u);
    EXPECT_EQ(response(v, 0.01f, 0.0f, 0.05f), 0.0f);
    EXPECT_EQ(response(v, 0.01f, -2.0f, 0.05f), 0.0f);
    EXPECT_EQ(response(v, 0.0f, 5.0f, 0.05f), 0.0f);
}

TEST(SdofPeakResponse, CriticalAndOverDampingStayFiniteAndContinuous)
{
    const std::vector<float> v = opstest::roughSamples(3000, 11u);
    const float fBelow = response(v, 0.005f, 4.0f, 0.999f);
    const float fCritical = response(v, 0.005f, 4.0f, 1.0f);
    const float fAbove = response(v, 0.005f, 4.0f, 1.001f);
    EXPECT_TRUE(std::isfinite(fCritical));
    EXPECT_TRUE(isNear(fCritical, fBelow, 1e-3));
    EXPECT_TRUE(isNear(fCritical, fAbove, 1e-3));
    EXPECT_TRUE(std::isfinite(response(v, 0.005f, 4.0f, 3.0f)));
}

TEST(SdofPeakResponse, SubStepCountMakesASubStepAtMostATenthOfThePeriod)
{
    struct Case {
        const char* szName;
        double dDt, dFreq;
        int nExpected;
    };
    const Case cases[] = {
        {"34 Hz at 0.01 s", 0.01, 34.0, 4},
        {"exactly three tenths", 0.01, 30.0, 3},
        {"below 10 Hz", 0.01, 9.9, 1},
        {"at 10 Hz", 0.01, 10.0, 1},
        {"far above", 0.01, 1e9, detail::kMaxSubSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(detail::sdofSubStepCount(c.dDt, c.dFreq), c.nExpected);
    }
}

} // namespace
