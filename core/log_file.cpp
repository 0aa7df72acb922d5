#include "core/log_file.h"

#include "platform/code_page.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QtDebug>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A reader of a FIFO that has gone raises SIGPIPE at the next write, and the signal would end
// the program. It is held back for the write and, when this write raised it, taken away again;
// the write then fails with EPIPE.
class SigpipeHold {
public:
    SigpipeHold()
    {
        sigemptyset(&pipeSet);
        sigaddset(&pipeSet, SIGPIPE);
        sigset_t pending;
        bHeld = ::pthread_sigmask(SIG_BLOCK, &pipeSet, &previousSet) == 0;
        bWasPending = bHeld && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeHold()
    {
        if (!bHeld)
            return;
        if (bRaised && !bWasPending) {
            const timespec noWait{};
            while (::sigtimedwait(&pipeSet, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previousSet, nullptr);
    }
    SigpipeHold(const SigpipeHold&) = delete;
    SigpipeHold& operator=(const SigpipeHold&) = delete;

    void noteRaised() { bRaised = true; }

private:
    sigset_t pipeSet{};
    sigset_t previousSet{};
    bool bHeld = false;
    bool bWasPending = false;
    bool bRaised = false;
};

enum class WriteResult { Written, Dropped, Failed };

// Writes every byte. On a FIFO (opened without waiting) a full pipe drops what is left rather
// than waiting for the reader: a line of up to PIPE_BUF bytes goes whole or not at all.
WriteResult writeAll(int nFile, const QByteArray& bytes, bool bFifo)
{
    std::optional<SigpipeHold> hold;
    if (bFifo)
        hold.emplace();
    const char* pData = bytes.constData();
    qsizetype nLeft = bytes.size();
    while (nLeft > 0) {
        const ssize_t nWritten = ::write(nFile, pData, static_cast<size_t>(nLeft));
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            if (bFifo && (errno == EAGAIN || errno == EWOULDBLOCK))
                return WriteResult::Dropped;
            if (hold && errno == EPIPE)
                hold->noteRaised();
            return WriteResult::Failed;
        }
        pData += nWritten;
        nLeft -= nWritten;
    }
    return WriteResult::Written;
}

// What may be a log: a regular file, or a FIFO that a reader has open. A folder, a device or a
// socket is refused before it is opened, so that nothing (a tape, a terminal line) reacts to
// the open.
bool isRefusedLogPath(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return false; // missing: created by the open, or its cause reported by it
    return !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode);
}

struct LogOpening {
    int nFd = -1; // the open log; -1 when it was refused
    bool bFifo = false;
    int nCause = 0; // why it was refused (CLogFile::Cause)
};

// Opens the log's path for writing without waiting: a FIFO that no process reads fails at once
// (ENXIO) instead of holding the start-up until a reader comes. What the path holds is checked
// before the open and again on the open file, which is what gets written. A regular file is
// emptied only once the lock is held, so a log that another copy is writing is refused intact.
LogOpening openLogPath(const QByteArray& path)
{
    LogOpening opening;
    if (isRefusedLogPath(path)) {
        opening.nCause = CLogFile::causeAccessDenied;
        return opening;
    }
    const int nFd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (nFd < 0) {
        opening.nCause = CLogFile::causeOfErrno(errno);
        return opening;
    }
    struct stat info {};
    if (::fstat(nFd, &info) != 0 || (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)))
        opening.nCause = CLogFile::causeAccessDenied;
    else if (::flock(nFd, LOCK_EX | LOCK_NB) != 0 || (S_ISREG(info.st_mode) && ::ftruncate(nFd, 0) != 0))
        opening.nCause = CLogFile::causeOfErrno(errno);
    // A FIFO stays without waiting for its writes too (a full pipe drops a line); a regular
    // file is written as any other.
    else if (const int nFlags = ::fcntl(nFd, F_GETFL);
             S_ISREG(info.st_mode) && (nFlags < 0 || ::fcntl(nFd, F_SETFL, nFlags & ~O_NONBLOCK) != 0))
        opening.nCause = CLogFile::causeOfErrno(errno);
    if (opening.nCause != 0) {
        ::close(nFd);
        return opening;
    }
    opening.nFd = nFd;
    opening.bFifo = S_ISFIFO(info.st_mode);
    return opening;
}

// Local date and time in the user's own format, as the session line has always shown them.
QString sessionTimeText()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat);
}

} // namespace

CLogFile& CLogFile::instance()
{
    static CLogFile log;
    return log;
}

CLogFile::~CLogFile()
{
    std::lock_guard lock(mutex);
    closeLocked();
}

void CLogFile::setErrorReporter(ErrorReporter newReporter)
{
    std::lock_guard lock(mutex);
    reporter = std::move(newReporter);
}

int CLogFile::causeOfErrno(int nErrno)
{
    switch (nErrno) {
    case ENOENT: // with O_CREAT only a missing folder of the path gives this
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return causeBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO: // a FIFO that no process reads, or a device that is not there
        return causeAccessDenied;
    case EMFILE:
    case ENFILE:
        return causeTooManyOpenFiles;
    case EWOULDBLOCK:
        return causeSharingViolation;
    case ENOSPC:
    case EDQUOT:
        return causeDiskFull;
    default:
        return causeGeneric;
    }
}

void CLogFile::open(const QString& strPath)
{
    ErrorReporter failureReporter;
    QString strFailure;
    {
        std::lock_guard lock(mutex);
        closeLocked();
        if (strPath.isEmpty())
            return;

        const LogOpening opening = openLogPath(QFile::encodeName(strPath));
        if (opening.nFd >= 0) {
            nFile = opening.nFd;
            bFifo = opening.bFifo;
            bOpen = true;
            writeLocked(QStringLiteral("\r\n\r\nStart new log session (%1).").arg(sessionTimeText()));
            return;
        }
        strFailure = QStringLiteral("File could not be opened %1\n").arg(opening.nCause);
        failureReporter = reporter;
    }
    // Outside the lock: a message box runs an event loop.
    if (failureReporter)
        failureReporter(strFailure, QStringLiteral("Error"));
    else
        qWarning().noquote() << strFailure.trimmed();
}

bool CLogFile::isOpen() const
{
    std::lock_guard lock(mutex);
    return bOpen;
}

void CLogFile::writeLine(const QString& strText)
{
    std::lock_guard lock(mutex);
    writeLocked(strText);
}

void CLogFile::writeLocked(const QString& strText)
{
    if (!bOpen)
        return;
    if (writeAll(nFile, toUtf16Le(QString(strText + QStringLiteral("\r\n"))), bFifo) == WriteResult::Failed) {
        const int nError = errno;
        closeLocked();
        qWarning("Log file closed after a failed write (errno %d)", nError);
    }
}

void CLogFile::closeLocked()
{
    if (nFile >= 0)
        ::close(nFile);
    nFile = -1;
    bFifo = false;
    bOpen = false;
}
