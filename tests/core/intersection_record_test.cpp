/*
 * Checks makeIntersectionRecord, which resamples one curve of a source record at given target
 * abscissas. The result is a new spectrum record appended to the chain. Ordinates are interpolated
 * linearly between curve points and held flat beyond the first and last points. A repeated target
 * is dropped, except where the curve itself has a step at that abscissa; there both sides of the
 * step are kept. The fixture builds a one-curve source for each test and passes it to
 * deleteRecordChain afterwards. The records made are linked to that chain.
 */
#include "core/intersection_record.h"

#include "core/record.h"

#include "support/number_compare.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::isNear;
using testsupport::makeRecord;

class IntersectionRecordTest : public ::testing::Test {
protected:
    // Made in SetUp for each test and handed to deleteRecordChain in TearDown.
    CRecord* pSource = nullptr;

    void SetUp() override
    {
        // Abscissas 1, 2, 4 with ordinates 10, 20, 40, so inside the curve y = 10x. Target 3 lies
        // between 2 and 4 and gives 20 + (3 - 2) / (4 - 2) * 20 = 30.
        pSource = makeRecord(CRecord::kSpectra, {{{1, 2, 4}, {10, 20, 40}}});
        pSource->curveNames[0] = QStringLiteral("S1");
        // The damping is set so that its copy can be checked on the made record.
        pSource->pDamping[0] = 5.0f;
    }
    void TearDown() override { deleteRecordChain(pSource); }

    // The record made, checked to be linked right after the source.
    const CRecord& resample(const std::vector<float>& targets, float fMin, float fMax)
    {
        // The source is also passed as the chain head, so the made record must be appended right
        // after it.
        CRecord* pMade = makeIntersectionRecord(targets.data(), static_cast<int>(targets.size()), *pSource, 0, fMin,
                                                fMax, pSource, 1);
        EXPECT_NE(pMade, nullptr);
        EXPECT_EQ(pSource->pNext, pMade);
        return *pMade;
    }

    static void expectPoints(const CRecord& record, const std::vector<float>& x, const std::vector<float>& y)
    {
        // A fatal check, so that the loop never indexes past a shorter result.
        ASSERT_EQ(record.pNumPoints[0], static_cast<int>(y.size()));
        for (std::size_t j = 0; j < y.size(); ++j) {
            SCOPED_TRACE(j);
            // isNear allows for float rounding in the interpolated values.
            EXPECT_TRUE(isNear(record.ppX[0][j], x[j]));
            EXPECT_TRUE(isNear(record.ppY[0][j], y[j]));
        }
    }
};

TEST_F(IntersectionRecordTest, InterpolatesAtTargetsInsideTheCurve)
{
    const CRecord& made = resample({1, 1.5f, 2, 3, 4}, 1, 4);
    expectPoints(made, {1, 1.5f, 2, 3, 4}, {10, 15, 20, 30, 40});
}

TEST_F(IntersectionRecordTest, ContinuesFlatBelowTheFirstAndAboveTheLastPoint)
{
    const CRecord& made = resample({0.5f, 1, 3, 8}, 0.5f, 8);
    // 0.5 lies below the first point and takes its ordinate 10. 8 lies above the last point and
    // takes 40. 3 interpolates to 30.
    expectPoints(made, {0.5f, 1, 3, 8}, {10, 10, 30, 40});
}

TEST_F(IntersectionRecordTest, DropsRepeatedPoints)
{
    const CRecord& made = resample({1, 1, 2}, 1, 4);
    // The second 1 is dropped because the source has no step at abscissa 1, leaving two points.
    expectPoints(made, {1, 2}, {10, 20});
}

TEST_F(IntersectionRecordTest, StopsAtTheEndOfThePathForTargetsBeyondIt)
{
    // Targets beyond fMax lie outside the path: they take its last ordinate, and the walk
    // never reads past the curve.
    const CRecord& made = resample({1, 3, 6, 9}, 1, 4);
    expectPoints(made, {1, 3, 6, 9}, {10, 30, 40, 40});
}

TEST_F(IntersectionRecordTest, MakesAHiddenNamedSpectrumRecordWithRanges)
{
    // A curve named X_INT S1 already stands in the chain. The made curve is expected as X_INT
    // S1(1), while the source-file name stays X_INT S1.
    CRecord* pTaken = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    pTaken->curveNames[0] = QStringLiteral("X_INT S1");
    pSource->pNext = pTaken;
    const std::vector<float> targets = {1, 2, 4};
    // Called without the last argument that resample passes.
    const CRecord* pMade = makeIntersectionRecord(targets.data(), 3, *pSource, 0, 1, 4, pSource);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pTaken->pNext, pMade) << "linked after the last record of the chain";
    EXPECT_EQ(pMade->nKind, CRecord::kSpectra);
    EXPECT_EQ(pMade->curveNames[0], QStringLiteral("X_INT S1(1)"));
    EXPECT_EQ(pMade->strSourceFile, QStringLiteral("X_INT S1"));
    EXPECT_EQ(pMade->strShortName, QStringLiteral("X_INT"));
    EXPECT_EQ(pMade->nImportFormat, -1);
    // The made curve is expected hidden but active, with the source's damping copied and the
    // quantity and marker size set.
    EXPECT_EQ(pMade->pVisible[0], 0);
    EXPECT_EQ(pMade->pActive[0], 1);
    EXPECT_EQ(pMade->pDamping[0], 5.0f);
    EXPECT_EQ(pMade->pQuantity[0], 0);
    EXPECT_EQ(pMade->pMarkerSize[0], 3);
    EXPECT_TRUE(isNear(pMade->pFreqMinimum[0], 1));
    EXPECT_TRUE(isNear(pMade->pAccelMaximum[0], 40));
}

TEST_F(IntersectionRecordTest, RefusesACurveWithoutPointsOrNoTargets)
{
    const std::vector<float> targets = {1, 2};
    // Each of these returns null and links nothing to the chain: zero targets, curve index 1 that
    // the source lacks, and a curve with no points in use.
    EXPECT_EQ(makeIntersectionRecord(targets.data(), 0, *pSource, 0, 1, 4, pSource), nullptr);
    EXPECT_EQ(makeIntersectionRecord(targets.data(), 2, *pSource, 1, 1, 4, pSource), nullptr);
    pSource->pNumPoints[0] = 0;
    EXPECT_EQ(makeIntersectionRecord(targets.data(), 2, *pSource, 0, 1, 4, pSource), nullptr);
    EXPECT_EQ(pSource->pNext, nullptr);
}

TEST(IntersectionRecordStepTest, TargetRepeatedAtAStepTakesBothSidesOfIt)
{
    struct StepTargetsCase {
        const char* name;
        testsupport::CurvePoints source;
        std::vector<float> targets;
        std::vector<float> expectedX;
        std::vector<float> expectedY;
    };
    // Worked example, upward step: target 3 lies between (2, 2) and (5.3, 3), giving 2 + (3 - 2) /
    // (5.3 - 2) * (3 - 2) = 2 + 1 / 3.3. The two 5.3 targets take 3 and then 6, the two sides of
    // the step. Target 1 below the curve takes 2, and target 10 above it takes 5. In a run of
    // three equal abscissas, every point of the run is kept.
    const StepTargetsCase cases[] = {
        {"upward step",
         {{2, 5.3f, 5.3f, 8}, {2, 3, 6, 5}},
         {1, 2, 3, 5.3f, 5.3f, 8, 10},
         {1, 2, 3, 5.3f, 5.3f, 8, 10},
         {2, 2, 2 + 1 / 3.3f, 3, 6, 5, 5}},
        {"downward step",
         {{2, 5.3f, 5.3f, 8}, {2, 6, 3, 5}},
         {1, 2, 3, 5.3f, 5.3f, 8, 10},
         {1, 2, 3, 5.3f, 5.3f, 8, 10},
         {2, 2, 2 + 4 / 3.3f, 6, 3, 5, 5}},
        {"step at the first point, the lowest target", {{1, 1, 8}, {1, 4, 5}}, {1, 1, 4, 8}, {1, 1, 4, 8},
         {1, 4, 4 + 3 / 7.0f, 5}},
        {"step at the first point, above the lowest target",
         {{1, 1, 8}, {1, 4, 5}},
         {0.5f, 1, 1, 4, 8},
         {0.5f, 1, 1, 4, 8},
         {1, 1, 4, 4 + 3 / 7.0f, 5}},
        {"step at the last point", {{2, 8, 8}, {2, 5, 1}}, {2, 5, 8, 8, 10}, {2, 5, 8, 8, 10}, {2, 3.5f, 5, 1, 1}},
        {"a run of three points",
         {{2, 5.3f, 5.3f, 5.3f, 8}, {2, 3, 7, 4, 5}},
         {2, 5.3f, 5.3f, 5.3f, 8},
         {2, 5.3f, 5.3f, 5.3f, 8},
         {2, 3, 7, 4, 5}},
    };
    for (const StepTargetsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made and deleted inside the loop, so that each case has its own chain.
        CRecord* pStepped = makeRecord(CRecord::kSpectra, {c.source});

        const CRecord* pMade = makeIntersectionRecord(c.targets.data(), static_cast<int>(c.targets.size()), *pStepped,
                                                      0, c.targets.front(), c.targets.back(), pStepped);

        ASSERT_NE(pMade, nullptr);
        ASSERT_EQ(pMade->pNumPoints[0], static_cast<int>(c.expectedY.size()));
        for (std::size_t j = 0; j < c.expectedY.size(); ++j) {
            SCOPED_TRACE(j);
            // Compared exactly, since the abscissas are expected to be the targets as given.
            EXPECT_EQ(pMade->ppX[0][j], c.expectedX[j]);
            EXPECT_TRUE(isNear(pMade->ppY[0][j], c.expectedY[j]));
        }
        deleteRecordChain(pStepped);
    }
}

} // namespace
