// The library driven through its shared object in the order the program's generation session
// calls it, from opening a generation window to closing it.
#include "accsyn_shared/generation_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <string>

namespace accsyn_test {
namespace {

const auto* const pEmptyFolder = ::testing::AddGlobalTestEnvironment(new EmptyWorkingFolder);

std::string textAt(intptr_t nSlot)
{
    return reinterpret_cast<const char*>(nSlot);
}

TEST(CallingOrder, RunsFromSetUpToClear)
{
    GenerationRun run;

    // Opening the window: language, proposals, working grid, version, envelope samples.
    std::int32_t nEnglish = 0;
    ASY_SET_LANG(&nEnglish);
    ASSERT_TRUE(run.propose()) << run.pError->text;
    std::int32_t version[4] = {};
    ASY_VERSION(version);
    EXPECT_THAT(version, ::testing::ElementsAre(1, 0, 0, 220208));
    std::int32_t nEnvelope = static_cast<std::int32_t>(std::ceil(run.dTd / 0.01)) + 1;
    EXPECT_EQ(nEnvelope, 2401);
    std::vector<double> vecTimes(static_cast<std::size_t>(nEnvelope));
    std::vector<double> vecEnvelope(static_cast<std::size_t>(nEnvelope));
    ASY_SET_ENV(&run.dTd, run.envelope, &nEnvelope, vecTimes.data(), vecEnvelope.data());
    EXPECT_EQ(vecTimes.back(), run.dTd);
    EXPECT_EQ(vecEnvelope.front(), 0.0);  // the trapezoid rises from 0

    // Apply on the target page and on the envelope page.
    ASY_CHK_TRS(&run.nA, &run.dDamping, run.target.vecFrequencies.data(), &run.nGrid, &run.dFmin,
                &run.dFmax, &run.dCutoff, &run.dLowCut, &run.pError);
    ASSERT_EQ(run.pError, nullptr) << run.pError->text;
    run.setGrid();
    ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
    ASSERT_EQ(run.pError, nullptr) << run.pError->text;
    ASY_SET_ENV(&run.dTd, run.envelope, &nEnvelope, vecTimes.data(), vecEnvelope.data());

    // Generate: check, one run on the worker, INFO when it reports.
    run.nSeed = 20240601;
    ASSERT_TRUE(run.prepare(3)) << run.pError->text;
    EXPECT_EQ(run.nTotal, 0);
    run.generate(run.nIterations);
    EXPECT_EQ(run.nTotal, run.nIterations);
    intptr_t slots[7] = {};
    run.info(slots);
    EXPECT_EQ(slots[0], run.nGrid);
    EXPECT_EQ(reinterpret_cast<const double*>(slots[1]), run.vecGridFrequencies.data());
    EXPECT_EQ(reinterpret_cast<const double*>(slots[3]), run.vecComputed.data());
    EXPECT_THAT(textAt(slots[5]), ::testing::StartsWith("Freq. Range: 0.3~50 Hz  Spacing: "));
    EXPECT_THAT(textAt(slots[6]), ::testing::StartsWith("Maximum positive error:\t+"));

    // A second press continues the same record without a new check.
    const std::int32_t nPerRun = run.nIterations;
    run.generate(nPerRun);
    EXPECT_EQ(run.nTotal, 2 * nPerRun);
    EXPECT_NEAR(run.vecVel.front(), 0.0, 0.0);

    // The frequency-scale dialog: read the scale, set a user scale, read it back.
    std::int32_t nMode = -1;
    double scale[3] = {};
    ASY_GET_SCALE(&nMode, scale);
    EXPECT_EQ(nMode, 0);
    EXPECT_EQ(scale[0], run.dFmin);
    EXPECT_EQ(scale[1], run.dFmax);
    std::int32_t nUser = 1;
    double userScale[3] = {0.5, 40.0, 2.0};
    std::int32_t nInterpPlusOne = run.nInterp;
    ASY_SET_SCALE(&nUser, userScale, &run.nA, &run.dDamping, run.target.vecFrequencies.data(),
                  run.target.vecValues.data(), &nInterpPlusOne, &run.pError);
    ASSERT_EQ(run.pError, nullptr) << run.pError->text;
    ASY_GET_SCALE(&nMode, scale);
    EXPECT_EQ(nMode, 1);
    EXPECT_THAT(scale, ::testing::ElementsAre(0.5, 40.0, 2.0));
    run.info(slots);
    const auto nUserPoints =
        static_cast<std::int32_t>(std::ceil(std::log(40.0 / 0.5) / std::log(1.02))) + 1;
    EXPECT_EQ(slots[0], nUserPoints);
    // The count is rounded up, so the scale's own spacing comes out a little finer.
    EXPECT_EQ(textAt(slots[5]), "Freq. Range: 0.5~40 Hz  Spacing: 1.99% (223 pts)");

    // The seed button, then closing the window.
    std::int32_t nNewSeed = 0;
    ASY_NEW_SEED(&nNewSeed);
    EXPECT_GT(nNewSeed, 0);
    ASY_CLEAR();

    // After ASY_CLEAR nothing is prepared: a generation does nothing until the next check.
    std::vector<double> vecBefore = run.vecAcc;
    const std::int32_t nTotalBefore = run.nTotal;
    run.generate(1);
    EXPECT_EQ(run.nTotal, nTotalBefore);
    EXPECT_EQ(run.vecAcc, vecBefore);
    // INFO still works, on the working grid, since the user scale's arrays are gone.
    run.info(slots);
    EXPECT_EQ(slots[0], run.nGrid);
    EXPECT_EQ(reinterpret_cast<const double*>(slots[2]), run.vecGridTarget.data());
}

TEST(CallingOrder, ResetRepeatsTheProposalsWithoutTheLanguage)
{
    std::int32_t nRussian = 1;
    ASY_SET_LANG(&nRussian);
    GenerationRun run;
    ASSERT_TRUE(run.propose());
    run.dTd = 48.0;
    ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
    ASSERT_EQ(run.pError, nullptr);
    EXPECT_EQ(run.envelope[1], 4.0);
    EXPECT_EQ(run.envelope[2], 30.0);

    // Reset: the proposals come back, and the messages stay Russian.
    ASSERT_TRUE(run.propose());
    EXPECT_EQ(run.dTd, 24.0);
    run.nSeed = 0;
    ASSERT_FALSE(run.prepare(3));
    EXPECT_EQ(run.pError->code, 6);
    // "Зерно генератора..." in Windows-1251 begins with the bytes of "Зе".
    EXPECT_EQ(static_cast<unsigned char>(run.pError->text[0]), 0xC7);
    EXPECT_EQ(static_cast<unsigned char>(run.pError->text[1]), 0xE5);
    std::int32_t nEnglish = 0;
    ASY_SET_LANG(&nEnglish);
    ASY_CLEAR();
}

} // namespace
} // namespace accsyn_test
