/*
 * Checks the baseline correction of accelerograms at three levels. integrateAvd turns acceleration
 * into velocity and displacement, and removeDisplacementDrift fits a baseline to the displacement
 * through a CHookeJeeves pattern search over a CDriftGoal and subtracts it. baselineCorrection
 * does the whole round for one record. The job layer is called in order: copyBaselineJobs takes
 * the picked curves from the chain, runBaselineJobs corrects them under a ProgressSink, and
 * baselineCorrectionResult turns the jobs into named records and messages with the same
 * parameters. Synthetic records of known content, a sink that cancels after a set number of polls,
 * and hashes of corrected samples pin accuracy, error codes, untouched outputs on failure and the
 * bound on peak growth.
 */
#include "ops/baseline_correction.h"

#include "core/progress_sink.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "ops/accel_integration.h"
#include "ops/baseline_correction_strings.h"

#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

// Root mean square in double: sqrt(Σx²/n).
double rms(const std::vector<double>& values)
{
    const double dSum = std::inner_product(values.begin(), values.end(), values.begin(), 0.0);
    return std::sqrt(dSum / static_cast<double>(values.size()));
}

// The displacement of a constant acceleration c switched on as a ramp over the first step:
// what AVD makes of it (d_i = c t²/2 - c dt t/2 + c dt²/6, t = (i + 1) dt).
std::vector<double> rampDisplacement(double dAccel, int n, float fDt)
{
    // A constant acceleration over all n samples; integrateAvd's return code is not looked at, and
    // the ramp from zero over the first step is how integrateAvd itself treats the start.
    std::vector<double> a(static_cast<std::size_t>(n), dAccel);
    std::vector<double> v(a.size());
    std::vector<double> d(a.size());
    (void)integrateAvd(a.data(), v.data(), d.data(), n, fDt);
    // For i = 0, t = dt and the formula gives c·dt²/6, the first displacement the integrateAvd
    // test checks.
    return d;
}

// The time step of the strong-motion records below, s.
constexpr float kStrongMotionDt = 0.02f;

// A record's velocity and displacement as the velocity and displacement series are made.
struct BaselineMotionSeries {
    std::vector<float> v;
    std::vector<float> d;
};

BaselineMotionSeries baselineMotionOf(const CRecord& record)
{
    // The step comes from the first two times, so the record must have at least two points.
    const int n = record.pNumPoints[0];
    BaselineMotionSeries motion{std::vector<float>(static_cast<std::size_t>(n)), std::vector<float>(static_cast<std::size_t>(n))};
    const float fDt = record.ppX[0][1] - record.ppX[0][0];
    // Both series are asked for; a failed integration is reported by EXPECT_TRUE inside the
    // calling test.
    EXPECT_TRUE(integrateAccelerogram(n, fDt, record.ppY[0].data(), motion.v.data(), motion.d.data(), true, true));
    return motion;
}

double baselinePeakOf(const std::vector<float>& values)
{
    // Largest magnitude, 0 for an empty series.
    double dPeak = 0.0;
    for (float f : values)
        dPeak = std::max(dPeak, static_cast<double>(std::fabs(f)));
    return dPeak;
}

double baselineRmsOf(const std::vector<float>& values)
{
    double dSum = 0.0;
    for (float f : values)
        dSum += static_cast<double>(f) * f;
    return std::sqrt(dSum / static_cast<double>(values.size()));
}

double baselineRmsDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    double dSum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // b is read over a's length, so it must be at least as long.
        const double dDiff = static_cast<double>(a[i]) - b[i];
        dSum += dDiff * dDiff;
    }
    return std::sqrt(dSum / static_cast<double>(a.size()));
}

// A strong-motion accelerogram of 40 s at 50 samples a second with a peak of 9.71 m/s²: random
// phases of 0.3 to 12 Hz under a build-up, strong phase and decay, ending in a quiet coda, as a
// recorded one does; plus dOffset.
std::vector<float> baselineStrongMotionRecord(double dOffset)
{
    // 2000 samples at 0.02 s make the 40 s.
    const int n = 2000;
    // A fixed seed gives the same phases on every run, so the hashes below stay valid.
    std::mt19937 gen(1994);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    std::vector<double> a(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < 80; ++k) {
        // 80 log-spaced frequencies: k = 0 gives 0.3 Hz, k = 79 gives 0.3·40 = 12 Hz.
        const double f = 0.3 * std::pow(40.0, k / 79.0);
        const double dPhase = phase(gen);
        // Ground acceleration is strongest from 1 to 5 Hz.
        const double dAmplitude = f / (1.0 + std::pow(f / 3.0, 2.0));
        for (int i = 0; i < n; ++i)
            a[static_cast<std::size_t>(i)] += dAmplitude * std::sin(2.0 * std::numbers::pi * f * i * kStrongMotionDt + dPhase);
    }
    double dPeak = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = i * kStrongMotionDt;
        // Rises as (t/3)² to 1 at 3 s, holds to 12 s, then decays as exp(−0.35(t − 12)); at 40 s
        // that is exp(−9.8), about 5.5e−5.
        const double dEnvelope = t < 3.0 ? (t / 3.0) * (t / 3.0) : (t < 12.0 ? 1.0 : std::exp(-0.35 * (t - 12.0)));
        a[static_cast<std::size_t>(i)] *= dEnvelope;
        dPeak = std::max(dPeak, std::fabs(a[static_cast<std::size_t>(i)]));
    }
    std::vector<float> values(a.size());
    // The offset is added after scaling, so the peak can move away from 9.71 by up to the offset's
    // size.
    for (std::size_t i = 0; i < a.size(); ++i)
        values[i] = static_cast<float>(a[i] * 9.71 / dPeak + dOffset);
    return values;
}

// A signal of n samples at step dt at rest at both ends (acceleration, velocity and
// displacement 0): the second derivative of a displacement of 1 to 4 Hz under a sin² window.
std::vector<float> baselineRestingSignal(int n, float fDt)
{
    // L spans first to last sample; w = π/L makes the window sin²(w t) vanish at t = 0 and t = L.
    const double dLength = (n - 1) * static_cast<double>(fDt);
    const double w = std::numbers::pi / dLength;
    std::vector<float> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = i * static_cast<double>(fDt);
        // s is the window, s1 and s2 its first and second derivatives.
        const double s = std::sin(w * t) * std::sin(w * t);
        const double s1 = w * std::sin(2.0 * w * t);
        const double s2 = 2.0 * w * w * std::cos(2.0 * w * t);
        double a = 0.0;
        // For each frequency, o = 2πf and the acceleration is (sin(o t)·s)'' by the product rule:
        // −o² sin(o t)·s + 2o cos(o t)·s' + sin(o t)·s''.
        for (const double f : {1.1, 2.3, 3.7}) {
            const double o = 2.0 * std::numbers::pi * f;
            // 2 cm of displacement each.
            a += 0.02 * (-o * o * std::sin(o * t) * s + 2.0 * o * std::cos(o * t) * s1 + std::sin(o * t) * s2);
        }
        values[static_cast<std::size_t>(i)] = static_cast<float>(a);
    }
    return values;
}

// A sink the test stops after a number of polls.
class StoppingSink : public ProgressSink {
public:
    // With 5, the first five polls report going on and the sixth reports cancelled.
    explicit StoppingSink(int nPollsBeforeStop) : nLeft(nPollsBeforeStop) {}
    void setProgress(double) override {}
    void setText(const QString&) override {}
    // The counter is compared before it is decremented: nLeft 1 gives false and drops to 0, and
    // the next poll gives true. isCancelled is const, hence the mutable counter.
    bool isCancelled() const override { return nLeft-- <= 0; }

private:
    mutable int nLeft;
};

std::unique_ptr<CRecord> accelerogram(const QString& strName, const std::vector<float>& values, float fDt)
{
    // Owned by the test rather than a chain, for calls that take a record directly.
    return std::unique_ptr<CRecord>(testsupport::accelerogramRecord(strName, values, fDt));
}

TEST(BaselineAvd, ConstantAccelerationGivesTheExactIntegralsOfTheRampFromZero)
{
    struct Case {
        const char* szName;
        double dAccel;
        double dDt;
    };
    // A negative acceleration with a coarse step and a fine step as well, to show the formulas
    // hold exactly for each.
    const Case cases[] = {{"unit acceleration", 1.0, 0.01}, {"negative, coarse step", -3.5, 0.2}, {"fine step", 9.81, 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int n = 50;
        std::vector<double> a(n, c.dAccel);
        std::vector<double> v(n);
        std::vector<double> d(n);
        // 0 is success.
        EXPECT_EQ(integrateAvd(a.data(), v.data(), d.data(), n, c.dDt), 0);
        // Over the first step the acceleration ramps from 0 to c, so v[0] is the trapezoid (0 +
        // c)/2·dt; for c = 1 and dt = 0.01 that is 0.005.
        EXPECT_TRUE(isNear(v[0], c.dAccel * c.dDt / 2.0, 1e-12));
        EXPECT_TRUE(isNear(d[0], c.dAccel * c.dDt * c.dDt / 6.0, 1e-12));
        for (int i = 0; i < n; ++i) {
            const double t = (i + 1) * c.dDt;
            // From there on the velocity is c·t less the half step lost on the ramp.
            EXPECT_TRUE(isNear(v[i], c.dAccel * t - c.dAccel * c.dDt / 2.0, 1e-12, 1e-15)) << i;
            EXPECT_TRUE(isNear(d[i], c.dAccel * t * t / 2.0 - c.dAccel * c.dDt * t / 2.0 + c.dAccel * c.dDt * c.dDt / 6.0,
                               1e-12, 1e-15))
                << i;
        }
    }
}

TEST(BaselineDrift, QuadraticDisplacementDriftIsRemovedForOrdersFromThree)
{
    const float fDt = 0.01f;
    // 0.3 m/s² for 20 s gives a displacement that grows like a parabola, a drift with nothing else
    // in it.
    const std::vector<double> d = rampDisplacement(0.3, 2000, fDt);
    for (const int nOrder : {3, 4, 6, 10}) {
        SCOPED_TRACE(nOrder);
        std::vector<double> dOut(d.size());
        CBaselineLog log;
        ASSERT_EQ(removeDisplacementDrift(d.data(), dOut.data(), static_cast<int>(d.size()), nOrder, fDt, log,
                                          CNullProgressSink::instance()),
                  0);
        // Orders 3 and up must leave less than 5% of the drift's RMS.
        EXPECT_LT(rms(dOut), 0.05 * rms(d));
    }
}

TEST(BaselineSearch, StopHandsBackTheExploratoryPointNotThePointThePatternMoveReached)
{
    // A bowl with its bottom at 5: the first exploratory move goes to 1.2, the pattern move on
    // along the same direction down to the bottom.
    const CHookeJeeves::Goal fnGoal = [](const std::vector<double>& p) { return (p[0] - 5.0) * (p[0] - 5.0); };
    CHookeJeeves search;
    // One parameter, starting where init places it.
    search.init(1);
    CBaselineLog log;

    // One step of the search.
    ASSERT_TRUE(search.resume(fnGoal, 1, log, CNullProgressSink::instance()));

    EXPECT_TRUE(isNear(search.exploratoryPoint()[0], 1.2, 1e-12));
    EXPECT_TRUE(isNear(search.bestPoint()[0], 5.0, 1e-12));
    EXPECT_TRUE(isNear(search.bestValue(), 0.0, 1e-12, 1e-12));
    // stop() returns the exploratory point, 1.2, even though the pattern move reached 5.
    const std::vector<double> vecStopped = search.stop();
    ASSERT_EQ(vecStopped.size(), 1u);
    EXPECT_TRUE(isNear(vecStopped[0], 1.2, 1e-12));
    // "Result: 14.44" is the goal at the exploratory point, (1.2 − 5)² = 3.8² = 14.44; the final
    // figure is the best value printed with %g.
    EXPECT_EQ(log.text(), QStringLiteral("\nSearch: 1 steps\nResult: 14.44\nStep over stop. Steps: 19, result: %1 \n"
                                         "stop by iteration counter\n")
                              .arg(QString::asprintf("%g", search.bestValue())));
}

TEST(BaselineDrift, TheBaselineSubtractedIsThatOfTheLastExploratoryPoint)
{
    const float fDt = 0.01f;
    const std::vector<double> d = rampDisplacement(0.3, 2000, fDt);
    const int n = static_cast<int>(d.size());
    const int nOrder = 3;
    CDriftGoal goal;
    ASSERT_TRUE(goal.init(d.data(), n, nOrder, fDt));
    CHookeJeeves search;
    search.init(nOrder);
    CBaselineLog log;
    const CHookeJeeves::Goal fnGoal = [&goal](const std::vector<double>& p) { return goal(p); };
    // The same number of steps removeDisplacementDrift takes, one resume each, on the same goal.
    for (int i = 0; i < kBaselineSearchIterations; ++i)
        ASSERT_TRUE(search.resume(fnGoal, 1, log, CNullProgressSink::instance()));

    std::vector<double> dOut(d.size());
    CBaselineLog driftLog;
    ASSERT_EQ(removeDisplacementDrift(d.data(), dOut.data(), n, nOrder, fDt, driftLog, CNullProgressSink::instance()), 0);

    // The RMS of the corrected displacement equals the goal at the last exploratory point, not at
    // the best one.
    EXPECT_TRUE(isNear(rms(dOut), search.exploratoryValue(), 1e-12));
}

TEST(BaselineDrift, GoalOfAParameterOutsideTheLimitsIsOneHundred)
{
    const std::vector<double> d = rampDisplacement(1.0, 20, 0.1f);
    CDriftGoal goal;
    ASSERT_TRUE(goal.init(d.data(), 20, 2, 0.1f));
    // ±10 are still inside the limits.
    const double dInside = goal({10.0, -10.0});
    struct Case {
        const char* szName;
        std::vector<double> params;
    };
    // Just above 10, below −10 and NaN all give kDriftOutsideGoal.
    const Case cases[] = {{"above", {10.001, 1.0}},
                          {"below", {1.0, -10.5}},
                          {"not a number", {std::numeric_limits<double>::quiet_NaN(), 1.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(goal(c.params), kDriftOutsideGoal);
    }
    // The goal inside the limits differs from the constant, so the equality above is not a
    // coincidence.
    EXPECT_NE(dInside, kDriftOutsideGoal);
}

TEST(BaselineDrift, AllZeroDisplacementHasScaleZeroAndStaysAsItIs)
{
    const std::vector<double> d(40, 0.0);
    CDriftGoal goal;
    ASSERT_TRUE(goal.init(d.data(), 40, 3, 0.02f));
    // The scale is the displacement of largest magnitude, 0 here.
    EXPECT_EQ(goal.scale(), 0.0f);
    // With scale 0 every parameter vector gives the same goal.
    EXPECT_EQ(goal({1.0, 1.0, 1.0}), goal({-4.0, 7.0, 0.5}));

    std::vector<double> dOut(d.size(), 1.0);
    CBaselineLog log;
    ASSERT_EQ(removeDisplacementDrift(d.data(), dOut.data(), 40, 3, 0.02f, log, CNullProgressSink::instance()), 0);
    // The output is the zero input, overwriting the 1.0 fill.
    EXPECT_EQ(dOut, d);
}

TEST(BaselineDrift, ScaleIsTheDisplacementOfLargestMagnitudeWithItsSign)
{
    struct Case {
        const char* szName;
        std::vector<double> d;
        float fScale;
    };
    // In the tie of 2 against −2 the negative value wins, so the scale is −2.
    const Case cases[] = {{"positive peak", {0.5, 2.0, -1.5}, 2.0f},
                          {"negative peak", {0.5, -3.0, 2.0}, -3.0f},
                          {"tie goes to the minimum", {2.0, -2.0, 1.0}, -2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CDriftGoal goal;
        // Order 1 and a 0.1 s step; only the displacement sets the scale.
        ASSERT_TRUE(goal.init(c.d.data(), static_cast<int>(c.d.size()), 1, 0.1f));
        EXPECT_EQ(goal.scale(), c.fScale);
    }
}

TEST(BaselineStages, FailingStagesGiveTheirCodesAndLines)
{
    const std::vector<double> d = rampDisplacement(1.0, 10, 0.1f);
    std::vector<double> dNaN = d;
    dNaN[4] = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* szName;
        const std::vector<double>* pD;
        int nOrder;
        float fDt;
        int nCode;
        unsigned nLine;
    };
    // Order 0 is refused with its own code and line; a step of 0, a negative step and a NaN in the
    // displacement all fail setting up the goal.
    const Case cases[] = {{"order 0", &d, 0, 0.1f, kDriftWrongOrder, kStrBaselineWrongOrder},
                          {"time step 0", &d, 2, 0.0f, kDriftInitFailed, kStrBaselineGoalInitError},
                          {"negative time step", &d, 2, -0.1f, kDriftInitFailed, kStrBaselineGoalInitError},
                          {"displacement not finite", &dNaN, 2, 0.1f, kDriftInitFailed, kStrBaselineGoalInitError}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::vector<double> dOut(10, 7.0);
        CBaselineLog log;
        EXPECT_EQ(removeDisplacementDrift(c.pD->data(), dOut.data(), 10, c.nOrder, c.fDt, log,
                                          CNullProgressSink::instance()),
                  c.nCode);
        // The log holds only that stage's line.
        EXPECT_EQ(log.text(), loadString(c.nLine));
        // Failures write nothing: the 7.0 fill survives.
        EXPECT_EQ(dOut, std::vector<double>(10, 7.0));
    }

    std::vector<double> v(10);
    std::vector<double> a(10);
    // A zero step also fails the spline in differentiateDva.
    EXPECT_EQ(differentiateDva(d.data(), v.data(), a.data(), 10, 0.0f), kDvaSplineFailed);
}

TEST(BaselineCorrection, DriverFailuresLeaveTheResultAsItWas)
{
    struct Case {
        const char* szName;
        std::vector<float> times;
        int nOrder;
        int nCode;
        QString strLog;
    };
    // One sample is refused before any fit and logs nothing; for the other two the goal's line is
    // followed by the driver's "DSD failed" line with the code.
    const Case cases[] = {
        {"one sample", {0.0f}, 2, kBaselineTooFewPoints, QString()},
        {"times that do not advance", {0.5f, 0.5f, 0.5f}, 2, kDriftInitFailed,
         loadString(kStrBaselineGoalInitError) + QString::asprintf("DSD failed. Error code = %i\n", kDriftInitFailed)},
        {"order 0", {0.0f, 0.1f, 0.2f}, 0, kDriftWrongOrder,
         loadString(kStrBaselineWrongOrder) + QString::asprintf("DSD failed. Error code = %i\n", kDriftWrongOrder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int n = static_cast<int>(c.times.size());
        CRecord source(CRecord::kAccelerograms);
        source.allocate(n, 2);
        // The source's times; its values are all 1.
        source.ppX[0] = c.times;
        source.ppY[0].assign(c.times.size(), 1.0f);
        CRecord result(CRecord::kAccelerograms);
        result.allocate(n, 2);
        // The result is prefilled with 5.0 to show that failure leaves it as it was.
        result.ppY[0].assign(c.times.size(), 5.0f);
        CBaselineLog log;

        EXPECT_EQ(baselineCorrection(source, result, c.nOrder, log, CNullProgressSink::instance()), c.nCode);
        EXPECT_EQ(log.text(), c.strLog);
        EXPECT_EQ(result.ppY[0], std::vector<float>(c.times.size(), 5.0f));
    }
}

TEST(BaselineCorrection, CorrectedRecordStartsAtZeroWithTheSourceStepAndEndsAtRest)
{
    struct Case {
        const char* szName;
        float fFirstTime;
    };
    // A source from 0 s, one from 5 s, and one whose times start one step in.
    const Case cases[] = {{"from 0 s", 0.0f}, {"from 5 s", 5.0f}, {"from one step", 0.02f}};
    const float fDt = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A constant acceleration: its displacement is a parabola.
        std::vector<float> values(300, 0.4f);
        auto pSource = accelerogram(QStringLiteral("A"), values, fDt);
        // Times from fFirstTime, so the cases differ only in where the source starts.
        for (std::size_t i = 0; i < values.size(); ++i)
            pSource->ppX[0][i] = c.fFirstTime + static_cast<float>(i) * fDt;
        CRecord result(CRecord::kAccelerograms);
        result.allocate(300, 2);
        CBaselineLog log;

        // Order 4.
        ASSERT_EQ(baselineCorrection(*pSource, result, 4, log, CNullProgressSink::instance()), 0);

        EXPECT_EQ(result.pNumPoints[0], 300);
        // Time restarts at 0 in every case; the last time is 299·0.02 = 5.98 s.
        EXPECT_EQ(result.ppX[0][0], 0.0f);
        EXPECT_TRUE(isNear(result.ppX[0][1], fDt));
        EXPECT_TRUE(isNear(result.ppX[0][299], 299 * 0.02, 1e-5));
        const BaselineMotionSeries corrected = baselineMotionOf(result);
        // Integrating the corrected acceleration, both velocity and displacement end near 0.
        EXPECT_TRUE(isNear(corrected.v.back(), 0.0, 1e-6, 1e-5));
        EXPECT_TRUE(isNear(corrected.d.back(), 0.0, 1e-6, 1e-5));
        // The log opens with the search-init and OK lines.
        EXPECT_TRUE(log.text().startsWith(loadString(kStrBaselineSearchInit) + loadString(kStrBaselineOk)));
        // One stop-by-counter line per search iteration.
        EXPECT_EQ(log.text().count(loadString(kStrBaselineStopByCounter)), kBaselineSearchIterations);
    }
}

TEST(BaselineCorrection, StrongMotionRecordKeepsItsPeakAndEndsNoWorseThanItCame)
{
    struct Case {
        const char* szName;
        int nOrder;
        double dOffset; // m/s² added to the whole record, as an uncorrected record carries
    };
    // Orders from 1 to 12, with and without a constant offset.
    const Case cases[] = {{"order 1", 1, 0.0},      {"order 3", 3, 0.0},          {"order 8", 8, 0.0},
                          {"order 3, offset", 3, 0.01}, {"order 12, offset", 12, -0.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::vector<float> values = baselineStrongMotionRecord(c.dOffset);
        auto pSource = accelerogram(QStringLiteral("N"), values, kStrongMotionDt);
        CRecord result(CRecord::kAccelerograms);
        result.allocate(static_cast<int>(values.size()), 2);
        CBaselineLog log;

        ASSERT_EQ(baselineCorrection(*pSource, result, c.nOrder, log, CNullProgressSink::instance()), 0);

        ASSERT_EQ(result.pNumPoints[0], pSource->pNumPoints[0]);
        EXPECT_EQ(result.ppX[0][0], pSource->ppX[0][0]);
        const double dSourcePeak = baselinePeakOf(pSource->ppY[0]);
        const double dCorrectedPeak = baselinePeakOf(result.ppY[0]);
        // The correction may raise the peak by at most 2%.
        EXPECT_LE(dCorrectedPeak, 1.02 * dSourcePeak);
        // The last samples stay in the record's quiet coda.
        for (int k = 1; k <= 5; ++k)
            EXPECT_LT(std::fabs(result.ppY[0][values.size() - static_cast<std::size_t>(k)]), 0.05 * dSourcePeak) << k;
        // The source's motion comes from the same routine as the corrected one, so the two ends
        // are compared alike.
        const BaselineMotionSeries source = baselineMotionOf(*pSource);
        const BaselineMotionSeries corrected = baselineMotionOf(result);
        // Final velocity and displacement after correction are no larger in magnitude than the
        // source's plus 1e-4.
        EXPECT_LE(std::fabs(corrected.v.back()), std::fabs(source.v.back()) + 1e-4);
        EXPECT_LE(std::fabs(corrected.d.back()), std::fabs(source.d.back()) + 1e-4);
    }
}

TEST(BaselineCorrection, KnownPolynomialDriftIsRemovedFromAccelerationVelocityAndDisplacement)
{
    struct Case {
        const char* szName;
        int nPoints;
        float fDt;
        int nOrder;
        double c0, c1, c2; // the drift c0 + c1·t + c2·t² in m/s²
        double dAccelRemoved, dVelocityRemoved, dDisplacementRemoved; // fractions at least removed
    };
    // 40 s at 50 Hz, and 20 minutes at 100 Hz, whose times far into the record need more
    // digits than a float's to keep the step.
    const Case cases[] = {
        {"offset, order 3", 2000, kStrongMotionDt, 3, 0.02, 0.0, 0.0, 0.7, 0.95, 0.97},
        {"tilt, order 4", 2000, kStrongMotionDt, 4, 0.01, -0.002, 0.0, 0.6, 0.88, 0.88},
        {"quadratic, order 6", 2000, kStrongMotionDt, 6, 0.02, -0.004, 0.0002, 0.5, 0.8, 0.8},
        {"offset, order 3, 120 000 samples", 120000, 0.01f, 3, 0.02, 0.0, 0.0, 0.7, 0.95, 0.97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A known signal plus a polynomial drift in acceleration; the correction should leave the
        // signal.
        const std::vector<float> signal = baselineRestingSignal(c.nPoints, c.fDt);
        std::vector<float> drift(signal.size());
        std::vector<float> values(signal.size());
        for (std::size_t i = 0; i < signal.size(); ++i) {
            // t comes from the index in double, so the drift at 1200 s carries no float rounding
            // of the times.
            const double t = static_cast<double>(i) * c.fDt;
            drift[i] = static_cast<float>(c.c0 + c.c1 * t + c.c2 * t * t);
            values[i] = signal[i] + drift[i];
        }
        auto pSource = accelerogram(QStringLiteral("S"), values, c.fDt);
        CRecord result(CRecord::kAccelerograms);
        result.allocate(static_cast<int>(values.size()), 2);
        CBaselineLog log;
        ASSERT_EQ(baselineCorrection(*pSource, result, c.nOrder, log, CNullProgressSink::instance()), 0);

        std::unique_ptr<CRecord> pSignal = accelerogram(QStringLiteral("signal"), signal, c.fDt);
        std::unique_ptr<CRecord> pDrift = accelerogram(QStringLiteral("drift"), drift, c.fDt);
        // Integration is linear, so the known motion plus the drift's motion is the source's own
        // motion.
        const BaselineMotionSeries known = baselineMotionOf(*pSignal);
        const BaselineMotionSeries added = baselineMotionOf(*pDrift);
        const BaselineMotionSeries corrected = baselineMotionOf(result);
        // Fraction removed = 1 − RMS(corrected − signal)/RMS(drift): 1 when the drift is fully
        // gone, 0 when it is untouched.
        const double dAccel = 1.0 - baselineRmsDifference(result.ppY[0], signal) / baselineRmsOf(drift);
        const double dVelocity = 1.0 - baselineRmsDifference(corrected.v, known.v) / baselineRmsOf(added.v);
        const double dDisplacement = 1.0 - baselineRmsDifference(corrected.d, known.d) / baselineRmsOf(added.d);
        EXPECT_GE(dAccel, c.dAccelRemoved);
        EXPECT_GE(dVelocity, c.dVelocityRemoved);
        EXPECT_GE(dDisplacement, c.dDisplacementRemoved);
    }
}

TEST(BaselineCorrection, StoppedSearchReportsCancelledAndWritesNothing)
{
    const std::vector<double> d = rampDisplacement(1.0, 200, 0.01f);
    std::vector<double> dOut(d.size(), 3.0);
    CBaselineLog log;
    // Five polls go on and the sixth cancels, partway through the search.
    StoppingSink sink(5);

    // On cancel the output keeps its 3.0 fill.
    EXPECT_EQ(removeDisplacementDrift(d.data(), dOut.data(), 200, 4, 0.01f, log, sink), kBaselineCancelled);
    EXPECT_EQ(dOut, std::vector<double>(d.size(), 3.0));
}

class BaselineJobsTest : public ::testing::Test {
protected:
    // English, so the message texts match.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    // The fixture owns the chain through a raw head pointer and frees it after each test.
    void TearDown() override { deleteRecordChain(pFirst); }

    CurveRef add(const QString& strName, std::vector<float> values)
    {
        CRecord* pRecord = testsupport::accelerogramRecord(strName, values, 0.01f);
        // A short name the tests look for in the made records.
        pRecord->strShortName = QStringLiteral("Rec ") + strName;
        testsupport::appendRecord(pFirst, pRecord);
        return {pRecord->nId, 0};
    }

    CRecord* pFirst = nullptr;
};

TEST_F(BaselineJobsTest, NewRecordsAreNamedAfterTheCurveAndTheOrderInPickOrder)
{
    const std::vector<float> values(100, 0.2f);
    const CurveRef a = add(QStringLiteral("A"), values);
    const CurveRef b = add(QStringLiteral("B"), values);
    const CurveRef c = add(QStringLiteral("C"), values);
    // A name already taken gets the numbered suffix.
    (void)add(QStringLiteral("B_Cntr_3"), values);
    // Picks in the order c, a, b; the made records keep that order.
    std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {c, a, b});
    // Correction order 3, which also goes into the names.
    const CBaselineCorrectionParams params{3};

    ASSERT_TRUE(runBaselineJobs(jobs, params, CNullProgressSink::instance()));
    // Given the same params as the run; the order shows in the names.
    OpResult result = baselineCorrectionResult(pFirst, jobs, params);

    ASSERT_EQ(result.recordCount(), 3);
    // Names are <curve>_Cntr_<order>; B_Cntr_3 is already taken, so B's becomes B_Cntr_3(1).
    const QString names[] = {QStringLiteral("C_Cntr_3"), QStringLiteral("A_Cntr_3"), QStringLiteral("B_Cntr_3(1)")};
    const QString sources[] = {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        const CRecord& record = *result.records[static_cast<std::size_t>(i)].pRecord;
        EXPECT_EQ(record.curveNames[0], names[i]);
        EXPECT_EQ(record.nKind, CRecord::kAccelerograms);
        EXPECT_EQ(record.pVisible[0], 0);
        EXPECT_EQ(record.pActive[0], 1);
        // The short name is the source record's, "Rec " plus the curve name.
        EXPECT_EQ(record.strShortName, QStringLiteral("Rec ") + sources[i]);
        // bKeepRanges is set on every made record.
        EXPECT_TRUE(result.records[static_cast<std::size_t>(i)].bKeepRanges);
    }
}

TEST_F(BaselineJobsTest, CurveWithFewerThanTwoPointsIsRefusedByNameAndTheOthersAreCorrected)
{
    const CurveRef shortCurve = add(QStringLiteral("Short"), {0.5f});
    const CurveRef good = add(QStringLiteral("Good"), std::vector<float>(50, 0.1f));
    std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {shortCurve, good});

    // runBaselineJobs still returns true; the refused curve shows only in the result.
    ASSERT_TRUE(runBaselineJobs(jobs, {2}, CNullProgressSink::instance()));
    OpResult result = baselineCorrectionResult(pFirst, jobs, {2});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.records[0].pRecord->curveNames[0], QStringLiteral("Good_Cntr_2"));
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages[0].nStringId, kStrBaselineTooShort);
    EXPECT_EQ(result.messages[0].strText,
              QStringLiteral("ERROR: The accelerogram Short has fewer than 2 points; its baseline is not corrected."));
    // Short was picked first, so its message falls before any made record.
    EXPECT_EQ(result.messages[0].nAfterRecords, 0);
}

TEST_F(BaselineJobsTest, FailedCorrectionGivesTheErrorLineInTheInterfaceLanguage)
{
    // Times that do not advance: no time step, so the fit cannot be set up.
    const CurveRef flat = add(QStringLiteral("Flat"), std::vector<float>(10, 0.1f));
    std::vector<float>& vecFlatTimes = findRecordById(pFirst, flat.nRecordId)->ppX[0];
    // All times 0, so no step can be found.
    std::fill(vecFlatTimes.begin(), vecFlatTimes.end(), 0.0f);
    struct Case {
        int nLanguage;
        QString strLine;
    };
    const Case cases[] = {
        {kLanguageEnglish, QStringLiteral("ERROR: Baseline correction for item Flat unsuccessful. Error code: 2")},
        {kLanguageRussian,
         QStringLiteral("ERROR: Центровка для акселерограммы Flat завершилась с ошибкой. Код ошибки: 2")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        // Sets the interface language for this case.
        const testsupport::InterfaceLanguageScope language(c.nLanguage);
        std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {flat});
        // The run reports true even though the correction fails; the failure shows in the result.
        ASSERT_TRUE(runBaselineJobs(jobs, {2}, CNullProgressSink::instance()));
        OpResult result = baselineCorrectionResult(pFirst, jobs, {2});

        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(result.messages.back().strText, c.strLine);
        // The line goes to the console, not to a message box.
        EXPECT_EQ(result.messages.back().target, OpMessage::Target::Console);
    }
}

TEST_F(BaselineJobsTest, StoppedJobsReportFalse)
{
    const CurveRef a = add(QStringLiteral("A"), std::vector<float>(100, 0.2f));
    std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {a});
    // Three polls go on and the fourth cancels.
    StoppingSink sink(3);

    // A stopped run returns false.
    EXPECT_FALSE(runBaselineJobs(jobs, {3}, sink));
}

// FNV-1a over the bits of the corrected samples: two results agree in it only when they agree
// bit for bit.
std::uint64_t baselineSampleHash(const CRecord& record)
{
    // The standard 64-bit FNV offset basis; each byte is xored in, then multiplied by the 64-bit
    // FNV prime.
    std::uint64_t nHash = 1469598103934665603ull;
    // Only the pNumPoints samples in use are hashed.
    for (int i = 0; i < record.pNumPoints[0]; ++i) {
        std::uint32_t nBits = 0;
        const float fValue = record.ppY[0][static_cast<std::size_t>(i)];
        // The float's bits are copied out, since reading them through a pointer cast is not
        // allowed.
        std::memcpy(&nBits, &fValue, sizeof nBits);
        for (int b = 0; b < 4; ++b) {
            // Bytes go in low byte first.
            nHash ^= (nBits >> (8 * b)) & 0xffu;
            nHash *= 1099511628211ull;
        }
    }
    return nHash;
}

// n samples of sin(dRate·i), peak 1, at 0.01 s.
std::vector<float> baselineSine(int n, double dRate)
{
    // dRate is in radians per sample: 500 samples at 0.03 cover about 15 radians, as do 50 at 0.3.
    std::vector<float> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(dRate * i));
    return values;
}

// The results the correction gave before orders were refused, as the hash of their samples.
TEST(BaselineCorrection, UsualOrdersKeepTheirResultsBitForBit)
{
    struct BaselineKeptCase {
        const char* szName;
        std::vector<float> values;
        float fDt;
        int nOrder;
        std::uint64_t nHash;
    };
    // Any change to the arithmetic or its order changes these values, so they pin the exact float
    // output for usual orders.
    const BaselineKeptCase cases[] = {
        {"sine of 500 samples, order 1", baselineSine(500, 0.03), 0.01f, 1, 0x508c348abef0be8full},
        {"sine of 500 samples, order 3", baselineSine(500, 0.03), 0.01f, 3, 0xafb4954f0df1d4b6ull},
        {"sine of 500 samples, order 5", baselineSine(500, 0.03), 0.01f, 5, 0x0de4c4b73b710e18ull},
        {"sine of 500 samples, order 20", baselineSine(500, 0.03), 0.01f, 20, 0x545c5125b0b5f087ull},
        {"sine of 2000 samples, order 10", baselineSine(2000, 0.03), 0.01f, 10, 0xbbdc5115ec9960a4ull},
        {"sine of 50 samples, order 3", baselineSine(50, 0.3), 0.01f, 3, 0x9f9b4c6df29df397ull},
        {"strong motion, order 2", baselineStrongMotionRecord(0.0), kStrongMotionDt, 2, 0x67494fc0c5c27a56ull},
        {"strong motion with an offset, order 8", baselineStrongMotionRecord(0.03), kStrongMotionDt, 8, 0x9e7f020af2363da1ull},
        {"strong motion, order 30", baselineStrongMotionRecord(0.0), kStrongMotionDt, 30, 0xb3e7dbf9462110a2ull},
    };
    for (const BaselineKeptCase& c : cases) {
        SCOPED_TRACE(c.szName);
        auto pSource = accelerogram(QStringLiteral("K"), c.values, c.fDt);
        CRecord result(CRecord::kAccelerograms);
        result.allocate(static_cast<int>(c.values.size()), 2);
        CBaselineLog log;

        ASSERT_EQ(baselineCorrection(*pSource, result, c.nOrder, log, CNullProgressSink::instance()), 0);

        EXPECT_EQ(baselineSampleHash(result), c.nHash);
    }
}

// An order the record cannot carry: more free knots than steps is refused before the fit; a
// baseline that would raise the peak above kBaselinePeakGrowthLimit times the source's is
// refused after it. Before, these wrote 1.43, 3.6, 43, 1501, 5.9 and 3.18 times the peak.
TEST(BaselineCorrection, AnOrderThatWouldMultiplyTheMotionIsRefusedAndWritesNothing)
{
    struct BaselineRefusedCase {
        const char* szName;
        std::vector<float> values;
        int nOrder;
        int nCode;
        double dLeastGrowth; // kBaselineMultipliesMotion: the ratio reported is at least this
    };
    // kBaselineOrderTooHigh: 50 samples give 49 steps, so order 50 is already one too many.
    // kBaselineMultipliesMotion: 500 samples can take order 100, but the fitted baseline would
    // multiply the peak.
    const BaselineRefusedCase cases[] = {
        {"500 samples, order 49", baselineSine(500, 0.03), 49, kBaselineMultipliesMotion, 1.4},
        {"500 samples, order 60", baselineSine(500, 0.03), 60, kBaselineMultipliesMotion, 3.5},
        {"500 samples, order 100", baselineSine(500, 0.03), 100, kBaselineMultipliesMotion, 40.0},
        {"500 samples, order 200", baselineSine(500, 0.03), 200, kBaselineMultipliesMotion, 1000.0},
        {"2000 samples, order 100", baselineSine(2000, 0.03), 100, kBaselineMultipliesMotion, 5.0},
        {"50 samples, order 200: more knots than steps", baselineSine(50, 0.3), 200, kBaselineOrderTooHigh, 0.0},
        {"50 samples, order 50: one knot more than steps", baselineSine(50, 0.3), 50, kBaselineOrderTooHigh, 0.0},
        {"50 samples, the dialog's highest order", baselineSine(50, 0.3), kMaxSplineOrder, kBaselineOrderTooHigh, 0.0},
    };
    for (const BaselineRefusedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        auto pSource = accelerogram(QStringLiteral("R"), c.values, 0.01f);
        CRecord result(CRecord::kAccelerograms);
        result.allocate(static_cast<int>(c.values.size()), 2);
        // Prefilled, so it shows that nothing is written either way.
        result.ppY[0].assign(c.values.size(), 5.0f);
        CBaselineLog log;
        double dGrowth = 0.0;

        // The optional last argument receives the ratio by which the peak would grow.
        EXPECT_EQ(baselineCorrection(*pSource, result, c.nOrder, log, CNullProgressSink::instance(), &dGrowth), c.nCode);

        EXPECT_EQ(result.ppY[0], std::vector<float>(c.values.size(), 5.0f));
        // Only a refusal after the fit reports a ratio.
        if (c.nCode == kBaselineMultipliesMotion)
            EXPECT_GE(dGrowth, c.dLeastGrowth);
        else
            EXPECT_TRUE(log.text().isEmpty()); // refused before the fit
    }
}

// Every order from 1 to the highest the record carries either corrects it within the bound or
// is refused: the sines above and a strong-motion record with an offset.
TEST(BaselineCorrection, NoOrderRaisesThePeakAboveTheBound)
{
    struct BaselineBoundCase {
        const char* szName;
        std::vector<float> values;
        float fDt;
        std::vector<int> orders;
    };
    // n samples carry at most order n − 1, as the message test shows for 50 points, so 499 and 49
    // are the highest orders here.
    const BaselineBoundCase cases[] = {
        {"500 samples", baselineSine(500, 0.03), 0.01f, {1, 4, 31, 33, 41, 45, 49, 50, 80, 150, 499}},
        {"50 samples", baselineSine(50, 0.3), 0.01f, {1, 5, 38, 43, 47, 49}},
        {"strong motion with an offset", baselineStrongMotionRecord(-0.1), kStrongMotionDt, {3, 57, 100}},
    };
    for (const BaselineBoundCase& c : cases) {
        SCOPED_TRACE(c.szName);
        auto pSource = accelerogram(QStringLiteral("B"), c.values, c.fDt);
        const double dSourcePeak = baselinePeakOf(c.values);
        for (const int nOrder : c.orders) {
            SCOPED_TRACE(nOrder);
            CRecord result(CRecord::kAccelerograms);
            result.allocate(static_cast<int>(c.values.size()), 2);
            CBaselineLog log;
            // Every order listed is within what the record carries, so the only refusal allowed is
            // for peak growth.
            const int nCode = baselineCorrection(*pSource, result, nOrder, log, CNullProgressSink::instance());
            if (nCode == 0)
                EXPECT_LE(baselinePeakOf(result.ppY[0]), kBaselinePeakGrowthLimit * dSourcePeak);
            else
                EXPECT_EQ(nCode, kBaselineMultipliesMotion);
        }
    }
}

TEST_F(BaselineJobsTest, RefusedOrdersAreNamedInOneMessageAndTheOtherCurvesAreCorrected)
{
    const CurveRef sine = add(QStringLiteral("sin500.dat"), baselineSine(500, 0.03));
    // A quiet record has no displacement to fit at any order.
    const CurveRef quiet = add(QStringLiteral("quiet"), std::vector<float>(500, 0.0f));
    // 50 samples at order 100 is above the 49 they can carry.
    const CurveRef shortSine = add(QStringLiteral("short"), baselineSine(50, 0.3));
    struct BaselineMessageCase {
        int nLanguage;
        QString strText;
    };
    const BaselineMessageCase cases[] = {
        {kLanguageEnglish,
         QStringLiteral("The spline order 100 is too high for the accelerograms below; their baselines are not corrected. "
                        "Choose a lower order.\nsin500.dat: the corrected peak acceleration would be %1 times the "
                        "record's\nshort: 50 points allow a spline order of at most 49")},
        {kLanguageRussian,
         QStringLiteral("Порядок сплайна 100 слишком высок для перечисленных ниже акселерограмм; их базовые линии "
                        "не скорректированы. Выберите меньший порядок.\nsin500.dat: пиковое ускорение после коррекции "
                        "было бы в %1 раза больше исходного\nshort: при 50 точках порядок сплайна не может быть "
                        "больше 49")},
    };
    for (const BaselineMessageCase& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        const testsupport::InterfaceLanguageScope language(c.nLanguage);
        std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {sine, quiet, shortSine});
        // At order 100 the 500-sample sine is refused for growth, short is refused as too high,
        // and quiet is corrected.
        const CBaselineCorrectionParams params{100};
        ASSERT_TRUE(runBaselineJobs(jobs, params, CNullProgressSink::instance()));

        OpResult result = baselineCorrectionResult(pFirst, jobs, params);

        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(result.records[0].pRecord->curveNames[0], QStringLiteral("quiet_Cntr_100"));
        ASSERT_FALSE(result.messages.empty());
        const OpMessage& box = result.messages.back();
        // Both refusals are gathered in one warning box after the one made record, each curve on
        // its own line in pick order.
        EXPECT_EQ(box.target, OpMessage::Target::MessageBox);
        EXPECT_EQ(box.nCaptionId, kStrBaselineCaption);
        EXPECT_EQ(box.icon, UserQuestions::Icon::Warning);
        EXPECT_EQ(box.nAfterRecords, 1);
        // The ratio is shown with %.3g from the job's own dPeakGrowth.
        EXPECT_EQ(box.strText, c.strText.arg(QString::asprintf("%.3g", jobs[0].dPeakGrowth)));
        // For 500 samples at order 100 the growth exceeds 40, as in the refusal test.
        EXPECT_GT(jobs[0].dPeakGrowth, 40.0);
    }
}

} // namespace
