/*
 * Checks the visibility commands on small pages of records built by Page: showing or hiding chosen
 * curves, listing the shown curves of one kind, hiding all, stepping the shown curves forward or
 * back, and toggling one curve. Each check builds its own page and sets the visible flags as a
 * string in chain order. It runs a command on the chain's first record and reads the flags back as
 * a string. Folder items name no curve, so a command given only those changes no flag and reports
 * no display mode or record.
 */
#include "ops/record_visibility.h"

#include "record_tree_test_support.h"

#include <gtest/gtest.h>

using recordtest::Page;

TEST(ShowAndHide, SetChosenCurvesOnly)
{
    // One row per case: the chosen item names and the flags before and after. The five flags are
    // A1, B1, B2, B3 and C1 in that order, so "00100" is B2 alone.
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
        // A new page for each case, so flags set by one case cannot reach the next.
        Page page;
        page.build({1, 3, 1});
        page.setVisibility(c.strVisibleBefore);
        TreeItemList chosen;
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));

        (void)setChosenCurvesVisible(page.doc.pFirstRecord, chosen, c.bShow);

        // Only the chosen curve items change, so "B" alone leaves every flag as it was, and an
        // empty choice keeps "01010".
        EXPECT_EQ(page.visibility(), c.strVisibleAfter);
    }
}

// A is spectra, B accelerograms, C spectra. Showing A1 then B1 ends on an accelerogram and asks
// for time series, while B1 then C1 ends on a spectrum.
TEST(ShowAndHide, ShowAsksForTheDisplayModeOfTheLastShownCurveHideForNone)
{
    Page page;
    page.add(1, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    page.add(1, CRecord::kSpectra);

    EXPECT_EQ(setChosenCurvesVisible(page.doc.pFirstRecord, page.items({"A1", "B1"}), true),
              CTremorDoc::kDisplayTimeSeries);
    EXPECT_EQ(setChosenCurvesVisible(page.doc.pFirstRecord, page.items({"B1", "C1"}), true),
              CTremorDoc::kDisplaySpectra);
    EXPECT_EQ(setChosenCurvesVisible(page.doc.pFirstRecord, page.items({"B1"}), false), std::nullopt);
    EXPECT_EQ(setChosenCurvesVisible(page.doc.pFirstRecord, {TreeItemRef::folder(page.records[1]->nId)}, true),
              std::nullopt)
        << "a folder item shows no curve";
}

// Flags "0111" leave A1 hidden and A2, B1 and C1 shown. The spectra give A2 then C1 in chain
// order, and the accelerograms give B1.
TEST(SelectShown, GivesTheShownCurvesOfTheKindInChainOrder)
{
    Page page;
    page.add(2, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    page.add(1, CRecord::kSpectra);
    page.setVisibility("0111");

    EXPECT_EQ(selectShownCurves(page.doc.pFirstRecord, CRecord::kSpectra), page.items({"A2", "C1"}));
    EXPECT_EQ(selectShownCurves(page.doc.pFirstRecord, CRecord::kAccelerograms), page.items({"B1"}));

    page.setVisibility("0000");
    EXPECT_TRUE(selectShownCurves(page.doc.pFirstRecord, CRecord::kSpectra).empty());
}

TEST(HideAll, HidesBothKinds)
{
    Page page;
    page.add(3, CRecord::kSpectra);
    page.add(1, CRecord::kAccelerograms);
    page.setVisibility("1111");

    // A3 spectra curves and one accelerogram are all shown first, so the "0000" result proves that
    // both kinds were cleared.
    hideAllCurves(page.doc.pFirstRecord);

    EXPECT_EQ(page.visibility(), "0000");
}

TEST(NextAndPreviousRecord, ShownCurvesStepThroughThePageAcrossRecordsAndKinds)
{
    // The six flags are A1, B1, B2, B3, C1 and D1. Steps pass from spectra into C's accelerogram
    // and on, so kind does not bound a step.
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

        // Each shown curve moves nSteps places. "110000" moved by three gives "000110", "011010"
        // moved back by one gives "110100", and a curve moved past either end is lost.
        stepShownCurves(page.doc.pFirstRecord, c.bForward, c.nSteps);

        EXPECT_EQ(page.visibility(), c.strAfter);
    }
}

TEST(ToggleCurve, FlipsTheCurveOfTheItemAndReportsItemsWithoutACurve)
{
    // Every curve starts hidden ("000"): A has two spectra curves and B one accelerogram.
    Page page;
    page.add(2, CRecord::kSpectra);
    CRecord* pAccelerogram = page.add(1, CRecord::kAccelerograms);

    // Showing B1 reports the result 1 and names B as the record now shown.
    CurveToggle toggle = toggleCurveVisibility(page.doc.pFirstRecord, page.item("B1"));
    EXPECT_EQ(toggle.nResult, 1);
    EXPECT_EQ(toggle.pShownRecord, pAccelerogram);
    EXPECT_EQ(page.visibility(), "001");

    toggle = toggleCurveVisibility(page.doc.pFirstRecord, page.item("A2"));
    EXPECT_EQ(toggle.nResult, 1);
    EXPECT_EQ(toggle.pShownRecord, page.records[0]);
    EXPECT_EQ(page.visibility(), "011");

    // A curve now hidden names no record to follow.
    toggle = toggleCurveVisibility(page.doc.pFirstRecord, page.item("B1"));
    EXPECT_EQ(toggle.nResult, 1);
    EXPECT_EQ(toggle.pShownRecord, nullptr);
    EXPECT_EQ(page.visibility(), "010");

    // None of these items names a curve: A's folder item, a default item, curve 5 of a record of
    // two, and an id no record has. Each gives -1 with no record, and the flags stay "010".
    for (const TreeItemRef& item : {page.item("A"), TreeItemRef{}, TreeItemRef::curve(page.records[0]->nId, 5),
                                    TreeItemRef::curve(page.records[1]->nId + 1000, 0)}) {
        toggle = toggleCurveVisibility(page.doc.pFirstRecord, item);
        EXPECT_EQ(toggle.nResult, -1);
        EXPECT_EQ(toggle.pShownRecord, nullptr);
    }
    EXPECT_EQ(page.visibility(), "010");
}

TEST(ToggleCurve, DisplayModeOfARecordFollowsItsKind)
{
    Page page;
    // A spectra record maps to the spectra display and an accelerogram record to the time-series
    // display.
    EXPECT_EQ(displayModeOfRecord(*page.add(1, CRecord::kSpectra)), CTremorDoc::kDisplaySpectra);
    EXPECT_EQ(displayModeOfRecord(*page.add(1, CRecord::kAccelerograms)), CTremorDoc::kDisplayTimeSeries);
}
