#include "accsyn/oscillator.h"

#include "accsyn/internal_error.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using testsupport::isNear;

namespace {

// An independent solution of x'' + 2ζω x' + ω² x = -a_g(t), the ground acceleration linear
// between samples and the oscillator at rest at t = 0: classical Runge-Kutta with steps of at
// most 0.003 / ω, small enough for a relative error near 1e-9 over the test record. The absolute acceleration x'' + a_g = -(2ζω x' + ω² x) is sampled at the end
// of every sub-step, where the library examines it.
double referencePeak(const std::vector<double>& acc, double dDt, double dZeta, double dFreq,
                     int nSub)
{
    const double w = 2.0 * std::numbers::pi * dFreq;
    const int nFine = static_cast<int>(std::ceil(w * dDt / nSub / 0.003));
    const double h = dDt / nSub / nFine;
    auto deriv = [&](double t, double x, double v, double a0, double dSlope) {
        const double ag = a0 + dSlope * t;
        return std::array<double, 2>{v, -ag - 2.0 * dZeta * w * v - w * w * x};
    };
    double x = 0.0;
    double v = 0.0;
    double dPeak = 0.0;
    for (std::size_t i = 0; i + 1 < acc.size(); ++i) {
        const double dSlope = (acc[i + 1] - acc[i]) / dDt;
        double t = 0.0; // time within the sample interval
        for (int s = 0; s < nSub; ++s) {
            for (int f = 0; f < nFine; ++f) {
                const auto k1 = deriv(t, x, v, acc[i], dSlope);
                const auto k2 = deriv(t + h / 2, x + h / 2 * k1[0], v + h / 2 * k1[1], acc[i], dSlope);
                const auto k3 = deriv(t + h / 2, x + h / 2 * k2[0], v + h / 2 * k2[1], acc[i], dSlope);
                const auto k4 = deriv(t + h, x + h * k3[0], v + h * k3[1], acc[i], dSlope);
                x += h / 6 * (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0]);
                v += h / 6 * (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1]);
                t += h;
            }
            dPeak = std::max(dPeak, std::fabs(2.0 * dZeta * w * v + w * w * x));
        }
    }
    return dPeak;
}

// A record that starts at rest: two sines and a little deterministic roughness.
std::vector<double> testRecord(std::size_t n, double dDt)
{
    std::vector<double> acc(n);
    for (std::size_t i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) * dDt;
        acc[i] = std::sin(2.0 * std::numbers::pi * 1.3 * t) * 2.0
                 + 0.7 * std::sin(2.0 * std::numbers::pi * 7.1 * t + 0.4)
                 + 0.3 * std::sin(static_cast<double>(i * i % 97));
    }
    return acc;
}

} // namespace

TEST(OscillatorTest, TakesUpToFiveSubStepsPerSample)
{
    struct Case {
        double dDt;
        double dFreq;
        int nExpected;
    };
    const Case cases[] = {
        {0.005, 100.0, 5},  // ten would be needed: capped
        {0.005, 1.0, 1},
        {0.005, 10.0, 1},   // 0.005 is within 1.001 times a twentieth of 0.1 s
        {0.0005, 100.0, 1}, // exactly a twentieth of the period
        {0.01, 10.0, 2},
        {0.01, 15.0, 3},
        {0.02, 1000.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dDt << " s, " << c.dFreq << " Hz");
        EXPECT_EQ(accsyn::oscillatorSubSteps(c.dDt, c.dFreq), c.nExpected);
    }
}

TEST(OscillatorTest, ConstantRecordGivesItsOwnLevel)
{
    for (const double c : {0.35, -2.0}) {
        const std::vector<double> acc(400, c);
        for (const double f : {0.2, 1.0, 33.0, 100.0}) {
            SCOPED_TRACE(testing::Message() << c << " at " << f << " Hz");
            EXPECT_EQ(accsyn::peakAbsoluteAcceleration(acc, 0.005, 0.05, f), std::fabs(c));
        }
    }
}

TEST(OscillatorTest, RecordsOfAtMostOneSampleGiveZero)
{
    EXPECT_EQ(accsyn::peakAbsoluteAcceleration(std::vector<double>{}, 0.01, 0.05, 5.0), 0.0);
    EXPECT_EQ(accsyn::peakAbsoluteAcceleration(std::vector<double>{3.0}, 0.01, 0.05, 5.0), 0.0);
}

TEST(OscillatorTest, PeakMatchesAnIndependentIntegration)
{
    const double dDt = 0.01;
    const std::vector<double> acc = testRecord(300, dDt);
    for (const double dZeta : {0.0, 0.05, 0.3}) {
        for (const double dFreq : {0.5, 2.0, 7.0, 25.0, 80.0}) {
            SCOPED_TRACE(testing::Message() << "damping " << dZeta << ", " << dFreq << " Hz");
            const int nSub = accsyn::oscillatorSubSteps(dDt, dFreq);
            const double dExpected = referencePeak(acc, dDt, dZeta, dFreq, nSub);
            EXPECT_TRUE(isNear(accsyn::peakAbsoluteAcceleration(acc, dDt, dZeta, dFreq),
                               dExpected, 1e-8, 0.0));
        }
    }
}

TEST(OscillatorTest, ResonantResponseGrowsTowardsOneOverTwiceTheDamping)
{
    // A long sine at the oscillator's frequency: the steady peak approaches
    // sqrt(1 + 4ζ²) / (2ζ) times the input amplitude.
    const double dDt = 0.002;
    const double dFreq = 2.0;
    const double dZeta = 0.05;
    std::vector<double> acc(30000);
    for (std::size_t i = 0; i < acc.size(); ++i)
        acc[i] = std::sin(2.0 * std::numbers::pi * dFreq * static_cast<double>(i) * dDt);
    const double dExpected = std::sqrt(1.0 + 4.0 * dZeta * dZeta) / (2.0 * dZeta);
    EXPECT_TRUE(isNear(accsyn::peakAbsoluteAcceleration(acc, dDt, dZeta, dFreq), dExpected, 2e-3, 0.0));
}

TEST(OscillatorTest, SpectrumHoldsOnePeakPerFrequency)
{
    const std::vector<double> acc = testRecord(200, 0.005);
    const std::vector<double> freqs = {0.5, 3.0, 40.0};
    std::vector<double> result(freqs.size(), -1.0);
    accsyn::responseSpectrum(acc, 0.005, 0.05, freqs, result);
    for (std::size_t i = 0; i < freqs.size(); ++i)
        EXPECT_EQ(result[i], accsyn::peakAbsoluteAcceleration(acc, 0.005, 0.05, freqs[i]));
}

TEST(OscillatorTest, RefusesParametersOutsideTheirRange)
{
    const std::vector<double> acc(10, 1.0);
    std::vector<double> result(1);
    EXPECT_THROW((void)accsyn::peakAbsoluteAcceleration(acc, 0.01, 0.05, 0.0), accsyn::InternalError);
    EXPECT_THROW((void)accsyn::peakAbsoluteAcceleration(acc, 0.01, 1.0, 5.0), accsyn::InternalError);
    EXPECT_THROW((void)accsyn::peakAbsoluteAcceleration(acc, 0.0, 0.05, 5.0), accsyn::InternalError);
    EXPECT_THROW(accsyn::responseSpectrum(acc, 0.01, 0.05, std::vector<double>{1.0, 2.0}, result),
                 accsyn::InternalError);
}
