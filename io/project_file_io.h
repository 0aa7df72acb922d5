#pragma once
// What the binary and XML project files share around their formats: reading a whole file,
// the atomic save, the window title and the messages to the user.
#include <QByteArray>
#include <QString>

#include "core/user_questions.h"
#include "io/atomic_save.h"

class CTremorDoc;

// The whole file; false when it is not a regular file or cannot be opened or read.
[[nodiscard]] bool readWholeFile(const QString& strPath, QByteArray& bytes);

// The user's message for a failed save: what went wrong and that the previous file is
// unchanged. A file that could not be made is string 61215; a failed write, synchronisation or
// rename is string 61214 (not enough space) only when the system said so (ENOSPC, EDQUOT,
// EFBIG), else the system's own text of nSystemError (saveFileAtomically's error number).
QString saveFailureText(const QString& strPath, SaveOutcome outcome, int nSystemError);

// "%s - Tremor-QS %s" of the path and the product version text; "Untitled - Tremor-QS %s" for
// an empty path.
QString projectWindowTitle(const QString& strPath);

// Shows the text with the caption "Error" through the document's question interface; without
// one, the text goes to the Messages pane as an "ERROR:" line.
void reportProjectError(CTremorDoc& doc, const QString& strText, UserQuestions::Icon icon = UserQuestions::Icon::Error);

