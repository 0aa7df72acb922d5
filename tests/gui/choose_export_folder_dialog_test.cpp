#include "dialogs/choose_export_folder_dialog.h"

#include "core/string_resources.h"
#include "ui/block_crumb_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

inline namespace choose_export_folder_dialog_test {

class ChooseExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nLanguage = interfaceLanguage();
        setInterfaceLanguage(kLanguageEnglish);
        ASSERT_TRUE(dir.isValid());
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

    EXPECT_TRUE(dialog.onNewFolder());
    EXPECT_TRUE(QDir(strRoot + QStringLiteral("/out/New folder")).exists());
    EXPECT_EQ(dialog.selectedFolder(), strRoot + QStringLiteral("/out/New folder"));
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out")));
    EXPECT_FALSE(dialog.onNewFolder()) << "\"New folder\" exists already";

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenFolder(), strRoot + QStringLiteral("/out"));
}

TEST_F(ChooseExportFolderTest, ANewFolderNamedInTheTreeIsShownInTheBarUnderItsName)
{
    CChooseExportFolder dialog(kExportKindDat, {QStringLiteral("a")});
    dialog.show();
    ASSERT_TRUE(dialog.selectFolder(strRoot + QStringLiteral("/out")));
    ASSERT_TRUE(dialog.onNewFolder());
    QLineEdit* pEditor = nullptr;
    for (QLineEdit* pEdit : dialog.findChildren<QLineEdit*>())
        if (pEdit->isVisible() && qobject_cast<QTreeView*>(pEdit->parentWidget()->parentWidget()) != nullptr)
            pEditor = pEdit;
    ASSERT_NE(pEditor, nullptr) << "the new folder's name is being edited in the tree";
    EXPECT_EQ(pEditor->text(), QStringLiteral("New folder"));

    pEditor->setText(QStringLiteral("sub dir"));
    QTest::keyClick(pEditor, Qt::Key_Return);
    // The editor hands its text over once the key has been handled.
    QCoreApplication::processEvents();

    const QString strNew = strRoot + QStringLiteral("/out/sub dir");
    ASSERT_TRUE(QDir(strNew).exists());
    EXPECT_FALSE(QDir(strRoot + QStringLiteral("/out/New folder")).exists());
    EXPECT_EQ(dialog.selectedFolder(), strNew);
    const CBlockCrumbBar* pBar = dialog.crumbBar();
    EXPECT_EQ(pBar->strPath, strNew);
    ASSERT_GE(pBar->itemCount(), 1);
    EXPECT_EQ(pBar->item(pBar->itemCount() - 1).strText, QStringLiteral("sub dir"));
    dialog.accept();
    EXPECT_EQ(dialog.chosenFolder(), strNew);
}
