#include "core/log_file.h"

#include "platform/code_page.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A log whose failures are collected instead of shown.
struct RecordingLog {
    CLogFile log;
    QStringList failures;
    RecordingLog()
    {
        log.setErrorReporter([this](const QString& strText, const QString& strCaption) {
            failures.append(strCaption + u'|' + strText);
        });
    }
};

const QRegularExpression kSessionLine(QStringLiteral("^\r\n\r\nStart new log session \\(.+\\)\\.\r\n$"));

} // namespace

TEST(LogFile, ASessionBeginsWithTwoEmptyLinesInUtf16WithoutByteOrderMark)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tremor.log"));
    RecordingLog recording;

    recording.log.open(strPath);

    ASSERT_TRUE(recording.log.isOpen());
    const QByteArray bytes = readBytes(strPath);
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(bytes.left(8), QByteArray("\r\0\n\0\r\0\n\0", 8)) << "no byte-order mark before the empty lines";
    EXPECT_EQ(bytes.size() % 2, 0);
    EXPECT_TRUE(kSessionLine.match(fromUtf16Le(bytes)).hasMatch());
    EXPECT_TRUE(recording.failures.isEmpty());
}

TEST(LogFile, LinesAreWrittenUnchangedAndEndedByCarriageReturnLineFeed)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tremor.log"));
    RecordingLog recording;
    recording.log.open(strPath);
    const qsizetype nSessionBytes = readBytes(strPath).size();

    recording.log.writeLine(QStringLiteral("Set LANGID: 1049 (419)"));
    recording.log.writeLine(QString::fromUtf16(u"Язык\r\nвторая строка"));

    const QByteArray expected = toUtf16Le(QString::fromUtf16(u"Set LANGID: 1049 (419)\r\nЯзык\r\nвторая строка\r\n"));
    EXPECT_EQ(readBytes(strPath).mid(nSessionBytes), expected);
}

TEST(LogFile, OpeningAgainStartsTheFileAfresh)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tremor.log"));
    {
        RecordingLog first;
        first.log.open(strPath);
        first.log.writeLine(QStringLiteral("first run"));
    }

    RecordingLog second;
    second.log.open(strPath);
    second.log.writeLine(QStringLiteral("second run"));

    const QString strText = fromUtf16Le(readBytes(strPath));
    EXPECT_FALSE(strText.contains(QStringLiteral("first run")));
    EXPECT_EQ(strText.count(QStringLiteral("Start new log session")), 1);
    EXPECT_TRUE(strText.endsWith(QStringLiteral("second run\r\n")));
}

TEST(LogFile, AnEmptyPathClosesTheLogWithoutAMessage)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tremor.log"));
    RecordingLog recording;
    recording.log.open(strPath);
    const QByteArray before = readBytes(strPath);

    recording.log.open(QString());
    recording.log.writeLine(QStringLiteral("dropped"));

    EXPECT_FALSE(recording.log.isOpen());
    EXPECT_EQ(readBytes(strPath), before);
    EXPECT_TRUE(recording.failures.isEmpty());
}

TEST(LogFile, AFileThatCannotBeOpenedShowsItsCauseAndLogsNothing)
{
    QTemporaryDir dir;
    struct Case {
        const char* szName;
        QString strPath;
        int nCause;
    };
    const Case cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("no/such/folder/tremor.log")), CLogFile::causeBadPath},
        {"a folder", dir.path(), CLogFile::causeAccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordingLog recording;

        recording.log.open(c.strPath);
        recording.log.writeLine(QStringLiteral("dropped"));

        EXPECT_FALSE(recording.log.isOpen());
        ASSERT_EQ(recording.failures.size(), 1);
        EXPECT_EQ(recording.failures[0], QStringLiteral("Error|File could not be opened %1\n").arg(c.nCause));
    }
}

TEST(LogFile, ALogInUseByAnotherCopyIsRefusedAndKept)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tremor.log"));
    RecordingLog first;
    first.log.open(strPath);
    first.log.writeLine(QStringLiteral("kept"));
    const QByteArray before = readBytes(strPath);

    // A second open file description, as another process would have.
    RecordingLog second;
    second.log.open(strPath);

    EXPECT_FALSE(second.log.isOpen());
    ASSERT_EQ(second.failures.size(), 1);
    EXPECT_EQ(second.failures[0], QStringLiteral("Error|File could not be opened %1\n").arg(CLogFile::causeSharingViolation));
    EXPECT_EQ(readBytes(strPath), before);
    EXPECT_TRUE(first.log.isOpen());
}

TEST(LogFile, CausesFollowTheErrorOfTheSystem)
{
    struct Case {
        int nErrno;
        int nCause;
    };
    const Case cases[] = {
        {ENOENT, CLogFile::causeBadPath},        {ENOTDIR, CLogFile::causeBadPath},
        {EACCES, CLogFile::causeAccessDenied},   {EROFS, CLogFile::causeAccessDenied},
        {EMFILE, CLogFile::causeTooManyOpenFiles}, {EWOULDBLOCK, CLogFile::causeSharingViolation},
        {ENOSPC, CLogFile::causeDiskFull},       {EIO, CLogFile::causeGeneric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nErrno);
        EXPECT_EQ(CLogFile::causeOfErrno(c.nErrno), c.nCause);
    }
}

TEST(LogFile, AFailedWriteClosesTheLog)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "/dev/full is not available";
    RecordingLog recording;
    recording.log.open(QStringLiteral("/dev/full"));
    // Opening /dev/full succeeds; the session line is the first write and fails.

    EXPECT_TRUE(recording.failures.isEmpty());
    EXPECT_FALSE(recording.log.isOpen());
    recording.log.writeLine(QStringLiteral("dropped"));
    EXPECT_FALSE(recording.log.isOpen());
}
