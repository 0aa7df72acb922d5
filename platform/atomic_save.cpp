#include "platform/atomic_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

// Makes the temporary names of one process unique, so that two threads saving the same file
// never share one.
std::atomic<quint64> g_uSaveCount{0};

// Up to 128 links deep, as QSaveFile resolved them before: a longer chain (or a loop) is
// replaced as it stands.
QString resolvedTarget(const QString& strPath)
{
    QFileInfo info(strPath);
    int nDepth = 128;
    while (--nDepth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return nDepth > 0 ? info.filePath() : strPath;
}

// The outcome of a failed save, with the system's error number of the failed step.
SaveOutcome failedSave(SaveOutcome outcome, int nError, int* pnSystemError)
{
    if (pnSystemError != nullptr)
        *pnSystemError = nError;
    return outcome;
}

// errno of the step that just failed; EIO when it left none.
int failedStepError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

QString temporarySavePath(const QString& strTarget, const ProcessStamp& writer, quint64 uCount)
{
    return QStringLiteral("%1.%2-%3-%4.tmp")
        .arg(strTarget, QString::number(writer.nPid), QString::number(writer.uStartTime), QString::number(uCount));
}

void removeTemporariesOfEndedSaves(const QString& strFolder, const QString& strFileName,
                                   const std::function<bool(const ProcessStamp&)>& isRunning)
{
    const QString strTarget = strFileName.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(strFileName);
    const QRegularExpression temporaryName(QStringLiteral("^%1\\.(\\d+)-(\\d+)-\\d+\\.tmp$").arg(strTarget));
    const QDir dir(strFolder);
    const QStringList names = dir.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& strName : names) {
        const QRegularExpressionMatch match = temporaryName.match(strName);
        if (!match.hasMatch())
            continue;
        const ProcessStamp writer{match.captured(1).toLongLong(), match.captured(2).toULongLong()};
        if (!isRunning(writer))
            QFile::remove(dir.filePath(strName));
    }
}

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

SaveOutcome saveFileAtomically(const QString& strPath, const QByteArray& bytes,
                               QFileDevice::Permissions permissions, int* pnSystemError)
{
    if (pnSystemError != nullptr)
        *pnSystemError = 0;
    if (strPath.isEmpty())
        return SaveOutcome::NotCreated;
    const QString strTarget = resolvedTarget(strPath);
    const QFileInfo target(strTarget);
    if (target.isDir())
        return failedSave(SaveOutcome::NotCreated, EISDIR, pnSystemError);
    if (target.exists() && !target.isWritable())
        return failedSave(SaveOutcome::NotCreated, EACCES, pnSystemError);
    removeTemporariesOfEndedSaves(target.absolutePath(), target.fileName());

    // Without given permissions an existing file keeps its own; a failure to copy them is
    // ignored, as some file systems refuse modes they cannot store.
    const bool bGivenPermissions = permissions != QFileDevice::Permissions();
    const bool bKeepPermissions = !bGivenPermissions && target.exists();
    constexpr QIODevice::OpenMode kMode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
    QFile file(temporarySavePath(strTarget, currentProcessStamp(), g_uSaveCount.fetch_add(1)));
    // A file whose permissions are set afterwards starts readable by its owner alone, so that
    // nobody can open it in between. Unbuffered, so that a write cut short (a full disk, a size
    // limit) shows in its count: through the buffer a short final write can pass unnoticed and
    // commit a truncated file.
    errno = 0;
    const bool bOpened = bGivenPermissions || bKeepPermissions
                             ? file.open(kMode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                             : file.open(kMode);
    if (!bOpened)
        return failedSave(SaveOutcome::NotCreated, failedStepError(), pnSystemError);
    if (bKeepPermissions)
        (void)QFile::setPermissions(file.fileName(), target.permissions());
    if (bGivenPermissions && !file.setPermissions(permissions)) {
        const int nError = failedStepError();
        file.remove();
        return failedSave(SaveOutcome::NotCreated, nError, pnSystemError);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        // The new file goes; the old one was never touched. A write cut short by a size limit
        // or a full disk leaves EFBIG or ENOSPC of the write that wrote nothing more.
        const int nError = failedStepError();
        file.remove();
        return failedSave(SaveOutcome::NotWritten, nError, pnSystemError);
    }
    // On the disk before the rename, so that a power cut leaves the old file or the whole new
    // one. A file system that cannot synchronise still gets the file.
    (void)::fdatasync(file.handle());
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(strTarget).constData()) != 0) {
        const int nError = failedStepError();
        file.remove();
        return failedSave(SaveOutcome::NotWritten, nError, pnSystemError);
    }
    return SaveOutcome::Saved;
}
