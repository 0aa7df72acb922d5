/*
 * Tests tree-item references against an in-memory page of records: whether an item counts as
 * selected, how icon numbers switch between paired forms, how icons follow visibility flags and
 * damping, how items expand to the curves they choose, and how item texts are cut. The fixture
 * adds records through its page and writes a selection out as text, finding each curve's record by
 * id from the first record of the chain.
 */
#include "core/tree_item_ref.h"

#include "ops/record_tree_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using recordtest::MapIcons;
using recordtest::Page;

inline namespace tree_item_ref_test {

// A page of records in memory: record 'A' + n with curves "A1", "A2", ...
class TreeItemsTest : public ::testing::Test {
protected:
    CRecord* add(int nCurves, int nKind = CRecord::kSpectra) { return page.add(nCurves, nKind); }

    // The selection written as "A1 B/B2" (folder/curve).
    static std::string text(const CurveSelection& selection, const CRecord* pFirst)
    {
        std::string strText;
        for (const SelectedCurve& curve : selection) {
            const CRecord* pRecord = findRecordById(pFirst, curve.ref.nRecordId);
            if (!strText.empty())
                strText += ' ';
            if (curve.folder)
                strText += curve.folder->strText.toStdString() + '/';
            strText += pRecord->curveName(curve.ref.nCurve).toStdString();
        }
        return strText;
    }

    Page page;
    // Declared after page, so page is constructed first and the reference binds to a document that
    // already exists.
    CTremorDoc& doc = page.doc;
};

} // namespace

TEST(TreeItemSelection, NullItemIsNeverSelectedEvenWhenTheListHoldsOne)
{
    // A default TreeItemRef is the null item; a match needs the same kind, record id and curve
    // number, so folder(7) does not match curve(7, 0).
    const TreeItemList chosen = {TreeItemRef{}, TreeItemRef::curve(7, 0)};
    EXPECT_FALSE(isTreeItemSelected(chosen, TreeItemRef{}));
    EXPECT_TRUE(isTreeItemSelected(chosen, TreeItemRef::curve(7, 0)));
    EXPECT_FALSE(isTreeItemSelected(chosen, TreeItemRef::curve(7, 1)));
    EXPECT_FALSE(isTreeItemSelected(chosen, TreeItemRef::folder(7)));
}

TEST(TreeItemIcons, FlippedIconSwapsEachPairAndMakesAnyOtherIconAShownSpectrum)
{
    // Icons 0/1, 2/3 and 6/7 swap with each other, and any other number, 5 and -1 included,
    // becomes 0.
    const std::pair<int, int> cases[] = {{3, 2}, {2, 3}, {0, 1}, {1, 0}, {6, 7}, {7, 6}, {5, 0}, {-1, 0}};
    for (const auto& [nIcon, nExpected] : cases) {
        SCOPED_TRACE(nIcon);
        EXPECT_EQ(flippedIcon(nIcon), nExpected);
    }
}

TEST(TreeItemIcons, ShownFormKeepsTheGroupAndIconsOutsideTheRangeStay)
{
    struct Case {
        int nBefore;
        int nAfterShow;
        int nAfterHide;
    };
    // Showing gives the even member of a pair and hiding gives the odd one, whichever member the
    // icon started as; 5 and 100 are left unchanged.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 3}, {3, 2, 3}, {6, 6, 7}, {7, 6, 7}, {5, 5, 5}, {100, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBefore);
        for (const bool bShow : {true, false}) {
            // Each pass gets a fresh map, so the hide result never starts from the show result.
            MapIcons icons;
            const TreeItemRef item = TreeItemRef::curve(7, 0);
            icons.setIcon(item, c.nBefore);
            setShownFormOfIcons({item}, bShow, icons);
            EXPECT_EQ(icons.icon(item), bShow ? c.nAfterShow : c.nAfterHide);
        }
    }
}

TEST(TreeItemIcons, ShownFormTouchesTheChosenItemsOnly)
{
    MapIcons icons;
    const TreeItemRef chosen = TreeItemRef::curve(7, 0);
    const TreeItemRef other = TreeItemRef::curve(7, 1);
    icons.setIcon(chosen, kIconSpectrumHidden);
    icons.setIcon(other, kIconSpectrumHidden);

    // curve(8, 0) is chosen but has no icon in the map, and it must stay absent rather than be
    // given one.
    setShownFormOfIcons({chosen, TreeItemRef::curve(8, 0)}, true, icons);

    EXPECT_EQ(icons.icon(chosen), kIconSpectrumShown);
    EXPECT_EQ(icons.icon(other), kIconSpectrumHidden);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(8, 0)), -1) << "an item the tree does not show gets no icon";
}

TEST(TreeItemIcons, CurveIconsFollowTheFlagsAndTheDampingOfEachCurve)
{
    Page page;
    CRecord* pSpectra = page.add(4, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    // The four curves A1 to A4 get damping 0, -1, 5 and -1.
    pSpectra->pDamping = {0.0f, -1.0f, 5.0f, -1.0f};
    // As the expectations show, the flags line up with A1 to A4 and then B1 in chain order, so A1
    // and A2 are hidden and the rest are shown.
    page.setVisibility("00111");
    MapIcons icons;

    setCurveIconsFromFlags(page.doc.pFirstRecord, icons);

    // The visibility commands give a damping below FLT_EPSILON, 0 % as well as -1, the
    // no-damping forms (the tree's refill keeps 0 % a damping given).
    EXPECT_EQ(icons.icon(page.item("A1")), kIconNoDampingHidden);
    // Called directly on the same curve, curveIcon gives the spectrum form rather than the
    // no-damping one.
    EXPECT_EQ(curveIcon(*pSpectra, 0, false), kIconSpectrumHidden);
    EXPECT_EQ(icons.icon(page.item("A2")), kIconNoDampingHidden);
    EXPECT_EQ(icons.icon(page.item("A3")), kIconSpectrumShown);
    EXPECT_EQ(icons.icon(page.item("A4")), kIconNoDampingShown);
    EXPECT_EQ(icons.icon(page.item("B1")), kIconAccelerogramShown);
    EXPECT_EQ(icons.icon(page.item("A")), -1) << "the folder keeps its icon";
}

TEST_F(TreeItemsTest, ItemsGiveEachCurveOnceInChainOrderWithItsFolder)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(3);
    const CRecord* pC = add(2);
    struct Case {
        const char* szName;
        TreeItemList items;
        std::string strExpected;
        // Curve items only: a folder item chooses none of its curves.
        std::string strCurveItemsOnly;
    };
    // The first function ignores folder items, and the second expands a folder into all its
    // curves. In both, a curve chosen twice appears once, output follows chain order rather than
    // the order chosen, and null items and unknown record ids give nothing. A's single curve is
    // written without a folder, while B's and C's curves have one.
    const std::vector<Case> cases = {
        {"nothing", {}, "", ""},
        {"a null item", {TreeItemRef{}}, "", ""},
        {"single-curve record", {TreeItemRef::curve(pA->nId, 0)}, "A1", "A1"},
        {"one child", {TreeItemRef::curve(pB->nId, 1)}, "B/B2", "B/B2"},
        {"folder", {TreeItemRef::folder(pB->nId)}, "B/B1 B/B2 B/B3", ""},
        {"folder and two of its children", {TreeItemRef::folder(pB->nId), TreeItemRef::curve(pB->nId, 0),
                                            TreeItemRef::curve(pB->nId, 2)}, "B/B1 B/B2 B/B3", "B/B1 B/B3"},
        {"chosen out of chain order", {TreeItemRef::curve(pC->nId, 1), TreeItemRef::curve(pA->nId, 0)}, "A1 C/C2",
         "A1 C/C2"},
        {"a record that is gone", {TreeItemRef::curve(9999999, 0)}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(text(curvesOfCurveItems(doc.pFirstRecord, c.items), doc.pFirstRecord), c.strCurveItemsOnly);
        EXPECT_EQ(text(curvesOfTreeItems(doc.pFirstRecord, c.items), doc.pFirstRecord), c.strExpected);
    }
}

TEST_F(TreeItemsTest, ItemTextsAreCutTo259Characters)
{
    CRecord* pA = add(2);
    // The 300-character short name is cut to 259, a curve name of exactly 259 stays whole, and the
    // second curve keeps its default name "A2".
    pA->strShortName = QString(300, u'f');
    pA->curveNames[0] = QString(259, u'c');
    EXPECT_EQ(treeItemText(*pA, TreeItemRef::kFolder).size(), 259);
    EXPECT_EQ(treeItemText(*pA, 0).size(), 259);
    EXPECT_EQ(treeItemText(*pA, 1), QStringLiteral("A2"));
}
