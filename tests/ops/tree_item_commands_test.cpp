/*
 * Tests the context-menu helpers of the record tree over an in-memory page. chooseTreeMenu picks
 * the spectra, accelerogram or mixed menu from the chosen items, treeMenuGreying sets which
 * entries are greyed for a choice, and renameTreeItem renames a folder or a curve. Each takes the
 * page's first record and a list of TreeItemRef, which names either a whole record as a folder or
 * one curve by record id and index.
 */
#include "ops/tree_item_commands.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "record_tree_test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A page of records in memory: record 'A' + n with curves "A1", "A2", ...
class TreeItemCommandsTest : public ::testing::Test {
protected:
    CRecord* add(int nCurves, int nKind = CRecord::kSpectra) { return page.add(nCurves, nKind); }

    recordtest::Page page;
    // A reference into page, declared after it so that page is built first; it is valid only while
    // the fixture lives.
    CTremorDoc& doc = page.doc;
};

// A null item falls back to the spectra menu. A folder follows its record's kind and a curve
// follows the kind of the record holding it; items of both kinds give Mixed. A folder together
// with one of its own curves is still one kind.
TEST_F(TreeItemCommandsTest, MenuIsChosenByTheKindsOfTheCurvesTheItemsStandFor)
{
    const CRecord* pSpectrum = add(1);
    const CRecord* pAccelFolder = add(2, CRecord::kAccelerograms);
    const CRecord* pAccel = add(1, CRecord::kAccelerograms);
    const CRecord* pSpectraFolder = add(2);
    struct Case {
        const char* szName;
        TreeItemList chosen;
        TreeMenuChoice expected;
    };
    const std::vector<Case> cases = {
        {"no item", {TreeItemRef{}}, TreeMenuChoice::Spectra},
        {"folder of accelerograms", {TreeItemRef::folder(pAccelFolder->nId)}, TreeMenuChoice::Accelerograms},
        {"folder of spectra", {TreeItemRef::folder(pSpectraFolder->nId)}, TreeMenuChoice::Spectra},
        {"folder of accelerograms and one of its own curves",
         {TreeItemRef::folder(pAccelFolder->nId), TreeItemRef::curve(pAccelFolder->nId, 0)},
         TreeMenuChoice::Accelerograms},
        {"folder of accelerograms and a spectrum",
         {TreeItemRef::folder(pAccelFolder->nId), TreeItemRef::curve(pSpectrum->nId, 0)}, TreeMenuChoice::Mixed},
        {"folder of spectra and an accelerogram",
         {TreeItemRef::folder(pSpectraFolder->nId), TreeItemRef::curve(pAccel->nId, 0)}, TreeMenuChoice::Mixed},
        {"spectrum", {TreeItemRef::curve(pSpectrum->nId, 0)}, TreeMenuChoice::Spectra},
        {"accelerogram child", {TreeItemRef::curve(pAccelFolder->nId, 1)}, TreeMenuChoice::Accelerograms},
        {"two accelerograms", {TreeItemRef::curve(pAccel->nId, 0), TreeItemRef::curve(pAccelFolder->nId, 0)},
         TreeMenuChoice::Accelerograms},
        {"both kinds", {TreeItemRef::curve(pSpectrum->nId, 0), TreeItemRef::curve(pAccel->nId, 0)},
         TreeMenuChoice::Mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(chooseTreeMenu(doc.pFirstRecord, c.chosen), c.expected);
    }
}

// On an empty page, a null first record greys the damping/ZPA and select-shown entries. With one
// curve, copy is left on and select shown stays greyed until curve 1 is set visible. Copy is
// greyed for two items.
TEST_F(TreeItemCommandsTest, MenuGreysCopyForSeveralItemsSelectShownWithoutShownCurvesAndZpaOnAnEmptyPage)
{
    EXPECT_TRUE(treeMenuGreying(nullptr, {TreeItemRef{}}, TreeMenuChoice::Spectra).bDampingAndZpa);
    EXPECT_TRUE(treeMenuGreying(nullptr, {TreeItemRef{}}, TreeMenuChoice::Spectra).bSelectShown);

    CRecord* pA = add(2);
    const TreeItemList one{TreeItemRef::curve(pA->nId, 0)};
    const TreeItemList two{TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pA->nId, 1)};
    TreeMenuGreying greying = treeMenuGreying(doc.pFirstRecord, one, TreeMenuChoice::Spectra);
    EXPECT_FALSE(greying.bCopy);
    EXPECT_TRUE(greying.bSelectShown);
    EXPECT_FALSE(greying.bDampingAndZpa);

    // Making curve 1 visible clears the select-shown grey, here in the accelerogram menu.
    pA->pVisible[1] = 1;
    greying = treeMenuGreying(doc.pFirstRecord, two, TreeMenuChoice::Accelerograms);
    EXPECT_TRUE(greying.bCopy);
    EXPECT_FALSE(greying.bSelectShown);
    EXPECT_FALSE(greying.bDampingAndZpa);
}

// Copy greys for two items in either menu, while properties greys for two items in the
// accelerogram menu alone.
TEST_F(TreeItemCommandsTest, PropertiesIsGreyedForSeveralItemsInTheAccelerogramMenuOnly)
{
    CRecord* pA = add(2);
    const TreeItemList one{TreeItemRef::curve(pA->nId, 0)};
    const TreeItemList two{TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pA->nId, 1)};
    struct PropertiesGreyCase {
        const char* szName;
        TreeMenuChoice choice;
        TreeItemList chosen;
        bool bCopy;
        bool bProperties;
    };
    const PropertiesGreyCase cases[] = {
        {"spectra, one item", TreeMenuChoice::Spectra, one, false, false},
        {"spectra, two items", TreeMenuChoice::Spectra, two, true, false},
        {"accelerograms, one item", TreeMenuChoice::Accelerograms, one, false, false},
        {"accelerograms, two items", TreeMenuChoice::Accelerograms, two, true, true},
    };
    for (const PropertiesGreyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const TreeMenuGreying greying = treeMenuGreying(doc.pFirstRecord, c.chosen, c.choice);
        EXPECT_EQ(greying.bCopy, c.bCopy);
        EXPECT_EQ(greying.bProperties, c.bProperties);
    }
}

// The cases run in order against the same two records, so each row's expected names include the
// renames of the rows before it. A refused rename returns false and leaves every name as it was.
// pSingle is record A with curve A1; pFolder is record B with curves B1 to B3.
TEST_F(TreeItemCommandsTest, RenameTakesCurveAndFolderNamesAndRefusesWhatNamesNothing)
{
    CRecord* pSingle = add(1);
    CRecord* pFolder = add(3);
    struct Case {
        const char* szName;
        TreeItemRef item;
        QString strText;
        bool bTaken;
        QString strFolder;
        QStringList curves; // of the folder record
        QString strSingle;
    };
    // Taken as an ordinary name: renaming to this text succeeds, and the refused rows after it
    // leave it in place.
    const QString strEmptyProject = QStringLiteral("Empty project");
    const std::vector<Case> cases = {
        {"folder title", TreeItemRef::folder(pFolder->nId), QStringLiteral("Floor 3"), true,
         QStringLiteral("Floor 3"), {"B1", "B2", "B3"}, "A1"},
        {"child curve", TreeItemRef::curve(pFolder->nId, 1), QStringLiteral("x"), true, "Floor 3",
         {"B1", "x", "B3"}, "A1"},
        {"single-curve record renames its curve", TreeItemRef::curve(pSingle->nId, 0), QStringLiteral("solo"),
         true, "Floor 3", {"B1", "x", "B3"}, "solo"},
        {"name of another curve is accepted", TreeItemRef::curve(pFolder->nId, 0), QStringLiteral("solo"), true,
         "Floor 3", {"solo", "x", "B3"}, "solo"},
        {"blanks are kept", TreeItemRef::curve(pFolder->nId, 2), QStringLiteral(" b "), true, "Floor 3",
         {"solo", "x", " b "}, "solo"},
        {"the placeholder's text is a name like another", TreeItemRef::curve(pSingle->nId, 0), strEmptyProject,
         true, "Floor 3", {"solo", "x", " b "}, strEmptyProject},
        {"empty text", TreeItemRef::curve(pSingle->nId, 0), QString(), false, "Floor 3", {"solo", "x", " b "},
         strEmptyProject},
        {"null item", TreeItemRef{}, QStringLiteral("n"), false, "Floor 3", {"solo", "x", " b "}, strEmptyProject},
        {"record gone", TreeItemRef::curve(9999999, 0), QStringLiteral("n"), false, "Floor 3",
         {"solo", "x", " b "}, strEmptyProject},
        {"curve index beyond the record", TreeItemRef::curve(pFolder->nId, 3), QStringLiteral("n"), false,
         "Floor 3", {"solo", "x", " b "}, strEmptyProject},
        {"folder of a one-curve record", TreeItemRef::folder(pSingle->nId), QStringLiteral("n"), false,
         "Floor 3", {"solo", "x", " b "}, strEmptyProject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Both the returned flag and the names of both records are checked after every call, so a
        // refused rename that still changes a name would fail.
        EXPECT_EQ(renameTreeItem(doc.pFirstRecord, c.item, c.strText), c.bTaken);
        EXPECT_EQ(pFolder->strShortName, c.strFolder);
        EXPECT_EQ(QStringList(pFolder->curveNames.begin(), pFolder->curveNames.end()), c.curves);
        EXPECT_EQ(pSingle->curveName(0), c.strSingle);
    }
}

} // namespace
