/*
 * Gathers file-system and text helpers over POSIX calls and Qt: probing and naming files, making
 * backups, building and deleting folder trees, and small string conversions. The file helpers pass
 * paths encoded with QFile::encodeName and report failure with an empty string or false, never by
 * throwing. replaceNoCase chains the anonymous-namespace helpers: both texts are lowered in ASCII,
 * matches are found from the end, and replacements are applied at those positions, last first.
 */
#include "core/file_helpers.h"

#include "platform/private_temp_folder.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isBlankRunChar(QChar ch)
{
    // Only these four characters count, so a vertical tab, a form feed or any other Unicode space
    // stays as it is in collapseWhitespace.
    return ch == u'\r' || ch == u'\n' || ch == u'\t' || ch == u' ';
}

// tolower of the "C" locale: only A to Z change.
QString lowerAsciiOnly(const QString& strText)
{
    QString strLower = strText;
    for (QChar& ch : strLower) {
        // Letters outside A to Z keep their case, so replaceNoCase matches them only exactly.
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + (u'a' - u'A'));
    }
    return strLower;
}

// Start positions of occurrences of strFind in strText that overlap none taken before, found
// from the end backwards.
std::vector<qsizetype> matchesFromEnd(const QString& strText, const QString& strFind)
{
    std::vector<qsizetype> positions;
    const qsizetype nFindLength = strFind.size();
    // Example: text "aaaa", find "aa": the search from 2 finds 2, then the search from 0 finds 0,
    // giving {2, 0}; for "aaa" only position 1 is found.
    qsizetype nFrom = strText.size() - nFindLength;
    while (nFrom >= 0) {
        const qsizetype nPos = strText.lastIndexOf(strFind, nFrom);
        if (nPos < 0)
            break;
        positions.push_back(nPos);
        // The next search ends before this occurrence begins, so none overlaps it.
        nFrom = nPos - nFindLength;
    }
    return positions;
}

// strText with the nLength characters at each position (descending) replaced; from the end
// backwards, so the positions stay valid.
QString replacedAt(const QString& strText, const std::vector<qsizetype>& positions, qsizetype nLength,
                   const QString& strReplace)
{
    QString strResult = strText;
    // Positions come in descending order, so a replacement of another length shifts only text
    // after the positions still to come.
    for (const qsizetype nPos : positions)
        strResult.replace(nPos, nLength, strReplace);
    return strResult;
}

int hexDigitValue(QChar ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch.unicode() - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch.unicode() - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch.unicode() - u'A' + 10;
    return -1;
}

} // namespace

bool fileExists(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    struct stat st {};
    // lstat does not follow a final symbolic link, so a link whose target is gone still counts as
    // existing.
    return ::lstat(QFile::encodeName(strPath).constData(), &st) == 0;
}

QString makeTempFileName(const QString& strExtension)
{
    return makeTempFileNameIn(privateTempFolder(), strExtension);
}

QString makeTempFileNameIn(const QString& strFolder, const QString& strExtension)
{
    if (strFolder.isEmpty())
        return {};
    const QString strPrefix = strFolder + QStringLiteral("/tremor_tmp");
    QString strCandidate = strPrefix + u'.' + strExtension;
    // Tries tremor_tmp.ext, then tremor_tmp_1.ext, tremor_tmp_2.ext and so on, and returns the
    // first free name; the file itself is not created here.
    for (int n = 1; fileExists(strCandidate); ++n) {
        // Gives up with an empty name rather than let n overflow.
        if (n == std::numeric_limits<int>::max())
            return {};
        strCandidate = strPrefix + u'_' + QString::number(n) + u'.' + strExtension;
    }
    return strCandidate;
}

QString renameToBackup(const QString& strPath)
{
    if (strPath.isEmpty())
        return {};
    {
        // Only a path that openRegularFile accepts is renamed; the probe closes at the end of this
        // block, before the rename.
        QFile probe(strPath);
        if (!openRegularFile(probe))
            return {};
    }

    QString strBackup = strPath;
    const qsizetype nDot = strPath.lastIndexOf(u'.');
    const qsizetype nSlash = strPath.lastIndexOf(u'/');
    // A dot after the last slash belongs to the file name: "proj.trp" becomes "proj.bak",
    // "data.txt" becomes "data.txt.bak", and "/a.b/file" becomes "/a.b/file.bak".
    if (nDot > nSlash) {
        const QString strSuffix = strPath.mid(nDot);
        if (strSuffix.compare(QStringLiteral(".trp"), Qt::CaseInsensitive) == 0
            || strSuffix.compare(QStringLiteral(".trpx"), Qt::CaseInsensitive) == 0
            || strSuffix.compare(QStringLiteral(".tbk"), Qt::CaseInsensitive) == 0)
            strBackup.truncate(nDot);
    }
    strBackup += QStringLiteral(".bak");

    // An older backup is never replaced: the move fails and the file stays where it was.
    const QByteArray from = QFile::encodeName(strPath);
    const QByteArray to = QFile::encodeName(strBackup);
    // With RENAME_NOREPLACE the kernel fails with EEXIST when the backup name is taken, so the
    // check and the move are one step.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return strBackup;
    // EINVAL or ENOSYS means the flag or the call is unsupported; any other error, EEXIST
    // included, ends the attempt.
    if (errno != EINVAL && errno != ENOSYS)
        return {};
    // A file system that cannot refuse the replacement itself: a hard link to the new name
    // fails when that name is taken, and the old name goes only once the link is made.
    if (::link(from.constData(), to.constData()) != 0)
        return {};
    // If the old name cannot be removed, the link is undone so the file stays only under its old
    // name.
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return {};
    }
    return strBackup;
}

void createFolder(const QString& strPath, bool bClearFirst)
{
    if (strPath.isEmpty())
        return;
    if (bClearFirst)
        (void)removeFolder(strPath);
    const QByteArray path = QFile::encodeName(strPath);
    if (::mkdir(path.constData(), 0777) == 0)
        return;
    // The parent is the path up to its last "/"; a separator at index 0 or 1 is the root.
    const qsizetype nSlash = strPath.lastIndexOf(u'/');
    // Example: for "/a/b/c" with "/a" missing, the calls recurse to "/a", make it, then make
    // "/a/b" and "/a/b/c" on the way back; nothing is returned.
    if (nSlash <= 1)
        return;
    createFolder(strPath.left(nSlash), false);
    ::mkdir(path.constData(), 0777);
}

bool removeFolder(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    const QFileInfo folderInfo(strPath);
    // A symbolic link to a folder is refused, so the walk never leaves the tree under strPath.
    if (!folderInfo.isDir() || folderInfo.isSymLink())
        return false;
    // Deleting entries needs write and search rights on the folder, listing it read rights.
    const QFile::Permissions ownerRights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFile::Permissions permissions = QFile::permissions(strPath);
    // Owner rights are added only when missing.
    if ((permissions & ownerRights) != ownerRights)
        QFile::setPermissions(strPath, permissions | ownerRights);

    QDir folder(strPath);
    if (!folder.isReadable())
        return false;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString strEntry = strPath + u'/' + entry.fileName();
        // Only real subfolders recurse; a link, even one to a folder, is removed as an entry and
        // not followed.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!removeFolder(strEntry))
                return false;
        } else if (::remove(QFile::encodeName(strEntry).constData()) != 0) {
            // The first failure stops the walk and leaves the entries not yet reached in place.
            return false;
        }
    }
    return ::rmdir(QFile::encodeName(strPath).constData()) == 0;
}

QString fileNameWithExtension(const QString& strName, const QString& strExtension)
{
    // The extension is searched anywhere in the name, ignoring case: "a.CSV.txt" with ".csv" is
    // returned unchanged.
    return strName.contains(strExtension, Qt::CaseInsensitive) ? strName : strName + strExtension;
}

QString escapeFileName(const QString& strText)
{
    static const struct {
        QChar ch;
        const char* szReplacement;
    } kReplacements[] = {
        {u'*', "-star-"},  {u'\\', "-backslash-"}, {u'/', "-slash-"},  {u'|', "-or-"},
        {u':', "-colon-"}, {u'"', "-quote-"},      {u'<', "-less-"},   {u'>', "-more-"},
        {u'?', "-question-"}, {u' ', "_"},
    };
    QString strResult = strText;
    for (const auto& replacement : kReplacements)
        strResult.replace(replacement.ch, QLatin1String(replacement.szReplacement));
    return strResult;
}

QString colorToString(COLORREF clr)
{
    // Eight upper-case hex digits of the whole 32-bit value: 0x00FF8000 gives "#00FF8000".
    return QStringLiteral("#%1").arg(static_cast<quint32>(clr), 8, 16, QLatin1Char('0')).toUpper();
}

COLORREF colorFromString(const QString& strText, bool* pbWhole)
{
    if (pbWhole != nullptr)
        *pbWhole = false;
    if (!strText.startsWith(u'#'))
        return 0;
    qsizetype i = 1;
    while (i < strText.size() && (strText[i] == u' ' || strText[i] == u'\t'))
        ++i;
    // An optional "0x" is skipped only when a hex digit follows it, so "#0x" reads as the single
    // digit 0.
    if (i + 2 < strText.size() && strText[i] == u'0' && (strText[i + 1] == u'x' || strText[i + 1] == u'X')
        && hexDigitValue(strText[i + 2]) >= 0)
        i += 2;
    quint64 uValue = 0;
    const qsizetype nFirstDigit = i;
    for (; i < strText.size(); ++i) {
        const int nDigit = hexDigitValue(strText[i]);
        if (nDigit < 0)
            break;
        uValue = uValue * 16 + static_cast<unsigned>(nDigit);
        // More than eight significant hex digits leave the 32-bit range and give 0, with pbWhole
        // left false.
        if (uValue > 0xFFFFFFFFULL)
            return 0;
    }
    if (i == nFirstDigit)
        return 0;
    // "#FF" sets pbWhole to true and "#FF;" sets it to false; both return 255.
    if (pbWhole != nullptr)
        *pbWhole = i == strText.size();
    return static_cast<COLORREF>(uValue);
}

void collapseWhitespace(QString& strText)
{
    QString strResult;
    strResult.reserve(strText.size());
    bool bInRun = false;
    for (const QChar ch : std::as_const(strText)) {
        if (isBlankRunChar(ch)) {
            // Each run becomes one space, leading and trailing runs included: "\r\n a\tb " gives "
            // a b ".
            if (!bInRun)
                strResult += u' ';
            bInRun = true;
        } else {
            strResult += ch;
            bInRun = false;
        }
    }
    strText = strResult;
}

QString replaceNoCase(const QString& strText, const QString& strFind, const QString& strReplace, int& nCount)
{
    nCount = 0;
    if (strFind.isEmpty())
        return strText;
    const std::vector<qsizetype> positions = matchesFromEnd(lowerAsciiOnly(strText), lowerAsciiOnly(strFind));
    // nCount is the number of non-overlapping matches replaced.
    nCount = static_cast<int>(positions.size());
    return replacedAt(strText, positions, strFind.size(), strReplace);
}
