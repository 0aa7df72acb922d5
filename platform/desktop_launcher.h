#pragma once
// Opens a file with the handler the desktop associates with its type (the help file, a
// finished report), without a shell: the path is handed to xdg-open as one argument.
#include <QString>

// False when the file does not exist or the launcher cannot be started; what the handler
// does afterwards is not observed. strLauncher names the program to start (tests pass another).
[[nodiscard]] bool openWithDesktop(const QString& strPath, const QString& strLauncher = QStringLiteral("xdg-open"));
