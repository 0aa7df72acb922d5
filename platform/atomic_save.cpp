#include "platform/atomic_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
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

SaveOutcome saveFileAtomically(const QString& strPath, const QByteArray& bytes,
                               QFileDevice::Permissions permissions)
{
    if (strPath.isEmpty())
        return SaveOutcome::NotCreated;
    const QString strTarget = resolvedTarget(strPath);
    const QFileInfo target(strTarget);
    if (target.isDir() || (target.exists() && !target.isWritable()))
        return SaveOutcome::NotCreated;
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
    const bool bOpened = bGivenPermissions || bKeepPermissions
                             ? file.open(kMode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                             : file.open(kMode);
    if (!bOpened)
        return SaveOutcome::NotCreated;
    if (bKeepPermissions)
        (void)QFile::setPermissions(file.fileName(), target.permissions());
    if (bGivenPermissions && !file.setPermissions(permissions)) {
        file.remove();
        return SaveOutcome::NotCreated;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        // The new file goes; the old one was never touched.
        file.remove();
        return SaveOutcome::NotWritten;
    }
    // On the disk before the rename, so that a power cut leaves the old file or the whole new
    // one. A file system that cannot synchronise still gets the file.
    (void)::fdatasync(file.handle());
    file.close();
    if (file.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(strTarget).constData()) != 0) {
        file.remove();
        return SaveOutcome::NotWritten;
    }
    return SaveOutcome::Saved;
}
