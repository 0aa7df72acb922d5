/*
 * Holds a text file's bytes whole, minus a leading byte-order mark and everything from the first
 * Ctrl-Z, and walks them line by line. CLineCursor keeps a view into those bytes, so the
 * CTextLines must outlive it, together with a position just past the last line feed taken and a
 * line count. next() copies each line into its own buffer to turn tabs into blanks and commas into
 * points. The textline helpers trim and split by the C library's white space.
 */
#include "io/text_lines.h"

#include "platform/code_page.h"
#include "platform/regular_file.h"

#include <QFile>

#include <utility>

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kDosEndOfFile = '\x1A';

} // namespace

CTextLines::CTextLines(QByteArray bytes, const QString& strSourceName)
    : baText(std::move(bytes)), strSource(strSourceName)
{
    // Only the three bytes of the mark at the very start are removed; the same bytes later in the
    // text stay.
    if (baText.startsWith(kUtf8Bom))
        baText.remove(0, 3);
    const qsizetype nEnd = baText.indexOf(kDosEndOfFile);
    if (nEnd >= 0)
        baText.truncate(nEnd);
}

std::optional<CTextLines> CTextLines::load(const QString& strPath)
{
    QFile file(strPath);
    if (!openRegularFile(file))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // A read that fails part way is refused rather than handing out part of the file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return CTextLines(std::move(bytes), strPath);
}

CTextLines CTextLines::fromBytes(QByteArray bytes, const QString& strSourceName)
{
    return CTextLines(std::move(bytes), strSourceName);
}

QString firstLinesText(std::string_view bytes, int nMaxLines)
{
    std::size_t nEnd = 0;
    // Each pass takes one line with its line feed: for "a\nb\nc" and nMaxLines 2, nEnd stops at 4,
    // just past the second line feed, which is chopped below.
    for (int nLines = 0; nLines < nMaxLines && nEnd < bytes.size(); ++nLines) {
        const std::size_t nLineFeed = bytes.find('\n', nEnd);
        nEnd = nLineFeed == std::string_view::npos ? bytes.size() : nLineFeed + 1;
    }
    QString strText = fromAnsi(QByteArrayView(bytes.data(), static_cast<qsizetype>(nEnd)));
    strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (strText.endsWith(u'\n'))
        strText.chop(1);
    return strText;
}

bool CLineCursor::next(std::string_view& line)
{
    std::string_view written;
    if (!nextAsWritten(written))
        return false;
    strLine.assign(written);
    for (char& c : strLine) {
        if (c == '\t')
            c = ' ';
        else if (c == ',')
            c = '.';
    }
    line = strLine;
    return true;
}

bool CLineCursor::nextAsWritten(std::string_view& line)
{
    if (nPos >= text.size())
        return false;
    std::size_t nEnd = text.find('\n', nPos);
    if (nEnd == std::string_view::npos)
        nEnd = text.size();
    line = text.substr(nPos, nEnd - nPos);
    // On an unterminated last line nPos stops at the size, so atEnd() turns true; after a final
    // line feed nPos equals the size too, and no empty line follows.
    nPos = nEnd < text.size() ? nEnd + 1 : nEnd;
    ++nLine;
    return true;
}

bool CLineCursor::nextFilled(std::string_view& item)
{
    std::string_view line;
    while (next(line)) {
        item = textline::trimmed(line);
        if (!item.empty())
            return true;
    }
    return false;
}

bool CLineCursor::nextJoined(int nCount, std::string& strJoined)
{
    strJoined.clear();
    std::string_view line;
    bool bAny = false;
    // i is tested before next(), so no line beyond the nCount-th is consumed.
    for (int i = 0; i < nCount && next(line); ++i) {
        if (bAny)
            strJoined += ' ';
        strJoined.append(line);
        bAny = true;
    }
    return bAny;
}

namespace textline {

std::string_view trimmed(std::string_view text)
{
    std::size_t nFirst = 0;
    while (nFirst < text.size() && isSpace(text[nFirst]))
        ++nFirst;
    std::size_t nLast = text.size();
    while (nLast > nFirst && isSpace(text[nLast - 1]))
        --nLast;
    return text.substr(nFirst, nLast - nFirst);
}

int splitItems(std::string_view line, std::string_view* pItems, int nMax)
{
    int nCount = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const std::size_t nStart = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        // Items beyond nMax are counted but not stored; countItems passes a null array with nMax
        // 0, so nothing is written.
        if (nCount < nMax)
            pItems[nCount] = line.substr(nStart, i - nStart);
        ++nCount;
    }
    return nCount;
}

int countItems(std::string_view line) { return splitItems(line, nullptr, 0); }

} // namespace textline
