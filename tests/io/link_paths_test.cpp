/*
 * Tests the link-path helpers in a table-driven way: each case is fed to one helper under
 * SCOPED_TRACE, so a failure names its case. Some tests also check a round trip. The relative or
 * rebased form, turned back into an absolute path against its project, must name the same file as
 * the original link. The last three tests build heap records with linkedRecord, which each caller
 * owns through a unique_ptr, and check which links count as existing files and which points
 * zeroLinkedData clears.
 */
#include "io/link_paths.h"

#include "core/record.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A path counts as absolute if it starts at the local root, has a drive letter followed by either
// separator, or is a double-backslash share. "D:a.dat" (drive without separator), "\a.dat" (root
// without drive) and the empty string count as relative.
TEST(LinkPaths, AbsoluteMeansThisSystemsRootOrAWindowsForm)
{
    struct Case {
        const char* szPath;
        bool bAbsolute;
    };
    const Case cases[] = {
        {"/home/u/a.dat", true},    {"D:\\data\\a.dat", true}, {"d:/data/a.dat", true},
        {"\\\\server\\share\\a.dat", true}, {"..\\data\\a.dat", false}, {"./a.dat", false},
        {"a.dat", false},           {"D:a.dat", false},        {"\\a.dat", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPath);
        EXPECT_EQ(isAbsoluteLinkPath(QString::fromUtf8(c.szPath)), c.bAbsolute);
    }
}

// Either separator ends the folder, even when both kinds are mixed. A separator right after the
// root or drive is kept ("/p.trp" gives "/", "D:\p.trp" gives "D:\"), and a bare name or an empty
// path gives an empty folder.
TEST(LinkPaths, ProjectFolderIsEverythingBeforeTheLastSeparatorOfEitherKind)
{
    struct Case {
        const char* szProject;
        const char* szFolder;
    };
    const Case cases[] = {
        {"/work/site/p.trp", "/work/site"}, {"D:\\work\\p.trp", "D:\\work"}, {"/work\\sub/p.trp", "/work\\sub"},
        {"/p.trp", "/"},                    {"D:\\p.trp", "D:\\"},           {"p.trp", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szProject);
        EXPECT_EQ(projectFolderOf(QString::fromUtf8(c.szProject)), QString::fromUtf8(c.szFolder));
    }
}

TEST(LinkPaths, RelativeLinksResolveAgainstTheProjectFolder)
{
    struct Case {
        const char* szName;
        const char* szLink;
        const char* szProject;
        const char* szExpected;
    };
    // Example: "..\data\a.dat" against "/work/site/p.trp" has its backslashes read as separators,
    // takes folder "/work/site", folds ".." to "/work" and yields "/work/data/a.dat". A Windows
    // project or link gives backslashes and an upper-case drive ("d:/data/../a.dat" gives
    // "D:\a.dat"), and ".." above the root stays at the root.
    const Case cases[] = {
        {"parent, Windows separators", "..\\data\\a.dat", "/work/site/p.trp", "/work/data/a.dat"},
        {"same folder", ".\\a.dat", "/work/site/p.trp", "/work/site/a.dat"},
        {"plain name", "a.dat", "/work/site/p.trp", "/work/site/a.dat"},
        {"mixed separators", "sub\\deep/./a.dat", "/work/site/p.trp", "/work/site/sub/deep/a.dat"},
        {"above the root stays at the root", "../../../a.dat", "/work/p.trp", "/a.dat"},
        {"absolute link is folded only", "/data/x/../a.dat", "/work/p.trp", "/data/a.dat"},
        {"Windows project, parent", "..\\data\\a.dat", "D:\\work\\p.trp", "D:\\data\\a.dat"},
        {"Windows project, same folder", ".\\a.dat", "D:\\work\\p.trp", "D:\\work\\a.dat"},
        {"Windows absolute link", "d:/data/../a.dat", "/work/p.trp", "D:\\a.dat"},
        {"empty link", "", "/work/p.trp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(absoluteLinkPath(QString::fromUtf8(c.szLink), QString::fromUtf8(c.szProject)),
                  QString::fromUtf8(c.szExpected));
    }
}

TEST(LinkPaths, AProjectWithoutFolderResolvesAgainstTheCurrentDirectoryAndLeavesItAlone)
{
    // Taken first so the last check can show that no call changed the process's current directory,
    // including a call whose project names another folder.
    const QString strBefore = QDir::currentPath();
    EXPECT_EQ(absoluteLinkPath(QStringLiteral("..\\a.dat"), QString()),
              QDir::cleanPath(strBefore + QStringLiteral("/../a.dat")));
    EXPECT_EQ(absoluteLinkPath(QStringLiteral("a.dat"), QStringLiteral("p.trp")), QDir::cleanPath(strBefore + QStringLiteral("/a.dat")));
    // Its result is ignored: only its effect on the current directory is checked.
    absoluteLinkPath(QStringLiteral(".\\b.dat"), QStringLiteral("/elsewhere/p.trp"));
    EXPECT_EQ(QDir::currentPath(), strBefore);
}

TEST(LinkPaths, RelativeFormStartsWithADotAndTurnsBackIntoTheSameLink)
{
    struct Case {
        const char* szName;
        const char* szLink;
        const char* szProject;
        const char* szExpected; // null: cannot be made relative
    };
    // A relative result always starts with "./" or "../" and uses the project's separators. Local
    // folder names are compared with case ("Site" is a sibling of "site"), while Windows paths
    // ignore case. No relative form exists across drives, for a Windows link under a local
    // project, or when the project has no path.
    const Case cases[] = {
        {"same folder", "/work/site/a.dat", "/work/site/p.trp", "./a.dat"},
        {"sub folder", "/work/site/in/a.dat", "/work/site/p.trp", "./in/a.dat"},
        {"sibling folder", "/work/data/a.dat", "/work/site/p.trp", "../data/a.dat"},
        {"far away", "/data/a.dat", "/work/site/p.trp", "../../data/a.dat"},
        {"names differ in case only", "/work/Site/a.dat", "/work/site/p.trp", "../Site/a.dat"},
        {"already relative", "..\\data\\a.dat", "/work/site/p.trp", "../data/a.dat"},
        {"Windows, case ignored", "d:\\WORK\\a.dat", "D:\\work\\p.trp", ".\\a.dat"},
        {"Windows, other drive", "E:\\a.dat", "D:\\work\\p.trp", nullptr},
        {"Windows link, local project", "D:\\a.dat", "/work/p.trp", nullptr},
        {"project never saved", "/work/a.dat", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strProject = QString::fromUtf8(c.szProject);
        const std::optional<QString> relative = relativeLinkPath(QString::fromUtf8(c.szLink), strProject);
        if (c.szExpected == nullptr) {
            EXPECT_FALSE(relative.has_value());
            continue;
        }
        ASSERT_TRUE(relative.has_value());
        EXPECT_EQ(*relative, QString::fromUtf8(c.szExpected));
        // Compared without case because the Windows case turns "d:\WORK\a.dat" into ".\a.dat",
        // whose absolute form spells the folder as the project does ("work"), not as the link did.
        EXPECT_EQ(absoluteLinkPath(*relative, strProject).compare(absoluteLinkPath(QString::fromUtf8(c.szLink), strProject),
                                                                   Qt::CaseInsensitive),
                  0);
    }
}

// A link carried to a project file in another folder names the same file from there.
TEST(LinkPaths, RebasedLinkNamesTheSameFileFromTheNewProjectsFolder)
{
    struct RebaseCase {
        const char* szName;
        const char* szLink;
        const char* szFrom;
        const char* szTo;
        const char* szExpected;
    };
    // Example: "lin.dat" in "/work/site" is "/work/site/lin.dat"; seen from "/work/other" it
    // becomes "../site/lin.dat". The link's own separator style is kept, and links in the same
    // folder and absolute links come back unchanged. An empty target folder gives the absolute
    // path.
    const RebaseCase cases[] = {
        {"plain name into a sibling folder", "lin.dat", "/work/site/p.trp", "/work/other/q.trp", "../site/lin.dat"},
        {"into a folder below", "./lin.dat", "/work/site/p.trp", "/work/site/deeper/q.trp", "../lin.dat"},
        {"into a folder above", "../data/a.dat", "/work/site/p.trp", "/q.trp", "./work/data/a.dat"},
        {"Windows separators stay", "data\\a.dat", "/work/site/p.trp", "/work/other/q.trp", "..\\site\\data\\a.dat"},
        {"same folder: unchanged", "lin.dat", "/work/site/p.trp", "/work/site/q.trpx", "lin.dat"},
        {"absolute: unchanged", "/data/a.dat", "/work/site/p.trp", "/work/other/q.trp", "/data/a.dat"},
        {"Windows absolute: unchanged", "D:\\data\\a.dat", "/work/site/p.trp", "/other/q.trp", "D:\\data\\a.dat"},
        {"no folder to start from: absolute", "./lin.dat", "/work/site/p.trp", "", "/work/site/lin.dat"},
        {"empty link", "", "/work/site/p.trp", "/other/q.trp", ""},
    };
    for (const RebaseCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strLink = QString::fromUtf8(c.szLink);
        const QString strFrom = QString::fromUtf8(c.szFrom);
        const QString strTo = QString::fromUtf8(c.szTo);

        const QString strRebased = rebasedLinkPath(strLink, strFrom, strTo);

        EXPECT_EQ(strRebased, QString::fromUtf8(c.szExpected));
        // With no target project there is no folder to resolve against, so only the expected
        // string is checked.
        if (!strTo.isEmpty()) {
            EXPECT_EQ(absoluteLinkPath(strRebased, strTo), absoluteLinkPath(strLink, strFrom));
        }
    }
}

// Curve c gets x = 1 + i and y = 10 * (c + 1) + i, so curve 0 holds y 10, 11, ... and curve 1
// holds 20, 21, .... allocate gets nCurves + 1 as its second size, and only the first nCurves
// curves are filled.
CRecord* linkedRecord(int nCurves, int nPoints, const QString& strLink, int nLinkType)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(nPoints, nCurves + 1);
    for (int c = 0; c < nCurves; ++c) {
        for (int i = 0; i < nPoints; ++i) {
            pRecord->ppX[c][i] = 1.0f + i;
            pRecord->ppY[c][i] = 10.0f * (c + 1) + i;
        }
    }
    pRecord->strLinkFile = strLink;
    pRecord->nLinkType = nLinkType;
    return pRecord;
}

TEST(LinkPaths, LinkFileExistsNeedsALinkTypeAndFindsRelativeFilesBesideTheProject)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("data")));
    QFile file(folder.filePath(QStringLiteral("data/a.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Neither the project file nor its folder "site" is created. The relative links still reach
    // "data/a.dat", since "site/.." is folded by the path alone.
    const QString strProject = folder.filePath(QStringLiteral("site/p.trp"));

    struct Case {
        const char* szLink;
        int nLinkType;
        bool bExists;
    };
    // Link type 0 makes the link count as absent even though the file exists. Types 1 and 3 find
    // it through either separator style, and a missing name or an empty link gives false.
    const Case cases[] = {
        {"..\\data\\a.dat", 1, true}, {"../data/a.dat", 3, true}, {"..\\data\\a.dat", 0, false},
        {"..\\data\\b.dat", 1, false}, {"", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLink);
        std::unique_ptr<CRecord> record(linkedRecord(1, 2, QString::fromUtf8(c.szLink), c.nLinkType));
        EXPECT_EQ(linkFileExists(*record, strProject), c.bExists);
    }
    std::unique_ptr<CRecord> absolute(linkedRecord(1, 2, file.fileName(), 2));
    // An absolute link needs no project path.
    EXPECT_TRUE(linkFileExists(*absolute, QString()));
}

TEST(LinkPaths, AnythingButARegularFileIsNoLinkedFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each kind the test support can make (everything but a regular file) must count as no linked
    // file, even under an absolute link of type 2.
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        const QString strPath = testsupport::makeNotAFile(folder, QStringLiteral("l%1.th").arg(static_cast<int>(kind)), kind);
        std::unique_ptr<CRecord> record(linkedRecord(1, 2, strPath, 2));
        EXPECT_FALSE(linkFileExists(*record, QString()));
    }
}

TEST(LinkPaths, ZeroLinkedDataClearsOnlyTheFirstCurveOfALinkedRecord)
{
    std::unique_ptr<CRecord> linked(linkedRecord(2, 4, QStringLiteral("gone.dat"), 1));
    // With 3 of the 4 points counted, only those are zeroed: curve 0 keeps its fourth point (x 4,
    // y 13), and curve 1 keeps all of 20 to 23.
    linked->pNumPoints[0] = 3;
    zeroLinkedData(*linked);
    EXPECT_EQ(linked->ppX[0], (std::vector<float>{0.0f, 0.0f, 0.0f, 4.0f}));
    EXPECT_EQ(linked->ppY[0], (std::vector<float>{0.0f, 0.0f, 0.0f, 13.0f}));
    EXPECT_EQ(linked->ppY[1], (std::vector<float>{20.0f, 21.0f, 22.0f, 23.0f}));

    // A record with an empty link, or with a link but type 0, is left alone.
    for (const auto& [strLink, nType] : {std::pair{QString(), 1}, std::pair{QStringLiteral("a.dat"), 0}}) {
        std::unique_ptr<CRecord> unlinked(linkedRecord(1, 2, strLink, nType));
        zeroLinkedData(*unlinked);
        EXPECT_EQ(unlinked->ppY[0], (std::vector<float>{10.0f, 11.0f}));
    }
}

} // namespace
