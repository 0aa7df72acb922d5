/*
 * Tests the curve damping helpers: the labels built for chosen curves of a record chain, the
 * accepted damping range, setting one damping on several curves with a count of the changes, and
 * the icon swap for curves that have no damping.
 */
#include "ops/curve_damping.h"

#include "core/record.h"
#include "core/tree_item_ref.h"
#include "ops_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveDampingTest, LabelsCarryNameMarkerAndDamping)
{
    opstest::RecordChain chain;
    const CurveRef unset = opstest::addSpectrumCurve(chain, "First", {1, 2}, {1, 1}, -1.0f);
    const CurveRef five = opstest::addSpectrumCurve(chain, "Second", {1, 2}, {1, 1}, 5.0f);

    // A reference that resolves to no curve adds no label, so three references give two labels; an
    // unset damping of -1 still prints, as "-1.00%", with two decimals.
    EXPECT_EQ(dampingLabels(chain.first(), {unset, five, CurveRef{0, 0}}),
              (QStringList{"   First^$^(-1.00%)", "   Second^$^(5.00%)"}));
}

TEST(CurveDampingTest, ZeroToHundredIsTheRange)
{
    struct Case {
        float fDamping;
        bool bInRange;
    };
    // Both ends, 0 and 100, are inside the range; 100.5 and -1 are just outside it.
    const Case cases[] = {{0.0f, true}, {5.5f, true}, {100.0f, true}, {100.5f, false}, {-1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fDamping);
        EXPECT_EQ(isDampingInRange(c.fDamping), c.bInRange);
    }
}

TEST(CurveDampingTest, SetDampingsCountsTheCurvesThatChanged)
{
    opstest::RecordChain chain;
    const CurveRef unset = opstest::addSpectrumCurve(chain, "A", {1, 2}, {1, 1}, -1.0f);
    const CurveRef five = opstest::addSpectrumCurve(chain, "B", {1, 2}, {1, 1}, 5.0f);
    const CurveRef untouched = opstest::addSpectrumCurve(chain, "C", {1, 2}, {1, 1}, 2.0f);

    auto* pFirst = const_cast<CRecord*>(chain.first());
    // Only "A" changes from -1 to 5, because "B" already holds 5, so the count is 1; "C" is not in
    // the list and keeps 2.
    EXPECT_EQ(setCurveDampings(pFirst, {unset, five}, 5.0f), 1);
    EXPECT_EQ(findRecordById(pFirst, unset.nRecordId)->pDamping[0], 5.0f);
    EXPECT_EQ(findRecordById(pFirst, untouched.nRecordId)->pDamping[0], 2.0f);
    // The same call again finds both curves at 5 already and reports no change.
    EXPECT_EQ(setCurveDampings(pFirst, {unset, five}, 5.0f), 0);
}

TEST(CurveDampingTest, OnlyTheNoDampingIconsChange)
{
    struct Case {
        int nIcon;
        int nDamped;
    };
    // Each no-damping icon becomes the spectrum icon with the same shown or hidden state; every
    // other icon comes back as given.
    const Case cases[] = {{kIconNoDampingShown, kIconSpectrumShown},
                          {kIconNoDampingHidden, kIconSpectrumHidden},
                          {kIconSpectrumShown, kIconSpectrumShown},
                          {kIconFolder, kIconFolder},
                          {kIconAccelerogramHidden, kIconAccelerogramHidden}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIcon);
        EXPECT_EQ(dampedCurveIcon(c.nIcon), c.nDamped);
    }
}

} // namespace
