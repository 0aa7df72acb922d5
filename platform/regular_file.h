#pragma once
// Opening a file that the user or a project names. Such a path may lead to anything the file
// system holds: a folder, a FIFO that waits for a writer, a device that never ends, a socket.
// Only a regular file is read; everything else is refused before a single byte is read, and
// the check itself never waits.
#include <QFile>
#include <QString>

enum class PathKind {
    Missing,     // nothing at the path (or it cannot be reached)
    RegularFile, // a regular file, or a symbolic link to one
    Other,       // a folder, a FIFO, a device, a socket
};

// What the path leads to, symbolic links followed; never opens the path.
PathKind pathKindOf(const QString& strPath);

// True when the path leads to a regular file (symbolic links followed).
bool isRegularFile(const QString& strPath);

// Opens file.fileName() for reading when it is a regular file. The path is opened without
// waiting and its type checked on the open handle, so a FIFO put in place of the file between a
// look and the open cannot block the program either. mode may add Text or Unbuffered to
// ReadOnly. False, with the file left closed, for anything but a regular file that can be read.
[[nodiscard]] bool openRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);
