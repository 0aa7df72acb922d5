/*
 * Drives the record commands through a real project tree, then checks what the tree selects after
 * curves are restructured or pages are switched in the whole running program.
 * RecordCommandsTreeTest builds a tree on the fixture's frame and document and counts the rebuilds
 * the frame asks for. It then installs the record commands over that tree, and its tests add
 * records, rebuild, select items and send keys or run commands. SelectionAfterRestructuringTest
 * and its subclass SelectionAcrossPagesTest use the running application's own frame, document and
 * page list instead.
 */
#include "app/record_commands_install.h"

#include "app/project_tree_install.h"
#include "commands/command_ids.h"
#include "core/page_list.h"
#include "core/record.h"
#include "frame_fixture.h"
#include "running_app.h"
#include "ui/page_tab_strip.h"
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
    // The tree gets the document before any rebuild can reach it. The commands are installed last,
    // as they take the finished tree.
    void SetUp() override
    {
        FrameFixture::SetUp();
        pTree = new CProjectTree(pFrame.get());
        pTree->setDocument(&doc);
        // Only rebuilds the frame requests pass through here, not the tests' own direct
        // pTree->rebuild calls. A test can therefore tell a full restructure (one rebuild) from an
        // in-place item update (none).
        pFrame->setTreeRebuilder([this](bool bFull) {
            ++nRebuilds;
            pTree->rebuild(bFull);
        });
        (void)installRecordCommands(*pFrame, doc, *pTree, questions);
    }

    // Appends a spectra record of nCurves two-point curves with damping 5 and returns it. Names
    // follow R<nAdded>C<curve>, so the second record added, with three curves, gets R1C1 to R1C3.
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
    // sendEvent delivers the key synchronously to the tree, so the command it triggers has
    // finished when press returns.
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
    // Delete frees the record: only its id is looked at afterwards.
    const std::uint64_t nFolderId = add(3)->nId;
    add(1);
    pTree->rebuild(true);
    pTree->selectItems({TreeItemRef::folder(nFolderId), TreeItemRef::curve(nFolderId, 0),
                        TreeItemRef::curve(nFolderId, 2)});

    // Selecting the folder and its curves together must remove only that record, once. This leaves
    // the two neighbours, one rebuild, no item for the folder and nothing chosen.
    press(Qt::Key_Delete);

    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(nRebuilds, 1);
    EXPECT_EQ(pTree->itemOf(TreeItemRef::folder(nFolderId)), nullptr);
    EXPECT_TRUE(pTree->chosenItems().empty());
}

TEST_F(RecordCommandsTreeTest, ShowSwitchesTheImagesOfTheChosenItemsInTheTree)
{
    CRecord* pFolder = add(2);
    pTree->rebuild(true);
    const TreeItemRef item = TreeItemRef::curve(pFolder->nId, 1);
    // A freshly added curve starts hidden.
    ASSERT_EQ(pTree->icon(item), kIconSpectrumHidden);
    pTree->setChosenItems({item, TreeItemRef::folder(pFolder->nId)});

    // Although the folder is chosen too, only curve 1 becomes visible, so pVisible ends as {0, 1}.
    // The icon changes in place with no rebuild, and the folder keeps its folder icon.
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

    // Curves 0 and 2 are shown. The command replaces the earlier selection of curve 1 rather than
    // adding to it, and selects no folder item.
    ASSERT_TRUE(pFrame->runCommand(cmd::kSelectShownSpectra));

    EXPECT_EQ(pTree->selectedItemRefs(),
              (TreeItemList{TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 2)}));
}

TEST_F(RecordCommandsTreeTest, TheExportItemsOfTheContextMenusAreAvailable)
{
    // Each id is asked of the router separately; SCOPED_TRACE names the one that fails.
    for (unsigned nId : {32855u, 32896u, 32869u, 32870u, 32871u, 32951u, 32952u, 32953u}) {
        SCOPED_TRACE(nId);
        EXPECT_TRUE(pFrame->router().stateOf(nId).bEnabled);
    }
}

// The whole program: the tree, the record commands and the page commands as start-up joins them.
// (Outside the anonymous namespace: the tests derived from it are not in one.)
class SelectionAfterRestructuringTest : public testsupport::RunningAppTest {
protected:
    // A folder of four curves of 2, 5, 10 and 20 % as the current page's only record, its
    // first and third curve selected and chosen as a right click on them would choose them.
    CRecord* showFolderWithTwoCurvesChosen()
    {
        // The chain is freed and the head cleared before each case, so earlier cases leave no
        // records behind.
        deleteRecordChain(doc().pFirstRecord);
        doc().pFirstRecord = nullptr;
        const testsupport::CurvePoints points{{1.0f, 10.0f}, {1.0f, 2.0f}};
        CRecord* pFolder = testsupport::makeRecord(CRecord::kSpectra, {points, points, points, points});
        const char* names[] = {"2%", "5%", "10%", "20%"};
        for (std::size_t i = 0; i < 4; ++i)
            pFolder->curveNames[i] = QString::fromLatin1(names[i]);
        testsupport::appendRecord(doc(), pFolder);
        doc().allUpdate(true);
        CProjectTree& tree = *projectTreeOf(frame());
        // The folder's item exists only once allUpdate(true) has refreshed the views.
        tree.itemOf(TreeItemRef::folder(pFolder->nId))->setExpanded(true);
        tree.clearSelection();
        const TreeItemList chosen{TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 2)};
        tree.selectItems(chosen);
        tree.setChosenItems(chosen);
        return pFolder;
    }
    // Texts in column 0, in selectedItemRefs order. Every selected ref must have an item, as
    // itemOf's result is used directly.
    QStringList selectedTexts() const
    {
        const CProjectTree& tree = *projectTreeOf(frame());
        QStringList texts;
        for (const TreeItemRef& ref : tree.selectedItemRefs())
            texts << tree.itemOf(ref)->text(0);
        return texts;
    }
};

TEST_F(SelectionAfterRestructuringTest, TheTreeSelectsTheChosenCurvesInTheirNewPlacesOrNothing)
{
    struct SelectionAfterCase {
        const char* szName;
        unsigned nCommand; // 0: the Delete key in the tree
        QStringList selectedAfter;
        QStringList remainingOnPage;
    };
    // Taking out keeps both curves selected in their new places, ahead of the folder's remaining
    // 5% and 20%. Every other action drops them from the page and leaves nothing selected.
    const SelectionAfterCase cases[] = {
        {"take out of folder", cmd::kTakeOutOfFolder, {QStringLiteral("2%"), QStringLiteral("10%")},
         {QStringLiteral("2%"), QStringLiteral("10%"), QStringLiteral("5%"), QStringLiteral("20%")}},
        {"remove", cmd::kRemove, {}, {QStringLiteral("5%"), QStringLiteral("20%")}},
        {"the Delete key", 0, {}, {QStringLiteral("5%"), QStringLiteral("20%")}},
        {"move to page", cmd::kMoveToPageFirst, {}, {QStringLiteral("5%"), QStringLiteral("20%")}},
    };
    // A second page to move to; the records stand on the new one.
    ASSERT_TRUE(frame().runCommand(cmd::kNextPage));
    ASSERT_EQ(frame().pageList().count(), 2);
    CProjectTree& tree = *projectTreeOf(frame());
    for (const SelectionAfterCase& c : cases) {
        SCOPED_TRACE(c.szName);
        (void)showFolderWithTwoCurvesChosen();

        // A zero command sends the key straight to the tree, as press does in the fixture above.
        if (c.nCommand == 0) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(&tree, &event);
        } else {
            ASSERT_TRUE(frame().runCommand(c.nCommand));
        }

        // Lists every curve of every remaining record in record and curve order, so a changed
        // order also fails the comparison.
        QStringList remaining;
        for (const CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
            for (int i = 0; i < p->nCurveCount; ++i)
                remaining << p->curveNames[static_cast<std::size_t>(i)];
        EXPECT_EQ(remaining, c.remainingOnPage);
        EXPECT_EQ(selectedTexts(), c.selectedAfter);
    }
}

// Two pages with curves of the same names: page 1 holds "C(1)" with nothing selected, page 2
// holds "C" and "C(1)".
class SelectionAcrossPagesTest : public SelectionAfterRestructuringTest {
protected:
    // Appends a one-curve spectra record named szName to doc() and returns it; callers run
    // allUpdate afterwards to show it.
    CRecord* addCurve(const char* szName)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {1.0f, 2.0f}}});
        pRecord->curveNames[0] = QString::fromLatin1(szName);
        testsupport::appendRecord(doc(), pRecord);
        return pRecord;
    }
};

TEST_F(SelectionAcrossPagesTest, ThePageSwitchedToSelectsOnlyWhatWasChosenThereOrCarriesTheSameNames)
{
    struct PageSelectionCase {
        const char* szName;
        bool bChooseC;   // on page 2 "C" is chosen, else "C(1)"
        bool bByTab;     // the tab of page 1 is clicked, else the previous-page command runs
        QStringList selectedOnPage1;
    };
    const PageSelectionCase cases[] = {
        {"a curve page 1 lacks, by the tab", true, true, {}},
        {"a curve page 1 lacks, by the command", true, false, {}},
        {"a name page 1 has too", false, true, {QStringLiteral("C(1)")}},
    };
    CProjectTree& tree = *projectTreeOf(frame());
    (void)addCurve("C(1)");
    doc().allUpdate(true);
    ASSERT_TRUE(frame().runCommand(cmd::kNextPage));
    const CRecord* pC = addCurve("C");
    const CRecord* pC1 = addCurve("C(1)");
    doc().allUpdate(true);
    // Each case starts on page 2 (index 1) with one curve selected. A chosen "C" has no namesake
    // on page 1, so nothing gets selected there. A chosen "C(1)" selects the same-named curve.
    for (const PageSelectionCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_EQ(frame().pageList().activePage(), 1);
        tree.clearSelection();
        tree.selectItems({TreeItemRef::curve(c.bChooseC ? pC->nId : pC1->nId, 0)});

        // The tab strip and the previous-page command are two routes to page 1, and both must give
        // the same selection.
        if (c.bByTab)
            frame().tabBar()->setCurrentIndex(0);
        else
            ASSERT_TRUE(frame().runCommand(cmd::kPreviousPage));

        ASSERT_EQ(frame().pageList().activePage(), 0);
        EXPECT_EQ(selectedTexts(), c.selectedOnPage1);
        // Back to page 2 with nothing chosen on page 1.
        tree.clearSelection();
        // Restores the page-2 start that the next iteration asserts.
        frame().tabBar()->setCurrentIndex(1);
    }
}
