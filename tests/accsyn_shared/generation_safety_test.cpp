// Inputs at the edges of what the checks allow, and calls out of order: the library neither
// produces undefined numbers nor touches memory it did not prepare.
#include "accsyn_shared/generation_fixture.h"
#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace accsyn_test {

using testsupport::isNear;

namespace {

// True for an empty range; any NaN or infinity makes it false.
bool allFinite(const double* p, std::size_t n)
{
    return std::all_of(p, p + n, [](double x) { return std::isfinite(x); });
}

// The broadband target, but from 0.1 Hz, so that the working grid may start there.
TargetSpectrum targetFromOneTenthHertz()
{
    TargetSpectrum target;
    // Frequencies grow by 10 % from 0.1 Hz; below 0.2 Hz the value is held at the trapezoid's
    // value for 0.2 Hz.
    for (double f = 0.1; f < 50.0; f *= 1.1) {
        target.vecFrequencies.push_back(sixDigits(f));
        target.vecValues.push_back(sixDigits(trapezoidValue(std::max(f, 0.2))));
    }
    // 50 Hz is added by hand, with the ZPA of 0.3 g, since the loop stops short of it.
    target.vecFrequencies.push_back(50.0);
    target.vecValues.push_back(0.3);
    return target;
}

TEST(GenerationSafety, ShortRecordStartingAtOneTenthHertzStaysFinite)
{
    GenerationRun run(targetFromOneTenthHertz());
    ASSERT_TRUE(run.propose());
    run.dFmin = 0.1;
    // Points at a ratio of 1.05 from 0.1 Hz to dFmax, ends included: for 50 Hz, ln 500 / ln 1.05 =
    // 127.4, so 128 + 1 = 129 points.
    run.nGrid = static_cast<std::int32_t>(std::ceil(std::log(run.dFmax / 0.1) / std::log(1.05))) + 1;
    // ASY_CHK_TRS must accept the grid that starts at 0.1 Hz before it is filled.
    ASY_CHK_TRS(&run.nA, &run.dDamping, run.target.vecFrequencies.data(), &run.nGrid, &run.dFmin,
                &run.dFmax, &run.dCutoff, &run.dLowCut, &run.pError);
    // The message is built only when the assertion fails, which is when pError is set.
    ASSERT_EQ(run.pError, nullptr) << run.pError->text;
    // setGrid resizes the grid vectors to the new nGrid before ASY_SET_TRS writes them.
    run.setGrid();
    ASSERT_EQ(run.vecGridFrequencies[0], 0.1);
    // A 5 s duration and FFT period give the short record of the case below, checked by
    // ASY_CHK_ENV.
    run.dTd = 5.0;
    run.dFftPeriod = 5.0;
    ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
    ASSERT_EQ(run.pError, nullptr) << run.pError->text;

    // With dt = 0.01 s the record lasts exactly 5 s, so 2 f Tr is exactly 1 at 0.1 Hz and the
    // density has no finite value there.
    for (double dDt : {0.01, 0.005, 0.004}) {
        SCOPED_TRACE("time step " + std::to_string(dDt));
        run.dDt = dDt;
        // The seed is reset each time so every time step starts from the same seed.
        run.nSeed = 99;
        // prepare recomputes nOut for the new step, resizes the outputs and sets nTotal to 0, so
        // generate synthesises a fresh initial record.
        ASSERT_TRUE(run.prepare(3)) << run.pError->text;
        run.generate(2);
        EXPECT_TRUE(allFinite(run.vecAcc.data(), run.vecAcc.size()));
        EXPECT_TRUE(allFinite(run.vecComputed.data(), run.vecComputed.size()));
        EXPECT_GT(*std::max_element(run.vecComputed.begin(), run.vecComputed.end()), 0.0);
        intptr_t slots[7] = {};
        run.info(slots);
        // Slot 4 points at nGrid doubles, the percentage deviations of the computed spectrum from
        // the target.
        EXPECT_TRUE(allFinite(reinterpret_cast<const double*>(slots[4]), run.nGrid));
    }
}

TEST(GenerationSafety, ExponentialEnvelopeAcrossItsRangesGivesFiniteEnvelopesAndRecords)
{
    struct ExponentialEnvelopeCase {
        double dEps;
        double dNu;
        bool bGenerate;  // a generation too, not only the displayed envelope
    };
    // EPS 0.9 with NU 0.001, 0.01 and 0.02 turned the envelope and the record into NaN.
    const ExponentialEnvelopeCase cases[] = {
        {0.05, 0.001, true}, {0.05, 0.5, false}, {0.2, 0.05, true},  {0.5, 0.001, false},
        {0.5, 0.5, false},   {0.8, 0.02, false}, {0.9, 0.001, true}, {0.9, 0.01, true},
        {0.9, 0.02, true},   {0.9, 0.5, false},
    };
    // Cases with bGenerate false check only the sampled envelope.
    for (const ExponentialEnvelopeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "EPS " << c.dEps << ", NU " << c.dNu);
        GenerationRun run;
        ASSERT_TRUE(run.propose());
        // The proposed 24 s duration is required: 2401 samples then give a 0.01 s step.
        ASSERT_EQ(run.dTd, 24.0);
        // Only the last two entries change between cases; the first five stay fixed.
        const double envelope[7] = {3, 2, 15, 2, 0.05, c.dEps, c.dNu};
        std::copy(std::begin(envelope), std::end(envelope), run.envelope);
        ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
        ASSERT_EQ(run.pError, nullptr) << run.pError->text;

        std::int32_t nSamples = 2401;
        std::vector<double> t(2401);
        std::vector<double> e(2401);
        ASY_SET_ENV(&run.dTd, run.envelope, &nSamples, t.data(), e.data());
        ASSERT_TRUE(allFinite(e.data(), e.size()));
        // The envelope's peak is 1 and it never goes below 0.
        EXPECT_TRUE(isNear(*std::max_element(e.begin(), e.end()), 1.0, 1e-12, 0.0));
        EXPECT_GE(*std::min_element(e.begin(), e.end()), 0.0);
        // At the end of the duration the envelope equals its last entry, dNu.
        EXPECT_TRUE(isNear(e.back(), c.dNu, 1e-11, 0.0));
        if (!c.bGenerate)
            continue;

        run.nSeed = 17;
        ASSERT_TRUE(run.prepare(3)) << run.pError->text;
        run.generate(2);
        EXPECT_TRUE(allFinite(run.vecAcc.data(), run.vecAcc.size()));
        EXPECT_TRUE(allFinite(run.vecVel.data(), run.vecVel.size()));
        EXPECT_GT(*std::max_element(run.vecAcc.begin(), run.vecAcc.end()), 0.0);
        EXPECT_TRUE(allFinite(run.vecComputed.data(), run.vecComputed.size()));
        EXPECT_GT(*std::min_element(run.vecComputed.begin(), run.vecComputed.end()), 0.0);
        intptr_t slots[7] = {};
        run.info(slots);
        const auto* pDeviations = reinterpret_cast<const double*>(slots[4]);
        ASSERT_TRUE(allFinite(pDeviations, static_cast<std::size_t>(run.nGrid)));
        // A deviation is (computed - target) × 100 / target, so -100 means a computed value of 0;
        // above -100 everywhere means no frequency is left without response.
        EXPECT_GT(*std::min_element(pDeviations, pDeviations + run.nGrid), -100.0);
    }
    ASY_CLEAR();
}

TEST(GenerationSafety, GenerationWithOtherSizesThanPreparedDoesNothing)
{
    struct Case {
        const char* name;
        std::function<void(GenerationRun&)> change;
    };
    // Each case changes one value after ASY_CHK_GEN has prepared the record.
    const Case cases[] = {
        {"another output size", [](GenerationRun& r) { r.nOut -= 1; }},
        {"another working grid", [](GenerationRun& r) { r.nGrid -= 1; }},
        {"another time step", [](GenerationRun& r) { r.dDt = 0.004; }},
        {"filter switched off", [](GenerationRun& r) { r.nFlags = 1; }},
        {"another low-cut padding", [](GenerationRun& r) { r.dLowCut = 0.1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationRun run;
        ASSERT_TRUE(run.propose());
        run.nSeed = 5;
        ASSERT_TRUE(run.prepare(3));
        run.generate(1);
        const std::vector<double> vecAcc = run.vecAcc;
        const std::vector<double> vecComputed = run.vecComputed;
        c.change(run);
        // A fresh total of 0 would otherwise ask for an initial synthesis; it staying 0 and both
        // arrays unchanged show the call did nothing.
        std::int32_t nTotal = 0;
        ASY_GEN_ACC(&run.nGrid, &run.dDamping, run.vecGridFrequencies.data(), run.vecGridTarget.data(),
                    run.vecComputed.data(), &run.dDt, &run.dCutoff, &run.dZpa, &run.dLowCut,
                    run.envelope, &run.nFlags, &run.nSeed, &run.nIterations, &nTotal, &run.nOut,
                    run.vecAcc.data());
        EXPECT_EQ(nTotal, 0);
        EXPECT_EQ(run.vecAcc, vecAcc);
        EXPECT_EQ(run.vecComputed, vecComputed);
    }
    ASY_CLEAR();
}

TEST(GenerationSafety, PassesOnARecordNeverSynthesisedKeepItSilent)
{
    GenerationRun run;
    ASSERT_TRUE(run.propose());
    run.nSeed = 5;
    ASSERT_TRUE(run.prepare(3));
    run.nTotal = 4;  // as if a record existed: no initial synthesis
    // Passes are counted, 4 + 2 = 6, but without an initial record every output stays zero.
    run.generate(2);
    EXPECT_EQ(run.nTotal, 6);
    EXPECT_THAT(run.vecAcc, ::testing::Each(0.0));
    EXPECT_THAT(run.vecComputed, ::testing::Each(0.0));
    intptr_t slots[7] = {};
    run.info(slots);
    // With every computed value zero the deviation is -100 % everywhere, so the largest positive
    // error is 0 % and the largest negative -100 %.
    EXPECT_STREQ(reinterpret_cast<const char*>(slots[6]),
                 "Maximum positive error:\t+0%\nMaximum negative error:\t-100%\n"
                 "Maximum negative window:\t\xB1" "98.8%");
}

TEST(GenerationSafety, InfoFallsBackToTheWorkingGridWhenAUserScaleNeverTookHold)
{
    GenerationRun run;
    ASSERT_TRUE(run.propose());
    run.nSeed = 5;
    ASSERT_TRUE(run.prepare(3));
    run.generate(1);

    std::int32_t nUser = 1;
    double scale[3] = {0.01, 40.0, 2.0};
    // Mode 1 with these values is refused with code 1.
    ASY_SET_SCALE(&nUser, scale, &run.nA, &run.dDamping, run.target.vecFrequencies.data(),
                  run.target.vecValues.data(), &run.nInterp, &run.pError);
    ASSERT_NE(run.pError, nullptr);
    EXPECT_EQ(run.pError->code, 1);
    std::int32_t nMode = 0;
    double stored[3] = {};
    ASY_GET_SCALE(&nMode, stored);
    EXPECT_EQ(nMode, 1);  // the mode is kept, the values are not

    intptr_t slots[7] = {};
    run.info(slots);
    // With no user scale in force, INFO hands back the run's own grid arrays, not copies.
    EXPECT_EQ(slots[0], run.nGrid);
    EXPECT_EQ(reinterpret_cast<const double*>(slots[1]), run.vecGridFrequencies.data());
    EXPECT_EQ(reinterpret_cast<const double*>(slots[2]), run.vecGridTarget.data());
    EXPECT_EQ(reinterpret_cast<const double*>(slots[3]), run.vecComputed.data());
    const auto* pDeviations = reinterpret_cast<const double*>(slots[4]);
    // Deviations are percent of target: a computed 0.33 against a target 0.3 gives 10.
    for (std::int32_t i = 0; i < run.nGrid; ++i)
        EXPECT_TRUE(isNear(pDeviations[i],
                           (run.vecComputed[i] - run.vecGridTarget[i]) * 100.0 / run.vecGridTarget[i],
                           1e-15, 1e-15));

    std::int32_t nDefault = 0;
    // Mode 0 is accepted and the call sets pError back to null.
    ASY_SET_SCALE(&nDefault, scale, &run.nA, &run.dDamping, run.target.vecFrequencies.data(),
                  run.target.vecValues.data(), &run.nInterp, &run.pError);
    EXPECT_EQ(run.pError, nullptr);
    run.info(slots);
    EXPECT_EQ(reinterpret_cast<const double*>(slots[1]), run.vecGridFrequencies.data());
    EXPECT_EQ(reinterpret_cast<const double*>(slots[3]), run.vecComputed.data());
    ASY_CLEAR();
}

} // namespace
} // namespace accsyn_test
