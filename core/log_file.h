#pragma once
// The optional diagnostic log, switched on by the command-line switch "-log_file:".
//
// Each run writes a fresh file of UTF-16LE text lines (no byte-order mark), each line ended by
// CR LF; a session begins with two empty lines and "Start new log session (<local date and
// time>).". Callers test isOpen() before they build a message, so a closed log costs nothing.
#include <QString>

#include <functional>
#include <mutex>

class CLogFile {
public:
    // Shows a failure to the user: (text, caption). The application installs a message box;
    // without one the text goes to the standard error stream.
    using ErrorReporter = std::function<void(const QString& strText, const QString& strCaption)>;

    // Causes of a failed open, numbered as the message "File could not be opened %d" has
    // always shown them.
    enum Cause {
        causeGeneric = 1,
        causeFileNotFound = 2,
        causeBadPath = 3,
        causeTooManyOpenFiles = 4,
        causeAccessDenied = 5,
        causeSharingViolation = 11,
        causeDiskFull = 13,
    };

    // The program's log. Other instances exist only in tests.
    static CLogFile& instance();

    CLogFile() = default;
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    void setErrorReporter(ErrorReporter reporter);

    // Closes an open log, then, for a non-empty path, creates or truncates that file and starts
    // a session. The file is locked (flock) against other copies of the program for as long as
    // it is open. The open never waits: besides a regular file only a FIFO that a process
    // already reads is taken; a FIFO without a reader, a folder, a device or a socket is
    // refused (cause causeAccessDenied). On failure the reporter shows "File could not be
    // opened <cause>\n" with the caption "Error" and logging stays off.
    void open(const QString& strPath);
    bool isOpen() const;
    // Appends the text and CR LF; the text is written unchanged, so embedded "\r\n" make
    // several lines. Does nothing while the log is closed. A failed write (a full disk, a FIFO
    // whose reader has gone) closes the log, since every later line would fail the same way,
    // and says so on standard error. A FIFO whose reader lags behind is never waited for: a
    // line that does not fit into the pipe is dropped.
    void writeLine(const QString& strText);

    // The cause number shown for an errno value of open(2) or flock(2).
    static int causeOfErrno(int nErrno);

private:
    void closeLocked();
    void writeLocked(const QString& strText);

    mutable std::mutex mutex;
    bool bOpen = false;
    int nFile = -1;
    // The log is a FIFO, written without waiting.
    bool bFifo = false;
    ErrorReporter reporter;
};
