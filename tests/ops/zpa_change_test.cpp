/*
 * Checks the ZPA change operation. collectZpaChoice gathers a label per chosen spectrum curve, the
 * mean ZPA and the quantity the curves share, and fills any unset ZPA from the curve.
 * isAcceptedZpa bounds the values allowed. setChosenZpa writes either one value or each curve's
 * own default and returns how many curves changed.
 */
#include "ops/zpa_change.h"

#include "ops/ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

class ZpaChangeTest : public ::testing::Test {
protected:
    // Frequencies run 1, 2, … up to the number of ordinates, so the last ordinate sits at the
    // highest frequency.
    CurveRef add(const char* szName, std::vector<float> y, float fZpa, float fDamping = 5.0f)
    {
        std::vector<float> x;
        for (std::size_t i = 0; i < y.size(); ++i)
            x.push_back(static_cast<float>(i + 1));
        const CurveRef ref = opstest::addSpectrumCurve(chain, QString::fromUtf8(szName), x, std::move(y), fDamping);
        record(ref).pZpa[0] = fZpa;
        return ref;
    }
    CRecord& record(const CurveRef& ref) { return *findRecordById(first(), ref.nRecordId); }
    CRecord* first() { return const_cast<CRecord*>(chain.first()); }

    opstest::RecordChain chain;
};

TEST_F(ZpaChangeTest, ChoiceListsTheCurvesWithTheirDampingAndTheMeanZpa)
{
    const CurveRef a = add("S1", {1, 2, 0.3f}, 0.3f, 5.0f);
    const CurveRef b = add("S2", {1, 2, 0.5f}, 0.5f, -1.0f);

    const CZpaChoice choice = collectZpaChoice(first(), {a, b});

    // Each label is three spaces, the curve name, "^$^", then the damping with two decimals in
    // parentheses; a negative damping is printed as it is. The mean is (0.3 + 0.5) / 2.
    EXPECT_EQ(choice.labels, QStringList({QStringLiteral("   S1^$^(5.00%)"), QStringLiteral("   S2^$^(-1.00%)")}));
    EXPECT_TRUE(testsupport::isNear(choice.fMeanZpa, 0.4, 1e-6));
}

// An unset ZPA (-FLT_MAX) is replaced by the last ordinate, 0.7, and that value is written back
// into the record. An accelerogram, an unknown record id and an out-of-range curve index are
// skipped without a label.
TEST_F(ZpaChangeTest, ChoiceStoresAnUnsetZpaAndSkipsWhatIsNoSpectrumCurve)
{
    const CurveRef unset = add("S1", {1, 2, 0.7f}, -FLT_MAX);
    CRecord* pAccel = chain.add(testsupport::accelerogramRecord(QStringLiteral("A"), {1, 5, 2}, 0.01f));

    const CZpaChoice choice =
        collectZpaChoice(first(), {unset, {pAccel->nId, 0}, {pAccel->nId + 100, 0}, {unset.nRecordId, 4}});

    EXPECT_EQ(choice.labels.size(), 1);
    EXPECT_EQ(choice.fMeanZpa, 0.7f);
    EXPECT_EQ(record(unset).pZpa[0], 0.7f);
}

// The default is the ordinate at the highest frequency (0.3), not the last stored point. After the
// ZPA is overwritten with 0.7, the default call restores 0.3 and ignores the 0.0 value passed with
// it.
TEST_F(ZpaChangeTest, UnsetZpaOfASpectrumClickedInFromRightToLeftIsTheValueAtItsHighestFrequency)
{
    // 0.3 at 50 Hz; 0.2 at 1 Hz, the last point clicked.
    const CurveRef clicked = opstest::addClickedSpectrum(chain, QStringLiteral("RL"),
                                                         opstest::reversedPoints(opstest::peakedTestSpectrum()));

    const CZpaChoice choice = collectZpaChoice(first(), {clicked});
    record(clicked).pZpa[0] = 0.7f;
    const int nChanged = setChosenZpa(first(), {clicked}, 0.0f, true);

    EXPECT_EQ(choice.fMeanZpa, 0.3f) << "proposed";
    EXPECT_EQ(nChanged, 1);
    EXPECT_EQ(record(clicked).pZpa[0], 0.3f) << "set by Set default value(s)";
}

// With no curves the mean stays 0 and the quantity is -1.
TEST_F(ZpaChangeTest, NoCurveGivesNoLabelAndNoMean)
{
    const CZpaChoice choice = collectZpaChoice(first(), {});

    EXPECT_TRUE(choice.labels.isEmpty());
    EXPECT_EQ(choice.fMeanZpa, 0.0f);
    EXPECT_EQ(choice.nQuantity, -1);
}

// The dialog shows the ZPA in the unit of the curves' own quantity, not of the plot's.
TEST_F(ZpaChangeTest, ChoiceGivesTheQuantityTheCurvesShareOrNoneWhenTheyDiffer)
{
    const CurveRef velocityA = add("V1", {1, 2, 0.3f}, 0.3f);
    const CurveRef velocityB = add("V2", {1, 2, 0.5f}, 0.5f);
    const CurveRef acceleration = add("A1", {1, 2, 0.5f}, 0.5f);
    record(velocityA).pQuantity[0] = 1;
    record(velocityB).pQuantity[0] = 1;
    struct SharedQuantityCase {
        const char* szName;
        std::vector<CurveRef> chosen;
        int nQuantity;
    };
    const SharedQuantityCase cases[] = {
        {"velocity alone", {velocityA}, 1},
        {"two velocities", {velocityA, velocityB}, 1},
        {"acceleration alone", {acceleration}, 0},
        {"velocity and acceleration", {velocityA, acceleration}, -1},
        {"acceleration and velocity", {acceleration, velocityB}, -1},
    };
    for (const SharedQuantityCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(collectZpaChoice(first(), c.chosen).nQuantity, c.nQuantity);
    }
}

// Zero and negatives are rejected, 100 itself is accepted, and anything above 100 is rejected.
TEST(ZpaRange, AcceptedAboveZeroUpToAHundred)
{
    struct Case {
        float fZpa;
        bool bAccepted;
    };
    const Case cases[] = {{0.0f, false}, {-1.0f, false}, {1e-7f, true}, {0.4f, true}, {100.0f, true}, {100.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fZpa);
        EXPECT_EQ(isAcceptedZpa(c.fZpa), c.bAccepted);
    }
}

// Only curves whose ZPA actually changes are counted: 0.3 already on S2 counts once less. With the
// default flag the 150 is ignored: S1's 0.5 becomes its last ordinate 0.6, and S2 already holds
// 0.3.
TEST_F(ZpaChangeTest, SetsTheValueOrEachLastOrdinateAndCountsTheChanges)
{
    struct Case {
        const char* szName;
        float fZpa;
        bool bDefault;
        float fFirst;
        float fSecond;
        int nChanged;
    };
    const Case cases[] = {
        {"a new value", 0.8f, false, 0.8f, 0.8f, 2},
        {"the value one curve has", 0.3f, false, 0.3f, 0.3f, 1},
        {"default: each last ordinate", 150.0f, true, 0.6f, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        opstest::RecordChain fresh;
        const CurveRef a = opstest::addSpectrumCurve(fresh, QStringLiteral("S1"), {1, 2}, {1, 0.6f});
        const CurveRef b = opstest::addSpectrumCurve(fresh, QStringLiteral("S2"), {1, 2}, {1, 0.3f});
        CRecord* pFirst = const_cast<CRecord*>(fresh.first());
        findRecordById(pFirst, a.nRecordId)->pZpa[0] = 0.5f;
        findRecordById(pFirst, b.nRecordId)->pZpa[0] = 0.3f;

        EXPECT_EQ(setChosenZpa(pFirst, {a, b}, c.fZpa, c.bDefault), c.nChanged);
        EXPECT_EQ(findRecordById(pFirst, a.nRecordId)->pZpa[0], c.fFirst);
        EXPECT_EQ(findRecordById(pFirst, b.nRecordId)->pZpa[0], c.fSecond);
    }
}

// A curve with no points has no last ordinate, so its ZPA stays 0.5 and it is not counted.
TEST_F(ZpaChangeTest, DefaultLeavesACurveWithoutPointsAsItWas)
{
    const CurveRef empty = add("S1", {1, 2}, 0.5f);
    record(empty).pNumPoints[0] = 0;

    EXPECT_EQ(setChosenZpa(first(), {empty}, 0.0f, true), 0);
    EXPECT_EQ(record(empty).pZpa[0], 0.5f);
}

} // namespace
