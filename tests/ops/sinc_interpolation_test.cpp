/*
 * Tests for sincPointCount and sincInterpolation. A fixture builds accelerogram records in a
 * RecordChain and hands chain.first() with curve references to the operation. The tests check how
 * the new point count is derived and which counts are refused. They also check the made record's
 * names, times and flags, that old samples are kept, that the mean step is used, and that names
 * already in the chain are not reused.
 */
#include "ops/sinc_interpolation.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/accel_resample_strings.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

class SincInterpolationTest : public ::testing::Test {
protected:
    // Fixes the interface language so texts from string resources, such as the error lines checked
    // below, do not depend on what an earlier test set.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }

    // An accelerogram record "Rec" of one shown curve at the times.
    CurveRef add(const QString& strName, std::vector<float> times, std::vector<float> values)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kAccelerograms, {{std::move(times), std::move(values)}});
        pRecord->curveNames[0] = strName;
        pRecord->strShortName = QStringLiteral("Rec");
        // The reference is the record's id in the chain and its only curve, index 0.
        return {chain.add(pRecord)->nId, 0};
    }
    // The times are evenly spaced: fStart, fStart + fDt, and so on, n of them.
    CurveRef addEven(const QString& strName, int n, float fDt, float fStart = 0.0f)
    {
        std::vector<float> times(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            times[static_cast<std::size_t>(i)] = fStart + static_cast<float>(i) * fDt;
        return add(strName, std::move(times), opstest::roughSamples(n, 5u));
    }

    // The first member chooses the mode; in factor mode the count member is not read.
    static CSincInterpolationParams factor(double dFactor) { return {true, dFactor, 0}; }
    // In count mode the factor is not read: the explicit-count case below gives 5000, not 1001 ·
    // 2.
    static CSincInterpolationParams count(std::int64_t nCount) { return {false, 2.0, nCount}; }

    // Holds every record the fixture adds; its first record is passed to the operation as the
    // chain to search.
    opstest::RecordChain chain;
};

TEST_F(SincInterpolationTest, PointCountIsTheRoundedProductInSixtyFourBitsOrTheCountGiven)
{
    struct Case {
        const char* szName;
        int nOld;
        CSincInterpolationParams params;
        std::int64_t nExpected;
    };
    // Rounding to nearest: 3 · 1.5 = 4.5 gives 5, and 3 · 1.1 = 3.3 gives 3. 2·10^9 · 10^4 =
    // 2·10^13 needs the 64-bit result, although the old count is an int.
    const Case cases[] = {
        {"1001 times 2", 1001, factor(2.0), 2002},
        {"half rounds up", 3, factor(1.5), 5},
        {"below half rounds down", 3, factor(1.1), 3},
        {"a product beyond 32 bits", 2000000000, factor(10000.0), 20000000000000LL},
        {"explicit count", 1001, count(5000), 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(sincPointCount(c.nOld, c.params), c.nExpected);
    }
}

TEST_F(SincInterpolationTest, NewRecordSpansTheOldCountOfStepsFromTheFirstTime)
{
    // 1001 points, 0.01 s apart, starting at 2 s.
    const CurveRef ref = addEven(QStringLiteral("A"), 1001, 0.01f, 2.0f);

    OpResult result = sincInterpolation(chain.first(), {ref}, factor(2.0));

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.records[0].pRecord;
    EXPECT_EQ(made.nKind, CRecord::kAccelerograms);
    ASSERT_EQ(made.pNumPoints[0], 2002);
    // The made curve, source file and short name all take the prefix Sinc_ followed by the new
    // count.
    EXPECT_EQ(made.curveNames[0], QStringLiteral("Sinc_2002_A"));
    EXPECT_EQ(made.strSourceFile, QStringLiteral("Sinc_2002_A"));
    EXPECT_EQ(made.strShortName, QStringLiteral("Sinc_2002_Rec"));
    EXPECT_EQ(made.pDamping[0], 0.0f);
    EXPECT_EQ(made.pVisible[0], 0);
    EXPECT_EQ(made.ppX[0][0], 2.0f);
    // New step 1001 · 0.01 / 2002: the last point lies half an old step before 2 + 10.01 s.
    EXPECT_TRUE(isNear(made.ppX[0][2001], 2.0 + 2001 * 0.005, 1e-6));
    const CRecord& source = *chain.records().front();
    // The new step is 0.005 s, so new point 2k lies at 2 + 0.01k, the time of old point k. It must
    // reproduce that sample within the tolerance.
    for (int k = 0; k < 1001; ++k)
        ASSERT_TRUE(isNear(made.ppY[0][static_cast<std::size_t>(2 * k)], source.ppY[0][static_cast<std::size_t>(k)],
                           1e-4, 1e-5))
            << "old point " << k;
}

// The curve's step is its duration over its number of steps, whatever its first steps are.
TEST_F(SincInterpolationTest, StepIsTheDurationOverTheNumberOfSteps)
{
    struct Case {
        const char* szName;
        std::vector<float> times;
        double dMeanStep;
    };
    // The mean step is the duration over n − 1 steps: 0.08 / 7, 0.3 / 2 = 0.15, and 0.2 / 1.
    const Case cases[] = {
        {"unequal first steps", {0.0f, 0.01f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f}, 0.08 / 7},
        {"three points", {0.0f, 0.1f, 0.3f}, 0.15},
        {"two points", {1.0f, 1.2f}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const auto n = static_cast<std::int64_t>(c.times.size());
        const CurveRef ref = add(QStringLiteral("A"), c.times, std::vector<float>(c.times.size(), 1.0f));

        // A count of 2n makes the new step n · mean / 2n, that is half the mean step.
        OpResult result = sincInterpolation(chain.first(), {ref}, count(2 * n));

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& made = *result.records[0].pRecord;
        EXPECT_TRUE(isNear(made.ppX[0][1] - made.ppX[0][0], c.dMeanStep / 2.0, 1e-5));
        EXPECT_TRUE(isNear(made.ppY[0][static_cast<std::size_t>(2 * n - 1)], 1.0, 1e-5)) << "a constant stays";
    }
}

// Results follow the order of the references passed in, B before A. Each result takes the
// requested count whatever its own length.
TEST_F(SincInterpolationTest, EveryPickedCurveTakesTheSameCountAndANameNotYetTaken)
{
    const CurveRef first = addEven(QStringLiteral("A"), 100, 0.01f);
    const CurveRef second = addEven(QStringLiteral("B"), 300, 0.01f);
    // This curve takes the name the A result would get, so that result needs the suffix (1).
    addEven(QStringLiteral("Sinc_400_A"), 10, 0.01f);

    OpResult result = sincInterpolation(chain.first(), {second, first}, count(400));

    const std::vector<const CRecord*> made = opstest::recordsOf(result);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->curveNames[0], QStringLiteral("Sinc_400_B"));
    EXPECT_EQ(made[1]->curveNames[0], QStringLiteral("Sinc_400_A(1)"));
    // The suffix goes only on the curve name; the source file keeps the plain name.
    EXPECT_EQ(made[1]->strSourceFile, QStringLiteral("Sinc_400_A"));
    EXPECT_EQ(made[0]->pNumPoints[0], 400);
    EXPECT_EQ(made[1]->pNumPoints[0], 400);
}

TEST_F(SincInterpolationTest, RefusedCurvesGetAnErrorLineNamingThemAndNoRecord)
{
    struct Case {
        const char* szName;
        int nPoints;
        CSincInterpolationParams params;
        unsigned nStringId;
    };
    // 2^27 is 134,217,728. 20000 · 10000 = 2·10^8 exceeds it, and 99 is below the curve's 100
    // points.
    const Case cases[] = {
        {"one point", 1, factor(2.0), kStrAccelTooFewPoints},
        {"fewer points than the curve", 100, count(99), kStrSincCountRefused},
        {"above 2^27 points", 100, count(kMaxSincPoints + 1), kStrSincCountRefused},
        {"a product above 2^27", 20000, factor(10000.0), kStrSincCountRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case gets its own chain, so names and ids do not carry over from the previous case.
        opstest::RecordChain own;
        CRecord* pBad = testsupport::accelerogramRecord(QStringLiteral("Bad"), std::vector<float>(
                                                            static_cast<std::size_t>(c.nPoints), 1.0f), 0.01f);
        own.add(pBad);
        // Good is passed after Bad. The only check on the records is that none made carries Bad's
        // name.
        CRecord* pGood = own.add(testsupport::accelerogramRecord(QStringLiteral("Good"), std::vector<float>(4, 1.0f), 0.01f));

        OpResult result = sincInterpolation(own.first(), {{pBad->nId, 0}, {pGood->nId, 0}}, c.params);

        const std::vector<OpMessage> lines = opstest::messagesWith(result, c.nStringId);
        ASSERT_FALSE(lines.empty());
        // Only the first matching line is checked for the ERROR prefix and the curve's record
        // name.
        EXPECT_TRUE(lines[0].strText.startsWith(QStringLiteral("ERROR: ")));
        EXPECT_TRUE(lines[0].strText.contains(QStringLiteral("Bad")));
        for (const CRecord* pMade : opstest::recordsOf(result))
            EXPECT_FALSE(pMade->curveNames[0].contains(QStringLiteral("Bad")));
    }
}

} // namespace
