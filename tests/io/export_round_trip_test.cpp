// Every file the program writes from a record, read back through the program's own reader of
// that format: the record that comes back has the kind, the point count, the points and, where
// the format holds them, the damping, the quantity and the name of the record written, within
// the precision of the format's numbers.
//
// Not in the table:
// - SOLVIA (.TRP-POS): written for the finite-element program only; no reader of this program
//   reads it.
// - The VM export of an accelerogram curve: the VM export writes every selected curve as a
//   spectrum (Kelvar's layout), so an accelerogram does not come back as one. Dragged
//   accelerograms (the drag text) do, and are in the table.
// - A Time - Acceleration file of one point: its reader needs two samples for the step check
//   and refuses it with a message.
// Multicolumn RS and raw files are read but never written.
#include "io/curve_text_export.h"
#include "io/dat_spectrum_format.h"
#include "io/korund_rs_format.h"
#include "io/report_table_index.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "io/varnik_rs_format.h"
#include "io/vm_export.h"
#include "io/vm_format.h"
#include "io/vm_import.h"

#include "accel_import_test_support.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <QFile>

#include <cfloat>

#include <string>
#include <utility>
#include <vector>

namespace {

using ExportRoundTripPoints = std::vector<std::pair<float, float>>;

// How often the text holds the part.
std::size_t roundTripCount(const std::string& strText, const std::string& strPart)
{
    std::size_t nCount = 0;
    for (std::size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
        ++nCount;
    return nCount;
}

enum class RoundTripWriter {
    Dat,
    VarnikRs,
    KorundRs,
    Th,
    TimeAcceleration,
    VmFile,
    DragText,
    ReportSpectra,
    ReportTimeSeries,
};

enum class RoundTripReader { Dat, VarnikRs, KorundRs, SingleAcceleration, TimeAcceleration, Vm };

// A spectrum whose ordinates need all six significant digits "%g" keeps.
const ExportRoundTripPoints kRoundTripSpectrum = {
    {0.5f, 0.1234567f}, {1.25f, 0.45f}, {3.333333f, 1.234567f}, {12.5f, 0.9876543f}, {33.0f, 0.3f}};
// An accelerogram of the step 0.005 s.
const ExportRoundTripPoints kRoundTripAccelerogram = {{0.0f, 0.1f},    {0.005f, -0.4567891f}, {0.01f, 0.3333333f},
                                                      {0.015f, 0.0f},  {0.02f, 1e-3f},        {0.025f, -0.2f}};

struct ExportRoundTripCase {
    const char* szFormat;
    int nKind;
    ExportRoundTripPoints points;
    float fDamping;
    int nQuantity;
    RoundTripWriter writer;
    RoundTripReader reader;
    // What the format holds besides the points.
    bool bKeepsDamping;
    bool bKeepsQuantity;
    bool bKeepsName;
};

class ExportRoundTripTest : public acceltest::AccelImportTest {
protected:
    void TearDown() override
    {
        deleteRecordChain(source.pFirstRecord);
        source.pFirstRecord = nullptr;
        AccelImportTest::TearDown();
    }

    // The record of the case, the only record of the source document.
    CRecord& writtenRecord(const ExportRoundTripCase& c)
    {
        deleteRecordChain(source.pFirstRecord);
        source.pFirstRecord = nullptr;
        CRecord* pRecord = testsupport::makeCurveRecord(c.nKind, QStringLiteral("written"), c.points);
        pRecord->pDamping[0] = c.fDamping;
        pRecord->pQuantity[0] = c.nQuantity;
        testsupport::appendRecord(source, pRecord);
        return *pRecord;
    }

    // Writes the record's first curve as the writer's own export writes it; the file's path.
    QString writeExport(RoundTripWriter writer, const CRecord& record)
    {
        const QString strPath = filePath(QStringLiteral("written.txt"));
        const CurveSelection selection{SelectedCurve{CurveRef{record.nId, 0}, std::nullopt}};
        ReportTableCurve curve;
        for (int i = 0; i < record.pNumPoints[0]; ++i) {
            curve.vecX.push_back(record.ppX[0][static_cast<std::size_t>(i)]);
            curve.vecY.push_back(record.ppY[0][static_cast<std::size_t>(i)]);
        }
        QByteArray bytes;
        switch (writer) {
        case RoundTripWriter::Dat: return writtenText(strPath, datCurveText(record, 0));
        case RoundTripWriter::VarnikRs: return writtenText(strPath, varnikCurveText(record, 0));
        case RoundTripWriter::KorundRs: return writtenText(strPath, korundCurveText(record, 0));
        case RoundTripWriter::Th: return writtenText(strPath, thCurveText(record, 0));
        case RoundTripWriter::TimeAcceleration: return writtenText(strPath, timeAccelerationCurveText(record, 0));
        case RoundTripWriter::VmFile: {
            QString strDefaultName;
            bytes = QByteArray::fromStdString(vmFileBytes(vmExportText(source.pFirstRecord, selection, strDefaultName)));
            break;
        }
        case RoundTripWriter::DragText:
            bytes = QByteArray::fromStdString(vmFileBytes(buildDragText(source.pFirstRecord, selection)));
            break;
        case RoundTripWriter::ReportSpectra:
            bytes = reportTextBytes(reportDataFileText(ReportTableMode::Spectra, curve));
            break;
        case RoundTripWriter::ReportTimeSeries:
            bytes = reportTextBytes(reportDataFileText(ReportTableMode::TimeSeries, curve));
            break;
        }
        return writeFile(QStringLiteral("written.txt"), bytes);
    }

    // The first record the reader added to the document; null when it added none.
    const CRecord* readBack(RoundTripReader reader, const QString& strPath)
    {
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        switch (reader) {
        case RoundTripReader::Dat: (void)importDatSpectrum(context, strPath, true, 0.0, 0, false); break;
        case RoundTripReader::VarnikRs: (void)importVarnikRs(context, strPath, true, false); break;
        case RoundTripReader::KorundRs:
            questions.commentLines = {0};
            (void)importKorundRs(context, strPath, true, false);
            break;
        case RoundTripReader::SingleAcceleration: (void)importSingleAccelerationFile(context, strPath); break;
        case RoundTripReader::TimeAcceleration: (void)importTimeAccelerationFile(context, strPath); break;
        case RoundTripReader::Vm: (void)importVmSpectra(context, strPath, true); break;
        }
        return doc.pFirstRecord;
    }

    CTremorDoc source;

private:
    static QString writtenText(const QString& strPath, const QString& strText)
    {
        EXPECT_TRUE(writeAnsiTextFile(strPath, strText));
        return strPath;
    }
};

TEST_F(ExportRoundTripTest, EveryWrittenFormatReadsBackToTheRecordWritten)
{
    const ExportRoundTripPoints onePoint = {{0.0f, 2.5f}};
    const ExportRoundTripCase cases[] = {
        {"DAT", CRecord::kSpectra, kRoundTripSpectrum, 5.0f, 0, RoundTripWriter::Dat, RoundTripReader::Dat, false,
         false, false},
        {"VARNIK RS", CRecord::kSpectra, kRoundTripSpectrum, 5.0f, 0, RoundTripWriter::VarnikRs,
         RoundTripReader::VarnikRs, true, false, false},
        // The export's layout of one spectrum holds its damping but no quantity.
        {"Korund RS", CRecord::kSpectra, kRoundTripSpectrum, 5.0f, 0, RoundTripWriter::KorundRs,
         RoundTripReader::KorundRs, true, false, false},
        {"Korund RS of a displacement spectrum at 2 %", CRecord::kSpectra, kRoundTripSpectrum, 2.0f, 2,
         RoundTripWriter::KorundRs, RoundTripReader::KorundRs, true, false, false},
        {"Kelvar TH", CRecord::kAccelerograms, kRoundTripAccelerogram, 0.0f, 0, RoundTripWriter::Th,
         RoundTripReader::SingleAcceleration, false, false, false},
        {"Kelvar TH of one point", CRecord::kAccelerograms, onePoint, 0.0f, 0, RoundTripWriter::Th,
         RoundTripReader::SingleAcceleration, false, false, false},
        {"Time - Acceleration", CRecord::kAccelerograms, kRoundTripAccelerogram, 0.0f, 0,
         RoundTripWriter::TimeAcceleration, RoundTripReader::TimeAcceleration, false, false, false},
        {"VM file", CRecord::kSpectra, kRoundTripSpectrum, 5.0f, 0, RoundTripWriter::VmFile, RoundTripReader::Vm,
         true, false, true},
        {"dragged spectrum", CRecord::kSpectra, kRoundTripSpectrum, 7.3f, 0, RoundTripWriter::DragText,
         RoundTripReader::Vm, true, false, true},
        {"dragged accelerogram", CRecord::kAccelerograms, kRoundTripAccelerogram, 0.0f, 0, RoundTripWriter::DragText,
         RoundTripReader::Vm, false, false, true},
        {"report data file of a spectrum", CRecord::kSpectra, kRoundTripSpectrum, 5.0f, 0,
         RoundTripWriter::ReportSpectra, RoundTripReader::Dat, false, false, false},
        {"report data file of a time series", CRecord::kAccelerograms, kRoundTripAccelerogram, 0.0f, 0,
         RoundTripWriter::ReportTimeSeries, RoundTripReader::SingleAcceleration, false, false, false},
    };
    for (const ExportRoundTripCase& c : cases) {
        SCOPED_TRACE(c.szFormat);
        const CRecord& written = writtenRecord(c);
        const CRecord* pRead = readBack(c.reader, writeExport(c.writer, written));

        ASSERT_NE(pRead, nullptr) << console.text();
        EXPECT_EQ(pRead->pNext, nullptr);
        EXPECT_EQ(pRead->nKind, c.nKind);
        ASSERT_EQ(pRead->nCurveCount, 1);
        ASSERT_EQ(pRead->pNumPoints[0], static_cast<int>(c.points.size()));
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            SCOPED_TRACE(i);
            // "%g" keeps six significant digits; times of an even step come back as i × step.
            EXPECT_TRUE(testsupport::isNear(pRead->ppX[0][i], c.points[i].first, 5e-6, 1e-9));
            EXPECT_TRUE(testsupport::isNear(pRead->ppY[0][i], c.points[i].second, 5e-6, 1e-9));
        }
        if (c.bKeepsDamping) {
            EXPECT_TRUE(testsupport::isNear(pRead->pDamping[0], c.fDamping, 1e-5));
        }
        if (c.bKeepsQuantity) {
            EXPECT_EQ(pRead->pQuantity[0], c.nQuantity);
        }
        if (c.bKeepsName) {
            EXPECT_EQ(pRead->curveName(0), written.curveName(0));
        }
        EXPECT_FALSE(console.contains("ERROR")) << console.text();
        EXPECT_FALSE(console.contains("NOTE")) << console.text();
        // The file is the program's own: nothing of it goes unread. The one warning is that of
        // the formats without a damping.
        EXPECT_EQ(roundTripCount(console.text(), "WARNING"),
                  roundTripCount(console.text(), "WARNING: Damping is not defined for spectra."))
            << console.text();
        console.clear();
    }
}

// 600 samples of an even record of dStep s, the times rounded to three decimals as a file
// prints them, from sample 300 on dShift s later.
ExportRoundTripPoints roundedTimes(double dStep, double dShift)
{
    ExportRoundTripPoints points;
    for (int i = 0; i < 600; ++i) {
        const double dTime = i * dStep + (i >= 300 ? dShift : 0.0);
        points.emplace_back(QByteArray::number(dTime, 'f', 3).toFloat(), static_cast<float>(i % 5));
    }
    return points;
}

// Whatever accelerogram the document holds, each accelerogram export either refuses it, saying
// why, or writes a file that its import reads back with every point, a Time - Acceleration file
// with every time as the record holds it: never a file the program refuses, and no refusal of a
// file it would read.
TEST_F(ExportRoundTripTest, EveryAccelerogramExportRefusesOrReadsBack)
{
    struct ExtremeAccelerogram {
        const char* szName;
        ExportRoundTripPoints points;
    };
    constexpr float kTiny = FLT_TRUE_MIN;
    const ExtremeAccelerogram records[] = {
        {"0.005 s steps", kRoundTripAccelerogram},
        {"one sample", {{0.0f, 2.5f}}},
        {"from -3e38 s to 3e38 s", {{-3e38f, 1.0f}, {3e38f, 2.0f}}},
        {"1e38 s steps from -3e38 s to 3e38 s", {{-3e38f, 1.0f}, {-2e38f, 2.0f}, {-1e38f, 3.0f}, {0.0f, 4.0f},
                                                  {1e38f, 5.0f}, {2e38f, 6.0f}, {3e38f, 7.0f}}},
        {"from 0 to the largest float", {{0.0f, 1.0f}, {FLT_MAX, 2.0f}}},
        {"subnormal steps", {{0.0f, 1.0f}, {kTiny, 2.0f}, {2 * kTiny, 3.0f}}},
        {"times repeated as 1e-45 s steps once gave them", {{0.0f, 1.0f}, {kTiny, 2.0f}, {kTiny, 3.0f},
                                                             {2 * kTiny, 4.0f}, {3 * kTiny, 5.0f}}},
        {"1e-6 s steps at 5 s", {{5.0f, 1.0f}, {5.000001f, 2.0f}, {5.000002f, 3.0f}}},
        {"0.005 s steps beyond 1000 s", {{1000.0f, 1.0f}, {1000.005f, 2.0f}, {1000.01f, 3.0f}}},
        {"0.0015 s steps at 100 s", {{100.0f, 1.0f}, {100.0015f, 2.0f}, {100.003f, 3.0f}}},
        {"times running backwards", {{1.0f, 1.0f}, {0.5f, 2.0f}, {0.0f, 3.0f}}},
        {"values at the ends of the float range", {{0.0f, FLT_MAX}, {0.01f, -FLT_MAX}, {0.02f, kTiny}}},
        // Times as a file printed to three decimals gives them: the export's check reads them as
        // the import does, whole where an even record explains them, else by their variation.
        {"256 Hz times rounded to three decimals", roundedTimes(1.0 / 256.0, 0.0)},
        {"60 Hz times rounded to three decimals", roundedTimes(1.0 / 60.0, 0.0)},
        {"a sample missing at 256 Hz, rounded to three decimals", roundedTimes(1.0 / 256.0, 1.0 / 256.0)},
        {"a step 20 % long at 100 Hz, rounded to three decimals", roundedTimes(0.01, 0.002)},
        {"a step 10 % long at 50 Hz, rounded to three decimals", roundedTimes(0.02, 0.002)},
        // A zero-value correction's first sample a quarter step in, then 0.01 s steps: as
        // written ("0.0025", "0.01", ...) an even record of 0.009375 s prints them too, which
        // would read 0.01 s back as 0.011875 s.
        {"0.01 s steps after a first quarter step",
         {{0.0025f, 0.0f}, {0.01f, 1.0f}, {0.02f, 2.0f}, {0.03f, 3.0f}, {0.04f, 4.0f}}},
    };
    struct AccelerogramExport {
        int nKind;
        RoundTripWriter writer;
        RoundTripReader reader;
    };
    const AccelerogramExport exports[] = {
        {kExportTh, RoundTripWriter::Th, RoundTripReader::SingleAcceleration},
        {kExportTimeAcceleration, RoundTripWriter::TimeAcceleration, RoundTripReader::TimeAcceleration},
    };
    for (const AccelerogramExport& e : exports) {
        for (const ExtremeAccelerogram& r : records) {
            SCOPED_TRACE(std::string(exportKindInfo(e.nKind).szExtension) + " " + r.szName);
            const ExportRoundTripCase c{r.szName, CRecord::kAccelerograms, r.points, 0.0f, 0, e.writer, e.reader,
                                        false, false, false};
            const CRecord& written = writtenRecord(c);
            ASSERT_NE(exportKindInfo(e.nKind).fnRefusal, nullptr);
            const QString strRefusal = exportKindInfo(e.nKind).fnRefusal(written, 0);
            const CRecord* pRead = readBack(e.reader, writeExport(e.writer, written));

            EXPECT_EQ(strRefusal.isEmpty(), pRead != nullptr) << strRefusal.toStdString() << console.text();
            if (pRead != nullptr) {
                EXPECT_EQ(pRead->pNumPoints[0], static_cast<int>(r.points.size()));
                for (std::size_t i = 0; i < r.points.size(); ++i)
                    EXPECT_TRUE(testsupport::isNear(pRead->ppY[0][i], r.points[i].second, 5e-6, 1e-9)) << i;
                // A file of times reads back with the record's times (the TH file holds a step).
                if (e.reader == RoundTripReader::TimeAcceleration) {
                    for (std::size_t i = 0; i < r.points.size(); ++i)
                        EXPECT_EQ(pRead->ppX[0][i], r.points[i].first) << i;
                }
            }
            console.clear();
        }
    }
}

} // namespace
