#include "commands/record_names_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/record_filter.h"
#include "ops/record_tree_test_support.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

// Answers as the user would: "Apply" writes the scripted settings into the filter it is given.
class ScriptedRecordNamesDialogs : public RecordNamesDialogs {
public:
    bool bApply = true;
    RecordFilter applied;
    int nShown = 0;
    const RecordFilter* pLastFilter = nullptr;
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
};

class RecordNamesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pSpectrum = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("SA east"), {{1, 1}, {2, 1}});
        pSpectrum->pDamping[0] = 5.0f;
        pAccel = testsupport::accelerogramRecord(QStringLiteral("A north"), {0.5f, 0.25f}, 0.01f);
        testsupport::appendRecord(doc, pSpectrum);
        testsupport::appendRecord(doc, pAccel);
        for (const CRecord* p : {pSpectrum, pAccel})
            icons.setIcon(TreeItemRef::curve(p->nId, 0), kIconSpectrumShown);
        RecordNamesTreeAccess tree;
        tree.pIcons = &icons;
        registerRecordNamesCommands(frame, doc, dialogs, tree);
        doc.SetModifiedFlag(false);
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedRecordNamesDialogs dialogs;
    recordtest::MapIcons icons;
    CRecord* pSpectrum = nullptr;
    CRecord* pAccel = nullptr;
};

TEST_F(RecordNamesCommandsTest, FilterIsAlwaysEnabledAndStartsFromTheInitialSettings)
{
    EXPECT_TRUE(frame.state(cmd::kFilterRecords).bEnabled);
    commandtest::FakeFrame emptyFrame;
    CTremorDoc emptyDoc;
    registerRecordNamesCommands(emptyFrame, emptyDoc, dialogs, {});
    EXPECT_TRUE(emptyFrame.state(cmd::kFilterRecords).bEnabled);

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
    EXPECT_EQ(frame.nAutoScales + frame.nRepaints, 0);
}

TEST_F(RecordNamesCommandsTest, ApplyShowsTheMatchingCurvesSwitchesIconsRefitsAndLeavesTheProjectUnmodified)
{
    dialogs.applied = RecordFilter{1, 0, 5.0, QString(), RecordFilter::kAllRecords};

    ASSERT_TRUE(frame.run(cmd::kFilterRecords));

    EXPECT_EQ(pSpectrum->pVisible[0], 1);
    EXPECT_EQ(pAccel->pVisible[0], 0);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(pSpectrum->nId, 0)), kIconSpectrumShown);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(pAccel->nId, 0)), kIconAccelerogramHidden);
    EXPECT_EQ(frame.nAutoScales, 1);
    EXPECT_EQ(frame.nRepaints, 1);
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

    EXPECT_EQ(dialogs.pLastFilter, pFirstRun);
    EXPECT_EQ(dialogs.seen.bUseDamping, 0);
    EXPECT_EQ(dialogs.seen.dDamping, 7.5);
    EXPECT_EQ(dialogs.seen.strNameFragment, QStringLiteral("north"));
    EXPECT_EQ(dialogs.seen.nScope, RecordFilter::kOutsideFolders);
    EXPECT_EQ(pAccel->pVisible[0], 1);
}

TEST_F(RecordNamesCommandsTest, TheDialogLearnsWhetherThePageShowsTimeSeries)
{
    for (const int nMode : {CTremorDoc::kDisplaySpectra, CTremorDoc::kDisplayTimeSeries}) {
        SCOPED_TRACE(nMode);
        doc.setDisplayMode(nMode);
        ASSERT_TRUE(frame.run(cmd::kFilterRecords));
        EXPECT_EQ(dialogs.bSeenTimeSeries, nMode == CTremorDoc::kDisplayTimeSeries);
    }
}

} // namespace
