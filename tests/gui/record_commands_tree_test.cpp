#include "app/record_commands.h"
#include "app/record_commands_install.h"

#include "app/main_frame.h"
#include "core/console_output.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The record commands over the real project tree: its keys reach the commands and the
// commands' icons and selections reach its items.
class RecordCommandsTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        pFrame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&doc);
        pTree = new CProjectTree(pFrame.get());
        pTree->setDocument(&doc);
        pFrame->setTreeRebuilder([this](bool bFull) {
            ++nRebuilds;
            pTree->rebuild(bFull);
        });
        pCommands = installRecordCommands(*pFrame, doc, *pTree);
    }
    void TearDown() override
    {
        pFrame->setDocument(nullptr);
        pFrame.reset();
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    CRecord* add(int nCurves)
    {
        auto* pRecord = new CRecord(CRecord::kSpectra);
        pRecord->allocate(2, nCurves + 1);
        for (int c = 0; c < nCurves; ++c) {
            const auto i = static_cast<std::size_t>(c);
            pRecord->curveNames[i] = QStringLiteral("R%1C%2").arg(nAdded).arg(c + 1);
            pRecord->pDamping[i] = 5.0f;
            pRecord->ppX[i] = {1.0f, 2.0f};
            pRecord->ppY[i] = {1.0f, 2.0f};
        }
        ++nAdded;
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    int recordCount() const { return testsupport::recordCount(doc.pFirstRecord); }
    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(pTree, &event);
    }

    QTemporaryDir tempDir;
    CTremorDoc doc;
    std::unique_ptr<CMainFrame> pFrame;
    CProjectTree* pTree = nullptr;
    CRecordCommands* pCommands = nullptr;
    int nRebuilds = 0;
    int nAdded = 0;
};

} // namespace

TEST_F(RecordCommandsTreeTest, DeleteOfAFolderWithSomeOfItsCurvesRemovesTheRecordOnce)
{
    add(1);
    CRecord* pFolder = add(3);
    add(1);
    pTree->rebuild(true);
    pTree->selectItems({TreeItemRef::folder(pFolder->nId), TreeItemRef::curve(pFolder->nId, 0),
                        TreeItemRef::curve(pFolder->nId, 2)});

    press(Qt::Key_Delete);

    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(nRebuilds, 1);
    EXPECT_EQ(pTree->itemOf(TreeItemRef::folder(pFolder->nId)), nullptr);
    EXPECT_TRUE(pTree->chosenItems().empty());
}

TEST_F(RecordCommandsTreeTest, ShowSwitchesTheImagesOfTheChosenItemsInTheTree)
{
    CRecord* pFolder = add(2);
    pTree->rebuild(true);
    const TreeItemRef item = TreeItemRef::curve(pFolder->nId, 1);
    ASSERT_EQ(pTree->icon(item), kIconSpectrumHidden);
    pTree->setChosenItems({item, TreeItemRef::folder(pFolder->nId)});

    ASSERT_TRUE(pFrame->runCommand(32781));

    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_EQ(pTree->icon(item), kIconSpectrumShown);
    EXPECT_EQ(pTree->icon(TreeItemRef::folder(pFolder->nId)), kIconFolder);
    EXPECT_TRUE(pTree->chosenItems().empty());
    EXPECT_EQ(nRebuilds, 0);
}

TEST_F(RecordCommandsTreeTest, SelectShownSelectsTheShownCurvesInTheTreeOnly)
{
    CRecord* pFolder = add(3);
    pFolder->pVisible = {1, 0, 1};
    pTree->rebuild(true);
    pTree->selectItems({TreeItemRef::curve(pFolder->nId, 1)});

    ASSERT_TRUE(pFrame->runCommand(32920));

    EXPECT_EQ(pTree->selectedItemRefs(),
              (TreeItemList{TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 2)}));
}
