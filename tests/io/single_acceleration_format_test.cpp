/*
 * Tests the reader and writer of the TH text format: a header of a sample count and a time step,
 * then the samples, spread over the lines in any way. Each test runs on the AccelImportTest
 * fixture and uses its doc, context, console and file helpers. readSingleAcceleration parses text
 * into AccelerogramData, importSingleAccelerationFile reads a file and appends a record to doc,
 * and thCurveText writes one curve back as text. Refusals are checked by the exact console text,
 * line end "\r\n" included, and by the document keeping no record.
 */
#include "io/single_acceleration_format.h"

#include "accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "io/text_lines.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

using acceltest::AccelImportTest;
using acceltest::isSoundAccelerogram;
using testsupport::allNear;
using testsupport::curvePoints;
using testsupport::makeCurveRecord;
using testsupport::recordCount;

// Adds nothing to the fixture; it only gives these tests their own name in the test output.
class SingleAccelerationTest : public AccelImportTest {};

TEST_F(SingleAccelerationTest, ReadsTheHeaderAndTheSamplesHoweverTheyAreSpread)
{
    struct Case {
        const char* szName;
        const char* szText;
    };
    // Every case holds the samples 1, 2, 3 at the step 0.01, so each must read to the same times
    // and values whatever whitespace, line ends, header decimal separator or byte-order mark
    // surround them.
    const Case cases[] = {
        {"one per line", "3 0.01\n1\n2\n3\n"},
        {"all on one line", "3 0.01\n1 2 3"},
        {"tabs and carriage returns", "3\t0.01\r\n1\t2\r\n\t3\r\n"},
        {"decimal comma in the header", "3 0,01\n1\n2\n3\n"},
        {"utf-8 byte-order mark", "\xEF\xBB\xBF" "3 0.01\n1\n2\n3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        AccelerogramData data;
        ASSERT_TRUE(readSingleAcceleration(doc, CTextLines::fromBytes(c.szText, QStringLiteral("a.th")), data));
        ASSERT_EQ(data.size(), 3);
        EXPECT_EQ(data.times, (std::vector<float>{0.0f, 0.01f, 0.02f}));
        EXPECT_EQ(data.values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    }
    // All five cases together leave the console empty: none of these layouts draws even a warning.
    EXPECT_EQ(console.text(), "");
}

TEST_F(SingleAccelerationTest, RefusesMalformedFilesWithTheMessageOfEachCase)
{
    struct Case {
        const char* szName;
        const char* szText;
        const char* szMessage; // empty: refused without a message
    };
    // A decimal comma is accepted in the header but refuses a sample. Where the count and the
    // samples disagree, twelve samples on one line under a count of 3 are refused with a warning,
    // but thirteen are refused without one. A count of 2000000000 reports how many samples it
    // found, while one beyond int is refused silently.
    const Case cases[] = {
        {"decimal comma in a sample", "3 0.01\n1\n2,5\n3\n", ""},
        {"text after the header", "3 0.01\nx y z\n", ""},
        {"nan among the samples", "3 0.01\n1 2\n\n nan\n",
         "ERROR: File a.th, line 4 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"a sample beyond float", "3 0.01\n1\n-1e39\n3\n",
         "ERROR: File a.th, line 3 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        // A header whose step is no finite number names its line, as a sample does.
        {"an infinite step", "3 inf\n1\n2\n3\n",
         "ERROR: File a.th, line 1 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"a nan step", "3 nan\n1\n2\n3\n",
         "ERROR: File a.th, line 1 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"a step beyond the double range", "3 -1e400\n1\n2\n3\n",
         "ERROR: File a.th, line 1 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"two of three samples", "3 0.01\n1\n2\n", "WARNING: Read 2 of 3 entries.\r\n"},
        {"four of three samples", "3 0.01\n1\n2\n3\n4\n", "WARNING: Read 4 of 3 entries.\r\n"},
        {"twelve of three samples", "3 0.01\n1 2 3 4 5 6 7 8 9 10 11 12\n", "WARNING: Read 12 of 3 entries.\r\n"},
        {"thirteen of three samples", "3 0.01\n1 2 3 4 5 6 7 8 9 10 11 12 13\n", ""},
        {"header of one number", "3\n1\n2\n3\n", ""},
        {"header of text", "samples 3 step 0.01\n1\n2\n3\n", ""},
        {"count zero", "0 0.01\n", "ERROR: Invalid format of the input data.\r\n"},
        {"negative count", "-5 0.01\n1\n2\n", "ERROR: Invalid format of the input data.\r\n"},
        {"count beyond the file", "2000000000 0.01\n1\n2\n", "WARNING: Read 2 of 2000000000 entries.\r\n"},
        {"cut short after three of 4620", "4620 0.0033333\n -3.498728\n -2.485148\n -0.382908\n",
         "WARNING: Read 3 of 4620 entries.\r\n"},
        {"cut short in the header's line end", "4620 0.0033333", "WARNING: Read 0 of 4620 entries.\r\n"},
        {"count beyond int", "99999999999 0.01\n1\n2\n", ""},
        {"empty file", "", "ERROR: File a.th holds no samples of an accelerogram.\r\n"},
        {"blank file", " \r\n\r\n", "ERROR: File a.th holds no samples of an accelerogram.\r\n"},
        {"zero step", "3 0\n1\n2\n3\n", "ERROR: File a.th: the time step must be greater than 0.\r\n"},
        {"negative step", "3 -0.01\n1\n2\n3\n", "ERROR: File a.th: the time step must be greater than 0.\r\n"},
        {"negative step of one sample", "1 -0.01\n5\n", "ERROR: File a.th: the time step must be greater than 0.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Cleared before each case, so each message is compared on its own rather than appended to
        // the one before.
        console.clear();
        AccelerogramData data;
        // Every case must be refused, the ones that only warn included: for the reader a count
        // that its samples do not match is a failure.
        EXPECT_FALSE(readSingleAcceleration(doc, CTextLines::fromBytes(c.szText, QStringLiteral("a.th")), data));
        EXPECT_EQ(console.text(), c.szMessage);
    }
}

// The header's step gives the times i × step: a step that puts the last of them beyond the
// float range is refused as a value beyond it is, naming the file and the header's line.
TEST_F(SingleAccelerationTest, AStepWhoseTimesLeaveTheFloatRangeIsRefusedNamingTheFileAndItsLine)
{
    struct StepRangeCase {
        const char* szName;
        const char* szText;
        const char* szMessage; // empty: read
        float fLastTime;       // when read
    };
    // The last time is (count − 1) × step: 4 × 1e38 = 4e38 lies beyond the float maximum near
    // 3.4e38 and is refused, while 4 × 8e37 = 3.2e38 is read. With one sample the only time is 0,
    // so even the step 1e39 is read.
    const StepRangeCase cases[] = {
        {"a step beyond float", "5 1e39\n1\n2\n3\n4\n5\n",
         "ERROR: File a.th, line 1: with the time step 1e+39 the times of 5 samples go beyond 3.4E+38 s.\r\n", 0.0f},
        {"last time 4e38", "5 1e38\n1\n2\n3\n4\n5\n",
         "ERROR: File a.th, line 1: with the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s.\r\n", 0.0f},
        {"last time 6e38", "3 3e38\n1 2 3\n",
         "ERROR: File a.th, line 1: with the time step 3e+38 the times of 3 samples go beyond 3.4E+38 s.\r\n", 0.0f},
        {"refused before the count is read", "5 1e38\n1\n2\n",
         "ERROR: File a.th, line 1: with the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s.\r\n", 0.0f},
        {"boundary: last time 3.2e38", "5 8e37\n1\n2\n3\n4\n5\n", "", static_cast<float>(4 * 8e37)},
        {"boundary: last time 3.4e38", "2 3.4e38\n1\n2\n", "", static_cast<float>(3.4e38)},
        {"boundary: one sample stands at 0 whatever the step", "1 1e39\n7\n", "", 0.0f},
    };
    for (const StepRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        AccelerogramData data;
        // The range check comes before the count check: the header of 5 with only two samples gets
        // the range error, not the "Read 2 of 5" warning.
        const bool bRead = readSingleAcceleration(doc, CTextLines::fromBytes(c.szText, QStringLiteral("a.th")), data);
        EXPECT_EQ(console.text(), c.szMessage);
        // A case is read exactly when it expects no message.
        EXPECT_EQ(bRead, *c.szMessage == '\0');
        if (bRead) {
            ASSERT_FALSE(data.times.empty());
            // The last time must equal the expected float exactly, e.g. the float nearest 4 ×
            // 8e37, and no time may be infinite.
            EXPECT_EQ(data.times.back(), c.fLastTime);
            for (const float fTime : data.times)
                EXPECT_TRUE(std::isfinite(fTime));
        }
    }

    // The import adds nothing, and says why in the interface language.
    const QString strPath = writeFile(QStringLiteral("far.th"), "5 1e39\n1\n2\n3\n4\n5\n");
    {
        // The interface language is Russian only within this block, so the same refusal is
        // expected in Russian, naming the file by its full path.
        const testsupport::InterfaceLanguageScope russian(kLanguageRussian);
        console.clear();
        EXPECT_FALSE(importSingleAccelerationFile(context, strPath).succeeded());
        EXPECT_EQ(console.text(), "ERROR: Файл " + strPath.toStdString() +
                                      ", строка 1: при шаге по времени 1e+39 время 5 отсчётов выходит за "
                                      "3.4E+38 с.\r\n");
    }
    // After the reads and the refused import, the document still holds no record.
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

// A header step too small for single precision at the times it reaches gives two samples one
// time: such a file is refused as one whose times go beyond the float range is, naming the file
// and the header's line, once the samples the header counts are there.
TEST_F(SingleAccelerationTest, AStepWhoseTimesRepeatInSinglePrecisionIsRefusedNamingTheFileAndItsLine)
{
    struct StepRepeatCase {
        const char* szName;
        const char* szText;
        const char* szMessage; // empty: read
        float fLastTime;       // when read
    };
    // If the times are i × 1e-45 rounded to float, i = 1 and i = 2 both give FLT_TRUE_MIN (about
    // 1.4e-45), since 2e-45 is nearer to it than to twice it; that is why five samples are refused
    // while two are read. 5e-46 is below half of FLT_TRUE_MIN and becomes 0. Unlike the range
    // check, this check waits for the counted samples, so a short file gets the count warning
    // instead.
    const StepRepeatCase cases[] = {
        {"five samples of 1e-45 s", "5 1e-45\n1\n2\n3\n4\n5\n",
         "ERROR: File a.th, line 1: with the time step 1e-45 the times of 5 samples do not increase: single precision "
         "gives two of them the same value.\r\n",
         0.0f},
        {"a step single precision makes 0", "2 5e-46\n1\n2\n",
         "ERROR: File a.th, line 1: with the time step 5e-46 the times of 2 samples do not increase: single precision "
         "gives two of them the same value.\r\n",
         0.0f},
        {"a count the file does not hold is reported as such", "5 1e-45\n1\n2\n",
         "WARNING: Read 2 of 5 entries.\r\n", 0.0f},
        {"boundary: two samples of 1e-45 s", "2 1e-45\n1\n2\n", "", FLT_TRUE_MIN},
        {"boundary: the smallest float as the step", "5 1.401298464e-45\n1\n2\n3\n4\n5\n", "", 4 * FLT_TRUE_MIN},
    };
    for (const StepRepeatCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        AccelerogramData data;
        const bool bRead = readSingleAcceleration(doc, CTextLines::fromBytes(c.szText, QStringLiteral("a.th")), data);
        EXPECT_EQ(console.text(), c.szMessage);
        EXPECT_EQ(bRead, *c.szMessage == '\0');
        if (bRead) {
            ASSERT_FALSE(data.times.empty());
            EXPECT_EQ(data.times.back(), c.fLastTime);
            // Each time must rise strictly above the one before it, not merely differ at the ends.
            for (std::size_t i = 1; i < data.times.size(); ++i)
                EXPECT_GT(data.times[i], data.times[i - 1]) << i;
        }
    }

    // The import adds nothing, and says why in the interface language.
    const QString strPath = writeFile(QStringLiteral("tiny.th"), "5 1e-45\n1\n2\n3\n4\n5\n");
    {
        // The same refusal in Russian, naming the file by its full path.
        const testsupport::InterfaceLanguageScope russian(kLanguageRussian);
        console.clear();
        EXPECT_FALSE(importSingleAccelerationFile(context, strPath).succeeded());
        EXPECT_EQ(console.text(), "ERROR: Файл " + strPath.toStdString() +
                                      ", строка 1: при шаге по времени 1e-45 время 5 отсчётов не возрастает: в "
                                      "одинарной точности два из них получают одно и то же значение.\r\n");
    }
    // Neither the reads nor the refused import left a record.
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

// A TH file the program wrote, cut at every length or with any byte changed, imports as an
// accelerogram of the samples its header counts, each at a finite time after the one before,
// or is refused adding nothing (with its message, or none where the text is no TH file at all):
// never a record of repeated or infinite times, nor one of another count.
TEST_F(SingleAccelerationTest, EveryDamageOfAWrittenFileGivesItsSamplesInOrderOrIsRefused)
{
    // Four samples at the step 0.01, turned into text by thCurveText, so every damaged file starts
    // from the writer's own output.
    AccelerogramData written;
    written.values = {0.5f, -1.25f, 2.0f, 0.125f};
    written.times = evenTimes(written.values.size(), 0.01);
    std::unique_ptr<CRecord> pRecord(makeAccelerogramRecord(doc, QStringLiteral("w"), QStringLiteral("w"), written));
    const QByteArray whole = thCurveText(*pRecord, 0).toLatin1();
    // Every cut and every changed byte is imported through the callback, and the test requires
    // that none of them gives an unsafe import.
    const int nUnsafe = countUnsafeImports(
        whole, 4, [&](const QString& strPath) { return importSingleAccelerationFile(context, strPath).succeeded(); });
    EXPECT_EQ(nUnsafe, 0);
}

TEST_F(SingleAccelerationTest, ImportAppendsOneAccelerogramNamedAfterTheFile)
{
    const QString strPath = writeFile(QStringLiteral("quake.th"), "3 0.01\n1\n2\n3\n");
    const ImportResult result = importSingleAccelerationFile(context, strPath);
    ASSERT_TRUE(result.succeeded());
    ASSERT_NE(result.pRecord, nullptr);
    // The document was empty, so the new record becomes its first.
    EXPECT_EQ(result.pRecord, doc.pFirstRecord);
    const CRecord& record = *result.pRecord;
    EXPECT_EQ(record.nKind, CRecord::kAccelerograms);
    EXPECT_EQ(record.nCurveCount, 1);
    EXPECT_EQ(record.nPointCount, 3);
    EXPECT_EQ(record.strSourceFile, strPath);
    EXPECT_EQ(record.strShortName, QStringLiteral("quake.th"));
    EXPECT_EQ(record.curveName(0), QStringLiteral("quake.th"));
    EXPECT_EQ(record.pDamping[0], 0.0f);
    EXPECT_TRUE(record.strLinkFile.isEmpty());
    EXPECT_EQ(record.nLinkType, 0);
    EXPECT_EQ(curvePoints(record, 0),
              (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.01f, 2.0f}, {0.02f, 3.0f}}));
    // The success message is expected with no line end, unlike the warnings and errors.
    EXPECT_EQ(console.text(), "Accelerogramms from file: quake.th added from projects.");

    // Importing the same file again adds a second record named "quake.th(1)" in a line colour
    // different from the first.
    const ImportResult second = importSingleAccelerationFile(context, strPath);
    ASSERT_TRUE(second.succeeded());
    EXPECT_EQ(second.pRecord->curveName(0), QStringLiteral("quake.th(1)"));
    EXPECT_NE(second.pRecord->pLineColor[0], record.pLineColor[0]);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
}

TEST_F(SingleAccelerationTest, AHeaderCountOfOneGivesAnAccelerogramOfOnePoint)
{
    // The step places nothing for a single sample; the writer gives such a curve the step 0.
    for (const char* szText : {"1 0.01\n5\n", "1 0\n5\n"}) {
        SCOPED_TRACE(szText);
        AccelerogramData data;
        // A single sample reads at time 0 with the step 0.01 as well as with the step 0, which the
        // writer gives such a curve.
        ASSERT_TRUE(readSingleAcceleration(doc, CTextLines::fromBytes(szText, QStringLiteral("a.th")), data));
        EXPECT_EQ(data.times, (std::vector<float>{0.0f}));
        EXPECT_EQ(data.values, (std::vector<float>{5.0f}));
    }
    EXPECT_EQ(console.text(), "");
}

TEST_F(SingleAccelerationTest, ImportKeepsACyrillicFileName)
{
    // The Cyrillic file name is kept both as the curve name and in the console message.
    const QString strPath = writeFile(QString::fromUtf8("Землетрясение.th"), "2 0.5\n1 -1\n");
    const ImportResult result = importSingleAccelerationFile(context, strPath);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->curveName(0), QString::fromUtf8("Землетрясение.th"));
    EXPECT_EQ(console.text(), "Accelerogramms from file: Землетрясение.th added from projects.");
}

TEST_F(SingleAccelerationTest, RefusedOrMissingFilesAddNothing)
{
    // A missing file is refused without any console message.
    EXPECT_FALSE(importSingleAccelerationFile(context, tempDir.filePath(QStringLiteral("missing.th"))).succeeded());
    EXPECT_EQ(console.text(), "");
    // Two samples under a count of three: refused, and neither the result nor the document holds a
    // record.
    const QString strPath = writeFile(QStringLiteral("short.th"), "3 0.01\n1\n2\n");
    const ImportResult result = importSingleAccelerationFile(context, strPath);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.pRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

TEST_F(SingleAccelerationTest, WriterGivesTheHeaderThenOneSamplePerLine)
{
    std::unique_ptr<CRecord> pRecord(
        makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a"),
                                     {{0.0f, -3.498728f}, {0.005f, 1.5f}, {0.01f, 0.0f}, {0.015f, 1e-7f}}));
    // "%g" where its six digits keep the float; -3.498728 needs seven.
    EXPECT_EQ(thCurveText(*pRecord, 0), QStringLiteral("4 0.005\n-3.498728\n1.5\n0\n1e-07\n"));
    // Asking this record for curve 1 gives empty text, not a header.
    EXPECT_TRUE(thCurveText(*pRecord, 1).isEmpty());

    std::unique_ptr<CRecord> pSingle(
        makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("b"), {{0.0f, 2.0f}}));
    // A single point is written with the step 0, which the reader accepts, as tested above.
    EXPECT_EQ(thCurveText(*pSingle, 0), QStringLiteral("1 0\n2\n"));
}

TEST_F(SingleAccelerationTest, WrittenCurveOf4620PointsHasTheStepInItsHeader)
{
    AccelerogramData data;
    data.values.assign(4620, 0.25f);
    data.times = evenTimes(data.values.size(), 0.0033333);
    std::unique_ptr<CRecord> pRecord(makeAccelerogramRecord(doc, QStringLiteral("x"), QStringLiteral("x"), data));
    const QString strText = thCurveText(*pRecord, 0);
    // The header keeps the step 0.0033333 as written, and 4620 sample lines plus the header give
    // 4621 line ends.
    EXPECT_TRUE(strText.startsWith(QStringLiteral("4620 0.0033333\n0.25\n")));
    EXPECT_EQ(strText.count(u'\n'), 4621);
}

TEST_F(SingleAccelerationTest, WrittenTextReadsBackToTheSameSamples)
{
    AccelerogramData data;
    for (int i = 0; i < 500; ++i)
        data.values.push_back(static_cast<float>(std::sin(i * 0.37) * 3.2));
    data.times = evenTimes(data.values.size(), 0.005);
    std::unique_ptr<CRecord> pRecord(makeAccelerogramRecord(doc, QStringLiteral("x"), QStringLiteral("x"), data));
    AccelerogramData back;
    // Values must come back exactly, while times are rebuilt from the header's step and so are
    // compared only within allNear's tolerances.
    ASSERT_TRUE(readSingleAcceleration(doc, CTextLines::fromBytes(thCurveText(*pRecord, 0).toLatin1(), "x"), back));
    // Every sample in the digits that keep its float.
    EXPECT_EQ(back.values, data.values);
    EXPECT_TRUE(allNear(back.times, data.times, 1e-5, 1e-9));
}

} // namespace

namespace {

// The dialog's example file announces 4620 samples but holds six, so the import warns with both
// counts and refuses it.
TEST_F(SingleAccelerationTest, TheDialogsExampleIsOnlyTheStartOfAFile)
{
    // The example announces 4620 samples and shows six: the file cannot hold its count.
    EXPECT_FALSE(importSingleAccelerationFile(context, dataFile("th_example.th")).succeeded());
    EXPECT_EQ(console.text(), "WARNING: Read 6 of 4620 entries.\r\n");
}

} // namespace
