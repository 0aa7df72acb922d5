/*
 * Checks that openWithDesktop runs the given launcher only for a file that exists, and that it
 * reports whether the launcher ran.
 */
#include "platform/desktop_launcher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DesktopLauncher, AMissingFileStartsNothing)
{
    QTemporaryDir dir;

    // Both a missing file and an empty path must return false, even with a launcher that would
    // succeed.
    EXPECT_FALSE(openWithDesktop(dir.filePath(QStringLiteral("TREMOR.CHM")), QStringLiteral("true")));
    EXPECT_FALSE(openWithDesktop(QString(), QStringLiteral("true")));
}

TEST(DesktopLauncher, HandsTheFileToTheLauncher)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("TREMOR.CHM"));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(openWithDesktop(strPath, QStringLiteral("true")));
    // The same existing file fails when the launcher path does not exist.
    EXPECT_FALSE(openWithDesktop(strPath, dir.filePath(QStringLiteral("no-such-launcher"))));
}
