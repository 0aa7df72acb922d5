#include "app/record_commands_install.h"

#include "core/record.h"
#include "frame_fixture.h"
#include "ui/project_tree.h"

#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QCoreApplication>
#include <QKeyEvent>

inline namespace record_commands_tree_test {

// The record commands over the real project tree: its keys reach the commands and the
// commands' icons and selections reach its items.
class RecordCommandsTreeTest : public guitest::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        pTree = new CProjectTree(pFrame.get());
        pTree->setDocument(&doc);
        pFrame->setTreeRebuilder([this](bool bFull) {
            ++nRebuilds;
            pTree->rebuild(bFull);
        });
        (void)installRecordCommands(*pFrame, doc, *pTree, questions);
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

    CProjectTree* pTree = nullptr;
    testsupport::ScriptedQuestions questions;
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

    ASSERT_TRUE(pFrame->runCommand(cmd::kShowSpectra));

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

    ASSERT_TRUE(pFrame->runCommand(cmd::kSelectShownSpectra));

    EXPECT_EQ(pTree->selectedItemRefs(),
              (TreeItemList{TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 2)}));
}

TEST_F(RecordCommandsTreeTest, TheExportItemsOfTheContextMenusAreAvailable)
{
    for (unsigned nId : {32855u, 32896u, 32869u, 32870u, 32871u, 32951u, 32952u, 32953u}) {
        SCOPED_TRACE(nId);
        EXPECT_TRUE(pFrame->router().stateOf(nId).bEnabled);
    }
}
