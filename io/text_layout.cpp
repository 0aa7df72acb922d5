#include "io/text_layout.h"

#include "io/text_lines.h"

#include <string>

namespace {

// A line as the layout detection sees it while it still analyses: tabs are blanks. A comma is
// a decimal point, as the readers take it, and never separates two values: counting it as a
// blank would give a file written with decimal commas twice its columns, and the readers would
// then refuse every line of it as too short.
std::string blankedSeparators(std::string_view line)
{
    std::string strLine(line);
    for (char& c : strLine)
        if (c == '\t')
            c = ' ';
    return strLine;
}

} // namespace

bool isCommentLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && textline::isSpace(line[i]))
        ++i;
    if (i >= line.size())
        return false;
    if (line[i] == '+' || line[i] == '-')
        ++i;
    return !(i < line.size() && line[i] >= '0' && line[i] <= '9');
}

int countCommentLines(const CTextLines& text, int nMaxLineFeeds)
{
    const std::string_view bytes = text.bytes();
    int nComments = 0;
    int nLineFeeds = 0;
    std::size_t nStart = 0;
    while (nLineFeeds < nMaxLineFeeds) {
        const std::size_t nEnd = bytes.find('\n', nStart);
        if (nEnd == std::string_view::npos)
            break;
        ++nLineFeeds;
        if (!isCommentLine(bytes.substr(nStart, nEnd - nStart)))
            break;
        ++nComments;
        nStart = nEnd + 1;
    }
    return nComments;
}

TextLayout detectLayout(const CTextLines& text)
{
    TextLayout layout;
    const int nFirstDataLine = countCommentLines(text) + 1;
    const std::string_view bytes = text.bytes();
    bool bAnalysing = true;
    int nPreviousColumns = -1;
    std::size_t nStart = 0;
    while (nStart < bytes.size()) {
        std::size_t nEnd = bytes.find('\n', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = bytes.size();
        const std::string_view raw = bytes.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!bAnalysing) {
            if (!textline::isBlank(raw))
                ++layout.nLineCount;
            continue;
        }
        const std::string strLine = blankedSeparators(raw);
        if (!textline::isBlank(strLine)) {
            ++layout.nLineCount;
            if (layout.nLineCount >= nFirstDataLine) {
                const int nItems = textline::countItems(strLine);
                nPreviousColumns = layout.nColumnCount;
                if (nItems > layout.nColumnCount && layout.nLineCount > nFirstDataLine)
                    layout.nColumnCount = nItems;
            }
        }
        if (layout.nColumnCount != 0 && layout.nColumnCount == nPreviousColumns && layout.nLineCount >= 4)
            bAnalysing = false;
    }
    if (layout.nColumnCount < 2)
        layout.nColumnCount = 0;
    return layout;
}

int countHeaderLines(const CTextLines& text)
{
    const std::string_view bytes = text.bytes();
    int nLines = 0;
    int nItems = 0;
    std::size_t nStart = 0;
    while (nStart < bytes.size() && nItems < 3) {
        std::size_t nEnd = bytes.find('\n', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = bytes.size();
        ++nLines;
        nItems += textline::countItems(blankedSeparators(bytes.substr(nStart, nEnd - nStart)));
        nStart = nEnd + 1;
    }
    return nLines;
}
