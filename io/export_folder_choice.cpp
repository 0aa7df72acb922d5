/*
 * Holds the window-free rules of the export folder dialog. The kind's extension comes from
 * exportedCurveFileName and marks a kind as known for the file list. Subfolder menu entries are
 * numbered from kFirstSubfolderCommand, and typed paths, breadcrumb components and folder paths
 * are converted into one another.
 */
#include "io/export_folder_choice.h"

#include "core/crumb_path.h"
#include "io/curve_text_export.h"

#include <QDir>
#include <QDirIterator>

QString exportKindExtension(int nKind)
{
    // An empty result is what exportFileListLines takes as the sign of an unknown kind.
    if (nKind < kExportKindDat || nKind > kExportKindAccelTimeAcceleration)
        return {};
    // With an empty base name the exported file name reduces to what the kind appends.
    return exportedCurveFileName(QString(), nKind);
}

unsigned exportFolderCaptionId(int nKind)
{
    return nKind == kExportKindAccelTh || nKind == kExportKindAccelTimeAcceleration ? kStrExportAccelFolderCaption
                                                                                     : kStrExportFolderCaption;
}

QStringList exportFileListLines(int nKind, const QStringList& fileNames)
{
    const bool bKnownKind = !exportKindExtension(nKind).isEmpty();
    QStringList lines;
    for (const QString& strName : fileNames)
        lines.append(bKnownKind ? exportedCurveFileName(strName, nKind) : strName);
    return lines;
}

QString initialExportFolder(const QString& strInitialPath, const QString& strCurrentFolder)
{
    // "\" is looked for only when no "/" exists, so "C:\a/b.dat" gives "C:\a".
    qsizetype nAt = strInitialPath.lastIndexOf(u'/');
    if (nAt < 0)
        nAt = strInitialPath.lastIndexOf(u'\\');
    if (nAt < 0)
        return strCurrentFolder;
    // The root folder keeps its separator.
    return nAt == 0 ? strInitialPath.left(1) : strInitialPath.left(nAt);
}

std::vector<SubfolderEntry> listSubfolders(const QString& strPath)
{
    std::vector<SubfolderEntry> entries;
    QDirIterator it(strPath, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        // Ids follow the entry count: the first is 36000. The loop stops once id 37000 is pushed,
        // giving at most 1001 entries.
        const int nId = kFirstSubfolderCommand + static_cast<int>(entries.size());
        entries.push_back({nId, it.fileName(), strPath});
        if (nId >= kLastSubfolderCommand)
            break;
    }
    return entries;
}

QString subfolderTarget(const SubfolderEntry& entry)
{
    // No separator is added when the path is empty or already ends in one: "/" and "usr" give
    // "/usr".
    if (entry.strPath.isEmpty() || entry.strPath.endsWith(u'/') || entry.strPath.endsWith(u'\\'))
        return entry.strPath + entry.strName;
    return entry.strPath + u'/' + entry.strName;
}

QString convertEnteredPath(const QString& strText, int& nReplaced)
{
    // The count is taken before the replacement removes the backslashes.
    nReplaced = static_cast<int>(strText.count(u'\\'));
    QString strPath = strText;
    strPath.replace(u'\\', u'/');
    return strPath;
}

QStringList folderCrumbComponents(const QString& strFolder)
{
    QStringList components = splitCrumbPath(strFolder, QStringLiteral("/"));
    // An absolute path gets "/" as an item of its own in front of its components.
    if (strFolder.startsWith(u'/'))
        components.prepend(QStringLiteral("/"));
    return components;
}

QString folderFromCrumbPath(const QString& strItemPath)
{
    // An empty item path stays empty. Any other is normalized, e.g. "/home//a/" becomes "/home/a".
    return strItemPath.isEmpty() ? QString() : QDir::cleanPath(strItemPath);
}
