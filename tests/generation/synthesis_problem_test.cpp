/*
 * Tests CSynthesisProblem, which turns a prototype record into a tapered, band-limited output
 * whose frequency bins are scaled by groups of gains. It then measures the misfit of that output's
 * response spectra against the target curves. A test first calls setup with the prototype, the
 * targets and a spectrum profile, then objective with gains; after that it reads output, binGains,
 * bandBins and results. The prototype is a mean plus four cosines on exact bins, so the
 * band-limited signal is known in closed form. The last test runs CSynthesisOptimizer through
 * synthesisRun on this problem.
 */
#include "generation/synthesis_problem.h"

#include "generation/synthesis_optimizer.h"
#include "generation/synthesis_run.h"
#include "ops/spectrum_calc_profiles.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using testsupport::isNear;

// 1024 samples at 1/128 s: 8 s, bins exactly 0.125 Hz apart, one second of taper = 128 samples.
constexpr int kCount = 1024;
// 128 samples per second; with 1024 samples the record lasts 8 s, bins lie 1/8 = 0.125 Hz apart
// and the highest bin, 512, is at 64 Hz.
constexpr float kStep = 1.0f / 128.0f;
constexpr int kTaper = 128;

// Two profiles that differ only in the algorithm string, "SP_PSA" or "own", so the tests can
// compare the library routine with the own filter on the same input.
const CSpectrumCalcProfile kLibraryProfile(QStringLiteral("varnik"), QStringLiteral("SP_PSA"), 20, -1, -1);
const CSpectrumCalcProfile kOwnFilterProfile(QStringLiteral("varnik"), QStringLiteral("own"), 20, -1, -1);

// Sample j of n: a mean and four cosines on the bins 3, 20, 60 and 100, the middle two inside
// a band from 1 Hz to 10 Hz (bins 7..79 for n = 1024).
double prototypeSample(int j, bool bBandOnly, int n = kCount)
{
    // A cosine that completes nBin periods over n samples. At n = 1024 the bins 3, 20, 60 and 100
    // lie at 0.375, 2.5, 7.5 and 12.5 Hz, so only 20 and 60 fall inside 1 to 10 Hz.
    const auto wave = [j, n](int nBin, double dAmplitude) {
        return dAmplitude * std::cos(2.0 * std::numbers::pi * nBin * j / n);
    };
    const double dInside = 0.2 + wave(20, 1.0) + wave(60, 0.5);
    // The band-only form keeps the mean 0.2 as well as the two inner cosines, and the first test
    // expects exactly this in the output.
    return bBandOnly ? dInside : dInside + wave(3, 2.0) + wave(100, 0.7);
}

std::vector<float> prototypeSamples(double dScale = 1.0, int n = kCount)
{
    std::vector<float> vecSamples(n);
    for (int j = 0; j < n; ++j)
        vecSamples[j] = static_cast<float>(dScale * prototypeSample(j, false, n));
    return vecSamples;
}

std::vector<float> logFrequencies(float fLow, float fHigh, int nCount)
{
    std::vector<float> vecF(nCount);
    for (int i = 0; i < nCount; ++i)
        vecF[i] = fLow * std::pow(fHigh / fLow, static_cast<float>(i) / static_cast<float>(nCount - 1));
    return vecF;
}

SynthesisCurve target(std::vector<float> vecX, float fDamping, float fOrdinate = 1.0f)
{
    SynthesisCurve curve;
    curve.vecY.assign(vecX.size(), fOrdinate);
    curve.vecX = std::move(vecX);
    curve.fDamping = fDamping;
    return curve;
}

class SynthesisProblemTest : public ::testing::Test {
protected:
    // The signal only points into vecPrototype, which must outlive any use of it.
    SampledSignal prototype() { return {kCount, kStep, vecPrototype.data()}; }

    std::vector<float> vecPrototype = prototypeSamples();
    CSynthesisProblem problem;
};

TEST_F(SynthesisProblemTest, GainsOfOneGiveTheBandLimitedPrototypeTaperedOverOneSecond)
{
    // The direct transform, and the chirp transform for an even and an odd length.
    for (int n : {kCount, 1000, 1001}) {
        SCOPED_TRACE(n);
        std::vector<float> vecSamples = prototypeSamples(1.0, n);
        ASSERT_TRUE(problem.setup({n, kStep, vecSamples.data()}, {target({1.0f, 5.0f, 10.0f}, 5.0f)}, kLibraryProfile));
        const std::vector<double> vecGains(7, 1.0);

        problem.objective(7, vecGains.data());

        const SampledSignal out = problem.output();
        ASSERT_EQ(out.count, n);
        EXPECT_EQ(out.timeStep, kStep);
        EXPECT_EQ(out.samples[0], 0.0f);
        EXPECT_EQ(out.samples[n - 1], 0.0f);
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE(j);
            const int nFromEnd = std::min(j, n - 1 - j);
            // The taper rises as a quarter sine over 128 samples: sample 64 from either end gets
            // sin(π/4) ≈ 0.707, and the end samples get sin(0) = 0, which is why they are expected
            // to be exactly 0.
            const double dWeight = nFromEnd < kTaper ? std::sin(nFromEnd * (1.0 / 128.0) * std::numbers::pi / 2.0) : 1.0;
            ASSERT_TRUE(isNear(out.samples[j], prototypeSample(j, true, n) * dWeight, 0.0, 2e-5));
        }
    }
}

TEST_F(SynthesisProblemTest, BinsShareTheGainOfTheirGroupAndTheLastGainTakesTheLeftovers)
{
    struct Case {
        const char* szName;
        float fHigh;             // Hz; the band starts at bin 7 (1 Hz)
        std::vector<double> gains;
        int nBandBins;
        std::vector<double> binGains; // bins 7 onwards
    };
    // 2.125 Hz is bin 17, and the band covers 10 bins, 7 to 16. Ten bins over three gains gives 3
    // bins per gain, and the last gain also takes bin 16. 1.5 Hz gives bins 7 to 11, which is
    // fewer bins than gains.
    const Case cases[] = {
        // Bins 7..16: 10 bins, 3 gains of 3 bins each, the last gain takes bin 16 as well.
        {"leftover bin", 2.125f, {1.0, 2.0, 3.0}, 10, {1, 1, 1, 2, 2, 2, 3, 3, 3, 3}},
        // Bins 7..11: fewer bins than gains, one bin each, the surplus gains unused.
        {"fewer bins than gains", 1.5f, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}, 5, {1, 2, 3, 4, 5}},
        {"one gain for the band", 1.5f, {0.5}, 5, {0.5, 0.5, 0.5, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_TRUE(problem.setup(prototype(), {target({1.0f, c.fHigh}, 5.0f)}, kLibraryProfile));

        problem.objective(static_cast<int>(c.gains.size()), c.gains.data());

        EXPECT_EQ(problem.bandBins(), c.nBandBins);
        const std::vector<double>& vecBinGains = problem.binGains();
        // One gain for each bin from 0 to n/2, which is 513 for n = 1024.
        ASSERT_EQ(vecBinGains.size(), static_cast<std::size_t>(kCount / 2 + 1));
        const std::vector<double> vecBand(vecBinGains.begin() + 7, vecBinGains.begin() + 7 + c.nBandBins);
        EXPECT_EQ(vecBand, c.binGains);
        // The bins just below and just above the band must have a gain of 0.
        EXPECT_EQ(vecBinGains[6], 0.0);
        EXPECT_EQ(vecBinGains[7 + c.nBandBins], 0.0);
    }
}

TEST_F(SynthesisProblemTest, MisfitIsTheSameBitForBitOnAnyNumberOfThreads)
{
    // Only the first target is held to the resolvable band. The third target reaches 1500 Hz, far
    // above the 64 Hz of the highest bin, so it exercises the filters at frequencies above the
    // sampling rate.
    const SynthesisCurveSet targets = {target(logFrequencies(1.0f, 40.0f, 37), 5.0f, 2.0f),
                                       target(logFrequencies(0.5f, 60.0f, 41), 2.0f, 3.0f),
                                       target(logFrequencies(2.0f, 1500.0f, 23), 10.0f, 1.0f)};
    const std::vector<double> vecGains = {1.0, 0.7, 1.3, 0.2, 1.9, 1.0, 0.4};
    for (const CSpectrumCalcProfile& profile : {kLibraryProfile, kOwnFilterProfile}) {
        SCOPED_TRACE(profile.algorithm());
        ASSERT_TRUE(problem.setup(prototype(), targets, profile));
        problem.setThreadCount(1);
        const double dOneThread = problem.objective(7, vecGains.data());
        const SynthesisCurveSet oneThread = problem.results();

        for (int nThreads : {2, 8}) {
            SCOPED_TRACE(nThreads);
            problem.setThreadCount(nThreads);

            // EXPECT_EQ compares doubles exactly, so splitting the work over 2 or 8 threads must
            // reproduce the bits of one thread, both for the misfit and for every curve.
            EXPECT_EQ(problem.objective(7, vecGains.data()), dOneThread);

            for (std::size_t i = 0; i < oneThread.size(); ++i)
                EXPECT_EQ(problem.results()[i].vecY, oneThread[i].vecY);
        }
        // A positive misfit shows that the targets of 1, 2 and 3 are not met by chance, so equal
        // results across threads mean something.
        EXPECT_GT(dOneThread, 0.0);
    }
}

TEST_F(SynthesisProblemTest, FarAboveTheSamplingRateTheOwnFilterGivesThePeakOfTheSignal)
{
    // 1000 Hz takes one filter step per sample (10 / f >= dt), 2000 Hz two sub-steps: both see
    // a rigid oscillator.
    ASSERT_TRUE(problem.setup(prototype(), {target({1.0f, 10.0f}, 5.0f), target({1000.0f, 2000.0f}, 5.0f)},
                              kOwnFilterProfile));
    const std::vector<double> vecGains(7, 1.0);
    problem.objective(7, vecGains.data());
    const SampledSignal out = problem.output();
    const float fPeak = std::abs(*std::max_element(out.samples, out.samples + out.count,
                                                   [](float a, float b) { return std::abs(a) < std::abs(b); }));

    // Every ordinate of the 1000 to 2000 Hz curve must be within the tolerance of the output's
    // largest absolute sample.
    for (float fOrdinate : problem.results()[1].vecY)
        EXPECT_TRUE(isNear(fOrdinate, fPeak, 0.01));
}

TEST_F(SynthesisProblemTest, SetUpRefusesWhatTheCheckRefusesAndThenEvaluatesNothing)
{
    const std::vector<double> vecGains(7, 1.0);
    // 0.01 Hz is below the lowest resolvable 1 / 8 s = 0.125 Hz; then come an empty target set and
    // a null sample pointer.
    EXPECT_FALSE(problem.setup(prototype(), {target({0.01f, 10.0f}, 5.0f)}, kLibraryProfile));
    EXPECT_FALSE(problem.setup(prototype(), {}, kLibraryProfile));
    EXPECT_FALSE(problem.setup({kCount, kStep, nullptr}, {target({1.0f, 10.0f}, 5.0f)}, kLibraryProfile));

    EXPECT_FALSE(problem.isReady());
    EXPECT_EQ(problem.bandBins(), 0);
    // A problem that is not ready answers every evaluation with +infinity, so a search can never
    // prefer it.
    EXPECT_EQ(problem.objective(7, vecGains.data()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(problem.output().samples, nullptr);
}

TEST_F(SynthesisProblemTest, ProfileVarnikChoosesTheRoutine)
{
    struct Case {
        const char* szName;
        const char* szFile;
        int nAlgorithm;
    };
    const Case cases[] = {
        {"no varnik section", "[base]\nalgorithm=SP_SA\n", CSynthesisProblem::kPseudoAcceleration},
        {"SP_SA", "[varnik]\nalgorithm=SP_SA\n", CSynthesisProblem::kAbsoluteAcceleration},
        {"SP_PSA_Z", "[varnik]\nalgorithm=sp_psa_z\n", CSynthesisProblem::kPseudoAccelerationFreeEnd},
        {"unknown routine", "[varnik]\nalgorithm=RECURSIVE\n", CSynthesisProblem::kOwnFilter},
    };
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("oscresp.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.szFile);
        file.close();
        CSpectrumCalcProfiles::instance().setFilePath(strPath);

        // Setup without a profile argument reads the profile from the file set on the shared
        // CSpectrumCalcProfiles instance.
        const bool bSetUp = problem.setup(prototype(), {target({1.0f, 10.0f}, 5.0f)});

        // The path is reset before the ASSERT because a failed ASSERT returns from the test, and
        // it would otherwise leave the shared instance reading a deleted temporary file.
        CSpectrumCalcProfiles::instance().setFilePath(QString());
        ASSERT_TRUE(bSetUp);
        // A missing section falls back to pseudo-acceleration, the lower-case "sp_psa_z" is still
        // recognised, and an unknown name selects the own filter.
        EXPECT_EQ(problem.algorithm(), c.nAlgorithm);
    }
}

TEST_F(SynthesisProblemTest, SearchFromHalfTheTargetRecordCutsTheMisfitToAFifth)
{
    // The targets are the response spectra of the prototype itself (gains of 1); the search
    // starts from half of it.
    const SynthesisCurveSet shapes = {target(logFrequencies(1.0f, 10.0f, 15), 5.0f),
                                      target(logFrequencies(1.5f, 8.0f, 10), 2.0f)};
    ASSERT_TRUE(problem.setup(prototype(), shapes, kLibraryProfile));
    const std::vector<double> vecOnes(7, 1.0);
    problem.objective(7, vecOnes.data());
    // These results are the prototype's own spectra at gains of 1, so at half the amplitude gains
    // of about 2 would reproduce them.
    const SynthesisCurveSet targets = problem.results();
    std::vector<float> vecHalf = prototypeSamples(0.5);
    CSynthesisProblem half;
    ASSERT_TRUE(half.setup({kCount, kStep, vecHalf.data()}, targets, kLibraryProfile));
    const double dInitial = half.objective(7, vecOnes.data());
    CSynthesisOptimizer optimizer(half);
    optimizer.setLimits(3600, 40);
    // The optimizer must be initialised before synthesisRun, which steps it until the 40-iteration
    // limit.
    ASSERT_TRUE(optimizer.init(7));
    SynthesisRunContext context;
    context.pProblem = &half;
    context.pOptimizer = &optimizer;

    synthesisRun(context);

    // Exactly 40 counted steps shows that the run ended at the iteration limit, not on time or
    // through a restart.
    EXPECT_EQ(context.nStepCounter.load(), 40);
    EXPECT_LE(optimizer.lastValue(), 0.2 * dInitial) << "initial " << dInitial;
}

} // namespace
