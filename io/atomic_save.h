#pragma once
// Every file the program writes goes through here: the bytes go to a new file beside the
// target, which replaces the target only when every byte was written.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

enum class SaveOutcome { Saved, NotCreated, NotWritten };

// Writes the bytes to a new file beside strPath and renames it into place only when every
// byte was written; otherwise the previous file at strPath stays as it was and nothing is
// left beside it. Non-empty permissions are set on the new file before anything is written.
[[nodiscard]] SaveOutcome saveFileAtomically(const QString& strPath, const QByteArray& bytes,
                                             QFileDevice::Permissions permissions = {});
