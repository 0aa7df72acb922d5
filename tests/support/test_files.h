#pragma once
// Files of a test, in a temporary folder of its own.
#include <QByteArray>
#include <QString>

#include <array>

class QTemporaryDir;

namespace testsupport {

// Writes the bytes to strName in the folder (a failure to open fails the test) and returns the
// file's path.
QString writeFile(const QTemporaryDir& folder, const QString& strName, const QByteArray& bytes);

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& strPath);

// What may stand where a file is expected, and that no reader may wait on or read without end.
enum class NotAFile {
    Folder,
    Fifo,       // no writer: a blocking open waits for ever
    CharDevice, // a symbolic link to /dev/zero: endless
    Socket,     // a Unix socket left by a process that bound it
};
inline constexpr std::array<NotAFile, 4> kAllNotAFiles = {NotAFile::Folder, NotAFile::Fifo, NotAFile::CharDevice,
                                                           NotAFile::Socket};
const char* notAFileName(NotAFile kind);

// Makes an entry of that kind named strName in the folder (a failure fails the test) and
// returns its path.
QString makeNotAFile(const QTemporaryDir& folder, const QString& strName, NotAFile kind);

} // namespace testsupport
