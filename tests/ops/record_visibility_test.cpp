#include "ops/record_visibility.h"

#include "record_tree_test_support.h"

#include <gtest/gtest.h>

using recordtest::MapIcons;
using recordtest::Page;

TEST(TreeItemSelection, NullItemIsNeverSelectedEvenWhenTheListHoldsOne)
{
    const TreeItemList chosen = {TreeItemRef{}, TreeItemRef::curve(7, 0)};
    EXPECT_FALSE(isTreeItemSelected(chosen, TreeItemRef{}));
    EXPECT_TRUE(isTreeItemSelected(chosen, TreeItemRef::curve(7, 0)));
    EXPECT_FALSE(isTreeItemSelected(chosen, TreeItemRef::curve(7, 1)));
    EXPECT_FALSE(isTreeItemSelected(chosen, TreeItemRef::folder(7)));
}

TEST(TreeItemSelection, FlippedIconSwapsEachPairAndMakesAnyOtherIconAShownSpectrum)
{
    const std::pair<int, int> cases[] = {{3, 2}, {2, 3}, {0, 1}, {1, 0}, {6, 7}, {7, 6}, {5, 0}, {-1, 0}};
    for (const auto& [nIcon, nExpected] : cases) {
        SCOPED_TRACE(nIcon);
        EXPECT_EQ(flippedIcon(nIcon), nExpected);
    }
}

TEST(ShowAndHide, SetChosenCurvesAndSwitchIconsOfChosenItemsOnly)
{
    struct Case {
        const char* szName;
        bool bShow;
        std::vector<const char*> chosen;
        std::string strVisibleBefore;
        std::string strVisibleAfter;
    };
    // Layout A (one curve), B (folder of three), C (one curve).
    const Case cases[] = {
        {"show one curve of a folder", true, {"B2"}, "00000", "00100"},
        {"show a folder item alone shows nothing", true, {"B"}, "00000", "00000"},
        {"show two records", true, {"A1", "C1"}, "00000", "10001"},
        {"hide a curve leaves the others", false, {"B1"}, "11111", "10111"},
        {"hide the folder item hides nothing", false, {"B"}, "11111", "11111"},
        {"empty choice", true, {}, "01010", "01010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        page.build({1, 3, 1});
        page.setVisibility(c.strVisibleBefore);
        TreeItemList chosen;
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));
        MapIcons icons;
        for (const TreeItemRef& item : chosen)
            icons.setIcon(item, item.isFolder() ? kIconFolder : kIconSpectrumHidden);

        setChosenCurvesVisible(page.doc, chosen, c.bShow, icons);

        EXPECT_EQ(page.visibility(), c.strVisibleAfter);
        EXPECT_TRUE(page.doc.IsModified());
        for (const TreeItemRef& item : chosen)
            EXPECT_EQ(icons.icon(item), item.isFolder() ? kIconFolder
                                                        : (c.bShow ? kIconSpectrumShown : kIconSpectrumHidden));
    }
}

TEST(ShowAndHide, IconGroupsKeepTheirFormAndIconsOutsideTheRangeStay)
{
    struct Case {
        int nBefore;
        int nAfterShow;
        int nAfterHide;
    };
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 3}, {3, 2, 3}, {6, 6, 7}, {7, 6, 7}, {5, 5, 5}, {100, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBefore);
        for (const bool bShow : {true, false}) {
            Page page;
            page.build({1});
            MapIcons icons;
            icons.setIcon(page.item("A1"), c.nBefore);
            setChosenCurvesVisible(page.doc, page.items({"A1"}), bShow, icons);
            EXPECT_EQ(icons.icon(page.item("A1")), bShow ? c.nAfterShow : c.nAfterHide);
        }
    }
}

TEST(ShowAndHide, ShowSetsTheDisplayModeFromTheLastShownCurveHideLeavesIt)
{
    Page page;
    page.add(1, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    page.add(1, CRecord::kSpectra);
    MapIcons icons;

    setChosenCurvesVisible(page.doc, page.items({"A1", "B1"}), true, icons);
    EXPECT_EQ(page.doc.displayMode(), CTremorDoc::kDisplayTimeSeries);

    setChosenCurvesVisible(page.doc, page.items({"B1", "C1"}), true, icons);
    EXPECT_EQ(page.doc.displayMode(), CTremorDoc::kDisplaySpectra);

    setChosenCurvesVisible(page.doc, page.items({"B1"}), false, icons);
    EXPECT_EQ(page.doc.displayMode(), CTremorDoc::kDisplaySpectra);
}

TEST(SelectShown, GivesTheShownCurvesOfTheKindInChainOrder)
{
    Page page;
    page.add(2, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    page.add(1, CRecord::kSpectra);
    page.setVisibility("0111");

    EXPECT_EQ(selectShownCurves(page.doc, CRecord::kSpectra), page.items({"A2", "C1"}));
    EXPECT_EQ(selectShownCurves(page.doc, CRecord::kAccelerograms), page.items({"B1"}));
    EXPECT_TRUE(page.doc.IsModified());

    page.setVisibility("0000");
    EXPECT_TRUE(selectShownCurves(page.doc, CRecord::kSpectra).empty());
}

TEST(HideAll, HidesBothKindsWithTheHiddenIconOfEachCurve)
{
    Page page;
    CRecord* pSpectra = page.add(3, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    pSpectra->pDamping = {0.0f, -1.0f, 5.0f};
    page.setVisibility("1111");
    MapIcons icons;

    hideAllCurves(page.doc.pFirstRecord, icons);

    EXPECT_EQ(page.visibility(), "0000");
    // A damping of 0 % is a damping given; only -1 takes the no-damping forms.
    EXPECT_EQ(icons.icon(page.item("A1")), kIconSpectrumHidden);
    EXPECT_EQ(icons.icon(page.item("A2")), kIconNoDampingHidden);
    EXPECT_EQ(icons.icon(page.item("A3")), kIconSpectrumHidden);
    EXPECT_EQ(icons.icon(page.item("B1")), kIconAccelerogramHidden);
    EXPECT_FALSE(page.doc.IsModified());
}

TEST(NextAndPreviousRecord, ShownCurvesStepThroughThePageAcrossRecordsAndKinds)
{
    struct Case {
        const char* szName;
        bool bForward;
        int nSteps;
        std::string strBefore;
        std::string strAfter;
    };
    // Layout: A (one spectrum), B (folder of three spectra), C (one accelerogram), D (one).
    const Case cases[] = {
        {"next moves one curve forward", true, 1, "100000", "010000"},
        {"next crosses into the next record", true, 1, "000100", "000010"},
        {"next from the last curve hides everything", true, 1, "000001", "000000"},
        {"three steps move a curve by three", true, 3, "010000", "000010"},
        {"every step starts hidden at the first curve", true, 3, "110000", "000110"},
        {"previous moves one curve back", false, 1, "000010", "000100"},
        {"previous from the first curve hides everything", false, 1, "100000", "000000"},
        {"previous keeps a pattern", false, 1, "011010", "110100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        page.add(1, CRecord::kSpectra);
        page.add(3, CRecord::kSpectra);
        page.add(1, CRecord::kAccelerograms);
        page.add(1, CRecord::kSpectra);
        page.setVisibility(c.strBefore);
        MapIcons icons;

        stepShownCurves(page.doc.pFirstRecord, c.bForward, c.nSteps, icons);

        EXPECT_EQ(page.visibility(), c.strAfter);
        EXPECT_FALSE(page.doc.IsModified());
        const std::string strAfter = page.visibility();
        const char* names[] = {"A1", "B1", "B2", "B3", "C1", "D1"};
        for (std::size_t k = 0; k < 6; ++k) {
            const bool bShown = strAfter[k] == '1';
            const int nExpected = k == 4 ? (bShown ? kIconAccelerogramShown : kIconAccelerogramHidden)
                                         : (bShown ? kIconSpectrumShown : kIconSpectrumHidden);
            EXPECT_EQ(icons.icon(page.item(names[k])), nExpected) << names[k];
        }
    }
}

TEST(NextAndPreviousRecord, SpectrumWithoutDampingGetsTheNoDampingIcons)
{
    Page page;
    CRecord* pRecord = page.add(2);
    pRecord->pDamping = {-1.0f, 0.0f};
    page.setVisibility("10");
    MapIcons icons;
    stepShownCurves(page.doc.pFirstRecord, true, 1, icons);
    EXPECT_EQ(icons.icon(page.item("A1")), kIconNoDampingHidden);
    EXPECT_EQ(icons.icon(page.item("A2")), kIconSpectrumShown);
}

TEST(ToggleCurve, FlipsTheCurveOfTheItemAndReportsItemsWithoutACurve)
{
    Page page;
    page.add(2, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);

    EXPECT_EQ(toggleCurveVisibility(page.doc, page.item("B1")), 1);
    EXPECT_EQ(page.visibility(), "001");
    EXPECT_EQ(page.doc.displayMode(), CTremorDoc::kDisplayTimeSeries);

    EXPECT_EQ(toggleCurveVisibility(page.doc, page.item("A2")), 1);
    EXPECT_EQ(page.visibility(), "011");
    EXPECT_EQ(page.doc.displayMode(), CTremorDoc::kDisplaySpectra);

    // Hiding leaves the display mode.
    EXPECT_EQ(toggleCurveVisibility(page.doc, page.item("B1")), 1);
    EXPECT_EQ(page.visibility(), "010");
    EXPECT_EQ(page.doc.displayMode(), CTremorDoc::kDisplaySpectra);

    for (const TreeItemRef& item : {page.item("A"), TreeItemRef{}, TreeItemRef::curve(page.records[0]->nId, 5),
                                    TreeItemRef::curve(page.records[1]->nId + 1000, 0)})
        EXPECT_EQ(toggleCurveVisibility(page.doc, item), -1);
    EXPECT_EQ(page.visibility(), "010");
    EXPECT_FALSE(page.doc.IsModified());
}
