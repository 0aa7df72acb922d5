/*
 * Checks the FFT routines against a direct sum of the definition computed in long double. It also
 * covers the real-valued forms, the packed forms and the inverse forms, non-positive lengths and
 * the twiddle table cache. randomValues gives reproducible input, directDft gives the reference,
 * and largestDifference measures the worst complex error. Each test holds that error to a
 * tolerance scaled with the length. The lengths in kLengths mix powers of two, primes and products
 * of small factors. The last test transforms on several threads while another thread keeps
 * clearing the cache.
 */
#include "platform/fft/fft.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

using testsupport::isNear;

namespace {

// Both parts are drawn from [-1, 1). Seeding makes each call give the same vector, so a failure
// repeats.
std::vector<ComplexValue> randomValues(int n, unsigned uSeed)
{
    std::mt19937 gen(uSeed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<ComplexValue> x(static_cast<std::size_t>(n));
    for (ComplexValue& v : x)
        v = {dist(gen), dist(gen)};
    return x;
}

// The sum of the definition in long double, from a table of the n roots of unity (j k taken
// modulo n), so that no angle loses precision.
std::vector<ComplexValue> directDft(const std::vector<ComplexValue>& x, bool bInverse)
{
    const std::size_t n = x.size();
    // Forward uses the angle -2πjk/n and inverse uses +2πjk/n.
    const long double dSign = bInverse ? 1.0L : -1.0L;
    std::vector<long double> vecCos(n), vecSin(n);
    for (std::size_t m = 0; m < n; ++m) {
        // Only n angles are needed, because the root for jk repeats with period n.
        const long double dAngle = dSign * 2.0L * std::numbers::pi_v<long double> * m / n;
        vecCos[m] = std::cos(dAngle);
        vecSin[m] = std::sin(dAngle);
    }
    // The inverse divides by n, so forward followed by inverse returns the input.
    const long double dScale = bInverse ? 1.0L / n : 1.0L;
    std::vector<ComplexValue> result(n);
    for (std::size_t k = 0; k < n; ++k) {
        long double dRe = 0.0L;
        long double dIm = 0.0L;
        for (std::size_t j = 0; j < n; ++j) {
            // Reducing j·k modulo n keeps the index inside the table; for example n = 5, j = 3, k
            // = 4 gives m = 2.
            const std::size_t m = (j * k) % n;
            // Expands (re + i·im)(cos + i·sin) into its real and imaginary parts.
            dRe += x[j].re * vecCos[m] - x[j].im * vecSin[m];
            dIm += x[j].re * vecSin[m] + x[j].im * vecCos[m];
        }
        // Scaling and rounding to double happen only here, so the whole sum keeps long double
        // accuracy.
        result[k] = {static_cast<double>(dRe * dScale), static_cast<double>(dIm * dScale)};
    }
    return result;
}

// Walks a.size() entries, so b must be at least as long. The result is the largest modulus of a
// difference.
double largestDifference(const std::vector<ComplexValue>& a, const std::vector<ComplexValue>& b)
{
    double dWorst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        dWorst = std::max(dWorst, std::hypot(a[i].re - b[i].re, a[i].im - b[i].im));
    return dWorst;
}

struct LengthCase {
    const char* name;
    int n;
};

// Covers 1 through 8 and 12, primes 97 and 1031, powers of two up to 4096, 4097, and composites
// such as 3600 and 1001.
constexpr LengthCase kLengths[] = {
    {"one value", 1},  {"two", 2},          {"three", 3}, {"four", 4},     {"five", 5},
    {"six", 6},        {"seven", 7},        {"eight", 8},             {"twelve", 12},  {"prime 97", 97},
    {"hundred", 100},  {"256", 256},        {"thousand", 1000},         {"1024 direct", 1024},
    {"prime 1031", 1031}, {"4096", 4096}, {"4097, chirp of 8640", 4097},
    {"2^4·3^2·5^2", 3600}, {"7·11·13", 1001},
};

} // namespace

TEST(FftTest, MatchesTheDirectSumInBothDirections)
{
    for (const LengthCase& c : kLengths) {
        for (const bool bInverse : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (bInverse ? " inverse" : " forward"));
            // Seeding with the length gives each size its own input.
            const std::vector<ComplexValue> x = randomValues(c.n, static_cast<unsigned>(c.n));
            std::vector<ComplexValue> transformed = x;
            fft(transformed.data(), c.n, bInverse);
            // Rounding grows with log n per value; the forward sums grow with sqrt(n).
            const double dScale = bInverse ? 1.0 / std::sqrt(static_cast<double>(c.n)) : std::sqrt(c.n * 1.0);
            // For n = 1024 forward: sqrt(1024) = 32 and 1 + log2(1024) = 11, so the bound is 1e-13
            // · 32 · 11 ≈ 3.5e-11.
            EXPECT_LE(largestDifference(transformed, directDft(x, bInverse)), 1e-13 * dScale * (1 + std::log2(c.n)));
        }
    }
}

TEST(FftTest, ForwardThenInverseReturnsTheInput)
{
    for (const LengthCase& c : kLengths) {
        SCOPED_TRACE(c.name);
        const std::vector<ComplexValue> x = randomValues(c.n, 7u);
        std::vector<ComplexValue> y = x;
        fft(y.data(), c.n, false);
        fft(y.data(), c.n, true);
        // For n = 4096, 1 + log2 = 13, which allows 1.3e-13.
        EXPECT_LE(largestDifference(x, y), 1e-14 * (1 + std::log2(c.n)));
    }
}

TEST(FftTest, ImpulseGivesOnesAndConstantGivesOneBin)
{
    for (const LengthCase& c : kLengths) {
        SCOPED_TRACE(c.name);
        std::vector<ComplexValue> impulse(static_cast<std::size_t>(c.n), ComplexValue{0.0, 0.0});
        impulse[0] = {1.0, 0.0};
        const double dConstant = 2.5;
        std::vector<ComplexValue> constant(static_cast<std::size_t>(c.n), ComplexValue{dConstant, 0.0});
        fft(impulse.data(), c.n, false);
        fft(constant.data(), c.n, false);
        // An impulse at 0 gives 1 in every bin. A constant c gives n·c in bin 0 and zero
        // elsewhere; for example n = 4 gives 10 in bin 0.
        for (int k = 0; k < c.n; ++k) {
            EXPECT_TRUE(isNear(impulse[k].re, 1.0, 0.0, 1e-12)) << "bin " << k;
            EXPECT_TRUE(isNear(impulse[k].im, 0.0, 0.0, 1e-12)) << "bin " << k;
            const double dExpected = k == 0 ? c.n * dConstant : 0.0;
            EXPECT_TRUE(isNear(constant[k].re, dExpected, 1e-13, 1e-11 * c.n)) << "bin " << k;
            EXPECT_TRUE(isNear(constant[k].im, 0.0, 0.0, 1e-11 * c.n)) << "bin " << k;
        }
    }
}

TEST(FftTest, NonPositiveLengthLeavesTheDataAlone)
{
    ComplexValue value{3.0, -4.0};
    // Lengths 0 and -5 must return without touching the single value pointed to.
    fft(&value, 0, false);
    fft(&value, -5, true);
    EXPECT_EQ(value.re, 3.0);
    EXPECT_EQ(value.im, -4.0);
}

TEST(FftTest, RealForwardGivesFrequenciesAndTheComplexBins)
{
    for (const int n : {1, 2, 7, 8, 1000, 1024}) {
        SCOPED_TRACE(n);
        const float fStep = 0.01f;
        std::vector<float> samples(static_cast<std::size_t>(n));
        std::vector<ComplexValue> expected(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // A sine plus a small ramp, so the bins have non-trivial real and imaginary parts.
            samples[i] = static_cast<float>(std::sin(0.37 * i) + 0.25 * i / n);
            // The reference is the full complex transform of the same samples with zero imaginary
            // parts.
            expected[i] = {samples[i], 0.0};
        }
        fft(expected.data(), n, false);
        // n/2 + 1 bins run from 0 up to half the sample rate; n = 7 gives 4 bins and n = 8 gives
        // 5.
        const int nBins = n / 2 + 1;
        std::vector<double> frequency(nBins), re(nBins), im(nBins);
        HalfSpectrum out{nBins, frequency.data(), re.data(), im.data()};
        std::vector<ComplexValue> work(static_cast<std::size_t>(n));
        realForwardFft(SampledSignal{n, fStep, samples.data()}, out, work.data());
        // Bin spacing is 1/(n·step), formed through float like the step itself; n = 1000 gives
        // 1/(1000·0.01) = 0.1.
        const double dDf = 1.0 / static_cast<double>(static_cast<float>(n) * fStep);
        // An even count goes through the packed transform of half the length: the same bins to
        // within the rounding of a transform, judged against the largest of them.
        double dLargest = 0.0;
        for (int k = 0; k < nBins; ++k)
            dLargest = std::max(dLargest, std::hypot(expected[k].re, expected[k].im));
        for (int k = 0; k < nBins; ++k) {
            EXPECT_TRUE(isNear(frequency[k], k * dDf, 1e-15, 0.0)) << "bin " << k;
            EXPECT_TRUE(isNear(re[k], expected[k].re, 0.0, 1e-14 * dLargest)) << "bin " << k;
            EXPECT_TRUE(isNear(im[k], expected[k].im, 0.0, 1e-14 * dLargest)) << "bin " << k;
        }
        // The last bin lies at (n/2)/(n·0.01); for n = 7 that is 3/0.07 ≈ 42.86.
        EXPECT_TRUE(isNear(frequency[nBins - 1], (n / 2) / (n * 0.01), 1e-6));
    }
}

// The bins as given, mirrored as conjugates into the upper half one after another (so a later
// bin's mirror overwrites an earlier bin), and the real part of the complex inverse: what the
// packed transform of an even count must reproduce for any spectrum, symmetric or not.
TEST(FftTest, RealInverseKeepsTheRealPartOfTheMirroredSpectrum)
{
    struct Case {
        const char* name;
        int n;
        int nBins;
    };
    // The bin counts fall below, at and above n/2 + 1. For example, with n = 10 and 8 bins, bin 6
    // lands where bin 4's mirror was, and bin 6's mirror replaces bin 4 itself.
    const Case kCases[] = {
        {"half spectrum", 1000, 501}, {"power of two", 1024, 513},  {"missing middle bin", 10, 5},
        {"three bins", 12, 3},        {"more than half", 10, 8},    {"all bins", 8, 8},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<ComplexValue> given = randomValues(c.nBins, 11);
        std::vector<ComplexValue> expected(static_cast<std::size_t>(c.n), ComplexValue{0.0, 0.0});
        expected[0] = given[0];
        for (int k = 1; k < c.nBins; ++k) {
            expected[k] = given[k];
            expected[c.n - k] = {given[k].re, -given[k].im};
        }
        fft(expected.data(), c.n, true);
        // frequency stays all zero, so the expected samples depend only on re and im.
        std::vector<double> frequency(c.nBins), re(c.nBins), im(c.nBins);
        for (int k = 0; k < c.nBins; ++k) {
            re[k] = given[k].re;
            im[k] = given[k].im;
        }
        std::vector<float> samples(static_cast<std::size_t>(c.n));
        SampledSignal out{c.n, 0.01f, samples.data()};
        std::vector<ComplexValue> work(static_cast<std::size_t>(c.n));
        realInverseFft(HalfSpectrum{c.nBins, frequency.data(), re.data(), im.data()}, out, work.data());
        for (int j = 0; j < c.n; ++j)
            EXPECT_TRUE(isNear(samples[j], expected[j].re, 0.0, 1e-6)) << "sample " << j;
    }
}

TEST(FftTest, RealInverseRestoresTheSignalForEvenAndOddCounts)
{
    for (const int n : {1, 2, 3, 8, 999, 1024}) {
        SCOPED_TRACE(n);
        std::vector<float> samples(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            samples[i] = static_cast<float>(std::cos(0.11 * i * i) - 0.5);
        const int nBins = n / 2 + 1;
        std::vector<double> frequency(nBins), re(nBins), im(nBins);
        HalfSpectrum spectrum{nBins, frequency.data(), re.data(), im.data()};
        std::vector<ComplexValue> work(static_cast<std::size_t>(n));
        realForwardFft(SampledSignal{n, 0.005f, samples.data()}, spectrum, work.data());
        // Filled with 99, so any sample the inverse skips shows up.
        std::vector<float> restored(static_cast<std::size_t>(n), 99.0f);
        SampledSignal out{n, 0.005f, restored.data()};
        realInverseFft(spectrum, out, work.data());
        // The count passed in must come back unchanged as n.
        EXPECT_EQ(out.count, n);
        EXPECT_TRUE(testsupport::allNear(restored, samples, 0.0, 1e-6));
    }
}

TEST(FftTest, PackedRealTransformGivesTheBinsOfTheFullOneAndInvertsIt)
{
    for (const int nHalf : {1, 2, 4, 64, 2048}) {
        SCOPED_TRACE(nHalf);
        const int n = 2 * nHalf;
        std::vector<ComplexValue> full(static_cast<std::size_t>(n));
        std::vector<ComplexValue> pairs(static_cast<std::size_t>(nHalf));
        for (int i = 0; i < n; ++i) {
            const double dValue = std::sin(0.7 * i) + 0.01 * i - 0.3;
            full[i] = {dValue, 0.0};
            (i % 2 == 0 ? pairs[i / 2].re : pairs[i / 2].im) = dValue;
        }
        const std::vector<ComplexValue> original = pairs;
        fft(full.data(), n, false);
        // nHalf + 1 bins, from 0 through n/2 inclusive.
        std::vector<ComplexValue> spectrum(static_cast<std::size_t>(nHalf) + 1);
        packedRealFft(pairs.data(), nHalf, spectrum.data());
        // The full transform is cut to the same nHalf + 1 bins before the comparison.
        full.resize(spectrum.size());
        // For nHalf = 2048 this allows 1e-13 · 4096 ≈ 4.1e-10.
        EXPECT_LE(largestDifference(spectrum, full), 1e-13 * n);

        std::vector<ComplexValue> restored(static_cast<std::size_t>(nHalf));
        packedRealInverseFft(spectrum.data(), nHalf, restored.data());
        // The inverse must return the interleaved pairs, not a full-length signal.
        EXPECT_LE(largestDifference(restored, original), 1e-14 * (1 + std::log2(n)));
    }
}

TEST(FftTest, TwiddleTableIsCachedPerSizeAndRebuiltAfterClear)
{
    // Starting from an empty cache makes the size check below exact.
    TwiddleCache::clear();
    const TwiddleTablePtr first = twiddleTable(64);
    ASSERT_NE(first, nullptr);
    // A second request for 64 returns the same table object.
    EXPECT_EQ(twiddleTable(64).get(), first.get());
    EXPECT_EQ(TwiddleCache::size(), 1u);
    // Entries 0 through 31 must hold e^(-2πik/64).
    for (int k = 0; k < 32; ++k) {
        const double dAngle = -2.0 * std::numbers::pi * k / 64;
        EXPECT_TRUE(isNear(first[k].re, std::cos(dAngle), 0.0, 1e-15)) << k;
        EXPECT_TRUE(isNear(first[k].im, std::sin(dAngle), 0.0, 1e-15)) << k;
    }

    TwiddleCache::clear();
    EXPECT_EQ(TwiddleCache::size(), 0u);
    const TwiddleTablePtr rebuilt = twiddleTable(64);
    // After clear, a new table is built at another address, and its values match the old ones
    // exactly.
    EXPECT_NE(rebuilt.get(), first.get());
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(rebuilt[k].re, first[k].re) << k;
}

TEST(FftTest, TwiddleTableIsRefusedForLengthsOtherThanPowersOfTwo)
{
    // Zero, negatives, 3, 6 and 1000 all give null, while 1 = 2^0 is accepted.
    for (const int n : {0, -4, 3, 6, 1000})
        EXPECT_EQ(twiddleTable(n), nullptr) << n;
    EXPECT_NE(twiddleTable(1), nullptr);
}

// Several threads transform while another keeps emptying the cache: every result must equal
// the one computed alone, bit for bit (the tables are rebuilt identically), and nothing may
// read a freed table.
TEST(FftTest, ConcurrentTransformsAgreeWhileTheCacheIsCleared)
{
    const int kSizes[] = {256, 1000, 4096, 37};
    std::vector<std::vector<ComplexValue>> inputs;
    std::vector<std::vector<ComplexValue>> expected;
    // The references are computed on this thread before any other thread starts.
    for (const int n : kSizes) {
        inputs.push_back(randomValues(n, static_cast<unsigned>(3 * n)));
        expected.push_back(inputs.back());
        fft(expected.back().data(), n, false);
    }
    std::atomic<int> nMismatches{0};
    std::atomic<bool> bDone{false};
    // Clears the cache in a tight loop until the flag is set.
    std::thread clearer([&] {
        while (!bDone.load())
            TwiddleCache::clear();
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                // Each worker starts at a different size and cycles through all four over its 40
                // rounds.
                const std::size_t i = static_cast<std::size_t>(t + round) % inputs.size();
                std::vector<ComplexValue> x = inputs[i];
                fft(x.data(), static_cast<int>(x.size()), false);
                // The comparison is exact: any difference, even one of rounding, counts as a
                // mismatch.
                if (largestDifference(x, expected[i]) != 0.0)
                    ++nMismatches;
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    // Set only after every worker has joined, so clearing goes on until the last transform ends.
    bDone = true;
    clearer.join();
    EXPECT_EQ(nMismatches.load(), 0);
}
