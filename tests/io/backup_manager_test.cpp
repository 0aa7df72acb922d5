#include "io/backup_manager.h"

#include "io/atomic_save.h"
#include "platform/file_identity.h"
#include "platform/regular_file.h"
#include "support/damage_sweep.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two or three managers on one folder stand for running copies of the program; which of their
// processes still run is decided by the test.
class BackupManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        strStore = folder.filePath(QStringLiteral("store"));
    }

    std::unique_ptr<CBackupManager> copyOf(ProcessStamp process, int nLockTimeoutMs = 2000)
    {
        alive.insert({process.nPid, process.uStartTime});
        CBackupManager::Setup setup;
        setup.strFolder = strStore;
        setup.ownProcess = process;
        setup.isAlive = [this](const ProcessStamp& stamp) { return alive.count({stamp.nPid, stamp.uStartTime}) > 0; };
        setup.nLockTimeoutMs = nLockTimeoutMs;
        return std::make_unique<CBackupManager>(setup);
    }

    void kill(ProcessStamp process) { alive.erase({process.nPid, process.uStartTime}); }

    // A file with some content, standing for a project or a backup.
    QString makeFile(const QString& strName)
    {
        const QString strPath = folder.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
        return strPath;
    }

    // Writes a backup where the copy would, named by its project.
    QString writeBackupOf(const CBackupManager& copy, const QString& strProject)
    {
        const QString strPath = copy.backupPathFor(strProject);
        EXPECT_FALSE(strPath.isEmpty());
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("backup");
        return strPath;
    }

    QByteArray listText() const
    {
        QFile file(strStore + QStringLiteral("/tremor_backup_manager.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    void writeListText(const QByteArray& text) const
    {
        QDir().mkpath(strStore);
        QFile file(strStore + QStringLiteral("/tremor_backup_manager.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
    QString strStore;
    std::set<std::pair<qint64, quint64>> alive;
    const ProcessStamp first{1001, 500};
    const ProcessStamp second{1002, 600};
    const ProcessStamp third{1003, 700};
};

TEST_F(BackupManagerTest, TwoRunningCopiesEachHaveTheirEntryUntilTheirProjectIsSaved)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    const QString strProjectA = makeFile(QStringLiteral("a.trp"));
    const QString strProjectB = makeFile(QStringLiteral("b.trp"));
    const QString strBackupA = writeBackupOf(*copyA, strProjectA);
    const QString strBackupB = writeBackupOf(*copyB, strProjectB);

    ASSERT_TRUE(copyA->registerBackup(strBackupA, strProjectA));
    ASSERT_TRUE(copyB->registerBackup(strBackupB, strProjectB));
    ASSERT_TRUE(copyA->load());
    ASSERT_EQ(copyA->entries().size(), 2u);
    EXPECT_FALSE(copyA->hasOrphans()) << "both copies still run";

    ASSERT_TRUE(copyA->unregisterBackup(strBackupA));
    QFile::remove(strBackupA);
    ASSERT_TRUE(copyB->load());
    ASSERT_EQ(copyB->entries().size(), 1u);
    EXPECT_EQ(copyB->entries()[0].strBackupFile, strBackupB);
    EXPECT_EQ(copyB->entries()[0].process.nPid, second.nPid);
    EXPECT_EQ(listText(), (strBackupB + QLatin1Char('\n') + strProjectB + QStringLiteral("\n1002:600\n")).toUtf8());
}

TEST_F(BackupManagerTest, BackupNamesCarryTheProjectIdentityAndTheProcess)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    const QString strProject = makeFile(QStringLiteral("shared.trp"));

    const QString strNameA = QFileInfo(copyA->backupPathFor(strProject)).fileName();
    const QString strNameB = QFileInfo(copyB->backupPathFor(strProject)).fileName();
    EXPECT_EQ(strNameA, objectIdOf(strProject) + QStringLiteral("-1001-500.tbk"));
    EXPECT_NE(strNameA, strNameB) << "two copies with one project never share a backup file";
    EXPECT_EQ(QFileInfo(copyA->backupPathFor(QString())).fileName(), QStringLiteral("Undefine_project_backup-1001-500.tbk"));
    EXPECT_EQ(QFileInfo(copyA->backupPathFor(folder.filePath(QStringLiteral("gone.trp")))).fileName(),
              QStringLiteral("Undefine_project_backup-1001-500.tbk"));

    const QFileInfo backupFolder(copyA->backupFolder());
    EXPECT_TRUE(backupFolder.isDir());
    // Group and other permission bits.
    constexpr int kOthers = 0x0077;
    EXPECT_EQ(QFile::permissions(copyA->backupFolder()) & kOthers, 0) << "no access for group or others";
    EXPECT_EQ(QFile::permissions(strStore) & kOthers, 0);
}

TEST_F(BackupManagerTest, AKilledCopysBackupIsOfferedUnlessItsProjectIsGone)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    const QString strProjectA = makeFile(QStringLiteral("a.trp"));
    const QString strProjectB = makeFile(QStringLiteral("b.trp"));
    ASSERT_TRUE(copyA->registerBackup(writeBackupOf(*copyA, strProjectA), strProjectA));
    ASSERT_TRUE(copyB->registerBackup(writeBackupOf(*copyB, strProjectB), strProjectB));
    kill(first);
    kill(second);

    auto restarted = copyOf(third);
    ASSERT_TRUE(restarted->load());
    ASSERT_TRUE(restarted->hasOrphans());
    EXPECT_EQ(restarted->orphans().size(), 2u);

    QFile::remove(strProjectB);
    ASSERT_TRUE(restarted->load());
    const std::vector<CBackupEntry> offered = restarted->orphans();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].strProjectFile, strProjectA);
    EXPECT_EQ(offered[0].process.nPid, first.nPid);
}

TEST_F(BackupManagerTest, AnUnsavedProjectsBackupIsKeptAndOffered)
{
    auto copyA = copyOf(first);
    ASSERT_TRUE(copyA->registerBackup(writeBackupOf(*copyA, QString()), QString()));
    kill(first);
    auto restarted = copyOf(second);
    ASSERT_TRUE(restarted->load());
    ASSERT_EQ(restarted->orphans().size(), 1u);
    EXPECT_TRUE(restarted->orphans()[0].strProjectFile.isEmpty());
}

TEST_F(BackupManagerTest, AReusedProcessIdDoesNotHideTheBackupButABarePidIsStillRead)
{
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const QString strBackupStamped = makeFile(QStringLiteral("stamped.tbk"));
    const QString strBackupBare = makeFile(QStringLiteral("bare.tbk"));
    writeListText((strBackupStamped + "\n" + strProject + "\n4242:100\n" + strBackupBare + "\r\n" + strProject +
                   "\r\n4243\r\n")
                      .toUtf8());
    // Both ids run again, the first in a process that started later than the recorded one.
    alive.insert({4242, 999});
    alive.insert({4243, 0});

    auto restarted = copyOf(third);
    ASSERT_TRUE(restarted->load());
    ASSERT_EQ(restarted->entries().size(), 2u);
    EXPECT_EQ(restarted->entries()[1].process.nPid, 4243);
    EXPECT_EQ(restarted->entries()[1].process.uStartTime, 0u);
    EXPECT_EQ(restarted->entries()[1].strBackupFile, strBackupBare) << "line ends are stripped";
    const std::vector<CBackupEntry> offered = restarted->orphans();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].strBackupFile, strBackupStamped);
}

TEST_F(BackupManagerTest, DamagedAndDuplicateEntriesAreDroppedOneByOne)
{
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const QString strBackup1 = makeFile(QStringLiteral("1.tbk"));
    const QString strBackup2 = makeFile(QStringLiteral("2.tbk"));
    const QString strBackup3 = makeFile(QStringLiteral("3.tbk"));
    const QByteArray text = (strBackup1 + "\n" + strProject + "\n0\n" +         // pid 0: damaged
                             strBackup2 + "\n" + strProject + "\nabc\n" +       // not a number
                             strBackup3 + "\n" + strProject + "\n5001:1\n" +    // kept, but a later twin wins
                             strBackup3 + "\n" + strProject + "\n5002:2\n" +    // the twin
                             strBackup1 + "\n" + strProject + "\n-4\n" +        // negative
                             strBackup2 + "\n" + strProject + "\n5003:x\n" +    // bad start time
                             strBackup2 + "\n" + strProject)                    // short last group
                                .toUtf8();
    writeListText(text);

    auto copy = copyOf(first);
    ASSERT_TRUE(copy->load());
    ASSERT_EQ(copy->entries().size(), 1u);
    EXPECT_EQ(copy->entries()[0].strBackupFile, strBackup3);
    EXPECT_EQ(copy->entries()[0].process.nPid, 5002);
    EXPECT_EQ(listText(), text) << "reading never rewrites or deletes the list";
}

TEST_F(BackupManagerTest, RegisteringTheSamePathsAgainDoesNotRewriteButSaveAsDoes)
{
    auto copy = copyOf(first);
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const QString strRenamed = makeFile(QStringLiteral("A.trp"));
    const QString strBackup = writeBackupOf(*copy, strProject);
    ASSERT_TRUE(copy->registerBackup(strBackup, strProject));
    const QByteArray written = listText();

    // Put a marker into the file: a rewrite would remove it.
    writeListText(written + "# untouched\n");
    ASSERT_TRUE(copy->registerBackup(strBackup, strProject));
    EXPECT_TRUE(listText().endsWith("# untouched\n"));

    ASSERT_TRUE(copy->registerBackup(strBackup, strRenamed)) << "a name differing in case is another file";
    ASSERT_EQ(copy->entries().size(), 1u);
    EXPECT_EQ(copy->entries()[0].strProjectFile, strRenamed);
    EXPECT_FALSE(listText().contains("# untouched"));
}

TEST_F(BackupManagerTest, UnregisteringNeedsTheSameProcessAndTheExactName)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const QString strBackup = writeBackupOf(*copyA, strProject);
    ASSERT_TRUE(copyA->registerBackup(strBackup, strProject));

    EXPECT_FALSE(copyB->unregisterBackup(strBackup)) << "the entry belongs to the other copy";
    EXPECT_FALSE(copyA->unregisterBackup(strBackup.toUpper()));
    EXPECT_FALSE(copyA->unregisterBackup(strBackup, ProcessStamp{first.nPid, first.uStartTime + 1}));
    ASSERT_TRUE(copyB->load());
    EXPECT_EQ(copyB->entries().size(), 1u);
    EXPECT_TRUE(copyB->unregisterBackup(strBackup, first)) << "the restore form names the entry's process";
    EXPECT_TRUE(copyB->isEmpty());
}

// Only the owner of a backup deletes it: the document that saved its project, or the user in
// the restore form. A list that reads empty may be a damaged one.
TEST_F(BackupManagerTest, AnEmptiedListDeletesNoBackup)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    auto copyC = copyOf(third);
    const QString strProjectA = makeFile(QStringLiteral("a.trp"));
    const QString strBackupA = writeBackupOf(*copyA, strProjectA);
    // B has written its backup but not registered it yet; C has ended without registering.
    const QString strBackupB = writeBackupOf(*copyB, makeFile(QStringLiteral("b.trp")));
    const QString strBackupC = writeBackupOf(*copyC, makeFile(QStringLiteral("c.trp")));
    const QString strForeign = copyA->backupFolder() + QStringLiteral("/notes.tbk");
    QFile::copy(strBackupA, strForeign);
    kill(third);

    ASSERT_TRUE(copyA->registerBackup(strBackupA, strProjectA));
    ASSERT_TRUE(copyA->unregisterBackup(strBackupA));
    EXPECT_EQ(listText(), QByteArray()) << "an empty list file stays";
    EXPECT_TRUE(QFileInfo(copyA->backupFolder()).isDir()) << "the folder stays for the copies still writing";
    EXPECT_TRUE(QFile::exists(strBackupA)) << "the document deletes its own backup";
    EXPECT_TRUE(QFile::exists(strBackupB)) << "a running copy may be about to register it";
    EXPECT_TRUE(QFile::exists(strBackupC)) << "no entry says that it is obsolete";
    EXPECT_TRUE(QFile::exists(strForeign)) << "files not named by the store are left alone";
}

// Two crashed copies have left their backups; the list is damaged in one place (cut at every
// length, or one byte changed), then a new copy starts, registers its own backup and
// unregisters it again, so that the list may end empty. No crashed copy's backup is deleted,
// and an entry the damage did not touch is still offered.
TEST_F(BackupManagerTest, ADamagedListNeverCostsABackup)
{
    const ProcessStamp crashed[] = {{2001, 11}, {2002, 22}};
    std::vector<QString> backups;
    for (const ProcessStamp& process : crashed) {
        auto copy = copyOf(process);
        const QString strProject = makeFile(QStringLiteral("p%1.trp").arg(process.nPid));
        backups.push_back(writeBackupOf(*copy, strProject));
        ASSERT_TRUE(copy->registerBackup(backups.back(), strProject));
        kill(process);
    }
    const QByteArray whole = listText();
    const QString strOwnProject = makeFile(QStringLiteral("own.trp"));

    const auto startOn = [&](const QByteArray& damaged, const std::string& strDamage) {
        SCOPED_TRACE(strDamage);
        writeListText(damaged);
        auto restarted = copyOf(first);
        (void)restarted->load();
        const std::vector<CBackupEntry> offered = restarted->orphans();
        const QString strOwnBackup = writeBackupOf(*restarted, strOwnProject);
        ASSERT_TRUE(restarted->registerBackup(strOwnBackup, strOwnProject));
        ASSERT_TRUE(restarted->unregisterBackup(strOwnBackup));
        for (const QString& strBackup : backups)
            ASSERT_TRUE(QFile::exists(strBackup)) << strBackup.toStdString();
        // The lines of the last entry, when the damage lies before them and the line end
        // that precedes them.
        const qsizetype nLastEntry = whole.lastIndexOf(backups.back().toUtf8());
        if (damaged.size() == whole.size() && damaged.mid(nLastEntry - 1) == whole.mid(nLastEntry - 1)) {
            const bool bOffered = std::any_of(offered.begin(), offered.end(), [&](const CBackupEntry& entry) {
                return entry.strBackupFile == backups.back();
            });
            EXPECT_TRUE(bOffered) << "an entry after the damage is still read";
        }
        kill(first);
    };
    testsupport::forEachDamage(whole, {testsupport::xor5A, testsupport::inverted}, startOn);
}

// A copy killed while it saved its backup or the list leaves that save's temporary file, and
// nothing saves that backup's name again: the next registration of any copy removes it.
TEST_F(BackupManagerTest, RegisteringRemovesTheTemporaryFilesOfEndedCopiesSaves)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    auto copyC = copyOf(third);
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const QString strBackupA = writeBackupOf(*copyA, strProject);
    ASSERT_TRUE(copyA->registerBackup(strBackupA, strProject));
    const QString strListPath = strStore + QLatin1Char('/') + QLatin1String(CBackupManager::kListFileName);
    const QString strEndedBackup = temporarySavePath(copyC->backupPathFor(strProject), third, 0);
    const QString strEndedList = temporarySavePath(strListPath, third, 0);
    const QString strRunningBackup = temporarySavePath(copyB->backupPathFor(strProject), second, 0);
    for (const QString& strPath : {strEndedBackup, strEndedList, strRunningBackup}) {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    kill(third);

    // The same paths again: the list needs no rewrite, the sweep is made all the same.
    ASSERT_TRUE(copyA->registerBackup(strBackupA, strProject));

    EXPECT_FALSE(QFile::exists(strEndedBackup));
    EXPECT_FALSE(QFile::exists(strEndedList));
    EXPECT_TRUE(QFile::exists(strRunningBackup)) << "a running copy is still saving it";
}

TEST_F(BackupManagerTest, AHeldLockMakesOperationsFailAfterTheTimeOutAndNothingChanges)
{
    auto copy = copyOf(first, 200);
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const QString strBackup = writeBackupOf(*copy, strProject);

    QLockFile otherCopysLock(strStore + QStringLiteral("/tremor_backup_manager.lock"));
    ASSERT_TRUE(otherCopysLock.tryLock(0));
    EXPECT_FALSE(copy->registerBackup(strBackup, strProject));
    EXPECT_FALSE(copy->load());
    EXPECT_EQ(listText(), QByteArray("<none>"));

    otherCopysLock.unlock();
    EXPECT_TRUE(copy->registerBackup(strBackup, strProject));
}

TEST_F(BackupManagerTest, ALockLeftByADeadProcessIsTakenOver)
{
    QDir().mkpath(strStore);
    QFile lock(strStore + QStringLiteral("/tremor_backup_manager.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // QLockFile's content: pid, application name, host name; no process has id 2^22 + 1 here.
    lock.write("4194305\ntremor\n\n");
    lock.close();

    auto copy = copyOf(first, 500);
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    EXPECT_TRUE(copy->registerBackup(writeBackupOf(*copy, strProject), strProject));
}

// A copy killed between creating the lock file and writing its process id into it leaves a
// lock that names nobody: taken over once it is older than any copy takes to write one.
TEST_F(BackupManagerTest, ALockFileThatNamesNobodyIsTakenOverOnceItIsOld)
{
    struct Case {
        const char* pszName;
        int nAgeSeconds;
        bool bTakenOver;
    };
    const Case cases[] = {
        {"left by a copy killed a while ago", 5, true},
        {"just made by a copy about to write it", 0, false},
    };
    ASSERT_TRUE(QDir().mkpath(strStore));
    const QString strLock = strStore + QStringLiteral("/tremor_backup_manager.lock");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QFile lock(strLock);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.nAgeSeconds),
                                     QFileDevice::FileModificationTime));
        lock.close();
        // Far shorter than the stale time of a lock that names its holder.
        auto copy = copyOf(first, 500);
        const QString strProject = makeFile(QStringLiteral("a.trp"));

        EXPECT_EQ(copy->registerBackup(writeBackupOf(*copy, strProject), strProject), c.bTakenOver);

        EXPECT_EQ(QFile::exists(strLock), !c.bTakenOver) << "the lock is gone once it was taken and let go";
        QFile::remove(strLock);
    }
}

TEST_F(BackupManagerTest, AListThatExistsButCannotBeReadIsNeverOverwritten)
{
    writeListText("other copies' entries");
    const QString strList = strStore + QStringLiteral("/tremor_backup_manager.txt");
    QFile::setPermissions(strList, QFileDevice::WriteOwner);
    auto copy = copyOf(first);
    const QString strProject = makeFile(QStringLiteral("a.trp"));
    const bool bRegistered = copy->registerBackup(writeBackupOf(*copy, strProject), strProject);
    QFile::setPermissions(strList, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (bRegistered)
        GTEST_SKIP() << "the list stays readable for this user (running as root)";
    EXPECT_EQ(listText(), QByteArray("other copies' entries"));
}

// A FIFO in the list's place would hold every copy of the program at its start; a device would
// be read without end. Such a list is not read and never written over.
TEST_F(BackupManagerTest, AListThatIsNoFileIsNeitherReadNorWrittenOver)
{
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        strStore = folder.filePath(QStringLiteral("store%1").arg(static_cast<int>(kind)));
        ASSERT_TRUE(QDir().mkpath(strStore));
        const QString strList =
            testsupport::makeNotAFile(folder, QFileInfo(strStore).fileName() + QStringLiteral("/tremor_backup_manager.txt"), kind);
        auto copy = copyOf(first);
        const QString strProject = makeFile(QStringLiteral("a%1.trp").arg(static_cast<int>(kind)));

        EXPECT_FALSE(copy->load());
        EXPECT_FALSE(copy->registerBackup(writeBackupOf(*copy, strProject), strProject));
        EXPECT_EQ(pathKindOf(strList), PathKind::Other);
    }
}

// A path may hold line breaks (a file name on this system may), and a list line may not: such a
// path is kept encoded, and the list another copy reads and writes again holds it unchanged.
TEST_F(BackupManagerTest, APathWithALineBreakIsListedAndReadsBackEqual)
{
    struct PathCase {
        const char* pszName;
        QString strProjectName;
        QByteArray listLine;
    };
    const PathCase cases[] = {
        {"line feed", QStringLiteral("plant\nunit 2.trp"), "plant%0Aunit 2.trp"},
        {"carriage return and line feed", QStringLiteral("a\r\nb.trp"), "a%0D%0Ab.trp"},
        {"carriage return at the end", QStringLiteral("a.trp\r"), "a.trp%0D"},
        {"line break and a percent sign", QStringLiteral("100%\nsure.trp"), "100%25%0Asure.trp"},
        {"Cyrillic and a line break", QStringLiteral("\u043f\u0440\u043e\u0435\u043a\u0442\n.trp"),
         QStringLiteral("\u043f\u0440\u043e\u0435\u043a\u0442%0A.trp").toUtf8()},
        {"percent escapes as they stand", QStringLiteral("a%0Ab.trp"), "a%0Ab.trp"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        QFile::remove(strStore + QStringLiteral("/tremor_backup_manager.txt"));
        auto copy = copyOf(first);
        const QString strProject = makeFile(c.strProjectName);
        const QString strBackup = writeBackupOf(*copy, strProject);
        ASSERT_TRUE(copy->registerBackup(strBackup, strProject));
        const QByteArray written = listText();
        const QByteArray folderBytes = folder.path().toUtf8();
        const bool bEncoded = c.strProjectName.contains(QLatin1Char('\n')) || c.strProjectName.contains(QLatin1Char('\r'));
        const QByteArray expectedLine = (bEncoded ? "%" : "") + folderBytes + "/" + c.listLine;
        EXPECT_EQ(written.split('\n').value(1), expectedLine);
        kill(first);

        // The next start offers it under its path, and its own registration writes it again as
        // it was.
        auto restarted = copyOf(second);
        ASSERT_TRUE(restarted->load());
        const std::vector<CBackupEntry> offered = restarted->orphans();
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].strProjectFile, strProject);
        EXPECT_EQ(offered[0].strBackupFile, strBackup);
        const QString strOwnProject = makeFile(QStringLiteral("own.trp"));
        ASSERT_TRUE(restarted->registerBackup(writeBackupOf(*restarted, strOwnProject), strOwnProject));
        EXPECT_TRUE(listText().startsWith(written)) << "the entry is written again as it was";
        kill(second);
    }
}

// Lines of lists that older copies wrote hold every path as it stands; a line that begins with
// "%" is read as an encoded path only when it is exactly what the store writes for that path.
TEST_F(BackupManagerTest, ListLinesAreReadAsTheyStandUnlessTheyAreThisStoresEncoding)
{
    struct LineCase {
        const char* pszName;
        QByteArray line;
        QString strPath;
    };
    const LineCase cases[] = {
        {"a plain path", "/p/a.trp", QStringLiteral("/p/a.trp")},
        {"escapes without the mark", "/p/a%0Ab.trp", QStringLiteral("/p/a%0Ab.trp")},
        {"an encoded line feed", "%/p/a%0Ab.trp", QStringLiteral("/p/a\nb.trp")},
        {"an encoded path that begins with the mark", "%%25x.trp", QStringLiteral("%x.trp")},
        {"a path of an older copy that begins with the mark", "%x.trp", QStringLiteral("%x.trp")},
        {"an escape this store does not write", "%/p/100%25.trp", QStringLiteral("%/p/100%25.trp")},
        {"a lower-case escape", "%/p/a%0ab.trp", QStringLiteral("%/p/a%0ab.trp")},
        {"a broken escape", "%/p/a%0", QStringLiteral("%/p/a%0")},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The copy still runs: its entry is read whatever its files.
        writeListText("/p/backup.tbk\n" + c.line + "\n1002:600\n");
        alive.insert({second.nPid, second.uStartTime});
        auto copy = copyOf(first);
        ASSERT_TRUE(copy->load());
        ASSERT_EQ(copy->entries().size(), 1u);
        EXPECT_EQ(copy->entries()[0].strProjectFile, c.strPath);
        // Written again by this store, the path reads back the same.
        ASSERT_TRUE(copy->registerBackup(QStringLiteral("/p/own.tbk"), QString()));
        ASSERT_TRUE(copy->load());
        ASSERT_EQ(copy->entries().size(), 2u);
        EXPECT_EQ(copy->entries()[0].strProjectFile, c.strPath);
    }
}

// A copy lists its backup before it writes it. Meanwhile another copy rewrites the list: the
// entry of the running copy stays, so its backup, once in place, is offered after a crash.
// Once the copy has ended without getting its backup in place, its entry is passed over.
TEST_F(BackupManagerTest, AnEntryListedBeforeItsBackupIsWrittenStaysWhileItsCopyRuns)
{
    auto copyA = copyOf(first);
    auto copyB = copyOf(second);
    const QString strProjectA = makeFile(QStringLiteral("a.trp"));
    const QString strProjectB = makeFile(QStringLiteral("b.trp"));
    const QString strBackupA = copyA->backupPathFor(strProjectA);
    ASSERT_TRUE(copyA->registerBackup(strBackupA, strProjectA));
    ASSERT_TRUE(copyB->registerBackup(writeBackupOf(*copyB, strProjectB), strProjectB));
    ASSERT_TRUE(copyB->load());
    EXPECT_EQ(copyB->entries().size(), 2u) << "copy A's backup is not in place yet";
    EXPECT_TRUE(listText().contains(strBackupA.toUtf8()));

    // A's backup gets in place, then A is killed: offered.
    QFile backup(strBackupA);
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.write("backup");
    backup.close();
    kill(first);
    auto restarted = copyOf(third);
    ASSERT_TRUE(restarted->load());
    ASSERT_EQ(restarted->orphans().size(), 1u);
    EXPECT_EQ(restarted->orphans()[0].strBackupFile, strBackupA);

    // Had A been killed before its backup was in place, its entry would be passed over and
    // dropped at the next rewrite.
    QFile::remove(strBackupA);
    ASSERT_TRUE(restarted->load());
    EXPECT_FALSE(restarted->hasOrphans());
    ASSERT_TRUE(copyB->unregisterBackup(copyB->backupPathFor(strProjectB)));
    EXPECT_FALSE(listText().contains(strBackupA.toUtf8()));
}

TEST_F(BackupManagerTest, WithoutAFolderTheStoreDoesNothing)
{
    CBackupManager::Setup setup;
    setup.ownProcess = first;
    CBackupManager store(setup);
    EXPECT_TRUE(store.backupPathFor(QString()).isEmpty());
    EXPECT_FALSE(store.load());
    EXPECT_FALSE(store.registerBackup(QStringLiteral("/x.tbk"), QString()));
    EXPECT_FALSE(store.unregisterBackup(QStringLiteral("/x.tbk")));
}

} // namespace
