#include "accsyn/high_pass_filter.h"

#include "accsyn/internal_error.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using testsupport::isNear;

namespace {

constexpr double kPi = std::numbers::pi;

// Gain of the whole filter (forward and backward) at frequency f: the squared magnitude of an
// analog Butterworth high-pass of order 2K at the prewarped frequencies.
double expectedGain(double f, double fc, double dt, int nSections)
{
    const double dWarped = std::tan(kPi * f * dt);
    const double dWarpedCutoff = std::tan(kPi * fc * dt);
    return 1.0 / (1.0 + std::pow(dWarpedCutoff / dWarped, 4.0 * nSections));
}

// Amplitude and phase of the component at frequency f over the samples [from, to), which hold
// a whole number of its periods.
void measure(const std::vector<double>& x, std::size_t from, std::size_t to, double f, double dt,
             double& dAmplitude, double& dPhase)
{
    double c = 0.0;
    double s = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i) * dt;
        c += x[i] * std::cos(2 * kPi * f * t);
        s += x[i] * std::sin(2 * kPi * f * t);
    }
    const double n = static_cast<double>(to - from);
    dAmplitude = 2.0 * std::hypot(c, s) / n;
    dPhase = std::atan2(c, s); // 0 for a pure sine
}

} // namespace

TEST(HighPassFilterTest, GainFollowsTheSquaredButterworthResponseWithoutPhaseShift)
{
    const double dt = 0.005;
    const double fc = 0.5;
    struct Case {
        double f;
        int nSections;
    };
    const Case cases[] = {
        {0.5, 1}, {0.5, 3}, {1.0, 1}, {1.0, 2}, {0.25, 1}, {0.25, 2}, {5.0, 1}, {40.0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " Hz, " << c.nSections << " sections");
        // 160 s of a sine; the middle 40 s hold a whole number of periods and lie far from the
        // edge transients.
        const std::size_t n = 32000;
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = std::sin(2 * kPi * c.f * static_cast<double>(i) * dt);
        accsyn::highPassFilter(x, 0, fc, dt, c.nSections);
        double dAmplitude = 0.0;
        double dPhase = 0.0;
        measure(x, 12000, 20000, c.f, dt, dAmplitude, dPhase);
        EXPECT_TRUE(isNear(dAmplitude, expectedGain(c.f, fc, dt, c.nSections), 1e-4, 1e-6));
        if (dAmplitude > 1e-3) {
            EXPECT_NEAR(dPhase, 0.0, 1e-4);
        }
    }
}

TEST(HighPassFilterTest, RemovesAConstant)
{
    std::vector<double> x(20000, 3.0);
    accsyn::highPassFilter(x, 0, 0.2, 0.005, 2);
    for (std::size_t i = 8000; i < 12000; ++i)
        ASSERT_NEAR(x[i], 0.0, 1e-6);
}

TEST(HighPassFilterTest, SymmetricPulseStaysSymmetric)
{
    // Zero phase: a pulse centred in the series comes out centred and mirror-symmetric.
    const double dt = 0.01;
    const std::size_t n = 6001;
    const std::size_t nCentre = n / 2;
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (static_cast<double>(i) - static_cast<double>(nCentre)) * dt;
        x[i] = std::exp(-t * t / (2 * 0.05 * 0.05));
    }
    accsyn::highPassFilter(x, 0, 1.0, dt, 2);
    for (std::size_t k = 1; k < 1000; ++k)
        ASSERT_TRUE(isNear(x[nCentre - k], x[nCentre + k], 1e-9, 1e-12)) << "offset " << k;
    EXPECT_GT(std::fabs(x[nCentre]), std::fabs(x[nCentre + 10]));
}

TEST(HighPassFilterTest, ForwardPassStartsAtTheFirstRecordSample)
{
    // Samples before the start see only the backward pass: a series that is zero from the
    // start on keeps its leading samples apart from that pass, so a change to them alone
    // cannot reach the record through the forward pass.
    const double dt = 0.005;
    std::vector<double> a(4000, 0.0);
    std::vector<double> b(4000, 0.0);
    for (std::size_t i = 2000; i < 2400; ++i)
        a[i] = b[i] = std::sin(0.05 * static_cast<double>(i));
    b[100] = 5.0; // before the start: no effect on anything after it
    accsyn::highPassFilter(a, 1000, 0.5, dt, 1);
    accsyn::highPassFilter(b, 1000, 0.5, dt, 1);
    for (std::size_t i = 101; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "sample " << i;
    EXPECT_NE(a[100], b[100]);
}

TEST(HighPassFilterTest, RefusesACutoffAtOrAboveNyquist)
{
    std::vector<double> x(10, 1.0);
    EXPECT_THROW(accsyn::highPassFilter(x, 0, 50.0, 0.01, 1), accsyn::InternalError);
    EXPECT_THROW(accsyn::highPassFilter(x, 0, 0.0, 0.01, 1), accsyn::InternalError);
    EXPECT_THROW(accsyn::highPassFilter(x, 11, 1.0, 0.01, 1), accsyn::InternalError);
}
