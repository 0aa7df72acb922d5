// A small file of every format the imports read, written by the program's own writer where it
// has one, damaged in every way one byte can damage it: cut at every length, and each byte
// replaced by a letter and by a blank. Each damaged file goes through the import command's own
// path. The read passes when it gives back the records of the sound file (their kinds, curves
// and point counts) or when it says what it could not read: a WARNING, ERROR or NOTE line (the
// notes of a header whose counts the data do not match), or a message box, that the sound file
// does not give. A file cut between two lines is a sound file of fewer lines, which no reader
// can tell: a cut inside a line is judged against the file cut at the end of that line.
#include "commands/accel_import_flow.h"
#include "commands/spectrum_import_flow.h"
#include "io/curve_text_export.h"
#include "io/dat_spectrum_format.h"
#include "io/import_context.h"
#include "io/import_questions.h"
#include "io/korund_rs_format.h"
#include "io/single_acceleration_format.h"
#include "io/single_column_history.h"
#include "io/time_acceleration_format.h"
#include "io/varnik_rs_format.h"
#include "io/vm_export.h"
#include "io/vm_format.h"
#include "io/vm_import.h"

#include "document_command_test_support.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace cmdtest;

namespace {

enum class SweepPath { Spectrum, Accelerogram, Vm };

struct SweepFormat {
    const char* szName;
    SweepPath path;
    // The spectrum or accelerogram file type the user picks; unused for VM files.
    int nFileType;
    QByteArray bytes;
};

// What a read gave: per record its kind and the point count of each curve.
using SweepShape = std::vector<std::vector<int>>;

// The bytes of a writer's text as the export writes them: ANSI, carriage return and line feed.
QByteArray sweepExportBytes(const QString& strText)
{
    QByteArray bytes = wideToAnsi(strText);
    bytes.replace("\n", "\r\n");
    return bytes;
}

std::unique_ptr<CRecord> sweepSpectrum()
{
    std::unique_ptr<CRecord> pRecord(
        testsupport::makeRecord(CRecord::kSpectra, {{{0.5f, 1.0f, 10.0f, 100.0f}, {1.25f, 2.5f, 0.75f, 0.001f}}}));
    pRecord->pDamping[0] = 5.0f;
    return pRecord;
}

std::unique_ptr<CRecord> sweepAccelerogram()
{
    return std::unique_ptr<CRecord>(
        testsupport::accelerogramRecord(QStringLiteral("acc"), {0.1f, -0.25f, 0.3f, 0.05f, -1.5f}, 0.01f));
}

std::vector<SweepFormat> sweepFormats()
{
    const std::unique_ptr<CRecord> pSpectrum = sweepSpectrum();
    const std::unique_ptr<CRecord> pAccel = sweepAccelerogram();
    pSpectrum->pNext = pAccel.get();
    const CurveSelection spectrumOnly{SelectedCurve{CurveRef{pSpectrum->nId, 0}, std::nullopt}};
    const CurveSelection both{SelectedCurve{CurveRef{pSpectrum->nId, 0}, std::nullopt},
                              SelectedCurve{CurveRef{pAccel->nId, 0}, std::nullopt}};
    QString strDefaultName;
    std::vector<SweepFormat> formats = {
        {"Normal DAT", SweepPath::Spectrum, ImportQuestions::kNormalDat, sweepExportBytes(datCurveText(*pSpectrum, 0))},
        {"Multicolumn RS", SweepPath::Spectrum, ImportQuestions::kMulticolumnRs,
         "Freq. D=2% D=5%\r\n0.5 0.1 0.2\r\n1 0.3 0.4\r\n10 0.5 0.6\r\n33 0.2 0.2\r\n"},
        {"VARNIK RS", SweepPath::Spectrum, ImportQuestions::kVarnikRs, sweepExportBytes(varnikCurveText(*pSpectrum, 0))},
        {"Korund RS", SweepPath::Spectrum, ImportQuestions::kKorundRs, sweepExportBytes(korundCurveText(*pSpectrum, 0))},
        {"Korund RS of two dampings", SweepPath::Spectrum, ImportQuestions::kKorundRs,
         "4 2 0\r\n0.02 0.05\r\n0.5 0.1 0.2\r\n1 0.3 0.4\r\n10 0.5 0.6\r\n33 0.2 0.2\r\n"},
        {"Single Acceleration", SweepPath::Accelerogram, AccelImportQuestions::kSingleAcceleration,
         sweepExportBytes(thCurveText(*pAccel, 0))},
        {"Time - Acceleration", SweepPath::Accelerogram, AccelImportQuestions::kTimeAcceleration,
         sweepExportBytes(timeAccelerationCurveText(*pAccel, 0))},
        {"Raw format", SweepPath::Accelerogram, AccelImportQuestions::kRawFormat,
         "0.1\r\n-0.25\r\n0.3\r\n0.05\r\n-1.5\r\n"},
        {"VM export", SweepPath::Vm, 0,
         QByteArray::fromStdString(vmFileBytes(vmExportText(pSpectrum.get(), spectrumOnly, strDefaultName)))},
        {"VM drag text", SweepPath::Vm, 0, QByteArray::fromStdString(buildDragText(pSpectrum.get(), both))},
    };
    pSpectrum->pNext = nullptr;
    return formats;
}

class ImportDamageSweepTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        // Every question gets its plain answer: No to the ZPA question, 0 comment lines.
        questions.unscriptedCoincidentMode = 1;
    }

    // Imports the bytes as the format through its command's path into an empty document and
    // gives the records it added; strReports receives the reports of the read.
    SweepShape importBytes(const SweepFormat& format, const QByteArray& bytes, std::vector<std::string>& reports)
    {
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        CCoincidentFrequencyMethod::instance().reset();
        console.clear();
        questions.messages.clear();
        const QString strPath = writeFile(QStringLiteral("damaged.txt"), bytes);
        ImportContext context{doc, questions, singleColumnHistoryReader(questions)};
        switch (format.path) {
        case SweepPath::Spectrum:
            questions.spectrumFileType = format.nFileType;
            (void)importSpectrumFiles(context, {strPath}, false);
            break;
        case SweepPath::Accelerogram:
            questions.accelFileType = format.nFileType;
            (void)importAccelerogramFiles(doc, questions, {strPath}, false);
            break;
        case SweepPath::Vm:
            (void)importSpectraVmCommand(context, strPath, false);
            break;
        }
        reports = questions.messages;
        std::istringstream lines(console.text());
        for (std::string strLine; std::getline(lines, strLine);)
            if (strLine.find("WARNING") != std::string::npos || strLine.find("ERROR") != std::string::npos ||
                strLine.find("NOTE") != std::string::npos)
                reports.push_back(strLine);
        std::sort(reports.begin(), reports.end());
        SweepShape shape;
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
            std::vector<int> record{p->nKind};
            record.insert(record.end(), p->pNumPoints.begin(), p->pNumPoints.end());
            shape.push_back(record);
        }
        return shape;
    }
};

// Where the line of byte n ends: the length of the file cut right after its line feed (the
// whole file for its last line). A file cut to n bytes is judged against the file cut at the
// end of the line of its last byte.
qsizetype sweepLineEnd(const QByteArray& bytes, qsizetype n)
{
    const qsizetype nFeed = bytes.indexOf('\n', n);
    return nFeed < 0 ? bytes.size() : nFeed + 1;
}

TEST_F(ImportDamageSweepTest, EveryDamageGivesTheSameRecordsOrIsReported)
{
    for (const SweepFormat& format : sweepFormats()) {
        SCOPED_TRACE(format.szName);
        std::vector<std::string> soundReports;
        const SweepShape sound = importBytes(format, format.bytes, soundReports);
        ASSERT_FALSE(sound.empty());
        ASSERT_TRUE(std::none_of(soundReports.begin(), soundReports.end(), [](const std::string& s) {
            return s.find("ERROR") != std::string::npos;
        }));

        struct Damage {
            std::string strWhat;
            QByteArray bytes;
            // The file whose records the damaged one must give, unless it reports.
            QByteArray reference;
        };
        std::vector<Damage> damages;
        for (qsizetype n = 0; n < format.bytes.size(); ++n) {
            damages.push_back({"cut to " + std::to_string(n) + " bytes", format.bytes.left(n),
                               format.bytes.left(n == 0 ? 0 : sweepLineEnd(format.bytes, n - 1))});
            const char cOld = format.bytes[n];
            QByteArray letter = format.bytes;
            letter[n] = cOld == 'x' ? 'y' : 'x';
            damages.push_back({"letter at " + std::to_string(n), letter, format.bytes});
            if (cOld != ' ') {
                QByteArray blank = format.bytes;
                blank[n] = ' ';
                damages.push_back({"blank at " + std::to_string(n), blank, format.bytes});
            }
        }
        // The reads of the sound file and of its cuts at line ends, by length.
        std::map<qsizetype, std::pair<SweepShape, std::vector<std::string>>> references;
        references[format.bytes.size()] = {sound, soundReports};
        for (const Damage& damage : damages) {
            auto found = references.find(damage.reference.size());
            if (found == references.end()) {
                std::vector<std::string> cutReports;
                const SweepShape cut = importBytes(format, damage.reference, cutReports);
                found = references.emplace(damage.reference.size(), std::make_pair(cut, cutReports)).first;
            }
            const SweepShape& reference = found->second.first;
            const std::vector<std::string>& referenceReports = found->second.second;
            std::vector<std::string> reports;
            const SweepShape shape = importBytes(format, damage.bytes, reports);
            if (shape == reference || reports != referenceReports)
                continue;
            ADD_FAILURE() << damage.strWhat << " changed the records without a report:\n"
                          << damage.bytes.toStdString();
        }
    }
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
}

} // namespace
