// A save killed at any moment leaves a file the program opens whole. The save-loop program
// (save_loop/save_loop_main.cpp) saves project B, A, B, ... over a file that holds A, through the
// program's own writers, until the test kills it (SIGKILL). After each kill the file must read
// completely with the program's reader and equal A or B byte for byte, and the test's next save
// must leave no temporary file beside it. The same for the crash backups and the backup store's
// list, whose next start must offer every backup a killed copy left in place.
//
// The first run of each mode is killed after three saves, whose times the test takes; every
// later kill falls after a random number (0 or 1) of the loop's saves has finished and a random
// part of the longest of those times later. So kills land before, during and between saves, the
// slower first ones included, on a fast machine, a loaded one or under the sanitizers alike. The
// generator is seeded (TREMOR_KILL_SEED replaces the seed) so that a failing sequence can be
// run again.
//
// An autosave is also killed at each of its steps without timing: the loop kills itself right
// before or right after a given rename, the step at which a file of the store changes.
#include "io/save_loop/save_loop_project.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "io/backup_offer.h"
#include "io/binary_project_file.h"
#include "io/xml_project_file.h"
#include "support/document_file_test.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {

using saveloop::Mode;
using saveloop::Variant;
using testsupport::readBytes;

constexpr int kKillsPerMode = 50;
constexpr unsigned kSeed = 20240611;
constexpr int kMostSavesBeforeAKill = 1;
constexpr int kTimedSaves = 3;
constexpr int kLineTimeoutMs = 60000;
constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

unsigned seed()
{
    const QByteArray text = qgetenv("TREMOR_KILL_SEED");
    return text.isEmpty() ? kSeed : text.toUInt();
}

// A folder the saves of a mode write into and the names (wildcards allowed) that belong there.
struct Folder {
    QString strPath;
    QStringList names;
};

// Everything in the folders that does not belong there: what saves left behind.
QStringList strayNames(const std::vector<Folder>& folders)
{
    QStringList stray;
    for (const Folder& folder : folders) {
        const QDir dir(folder.strPath);
        QStringList names = dir.entryList(kEverything);
        for (const QString& strName : dir.entryList(folder.names, kEverything))
            names.removeAll(strName);
        for (const QString& strName : names)
            stray << dir.filePath(strName);
    }
    return stray;
}

// Whether the list text is whole: every group of three lines ends with a process line (a list
// cut short or run together would not).
bool isWholeBackupList(const QByteArray& list)
{
    if (!list.endsWith('\n'))
        return false;
    const QList<QByteArray> lines = list.chopped(1).split('\n');
    if (lines.size() % 3 != 0)
        return false;
    static const QRegularExpression processLine(QStringLiteral("^\\d+:\\d+$"));
    for (qsizetype i = 2; i < lines.size(); i += 3) {
        if (!processLine.match(QString::fromUtf8(lines[i])).hasMatch())
            return false;
    }
    return true;
}

// Reads the child's output until it has written the line nCount times in all.
::testing::AssertionResult waitForLines(QProcess& child, QByteArray& output, const char* pszLine, int nCount)
{
    while (output.count(pszLine) < nCount) {
        if (!child.waitForReadyRead(kLineTimeoutMs))
            return ::testing::AssertionFailure() << "the save loop ended or hangs; its errors: "
                                                 << child.readAllStandardError().toStdString();
        output += child.readAllStandardOutput();
    }
    return ::testing::AssertionSuccess();
}

class KilledSaveTest : public testsupport::DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        saveloop::fillProject(docA, Variant::A);
        saveloop::fillProject(docB, Variant::B);
    }

    // The bytes of A and B as the mode writes them.
    void buildExpected(Mode mode)
    {
        const bool bXml = mode == Mode::Xml;
        ASSERT_TRUE(bXml ? buildXmlProject(docA, bytesA) : buildBinaryProject(docA, bytesA));
        ASSERT_TRUE(bXml ? buildXmlProject(docB, bytesB) : buildBinaryProject(docB, bytesB));
        ASSERT_NE(bytesA, bytesB);
    }

    // The file equals A or B and the program's reader reads all of it; which one it is.
    Variant expectWholeProject(const QString& strPath, bool bXml)
    {
        const QByteArray bytes = readBytes(strPath);
        EXPECT_TRUE(bytes == bytesA || bytes == bytesB)
            << strPath.toStdString() << " equals neither project: " << bytes.size() << " bytes against "
            << bytesA.size() << " and " << bytesB.size();
        const Variant variant = bytes == bytesA ? Variant::A : Variant::B;
        CTremorDoc reread;
        EXPECT_TRUE(bXml ? readXmlProject(reread, strPath) : readBinaryProject(reread, strPath, false))
            << console.text();
        const CRecord* pFirst = reread.pFirstRecord;
        EXPECT_EQ(pFirst != nullptr ? pFirst->strShortName : QString(), docOf(variant).pFirstRecord->strShortName);
        return variant;
    }

    CTremorDoc& docOf(Variant variant) { return variant == Variant::A ? docA : docB; }

    // What the next start of the program offers on the store: the variant of each offered
    // backup, which must read whole. No backup file lies in the backup folder unoffered: none of
    // its copies runs, so a backup nothing offers would be lost work that nothing removes.
    std::vector<Variant> offeredAtTheNextStart(const QString& strStore)
    {
        CBackupManager nextStart(CBackupManager::Setup{strStore});
        EXPECT_TRUE(nextStart.load());
        const std::vector<CBackupEntry> offered =
            hasBackupsToOffer(nextStart) ? nextStart.orphans() : std::vector<CBackupEntry>();
        std::vector<Variant> variants;
        for (const CBackupEntry& entry : offered)
            variants.push_back(expectWholeProject(entry.strBackupFile, false));
        const QDir backups(nextStart.backupFolder());
        for (const QString& strName : backups.entryList({QStringLiteral("*.tbk")}, QDir::Files)) {
            const QString strPath = backups.filePath(strName);
            EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                                    [&](const CBackupEntry& entry) { return entry.strBackupFile == strPath; }))
                << strPath.toStdString() << " is a backup that nothing offers";
        }
        return variants;
    }

    // Starts the loop, lets nSaves of its saves finish, waits the delay and kills it; the killed
    // process into *pKilled. With pLongestSaveUs, the longest time from the ready line or a saved
    // line to the next goes there.
    void runAndKill(const QStringList& arguments, int nSaves, std::chrono::microseconds delay, ProcessStamp* pKilled,
                    qint64* pLongestSaveUs = nullptr)
    {
        QProcess child;
        child.start(QStringLiteral(TREMOR_SAVE_LOOP_PATH), arguments);
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        ASSERT_TRUE(waitForLines(child, output, saveloop::kReadyLine, 1));
        *pKilled = ProcessStamp{child.processId(), processStartTime(child.processId())};
        QElapsedTimer sinceLine;
        sinceLine.start();
        for (int i = 1; i <= nSaves; ++i) {
            ASSERT_TRUE(waitForLines(child, output, saveloop::kSavedLine, i));
            if (pLongestSaveUs != nullptr)
                *pLongestSaveUs = std::max(*pLongestSaveUs, sinceLine.nsecsElapsed() / 1000);
            sinceLine.restart();
        }
        std::this_thread::sleep_for(delay);
        child.kill();
        // Reaped here: until then the killed process counts as running.
        ASSERT_TRUE(child.waitForFinished());
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
    }

    CTremorDoc docA;
    CTremorDoc docB;
    QByteArray bytesA;
    QByteArray bytesB;
};

TEST_F(KilledSaveTest, AKilledSaveLeavesTheOldOrTheNewFileWholeAndTheNextSaveLeavesNoTemporaryFile)
{
    struct Case {
        const char* pszName;
        Mode mode;
        const char* pszProjectName;
    };
    const Case cases[] = {
        {"binary project", Mode::Binary, "project.trp"},
        {"XML project", Mode::Xml, "project.trpx"},
        {"crash backup and the store's list", Mode::Backup, "project.trp"},
    };
    for (const Case& c : cases) {
        const unsigned uSeed = seed() + static_cast<unsigned>(c.mode);
        SCOPED_TRACE(testing::Message() << c.pszName << ", seed " << uSeed);
        const bool bBackup = c.mode == Mode::Backup;
        buildExpected(c.mode);
        const QString strFolder = filePath(saveloop::modeName(c.mode));
        ASSERT_TRUE(QDir().mkpath(strFolder));
        const QString strProjectName = QString::fromLatin1(c.pszProjectName);
        const QString strProject = strFolder + QLatin1Char('/') + strProjectName;
        const QString strStore = strFolder + QStringLiteral("/store");
        CBackupManager store(CBackupManager::Setup{strStore});
        QStringList arguments{saveloop::modeName(c.mode), strProject};
        std::vector<Folder> folders{{strFolder, {strProjectName}}};
        if (bBackup) {
            arguments << strStore;
            folders = {{strFolder, {strProjectName, QStringLiteral("store")}},
                       {strStore,
                        {QLatin1String(CBackupManager::kListFileName), QLatin1String(CBackupManager::kBackupFolderName),
                         QLatin1String(CBackupManager::kLockFileName)}},
                       {store.backupFolder(), {QStringLiteral("*.tbk")}}};
            // A backup names its project, which must exist for the store to keep the entry.
            ASSERT_TRUE(saveloop::saveOnce(Mode::Binary, docA, strProject, nullptr));
        }

        // The file holds A before every run of the loop.
        ASSERT_TRUE(saveloop::saveOnce(c.mode, docA, strProject, &store));
        std::mt19937 random(uSeed);
        std::uniform_int_distribution<int> savesBeforeKill(0, kMostSavesBeforeAKill);
        qint64 nLongestSaveUs = 0;

        // Kills that found the file as the loop started (A; no backup yet) and kills that found
        // it replaced.
        int nAsStarted = 0;
        int nReplaced = 0;
        int nKillsLeavingFiles = 0;
        for (int k = 0; k < kKillsPerMode; ++k) {
            const bool bTimed = k == 0;
            const int nSaves = bTimed ? kTimedSaves : savesBeforeKill(random);
            const auto delay = std::chrono::microseconds(
                bTimed ? 0 : std::uniform_int_distribution<qint64>(0, nLongestSaveUs)(random));
            SCOPED_TRACE(testing::Message() << "kill " << k << " after " << nSaves << " saves and " << delay.count()
                                            << " us");
            ProcessStamp killed;
            runAndKill(arguments, nSaves, delay, &killed, bTimed ? &nLongestSaveUs : nullptr);
            if (HasFatalFailure())
                return;

            bool bAsStarted = false;
            if (!bBackup) {
                bAsStarted = expectWholeProject(strProject, c.mode == Mode::Xml) == Variant::A;
            } else {
                // The killed copy's backup, once it got to write one, and the list, never cut:
                // three whole lines for each entry, and each entry read back (the reader drops
                // one it cannot read).
                const QString strBackup =
                    CBackupManager(CBackupManager::Setup{strStore, killed}).backupPathFor(strProject);
                bAsStarted = !QFileInfo::exists(strBackup);
                if (!bAsStarted)
                    (void)expectWholeProject(strBackup, false);
                // The list may still name the killed copy's backup that never got in place: that
                // entry is passed over, and the next rewrite drops it.
                EXPECT_TRUE(isWholeBackupList(readBytes(store.listFilePath())));
                ASSERT_TRUE(store.load());
                if (!bAsStarted) {
                    const std::vector<CBackupEntry> offered = store.orphans();
                    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [&](const CBackupEntry& entry) {
                        return entry.strBackupFile == strBackup;
                    })) << "the killed copy's backup is in place but not offered";
                }
            }
            if (HasFailure())
                return;
            (bAsStarted ? nAsStarted : nReplaced) += 1;
            nKillsLeavingFiles += strayNames(folders).isEmpty() ? 0 : 1;

            ASSERT_TRUE(saveloop::saveOnce(c.mode, docA, strProject, &store));
            EXPECT_EQ(strayNames(folders), QStringList());
        }
        // Kills fell on both sides of a rename.
        EXPECT_GT(nAsStarted, 0);
        EXPECT_GT(nReplaced, 0);
        std::printf("%s: %d of %d kills left a file for the next save to remove\n", c.pszName, nKillsLeavingFiles,
                    kKillsPerMode);
    }
}

// A copy autosaves its project; the loop kills itself right before or right after its n-th
// rename. Every file of an autosave, the store's list included, is written beside its place and
// renamed into it, so these kills leave the store in every state an autosave passes through.
// First a copy that found nothing to restore (the store emptied before each run), then copies
// that each restore the backup the previous one left and autosave it again: the next start
// offers the old backup or the new one, whole, and never a backup file that nothing offers.
TEST_F(KilledSaveTest, AnAutosaveKilledAtEveryRenameLeavesTheOldOrTheNewBackupOffered)
{
    // The first registration or the restore's taking over of the backup, then the backups of the
    // first two autosaves: the second shows an autosave over a backup of the same copy.
    constexpr int kRenamesCovered = 3;
    struct Stage {
        const char* pszName;
        bool bFresh;
    };
    const Stage stages[] = {
        {"a copy with nothing to restore", true},
        {"a copy that restored the offered backup", false},
    };
    buildExpected(Mode::Backup);
    const QString strFolder = filePath(saveloop::modeName(Mode::Autosave));
    ASSERT_TRUE(QDir().mkpath(strFolder));
    const QString strProject = strFolder + QStringLiteral("/project.trp");
    const QString strStore = strFolder + QStringLiteral("/store");
    // A backup names its project, which must exist for the store to keep the entry.
    ASSERT_TRUE(saveloop::saveOnce(Mode::Binary, docA, strProject, nullptr));

    for (const Stage& stage : stages) {
        // Kills that left the store offering what it offered at the copy's start, and kills that
        // left it offering a backup the copy wrote.
        int nAsStarted = 0;
        int nReplaced = 0;
        for (int nRename = 1; nRename <= kRenamesCovered; ++nRename) {
            for (const bool bBefore : {true, false}) {
                const char* pszWhen = bBefore ? "before" : "after";
                SCOPED_TRACE(testing::Message() << stage.pszName << ", killed " << pszWhen << " rename " << nRename);
                if (stage.bFresh) {
                    ASSERT_TRUE(QDir(strStore).removeRecursively());
                }
                const std::vector<Variant> offeredAtStart = offeredAtTheNextStart(strStore);
                ASSERT_EQ(offeredAtStart.size(), stage.bFresh ? 0u : 1u);

                QProcess child;
                child.start(QStringLiteral(TREMOR_SAVE_LOOP_PATH),
                            {saveloop::modeName(Mode::Autosave), strProject, strStore, QString::number(nRename),
                             QLatin1String(pszWhen)});
                ASSERT_TRUE(child.waitForFinished(kLineTimeoutMs));
                ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

                const std::vector<Variant> offered = offeredAtTheNextStart(strStore);
                // A restored backup is offered until the new one replaces it; a copy's first
                // backup is offered from the moment it is in place.
                if (stage.bFresh) {
                    EXPECT_LE(offered.size(), 1u);
                } else {
                    EXPECT_EQ(offered.size(), 1u) << "the restored backup or its successor";
                }
                if (HasFailure())
                    return;
                (offered == offeredAtStart ? nAsStarted : nReplaced) += 1;
            }
        }
        SCOPED_TRACE(stage.pszName);
        EXPECT_GT(nAsStarted, 0);
        EXPECT_GT(nReplaced, 0);
    }
}

} // namespace
