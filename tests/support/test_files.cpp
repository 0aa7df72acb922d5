/*
 * Creates the entries that a test's file handling runs against, inside a QTemporaryDir: plain
 * files written from bytes, and entries of four non-regular kinds made with POSIX calls. Failures
 * are reported through gtest EXPECT macros, so a failed step marks the test failed while the
 * function still goes on and returns the path. readBytes reads back what was written, and
 * notAFileName gives each kind a label for messages.
 */
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

QString writeFile(const QTemporaryDir& folder, const QString& strName, const QByteArray& bytes)
{
    const QString strPath = folder.filePath(strName);
    QFile file(strPath);
    // EXPECT rather than ASSERT: on failure the write below goes to an unopened QFile, which
    // writes nothing, and the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << strPath.toStdString();
    file.write(bytes);
    return strPath;
}

QByteArray readBytes(const QString& strPath)
{
    QFile file(strPath);
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* notAFileName(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Folder:
        return "folder";
    case NotAFile::Fifo:
        return "FIFO";
    case NotAFile::CharDevice:
        return "character device";
    case NotAFile::Socket:
        return "socket";
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    return "";
}

QString makeNotAFile(const QTemporaryDir& folder, const QString& strName, NotAFile kind)
{
    const QString strPath = folder.filePath(strName);
    // encodeName gives the path in the local 8-bit file-name encoding that the POSIX calls below
    // take.
    const QByteArray path = QFile::encodeName(strPath);
    switch (kind) {
    case NotAFile::Folder:
        EXPECT_EQ(::mkdir(path.constData(), 0755), 0) << strPath.toStdString();
        break;
    case NotAFile::Fifo:
        EXPECT_EQ(::mkfifo(path.constData(), 0644), 0) << strPath.toStdString();
        break;
    case NotAFile::CharDevice:
        // The entry itself is a symbolic link; only opening through it reaches the device.
        EXPECT_EQ(::symlink("/dev/zero", path.constData()), 0) << strPath.toStdString();
        break;
    case NotAFile::Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // sun_path must hold the path and a terminating zero, which the zero-initialised address
        // supplies; the copy is clipped one byte short, so an overlong path is truncated rather
        // than overrunning the array.
        EXPECT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path)) << strPath.toStdString();
        std::memcpy(address.sun_path, path.constData(),
                    std::min(static_cast<std::size_t>(path.size()), sizeof(address.sun_path) - 1));
        const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_GE(nSocket, 0);
        // bind creates the socket entry in the file system, and closing the descriptor afterwards
        // leaves that entry in place.
        EXPECT_EQ(::bind(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0)
            << strPath.toStdString();
        ::close(nSocket);
        break;
    }
    }
    return strPath;
}

} // namespace testsupport
