#include "core/console_output.h"
#include "core/console_hold.h"

#include "platform/classic_locale_scope.h"
#include "platform/code_page.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Recursive: a sink that itself writes a message (or flushes) on the same thread must not
// deadlock.
std::recursive_mutex& consoleMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

struct ConsoleState {
    ConsoleSink sink;
    QStringList pending;
    // Live CConsoleHold scopes.
    int nHolds = 0;
};

ConsoleState& state()
{
    static ConsoleState consoleState;
    return consoleState;
}

} // namespace

void setConsoleSink(ConsoleSink sink)
{
    std::lock_guard lock(consoleMutex());
    state().sink = std::move(sink);
}

void consoleWrite(const QString& strText)
{
    std::lock_guard lock(consoleMutex());
    ConsoleState& console = state();
    // Behind texts still waiting for the frame's first flush, so the pane shows every text in
    // the order written.
    if (!console.sink || !console.pending.isEmpty() || console.nHolds > 0) {
        console.pending.append(strText);
        return;
    }
    // A copy: the sink may replace itself while it runs.
    const ConsoleSink sink = console.sink;
    sink(strText);
}

void consolePrintf(const char* szFormat, ...)
{
    if (szFormat == nullptr)
        return;
    char buffer[kConsolePrintfMaxBytes + 1];
    va_list args;
    va_start(args, szFormat);
    int nLength = 0;
    {
        const CClassicLocaleScope classicNumbers;
        nLength = std::vsnprintf(buffer, sizeof buffer, szFormat, args);
    }
    va_end(args);
    if (nLength < 0)
        return;
    if (nLength > kConsolePrintfMaxBytes)
        nLength = kConsolePrintfMaxBytes;
    consoleWrite(fromAnsi(QByteArrayView(buffer, nLength)));
}

bool hasPendingConsoleMessages()
{
    std::lock_guard lock(consoleMutex());
    return !state().pending.isEmpty();
}

QStringList pendingConsoleMessages()
{
    std::lock_guard lock(consoleMutex());
    return state().pending;
}

void flushPendingConsoleMessages()
{
    std::lock_guard lock(consoleMutex());
    ConsoleState& console = state();
    if (!console.sink || console.nHolds > 0)
        return;
    // Taken out first, so each goes to the sink through consoleWrite; should the sink be
    // removed on the way, the rest wait again in order.
    const QStringList waiting = std::exchange(console.pending, {});
    for (const QString& strText : waiting)
        consoleWrite(strText);
}

CConsoleHold::CConsoleHold()
{
    std::lock_guard lock(consoleMutex());
    ++state().nHolds;
}

CConsoleHold::~CConsoleHold()
{
    {
        std::lock_guard lock(consoleMutex());
        --state().nHolds;
    }
    flushPendingConsoleMessages();
}
