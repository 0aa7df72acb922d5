/*
 * Checks the Edit Points command: when it is enabled for the selection, which curve the editor
 * opens on, and what follows an edit. The scripted editor records the curve it was opened on. It
 * then writes 400 into that curve's first ordinate and calls the apply callback as many times as
 * it is told. The selection reaches the command through a source that reads the fixture's selected
 * list at each call, so a test changes the selection by assigning that list.
 */
#include "commands/point_editor_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

// The point editor as a script: notes the curve it was opened on, then changes the points
// and applies as often as it is told.
class ScriptedPointEditor : public PointEditorDialogs {
public:
    void editPoints(CRecord& record, int nCurve, std::function<void()> fnApplied) override
    {
        ++nShown;
        opened = CurveRef{record.nId, nCurve};
        // A value well above the curve's own, so that a test can see the ranges recomputed.
        record.ppY[static_cast<std::size_t>(nCurve)][0] = 400.0f;
        for (int i = 0; i < nApplies; ++i)
            fnApplied();
    }
    int nApplies = 0;
    int nShown = 0;
    CurveRef opened;
};

class PointEditorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointEditorSources sources;
        // Reads selected at the time of each call, not when registered.
        sources.selectedItems = [this] { return selected; };
        registerPointEditorCommands(frame, doc, editor, std::move(sources));
    }
    void TearDown() override { doc.SetModifiedFlag(false); }

    // A record of one curve and one of two curves (shown as a folder).
    void addRecords()
    {
        // pSingle has one curve; pFolder has two, so it shows as a folder in the tree.
        pSingle = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}});
        pFolder = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}, {{1, 2}, {5, 6}}});
        testsupport::appendRecord(doc, pSingle);
        testsupport::appendRecord(doc, pFolder);
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedPointEditor editor;
    TreeItemList selected;
    CRecord* pSingle = nullptr;
    CRecord* pFolder = nullptr;
};

TEST_F(PointEditorCommandsTest, EnabledWithOneSelectedItemAndRecordsInTheChain)
{
    EXPECT_FALSE(frame.state(cmd::kEditPoints).bEnabled) << "empty chain, nothing selected";
    // Record id 99 is not in the empty chain, and with no records the command stays disabled.
    selected = {TreeItemRef::curve(99, 0)};
    EXPECT_FALSE(frame.state(cmd::kEditPoints).bEnabled) << "empty chain";
    addRecords();
    struct Case {
        const char* name;
        TreeItemList items;
        bool bEnabled;
    };
    // Enabled for exactly one selected item, whether a curve or a folder; two items disable it.
    const Case cases[] = {
        {"nothing selected", {}, false},
        {"one curve", {TreeItemRef::curve(pSingle->nId, 0)}, true},
        {"one folder", {TreeItemRef::folder(pFolder->nId)}, true},
        {"two items", {TreeItemRef::folder(pFolder->nId), TreeItemRef::curve(pFolder->nId, 1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selected = c.items;
        EXPECT_EQ(frame.state(cmd::kEditPoints).bEnabled, c.bEnabled);
    }
}

TEST_F(PointEditorCommandsTest, OpensOnTheFirstSelectedCurveItem)
{
    addRecords();
    struct Case {
        const char* name;
        TreeItemList items;
        CurveRef expected; // invalid: the editor does not open
    };
    // Folders are passed over in favour of the first curve item; a folder alone, a curve index
    // past the record's curves, or an empty selection leaves the editor closed, the document
    // unmodified and no repaint done.
    const Case cases[] = {
        {"folder and its curve", {TreeItemRef::folder(pFolder->nId), TreeItemRef::curve(pFolder->nId, 1)},
         CurveRef{pFolder->nId, 1}},
        {"a single curve", {TreeItemRef::curve(pSingle->nId, 0)}, CurveRef{pSingle->nId, 0}},
        {"only a folder", {TreeItemRef::folder(pFolder->nId)}, CurveRef{}},
        {"a curve the record lacks", {TreeItemRef::curve(pFolder->nId, 5)}, CurveRef{}},
        {"nothing selected", {}, CurveRef{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selected = c.items;
        // A fresh editor per case, so counts and the opened curve do not carry over.
        editor = ScriptedPointEditor{};
        doc.SetModifiedFlag(false);
        frame.nImmediateRepaints = 0;

        // The command reports that it was handled even when the editor does not open.
        ASSERT_TRUE(frame.run(cmd::kEditPoints));

        EXPECT_EQ(editor.nShown, c.expected.isValid() ? 1 : 0);
        EXPECT_EQ(editor.opened, c.expected);
        EXPECT_EQ(doc.IsModified(), c.expected.isValid());
        EXPECT_EQ(frame.nImmediateRepaints, c.expected.isValid() ? 1 : 0);
    }
}

TEST_F(PointEditorCommandsTest, AfterTheEditorRangesAreRecomputedAndEachApplyRepaints)
{
    addRecords();
    selected = {TreeItemRef::curve(pSingle->nId, 0)};
    // Each apply repaints at once, and closing the editor repaints once more: 2 + 1 = 3 repaints.
    editor.nApplies = 2;

    ASSERT_TRUE(frame.run(cmd::kEditPoints));

    EXPECT_EQ(frame.nImmediateRepaints, 3);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GE(pSingle->pAccelMaximum[0], 400.0f) << "the range takes in the edited ordinate";
}

} // namespace
