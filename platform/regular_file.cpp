/*
 * Classifies and opens a path with stat(), open() and fstat(), so that only a regular file,
 * reached after following symbolic links, is ever read.
 */
#include "platform/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PathKind pathKindOf(const QString& strPath)
{
    if (strPath.isEmpty())
        return PathKind::Missing;
    const QByteArray path = QFile::encodeName(strPath);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return PathKind::Missing;
    return S_ISREG(info.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

bool isRegularFile(const QString& strPath)
{
    return pathKindOf(strPath) == PathKind::RegularFile;
}

bool openRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    if (file.isOpen())
        file.close();
    const QString strPath = file.fileName();
    // Any write access is refused outright; only reading is offered.
    if (strPath.isEmpty() || (mode & QIODevice::WriteOnly) != 0)
        return false;
    const QByteArray path = QFile::encodeName(strPath);
    // O_NONBLOCK lets the open of a FIFO without a writer return at once; a socket fails here.
    const int nFd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0)
        return false;
    struct stat info {};
    const bool bRegular = ::fstat(nFd, &info) == 0 && S_ISREG(info.st_mode);
    // O_NONBLOCK is cleared again on a regular file, so the QFile reads as from any normally
    // opened file.
    const int nFlags = bRegular ? ::fcntl(nFd, F_GETFL) : -1;
    // After a successful open the QFile owns the descriptor and closes it; on any failure it is
    // closed here instead.
    if (nFlags < 0 || ::fcntl(nFd, F_SETFL, nFlags & ~O_NONBLOCK) != 0
        || !file.open(nFd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // errno is kept across close(), with EINVAL for a path that is not a regular file.
        const int nError = bRegular ? errno : EINVAL;
        ::close(nFd);
        errno = nError;
        return false;
    }
    return true;
}
