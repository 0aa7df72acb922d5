#include "io/accel_export.h"

#include "accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "io/dropped_text_import.h"
#include "io/number_text.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "io/vm_export.h"
#include "support/scripted_export_questions.h"
#include "support/test_files.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using acceltest::AccelImportTest;
using testsupport::appendRecord;
using testsupport::curvePoints;
using testsupport::makeCurveRecord;
using testsupport::readBytes;

class AccelExportTest : public AccelImportTest {
protected:
    void TearDown() override
    {
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        AccelImportTest::TearDown();
    }
    CRecord* add(CRecord* pRecord)
    {
        appendRecord(doc, pRecord);
        return pRecord;
    }
    void select(const CRecord* pRecord) { selection.push_back(SelectedCurve{CurveRef{pRecord->nId, 0}, std::nullopt}); }
    // A case of a table starts from an empty document, selection, message list and console.
    void startCase()
    {
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        selection.clear();
        exportQuestions.messages.clear();
        console.clear();
    }

    CurveSelection selection;
    testsupport::ScriptedAccelExportQuestions exportQuestions;
};

TEST_F(AccelExportTest, EnabledOnlyForAccelerogramCurvesWithoutSpectra)
{
    CRecord* pAccel = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a"), {{0.0f, 1.0f}, {0.1f, 2.0f}}));
    CRecord* pSpectrum = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("s"), {{1.0f, 1.0f}}));
    EXPECT_FALSE(canExportAccelerograms(doc.pFirstRecord, selection));
    select(pAccel);
    EXPECT_TRUE(canExportAccelerograms(doc.pFirstRecord, selection));
    select(pSpectrum);
    EXPECT_FALSE(canExportAccelerograms(doc.pFirstRecord, selection));
}

TEST_F(AccelExportTest, OneCurveIsWrittenUnderTheNameTheUserChooses)
{
    AccelerogramData data;
    data.values.assign(4620, 0.5f);
    data.times = evenTimes(data.values.size(), 0.0033333);
    CRecord* pRecord = makeAccelerogramRecord(doc, QStringLiteral("x"), QStringLiteral("A/B"), data);
    add(pRecord);
    select(pRecord);

    struct Case {
        int nType;
        const char* szChosen;
        const char* szWritten;
        const char* szProposed;
    };
    const Case cases[] = {
        {AccelExportQuestions::kKelvarTh, "out", "out.TH", "save A_B.TH | "},
        {AccelExportQuestions::kTimeAcceleration, "out", "out.dat", "save A_B.dat | "},
        {AccelExportQuestions::kTimeAcceleration, "OUT.DAT", "OUT.DAT", "save A_B.dat | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWritten);
        exportQuestions.asked.clear();
        exportQuestions.exportType = c.nType;
        exportQuestions.saveNames = {tempDir.filePath(QString::fromLatin1(c.szChosen))};
        EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);
        ASSERT_EQ(exportQuestions.asked.size(), 2u);
        EXPECT_EQ(exportQuestions.asked[1].substr(0, std::string(c.szProposed).size()), c.szProposed);
        const QByteArray bytes = readBytes(tempDir.filePath(QString::fromLatin1(c.szWritten)));
        if (c.nType == AccelExportQuestions::kKelvarTh) {
            EXPECT_TRUE(bytes.startsWith("4620 0.0033333\r\n0.5\r\n"));
            EXPECT_EQ(bytes.count("\r\n"), 4621);
        } else {
            EXPECT_TRUE(bytes.startsWith("0\t0.5\r\n0.0033333\t0.5\r\n"));
            EXPECT_EQ(bytes.count("\r\n"), 4620);
        }
    }
}

TEST_F(AccelExportTest, SeveralCurvesGoIntoTheChosenFolderAndReadBack)
{
    CRecord* pFirst = add(makeCurveRecord(CRecord::kAccelerograms, QString::fromUtf8("Запись 1"),
                                          {{0.0f, 1.0f}, {0.02f, -2.0f}, {0.04f, 3.5f}}));
    CRecord* pSecond = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("r2"), {{0.0f, 4.0f}, {0.02f, 5.0f}}));
    select(pFirst);
    select(pSecond);
    exportQuestions.strFolder = tempDir.path();
    EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 2);
    EXPECT_EQ(exportQuestions.asked[1], "folder 5 Запись 1,r2");

    const QString strPath = tempDir.filePath(QString::fromUtf8("Запись 1.TH"));
    EXPECT_EQ(readBytes(strPath), QByteArray("3 0.02\r\n1\r\n-2\r\n3.5\r\n"));
    const ImportResult result = importSingleAccelerationFile(context, strPath);
    ASSERT_NE(result.pRecord, nullptr);
    EXPECT_EQ(curvePoints(*result.pRecord, 0), curvePoints(*pFirst, 0));
}

TEST_F(AccelExportTest, CancelWritesNothing)
{
    CRecord* pRecord = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a"), {{0.0f, 1.0f}, {0.1f, 2.0f}}));
    select(pRecord);
    exportQuestions.exportType = std::nullopt;
    EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 0);
    EXPECT_EQ(exportQuestions.asked, (std::vector<std::string>{"export type"}));
}

// A curve its format cannot hold so that the import reads the file back is not written: the
// export names it and says why, asks for no file name, and no file appears. The curves of the
// boundary rows are written and read back.
TEST_F(AccelExportTest, ACurveItsFormatCannotHoldIsNamedAndNoFileIsWritten)
{
    using Points = std::vector<std::pair<float, float>>;
    struct RefusedExportCase {
        const char* szName;
        int nType;
        Points points;
        const char* szMessage; // empty: written
    };
    const char* const szTh = "The accelerogram \"a\" cannot be exported as a Kelvar TH file: the file gives every sample "
                             "one step, its duration over its number of steps, ";
    const std::string strTimeAcc = "The accelerogram \"a\" cannot be exported as a Time - Acceleration file: ";
    const std::string strTooFew = strTimeAcc + "it has 1 sample(s), and the file needs at least two.";
    const std::string strRepeats =
        strTimeAcc + "the time on line 3, 1000.005 s, is not greater than the time on the line before.";
    const std::string strVaries = strTimeAcc + "its times vary in step by 50.00% (DT = 0.0133333), more than the "
                                               "3.00% the import of accelerograms accepts.";
    const std::string strQuarterStep = strTimeAcc + "its times vary in step by 20.00% (DT = 0.009375), more than "
                                                    "the 3.00% the import of accelerograms accepts.";
    const std::string strStepInf = std::string(szTh) + "and that step, 6e+38 s, lies beyond 3.4E+38 s.";
    const std::string strStepZero = std::string(szTh) + "and that step, 0 s, is not greater than 0.";
    const std::string strStepBack = std::string(szTh) + "and that step, -0.5 s, is not greater than 0.";
    const std::string strTimesFar =
        std::string(szTh) + "1e+38 s, and with it the times of its 7 samples, counted from 0, go beyond 3.4E+38 s.";
    const RefusedExportCase cases[] = {
        {"TH: a first step beyond float, from -3e38 s to 3e38 s", AccelExportQuestions::kKelvarTh,
         {{-3e38f, 1.0f}, {3e38f, 2.0f}}, strStepInf.c_str()},
        {"TH: times from 0 beyond float", AccelExportQuestions::kKelvarTh,
         {{-3e38f, 1.0f}, {-2e38f, 2.0f}, {-1e38f, 3.0f}, {0.0f, 4.0f}, {1e38f, 5.0f}, {2e38f, 6.0f}, {3e38f, 7.0f}},
         strTimesFar.c_str()},
        {"TH: all times one", AccelExportQuestions::kKelvarTh, {{1.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 3.0f}},
         strStepZero.c_str()},
        {"TH: times running backwards", AccelExportQuestions::kKelvarTh, {{1.0f, 1.0f}, {0.5f, 2.0f}, {0.0f, 3.0f}},
         strStepBack.c_str()},
        {"boundary TH: a first time repeated, written with the mean step", AccelExportQuestions::kKelvarTh,
         {{1.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}}, ""},
        {"boundary TH: from -3e38 s to 3e38 s in steps of 1e38 s that fit from 0", AccelExportQuestions::kKelvarTh,
         {{-3e38f, 1.0f}, {-2e38f, 2.0f}, {-1e38f, 3.0f}, {0.0f, 4.0f}}, ""},
        {"TH: no samples", AccelExportQuestions::kKelvarTh, {},
         "The accelerogram \"a\" cannot be exported as a Kelvar TH file: it has no samples."},
        {"boundary TH: one sample", AccelExportQuestions::kKelvarTh, {{0.0f, 2.5f}}, ""},
        {"Time - Acceleration: one sample", AccelExportQuestions::kTimeAcceleration, {{0.0f, 2.5f}}, strTooFew.c_str()},
        {"Time - Acceleration: a time repeated beyond 1000 s", AccelExportQuestions::kTimeAcceleration,
         {{1000.0f, 1.0f}, {1000.005f, 2.0f}, {1000.005f, 3.0f}}, strRepeats.c_str()},
        // Written "0", "0.01", "0.02", "0.04": an even record of 0.0124 s prints them too, yet
        // at a unit no finer than the step that is a sample missing, no rounding.
        {"Time - Acceleration: a gap in 0.01 s steps", AccelExportQuestions::kTimeAcceleration,
         {{0.0f, 1.0f}, {0.01f, 2.0f}, {0.02f, 3.0f}, {0.04f, 4.0f}}, strVaries.c_str()},
        // A zero-value correction's first sample a quarter step in, written "0.0025", "0.01",
        // ...: read as the even record of 0.009375 s that prints them, 0.01 s would come back as
        // 0.011875 s.
        {"Time - Acceleration: 0.01 s steps after a first quarter step", AccelExportQuestions::kTimeAcceleration,
         {{0.0025f, 0.0f}, {0.01f, 1.0f}, {0.02f, 2.0f}, {0.03f, 3.0f}, {0.04f, 4.0f}}, strQuarterStep.c_str()},
        {"boundary Time - Acceleration: 1e-6 s steps at 5 s", AccelExportQuestions::kTimeAcceleration,
         {{5.0f, 1.0f}, {5.000001f, 2.0f}, {5.000002f, 3.0f}}, ""},
        {"boundary Time - Acceleration: 0.005 s steps beyond 1000 s", AccelExportQuestions::kTimeAcceleration,
         {{1000.0f, 1.0f}, {1000.005f, 2.0f}, {1000.01f, 3.0f}}, ""},
        {"boundary Time - Acceleration: 0.0015 s steps at 100 s", AccelExportQuestions::kTimeAcceleration,
         {{100.0f, 1.0f}, {100.0015f, 2.0f}, {100.003f, 3.0f}}, ""},
        {"boundary Time - Acceleration: from -3e38 s to 3e38 s", AccelExportQuestions::kTimeAcceleration,
         {{-3e38f, 1.0f}, {3e38f, 2.0f}}, ""},
        {"boundary Time - Acceleration: 0.005 s steps before 1000 s", AccelExportQuestions::kTimeAcceleration,
         {{999.99f, 1.0f}, {999.995f, 2.0f}}, ""},
    };
    for (const RefusedExportCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        selection.clear();
        exportQuestions.asked.clear();
        exportQuestions.messages.clear();
        exportQuestions.captions.clear();
        select(add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a"), c.points)));
        exportQuestions.exportType = c.nType;
        const QString strChosen = tempDir.filePath(c.nType == AccelExportQuestions::kKelvarTh ? QStringLiteral("out.TH")
                                                                                             : QStringLiteral("out.dat"));
        QFile::remove(strChosen);
        exportQuestions.saveNames = {strChosen};

        const int nWritten = exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString());

        if (*c.szMessage != '\0') {
            EXPECT_EQ(nWritten, 0);
            EXPECT_EQ(exportQuestions.messages, std::vector<std::string>{c.szMessage});
            EXPECT_EQ(exportQuestions.captions, std::vector<std::string>{"Error"});
            EXPECT_EQ(exportQuestions.asked, std::vector<std::string>{"export type"});
            EXPECT_FALSE(QFile::exists(strChosen));
            continue;
        }
        EXPECT_EQ(nWritten, 1);
        EXPECT_TRUE(exportQuestions.messages.empty());
        const ImportResult result = c.nType == AccelExportQuestions::kKelvarTh
                                        ? importSingleAccelerationFile(context, strChosen)
                                        : importTimeAccelerationFile(context, strChosen);
        ASSERT_NE(result.pRecord, nullptr) << console.text();
        EXPECT_EQ(result.pRecord->pNumPoints[0], static_cast<int>(c.points.size()));
    }
}

// A record holding times printed no finer than their step with a line left out or written twice
// is refused by the Time - Acceleration export's check as its import refuses the file: by the
// variation of its steps as the export writes them, or naming the time that is not greater.
// (Before, the check passed a line left out as the even record a hair slower that prints it.)
TEST_F(AccelExportTest, TimesPrintedNoFinerThanTheirStepWithALineLeftOutOrTwiceAreRefused)
{
    const std::string strTimeAcc = "The accelerogram \"a\" cannot be exported as a Time - Acceleration file: ";
    for (const acceltest::CoarsePrintFile& f : acceltest::kCoarsePrintFiles) {
        SCOPED_TRACE(f.szName);
        std::vector<std::pair<float, float>> points;
        for (const float fTime : acceltest::coarsePrintFloats(f))
            points.emplace_back(fTime, static_cast<float>(points.size() % 7) - 3.0f);
        CRecord* pRecord = makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a"), points);

        const std::string strRefusal = timeAccelerationExportRefusal(*pRecord, 0).toStdString();

        deleteRecordChain(pRecord);
        EXPECT_TRUE(strRefusal.starts_with(strTimeAcc + (f.bTwice ? "the time on line " + std::to_string(f.nLine + 2)
                                                                  : std::string("its times vary in step by "))))
            << strRefusal;
    }
}

// A file of 256, 512 or 128 Hz whose times are printed to three decimals (or 60 Hz) is imported
// evenly sampled; its record passes the export's check, which judges the times the export writes
// as the import will, and the file written reads back with the record's times and values.
// (Before, the import refused such files.)
TEST_F(AccelExportTest, ARecordReadFromTimesAnEvenRecordPrintsIsExportedAndReadsBackUnchanged)
{
    for (const acceltest::PrintedRateFile& f : acceltest::kPrintedRateFiles) {
        SCOPED_TRACE(f.szName);
        startCase();
        const QString strPrinted =
            writeFile(QString::fromLatin1(f.szName), acceltest::printedTimesText(1.0 / f.dRate, f.nCount, 3));
        const ImportResult imported = importTimeAccelerationFile(context, strPrinted);
        ASSERT_NE(imported.pRecord, nullptr) << console.text();
        select(imported.pRecord);
        EXPECT_EQ(timeAccelerationExportRefusal(*imported.pRecord, 0), QString());
        const QString strWritten = tempDir.filePath(QStringLiteral("back.dat"));
        exportQuestions.exportType = AccelExportQuestions::kTimeAcceleration;
        exportQuestions.saveNames = {strWritten};

        ASSERT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);

        const ImportResult back = importTimeAccelerationFile(context, strWritten);
        ASSERT_NE(back.pRecord, nullptr) << console.text();
        EXPECT_EQ(back.pRecord->ppX[0], imported.pRecord->ppX[0]);
        EXPECT_EQ(back.pRecord->ppY[0], imported.pRecord->ppY[0]);
    }
}

// The file: a Time - Acceleration file of the times -3e38 s and 3e38 s is read (its
// times are finite floats, its mean step 6e+38 s no float); its TH export is refused, in the
// interface language, and writes nothing, while its Time - Acceleration export reads back.
TEST_F(AccelExportTest, AnImportedRecordWhoseStepIsNoFloatIsRefusedAsTheThFileOnly)
{
    const ImportResult imported =
        importTimeAccelerationFile(context, writeFile(QStringLiteral("wide.dat"), "-3e38 1\n3e38 2\n"));
    ASSERT_NE(imported.pRecord, nullptr) << console.text();
    EXPECT_TRUE(console.contains("DT = 6e+38")) << console.text();
    select(imported.pRecord);
    const QString strTh = tempDir.filePath(QStringLiteral("wide.TH"));
    {
        const testsupport::InterfaceLanguageScope russian(kLanguageRussian);
        exportQuestions.saveNames = {strTh};
        EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 0);
    }
    EXPECT_EQ(exportQuestions.messages,
              std::vector<std::string>{"Акселерограмму \"wide.dat\" нельзя экспортировать в файл Kelvar TH: файл "
                                       "задаёт всем отсчётам один шаг, её длительность, делённую на число шагов, а "
                                       "этот шаг, 6e+38 с, выходит за 3.4E+38 с."});
    EXPECT_FALSE(QFile::exists(strTh));

    exportQuestions.exportType = AccelExportQuestions::kTimeAcceleration;
    const QString strBack = tempDir.filePath(QStringLiteral("back.dat"));
    exportQuestions.saveNames = {strBack};
    EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);
    const ImportResult back = importTimeAccelerationFile(context, strBack);
    ASSERT_NE(back.pRecord, nullptr) << console.text();
    EXPECT_EQ(curvePoints(*back.pRecord, 0), curvePoints(*imported.pRecord, 0));
}

// Of several curves, those the format holds are written into the folder, which lists only
// them; a refused curve's existing file keeps what it holds. With every curve refused no folder
// is asked for.
TEST_F(AccelExportTest, SeveralCurvesWriteThoseTheFormatHoldsAndNameTheOthers)
{
    CRecord* pWide = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("wide"), {{-3e38f, 1.0f}, {3e38f, 2.0f}}));
    CRecord* pFine = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("fine"), {{0.0f, 1.0f}, {0.02f, 2.0f}}));
    select(pWide);
    select(pFine);
    exportQuestions.strFolder = tempDir.path();
    const QString strOld = writeFile(QStringLiteral("wide.TH"), "2 0.01\r\n5\r\n6\r\n");

    EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);

    EXPECT_EQ(exportQuestions.asked, (std::vector<std::string>{"export type", "folder 5 fine"}));
    ASSERT_EQ(exportQuestions.messages.size(), 1u);
    EXPECT_EQ(exportQuestions.messages[0].rfind("The accelerogram \"wide\" cannot be exported as a Kelvar TH file:", 0),
              0u)
        << exportQuestions.messages[0];
    EXPECT_EQ(readBytes(strOld), QByteArray("2 0.01\r\n5\r\n6\r\n"));
    EXPECT_EQ(readBytes(tempDir.filePath(QStringLiteral("fine.TH"))), QByteArray("2 0.02\r\n1\r\n2\r\n"));

    exportQuestions.asked.clear();
    exportQuestions.messages.clear();
    selection.clear();
    select(pWide);
    select(add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("wider"), {{-3e38f, 1.0f}, {3.4e38f, 2.0f}})));
    EXPECT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 0);
    EXPECT_EQ(exportQuestions.asked, std::vector<std::string>{"export type"});
    ASSERT_EQ(exportQuestions.messages.size(), 1u);
    EXPECT_EQ(std::count(exportQuestions.messages[0].begin(), exportQuestions.messages[0].end(), '\n'), 1)
        << "one line for each curve";
}

} // namespace

namespace {

// The even times a reader gives a record of nCount samples of the step from dStart, as the
// Time - Acceleration import reads them from a file that writes each with nDecimals decimals.
QByteArray accelExportEvenFile(double dStart, double dStep, int nCount, int nDecimals)
{
    std::string strText;
    strText.reserve(static_cast<std::size_t>(nCount) * 16);
    for (int i = 0; i < nCount; ++i) {
        numtext::appendFixed(strText, dStart + i * dStep, nDecimals);
        strText += ' ';
        numtext::appendInt(strText, i % 7 - 3);
        strText += '\n';
    }
    return QByteArray::fromStdString(strText);
}

// A record as the program holds one after reading a TH file: times i × step from 0, values
// that need all seven digits of a float.
CRecord* accelExportEvenRecord(const CTremorDoc& doc, double dStep, int nCount)
{
    AccelerogramData data;
    data.values.resize(static_cast<std::size_t>(nCount));
    for (std::size_t i = 0; i < data.values.size(); ++i)
        data.values[i] = static_cast<float>(std::sin(static_cast<double>(i) * 0.37) * 3.2);
    data.times = evenTimes(data.values.size(), dStep);
    return makeAccelerogramRecord(doc, QStringLiteral("long"), QStringLiteral("long"), data);
}

// Long records at ordinary steps, whose times six significant digits no longer keep apart or
// evenly spaced, are written as Time - Acceleration files and read back sample for sample.
TEST_F(AccelExportTest, LongRecordsAreWrittenAsTimeAccelerationFilesAndReadBackWithEverySample)
{
    struct LongTimeAccCase {
        const char* szName;
        double dStep;
        int nCount;
        const char* szAdded;
    };
    const LongTimeAccCase cases[] = {
        {"0.0025 s, 40 002 samples: the shortest whose six-digit times varied beyond 3 %", 0.0025, 40002,
         "Accelerogramms from file: long.dat added from projects. DT = 0.0025, VAR = 0.00"},
        {"0.0025 s, 48 000 samples: 120 s at 400 Hz", 0.0025, 48000,
         "Accelerogramms from file: long.dat added from projects. DT = 0.0025, VAR = 0.00"},
        {"1/300 s, 30 003 samples", 1.0 / 300.0, 30003,
         "Accelerogramms from file: long.dat added from projects. DT = 0.00333333, VAR = 0.00"},
        {"0.005 s, 200 002 samples: 1000 s", 0.005, 200002,
         "Accelerogramms from file: long.dat added from projects. DT = 0.005, VAR = 0.00"},
    };
    exportQuestions.exportType = AccelExportQuestions::kTimeAcceleration;
    for (const LongTimeAccCase& c : cases) {
        SCOPED_TRACE(c.szName);
        startCase();
        const CRecord* pWritten = add(accelExportEvenRecord(doc, c.dStep, c.nCount));
        select(pWritten);
        const QString strPath = tempDir.filePath(QStringLiteral("long.dat"));
        exportQuestions.saveNames = {strPath};

        const int nWritten = exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString());

        EXPECT_EQ(exportQuestions.messages, std::vector<std::string>{});
        if (nWritten != 1) {
            ADD_FAILURE() << "not written";
            continue;
        }
        const ImportResult back = importTimeAccelerationFile(context, strPath);
        ASSERT_NE(back.pRecord, nullptr) << console.text();
        EXPECT_EQ(console.text(), c.szAdded);
        ASSERT_EQ(back.pRecord->pNumPoints[0], c.nCount);
        EXPECT_EQ(back.pRecord->ppX[0], pWritten->ppX[0]);
        EXPECT_EQ(back.pRecord->ppY[0], pWritten->ppY[0]);
    }
}

// The TH header carries the record's step: its duration over its number of steps, in the
// digits that keep that duration, so a record that does not start at 0 comes back with its
// step, not with the difference of its first two single-precision times.
TEST_F(AccelExportTest, TheThHeaderCarriesTheRecordsStepWhereverItStarts)
{
    struct ThStepCase {
        const char* szName;
        // A Time - Acceleration file of these times is read; nDecimals 0: a record of the times
        // i × step from 0 as the program makes them.
        double dStart;
        double dStep;
        int nCount;
        int nDecimals;
        const char* szHeader;
    };
    const ThStepCase cases[] = {
        {"from 100.0000 s at 0.0005 s", 100.0, 0.0005, 20000, 4, "20000 0.0005\r\n"},
        {"from 250 s at 0.001 s", 250.0, 0.001, 5000, 3, "5000 0.001\r\n"},
        {"from 0 at 0.0033333 s", 0.0, 0.0033333, 4620, 0, "4620 0.0033333\r\n"},
        {"from 0 at 1/300 s", 0.0, 1.0 / 300.0, 30003, 0, "30003 0.0033333334\r\n"},
    };
    for (const ThStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        startCase();
        const CRecord* pWritten = nullptr;
        if (c.nDecimals > 0) {
            const QByteArray file = accelExportEvenFile(c.dStart, c.dStep, c.nCount, c.nDecimals);
            const ImportResult read = importTimeAccelerationFile(context, writeFile(QStringLiteral("late.dat"), file));
            ASSERT_NE(read.pRecord, nullptr) << console.text();
            pWritten = read.pRecord;
        } else {
            pWritten = add(accelExportEvenRecord(doc, c.dStep, c.nCount));
        }
        select(pWritten);
        const QString strPath = tempDir.filePath(QStringLiteral("late.TH"));
        exportQuestions.saveNames = {strPath};

        ASSERT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);

        EXPECT_TRUE(exportQuestions.messages.empty());
        const QByteArray bytes = readBytes(strPath);
        EXPECT_EQ(bytes.left(bytes.indexOf('\n') + 1).toStdString(), c.szHeader);
        const ImportResult back = importSingleAccelerationFile(context, strPath);
        ASSERT_NE(back.pRecord, nullptr) << console.text();
        ASSERT_EQ(back.pRecord->pNumPoints[0], c.nCount);
        // The samples as "%g" keeps them.
        EXPECT_TRUE(testsupport::allNear(back.pRecord->ppY[0], pWritten->ppY[0], 5e-6, 1e-9));
        // Counted from 0 the times end where the record's do, within the spacing of floats at
        // its last time.
        const float fLast = pWritten->ppX[0][static_cast<std::size_t>(c.nCount - 1)];
        EXPECT_TRUE(testsupport::isNear(back.pRecord->ppX[0][static_cast<std::size_t>(c.nCount - 1)],
                                        static_cast<double>(fLast) - pWritten->ppX[0][0], 0.0,
                                        static_cast<double>(std::nextafter(fLast, FLT_MAX)) - fLast));
    }
}

// A record read from a file of even times far from 0, where single precision spaces them by up
// to a fifth of their step, is written back even: its Time - Acceleration file reads back with
// every time and value and the file's own step, its TH file and the text dragged to another
// copy carry that step for every sample.
TEST_F(AccelExportTest, LateEvenRecordsAreWrittenBackWithEverySampleAndTheirStep)
{
    constexpr int kLateEvenSamples = 4000;
    struct LateEvenCase {
        const char* szName;
        double dStart;
        double dStep;
        const char* szStep;
    };
    const LateEvenCase cases[] = {
        {"from 600 s at 2 kHz", 600.0, 0.0005, "0.0005"},
        {"from 5000 s at 1 kHz", 5000.0, 0.001, "0.001"},
        {"from 10 000 s at 100 Hz", 10000.0, 0.01, "0.01"},
        {"from 20 000 s at 100 Hz", 20000.0, 0.01, "0.01"},
        {"boundary: from 0 s at 2 kHz", 0.0, 0.0005, "0.0005"},
    };
    for (const LateEvenCase& c : cases) {
        SCOPED_TRACE(c.szName);
        startCase();
        const QByteArray file = accelExportEvenFile(c.dStart, c.dStep, kLateEvenSamples, 7);
        const ImportResult read = importTimeAccelerationFile(context, writeFile(QStringLiteral("late.dat"), file));
        ASSERT_NE(read.pRecord, nullptr) << console.text();
        const CRecord& record = *read.pRecord;
        select(&record);
        const float fDuration = static_cast<float>((kLateEvenSamples - 1) * c.dStep);

        const QString strTimeAcc = tempDir.filePath(QStringLiteral("back.dat"));
        exportQuestions.exportType = AccelExportQuestions::kTimeAcceleration;
        exportQuestions.saveNames = {strTimeAcc};
        ASSERT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);
        console.clear();
        const ImportResult backTimeAcc = importTimeAccelerationFile(context, strTimeAcc);
        ASSERT_NE(backTimeAcc.pRecord, nullptr) << console.text();
        EXPECT_EQ(console.text(), std::string("Accelerogramms from file: back.dat added from projects. DT = ") +
                                      c.szStep + ", VAR = 0.00");
        EXPECT_EQ(backTimeAcc.pRecord->ppX[0], record.ppX[0]);
        EXPECT_EQ(backTimeAcc.pRecord->ppY[0], record.ppY[0]);

        const QString strTh = tempDir.filePath(QStringLiteral("back.TH"));
        exportQuestions.exportType = AccelExportQuestions::kKelvarTh;
        exportQuestions.saveNames = {strTh};
        ASSERT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);
        const QByteArray th = readBytes(strTh);
        EXPECT_EQ(th.left(th.indexOf('\n') + 1).toStdString(), std::string("4000 ") + c.szStep + "\r\n");
        const ImportResult backTh = importSingleAccelerationFile(context, strTh);
        ASSERT_NE(backTh.pRecord, nullptr) << console.text();
        ASSERT_EQ(backTh.pRecord->pNumPoints[0], kLateEvenSamples);
        EXPECT_EQ(backTh.pRecord->ppY[0], record.ppY[0]);
        EXPECT_EQ(backTh.pRecord->ppX[0][kLateEvenSamples - 1], fDuration);

        const std::string strDragged = buildDragText(doc.pFirstRecord, selection);
        EXPECT_NE(strDragged.find(std::string("time_step=\"") + c.szStep + "\" num_points=\"4000\""),
                  std::string::npos);
        const int nBefore = testsupport::recordCount(doc.pFirstRecord);
        ASSERT_TRUE(detail::importDroppedTextIn(context, QString::fromStdString(strDragged), tempDir.path()));
        ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), nBefore + 1);
        const CRecord* pDropped = testsupport::chainRecords(doc.pFirstRecord).back();
        ASSERT_EQ(pDropped->pNumPoints[0], kLateEvenSamples);
        EXPECT_EQ(pDropped->ppX[0][kLateEvenSamples - 1], fDuration);
    }
}

// A TH file holds the samples as the record does: six digits where they keep a float, the
// digits that do where not, so every sample reads back bit for bit.
TEST_F(AccelExportTest, ThSamplesReadBackAsTheRecordHoldsThem)
{
    struct ThSampleCase {
        const char* szName;
        std::vector<float> values;
        // The written file; empty: not compared.
        const char* szFile;
    };
    const ThSampleCase cases[] = {
        {"seven and eight digits", {0.1234567f, -0.4567891f, 123.45679f, 3.3333333f, 9.80665f},
         "5 0.005\r\n0.1234567\r\n-0.4567891\r\n123.45679\r\n3.3333333\r\n9.80665\r\n"},
        {"boundary: six digits keep them", {0.5f, -2.0f, 1e-3f, 1.5e-6f, 0.0f},
         "5 0.005\r\n0.5\r\n-2\r\n0.001\r\n1.5e-06\r\n0\r\n"},
        {"the float range's ends", {FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 7.038531e-26f}, ""},
        {"a sine of 2000 samples", {}, ""},
    };
    for (const ThSampleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        startCase();
        const CRecord* pWritten = add(c.values.empty() ? accelExportEvenRecord(doc, 0.005, 2000)
                                                       : testsupport::accelerogramRecord(QStringLiteral("th"),
                                                                                         c.values, 0.005f));
        select(pWritten);
        const QString strPath = tempDir.filePath(QStringLiteral("samples.TH"));
        QFile::remove(strPath);
        exportQuestions.exportType = AccelExportQuestions::kKelvarTh;
        exportQuestions.saveNames = {strPath};

        ASSERT_EQ(exportAccelerograms(doc.pFirstRecord, selection, exportQuestions, QString()), 1);

        EXPECT_TRUE(exportQuestions.messages.empty());
        if (*c.szFile != '\0') {
            EXPECT_EQ(readBytes(strPath).toStdString(), c.szFile);
        }
        const ImportResult back = importSingleAccelerationFile(context, strPath);
        ASSERT_NE(back.pRecord, nullptr) << console.text();
        ASSERT_EQ(back.pRecord->pNumPoints[0], pWritten->pNumPoints[0]);
        EXPECT_EQ(back.pRecord->ppY[0], pWritten->ppY[0]);
    }
}


// The export of every record the Time - Acceleration import accepts: files of 50 to 2000 Hz
// whose times are printed with "%.3f" to "%.7f" from 0, -5, 123.456 and 10 000 s, evenly
// sampled or with a step that drifts by 1.45 % either way, at the tolerance of 3 % and of 0, and
// the files of 2001 lines that showed the fault. Each file the import accepts passes the
// export's check, is written, and reads back with the times and values the record held.
// (Before, about one in ten was refused by the export: "its times vary in step by 3.05%
// (DT = 0.00194555), more than the 3.00% the import of accelerograms accepts" for 514 Hz printed
// with "%.4f" from 123.456 s, read as written with VAR = 2.80; up to 47 % from 10 000 s; "0.00%
// ... more than the 0.00%" for even files from -5 s and from 0 s at the tolerance of 0.)
TEST_F(AccelExportTest, EveryRecordTheImportAcceptsIsExportedAndReadsBackWithItsTimes)
{
    struct PrintedTimesFile {
        double dRate;
        int nDecimals;
        double dStart;
        double dDrift; // the step's drift over the file, a fraction of the mean step either way
        int nTolerance;
        int nLines;
    };
    std::vector<PrintedTimesFile> files = {
        {514.0, 4, 123.456, 0.0, 3, 2001},
        {541.0, 4, 123.456, 0.0, 3, 2001},
        {60.0, 7, -5.0, 0.0, 0, 2001},
    };
    const double rates[] = {50.0, 60.0, 100.0, 128.0, 200.0, 256.0, 300.0, 500.0, 512.0, 514.0, 541.0, 1000.0, 1024.0, 2000.0};
    const double starts[] = {0.0, -5.0, 123.456, 1e4};
    for (const int nTolerance : {3, 0})
        for (const double dRate : rates)
            for (int nDecimals = 3; nDecimals <= 7; ++nDecimals)
                for (const double dStart : starts)
                    for (const double dDrift : {0.0, 0.0145})
                        if (nTolerance > 0 || dDrift == 0.0)
                            files.push_back({dRate, nDecimals, dStart, dDrift, nTolerance, 601});
    int nAccepted = 0;
    int nAcceptedAtZero = 0;
    for (const PrintedTimesFile& f : files) {
        CSettings::instance().setImportAccelThreshold(f.nTolerance);
        std::string strText;
        for (int i = 0; i < f.nLines; ++i) {
            const double dTime = f.dStart + (i + f.dDrift * i * (i - (f.nLines - 1.0)) / (f.nLines - 1.0)) / f.dRate;
            char szLine[96];
            std::snprintf(szLine, sizeof szLine, "%.*f\t%.6e\n", f.nDecimals, dTime, 3.2 * std::sin(0.013 * i));
            strText += szLine;
        }
        startCase();
        const ImportResult imported =
            importTimeAccelerationFile(context, writeFile(QStringLiteral("sweep.dat"), QByteArray::fromStdString(strText)));
        if (imported.pRecord == nullptr)
            continue;
        SCOPED_TRACE(testing::Message() << f.nLines << " lines of " << f.dRate << " Hz, %." << f.nDecimals << "f from "
                                        << f.dStart << " s, drift " << f.dDrift << ", tolerance " << f.nTolerance);
        ++nAccepted;
        nAcceptedAtZero += f.nTolerance == 0 ? 1 : 0;

        const QString strRefusal = timeAccelerationExportRefusal(*imported.pRecord, 0);
        const QString strWritten = timeAccelerationCurveText(*imported.pRecord, 0);

        EXPECT_EQ(strRefusal.toStdString(), "");
        const ImportResult back =
            importTimeAccelerationFile(context, writeFile(QStringLiteral("back.dat"), strWritten.toLatin1()));
        if (back.pRecord == nullptr) {
            ADD_FAILURE() << "the file written is refused: " << console.text();
            continue;
        }
        EXPECT_EQ(back.pRecord->ppX[0], imported.pRecord->ppX[0]);
        EXPECT_EQ(back.pRecord->ppY[0], imported.pRecord->ppY[0]);
    }
    EXPECT_GT(nAccepted, 400);
    EXPECT_GT(nAcceptedAtZero, 100);
}

} // namespace
