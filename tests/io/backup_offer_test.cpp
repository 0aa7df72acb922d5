#include "io/backup_offer.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/document_services.h"
#include "support/scripted_questions.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using testsupport::makeRecord;

// Copies of the program on one store folder; which of their processes still run is decided by
// the test, so a crash is a process taken off the list of running ones.
class BackupOfferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setInterfaceLanguage(kLanguageEnglish);
    }

    std::unique_ptr<CBackupManager> copyOf(ProcessStamp process)
    {
        running.insert(process.nPid);
        CBackupManager::Setup setup;
        setup.strFolder = folder.filePath(QStringLiteral("store"));
        setup.ownProcess = process;
        setup.isAlive = [this](const ProcessStamp& stamp) { return running.count(stamp.nPid) > 0; };
        return std::make_unique<CBackupManager>(setup);
    }

    QString projectFile(const QString& strName)
    {
        const QString strPath = folder.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("project");
        return strPath;
    }

    // A copy with an open project of one spectrum writes its autosave backup, then crashes.
    CBackupEntry crashedCopyWithBackup(ProcessStamp process, const QString& strProjectName)
    {
        std::unique_ptr<CBackupManager> copy = copyOf(process);
        CTremorDoc doc;
        doc.strProjectPath = projectFile(strProjectName);
        doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2, 4}, {3, 4, 5}}});
        EXPECT_TRUE(writeBackup(doc, *copy));
        running.erase(process.nPid);
        return CBackupEntry{doc.strBackupPath, doc.strProjectPath, process};
    }

    // Restores the offered backup at the restarted copy's start, which must fail; the messages
    // shown, and what the document holds, are left for the caller to check.
    bool restoreAtRestart(CTremorDoc& doc, const CBackupEntry& entry)
    {
        std::unique_ptr<CBackupManager> start = copyOf(restarted);
        EXPECT_TRUE(hasBackupsToOffer(*start));
        return restoreOfferedBackup(doc, *start, entry);
    }

    // After the restarted copy ends, the next start offers the kept backup again.
    void expectOfferedAtTheNextStart(const CBackupEntry& entry)
    {
        EXPECT_TRUE(QFileInfo::exists(entry.strBackupFile));
        running.erase(restarted.nPid);
        std::unique_ptr<CBackupManager> nextStart = copyOf(ProcessStamp{3002, 40});
        ASSERT_TRUE(hasBackupsToOffer(*nextStart));
        EXPECT_EQ(nextStart->orphans()[0].strBackupFile, entry.strBackupFile);
        removeOfferedBackup(*nextStart, entry);
        running.erase(3002);
    }

    QTemporaryDir folder;
    std::set<qint64> running;
    const ProcessStamp crashed{2001, 10};
    const ProcessStamp otherCrashed{2002, 20};
    const ProcessStamp restarted{3001, 30};
};

TEST_F(BackupOfferTest, ABackupOfACrashedCopyIsOfferedAtEveryStartUntilHandled)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));

    std::unique_ptr<CBackupManager> firstStart = copyOf(restarted);
    ASSERT_TRUE(hasBackupsToOffer(*firstStart));
    ASSERT_EQ(firstStart->orphans().size(), 1u);
    EXPECT_EQ(firstStart->orphans()[0].strBackupFile, entry.strBackupFile);

    // The user cancelled the form and the program ended; the next start offers it again.
    running.erase(restarted.nPid);
    std::unique_ptr<CBackupManager> secondStart = copyOf(ProcessStamp{3002, 40});
    EXPECT_TRUE(hasBackupsToOffer(*secondStart));
}

TEST_F(BackupOfferTest, BackupsOfRunningCopiesAreNotOffered)
{
    std::unique_ptr<CBackupManager> other = copyOf(ProcessStamp{2500, 5});
    CTremorDoc doc;
    doc.strProjectPath = projectFile(QStringLiteral("open.trp"));
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    ASSERT_TRUE(writeBackup(doc, *other));

    std::unique_ptr<CBackupManager> start = copyOf(restarted);
    EXPECT_FALSE(hasBackupsToOffer(*start));
    std::unique_ptr<CBackupManager> emptyStore = copyOf(restarted);
    QFile::remove(emptyStore->listFilePath());
    EXPECT_FALSE(hasBackupsToOffer(*emptyStore));
}

// Until the restored project is autosaved again it exists only in memory: the backup it came
// from becomes the restoring copy's own, offered again should that copy crash too, written over
// by its next autosave and deleted when its project is saved.
TEST_F(BackupOfferTest, ARestoredBackupBecomesTheProjectAndTheRestoringCopysBackup)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));
    const CBackupEntry other = crashedCopyWithBackup(otherCrashed, QStringLiteral("pump.trp"));
    std::unique_ptr<CBackupManager> start = copyOf(restarted);
    ASSERT_TRUE(hasBackupsToOffer(*start));
    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
    doc.pQuestions = &questions;
    installDocumentServiceHandlers(doc, *start);
    const QByteArray restoredBytes = testsupport::readBytes(entry.strBackupFile);

    EXPECT_TRUE(restoreOfferedBackup(doc, *start, entry));

    EXPECT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.strProjectPath, entry.strProjectFile);
    EXPECT_EQ(doc.strBackupPath, entry.strBackupFile);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(questions.messages.empty());
    ASSERT_TRUE(start->load());
    ASSERT_EQ(start->orphans().size(), 1u) << "the other backup stays for the next start";
    EXPECT_EQ(start->orphans()[0].strBackupFile, other.strBackupFile);

    // The restoring copy crashes before its next autosave: the same backup is offered again.
    running.erase(restarted.nPid);
    {
        std::unique_ptr<CBackupManager> afterSecondCrash = copyOf(ProcessStamp{3002, 40});
        ASSERT_TRUE(hasBackupsToOffer(*afterSecondCrash));
        const std::vector<CBackupEntry> offered = afterSecondCrash->orphans();
        ASSERT_EQ(offered.size(), 2u);
        const auto restoredAgain = std::find_if(offered.begin(), offered.end(), [&](const CBackupEntry& e) {
            return e.strBackupFile == entry.strBackupFile;
        });
        ASSERT_NE(restoredAgain, offered.end());
        EXPECT_EQ(restoredAgain->strProjectFile, entry.strProjectFile);
        EXPECT_EQ(restoredAgain->process.nPid, restarted.nPid);
        EXPECT_EQ(testsupport::readBytes(entry.strBackupFile), restoredBytes);
        running.erase(3002);
    }

    // Had it run on: its next autosave writes the same file and lists nothing new; its save
    // deletes the backup.
    running.insert(restarted.nPid);
    doc.pFirstRecord->strShortName = QStringLiteral("changed after the restore");
    ASSERT_TRUE(writeBackup(doc, *start));
    EXPECT_EQ(doc.strBackupPath, entry.strBackupFile);
    EXPECT_NE(testsupport::readBytes(entry.strBackupFile), restoredBytes);
    ASSERT_TRUE(start->load());
    EXPECT_EQ(start->entries().size(), 2u);
    doc.hooks.deleteBackup();
    EXPECT_FALSE(QFileInfo::exists(entry.strBackupFile));
    ASSERT_TRUE(start->load());
    EXPECT_EQ(start->entries().size(), 1u);
}

// Two copies started after a crash restore the same backup: the first takes it over, the second
// goes on with a backup of its own and leaves the first one's alone.
TEST_F(BackupOfferTest, ABackupAnotherCopyTookOverIsLeftToIt)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));
    std::unique_ptr<CBackupManager> firstStart = copyOf(restarted);
    std::unique_ptr<CBackupManager> secondStart = copyOf(ProcessStamp{3002, 40});
    ASSERT_TRUE(hasBackupsToOffer(*firstStart));
    ASSERT_TRUE(hasBackupsToOffer(*secondStart));
    CTremorDoc firstDoc;
    CTremorDoc secondDoc;
    ASSERT_TRUE(restoreOfferedBackup(firstDoc, *firstStart, entry));
    const QByteArray takenOver = testsupport::readBytes(entry.strBackupFile);

    EXPECT_TRUE(restoreOfferedBackup(secondDoc, *secondStart, entry));

    EXPECT_EQ(secondDoc.strProjectPath, entry.strProjectFile);
    EXPECT_TRUE(secondDoc.strBackupPath.isEmpty()) << "named anew at its first autosave";
    ASSERT_TRUE(writeBackup(secondDoc, *secondStart));
    EXPECT_NE(secondDoc.strBackupPath, entry.strBackupFile);
    EXPECT_EQ(testsupport::readBytes(entry.strBackupFile), takenOver);
    running.erase(restarted.nPid);
    running.erase(3002);
    std::unique_ptr<CBackupManager> nextStart = copyOf(ProcessStamp{3003, 50});
    ASSERT_TRUE(hasBackupsToOffer(*nextStart));
    EXPECT_EQ(nextStart->orphans().size(), 2u) << "each copy's backup";
}

// A project may be saved under a name that holds a line break; its backups are listed and
// offered under that name all the same.
TEST_F(BackupOfferTest, ABackupOfAProjectWhoseNameHoldsALineBreakIsOfferedAndRestored)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant\nunit 2.trp"));
    std::unique_ptr<CBackupManager> start = copyOf(restarted);
    ASSERT_TRUE(hasBackupsToOffer(*start));
    ASSERT_EQ(start->orphans().size(), 1u);
    EXPECT_EQ(start->orphans()[0].strProjectFile, entry.strProjectFile);
    CTremorDoc doc;

    ASSERT_TRUE(restoreOfferedBackup(doc, *start, start->orphans()[0]));

    EXPECT_EQ(doc.strProjectPath, folder.filePath(QStringLiteral("plant\nunit 2.trp")));
}

TEST_F(BackupOfferTest, AFailedRestoreKeepsTheBackupAndSaysSo)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));
    {
        QFile backup(entry.strBackupFile);
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        backup.write("Tremor but nothing after it");
    }
    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
    doc.pQuestions = &questions;

    EXPECT_FALSE(restoreAtRestart(doc, entry));

    ASSERT_FALSE(questions.messages.empty());
    EXPECT_EQ(questions.messages.back(), loadString(25828).arg(entry.strBackupFile).toStdString());
    expectOfferedAtTheNextStart(entry);
}

// A backup damaged after its header gives back only part of the project: the restore says so
// and the backup stays until what it holds is safely back.
TEST_F(BackupOfferTest, ADamagedBackupIsReportedAndKept)
{
    struct Case {
        const char* szName;
        qsizetype nCutBytes;
    };
    const Case cases[] = {
        {"cut inside its record's last curve", 5},
        {"cut inside its record's points", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));
        {
            QFile backup(entry.strBackupFile);
            ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
            ASSERT_TRUE(backup.resize(backup.size() - c.nCutBytes));
        }
        CTremorDoc doc;
        testsupport::ScriptedQuestions questions;
        doc.pQuestions = &questions;

        EXPECT_FALSE(restoreAtRestart(doc, entry));

        EXPECT_TRUE(doc.strProjectPath.isEmpty()) << "a plain Save asks for a name";
        ASSERT_EQ(questions.messages.size(), 2u);
        EXPECT_NE(questions.messages[0].find("Most likely the file structure was broken."), std::string::npos)
            << questions.messages[0];
        EXPECT_EQ(questions.messages[1], loadString(25828).arg(entry.strBackupFile).toStdString());
        expectOfferedAtTheNextStart(entry);
    }
}

TEST_F(BackupOfferTest, RemovingABackupDeletesItsFileAndItsEntry)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));
    std::unique_ptr<CBackupManager> start = copyOf(restarted);
    ASSERT_TRUE(hasBackupsToOffer(*start));

    removeOfferedBackup(*start, entry);

    EXPECT_FALSE(QFileInfo::exists(entry.strBackupFile));
    EXPECT_FALSE(hasBackupsToOffer(*start));
}

TEST_F(BackupOfferTest, RowTextsNameTheProjectAndTheBackupsWriteTime)
{
    const CBackupEntry entry = crashedCopyWithBackup(crashed, QStringLiteral("plant.trp"));
    struct Case {
        const char* szName;
        CBackupEntry entry;
        QString strProject;
        QString strTimePattern;
    };
    const QString strTime = QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d$");
    const Case cases[] = {
        {"saved project", entry, entry.strProjectFile, strTime},
        {"project never saved", CBackupEntry{entry.strBackupFile, QString(), crashed},
         QStringLiteral("(project never saved)"), strTime},
        {"backup gone", CBackupEntry{folder.filePath(QStringLiteral("gone.tbk")), entry.strProjectFile, crashed},
         entry.strProjectFile, QStringLiteral("^File is bad\\.$")},
        {"backup is a folder", CBackupEntry{folder.path(), entry.strProjectFile, crashed}, entry.strProjectFile,
         QStringLiteral("^File is bad\\.$")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const BackupRowTexts texts = backupRowTexts(c.entry);
        EXPECT_EQ(texts.strProject, c.strProject);
        EXPECT_TRUE(QRegularExpression(c.strTimePattern).match(texts.strWriteTime).hasMatch())
            << texts.strWriteTime.toStdString();
    }
}

} // namespace
