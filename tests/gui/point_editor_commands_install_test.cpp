/*
 * Checks that installPointEditorCommands ties Edit Points to the project tree's selection. The
 * command is disabled with nothing selected and enabled once a curve is chosen. Run through the
 * frame, it opens a CEditRecordDialog on that curve. The ModalAnswerer acts as the user inside the
 * modal loop: it reads the row count, deletes the selected rows and saves.
 */
#include "app/point_editor_commands_install.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "dialogs/edit_record_dialog.h"
#include "frame_fixture.h"
#include "modal_answerer.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class PointEditorInstallTest : public guitest::FrameFixture {
protected:
    void TearDown() override
    {
        doc.SetModifiedFlag(false);
        FrameFixture::TearDown();
    }
};

TEST_F(PointEditorInstallTest, EditFromTheFrameOpensTheSelectedCurveAndSavesItsPoints)
{
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {5, 6, 7}}});
    testsupport::appendRecord(doc, pRecord);
    // Cleared after appending, so the final IsModified check can pass only through the editor's
    // save.
    doc.SetModifiedFlag(false);
    CProjectTree tree;
    tree.setDocument(&doc);
    tree.rebuild(true);
    installPointEditorCommands(*pFrame, doc, &tree);
    EXPECT_FALSE(pFrame->router().stateOf(cmd::kEditPoints).bEnabled) << "nothing selected";
    tree.selectItems({TreeItemRef::curve(pRecord->nId, 1)});
    ASSERT_TRUE(pFrame->router().stateOf(cmd::kEditPoints).bEnabled);

    int nRows = -1;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pEditor = qobject_cast<CEditRecordDialog*>(&dialog);
        ASSERT_NE(pEditor, nullptr);
        nRows = pEditor->workingCopy().rowCount();
        pEditor->deleteSelectedRows();
        pEditor->save();
    });
    EXPECT_TRUE(pFrame->runCommand(cmd::kEditPoints));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(nRows, 3);
    // Curve 1 started as x 1,2,3 with y 5,6,7. Keeping (2,6) and (3,7) means the delete removed
    // the first row, (1,5), while curve 0 keeps its three points.
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 1), (std::vector<std::pair<float, float>>{{2, 6}, {3, 7}}));
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0).size(), 3u);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
