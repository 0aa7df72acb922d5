/*
 * Collects console text while a ConsoleCapture lives, through setConsoleSink. The constructor
 * first flushes and drops whatever was pending, then installs a sink that appends each text under
 * the mutex; the destructor clears the sink again. The queries join the stored texts and search
 * that joined string.
 */
#include "console_capture.h"

#include "core/console_output.h"

namespace testsupport {

void discardPendingConsoleMessages()
{
    // A sink that ignores its text is installed before the flush, so pending messages go nowhere;
    // the sink is then cleared again.
    setConsoleSink([](const QString&) {});
    flushPendingConsoleMessages();
    setConsoleSink({});
}

ConsoleCapture::ConsoleCapture()
{
    discardPendingConsoleMessages();
    setConsoleSink([this](const QString& strText) { add(strText); });
}

ConsoleCapture::~ConsoleCapture()
{
    setConsoleSink({});
}

void ConsoleCapture::add(const QString& strText)
{
    // The lock is needed because the sink may be called from any thread.
    const std::lock_guard lock(mutex);
    texts.push_back(strText.toStdString());
}

std::vector<std::string> ConsoleCapture::taken() const
{
    const std::lock_guard lock(mutex);
    return texts;
}

std::string ConsoleCapture::text() const
{
    const std::lock_guard lock(mutex);
    std::string strAll;
    for (const std::string& strText : texts)
        strAll += strText;
    return strAll;
}

bool ConsoleCapture::contains(const std::string& strPart) const
{
    return position(strPart) != std::string::npos;
}

std::size_t ConsoleCapture::count(const std::string& strPart) const
{
    // text() takes the lock itself, so count and position hold none: std::mutex is not recursive.
    const std::string strAll = text();
    std::size_t nCount = 0;
    // Searching again one past each hit counts overlaps: "aa" in "aaa" is found at 0 and at 1,
    // which gives 2.
    for (std::size_t n = strAll.find(strPart); n != std::string::npos; n = strAll.find(strPart, n + 1))
        ++nCount;
    return nCount;
}

std::size_t ConsoleCapture::position(const std::string& strPart) const
{
    return text().find(strPart);
}

void ConsoleCapture::clear()
{
    const std::lock_guard lock(mutex);
    texts.clear();
}

} // namespace testsupport
