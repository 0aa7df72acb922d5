/*
 * Tests plotStateText, which writes seven integers as text, and readPlotStateText, which parses
 * such text back. The reader returns how many numbers it read and stops at the first field that is
 * not a number. Fields after that point keep the values they had before the call.
 */
#include "core/plot_state_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PlotStateText, WritesSevenNumbersSeparatedByOneBlank)
{
    const PlotStateValues values{1, 0, 1, 1, 0, 0, 1};
    EXPECT_EQ(plotStateText(values), QStringLiteral("1 0 1 1 0 0 1"));
}

TEST(PlotStateText, ReadsBackWhatItWrites)
{
    const PlotStateValues cases[] = {{}, {0, 0, 0, 1, 1, 1, 1}, {1, 0, 1, 0, 1, 0, 1}, {-3, 2, 0, 7, 0, 0, 12}};
    for (const PlotStateValues& written : cases) {
        SCOPED_TRACE(plotStateText(written).toStdString());
        // Filled with 9s so that any field the reader skipped would show up as a mismatch.
        PlotStateValues read{9, 9, 9, 9, 9, 9, 9};
        EXPECT_EQ(readPlotStateText(plotStateText(written), read), 7);
        EXPECT_EQ(read, written);
    }
}

TEST(PlotStateText, ReadsAsTheCLibraryDoesAndKeepsUnreadFields)
{
    const PlotStateValues start{5, 5, 5, 5, 5, 5, 5};
    struct Case {
        const char* szName;
        const char16_t* szText;
        int nRead;
        PlotStateValues expected;
    };
    const Case cases[] = {
        {"zoom text of the view, runs of blanks", u"0  0  0  1  0 1 0", 7, {0, 0, 0, 1, 0, 1, 0}},
        {"tabs, line ends and signs", u"\t+1\n-1\r\n0 1 1 0 1", 7, {1, -1, 0, 1, 1, 0, 1}},
        {"short text keeps the rest", u"0 1", 2, {0, 1, 5, 5, 5, 5, 5}},
        {"letters stop the reading", u"1 x 0 0 0 0 0", 1, {1, 5, 5, 5, 5, 5, 5}},
        {"the write request reads as 0, -0, -0", u"0-0-0", 3, {0, 0, 0, 5, 5, 5, 5}},
        {"a lone sign is no number", u"1 - 1", 1, {1, 5, 5, 5, 5, 5, 5}},
        {"a number beyond int stops", u"1 99999999999 0", 1, {1, 5, 5, 5, 5, 5, 5}},
        {"empty text", u"", 0, start},
        {"extra fields are ignored", u"1 1 1 1 1 1 1 1", 7, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        PlotStateValues values = start;
        EXPECT_EQ(readPlotStateText(QString::fromUtf16(c.szText), values), c.nRead);
        EXPECT_EQ(values, c.expected);
    }
}

} // namespace
