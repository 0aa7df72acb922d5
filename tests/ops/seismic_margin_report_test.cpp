/*
 * Checks the text report of seismic margin results. seismicMarginReportLines turns a CSMAResults
 * into a title line, a column header and one line per spectrum row, and seismicMarginReportBytes
 * gives the report as file bytes. The fixedResults helper sets a reference name, multiplier and
 * fixed-frequency rows, which tests then adjust or extend with per-frequency rows. Expected lines
 * are compared whole, so they fix the column widths and six-decimal formatting. They also fix how
 * the clipping choice and each row's clipped flag change the title, the Beta column and the row
 * endings.
 */
#include "ops/seismic_margin_report.h"

#include "ops/seismic_margin.h"

#include <QString>

#include <algorithm>
#include <cfloat>

#include <gtest/gtest.h>

namespace {

// Every title line in these tests starts from this reference name and the multiplier 0.33, printed
// as 0.330000.
CSMAResults fixedResults(int nClipping, std::vector<SMAFixedRow> rows)
{
    CSMAResults results;
    results.state = 2;
    results.referenceName = QStringLiteral("Стандартный GIP");
    results.multiplier = 0.33f;
    results.clippingType = nClipping;
    results.fixedRows = std::move(rows);
    return results;
}

// Values take 12-character fields with six decimals. FLT_MAX is printed in full, wider than its
// field, so it runs straight on from the previous value with no gap. With no clipping there is no
// Beta column.
TEST(SeismicMarginReport, FixedFrequencyTableOfClassA)
{
    const CSMAResults results =
        fixedResults(sma::kNoClipping, {{QStringLiteral("S1"), 1.5f, 2.25f, FLT_MAX, 0.0f, 0, false}});

    const QStringList lines = seismicMarginReportLines(results);

    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Референтный спектр: Стандартный GIP с множителем 0.330000\n"));
    EXPECT_EQ(lines[1], QStringLiteral("   Имя спектра            FS_2        FS_12       FS_33       \n"));
    EXPECT_EQ(lines[2], QStringLiteral("S1                      1.500000    2.250000"
                                       "340282346638528859811704183484516925440.000000\n"));
}

// Both clipping rules add the same sentence to the title. Only kClipAm adds the Beta header and
// prints the row's 0.25 as 0.250000; under kClipHclpf that beta is not shown.
TEST(SeismicMarginReport, ClippingSentenceWithEitherRuleAndBetaWithAmOnly)
{
    struct Case {
        const char* szName;
        int nClipping;
        const char16_t* szTitle;
        const char16_t* szHeader;
        const char16_t* szRow;
    };
    const Case cases[] = {
        {"no clipping", sma::kNoClipping, u"Референтный спектр: Стандартный GIP с множителем 0.330000\n",
         u"   Имя спектра            FS_2        FS_12       FS_33       \n",
         u"S                       1.000000    2.000000    3.000000\n"},
        {"HCLPF", sma::kClipHclpf,
         u"Референтный спектр: Стандартный GIP с множителем 0.330000. Проводилась подрезка спектра.\n",
         u"   Имя спектра            FS_2        FS_12       FS_33       \n",
         u"S                       1.000000    2.000000    3.000000\n"},
        {"Am", sma::kClipAm,
         u"Референтный спектр: Стандартный GIP с множителем 0.330000. Проводилась подрезка спектра.\n",
         u"   Имя спектра            FS_2        FS_12       FS_33       Beta        \n",
         u"S                       1.000000    2.000000    3.000000    0.250000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QStringList lines =
            seismicMarginReportLines(fixedResults(c.nClipping, {{QStringLiteral("S"), 1, 2, 3, 0.25f, 1, true}}));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QString::fromUtf16(c.szTitle));
        EXPECT_EQ(lines[1], QString::fromUtf16(c.szHeader));
        EXPECT_EQ(lines[2], QString::fromUtf16(c.szRow));
    }
}

// A row flagged as not clipped ends with a marker text in place of its Beta value, under either
// clipping rule. The title's clipping sentence takes one form when no row is clipped and another,
// naming the marker, when only some are. With no clipping chosen, neither title nor rows mention
// it.
TEST(SeismicMarginReport, PeaksThatWereNotClippedAreSaidSoInTheTitleAndTheirRows)
{
    const SMAFixedRow clipped{QStringLiteral("C"), 1, 2, 3, 0.25f, 1, true};
    const SMAFixedRow notClipped{QStringLiteral("N"), 1, 2, 3, 0.0f, 0, false};
    struct Case {
        const char* szName;
        int nClipping;
        std::vector<SMAFixedRow> rows;
        const char16_t* szTitle;
        std::vector<const char16_t*> rowLines;
    };
    const Case cases[] = {
        {"Am, none clipped",
         sma::kClipAm,
         {notClipped},
         u"Референтный спектр: Стандартный GIP с множителем 0.330000. Подрезка спектра не проводилась: пик не "
         u"удаётся подрезать.\n",
         {u"N                       1.000000    2.000000    3.000000  без подрезки\n"}},
        {"HCLPF, none clipped",
         sma::kClipHclpf,
         {notClipped},
         u"Референтный спектр: Стандартный GIP с множителем 0.330000. Подрезка спектра не проводилась: пик не "
         u"удаётся подрезать.\n",
         {u"N                       1.000000    2.000000    3.000000  без подрезки\n"}},
        {"Am, one of two clipped",
         sma::kClipAm,
         {clipped, notClipped},
         u"Референтный спектр: Стандартный GIP с множителем 0.330000. Проводилась подрезка спектра; спектры с "
         u"пометкой «без подрезки» не подрезаны.\n",
         {u"C                       1.000000    2.000000    3.000000    0.250000\n",
          u"N                       1.000000    2.000000    3.000000  без подрезки\n"}},
        {"no clipping chosen: nothing to say",
         sma::kNoClipping,
         {notClipped},
         u"Референтный спектр: Стандартный GIP с множителем 0.330000\n",
         {u"N                       1.000000    2.000000    3.000000\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QStringList lines = seismicMarginReportLines(fixedResults(c.nClipping, c.rows));

        // Each report has a title, a header and one line per row, so row lines start at index 2.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(2 + c.rowLines.size()));
        EXPECT_EQ(lines[0], QString::fromUtf16(c.szTitle));
        for (std::size_t k = 0; k < c.rowLines.size(); ++k)
            EXPECT_EQ(lines[static_cast<qsizetype>(2 + k)], QString::fromUtf16(c.rowLines[k]));
    }

    // The per-frequency table ends the row of such a peak alike.
    CSMAResults perFrequency = fixedResults(sma::kClipAm, {});
    // The fixed row list is empty, so the three lines are title, header and this one per-frequency
    // row.
    perFrequency.spectrumRows.push_back({QStringLiteral("N"), {2.0f}, {1.0f}, 0.0f, 0, false});
    const QStringList lines = seismicMarginReportLines(perFrequency);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], QStringLiteral("N                       1.000000  без подрезки\n"));
}

// Names up to 21 characters keep the narrowest layout. The widths step at 22, 34 and 49
// characters. A name longer than the name field pushes its own values right, to the larger of name
// length and field. The short name x in the next row still starts at the field width.
TEST(SeismicMarginReport, LongestNameChoosesTheColumnWidths)
{
    struct Case {
        const char* szName;
        int nLength;
        // Where "FS_2" starts in the fixed header and "FS_2.0" in the per-frequency header.
        int nFixedTitle;
        int nFrequencyTitle;
        // The rows' name field.
        int nRowField;
    };
    // Only in layout D do the fixed header (76) and per-frequency header (67) differ, and there
    // the row field (70) exceeds the 49-character name.
    const Case cases[] = {
        {"short name: A", 2, 26, 26, 20},
        {"21: still A, its values shift right", 21, 26, 26, 20},
        {"22: B", 22, 38, 38, 32},
        {"33: B", 33, 38, 38, 32},
        {"34: C", 34, 53, 53, 47},
        {"48: C", 48, 53, 53, 47},
        {"49: D", 49, 76, 67, 70},
    };
    // The first value, "    1.000000", starts 4 places before its "1".
    const auto valueStart = [](const QString& strLine) { return strLine.indexOf(QLatin1Char('1')) - 4; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The name is all 'n', so the first '1' in a row line is the first value's digit.
        const QString strName(c.nLength, QLatin1Char('n'));
        const QStringList fixed = seismicMarginReportLines(fixedResults(
            sma::kNoClipping, {{strName, 1, 1, 1, 0, 0, false}, {QStringLiteral("x"), 1, 1, 1, 0, 0, false}}));
        ASSERT_EQ(fixed.size(), 4);
        EXPECT_EQ(fixed[1].indexOf(QStringLiteral("FS_2")), c.nFixedTitle);
        EXPECT_EQ(valueStart(fixed[2]), std::max(c.nLength, c.nRowField));
        EXPECT_EQ(valueStart(fixed[3]), c.nRowField);

        CSMAResults perFrequency = fixedResults(sma::kNoClipping, {});
        perFrequency.spectrumRows.push_back({strName, {2.0f}, {1.0f}, 0.0f, 0, false});
        const QStringList lines = seismicMarginReportLines(perFrequency);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1].indexOf(QStringLiteral("FS_2.0")), c.nFrequencyTitle);
        EXPECT_EQ(valueStart(lines[2]), std::max(c.nLength, c.nRowField));
    }
}

// The per-frequency header takes its titles from the first row's frequencies, 2.5 and 10.0, even
// though row B lists 99. FLT_MAX is printed in full, and the Beta follows right after it.
TEST(SeismicMarginReport, PerFrequencyTitlesComeFromTheFirstRow)
{
    CSMAResults results = fixedResults(sma::kClipAm, {});
    results.spectrumRows = {{QStringLiteral("A"), {2.5f, 10.0f}, {1.0f, FLT_MAX}, 0.125f, 1, true},
                            {QStringLiteral("B"), {99.0f, 99.0f}, {0.5f, 0.75f}, 0.0f, 1, true}};

    const QStringList lines = seismicMarginReportLines(results);

    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("   Имя спектра            FS_2.5      FS_10.0     Beta        \n"));
    EXPECT_EQ(lines[2], QStringLiteral("A                       1.000000340282346638528859811704183484516925440.000000"
                                       "    0.125000\n"));
    EXPECT_EQ(lines[3], QStringLiteral("B                       0.500000    0.750000    0.000000\n"));
}

// The byte form encodes the report in Windows-1251 and ends each line with CR LF. A character the
// code page lacks becomes "?".
TEST(SeismicMarginReport, FileBytesAreWindows1251WithCarriageReturns)
{
    CSMAResults results = fixedResults(sma::kNoClipping, {{QStringLiteral("Спектр β"), 1, 2, 3, 0, 0, false}});
    results.referenceName = QStringLiteral("Ref");
    results.multiplier = 1.0f;

    const QByteArray bytes = seismicMarginReportBytes(results);

    // "Референтный спектр: " in Windows-1251.
    const QByteArray title("\xD0\xE5\xF4\xE5\xF0\xE5\xED\xF2\xED\xFB\xE9 \xF1\xEF\xE5\xEA\xF2\xF0: Ref \xF1 "
                           "\xEC\xED\xEE\xE6\xE8\xF2\xE5\xEB\xE5\xEC 1.000000\r\n");
    EXPECT_TRUE(bytes.startsWith(title));
    // The name: "Спектр", a blank, "?" for the beta that the code page lacks, padded to 20.
    const QByteArray row = QByteArray("\xD1\xEF\xE5\xEA\xF2\xF0 ?") + QByteArray(12, ' ') +
                           "    1.000000    2.000000    3.000000\r\n";
    EXPECT_TRUE(bytes.endsWith(row));
    // Three line ends, for the title, the header and the single row; the equal LF count shows no
    // bare LF remains.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_EQ(bytes.count('\n'), 3);
}

} // namespace
