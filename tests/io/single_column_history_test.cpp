/*
 * Tests the import of a file of one value per line as an accelerogram, whose time step comes from
 * a question the import asks. readSingleColumn runs importSingleColumnTimeHistory on text named
 * col.dat. Each test first sets questions.insertSteps to the answers the dialog gives (a step, or
 * nullopt for Cancel), then checks the record, the console and the step remembered in the
 * CAccelImportChoices instance. The last tests hand this import to the DAT spectrum reader through
 * context.readSingleColumnHistory, so a DAT file of one column reads as a time history.
 */
#include "io/single_column_history.h"

#include "accel_import_test_support.h"
#include "io/dat_spectrum_format.h"
#include "io/text_lines.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using acceltest::AccelImportTest;
using testsupport::curvePoints;
using testsupport::isNear;

class SingleColumnHistoryTest : public AccelImportTest {
protected:
    // Every test reads under the name col.dat, which the messages below quote; 10 and bDefineUnits
    // are passed to the import as given.
    ImportResult readSingleColumn(const QByteArray& text, bool bDefineUnits = false)
    {
        return importSingleColumnTimeHistory(context, questions, CTextLines::fromBytes(text, QStringLiteral("col.dat")),
                                             10, bDefineUnits);
    }
};

TEST_F(SingleColumnHistoryTest, ThousandValuesWithTheRememberedStepSpanTheirDuration)
{
    // The values 0 to 999, one per line.
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += QByteArray::number(i) + "\n";
    questions.insertSteps = {0.1};
    const ImportResult result = readSingleColumn(text);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(questions.dLastInitialInsertStep, 0.1);
    const CRecord& record = *result.pRecord;
    EXPECT_EQ(record.nKind, CRecord::kAccelerograms);
    EXPECT_EQ(record.curveName(0), QStringLiteral("col.dat"));
    EXPECT_EQ(record.pDamping[0], 0.0f);
    ASSERT_EQ(record.pNumPoints[0], 1000);
    // The expected value shows the step is rounded to float first (0.1f), then multiplied by the
    // index in double and rounded back to float; it lies within 1e-6 of 99.9.
    EXPECT_EQ(record.ppX[0][999], static_cast<float>(999 * static_cast<double>(0.1f)));
    EXPECT_TRUE(isNear(record.ppX[0][999], 99.9, 1e-6));
    // A successful import marks the document modified.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(console.text(), "");
}

TEST_F(SingleColumnHistoryTest, CancelAddsNothingAndKeepsTheRememberedStep)
{
    CAccelImportChoices::instance().dLastInsertTimeStep = 0.02;
    questions.insertSteps = {std::nullopt};
    // Cancel counts as success but adds no record and leaves the remembered step at 0.02; the
    // accepted step 0.25 then replaces it.
    const ImportResult result = readSingleColumn("1\n2\n3\n");
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_EQ(CAccelImportChoices::instance().dLastInsertTimeStep, 0.02);

    questions.insertSteps = {0.25};
    ASSERT_NE(readSingleColumn("1\n2\n3\n").pRecord, nullptr);
    EXPECT_EQ(CAccelImportChoices::instance().dLastInsertTimeStep, 0.25);
}

// The step of "Insert Time History Record..." gives the times i × step in single precision:
// one that puts the last of them beyond the float range is refused, naming the file, and is not
// remembered; the dialog is told how many samples the step places.
TEST_F(SingleColumnHistoryTest, AStepWhoseTimesLeaveTheFloatRangeIsRefusedNamingTheFile)
{
    struct ColumnStepCase {
        const char* szName;
        const char* szText;
        double dStep;
        const char* szMessage; // empty: read
    };
    // 4 × 8e37 = 3.2e38 stays below the float maximum near 3.4e38, while 4 × 1e38 = 4e38 does not;
    // a single sample stands at 0, so even the step 1e39 is read.
    const ColumnStepCase cases[] = {
        {"a step beyond float", "1\n2\n3\n4\n5\n", 1e39,
         "ERROR: File col.dat: with the time step 1e+39 the times of 5 samples go beyond 3.4E+38 s.\r\n"},
        {"last time 4e38", "1\n2\n3\n4\n5\n", 1e38,
         "ERROR: File col.dat: with the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s.\r\n"},
        {"last time 6e38", "1\n2\n3\n", 3e38,
         "ERROR: File col.dat: with the time step 3e+38 the times of 3 samples go beyond 3.4E+38 s.\r\n"},
        {"boundary: last time 3.2e38", "1\n2\n3\n4\n5\n", 8e37, ""},
        {"boundary: one sample stands at 0 whatever the step", "1\n", 1e39, ""},
    };
    for (const ColumnStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        // Reset before each case, so that a refusal can be seen to leave 0.02 in place.
        CAccelImportChoices::instance().dLastInsertTimeStep = 0.02;
        questions.insertSteps = {c.dStep};
        const ImportResult result = readSingleColumn(c.szText);
        const auto nLines = std::count(c.szText, c.szText + std::strlen(c.szText), '\n');
        // Every line here holds one sample, so the dialog must have been told the line count, e.g.
        // 5 for the five-line cases.
        EXPECT_EQ(questions.nLastInsertSampleCount, static_cast<int>(nLines));
        EXPECT_EQ(console.text(), c.szMessage);
        if (*c.szMessage != '\0') {
            EXPECT_FALSE(result.succeeded());
            EXPECT_EQ(result.pRecord, nullptr);
            EXPECT_EQ(CAccelImportChoices::instance().dLastInsertTimeStep, 0.02);
            continue;
        }
        ASSERT_NE(result.pRecord, nullptr);
        for (const auto& [fTime, fValue] : curvePoints(*result.pRecord, 0))
            EXPECT_TRUE(std::isfinite(fTime));
    }
    // Only the two boundary cases add a record, so the document ends with two.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
}

// The dialog hands the step on in single precision: a step that single precision makes 0 would
// give every sample the time 0. It is refused as a step whose times go beyond the float range
// is, naming the file, and is not remembered; a subnormal step that stays one places the samples
// apart.
TEST_F(SingleColumnHistoryTest, AStepWhoseTimesRepeatInSinglePrecisionIsRefusedNamingTheFile)
{
    struct ColumnRepeatCase {
        const char* szName;
        const char* szText;
        double dStep;
        const char* szMessage; // empty: read
    };
    // 5e-46 is below half of FLT_TRUE_MIN and becomes 0 in float, so every time would be 0. 1e-45
    // becomes FLT_TRUE_MIN, and multiplied in double by 0 to 4 it gives five distinct times; this
    // is why five samples at this step are read here but refused from a TH header.
    const ColumnRepeatCase cases[] = {
        {"a step single precision makes 0", "1\n2\n3\n", 5e-46,
         "ERROR: File col.dat: with the time step 5e-46 the times of 3 samples do not increase: single precision "
         "gives two of them the same value.\r\n"},
        {"boundary: 1e-45 s, which single precision makes its smallest step", "1\n2\n3\n4\n5\n", 1e-45, ""},
    };
    for (const ColumnRepeatCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        CAccelImportChoices::instance().dLastInsertTimeStep = 0.02;
        questions.insertSteps = {c.dStep};
        const ImportResult result = readSingleColumn(c.szText);
        EXPECT_EQ(console.text(), c.szMessage);
        if (*c.szMessage != '\0') {
            EXPECT_FALSE(result.succeeded());
            EXPECT_EQ(result.pRecord, nullptr);
            EXPECT_EQ(CAccelImportChoices::instance().dLastInsertTimeStep, 0.02);
            continue;
        }
        ASSERT_NE(result.pRecord, nullptr);
        const auto points = curvePoints(*result.pRecord, 0);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_GT(points[i].first, points[i - 1].first) << i;
    }
    // Only the boundary case adds a record.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
}

TEST_F(SingleColumnHistoryTest, LinesWithoutAFiniteNumberAreSkippedWithAWarning)
{
    questions.insertSteps = {1.0};
    const ImportResult result = readSingleColumn("title\n1\n\n2 x\n--\nnan\n1e39\n3\n");
    ASSERT_NE(result.pRecord, nullptr);
    EXPECT_EQ(curvePoints(*result.pRecord, 0),
              (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}}));
    EXPECT_EQ(console.text(), "WARNING: File col.dat, line 1 does not start with a number and is skipped.\r\n"
                              "WARNING: File col.dat, line 5 does not start with a number and is skipped.\r\n"
                              "WARNING: File col.dat, line 6 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in magnitude and is skipped.\r\n"
                              "WARNING: File col.dat, line 7 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in magnitude and is skipped.\r\n"
                              "WARNING: File col.dat, line 4 holds more than one value; only the first is read.\r\n");
}

TEST_F(SingleColumnHistoryTest, OneSampleGivesAnAccelerogramOfOnePoint)
{
    questions.insertSteps = {0.5};
    const ImportResult result = readSingleColumn("5\n");
    ASSERT_NE(result.pRecord, nullptr);
    EXPECT_EQ(curvePoints(*result.pRecord, 0), (std::vector<std::pair<float, float>>{{0.0f, 5.0f}}));
}

TEST_F(SingleColumnHistoryTest, AFileWithoutSamplesIsRefusedBeforeTheQuestion)
{
    // Neither an empty file nor one holding only text has a sample, and the step question is never
    // asked.
    for (const char* szText : {"", "x\n"}) {
        SCOPED_TRACE(szText);
        console.clear();
        EXPECT_FALSE(readSingleColumn(szText).succeeded());
        EXPECT_TRUE(console.contains("ERROR: File col.dat holds no samples of an accelerogram.\r\n"));
    }
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(SingleColumnHistoryTest, TheDatReaderHandsASingleColumnFileToIt)
{
    // The DAT reader gets this import, with 0.01 as the answer to the step question.
    context.readSingleColumnHistory = singleColumnHistoryReader(questions);
    questions.insertSteps = {0.01};
    const QString strPath = writeFile(QStringLiteral("column.dat"), "0.5\n0.25\n-0.5\n0.125\n");
    const ImportResult result = importDatSpectrum(context, strPath, false, 0.0, 0, false);
    ASSERT_TRUE(result.succeeded());
    ASSERT_NE(result.pRecord, nullptr);
    EXPECT_EQ(result.pRecord->nKind, CRecord::kAccelerograms);
    EXPECT_EQ(result.pRecord->pNumPoints[0], 4);
    // Four lines of one value each are read as a time history; the last time is 3 × 0.01f in
    // double, rounded to float.
    EXPECT_EQ(result.pRecord->ppX[0][3], static_cast<float>(3 * static_cast<double>(0.01f)));
    EXPECT_EQ(console.text(), "");
}

TEST_F(SingleColumnHistoryTest, ASpectrumFileCutToOneValueOnItsSecondLineIsNamedInAWarning)
{
    // The first line never sets the column count: a file of one line of a frequency and an
    // ordinate reads as a single column, as a DAT file of one point always did, without a
    // word; with a second line cut short the ordinate of the first line is not read, and the
    // line is named.
    context.readSingleColumnHistory = singleColumnHistoryReader(questions);
    struct CutCase {
        const char* szText;
        std::vector<std::pair<float, float>> points;
        const char* szWarning;
    };
    const CutCase cases[] = {
        {"1.0 2.0\r\n", {{0.0f, 1.0f}}, ""},
        {"0.5\t1.25\n100", {{0.0f, 0.5f}, {0.01f, 100.0f}},
         ", line 1 holds more than one value; only the first is read.\r\n"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.szText);
        console.clear();
        questions.insertSteps = {0.01};
        const QString strPath = writeFile(QStringLiteral("cut.dat"), c.szText);
        const ImportResult result = importDatSpectrum(context, strPath, true, 0.0, 0, false);
        ASSERT_NE(result.pRecord, nullptr);
        EXPECT_EQ(curvePoints(*result.pRecord, 0), c.points);
        EXPECT_EQ(console.text(), *c.szWarning == '\0' ? std::string()
                                                       : "WARNING: File " + strPath.toStdString() + c.szWarning);
    }
}

} // namespace
