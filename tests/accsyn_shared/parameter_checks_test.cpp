// Every check of the generator's message table, through the shared library: the first failing
// check reports its message and code and clamps its value; the values checked after it keep
// what was passed.
#include "accsyn_shared/generation_fixture.h"
#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace accsyn_test {

using testsupport::isNear;

namespace {

// One check: how the values differ from a valid set, which function judges them, and what
// must come back. clamped and later read the value the check clamps and one that a later check
// of the same call would judge (it must keep what was passed).
struct Case {
    const char* name;
    std::function<void(GenerationRun&)> arrange;
    // The expected error code, or kPasses (-1) when no check may fail.
    std::int32_t nCode;
    // Compared byte for byte with the returned text; unused when nCode is kPasses.
    const char* expectedText;
    // Reads the value the failing check clamps (or, for a passing case, the value it adjusts)
    // after the call; compared with dClampedTo using isNear.
    std::function<double(const GenerationRun&)> clamped;
    double dClampedTo;
    // Reads a value that a later check of the same call would judge. Keeping dLaterKept shows that
    // the checks stop at the first failure.
    std::function<double(const GenerationRun&)> later;
    double dLaterKept;
};

ASY_ERROR* checkTarget(GenerationRun& run)
{
    // The target page: damping, minimum and maximum frequency, grid points, cut-off and low-cut,
    // judged against the run's own target.
    ASY_CHK_TRS(&run.nA, &run.dDamping, run.target.vecFrequencies.data(), &run.nGrid, &run.dFmin,
                &run.dFmax, &run.dCutoff, &run.dLowCut, &run.pError);
    return run.pError;
}

ASY_ERROR* checkEnvelope(GenerationRun& run)
{
    // The envelope page: the duration, the seven envelope parameters, and the FFT period.
    ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
    return run.pError;
}

ASY_ERROR* checkGeneration(GenerationRun& run)
{
    // -7 stands for an output sample count not yet written. Cases that expect -7 show that a check
    // refused before the record was sized; passing cases read the computed count instead.
    run.nOut = -7;
    ASY_CHK_GEN(&run.nGrid, &run.dDamping, run.vecGridFrequencies.data(), run.vecGridTarget.data(),
                &run.dTd, &run.dDt, &run.dCutoff, &run.dFftPeriod, &run.dZpa, &run.dLowCut,
                &run.nFlags, &run.nSeed, &run.nIterations, &run.nOut, &run.pError);
    return run.pError;
}

// The user scale of run.envelope[7..9] (free places of the program's parameter array).
ASY_ERROR* setUserScale(GenerationRun& run)
{
    // Mode 1 takes the scale given. envelope + 7 points at the three doubles the scale cases
    // arrange, and clamped values are written back there.
    std::int32_t nMode = 1;
    ASY_SET_SCALE(&nMode, run.envelope + 7, &run.nA, &run.dDamping, run.target.vecFrequencies.data(),
                  run.target.vecValues.data(), &run.nInterp, &run.pError);
    return run.pError;
}

// A user scale that passes the checks of the broadband target.
void giveUserScale(GenerationRun& run)
{
    // Minimum 0.5 Hz, maximum 40 Hz, spacing 2 %.
    run.envelope[7] = 0.5;
    run.envelope[8] = 40.0;
    run.envelope[9] = 2.0;
}

// Each case gets a fresh run, proposed and given the user scale, and then changed by its arrange
// step.
void runCases(const Case* pCases, std::size_t nCases, ASY_ERROR* (*check)(GenerationRun&))
{
    std::int32_t nEnglish = 0;
    // English, because every expected text is compared exactly.
    ASY_SET_LANG(&nEnglish);
    for (std::size_t i = 0; i < nCases; ++i) {
        const Case& c = pCases[i];
        SCOPED_TRACE(c.name);
        GenerationRun run;
        ASSERT_TRUE(run.propose());
        giveUserScale(run);
        c.arrange(run);
        const ASY_ERROR* pError = check(run);
        if (c.nCode < 0) {
            // gtest evaluates the streamed text only when the expectation fails, that is only when
            // pError is not null.
            EXPECT_EQ(pError, nullptr) << pError->text;
        } else {
            ASSERT_NE(pError, nullptr);
            EXPECT_EQ(pError->code, c.nCode);
            EXPECT_STREQ(pError->text, c.expectedText);
        }
        // Both values are read for every case, including those where nothing fails.
        EXPECT_TRUE(isNear(c.clamped(run), c.dClampedTo, 1e-15, 0.0));
        EXPECT_TRUE(isNear(c.later(run), c.dLaterKept, 1e-15, 0.0));
    }
}

constexpr std::int32_t kPasses = -1;  // nCode of a case in which every check passes
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The target-page checks in order: damping, minimum frequency, maximum frequency, grid points,
// then the silent cut-off and low-cut. Damping is reported but not clamped. A NaN minimum or
// maximum goes to the lower limit (0.2 Hz, 25 Hz) and +inf to the upper (50 Hz). The points range
// here is 55 to 209, and the later value shows which check was not reached.
TEST(ParameterChecks, TargetPageChecksReportTheFirstFailureOnly)
{
    const auto fmin = [](const GenerationRun& r) { return r.dFmin; };
    const auto fmax = [](const GenerationRun& r) { return r.dFmax; };
    const auto points = [](const GenerationRun& r) { return double(r.nGrid); };
    const auto cutoff = [](const GenerationRun& r) { return r.dCutoff; };
    const auto lowCut = [](const GenerationRun& r) { return r.dLowCut; };
    const Case cases[] = {
        {"R1 damping is reported, not clamped", [](GenerationRun& r) { r.dDamping = 0.4; r.dFmin = 5.0; },
         1, "Damping ratio must be in range from 0.5 to 30%",
         [](const GenerationRun& r) { return r.dDamping; }, 0.4, fmin, 5.0},
        {"R2 minimum below the target", [](GenerationRun& r) { r.dFmin = 0.05; r.dFmax = 200.0; },
         3, "Min. frequency must be in range from 0.2 to 1 Hz", fmin, 0.2, fmax, 200.0},
        {"R2 minimum above 1 Hz", [](GenerationRun& r) { r.dFmin = 2.0; }, 3,
         "Min. frequency must be in range from 0.2 to 1 Hz", fmin, 1.0, fmax, 50.0},
        {"R4 maximum below 25 Hz", [](GenerationRun& r) { r.dFmax = 20.0; r.nGrid = 1; }, 4,
         "Max. frequency must be in range from 25 to 50 Hz", fmax, 25.0, points, 1.0},
        {"R4 maximum above the target", [](GenerationRun& r) { r.dFmax = 60.0; }, 4,
         "Max. frequency must be in range from 25 to 50 Hz", fmax, 50.0, points, 106.0},
        {"R6 too few points", [](GenerationRun& r) { r.nGrid = 10; r.dCutoff = 0.1; }, 2,
         "Number of points must be in range from 55 to 209", points, 55.0, cutoff, 0.1},
        {"R6 too many points", [](GenerationRun& r) { r.nGrid = 500; r.dLowCut = 0.9; }, 2,
         "Number of points must be in range from 55 to 209", points, 209.0, lowCut, 0.9},
        {"R1 damping NaN", [](GenerationRun& r) { r.dDamping = kNaN; r.dFmin = 5.0; }, 1,
         "Damping ratio must be in range from 0.5 to 30%", fmin, 5.0, fmax, 50.0},
        {"R2 minimum NaN", [](GenerationRun& r) { r.dFmin = kNaN; r.dFmax = 200.0; }, 3,
         "Min. frequency must be in range from 0.2 to 1 Hz", fmin, 0.2, fmax, 200.0},
        {"R4 maximum +inf", [](GenerationRun& r) { r.dFmax = kInf; }, 4,
         "Max. frequency must be in range from 25 to 50 Hz", fmax, 50.0, points, 106.0},
        {"R4 maximum NaN", [](GenerationRun& r) { r.dFmax = kNaN; }, 4,
         "Max. frequency must be in range from 25 to 50 Hz", fmax, 25.0, points, 106.0},
        {"cut-off and low-cut NaN follow the minimum silently",
         [](GenerationRun& r) { r.dCutoff = kNaN; r.dLowCut = kNaN; }, kPasses, "", cutoff, 0.3,
         lowCut, 0.3},
        {"cut-off and low-cut follow the minimum silently",
         [](GenerationRun& r) { r.dCutoff = 0.1; r.dLowCut = 0.9; }, kPasses, "", cutoff, 0.3,
         lowCut, 0.3},
    };
    // The broadband target's first frequency sets the 0.2 Hz floor of the minimum, and its last
    // frequency the 50 Hz ceiling of the maximum.
    runCases(cases, std::size(cases), checkTarget);
}

TEST(ParameterChecks, TargetPageNamesTheOnlyAllowedValueWhenTheRangeIsOnePoint)
{
    const auto fmin = [](const GenerationRun& r) { return r.dFmin; };
    const auto fmax = [](const GenerationRun& r) { return r.dFmax; };
    // A target that starts at 1 Hz leaves a minimum-frequency range of one point, and the message
    // then names that single value.
    GenerationRun fromOneHertz(TargetSpectrum{0.05, {1.0, 2.0, 5.0, 10.0, 50.0}, {1, 2, 2, 1, 1}});
    ASSERT_TRUE(fromOneHertz.propose());
    fromOneHertz.dFmin = 0.5;
    const ASY_ERROR* pError = checkTarget(fromOneHertz);
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->code, 3);
    EXPECT_STREQ(pError->text, "Min. frequency must be equal to 1 Hz");
    EXPECT_EQ(fmin(fromOneHertz), 1.0);

    // A target that ends at 25 Hz does the same for the maximum.
    GenerationRun toTwentyFive(TargetSpectrum{0.05, {0.3, 1.0, 5.0, 10.0, 25.0}, {1, 2, 2, 1, 1}});
    ASSERT_TRUE(toTwentyFive.propose());
    toTwentyFive.dFmax = 30.0;
    pError = checkTarget(toTwentyFive);
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->code, 4);
    EXPECT_STREQ(pError->text, "Max. frequency must be equal to 25 Hz");
    EXPECT_EQ(fmax(toTwentyFive), 25.0);
}

// The envelope checks in order: duration (at least 5 s), T1 in 0 to Td, T2 in T1 to Td, then POWER
// and ALPHA for shape 2, or EPS and NU for shape 3. A value beyond Td clamps to the proposed 24 s,
// T2 before T1 clamps to T1 = 2, and a NaN or -inf takes the lower limit. Shape 1 skips POWER, and
// shape 4 checks only the duration and the FFT period.
TEST(ParameterChecks, EnvelopePageChecksReportTheFirstFailureOnly)
{
    const auto td = [](const GenerationRun& r) { return r.dTd; };
    const auto fftPeriod = [](const GenerationRun& r) { return r.dFftPeriod; };
    // Returns a reader of envelope[k], for parameters addressed by index.
    const auto parameter = [](int k) {
        return [k](const GenerationRun& r) { return r.envelope[k]; };
    };
    const Case cases[] = {
        {"E1 duration", [](GenerationRun& r) { r.dTd = 4.0; r.dFftPeriod = 1.0; }, 1,
         "Duration of accelerogram (Td) should be at least 5 s", td, 5.0, fftPeriod, 1.0},
        {"E2 T1 negative", [](GenerationRun& r) { r.envelope[1] = -1.0; r.envelope[2] = 30.0; }, 3,
         "Parameter T1 must be in range from 0 to Td", parameter(1), 0.0, parameter(2), 30.0},
        {"E2 T1 beyond Td", [](GenerationRun& r) { r.envelope[1] = 30.0; r.envelope[2] = 40.0; }, 3,
         "Parameter T1 must be in range from 0 to Td", parameter(1), 24.0, parameter(2), 40.0},
        {"E3 T2 before T1", [](GenerationRun& r) { r.envelope[2] = 1.0; r.dFftPeriod = 1.0; }, 4,
         "Parameter T2 must be in range from T1 to Td", parameter(2), 2.0, fftPeriod, 1.0},
        {"E3 T2 beyond Td", [](GenerationRun& r) { r.envelope[2] = 25.0; }, 4,
         "Parameter T2 must be in range from T1 to Td", parameter(2), 24.0, parameter(1), 2.0},
        {"E4 POWER", [](GenerationRun& r) { r.envelope[0] = 2.0; r.envelope[3] = 6.0; r.envelope[4] = 2.0; },
         5, "Parameter POWER must be in range from 1 to 5", parameter(3), 5.0, parameter(4), 2.0},
        {"E5 ALPHA", [](GenerationRun& r) { r.envelope[0] = 2.0; r.envelope[4] = 0.0; r.dFftPeriod = 1.0; },
         6, "Parameter ALPHA must be in range from 0.001 to 1", parameter(4), 0.001, fftPeriod, 1.0},
        {"E6 EPS", [](GenerationRun& r) { r.envelope[0] = 3.0; r.envelope[5] = 0.01; r.envelope[6] = 0.9; },
         7, "Parameter EPS must be in range from 0.05 to 0.9", parameter(5), 0.05, parameter(6), 0.9},
        {"E7 NU", [](GenerationRun& r) { r.envelope[0] = 3.0; r.envelope[6] = 0.6; r.dFftPeriod = 1.0; },
         8, "Parameter NU must be in range from 0.001 to 0.5", parameter(6), 0.5, fftPeriod, 1.0},
        {"E1 duration NaN", [](GenerationRun& r) { r.dTd = kNaN; r.dFftPeriod = 1.0; }, 1,
         "Duration of accelerogram (Td) should be at least 5 s", td, 5.0, fftPeriod, 1.0},
        {"E2 T1 NaN", [](GenerationRun& r) { r.envelope[1] = kNaN; r.envelope[2] = 30.0; }, 3,
         "Parameter T1 must be in range from 0 to Td", parameter(1), 0.0, parameter(2), 30.0},
        {"E3 T2 +inf", [](GenerationRun& r) { r.envelope[2] = kInf; }, 4,
         "Parameter T2 must be in range from T1 to Td", parameter(2), 24.0, parameter(1), 2.0},
        {"E4 POWER NaN", [](GenerationRun& r) { r.envelope[0] = 2.0; r.envelope[3] = kNaN; r.envelope[4] = 2.0; },
         5, "Parameter POWER must be in range from 1 to 5", parameter(3), 1.0, parameter(4), 2.0},
        {"E7 NU -inf", [](GenerationRun& r) { r.envelope[0] = 3.0; r.envelope[6] = -kInf; r.dFftPeriod = 1.0; },
         8, "Parameter NU must be in range from 0.001 to 0.5", parameter(6), 0.001, fftPeriod, 1.0},
        {"FFT period NaN follows the duration silently", [](GenerationRun& r) { r.dFftPeriod = kNaN; },
         kPasses, "", fftPeriod, 24.0, td, 24.0},
        {"shape 1 ignores POWER", [](GenerationRun& r) { r.envelope[3] = 9.0; }, kPasses, "",
         parameter(3), 9.0, fftPeriod, 24.0},
        {"shape 4 handles only the duration and the FFT period",
         [](GenerationRun& r) { r.envelope[0] = 4.0; r.envelope[1] = -1.0; r.dFftPeriod = 1.0; },
         kPasses, "", fftPeriod, 24.0, parameter(1), -1.0},
    };
    runCases(cases, std::size(cases), checkEnvelope);
}

TEST(ParameterChecks, EnvelopeLimitsFollowAChangedDurationUnlessTheUserMovedThem)
{
    // The proposed envelope has T1 = 2 and T2 = 15 for Td = 24. Raising Td to 48 doubles both to 4
    // and 30, and the FFT period follows the duration.
    GenerationRun run;
    ASSERT_TRUE(run.propose());
    run.dTd = 48.0;
    ASSERT_EQ(checkEnvelope(run), nullptr);
    EXPECT_EQ(run.envelope[1], 4.0);
    EXPECT_EQ(run.envelope[2], 30.0);
    EXPECT_EQ(run.dFftPeriod, 48.0);

    // Moved by the user: they stay when the duration changes again.
    run.envelope[1] = 3.0;
    // Once T1 and T2 differ from the values that followed the duration, shortening it again back
    // to 24 leaves them as set.
    run.envelope[2] = 20.0;
    run.dTd = 24.0;
    ASSERT_EQ(checkEnvelope(run), nullptr);
    EXPECT_EQ(run.envelope[1], 3.0);
    EXPECT_EQ(run.envelope[2], 20.0);
}

// The generation checks in order: step, cut-off, FFT period, ZPA, low-cut, seed, iterations, then
// record size. The cut-off's upper limit comes from the step: 0.005 s gives 100 Hz and 0.003 s
// gives 166.666 Hz, which is 1/(2 × 0.003) cut to three decimals. A bad ZPA returns to the
// proposed 0.3, and a seed of 0 becomes 5489. With nFlags 2 the ZPA goes unchecked, and with
// nFlags 1 the low-cut does.
TEST(ParameterChecks, GenerationPageChecksReportTheFirstFailureOnly)
{
    const auto dt = [](const GenerationRun& r) { return r.dDt; };
    const auto cutoff = [](const GenerationRun& r) { return r.dCutoff; };
    const auto fftPeriod = [](const GenerationRun& r) { return r.dFftPeriod; };
    const auto zpa = [](const GenerationRun& r) { return r.dZpa; };
    const auto lowCut = [](const GenerationRun& r) { return r.dLowCut; };
    const auto seed = [](const GenerationRun& r) { return double(r.nSeed); };
    const auto iterations = [](const GenerationRun& r) { return double(r.nIterations); };
    const auto samples = [](const GenerationRun& r) { return double(r.nOut); };
    const Case cases[] = {
        {"G1 step too long", [](GenerationRun& r) { r.dDt = 0.02; r.dCutoff = 1000.0; }, 1,
         "Time step must be in range from 0.00001 to 0.01 s", dt, 0.01, cutoff, 1000.0},
        {"G1 step too short", [](GenerationRun& r) { r.dDt = 1e-6; }, 1,
         "Time step must be in range from 0.00001 to 0.01 s", dt, 0.00001, cutoff, 33.0},
        {"G2 cut-off below the grid", [](GenerationRun& r) { r.dCutoff = 0.1; r.dFftPeriod = 1.0; }, 2,
         "Cut-off frequency must be in range from 0.3 to 100 Hz", cutoff, 0.3, fftPeriod, 1.0},
        {"G2 cut-off above Nyquist", [](GenerationRun& r) { r.dDt = 0.003; r.dCutoff = 200.0; }, 2,
         "Cut-off frequency must be in range from 0.3 to 166.666 Hz", cutoff, 166.666, fftPeriod, 24.0},
        {"G3 FFT period", [](GenerationRun& r) { r.dFftPeriod = 10.0; r.dZpa = 5.0; }, 3,
         "FFT period should be at least 24 s", fftPeriod, 24.0, zpa, 5.0},
        {"G4 ZPA", [](GenerationRun& r) { r.dZpa = 1.0; r.dLowCut = 5.0; }, 4,
         "Parameter ZPA must be in range from 0.15 to 0.6", zpa, 0.3, lowCut, 5.0},
        {"G4 silent without ZPA correction", [](GenerationRun& r) { r.nFlags = 2; r.dZpa = 0.1; }, kPasses,
         "", zpa, 0.3, samples, 5201.0},
        {"G5 low-cut above the grid", [](GenerationRun& r) { r.dLowCut = 0.5; r.nSeed = 0; }, 5,
         "Cut-off frequency of low-cut filter must be in range from 0.05 to 0.3 Hz", lowCut, 0.3,
         seed, 0.0},
        {"G5 low-cut too low", [](GenerationRun& r) { r.dLowCut = 0.01; }, 5,
         "Cut-off frequency of low-cut filter must be in range from 0.05 to 0.3 Hz", lowCut, 0.05,
         samples, -7.0},
        {"G5 silent without the filter", [](GenerationRun& r) { r.nFlags = 1; r.dLowCut = 0.01; },
         kPasses, "", lowCut, 0.05, samples, 4801.0},
        {"G6 seed", [](GenerationRun& r) { r.nSeed = 0; r.nIterations = 0; }, 6,
         "Seed of random number generator must be greater than 0", seed, 5489.0, iterations, 0.0},
        {"G7 iterations too few", [](GenerationRun& r) { r.nSeed = 7; r.nIterations = 0; }, 7,
         "Number of iterations must be in range from 1 to 100", iterations, 1.0, samples, -7.0},
        {"G7 iterations too many", [](GenerationRun& r) { r.nSeed = 7; r.nIterations = 101; }, 7,
         "Number of iterations must be in range from 1 to 100", iterations, 100.0, samples, -7.0},
        {"record too long to be sized",
         [](GenerationRun& r) { r.nSeed = 7; r.dTd = 1e6; r.dFftPeriod = 1e6; }, 8,
         "Number of samples of the record must be in range from 2 to 67108864", samples, -7.0,
         fftPeriod, 1e6},
        {"record too short to be sized", [](GenerationRun& r) { r.nSeed = 7; r.dTd = -1.0; }, 8,
         "Number of samples of the record must be in range from 2 to 67108864", samples, -7.0,
         fftPeriod, 24.0},
        {"G1 step NaN", [](GenerationRun& r) { r.dDt = kNaN; r.dCutoff = 1000.0; }, 1,
         "Time step must be in range from 0.00001 to 0.01 s", dt, 0.00001, cutoff, 1000.0},
        {"G1 step +inf", [](GenerationRun& r) { r.dDt = kInf; }, 1,
         "Time step must be in range from 0.00001 to 0.01 s", dt, 0.01, cutoff, 33.0},
        {"G2 cut-off NaN", [](GenerationRun& r) { r.dCutoff = kNaN; r.dFftPeriod = 1.0; }, 2,
         "Cut-off frequency must be in range from 0.3 to 100 Hz", cutoff, 0.3, fftPeriod, 1.0},
        {"G2 cut-off +inf", [](GenerationRun& r) { r.dCutoff = kInf; }, 2,
         "Cut-off frequency must be in range from 0.3 to 100 Hz", cutoff, 100.0, fftPeriod, 24.0},
        {"G3 FFT period NaN", [](GenerationRun& r) { r.dFftPeriod = kNaN; r.dZpa = 5.0; }, 3,
         "FFT period should be at least 24 s", fftPeriod, 24.0, zpa, 5.0},
        {"G4 ZPA NaN", [](GenerationRun& r) { r.dZpa = kNaN; r.dLowCut = 5.0; }, 4,
         "Parameter ZPA must be in range from 0.15 to 0.6", zpa, 0.3, lowCut, 5.0},
        {"G4 ZPA +inf", [](GenerationRun& r) { r.dZpa = kInf; }, 4,
         "Parameter ZPA must be in range from 0.15 to 0.6", zpa, 0.3, samples, -7.0},
        {"G5 low-cut NaN", [](GenerationRun& r) { r.dLowCut = kNaN; r.nSeed = 0; }, 5,
         "Cut-off frequency of low-cut filter must be in range from 0.05 to 0.3 Hz", lowCut, 0.3,
         seed, 0.0},
        {"G5 low-cut -inf", [](GenerationRun& r) { r.dLowCut = -kInf; }, 5,
         "Cut-off frequency of low-cut filter must be in range from 0.05 to 0.3 Hz", lowCut, 0.05,
         samples, -7.0},
        {"all pass", [](GenerationRun& r) { r.nSeed = 7; }, kPasses, "", samples, 5201.0, seed, 7.0},
    };
    // Passing cases size the record: 5201 samples with the default flags, 4801 with nFlags 1.
    runCases(cases, std::size(cases), checkGeneration);
}

// Scale checks: minimum 0.2 to 2 Hz, maximum 10 to 50 Hz, spacing 1.25 to 10 % for the broadband
// target. A NaN takes the lower limit and +inf the upper, as the S1 and S2 cases show.
TEST(ParameterChecks, ScaleChecksReportTheFirstFailureOnly)
{
    const auto value = [](int k) {
        return [k](const GenerationRun& r) { return r.envelope[7 + k]; };
    };
    const Case cases[] = {
        {"S1 minimum below the target", [](GenerationRun& r) { r.envelope[7] = 0.1; r.envelope[8] = 5.0; },
         1, "Min. frequency must be in range from 0.2 to 2 Hz", value(0), 0.2, value(1), 5.0},
        {"S1 minimum above 2 Hz", [](GenerationRun& r) { r.envelope[7] = 3.0; }, 1,
         "Min. frequency must be in range from 0.2 to 2 Hz", value(0), 2.0, value(1), 40.0},
        {"S2 maximum below 10 Hz", [](GenerationRun& r) { r.envelope[8] = 5.0; r.envelope[9] = 50.0; },
         2, "Max. frequency must be in range from 10 to 50 Hz", value(1), 10.0, value(2), 50.0},
        {"S2 maximum above the target", [](GenerationRun& r) { r.envelope[8] = 60.0; }, 2,
         "Max. frequency must be in range from 10 to 50 Hz", value(1), 50.0, value(2), 2.0},
        {"S3 spacing too wide", [](GenerationRun& r) { r.envelope[9] = 20.0; }, 3,
         "Freq. spacing must be in range from 1.25 to 10%", value(2), 10.0, value(0), 0.5},
        {"S1 minimum NaN", [](GenerationRun& r) { r.envelope[7] = kNaN; r.envelope[8] = 5.0; },
         1, "Min. frequency must be in range from 0.2 to 2 Hz", value(0), 0.2, value(1), 5.0},
        {"S2 maximum +inf", [](GenerationRun& r) { r.envelope[8] = kInf; }, 2,
         "Max. frequency must be in range from 10 to 50 Hz", value(1), 50.0, value(2), 2.0},
        {"S3 spacing NaN", [](GenerationRun& r) { r.envelope[9] = kNaN; }, 3,
         "Freq. spacing must be in range from 1.25 to 10%", value(2), 1.25, value(0), 0.5},
        {"S3 spacing too fine", [](GenerationRun& r) { r.envelope[9] = 1.0; }, 3,
         "Freq. spacing must be in range from 1.25 to 10%", value(2), 1.25, value(1), 40.0},
    };
    runCases(cases, std::size(cases), setUserScale);
}

// A target given to propose, with the one message its first failing check must produce.
struct TargetCase {
    const char* name;
    std::vector<double> vecFrequencies;
    std::vector<double> vecValues;
    double dDamping;
    const char* expectedText;
};

// propose refuses every target with code 0. The -3 values must survive, showing that a refused
// target leaves the run without proposals.
TEST(ParameterChecks, TargetValidationRefusesWithoutProposing)
{
    const TargetCase cases[] = {
        {"T1 four points", {0.5, 1, 5, 30}, {1, 1, 1, 1}, 0.05,
         "Number of points must be greater or equal to 5"},
        {"T2 damping", {0.5, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, 0.004,
         "Damping ratio must be in range from 0.5 to 30%"},
        {"T3 first frequency", {0, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, 0.05,
         "Frequency F1 must be greater than zero"},
        {"T4 first value", {0.5, 1, 5, 10, 30}, {0, 1, 1, 1, 1}, 0.05,
         "Spectral acceleration must be greater than zero"},
        {"T4 later value", {0.5, 1, 5, 10, 30}, {1, 1, 1, -1, 1}, 0.05,
         "Spectral acceleration must be greater than zero"},
        {"T5 order", {0.5, 1, 1, 10, 30}, {1, 1, 1, 1, 1}, 0.05, "Frequencies must be in ascending order"},
        {"T6 first frequency 0.05 Hz", {0.05, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, 0.05,
         "Min. frequency must be in range from 0.1 to 1 Hz"},
        {"T7 last frequency 20 Hz", {0.5, 1, 5, 10, 20}, {1, 1, 1, 1, 1}, 0.05,
         "Max. frequency must be in range from 25 to 100 Hz"},
        {"T2 damping NaN", {0.5, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, kNaN,
         "Damping ratio must be in range from 0.5 to 30%"},
        {"T2 damping +inf", {0.5, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, kInf,
         "Damping ratio must be in range from 0.5 to 30%"},
        {"T3 first frequency NaN", {kNaN, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, 0.05,
         "Frequency F1 must be greater than zero"},
        {"T3 first frequency -inf", {-kInf, 1, 5, 10, 30}, {1, 1, 1, 1, 1}, 0.05,
         "Frequency F1 must be greater than zero"},
        {"T5 later frequency NaN", {0.5, 1, kNaN, 10, 30}, {1, 1, 1, 1, 1}, 0.05,
         "Frequencies must be in ascending order"},
        {"T5 last frequency NaN", {0.5, 1, 5, 10, kNaN}, {1, 1, 1, 1, 1}, 0.05,
         "Frequencies must be in ascending order"},
        {"T5 +inf frequency before the last", {0.5, 1, kInf, 10, 30}, {1, 1, 1, 1, 1}, 0.05,
         "Frequencies must be in ascending order"},
        {"T7 last frequency +inf", {0.5, 1, 5, 10, kInf}, {1, 1, 1, 1, 1}, 0.05,
         "Max. frequency must be in range from 25 to 100 Hz"},
        {"T4 first value NaN", {0.5, 1, 5, 10, 30}, {kNaN, 1, 1, 1, 1}, 0.05,
         "Spectral acceleration must be greater than zero"},
        {"T4 later value NaN", {0.5, 1, 5, 10, 30}, {1, 1, kNaN, 1, 1}, 0.05,
         "Spectral acceleration must be greater than zero"},
        {"T4 first value +inf", {0.5, 1, 5, 10, 30}, {kInf, 1, 1, 1, 1}, 0.05,
         "Spectral acceleration must be greater than zero"},
        {"T4 last value +inf", {0.5, 1, 5, 10, 30}, {1, 1, 1, 1, kInf}, 0.05,
         "Spectral acceleration must be greater than zero"},
        {"T4 later value -inf", {0.5, 1, 5, 10, 30}, {1, 1, 1, -kInf, 1}, 0.05,
         "Spectral acceleration must be greater than zero"},
    };
    std::int32_t nEnglish = 0;
    ASY_SET_LANG(&nEnglish);
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run is built on its case's own target and damping.
        GenerationRun run(TargetSpectrum{c.dDamping, c.vecFrequencies, c.vecValues});
        run.nGrid = -3;
        run.dTd = -3.0;
        run.nSeed = -3;
        ASSERT_FALSE(run.propose());
        EXPECT_EQ(run.pError->code, 0);
        EXPECT_STREQ(run.pError->text, c.expectedText);
        EXPECT_EQ(run.nGrid, -3);
        EXPECT_EQ(run.dTd, -3.0);
        EXPECT_EQ(run.nSeed, -3);
    }
}

TEST(ParameterChecks, TargetIsRoundedToSixDigitsOnlyWhenItHasEnoughPoints)
{
    // Four points are refused before any rounding, so the damping and the first frequency keep
    // every digit.
    GenerationRun tooShort(TargetSpectrum{0.0512345678, {0.51234567, 1, 5, 30}, {1.23456789, 1, 1, 1}});
    ASSERT_FALSE(tooShort.propose());
    EXPECT_EQ(tooShort.dDamping, 0.0512345678);
    EXPECT_EQ(tooShort.target.vecFrequencies[0], 0.51234567);

    // With five points the target is taken and rounded to six significant digits: 0.0512345678
    // becomes 0.0512346, 0.51234567 becomes 0.512346, and 1.23456789 becomes 1.23457.
    GenerationRun rounded(TargetSpectrum{0.0512345678, {0.51234567, 1, 5, 10, 30}, {1.23456789, 1, 1, 1, 1}});
    ASSERT_TRUE(rounded.propose());
    EXPECT_EQ(rounded.dDamping, 0.0512346);
    EXPECT_EQ(rounded.target.vecFrequencies[0], 0.512346);
    EXPECT_EQ(rounded.target.vecValues[0], 1.23457);
}

TEST(ParameterChecks, ProposalsFollowTheTargetAndTheDefaults)
{
    GenerationRun run;
    // The proposal is timed, and must take less than a second.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.propose());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(run.dFmin, 0.3);  // FMIN above the target's first frequency
    EXPECT_EQ(run.dFmax, 50.0);
    // ln(50/0.3) / ln(1.05) = 5.116 / 0.04879 ≈ 104.9; the ceiling is 105 steps, which gives 106
    // points.
    EXPECT_EQ(run.nGrid, static_cast<std::int32_t>(std::ceil(std::log(50.0 / 0.3) / std::log(1.05))) + 1);
    EXPECT_EQ(run.nInterp, 1);
    EXPECT_EQ(run.dTd, 24.0);
    EXPECT_THAT(std::vector<double>(run.envelope, run.envelope + 7),
                ::testing::ElementsAre(1.0, 2.0, 15.0, 2.0, 0.05, 0.2, 0.05));
    EXPECT_EQ(run.dDt, 0.005);
    EXPECT_EQ(run.dCutoff, 33.0);  // where the target reaches its flat tail
    EXPECT_EQ(run.dFftPeriod, run.dTd);
    EXPECT_EQ(run.dZpa, 0.3);
    EXPECT_EQ(run.dLowCut, 0.2);
    EXPECT_EQ(run.nFlags, 3);
    EXPECT_GE(run.nSeed, 12345);  // from the clock, since the default SEED is 0
    EXPECT_EQ(run.nIterations, 5);

    std::int32_t nMode = -1;
    double scale[3] = {};
    // Mode 0 means no user scale, and the scale returned is the proposed grid's.
    ASY_GET_SCALE(&nMode, scale);
    EXPECT_EQ(nMode, 0);
    EXPECT_EQ(scale[0], 0.3);
    EXPECT_EQ(scale[1], 50.0);
    // The grid's spacing in percent (4.993...) rounded down to three digits.
    EXPECT_EQ(scale[2], 4.99);

    // Without a flat tail the cut-off is the last frequency, below the Nyquist frequency.
    GenerationRun rising(TargetSpectrum{0.05, {0.5, 1, 5, 10, 30}, {1, 2, 3, 4, 5}});
    // A target that keeps rising has no flat tail, so the cut-off is its last frequency, 30 Hz,
    // and the ZPA is its last value, 5.0.
    ASSERT_TRUE(rising.propose());
    EXPECT_EQ(rising.dCutoff, 30.0);
    EXPECT_EQ(rising.dZpa, 5.0);
}

// Every limit the checks name is itself allowed: a value right at it passes unchanged.
TEST(ParameterChecks, ValuesAtEveryLimitPassUnchanged)
{
    // One value set right at a limit, the check that judges it, and a reader for that value.
    struct LimitCase {
        const char* name;
        std::function<void(GenerationRun&)> arrange;
        ASY_ERROR* (*check)(GenerationRun&);
        std::function<double(const GenerationRun&)> value;
    };
    const auto fmin = [](const GenerationRun& r) { return r.dFmin; };
    const auto fmax = [](const GenerationRun& r) { return r.dFmax; };
    const auto points = [](const GenerationRun& r) { return double(r.nGrid); };
    const auto td = [](const GenerationRun& r) { return r.dTd; };
    const auto dt = [](const GenerationRun& r) { return r.dDt; };
    const auto cutoff = [](const GenerationRun& r) { return r.dCutoff; };
    const auto zpa = [](const GenerationRun& r) { return r.dZpa; };
    const auto lowCut = [](const GenerationRun& r) { return r.dLowCut; };
    const auto iterations = [](const GenerationRun& r) { return double(r.nIterations); };
    // Returns a reader of the user scale's element n, stored at envelope[7 + n].
    const auto scale = [](int n) { return [n](const GenerationRun& r) { return r.envelope[7 + n]; }; };
    // A record short enough at the shortest step; no filter padding.
    const auto shortRecord = [](GenerationRun& r) {
        // A valid seed, as every generation case needs one.
        r.nSeed = 7;
        // Filter off, so no padding is added to the record.
        r.nFlags = 1;
        // 5 s at the shortest step of 0.00001 s is 500 000 steps.
        r.dTd = 5.0;
        r.dFftPeriod = 5.0;
    };
    // The point range depends on the damping and the frequency band. At 0.5 % damping 800 points
    // are within it, and at 30 % damping 30 points are, although 55 is the least at the broadband
    // run's damping. The ZPA limits are 0.5 and 2 times the proposed 0.3, and the low-cut's upper
    // limit and the cut-off's lower limit are the first grid frequency.
    const LimitCase cases[] = {
        {"least minimum frequency", [](GenerationRun& r) { r.dFmin = 0.2; }, checkTarget, fmin},
        {"greatest minimum frequency", [](GenerationRun& r) { r.dFmin = 1.0; r.nGrid = 80; }, checkTarget, fmin},
        {"least maximum frequency", [](GenerationRun& r) { r.dFmax = 25.0; r.nGrid = 80; }, checkTarget, fmax},
        {"greatest maximum frequency", [](GenerationRun& r) { r.dFmax = 50.0; }, checkTarget, fmax},
        {"fewest points", [](GenerationRun& r) { r.nGrid = 55; }, checkTarget, points},
        {"most points", [](GenerationRun& r) { r.nGrid = 209; }, checkTarget, points},
        {"least damping", [](GenerationRun& r) { r.dDamping = 0.005; r.nGrid = 800; }, checkTarget, points},
        {"greatest damping", [](GenerationRun& r) { r.dDamping = 0.3; r.nGrid = 30; }, checkTarget, points},
        {"shortest duration", [](GenerationRun& r) { r.dTd = 5.0; }, checkEnvelope, td},
        {"longest duration", [](GenerationRun& r) { r.dTd = 671088.0; }, checkEnvelope, td},
        {"shortest step", [&](GenerationRun& r) { shortRecord(r); r.dDt = 0.00001; }, checkGeneration, dt},
        {"longest step", [](GenerationRun& r) { r.nSeed = 7; r.dDt = 0.01; r.dCutoff = 50.0; }, checkGeneration, dt},
        {"least cut-off", [](GenerationRun& r) { r.nSeed = 7; r.dCutoff = r.vecGridFrequencies[0]; }, checkGeneration,
         cutoff},
        {"greatest cut-off", [](GenerationRun& r) { r.nSeed = 7; r.dCutoff = 100.0; }, checkGeneration, cutoff},
        {"least ZPA", [](GenerationRun& r) { r.nSeed = 7; r.dZpa = 0.5 * 0.3; }, checkGeneration, zpa},
        {"greatest ZPA", [](GenerationRun& r) { r.nSeed = 7; r.dZpa = 2.0 * 0.3; }, checkGeneration, zpa},
        {"least low-cut", [](GenerationRun& r) { r.nSeed = 7; r.dLowCut = 0.05; }, checkGeneration, lowCut},
        {"greatest low-cut", [](GenerationRun& r) { r.nSeed = 7; r.dLowCut = r.vecGridFrequencies[0]; },
         checkGeneration, lowCut},
        {"least seed", [](GenerationRun& r) { r.nSeed = 1; }, checkGeneration,
         [](const GenerationRun& r) { return double(r.nSeed); }},
        {"fewest iterations", [](GenerationRun& r) { r.nSeed = 7; r.nIterations = 1; }, checkGeneration, iterations},
        {"most iterations", [](GenerationRun& r) { r.nSeed = 7; r.nIterations = 100; }, checkGeneration, iterations},
        {"least scale minimum", [](GenerationRun& r) { r.envelope[7] = 0.2; }, setUserScale, scale(0)},
        {"greatest scale minimum", [](GenerationRun& r) { r.envelope[7] = 2.0; }, setUserScale, scale(0)},
        {"least scale maximum", [](GenerationRun& r) { r.envelope[8] = 10.0; }, setUserScale, scale(1)},
        {"greatest scale maximum", [](GenerationRun& r) { r.envelope[8] = 50.0; }, setUserScale, scale(1)},
        {"least scale spacing", [](GenerationRun& r) { r.envelope[9] = 1.25; }, setUserScale, scale(2)},
        {"greatest scale spacing", [](GenerationRun& r) { r.envelope[9] = 10.0; }, setUserScale, scale(2)},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationRun run;
        ASSERT_TRUE(run.propose());
        giveUserScale(run);
        c.arrange(run);
        // The value as arranged; the check must neither refuse it nor move it.
        const double dBefore = c.value(run);
        const ASY_ERROR* pError = c.check(run);
        // The streamed code and text are evaluated only when pError is not null, which is exactly
        // when the expectation fails.
        EXPECT_EQ(pError, nullptr) << pError->code << " " << pError->text;
        EXPECT_EQ(c.value(run), dBefore);
    }
    ASY_CLEAR();
}

// The targets ASY_SET_PAR takes at their limits: five points, damping 0.5 % and 30 %, a first
// frequency of 0.1 and 1 Hz, a last one of 25 Hz and of MAX_FMAX (100 Hz by default).
TEST(ParameterChecks, TargetsAtTheirLimitsAreTaken)
{
    // One target at the least damping, the lowest first frequency and a 25 Hz end, and one at the
    // greatest damping, a 1 Hz start and a 100 Hz end.
    const TargetSpectrum targets[] = {
        {0.005, {0.1, 1, 5, 10, 25}, {1, 2, 3, 2, 1}},
        {0.3, {1, 2, 5, 10, 100}, {1, 2, 3, 2, 1}},
    };
    for (const TargetSpectrum& target : targets) {
        SCOPED_TRACE(target.dDamping);
        GenerationRun run(target);
        EXPECT_TRUE(run.propose()) << run.pError->text;
        // A scale from 1 to 20 Hz whose spacing, in percent, equals the damping: 0.5 % and 30 %.
        // The scale check must accept each at its target's damping.
        run.envelope[7] = 1.0;
        run.envelope[8] = 20.0;
        run.envelope[9] = target.dDamping * 100.0;
        EXPECT_EQ(run.dDamping, target.dDamping);
        // At least two grid points, so the checks that follow have a grid to read.
        ASSERT_GE(run.nGrid, 2);
        EXPECT_EQ(checkTarget(run), nullptr);
        run.nSeed = 7;
        // The seed is set just before, because a proposed seed could not be relied on to pass.
        EXPECT_EQ(checkGeneration(run), nullptr);
        EXPECT_EQ(setUserScale(run), nullptr);
    }
    ASY_CLEAR();
}

// The largest grids the checks allow: MAX_FMAX has no upper limit, so a target may reach 1e300 Hz;
// at the least damping the working grid then holds about 277 000 points and a user scale at its
// finest spacing about 553 000. Both stay within what the library holds.
TEST(ParameterChecks, LargestGridsTheChecksAllowAreTaken)
{
    // Writes ACCSYN.INI in the working directory for as long as the test runs.
    struct SettingsFile {
        explicit SettingsFile(const char* pszText) { write(pszText); }
        ~SettingsFile()
        {
            // The settings keep what the last file gave: the default maximum is given back.
            write("[LIMITS]\nMAX_FMAX=100\n");
            GenerationRun reset;
            // propose is run while the file holds the default, so the library takes it up before
            // the file is removed.
            EXPECT_TRUE(reset.propose());
            std::filesystem::remove("ACCSYN.INI");
        }
        static void write(const char* pszText)
        {
            std::FILE* pFile = std::fopen("ACCSYN.INI", "w");
            // ASSERT_NE may be used here because write returns void. A failed open skips the write
            // but not the rest of the test.
            ASSERT_NE(pFile, nullptr);
            std::fputs(pszText, pFile);
            std::fclose(pFile);
        }
    } settings("[LIMITS]\nMAX_FMAX=1e301\n");

    // Frequencies up to 1e300 Hz, allowed only because MAX_FMAX is raised above them.
    GenerationRun run(TargetSpectrum{0.005, {0.1, 1, 1e10, 1e100, 1e300}, {1, 2, 3, 2, 1}});
    ASSERT_TRUE(run.propose()) << run.pError->text;
    run.dFmin = 0.1;
    run.dFmax = 1e300;
    // Asked for more points than allowed, the check names and takes the most it allows.
    run.nGrid = 2000000;
    // The first check refuses the 2 000 000 points with code 2 and clamps nGrid to the most it
    // allows. That number exceeds 270 000, and a second check accepts it unchanged.
    ASSERT_NE(checkTarget(run), nullptr);
    EXPECT_EQ(run.pError->code, 2);
    EXPECT_GT(run.nGrid, 270000);
    ASSERT_EQ(checkTarget(run), nullptr) << run.pError->text;
    run.setGrid();
    // The rebuilt grid ends exactly at the maximum frequency, 1e300.
    EXPECT_EQ(run.vecGridFrequencies.back(), 1e300);
    run.nSeed = 7;
    EXPECT_EQ(checkGeneration(run), nullptr) << run.pError->text;

    run.envelope[7] = 0.1;
    run.envelope[8] = 1e300;
    // A spacing of 0.125 % with the 0.1 Hz to 1e300 Hz scale.
    run.envelope[9] = 0.125;
    // ln(1e301) / ln(1.00125) ≈ 693.08 / 0.0012492 ≈ 554 800 steps, so the scale holds more than
    // 550 000 points.
    EXPECT_GT(std::ceil(std::log(1e300 / 0.1) / std::log(1.00125)) + 1.0, 550000.0);
    EXPECT_EQ(setUserScale(run), nullptr) << run.pError->text;
    ASY_CLEAR();
}

TEST(ParameterChecks, RussianMessagesAreWindows1251)
{
    std::int32_t nRussian = 1;
    ASY_SET_LANG(&nRussian);
    // A four-point target, refused by its first check, gives the expected message in the second
    // language.
    GenerationRun run(TargetSpectrum{0.05, {0.5, 1, 5, 30}, {1, 1, 1, 1}});
    ASSERT_FALSE(run.propose());
    // "Число точек должно быть больше или равно 5"
    const std::string strExpected =
        "\xD7\xE8\xF1\xEB\xEE \xF2\xEE\xF7\xE5\xEA \xE4\xEE\xEB\xE6\xED\xEE \xE1\xFB\xF2\xFC "
        "\xE1\xEE\xEB\xFC\xF8\xE5 \xE8\xEB\xE8 \xF0\xE0\xE2\xED\xEE 5";
    EXPECT_EQ(run.pError->text, strExpected);

    GenerationRun longRecord;
    ASSERT_TRUE(longRecord.propose());
    longRecord.nSeed = 7;
    // A duration of 1e6 s, with the FFT period the same, fails the record-size check (code 8); its
    // text is compared byte for byte.
    longRecord.dTd = 1e6;
    longRecord.dFftPeriod = 1e6;
    ASSERT_NE(checkGeneration(longRecord), nullptr);
    // "Число отсчетов записи должно быть в диапазоне от 2 до 67108864"
    EXPECT_EQ(std::string(longRecord.pError->text),
              "\xD7\xE8\xF1\xEB\xEE \xEE\xF2\xF1\xF7\xE5\xF2\xEE\xE2 \xE7\xE0\xEF\xE8\xF1\xE8 "
              "\xE4\xEE\xEB\xE6\xED\xEE \xE1\xFB\xF2\xFC \xE2 \xE4\xE8\xE0\xEF\xE0\xE7\xEE\xED\xE5 "
              "\xEE\xF2 2 \xE4\xEE 67108864");
    // English again, so tests that run after this one see the texts they compare.
    std::int32_t nEnglish = 0;
    ASY_SET_LANG(&nEnglish);
}

} // namespace
} // namespace accsyn_test
