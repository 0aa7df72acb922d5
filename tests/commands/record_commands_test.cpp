/*
 * Exercises CRecordCommands without a real window: FakeFrame runs command ids and counts
 * refreshes, repaints and auto-scales, FakeTree hands the commands its selected and chosen lists
 * and an icon map, ScriptedQuestions records warnings, and RecordingClipboard keeps the last copy.
 * Each test builds records on a Page, fills the tree lists, runs a command or calls a
 * CRecordCommands method directly, then checks the document, curve visibility, icons, the counters
 * and the modified flag. Page names curves by record letter and curve number, so "B2" is the
 * second curve of the second record.
 */
#include "commands/record_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "core/string_resources.h"
#include "fake_frame.h"
#include "io/clipboard_paste.h"
#include "ops/clipboard_copy.h"
#include "commands/import_commands.h"
#include "ops/record_tree_test_support.h"

#include "support/console_capture.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <optional>

using commandtest::FakeFrame;
using recordtest::MapIcons;
using recordtest::Page;

inline namespace record_commands_test {

// The tree as the commands see it: lists and a map of icons, no widget behind them.
class FakeTree {
public:
    // Items highlighted in the tree; the move, select-shown, link and first-selected copy paths
    // read this list.
    TreeItemList selected;
    // Items the context-menu commands act on; the tests expect most of those commands to leave it
    // empty afterwards.
    TreeItemList chosen;
    MapIcons icons;

    // Every lambda captures this, so the FakeTree must outlive the commands built from it; the
    // fixture declares tree before commands for that reason.
    RecordTreeAccess access()
    {
        RecordTreeAccess access;
        access.selectedItems = [this] { return selected; };
        // Appends rather than replacing, which is why the move test checks the reselected item
        // with back().
        access.selectItems = [this](const TreeItemList& items) { selected.insert(selected.end(), items.begin(), items.end()); };
        access.clearSelection = [this] { selected.clear(); };
        access.chosenItems = [this] { return chosen; };
        access.setChosenItems = [this](const TreeItemList& items) { chosen = items; };
        // Every folder reports collapsed, so a collapsed folder counts as the last visible item
        // and move-down stays enabled in the move test.
        access.isFolderExpanded = [](std::uint64_t) { return false; };
        access.pIcons = &icons;
        return access;
    }
};

// An empty copy means nothing reached the clipboard.
class RecordingClipboard : public CurveClipboard {
public:
    std::optional<CurveClipboardCopy> copy;
    void setCurve(const CurveClipboardCopy& curve) override { copy = curve; }
};

class RecordCommandsTest : public ::testing::Test {
protected:
    // English strings are needed because the copy test compares warning captions and texts
    // literally.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }

    // Records default to spectra; nCurves of one or more curves each.
    CRecord* add(int nCurves, int nKind = CRecord::kSpectra) { return page.add(nCurves, nKind); }
    int recordCount() const { return testsupport::recordCount(doc.pFirstRecord); }
    bool run(unsigned nId) { return frame.run(nId); }
    CommandState state(unsigned nId) { return frame.state(nId); }

    Page page;
    // A reference into page, so page must be declared, and constructed, before it.
    CTremorDoc& doc = page.doc;
    FakeFrame frame;
    FakeTree tree;
    testsupport::ScriptedQuestions questions;
    RecordingClipboard clipboard;
    // Constructed last, after the frame, tree, questions and clipboard it is given.
    CRecordCommands commands{frame, doc, tree.access(), questions, clipboard};
};

} // namespace

TEST_F(RecordCommandsTest, ShowAndHideActOnTheChosenItemsAndEmptyTheCopy)
{
    CRecord* pFolder = add(2);
    add(1, CRecord::kAccelerograms);
    // The third chosen item is the folder itself, not a curve, so the show command leaves it
    // untouched and shows only the two curves.
    tree.chosen = {TreeItemRef::curve(pFolder->nId, 1), TreeItemRef::curve(page.records[1]->nId, 0),
                   TreeItemRef::folder(pFolder->nId)};
    tree.icons.setIcon(tree.chosen[0], kIconSpectrumHidden);
    tree.icons.setIcon(tree.chosen[2], kIconFolder);

    // Show acts on every chosen curve whatever its kind, so the accelerogram is shown too.
    ASSERT_TRUE(run(cmd::kShowSpectra));
    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_EQ(page.records[1]->pVisible[0], 1);
    EXPECT_EQ(doc.displayMode(), CTremorDoc::kDisplayTimeSeries) << "the last shown curve decides";
    EXPECT_EQ(tree.icons.icon(TreeItemRef::curve(pFolder->nId, 1)), kIconSpectrumShown);
    EXPECT_EQ(tree.icons.icon(TreeItemRef::folder(pFolder->nId)), kIconFolder);
    EXPECT_TRUE(tree.chosen.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0) << "visibility commands switch icons, they do not rebuild the tree";
    // One auto-scale per command, however many curves changed.
    EXPECT_EQ(frame.nAutoScales, 1);

    // Cleared so the next check proves that hiding marks the project modified on its own.
    doc.SetModifiedFlag(false);
    tree.chosen = {TreeItemRef::curve(page.records[1]->nId, 0)};
    ASSERT_TRUE(run(cmd::kHideAccelerograms));
    EXPECT_EQ(page.records[1]->pVisible[0], 0);
    EXPECT_EQ(doc.displayMode(), CTremorDoc::kDisplayTimeSeries) << "hiding leaves the display mode";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(tree.chosen.empty());
}

TEST_F(RecordCommandsTest, SelectShownReplacesTheTreeSelection)
{
    CRecord* pSpectra = add(2);
    add(1, CRecord::kAccelerograms);
    pSpectra->pVisible = {1, 0};
    page.records[1]->pVisible[0] = 1;
    // The selected curve is hidden, so select-shown must drop it rather than add to it.
    tree.selected = {TreeItemRef::curve(pSpectra->nId, 1)};

    ASSERT_TRUE(run(cmd::kSelectShownSpectra));
    EXPECT_EQ(tree.selected, (TreeItemList{TreeItemRef::curve(pSpectra->nId, 0)}));
    EXPECT_TRUE(doc.IsModified()) << "the selection is part of what the user sees";
    ASSERT_TRUE(run(cmd::kSelectShownAccelerograms));
    EXPECT_EQ(tree.selected, (TreeItemList{TreeItemRef::curve(page.records[1]->nId, 0)}));

    // With nothing shown, both select-shown commands are disabled.
    pSpectra->pVisible = {0, 0};
    page.records[1]->pVisible[0] = 0;
    EXPECT_FALSE(state(cmd::kSelectShownSpectra).bEnabled);
    EXPECT_FALSE(state(cmd::kSelectShownAccelerograms).bEnabled);
}

TEST_F(RecordCommandsTest, NextRecordStepsOnceOrThriceWithShiftAndHideAllHidesEverything)
{
    add(1);
    add(3);
    // A negative damping gives A1 the no-damping icon family instead of the spectrum icons.
    page.records[0]->pDamping[0] = -1.0f;
    // One character per curve in document order A1, B1, B2, B3; "1" means shown.
    page.setVisibility("1000");
    ASSERT_TRUE(run(cmd::kNextRecord));
    EXPECT_EQ(page.visibility(), "0100");
    EXPECT_EQ(tree.icons.icon(page.item("A1")), kIconNoDampingHidden);
    EXPECT_EQ(tree.icons.icon(page.item("B1")), kIconSpectrumShown);

    // With shift held each step moves three curves; stepping back three from B1 runs past A1 and
    // leaves nothing shown, while stepping forward from A1 lands on B3.
    commands.setShiftSource([] { return true; });
    ASSERT_TRUE(run(cmd::kPreviousRecord));
    EXPECT_EQ(page.visibility(), "0000") << "three steps back from the second curve";
    page.setVisibility("1000");
    ASSERT_TRUE(run(cmd::kNextRecord));
    EXPECT_EQ(page.visibility(), "0001");
    EXPECT_EQ(tree.icons.icon(page.item("B3")), kIconSpectrumShown);

    ASSERT_TRUE(run(cmd::kHideAllRecords));
    EXPECT_EQ(page.visibility(), "0000");
    EXPECT_EQ(tree.icons.icon(page.item("B3")), kIconSpectrumHidden);
    // None of the stepping or hide-all commands marked the project modified or rebuilt the tree.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);
}

TEST_F(RecordCommandsTest, RemoveOfAFolderWithItsCurvesRemovesItOnceAndRebuildsOnce)
{
    add(1);
    CRecord* pFolder = add(3);
    const std::uint64_t nFolder = pFolder->nId;
    // The folder and two of its own curves: removing the folder covers the curves, so the record
    // goes once and the count drops from 2 to 1.
    tree.chosen = {TreeItemRef::folder(nFolder), TreeItemRef::curve(nFolder, 0), TreeItemRef::curve(nFolder, 2)};

    ASSERT_TRUE(run(cmd::kRemove));

    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(frame.nRefreshes, 1);
    EXPECT_TRUE(tree.chosen.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RecordCommandsTest, RemoveSkipsItemsWithoutARecordAndStillRefreshesOnce)
{
    add(1);
    const std::uint64_t nRemoved = add(1)->nId;
    // A default TreeItemRef names no record and is skipped.
    tree.chosen = {TreeItemRef{}, TreeItemRef::curve(nRemoved, 0)};

    ASSERT_TRUE(run(cmd::kRemove));
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(frame.nRefreshes, 1);

    doc.SetModifiedFlag(false);
    tree.chosen = {TreeItemRef::curve(nRemoved, 0)};
    // The record is already gone: nothing changes and the project stays unmodified.
    ASSERT_TRUE(run(cmd::kRemove));
    EXPECT_EQ(frame.nRefreshes, 2) << "an item that finds no record still rebuilds";
    EXPECT_FALSE(doc.IsModified());

    // The previous run emptied the chosen list.
    ASSERT_TRUE(run(cmd::kRemove));
    EXPECT_EQ(frame.nRefreshes, 3) << "an empty copy still rebuilds";
}

TEST_F(RecordCommandsTest, DeleteKeyRemovesEveryItemWithOneRebuild)
{
    add(2);
    add(1);
    add(1);
    // Called directly with the items, bypassing the chosen list: the first record loses one of its
    // two curves, and the third record loses its only curve and with it the record itself, leaving
    // two records.
    commands.removeItems({TreeItemRef::curve(page.records[0]->nId, 1), TreeItemRef::curve(page.records[2]->nId, 0)});
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(page.records[0]->nCurveCount, 1);
    EXPECT_EQ(frame.nRefreshes, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RecordCommandsTest, MoveCommandsFollowTheSelectionAndTheirStates)
{
    add(1);
    add(2);
    tree.selected = {TreeItemRef::curve(page.records[1]->nId, 1)};
    EXPECT_TRUE(state(cmd::kMoveRecordsUp).bEnabled);
    EXPECT_TRUE(state(cmd::kMoveRecordsDown).bEnabled) << "the last item shown is the collapsed folder";

    // The selected curve belongs to the second record, so the whole record moves ahead of the
    // first.
    ASSERT_TRUE(run(cmd::kMoveRecordsUp));
    EXPECT_EQ(doc.pFirstRecord, page.records[1]);
    EXPECT_EQ(frame.nRefreshes, 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_FALSE(tree.selected.empty());
    EXPECT_EQ(tree.selected.back(), TreeItemRef::curve(page.records[1]->nId, 1)) << "the moved item is selected again";

    doc.SetModifiedFlag(false);
    tree.selected = {TreeItemRef::folder(page.records[1]->nId)};
    // The first record cannot move up, so the state is disabled, yet running the command still
    // returns true and changes nothing.
    EXPECT_FALSE(state(cmd::kMoveRecordsUp).bEnabled);
    ASSERT_TRUE(run(cmd::kMoveRecordsUp));
    EXPECT_FALSE(doc.IsModified()) << "the first record cannot move up";
    EXPECT_EQ(frame.nRefreshes, 1);
    tree.selected.clear();
    EXPECT_FALSE(state(cmd::kMoveRecordsUp).bEnabled);
    EXPECT_FALSE(state(cmd::kMoveRecordsDown).bEnabled);
}

TEST_F(RecordCommandsTest, MoveUpFoldersAndTakeOutOfFolderRebuildOnlyWhenTheyChangeSomething)
{
    add(1);
    add(2);
    // With no selection the two-curve record is moved ahead of the one-curve record; once that
    // order holds, a second run neither rebuilds nor marks the project modified.
    ASSERT_TRUE(run(cmd::kMoveUpFolders));
    EXPECT_EQ(doc.pFirstRecord, page.records[1]);
    EXPECT_EQ(frame.nRefreshes, 1);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(run(cmd::kMoveUpFolders));
    EXPECT_EQ(frame.nRefreshes, 1);
    EXPECT_FALSE(doc.IsModified());

    tree.chosen = {TreeItemRef::curve(page.records[1]->nId, 0)};
    EXPECT_TRUE(state(cmd::kTakeOutOfFolder).bEnabled);
    // The chosen curve leaves its two-curve folder as its own record, raising the count from 2 to
    // 3.
    ASSERT_TRUE(run(cmd::kTakeOutOfFolder));
    EXPECT_EQ(recordCount(), 3);
    EXPECT_EQ(frame.nRefreshes, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(tree.chosen.empty());

    doc.SetModifiedFlag(false);
    ASSERT_TRUE(run(cmd::kTakeOutOfFolder));
    EXPECT_EQ(frame.nRefreshes, 2) << "nothing chosen: nothing taken out";
    EXPECT_FALSE(doc.IsModified());

    // A curve of the one-curve record cannot be taken out.
    tree.chosen = {TreeItemRef::curve(page.records[0]->nId, 0)};
    EXPECT_FALSE(state(cmd::kTakeOutOfFolder).bEnabled);
}

TEST_F(RecordCommandsTest, CopyPutsTextAndBlockOnTheClipboardAsPasteReadsThem)
{
    CRecord* pFolder = add(2);
    pFolder->ppX[1] = {0.5f, 10.0f};
    pFolder->ppY[1] = {0.25f, 1.5f};
    pFolder->pZpa[1] = 0.75f;
    tree.chosen = {TreeItemRef::curve(pFolder->nId, 1)};

    ASSERT_TRUE(run(cmd::kCopySpectrum));

    EXPECT_TRUE(questions.messages.empty());
    EXPECT_TRUE(tree.chosen.empty());
    ASSERT_TRUE(clipboard.copy);
    // One "x tab y CRLF" line per point, with numbers written in shortest form, so 10.0f prints as
    // "10".
    EXPECT_EQ(clipboard.copy->strText.toStdString(), "0.5\t0.25\r\n10\t1.5\r\n");
    EXPECT_EQ(clipboard.copy->block.size(), kClipboardBlockSize);
    // The fixed-size block is read back with the same parser paste uses, carrying the curve name,
    // ZPA and damping.
    const std::optional<ClipboardCurveBlock> block = parseClipboardBlock(clipboard.copy->block);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->strName, QStringLiteral("A2"));
    EXPECT_EQ(block->fZpa, 0.75f);
    EXPECT_EQ(block->dDamping, 5.0);
}

TEST_F(RecordCommandsTest, CopyWithoutAChosenCurveWarnsAndCopiesNothing)
{
    CRecord* pFolder = add(2);
    tree.chosen = {TreeItemRef::folder(pFolder->nId)};

    ASSERT_TRUE(run(cmd::kCopyAccelerogram));

    EXPECT_EQ(questions.captions, std::vector<std::string>{"Warning"});
    EXPECT_EQ(questions.messages, std::vector<std::string>{"Please, select spectra to copy!"});
    EXPECT_FALSE(clipboard.copy);
    EXPECT_TRUE(tree.chosen.empty());

    // Two chosen curves disable copy, since copy takes exactly one curve.
    tree.chosen = {TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 1)};
    EXPECT_FALSE(state(cmd::kCopySpectrum).bEnabled) << "Copy copies one curve";
}

TEST_F(RecordCommandsTest, CopyOfTheTreeTakesItsFirstSelectedItem)
{
    CRecord* pFolder = add(2);
    // Reads the selection, not the chosen list, and takes its first item, curve 1, named "A2".
    tree.selected = {TreeItemRef::curve(pFolder->nId, 1), TreeItemRef::curve(pFolder->nId, 0)};
    commands.copyFirstSelectedCurve();
    ASSERT_TRUE(clipboard.copy);
    EXPECT_EQ(parseClipboardBlock(clipboard.copy->block)->strName, QStringLiteral("A2"));
    EXPECT_TRUE(tree.chosen.empty());

    tree.selected.clear();
    commands.copyFirstSelectedCurve();
    // Only this warning so far, since the first call succeeded.
    EXPECT_EQ(questions.messages.size(), 1u) << "nothing selected: the warning";
}

TEST_F(RecordCommandsTest, LinkCommandsConvertTheSelectedRecordsAndTheirStates)
{
    // Relative links are resolved against the project file's directory, here /data/proj.
    doc.strProjectPath = QStringLiteral("/data/proj/p.trp");
    CRecord* pLinked = add(1);
    pLinked->strLinkFile = QStringLiteral("./a.dat");
    pLinked->nLinkType = 1;
    CRecord* pFolder = add(2);

    tree.selected.clear();
    EXPECT_TRUE(state(cmd::kChosenLinksToAbsolute).bEnabled) << "an empty selection leaves the state alone";
    tree.selected = {TreeItemRef::folder(pFolder->nId)};
    // A record with no link can be converted neither way.
    EXPECT_FALSE(state(cmd::kChosenLinksToAbsolute).bEnabled);
    EXPECT_FALSE(state(cmd::kChosenLinksToRelative).bEnabled);

    tree.selected = {TreeItemRef::curve(pLinked->nId, 0)};
    EXPECT_TRUE(state(cmd::kChosenLinksToAbsolute).bEnabled);
    EXPECT_FALSE(state(cmd::kChosenLinksToRelative).bEnabled);
    ASSERT_TRUE(run(cmd::kChosenLinksToAbsolute));
    EXPECT_EQ(pLinked->strLinkFile, QStringLiteral("/data/proj/a.dat"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);
    // The states follow the link's current form: once absolute, only the relative conversion is
    // enabled.
    EXPECT_FALSE(state(cmd::kChosenLinksToAbsolute).bEnabled);
    EXPECT_TRUE(state(cmd::kChosenLinksToRelative).bEnabled);
}

TEST_F(RecordCommandsTest, LinksThatCannotBeConvertedAreReportedInTheMessagesPane)
{
    testsupport::ConsoleCapture console;
    doc.strProjectPath = QStringLiteral("/data/proj/p.trp");
    CRecord* pA = add(1);
    pA->strLinkFile = QStringLiteral("D:\\win\\a.dat");
    pA->nLinkType = 1;
    CRecord* pB = add(2);
    pB->strLinkFile = QStringLiteral("E:\\b.dat");
    pB->nLinkType = 2;
    // Windows drive paths cannot be made relative to this project path; B1 and B2 share one
    // record, and the expected output has a single line for it.
    tree.selected = page.items({"A1", "B1", "B2"});

    ASSERT_TRUE(run(cmd::kChosenLinksToRelative));

    std::string strAll;
    for (const std::string& strLine : console.taken())
        strAll += strLine;
    EXPECT_EQ(strAll, "ERROR: Convertation link: D:\\win\\a.dat - failed.\r\n"
                      "ERROR: Convertation link: E:\\b.dat - failed.\r\n");
    // Each failure only logs an ERROR line with CRLF.
    EXPECT_FALSE(doc.IsModified()) << "nothing was converted";
}

TEST_F(RecordCommandsTest, ToggleFromTheTreeFlipsTheCurveAndRefusesAFolder)
{
    CRecord* pFolder = add(2);
    add(1, CRecord::kAccelerograms);
    // toggleCurve returns 1 when it flips a curve; showing an accelerogram switches to time series
    // and showing a spectrum switches to spectra.
    EXPECT_EQ(commands.toggleCurve(TreeItemRef::curve(page.records[1]->nId, 0)), 1);
    EXPECT_EQ(doc.displayMode(), CTremorDoc::kDisplayTimeSeries);
    EXPECT_EQ(commands.toggleCurve(TreeItemRef::curve(pFolder->nId, 1)), 1);
    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_EQ(doc.displayMode(), CTremorDoc::kDisplaySpectra);
    EXPECT_EQ(commands.toggleCurve(TreeItemRef::curve(page.records[1]->nId, 0)), 1);
    EXPECT_EQ(doc.displayMode(), CTremorDoc::kDisplaySpectra) << "hiding leaves the display mode";
    // A folder returns -1 and changes no visibility.
    EXPECT_EQ(commands.toggleCurve(TreeItemRef::folder(pFolder->nId)), -1);
    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_EQ(frame.nAutoScales, 4) << "the plot is refitted either way";
    // Unlike the show and hide commands, toggling does not mark the project modified.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RecordCommandsTest, RenameMarksTheProjectOnlyWhenTheTextIsTaken)
{
    CRecord* pFolder = add(2);
    // Empty text is refused: false, no change and no repaint.
    EXPECT_FALSE(renameTreeItemCommand(frame, doc, TreeItemRef::curve(pFolder->nId, 0), QString()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRepaints, 0);

    // Accepted text becomes the record's short name, marks the project modified and repaints once.
    EXPECT_TRUE(renameTreeItemCommand(frame, doc, TreeItemRef::folder(pFolder->nId), QStringLiteral("Floor 3")));
    EXPECT_EQ(pFolder->strShortName, QStringLiteral("Floor 3"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.nRepaints, 1);
}
