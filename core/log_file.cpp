#include "core/log_file.h"

#include "platform/code_page.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QtDebug>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int nFile, const QByteArray& bytes)
{
    const char* pData = bytes.constData();
    qsizetype nLeft = bytes.size();
    while (nLeft > 0) {
        const ssize_t nWritten = ::write(nFile, pData, static_cast<size_t>(nLeft));
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pData += nWritten;
        nLeft -= nWritten;
    }
    return true;
}

// A device such as /dev/stderr is written as it is; only a regular file is emptied.
bool truncateRegularFile(int nFile)
{
    struct stat st {};
    if (::fstat(nFile, &st) != 0)
        return false;
    return !S_ISREG(st.st_mode) || ::ftruncate(nFile, 0) == 0;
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

        const QByteArray path = QFile::encodeName(strPath);
        // Truncated only once the lock is held, so a log that another copy is writing is
        // refused intact rather than emptied.
        int nCause = 0;
        const int nFd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (nFd < 0) {
            nCause = causeOfErrno(errno);
        } else if (::flock(nFd, LOCK_EX | LOCK_NB) != 0 || !truncateRegularFile(nFd)) {
            nCause = causeOfErrno(errno);
            ::close(nFd);
        } else {
            nFile = nFd;
            bOpen = true;
            writeLocked(QStringLiteral("\r\n\r\nStart new log session (%1).").arg(sessionTimeText()));
            return;
        }
        strFailure = QStringLiteral("File could not be opened %1\n").arg(nCause);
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
    if (!writeAll(nFile, toUtf16Le(QString(strText + QStringLiteral("\r\n"))))) {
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
    bOpen = false;
}
