/*
 * Tests the temporary-file registry: a path may be added more than once, and removing it deletes
 * the file on disk and drops every entry of that path. deleteAll and the destructor delete every
 * listed file. A path whose deletion fails stays listed after remove, but deleteAll empties the
 * list either way.
 */
#include "core/temp_file_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString makeFile(const QTemporaryDir& dir, const char* szName)
{
    const QString strPath = dir.filePath(QLatin1String(szName));
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return strPath;
}

} // namespace

TEST(TempFileRegistry, RemoveDeletesTheFileAndEveryEntryOfIt)
{
    QTemporaryDir dir;
    CTempFileRegistry registry;
    const QString strImage = makeFile(dir, "tremor_tmp.png");
    const QString strTable = makeFile(dir, "tremor_tmp.rtf");
    registry.add(strImage);
    registry.add(strTable);
    // The same path is listed twice, so remove must clear both entries.
    registry.add(strImage);

    registry.remove(strImage);

    EXPECT_FALSE(QFileInfo::exists(strImage));
    EXPECT_EQ(registry.paths(), QStringList(strTable));
}

TEST(TempFileRegistry, AFileThatCannotBeDeletedStaysListed)
{
    QTemporaryDir dir;
    CTempFileRegistry registry;
    const QString strMissing = dir.filePath(QStringLiteral("gone.png"));
    registry.add(strMissing);

    // The file was never created, so deleting it fails and its entry is kept.
    registry.remove(strMissing);

    EXPECT_EQ(registry.paths(), QStringList(strMissing));
}

TEST(TempFileRegistry, DeleteAllTriesEveryFileOnceAndEmptiesTheList)
{
    QTemporaryDir dir;
    CTempFileRegistry registry;
    const QString strFirst = makeFile(dir, "a.png");
    const QString strSecond = makeFile(dir, "b.png");
    registry.add(strFirst);
    // A missing file between two real ones must not stop deleteAll from reaching the second.
    registry.add(dir.filePath(QStringLiteral("already-gone.png")));
    registry.add(strSecond);

    registry.deleteAll();

    EXPECT_FALSE(QFileInfo::exists(strFirst));
    EXPECT_FALSE(QFileInfo::exists(strSecond));
    EXPECT_TRUE(registry.paths().isEmpty());
}

TEST(TempFileRegistry, DestructionDeletesTheListedFiles)
{
    QTemporaryDir dir;
    const QString strPath = makeFile(dir, "report.png");
    {
        CTempFileRegistry registry;
        registry.add(strPath);
    }

    EXPECT_FALSE(QFileInfo::exists(strPath));
}

TEST(TempFileRegistry, ALinkIsRemovedWithoutItsTarget)
{
    QTemporaryDir dir;
    const QString strTarget = makeFile(dir, "target.trp");
    const QString strLink = dir.filePath(QStringLiteral("link.png"));
    // Deleting the link must remove the link itself and must not follow it to the target.
    ASSERT_TRUE(QFile::link(strTarget, strLink));
    CTempFileRegistry registry;
    registry.add(strLink);

    registry.deleteAll();

    EXPECT_FALSE(QFileInfo(strLink).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(strTarget));
}
