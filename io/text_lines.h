#pragma once
// The bytes of a text file of spectra or accelerograms, and the line reading every text reader
// shares. The files are 8-bit Windows-1251 text written by other programs or by hand; their
// numbers are plain ASCII, so the readers work on the bytes and turn only names into text.
//
// A file is read whole once: the layout detection, the comment count and the reader then walk
// the same bytes, so a file cannot change between them, and a text that never was a file (the
// clipboard) is read the same way.
//
// What is dropped when the bytes are taken: a UTF-8 byte-order mark at the start (files saved
// by Linux editors; the rest of such a file is read byte by byte like any other), and
// everything from the first Ctrl-Z byte (0x1A) on, the end-of-file mark of old DOS files that
// the original text-mode reading also stopped at.
#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class CTextLines {
public:
    // The file's bytes; nullopt when the file cannot be opened or read.
    static std::optional<CTextLines> load(const QString& strPath);
    // Bytes that are already in memory; strSourceName stands for the path in names and
    // messages.
    static CTextLines fromBytes(QByteArray bytes, const QString& strSourceName);

    const QString& sourceName() const { return strSource; }
    std::string_view bytes() const { return {baText.constData(), static_cast<std::size_t>(baText.size())}; }

private:
    CTextLines(QByteArray bytes, const QString& strSourceName);

    QByteArray baText;
    QString strSource;
};

// Up to nMaxLines lines of the text as the dialogs show it: decoded from the program's code
// page, each carriage return before a line feed dropped (the Qt text fields break lines at a
// line feed alone), nothing after the last line's text.
QString firstLinesText(std::string_view bytes, int nMaxLines);

// Walks the lines of a text the way the readers read them: a line feed ends a line; the end of
// the text ends the last one (a final line feed opens no further line). In the line handed
// out, a tab becomes a blank and a comma a point; every other byte, a carriage return too,
// stays as it is.
class CLineCursor {
public:
    explicit CLineCursor(const CTextLines& text) : text(text.bytes()) {}
    explicit CLineCursor(std::string_view text) : text(text) {}

    // The next line (valid until the next call); false at the end of the text.
    bool next(std::string_view& line);
    // The next line as the text holds it, tabs and commas unchanged (valid as long as the text);
    // false at the end of the text. For a reader that reads its text again and looks at a few
    // characters of each line: the copy that next() makes costs more than it does.
    bool nextAsWritten(std::string_view& line);
    // The next line that is not blank, without white space at both ends (valid until the next
    // call); false at the end of the text. lineNumber() is then that line's number.
    bool nextFilled(std::string_view& item);
    // The next nCount lines joined by blanks, as one line; fewer when the text ends first.
    // False when not even one line was left.
    bool nextJoined(int nCount, std::string& strJoined);
    // The number of lines handed out so far (1 after the first line).
    int lineNumber() const { return nLine; }
    bool atEnd() const { return nPos >= text.size(); }

private:
    std::string_view text;
    std::size_t nPos = 0;
    int nLine = 0;
    std::string strLine;
};

namespace textline {
// The C library's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The text without white space at both ends.
std::string_view trimmed(std::string_view text);
// True when nothing but white space is left.
inline bool isBlank(std::string_view text) { return trimmed(text).empty(); }
// The items of a line separated by white space, at most nMax of them into pItems; returns
// how many the line holds in all (which may exceed nMax).
int splitItems(std::string_view line, std::string_view* pItems, int nMax);
// The number of white-space separated items.
int countItems(std::string_view line);
} // namespace textline
