/*
 * Checks saveFileAtomically, which writes bytes to a path and reports a SaveOutcome, with an
 * optional out-parameter for the system error. Each test works in its own temporary folder from
 * the fixture and fills it with testsupport helpers. It then calls the save and inspects the
 * folder listing, the contents and the permissions. The cases are: removal of temporary files left
 * by ended saves, saving through symbolic links, choosing permissions, paths that cannot be
 * created, and a write stopped by the file size limit.
 */
#include "platform/atomic_save.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

#include <signal.h>
#include <sys/resource.h>

namespace {

using testsupport::readBytes;

// Fixture giving each test a fresh folder, removed together with everything in it when the fixture
// is destroyed.
class AtomicSaveTest : public ::testing::Test {
protected:
    // Every test writes into this folder, so a folder that could not be made stops the test before
    // any save runs.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Joins a bare name to the test's folder, so the tests can name files without building paths.
    QString path(const QString& strName) const { return folder.filePath(strName); }

    QTemporaryDir folder;
};

// A save killed before its rename leaves its temporary file; the next save of that file removes
// it unless its writer still runs, since another copy of the program may be saving right now.
TEST_F(AtomicSaveTest, TheNextSaveRemovesTheTemporaryFilesOfEndedSavesOfThatFileOnly)
{
    // The stamp of this very process, whose saves must count as still running.
    const ProcessStamp running = currentProcessStamp();
    // This process's id with another start time: a process that had the id before and ended.
    const ProcessStamp ended{running.nPid, running.uStartTime + 1};
    // Each case names a file placed beside p.trp before the save, and says whether that save
    // should delete it.
    struct Case {
        const char* pszName;
        QString strFileName;
        bool bRemoved;
    };
    // Only the first case fits all three conditions at once: the target's name, the temporary-save
    // naming and a writer that has ended. Each other case breaks exactly one of them: a live
    // writer, another file, a writer field that is not a number, or another extension.
    const Case cases[] = {
        {"an ended save of the file", temporarySavePath(QStringLiteral("p.trp"), ended, 0), true},
        // A count this process's own saves never reach, whatever ran before in it.
        {"a save of the file still running",
         temporarySavePath(QStringLiteral("p.trp"), running, std::numeric_limits<quint64>::max()), false},
        {"an ended save of another file", temporarySavePath(QStringLiteral("q.trp"), ended, 0), false},
        {"a writer that is no process id", QStringLiteral("p.trp.x-1-0.tmp"), false},
        {"another extension", QStringLiteral("p.trp.%1-%2-0.bak").arg(ended.nPid).arg(ended.uStartTime), false},
    };
    // Every file gets the same content, so only its name decides whether it is removed.
    for (const Case& c : cases)
        testsupport::writeFile(folder, c.strFileName, "left");

    // Saving p.trp is what triggers the cleanup, and the save itself must still succeed.
    ASSERT_EQ(saveFileAtomically(path(QStringLiteral("p.trp")), "saved"), SaveOutcome::Saved);

    EXPECT_EQ(readBytes(path(QStringLiteral("p.trp"))), QByteArray("saved"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A removed file must be gone and a kept one must still exist; the trace names the case
        // that failed.
        EXPECT_EQ(QFileInfo::exists(path(c.strFileName)), !c.bRemoved);
    }
}

TEST_F(AtomicSaveTest, ASymbolicLinkIsFollowedAndStaysALink)
{
    const QString strTarget = testsupport::writeFile(folder, QStringLiteral("target.trp"), "old");
    const QString strLink = path(QStringLiteral("link.trp"));
    // Makes link.trp point at target.trp; without symbolic link support the test stops here.
    ASSERT_TRUE(QFile::link(strTarget, strLink));

    // The save is given the link's path, not the target's.
    ASSERT_EQ(saveFileAtomically(strLink, "new"), SaveOutcome::Saved);

    // A new file renamed over link.trp would turn the link into a regular file, so the link must
    // still be a link afterwards.
    EXPECT_TRUE(QFileInfo(strLink).isSymLink());
    EXPECT_EQ(readBytes(strTarget), QByteArray("new"));
    // Exactly the two original names must remain, sorted by name. Hidden and system entries are
    // listed too, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("link.trp"), QStringLiteral("target.trp")}));
}

TEST_F(AtomicSaveTest, TheNewFileTakesTheGivenPermissionsElseKeepsTheOldFiles)
{
    // Owner read and write only.
    constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Adds read access for group and others to the owner-only mode.
    constexpr QFileDevice::Permissions kShared = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // What QFileInfo adds for the user running the test.
    constexpr QFileDevice::Permissions kUserBits =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // old is set on the file before the save, given is passed to the save ({} meaning none), and
    // expected is what the file must show afterwards.
    struct Case {
        const char* pszName;
        QFileDevice::Permissions old;
        QFileDevice::Permissions given;
        QFileDevice::Permissions expected;
    };
    const Case cases[] = {
        {"the old file's owner-only mode kept", kOwnerOnly, {}, kOwnerOnly},
        {"the old file's shared mode kept", kShared, {}, kShared},
        {"given permissions replace the old file's", kShared, kOwnerOnly, kOwnerOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const QString strPath = testsupport::writeFile(folder, QStringLiteral("p.trp"), "old");
        // Sets the old mode afresh in each case, so an earlier case's result never carries over.
        ASSERT_TRUE(QFile::setPermissions(strPath, c.old));

        ASSERT_EQ(saveFileAtomically(strPath, "new", c.given), SaveOutcome::Saved);

        // For kShared the file reads back as kShared plus the running user's bits. Removing
        // kUserBits leaves exactly kShared to compare.
        EXPECT_EQ(QFile::permissions(strPath) & ~kUserBits, c.expected);
    }
}

TEST_F(AtomicSaveTest, NoFileIsMadeForAnEmptyPathOrAFolder)
{
    // The sub folder is the target of the folder case and must stay empty in every case.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    struct Case {
        const char* pszName;
        QString strPath;
        // The errno expected in the out-parameter; the empty path must report 0.
        int nSystemError;
    };
    const Case cases[] = {
        {"empty path", QString(), 0},
        {"a folder", path(QStringLiteral("sub")), EISDIR},
        {"a missing folder", path(QStringLiteral("none/p.trp")), ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Starts at -1, so the check below also proves that the save wrote a 0.
        int nSystemError = -1;
        EXPECT_EQ(saveFileAtomically(c.strPath, "bytes", {}, &nSystemError), SaveOutcome::NotCreated);
        EXPECT_EQ(nSystemError, c.nSystemError);
        // Nothing but sub may exist afterwards, not even a hidden temporary file.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("sub")});
        EXPECT_TRUE(QDir(path(QStringLiteral("sub"))).isEmpty());
    }
}

// With the signal ignored as the program ignores it, a size limit makes the write fail with the
// system's reason; the previous file stays and nothing is left beside it.
TEST_F(AtomicSaveTest, AWriteBeyondTheFileSizeLimitFailsWithTheSystemsReason)
{
    const QString strPath = testsupport::writeFile(folder, QStringLiteral("p.trp"), "previous");
    // Reads the current SIGXFSZ handling so it can be put back after the save.
    struct sigaction previousAction {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &previousAction), 0);
    // Reads the current file size limit, which is restored after the save.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default, going over the limit raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write fails with EFBIG instead.
    ignoreFileSizeLimitSignal();
    rlimit limited = saved;
    // 1000 bytes leaves the 8-byte old file alone but stops the 5000-byte write partway.
    limited.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    int nSystemError = 0;
    const SaveOutcome outcome = saveFileAtomically(strPath, QByteArray(5000, 'x'), {}, &nSystemError);

    // Limit and signal handling are put back before the checks, so the rest of the run works under
    // the usual settings.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previousAction, nullptr);
    EXPECT_EQ(outcome, SaveOutcome::NotWritten);
    EXPECT_EQ(nSystemError, EFBIG);
    EXPECT_EQ(readBytes(strPath), QByteArray("previous"));
    // Only p.trp may remain: the partly written temporary file must be gone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.trp")});
}

} // namespace
