/*
 * Tests two numaux routines through their pointer interfaces. SP_FAS turns samples into Fourier
 * amplitudes in place, rewriting the count as the padded length and reporting how many bins it
 * wrote. _SP_SINT resamples a record from one count to another in the same buffer. Small wrappers
 * let the tests pass vectors, and sampled builds a record from a function of the sample index. The
 * tests check exact amplitudes for tones and constants, exact resampling of whole-cycle
 * band-limited signals, and that counts too small to work on leave every argument as it was.
 */
#include "platform/numaux/numaux.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

using testsupport::isNear;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// On return from SP_FAS, n holds the padded length, m the number of amplitudes written, and a
// holds those amplitudes.
struct Spectrum {
    int n;
    int m;
    std::vector<double> a;
};

Spectrum fourierAmplitudes(std::vector<double> samples)
{
    // m starts at -1, so the checks show whether SP_FAS wrote it.
    Spectrum s{static_cast<int>(samples.size()), -1, std::move(samples)};
    SP_FAS(&s.n, &s.m, s.a.data());
    return s;
}

std::vector<double> sampled(int n, const std::function<double(int)>& f)
{
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[i] = f(i);
    return x;
}

} // namespace

TEST(SpFasTest, SinusoidOnABinAndAConstantGiveTheirAmplitude)
{
    struct Case {
        const char* name;
        int n;
        std::function<double(int)> signal;
        int nPadded;
        int nPeakBin;
        double dPeak;
    };
    const Case cases[] = {
        {"sinusoid of amplitude 3 on bin 37", 1024, [](int i) { return 3.0 * std::cos(kTwoPi * 37 * i / 1024 + 0.4); },
         1024, 37, 3.0},
        {"sine on the last bin below Nyquist", 64, [](int i) { return 0.5 * std::sin(kTwoPi * 31 * i / 64); }, 64, 31,
         0.5},
        {"constant", 1024, [](int) { return -2.5; }, 1024, 0, 2.5},
        {"constant padded from 1000", 1000, [](int) { return 2.5; }, 1024, 0, 2.5},
        {"alternating signs: the Nyquist bin", 16, [](int i) { return i % 2 ? -1.5 : 1.5; }, 16, 8, 1.5},
        {"two samples", 2, [](int) { return 1.0; }, 2, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Spectrum s = fourierAmplitudes(sampled(c.n, c.signal));
        ASSERT_EQ(s.n, c.nPadded);
        // For 1024 padded samples, m is 513: bins 0 through the Nyquist bin 512.
        ASSERT_EQ(s.m, c.nPadded / 2 + 1);
        for (int k = 0; k < s.m; ++k) {
            // Zero padding a constant leaks into the other bins; the sinusoids and the
            // unpadded constant have exactly one.
            if (c.n == c.nPadded || k == c.nPeakBin) {
                // In the constant case the amplitude is the magnitude: a signal of -2.5 gives 2.5
                // in bin 0.
                EXPECT_TRUE(isNear(s.a[k], k == c.nPeakBin ? c.dPeak : 0.0, 1e-12, 1e-12)) << "bin " << k;
            }
        }
    }
}

TEST(SpFasTest, FewerThanTwoSamplesGiveNoSpectrum)
{
    // One sample, none, and a negative count are all too few.
    for (const int n : {1, 0, -4}) {
        SCOPED_TRACE(n);
        double dValue = 7.0;
        int nCount = n;
        int m = -1;
        // A failing call must set m to 0 and leave both the count and the single sample unchanged.
        SP_FAS(&nCount, &m, &dValue);
        EXPECT_EQ(m, 0);
        EXPECT_EQ(nCount, n);
        EXPECT_EQ(dValue, 7.0);
    }
}

namespace {

// The buffer is grown to one more than the larger count, because the routine writes its result
// over the input. For example, 50 old and 173 new points need 174 slots. It is then cut back to
// the nNew results.
std::vector<double> sincResample(std::vector<double> samples, int nNew)
{
    const int nOld = static_cast<int>(samples.size());
    // The extra slots hold -999 rather than zero, so a result cannot match merely because the
    // unwritten slots were zero.
    samples.resize(static_cast<std::size_t>(std::max(nNew, nOld)) + 1, -999.0);
    _SP_SINT(&nOld, &nNew, samples.data());
    samples.resize(static_cast<std::size_t>(nNew));
    return samples;
}

} // namespace

TEST(SpSintTest, DoublingReproducesTheSamplesAtEvenIndices)
{
    // Both even and odd counts are used, down to the smallest working count of 2.
    for (const int nOld : {2, 8, 9, 100, 101, 1000}) {
        SCOPED_TRACE(nOld);
        // Seeding with the count makes each record the same on every run.
        std::mt19937 gen(static_cast<unsigned>(nOld));
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        const std::vector<double> x = sampled(nOld, [&](int) { return dist(gen); });
        // With twice the points, new point 2j lies exactly at old step j, so it must equal old
        // sample j.
        const std::vector<double> y = sincResample(x, 2 * nOld);
        for (int j = 0; j < nOld; ++j)
            ASSERT_TRUE(isNear(y[2 * j], x[j], 0.0, 1e-12)) << "sample " << j;
    }
}

// A band-limited periodic signal sampled over whole periods is reproduced exactly at the new
// points: new point k lies at k nOld / nNew old steps.
TEST(SpSintTest, ResamplesWholeCycleSignalsExactly)
{
    struct Case {
        const char* name;
        int nOld;
        int nNew;
        std::function<double(double)> signal; // of the time in old steps
    };
    const Case cases[] = {
        {"three cycles of a sine", 50, 173, [](double t) { return std::sin(kTwoPi * 3 * t / 50); }},
        {"sine and cosine, odd count", 41, 82,
         [](double t) { return 0.3 * std::cos(kTwoPi * 2 * t / 41) - std::sin(kTwoPi * 20 * t / 41); }},
        {"constant", 37, 111, [](double) { return 4.25; }},
        {"Nyquist cosine, split bin", 8, 16, [](double t) { return std::cos(std::numbers::pi * t); }},
        {"non-whole ratio", 64, 100, [](double t) { return std::sin(kTwoPi * 5 * t / 64 + 1.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the non-whole ratio case, 64 old and 100 new points, new point k lies at 0.64·k old
        // steps; point 25 falls on old sample 16.
        const std::vector<double> y = sincResample(sampled(c.nOld, [&](int i) { return c.signal(i); }), c.nNew);
        for (int k = 0; k < c.nNew; ++k)
            ASSERT_TRUE(isNear(y[k], c.signal(static_cast<double>(k) * c.nOld / c.nNew), 0.0, 1e-12)) << "point " << k;
    }
}

TEST(SpSintTest, FewerNewPointsOrNoSamplesLeaveTheBufferAlone)
{
    struct Case {
        const char* name;
        int nOld;
        int nNew;
    };
    const Case cases[] = {{"same count", 4, 4}, {"fewer new points", 4, 3}, {"no samples", 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer has five entries, one more than the largest count, as sincResample would
        // prepare.
        std::vector<double> buf{1.0, -2.0, 3.0, -4.0, 5.0};
        const std::vector<double> before = buf;
        // The routine is called directly, so the buffer is neither grown nor cut and every entry
        // can be compared.
        _SP_SINT(&c.nOld, &c.nNew, buf.data());
        EXPECT_EQ(buf, before);
    }
}
