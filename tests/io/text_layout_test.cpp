// Reading lines, counting comment and header lines, and the layout of spectrum text files.
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Wraps a literal in a CTextLines named "t.dat", so each test reads its text from memory rather
// than from a file.
CTextLines textOf(const char* szText) { return CTextLines::fromBytes(QByteArray(szText), QStringLiteral("t.dat")); }

// Copies each view the cursor yields into a std::string, so the result outlives the temporary text
// it was read from.
std::vector<std::string> allLines(const CTextLines& text)
{
    CLineCursor cursor(text);
    std::vector<std::string> lines;
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

} // namespace

TEST(TextLines, LineFeedEndsLinesTabsBecomeBlanksCommasBecomePoints)
{
    // Only the line feed ends a line, so "\r\n" leaves the carriage return on the first line and
    // the bare "\n" yields an empty second line; the tab and the decimal commas are rewritten in
    // place.
    const std::vector<std::string> lines = allLines(textOf("0,5\t1,25\r\n\n2 3"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0.5 1.25\r");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "2 3");
}

TEST(TextLines, FinalLineFeedOpensNoFurtherLine)
{
    // Three lines with a final line feed give two lines, not a third empty one; empty input gives
    // no line at all.
    EXPECT_EQ(allLines(textOf("1 2\n3 4\n")).size(), 2u);
    EXPECT_TRUE(allLines(textOf("")).empty());
}

TEST(TextLines, Utf8ByteOrderMarkAndDosEndOfFileAreDropped)
{
    // Everything from the 0x1A byte on is dropped, so " garbage" never becomes a third line, and
    // the leading mark is removed from "1 2".
    const std::vector<std::string> lines = allLines(textOf("\xEF\xBB\xBF" "1 2\n3 4\n\x1A garbage"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1 2");
    // A mark elsewhere is an ordinary byte.
    EXPECT_EQ(allLines(textOf("1 2\n\xEF\xBB\xBF"))[1], "\xEF\xBB\xBF");
}

TEST(TextLines, JoinedLinesAreSeparatedByBlanks)
{
    const CTextLines text = textOf(" 1\n6\t0.02\n0.1 0.5\n");
    CLineCursor cursor(text);
    std::string strJoined;
    // Two lines become one, joined by a single blank; the first line's leading blank and the tab
    // (turned into a blank) are kept, and the cursor is left at the third line.
    ASSERT_TRUE(cursor.nextJoined(2, strJoined));
    EXPECT_EQ(strJoined, " 1 6 0.02");
    std::string_view line;
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "0.1 0.5");
}

TEST(TextLines, MissingFileCannotBeLoaded)
{
    // A path that does not exist and an empty path both yield an empty optional rather than an
    // empty text.
    EXPECT_FALSE(CTextLines::load(QStringLiteral("/nonexistent/folder/file.dat")).has_value());
    EXPECT_FALSE(CTextLines::load(QString()).has_value());
}

TEST(CommentLines, CountedUntilTheFirstLineThatStartsWithAnIntegerOrIsEmpty)
{
    struct Case {
        const char* szName;
        const char* szText;
        int nExpected;
    } cases[] = {
        {"no comment", "1 2\n3 4\n", 0},
        {"two titles", "Title\nSite X\n82 4 0\n", 2},
        {"blank line ends the comments", "Title\n\nSecond title\n1 2\n", 1},
        {"signed integer is data", "-5 1\n", 0},
        {"point before digit is a comment", ".5 1\n-.5 2\n3 4\n", 2},
        {"last line without line feed is not judged", "Title", 0},
        {"leading blanks and tabs are skipped", " \t 7 x\n", 0},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since all cases share one loop.
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(countCommentLines(textOf(c.szText)), c.nExpected);
    }
}

TEST(CommentLines, CountStopsAfterTheLimitOfLineFeeds)
{
    std::string strText;
    for (int i = 0; i < 150; ++i)
        strText += "comment\n";
    const CTextLines text = CTextLines::fromBytes(QByteArray::fromStdString(strText), QStringLiteral("c"));
    // With the default limit the count stops at 101, though all 150 lines are comments; a limit of
    // 1001 lets it reach 150.
    EXPECT_EQ(countCommentLines(text), 101);
    EXPECT_EQ(countCommentLines(text, 1001), 150);
}

TEST(Layout, LinesAndColumnsOfTypicalFiles)
{
    struct Case {
        const char* szName;
        const char* szText;
        int nLines;
        int nColumns;
    } cases[] = {
        {"all blank", "  \n\t\n\r\n", 0, 0},
        {"single data line never sets the columns", "1.0 2.0\n", 1, 0},
        {"two columns", "1 2\n2 3\n3 4\n4 5\n5 6\n", 5, 2},
        {"commas are decimal points", "0,5\t1,25\n1,5\t2,5\n2,5\t3\n", 3, 2},
        {"first data line is not used", "1 2 3 4\n2 3\n3 4\n", 3, 2},
        {"widest later line wins", "1 2\n2 3\n3 4 5\n4 5 6\n5 6 7\n", 5, 3},
        {"three comment lines then data", "a\nb\nc\n1 2\n2 3\n3 4\n4 5\n", 7, 2},
        {"blank lines with carriage returns are not counted", "1 2\r\n \r\n2 3\r\n3 4\r\n", 3, 2},
        {"single column", "1\n2\n3\n4\n", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The column count stays 0 unless at least two data lines agree; the "single data line"
        // and "single column" cases both show this.
        const TextLayout layout = detectLayout(textOf(c.szText));
        EXPECT_EQ(layout.nLineCount, c.nLines);
        EXPECT_EQ(layout.nColumnCount, c.nColumns);
    }
}

TEST(Layout, CountSettlesFromTheFourthLine)
{
    // Settled at 2 on lines 3 and 4: the wider fifth line is only counted.
    const TextLayout layout = detectLayout(textOf("1 2\n2 3\n3 4\n4 5\n5 6 7 8\n"));
    EXPECT_EQ(layout.nLineCount, 5);
    // Lines three and four settle the count at 2, so the four values on line five raise only the
    // line count, to 5.
    EXPECT_EQ(layout.nColumnCount, 2);
}

TEST(HeaderLines, UpToTheLineOfTheThirdValue)
{
    struct Case {
        const char* szName;
        const char* szText;
        int nExpected;
    } cases[] = {
        {"two lines", " 1\n6   0.02\n0.01 0.05\n", 2},
        {"one line", "1 6 0.02\n0.01 0.05\n", 1},
        {"three lines", "1\n6\n0,02\n0.01 0.05\n", 3},
        {"fewer than three values", "1\n6\n", 2},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The count is the number of lines read until a third value appears, for example 2 for "
        // 1" followed by "6 0.02". When fewer than three values exist, every line is counted, as
        // in "1\n6\n" giving 2.
        EXPECT_EQ(countHeaderLines(textOf(c.szText)), c.nExpected);
    }
}
