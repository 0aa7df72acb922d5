/*
 * Tests objectIdOf, which returns an identifier for a file given its path. Each test writes files
 * into a QTemporaryDir through writeFile. It then checks the identifier's braced GUID text form,
 * that it survives a rename, a move and a rewrite, that it differs between two files of equal
 * content, and that it is empty for a path that is absent or empty.
 */
#include "platform/file_identity.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& strPath, const QByteArray& content)
{
    QFile file(strPath);
    // An ASSERT in a void helper records the failure and returns from the helper only, so the
    // calling test goes on running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes when it leaves scope, so the content is on disk before objectIdOf is
    // called.
    file.write(content);
}

} // namespace

TEST(FileIdentity, HasTheTextFormOfAGuid)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("a.trp"));
    writeFile(strPath, "x");

    const QString strId = objectIdOf(strPath);

    // Only uppercase hex digits are accepted, and the braces are required around the whole text.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(strId).hasMatch()) << strId.toStdString();
}

TEST(FileIdentity, StaysWithTheFileAcrossRenamesAndMoves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString strPath = dir.filePath(QStringLiteral("Site.trp"));
    writeFile(strPath, "x");
    const QString strBefore = objectIdOf(strPath);

    const QString strMoved = dir.filePath(QStringLiteral("sub/Renamed.trpx"));
    ASSERT_TRUE(QFile::rename(strPath, strMoved));
    // New content under a new name and extension shows that the identifier depends on neither.
    writeFile(strMoved, "changed content");

    EXPECT_EQ(objectIdOf(strMoved), strBefore);
}

TEST(FileIdentity, DiffersBetweenFiles)
{
    QTemporaryDir dir;
    const QString strFirst = dir.filePath(QStringLiteral("first.trp"));
    const QString strSecond = dir.filePath(QStringLiteral("second.trp"));
    // Both files get the same content, so only the files themselves can tell the two identifiers
    // apart.
    writeFile(strFirst, "same");
    writeFile(strSecond, "same");

    EXPECT_NE(objectIdOf(strFirst), objectIdOf(strSecond));
}

TEST(FileIdentity, IsEmptyForAFileThatCannotBeReached)
{
    QTemporaryDir dir;

    // The directory exists, but this file in it was never written.
    EXPECT_TRUE(objectIdOf(dir.filePath(QStringLiteral("missing.trp"))).isEmpty());
    EXPECT_TRUE(objectIdOf(QString()).isEmpty());
}
