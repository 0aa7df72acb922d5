#pragma once
// What the binary and XML project files share around their formats: reading a whole file,
// the atomic save, the window title and the messages to the user.
#include <QByteArray>
#include <QString>

#include "core/user_questions.h"
#include "io/atomic_save.h"

class CTremorDoc;

// The whole file; false when it cannot be opened or read.
[[nodiscard]] bool readWholeFile(const QString& strPath, QByteArray& bytes);

// The user's message for a failed save: what went wrong (string 61215 or 61214) and that the
// previous file is unchanged.
QString saveFailureText(const QString& strPath, SaveOutcome outcome);

// "%s - Tremor-QS %s" of the path and the product version text; "Untitled - Tremor-QS %s" for
// an empty path.
QString projectWindowTitle(const QString& strPath);

// Shows the text with the caption "Error" through the document's question interface; without
// one, the text goes to the Messages pane as an "ERROR:" line.
void reportProjectError(CTremorDoc& doc, const QString& strText, UserQuestions::Icon icon = UserQuestions::Icon::Error);

