/*
 * Checks sorting spectrum curves into ascending frequency. ascendingFrequencyOrder returns a
 * permutation of point indexes that is stable for equal abscissas and puts NaN last.
 * sortSpectrumByFrequency moves abscissas and ordinates together over the points in use of each
 * curve. It returns whether anything moved and leaves ZPA and damping where they are. An
 * accelerogram is left unsorted. sortCurveByFrequency sorts one curve over a given count, held
 * within the arrays the curve has.
 */
#include "core/frequency_order.h"

#include "core/record.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using FrequencyOrderPoints = std::vector<std::pair<float, float>>;

TEST(FrequencyOrder, PositionsAscendByFrequencyAndPointsOfOneFrequencyKeepTheirOrder)
{
    const float fNan = std::numeric_limits<float>::quiet_NaN();
    struct AscendingOrderCase {
        const char* szName;
        std::vector<float> x;
        std::vector<int> expected;
    };
    // Worked example: {4, 2, 2, 1} gives {3, 1, 2, 0}. The 1 at index 3 comes first, then the two
    // 2s at indexes 1 and 2 in their given order, then the 4 at index 0. With {2, NaN, 1}, index 2
    // (value 1) comes first, then index 0 (value 2), then the NaN at index 1.
    const AscendingOrderCase cases[] = {
        {"in order already", {1, 2, 4}, {0, 1, 2}},
        {"from high to low", {4, 2, 1}, {2, 1, 0}},
        {"a step given from high to low keeps its order", {4, 2, 2, 1}, {3, 1, 2, 0}},
        {"every point at one frequency", {3, 3, 3}, {0, 1, 2}},
        {"a frequency that is not a number goes last", {2, fNan, 1}, {2, 0, 1}},
        {"no point", {}, {}},
    };
    for (const AscendingOrderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(ascendingFrequencyOrder(c.x.data(), static_cast<int>(c.x.size())), c.expected);
    }
}

TEST(FrequencyOrder, SpectrumCurvesAreSortedWithTheirOrdinatesAndNothingElseMoves)
{
    // Curve 0 is out of order and has a step at frequency 2, with ordinates 2 then 5 that must
    // keep that order. Curve 1 is already ascending.
    std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(
        CRecord::kSpectra, {{{50, 20, 2, 2, 1}, {0.3f, 0.5f, 2, 5, 0.2f}}, {{1, 2, 4, 8, 16}, {1, 2, 3, 4, 5}}}));
    // Curve 0 gets an unset ZPA, so zpa(0) must be worked out from the sorted points. Curve 1 has
    // an explicit ZPA that must not move.
    pRecord->pZpa[0] = -FLT_MAX;
    pRecord->pZpa[1] = 0.7f;
    pRecord->pDamping = {5.0f, 2.0f};

    EXPECT_TRUE(sortSpectrumByFrequency(*pRecord));

    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), (FrequencyOrderPoints{{1, 0.2f}, {2, 2}, {2, 5}, {20, 0.5f}, {50, 0.3f}}));
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 1), (FrequencyOrderPoints{{1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}}));
    EXPECT_EQ(pRecord->pZpa[1], 0.7f);
    EXPECT_EQ(pRecord->pDamping, (std::vector<float>{5.0f, 2.0f}));
    EXPECT_EQ(pRecord->zpa(0), 0.3f) << "an unset ZPA is the value at the highest frequency";
    // The first call returned true and this one false, so the result reports whether the order
    // changed.
    EXPECT_FALSE(sortSpectrumByFrequency(*pRecord)) << "a record in order is left as it is";
}

TEST(FrequencyOrder, OnlyThePointsInUseOfASpectrumAreSorted)
{
    struct PointsInUseCase {
        const char* szName;
        int nKind;
        int nInUse;
        FrequencyOrderPoints expected;
    };
    // Points beyond those in use are slots, and an accelerogram is a time series.
    const PointsInUseCase cases[] = {
        {"three of four in use", CRecord::kSpectra, 3, {{2, 2}, {3, 3}, {4, 4}, {1, 1}}},
        {"none in use", CRecord::kSpectra, 0, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
        {"an accelerogram", CRecord::kAccelerograms, 4, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
    };
    for (const PointsInUseCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(c.nKind, {{{4, 3, 2, 1}, {4, 3, 2, 1}}}));
        // The count in use is set before the sort and set back to four below, so that curvePoints
        // also shows the slots the sort must leave alone.
        pRecord->pNumPoints[0] = c.nInUse;

        (void)sortSpectrumByFrequency(*pRecord);

        pRecord->pNumPoints[0] = 4;
        EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), c.expected);
    }
}

TEST(FrequencyOrder, ACurveIsSortedOverTheCountGivenWithinTheArraysItHolds)
{
    std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kSpectra, {{{3, 2, 1}, {3, 2, 1}}}));

    // A one-curve record has no curve index 1.
    EXPECT_FALSE(sortCurveByFrequency(*pRecord, 1, 3)) << "no such curve";
    EXPECT_FALSE(sortCurveByFrequency(*pRecord, 0, 1)) << "one point is in order";
    // The count of 100 exceeds the three stored points; the sort stays within the arrays and
    // reports the reordering.
    EXPECT_TRUE(sortCurveByFrequency(*pRecord, 0, 100));

    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), (FrequencyOrderPoints{{1, 1}, {2, 2}, {3, 3}}));
}

} // namespace
