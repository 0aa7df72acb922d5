#include "io/accel_export.h"

#include "accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "support/scripted_export_questions.h"
#include "support/test_files.h"
#include "support/language_scope.h"
#include "support/test_records.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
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
                             "the step between the first two, ";
    const std::string strTimeAcc = "The accelerogram \"a\" cannot be exported as a Time - Acceleration file: ";
    const std::string strTooFew = strTimeAcc + "it has 1 sample(s), and the file needs at least two.";
    const std::string strFiveRepeats =
        strTimeAcc + "written with six significant digits, the time on line 2, 5 s, is not greater than the time on "
                     "the line before.";
    const std::string strLateRepeats =
        strTimeAcc + "written with six significant digits, the time on line 3, 1000.01 s, is not greater than the "
                     "time on the line before.";
    const std::string strVaries = strTimeAcc + "written with six significant digits, its times vary in step by 33.33% "
                                               "(DT = 0.00149918), more than the 3.00% the import of accelerograms "
                                               "accepts.";
    const std::string strStepInf = std::string(szTh) + "and that step, 6e+38 s, lies beyond 3.4E+38 s.";
    const std::string strStepZero = std::string(szTh) + "and that step, 0 s, is not greater than 0.";
    const std::string strTimesFar =
        std::string(szTh) + "1e+38 s, and with it the times of its 7 samples, counted from 0, go beyond 3.4E+38 s.";
    const RefusedExportCase cases[] = {
        {"TH: a first step beyond float, from -3e38 s to 3e38 s", AccelExportQuestions::kKelvarTh,
         {{-3e38f, 1.0f}, {3e38f, 2.0f}}, strStepInf.c_str()},
        {"TH: times from 0 beyond float", AccelExportQuestions::kKelvarTh,
         {{-3e38f, 1.0f}, {-2e38f, 2.0f}, {-1e38f, 3.0f}, {0.0f, 4.0f}, {1e38f, 5.0f}, {2e38f, 6.0f}, {3e38f, 7.0f}},
         strTimesFar.c_str()},
        {"TH: a first time repeated", AccelExportQuestions::kKelvarTh, {{1.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}},
         strStepZero.c_str()},
        {"boundary TH: from -3e38 s to 3e38 s in steps of 1e38 s that fit from 0", AccelExportQuestions::kKelvarTh,
         {{-3e38f, 1.0f}, {-2e38f, 2.0f}, {-1e38f, 3.0f}, {0.0f, 4.0f}}, ""},
        {"TH: no samples", AccelExportQuestions::kKelvarTh, {},
         "The accelerogram \"a\" cannot be exported as a Kelvar TH file: it has no samples."},
        {"boundary TH: one sample", AccelExportQuestions::kKelvarTh, {{0.0f, 2.5f}}, ""},
        {"Time - Acceleration: one sample", AccelExportQuestions::kTimeAcceleration, {{0.0f, 2.5f}}, strTooFew.c_str()},
        {"Time - Acceleration: 1e-6 s steps at 5 s", AccelExportQuestions::kTimeAcceleration,
         {{5.0f, 1.0f}, {5.000001f, 2.0f}, {5.000002f, 3.0f}}, strFiveRepeats.c_str()},
        {"Time - Acceleration: 0.005 s steps beyond 1000 s", AccelExportQuestions::kTimeAcceleration,
         {{1000.0f, 1.0f}, {1000.005f, 2.0f}, {1000.01f, 3.0f}}, strLateRepeats.c_str()},
        {"Time - Acceleration: 0.0015 s steps at 100 s", AccelExportQuestions::kTimeAcceleration,
         {{100.0f, 1.0f}, {100.0015f, 2.0f}, {100.003f, 3.0f}}, strVaries.c_str()},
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
                                       "задаёт всем отсчётам шаг между первыми двумя, а этот шаг, 6e+38 с, выходит за "
                                       "3.4E+38 с."});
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
