#pragma once
// What the Messages pane would receive while a capture lives: every text written to the
// console, in order, as written.
#include <QString>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Texts that earlier tests left waiting for a window are dropped, so that nothing of theirs
// reaches this test's capture or pane.
void discardPendingConsoleMessages();

// Installs itself as the console's sink (after discarding what was waiting) and removes the
// sink again when it goes. Texts may come from any thread.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Each text as it was written.
    std::vector<std::string> taken() const;
    // All texts one after another, as the pane shows them.
    std::string text() const;
    bool contains(const std::string& strPart) const;
    // How often the part occurs in text(), overlapping occurrences included.
    std::size_t count(const std::string& strPart) const;
    // Where the part first occurs in text(); std::string::npos when it does not.
    std::size_t position(const std::string& strPart) const;
    void clear();

private:
    void add(const QString& strText);

    mutable std::mutex mutex;
    std::vector<std::string> texts;
};

} // namespace testsupport
