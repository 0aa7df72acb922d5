/*
 * Exercises the backup restore form over a backup store shared by simulated copies of the program.
 * Each copy is a CBackupManager with its own process stamp, and the isAlive callback treats a pid
 * as running only while it is in the fixture's running set. SetUp has three copies write a backup
 * and then leave that set, so they count as crashed; a fourth copy, pid 3001, loads the store and
 * shows their backups as orphans. Tests choose rows with real mouse clicks, call OnOpen and
 * OnRemove or press the buttons, and then check the list, the buttons, the files on disk, the
 * document, and what a reload of the store still offers. Messages go to ScriptedQuestions through
 * doc.pQuestions.
 */
#include "dialogs/backup_restore_form.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/document_services.h"
#include "mouse_input.h"

#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Three copies of the program crashed, each leaving the backup of its project; the form runs in
// a fourth copy on the same store.
class BackupRestoreFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every backup and project file lives in this temporary folder, so it must exist.
        ASSERT_TRUE(folder.isValid());
        setInterfaceLanguage(kLanguageEnglish);
        // Pids 2001 to 2003 write backups of projects p0.trp to p2.trp, in that order.
        for (int i = 0; i < 3; ++i)
            backups.push_back(crashedCopyWithBackup(ProcessStamp{2001 + i, 10}, QStringLiteral("p%1.trp").arg(i)));
        // The running copy whose store the form shows; its pid stays in the running set.
        store = copyOf(ProcessStamp{3001, 30});
        // load reads the backups in the folder; the ones from ended pids become the orphans the
        // form offers.
        ASSERT_TRUE(store->load());
        // Messages the form shows are recorded in questions.messages (see the failed-restore
        // test).
        doc.pQuestions = &questions;
    }

    // Adds the pid to the running set before building the manager, so the copy counts as alive
    // from the start. Every copy uses the same "store" subfolder.
    std::unique_ptr<CBackupManager> copyOf(ProcessStamp process)
    {
        running.insert(process.nPid);
        CBackupManager::Setup setup;
        setup.strFolder = folder.filePath(QStringLiteral("store"));
        setup.ownProcess = process;
        // The callback reads the fixture's running set, so removing a pid later makes that copy
        // look crashed.
        setup.isAlive = [this](const ProcessStamp& stamp) { return running.count(stamp.nPid) > 0; };
        return std::make_unique<CBackupManager>(setup);
    }

    // Writes a project file and a one-record spectra document, backs it up through a fresh copy,
    // then drops the copy's pid so the backup is orphaned. strBackupPath is read only after
    // writeBackup has run.
    CBackupEntry crashedCopyWithBackup(ProcessStamp process, const QString& strProjectName)
    {
        std::unique_ptr<CBackupManager> copy = copyOf(process);
        CTremorDoc other;
        other.strProjectPath = folder.filePath(strProjectName);
        QFile project(other.strProjectPath);
        EXPECT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("project");
        project.close();
        other.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
        EXPECT_TRUE(writeBackup(other, *copy));
        running.erase(process.nPid);
        return CBackupEntry{other.strBackupPath, other.strProjectPath, process};
    }

    // Clicks the centre of the row's first cell through the viewport, as a user would, so the
    // form's selection handling runs.
    static void clickRow(CBackupRestoreForm& form, int nRow)
    {
        QTableWidget* pList = form.list();
        const QRect rc = pList->visualRect(pList->model()->index(nRow, 0));
        mouseinput::click(pList->viewport(), rc.center());
    }

    QTemporaryDir folder;
    std::set<qint64> running;
    std::vector<CBackupEntry> backups;
    std::unique_ptr<CBackupManager> store;
    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
};

TEST_F(BackupRestoreFormTest, ListsEveryBackupOfAnEndedCopyWithNothingChosen)
{
    CBackupRestoreForm form(*store, &doc);
    form.show();

    // Row i is compared with backups[i], so the rows appear here in the order the backups were
    // written.
    ASSERT_EQ(form.list()->rowCount(), 3);
    for (int nRow = 0; nRow < 3; ++nRow) {
        SCOPED_TRACE(nRow);
        EXPECT_EQ(form.list()->item(nRow, 0)->text(), backups[static_cast<std::size_t>(nRow)].strProjectFile);
        // The second column holds the backup's date and time.
        EXPECT_FALSE(form.list()->item(nRow, 1)->text().isEmpty());
    }
    EXPECT_EQ(form.list()->horizontalHeaderItem(0)->text(), QStringLiteral("Original project file"));
    EXPECT_EQ(form.list()->horizontalHeaderItem(1)->text(), QStringLiteral("Date and Time backup copy"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Backup restore"));
    // Nothing is chosen at first, so both buttons start disabled.
    EXPECT_FALSE(form.openButton()->isEnabled());
    EXPECT_FALSE(form.removeButton()->isEnabled());
}

// A backup of a project that was never saved reads "(project never saved)": the project column
// shows it whole in both languages.
TEST_F(BackupRestoreFormTest, TheProjectColumnShowsANeverSavedProjectWhole)
{
    // A document with no project path, so its backup belongs to a project that was never saved.
    std::unique_ptr<CBackupManager> copy = copyOf(ProcessStamp{2101, 10});
    CTremorDoc untitled;
    untitled.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    ASSERT_TRUE(writeBackup(untitled, *copy));
    running.erase(2101);
    for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        SCOPED_TRACE(nLanguage);
        setInterfaceLanguage(nLanguage);
        // Each language pass uses its own running copy with a distinct pid.
        std::unique_ptr<CBackupManager> fresh = copyOf(ProcessStamp{3101 + nLanguage, 30});
        ASSERT_TRUE(fresh->load());
        CBackupRestoreForm form(*fresh, &doc);
        form.show();
        QTableWidget* pList = form.list();
        const QString strNeverSaved = loadString(25827);
        int nFound = 0;
        for (int nRow = 0; nRow < pList->rowCount(); ++nRow) {
            if (pList->item(nRow, 0)->text() != strNeverSaved)
                continue;
            ++nFound;
            const int nTextWidth = pList->fontMetrics().horizontalAdvance(strNeverSaved);
            // The first column must be wider than the never-saved text, so it is shown whole.
            EXPECT_GT(pList->columnWidth(0), nTextWidth);
        }
        // Exactly one row holds that text: the backup written above.
        EXPECT_EQ(nFound, 1);
        const int nHeaderWidth = pList->fontMetrics().horizontalAdvance(pList->horizontalHeaderItem(0)->text());
        EXPECT_GT(pList->columnWidth(0), nHeaderWidth);
    }
    // English again for the checks that follow.
    setInterfaceLanguage(kLanguageEnglish);
}

TEST_F(BackupRestoreFormTest, TheColumnsShareTheListThreeQuartersToOneAtFirstShowAndAfterAResize)
{
    CBackupRestoreForm form(*store, &doc);
    form.show();
    QTableWidget* pList = form.list();
    for (int nStep = 0; nStep < 2; ++nStep) {
        SCOPED_TRACE(nStep == 0 ? "first show" : "resized");
        const int nWidth = pList->viewport()->width();
        // Column 0 takes three quarters of the viewport and column 1 the rest, within a pixel; for
        // example, a 600-pixel viewport gives 450 and 150.
        EXPECT_NEAR(pList->columnWidth(0), nWidth * 3 / 4, 1);
        EXPECT_NEAR(pList->columnWidth(1), nWidth - nWidth * 3 / 4, 1);
        // Widening the form at the end of the first pass makes the second pass check the split
        // after a resize.
        form.resize(form.width() + 200, form.height());
    }
}

TEST_F(BackupRestoreFormTest, RemovingTheLastRowLeavesNothingChosen)
{
    CBackupRestoreForm form(*store, &doc);
    form.show();
    // Row 2 is the last row; after it is removed no row takes its place, so nothing is chosen.
    clickRow(form, 2);
    form.OnRemove();
    EXPECT_FALSE(form.removeButton()->isEnabled());
    EXPECT_FALSE(form.openButton()->isEnabled());
    EXPECT_EQ(form.list()->rowCount(), 2);
}

TEST_F(BackupRestoreFormTest, ChoosingARowEnablesTheButtonsAndEmptySpaceDisablesThem)
{
    CBackupRestoreForm form(*store, &doc);
    // The set size leaves empty space below the three rows for the second click.
    form.resize(640, 400);
    form.show();

    clickRow(form, 1);
    EXPECT_TRUE(form.openButton()->isEnabled());
    EXPECT_TRUE(form.removeButton()->isEnabled());

    const QRect rcLast = form.list()->visualRect(form.list()->model()->index(2, 0));
    // 40 pixels below the last row's bottom-left corner is empty list space; a click there clears
    // the choice.
    mouseinput::click(form.list()->viewport(), rcLast.bottomLeft() + QPoint(5, 40));
    EXPECT_FALSE(form.openButton()->isEnabled());
    EXPECT_FALSE(form.removeButton()->isEnabled());
}

TEST_F(BackupRestoreFormTest, RemovingTheFirstRowTwiceRemovesTheFirstTwoBackups)
{
    CBackupRestoreForm form(*store, &doc);
    form.show();

    clickRow(form, 0);
    form.OnRemove();
    // The row that moved up into the removed one's place is chosen: Remove again removes it.
    EXPECT_TRUE(form.removeButton()->isEnabled());
    EXPECT_TRUE(form.openButton()->isEnabled());
    form.OnRemove();

    ASSERT_EQ(form.list()->rowCount(), 1);
    // After two removals at row 0, only the third backup is left.
    EXPECT_EQ(form.list()->item(0, 0)->text(), backups[2].strProjectFile);
    ASSERT_EQ(form.offeredBackups().size(), 1u);
    EXPECT_EQ(form.offeredBackups()[0].strBackupFile, backups[2].strBackupFile);
    // Remove deletes the backup files from disk, not just the rows.
    EXPECT_FALSE(QFileInfo::exists(backups[0].strBackupFile));
    EXPECT_FALSE(QFileInfo::exists(backups[1].strBackupFile));
    EXPECT_TRUE(QFileInfo::exists(backups[2].strBackupFile));
    // A reload of the store sees only the one remaining orphan.
    ASSERT_TRUE(store->load());
    EXPECT_EQ(store->orphans().size(), 1u);
    // Removing backups loads nothing into the document.
    EXPECT_TRUE(doc.pFirstRecord == nullptr);
}

TEST_F(BackupRestoreFormTest, OpeningRestoresTheChosenBackupClosesAndKeepsTheOthers)
{
    CBackupRestoreForm form(*store, &doc);
    form.show();

    form.OnOpen();
    EXPECT_TRUE(form.isVisible()) << "Open without a chosen row does nothing";

    clickRow(form, 1);
    // Pressing the button goes the same way as OnOpen once a row is chosen.
    form.openButton()->click();

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.strProjectPath, backups[1].strProjectFile);
    EXPECT_EQ(doc.strBackupPath, backups[1].strBackupFile) << "the restoring copy's backup from now on";
    // The restored backup file stays on disk.
    EXPECT_TRUE(QFileInfo::exists(backups[1].strBackupFile));
    // A new copy started while 3001 still runs finds only the two other backups as orphans; the
    // restored one is not offered again.
    std::unique_ptr<CBackupManager> nextStart = copyOf(ProcessStamp{3002, 40});
    ASSERT_TRUE(nextStart->load());
    EXPECT_EQ(nextStart->orphans().size(), 2u) << "the two others stay for the next start";
}

TEST_F(BackupRestoreFormTest, ABackupThatFailsToRestoreStaysOfferedAndTheUserIsTold)
{
    {
        // Overwriting the first backup with text that is not a project makes its restore fail.
        QFile damaged(backups[0].strBackupFile);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a project");
    }
    CBackupRestoreForm form(*store, &doc);
    form.show();

    clickRow(form, 0);
    form.OnOpen();

    EXPECT_TRUE(QFileInfo::exists(backups[0].strBackupFile));
    ASSERT_FALSE(questions.messages.empty());
    // The message is string resource 25828 with the backup path filled in.
    EXPECT_EQ(questions.messages.back(), loadString(25828).arg(backups[0].strBackupFile).toStdString());
    ASSERT_TRUE(store->load());
    // The failed backup is not removed, so all three are still orphans.
    EXPECT_EQ(store->orphans().size(), 3u);
}

TEST_F(BackupRestoreFormTest, ABackupGoneSinceStartUpIsShownAsBad)
{
    // The file is removed after the store has loaded, so the form still lists it, but its date
    // column reads "File is bad.".
    QFile::remove(backups[2].strBackupFile);
    CBackupRestoreForm form(*store, &doc);

    ASSERT_EQ(form.list()->rowCount(), 3);
    EXPECT_EQ(form.list()->item(2, 1)->text(), QStringLiteral("File is bad."));
}

} // namespace
