/*
 * Checks the helpers used when choosing a folder for an export: each export kind's extension and
 * dialog caption, the file names listed before writing, the folder shown first for an initial
 * path, the numbered subfolder commands, and the turning of typed paths and breadcrumb items into
 * folders. Two tests run the real curve export into a temporary folder, with scripted questions
 * standing in for the dialog. They then compare the listed names with the files on disk, so the
 * list must agree with exportCurvesToTextFiles for every kind. The other tests call functions
 * directly with fixed inputs.
 */
#include "io/export_folder_choice.h"

#include "core/crumb_path.h"
#include "core/record.h"
#include "io/curve_text_export.h"
#include "io/dat_spectrum_format.h"

#include "support/scripted_export_questions.h"
#include "support/test_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ExportFolderChoice, EachKindListsItsExtensionAndCaption)
{
    struct Case {
        int nKind;
        const char* szExtension;
        unsigned nCaption;
    };
    // One row per export kind. The two accelerogram kinds share a caption of their own, and the
    // spectrum kinds share the general one.
    const Case cases[] = {
        {kExportKindDat, ".DAT", kStrExportFolderCaption},
        {kExportKindVarnikRs, ".RS", kStrExportFolderCaption},
        {kExportKindKorundRs, ".RS", kStrExportFolderCaption},
        {kExportKindSolvia, ".TRP-POS", kStrExportFolderCaption},
        {kExportKindAccelTh, ".TH", kStrExportAccelFolderCaption},
        {kExportKindAccelTimeAcceleration, ".dat", kStrExportAccelFolderCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        // The comparison is exact, so the case of the extension counts: the Time - Acceleration
        // kind must give ".dat" in lower case, unlike DAT's ".DAT".
        EXPECT_EQ(exportKindExtension(c.nKind), QString::fromLatin1(c.szExtension));
        EXPECT_EQ(exportFolderCaptionId(c.nKind), c.nCaption);
    }
    // The extension is appended to each name unchanged and in order, Cyrillic names included.
    EXPECT_EQ(exportFileListLines(kExportKindSolvia, {QStringLiteral("a"), QStringLiteral("Спектр")}),
              QStringList({QStringLiteral("a.TRP-POS"), QStringLiteral("Спектр.TRP-POS")}));
    EXPECT_EQ(exportKindExtension(0), QString()) << "no kind of export";
}

// Every export that writes one file per chosen curve.
constexpr int kEveryCurveFileExportKind[] = {kExportKindDat,    kExportKindVarnikRs, kExportKindKorundRs,
                                             kExportKindSolvia, kExportKindAccelTh,
                                             kExportKindAccelTimeAcceleration};

TEST(ExportFolderChoice, TheListNamesTheFilesTheExportWrites)
{
    for (const int nKind : kEveryCurveFileExportKind) {
        SCOPED_TRACE(nKind);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // One spectra record of two curves. Its names differ only before the percent sign, so each
        // curve must get its own file.
        CRecord* pFirst = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {0.5f, 0.25f}},
                                                                      {{1.0f, 2.0f}, {0.5f, 0.25f}}});
        pFirst->curveNames[0] = QStringLiteral("kobe.th.5%");
        pFirst->curveNames[1] = QStringLiteral("kobe.th.7%");
        const CurveSelection selection{SelectedCurve{CurveRef{pFirst->nId, 0}, std::nullopt},
                                       SelectedCurve{CurveRef{pFirst->nId, 1}, std::nullopt}};
        testsupport::ScriptedExportQuestions questions;
        // The scripted questions answer the folder question with the temporary folder, so the
        // export writes there without showing a dialog.
        questions.strFolder = folder.path();

        // The result is the number of files written, one per selected curve. datCurveText gives
        // the text for every kind, so only the file names depend on the kind.
        ASSERT_EQ(exportCurvesToTextFiles(pFirst, selection, nKind, datCurveText, questions, QString()), 2);

        QStringList listed = exportFileListLines(nKind, selectedCurveFileNames(pFirst, selection));
        // The list and the folder listing need not share an order, so both sides are sorted before
        // they are compared; a stray or missing file fails the check.
        listed.sort();
        EXPECT_EQ(listed, QDir(folder.path()).entryList(QDir::Files, QDir::Name));
        deleteRecordChain(pFirst);
    }
}

TEST(ExportFolderChoice, CurvesOfOneFileNameEachGetAFileOfTheirOwnAndTheListNamesThem)
{
    for (const int nKind : kEveryCurveFileExportKind) {
        SCOPED_TRACE(nKind);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Four curves whose file-safe names meet: two equal, one differing in case only, and
        // one that carries the numbered name the second would take.
        CRecord* pFirst = testsupport::makeRecord(
            CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}, {{1.0f, 2.0f}, {2.0f, 2.0f}},
                                {{1.0f, 2.0f}, {3.0f, 3.0f}}, {{1.0f, 2.0f}, {4.0f, 4.0f}}});
        pFirst->curveNames = {QStringLiteral("A/B:x%d"), QStringLiteral("A_B_x%d"), QStringLiteral("a_b_x%d"),
                              QStringLiteral("A_B_x%d(1)")};
        CurveSelection selection;
        for (int c = 0; c < 4; ++c)
            selection.push_back(SelectedCurve{CurveRef{pFirst->nId, c}, std::nullopt});
        testsupport::ScriptedExportQuestions questions;
        questions.strFolder = folder.path();

        ASSERT_EQ(exportCurvesToTextFiles(pFirst, selection, nKind, datCurveText, questions, QString()), 4);

        // Names clash regardless of case and also against names later in the selection. The first
        // curve keeps A_B_x%d. The second passes over (1), which the fourth curve holds, and takes
        // (2). The lower-case third takes (3), and the fourth keeps its own name.
        EXPECT_EQ(questions.lastFolderFileNames,
                  QStringList({QStringLiteral("A_B_x%d"), QStringLiteral("A_B_x%d(2)"), QStringLiteral("a_b_x%d(3)"),
                               QStringLiteral("A_B_x%d(1)")}));
        // The names the export put to the folder question are in selection order, so
        // listed.value(c) is the file of curve c.
        const QStringList listed = exportFileListLines(nKind, questions.lastFolderFileNames);
        QStringList sorted = listed;
        sorted.sort();
        EXPECT_EQ(sorted, QDir(folder.path()).entryList(QDir::Files, QDir::Name));
        // Each file holds its own curve.
        for (int c = 0; c < 4; ++c) {
            QFile file(QDir(folder.path()).filePath(listed.value(c)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << listed.value(c).toStdString();
            // Each curve has different values, so this shows that no file was overwritten by a
            // later curve with the same name. The expected bytes are the curve's DAT text after
            // wideToAnsi, with CRLF line ends.
            EXPECT_EQ(file.readAll(), wideToAnsi(datCurveText(*pFirst, c)).replace("\n", "\r\n"));
        }
        deleteRecordChain(pFirst);
    }
}

TEST(ExportFolderChoice, TheFolderShownFirstIsThatOfTheInitialPath)
{
    struct Case {
        const char* szPath;
        const char* szFolder;
    };
    // An empty path and a bare file name fall back to the current folder given. A file at the root
    // gives the root itself, and a backslash path keeps its separators.
    const Case cases[] = {
        {"", "/current"},
        {"/data/p.trp", "/data"},
        {"C:\\Data\\p.trp", "C:\\Data"},
        {"/p.trp", "/"},
        {"p.trp", "/current"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPath);
        EXPECT_EQ(initialExportFolder(QString::fromLatin1(c.szPath), QStringLiteral("/current")),
                  QString::fromLatin1(c.szFolder));
    }
}

TEST(ExportFolderChoice, SubfoldersAreListedWithCommandIdsUpToTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    // 1003 folders, two more than the list takes, plus a plain file that must not appear in it.
    for (int i = 0; i < 1003; ++i)
        ASSERT_TRUE(root.mkdir(QStringLiteral("f%1").arg(i)));
    QFile file(root.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const std::vector<SubfolderEntry> entries = listSubfolders(dir.path() + u'/');

    // The list stops at 1001 entries; the first and last carry the two bounding command ids. Which
    // folders are cut off is not checked.
    ASSERT_EQ(entries.size(), 1001u);
    EXPECT_EQ(entries.front().nCommandId, kFirstSubfolderCommand);
    EXPECT_EQ(entries.back().nCommandId, kLastSubfolderCommand);
    for (const SubfolderEntry& entry : entries)
        ASSERT_TRUE(entry.strName.startsWith(u'f')) << "only folders";
    // The path passed already ends in a slash, and the target joins it with the entry's name.
    EXPECT_EQ(subfolderTarget(entries.front()), dir.path() + u'/' + entries.front().strName);
}

TEST(ExportFolderChoice, TypedPathsAndBreadcrumbItemsBecomeFolders)
{
    int nReplaced = 0;
    // Each backslash becomes a forward slash and nReplaced counts the changes; D:\out\x holds two.
    EXPECT_EQ(convertEnteredPath(QStringLiteral("D:\\out\\x"), nReplaced), QStringLiteral("D:/out/x"));
    EXPECT_EQ(nReplaced, 2);
    EXPECT_EQ(convertEnteredPath(QStringLiteral("/out/x"), nReplaced), QStringLiteral("/out/x"));
    // nReplaced is set afresh on each call rather than added to, so a path without backslashes
    // gives 0.
    EXPECT_EQ(nReplaced, 0);

    // An absolute path gives the root as an item of its own, then one item per folder.
    const QStringList components = folderCrumbComponents(QStringLiteral("/home/bob/data"));
    EXPECT_EQ(components, QStringList({QStringLiteral("/"), QStringLiteral("home"), QStringLiteral("bob"),
                                       QStringLiteral("data")}));
    const QString strSeparator = QStringLiteral("/");
    // crumbItemPath joins the items up to the index given. Index 0 alone gives the root, and index
    // 2 gives /home/bob with no doubled slash after the root.
    EXPECT_EQ(folderFromCrumbPath(crumbItemPath(components, 0, strSeparator)), QStringLiteral("/"));
    EXPECT_EQ(folderFromCrumbPath(crumbItemPath(components, 2, strSeparator)), QStringLiteral("/home/bob"));
    // A relative path has no root item.
    EXPECT_EQ(folderCrumbComponents(QStringLiteral("rel/dir")), QStringList({QStringLiteral("rel"), QStringLiteral("dir")}));
}
