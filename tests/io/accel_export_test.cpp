#include "io/accel_export.h"

#include "accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "io/single_acceleration_format.h"
#include "support/scripted_export_questions.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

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

} // namespace
