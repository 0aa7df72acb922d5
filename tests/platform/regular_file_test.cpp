/*
 * Tests pathKindOf, isRegularFile and openRegularFile. pathKindOf classifies a path as a regular
 * file, missing or other, and openRegularFile opens only regular files, for reading only. A link
 * to a regular file counts as that file, and a dangling link counts as missing. FIFOs and the
 * other non-file kinds from testsupport are refused without the call waiting.
 */
#include "platform/regular_file.h"

#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RegularFile, OpensARegularFileAndAPathThroughASymbolicLinkToIt)
{
    QTemporaryDir dir;
    // The content is written with CRLF endings: 10 bytes on disk.
    const QString strPath = testsupport::writeFile(dir, QStringLiteral("a.dat"), "1 2\r\n3 4\r\n");
    const QString strLink = dir.filePath(QStringLiteral("link.dat"));
    ASSERT_TRUE(QFile::link(strPath, strLink));

    for (const QString& strOpened : {strPath, strLink}) {
        SCOPED_TRACE(strOpened.toStdString());
        EXPECT_EQ(pathKindOf(strOpened), PathKind::RegularFile);
        QFile file(strOpened);
        ASSERT_TRUE(openRegularFile(file, QIODevice::ReadOnly | QIODevice::Text));
        // size() counts the bytes on disk, while reading in Text mode turns each CRLF into LF, so
        // readAll gives 8 bytes.
        EXPECT_EQ(file.size(), 10);
        EXPECT_EQ(file.readAll(), QByteArray("1 2\n3 4\n"));
    }
}

// A FIFO without a writer would hold a blocking open for ever: this test would not end.
TEST(RegularFile, RefusesEverythingButARegularFileWithoutWaiting)
{
    QTemporaryDir dir;
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        const QString strPath = testsupport::makeNotAFile(dir, QStringLiteral("entry%1.th").arg(static_cast<int>(kind)), kind);

        EXPECT_EQ(pathKindOf(strPath), PathKind::Other);
        EXPECT_FALSE(isRegularFile(strPath));
        QFile file(strPath);
        EXPECT_FALSE(openRegularFile(file));
        EXPECT_FALSE(file.isOpen());
    }
}

TEST(RegularFile, AMissingPathIsNoFile)
{
    QTemporaryDir dir;
    const QString strDangling = dir.filePath(QStringLiteral("dangling.trp"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.trp")), strDangling));

    // An empty path, a path that does not exist and a link to a removed target all count as
    // Missing.
    for (const QString& strPath : {QString(), dir.filePath(QStringLiteral("none.trp")), strDangling}) {
        SCOPED_TRACE(strPath.toStdString());
        EXPECT_EQ(pathKindOf(strPath), PathKind::Missing);
        QFile file(strPath);
        EXPECT_FALSE(openRegularFile(file));
    }
}

TEST(RegularFile, IsNeverOpenedForWriting)
{
    QTemporaryDir dir;
    const QString strPath = testsupport::writeFile(dir, QStringLiteral("a.trp"), "keep");
    QFile file(strPath);

    // A ReadWrite request is refused, and the content stays "keep".
    EXPECT_FALSE(openRegularFile(file, QIODevice::ReadWrite));
    EXPECT_EQ(testsupport::readBytes(strPath), QByteArray("keep"));
}
