/*
 * Tests detail::privateTempFolderUnder, which makes or reuses a folder named tremor-qs-<effective
 * uid> under a given base folder, and privateTempFolder, which does the same under the system
 * temporary folder. Each test works in its own QTemporaryDir and inspects the result with lstat,
 * so a symbolic link is seen as a link. The tests cover the 0700 mode and ownership, repeated
 * calls, an existing folder with wider rights, a link standing in its place and a missing base.
 */
#include "platform/private_temp_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat reports a link itself rather than what it points to. A failed lstat is recorded as a test
// failure, and the zero-filled struct is returned.
struct stat statOf(const QString& strPath)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(strPath).constData(), &st), 0) << strPath.toStdString();
    return st;
}

} // namespace

TEST(PrivateTempFolder, IsAFolderOfThisUserWithMode0700)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());

    const QString strFolder = detail::privateTempFolderUnder(base.path());

    ASSERT_FALSE(strFolder.isEmpty());
    // For example, an effective uid of 1000 gives <base>/tremor-qs-1000.
    EXPECT_EQ(strFolder, base.path() + QStringLiteral("/tremor-qs-") + QString::number(::geteuid()));
    const struct stat st = statOf(strFolder);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(PrivateTempFolder, IsTheSameOnEveryCallAndMadeAgainWhenRemoved)
{
    QTemporaryDir base;
    const QString strFirst = detail::privateTempFolderUnder(base.path());

    ASSERT_TRUE(QDir(strFirst).removeRecursively());
    const QString strSecond = detail::privateTempFolderUnder(base.path());

    EXPECT_EQ(strFirst, strSecond);
    EXPECT_TRUE(QDir(strSecond).exists());
}

TEST(PrivateTempFolder, NarrowsTheRightsOfItsOwnFolder)
{
    QTemporaryDir base;
    const QString strPath = base.path() + QStringLiteral("/tremor-qs-") + QString::number(::geteuid());
    // mkdir's mode is reduced by the umask, so chmod afterwards makes the rights exactly 0777.
    ASSERT_EQ(::mkdir(QFile::encodeName(strPath).constData(), 0777), 0);
    ::chmod(QFile::encodeName(strPath).constData(), 0777);

    const QString strFolder = detail::privateTempFolderUnder(base.path());

    EXPECT_EQ(strFolder, strPath);
    EXPECT_EQ(statOf(strFolder).st_mode & 0777, 0700u);
}

TEST(PrivateTempFolder, ALinkInItsPlaceIsNotFollowed)
{
    QTemporaryDir base;
    QTemporaryDir elsewhere;
    const QString strPath = base.path() + QStringLiteral("/tremor-qs-") + QString::number(::geteuid());
    // The expected name is taken by a link to another folder, and the function must not use that
    // folder.
    ASSERT_TRUE(QFile::link(elsewhere.path(), strPath));

    const QString strFolder = detail::privateTempFolderUnder(base.path());

    ASSERT_FALSE(strFolder.isEmpty());
    EXPECT_NE(strFolder, strPath);
    // Only the prefix of the fallback name is fixed: the expected path followed by '-'.
    EXPECT_TRUE(strFolder.startsWith(strPath + u'-'));
    const struct stat st = statOf(strFolder);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call must find and return the same fallback folder rather than make another one.
    EXPECT_EQ(detail::privateTempFolderUnder(base.path()), strFolder) << "the fallback is kept";
}

TEST(PrivateTempFolder, AMissingBaseGivesNoFolder)
{
    EXPECT_TRUE(detail::privateTempFolderUnder(QStringLiteral("/nonexistent/base/folder")).isEmpty());
    EXPECT_TRUE(detail::privateTempFolderUnder(QString()).isEmpty());
}

TEST(PrivateTempFolder, LivesUnderTheSystemTemporaryFolder)
{
    const QString strFolder = privateTempFolder();

    ASSERT_FALSE(strFolder.isEmpty());
    // cleanPath removes a trailing slash or a ".." from tempPath, so the prefix comparison does
    // not depend on how tempPath is written.
    EXPECT_TRUE(strFolder.startsWith(QDir::cleanPath(QDir::tempPath()) + u'/'));
}
