/*
 * Checks CLogFile against real files, FIFOs and a device in a temporary folder. open truncates the
 * file and writes a session line in UTF-16 little-endian with no byte-order mark. writeLine
 * appends each line followed by CRLF. Failures go to an error reporter, which RecordingLog
 * collects instead of showing. The cases cover refused paths with their causes, a file already
 * held by another log, and pipes whose reader leaves or stops reading. They also cover the mapping
 * from errno to cause codes. Calls that could block run on a thread with a timeout.
 */
#include "core/log_file.h"

#include "platform/code_page.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so the comparisons then fail instead of
// aborting the test.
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
        // The caption and text are joined by '|', the form the refusal tests compare with
        // "Error|...".
        log.setErrorReporter([this](const QString& strText, const QString& strCaption) {
            failures.append(strCaption + u'|' + strText);
        });
    }
};

// Matches two empty CRLF lines, then "Start new log session (...)." and a CRLF, with any non-empty
// text inside the parentheses.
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
    // The first eight bytes are the two CRLF pairs in UTF-16LE, each character a low byte followed
    // by a zero byte.
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(bytes.left(8), QByteArray("\r\0\n\0\r\0\n\0", 8)) << "no byte-order mark before the empty lines";
    // Each UTF-16 unit takes two bytes.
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
    // The session bytes are measured first, so that only what writeLine added is compared.
    const qsizetype nSessionBytes = readBytes(strPath).size();

    recording.log.writeLine(QStringLiteral("Set LANGID: 1049 (419)"));
    recording.log.writeLine(QString::fromUtf16(u"Язык\r\nвторая строка"));

    // The CRLF inside the second line is written unchanged, and one more CRLF ends it.
    const QByteArray expected = toUtf16Le(QString::fromUtf16(u"Set LANGID: 1049 (419)\r\nЯзык\r\nвторая строка\r\n"));
    EXPECT_EQ(readBytes(strPath).mid(nSessionBytes), expected);
}

TEST(LogFile, OpeningAgainStartsTheFileAfresh)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tremor.log"));
    {
        // The first log is destroyed at the end of this block, before the second opens the same
        // path. A log still open would get the second one refused, as the in-use test below shows.
        RecordingLog first;
        first.log.open(strPath);
        first.log.writeLine(QStringLiteral("first run"));
    }

    RecordingLog second;
    second.log.open(strPath);
    second.log.writeLine(QStringLiteral("second run"));

    const QString strText = fromUtf16Le(readBytes(strPath));
    EXPECT_FALSE(strText.contains(QStringLiteral("first run")));
    // Exactly one session line shows that the file was truncated, not appended to.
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

    // An empty path closes the log without reporting anything. The next writeLine is dropped, and
    // the file keeps its bytes.
    recording.log.open(QString());
    recording.log.writeLine(QStringLiteral("dropped"));

    EXPECT_FALSE(recording.log.isOpen());
    EXPECT_EQ(readBytes(strPath), before);
    EXPECT_TRUE(recording.failures.isEmpty());
}

TEST(LogFile, APathThatIsNoFileToWriteIsRefusedAtOnceWithItsCauseAndLogsNothing)
{
    QTemporaryDir dir;
    const QString strFifo = dir.filePath(QStringLiteral("log.fifo"));
    // A FIFO with no reader. A plain blocking open for writing would wait until a reader appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(strFifo).constData(), 0600), 0);
    struct RefusedLogCase {
        const char* szName;
        QString strPath;
        int nCause;
    };
    const RefusedLogCase cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("no/such/folder/tremor.log")), CLogFile::causeBadPath},
        {"a folder", dir.path(), CLogFile::causeAccessDenied},
        {"a FIFO nothing reads", strFifo, CLogFile::causeAccessDenied},
        {"a device", QStringLiteral("/dev/null"), CLogFile::causeAccessDenied},
    };
    for (const RefusedLogCase& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordingLog recording;

        // On a thread of its own, so that an open that waits fails the test instead of hanging it.
        auto opening = std::async(std::launch::async, [&] { recording.log.open(c.strPath); });
        const bool bReturned = opening.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!bReturned) {
            // A reader lets the waiting open go on, so that the thread can end.
            const int nReader = ::open(QFile::encodeName(c.strPath).constData(), O_RDONLY | O_NONBLOCK);
            opening.wait();
            if (nReader >= 0)
                ::close(nReader);
        }
        // Writing after a refused open must drop the line quietly, leaving exactly one reported
        // failure.
        recording.log.writeLine(QStringLiteral("dropped"));

        EXPECT_TRUE(bReturned) << "the open waited";
        EXPECT_FALSE(recording.log.isOpen());
        ASSERT_EQ(recording.failures.size(), 1);
        EXPECT_EQ(recording.failures[0], QStringLiteral("Error|File could not be opened %1\n").arg(c.nCause));
    }
}

TEST(LogFile, AFifoWithAReaderIsWrittenAndClosedWhenTheReaderGoes)
{
    QTemporaryDir dir;
    const QString strFifo = dir.filePath(QStringLiteral("log.fifo"));
    const QByteArray fifo = QFile::encodeName(strFifo);
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The reader is opened first, non-blocking, so that the log's open of the FIFO finds a reader.
    const int nReader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(nReader, 0);
    RecordingLog recording;

    recording.log.open(strFifo);
    recording.log.writeLine(QStringLiteral("through the pipe"));
    QByteArray received(4096, '\0');
    // A single read takes what is in the pipe: the session line and the one written line.
    const ssize_t nRead = ::read(nReader, received.data(), static_cast<size_t>(received.size()));
    received.truncate(nRead > 0 ? nRead : 0);
    ::close(nReader);
    // No reader: the write fails (and raises no signal that would end the program).
    recording.log.writeLine(QStringLiteral("nobody reads this"));

    // The broken pipe closes the log without reporting to the reporter.
    EXPECT_TRUE(recording.failures.isEmpty());
    EXPECT_TRUE(fromUtf16Le(received).startsWith(QStringLiteral("\r\n\r\nStart new log session (")));
    EXPECT_TRUE(fromUtf16Le(received).endsWith(QStringLiteral("through the pipe\r\n")));
    EXPECT_FALSE(recording.log.isOpen());
}

TEST(LogFile, AFullPipeDropsLinesInsteadOfWaiting)
{
    QTemporaryDir dir;
    const QString strFifo = dir.filePath(QStringLiteral("log.fifo"));
    const QByteArray fifo = QFile::encodeName(strFifo);
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // A reader that never reads.
    const int nReader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(nReader, 0);
    RecordingLog recording;
    recording.log.open(strFifo);
    ASSERT_TRUE(recording.log.isOpen());

    // Far more than a pipe holds (64 KiB by default); on a thread, so that a write that waits
    // fails the test instead of hanging it.
    auto writing = std::async(std::launch::async, [&] {
        // 4000 lines of over forty UTF-16 characters come to more than 300,000 bytes.
        for (int i = 0; i < 4000; ++i)
            recording.log.writeLine(QStringLiteral("a line of the log that nobody reads, number %1").arg(i));
    });
    const bool bReturned = writing.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bReturned) {
        // Emptying the pipe lets the waiting write go on, so that the thread can end.
        QByteArray sink(65536, '\0');
        // Reads repeatedly until the writer thread ends, since one read may not free enough room.
        while (writing.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            (void)::read(nReader, sink.data(), static_cast<size_t>(sink.size()));
    }
    const bool bStillOpen = recording.log.isOpen();
    ::close(nReader);

    EXPECT_TRUE(bReturned) << "a write waited for the reader";
    // A line that did not fit is dropped; the log goes on.
    EXPECT_TRUE(bStillOpen);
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
    // The first log still holds the file, so this open is expected to fail with
    // causeSharingViolation. The file bytes and the first log are left as they were.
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
    // ENXIO maps to access denied; it is what a non-blocking write open of a FIFO without a reader
    // gives, matching the refused FIFO case above. EWOULDBLOCK maps to the sharing violation that
    // the in-use test expects.
    const Case cases[] = {
        {ENOENT, CLogFile::causeBadPath},        {ENOTDIR, CLogFile::causeBadPath},
        {EACCES, CLogFile::causeAccessDenied},   {EROFS, CLogFile::causeAccessDenied},
        {EMFILE, CLogFile::causeTooManyOpenFiles}, {EWOULDBLOCK, CLogFile::causeSharingViolation},
        {ENOSPC, CLogFile::causeDiskFull},       {EIO, CLogFile::causeGeneric},
        {ENXIO, CLogFile::causeAccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nErrno);
        EXPECT_EQ(CLogFile::causeOfErrno(c.nErrno), c.nCause);
    }
}
