/*
 * Checks CChooseExportFolder inside a temporary tree made of out/x. The checks cover the file list
 * and caption for each export kind, and choosing folders by path, typed path or crumb click. They
 * also cover making and renaming a new folder in the tree, and keeping that folder selected when
 * QFileSystemModel's background listing drops its row and lists it again. The fixture switches the
 * interface to English and restores the earlier language on teardown. The helpers read the
 * dialog's tree model, its open name editor and whether a folder has a row yet.
 */
#include "dialogs/choose_export_folder_dialog.h"

#include "core/string_resources.h"
#include "ui/block_crumb_bar.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>

#include <gtest/gtest.h>

// A named inline namespace keeps the helpers usable in the tests below without qualifying their
// names.
inline namespace choose_export_folder_dialog_test {

// What the folder model lists in the background may take a while on a loaded machine; a
// passing test waits only as long as the listing takes.
constexpr int kExportFolderListingMs = 30000;

QFileSystemModel& folderModelOf(const CChooseExportFolder& dialog)
{
    // This reaches the model behind the dialog's folder tree as a QFileSystemModel.
    return *qobject_cast<QFileSystemModel*>(dialog.folderTree()->model());
}

// The editor open on a folder's name in the tree, or none.
QLineEdit* folderNameEditorOf(const CChooseExportFolder& dialog)
{
    // The tree opens its name editor as a QLineEdit inside its viewport, and only a visible one
    // counts as open.
    for (QLineEdit* pEdit : dialog.folderTree()->viewport()->findChildren<QLineEdit*>())
        if (pEdit->isVisible())
            return pEdit;
    return nullptr;
}

// Whether the tree has a row for strFolder.
bool isFolderListed(const QFileSystemModel& model, const QString& strFolder)
{
    // The parent is looked up by path and its rows are scanned by file name. The rows reflect only
    // what the model has listed so far, so the result is false while a listing is still pending.
    const QFileInfo info(strFolder);
    const QModelIndex parent = model.index(info.path());
    for (int nRow = 0; nRow < model.rowCount(parent); ++nRow)
        if (model.fileName(model.index(nRow, 0, parent)) == info.fileName())
            return true;
    return false;
}

class ChooseExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nLanguage = interfaceLanguage();
        setInterfaceLanguage(kLanguageEnglish);
        ASSERT_TRUE(dir.isValid());
        // canonicalPath resolves links in the temporary path, so strings built from strRoot can be
        // compared with the folders the dialog reports.
        strRoot = QDir(dir.path()).canonicalPath();
        ASSERT_TRUE(QDir(strRoot).mkpath(QStringLiteral("out/x")));
    }
    void TearDown() override { setInterfaceLanguage(nLanguage); }

    QTemporaryDir dir;
    QString strRoot;
    int nLanguage = kLanguageRussian;
};

} // namespace

TEST_F(ChooseExportFolderTest, ListsTheFilesAsTheExportNamesThemUnderItsCaption)
{
    // Each file is listed under the export's extension for its kind, ".TRP-POS" for Solvia and
    // ".TH" for accelerograms, and the kind also sets the caption.
    CChooseExportFolder solvia(kExportKindSolvia, {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_EQ(solvia.fileList()->count(), 2);
    EXPECT_EQ(solvia.fileList()->item(1)->text(), QStringLiteral("b.TRP-POS"));
    EXPECT_EQ(solvia.windowTitle(), QStringLiteral("Select folder to export spectra..."));

    CChooseExportFolder accel(kExportKindAccelTh, {QStringLiteral("a")});
    EXPECT_EQ(accel.fileList()->item(0)->text(), QStringLiteral("a.TH"));
    EXPECT_EQ(accel.windowTitle(), QStringLiteral("Select folder to export accelerograms..."));
}

TEST_F(ChooseExportFolderTest, SelectingAFolderShowsItsPathInTheBar)
{
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out")));

    EXPECT_EQ(dialog.selectedFolder(), strRoot + QStringLiteral("/out"));
    const CBlockCrumbBar* pBar = dialog.crumbBar();
    ASSERT_GE(pBar->itemCount(), 2);
    // The first block is the root "/" and the last is the selected folder's name. Selecting a
    // folder that does not exist returns false.
    EXPECT_EQ(pBar->item(0).strText, QStringLiteral("/"));
    EXPECT_EQ(pBar->item(pBar->itemCount() - 1).strText, QStringLiteral("out"));
    EXPECT_FALSE(dialog.selectFolder(strRoot + QStringLiteral("/missing")));
}

TEST_F(ChooseExportFolderTest, ATypedPathWithBackslashesSelectsTheFolder)
{
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    ASSERT_TRUE(dialog.selectFolder(strRoot));

    QString strTyped = strRoot + QStringLiteral("/out/x");
    strTyped.replace(u'/', u'\\');
    // Backslashes typed in the bar are taken as separators, so the path selects out/x and the bar
    // shows it with slashes.
    dialog.onCrumbPathEntered(strTyped);
    EXPECT_EQ(dialog.selectedFolder(), strRoot + QStringLiteral("/out/x"));
    EXPECT_EQ(dialog.crumbBar()->strPath, strRoot + QStringLiteral("/out/x"));

    dialog.onCrumbPathEntered(strRoot + QStringLiteral("/nowhere"));
    EXPECT_EQ(dialog.selectedFolder(), strRoot + QStringLiteral("/out/x")) << "a path that leads nowhere changes nothing";
    EXPECT_EQ(dialog.crumbBar()->strPath, strRoot + QStringLiteral("/out/x"));
}

TEST_F(ChooseExportFolderTest, AClickOnABlockLeftOfItsTriangleSelectsThatFolder)
{
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    dialog.show();
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out/x")));
    CBlockCrumbBar* pBar = dialog.crumbBar();
    (void)pBar->grab(); // draws the blocks, which places them
    CrumbNotification notification;
    notification.nCode = CRUMBN_LCLICK;
    // With out/x selected, the block before the last one is "out". The point one pixel inside its
    // top-left corner lies to the left of its triangle.
    notification.nItem = pBar->itemCount() - 2;
    ASSERT_GE(notification.nItem, 0);
    notification.strPath = pBar->itemPath(notification.nItem);
    ASSERT_TRUE(pBar->item(notification.nItem).rcItem.isValid()) << "the block is drawn";
    notification.pt = pBar->item(notification.nItem).rcItem.topLeft() + QPoint(1, 1);

    dialog.onCrumbClick(notification);

    EXPECT_EQ(dialog.selectedFolder(), strRoot + QStringLiteral("/out"));
}

TEST_F(ChooseExportFolderTest, NewFolderIsMadeOnceAndOkGivesTheSelectedFolder)
{
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out")));

    // The folder "New folder" is made under the selected folder and then selected. Making it a
    // second time under the same parent fails because the name is taken.
    EXPECT_TRUE(dialog.onNewFolder());
    EXPECT_TRUE(QDir(strRoot + QStringLiteral("/out/New folder")).exists());
    EXPECT_EQ(dialog.selectedFolder(), strRoot + QStringLiteral("/out/New folder"));
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out")));
    EXPECT_FALSE(dialog.onNewFolder()) << "\"New folder\" exists already";

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After accept, chosenFolder gives the folder selected at that moment.
    EXPECT_EQ(dialog.chosenFolder(), strRoot + QStringLiteral("/out"));
}

TEST_F(ChooseExportFolderTest, ANewFolderNamedInTheTreeIsShownInTheBarUnderItsName)
{
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    dialog.show();
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out")));
    ASSERT_TRUE(dialog.onNewFolder());
    QLineEdit* pEditor = nullptr;
    // The tree's editor sits in the viewport, whose parent is the QTreeView, so the grandparent
    // picks out the tree's editor among the dialog's line edits.
    for (QLineEdit* pEdit : dialog.findChildren<QLineEdit*>())
        if (pEdit->isVisible() && qobject_cast<QTreeView*>(pEdit->parentWidget()->parentWidget()) != nullptr)
            pEditor = pEdit;
    ASSERT_NE(pEditor, nullptr) << "the new folder's name is being edited in the tree";
    EXPECT_EQ(pEditor->text(), QStringLiteral("New folder"));

    pEditor->setText(QStringLiteral("sub dir"));
    QTest::keyClick(pEditor, Qt::Key_Return);

    const QString strNew = strRoot + QStringLiteral("/out/sub dir");
    // Return commits the rename, but the dialog follows the new name only after the model lists
    // it, so the test waits for the selection to change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.selectedFolder() == strNew; }, kExportFolderListingMs))
        << dialog.selectedFolder().toStdString();
    EXPECT_TRUE(QDir(strNew).exists());
    EXPECT_FALSE(QDir(strRoot + QStringLiteral("/out/New folder")).exists());
    const CBlockCrumbBar* pBar = dialog.crumbBar();
    EXPECT_EQ(pBar->strPath, strNew);
    ASSERT_GE(pBar->itemCount(), 1);
    EXPECT_EQ(pBar->item(pBar->itemCount() - 1).strText, QStringLiteral("sub dir"));
    dialog.accept();
    EXPECT_EQ(dialog.chosenFolder(), strNew);
}

// The model's background listing of a folder can take away the row of the folder being named
// and list it again, a moment after "New folder" or after the rename: the dialog keeps that
// folder selected, its editor open with what was typed, and exports into it under the name the
// rename gave it. ListingRace plays one such listing on strFolder (the folder being named,
// under its name at that moment).
struct NamingRaceCase {
    const char* szName;
    const char* szTyped;
    Qt::Key endKey;
    bool bListingWhileTyping; // else after the end key
    const char* szNamedAfter; // the folder's name after the end key
};

using ListingRace = std::function<void(CChooseExportFolder& dialog, const QString& strFolder)>;

void nameNewFolderAcrossAListing(const QString& strParent, const NamingRaceCase& c, const ListingRace& race)
{
    // The sibling "x" gives the case that types a name already in use. It is also counted in the
    // final check, which expects two folders.
    ASSERT_TRUE(QDir(strParent).mkpath(QStringLiteral("x")));
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    dialog.show();
    ASSERT_TRUE(dialog.selectFolder(strParent));
    ASSERT_TRUE(dialog.onNewFolder());
    const QString strMade = strParent + QStringLiteral("/New folder");
    QLineEdit* pEditor = folderNameEditorOf(dialog);
    ASSERT_NE(pEditor, nullptr);
    // Selecting all makes the typing replace "New folder". For an empty name, Backspace deletes
    // the selection and leaves the field empty.
    pEditor->selectAll();
    if (*c.szTyped == '\0')
        QTest::keyClick(pEditor, Qt::Key_Backspace);
    else
        QTest::keyClicks(pEditor, QString::fromUtf8(c.szTyped));

    if (c.bListingWhileTyping) {
        race(dialog, strMade);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The editor is looked up again because, once the row is listed anew, the open
                // editor can be another widget.
                pEditor = folderNameEditorOf(dialog);
                return dialog.selectedFolder() == strMade && pEditor != nullptr;
            },
            kExportFolderListingMs))
            << "selected: " << dialog.selectedFolder().toStdString();
        EXPECT_EQ(pEditor->text(), QString::fromUtf8(c.szTyped)) << "the name typed before the listing";
    }
    QTest::keyClick(pEditor, c.endKey);
    const QString strNamed = strParent + u'/' + QString::fromUtf8(c.szNamedAfter);
    // When the listing comes after the end key, the race waits for the folder's final name, so it
    // runs against that name.
    if (!c.bListingWhileTyping) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.selectedFolder() == strNamed; }, kExportFolderListingMs))
            << "selected: " << dialog.selectedFolder().toStdString();
        race(dialog, strNamed);
    }

    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.selectedFolder() == strNamed; }, kExportFolderListingMs))
        << "selected: " << dialog.selectedFolder().toStdString();
    EXPECT_EQ(dialog.crumbBar()->strPath, strNamed);
    EXPECT_TRUE(QDir(strNamed).exists());
    EXPECT_TRUE(QDir(strParent + QStringLiteral("/x")).exists());
    // Exactly two folders mean the rename moved "New folder" and did not add a second folder
    // beside it.
    EXPECT_EQ(QDir(strParent).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2) << "x and the named folder";
    dialog.accept();
    EXPECT_EQ(dialog.chosenFolder(), strNamed);
}

TEST_F(ChooseExportFolderTest, ANewFolderStaysSelectedWhileItsRowIsListedAgain)
{
    const NamingRaceCase cases[] = {
        {"listed again while its name is typed", "sub dir", Qt::Key_Return, true, "sub dir"},
        {"listed again after the rename", "sub dir", Qt::Key_Return, false, "sub dir"},
        {"Escape keeps the made name", "sub dir", Qt::Key_Escape, false, "New folder"},
        {"an empty name is no rename", "", Qt::Key_Return, false, "New folder"},
        {"the name of a folder there is no rename", "x", Qt::Key_Return, false, "New folder"},
    };
    // The folder is taken off the disk until its row has left the tree, then put back: the
    // listings of its parent drop the row and list it anew.
    int nParked = 0;
    const ListingRace awayAndBack = [&](CChooseExportFolder& dialog, const QString& strFolder) {
        const QFileSystemModel& model = folderModelOf(dialog);
        // Each park gets a new numbered name directly under strRoot, outside the parent that is
        // being listed.
        const QString strParked = strRoot + QStringLiteral("/parked") + QString::number(++nParked);
        ASSERT_TRUE(QDir().rename(strFolder, strParked));
        // Waiting until the row has gone before renaming back makes the model really drop the row
        // and list it anew.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isFolderListed(model, strFolder); }, kExportFolderListingMs));
        ASSERT_TRUE(QDir().rename(strParked, strFolder));
        ASSERT_TRUE(QTest::qWaitFor([&] { return isFolderListed(model, strFolder); }, kExportFolderListingMs));
    };
    int nCase = 0;
    for (const NamingRaceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case works in its own numbered parent, so the folders made by earlier cases do not
        // change its count.
        nameNewFolderAcrossAListing(strRoot + QStringLiteral("/away") + QString::number(++nCase), c, awayAndBack);
    }
}

TEST_F(ChooseExportFolderTest, ANewFolderStaysSelectedWhenAListingOlderThanItsNameArrives)
{
    CChooseExportFolder probe(kExportKindDat, {});
    // The slot through which the model takes a listing from its listing thread.
    const char* szListingSlot = "_q_directoryChanged(QString,QStringList)";
    // The probe dialog is only a way to reach the model's meta-object. If that slot is missing,
    // the listing cannot be played this way and the test is skipped.
    if (folderModelOf(probe).metaObject()->indexOfMethod(szListingSlot) < 0)
        GTEST_SKIP() << "this Qt hands its folder listings to the model another way";

    const NamingRaceCase cases[] = {
        {"a listing read before the folder was made, while its name is typed", "sub dir", Qt::Key_Return, true, "sub dir"},
        {"a listing read before the rename, after it", "sub dir", Qt::Key_Return, false, "sub dir"},
    };
    // The listing names what its parent held before the folder had its present name: the
    // model drops the folder's row while the folder is on the disk.
    const ListingRace olderListing = [](CChooseExportFolder& dialog, const QString& strFolder) {
        // The list gives the parent as it was before the folder took its present name. "x" is
        // always there. "New folder" is there when the folder now has another name, because before
        // the rename the parent held "New folder" and not the folder's present name.
        QStringList names {QStringLiteral("x")};
        if (!strFolder.endsWith(QStringLiteral("/New folder")))
            names << QStringLiteral("New folder");
        QFileSystemModel& model = folderModelOf(dialog);
        // A direct connection makes the model apply the listing before invokeMethod returns, so
        // the row is already gone at the check below.
        ASSERT_TRUE(QMetaObject::invokeMethod(&model, "_q_directoryChanged", Qt::DirectConnection,
                                              Q_ARG(QString, QFileInfo(strFolder).path()), Q_ARG(QStringList, names)));
        EXPECT_FALSE(isFolderListed(model, strFolder)) << "the listing took the row";
    };
    int nCase = 0;
    for (const NamingRaceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        nameNewFolderAcrossAListing(strRoot + QStringLiteral("/older") + QString::number(++nCase), c, olderListing);
    }
}
