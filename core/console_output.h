#pragma once
// Lines for the Messages pane. consolePrintf and consoleWrite are the only way in; both may be
// called from any thread.
//
// The main frame registers a sink when its Messages pane exists and removes it before the pane
// goes. While no sink is registered (start-up, tests, shut-down) texts wait in the pending
// list in the order written, and the frame's full refresh hands them on with
// flushPendingConsoleMessages. Until that flush, new texts queue behind the waiting ones, so
// the pane always shows texts in the order they were written. By convention a message ends with "\n"; the pane adds a line
// end to a text that has none.
//
// The sink is called on the thread that wrote the message, with the console's lock held, so
// messages reach it in one order and a sink removed by setConsoleSink is never called
// afterwards. A sink must therefore not wait for another thread that may write to the console:
// the frame's sink queues the text to the user-interface thread and returns.
#include <QString>
#include <QStringList>

#include <functional>

using ConsoleSink = std::function<void(const QString& strText)>;

// Installs the sink (an empty function removes it).
void setConsoleSink(ConsoleSink sink);

// A ready text.
void consoleWrite(const QString& strText);

// A printf-style message in the program's 8-bit code page (Windows-1251, as are its %s
// arguments), formatted in the "C" locale so that numbers have a decimal point whatever the
// user's locale. A formatted text longer than kConsolePrintfMaxBytes bytes is cut there.
void consolePrintf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

constexpr int kConsolePrintfMaxBytes = 2047;

// The waiting texts.
bool hasPendingConsoleMessages();
QStringList pendingConsoleMessages();

// Hands every waiting text in order to the sink and empties the list. Without a sink the texts
// stay waiting (nothing is lost).
void flushPendingConsoleMessages();
