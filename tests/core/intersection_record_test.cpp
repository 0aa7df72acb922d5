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
    CRecord* pSource = nullptr;

    void SetUp() override
    {
        pSource = makeRecord(CRecord::kSpectra, {{{1, 2, 4}, {10, 20, 40}}});
        pSource->curveNames[0] = QStringLiteral("S1");
        pSource->pDamping[0] = 5.0f;
    }
    void TearDown() override { deleteRecordChain(pSource); }

    // The record made, checked to be linked right after the source.
    const CRecord& resample(const std::vector<float>& targets, float fMin, float fMax)
    {
        CRecord* pMade = makeIntersectionRecord(targets.data(), static_cast<int>(targets.size()), *pSource, 0, fMin,
                                                fMax, pSource, 1);
        EXPECT_NE(pMade, nullptr);
        EXPECT_EQ(pSource->pNext, pMade);
        return *pMade;
    }

    static void expectPoints(const CRecord& record, const std::vector<float>& x, const std::vector<float>& y)
    {
        ASSERT_EQ(record.pNumPoints[0], static_cast<int>(y.size()));
        for (std::size_t j = 0; j < y.size(); ++j) {
            SCOPED_TRACE(j);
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
    expectPoints(made, {0.5f, 1, 3, 8}, {10, 10, 30, 40});
}

TEST_F(IntersectionRecordTest, DropsRepeatedPoints)
{
    const CRecord& made = resample({1, 1, 2}, 1, 4);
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
    CRecord* pTaken = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    pTaken->curveNames[0] = QStringLiteral("X_INT S1");
    pSource->pNext = pTaken;
    const std::vector<float> targets = {1, 2, 4};
    const CRecord* pMade = makeIntersectionRecord(targets.data(), 3, *pSource, 0, 1, 4, pSource);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pTaken->pNext, pMade) << "linked after the last record of the chain";
    EXPECT_EQ(pMade->nKind, CRecord::kSpectra);
    EXPECT_EQ(pMade->curveNames[0], QStringLiteral("X_INT S1(1)"));
    EXPECT_EQ(pMade->strSourceFile, QStringLiteral("X_INT S1"));
    EXPECT_EQ(pMade->strShortName, QStringLiteral("X_INT"));
    EXPECT_EQ(pMade->nImportFormat, -1);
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
    EXPECT_EQ(makeIntersectionRecord(targets.data(), 0, *pSource, 0, 1, 4, pSource), nullptr);
    EXPECT_EQ(makeIntersectionRecord(targets.data(), 2, *pSource, 1, 1, 4, pSource), nullptr);
    pSource->pNumPoints[0] = 0;
    EXPECT_EQ(makeIntersectionRecord(targets.data(), 2, *pSource, 0, 1, 4, pSource), nullptr);
    EXPECT_EQ(pSource->pNext, nullptr);
}

} // namespace
