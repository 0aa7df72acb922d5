/*
 * Tests the filter-records and replace-in-names commands that registerRecordNamesCommands puts on
 * a fake frame, over a document holding one spectrum and one accelerogram. Scripted dialogs stand
 * in for the user, and the fixture's tree hooks read and write test fields, so a test can change
 * the selection while a dialog is open. The hooks also log when tree texts are rewritten, relative
 * to full refreshes. The filter tests cover the first settings, cancel, the effects of Apply, the
 * memory of the last Apply and the time-series flag. The replace tests play one or more Apply
 * presses inside a single dialog run.
 */
#include "commands/record_names_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/curve_name_replacement.h"
#include "ops/record_filter.h"
#include "ops/record_tree_test_support.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Answers as the user would: "Apply" writes the scripted settings into the filter it is given.
class ScriptedRecordNamesDialogs : public RecordNamesDialogs {
public:
    // False makes recordFilter act as Cancel: the filter is left as shown and false is returned.
    bool bApply = true;
    // Copied over the command's filter on Apply; its fields go in the order damping-used flag,
    // name-used flag, damping, name fragment, scope.
    RecordFilter applied;
    int nShown = 0;
    // Address of the filter the command handed over, so a test can check that successive runs pass
    // the same object.
    const RecordFilter* pLastFilter = nullptr;
    // Taken before any overwrite, so it holds the settings the dialog opened with.
    RecordFilter seen;
    bool bSeenTimeSeries = false;

    bool recordFilter(RecordFilter& filter, bool bTimeSeries) override
    {
        ++nShown;
        pLastFilter = &filter;
        seen = filter;
        bSeenTimeSeries = bTimeSeries;
        if (bApply)
            filter = applied;
        return bApply;
    }

    // One press of "Apply" of the replacement dialog, after fnBefore (the user working in the
    // tree meanwhile).
    struct Press {
        // Written into the command's memory before fnApply runs, so it is also what the next run
        // opens with.
        ReplaceNamesParams params;
        std::function<void()> fnBefore;
    };
    // Played in order within one replaceNames call; left empty, the dialog closes without any
    // Apply.
    std::vector<Press> presses;
    // The remembered parameters the dialog was opened with, copied before any press overwrites
    // them.
    ReplaceNamesParams seenMemory;
    int nReplaceShown = 0;

    void replaceNames(ReplaceNamesParams& memory,
                      const std::function<void(const ReplaceNamesParams& params)>& fnApply) override
    {
        ++nReplaceShown;
        seenMemory = memory;
        for (const Press& press : presses) {
            if (press.fnBefore)
                press.fnBefore();
            // Writing memory before fnApply means the command's stored parameters end as the last
            // press, which TheNextReplaceOpensWithTheInputsOfTheLastApply relies on.
            memory = press.params;
            fnApply(memory);
        }
    }
};

class RecordNamesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pSpectrum = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("SA east"), {{1, 1}, {2, 1}});
        // Damping 5 lets a damping filter of 5.0 pick this curve.
        pSpectrum->pDamping[0] = 5.0f;
        pAccel = testsupport::accelerogramRecord(QStringLiteral("A north"), {0.5f, 0.25f}, 0.01f);
        testsupport::appendRecord(doc, pSpectrum);
        testsupport::appendRecord(doc, pAccel);
        // Both curves start with the shown spectrum icon whatever their kind, so the Apply test
        // can see the icon being recomputed for the accelerogram.
        for (const CRecord* p : {pSpectrum, pAccel})
            icons.setIcon(TreeItemRef::curve(p->nId, 0), kIconSpectrumShown);
        RecordNamesTreeAccess tree;
        tree.pIcons = &icons;
        // Read at call time, so a selection changed in a press's fnBefore is what a fresh call
        // would see.
        tree.chosenItems = [this] { return selection; };
        tree.updateItemTexts = [this] {
            ++nTextUpdates;
            // Snapshot of the refresh count, to prove that text updates come before the full
            // refresh.
            nRefreshesAtTextUpdate = frame.nRefreshes;
        };
        registerRecordNamesCommands(frame, doc, dialogs, tree);
        // Appending the records marks the document modified; clearing it here makes IsModified
        // reflect only the command.
        doc.SetModifiedFlag(false);
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedRecordNamesDialogs dialogs;
    recordtest::MapIcons icons;
    CRecord* pSpectrum = nullptr;
    CRecord* pAccel = nullptr;
    TreeItemList selection;
    int nTextUpdates = 0;
    // -1 means no text update has happened yet.
    int nRefreshesAtTextUpdate = -1;
};

TEST_F(RecordNamesCommandsTest, FilterIsAlwaysEnabledAndStartsFromTheInitialSettings)
{
    EXPECT_TRUE(frame.state(cmd::kFilterRecords).bEnabled);
    commandtest::FakeFrame emptyFrame;
    CTremorDoc emptyDoc;
    // A document with no records and an empty tree access must still leave the command enabled.
    registerRecordNamesCommands(emptyFrame, emptyDoc, dialogs, {});
    EXPECT_TRUE(emptyFrame.state(cmd::kFilterRecords).bEnabled);

    // Cancelling keeps the dialog's view of the first settings: damping and name both used,
    // damping 2.0, no fragment, all records.
    dialogs.bApply = false;
    ASSERT_TRUE(frame.run(cmd::kFilterRecords));
    EXPECT_EQ(dialogs.seen.bUseDamping, 1);
    EXPECT_EQ(dialogs.seen.bUseName, 1);
    EXPECT_EQ(dialogs.seen.dDamping, 2.0);
    EXPECT_TRUE(dialogs.seen.strNameFragment.isEmpty());
    EXPECT_EQ(dialogs.seen.nScope, RecordFilter::kAllRecords);
}

TEST_F(RecordNamesCommandsTest, CancelChangesNothing)
{
    dialogs.bApply = false;
    ASSERT_TRUE(frame.run(cmd::kFilterRecords));
    EXPECT_EQ(pSpectrum->pVisible[0], 0);
    EXPECT_EQ(pAccel->pVisible[0], 1);
    // Neither an autoscale nor a repaint may be counted after Cancel.
    EXPECT_EQ(frame.nAutoScales + frame.nRepaints, 0);
}

TEST_F(RecordNamesCommandsTest, ApplyShowsTheMatchingCurvesSwitchesIconsRefitsAndLeavesTheProjectUnmodified)
{
    // Damping filter on at 5.0, name filter off; the spectrum's damping of 5.0 matches.
    dialogs.applied = RecordFilter{1, 0, 5.0, QString(), RecordFilter::kAllRecords};

    ASSERT_TRUE(frame.run(cmd::kFilterRecords));

    EXPECT_EQ(pSpectrum->pVisible[0], 1);
    EXPECT_EQ(pAccel->pVisible[0], 0);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(pSpectrum->nId, 0)), kIconSpectrumShown);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(pAccel->nId, 0)), kIconAccelerogramHidden);
    EXPECT_EQ(frame.nAutoScales, 1);
    EXPECT_EQ(frame.nRepaints, 1);
    // Apply autoscales and repaints once but does no full refresh, and it leaves the project
    // unmodified.
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RecordNamesCommandsTest, TheNextRunOpensWithTheSettingsOfTheLastApply)
{
    dialogs.applied = RecordFilter{0, 1, 7.5, QStringLiteral("north"), RecordFilter::kOutsideFolders};
    ASSERT_TRUE(frame.run(cmd::kFilterRecords));
    const RecordFilter* pFirstRun = dialogs.pLastFilter;

    dialogs.bApply = false;
    ASSERT_TRUE(frame.run(cmd::kFilterRecords));

    // The same filter object is passed on both runs, so the command keeps one filter across runs.
    EXPECT_EQ(dialogs.pLastFilter, pFirstRun);
    EXPECT_EQ(dialogs.seen.bUseDamping, 0);
    EXPECT_EQ(dialogs.seen.dDamping, 7.5);
    EXPECT_EQ(dialogs.seen.strNameFragment, QStringLiteral("north"));
    EXPECT_EQ(dialogs.seen.nScope, RecordFilter::kOutsideFolders);
    // The first Apply's fragment "north" matches "A north", and the cancelled second run leaves
    // that result in place.
    EXPECT_EQ(pAccel->pVisible[0], 1);
}

TEST_F(RecordNamesCommandsTest, TheDialogLearnsWhetherThePageShowsTimeSeries)
{
    for (const int nMode : {CTremorDoc::kDisplaySpectra, CTremorDoc::kDisplayTimeSeries}) {
        SCOPED_TRACE(nMode);
        doc.setDisplayMode(nMode);
        ASSERT_TRUE(frame.run(cmd::kFilterRecords));
        // Only the time-series display mode may set the flag.
        EXPECT_EQ(dialogs.bSeenTimeSeries, nMode == CTremorDoc::kDisplayTimeSeries);
    }
}

ReplaceNamesParams replacement(const char* szFind, const char* szReplace, int nScope)
{
    // Record type 0, case-insensitive; the fields go in the order find, replace, record type,
    // scope, case flag.
    return ReplaceNamesParams{QString::fromUtf8(szFind), QString::fromUtf8(szReplace), 0, nScope, true};
}

TEST_F(RecordNamesCommandsTest, ReplaceClosedWithoutApplyStillRefreshesAndMarksTheProjectModified)
{
    EXPECT_TRUE(frame.state(cmd::kReplaceInNames).bEnabled);

    // No presses: fnApply is never called, yet the command still refreshes once with mode 1 and
    // marks the project modified.
    ASSERT_TRUE(frame.run(cmd::kReplaceInNames));

    EXPECT_EQ(dialogs.nReplaceShown, 1);
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(pSpectrum->curveName(0), QStringLiteral("SA east"));
}

TEST_F(RecordNamesCommandsTest, TwoAppliesInARowChainTheirTextsAndTheTreeTextsFollowEach)
{
    // "SA east" becomes "SA west"; the second press finds "WEST" only because the search ignores
    // case, giving "SA south".
    dialogs.presses = {{replacement("east", "west", ReplaceNamesParams::kActivePage), {}},
                       {replacement("WEST", "south", ReplaceNamesParams::kActivePage), {}}};

    ASSERT_TRUE(frame.run(cmd::kReplaceInNames));

    EXPECT_EQ(pSpectrum->curveName(0), QStringLiteral("SA south"));
    EXPECT_EQ(nTextUpdates, 2);
    // The tree texts follow each Apply; the full refresh comes once the dialog is closed.
    EXPECT_EQ(nRefreshesAtTextUpdate, 0);
    EXPECT_EQ(frame.nRefreshes, 1);
}

TEST_F(RecordNamesCommandsTest, SelectedRecordsActsOnTheItemsChosenWhenTheDialogOpened)
{
    selection = {TreeItemRef::curve(pSpectrum->nId, 0)};
    // At open only the spectrum curve is chosen, and before the second press fnBefore switches the
    // choice to the accelerogram. "SA-east" and an untouched "A north" show that both presses used
    // the items taken at open.
    dialogs.presses = {
        {replacement(" ", "_", ReplaceNamesParams::kSelectedRecords), {}},
        // The tree's items change while the dialog is open: the replacement keeps its own.
        {replacement("_", "-", ReplaceNamesParams::kSelectedRecords),
         [this] { selection = {TreeItemRef::curve(pAccel->nId, 0)}; }},
    };

    ASSERT_TRUE(frame.run(cmd::kReplaceInNames));

    EXPECT_EQ(pSpectrum->curveName(0), QStringLiteral("SA-east"));
    EXPECT_EQ(pAccel->curveName(0), QStringLiteral("A north"));
}

TEST_F(RecordNamesCommandsTest, SelectedRecordsWithNothingChosenRenamesNothing)
{
    // Nothing is chosen, so the selected-records scope has no target.
    dialogs.presses = {{replacement(" ", "_", ReplaceNamesParams::kSelectedRecords), {}}};

    ASSERT_TRUE(frame.run(cmd::kReplaceInNames));

    EXPECT_EQ(pSpectrum->curveName(0), QStringLiteral("SA east"));
    EXPECT_EQ(pAccel->curveName(0), QStringLiteral("A north"));
}

TEST_F(RecordNamesCommandsTest, SelectedRecordsRenamesOnlyCurvesWhoseOwnItemIsSelected)
{
    // A record with two curves, each chosen case selects its folder item; the folder item alone
    // renames none of its curves.
    CRecord* pFolder = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {1, 1}}});
    pFolder->curveNames = {QStringLiteral("F one"), QStringLiteral("F two")};
    testsupport::appendRecord(doc, pFolder);
    struct Case {
        const char* szName;
        TreeItemList items;
        QStringList expected;
    };
    const Case cases[] = {
        {"the folder item alone", {TreeItemRef::folder(pFolder->nId)}, {"F one", "F two"}},
        {"the folder and its second curve", {TreeItemRef::folder(pFolder->nId), TreeItemRef::curve(pFolder->nId, 1)},
         {"F one", "F_two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Names are reset on each pass, since the previous case may have renamed a curve.
        pFolder->curveNames = {QStringLiteral("F one"), QStringLiteral("F two")};
        selection = c.items;
        dialogs.presses = {{replacement(" ", "_", ReplaceNamesParams::kSelectedRecords), {}}};

        ASSERT_TRUE(frame.run(cmd::kReplaceInNames));

        EXPECT_EQ((QStringList{pFolder->curveName(0), pFolder->curveName(1)}), c.expected);
        EXPECT_EQ(pSpectrum->curveName(0), QStringLiteral("SA east"));
    }
}

TEST_F(RecordNamesCommandsTest, TheNextReplaceOpensWithTheInputsOfTheLastApply)
{
    // After this Apply the spectrum reads "PSA east", which shows that record type 1 with scope 2
    // includes it.
    dialogs.presses = {{ReplaceNamesParams{QStringLiteral("SA"), QStringLiteral("PSA"), 1, 2, true}, {}}};
    ASSERT_TRUE(frame.run(cmd::kReplaceInNames));
    // The second run has no presses, so it only opens and closes the dialog, exposing the
    // remembered inputs.
    dialogs.presses.clear();

    ASSERT_TRUE(frame.run(cmd::kReplaceInNames));

    EXPECT_EQ(dialogs.seenMemory.strFind, QStringLiteral("SA"));
    EXPECT_EQ(dialogs.seenMemory.strReplace, QStringLiteral("PSA"));
    EXPECT_EQ(dialogs.seenMemory.nRecordType, 1);
    EXPECT_EQ(dialogs.seenMemory.nScope, 2);
    EXPECT_TRUE(dialogs.seenMemory.bCaseInsensitive);
    EXPECT_EQ(pSpectrum->curveName(0), QStringLiteral("PSA east"));
}

} // namespace
