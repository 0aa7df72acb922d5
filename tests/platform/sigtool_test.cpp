#include "platform/sigtool/sigtool.h"

#include "support/long_period_record.h"
#include "support/number_compare.h"
#include "support/slow_offset_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

using testsupport::isNear;

namespace {

constexpr float kUntouched = -777.0f;

struct Integrated {
    std::vector<float> velocity;
    std::vector<float> displacement;
};

// The caller's buffers of n + 2 values, prefilled so that a value not written shows.
Integrated integrate(const std::vector<float>& a, float fDt, int nWantV = 1, int nWantD = 1)
{
    const int n = static_cast<int>(a.size());
    Integrated r{std::vector<float>(a.size() + 2, kUntouched), std::vector<float>(a.size() + 2, kUntouched)};
    INTG_VU(&n, &fDt, a.data(), r.velocity.data(), r.displacement.data(), &nWantV, &nWantD);
    return r;
}

// Acceleration a(t), velocity and displacement from rest at t = 0.
struct Motion {
    std::function<double(double)> a, v, d;
};

double largestError(const std::vector<float>& actual, const std::function<double(double)>& exact, double dDt, int n)
{
    double dWorst = 0.0;
    for (int i = 0; i < n; ++i)
        dWorst = std::max(dWorst, std::fabs(actual[i] - exact(i * dDt)));
    return dWorst;
}

} // namespace

TEST(IntgVuTest, ConstantAndLinearAccelerationAreIntegratedExactly)
{
    struct Case {
        const char* name;
        Motion motion;
    };
    const double c = 3.5;
    const double b = -2.0;
    const Case cases[] = {
        {"constant: v = c t, d = c t^2 / 2",
         {[&](double) { return c; }, [&](double t) { return c * t; }, [&](double t) { return c * t * t / 2; }}},
        {"linear: a = c + b t",
         {[&](double t) { return c + b * t; }, [&](double t) { return c * t + b * t * t / 2; },
          [&](double t) { return c * t * t / 2 + b * t * t * t / 6; }}},
    };
    const float fDt = 0.0078125f; // exact in binary, so the times are exact
    const int n = 641;            // 5 s
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        std::vector<float> a(n);
        for (int i = 0; i < n; ++i)
            a[i] = static_cast<float>(cs.motion.a(i * fDt));
        const Integrated r = integrate(a, fDt);
        for (int i = 0; i < n; ++i) {
            // Single-precision results of double sums: a few float steps of the value.
            EXPECT_TRUE(isNear(r.velocity[i], cs.motion.v(i * fDt), 1e-6, 1e-6)) << "sample " << i;
            EXPECT_TRUE(isNear(r.displacement[i], cs.motion.d(i * fDt), 1e-6, 1e-6)) << "sample " << i;
        }
        EXPECT_EQ(r.velocity[n], kUntouched);
        EXPECT_EQ(r.displacement[n], kUntouched);
    }
}

// For a smooth acceleration the scheme's error is of second order: halving the step divides
// the largest error by about four.
TEST(IntgVuTest, SineAccelerationConvergesWithTheSquareOfTheStep)
{
    const double w = 2.0 * std::numbers::pi * 1.3;
    const Motion sine{[&](double t) { return std::sin(w * t); }, [&](double t) { return (1 - std::cos(w * t)) / w; },
                      [&](double t) { return t / w - std::sin(w * t) / (w * w); }};
    const double dDuration = 2.0;
    double dVelocityError[2];
    double dDisplacementError[2];
    const float fSteps[2] = {0.02f, 0.01f};
    for (int s = 0; s < 2; ++s) {
        const int n = static_cast<int>(dDuration / fSteps[s]) + 1;
        std::vector<float> a(n);
        for (int i = 0; i < n; ++i)
            a[i] = static_cast<float>(sine.a(i * static_cast<double>(fSteps[s])));
        const Integrated r = integrate(a, fSteps[s]);
        dVelocityError[s] = largestError(r.velocity, sine.v, fSteps[s], n);
        dDisplacementError[s] = largestError(r.displacement, sine.d, fSteps[s], n);
        // The trapezoid rule's bound: duration * dt^2 * max|a''| / 12.
        EXPECT_LT(dVelocityError[s], dDuration * fSteps[s] * fSteps[s] * w * w / 12.0) << "step " << fSteps[s];
    }
    EXPECT_NEAR(dVelocityError[0] / dVelocityError[1], 4.0, 0.5);
    EXPECT_NEAR(dDisplacementError[0] / dDisplacementError[1], 4.0, 0.5);
}

TEST(IntgVuTest, WritesOnlyTheRequestedSeries)
{
    struct Case {
        const char* name;
        int nWantV;
        int nWantD;
    };
    const Case cases[] = {{"velocity only", 1, 0}, {"displacement only", 0, 1}, {"neither", 0, 0}};
    const std::vector<float> a{1.0f, 2.0f, 3.0f, 4.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Integrated r = integrate(a, 0.5f, c.nWantV, c.nWantD);
        EXPECT_EQ(r.velocity[1] != kUntouched, c.nWantV != 0);
        EXPECT_EQ(r.displacement[1] != kUntouched, c.nWantD != 0);
    }
}

TEST(IntgVuTest, NoSamplesWritesNothing)
{
    const std::vector<float> a{1.0f};
    std::vector<float> v(3, kUntouched), d(3, kUntouched);
    const int n = 0;
    const float fDt = 0.01f;
    const int nYes = 1;
    INTG_VU(&n, &fDt, a.data(), v.data(), d.data(), &nYes, &nYes);
    EXPECT_EQ(v[0], kUntouched);
    EXPECT_EQ(d[0], kUntouched);
}

namespace {

// The dialog's call with its defaults; each case changes what it tests.
struct FilterCall {
    float fLowCut = 0.2f;
    int nLowPasses = 1;
    float fHighCut = -25.0f;
    int nHighPasses = 1;
    float fPad = 1.0f;
    float fPrep = 0.0f;
    float fPost = 0.0f;
    float fDt = 1.0f / 1024.0f;
    std::vector<float> input = std::vector<float>(1024, 1.0f);
    int nCapacity = 2048;

    int nOut = 0;
    int nErr = -1;
    std::vector<float> output;

    void run()
    {
        const int nIn = static_cast<int>(input.size());
        input.resize(input.size() + 2, 0.0f);
        output.assign(static_cast<std::size_t>(nCapacity) + 2, kUntouched);
        nOut = nCapacity;
        FLTR(&fLowCut, &nLowPasses, &fHighCut, &nHighPasses, &fPad, &fPrep, &fPost, &nIn, &nOut, &fDt, input.data(),
             output.data(), &nErr);
        input.resize(static_cast<std::size_t>(nIn));
    }
};

// A whole number of cycles over the record.
std::vector<float> binCentredSine(int n, double dCycles)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * dCycles * i / n));
    return x;
}

// n samples of a tone of dFrequency Hz at step dDt, raised and lowered over its first and last
// dTaper seconds by half a cosine, so that the record starts and ends quietly.
std::vector<float> taperedTone(int n, double dDt, double dFrequency, double dTaper)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    const double dEnd = (n - 1) * dDt;
    for (int i = 0; i < n; ++i) {
        const double t = i * dDt;
        const double dEdge = std::min(t, dEnd - t);
        const double w = dEdge < dTaper ? 0.5 * (1.0 - std::cos(std::numbers::pi * dEdge / dTaper)) : 1.0;
        x[static_cast<std::size_t>(i)] = static_cast<float>(w * std::sin(2.0 * std::numbers::pi * dFrequency * t));
    }
    return x;
}

// The largest difference between the result and dGain times the input over samples [nFirst, nLast).
double largestGainError(const FilterCall& call, double dGain, int nFirst, int nLast)
{
    double dWorst = 0.0;
    for (int i = nFirst; i < nLast; ++i)
        dWorst = std::max(dWorst, std::fabs(call.output[i] - dGain * call.input[i]));
    return dWorst;
}

} // namespace

// A steady tone comes out scaled by the gain at its frequency, away from the record's ends and
// from the pulse that brings a low-cut result to rest. (When the record was taken as one period
// of the transform, a tone on one of its bins came out so over the whole record.)
TEST(FltrTest, ScalesASteadyToneByTheGainOfItsSide)
{
    struct Case {
        const char* name;
        float fLowCut;
        int nLowPasses;
        float fHighCut;
        int nHighPasses;
        double dFrequency; // Hz
        double dGain;
    };
    const double dStopBand = 1.0 / (1.0 + std::pow(1.6, 8));
    const Case cases[] = {
        {"high cut, pass band", -0.2f, 1, 25.0f, 1, 5.0, 1.0 / (1.0 + std::pow(0.2, 8))},
        {"high cut, at the cut", -0.2f, 1, 25.0f, 1, 25.0, 0.5},
        {"high cut, at the cut, 3 passes", -0.2f, 1, 25.0f, 3, 25.0, 0.125},
        {"high cut, stop band: 40 Hz under 25 Hz", -0.2f, 1, 25.0f, 1, 40.0, dStopBand},
        {"high cut, stop band, 2 passes", -0.2f, 1, 25.0f, 2, 40.0, dStopBand * dStopBand},
        {"low cut, pass band", 2.0f, 1, -25.0f, 1, 40.0, 1.0 / (1.0 + std::pow(0.05, 8))},
        {"low cut, at the cut, 2 passes", 8.0f, 2, -25.0f, 1, 8.0, 0.25},
        {"low cut, stop band", 16.0f, 1, -25.0f, 1, 10.0, 1.0 / (1.0 + std::pow(1.6, 8))},
        {"both sides on", 2.0f, 1, 25.0f, 1, 25.0, 0.5 / (1.0 + std::pow(0.08, 8))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterCall call;
        call.fLowCut = c.fLowCut;
        call.nLowPasses = c.nLowPasses;
        call.fHighCut = c.fHighCut;
        call.nHighPasses = c.nHighPasses;
        call.input = taperedTone(8192, call.fDt, c.dFrequency, 1.0); // 8 s at 1/1024 s
        call.nCapacity = 16384;
        call.run();
        ASSERT_EQ(call.nErr, 0);
        ASSERT_EQ(call.nOut, 8192);
        // 3 s to 5 s: 2 s from the tapers and from the pulse.
        EXPECT_LT(largestGainError(call, c.dGain, 3072, 5120), 2e-6);
        EXPECT_EQ(call.output[8192], kUntouched);
    }
}

// A record that holds a constant throughout: the low cut takes it out of the record's middle
// (the steps at its ends have frequencies above the cut, and pass).
TEST(FltrTest, LowCutTakesAConstantOutOfTheRecordsMiddle)
{
    FilterCall call;
    call.fLowCut = 2.0f;
    call.input.assign(8192, 4.0f);
    call.nCapacity = 16384;
    call.run();
    ASSERT_EQ(call.nErr, 0);
    for (int i = 3072; i < 5120; ++i)
        ASSERT_TRUE(isNear(call.output[i], 0.0, 0.0, 1e-4)) << "sample " << i;
}

// The result holds the padding: the prefix zeros, the record, the tail zeros. The record
// rises and falls smoothly from 0, so a high cut far above its content passes it whole.
TEST(FltrTest, PaddingPlacesTheRecordAfterThePrefixPulse)
{
    FilterCall call;
    call.fHighCut = 400.0f;
    call.fLowCut = -0.2f;
    call.fPrep = 0.25f;  // 256 samples
    call.fPost = 0.125f; // 128 samples
    call.fPad = 1.5f;
    call.input = binCentredSine(1024, 5.0);
    for (int i = 0; i < 1024; ++i)
        call.input[i] *= static_cast<float>(std::pow(std::sin(std::numbers::pi * i / 1024), 4));
    call.run();
    ASSERT_EQ(call.nErr, 0);
    ASSERT_EQ(call.nOut, 256 + 1024 + 128);
    for (int i = 0; i < call.nOut; ++i) {
        const double dExpected = (i >= 256 && i < 256 + 1024) ? call.input[i - 256] : 0.0;
        ASSERT_TRUE(isNear(call.output[i], dExpected, 0.0, 1e-5)) << "sample " << i;
    }
}

namespace {

// A strong-motion record with long-period content through a low cut of 0.1 Hz, 2 passes, XPAD
// 1.5, as a user filters one.
FilterCall longPeriodLowCut(float fPrep, float fPost)
{
    FilterCall call;
    call.fLowCut = 0.1f;
    call.nLowPasses = 2;
    call.fPad = 1.5f;
    call.fPrep = fPrep;
    call.fPost = fPost;
    call.fDt = testsupport::kLongPeriodDt;
    call.input = testsupport::longPeriodRecord();
    call.nCapacity = 3 * testsupport::kLongPeriodPoints;
    return call;
}

double peakOf(const std::vector<float>& values, int n)
{
    double dPeak = 0.0;
    for (int i = 0; i < n; ++i)
        dPeak = std::max(dPeak, static_cast<double>(std::fabs(values[static_cast<std::size_t>(i)])));
    return dPeak;
}

} // namespace

// What the filter's response carried outside the part kept comes back as a pulse at the start:
// the result's velocity and displacement (as INTG_VU makes them) end at 0 whatever prefix and
// tail it keeps, even none or a few samples, and the pulse stays small beside the motion.
// Before, the response before the prefix was thrown away: the velocity was left off by a few
// mm/s, which became 0.16 to 0.25 m of displacement over the record.
TEST(FltrTest, LowCutResultEndsAtRestWhateverThePrefixAndTail)
{
    struct Case {
        const char* name;
        float fPrep; // s, at 0.02 s a sample
        float fPost;
        // 0: the long-period record; else a tone of 5 Hz of that many points, tapered over 0.4 s.
        int nTonePoints = 0;
    };
    const Case cases[] = {
        {"no prefix, no tail", 0.0f, 0.0f},
        {"no prefix, tail of 20 s", 0.0f, 20.0f},
        {"prefix of one sample", 0.02f, 0.0f},
        {"prefix of three samples", 0.06f, 0.0f},
        {"prefix of 0.5 s", 0.5f, 0.0f},
        {"prefix of 2 s, no tail", 2.0f, 0.0f},
        {"prefix of 2 s, tail of 20 s", 2.0f, 20.0f},
        {"prefix of 20 s, tail of one sample", 20.0f, 0.02f},
        {"prefix and tail beyond the reach (30 s)", 40.0f, 40.0f},
        // The pulse lies over the whole result but its last sample.
        {"a record of 1.2 s", 0.0f, 0.0f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterCall call = longPeriodLowCut(c.fPrep, c.fPost);
        if (c.nTonePoints > 0)
            call.input = taperedTone(c.nTonePoints, call.fDt, 5.0, 0.4);
        const std::vector<float> record = call.input;
        const int n = static_cast<int>(record.size());
        const Integrated own = integrate(record, testsupport::kLongPeriodDt);
        const double dOwnPeakVelocity = peakOf(own.velocity, n);
        const double dOwnPeakDisplacement = peakOf(own.displacement, n);
        const double dOwnPeak = peakOf(record, n);
        call.run();
        ASSERT_EQ(call.nErr, 0);
        const int nPrefix = static_cast<int>(std::lround(c.fPrep / call.fDt));
        ASSERT_EQ(call.nOut, nPrefix + n + static_cast<int>(std::lround(c.fPost / call.fDt)));
        call.output.resize(static_cast<std::size_t>(call.nOut));

        const Integrated filtered = integrate(call.output, call.fDt);
        // No further from rest than the record itself, allowing a millionth of its peaks for the
        // rounding of the samples (the whole record ends at 3e-8 m/s and 1.4e-6 m).
        EXPECT_LE(std::fabs(filtered.velocity[call.nOut - 1]),
                  std::fabs(own.velocity[n - 1]) + 1e-6 * dOwnPeakVelocity);
        EXPECT_LE(std::fabs(filtered.displacement[call.nOut - 1]),
                  std::fabs(own.displacement[n - 1]) + 1e-6 * dOwnPeakDisplacement);
        EXPECT_LT(peakOf(filtered.displacement, call.nOut), dOwnPeakDisplacement);
        // The pulse adds at most a few hundredths of the record's peak where it lies.
        EXPECT_LT(peakOf(call.output, call.nOut), 1.02 * dOwnPeak);
    }
}

namespace {

// 40 s at 0.01 s of seeded noise of peak 2.66 m/s² (a sum of three uniform numbers, roughly
// normal) plus a steady dOffset m/s²: a record whose velocity does not come back, as an
// uncorrected record's baseline leaves it.
std::vector<float> noiseWithOffset(double dOffset)
{
    std::uint32_t nState = 82;
    const auto uniform = [&nState] {
        nState = nState * 1664525u + 1013904223u;
        return static_cast<double>(nState >> 8) / 16777216.0 - 0.5;
    };
    std::vector<double> noise(4000);
    double dPeak = 0.0;
    for (double& dValue : noise) {
        dValue = uniform() + uniform() + uniform();
        dPeak = std::max(dPeak, std::fabs(dValue));
    }
    std::vector<float> record(noise.size());
    for (std::size_t i = 0; i < noise.size(); ++i)
        record[i] = static_cast<float>(noise[i] * 2.66 / dPeak + dOffset);
    return record;
}

} // namespace

// Between its two pulses the low-cut result follows the filter's whole response (the result with
// 60 s kept on both sides, beyond the reach of 30 s): its displacement is the whole response's
// within 1 % of the response's peak (they differ by the rounding of the samples and by the
// lengths of their transforms, which cut the response's last swings at a reach of 1.5 periods:
// 0.4 % at 0.2 Hz and 1 pass, 0.01 % at 0.1 Hz and 2 passes). Within the pulses the motion goes
// from rest to the response's over 2 s, and from the response's at the record's end to rest
// where the response would swing on for a few seconds: the peak displacement stays within a
// quarter above the whole response's (1.00 times here, 1.24 times on other noise at 0.2 Hz and 1
// pass), and the pulses (the result less the whole response) within 0.15 of the record's peak
// acceleration (0.107 at most, the steps an offset of 0.2 m/s² leaves at the ends). Before, one
// pulse at the start brought the end to rest by cancelling the response's end state there, which
// left a constant velocity error over the whole record: 2.05 m of displacement against the
// response's 0.136 m (offset 0.05 m/s², 0.1 Hz, 2 passes, the pulse 3.0 m/s² against the
// record's 2.63), 4.77 m with an offset of 0.2 m/s², where the pulse reached 7.1 m/s², 2.5 times
// the record's peak.
TEST(FltrTest, LowCutResultFollowsTheWholeResponseBetweenItsPulses)
{
    struct Case {
        const char* name;
        double dOffset; // m/s², 0: the long-period record at 0.02 s
        float fLowCut;
        int nLowPasses;
        float fPrep;
        float fPost;
    };
    const Case cases[] = {
        {"offset 0.05, 0.1 Hz, 2 passes, prefix 2 s", 0.05, 0.1f, 2, 2.0f, 0.0f},
        {"offset 0.05, the defaults: 0.2 Hz, 1 pass", 0.05, 0.2f, 1, 2.0f, 0.0f},
        {"offset 0.2, 0.1 Hz, 2 passes", 0.2, 0.1f, 2, 2.0f, 0.0f},
        {"offset 0.2, 0.2 Hz, 1 pass", 0.2, 0.2f, 1, 2.0f, 0.0f},
        {"offset 0.2, no prefix", 0.2, 0.1f, 2, 0.0f, 0.0f},
        {"offset 0.2, prefix 5 s, tail 10 s", 0.2, 0.1f, 2, 5.0f, 10.0f},
        {"long-period record, prefix 2 s", 0.0, 0.1f, 2, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterCall call = longPeriodLowCut(c.fPrep, c.fPost);
        call.fLowCut = c.fLowCut;
        call.nLowPasses = c.nLowPasses;
        if (c.dOffset != 0.0) {
            call.fDt = 0.01f;
            call.input = noiseWithOffset(c.dOffset);
        }
        const int n = static_cast<int>(call.input.size());
        call.nCapacity = n + 12000;
        FilterCall whole = call;
        whole.fPrep = 60.0f;
        whole.fPost = 60.0f;
        call.run();
        whole.run();
        ASSERT_EQ(call.nErr, 0);
        ASSERT_EQ(whole.nErr, 0);
        const int nPrefix = static_cast<int>(std::lround(c.fPrep / call.fDt));
        const int nTail = static_cast<int>(std::lround(c.fPost / call.fDt));
        ASSERT_EQ(call.nOut, nPrefix + n + nTail);
        call.output.resize(static_cast<std::size_t>(call.nOut));
        whole.output.resize(static_cast<std::size_t>(whole.nOut));
        // Sample i of the result is sample i + nShift of the whole response.
        const int nShift = static_cast<int>(std::lround(60.0f / call.fDt)) - nPrefix;
        const int nPulse = static_cast<int>(std::lround(2.0f / call.fDt));
        const int nFirst = std::max(nPrefix, nPulse);
        const int nLast = call.nOut - std::max(nTail, nPulse);

        const Integrated filtered = integrate(call.output, call.fDt);
        const Integrated response = integrate(whole.output, call.fDt);
        const double dWholePeak = peakOf(response.displacement, whole.nOut);
        for (int i = nFirst; i < nLast; ++i) {
            const auto j = static_cast<std::size_t>(i);
            ASSERT_TRUE(isNear(filtered.displacement[j], response.displacement[j + nShift], 0.0, 1e-2 * dWholePeak))
                << "sample " << i;
        }
        EXPECT_LE(peakOf(filtered.displacement, call.nOut), 1.25 * dWholePeak);
        double dPulsePeak = 0.0;
        for (int i = 0; i < call.nOut; ++i) {
            if (i < nFirst || i >= nLast) {
                const auto j = static_cast<std::size_t>(i);
                const double dPulse = static_cast<double>(call.output[j]) - whole.output[j + nShift];
                dPulsePeak = std::max(dPulsePeak, std::fabs(dPulse));
            }
        }
        EXPECT_LT(dPulsePeak, 0.15 * peakOf(call.input, n));
    }
}

// A high cut keeps the record's low frequencies, and with them its own velocity and
// displacement: it adds no pulse.
TEST(FltrTest, HighCutAloneKeepsTheRecordsOwnMotion)
{
    FilterCall call = longPeriodLowCut(2.0f, 0.0f);
    call.fLowCut = -0.1f;
    call.fHighCut = 20.0f;
    // A record whose velocity does not come back: 0.05 m/s² more throughout.
    for (float& fValue : call.input)
        fValue += 0.05f;
    call.run();
    ASSERT_EQ(call.nErr, 0);
    call.output.resize(static_cast<std::size_t>(call.nOut));

    const Integrated own = integrate(call.input, call.fDt);
    const Integrated filtered = integrate(call.output, call.fDt);
    const std::size_t nLast = call.input.size() - 1;
    // The prefix's first second, away from the step at the record's start.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(isNear(call.output[static_cast<std::size_t>(i)], 0.0, 0.0, 1e-4)) << "prefix sample " << i;
    const std::size_t nOutLast = static_cast<std::size_t>(call.nOut - 1);
    EXPECT_TRUE(isNear(filtered.velocity[nOutLast], own.velocity[nLast], 1e-3));
    EXPECT_TRUE(isNear(filtered.displacement[nOutLast], own.displacement[nLast], 1e-3));
}

namespace {

// The motion of a record's linear low cut: the zero-phase gain 1 / (1 + (fc / f)^8) raised to
// the pass count, applied to the record with the prefix and tail of zeros and padding long
// enough for the response to die away. Its peak acceleration over the kept samples (prefix +
// record + tail), its peak velocity and displacement over the whole response (integrated as
// INTG_VU integrates, from rest where the response has died away), and its velocity and
// displacement at the first and last kept samples.
struct LinearLowCutMotion {
    double dPeakAcceleration = 0.0;
    double dPeakVelocity = 0.0;
    double dPeakDisplacement = 0.0;
    double dStartVelocity = 0.0;
    double dStartDisplacement = 0.0;
    double dEndVelocity = 0.0;
    double dEndDisplacement = 0.0;
};

// Written here, apart from the filter: the response is the record less its low part, the bins of
// a plain DFT over a period padded by (4 + 2 passes) periods of the cut on each side, up to 4 fc,
// weighted by 1 - gain (above 4 fc that is below 1.6e-5 per pass). The low part is evaluated as
// a sum of those bins at the kept samples, and its velocity and displacement outside them in
// closed form (integrals of its terms) on a grid of 400 points each side. On the records of
// LowCutStaysNearTheRecordsLinearFilterDownToFarBelowItsContent it agrees within 1 % with a plain
// zero-phase FFT filter padded by 12 periods of the cut per pass on each side.
LinearLowCutMotion linearLowCutMotion(const std::vector<float>& record, double dDt, double dCut, int nPasses,
                                      int nPrefix, int nTail)
{
    using Complex = std::complex<double>;
    constexpr double kPi = std::numbers::pi;
    const int n = static_cast<int>(record.size());
    const int nKept = nPrefix + n + nTail;
    const int nPad = static_cast<int>(std::ceil((4.0 + 2.0 * nPasses) / (dCut * dDt)));
    const double dPeriodSamples = static_cast<double>(nKept) + 2.0 * nPad;
    const double dPeriod = dPeriodSamples * dDt;
    const int nBins = static_cast<int>(std::ceil(4.0 * dCut * dPeriod));
    // Bin k of the record (sample i at time i·dt, the prefix's first at 0) times 1 - gain.
    std::vector<Complex> bins(static_cast<std::size_t>(nBins) + 1);
    for (float fValue : record)
        bins[0] += static_cast<double>(fValue);
    for (int k = 1; k <= nBins; ++k) {
        const double dAngle = -2.0 * kPi * k / dPeriodSamples;
        const Complex step = std::polar(1.0, dAngle);
        Complex phase = std::polar(1.0, dAngle * nPrefix);
        Complex sum = 0.0;
        for (float fValue : record) {
            sum += static_cast<double>(fValue) * phase;
            phase *= step;
        }
        const double dGain = std::pow(1.0 / (1.0 + std::pow(dCut * dPeriod / k, 8)), nPasses);
        bins[static_cast<std::size_t>(k)] = sum * (1.0 - dGain);
    }
    // The low part's first and second integrals at time t (s).
    const auto lowIntegrals = [&](double t, double& dVelocity, double& dDisplacement) {
        dVelocity = bins[0].real() * t;
        dDisplacement = bins[0].real() * t * t / 2.0;
        for (int k = 1; k <= nBins; ++k) {
            const double dOmega = 2.0 * kPi * k / dPeriod;
            const Complex term = std::polar(1.0, dOmega * t) * bins[static_cast<std::size_t>(k)];
            dVelocity += 2.0 * (term / Complex(0.0, dOmega)).real();
            dDisplacement -= 2.0 * term.real() / (dOmega * dOmega);
        }
        dVelocity /= dPeriodSamples;
        dDisplacement /= dPeriodSamples;
    };
    LinearLowCutMotion motion;
    const auto holdPeaks = [&motion](double dVelocity, double dDisplacement) {
        motion.dPeakVelocity = std::max(motion.dPeakVelocity, std::fabs(dVelocity));
        motion.dPeakDisplacement = std::max(motion.dPeakDisplacement, std::fabs(dDisplacement));
    };
    // Before the kept samples the record is 0: the response is the low part, negated, from rest
    // at the point farthest from the record.
    const double dRest = -nPad * dDt;
    double dRestVelocity = 0.0;
    double dRestDisplacement = 0.0;
    lowIntegrals(dRest, dRestVelocity, dRestDisplacement);
    const auto motionBefore = [&](double t, double& dVelocity, double& dDisplacement) {
        lowIntegrals(t, dVelocity, dDisplacement);
        dDisplacement = -(dDisplacement - dRestDisplacement - dRestVelocity * (t - dRest));
        dVelocity = -(dVelocity - dRestVelocity);
    };
    constexpr int kGrid = 400;
    for (int g = 0; g <= kGrid; ++g) {
        double dVelocity = 0.0;
        double dDisplacement = 0.0;
        motionBefore(dRest + (-dDt - dRest) * g / kGrid, dVelocity, dDisplacement);
        holdPeaks(dVelocity, dDisplacement);
    }
    // From one sample before the kept ones to one after (where the record's steps to 0 are
    // integrated): the samples of the record less the low part, step by step.
    std::vector<double> low(static_cast<std::size_t>(nKept) + 2, bins[0].real());
    for (int k = 1; k <= nBins; ++k) {
        const Complex step = std::polar(1.0, 2.0 * kPi * k / dPeriodSamples);
        Complex term = bins[static_cast<std::size_t>(k)] * std::conj(step);
        for (double& dLow : low) {
            dLow += 2.0 * term.real();
            term *= step;
        }
    }
    double dVelocity = 0.0;
    double dDisplacement = 0.0;
    motionBefore(-dDt, dVelocity, dDisplacement);
    double dBefore = 0.0;
    for (int i = -1; i <= nKept; ++i) {
        const bool bInRecord = i >= nPrefix && i < nPrefix + n;
        const double dRecord = bInRecord ? static_cast<double>(record[static_cast<std::size_t>(i - nPrefix)]) : 0.0;
        const double dValue = dRecord - low[static_cast<std::size_t>(i + 1)] / dPeriodSamples;
        if (i > -1) {
            dDisplacement += dDt * dVelocity + dDt * dDt / 6.0 * (2.0 * dBefore + dValue);
            dVelocity += dDt / 2.0 * (dBefore + dValue);
        }
        dBefore = dValue;
        if (i == 0) {
            motion.dStartVelocity = dVelocity;
            motion.dStartDisplacement = dDisplacement;
        }
        if (i == nKept - 1) {
            motion.dEndVelocity = dVelocity;
            motion.dEndDisplacement = dDisplacement;
        }
        if (i >= 0 && i < nKept)
            motion.dPeakAcceleration = std::max(motion.dPeakAcceleration, std::fabs(dValue));
        holdPeaks(dVelocity, dDisplacement);
    }
    // After them the record is 0 again: the low part, negated, carries the motion on.
    const double dAfter = nKept * dDt;
    double dAfterVelocity = 0.0;
    double dAfterDisplacement = 0.0;
    lowIntegrals(dAfter, dAfterVelocity, dAfterDisplacement);
    for (int g = 1; g <= kGrid; ++g) {
        const double t = dAfter + (dRest + dPeriod - dAfter) * g / kGrid;
        double dLowVelocity = 0.0;
        double dLowDisplacement = 0.0;
        lowIntegrals(t, dLowVelocity, dLowDisplacement);
        holdPeaks(dVelocity - (dLowVelocity - dAfterVelocity),
                  dDisplacement + dVelocity * (t - dAfter) -
                      (dLowDisplacement - dAfterDisplacement - dAfterVelocity * (t - dAfter)));
    }
    return motion;
}

// The records of the low-cut tables: the slow-offset records at 0.01 s (20 s as det20, 30 s and
// 60 s with 0.02 m/s² more), and the long-period strong-motion record at 0.02 s
// (52 s) with 0.02 m/s² more, as an uncorrected PEER record can hold.
enum class LowCutRecord { kDet20, kOffset30, kOffset60, kLongPeriodOffset };

struct LowCutInput {
    std::vector<float> values;
    float fDt = 0.0f;
};

LowCutInput lowCutInput(LowCutRecord record)
{
    switch (record) {
    case LowCutRecord::kDet20:
        return {testsupport::slowOffsetRecord(20.0, 0.0), static_cast<float>(testsupport::kSlowOffsetDt)};
    case LowCutRecord::kOffset30:
        return {testsupport::slowOffsetRecord(30.0, 0.02), static_cast<float>(testsupport::kSlowOffsetDt)};
    case LowCutRecord::kOffset60:
        return {testsupport::slowOffsetRecord(60.0, 0.02), static_cast<float>(testsupport::kSlowOffsetDt)};
    case LowCutRecord::kLongPeriodOffset:
        break;
    }
    std::vector<float> values = testsupport::longPeriodRecord();
    for (float& fValue : values)
        fValue += 0.02f;
    return {values, testsupport::kLongPeriodDt};
}

} // namespace

// A low cut removes low frequencies: from 1 Hz down to far below the record's content (0.001 Hz
// on records of 20 to 60 s), with 1 to 3 passes (and 8), any prefix and tail, any XPAD, the
// result stays close to the record's linear filter (linearLowCutMotion) and ends at rest:
// - its peak acceleration within 3 % of the linear filter's over the kept samples, which is the
//   record's own far below its content;
// - its peak velocity at most a quarter above the linear filter's: bringing a record to rest
//   within its length (the linear filter's response reaches a period of the cut beyond it) takes
//   up to a fifth more where the cut lies far below the record's content;
// - its peak displacement at most a quarter above the linear filter's, beyond the motion the
//   linear filter still has at the first and last kept samples (its displacement there, and its
//   velocity there over the prefix or tail, or 2 s), which bringing the result to rest undoes;
// - its velocity and displacement at the last sample 0 to the rounding of its samples to single
//   precision (2^-24 of the peak acceleration over the result's duration, and over half its
//   square for the displacement).
// Before, a pulse of 2 s joined the result to a response padded no further than the result's
// length: on det20 at 0.01 Hz with a prefix of 2 s it swung ±8 m/s² (peak 8.35 against the
// record's 3.39, peak velocity 5.30 m/s against 0.81), 28 m/s² on the 30 s record at 0.003 Hz,
// and where the pulses stayed below the record's peak the velocity still came to up to 4.5 times
// the linear filter's (the 60 s record at 0.015 Hz, 1 pass: 1.46 against 0.92 m/s).
TEST(FltrTest, LowCutStaysNearTheRecordsLinearFilterDownToFarBelowItsContent)
{
    struct LowCutNearCase {
        const char* szName;
        LowCutRecord record;
        float fCut; // Hz
        int nPasses;
        float fPrefix; // s
        float fTail;   // s
        float fXpad = 1.5f;
    };
    const LowCutNearCase cases[] = {
        {"det20, 1 Hz", LowCutRecord::kDet20, 1.0f, 1, 2.0f, 0.0f},
        {"det20, 0.1 Hz, 2 passes, tail 20 s", LowCutRecord::kDet20, 0.1f, 2, 0.0f, 20.0f},
        {"det20, 0.05 Hz, prefix 20 s", LowCutRecord::kDet20, 0.05f, 1, 20.0f, 0.0f},
        {"det20, 0.02 Hz", LowCutRecord::kDet20, 0.02f, 1, 2.0f, 0.0f},
        {"det20, 0.01 Hz, prefix 2 s", LowCutRecord::kDet20, 0.01f, 1, 2.0f, 0.0f},
        {"det20, 0.006 Hz, 3 passes, no prefix", LowCutRecord::kDet20, 0.006f, 3, 0.0f, 0.0f},
        {"det20, 0.003 Hz, 2 passes, prefix and tail 20 s", LowCutRecord::kDet20, 0.003f, 2, 20.0f, 20.0f},
        {"det20, 0.001 Hz", LowCutRecord::kDet20, 0.001f, 1, 2.0f, 0.0f},
        {"30 s, 0.3 Hz, 3 passes, tail 20 s", LowCutRecord::kOffset30, 0.3f, 3, 2.0f, 20.0f},
        {"30 s, 0.02 Hz", LowCutRecord::kOffset30, 0.02f, 1, 2.0f, 0.0f},
        {"30 s, 0.008 Hz", LowCutRecord::kOffset30, 0.008f, 1, 2.0f, 0.0f},
        {"30 s, 0.006 Hz, 2 passes, prefix 20 s", LowCutRecord::kOffset30, 0.006f, 2, 20.0f, 0.0f},
        {"30 s, 0.003 Hz, 3 passes, no prefix, tail 20 s", LowCutRecord::kOffset30, 0.003f, 3, 0.0f, 20.0f},
        {"30 s, 0.001 Hz, tail 20 s", LowCutRecord::kOffset30, 0.001f, 1, 2.0f, 20.0f},
        {"60 s, 0.1 Hz, 2 passes", LowCutRecord::kOffset60, 0.1f, 2, 2.0f, 0.0f},
        {"60 s, 0.015 Hz", LowCutRecord::kOffset60, 0.015f, 1, 2.0f, 0.0f},
        {"60 s, 0.01 Hz, 3 passes, no prefix", LowCutRecord::kOffset60, 0.01f, 3, 0.0f, 0.0f},
        {"60 s, 0.006 Hz, no prefix", LowCutRecord::kOffset60, 0.006f, 1, 0.0f, 0.0f},
        {"60 s, 0.003 Hz, 2 passes", LowCutRecord::kOffset60, 0.003f, 2, 2.0f, 0.0f},
        {"60 s, 0.001 Hz, 3 passes, prefix 20 s", LowCutRecord::kOffset60, 0.001f, 3, 20.0f, 0.0f},
        {"long-period 52 s, 0.008 Hz, 2 passes", LowCutRecord::kLongPeriodOffset, 0.008f, 2, 2.0f, 0.0f},
        {"long-period 52 s, 0.003 Hz", LowCutRecord::kLongPeriodOffset, 0.003f, 1, 0.0f, 0.0f},
        // The ends of the user's ranges: XPAD from 1e-10 to 9e99 (which the call's float holds as
        // infinity), 8 passes.
        {"det20, 0.01 Hz, XPAD 1e-10", LowCutRecord::kDet20, 0.01f, 1, 2.0f, 0.0f, 1e-10f},
        {"det20, 0.003 Hz, XPAD 9e99", LowCutRecord::kDet20, 0.003f, 1, 2.0f, 0.0f,
         std::numeric_limits<float>::infinity()},
        {"30 s, 0.02 Hz, XPAD 1e30", LowCutRecord::kOffset30, 0.02f, 1, 2.0f, 0.0f, 1e30f},
        {"60 s, 0.001 Hz, 8 passes", LowCutRecord::kOffset60, 0.001f, 8, 2.0f, 0.0f},
    };
    for (const LowCutNearCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const LowCutInput input = lowCutInput(c.record);
        FilterCall call;
        call.fLowCut = c.fCut;
        call.nLowPasses = c.nPasses;
        call.fPad = c.fXpad;
        call.fPrep = c.fPrefix;
        call.fPost = c.fTail;
        call.fDt = input.fDt;
        call.input = input.values;
        const int nPrefix = static_cast<int>(std::lround(c.fPrefix / input.fDt));
        const int nTail = static_cast<int>(std::lround(c.fTail / input.fDt));
        call.nCapacity = nPrefix + static_cast<int>(input.values.size()) + nTail;

        call.run();

        ASSERT_EQ(call.nErr, 0);
        ASSERT_EQ(call.nOut, nPrefix + static_cast<int>(input.values.size()) + nTail);
        call.output.resize(static_cast<std::size_t>(call.nOut));
        const Integrated result = integrate(call.output, call.fDt);
        const double dPeak = peakOf(call.output, call.nOut);
        const double dPeakVelocity = peakOf(result.velocity, call.nOut);
        const double dPeakDisplacement = peakOf(result.displacement, call.nOut);
        const LinearLowCutMotion linear =
            linearLowCutMotion(input.values, input.fDt, c.fCut, c.nPasses, nPrefix, nTail);
        EXPECT_TRUE(isNear(dPeak, linear.dPeakAcceleration, 0.03)) << "peak acceleration";
        EXPECT_LE(dPeakVelocity, 1.25 * linear.dPeakVelocity);
        const double dPulse = std::max({2.0, static_cast<double>(c.fPrefix), static_cast<double>(c.fTail)});
        const double dEdgeMotion =
            std::max(std::fabs(linear.dStartDisplacement), std::fabs(linear.dEndDisplacement)) +
            std::max(std::fabs(linear.dStartVelocity), std::fabs(linear.dEndVelocity)) * dPulse;
        EXPECT_LE(dPeakDisplacement, 1.25 * linear.dPeakDisplacement + dEdgeMotion);
        const double dDuration = (call.nOut - 1) * static_cast<double>(call.fDt);
        const double dRounding = std::ldexp(dPeak, -24);
        EXPECT_LE(std::fabs(result.velocity[static_cast<std::size_t>(call.nOut - 1)]), dRounding * dDuration);
        EXPECT_LE(std::fabs(result.displacement[static_cast<std::size_t>(call.nOut - 1)]),
                  dRounding * dDuration * dDuration / 2.0);
    }
}

namespace {

// FNV-1a over the bits of the first n output values: two results agree in it only when they
// agree bit for bit.
std::uint64_t fltrOutputHash(const std::vector<float>& output, int n)
{
    std::uint64_t nHash = 1469598103934665603ull;
    for (int i = 0; i < n; ++i) {
        std::uint32_t nBits = 0;
        std::memcpy(&nBits, &output[static_cast<std::size_t>(i)], sizeof nBits);
        for (int b = 0; b < 4; ++b) {
            nHash ^= (nBits >> (8 * b)) & 0xffu;
            nHash *= 1099511628211ull;
        }
    }
    return nHash;
}

} // namespace

// The cuts that worked before the pulses were held to the record keep their results bit for bit:
// cuts within or near the records' content (0.05 Hz and above on the slow-offset records, 0.1 to
// 0.3 Hz on the long-period ones, the dialog's defaults), whose pulses stayed within the record.
// The hashes are those of the results of the filter before that change, run on these records.
TEST(FltrTest, CutsWithinTheRecordsContentKeepTheirResultsBitForBit)
{
    struct LowCutKeptCase {
        const char* szName;
        LowCutRecord record;
        float fCut; // Hz
        int nPasses;
        float fPrefix; // s
        float fTail;   // s
        std::uint64_t nHash;
    };
    const LowCutKeptCase cases[] = {
        {"det20, 1 Hz", LowCutRecord::kDet20, 1.0f, 1, 2.0f, 0.0f, 0x1464892e6afda9e5ull},
        {"det20, the dialog's defaults: 0.2 Hz, 1 pass", LowCutRecord::kDet20, 0.2f, 1, 2.0f, 0.0f,
         0x9be6b8bb53d068a4ull},
        {"det20, 0.1 Hz, 3 passes, no prefix, tail 20 s", LowCutRecord::kDet20, 0.1f, 3, 0.0f, 20.0f,
         0x2420660631e5ef53ull},
        {"det20, 0.05 Hz", LowCutRecord::kDet20, 0.05f, 1, 2.0f, 0.0f, 0xbdba7969a86b23f5ull},
        {"30 s, 0.05 Hz, 2 passes", LowCutRecord::kOffset30, 0.05f, 2, 2.0f, 0.0f, 0x05c83306e3b36358ull},
        {"30 s, 0.3 Hz, prefix and tail 20 s", LowCutRecord::kOffset30, 0.3f, 1, 20.0f, 20.0f, 0xbe7457d60bddafa0ull},
        {"60 s, 0.1 Hz, 2 passes", LowCutRecord::kOffset60, 0.1f, 2, 2.0f, 0.0f, 0x938eb21440f05508ull},
        {"60 s, 0.05 Hz, 3 passes, no prefix", LowCutRecord::kOffset60, 0.05f, 3, 0.0f, 0.0f, 0xddf2ae30b258f82aull},
        {"long-period 52 s, 0.2 Hz", LowCutRecord::kLongPeriodOffset, 0.2f, 1, 2.0f, 0.0f, 0xb808ec5dea375ce3ull},
        {"long-period 52 s, 0.1 Hz, 2 passes, tail 20 s", LowCutRecord::kLongPeriodOffset, 0.1f, 2, 2.0f, 20.0f,
         0xf3fc6e87509d0e53ull},
        {"long-period 52 s, 0.3 Hz, 3 passes, no prefix", LowCutRecord::kLongPeriodOffset, 0.3f, 3, 0.0f, 0.0f,
         0xaba209f8c3b17022ull},
    };
    for (const LowCutKeptCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const LowCutInput input = lowCutInput(c.record);
        FilterCall call;
        call.fLowCut = c.fCut;
        call.nLowPasses = c.nPasses;
        call.fPad = 1.5f;
        call.fPrep = c.fPrefix;
        call.fPost = c.fTail;
        call.fDt = input.fDt;
        call.input = input.values;
        call.nCapacity = static_cast<int>(std::lround((c.fPrefix + c.fTail) / input.fDt)) +
                         static_cast<int>(input.values.size());

        call.run();

        ASSERT_EQ(call.nErr, 0);
        EXPECT_EQ(fltrOutputHash(call.output, call.nOut), c.nHash);
    }
}

TEST(FltrTest, RefusesInvalidArgumentsWithTheirCodeAndWritesNothing)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(FilterCall&)> change;
        int nErr;
    };
    const Case cases[] = {
        {"three samples", [](FilterCall& c) { c.input.resize(3); }, 1},
        {"four samples pass", [](FilterCall& c) { c.input.resize(4); }, 0},
        {"zero time step", [](FilterCall& c) { c.fDt = 0.0f; }, 2},
        {"negative time step", [](FilterCall& c) { c.fDt = -0.01f; }, 2},
        {"time step not a number", [=](FilterCall& c) { c.fDt = kNaN; }, 2},
        {"both cuts off", [](FilterCall& c) { c.fLowCut = -0.2f; }, 3},
        {"both cuts zero", [](FilterCall& c) { c.fLowCut = 0.0f; c.fHighCut = 0.0f; }, 3},
        {"no low passes", [](FilterCall& c) { c.nLowPasses = 0; }, 4},
        {"nine high passes", [](FilterCall& c) { c.nHighPasses = 9; }, 4},
        {"eight passes pass", [](FilterCall& c) { c.nLowPasses = 8; c.nHighPasses = 8; }, 0},
        {"XPAD zero", [](FilterCall& c) { c.fPad = 0.0f; }, 5},
        {"XPAD negative", [](FilterCall& c) { c.fPad = -1.5f; }, 5},
        {"XPAD below 1 pads nothing", [](FilterCall& c) { c.fPad = 0.5f; }, 0},
        {"negative prefix pulse", [](FilterCall& c) { c.fPrep = -0.1f; }, 6},
        {"negative tail", [](FilterCall& c) { c.fPost = -0.1f; }, 6},
        {"tail not a number", [=](FilterCall& c) { c.fPost = kNaN; }, 6},
        {"padding fills the capacity", [](FilterCall& c) { c.fPrep = 0.5f; c.fPost = 0.5f; }, 0},
        {"one sample over the capacity", [](FilterCall& c) { c.fPrep = 0.5f; c.nCapacity = 1535; }, 7},
        {"XPAD far beyond the record pads no further than the result's length",
         [](FilterCall& c) { c.fPad = 1e30f; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterCall call;
        c.change(call);
        call.run();
        EXPECT_EQ(call.nErr, c.nErr);
        if (c.nErr != 0) {
            EXPECT_EQ(call.nOut, call.nCapacity);
            EXPECT_EQ(call.output[0], kUntouched);
        }
    }
}

TEST(FltrTest, NullArgumentIsRefused)
{
    const float fCut = 0.2f;
    const int nPasses = 1;
    const float fOne = 1.0f;
    const float fZero = 0.0f;
    const int nIn = 8;
    int nOut = 16;
    const float fDt = 0.01f;
    std::vector<float> in(10, 1.0f);
    int nErr = -1;
    FLTR(&fCut, &nPasses, &fCut, &nPasses, &fOne, &fZero, &fZero, &nIn, &nOut, &fDt, in.data(), nullptr, &nErr);
    EXPECT_EQ(nErr, 8);
}

TEST(DecimtTest, KeepsEveryNthSample)
{
    struct Case {
        const char* name;
        int n;
        int nStep;
        int nKept;
    };
    const Case cases[] = {
        {"1001 by 10", 1001, 10, 101}, {"1001 by 3", 1001, 3, 334}, {"step 1 copies", 7, 1, 7},
        {"one sample", 1, 5, 1},       {"step beyond the record", 5, 10, 1}, {"last sample kept", 11, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> in(static_cast<std::size_t>(c.n) + 2);
        for (int i = 0; i < c.n; ++i)
            in[i] = 0.5f * static_cast<float>(i);
        std::vector<float> out(static_cast<std::size_t>(c.nKept) + 2, kUntouched);
        int nErr = -1;
        DECIMT(&c.n, &c.nStep, in.data(), out.data(), &nErr);
        ASSERT_EQ(nErr, 0);
        for (int k = 0; k < c.nKept; ++k)
            EXPECT_EQ(out[k], in[static_cast<std::size_t>(k) * c.nStep]) << "sample " << k;
        EXPECT_EQ(out[c.nKept], kUntouched);
    }
}

TEST(DecimtTest, RefusesAnEmptyRecordOrAStepBelowOne)
{
    struct Case {
        const char* name;
        int n;
        int nStep;
        int nErr;
    };
    const Case cases[] = {{"no samples", 0, 2, 1}, {"negative count", -3, 2, 1}, {"step 0", 10, 0, 2},
                          {"negative step", 10, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> in(12, 1.0f), out(12, kUntouched);
        int nErr = 0;
        DECIMT(&c.n, &c.nStep, in.data(), out.data(), &nErr);
        EXPECT_EQ(nErr, c.nErr);
        EXPECT_EQ(out[0], kUntouched);
    }
}
