#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "dialogs/edit_record_dialog.h"
#include "modal_answerer.h"
#include "platform/profile_store.h"
#include "ui/list_ctrl_with_scroll_events.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PointEditorInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
    }
    void TearDown() override
    {
        CSettings::instance().reset();
        CProfileStore::setApplication(nullptr);
    }
    static CTremorApp::Environment environment()
    {
        CTremorApp::Environment env;
        env.strLocaleName = QStringLiteral("en_US");
        env.screens = {QRect(0, 0, 1600, 1000)};
        return env;
    }

    QTemporaryDir dir;
};

TEST_F(PointEditorInstallTest, EditFromTheFrameOpensTheSelectedCurveAndSavesItsPoints)
{
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    CTremorDoc& doc = app.document();
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {5, 6, 7}}});
    doc.pFirstRecord = pRecord;
    doc.allUpdate(true);
    doc.SetModifiedFlag(false);
    CProjectTree* pTree = projectTreeOf(*app.mainFrame());
    ASSERT_NE(pTree, nullptr);
    EXPECT_FALSE(app.mainFrame()->router().stateOf(cmd::kEditPoints).bEnabled) << "nothing selected";
    pTree->selectItems({TreeItemRef::curve(pRecord->nId, 1)});
    ASSERT_TRUE(app.mainFrame()->router().stateOf(cmd::kEditPoints).bEnabled);

    int nRows = -1;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pEditor = qobject_cast<CEditRecordDialog*>(&dialog);
        ASSERT_NE(pEditor, nullptr);
        nRows = pEditor->workingCopy().rowCount();
        pEditor->deleteSelectedRows();
        pEditor->save();
    });
    EXPECT_TRUE(app.mainFrame()->runCommand(cmd::kEditPoints));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(nRows, 3);
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 1), (std::vector<std::pair<float, float>>{{2, 6}, {3, 7}}));
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0).size(), 3u);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
}

} // namespace
