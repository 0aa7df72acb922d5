#include "ops/picked_curves.h"

#include "core/record.h"
#include "ops_test_support.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The picked curves as (record, curve index) pairs.
std::vector<std::pair<const CRecord*, int>> foundCurvesOf(const std::vector<PickedCurve>& vecCurves)
{
    std::vector<std::pair<const CRecord*, int>> found;
    for (const PickedCurve& picked : vecCurves)
        found.emplace_back(picked.pRecord, picked.nCurve);
    return found;
}

// The operations find every picked curve again in the chain, whatever order the picks and the
// chain are in: the curves in pick order with their points, a record no longer in the chain or
// a curve index it does not hold left out.
TEST(PickedCurvesTest, FindsThePicksInPickOrderWhateverTheChainOrderAndLeavesOutTheGone)
{
    opstest::RecordChain chain;
    std::vector<const CRecord*> records;
    for (int k = 0; k < 5; ++k)
        records.push_back(chain.add(testsupport::makeRecord(
            CRecord::kSpectra, {{{1, 2}, {static_cast<float>(k), 1}}, {{1, 3}, {2, static_cast<float>(k)}}})));
    const std::uint64_t nGone = records.back()->nId + 1000;
    const std::vector<CurveRef> picks{{records[3]->nId, 0}, {records[0]->nId, 1}, {nGone, 0},
                                      {records[2]->nId, 1}, {records[4]->nId, 5}, {records[3]->nId, 1},
                                      {records[1]->nId, -1}};

    const std::vector<PickedCurve> vecCurves = findPickedCurves(chain.first(), picks);

    EXPECT_EQ(foundCurvesOf(vecCurves), (std::vector<std::pair<const CRecord*, int>>{
                                            {records[3], 0}, {records[0], 1}, {records[2], 1}, {records[3], 1}}));
    ASSERT_EQ(vecCurves.size(), 4u);
    EXPECT_EQ(vecCurves[0].samples.y, (std::vector<float>{3, 1}));
    EXPECT_EQ(vecCurves[1].samples.x, (std::vector<float>{1, 3}));
    EXPECT_TRUE(findPickedCurves(nullptr, picks).empty());
}

} // namespace
