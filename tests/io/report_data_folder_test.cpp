/*
 * Checks how a report's data folder is named and kept. reportDataFolderPath derives the folder
 * from the report path, and prepareReportDataFolder creates or cleans it before a save.
 * addReportDataFiles records the files a save wrote in a marker file inside the folder. A folder
 * without the marker is reported NotOurs and left alone. With the marker, a later prepare deletes
 * only the listed files and must not reach past the folder.
 */
#include "io/report_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline namespace report_data_folder_test {

// Creates missing parent directories first. Returns true only when the file opened and every byte
// was written.
bool writeFile(const QString& strPath, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives "<missing>" when the marker can't be opened, so an absent marker is told apart from an
// empty one.
QByteArray markerBytes(const QString& strFolder)
{
    QFile file(QDir(strFolder).filePath(QString::fromLatin1(kReportDataMarker)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ReportDataFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the path is set; the folder doesn't exist until a test creates it.
        strFolder = dir.filePath(QStringLiteral("Report_data"));
    }

    QString at(const QString& strRelative) const { return QDir(strFolder).filePath(strRelative); }

    QTemporaryDir dir;
    QString strFolder;
};

} // namespace

TEST(ReportDataFolderPath, NamedAfterTheReportWithoutItsLastExtension)
{
    struct Case {
        const char* pszReport;
        const char* pszFolder;
    };
    // Only the last extension is dropped: "Report.PDF.bak" keeps ".PDF". A dot in a directory name
    // is no extension, and a leading-dot name keeps its dot.
    const Case cases[] = {
        {"/a/Report.pdf", "/a/Report_data"},
        {"/a/Report.PDF.bak", "/a/Report.PDF_data"},
        {"/a.b/Report", "/a.b/Report_data"},
        {"/a/.hidden", "/a/.hidden_data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszReport);
        EXPECT_EQ(reportDataFolderPath(QString::fromUtf8(c.pszReport)), QString::fromUtf8(c.pszFolder));
    }
}

TEST_F(ReportDataFolderTest, NewFolderIsCreatedWithAnEmptyMarker)
{
    ASSERT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::Ready);

    EXPECT_TRUE(QFileInfo(strFolder).isDir());
    // A new folder's marker lists nothing yet.
    EXPECT_EQ(markerBytes(strFolder), QByteArray());
}

TEST_F(ReportDataFolderTest, FolderWithoutMarkerIsLeftAsItIs)
{
    ASSERT_TRUE(writeFile(at(QStringLiteral("thesis.docx"))));

    // The user's file makes the folder foreign, so no marker is written and nothing is deleted.
    EXPECT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::NotOurs);

    EXPECT_TRUE(QFile::exists(at(QStringLiteral("thesis.docx"))));
    EXPECT_EQ(markerBytes(strFolder), QByteArray("<missing>"));
}

TEST_F(ReportDataFolderTest, SecondSaveDeletesOnlyTheFilesTheFirstWrote)
{
    ASSERT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::Ready);
    const QStringList vecWritten{at(QStringLiteral("Page 1/Спектр_1.txt")), at(QStringLiteral("Page 2/a.txt")),
                                 at(QStringLiteral("Page 2/b.txt"))};
    for (const QString& strFile : vecWritten)
        ASSERT_TRUE(writeFile(strFile));
    // Lists the three files in the marker. The two files written afterwards are not listed and
    // must survive.
    ASSERT_TRUE(addReportDataFiles(strFolder, vecWritten));
    ASSERT_TRUE(writeFile(at(QStringLiteral("Page 2/mine.txt"))));
    ASSERT_TRUE(writeFile(at(QStringLiteral("notes.txt"))));

    ASSERT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::Ready);

    for (const QString& strFile : vecWritten)
        EXPECT_FALSE(QFile::exists(strFile)) << strFile.toStdString();
    // Page 1 held only a listed file, so the directory goes too. Page 2 stays because of mine.txt.
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("Page 1"))));
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("Page 2/mine.txt"))));
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("notes.txt"))));
    EXPECT_EQ(markerBytes(strFolder), QByteArray());
}

TEST_F(ReportDataFolderTest, MarkerNeverReachesOutsideTheFolder)
{
    const QString strOutside = dir.filePath(QStringLiteral("outside/keep.txt"));
    ASSERT_TRUE(writeFile(strOutside));
    ASSERT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::Ready);
    // Page 1 becomes a link to the outside directory, so "Page 1/keep.txt" reaches the outside
    // file through it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), at(QStringLiteral("Page 1"))));
    QFile marker(at(QString::fromLatin1(kReportDataMarker)));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // Each of the four lines leads to the outside file: a parent-relative path, the absolute path,
    // a path through the link, and one climbing out through it.
    marker.write(QByteArray("../outside/keep.txt\n") + strOutside.toUtf8() + "\nPage 1/keep.txt\nPage 1/../../outside/keep.txt\n");
    marker.close();

    EXPECT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::Ready);

    EXPECT_TRUE(QFile::exists(strOutside));
}

TEST_F(ReportDataFolderTest, FilesOutsideTheFolderAreNotListed)
{
    ASSERT_EQ(prepareReportDataFolder(strFolder), ReportDataFolderState::Ready);
    const QStringList vecFiles{dir.filePath(QStringLiteral("other.txt")), at(QStringLiteral("P/a.txt"))};
    for (const QString& strFile : vecFiles)
        ASSERT_TRUE(writeFile(strFile));

    ASSERT_TRUE(addReportDataFiles(strFolder, vecFiles));

    // The file outside the folder is dropped. The other is stored relative to the folder, ending
    // in a newline.
    EXPECT_EQ(markerBytes(strFolder), QByteArray("P/a.txt\n"));
}
