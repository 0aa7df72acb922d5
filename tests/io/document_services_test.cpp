/*
 * Tests the document services that keep autosave backups in a store run by CBackupManager, restore
 * a project from one, convert record links between absolute and relative paths, report failed
 * links and import plot templates. The backup fixture gives each test its own store folder and
 * installs the document service handlers, so the document's deleteBackup hook reaches that store.
 * writeBackup names a backup file, keeps its path in strBackupPath and registers an entry in the
 * store, and deleteBackup removes both the file and the entry. restoreFromBackup reads a backup
 * into a fresh document, and the tests then check its path, title, modified flag and links. The
 * template tests save the process-wide template list in SetUp and put it back in TearDown, because
 * importPlotTemplates replaces that shared list.
 */
#include "io/document_services.h"

#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "io/binary_project_file.h"
#include "io/plot_template_format.h"
#include "io/link_paths.h"
#include "io/project_io_strings.h"
#include "support/console_capture.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;

// The store of a copy of the program whose process runs, in a folder of the test's own.
class BackupTest : public ::testing::Test {
protected:
    // The own-process stamp is fixed and isAlive answers true for every stamp. Installing the
    // handlers wires doc's hooks to this store.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        CBackupManager::Setup setup;
        setup.strFolder = folder.filePath(QStringLiteral("store"));
        setup.ownProcess = ProcessStamp{4242, 77};
        setup.isAlive = [](const ProcessStamp&) { return true; };
        store = std::make_unique<CBackupManager>(setup);
        installDocumentServiceHandlers(doc, *store);
    }

    // Writes the bytes "project" under the given name in the test folder and returns the path.
    // That content is not a readable backup, which the broken-backup test relies on.
    QString projectFile(const QString& strName)
    {
        const QString strPath = folder.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("project");
        return strPath;
    }

    // Reloads the store before counting, and fails the test if loading fails.
    int entriesInStore()
    {
        EXPECT_TRUE(store->load());
        return static_cast<int>(store->entries().size());
    }

    QTemporaryDir folder;
    std::unique_ptr<CBackupManager> store;
    CTremorDoc doc;
};

TEST_F(BackupTest, AutosaveKeepsOneNameUntilTheBackupIsDeleted)
{
    doc.strProjectPath = projectFile(QStringLiteral("a.trp"));
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});

    // The first autosave chooses a ".tbk" name inside the store's backup folder and remembers it.
    // The second autosave reuses that name.
    ASSERT_TRUE(writeBackup(doc, *store));
    const QString strFirst = doc.strBackupPath;
    EXPECT_TRUE(strFirst.endsWith(QStringLiteral(".tbk")));
    EXPECT_TRUE(strFirst.startsWith(store->backupFolder()));
    EXPECT_TRUE(QFileInfo::exists(strFirst));
    ASSERT_TRUE(writeBackup(doc, *store));
    EXPECT_EQ(doc.strBackupPath, strFirst) << "two autosaves write the same file";
    EXPECT_EQ(entriesInStore(), 1);

    // A backup is a project: it reads back.
    CTremorDoc restored;
    ASSERT_TRUE(readBinaryProject(restored, strFirst, false));
    ASSERT_NE(restored.pFirstRecord, nullptr);
    // The restored first curve keeps the name "C1" given to it by makeRecord.
    EXPECT_EQ(restored.pFirstRecord->curveNames[0], QStringLiteral("C1"));

    // Saving deletes it through the installed callback; the next autosave names it again.
    doc.hooks.deleteBackup();
    EXPECT_TRUE(doc.strBackupPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(strFirst));
    EXPECT_EQ(entriesInStore(), 0);
    ASSERT_TRUE(writeBackup(doc, *store));
    EXPECT_EQ(doc.strBackupPath, strFirst);
}

TEST_F(BackupTest, ProjectWithoutPathHasItsOwnBackupName)
{
    // With no project path, the backup file name starts with "Undefine_project_backup" and the
    // entry's project file is empty.
    ASSERT_TRUE(writeBackup(doc, *store));
    EXPECT_TRUE(QFileInfo(doc.strBackupPath).fileName().startsWith(QStringLiteral("Undefine_project_backup")));
    ASSERT_TRUE(store->load());
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_TRUE(store->entries()[0].strProjectFile.isEmpty());
}

TEST_F(BackupTest, DeletingUsesTheRememberedNameEvenAfterTheProjectMoved)
{
    doc.strProjectPath = projectFile(QStringLiteral("b.trp"));
    ASSERT_TRUE(writeBackup(doc, *store));
    const QString strBackup = doc.strBackupPath;
    // After the project path changes, deleteBackup still removes the file named in strBackupPath.
    doc.strProjectPath = folder.filePath(QStringLiteral("elsewhere/renamed.trp"));
    deleteBackup(doc, *store);
    EXPECT_FALSE(QFileInfo::exists(strBackup));
    EXPECT_EQ(entriesInStore(), 0);
}

TEST_F(BackupTest, FailedWriteRegistersNothing)
{
    // The chosen path lies in a folder that does not exist, so the write fails and no entry is
    // left in the store.
    doc.strBackupPath = folder.filePath(QStringLiteral("no/such/folder/x.tbk"));
    EXPECT_FALSE(writeBackup(doc, *store));
    EXPECT_EQ(entriesInStore(), 0);
}

// A backup is listed before it is written: one the list cannot name is not written at all, as
// a whole backup that no entry names would be neither offered after a crash nor ever removed.
TEST_F(BackupTest, ABackupThatCannotBeListedIsNotWritten)
{
    // This second manager on the same folder waits only 200 ms for the store's lock, so the
    // blocked attempt gives up quickly.
    CBackupManager::Setup setup;
    setup.strFolder = folder.filePath(QStringLiteral("store"));
    setup.ownProcess = ProcessStamp{4242, 77};
    setup.isAlive = [](const ProcessStamp&) { return true; };
    setup.nLockTimeoutMs = 200;
    CBackupManager busyStore(setup);
    doc.strProjectPath = projectFile(QStringLiteral("a.trp"));
    ASSERT_TRUE(QDir().mkpath(setup.strFolder));
    // Holding the store's lock file stands for another copy of the program keeping the store busy.
    QLockFile otherCopysLock(setup.strFolder + QLatin1Char('/') + QLatin1String(CBackupManager::kLockFileName));
    ASSERT_TRUE(otherCopysLock.tryLock(0));

    // The backup name is chosen, but no file is created while the store cannot be listed.
    EXPECT_FALSE(writeBackup(doc, busyStore));
    EXPECT_FALSE(doc.strBackupPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(doc.strBackupPath));

    // Once the lock is released, the same manager writes the backup and lists it.
    otherCopysLock.unlock();
    ASSERT_TRUE(writeBackup(doc, busyStore));
    EXPECT_TRUE(QFileInfo::exists(doc.strBackupPath));
    EXPECT_EQ(entriesInStore(), 1);
}

TEST_F(BackupTest, RestoredBackupBecomesTheUnsavedProject)
{
    doc.strProjectPath = projectFile(QStringLiteral("c.trp"));
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    ASSERT_TRUE(writeBackup(doc, *store));

    CTremorDoc restored;
    // RecordingFrame records the frame calls as strings. The two hooks count the reloads and
    // capture the path added to the recent files.
    testsupport::RecordingFrame frame;
    restored.pMainFrame = &frame;
    int nReloads = 0;
    restored.hooks.reloadFromLinks = [&nReloads] { ++nReloads; };
    QString strRecent;
    restored.hooks.addToRecentFiles = [&strRecent](const QString& strPath) { strRecent = strPath; };

    ASSERT_TRUE(restoreFromBackup(restored, doc.strBackupPath, doc.strProjectPath));

    EXPECT_EQ(restored.strBackupPath, doc.strBackupPath);
    EXPECT_EQ(restored.strProjectPath, doc.strProjectPath);
    EXPECT_EQ(restored.GetPathName(), doc.strProjectPath);
    EXPECT_EQ(strRecent, doc.strProjectPath);
    // The restored document counts as unsaved. Its frame title must start with the project path
    // followed by " - Tremor-QS", and rfind with position 0 is the prefix test for that.
    EXPECT_TRUE(restored.IsModified());
    EXPECT_GE(nReloads, 1);
    ASSERT_NE(restored.pFirstRecord, nullptr);
    bool bTitled = false;
    bool bShown = false;
    for (const std::string& strCall : frame.calls) {
        bTitled = bTitled || strCall.rfind("title " + doc.strProjectPath.toStdString() + " - Tremor-QS", 0) == 0;
        bShown = bShown || strCall == "show page";
    }
    EXPECT_TRUE(bTitled);
    EXPECT_TRUE(bShown);
    // frame is destroyed before restored, so the pointer to it is cleared first.
    restored.pMainFrame = nullptr;
}

TEST_F(BackupTest, RestoredBackupNamesItsProjectInTheSaveQuestion)
{
    struct RestoredTitleCase {
        const char* szName;
        // Empty: a project that was never saved.
        const char* szProjectFile;
        const char* szQuestion;
    };
    const RestoredTitleCase cases[] = {
        {"saved project", "named.trp", "yes/no/cancel Save changes to named.trp?"},
        {"never saved", "", "yes/no/cancel Save changes to Untitled?"},
    };
    for (const RestoredTitleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc backedUp;
        // An empty file name stands for a project that was never saved, and it is given no path.
        backedUp.strProjectPath = *c.szProjectFile ? projectFile(QString::fromLatin1(c.szProjectFile)) : QString();
        backedUp.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
        ASSERT_TRUE(writeBackup(backedUp, *store));

        testsupport::ScriptedQuestions questions;
        // Every question not scripted is answered Cancel, so SaveModified returns false after
        // asking exactly one question.
        questions.unscriptedAnswer = UserQuestions::Answer::Cancel;
        CTremorDoc restored;
        restored.pQuestions = &questions;
        ASSERT_TRUE(restoreFromBackup(restored, backedUp.strBackupPath, backedUp.strProjectPath));

        EXPECT_FALSE(restored.SaveModified());
        EXPECT_EQ(questions.asked, std::vector<std::string>{c.szQuestion});
        // Removes each case's backup so that it does not stay in the shared store.
        deleteBackup(backedUp, *store);
    }
}

TEST_F(BackupTest, UnreadableBackupLeavesAModifiedDocumentWithoutPath)
{
    const QString strBackup = projectFile(QStringLiteral("broken.tbk"));
    testsupport::ScriptedQuestions questions;
    CTremorDoc restored;
    restored.pQuestions = &questions;
    restored.strProjectPath = QStringLiteral("/old/path.trp");
    restored.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    CRecord* pBefore = restored.pFirstRecord;

    // The file cannot be read. The restore clears both paths and leaves the document modified,
    // with its old records and one "not loaded" message.
    EXPECT_FALSE(restoreFromBackup(restored, strBackup, QStringLiteral("/p/project.trp")));

    EXPECT_TRUE(restored.strProjectPath.isEmpty());
    EXPECT_TRUE(restored.strBackupPath.isEmpty());
    EXPECT_TRUE(restored.IsModified());
    EXPECT_EQ(restored.pFirstRecord, pBefore) << "a refused file changes nothing";
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.messages[0], loadString(kStrProjectNotLoaded).toStdString());
}

// A backup damaged after its records (cut short) restores what it holds without a path, so that
// a plain Save asks for a name; the relative links of what it holds still start from the folder
// of the project it was made for, as in the copy that wrote it, not from the current folder.
TEST_F(BackupTest, PartlyReadBackupKeepsItsProjectFolderForRelativeLinks)
{
    const QString strProject = projectFile(QStringLiteral("linked.trp"));
    testsupport::writeFile(folder, QStringLiteral("linked.dat"), QByteArray("1 10\n2 11\n"));
    CTremorDoc backedUp;
    backedUp.strProjectPath = strProject;
    CRecord* pLinked = makeRecord(CRecord::kSpectra, {{{1, 2}, {10, 11}}});
    pLinked->strLinkFile = QStringLiteral("./linked.dat");
    pLinked->nLinkType = 1;
    backedUp.pFirstRecord = pLinked;
    // A second record after the linked one means that cutting the last 3 bytes damages only what
    // follows the first record.
    pLinked->pNext = makeRecord(CRecord::kSpectra, {{{1, 2, 4}, {3, 4, 5}}});
    ASSERT_TRUE(writeBackup(backedUp, *store));
    QFile backup(backedUp.strBackupPath);
    ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
    ASSERT_TRUE(backup.resize(backup.size() - 3));
    backup.close();

    testsupport::ScriptedQuestions questions;
    CTremorDoc restored;
    restored.pQuestions = &questions;
    // The restore reports failure but keeps the records read before the damage. The relative link
    // still resolves through linkBasePath, which is based on the project's folder.
    EXPECT_FALSE(restoreFromBackup(restored, backedUp.strBackupPath, strProject));

    EXPECT_TRUE(restored.strProjectPath.isEmpty()) << "a plain Save must not write the partly read backup";
    ASSERT_NE(restored.pFirstRecord, nullptr) << "the records before the damage are kept";
    ASSERT_EQ(restored.pFirstRecord->strLinkFile, QStringLiteral("./linked.dat"));
    EXPECT_TRUE(linkFileExists(*restored.pFirstRecord, restored.linkBasePath()));
    deleteBackup(backedUp, *store);
}

// A project read in part keeps no path, and its backup is registered without one; the copy
// that restores it must still find the files its relative links name. A project with a path
// keeps its links as they are. The document's own links are never changed by a backup.
TEST_F(BackupTest, ABackupsLinksNameTheSameFilesAfterTheRestore)
{
    struct BackupLinkCase {
        const char* szName;
        bool bDamaged;
    };
    const BackupLinkCase cases[] = {
        {"a project read in part, without a path", true},
        {"a saved project", false},
    };
    const QString strProject = projectFile(QStringLiteral("linked.trp"));
    testsupport::writeFile(folder, QStringLiteral("linked.dat"), QByteArray("1 10\n2 11\n"));
    for (const BackupLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc backedUp;
        CRecord* pLinked = makeRecord(CRecord::kSpectra, {{{1, 2}, {10, 11}}});
        pLinked->strLinkFile = QStringLiteral("./linked.dat");
        pLinked->nLinkType = 1;
        backedUp.pFirstRecord = pLinked;
        // In the damaged case the project is only remembered through rememberDamagedProject and
        // strProjectPath is not set, so the restore is passed that document's strProjectPath.
        backedUp.setPathNameAndTitle(strProject, false);
        if (c.bDamaged)
            backedUp.rememberDamagedProject(strProject);
        else
            backedUp.strProjectPath = strProject;
        ASSERT_TRUE(linkFileExists(*pLinked, backedUp.linkBasePath()));

        ASSERT_TRUE(writeBackup(backedUp, *store));
        testsupport::ScriptedQuestions questions;
        CTremorDoc restored;
        restored.pQuestions = &questions;
        EXPECT_TRUE(restoreFromBackup(restored, backedUp.strBackupPath, backedUp.strProjectPath));

        // Writing the backup leaves the source document's own link text unchanged.
        EXPECT_EQ(pLinked->strLinkFile, QStringLiteral("./linked.dat"));
        ASSERT_NE(restored.pFirstRecord, nullptr);
        EXPECT_TRUE(linkFileExists(*restored.pFirstRecord, restored.linkBasePath()))
            << restored.pFirstRecord->strLinkFile.toStdString();
        // Only a saved project must keep the exact link text. A damaged one only has to find the
        // file.
        if (!c.bDamaged) {
            EXPECT_EQ(restored.pFirstRecord->strLinkFile, QStringLiteral("./linked.dat"));
        }
        deleteBackup(backedUp, *store);
    }
}

// Records with links, owned by the fixture.
struct LinkedChain {
    // Owns the chain. The destructor deletes it from the first record, and add links each new
    // record to the previous one's pNext.
    std::vector<CRecord*> records;
    ~LinkedChain() { deleteRecordChain(records.empty() ? nullptr : records.front()); }
    void add(const QString& strLink, int nType)
    {
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
        pRecord->strLinkFile = strLink;
        pRecord->nLinkType = nType;
        if (!records.empty())
            records.back()->pNext = pRecord;
        records.push_back(pRecord);
    }
    CRecord* first() const { return records.front(); }
};

TEST(RecordLinks, ConversionBothWaysAndItsFailures)
{
    const QString strProject = QStringLiteral("/data/proj/p.trp");
    LinkedChain chain;
    chain.add(QStringLiteral("/data/proj/a.dat"), 1);
    chain.add(QStringLiteral("/data/other/b.dat"), 2);
    chain.add(QStringLiteral("D:\\win\\c.dat"), 1);
    chain.add(QStringLiteral("/data/proj/not_linked.dat"), 0);
    const QString strCwd = QDir::currentPath();

    // False converts to relative paths. "/data/proj/a.dat" becomes "./a.dat" and
    // "/data/other/b.dat" becomes "../other/b.dat". The drive-letter path cannot be made relative,
    // so it is returned as failed and left unchanged. Link type 0 is skipped.
    const std::vector<QString> failed =
        convertRecordLinks(strProject, chain.first(), false, [](const QString&) { return true; }, false);

    EXPECT_EQ(chain.records[0]->strLinkFile, QStringLiteral("./a.dat"));
    EXPECT_EQ(chain.records[1]->strLinkFile, QStringLiteral("../other/b.dat"));
    EXPECT_EQ(chain.records[2]->strLinkFile, QStringLiteral("D:\\win\\c.dat"));
    EXPECT_EQ(chain.records[3]->strLinkFile, QStringLiteral("/data/proj/not_linked.dat")) << "link type 0";
    EXPECT_EQ(failed, (std::vector<QString>{QStringLiteral("D:\\win\\c.dat")}));
    // The conversion must leave the working directory as it found it.
    EXPECT_EQ(QDir::currentPath(), strCwd);

    const std::vector<QString> back =
        convertRecordLinks(strProject, chain.first(), true, [](const QString&) { return true; }, false);
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(chain.records[0]->strLinkFile, QStringLiteral("/data/proj/a.dat"));
    EXPECT_EQ(chain.records[1]->strLinkFile, QStringLiteral("/data/other/b.dat"));
}

TEST(RecordLinks, StopAfterTheFirstAcceptedRecord)
{
    LinkedChain chain;
    chain.add(QStringLiteral("/data/proj/a.dat"), 1);
    chain.add(QStringLiteral("/data/proj/b.dat"), 1);
    chain.add(QStringLiteral("/data/proj/c.dat"), 1);
    const auto onlyB = [](const QString& strLink) { return !strLink.endsWith(QStringLiteral("a.dat")); };

    // The predicate rejects a.dat. With the last argument true, only b, the first accepted record,
    // is converted, and c stays absolute.
    EXPECT_TRUE(convertRecordLinks(QStringLiteral("/data/proj/p.trp"), chain.first(), false, onlyB, true).empty());

    EXPECT_EQ(chain.records[0]->strLinkFile, QStringLiteral("/data/proj/a.dat"));
    EXPECT_EQ(chain.records[1]->strLinkFile, QStringLiteral("./b.dat"));
    EXPECT_EQ(chain.records[2]->strLinkFile, QStringLiteral("/data/proj/c.dat"));
}

TEST(RecordLinks, FailuresAreReportedOneLineEach)
{
    testsupport::ConsoleCapture console;
    CTremorDoc doc;
    // Each failed link is printed on its own CRLF line, with the "%d" written literally. Nothing
    // goes to strMessage.
    doc.reportFailedLinks({QStringLiteral("D:\\a.dat"), QStringLiteral("x%d.dat")});
    EXPECT_EQ(console.text(),
              "ERROR: Convertation link: D:\\a.dat - failed.\r\nERROR: Convertation link: x%d.dat - failed.\r\n");
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

// Answers the open-file dialog with a path and records the messages.
class FileQuestions : public testsupport::ScriptedQuestions {
public:
    std::optional<QString> strAnswer;
    QString strFilterAsked;
    std::optional<QString> askOpenFileName(const QString& strFilter, const QString&) override
    {
        strFilterAsked = strFilter;
        return strAnswer;
    }
};

// Keeps the process-wide template list of the other tests.
class TemplateImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copies the shared list into saved and adds "Kept", which tells the tests whether an
        // import replaced the list or left it alone.
        saved.replaceWith(CPlotTemplateList::instance());
        auto spKept = std::make_shared<CPlotTemplate>();
        CPlotTemplateList::instance().addUnique(spKept, QStringLiteral("Kept"));
        doc.pQuestions = &questions;
    }
    void TearDown() override { CPlotTemplateList::instance().replaceWith(saved); }

    CPlotTemplateList saved;
    QTemporaryDir folder;
    FileQuestions questions;
    CTremorDoc doc;
};

TEST_F(TemplateImportTest, FileReadCompletelyReplacesTheList)
{
    CPlotTemplateList list;
    list.addUnique(std::make_shared<CPlotTemplate>(), QStringLiteral("Imported"));
    const QString strPath = folder.filePath(QStringLiteral("t.trpt"));
    ASSERT_TRUE(savePlotTemplateFile(strPath, list));
    questions.strAnswer = strPath;

    importPlotTemplates(doc);

    ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
    EXPECT_EQ(CPlotTemplateList::instance().templateAt(0)->name(), QStringLiteral("Imported"));
    EXPECT_TRUE(doc.IsModified());
    // The dialog is offered the filter string loaded from the resources.
    EXPECT_EQ(questions.strFilterAsked, loadString(61339));
}

TEST_F(TemplateImportTest, UnreadableFileOrCancelLeavesTheList)
{
    struct Case {
        const char* szName;
        std::optional<QByteArray> text; // nullopt: the dialog is cancelled
        bool bMessage;
    };
    // Cancel shows no message. A cut-off document or a different root shows one message. In every
    // case the list keeps "Kept", no question is asked and the document stays unmodified.
    const Case cases[] = {
        {"cancel", std::nullopt, false},
        {"not XML", QByteArray("<templates><template"), true},
        {"another root", QByteArray("<project/>"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        questions.messages.clear();
        questions.strAnswer =
            c.text ? std::optional<QString>(testsupport::writeFile(folder, QStringLiteral("bad.trpt"), *c.text))
                   : std::nullopt;
        importPlotTemplates(doc);
        ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
        EXPECT_EQ(CPlotTemplateList::instance().templateAt(0)->name(), QStringLiteral("Kept"));
        EXPECT_EQ(questions.messages.size(), c.bMessage ? 1u : 0u);
        EXPECT_TRUE(questions.asked.empty());
        EXPECT_FALSE(doc.IsModified());
    }
}

} // namespace
