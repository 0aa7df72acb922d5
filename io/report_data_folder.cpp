/*
 * Keeps a report's data folder limited to the files the program wrote there, using a marker file
 * that lists their folder-relative paths one per line. prepareReportDataFolder reads that list,
 * deletes the listed files, removes the subfolders left empty and truncates the marker.
 * addReportDataFiles then appends the paths of newly written files. Both go through pathInside,
 * which turns away absolute paths, ".." and parents that resolve outside the folder. A save has to
 * call prepare before add, because add only appends and prepare resets the list.
 */
#include "io/report_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString markerPath(const QString& strFolder)
{
    return QDir(strFolder).filePath(QString::fromLatin1(kReportDataMarker));
}

// The listed path relative to the folder, or empty when it would leave the folder (absolute,
// "..", or a symbolic link on the way that points elsewhere).
QString pathInside(const QDir& folder, const QString& strRelative)
{
    if (strRelative.isEmpty() || QDir::isAbsolutePath(strRelative))
        return {};
    // cleanPath folds "a/../../x" into "../x", so a climb hidden mid-path is caught by the prefix
    // check.
    const QString strClean = QDir::cleanPath(strRelative);
    if (strClean == QStringLiteral("..") || strClean.startsWith(QStringLiteral("../")))
        return {};
    const QString strPath = folder.filePath(strClean);
    // The file itself may be a link (it is removed, not followed); its folder must be ours.
    const QString strParent = QFileInfo(QFileInfo(strPath).absolutePath()).canonicalFilePath();
    const QString strRoot = QFileInfo(folder.absolutePath()).canonicalFilePath();
    if (strParent.isEmpty() || strRoot.isEmpty()
        || (strParent != strRoot && !strParent.startsWith(strRoot + u'/')))
        return {};
    return strPath;
}

bool writeMarker(const QString& strFolder, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile marker(markerPath(strFolder));
    return marker.open(mode) && marker.write(bytes) == bytes.size() && marker.flush();
}

} // namespace

QString reportDataFolderPath(const QString& strReportFile)
{
    const QFileInfo info(strReportFile);
    QString strName = info.fileName();
    // nDot > 0 keeps a leading dot, so ".report" gives ".report_data", not "_data".
    const qsizetype nDot = strName.lastIndexOf(u'.');
    if (nDot > 0)
        strName.truncate(nDot);
    return QDir(info.path()).filePath(strName + QStringLiteral("_data"));
}

ReportDataFolderState prepareReportDataFolder(const QString& strFolder)
{
    const QDir folder(strFolder);
    const QFileInfo info(strFolder);
    if (!info.exists() && !QDir().mkpath(strFolder))
        return ReportDataFolderState::Failed;
    if (!QFileInfo(strFolder).isDir())
        return ReportDataFolderState::NotOurs;

    QFile marker(markerPath(strFolder));
    if (!marker.exists()) {
        // Hidden and system entries count, so a folder holding only a hidden file is NotOurs.
        if (!folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            return ReportDataFolderState::NotOurs;
        return writeMarker(strFolder, {}, QIODevice::WriteOnly) ? ReportDataFolderState::Ready
                                                                : ReportDataFolderState::Failed;
    }
    if (!marker.open(QIODevice::ReadOnly))
        return ReportDataFolderState::Failed;
    const QStringList vecListed = QString::fromUtf8(marker.readAll()).split(u'\n', Qt::SkipEmptyParts);
    marker.close();

    bool bAllRemoved = true;
    QStringList vecParents;
    for (const QString& strListed : vecListed) {
        const QString strPath = pathInside(folder, strListed);
        const QFileInfo file(strPath);
        // A dangling symbolic link reports that it does not exist but is still a link, so it is
        // removed.
        if (strPath.isEmpty() || (!file.exists() && !file.isSymLink()))
            continue;
        // A listed real directory is skipped; only files and links are deleted.
        if (file.isDir() && !file.isSymLink())
            continue;
        if (!QFile::remove(strPath))
            bAllRemoved = false;
        // The parent is kept even when removal failed; rmdir then finds it non-empty and leaves
        // it.
        vecParents.append(file.absolutePath());
    }
    // Deepest first, so a page folder goes before the folder that holds it; rmdir leaves a
    // folder that still holds anything.
    vecParents.removeDuplicates();
    // All parents lie under one root, so a longer path is a deeper one.
    std::sort(vecParents.begin(), vecParents.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QString strRoot = folder.absolutePath();
    for (const QString& strParent : vecParents) {
        if (strParent != strRoot)
            QDir().rmdir(strParent);
    }
    // The marker is not reset, so the next save retries the files still listed.
    if (!bAllRemoved)
        return ReportDataFolderState::Failed;
    return writeMarker(strFolder, {}, QIODevice::WriteOnly | QIODevice::Truncate) ? ReportDataFolderState::Ready
                                                                                 : ReportDataFolderState::Failed;
}

bool addReportDataFiles(const QString& strFolder, const QStringList& vecFiles)
{
    const QDir folder(strFolder);
    QByteArray bytes;
    for (const QString& strFile : vecFiles) {
        // A file outside the folder gives a "../" path, which pathInside rejects.
        const QString strRelative = folder.relativeFilePath(QFileInfo(strFile).absoluteFilePath());
        if (!pathInside(folder, strRelative).isEmpty())
            bytes += strRelative.toUtf8() + '\n';
    }
    // Append lets each page's files add to one list after prepare emptied it.
    return writeMarker(strFolder, bytes, QIODevice::WriteOnly | QIODevice::Append);
}
