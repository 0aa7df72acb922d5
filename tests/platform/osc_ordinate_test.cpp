#include "platform/oscresp/osc_ordinate.h"

#include "osc_test_support.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

using testsupport::isNear;

// Far below every value compared here: the relative bound decides.
constexpr double kFloor = 1e-12;

const COscStepSettings kBase{20, -1, -1};
constexpr OscOrdinateKind kPsa = OscOrdinateKind::PseudoAcceleration;
constexpr OscOrdinateKind kSa = OscOrdinateKind::AbsoluteAcceleration;
constexpr OscOrdinateKind kPsaZ = OscOrdinateKind::PseudoAccelerationFreeEnd;

double ordinate(OscOrdinateKind eKind, const std::vector<double>& acc, double dDt, double dFreq,
                double dZeta, const COscStepSettings& settings = kBase)
{
    return oscOrdinate(eKind, acc.data(), static_cast<int>(acc.size()), dDt, dFreq, dZeta, settings);
}

::testing::AssertionResult equalOrBothNaN(double dActual, double dExpected)
{
    if (std::isnan(dExpected) ? std::isnan(dActual) : dActual == dExpected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " is not " << dExpected;
}

} // namespace

TEST(OscOrdinate, SteadyResonanceReachesTheHarmonicAmplitude)
{
    // a = A·sin 2πft at the oscillator's own frequency, 80 cycles (e^(-ζωt) ~ 1e-11): the
    // relative displacement tends to A/(2ζω²), the absolute acceleration to
    // A·sqrt(1 + 4ζ²)/(2ζ).
    const double dAmp = 1.5;
    const double dFreq = 2.0;
    const double dDt = 0.005;
    const double z = 0.05;
    const std::vector<double> acc = sineRecord(dAmp, dFreq, dDt, 8000);
    struct Case
    {
        const char* pszName;
        OscOrdinateKind eKind;
        double dExpected;
    };
    const Case cases[] = {
        {"SP_PSA", kPsa, dAmp / (2.0 * z)},
        {"SP_PSA_Z", kPsaZ, dAmp / (2.0 * z)},
        {"SP_SA", kSa, dAmp * std::sqrt(1.0 + 4.0 * z * z) / (2.0 * z)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_TRUE(isNear(ordinate(c.eKind, acc, dDt, dFreq, z), c.dExpected, 0.003, kFloor));
    }
}

TEST(OscOrdinate, SuddenlyAppliedConstantGivesTheStepOvershoot)
{
    // A constant reached in one step of 1/1000 of the period, followed for 2.5 periods: the
    // peak is 1 + exp(-πζ/sqrt(1 - ζ²)) times the constant; 1.8588 for the absolute
    // acceleration at 5 %.
    const double dAmp = 2.0;
    const double dDt = 0.001;
    const std::vector<double> acc = stepRecord(dAmp, 2500);
    const double dOvershoot5 = 1.0 + std::exp(-std::numbers::pi * 0.05 / std::sqrt(1.0 - 0.0025));
    struct Case
    {
        const char* pszName;
        OscOrdinateKind eKind;
        double dZeta;
        double dExpected;
    };
    const Case cases[] = {
        {"SP_PSA, 5 %", kPsa, 0.05, dOvershoot5 * dAmp},
        {"SP_PSA_Z, 5 %", kPsaZ, 0.05, dOvershoot5 * dAmp},
        {"SP_SA, 5 %", kSa, 0.05, 1.8588 * dAmp},
        {"SP_PSA, undamped", kPsa, 0.0, 2.0 * dAmp},
        {"SP_SA, undamped", kSa, 0.0, 2.0 * dAmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_TRUE(isNear(ordinate(c.eKind, acc, dDt, 1.0, c.dZeta), c.dExpected, 0.003, kFloor));
    }
}

TEST(OscOrdinate, UndampedStepOvershootTendsToTwiceTheConstantAsTheStepShrinks)
{
    // The ramp over one step lowers the overshoot by (πf·dt)²/6, and the crest, delayed by
    // half a step, lies midway between sub-step ends, which costs another (πf·dt)²/2 (one
    // sub-step per sample here): 2/3·(πf·dt)² in all, vanishing as dt shrinks.
    for (double dDt : {0.02, 0.005, 0.001}) {
        SCOPED_TRACE(dDt);
        const std::vector<double> acc = stepRecord(1.0, static_cast<int>(1.2 / dDt));
        const double dShortfall = 2.0 - ordinate(kPsa, acc, dDt, 1.0, 0.0);
        const double x = std::numbers::pi * dDt;
        EXPECT_TRUE(isNear(dShortfall, 2.0 / 3.0 * x * x, 0.02, kFloor));
    }
}

TEST(OscOrdinate, RigidOscillatorFollowsTheGround)
{
    // Content up to 2.7 Hz, oscillator at 100 Hz: quasi-static, every ordinate is the PGA.
    const double dDt = 0.005;
    std::vector<double> acc(2000);
    for (int i = 0; i < 2000; ++i) {
        const double t = i * dDt;
        acc[i] = std::sin(2.0 * std::numbers::pi * 0.5 * t) + 0.6 * std::sin(2.0 * std::numbers::pi * 1.3 * t)
                 + 0.3 * std::sin(2.0 * std::numbers::pi * 2.7 * t);
    }
    const double dPga = peakAbs(acc);
    for (OscOrdinateKind eKind : {kPsa, kSa, kPsaZ}) {
        SCOPED_TRACE(static_cast<int>(eKind));
        EXPECT_TRUE(isNear(ordinate(eKind, acc, dDt, 100.0, 0.05), dPga, 0.005, kFloor));
    }
}

TEST(OscOrdinate, FlexibleOscillatorStaysBehindAsTheGroundMoves)
{
    // One cycle of a 1 Hz sine, then rest, under a 0.001 Hz oscillator: the mass does not
    // move, so the relative displacement is the ground's displacement (t/2π after the cycle)
    // and the absolute acceleration is next to nothing.
    const double dDt = 0.005;
    std::vector<double> acc = sineRecord(1.0, 1.0, dDt, 1000);
    std::fill(acc.begin() + 201, acc.end(), 0.0);
    double dVel = 0.0;
    double dDisp = 0.0;
    double dPeakDisp = 0.0;
    for (std::size_t i = 0; i + 1 < acc.size(); ++i) {
        // Exact for an acceleration linear over the step.
        dDisp += dDt * dVel + dDt * dDt * (2.0 * acc[i] + acc[i + 1]) / 6.0;
        dVel += dDt * (acc[i] + acc[i + 1]) / 2.0;
        dPeakDisp = std::max(dPeakDisp, std::fabs(dDisp));
    }
    const double dFreq = 0.001;
    const double dOmega2 = std::pow(2.0 * std::numbers::pi * dFreq, 2);
    EXPECT_TRUE(isNear(ordinate(kPsa, acc, dDt, dFreq, 0.05) / dOmega2, dPeakDisp, 0.01, kFloor));
    EXPECT_LT(ordinate(kSa, acc, dDt, dFreq, 0.05), 1e-3 * peakAbs(acc));
}

TEST(OscOrdinate, CriticalAndOverdampedOscillatorsDoNotOvershoot)
{
    // A constant under damping >= 1 is approached without overshoot; 10 periods bring the
    // slow mode of ζ = 2 (rate 0.27ω) within 1e-7.
    const std::vector<double> acc = stepRecord(1.0, 10001);
    for (double z : {1.0, 2.0}) {
        SCOPED_TRACE(z);
        const double dPsa = ordinate(kPsa, acc, 0.001, 1.0, z);
        EXPECT_TRUE(isNear(dPsa, 1.0, 1e-6, kFloor));
        EXPECT_LE(dPsa, 1.0 + 1e-12);
    }
}

TEST(OscOrdinate, FreeVibrationPeakAfterTheEndIsCaughtOnlyBySpPsaZ)
{
    // A rectangular pulse of a quarter period (2 s period, 0.25 s pulse) under an undamped
    // oscillator: during the pulse U = A(1 - cos ωt); after it the free vibration swings with
    // the amplitude 2A·sin(ωt_d/2).
    const double dAmp = 1.0;
    const double dDt = 0.005;
    const std::vector<double> acc(51, dAmp);
    const double dOmegaTd = 2.0 * std::numbers::pi * 0.5 * 0.25;
    EXPECT_TRUE(isNear(ordinate(kPsa, acc, dDt, 0.5, 0.0), dAmp * (1.0 - std::cos(dOmegaTd)), 1e-6, kFloor));
    EXPECT_TRUE(isNear(ordinate(kPsaZ, acc, dDt, 0.5, 0.0), 2.0 * dAmp * std::sin(dOmegaTd / 2.0), 1e-4, kFloor));
    for (int nPeriods : {-1, 0, 1, 3}) {
        SCOPED_TRACE(nPeriods);
        EXPECT_TRUE(isNear(ordinate(kPsaZ, acc, dDt, 0.5, 0.0, {20, -1, nPeriods}),
                           2.0 * dAmp * std::sin(dOmegaTd / 2.0), 1e-4, kFloor));
    }
}

TEST(OscOrdinate, SubStepsFindThePeakBetweenSamples)
{
    // A step under a 55 Hz oscillator sampled at 0.005 s (3.6 samples a period): the first,
    // largest crest falls between samples. pfrac 20 (6 sub-steps) finds it as a very fine
    // split does; nsmax 1 forbids sub-steps and misses it by several percent.
    const double dDt = 0.005;
    const std::vector<double> acc = stepRecord(1.0, 400);
    const double dFine = ordinate(kPsa, acc, dDt, 55.0, 0.05);
    const double dReference = ordinate(kPsa, acc, dDt, 55.0, 0.05, {2000, -1, -1});
    const double dCoarse = ordinate(kPsa, acc, dDt, 55.0, 0.05, {20, 1, -1});
    EXPECT_TRUE(isNear(dFine, dReference, 1e-3, kFloor));
    EXPECT_LT(dCoarse, 0.95 * dFine);
}

TEST(OscOrdinate, IsLinearInTheSamplesAndZeroForZeroInput)
{
    const double dDt = 0.01;
    const std::vector<double> acc = roughRecord(600, 7u);
    std::vector<double> scaled(acc);
    for (double& d : scaled)
        d *= -2.5;
    const std::vector<double> zeros(600, 0.0);
    for (OscOrdinateKind eKind : {kPsa, kSa, kPsaZ}) {
        for (double f : {0.3, 5.0, 45.0}) {
            SCOPED_TRACE(static_cast<int>(eKind));
            SCOPED_TRACE(f);
            EXPECT_TRUE(isNear(ordinate(eKind, scaled, dDt, f, 0.05), 2.5 * ordinate(eKind, acc, dDt, f, 0.05),
                               1e-13, kFloor));
            EXPECT_EQ(ordinate(eKind, zeros, dDt, f, 0.05), 0.0);
        }
    }
}

TEST(OscOrdinate, UnusableArgumentsAndShortRecordsGiveTheDocumentedValues)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    const std::vector<double> acc = {0.0, 0.4, -0.7, 0.2};
    const std::vector<double> one = {-0.8};
    std::vector<double> withNaN(acc);
    withNaN[2] = dNaN;
    std::vector<double> withInf(acc);
    withInf[1] = dInf;
    struct Case
    {
        const char* pszName;
        const std::vector<double>* pAcc;
        int n;
        double dDt;
        double dFreq;
        double dZeta;
        double dPsa;   // SP_PSA and SP_PSA_Z
        double dSa;
    };
    const Case cases[] = {
        {"zero frequency", &acc, 4, 0.01, 0.0, 0.05, 0.0, 0.0},
        {"negative frequency", &acc, 4, 0.01, -3.0, 0.05, 0.0, 0.0},
        {"NaN frequency", &acc, 4, 0.01, dNaN, 0.05, 0.0, 0.0},
        {"infinite frequency", &acc, 4, 0.01, dInf, 0.05, 0.0, 0.0},
        {"zero step", &acc, 4, 0.0, 1.0, 0.05, 0.0, 0.0},
        {"negative damping", &acc, 4, 0.01, 1.0, -0.05, 0.0, 0.0},
        {"NaN damping", &acc, 4, 0.01, 1.0, dNaN, 0.0, 0.0},
        {"no samples", &acc, 0, 0.01, 1.0, 0.05, 0.0, 0.0},
        {"negative count", &acc, -4, 0.01, 1.0, 0.05, 0.0, 0.0},
        {"one sample", &one, 1, 0.01, 1.0, 0.05, 0.0, 0.8},
        {"one sample, zero frequency", &one, 1, 0.01, 0.0, 0.05, 0.0, 0.0},
        {"a NaN sample", &withNaN, 4, 0.01, 1.0, 0.05, dNaN, dNaN},
        {"an infinite sample", &withInf, 4, 0.01, 1.0, 0.05, dNaN, dNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const double* p = c.pAcc->data();
        EXPECT_TRUE(equalOrBothNaN(oscOrdinate(kPsa, p, c.n, c.dDt, c.dFreq, c.dZeta, kBase), c.dPsa));
        EXPECT_TRUE(equalOrBothNaN(oscOrdinate(kPsaZ, p, c.n, c.dDt, c.dFreq, c.dZeta, kBase), c.dPsa));
        EXPECT_TRUE(equalOrBothNaN(oscOrdinate(kSa, p, c.n, c.dDt, c.dFreq, c.dZeta, kBase), c.dSa));
    }
    EXPECT_EQ(oscOrdinate(kSa, nullptr, 4, 0.01, 1.0, 0.05, kBase), 0.0);
}
