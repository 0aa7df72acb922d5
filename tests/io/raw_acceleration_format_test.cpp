/*
 * Checks importRawAccelerationFile, which reads a text file of one acceleration sample per line
 * and asks for the time step through the scripted questions. It builds a one-curve accelerogram
 * whose times are i × step. The fixture supplies the import context, the scripted questions, the
 * captured console and files in a temporary folder. A refusal is reported on the console as an
 * ERROR line naming the file and adds no record. Text that cannot be read is refused before the
 * step is asked.
 */
#include "io/raw_acceleration_format.h"

#include "accel_import_test_support.h"
#include "io/text_lines.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

using acceltest::AccelImportTest;
using testsupport::curvePoints;

class RawAccelerationTest : public AccelImportTest {};

TEST_F(RawAccelerationTest, SamplesTakeTheStepTheUserGives)
{
    QByteArray text;
    for (int i = 0; i < 4620; ++i)
        text += "  " + QByteArray::number(i % 7 - 3) + ".5e-003\n";
    const QString strPath = writeFile(QStringLiteral("raw.txt"), text);
    questions.accelSteps = {0.0033333};
    const ImportResult result = importRawAccelerationFile(context, questions, strPath);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"accel step 4620"}));
    EXPECT_EQ(questions.strLastStepInfo,
              QStringLiteral("4620 points were read from the file.\r\nPlease, specify one of parameter for calculations."));
    const CRecord& record = *result.pRecord;
    ASSERT_EQ(record.pNumPoints[0], 4620);
    // Times are compared with the step itself and with 4619 × step worked in double and rounded to
    // float once.
    EXPECT_EQ(record.ppX[0][1], static_cast<float>(0.0033333));
    EXPECT_EQ(record.ppX[0][4619], static_cast<float>(4619 * 0.0033333));
    EXPECT_EQ(record.ppY[0][0], -3.5e-3f);
    // The console names the file by its name alone, not its whole path.
    EXPECT_EQ(console.text(), "Accelerogramms from file: raw.txt added from projects.");
}

TEST_F(RawAccelerationTest, BlankLinesLeadingBlanksAndDecimalCommasAreAccepted)
{
    // Blank lines are skipped without becoming samples, so the three samples take times 0, 0.5 and
    // 1. The tab, the comma in 7,5e-004 and the words after the number do not stop the line being
    // read.
    const QString strPath = writeFile(QStringLiteral("raw.txt"), "\n  0.000000e+000\n\n\t7,5e-004 trailing\r\n -1\n");
    questions.accelSteps = {0.5};
    const ImportResult result = importRawAccelerationFile(context, questions, strPath);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(curvePoints(*result.pRecord, 0),
              (std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {0.5f, 7.5e-4f}, {1.0f, -1.0f}}));
}

TEST_F(RawAccelerationTest, RefusesTextFewSamplesAndACancelledStep)
{
    // An empty step stands for a cancelled step question, bAsked tells whether the question was
    // reached, and szMessage is what follows ERROR: File and the path, empty for no message.
    struct Case {
        const char* szName;
        const char* szText;
        std::optional<double> step;
        bool bAsked;
        const char* szMessage;
    };
    const Case cases[] = {
        {"title line", "Accelerogram\n1\n2\n", 1.0, false, ", line 1 does not start with a number.\r\n"},
        {"text in the middle", "1\n2\n\nx\n", 1.0, false, ", line 4 does not start with a number.\r\n"},
        {"nan in the middle", "1\n2\n\nnan\n", 1.0, false,
         ", line 4 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in magnitude.\r\n"},
        {"a value beyond float", "-1e39\n2\n", 1.0, false,
         ", line 1 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in magnitude.\r\n"},
        {"empty file", "", 1.0, false, " holds no samples of an accelerogram.\r\n"},
        {"cancelled step", "1\n2\n", std::nullopt, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The fixture lives through the whole loop, so the console and the questions are reset for
        // each case.
        console.clear();
        questions.asked.clear();
        questions.accelSteps = {c.step};
        const QString strPath = writeFile(QStringLiteral("raw.txt"), c.szText);
        EXPECT_FALSE(importRawAccelerationFile(context, questions, strPath).succeeded());
        // Every file refused for its text fails before the step is asked; only the cancelled case
        // reaches the question.
        EXPECT_EQ(!questions.asked.empty(), c.bAsked);
        if (*c.szMessage != '\0')
            EXPECT_EQ(console.text(), "ERROR: File " + strPath.toStdString() + c.szMessage);
        else
            EXPECT_EQ(console.text(), "");
    }
    // No case, the cancelled one included, leaves a record in the document.
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

// The step typed for a raw file gives its times i × step: one that puts the last of them
// beyond the float range is refused, naming the file; the boundary rows are read.
TEST_F(RawAccelerationTest, AStepWhoseTimesLeaveTheFloatRangeIsRefusedNamingTheFile)
{
    struct RawStepCase {
        const char* szName;
        const char* szText;
        double dStep;
        const char* szMessage; // empty: read
    };
    // Five samples have times 0 to 4 × step: 1e38 × 4 = 4e38 and 3e38 × 2 = 6e38 pass FLT_MAX,
    // about 3.4e38, while 8e37 × 4 = 3.2e38 stays below it. One sample has only time 0, so even a
    // step of 1e39 is read.
    const RawStepCase cases[] = {
        {"a step beyond float", "1\n2\n3\n4\n5\n", 1e39,
         ": with the time step 1e+39 the times of 5 samples go beyond 3.4E+38 s.\r\n"},
        {"last time 4e38", "1\n2\n3\n4\n5\n", 1e38,
         ": with the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s.\r\n"},
        {"last time 6e38", "1\n2\n3\n", 3e38, ": with the time step 3e+38 the times of 3 samples go beyond 3.4E+38 s.\r\n"},
        {"boundary: last time 3.2e38", "1\n2\n3\n4\n5\n", 8e37, ""},
        {"boundary: one sample", "1\n", 1e39, ""},
    };
    for (const RawStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        questions.accelSteps = {c.dStep};
        const QString strPath = writeFile(QStringLiteral("raw.txt"), c.szText);
        const ImportResult result = importRawAccelerationFile(context, questions, strPath);
        if (*c.szMessage != '\0') {
            EXPECT_FALSE(result.succeeded());
            EXPECT_EQ(result.pRecord, nullptr);
            EXPECT_EQ(console.text(), "ERROR: File " + strPath.toStdString() + c.szMessage);
            continue;
        }
        ASSERT_TRUE(result.succeeded());
        for (const auto& [fTime, fValue] : curvePoints(*result.pRecord, 0))
            EXPECT_TRUE(std::isfinite(fTime));
    }
    // The two boundary cases each add one record.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
}

// The same for a step too small for single precision at the times it reaches: two samples
// would share a time.
TEST_F(RawAccelerationTest, AStepWhoseTimesRepeatInSinglePrecisionIsRefusedNamingTheFile)
{
    struct RawRepeatCase {
        const char* szName;
        const char* szText;
        double dStep;
        const char* szMessage; // empty: read
    };
    // In single precision 1e-45 rounds to the smallest subnormal, about 1.4e-45, and 2 × 1e-45
    // rounds to that same value, so samples 1 and 2 share a time. 5e-46 rounds to 0, the time of
    // sample 0. Two samples of 1e-45 get times 0 and 1.4e-45, which differ, and multiples of
    // FLT_TRUE_MIN are exact.
    const RawRepeatCase cases[] = {
        {"five samples of 1e-45 s", "1\n2\n3\n4\n5\n", 1e-45,
         ": with the time step 1e-45 the times of 5 samples do not increase: single precision gives two of them the "
         "same value.\r\n"},
        {"a step single precision makes 0", "1\n2\n", 5e-46,
         ": with the time step 5e-46 the times of 2 samples do not increase: single precision gives two of them the "
         "same value.\r\n"},
        {"boundary: two samples of 1e-45 s", "1\n2\n", 1e-45, ""},
        {"boundary: the smallest float as the step", "1\n2\n3\n4\n5\n", static_cast<double>(FLT_TRUE_MIN), ""},
    };
    for (const RawRepeatCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        questions.accelSteps = {c.dStep};
        const QString strPath = writeFile(QStringLiteral("raw.txt"), c.szText);
        const ImportResult result = importRawAccelerationFile(context, questions, strPath);
        if (*c.szMessage != '\0') {
            EXPECT_FALSE(result.succeeded());
            EXPECT_EQ(result.pRecord, nullptr);
            EXPECT_EQ(console.text(), "ERROR: File " + strPath.toStdString() + c.szMessage);
            continue;
        }
        ASSERT_TRUE(result.succeeded());
        const auto points = curvePoints(*result.pRecord, 0);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_GT(points[i].first, points[i - 1].first) << i;
    }
    // Again only the two boundary cases add records.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
}

TEST_F(RawAccelerationTest, OneSampleGivesAnAccelerogramOfOnePoint)
{
    // The blank line after the sample is not a second sample, so the question names a count of 1
    // and the single point sits at time 0.
    const QString strPath = writeFile(QStringLiteral("raw.txt"), "1\n\n");
    questions.accelSteps = {0.5};
    const ImportResult result = importRawAccelerationFile(context, questions, strPath);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(curvePoints(*result.pRecord, 0), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(questions.asked, std::vector<std::string>{"accel step 1"});
}

TEST_F(RawAccelerationTest, ALineOfTwoNumbersGivesOneSample)
{
    const QString strPath = writeFile(QStringLiteral("raw.txt"), "1 10\n2 20\n3\n");
    questions.accelSteps = {0.1};
    const ImportResult result = importRawAccelerationFile(context, questions, strPath);
    ASSERT_TRUE(result.succeeded());
    // Only the first number of a line is taken: the second sample is 2, not 20.
    EXPECT_EQ(result.pRecord->pNumPoints[0], 3);
    EXPECT_EQ(result.pRecord->ppY[0][1], 2.0f);
    // Two lines joined by a lost line end lose a sample: the first such line is named.
    EXPECT_TRUE(console.contains("WARNING: File " + strPath.toStdString() +
                                 ", line 1 holds more than one value; only the first is read.\r\n"));
}

TEST_F(RawAccelerationTest, TheDialogsExampleReadsAsSixSamples)
{
    questions.accelSteps = {0.01};
    // The example file of the test data reads as six samples; the step answer 0.01 only sets their
    // times.
    const ImportResult result = importRawAccelerationFile(context, questions, dataFile("raw_example.txt"));
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pNumPoints[0], 6);
    EXPECT_EQ(result.pRecord->ppY[0][5], -2.250177e-3f);
}

} // namespace
