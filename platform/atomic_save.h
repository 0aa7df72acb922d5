#pragma once
// Every file the program writes goes through here: the bytes go to a new file beside the
// target, which replaces the target only when every byte was written.
//
// The new file is named "<target>.<pid>-<start>-<n>.tmp" after the process that writes it (its
// id and start time, platform/process_check.h) and a count within the process. A save killed
// before its rename leaves that file behind; the name tells a later save whether its writer
// still runs, so the later save can remove it without touching a save in progress of another
// copy of the program.
#include "platform/process_check.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>

enum class SaveOutcome { Saved, NotCreated, NotWritten };

// Writes the bytes to a new file beside strPath and renames it into place only when every
// byte was written and synchronised; otherwise the previous file at strPath stays as it was and
// nothing is left beside it. A symbolic link is followed: the file it points to is replaced.
// Non-empty permissions are set on the new file before anything is written; without them an
// existing file's permissions are kept. First removes the temporary files of strPath that saves
// of ended processes left. NotCreated: strPath is empty or a folder, the existing file is not
// writable, or the new file cannot be made beside it. NotWritten: a write, the synchronisation
// or the rename into place failed. On a failure *pnSystemError, when given, receives the
// system's error number of the step that failed (errno, EISDIR for a folder, EACCES for a file
// that is not writable, EIO when the system named none; 0 for an empty path).
[[nodiscard]] SaveOutcome saveFileAtomically(const QString& strPath, const QByteArray& bytes,
                                             QFileDevice::Permissions permissions = {},
                                             int* pnSystemError = nullptr);

// Makes the signal of an exceeded file-size limit (SIGXFSZ) harmless for the whole process:
// a write beyond the limit then fails with EFBIG, and the save reports it, instead of the
// program being ended with the user's unsaved work. The program calls it at its start.
void ignoreFileSizeLimitSignal();

// The new file that save number uCount of the writer process makes for strTarget.
QString temporarySavePath(const QString& strTarget, const ProcessStamp& writer, quint64 uCount);

// Removes from strFolder the temporary files that saves of the file strFileName (of any file
// when empty) left when their process ended without renaming them. A temporary file whose
// writer isRunning is a save in progress and stays.
void removeTemporariesOfEndedSaves(const QString& strFolder, const QString& strFileName = {},
                                   const std::function<bool(const ProcessStamp&)>& isRunning = isProcessRunning);
