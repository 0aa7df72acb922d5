#pragma once
// Files of a test, in a temporary folder of its own.
#include <QByteArray>
#include <QString>

class QTemporaryDir;

namespace testsupport {

// Writes the bytes to strName in the folder (a failure to open fails the test) and returns the
// file's path.
QString writeFile(const QTemporaryDir& folder, const QString& strName, const QByteArray& bytes);

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& strPath);

} // namespace testsupport
