// Quality of the generated records, through the shared library: reproducibility, the response
// spectrum handed back, convergence towards the target and the ZPA limit.
#include "accsyn_shared/generation_fixture.h"
#include "support/number_compare.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace accsyn_test {

using testsupport::isNear;

namespace {

constexpr std::int32_t kSeed = 1234567;
constexpr std::int32_t kZpaOnly = 1;
constexpr std::int32_t kZpaAndFilter = 3;

// Peak |absolute acceleration| of a damped oscillator at frequency f (Hz) and damping ratio
// zeta, at rest before the first sample, under the ground acceleration acc that is linear
// between samples dt apart, read at nSub evenly spaced instants within each step (the first
// sample's instant excluded). Each sub-step is solved in closed form: the particular solution
// of a linear load plus the damped free vibration that meets the state at its start.
double referencePeak(const std::vector<double>& acc, double dt, double zeta, double f, int nSub)
{
    using real = long double;
    const real w = 2.0L * std::numbers::pi_v<real> * f;
    const real wd = w * std::sqrt(1.0L - static_cast<real>(zeta) * zeta);
    const real h = static_cast<real>(dt) / nSub;
    const real decay = std::exp(-static_cast<real>(zeta) * w * h);
    const real cosine = std::cos(wd * h);
    const real sine = std::sin(wd * h);
    real u = 0.0L;
    real v = 0.0L;
    real peak = 0.0L;
    for (std::size_t i = 0; i + 1 < acc.size(); ++i) {
        const real slope = (static_cast<real>(acc[i + 1]) - acc[i]) / dt;
        for (int j = 0; j < nSub; ++j) {
            const real ground = acc[i] + slope * (j * h);
            // u'' + 2 zeta w u' + w² u = -(ground + slope τ)
            const real c1 = -slope / (w * w);
            const real c0 = (-ground - 2.0L * zeta * w * c1) / (w * w);
            const real a = u - c0;
            const real b = (v - c1 + zeta * w * a) / wd;
            u = decay * (a * cosine + b * sine) + c0 + c1 * h;
            v = decay * ((-zeta * w * a + wd * b) * cosine + (-zeta * w * b - wd * a) * sine) + c1;
            peak = std::max(peak, std::fabs(2.0L * zeta * w * v + w * w * u));
        }
    }
    return static_cast<double>(peak);
}

// Sub-steps the library takes at f for the step dt: one while the step is at most a twentieth
// of the period (enlarged by about 0.1 %), else more, but never more than five.
int librarySubSteps(double dt, double f)
{
    const double dLongest = 0.05 * 1.0010000467300415 / f;
    return dt <= dLongest ? 1 : std::min(5, static_cast<int>(dt / dLongest) + 1);
}

struct Errors {
    double dPositive = 0.0;
    double dNegative = 0.0;
};

// The number that follows marker in text ("\t+" for the positive, "\t-" for the negative
// error of the INFO statistics text).
double numberAfter(std::string_view text, std::string_view marker)
{
    const std::size_t nAt = text.find(marker);
    double dValue = std::numeric_limits<double>::quiet_NaN();
    if (nAt != std::string_view::npos) {
        const char* pBegin = text.data() + nAt + marker.size();
        std::from_chars(pBegin, text.data() + text.size(), dValue);
    }
    return dValue;
}

// The maximum positive and negative errors (percent) of the INFO statistics text.
Errors infoErrors(GenerationRun& run)
{
    intptr_t slots[7] = {};
    run.info(slots);
    const std::string_view text = reinterpret_cast<const char*>(slots[6]);
    return {numberAfter(text, "\t+"), numberAfter(text, "\t-")};
}

GenerationRun preparedRun(std::int32_t nFlags, std::int32_t nSeed = kSeed)
{
    GenerationRun run;
    EXPECT_TRUE(run.propose());
    run.nSeed = nSeed;
    EXPECT_TRUE(run.prepare(nFlags));
    return run;
}

TEST(GenerationQuality, SameSeedGivesBitIdenticalRecordsAndAnotherSeedAnother)
{
    GenerationRun first = preparedRun(kZpaAndFilter);
    first.generate(3);
    GenerationRun second = preparedRun(kZpaAndFilter);
    second.generate(3);
    ASSERT_EQ(first.nOut, second.nOut);
    EXPECT_EQ(std::memcmp(first.vecAcc.data(), second.vecAcc.data(),
                          first.vecAcc.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(first.vecComputed.data(), second.vecComputed.data(),
                          first.vecComputed.size() * sizeof(double)), 0);

    GenerationRun other = preparedRun(kZpaAndFilter, kSeed + 1);
    other.generate(3);
    EXPECT_NE(other.vecAcc, first.vecAcc);
}

TEST(GenerationQuality, PassesAddUpAcrossCallsAndZeroPassesCopyTheLastResult)
{
    GenerationRun oneCall = preparedRun(kZpaAndFilter);
    oneCall.generate(5);
    EXPECT_EQ(oneCall.nTotal, 5);

    GenerationRun split = preparedRun(kZpaAndFilter);
    split.generate(0);
    EXPECT_EQ(split.nTotal, 0);  // the initial record alone
    const std::vector<double> vecInitial = split.vecAcc;
    split.generate(3);
    EXPECT_EQ(split.nTotal, 3);
    EXPECT_NE(split.vecAcc, vecInitial);
    split.generate(2);
    EXPECT_EQ(split.nTotal, 5);
    EXPECT_EQ(split.vecAcc, oneCall.vecAcc);
    EXPECT_EQ(split.vecComputed, oneCall.vecComputed);

    const std::vector<double> vecLast = split.vecAcc;
    std::fill(split.vecComputed.begin(), split.vecComputed.end(), -1.0);
    split.generate(0);
    EXPECT_EQ(split.nTotal, 5);
    EXPECT_EQ(split.vecAcc, vecLast);
    EXPECT_EQ(split.vecComputed, oneCall.vecComputed);
}

// Only the first press of Generate goes through ASY_CHK_GEN; a later one may ask for more passes
// than that check allows, and gets them all.
TEST(GenerationQuality, LaterPressRunsEveryPassAskedForBeyondTheFirstPressLimit)
{
    GenerationRun run = preparedRun(kZpaAndFilter);
    run.generate(1);
    ASSERT_EQ(run.nTotal, 1);
    const std::vector<double> vecFirst = run.vecAcc;
    run.generate(101);
    EXPECT_EQ(run.nTotal, 102);
    EXPECT_NE(run.vecAcc, vecFirst);
}

TEST(GenerationQuality, ComputedSpectrumIsTheResponseSpectrumOfTheReturnedRecord)
{
    GenerationRun run = preparedRun(kZpaAndFilter);
    run.generate(2);
    const double dLimit = 1.0 / (10.0 * run.dDt);
    int nFineChecked = 0;
    for (std::int32_t i = 0; i < run.nGrid; ++i) {
        const double f = run.vecGridFrequencies[i];
        SCOPED_TRACE("frequency " + std::to_string(f));
        const double dSameInstants =
            referencePeak(run.vecAcc, run.dDt, run.dDamping, f, librarySubSteps(run.dDt, f));
        EXPECT_TRUE(isNear(run.vecComputed[i], dSameInstants, 1e-9, 0.0));
        if (f < dLimit) {
            EXPECT_TRUE(isNear(run.vecComputed[i],
                               referencePeak(run.vecAcc, run.dDt, run.dDamping, f, 40), 0.02, 0.0));
            ++nFineChecked;
        }
    }
    EXPECT_GT(nFineChecked, 50);
}

TEST(GenerationQuality, DefaultPassesBringTheRecordCloserToTheTarget)
{
    GenerationRun run = preparedRun(kZpaAndFilter);
    ASSERT_EQ(run.nIterations, 5);  // the proposed number of passes
    run.generate(0);
    const Errors initial = infoErrors(run);
    GenerationRun corrected = preparedRun(kZpaAndFilter);
    corrected.generate(corrected.nIterations);
    const Errors after = infoErrors(corrected);
    EXPECT_LT(after.dPositive, initial.dPositive);
    EXPECT_LT(after.dNegative, initial.dNegative);
    // Reached with this target and seed: +30.2 % / -60.8 % for the initial record, +15.7 % /
    // -38.9 % after five passes. The largest negative error stays at the lowest working
    // frequency, where the low-cut filter and the end of the working range take away the
    // lower half of the oscillator's band. Kept as regression bounds.
    EXPECT_LE(initial.dPositive, 30.5);
    EXPECT_LE(initial.dNegative, 61.0);
    EXPECT_LE(after.dPositive, 16.0);
    EXPECT_LE(after.dNegative, 39.5);
}

TEST(GenerationQuality, ZpaLimitsThePeakOfARecordWithoutFilter)
{
    GenerationRun run = preparedRun(kZpaOnly);
    EXPECT_EQ(run.nOut, static_cast<std::int32_t>(std::ceil(run.dTd / run.dDt)) + 1);
    for (std::int32_t nPasses : {0, 1, 4}) {
        SCOPED_TRACE("passes " + std::to_string(nPasses));
        run.nTotal = 0;
        run.generate(nPasses);
        const auto itPeak = std::max_element(run.vecAcc.begin(), run.vecAcc.end(),
                                             [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        const double dPeak = std::fabs(*itPeak);
        EXPECT_LE(dPeak, run.dZpa * (1.0 + 1e-12));
        // The strongest segment lies in the strong motion, far from the tapered ends (the
        // taper covers 1 % of the record), so it reaches the ZPA.
        const auto nPeakIndex = itPeak - run.vecAcc.begin();
        ASSERT_GT(nPeakIndex, run.nOut / 20);
        ASSERT_LT(nPeakIndex, run.nOut - run.nOut / 20);
        EXPECT_TRUE(isNear(dPeak, run.dZpa, 1e-12, 0.0));
    }
}

} // namespace
} // namespace accsyn_test
