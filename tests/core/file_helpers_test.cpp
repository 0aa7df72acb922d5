/*
 * Tests for the file helpers against real temporary folders. makeTempFileNameIn chooses the first
 * free "tremor_tmp" name for an extension without creating it. renameToBackup moves a file to a
 * ".bak" name and never overwrites. createFolder, removeFolder and fileExists cover nested,
 * read-only and linked entries. The tests also cover file-name escaping, colour text in both
 * directions, whitespace collapsing, and replaceNoCase's case-insensitive match, which applies
 * only to Latin letters.
 */
#include "core/file_helpers.h"

#include "platform/private_temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

#include <sys/stat.h>

namespace {

// An ASSERT inside this void helper returns only from the helper, so the calling test goes on
// after a failed open.
void writeFile(const QString& strPath, const QByteArray& content = "x")
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << strPath.toStdString();
    file.write(content);
}

// Gives an empty array when the file cannot be opened, so a moved or missing file compares unequal
// to its expected content.
QByteArray readFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Names go tremor_tmp, tremor_tmp_1, tremor_tmp_2: the first name with no file wins. The count
// runs separately for each extension.
TEST(TempFileName, TakesTheFirstFreeNumber)
{
    QTemporaryDir dir;
    const QString strFolder = dir.path();

    // The folder is empty at first, so the name without a number is free.
    EXPECT_EQ(makeTempFileNameIn(strFolder, QStringLiteral("png")), strFolder + QStringLiteral("/tremor_tmp.png"));
    writeFile(strFolder + QStringLiteral("/tremor_tmp.png"));
    EXPECT_EQ(makeTempFileNameIn(strFolder, QStringLiteral("png")), strFolder + QStringLiteral("/tremor_tmp_1.png"));
    writeFile(strFolder + QStringLiteral("/tremor_tmp_1.png"));

    const QString strName = makeTempFileNameIn(strFolder, QStringLiteral("png"));

    EXPECT_EQ(strName, strFolder + QStringLiteral("/tremor_tmp_2.png"));
    EXPECT_FALSE(QFileInfo::exists(strName)) << "the name is chosen, not created";
    // Only .png names are taken, so the .clp name needs no number.
    EXPECT_EQ(makeTempFileNameIn(strFolder, QStringLiteral("clp")), strFolder + QStringLiteral("/tremor_tmp.clp"));
}

// The link's target does not exist, yet the link still occupies the name, so the next number is
// chosen.
TEST(TempFileName, ADanglingLinkCountsAsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("tremor_tmp.rtf"))));

    EXPECT_EQ(makeTempFileNameIn(dir.path(), QStringLiteral("rtf")), dir.filePath(QStringLiteral("tremor_tmp_1.rtf")));
}

// makeTempFileName uses privateTempFolder(), and an empty folder gives an empty name rather than
// one in the current directory.
TEST(TempFileName, LivesInThePrivateTemporaryFolder)
{
    const QString strFolder = privateTempFolder();
    ASSERT_FALSE(strFolder.isEmpty());

    const QString strName = makeTempFileName(QStringLiteral("png"));

    EXPECT_EQ(QFileInfo(strName).absolutePath(), strFolder);
    EXPECT_TRUE(QFileInfo(strName).fileName().startsWith(QStringLiteral("tremor_tmp")));
    EXPECT_TRUE(makeTempFileNameIn(QString(), QStringLiteral("png")).isEmpty());
}

TEST(RenameToBackup, ChangesOnlyTheSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Work Dir")));
    struct Case {
        const char* szName;
        const char* szBackup;
    };
    // The suffixes trp, trpx and Tbk become .bak in any letter case. Any other suffix, or none,
    // keeps the whole name and appends ".bak". Only the last dot counts.
    const Case cases[] = {
        {"Site.trp", "Site.bak"},
        {"Site.trpx", "Site.bak"},
        {"Plant.TRPX", "Plant.bak"},
        {"auto.Tbk", "auto.bak"},
        {"notes.txt", "notes.txt.bak"},
        {"noext", "noext.bak"},
        {"dots.in.name.trp", "dots.in.name.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The folder name contains a blank, so paths with spaces are exercised.
        const QString strPath = dir.filePath(QStringLiteral("Work Dir/") + QLatin1String(c.szName));
        writeFile(strPath, c.szName);

        const QString strBackup = renameToBackup(strPath);

        EXPECT_EQ(strBackup, dir.filePath(QStringLiteral("Work Dir/") + QLatin1String(c.szBackup)));
        EXPECT_FALSE(QFileInfo::exists(strPath));
        EXPECT_EQ(readFile(strBackup), QByteArray(c.szName));
        // Site.trp and Site.trpx both map to Site.bak, and renameToBackup refuses an existing
        // backup, so each backup is removed before the next case.
        QFile::remove(strBackup);
    }
}

// An existing Site.bak makes renameToBackup return an empty path and leaves both the file and the
// old backup untouched.
TEST(RenameToBackup, NeverReplacesAnOlderBackup)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("Site.trp"));
    writeFile(strPath, "new project");
    writeFile(dir.filePath(QStringLiteral("Site.bak")), "old backup");

    const QString strBackup = renameToBackup(strPath);

    EXPECT_TRUE(strBackup.isEmpty());
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Site.bak"))), QByteArray("old backup"));
    EXPECT_EQ(readFile(strPath), QByteArray("new project"));
}

TEST(RenameToBackup, LeavesTheFileWhenItCannotBeMoved)
{
    QTemporaryDir dir;
    struct Case {
        const char* szName;
        QString strPath;
    };
    const QString strBlocked = dir.filePath(QStringLiteral("Blocked.trp"));
    writeFile(strBlocked);
    // A folder named Blocked.bak takes the backup's place, so moving Blocked.trp must fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Blocked.bak")));
    const Case cases[] = {
        {"empty path", QString()},
        {"missing file", dir.filePath(QStringLiteral("missing.trp"))},
        {"a folder", dir.path()},
        {"a folder in the backup's place", strBlocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_TRUE(renameToBackup(c.strPath).isEmpty());
    }
    // A failed move must leave the source file where it was.
    EXPECT_TRUE(QFileInfo::exists(strBlocked));
}

// Both "one" and "two" are missing beforehand, so every level must be created.
TEST(Folders, CreateMakesEveryMissingLevel)
{
    QTemporaryDir dir;
    const QString strDeep = dir.filePath(QStringLiteral("one/two"));

    createFolder(strDeep, false);

    EXPECT_TRUE(QFileInfo(strDeep).isDir());
}

TEST(Folders, CreateWithClearingEmptiesAnExistingFolder)
{
    QTemporaryDir dir;
    const QString strFolder = dir.filePath(QStringLiteral("images"));
    createFolder(strFolder, false);
    writeFile(strFolder + QStringLiteral("/old.png"));

    createFolder(strFolder, true);

    EXPECT_TRUE(QFileInfo(strFolder).isDir());
    // The filter counts hidden and system entries too, so clearing must leave nothing at all.
    EXPECT_TRUE(QDir(strFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// The read-only file and the sub folder with mode 0500 (no write permission for the owner) must
// still be deleted for removeFolder to return true.
TEST(Folders, RemoveDeletesEverythingInsideIncludingReadOnlyEntries)
{
    QTemporaryDir dir;
    const QString strFolder = dir.filePath(QStringLiteral("backup"));
    createFolder(strFolder + QStringLiteral("/sub/deeper"), false);
    writeFile(strFolder + QStringLiteral("/readonly.tbk"));
    QFile::setPermissions(strFolder + QStringLiteral("/readonly.tbk"), QFileDevice::ReadOwner);
    writeFile(strFolder + QStringLiteral("/.hidden"));
    writeFile(strFolder + QStringLiteral("/sub/deeper/file.txt"));
    ::chmod(QFile::encodeName(strFolder + QStringLiteral("/sub")).constData(), 0500);

    EXPECT_TRUE(removeFolder(strFolder));
    EXPECT_FALSE(fileExists(strFolder));
}

// The links are removed as entries: the outside folder and the file they point to survive.
TEST(Folders, RemoveDeletesLinksWithoutFollowingThem)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString strKept = outside.filePath(QStringLiteral("kept.trp"));
    writeFile(strKept);
    const QString strFolder = dir.filePath(QStringLiteral("tmp"));
    createFolder(strFolder, false);
    ASSERT_TRUE(QFile::link(outside.path(), strFolder + QStringLiteral("/link-to-folder")));
    ASSERT_TRUE(QFile::link(strKept, strFolder + QStringLiteral("/link-to-file")));

    EXPECT_TRUE(removeFolder(strFolder));
    EXPECT_FALSE(fileExists(strFolder));
    EXPECT_TRUE(QFileInfo::exists(strKept));
    // The path does not exist, so there is nothing to remove and the result is false.
    EXPECT_FALSE(removeFolder(dir.filePath(QStringLiteral("link")))) << "missing";
}

// Both a missing folder and an empty path give false.
TEST(Folders, RemoveOfAMissingFolderIsFalse)
{
    QTemporaryDir dir;

    EXPECT_FALSE(removeFolder(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(removeFolder(QString()));
}

// fileExists is true for a file or a folder, and false for a missing path or an empty one.
TEST(FileExists, SeesFilesFoldersAndNothingElse)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.txt")));

    EXPECT_TRUE(fileExists(dir.filePath(QStringLiteral("a.txt"))));
    EXPECT_TRUE(fileExists(dir.path()));
    EXPECT_FALSE(fileExists(dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_FALSE(fileExists(QString()));
}

TEST(EscapeFileName, ReplacesEveryCharacterAFileNameCannotHold)
{
    struct Case {
        const char16_t* szText;
        const char16_t* szEscaped;
    };
    // Each forbidden character becomes a dash-wrapped word, such as "-slash-", and a blank becomes
    // "_". Other letters, digits, '%' and parentheses stay as they are.
    const Case cases[] = {
        {u"a/b: c", u"a-slash-b-colon-_c"},
        {u"*\\/|:\"<>? ", u"-star--backslash--slash--or--colon--quote--less--more--question-_"},
        {u"Спектр 5% (x)", u"Спектр_5%_(x)"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString strText = QString::fromUtf16(c.szText);
        SCOPED_TRACE(strText.toStdString());
        EXPECT_EQ(escapeFileName(strText), QString::fromUtf16(c.szEscaped));
    }
}

TEST(ColorText, WritesEightUpperCaseDigitsAndReadsThemBack)
{
    struct Case {
        COLORREF clr;
        const char* szText;
    };
    // The text is '#' and the whole 32-bit value as eight upper-case hex digits, so makeRgb(255,
    // 0, 0) writes its red in the last two digits.
    const Case cases[] = {
        {makeRgb(255, 0, 0), "#000000FF"},
        {makeRgb(0, 0, 200), "#00C80000"},
        {makeRgb(0x12, 0xAB, 0xEF), "#00EFAB12"},
        {0, "#00000000"},
        {0xFFFFFFFFu, "#FFFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(colorToString(c.clr), QLatin1String(c.szText));
        EXPECT_EQ(colorFromString(QLatin1String(c.szText)), c.clr);
    }
}

TEST(ColorText, ReadsWhatHexadecimalScanningReads)
{
    struct Case {
        const char* szText;
        COLORREF clr;
    };
    // After '#', reading stops at the first non-hex character, and an optional "0x" and a leading
    // blank are accepted. Text without '#', with no digits, or with nine digits reads as 0.
    const Case cases[] = {
        {"#ff", 0xFFu},
        {"#00c80000 trailing", 0x00C80000u},
        {"#0x1F", 0x1Fu},
        {"# 10", 0x10u},
        {"", 0u},
        {"00FF00", 0u},
        {"#", 0u},
        {"#xyz", 0u},
        {"#123456789", 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(colorFromString(QLatin1String(c.szText)), c.clr);
    }
}

TEST(CollapseWhitespace, MakesEveryRunOneBlank)
{
    struct Case {
        const char* szText;
        const char* szCollapsed;
    };
    // Any run of blanks, tabs or line breaks becomes a single blank, including runs at the ends,
    // and an empty text stays empty.
    const Case cases[] = {
        {"one\t\r\n\r\n two", "one two"},
        {"   ", " "},
        {"\n lead and trail \t", " lead and trail "},
        {"no runs", "no runs"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        QString strText = QLatin1String(c.szText);

        collapseWhitespace(strText);

        EXPECT_EQ(strText, QLatin1String(c.szCollapsed));
    }
}

// replaceNoCase matches only A to Z without regard to case; every other letter must match exactly.
TEST(ReplaceNoCase, MatchesLatinLettersInAnyCase)
{
    struct Case {
        const char16_t* szText;
        const char16_t* szFind;
        const char16_t* szReplace;
        const char16_t* szResult;
        int nCount;
    };
    // Matches are found left to right without overlap, and the replaced text is not searched
    // again: "aaa" gives one match and becomes "aa", "aaaa" gives two and becomes "aaaaaa". An
    // empty search text replaces nothing.
    const Case cases[] = {
        {u"Acc-acc-ACC", u"acc", u"X", u"X-X-X", 3},
        {u"Ускорение", u"УСКОРЕНИЕ", u"X", u"Ускорение", 0},
        {u"Ускорение 5%", u"Ускорение", u"Accel", u"Accel 5%", 1},
        {u"aaa", u"aa", u"a", u"aa", 1},
        {u"aaaa", u"aa", u"aaa", u"aaaaaa", 2},
        {u"Name", u"", u"X", u"Name", 0},
        {u"", u"a", u"X", u"", 0},
        {u"SA 5%", u"sa", u"", u" 5%", 1},
        {u"Keep Case here", u"CASE", u"mode", u"Keep mode here", 1},
        {u"ЁЖ ёж Ёж", u"ёж", u"ë", u"ЁЖ ë Ёж", 1},
        {u"яяЯ", u"яя", u"X", u"XЯ", 1},
        {u"\U00010400 x", u"\U00010428", u"D", u"\U00010400 x", 0},
    };
    for (const Case& c : cases) {
        const QString strText = QString::fromUtf16(c.szText);
        const QString strFind = QString::fromUtf16(c.szFind);
        const QString strReplace = QString::fromUtf16(c.szReplace);
        SCOPED_TRACE(strText.toStdString() + " / " + strFind.toStdString());
        // Starting at -1 shows that replaceNoCase sets the count even when nothing is replaced.
        int nCount = -1;

        const QString strResult = replaceNoCase(strText, strFind, strReplace, nCount);

        EXPECT_EQ(strResult, QString::fromUtf16(c.szResult));
        EXPECT_EQ(nCount, c.nCount);
    }
}
