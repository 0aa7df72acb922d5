/*
 * Works on record link paths as text. A path is split into a root and a list of names, made
 * absolute against a base folder with "." and ".." folded away, and joined again. relativeLinkPath
 * compares two such splits name by name. rebasedLinkPath combines both steps to move a link from
 * one project folder to another, and the rebase functions apply it over a record chain or over
 * every page of a project. Only linkFileExists looks at the file system.
 */
#include "io/link_paths.h"

#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// A path taken apart: its root ("/", "D:\", "\\" or empty for a relative path) and its folder
// and file names, without empty names.
struct SplitPath {
    QString strRoot;
    QStringList names;
    // Set for drive and network roots. It selects "\" when joining, and comparison without regard
    // to case in relativeLinkPath.
    bool bWindows = false;
};

bool isSeparator(QChar ch)
{
    return ch == QLatin1Char('/') || ch == QLatin1Char('\\');
}

bool hasDriveRoot(const QString& strPath)
{
    // The ASCII check keeps a non-Latin letter before ":" from counting as a drive. "d:/x" counts,
    // while "d:" and "d:x" do not.
    return strPath.size() >= 3 && strPath[0].isLetter() && strPath[0].unicode() < 128 &&
           strPath[1] == QLatin1Char(':') && isSeparator(strPath[2]);
}

bool hasNetworkRoot(const QString& strPath)
{
    return strPath.startsWith(QLatin1String("\\\\"));
}

SplitPath splitPath(const QString& strPath)
{
    SplitPath split;
    qsizetype nStart = 0;
    if (hasDriveRoot(strPath)) {
        // The drive letter is uppercased and the root always ends in "\", so "d:/a" and "D:\a"
        // share the root "D:\".
        split.strRoot = strPath.left(2).toUpper() + QLatin1Char('\\');
        split.bWindows = true;
        nStart = 3;
    } else if (hasNetworkRoot(strPath)) {
        split.strRoot = QStringLiteral("\\\\");
        split.bWindows = true;
        // Names start after the two backslashes, so "\\server\share\a" gives the names server,
        // share and a.
        nStart = 2;
    } else if (strPath.startsWith(QLatin1Char('/'))) {
        split.strRoot = QStringLiteral("/");
        nStart = 1;
    }
    qsizetype nNameStart = nStart;
    // Running i up to size() closes the last name. Empty names between adjacent separators are
    // skipped, so "a//b/" gives a and b.
    for (qsizetype i = nStart; i <= strPath.size(); ++i) {
        if (i == strPath.size() || isSeparator(strPath[i])) {
            if (i > nNameStart)
                split.names.append(strPath.mid(nNameStart, i - nNameStart));
            nNameStart = i + 1;
        }
    }
    return split;
}

// Folds "." and ".." away; ".." above the root is dropped, as the system does for full paths.
QStringList foldDots(const QStringList& names)
{
    QStringList folded;
    for (const QString& strName : names) {
        if (strName == QLatin1String("."))
            continue;
        if (strName == QLatin1String("..")) {
            // A ".." with no name left to remove is dropped, so "/a/../../b" folds to "/b".
            if (!folded.isEmpty())
                folded.removeLast();
            continue;
        }
        folded.append(strName);
    }
    return folded;
}

QString joinPath(const SplitPath& split)
{
    const QChar separator = split.bWindows ? QLatin1Char('\\') : QLatin1Char('/');
    return split.strRoot + split.names.join(separator);
}

// The absolute form of strPath, relative paths taken against strBase (which must be absolute).
SplitPath absoluteSplit(const QString& strPath, const QString& strBase)
{
    SplitPath split = splitPath(strPath);
    // Only a relative path takes the base's root, and its names follow the base's names before
    // folding: "../x" against "/p/q" gives "/p/x".
    if (split.strRoot.isEmpty()) {
        SplitPath base = splitPath(strBase);
        base.names.append(split.names);
        split = base;
    }
    split.names = foldDots(split.names);
    return split;
}

// The folder that relative links of the project start from.
QString baseFolderOf(const QString& strProjectPath)
{
    const QString strFolder = projectFolderOf(strProjectPath);
    if (strFolder.isEmpty())
        return QDir::currentPath();
    if (isAbsoluteLinkPath(strFolder))
        return strFolder;
    // A relative project folder such as "proj" (from "proj/a.trp") is taken against the current
    // directory, so the base is always absolute.
    return QDir::currentPath() + QLatin1Char('/') + strFolder;
}

} // namespace

static void rebaseLinkOf(CRecord& record, const QString& strFromProject, const QString& strToProject)
{
    if (!record.strLinkFile.isEmpty() && record.nLinkType > 0)
        record.strLinkFile = rebasedLinkPath(record.strLinkFile, strFromProject, strToProject);
}

bool isAbsoluteLinkPath(const QString& strPath)
{
    return strPath.startsWith(QLatin1Char('/')) || hasDriveRoot(strPath) || hasNetworkRoot(strPath);
}

QString projectFolderOf(const QString& strProjectPath)
{
    for (qsizetype i = strProjectPath.size() - 1; i >= 0; --i) {
        if (!isSeparator(strProjectPath[i]))
            continue;
        // The root keeps its separator: "/p.trp" lies in "/", "D:\p.trp" in "D:\" (not "D:").
        if (i == 0 || (i == 2 && hasDriveRoot(strProjectPath)))
            return strProjectPath.left(i + 1);
        return strProjectPath.left(i);
    }
    return {};
}

QString absoluteLinkPath(const QString& strLink, const QString& strProjectPath)
{
    if (strLink.isEmpty())
        return strLink;
    return joinPath(absoluteSplit(strLink, baseFolderOf(strProjectPath)));
}

std::optional<QString> relativeLinkPath(const QString& strLink, const QString& strProjectPath)
{
    // A project path with no separator gives no folder to start a relative form from.
    if (strLink.isEmpty() || projectFolderOf(strProjectPath).isEmpty())
        return std::nullopt;
    const QString strBase = baseFolderOf(strProjectPath);
    // The base is already absolute, so splitting it against itself only folds its dots.
    const SplitPath folder = absoluteSplit(strBase, strBase);
    const SplitPath link = absoluteSplit(strLink, strBase);
    const Qt::CaseSensitivity sensitivity = folder.bWindows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Different roots, such as another drive or a Windows link against a folder of this system,
    // have no relative form.
    if (folder.bWindows != link.bWindows || folder.strRoot.compare(link.strRoot, sensitivity) != 0)
        return std::nullopt;

    qsizetype nCommon = 0;
    const qsizetype nMost = std::min(folder.names.size(), link.names.size());
    while (nCommon < nMost && folder.names[nCommon].compare(link.names[nCommon], sensitivity) == 0)
        ++nCommon;

    QStringList names;
    // Folder /p/q with link /p/q/r/a.dat gives "./r/a.dat". With link /p/x.dat, nCommon is 1, so
    // one ".." is added and the result is "../x.dat".
    if (nCommon == folder.names.size())
        names.append(QStringLiteral("."));
    for (qsizetype i = nCommon; i < folder.names.size(); ++i)
        names.append(QStringLiteral(".."));
    names.append(link.names.mid(nCommon));
    return names.join(folder.bWindows ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString rebasedLinkPath(const QString& strLink, const QString& strFromProject, const QString& strToProject)
{
    const QString strToFolder = projectFolderOf(strToProject);
    // An empty target folder does not count as the same folder, because its relative links start
    // from the current directory.
    if (strLink.isEmpty() || isAbsoluteLinkPath(strLink) ||
        (!strToFolder.isEmpty() && projectFolderOf(strFromProject) == strToFolder))
        return strLink;
    const QString strAbsolute = absoluteLinkPath(strLink, strFromProject);
    std::optional<QString> relative = relativeLinkPath(strAbsolute, strToProject);
    // This covers a target project never saved or a link on another root.
    if (!relative)
        return strAbsolute;
    // relativeLinkPath joins with "/" for a folder of this system. A link written only with "\"
    // gets that separator back.
    if (strLink.contains(QLatin1Char('\\')) && !strLink.contains(QLatin1Char('/')))
        relative->replace(QLatin1Char('/'), QLatin1Char('\\'));
    return *relative;
}

std::vector<CRecord*> projectRecords(CTremorDoc& doc)
{
    std::vector<CRecord*> records;
    // The document's chain comes first, and then the other pages.
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        records.push_back(p);
    if (doc.pPageList == nullptr)
        return records;
    for (int i = 0; i < doc.pPageList->count(); ++i) {
        // The current page's records are the document's chain, whatever its entry holds.
        const CPageState* pState = doc.pPageList->pageState(i);
        if (i == doc.pPageList->activePage() || pState == nullptr)
            continue;
        for (CRecord* p = pState->firstRecord(); p != nullptr; p = p->pNext)
            records.push_back(p);
    }
    return records;
}

void rebaseRecordLinks(CRecord* pFirst, const QString& strFromProject, const QString& strToProject)
{
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
        rebaseLinkOf(*p, strFromProject, strToProject);
}

void rebaseProjectLinks(CTremorDoc& doc, const QString& strFromProject, const QString& strToProject)
{
    for (CRecord* p : projectRecords(doc))
        rebaseLinkOf(*p, strFromProject, strToProject);
}

bool linkFileExists(const CRecord& record, const QString& strProjectPath)
{
    if (record.strLinkFile.isEmpty() || record.nLinkType <= 0)
        return false;
    // A folder, device or other non-regular entry at the path counts as no file.
    return isRegularFile(absoluteLinkPath(record.strLinkFile, strProjectPath));
}

void zeroLinkedData(CRecord& record)
{
    // Returns without change for unlinked records and for records without storage for a first
    // curve.
    if (record.strLinkFile.isEmpty() || record.nLinkType <= 0 || record.nCurveCount < 1 ||
        record.ppX.empty() || record.ppY.empty() || record.pNumPoints.empty())
        return;
    std::vector<float>& x = record.ppX[0];
    std::vector<float>& y = record.ppY[0];
    // A negative point count clamps to 0, and a count above a vector's size is cut to that size,
    // so the fill stays within the stored values.
    const std::size_t nPoints = static_cast<std::size_t>(std::max(0, record.pNumPoints[0]));
    std::fill_n(x.begin(), std::min(nPoints, x.size()), 0.0f);
    std::fill_n(y.begin(), std::min(nPoints, y.size()), 0.0f);
}
