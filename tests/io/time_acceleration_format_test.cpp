#include "io/time_acceleration_format.h"

#include "accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "io/number_text.h"
#include "io/text_lines.h"
#include "core/even_record_tally.h"
#include "core/record_units.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using acceltest::AccelImportTest;
using acceltest::isSoundAccelerogram;
using testsupport::curvePoints;
using testsupport::isNear;
using testsupport::makeCurveRecord;
using testsupport::recordCount;

class TimeAccelerationTest : public AccelImportTest {
protected:
    ImportResult importText(const char* szName, const QByteArray& text)
    {
        return importTimeAccelerationFile(context, writeFile(QString::fromUtf8(szName), text));
    }
};

TEST_F(TimeAccelerationTest, ThreeEvenLinesGiveAnAccelerogramWithItsStepSummary)
{
    const ImportResult result = importText("even.dat", "0 1\n0.01 2\n0.02 3\n");
    ASSERT_TRUE(result.succeeded());
    ASSERT_NE(result.pRecord, nullptr);
    EXPECT_EQ(result.pRecord->nKind, CRecord::kAccelerograms);
    EXPECT_EQ(curvePoints(*result.pRecord, 0),
              (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.01f, 2.0f}, {0.02f, 3.0f}}));
    EXPECT_EQ(console.text(), "Accelerogramms from file: even.dat added from projects. DT = 0.01, VAR = 0.00");
}

// A Time - Acceleration file the program wrote, cut at every length or with any byte changed,
// imports as an accelerogram whose times are finite and increase, or is refused adding nothing
// (the format counts no lines: a file cut after a whole line is a shorter accelerogram; a line
// that is no pair of numbers makes the file no table, refused without a line of its own). So
// does a file of 256 Hz printed to three decimals, whose texts are read again to find the even
// record they round from.
TEST_F(TimeAccelerationTest, EveryDamageOfAWrittenFileGivesSamplesInOrderOrIsRefused)
{
    CRecord* pRecord = makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("w"),
                                       {{0.0f, 0.5f}, {0.01f, -1.25f}, {0.02f, 2.0f}, {0.03f, 0.125f}});
    const QByteArray written = timeAccelerationCurveText(*pRecord, 0).toLatin1();
    deleteRecordChain(pRecord);
    for (const QByteArray& whole : {written, acceltest::printedTimesText(1.0 / 256.0, 12, 3)}) {
        SCOPED_TRACE(whole.left(40).toStdString());
        const int nUnsafe = countUnsafeImports(
            whole, 0, [&](const QString& strPath) { return importTimeAccelerationFile(context, strPath).succeeded(); });
        EXPECT_EQ(nUnsafe, 0);
    }
}

TEST_F(TimeAccelerationTest, LinesAreReadWithoutTheirEndMarkersAndBlankLinesAreSkipped)
{
    struct Case {
        const char* szName;
        const char* szText;
    };
    const Case cases[] = {
        {"asterisk markers", "0 1 *\n0.01 2 *\n0.02 3 *\n"},
        {"minus markers", "0 1 -\n0.01 2 -\n0.02 3 -\n"},
        {"runs of markers", "0 1 -+*\\|/ \n0.01 2\t**\n0.02 3//\n"},
        {"blank lines between", "0 1\n\n  \n0.01 2\r\n\r\n0.02 3\n"},
        {"blank line in a marked file", "0 1 *\n\n0.01 2 *\n0.02 3 *\n"},
        {"tabs and decimal commas", "0\t1\n0,01\t2\n0,02\t3,0\n"},
        {"fixed-width columns", "      0.0000       1.00000E+00\n     1.00000E-02   2.00000E+00\n"
                                "     2.00000E-02   3.00000E+00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        AccelerogramData data;
        ASSERT_TRUE(readTimeAcceleration(doc, CTextLines::fromBytes(c.szText, QStringLiteral("t.dat")), data));
        EXPECT_EQ(data.times, (std::vector<float>{0.0f, 0.01f, 0.02f}));
        EXPECT_EQ(data.values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    }
    EXPECT_EQ(console.text(), "");
}

TEST_F(TimeAccelerationTest, RefusesFilesThatAreNoTimeAndAccelerationTable)
{
    struct Case {
        const char* szName;
        const char* szText;
        const char* szMessage;
    };
    const Case cases[] = {
        {"column titles", "time acc\n0 1\n0.01 2\n", ""},
        {"comment line", "0 1\n# end\n", ""},
        {"one value on a line", "0 1\n0.01\n", ""},
        {"empty file", "", "ERROR: File t.dat holds fewer than two samples of an accelerogram.\r\n"},
        {"only blank lines", "\n \r\n\t\n", "ERROR: File t.dat holds fewer than two samples of an accelerogram.\r\n"},
        {"one data line", "0 1\n", "ERROR: File t.dat holds fewer than two samples of an accelerogram.\r\n"},
        {"nan as an acceleration", "0 1\n0.5000 nan\n1 2\n",
         "ERROR: File t.dat, line 2 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"an infinite time", "0 1\n\n-inf 2 *\n",
         "ERROR: File t.dat, line 3 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"an acceleration beyond float", "0 1\n0.01 1e39\n",
         "ERROR: File t.dat, line 2 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        AccelerogramData data;
        EXPECT_FALSE(readTimeAcceleration(doc, CTextLines::fromBytes(c.szText, QStringLiteral("t.dat")), data));
        EXPECT_EQ(console.text(), c.szMessage);
    }
}

TEST_F(TimeAccelerationTest, ANanInTheFileAddsNoRecord)
{
    const ImportResult result = importText("nan.dat", "0.0000 1\n0.5000 nan\n1.0000 2\n");
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

TEST_F(TimeAccelerationTest, ValuesAfterTheSecondAreIgnoredWithOneWarning)
{
    AccelerogramData data;
    ASSERT_TRUE(readTimeAcceleration(doc, CTextLines::fromBytes("0 1\n0.01 2 7 nan\n0.02 3 9\n", "t.dat"), data));
    EXPECT_EQ(data.times, (std::vector<float>{0.0f, 0.01f, 0.02f}));
    EXPECT_EQ(data.values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(console.text(), "WARNING: File t.dat, line 2 holds more than two values; only the first two are read.\r\n");
}

TEST_F(TimeAccelerationTest, TextAfterThePairIsNamedInAWarning)
{
    // A line end lost to a letter joins two lines: the second pair is not read.
    const char* texts[] = {"0 1\n0.01 2x0.02 3\n0.03 4\n", "0 1\n0.01 2\rx0.02 3\n0.03 4\n"};
    for (const char* szText : texts) {
        SCOPED_TRACE(szText);
        console.clear();
        AccelerogramData data;
        ASSERT_TRUE(readTimeAcceleration(doc, CTextLines::fromBytes(szText, "t.dat"), data));
        EXPECT_EQ(data.size(), 3);
        EXPECT_EQ(console.text(),
                  "WARNING: File t.dat, line 2 holds more than two values; only the first two are read.\r\n");
    }
}

TEST_F(TimeAccelerationTest, ARemarkAfterThePairIsPassedOverWithoutAWarning)
{
    // A line need only start with its two numbers; a remark after them, with or without end
    // markers, is no value.
    const char* texts[] = {
        "0 1 start of the record\n0.01 2\n0.02 3 x\n",
        "0\t1\t! peak *\r\n0,01\t2\t*\r\n0,02\t3 end of file *\r\n",
        "0 1 (g)\n0.01 2 (g)\n0.02 3 (g)",
    };
    for (const char* szText : texts) {
        SCOPED_TRACE(szText);
        console.clear();
        AccelerogramData data;
        ASSERT_TRUE(readTimeAcceleration(doc, CTextLines::fromBytes(szText, "t.dat"), data));
        EXPECT_EQ(data.times, (std::vector<float>{0.0f, 0.01f, 0.02f}));
        EXPECT_EQ(data.values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(console.text(), "");
    }
}

TEST_F(TimeAccelerationTest, StepVariationAboveTheToleranceRefusesTheFile)
{
    struct Case {
        const char* szName;
        const char* szText;
        int nTolerance;
        bool bAccepted;
        const char* szMessage;
    };
    // No rounding explains these times: where the last decimal is the step, a step of two is a
    // sample missing, though an even record of 0.0124 s prints 0, 0.01, 0.02, 0.04 too; a first
    // "0" is as certain as the lines after it.
    const char* const szGap = "0 1\n0.01 2\n0.02 3\n0.04 4\n";
    const char* const szShortStep = "0 1\n0.01 1\n0.015 1\n0.025 1\n0.035 1\n0.045 1\n";
    const Case cases[] = {
        {"one gap", szGap, 3, false, "ERROR: gap.dat: Variation of the step exceeds 3.00%: DT = 0.0133333 VAR = 50.00%"},
        // The step of 0.005 s is 0.004 s, 44.4 %, short of the mean.
        {"one short step", szShortStep, 3, false,
         "ERROR: gap.dat: Variation of the step exceeds 3.00%: DT = 0.009 VAR = 44.44%"},
        {"one short step above 44 %", szShortStep, 44, false,
         "ERROR: gap.dat: Variation of the step exceeds 44.00%: DT = 0.009 VAR = 44.44%"},
        {"one short step within 45 %", szShortStep, 45, true,
         "Accelerogramms from file: gap.dat added from projects. DT = 0.009, VAR = 44.44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        CSettings::instance().setImportAccelThreshold(c.nTolerance);
        const ImportResult result = importText("gap.dat", c.szText);
        EXPECT_EQ(result.succeeded(), c.bAccepted);
        EXPECT_EQ(result.pRecord != nullptr, c.bAccepted);
        EXPECT_EQ(console.text(), c.szMessage);
    }
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}

// 400 lines 0.01 s apart from dStart, the step after dStart + 2 s nPercent percent shorter
// (negative) or longer (positive) than the others, the later times moved with it; the times
// written to nDecimals decimals.
QByteArray oneOddStepText(double dStart, int nPercent, int nDecimals)
{
    std::string strText;
    int nTenthsOfMilliseconds = 0;
    for (int i = 0; i < 400; ++i) {
        numtext::appendFixed(strText, dStart + nTenthsOfMilliseconds / 10000.0, nDecimals);
        strText += i % 2 == 0 ? " 0.5\n" : " -0.5\n";
        nTenthsOfMilliseconds += i == 200 ? 100 + nPercent : 100;
    }
    return QByteArray::fromStdString(strText);
}

// A step shorter than the others deviates from the mean as much as one as much longer: 2.000,
// 2.005, 2.015, ... among steps of 0.01 s is refused as 2.000, 2.015, 2.025, ... is, wherever
// the record starts, with the deviation of the step from the mean in its message; the even
// file is read whole. A step 10 % off is written to four decimals: in three, a step of 0.011 s
// among steps of 0.01 s is exactly what an even record of 0.0100025 s prints, and is read so
// (TimesAnEvenRecordPrintsAreReadEvenlySampled).
TEST_F(TimeAccelerationTest, OneStepShortOrLongBeyondTheToleranceRefusesTheFile)
{
    struct OddStepCase {
        const char* szName;
        double dStart;
        int nPercent; // of the odd step against 0.01 s; 0 the even file
        int nDecimals;
    };
    const OddStepCase cases[] = {
        {"10 % short from 0 s", 0.0, -10, 4},
        {"10 % long from 0 s", 0.0, 10, 4},
        {"20 % short from 0 s", 0.0, -20, 3},
        {"20 % long from 0 s", 0.0, 20, 3},
        {"30 % short from 0 s", 0.0, -30, 3},
        {"30 % long from 0 s", 0.0, 30, 3},
        {"50 % short from 0 s", 0.0, -50, 3},
        {"50 % long from 0 s", 0.0, 50, 3},
        {"10 % short from 600 s", 600.0, -10, 4},
        {"10 % long from 600 s", 600.0, 10, 4},
        {"20 % short from 600 s", 600.0, -20, 3},
        {"20 % long from 600 s", 600.0, 20, 3},
        {"30 % short from 600 s", 600.0, -30, 3},
        {"30 % long from 600 s", 600.0, 30, 3},
        {"50 % short from 600 s", 600.0, -50, 3},
        {"50 % long from 600 s", 600.0, 50, 3},
        {"even from 0 s", 0.0, 0, 3},
        {"even from 600 s", 600.0, 0, 3},
    };
    for (const OddStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;

        const ImportResult result = importText("odd.dat", oneOddStepText(c.dStart, c.nPercent, c.nDecimals));

        // 399 steps: 398 of 0.01 s and the odd one.
        const double dOdd = 0.01 * (100 + c.nPercent) / 100.0;
        const double dMean = (398 * 0.01 + dOdd) / 399.0;
        const double dDeviation = std::fabs(dOdd - dMean) / dMean * 100.0;
        if (c.nPercent == 0) {
            ASSERT_TRUE(result.succeeded()) << console.text();
            ASSERT_EQ(result.pRecord->pNumPoints[0], 400);
            EXPECT_EQ(result.pRecord->ppX[0][0], static_cast<float>(c.dStart));
            EXPECT_EQ(result.pRecord->ppX[0][399], static_cast<float>(c.dStart + 3.99));
            EXPECT_EQ(console.text(), "Accelerogramms from file: odd.dat added from projects. DT = 0.01, VAR = 0.00");
            continue;
        }
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(doc.pFirstRecord, nullptr);
        EXPECT_EQ(console.text(),
                  QString::asprintf("ERROR: odd.dat: Variation of the step exceeds 3.00%%: DT = %g VAR = %.2f%%",
                                    dMean, dDeviation)
                      .toStdString());
    }
}

// Times written evenly are read evenly spaced wherever single precision holds them: its
// spacing near 1000 s is 6 % of a step of 0.001 s, and no variation of the file's step. A
// real gap there is still one.
TEST_F(TimeAccelerationTest, EvenlyWrittenTimesAreReadWhereverSinglePrecisionSpacesThemUnevenly)
{
    struct EvenTimesCase {
        const char* szName;
        const char* szText;
        bool bAccepted;
    };
    const EvenTimesCase cases[] = {
        {"0.001 s steps just before 1000 s", "999.997 1\n999.998 2\n999.999 3\n", true},
        {"0.001 s steps from 600 s", "600.000 1\n600.001 2\n600.002 3\n600.003 4\n600.004 5\n600.005 6\n", true},
        // An even record of 0.0015 s prints 999.996, 999.997, 999.999 too, yet where the last
        // decimal is the step a step of two units is a sample missing, no rounding.
        {"a step of 0.002 s among steps of 0.001 s before 1000 s", "999.996 1\n999.997 2\n999.999 3\n", false},
        {"a step of 0.003 s among steps of 0.001 s before 1000 s",
         "999.993 1\n999.994 2\n999.995 3\n999.996 4\n999.999 5\n", false},
    };
    for (const EvenTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        const ImportResult result = importText("late.dat", c.szText);
        EXPECT_EQ(result.succeeded(), c.bAccepted);
        if (c.bAccepted) {
            EXPECT_TRUE(console.text().starts_with("Accelerogramms from file: late.dat added from projects. DT = "));
            EXPECT_TRUE(console.text().ends_with(", VAR = 0.00")) << console.text();
        } else {
            EXPECT_TRUE(console.text().starts_with("ERROR: late.dat: Variation of the step exceeds 3.00%: DT = "))
                << console.text();
        }
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

// Times printed to three decimals at a rate whose step is no round decimal (256 Hz: 0.000,
// 0.004, 0.008, 0.012, 0.016, 0.020, 0.023, ...) are what an even record gives when its times
// are rounded so: the file is read whole and evenly sampled, its times those of the even record
// that explains them (within half a unit of each printed time), its step that of the whole
// record, and a line says so. Files that no even record explains are measured by the variation
// of their steps, as before: a sample missing at 256 Hz, a step 20 % long at 100 Hz and one 10 %
// long at 50 Hz are refused. (Before, the rounded files were refused, 256 Hz with VAR = 23.20 %.)
TEST_F(TimeAccelerationTest, TimesAnEvenRecordPrintsAreReadEvenlySampled)
{
    using acceltest::kPrintedRateFiles;
    using acceltest::kUnevenPrintedFiles;
    for (const acceltest::PrintedRateFile& f : kPrintedRateFiles) {
        SCOPED_TRACE(f.szName);
        console.clear();
        const double dStep = 1.0 / f.dRate;
        const QByteArray text = acceltest::printedTimesText(dStep, f.nCount, 3);

        const ImportResult result = importText(f.szName, text);

        ASSERT_TRUE(result.succeeded()) << console.text();
        const CRecord& record = *result.pRecord;
        ASSERT_EQ(record.pNumPoints[0], f.nCount);
        for (int i = 0; i < f.nCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            ASSERT_LE(std::fabs(record.ppX[0][k] - i * dStep), 0.0005 + 1e-6) << i;
            ASSERT_EQ(record.ppY[0][k], static_cast<float>(i % 7 - 3)) << i;
        }
        EXPECT_EQ(record.ppX[0][0], 0.0f);
        // Even but for their rounding to single precision, with the step of the whole record.
        EXPECT_TRUE(evenRecordOfFloats(record.ppX[0].data(), static_cast<std::size_t>(f.nCount)).bExplained);
        const TimeStepStats stats = timeStepStats(record, 0);
        EXPECT_EQ(stats.maxDeviationPercent, 0.0);
        EXPECT_TRUE(isNear(stats.meanStep, dStep, 0.0, 0.001 / f.nCount));
        const std::string strName = f.szName;
        const std::string strMessage = console.text();
        EXPECT_TRUE(strMessage.starts_with("INFO: " + strName + ": the file writes its times rounded to its decimals, "
                                           "so that its steps vary by " +
                                           QString::asprintf("%.2f", f.dWrittenVariation).toStdString() + "%;"))
            << strMessage;
        EXPECT_NE(strMessage.find("\r\nAccelerogramms from file: " + strName + " added from projects. DT = "),
                  std::string::npos)
            << strMessage;
        EXPECT_TRUE(strMessage.ends_with(", VAR = 0.00")) << strMessage;
    }
    for (const acceltest::UnevenPrintedFile& f : kUnevenPrintedFiles) {
        SCOPED_TRACE(f.szName);
        console.clear();
        const int nBefore = recordCount(doc.pFirstRecord);

        const ImportResult result = importText(f.szName, acceltest::printedTimesText(f.dStep, 2000, 3, 1000, f.dShift));

        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(recordCount(doc.pFirstRecord), nBefore);
        EXPECT_TRUE(console.text().starts_with("ERROR: " + std::string(f.szName) +
                                               ": Variation of the step exceeds 3.00%: DT = "))
            << console.text();
    }
}

// Times printed to a unit not finer than their step, with a line left out or written twice, are
// no even record rounded: the file is refused, measured by the variation of its steps as
// written, or naming the line whose time is not greater than the one before; so is a million
// lines of 1 kHz printed to three decimals with one left out. (Before, a line left out was read
// as an even record a hair slower, every later time moved by up to half a step: gap100.dat with
// the step 0.0100096 s.)
TEST_F(TimeAccelerationTest, TimesPrintedNoFinerThanTheirStepWithALineLeftOutOrTwiceAreRefused)
{
    for (const acceltest::CoarsePrintFile& f : acceltest::kCoarsePrintFiles) {
        SCOPED_TRACE(f.szName);
        console.clear();

        const ImportResult result = importText(f.szName, acceltest::coarsePrintText(f));

        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(doc.pFirstRecord, nullptr);
        const std::string strRefusal = f.bTwice ? "ERROR: File " + tempDir.filePath(f.szName).toStdString() +
                                                      ", line " + std::to_string(f.nLine + 2) +
                                                      ": the time is not greater than the time on the line before."
                                                : "ERROR: " + std::string(f.szName) +
                                                      ": Variation of the step exceeds 3.00%: DT = ";
        EXPECT_TRUE(console.text().starts_with(strRefusal)) << console.text();
    }
    console.clear();
    (void)importText("gap100.dat", acceltest::coarsePrintText(acceltest::kCoarsePrintFiles[0]));
    EXPECT_EQ(console.text(), "ERROR: gap100.dat: Variation of the step exceeds 3.00%: DT = 0.0100125 VAR = 99.75%");

    constexpr int kMillion = 1000000;
    std::string strText;
    strText.reserve(static_cast<std::size_t>(kMillion) * 12);
    for (int i = 0; i <= kMillion; ++i) {
        if (i == 400000)
            continue;
        numtext::appendFixed(strText, i / 1000.0, 3);
        strText += " 1\n";
    }
    console.clear();
    const ImportResult million = importText("gap_million.dat", QByteArray::fromStdString(strText));
    EXPECT_FALSE(million.succeeded());
    EXPECT_TRUE(console.text().starts_with("ERROR: gap_million.dat: Variation of the step exceeds 3.00%: DT = "))
        << console.text();
}

// The times are read as the even record they round from, and a line says so, only where their
// steps as written vary beyond the tolerance: times 1e-38, 2e-38, ... vary by nothing, and 30 Hz
// printed to three decimals (steps of 0.033 s and 0.034 s) by 2 %, within 3 %; both are read as
// written, with the step summary alone. (Before, both said that their steps vary by 0.00 % or
// 2.00 % and were read as an even record.)
TEST_F(TimeAccelerationTest, TimesAreReadAsAnEvenRecordOnlyWhereTheirVariationAsWrittenIsRefused)
{
    struct AsWrittenCase {
        const char* szName;
        QByteArray text;
        const char* szSummary;
    };
    QByteArray tiny;
    for (int i = 1; i <= 50; ++i)
        tiny += QByteArray::number(i) + "e-38 " + QByteArray::number(i % 3) + '\n';
    const AsWrittenCase cases[] = {
        {"tiny.dat", tiny, "Accelerogramms from file: tiny.dat added from projects. DT = 1e-38, VAR = 0.00"},
        {"rate30.dat", acceltest::printedTimesText(1.0 / 30.0, 300, 3),
         "Accelerogramms from file: rate30.dat added from projects. DT = 0.0333344, VAR = 2.00"},
    };
    for (const AsWrittenCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        const ImportResult result = importText(c.szName, c.text);

        ASSERT_TRUE(result.succeeded()) << console.text();
        EXPECT_EQ(console.text(), c.szSummary);
        const QList<QByteArray> lines = c.text.split('\n');
        for (int i = 0; i < result.pRecord->pNumPoints[0]; ++i) {
            float fTime = 0.0f;
            const QByteArray time = lines[i].split(' ')[0];
            std::from_chars(time.constData(), time.constData() + time.size(), fTime);
            ASSERT_EQ(result.pRecord->ppX[0][static_cast<std::size_t>(i)], fTime) << i;
        }
    }
}

// Times written evenly are read with the step they are written with, without variation, at
// every start and length single precision keeps apart: the step is that of the times as
// written, not of the floats, which near 20 000 s lie up to a fifth of a step of 0.01 s off.
TEST_F(TimeAccelerationTest, EvenlyWrittenTimesAreReadWithTheirStepAtEveryStartAndLength)
{
    const double starts[] = {0.0, 0.37, 100.0, 600.0, 1023.9995, 5000.0, 10000.0, 20000.0};
    const double steps[] = {0.0005, 0.001, 0.005, 0.01};
    const int counts[] = {2, 3, 4000};
    int nRead = 0;
    for (double dStart : starts) {
        for (double dStep : steps) {
            for (int nCount : counts) {
                std::string strText;
                bool bApart = true;
                float fBefore = 0.0f;
                for (int i = 0; i < nCount; ++i) {
                    const std::size_t nAt = strText.size();
                    numtext::appendFixed(strText, dStart + i * dStep, 7);
                    float fTime = 0.0f;
                    std::from_chars(strText.data() + nAt, strText.data() + strText.size(), fTime);
                    bApart = bApart && (i == 0 || fTime > fBefore);
                    fBefore = fTime;
                    strText += i % 2 == 0 ? " 1\n" : " -1\n";
                }
                if (!bApart)
                    continue;
                SCOPED_TRACE(testing::Message() << "from " << dStart << " s at " << dStep << " s, " << nCount);
                console.clear();
                const ImportResult result = importText("even.dat", QByteArray::fromStdString(strText));
                ASSERT_TRUE(result.succeeded()) << console.text();
                EXPECT_EQ(result.pRecord->pNumPoints[0], nCount);
                std::string strStep;
                numtext::appendG(strStep, dStep);
                EXPECT_EQ(console.text(),
                          "Accelerogramms from file: even.dat added from projects. DT = " + strStep + ", VAR = 0.00");
                deleteRecordChain(doc.pFirstRecord);
                doc.pFirstRecord = nullptr;
                ++nRead;
            }
        }
    }
    EXPECT_GT(nRead, 80) << "most starts and steps single precision keeps apart";
}

// A million lines of 0.001 s, the times written exactly from "0.000" to "999.999".
TEST_F(TimeAccelerationTest, AMillionEvenLinesOf1msAreRead)
{
    constexpr int kMillion = 1000000;
    std::string strText;
    strText.reserve(static_cast<std::size_t>(kMillion) * 12);
    for (int i = 0; i < kMillion; ++i) {
        numtext::appendFixed(strText, i / 1000.0, 3);
        strText += i % 2 == 0 ? " 1\n" : " -1\n";
    }
    const ImportResult result = importText("million.dat", QByteArray::fromStdString(strText));
    ASSERT_TRUE(result.succeeded()) << console.text();
    EXPECT_EQ(result.pRecord->pNumPoints[0], kMillion);
    EXPECT_EQ(result.pRecord->ppX[0][kMillion - 1], 999.999f);
    EXPECT_EQ(console.text(), "Accelerogramms from file: million.dat added from projects. DT = 0.001, VAR = 0.00");
}

TEST_F(TimeAccelerationTest, ATimeThatDoesNotIncreaseRefusesTheFileNamingItsLine)
{
    const ImportResult result = importText("back.dat", "0 1\n\n0.01 2\n0.01 3\n0.03 4\n");
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(console.text(),
              "ERROR: File " + tempDir.filePath("back.dat").toStdString() +
                  ", line 4: the time is not greater than the time on the line before.\r\n");
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

// Near 200 000 s single precision holds times 0.0156 s apart: a file written evenly at 0.01 s
// increases, yet two of its times become one. The refusal says that, not that the file's
// times do not increase.
TEST_F(TimeAccelerationTest, TimesThatSinglePrecisionCannotTellApartAreRefusedSayingSo)
{
    std::string strText;
    int nFirstEqualLine = 0;
    float fBefore = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        char szLine[64];
        std::snprintf(szLine, sizeof szLine, "%.2f\t%d\n", 200000.0 + i / 100.0, i % 7);
        strText += szLine;
        const float fTime = std::strtof(szLine, nullptr);
        if (nFirstEqualLine == 0 && i > 0 && !(fTime > fBefore))
            nFirstEqualLine = i + 1;
        fBefore = fTime;
    }
    ASSERT_EQ(nFirstEqualLine, 3);

    const ImportResult result = importText("late.dat", QByteArray::fromStdString(strText));

    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(console.text(), "ERROR: File " + tempDir.filePath("late.dat").toStdString() +
                                  ", line 3: the time 200000.02 s lies too close to the time on the line before: in "
                                  "single precision, in which the program holds times, the two cannot be told apart "
                                  "(values there lie 0.015625 s apart).\r\n");
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

TEST_F(TimeAccelerationTest, TimesAreKeptAsRead)
{
    const ImportResult result = importText("late.dat", "5 1\n5.5 2\n6 3\n");
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->ppX[0][0], 5.0f);
    EXPECT_EQ(result.pRecord->ppX[0][2], 6.0f);
}

TEST_F(TimeAccelerationTest, WriterGivesTimeTabValueLinesThatReadBackUnchanged)
{
    std::unique_ptr<CRecord> pRecord(makeCurveRecord(
        CRecord::kAccelerograms, QStringLiteral("a"), {{0.0f, 0.5f}, {0.004f, -1.25f}, {0.008f, 123.4567f}}));
    EXPECT_EQ(timeAccelerationCurveText(*pRecord, 0), QStringLiteral("0\t0.5\n0.004\t-1.25\n0.008\t123.4567\n"));

    AccelerogramData data;
    for (int i = 0; i < 300; ++i)
        data.values.push_back(static_cast<float>(std::cos(i * 0.11)));
    data.times = evenTimes(data.values.size(), 0.01);
    std::unique_ptr<CRecord> pLong(makeAccelerogramRecord(doc, QStringLiteral("x"), QStringLiteral("x"), data));
    const ImportResult result = importText("back.dat", timeAccelerationCurveText(*pLong, 0).toLatin1());
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pNumPoints[0], 300);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isNear(result.pRecord->ppY[0][static_cast<std::size_t>(i)], data.values[static_cast<std::size_t>(i)], 1e-5, 1e-6));
    }
}

} // namespace

namespace {

TEST_F(TimeAccelerationTest, TheDialogsExampleReadsAsSixEvenSamples)
{
    const ImportResult result =
        importTimeAccelerationFile(context, dataFile("time_acceleration_example.dat"));
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pNumPoints[0], 6);
    EXPECT_EQ(result.pRecord->ppX[0][5], 0.02f);
    EXPECT_EQ(console.text(),
              "Accelerogramms from file: time_acceleration_example.dat added from projects. DT = 0.004, VAR = 0.00");
}

} // namespace
