#include "platform/private_temp_folder.h"

#include <QDir>
#include <QFile>

#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::mutex g_mutex;
// The mkdtemp fallback of this process, once one was needed; keyed by its base folder.
QString g_strFallbackBase;
QString g_strFallback;

// A directory we may keep private files in: not a link, ours, no rights for group or others.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString ensureFolder(const QString& strBase)
{
    if (strBase.isEmpty() || !QDir(strBase).exists())
        return {};
    const QString strBaseClean = QDir::cleanPath(QDir(strBase).absolutePath());
    const QString strPath = strBaseClean + QStringLiteral("/tremor-qs-") + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(strPath);
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
        // A folder of ours left with wider rights (an older run, a changed umask) is narrowed;
        // the check below still refuses anything we do not own.
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
            && (st.st_mode & 077) != 0)
            ::chmod(path.constData(), 0700);
        if (isPrivateFolder(path))
            return strPath;
    }

    if (g_strFallbackBase == strBaseClean && isPrivateFolder(QFile::encodeName(g_strFallback)))
        return g_strFallback;
    QByteArray pattern = path + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    g_strFallbackBase = strBaseClean;
    g_strFallback = QFile::decodeName(pattern);
    return g_strFallback;
}

} // namespace

QString privateTempFolder()
{
    return detail::privateTempFolderUnder(QDir::tempPath());
}

namespace detail {

QString privateTempFolderUnder(const QString& strBase)
{
    std::lock_guard lock(g_mutex);
    return ensureFolder(strBase);
}

} // namespace detail
