/*
 * Drives CProjectTree, the widget that lists the document's records, through synthetic Qt events.
 * A record with one curve is one item named by that curve; a record with more is a bold folder of
 * its curves. Icons show kind, damping, visibility and link state. ProjectTreeTest owns a
 * CTremorDoc and a shown CRecordingTree, makes records with add, and must call rebuild before
 * items exist. Each test hands the tree lambdas as toggler, renamer, remover, menu or drop
 * handlers and checks what they receive. TreeContextMenuTest adds a created CMainFrame with a
 * temporary profile store, to check the context menus and the tree installed on that frame.
 */
#include "ui/project_tree.h"

#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "app/tree_context_menu.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/vm_export.h"
#include "ui/capt_bar.h"
#include "platform/profile_store.h"

#include "support/scripted_import_questions.h"
#include "support/test_records.h"

#include "modal_answerer.h"
#include "tree_gestures.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A tree that records the drags it would start instead of running the system's drag loop.
class CRecordingTree : public CProjectTree
{
public:
    // One entry per drag the tree started, in order; tests read its size to count drags and back()
    // for the items of the last one.
    std::vector<TreeItemList> drags;

protected:
    // Called where the tree would begin a drag, so the mouse-move tests return at once and can
    // inspect the carried items.
    void startItemDrag(const TreeItemList& items) override { drags.push_back(items); }
};

class ProjectTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // English comes first because many checks compare item and message texts.
        setInterfaceLanguage(kLanguageEnglish);
        tree.setDocument(&doc);
        // The tree is resized and shown so that visualItemRect, itemAt and the scroll bar give
        // real geometry for the synthetic mouse events. The tests that need scrolling add sixty
        // records and assert the overflow.
        tree.resize(240, 400);
        tree.show();
    }
    // Restores English after tests that switch to Russian, because the language is set through a
    // free function rather than held by the fixture.
    void TearDown() override { setInterfaceLanguage(kLanguageEnglish); }

    // Appends record 'A' + n with curves "A1", "A2", ..., damping 5, hidden.
    CRecord* add(int nCurves, int nKind = CRecord::kSpectra)
    {
        auto* pRecord = new CRecord(nKind);
        pRecord->allocate(2, nCurves + 1);
        // The letter wraps after 26 records, so the 27th record is again "A". The sixty-record
        // tests rely on counts and positions, not on names.
        const QString strLetter(QChar(u'A' + static_cast<char16_t>(nMade++ % 26)));
        pRecord->strShortName = strLetter;
        for (int c = 0; c < nCurves; ++c) {
            pRecord->curveNames[static_cast<std::size_t>(c)] = strLetter + QString::number(c + 1);
            pRecord->pDamping[static_cast<std::size_t>(c)] = 5.0f;
        }
        // The returned pointer is the one appended to the document, so tests can change its arrays
        // after appending and before the next rebuild.
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }

    // nRecords records of one curve each, shown: their curves in tree order.
    std::vector<TreeItemRef> shownSingles(int nRecords)
    {
        std::vector<TreeItemRef> refs;
        for (int i = 0; i < nRecords; ++i)
            refs.push_back(TreeItemRef::curve(add(1)->nId, 0));
        // Rebuilt here so that the returned refs already have items.
        tree.rebuild(true);
        return refs;
    }

    QTreeWidgetItem* item(const TreeItemRef& ref) const { return tree.itemOf(ref); }
    // A point of the item's row far right of its label: empty space.
    QPoint rightOfLabel(const TreeItemRef& ref) const
    {
        // The y is the row's centre, so the point lies on the item's row. The x stays 10 pixels
        // inside the viewport's right edge, clear of short labels such as "A1".
        return QPoint(tree.viewport()->width() - 10, tree.visualItemRect(item(ref)).center().y());
    }
    // A point on the item's icon: a press there is a press on the item (the row right of the
    // label is empty space).
    QPoint centreOf(const TreeItemRef& ref) const
    {
        const QRect rc = tree.visualItemRect(item(ref));
        // The point is half the icon width plus 2 from the row's left: with a 16-pixel icon it
        // sits 10 pixels into the row.
        return QPoint(rc.left() + tree.iconSize().width() / 2 + 2, rc.center().y());
    }

    void sendKey(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, nKey, modifiers);
        // sendEvent delivers synchronously, so the effects can be checked on the next line without
        // running the event loop, and the tree needs no focus.
        QApplication::sendEvent(&tree, &event);
    }
    void sendMouse(QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Mouse input goes to the viewport, where QAbstractItemView handles it. The global
        // position is mapped from the same viewport point so both coordinates agree.
        QMouseEvent event(type, QPointF(pt), tree.viewport()->mapToGlobal(QPointF(pt)), button, buttons,
                          modifiers);
        QApplication::sendEvent(tree.viewport(), &event);
    }
    void select(const TreeItemList& items)
    {
        // Cleared first so that the selection afterwards is exactly the given items, whatever
        // selectItems does with items already selected.
        tree.clearSelection();
        tree.selectItems(items);
    }
    void sendDrop(QMimeData& mime) { dropOn(tree, mime); }
    static void dropOn(CProjectTree& target, QMimeData& mime)
    {
        // An enter precedes the drop, as in a real drag. Both events offer copy and move with no
        // keys held, and no move event is sent, unlike in dropAnswers.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &drop);
    }
    // The action the tree answers a drag with on entering, moving and dropping; IgnoreAction
    // where it refuses it.
    struct DropAnswers {
        Qt::DropAction enter;
        Qt::DropAction move;
        Qt::DropAction drop;
    };
    DropAnswers dropAnswers(const QMimeData& mime, Qt::DropActions offered, Qt::KeyboardModifiers modifiers)
    {
        const auto answerOf = [](const QDropEvent& event) {
            // A refused event reads as IgnoreAction, whatever action it carries.
            return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
        };
        const QPoint pt(10, 10);
        // The same point, offered actions and keys go into all three events, so the test can
        // require one answer throughout.
        QDragEnterEvent enter(pt, offered, &mime, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree.viewport(), &enter);
        QDragMoveEvent move(pt, offered, &mime, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree.viewport(), &move);
        QDropEvent drop(QPointF(pt), offered, &mime, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree.viewport(), &drop);
        return {answerOf(enter), answerOf(move), answerOf(drop)};
    }

    // Declared before the tree, so the tree, which holds a pointer to this document, is destroyed
    // first.
    CTremorDoc doc;
    CRecordingTree tree;
    // Counts the records made by add and picks each one's letter.
    int nMade = 0;
};

TEST_F(ProjectTreeTest, EmptyPageShowsTheBoldPlaceholderInTheInterfaceLanguage)
{
    for (const auto& [nLanguage, strText] : {std::pair{kLanguageEnglish, QStringLiteral("Empty project")},
                                             std::pair{kLanguageRussian, QStringLiteral("Нет данных")}}) {
        SCOPED_TRACE(strText.toStdString());
        setInterfaceLanguage(nLanguage);
        // With no records, a refill shows the placeholder. It is rebuilt for each language so the
        // text follows the switch.
        tree.rebuild(true);
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        const QTreeWidgetItem* pRoot = tree.topLevelItem(0);
        EXPECT_EQ(pRoot->text(0), strText);
        EXPECT_TRUE(pRoot->font(0).bold());
        ASSERT_EQ(pRoot->childCount(), 1);
        // The bold root holds a single child with an empty label.
        EXPECT_TRUE(pRoot->child(0)->text(0).isEmpty());
        EXPECT_TRUE(tree.isShowingPlaceholder());
        // F2 on the root renames nothing, and the root is no item of a record.
        tree.topLevelItem(0)->setSelected(true);
        EXPECT_FALSE(tree.beginRename());
        EXPECT_TRUE(tree.selectedItemRefs().empty());
    }
}

TEST_F(ProjectTreeTest, OneCurveRecordIsOneItemAndThreeCurvesABoldFolder)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(3);
    tree.rebuild(true);
    // Two records give two top-level items: A with its one curve and B with three.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    const QTreeWidgetItem* pSingle = tree.topLevelItem(0);
    // The single item takes its curve's name, not the record's short name "A".
    EXPECT_EQ(pSingle->text(0), QStringLiteral("A1"));
    EXPECT_FALSE(pSingle->font(0).bold());
    EXPECT_EQ(pSingle->childCount(), 0);
    EXPECT_EQ(tree.refOf(pSingle), TreeItemRef::curve(pA->nId, 0));

    const QTreeWidgetItem* pFolder = tree.topLevelItem(1);
    // The folder takes the record's short name, while its children take the curve names B1 to B3.
    EXPECT_EQ(pFolder->text(0), QStringLiteral("B"));
    EXPECT_TRUE(pFolder->font(0).bold());
    EXPECT_EQ(tree.refOf(pFolder), TreeItemRef::folder(pB->nId));
    EXPECT_EQ(tree.icon(TreeItemRef::folder(pB->nId)), kIconFolder);
    ASSERT_EQ(pFolder->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pFolder->child(i)->text(0), QStringLiteral("B%1").arg(i + 1));
        EXPECT_EQ(tree.refOf(pFolder->child(i)), TreeItemRef::curve(pB->nId, i));
    }
}

TEST_F(ProjectTreeTest, ItemTextsFollowRenamedCurvesWithoutARefill)
{
    CRecord* pFolder = add(3);
    tree.rebuild(true);
    const QTreeWidgetItem* pChild = item(TreeItemRef::curve(pFolder->nId, 1));
    pFolder->curveNames[1] = QStringLiteral("renamed");
    pFolder->strShortName = QStringLiteral("folder renamed");
    tree.updateItemTexts();
    // The same item pointer shows the texts were changed in place and no item was replaced.
    EXPECT_EQ(item(TreeItemRef::curve(pFolder->nId, 1)), pChild);
    EXPECT_EQ(pChild->text(0), QStringLiteral("renamed"));
    // The folder label stays "A" though strShortName changed, so updateItemTexts leaves folder
    // labels as they were.
    EXPECT_EQ(item(TreeItemRef::folder(pFolder->nId))->text(0), QStringLiteral("A"));
}

TEST_F(ProjectTreeTest, ImagesShowKindDampingAndVisibility)
{
    struct Case {
        const char* szName;
        int nKind;
        float fDamping;
        int nVisible;
        int nImage;
    };
    // A damping of -1 selects the no-damping icons, while 0 still counts as a damping. The
    // accelerograms here carry -1 and still get accelerogram icons.
    const Case cases[] = {
        {"spectrum shown", CRecord::kSpectra, 5.0f, 1, kIconSpectrumShown},
        {"spectrum hidden", CRecord::kSpectra, 5.0f, 0, kIconSpectrumHidden},
        {"no damping shown", CRecord::kSpectra, -1.0f, 1, kIconNoDampingShown},
        {"no damping hidden", CRecord::kSpectra, -1.0f, 0, kIconNoDampingHidden},
        {"damping zero is a damping", CRecord::kSpectra, 0.0f, 1, kIconSpectrumShown},
        {"accelerogram shown", CRecord::kAccelerograms, -1.0f, 1, kIconAccelerogramShown},
        {"accelerogram hidden", CRecord::kAccelerograms, -1.0f, 0, kIconAccelerogramHidden},
    };
    std::vector<const CRecord*> made;
    for (const Case& c : cases) {
        CRecord* pRecord = add(1, c.nKind);
        pRecord->pDamping[0] = c.fDamping;
        pRecord->pVisible[0] = c.nVisible;
        made.push_back(pRecord);
    }
    tree.rebuild(true);
    // made[i] was built from cases[i], so the two arrays pair up by index.
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].szName);
        EXPECT_EQ(tree.icon(TreeItemRef::curve(made[i]->nId, 0)), cases[i].nImage);
    }
}

TEST_F(ProjectTreeTest, DoubleClickAndSpaceSwapTheImageOnlyWhenACurveWasToggled)
{
    CRecord* pA = add(1);
    pA->pVisible[0] = 1;
    CRecord* pB = add(2, CRecord::kAccelerograms);
    tree.rebuild(true);
    tree.expandAll();
    std::vector<TreeItemRef> toggled;
    // The toggler returns -1 for a folder and 1 for any curve, and never reports the new
    // visibility. The image changes the checks see therefore come from the tree flipping its own
    // image.
    tree.setVisibilityToggler([&](const TreeItemRef& ref) {
        toggled.push_back(ref);
        return ref.isFolder() ? -1 : 1;
    });

    const TreeItemRef a1 = TreeItemRef::curve(pA->nId, 0);
    tree.setCurrentItem(item(a1));
    // A1 starts shown (pVisible 1), so the first double click gives the hidden image and the
    // second brings back the shown one.
    sendMouse(QEvent::MouseButtonDblClick, centreOf(a1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(tree.icon(a1), kIconSpectrumHidden);
    sendMouse(QEvent::MouseButtonDblClick, centreOf(a1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(tree.icon(a1), kIconSpectrumShown);

    // Space flips every selected item; the folder is not a curve and keeps its image.
    const TreeItemRef folder = TreeItemRef::folder(pB->nId);
    const TreeItemRef b2 = TreeItemRef::curve(pB->nId, 1);
    select({folder, b2});
    toggled.clear();
    sendKey(Qt::Key_Space);
    // Space hands each selected item to the toggler in tree order, folder first.
    EXPECT_EQ(toggled, (TreeItemList{folder, b2}));
    EXPECT_EQ(tree.icon(folder), kIconFolder);
    // B2 started hidden, like every record from add, and now has the shown image; the unselected
    // B1 keeps the hidden one.
    EXPECT_EQ(tree.icon(b2), kIconAccelerogramShown);
    EXPECT_EQ(tree.icon(TreeItemRef::curve(pB->nId, 0)), kIconAccelerogramHidden);
}

TEST_F(ProjectTreeTest, LinkMarksGoOnTheFirstCurveGreenForAFileThatExistsRedOtherwise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strExisting = dir.filePath(QStringLiteral("a.dat"));
    QFile file(strExisting);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CRecord* pLinked = add(1);
    pLinked->strLinkFile = strExisting;
    // Link type 1 with an existing file gives the green mark.
    pLinked->nLinkType = 1;
    CRecord* pBrokenFolder = add(3);
    pBrokenFolder->strLinkFile = dir.filePath(QStringLiteral("gone.dat"));
    // A folder whose file is missing gets the red mark on its first curve, not on the folder item.
    pBrokenFolder->nLinkType = 2;
    CRecord* pNoType = add(1);
    pNoType->strLinkFile = strExisting;
    // Type 0 gives no mark, even though the file exists.
    pNoType->nLinkType = 0;
    tree.rebuild(true);
    EXPECT_EQ(tree.linkedItems(), (TreeItemList{TreeItemRef::curve(pLinked->nId, 0)}));
    EXPECT_EQ(tree.brokenLinkItems(), (TreeItemList{TreeItemRef::curve(pBrokenFolder->nId, 0)}));

    // The marks are found afresh on every refill.
    QFile::remove(strExisting);
    // After the file is removed, even an appending refill rechecks the links. The linked record
    // turns broken, giving two broken items, while the type-0 record stays unmarked.
    tree.rebuild(false);
    EXPECT_TRUE(tree.linkedItems().empty());
    EXPECT_EQ(tree.brokenLinkItems().size(), 2u);
}

TEST_F(ProjectTreeTest, FullRefillKeepsExpandedFoldersAndSelectionEvenWithoutScrolling)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(3);
    const CRecord* pC = add(2);
    tree.rebuild(true);
    // A maximum of 0 means every row fits, so the kept state cannot come from a restored scroll
    // position.
    ASSERT_EQ(tree.verticalScrollBar()->maximum(), 0);
    item(TreeItemRef::folder(pB->nId))->setExpanded(true);
    select({TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pB->nId, 1), TreeItemRef::folder(pC->nId)});

    tree.rebuild(true);
    EXPECT_TRUE(item(TreeItemRef::folder(pB->nId))->isExpanded());
    EXPECT_FALSE(item(TreeItemRef::folder(pC->nId))->isExpanded());
    // The selection is reported in tree order and mixes a single item, a folder child and a
    // folder.
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pB->nId, 1),
                                                     TreeItemRef::folder(pC->nId)}));
}

TEST_F(ProjectTreeTest, FullRefillKeepsTheScrollPosition)
{
    for (int i = 0; i < 60; ++i)
        add(1);
    tree.rebuild(true);
    // Sixty rows overflow the 400-pixel tree, so offset 10 can be set and must survive the refill.
    ASSERT_GT(tree.verticalScrollBar()->maximum(), 10);
    tree.verticalScrollBar()->setValue(10);
    tree.rebuild(true);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 10);
}

TEST_F(ProjectTreeTest, ReplacedRecordKeepsItsStateByTextAndAGoneItemPassesItsSelectionOn)
{
    CRecord* pA = add(1);
    CRecord* pB = add(3);
    const CRecord* pC = add(1);
    tree.rebuild(true);
    item(TreeItemRef::folder(pB->nId))->setExpanded(true);
    select({TreeItemRef::curve(pB->nId, 2), TreeItemRef::curve(pA->nId, 0)});

    // B is rebuilt as a new record with the same texts (a new id); A is removed.
    auto* pNewB = new CRecord(CRecord::kSpectra);
    pNewB->allocate(2, 4);
    pNewB->strShortName = QStringLiteral("B");
    pNewB->curveNames = {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
    pNewB->pNext = pB->pNext;
    // Pointing the document's first record at the new B drops A from the list, which now runs new
    // B, then C.
    doc.pFirstRecord = pNewB;
    pA->pNext = nullptr;
    pB->pNext = nullptr;
    delete pA;
    delete pB;

    tree.rebuild(true);
    // The expanded state is found again by the folder's text, under the new id.
    EXPECT_TRUE(item(TreeItemRef::folder(pNewB->nId))->isExpanded());
    // B3 found by its text in the new record; A1 is gone and the item after it, the folder
    // B, takes its place.
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{TreeItemRef::folder(pNewB->nId), TreeItemRef::curve(pNewB->nId, 2)}));
    (void)pC;
}

TEST_F(ProjectTreeTest, AppendingRefillAddsOnlyNewRecordsAndKeepsTheOtherItems)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(2);
    tree.rebuild(true);
    QTreeWidgetItem* pOldA = item(TreeItemRef::curve(pA->nId, 0));
    const CRecord* pC = add(1);
    // rebuild(false) appends items for records not yet shown and leaves the existing items alone.
    tree.rebuild(false);
    // The same item pointer proves A's item was kept, not recreated.
    EXPECT_EQ(item(TreeItemRef::curve(pA->nId, 0)), pOldA);
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.refOf(tree.topLevelItem(2)), TreeItemRef::curve(pC->nId, 0));
    (void)pB;
}

TEST_F(ProjectTreeTest, PageStateIsKeptPerPageIdAndDroppedWithThePage)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(2);
    tree.rebuild(true);
    item(TreeItemRef::folder(pB->nId))->setExpanded(true);
    select({TreeItemRef::curve(pA->nId, 0)});
    // Saves the expansion and the selection under page id 7.
    tree.savePageState(7);

    item(TreeItemRef::folder(pB->nId))->setExpanded(false);
    tree.clearSelection();
    // Restoring 7 brings back the expansion and selection that were changed after the save.
    tree.restorePageState(7);
    EXPECT_TRUE(item(TreeItemRef::folder(pB->nId))->isExpanded());
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{TreeItemRef::curve(pA->nId, 0)}));

    tree.savePageState(8);
    // Every page state whose id is not listed is dropped; here that is 7.
    tree.retainPageStates({8});
    EXPECT_FALSE(tree.hasPageState(7));
    EXPECT_TRUE(tree.hasPageState(8));
    tree.dropPageState(8);
    EXPECT_FALSE(tree.hasPageState(8));
}

TEST_F(ProjectTreeTest, RenameRules)
{
    CRecord* pA = add(1);
    // This curve is labelled like the placeholder, to show that only the real placeholder refuses
    // a rename.
    pA->curveNames[0] = QStringLiteral("Empty project");
    const CRecord* pB = add(2);
    tree.rebuild(true);
    QString strAnswer;
    bool bAccept = true;
    // The renamer decides whether a typed name is taken; bAccept lets each case choose.
    tree.setRenamer([&](const TreeItemRef&, const QString& strText) {
        strAnswer = strText;
        return bAccept;
    });
    const TreeItemRef a1 = TreeItemRef::curve(pA->nId, 0);

    struct Case {
        const char* szName;
        bool bAccept;
        bool bCancel;
        QString strTyped;
        QString strShown;
    };
    // The cases run in order on the same item. Once "first" is taken, each later case must leave
    // it: the renamer refuses, the text is empty, or the edit was cancelled before finishRename.
    const Case cases[] = {
        {"a curve named like the placeholder is renamed", true, false, "first", "first"},
        {"refused by the frame", false, false, "second", "first"},
        {"empty text", true, false, "", "first"},
        {"cancelled", true, true, "third", "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        select({a1});
        bAccept = c.bAccept;
        ASSERT_TRUE(tree.beginRename());
        EXPECT_TRUE(tree.isRenaming());
        if (c.bCancel)
            tree.cancelLabelEdit();
        tree.finishRename(c.strTyped);
        EXPECT_FALSE(tree.isRenaming());
        EXPECT_EQ(item(a1)->text(0), c.strShown);
    }

    select({a1, TreeItemRef::folder(pB->nId)});
    // Renaming needs exactly one chosen item: two items, or none, give false.
    EXPECT_FALSE(tree.beginRename());
    tree.clearSelection();
    EXPECT_FALSE(tree.beginRename());
}

TEST_F(ProjectTreeTest, KeysTypedIntoTheLabelEditorNeverReachShortcuts)
{
    const CRecord* pA = add(1);
    tree.rebuild(true);
    select({TreeItemRef::curve(pA->nId, 0)});
    ASSERT_TRUE(tree.beginRename());
    auto* pEditor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(pEditor, nullptr);
    for (const auto& [nKey, modifiers] : {std::pair{int(Qt::Key_A), Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                          std::pair{int(Qt::Key_Backspace), Qt::KeyboardModifiers(Qt::NoModifier)},
                                          std::pair{int(Qt::Key_C), Qt::KeyboardModifiers(Qt::ControlModifier)},
                                          std::pair{int(Qt::Key_F9), Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        SCOPED_TRACE(nKey);
        // When the focus widget accepts a ShortcutOverride, Qt delivers the key to that widget
        // instead of firing a shortcut. The event starts ignored, so only the editor can accept
        // it.
        QKeyEvent event(QEvent::ShortcutOverride, nKey, modifiers);
        event.ignore();
        QApplication::sendEvent(pEditor, &event);
        EXPECT_TRUE(event.isAccepted());
    }
}

// Enter and Tab take the typed name, Escape drops it; each is reported once, and no editor is
// left open (Tab opens none on the next item, whose text would go nowhere).
TEST_F(ProjectTreeTest, EnterTabAndEscapeEndTheRename)
{
    const CRecord* pA = add(1);
    // A second record gives Tab an item to move to.
    add(1);
    tree.rebuild(true);
    std::vector<QString> renamed;
    int nKeyEnds = 0;
    tree.setRenamer([&](const TreeItemRef&, const QString& strText) {
        renamed.push_back(strText);
        return true;
    });
    // The key handler counts the key ends of each edit; every key must report exactly once.
    tree.setRenameKeyHandler([&] { ++nKeyEnds; });
    struct Case {
        const char* szName;
        int nKey;
        bool bTaken;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, true},
        {"Tab", Qt::Key_Tab, true},
        {"Escape", Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        renamed.clear();
        nKeyEnds = 0;
        select({TreeItemRef::curve(pA->nId, 0)});
        ASSERT_TRUE(tree.beginRename());
        auto* pEditor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(pEditor, nullptr);
        pEditor->setText(QStringLiteral("typed"));
        QKeyEvent press(QEvent::KeyPress, c.nKey, Qt::NoModifier);
        QApplication::sendEvent(pEditor, &press);
        QApplication::sendPostedEvents(); // Enter commits through a queued call
        // Deferred deletions are sent only when asked for by type. This flushes any deleteLater of
        // the editor before the check for leftover editors.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Escape drops the typed text, so the renamer is not called at all.
        EXPECT_EQ(renamed, c.bTaken ? std::vector<QString>{QStringLiteral("typed")} : std::vector<QString>{});
        EXPECT_EQ(nKeyEnds, 1);
        EXPECT_FALSE(tree.isRenaming());
        EXPECT_TRUE(tree.viewport()->findChildren<QLineEdit*>().isEmpty()) << "no editor is open";
    }
}

TEST_F(ProjectTreeTest, DeleteHandsEverySelectedItemToTheRemoverOnce)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(3);
    tree.rebuild(true);
    tree.expandAll();
    std::vector<TreeItemList> calls;
    TreeItemList chosenDuringCall;
    tree.setRemover([&](const TreeItemList& items) {
        calls.push_back(items);
        // The chosen items are read inside the call: the tree keeps them only while the remover
        // runs, and the list is empty again afterwards.
        chosenDuringCall = tree.chosenItems();
    });
    const TreeItemList selected{TreeItemRef::curve(pA->nId, 0), TreeItemRef::folder(pB->nId),
                                TreeItemRef::curve(pB->nId, 1)};
    select(selected);
    sendKey(Qt::Key_Delete);
    ASSERT_EQ(calls.size(), 1u);
    // There is one call, with folder B and its child B2 both present as selected, in tree order:
    // the tree does not fold the child into the folder.
    EXPECT_EQ(calls.front(), selected);
    EXPECT_EQ(chosenDuringCall, selected);
    EXPECT_TRUE(tree.chosenItems().empty());
}

TEST_F(ProjectTreeTest, RightClickChoosesTheItemUnderTheCursorUnlessSeveralAreSelected)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(1);
    const CRecord* pC = add(1);
    tree.rebuild(true);
    TreeItemList handed;
    tree.setContextMenuHandler([&](const QPoint&, const TreeItemList& items) { handed = items; });
    const auto rightClick = [&](const QPoint& pt) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pt, tree.viewport()->mapToGlobal(pt));
        QApplication::sendEvent(tree.viewport(), &event);
    };

    // With one item selected, a right click on another item hands that other item.
    select({TreeItemRef::curve(pA->nId, 0)});
    rightClick(centreOf(TreeItemRef::curve(pB->nId, 0)));
    EXPECT_EQ(handed, (TreeItemList{TreeItemRef::curve(pB->nId, 0)}));

    // With two items selected, a right click on the unselected B hands the selection instead.
    select({TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pC->nId, 0)});
    rightClick(centreOf(TreeItemRef::curve(pB->nId, 0)));
    EXPECT_EQ(handed, (TreeItemList{TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pC->nId, 0)}));
}

TEST_F(ProjectTreeTest, AfterAClickOnEmptySpaceTheCaretLeftThereIsNoItemOfAGesture)
{
    const std::vector<TreeItemRef> refs = shownSingles(2);
    const TreeItemRef a1 = refs[0], b1 = refs[1];
    std::optional<TreeItemList> handed;
    TreeItemList toggled;
    std::vector<TreeItemList> removed;
    // handed is optional, so "no menu" (nullopt) differs from a menu opened for nothing.
    tree.setContextMenuHandler([&](const QPoint&, const TreeItemList& items) { handed = items; });
    tree.setVisibilityToggler([&](const TreeItemRef& ref) {
        toggled.push_back(ref);
        return 1;
    });
    tree.setRemover([&](const TreeItemList& items) { removed.push_back(items); });
    // The menu the helper opens is closed by treegestures::dismiss. Whether a menu opened is
    // judged by handed, not by the helper's result.
    const auto rightClickAt = [this](const QPoint& pt, Qt::KeyboardModifiers modifiers) {
        (void)treegestures::systemRightClick(tree, pt, modifiers, treegestures::dismiss);
    };
    const QPoint ptEmpty = treegestures::emptyPoint(tree);
    struct CaretGestureCase {
        const char* szName;
        bool bClearFirst; // a click on empty space follows the click on A1
        std::function<void()> gesture;
        std::optional<TreeItemList> handed; // what the context menu was opened for; none: no menu
        TreeItemList toggled;
        TreeItemList selectedAfter;
    };
    // Right clicks on empty space hand a list holding one null TreeItemRef. Right clicks on an
    // item hand and select that item.
    const CaretGestureCase cases[] = {
        {"right click on empty space", true, [&] { rightClickAt(ptEmpty, Qt::NoModifier); }, TreeItemList{TreeItemRef{}},
         {}, {}},
        {"Ctrl+right click on empty space", true, [&] { rightClickAt(ptEmpty, Qt::ControlModifier); },
         TreeItemList{TreeItemRef{}}, {}, {}},
        {"double click on empty space", true, [&] { treegestures::systemDoubleClick(tree, ptEmpty); }, std::nullopt, {}, {}},
        {"double click beside the label of B1", true, [&] { treegestures::systemDoubleClick(tree, rightOfLabel(b1)); },
         std::nullopt, {}, {}},
        {"Space selects the caret and shows or hides nothing", true, [&] { sendKey(Qt::Key_Space); }, std::nullopt, {},
         {a1}},
        {"Delete removes nothing", true, [&] { sendKey(Qt::Key_Delete); }, std::nullopt, {}, {}},
        {"right click on A1, the caret", true, [&] { rightClickAt(centreOf(a1), Qt::NoModifier); }, TreeItemList{a1}, {},
         {a1}},
        {"right click on B1", true, [&] { rightClickAt(centreOf(b1), Qt::NoModifier); }, TreeItemList{b1}, {}, {b1}},
        {"Ctrl+right click on B1", true, [&] { rightClickAt(centreOf(b1), Qt::ControlModifier); }, TreeItemList{b1}, {},
         {b1}},
        {"double click on A1", true, [&] { treegestures::systemDoubleClick(tree, centreOf(a1)); }, std::nullopt, {a1},
         {a1}},
        {"Ctrl+right click on the single selected item", false, [&] { rightClickAt(centreOf(a1), Qt::ControlModifier); },
         TreeItemList{a1}, {}, {a1}},
    };
    for (const CaretGestureCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts by clicking A1, which makes it the selection and the caret.
        treegestures::systemClick(tree, centreOf(a1));
        ASSERT_EQ(tree.selectedItemRefs(), TreeItemList{a1});
        if (c.bClearFirst) {
            // The click on empty space clears the selection but leaves A1 as the caret. Only
            // Space, and gestures aimed at A1 itself, may then select it.
            treegestures::systemClick(tree, ptEmpty);
            ASSERT_TRUE(tree.selectedItemRefs().empty());
            ASSERT_EQ(tree.caretItem(), a1);
        }
        handed.reset();
        toggled.clear();
        removed.clear();

        c.gesture();

        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(toggled, c.toggled);
        EXPECT_EQ(tree.selectedItemRefs(), c.selectedAfter);
        // No case removes anything, Delete included.
        EXPECT_TRUE(removed.empty());
    }
    // Qt keeps the keys of the last input: Ctrl must not stay held for what follows.
    treegestures::systemClick(tree, ptEmpty);
}

TEST_F(ProjectTreeTest, DragTakesTheItemUnderThePressPointOrTheWholeSelection)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(1);
    const CRecord* pC = add(1);
    tree.rebuild(true);
    const TreeItemRef a1 = TreeItemRef::curve(pA->nId, 0);
    const TreeItemRef c1 = TreeItemRef::curve(pC->nId, 0);
    const QPoint ptA = centreOf(a1);

    sendMouse(QEvent::MouseButtonPress, ptA, Qt::LeftButton, Qt::LeftButton);
    // Moving exactly kDragDistance does not start a drag; the distance must be exceeded.
    sendMouse(QEvent::MouseMove, ptA + QPoint(0, CProjectTree::kDragDistance), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tree.drags.empty());
    // Past the distance the pointer is over C, but the drag carries A, pressed.
    sendMouse(QEvent::MouseMove, centreOf(c1) + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(tree.drags.size(), 1u);
    EXPECT_EQ(tree.drags.back(), (TreeItemList{a1}));
    sendMouse(QEvent::MouseButtonRelease, centreOf(c1), Qt::LeftButton, Qt::NoButton);

    select({a1, c1});
    // Pressing an item of a two-item selection and moving 30 pixels sideways drags the whole
    // selection, in tree order.
    sendMouse(QEvent::MouseButtonPress, centreOf(c1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, centreOf(c1) + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(tree.drags.size(), 2u);
    EXPECT_EQ(tree.drags.back(), (TreeItemList{a1, c1}));
    sendMouse(QEvent::MouseButtonRelease, centreOf(c1), Qt::LeftButton, Qt::NoButton);

    EXPECT_FALSE(tree.dragText({a1}).empty());
    // A null ref has no drag text.
    EXPECT_TRUE(tree.dragText({TreeItemRef{}}).empty());
    (void)pB;
}

TEST_F(ProjectTreeTest, ACtrlClickInvertsTheItemAndACtrlDragSelectsIt)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(1);
    const CRecord* pC = add(1);
    tree.rebuild(true);
    const TreeItemRef a1 = TreeItemRef::curve(pA->nId, 0);
    const TreeItemRef b1 = TreeItemRef::curve(pB->nId, 0);
    const TreeItemRef c1 = TreeItemRef::curve(pC->nId, 0);
    const auto ctrlClick = [this](const TreeItemRef& ref) {
        sendMouse(QEvent::MouseButtonPress, centreOf(ref), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        sendMouse(QEvent::MouseButtonRelease, centreOf(ref), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    };
    select({a1, b1});

    // A Ctrl click on a selected item deselects it. On an unselected item it adds the item and
    // moves the caret there.
    ctrlClick(b1);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1}));
    ctrlClick(c1);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, c1}));
    EXPECT_EQ(tree.caretItem(), c1);

    const QPoint ptA = centreOf(a1);
    sendMouse(QEvent::MouseButtonPress, ptA, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, c1})) << "the press alone changes nothing";
    // Moving with the button down starts a drag of the selection, so the press's toggle of A never
    // happens and A stays selected after the release.
    sendMouse(QEvent::MouseMove, ptA + QPoint(30, 0), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(tree.drags.size(), 1u);
    EXPECT_EQ(tree.drags.back(), (TreeItemList{a1, c1})) << "a drag keeps the pressed item selected";
    sendMouse(QEvent::MouseButtonRelease, ptA + QPoint(30, 0), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, c1}));
}

TEST_F(ProjectTreeTest, EscapeDuringABandDeselectsTheShownItemsAndEndsTheBand)
{
    const CRecord* pA = add(1);
    const CRecord* pB = add(1);
    tree.rebuild(true);
    const TreeItemRef a1 = TreeItemRef::curve(pA->nId, 0);
    const TreeItemRef b1 = TreeItemRef::curve(pB->nId, 0);
    // Half-way across and 5 pixels above the viewport's bottom lies below the two rows, in empty
    // space where a press starts a band.
    const QPoint ptEmpty(tree.viewport()->width() / 2, tree.viewport()->height() - 5);

    sendMouse(QEvent::MouseButtonPress, ptEmpty, Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, centreOf(b1), Qt::NoButton, Qt::LeftButton);
    // Dragged up over B1 and then A1, the band selects both.
    sendMouse(QEvent::MouseMove, centreOf(a1), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(item(a1)->isSelected());
    ASSERT_TRUE(item(b1)->isSelected());

    sendKey(Qt::Key_Escape);
    EXPECT_TRUE(tree.selectedItemRefs().empty());
    // After Escape, further moves and the release must not bring the band back.
    sendMouse(QEvent::MouseMove, centreOf(b1), Qt::NoButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, centreOf(b1), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(tree.selectedItemRefs().empty()) << "the band has ended: moving on and releasing select nothing";

    sendMouse(QEvent::MouseButtonPress, centreOf(a1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, centreOf(a1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1})) << "the next click selects as before";
}

TEST_F(ProjectTreeTest, AClickElsewhereKeepsTheSelectedChildrenOfACollapsedFolder)
{
    const CRecord* pA = add(3);
    const CRecord* pB = add(1);
    tree.rebuild(true);
    const TreeItemRef a1 = TreeItemRef::curve(pA->nId, 0);
    const TreeItemRef a2 = TreeItemRef::curve(pA->nId, 1);
    const TreeItemRef b1 = TreeItemRef::curve(pB->nId, 0);
    item(TreeItemRef::folder(pA->nId))->setExpanded(true);
    select({a1, a2});
    // The folder is collapsed with A1 and A2 selected, so they stay selected but are not shown.
    item(TreeItemRef::folder(pA->nId))->setExpanded(false);

    sendMouse(QEvent::MouseButtonPress, centreOf(b1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, centreOf(b1), Qt::LeftButton, Qt::NoButton);

    // A plain click on B1 replaces the selection among shown items only; the hidden children stay
    // selected.
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, a2, b1}));
    EXPECT_EQ(tree.caretItem(), b1);
}

TEST_F(ProjectTreeTest, APressRightOfALabelStartsABandAndAClickThereClearsTheSelection)
{
    const std::vector<TreeItemRef> refs = shownSingles(3);
    const TreeItemRef a1 = refs[0], b1 = refs[1], c1 = refs[2];
    select({b1});

    // B1 was selected; a click right of A1's label, on empty space, clears it.
    sendMouse(QEvent::MouseButtonPress, rightOfLabel(a1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, rightOfLabel(a1), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(tree.selectedItemRefs().empty()) << "a click beside the label clears the selection";

    sendMouse(QEvent::MouseButtonPress, rightOfLabel(a1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, rightOfLabel(b1), Qt::NoButton, Qt::LeftButton);
    const auto* pBand = tree.viewport()->findChild<QRubberBand*>();
    ASSERT_NE(pBand, nullptr);
    EXPECT_TRUE(pBand->isVisible()) << "the band is drawn";
    // At 40 pixels below C1's row the band covers all three rows. No drag starts, because the
    // press was not on an item.
    sendMouse(QEvent::MouseMove, rightOfLabel(c1) + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tree.drags.empty()) << "no item is dragged";
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, b1, c1}));
    sendMouse(QEvent::MouseMove, rightOfLabel(b1), Qt::NoButton, Qt::LeftButton);
    // Moving back to B1 shrinks the band, and C1 leaves the selection.
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, b1})) << "rows the band leaves are deselected";
    sendMouse(QEvent::MouseButtonRelease, rightOfLabel(b1), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(pBand->isVisible());
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, b1}));
}

TEST_F(ProjectTreeTest, ABandBelowTheTreeScrollsItOneLineAtATime)
{
    (void)shownSingles(60);
    tree.verticalScrollBar()->setValue(0);
    ASSERT_GT(tree.verticalScrollBar()->maximum(), 2);
    // 10 pixels from the right edge of the top row is empty space.
    const QPoint ptEmpty(tree.viewport()->width() - 10, 5);
    // 20 pixels below the viewport's bottom.
    const QPoint ptBelow(ptEmpty.x(), tree.viewport()->height() + 20);

    sendMouse(QEvent::MouseButtonPress, ptEmpty, Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, ptBelow, Qt::NoButton, Qt::LeftButton);
    const int nAfterFirst = tree.verticalScrollBar()->value();
    sendMouse(QEvent::MouseMove, ptBelow, Qt::NoButton, Qt::LeftButton);

    // Two move events to the same point scroll twice, one singleStep each. The scrolling therefore
    // steps per event, not by how far the pointer is below the viewport.
    EXPECT_EQ(nAfterFirst, tree.verticalScrollBar()->singleStep());
    EXPECT_EQ(tree.verticalScrollBar()->value(), 2 * tree.verticalScrollBar()->singleStep());
    // selectedCount must agree with selectedItemRefs during the band.
    EXPECT_EQ(tree.selectedCount(), static_cast<int>(tree.selectedItemRefs().size()));
    EXPECT_GT(tree.selectedCount(), 2) << "the band reaches the rows scrolled into view";
    sendMouse(QEvent::MouseButtonRelease, ptBelow, Qt::LeftButton, Qt::NoButton);
}

// About sixty records, every third a folder, in a tree that shows some twenty rows, wheeled down
// four notches (twelve rows). Wherever the caret (the item with the focus outline) lay before, above
// the shown rows or below them, a press of either button, with Ctrl or Shift or neither, never
// moves the row under the pointer: the record clicked stays there for the right click or Space
// that follows. Nor does the view bring a row that the click found partly shown into view later.
TEST_F(ProjectTreeTest, AClickNeverScrollsTheRowUnderThePointer)
{
    for (int i = 0; i < 60; ++i)
        (void)add(i % 3 == 0 ? 2 : 1);
    tree.rebuild(true);
    ASSERT_EQ(tree.topLevelItemCount(), 60);
    // The scroll value counts rows: a value of 12 puts top-level item 12 at the top, so index 24
    // is the 13th row shown.
    constexpr int kWheeledRows = 12;
    constexpr int kClickedRow = kWheeledRows + 12; // the 13th row shown
    struct TreeClickScrollCase {
        const char* szName;
        int nCaretRow; // the top-level row that holds the caret before the click
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    };
    const TreeClickScrollCase cases[] = {
        {"caret above, left click", 0, Qt::LeftButton, Qt::NoModifier},
        {"caret above, right click", 0, Qt::RightButton, Qt::NoModifier},
        {"caret above, Ctrl+click", 0, Qt::LeftButton, Qt::ControlModifier},
        {"caret above, Shift+click", 0, Qt::LeftButton, Qt::ShiftModifier},
        {"caret above, Ctrl+right click", 0, Qt::RightButton, Qt::ControlModifier},
        {"caret above, Shift+right click", 0, Qt::RightButton, Qt::ShiftModifier},
        {"caret below, left click", 59, Qt::LeftButton, Qt::NoModifier},
        {"caret below, right click", 59, Qt::RightButton, Qt::NoModifier},
        {"caret below, Ctrl+click", 59, Qt::LeftButton, Qt::ControlModifier},
        {"caret below, Shift+click", 59, Qt::LeftButton, Qt::ShiftModifier},
        {"caret below, Ctrl+right click", 59, Qt::RightButton, Qt::ControlModifier},
        {"caret on the clicked row", kClickedRow, Qt::LeftButton, Qt::NoModifier},
    };
    QScrollBar& scroll = *tree.verticalScrollBar();
    for (const TreeClickScrollCase& c : cases) {
        SCOPED_TRACE(c.szName);
        tree.clearSelection();
        // NoUpdate moves the caret without changing the selection. It places the caret above the
        // view (row 0), below it (row 59) or on the clicked row.
        tree.setCurrentItem(tree.topLevelItem(c.nCaretRow), 0, QItemSelectionModel::NoUpdate);
        scroll.setValue(kWheeledRows);
        ASSERT_EQ(scroll.value(), kWheeledRows);
        QTreeWidgetItem* pClicked = tree.topLevelItem(kClickedRow);
        const QPoint pt = centreOf(tree.refOf(pClicked));
        ASSERT_EQ(tree.itemAt(pt), pClicked);

        // The click goes through the window via QTest, as a user's would, rather than straight to
        // the viewport.
        QTest::mouseClick(treegestures::windowOf(tree), c.button, c.modifiers, treegestures::windowPoint(tree, pt));

        EXPECT_EQ(scroll.value(), kWheeledRows);
        // Both the scroll value and the item under the same point must be unchanged.
        EXPECT_EQ(tree.itemAt(pt), pClicked) << "the row under the pointer moved";
    }

    // A click on the last row shown, which the viewport cuts off: it stays where it was, also
    // once the time for a double click has passed.
    const int nRowHeight = tree.visualItemRect(tree.topLevelItem(0)).height();
    ASSERT_GT(nRowHeight, 1);
    // Worked example: with 20-pixel rows and a 376-pixel viewport, 376 % 20 = 16, so nCutBy = 10 -
    // 16 = -6. The viewport becomes 370 pixels, and its last row is cut at half its height.
    const int nCutBy = nRowHeight / 2 - tree.viewport()->height() % nRowHeight;
    tree.resize(tree.width(), tree.height() + nCutBy);
    // qWaitFor lets the resize take effect and confirms the half-row cut.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.viewport()->height() % nRowHeight == nRowHeight / 2; }));
    scroll.setValue(kWheeledRows);
    const QRect rcViewport = tree.viewport()->rect();
    QTreeWidgetItem* pCut = tree.itemAt(QPoint(5, rcViewport.bottom()));
    ASSERT_NE(pCut, nullptr);
    const QRect rcCut = tree.visualItemRect(pCut);
    ASSERT_GT(rcCut.bottom(), rcViewport.bottom()) << "the tree's height cuts no row";
    // The click lands between the cut row's top and the viewport's bottom, on the row's visible
    // part.
    const QPoint ptCut(centreOf(tree.refOf(pCut)).x(), (rcCut.top() + rcViewport.bottom()) / 2);
    QTest::mouseClick(treegestures::windowOf(tree), Qt::LeftButton, Qt::NoModifier,
                      treegestures::windowPoint(tree, ptCut));
    ASSERT_EQ(tree.caretItem(), tree.refOf(pCut));
    // Waits past the double-click interval, so a scroll scheduled after the click would have
    // happened before the check.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(scroll.value(), kWheeledRows);
    EXPECT_EQ(tree.itemAt(ptCut), pCut);
}

TEST_F(ProjectTreeTest, ArrowKeysSelectAmongTheShownItemsOnly)
{
    // The folder comes first, so its second curve sorts before A1 in every selection list.
    const CRecord* pFolder = add(2);
    const std::vector<TreeItemRef> refs = shownSingles(4);
    const TreeItemRef hidden = TreeItemRef::curve(pFolder->nId, 1);
    const TreeItemRef a1 = refs[0], b1 = refs[1], c1 = refs[2], d1 = refs[3];
    item(TreeItemRef::folder(pFolder->nId))->setExpanded(true);
    select({hidden, b1});
    item(TreeItemRef::folder(pFolder->nId))->setExpanded(false);
    // Puts the caret on B1 without touching the selection.
    tree.setCurrentItem(item(b1), 0, QItemSelectionModel::NoUpdate);

    // A plain Down moves the caret and the shown selection from B1 to C1 and makes C1 the anchor.
    sendKey(Qt::Key_Down);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{hidden, c1})) << "the collapsed folder's curve stays";
    EXPECT_EQ(tree.caretItem(), c1);

    // Shift+Down from the anchor: exactly the shown items between it and the new caret.
    sendKey(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{hidden, c1, d1}));
    // Two Shift+Up presses from D1 bring the caret to B1. The range becomes B1 to C1, with the
    // anchor still C1.
    sendKey(Qt::Key_Up, Qt::ShiftModifier);
    sendKey(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{hidden, b1, c1}));
    EXPECT_EQ(tree.caretItem(), b1);

    // Ctrl moves the caret alone.
    sendKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(tree.caretItem(), a1);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{hidden, b1, c1}));
}

TEST_F(ProjectTreeTest, ABandWithCtrlInvertsTheSelectedRowsItCovers)
{
    const std::vector<TreeItemRef> refs = shownSingles(3);
    const TreeItemRef a1 = refs[0], b1 = refs[1], c1 = refs[2];
    select({a1, c1});

    sendMouse(QEvent::MouseButtonPress, rightOfLabel(a1), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    // With Ctrl, the band flips each row it covers: A1 was selected and leaves, B1 joins, and C1,
    // outside the band, stays.
    sendMouse(QEvent::MouseMove, rightOfLabel(b1), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{b1, c1}));
    sendMouse(QEvent::MouseButtonRelease, rightOfLabel(b1), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{b1, c1}));
}

TEST_F(ProjectTreeTest, AShiftClickRangesFromTheAnchorOrTheCaretOrToTheLastItem)
{
    const std::vector<TreeItemRef> refs = shownSingles(4);
    const TreeItemRef a1 = refs[0], b1 = refs[1], c1 = refs[2], d1 = refs[3];
    const auto click = [this](const TreeItemRef& ref, Qt::KeyboardModifiers modifiers) {
        sendMouse(QEvent::MouseButtonPress, centreOf(ref), Qt::LeftButton, Qt::LeftButton, modifiers);
        sendMouse(QEvent::MouseButtonRelease, centreOf(ref), Qt::LeftButton, Qt::NoButton, modifiers);
    };

    // Neither anchor nor caret: from the clicked item to the last one.
    tree.setCurrentItem(nullptr);
    tree.clearSelection();
    // A Shift click on B1 with no caret selects B1 to D1.
    click(b1, Qt::ShiftModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{b1, c1, d1}));
    EXPECT_EQ(tree.caretItem(), b1);

    // The caret becomes the anchor and stays it for the next Shift click.
    click(c1, Qt::NoModifier);
    click(a1, Qt::ShiftModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, b1, c1}));
    // From anchor C1 again, the range C1 to D1 replaces A1 to C1.
    click(d1, Qt::ShiftModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{c1, d1}));
    EXPECT_EQ(tree.caretItem(), d1);

    // With Ctrl the range from the caret is added to the selection.
    click(a1, Qt::NoModifier);
    click(b1, Qt::ControlModifier);
    // Ctrl+Shift adds the range from caret B1 to D1 to A1, giving all four.
    click(d1, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, b1, c1, d1}));
    click(c1, Qt::ControlModifier);
    click(a1, Qt::ShiftModifier);
    EXPECT_EQ(tree.selectedItemRefs(), (TreeItemList{a1, b1, c1})) << "a Ctrl click drops the anchor: its caret is the next";
}

TEST_F(ProjectTreeTest, DroppedTextAndTheFirstDroppedFileGoToTheirHandlers)
{
    tree.rebuild(true);
    QStringList texts;
    QStringList files;
    tree.setDropHandlers([&](const QString& strText) { texts << strText; },
                         [&](const QString& strPath) { files << strPath; });

    QMimeData text;
    text.setText(QStringLiteral("<project/>"));
    sendDrop(text);
    // A text drop goes to the text handler unchanged.
    EXPECT_EQ(texts, QStringList{QStringLiteral("<project/>")});

    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/one.trp")), QUrl::fromLocalFile(QStringLiteral("/data/two.trp"))});
    urls.setText(QStringLiteral("/data/one.trp\n/data/two.trp"));
    // URLs win over the text the same drag carries: only the first file reaches the file handler,
    // and the text handler is not called again.
    sendDrop(urls);
    EXPECT_EQ(files, QStringList{QStringLiteral("/data/one.trp")});
    EXPECT_EQ(texts.size(), 1);
}

// The program only reads a dropped file or text, and a source told "move" may remove its file
// (or cut its text) once the drop is done: a file or text from another program is taken as a
// copy whatever keys are held, and refused by a source that offers no copy. The records of another copy of the program, whose
// source keeps them either way, come as a move, or as a copy with Ctrl held. Entering, moving
// over the tree and dropping get the same answer; a refused drop hands nothing on.
TEST_F(ProjectTreeTest, AFileFromAnotherProgramIsTakenAsACopyAndRecordsAsAMove)
{
    const TreeItemRef curve = TreeItemRef::curve(add(1)->nId, 0);
    tree.rebuild(true);
    QStringList handed;
    tree.setDropHandlers([&](const QString& strText) { handed << strText; },
                         [&](const QString& strPath) { handed << strPath; });
    // As file managers offer a file: its address and its path as text.
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/plant.trpx"))});
    file.setText(QStringLiteral("/data/plant.trpx"));
    // The records payload is what the tree itself offers when dragging its curve; its text carries
    // version="3".
    const std::unique_ptr<QMimeData> pRecords = tree.dragMimeData({curve});
    ASSERT_NE(pRecords, nullptr);
    const QMimeData& records = *pRecords;
    ASSERT_TRUE(records.text().contains(QStringLiteral("version=\"3\"")));
    // The same text from a text editor: the editor would cut it on a move.
    QMimeData text;
    // The text copy holds the same text but none of the other formats. The differing answers show
    // the tree tells records from text by those other formats.
    text.setText(records.text());
    constexpr Qt::DropActions kCopyOrMove = Qt::CopyAction | Qt::MoveAction;
    struct TreeDropAnswerCase {
        const char* szName;
        const QMimeData* pData;
        Qt::DropActions offered;
        Qt::KeyboardModifiers modifiers;
        Qt::DropAction expected; // IgnoreAction: refused
    };
    const TreeDropAnswerCase cases[] = {
        {"a file, copy or move offered", &file, kCopyOrMove, Qt::NoModifier, Qt::CopyAction},
        {"a file with Shift held", &file, kCopyOrMove, Qt::ShiftModifier, Qt::CopyAction},
        {"a file with Ctrl held", &file, kCopyOrMove, Qt::ControlModifier, Qt::CopyAction},
        {"a file, only a copy offered", &file, Qt::CopyAction, Qt::NoModifier, Qt::CopyAction},
        {"boundary: a file, only a move offered", &file, Qt::MoveAction, Qt::NoModifier, Qt::IgnoreAction},
        {"boundary: a file, only a move offered, Ctrl held", &file, Qt::MoveAction, Qt::ControlModifier,
         Qt::IgnoreAction},
        {"records of another copy", &records, kCopyOrMove, Qt::NoModifier, Qt::MoveAction},
        {"records of another copy with Shift held", &records, kCopyOrMove, Qt::ShiftModifier, Qt::MoveAction},
        {"records of another copy with Ctrl held", &records, kCopyOrMove, Qt::ControlModifier, Qt::CopyAction},
        {"text of another program", &text, kCopyOrMove, Qt::NoModifier, Qt::CopyAction},
        {"text of another program with Shift held", &text, kCopyOrMove, Qt::ShiftModifier, Qt::CopyAction},
        {"text of another program with Ctrl held", &text, kCopyOrMove, Qt::ControlModifier, Qt::CopyAction},
        {"boundary: text of another program, only a move offered", &text, Qt::MoveAction, Qt::NoModifier,
         Qt::IgnoreAction},
    };
    for (const TreeDropAnswerCase& c : cases) {
        SCOPED_TRACE(c.szName);
        handed.clear();

        const DropAnswers answers = dropAnswers(*c.pData, c.offered, c.modifiers);

        EXPECT_EQ(answers.enter, c.expected);
        EXPECT_EQ(answers.move, c.expected);
        EXPECT_EQ(answers.drop, c.expected);
        // A taken drop hands on its one text or path; a refused one hands on nothing.
        EXPECT_EQ(handed.size(), c.expected == Qt::IgnoreAction ? 0 : 1);
    }
}

// The context menus over a created main frame.
class TreeContextMenuTest : public ProjectTreeTest
{
protected:
    void SetUp() override
    {
        ProjectTreeTest::SetUp();
        ASSERT_TRUE(profileDir.isValid());
        // The profile store is pointed at a file in a temporary directory and the settings are
        // reset, so each test starts from fresh settings.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(profileDir.filePath(QStringLiteral("p.ini"))));
        CSettings::instance() = CSettings();
        pFrame = std::make_unique<CMainFrame>();
        // The frame is created and given the test's document before any menu is built from it.
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&doc);
    }
    void TearDown() override
    {
        // The frame is destroyed while the profile store is still installed; the store is removed
        // and the settings reset afterwards.
        pFrame.reset();
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    // The enabled state of the first item of the menu that runs nId; nullopt when it is absent.
    static std::optional<bool> enabledOf(const QMenu& menu, unsigned nId)
    {
        // Returns the first plain action whose data holds the command id, skipping submenus and
        // separators; nullopt when none matches.
        for (QAction* pAction : menu.actions())
            if (pAction->menu() == nullptr && !pAction->isSeparator() && pAction->data().toUInt() == nId)
                return pAction->isEnabled();
        return std::nullopt;
    }
    static bool hasSubmenuStartingWith(const QMenu& menu, unsigned nId)
    {
        // True when some submenu's first action runs nId. The page submenus are found this way, by
        // their first command.
        for (QAction* pAction : menu.actions())
            if (pAction->menu() != nullptr && !pAction->menu()->actions().isEmpty() &&
                pAction->menu()->actions().front()->data().toUInt() == nId)
                return true;
        return false;
    }

    QTemporaryDir profileDir;
    std::unique_ptr<CMainFrame> pFrame;
};

TEST_F(TreeContextMenuTest, SpectraMenuGreysWhatDoesNotApplyAndHasNoPageMenusWithOnePage)
{
    CRecord* pA = add(2);
    const TreeItemList two{TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pA->nId, 1)};
    // Two curves of one record, chosen for the spectra menu.
    std::unique_ptr<QMenu> pMenu(buildTreeContextMenu(*pFrame, doc.pFirstRecord, TreeMenuChoice::Spectra, two, nullptr));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->actions().front()->data().toUInt(), cmd::kShowSpectra);
    // Copy takes a single curve, so with two chosen it is greyed.
    EXPECT_EQ(enabledOf(*pMenu, cmd::kCopySpectrum), false);
    // Properties... is not greyed by the menu (the frame's own item); with several items it does
    // nothing.
    EXPECT_NE(pMenu->actions().indexOf(pFrame->action(cmd::kSpectrumProperties)), -1);
    EXPECT_EQ(enabledOf(*pMenu, cmd::kSelectShownSpectra), false);
    // With a single page, the move-to-page and copy-to-page submenus are left out.
    EXPECT_FALSE(hasSubmenuStartingWith(*pMenu, cmd::kMoveToPageFirst));
    EXPECT_FALSE(hasSubmenuStartingWith(*pMenu, cmd::kCopyToPageFirst));
    // Greyed items are copies of the frame's actions, which stay as their owners set them;
    // the other items are the frame's own.
    EXPECT_EQ(pMenu->actions().indexOf(pFrame->action(cmd::kCopySpectrum)), -1);
    EXPECT_NE(pMenu->actions().indexOf(pFrame->action(cmd::kShowSpectra)), -1);
}

TEST_F(TreeContextMenuTest, AccelerogramMenuGreysCopyAndPropertiesForSeveralItems)
{
    CRecord* pA = add(2, CRecord::kAccelerograms);
    struct AccelerogramGreyCase {
        const char* szName;
        TreeItemList chosen;
        bool bGreyed;
    };
    const AccelerogramGreyCase cases[] = {
        {"one item", {TreeItemRef::curve(pA->nId, 0)}, false},
        {"two items", {TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pA->nId, 1)}, true},
    };
    for (const AccelerogramGreyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<QMenu> pMenu(
            buildTreeContextMenu(*pFrame, doc.pFirstRecord, TreeMenuChoice::Accelerograms, c.chosen, nullptr));
        ASSERT_NE(pMenu, nullptr);
        for (unsigned nId : {cmd::kCopyAccelerogram, cmd::kAccelerogramProperties}) {
            SCOPED_TRACE(nId);
            // A greyed item is a disabled copy in place of the frame's own.
            EXPECT_EQ(pMenu->actions().indexOf(pFrame->action(nId)) == -1, c.bGreyed);
            if (c.bGreyed) {
                EXPECT_EQ(enabledOf(*pMenu, nId), false);
            }
        }
    }
}

TEST_F(TreeContextMenuTest, EmptyPageGreysDampingAndZpaAndMixedKindsGetNoMenu)
{
    std::unique_ptr<QMenu> pMenu(
        buildTreeContextMenu(*pFrame, nullptr, TreeMenuChoice::Spectra, {TreeItemRef{}}, nullptr));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(enabledOf(*pMenu, cmd::kSetDamping), false);
    EXPECT_EQ(enabledOf(*pMenu, cmd::kModifyZpa), false);
    // Mixed kinds get no menu at all.
    EXPECT_EQ(buildTreeContextMenu(*pFrame, nullptr, TreeMenuChoice::Mixed, {}, nullptr), nullptr);
}

TEST_F(TreeContextMenuTest, AccelerogramMenuKeepsThePageMenusWithTwoPages)
{
    CRecord* pA = add(1, CRecord::kAccelerograms);
    pA->pVisible[0] = 1;
    // A second page makes the page submenus appear.
    pFrame->pageList().appendNewPage(doc, nullptr);
    // The record stayed with the first page; put one on the new page.
    CRecord* pB = add(1, CRecord::kAccelerograms);
    pB->pVisible[0] = 1;
    std::unique_ptr<QMenu> pMenu(buildTreeContextMenu(*pFrame, doc.pFirstRecord, TreeMenuChoice::Accelerograms,
                                                      {TreeItemRef::curve(pB->nId, 0)}, nullptr));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->actions().front()->data().toUInt(), cmd::kShowAccelerograms);
    EXPECT_TRUE(hasSubmenuStartingWith(*pMenu, cmd::kMoveToPageFirst));
    EXPECT_TRUE(hasSubmenuStartingWith(*pMenu, cmd::kCopyToPageFirst));
    // One chosen curve: Copy is the frame's own item, not greyed by the menu.
    EXPECT_NE(pMenu->actions().indexOf(pFrame->action(cmd::kCopyAccelerogram)), -1);
}

// Every command a menu offers, its submenus' included.
std::set<unsigned> commandsOfMenu(const QMenu& menu)
{
    std::set<unsigned> ids;
    for (const QAction* pAction : menu.actions()) {
        // A submenu adds the commands of its actions, recursively, rather than an id of its own.
        if (pAction->menu() != nullptr) {
            const std::set<unsigned> sub = commandsOfMenu(*pAction->menu());
            ids.insert(sub.begin(), sub.end());
        } else if (!pAction->isSeparator()) {
            ids.insert(pAction->data().toUInt());
        }
    }
    return ids;
}

// A right click on a folder opens the menu of the records it holds, and a folder chosen beside
// curves counts as curves of its records' kind.
TEST_F(TreeContextMenuTest, AFolderGetsTheMenuOfTheKindOfRecordsItHolds)
{
    testsupport::ScriptedImportQuestions questions;
    // Installs the tree on the frame; OnAllUpdate then fills it from the document.
    CProjectTree* pTree = installProjectTree(*pFrame, doc, questions);
    ASSERT_NE(pTree, nullptr);
    const CRecord* pAccelFolder = add(2, CRecord::kAccelerograms);
    const CRecord* pSpectraFolder = add(2);
    const CRecord* pAccel = add(1, CRecord::kAccelerograms);
    const CRecord* pSpectrum = add(1);
    ASSERT_TRUE(pFrame->OnAllUpdate(1));
    const TreeItemRef accelFolder = TreeItemRef::folder(pAccelFolder->nId);
    const TreeItemRef spectraFolder = TreeItemRef::folder(pSpectraFolder->nId);
    const TreeItemRef accel = TreeItemRef::curve(pAccel->nId, 0);
    const TreeItemRef spectrum = TreeItemRef::curve(pSpectrum->nId, 0);

    enum class FolderMenu { Spectra, Accelerograms, Warning };
    struct FolderMenuCase {
        const char* szName;
        TreeItemList chosen; // clicked in order, the last one right-clicked
        FolderMenu expected;
    };
    const FolderMenuCase cases[] = {
        {"folder of accelerograms", {accelFolder}, FolderMenu::Accelerograms},
        {"folder of spectra", {spectraFolder}, FolderMenu::Spectra},
        {"folder of accelerograms beside an accelerogram", {accel, accelFolder}, FolderMenu::Accelerograms},
        {"folder of spectra beside a spectrum", {spectrum, spectraFolder}, FolderMenu::Spectra},
        {"folder of accelerograms beside a spectrum", {spectrum, accelFolder}, FolderMenu::Warning},
        {"folder of spectra beside an accelerogram", {accel, spectraFolder}, FolderMenu::Warning},
        {"folders of both kinds", {spectraFolder, accelFolder}, FolderMenu::Warning},
    };
    const std::set<unsigned> accelerogramCommands{cmd::kShowAccelerograms, cmd::kCalculateSpectrum,
                                                  cmd::kExportKelvarTh, cmd::kExportTimeAcceleration};
    const std::set<unsigned> spectraCommands{cmd::kShowSpectra,     cmd::kSetDamping,    cmd::kModifyZpa,
                                             cmd::kExportKelvarDat, cmd::kExportVarnikM, cmd::kExportSolvia};
    for (const FolderMenuCase& c : cases) {
        SCOPED_TRACE(c.szName);
        pTree->clearSelection();
        for (const TreeItemRef& ref : c.chosen)
            treegestures::click(*pTree, ref, ref == c.chosen.front() ? Qt::NoModifier : Qt::ControlModifier);
        ASSERT_EQ(pTree->selectedItemRefs().size(), c.chosen.size());
        QStringList warnings;
        // Message boxes shown during the right click are collected instead of waiting for the
        // user.
        ModalAnswerer answerer([&warnings](QDialog& dialog) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
                warnings << pBox->text();
        });
        std::set<unsigned> offered;

        const bool bOpened = treegestures::rightClick(*pTree, c.chosen.back(), [&offered](QMenu& menu) {
            offered = commandsOfMenu(menu);
            treegestures::dismiss(menu);
        });

        if (c.expected == FolderMenu::Warning) {
            EXPECT_FALSE(bOpened);
            // Mixed kinds open no menu and show exactly one message, compared with the resource
            // string as loaded.
            EXPECT_EQ(warnings, QStringList{loadString(61316)});
            continue;
        }
        ASSERT_TRUE(bOpened);
        EXPECT_TRUE(warnings.isEmpty());
        const bool bAccelerograms = c.expected == FolderMenu::Accelerograms;
        // Each command belongs to only one kind's menu: present for accelerograms and absent for
        // spectra, or the other way round.
        for (unsigned nId : accelerogramCommands) {
            SCOPED_TRACE(nId);
            EXPECT_EQ(offered.count(nId) == 1, bAccelerograms);
        }
        for (unsigned nId : spectraCommands) {
            SCOPED_TRACE(nId);
            EXPECT_EQ(offered.count(nId) == 1, !bAccelerograms);
        }
    }
}

TEST_F(TreeContextMenuTest, InstalledTreeFollowsTheFrameRenamesAndImportsDropsAfterTheDropReturns)
{
    // Nothing in this test should ask a question or show a message.
    testsupport::ScriptedImportQuestions questions;
    CProjectTree* pTree = installProjectTree(*pFrame, doc, questions);
    ASSERT_NE(pTree, nullptr);
    // The installed tree is the one the frame reports and the content of its project tree bar.
    EXPECT_EQ(projectTreeOf(*pFrame), pTree);
    EXPECT_EQ(pFrame->projectTreeBar()->content(), pTree);
    EXPECT_TRUE(pTree->isShowingPlaceholder());

    CRecord* pA = add(1);
    pA->pQuantity[0] = 0;
    pA->ppX[0] = {1.0f, 2.0f};
    pA->ppY[0] = {0.5f, 0.25f};
    // OnAllUpdate refills the tree from the document, giving one item for the record.
    ASSERT_TRUE(pFrame->OnAllUpdate(1));
    ASSERT_EQ(pTree->topLevelItemCount(), 1);

    // Renaming goes to the document.
    pTree->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(pTree->beginRename());
    // The typed name reaches the record's curve and marks the document modified.
    pTree->finishRename(QStringLiteral("renamed"));
    EXPECT_EQ(pA->curveName(0), QStringLiteral("renamed"));
    EXPECT_TRUE(doc.IsModified());

    // A dropped drag text is imported once the drop has returned, as a record of its own.
    const QString strText =
        QString::fromStdString(buildDragText(doc.pFirstRecord, {{CurveRef{pA->nId, 0}, std::nullopt}}));
    QMimeData mime;
    mime.setText(strText);
    dropOn(*pTree, mime);
    // Right after the drop, nothing has been imported yet.
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    // Running the event loop lets the deferred import append the record, waiting up to ten
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return doc.pFirstRecord->pNext != nullptr; }, 10000));
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(questions.messages.empty());
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    // The import names the copy "renamed(1)", beside the existing "renamed".
    EXPECT_EQ(doc.pFirstRecord->pNext->curveName(0), QStringLiteral("renamed(1)"));

    // A dropped file is opened as a project.
    QStringList opened;
    // The document's openProject hook records paths instead of opening files.
    doc.hooks.openProject = [&](const QString& strPath) { opened << strPath; };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/one.trp")), QUrl::fromLocalFile(QStringLiteral("/data/two.trp"))});
    dropOn(*pTree, files);
    EXPECT_TRUE(opened.isEmpty()) << "opened once the drop has returned";
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 10000));
    // Only the first of the two dropped files is opened.
    EXPECT_EQ(opened, QStringList{QStringLiteral("/data/one.trp")});
}

} // namespace
