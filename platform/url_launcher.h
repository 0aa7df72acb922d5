#pragma once
// Opens a web address in the desktop's browser, without a shell: the address is handed to
// xdg-open as one argument.
#include <QString>

// Only absolute http and https addresses are opened (anything else could name a local file or
// program). False for another address or when the launcher cannot be started; what the browser
// does afterwards is not observed. strLauncher names the program to start (tests pass another).
[[nodiscard]] bool openUrlWithDesktop(const QString& strUrl, const QString& strLauncher = QStringLiteral("xdg-open"));
