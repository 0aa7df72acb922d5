// Imported values are held in the base unit as floats: a file whose values, brought from the unit
// the user names into m/s², leave the float range is refused with a message naming the file, on
// every way values come in (the file imports, the clipboard, a dropped text, a link read again,
// the spectra computed straight from an accelerogram file), and no record ever holds a value that
// is not finite. No line calls such a file or its records added; a file taken is still announced.
#include "commands/accel_import_flow.h"
#include "commands/spectrum_from_accelerogram_commands.h"
#include "commands/spectrum_import_flow.h"
#include "io/clipboard_paste.h"
#include "io/dropped_text_import.h"
#include "io/import_context.h"
#include "io/single_column_history.h"
#include "io/vm_import.h"
#include "document_command_test_support.h"
#include "ops/ops_test_support.h"
#include "support/number_compare.h"
#include "support/unit_tables_scope.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The acceleration unit g of UnitTablesScope and its factor.
constexpr int kOverflowUnitG = 2;
constexpr double kOverflowGFactor = 0.10193679918450561;

enum class OverflowSource {
    DatSpectrum,
    MulticolumnRs,
    VarnikRs,
    KorundRs,
    TimeAcceleration,
    SingleAcceleration,
    VmSpectraFile,
    VmAccelerogramFile,
    ClipboardText,
    // Pasted on a page without records: the record is the page's first.
    ClipboardTextOnEmptyPage,
    DroppedText,
    DatLinkReload,
    TimeAccelerationLinkReload,
    // "Generate Spectrum from Accelerogram" on a Time - Acceleration file: its accelerogram and
    // its spectra.
    SpectraFromAccelerogramFile,
};

struct UnitOverflowCase {
    const char* szName;
    OverflowSource source;
    // The file's text (a link's file: the text it holds at the reload).
    const char* szText;
    // What the Messages pane must hold, "%1" standing for the file; null for a file taken.
    const char* szMessage;
    // The largest magnitude of the record taken, in m/s²; 0 for a file refused.
    double dTakenPeak = 0.0;
    // The lines that announce what a file taken added, one per line of the text; null: none
    // checked.
    const char* szAddedLines = nullptr;
};

constexpr const char* kNoMessage = nullptr;

// Every value a record holds: ordinates and abscissae in use, ranges, a set ZPA.
bool holdsOnlyFiniteValues(const CRecord& record)
{
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int nPoints = std::min<int>(record.pNumPoints[i], static_cast<int>(record.ppY[i].size()));
        for (int j = 0; j < nPoints; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (!std::isfinite(record.ppX[i][k]) || !std::isfinite(record.ppY[i][k]))
                return false;
        }
        if (!std::isfinite(record.pAccelMinimum[i]) || !std::isfinite(record.pAccelMaximum[i]) ||
            !std::isfinite(record.pFreqMinimum[i]) || !std::isfinite(record.pFreqMaximum[i]) ||
            !std::isfinite(record.pZpa[i]))
            return false;
    }
    return true;
}

// Each record of the chain by its id, with the points of its curves.
std::vector<std::pair<std::uint64_t, std::vector<std::pair<float, float>>>> chainValues(const CTremorDoc& doc)
{
    std::vector<std::pair<std::uint64_t, std::vector<std::pair<float, float>>>> values;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            values.emplace_back(p->nId, testsupport::curvePoints(*p, c));
    return values;
}

float peakOf(const CRecord& record)
{
    float fPeak = 0.0f;
    for (int j = 0; j < record.pNumPoints[0]; ++j)
        fPeak = std::max(fPeak, std::fabs(record.ppY[0][static_cast<std::size_t>(j)]));
    return fPeak;
}

class ImportUnitOverflowTest : public cmdtest::PagedDocumentCommandTest {
protected:
    // Imports the text as the source has it, in g wherever a unit is asked; the path of the file
    // the message names (the clipboard's name; for a dropped text, the folder of its file).
    QString importInG(const UnitOverflowCase& c)
    {
        questions.unitChoices = {{0, kOverflowUnitG}};
        ImportContext context{doc, questions, singleColumnHistoryReader(questions)};
        const QByteArray text(c.szText);
        switch (c.source) {
        case OverflowSource::DatSpectrum:
        case OverflowSource::MulticolumnRs:
        case OverflowSource::VarnikRs:
        case OverflowSource::KorundRs: {
            questions.spectrumFileType = spectrumFileTypeOf(c.source);
            const QString strPath = writeFile(QStringLiteral("over.rs"), text);
            (void)importSpectrumFiles(context, {strPath}, false);
            return strPath;
        }
        case OverflowSource::TimeAcceleration:
        case OverflowSource::SingleAcceleration: {
            questions.accelFileType = c.source == OverflowSource::TimeAcceleration
                                          ? AccelImportQuestions::kTimeAcceleration
                                          : AccelImportQuestions::kSingleAcceleration;
            const QString strPath = writeFile(QStringLiteral("over.acc"), text);
            (void)importAccelerogramFiles(doc, questions, {strPath}, false);
            return strPath;
        }
        case OverflowSource::VmSpectraFile: {
            const QString strPath = writeFile(QStringLiteral("over.vm"), text);
            (void)importSpectraVmCommand(context, strPath, false);
            return strPath;
        }
        case OverflowSource::VmAccelerogramFile: {
            const QString strPath = writeFile(QStringLiteral("over.vm"), text);
            (void)importAccelerogramsVmCommand(context, strPath, false);
            return strPath;
        }
        case OverflowSource::ClipboardText:
        case OverflowSource::ClipboardTextOnEmptyPage:
            (void)pasteFromClipboardText(context, text, std::nullopt);
            return clipboardSourceName();
        case OverflowSource::DroppedText:
            (void)detail::importDroppedTextIn(context, QString::fromUtf8(text), tempDir.path());
            return tempDir.path();
        case OverflowSource::DatLinkReload:
        case OverflowSource::TimeAccelerationLinkReload: {
            const QString strPath = writeFile(QStringLiteral("linked.txt"), text);
            (void)reloadFromLinksCommand(context);
            return strPath;
        }
        case OverflowSource::SpectraFromAccelerogramFile: {
            questions.accelFileType = AccelImportQuestions::kTimeAcceleration;
            range.answers.push_back(
                opstest::settingsOf(CSpectrumCalcSettings::kBuiltInTable, 0.0f, 0.0f, 0.0f, {5.0f}));
            const QString strPath = writeFile(QStringLiteral("over.acc"), text);
            (void)spectrumFromAccelerogramFiles(doc, questions, range, {strPath}, 1);
            return strPath;
        }
        }
        return {};
    }

    static int spectrumFileTypeOf(OverflowSource source)
    {
        switch (source) {
        case OverflowSource::MulticolumnRs:
            return ImportQuestions::kMulticolumnRs;
        case OverflowSource::VarnikRs:
            return ImportQuestions::kVarnikRs;
        case OverflowSource::KorundRs:
            return ImportQuestions::kKorundRs;
        default:
            return ImportQuestions::kNormalDat;
        }
    }

    // A linked record in g of the link sources, of peak 0.45 g, in the document before the act.
    void addLinkedRecord(OverflowSource source)
    {
        questions.unitChoices = {{0, kOverflowUnitG}};
        ImportContext context{doc, questions, singleColumnHistoryReader(questions)};
        if (source == OverflowSource::DatLinkReload) {
            const QString strPath = writeFile(QStringLiteral("linked.txt"), "1 0.2\n10 0.45\n50 0.3\n");
            ASSERT_EQ(importSpectrumFiles(context, {strPath}, true).nAdded, 1);
        } else {
            questions.accelFileType = AccelImportQuestions::kTimeAcceleration;
            const QString strPath = writeFile(QStringLiteral("linked.txt"), "0 0.1\n0.01 -0.45\n0.02 0.3\n0.03 0\n");
            ASSERT_EQ(importAccelerogramFiles(doc, questions, {strPath}, true).nAdded, 1);
        }
    }

    testsupport::UnitTablesScope units;
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
};

const std::string kOverflowRefused =
    "from g to m/sec² gives values greater than 3.4E+38 in magnitude: no record is made of it.\r\n";
const std::string kOverflowReloadRefused = "ERROR: Converting file %1 from g to m/sec² gives values greater than "
                                           "3.4E+38 in magnitude: the record keeps the values it has.\r\n"
                                           "ERROR: File %1 load failed.\r\n";
const std::string kOverflowFileMessage = "ERROR: Converting file %1 " + kOverflowRefused;
const std::string kOverflowRecordMessage = "ERROR: Converting x (file %1) " + kOverflowRefused;

const std::string kVmSpectrumWithoutUnit =
    "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><spectrums>"
    "<spectrum name=\"x\" damp=\"0.05\">1 3.0e38 10 1e38 50 2</spectrum></spectrums></set></project>\n";
const std::string kVmSpectrumWithoutUnitWithin =
    "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><spectrums>"
    "<spectrum name=\"x\" damp=\"0.05\">1 3.0e37 10 1e37 50 2</spectrum></spectrums></set></project>\n";
const std::string kVmSpectrumBeyond = "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><spectrums>"
                                      "<spectrum name=\"x\" damp=\"0.05\" UnitAccName=\"g\" UnitAccFact=\"9.81\" "
                                      "UnitFrqName=\"Hz\" UnitFrqFact=\"1\">1 3.0e38 10 1e38 50 2</spectrum>"
                                      "</spectrums></set></project>\n";

TEST_F(ImportUnitOverflowTest, AnImportBeyondTheFloatRangeInTheBaseUnitIsRefusedAndNamesItsFile)
{
    ASSERT_TRUE(units.bLoaded);
    const UnitOverflowCase cases[] = {
        {"DAT spectrum in g", OverflowSource::DatSpectrum, "1 3.0e38\n10 1e38\n50 2\n", kOverflowFileMessage.c_str()},
        {"boundary: DAT spectrum of 3e37 g is taken", OverflowSource::DatSpectrum, "1 3.0e37\n10 1e37\n50 2\n",
         kNoMessage, 3.0e37 / kOverflowGFactor, "Spectrum over.rs added in the project.\r\n"},
        {"multicolumn RS in g", OverflowSource::MulticolumnRs, "Freq D=5% D=10%\n1 2 2\n10 3.0e38 1\n50 2 2\n",
         kOverflowFileMessage.c_str()},
        {"boundary: multicolumn RS of 3e37 g is taken", OverflowSource::MulticolumnRs,
         "Freq D=5% D=10%\n1 2 2\n10 3.0e37 1\n50 2 2\n", kNoMessage, 3.0e37 / kOverflowGFactor,
         "Spectrum over.rs added in the project.\r\n"},
        {"VARNIK RS in g", OverflowSource::VarnikRs, "1\n3 0.05\n1 3.0e38\n10 1e38\n50 2\n",
         kOverflowFileMessage.c_str()},
        {"boundary: VARNIK RS of 3e37 g is taken", OverflowSource::VarnikRs, "1\n3 0.05\n1 3.0e37\n10 1e37\n50 2\n",
         kNoMessage, 3.0e37 / kOverflowGFactor, "Spectrum over.rs added in the project.\r\n"},
        {"Korund RS in g", OverflowSource::KorundRs, "3 2 0\n0.05 0.02\n1 2 2\n10 3.0e38 1\n50 2 2\n",
         kOverflowFileMessage.c_str()},
        {"boundary: Korund RS of 3e37 g is taken", OverflowSource::KorundRs,
         "3 2 0\n0.05 0.02\n1 2 2\n10 3.0e37 1\n50 2 2\n", kNoMessage, 3.0e37 / kOverflowGFactor,
         "Spectrum over.rs added in the project.\r\n"},
        {"time-acceleration in g", OverflowSource::TimeAcceleration, "0 0\n0.01 -3.0e38\n0.02 0\n0.03 3.0e38\n",
         kOverflowFileMessage.c_str()},
        {"boundary: time-acceleration of -3e37 g is taken", OverflowSource::TimeAcceleration,
         "0 0\n0.01 -3.0e37\n0.02 0\n0.03 1\n", kNoMessage, 3.0e37 / kOverflowGFactor,
         "Accelerogramms from file: over.acc added from projects."},
        {"single acceleration in g", OverflowSource::SingleAcceleration, "4 0.01\n0\n3.0e38\n0\n-3.0e38\n",
         kOverflowFileMessage.c_str()},
        {"VM spectra file naming g", OverflowSource::VmSpectraFile, kVmSpectrumBeyond.c_str(),
         kOverflowRecordMessage.c_str()},
        {"VM spectra file naming no unit, g asked", OverflowSource::VmSpectraFile, kVmSpectrumWithoutUnit.c_str(),
         kOverflowRecordMessage.c_str()},
        {"boundary: VM spectrum naming no unit, 3e37 g asked, is taken", OverflowSource::VmSpectraFile,
         kVmSpectrumWithoutUnitWithin.c_str(), kNoMessage, 3.0e37 / kOverflowGFactor,
         "Spectrum x added in the project.\r\n"},
        {"VM accelerogram naming g", OverflowSource::VmAccelerogramFile,
         "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><accels>"
         "<accel name=\"x\" time_step=\"0.01\" num_points=\"3\" UnitAccName=\"g\" UnitAccFact=\"9.81\" "
         "UnitFrqName=\"sec\" UnitFrqFact=\"1\"><data>0 3.0e38 0</data></accel></accels></set></project>\n",
         kOverflowRecordMessage.c_str()},
        {"VM accelerogram naming no unit, g asked", OverflowSource::VmAccelerogramFile,
         "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><accels>"
         "<accel name=\"x\" time_step=\"0.01\" num_points=\"3\"><data>0 3.0e38 0</data></accel></accels></set>"
         "</project>\n",
         kOverflowRecordMessage.c_str()},
        {"clipboard text in g", OverflowSource::ClipboardText, "1 3.0e38\n10 1e38\n50 2",
         kOverflowFileMessage.c_str()},
        {"clipboard column of samples in g", OverflowSource::ClipboardText, "0\n3.0e38\n0\n1",
         kOverflowFileMessage.c_str()},
        {"clipboard text in g on an empty page", OverflowSource::ClipboardTextOnEmptyPage, "1 3.0e38\n10 1e38\n50 2",
         kOverflowFileMessage.c_str()},
        {"boundary: clipboard text of 3e37 g on an empty page is taken", OverflowSource::ClipboardTextOnEmptyPage,
         "1 3.0e37\n10 1e37\n50 2", kNoMessage, 3.0e37 / kOverflowGFactor,
         "Spectrum Clipboard.clp added in the project.\r\n"},
        {"dropped text naming g", OverflowSource::DroppedText, kVmSpectrumBeyond.c_str(),
         "ERROR: Converting x (file %1/drop-"},
        {"dropped text naming no unit, g asked", OverflowSource::DroppedText, kVmSpectrumWithoutUnit.c_str(),
         "ERROR: Converting x (file %1/drop-"},
        {"boundary: dropped text naming no unit, 3e37 g asked, is taken", OverflowSource::DroppedText,
         kVmSpectrumWithoutUnitWithin.c_str(), kNoMessage, 3.0e37 / kOverflowGFactor,
         "Spectrum x added in the project.\r\n"},
        // The accelerogram of 5e37 g and its spectra, at least as large at high frequencies, hold
        // floats; in m/s² neither does.
        {"spectra straight from a time-acceleration file in g", OverflowSource::SpectraFromAccelerogramFile,
         "0 0\n0.01 5.0e37\n0.02 0\n0.03 -5.0e37\n0.04 0\n", kOverflowFileMessage.c_str()},
        {"spectra straight from a time-acceleration file of 2 g are taken",
         OverflowSource::SpectraFromAccelerogramFile, "0 0\n0.01 2\n0.02 0\n0.03 -2\n0.04 0\n", kNoMessage,
         2.0 / kOverflowGFactor,
         "Accelerogramms from file: over.acc added from projects.\nSpectrum over.acc added in the project.\r\n"},
        {"linked DAT spectrum in g read again", OverflowSource::DatLinkReload, "1 0.2\n10 3.0e38\n50 0.3\n",
         kOverflowReloadRefused.c_str()},
        {"linked time-acceleration file in g read again", OverflowSource::TimeAccelerationLinkReload,
         "0 0.1\n0.01 -3.0e38\n0.02 0.3\n0.03 0\n", kOverflowReloadRefused.c_str()},
        {"boundary: linked DAT spectrum of 3e37 g is read again", OverflowSource::DatLinkReload,
         "1 0.2\n10 3.0e37\n50 0.3\n", kNoMessage, 3.0e37 / kOverflowGFactor},
        // Values beyond the float range in the file itself: the readers refuse them as they are.
        {"DAT spectrum holding 1e39", OverflowSource::DatSpectrum, "1 2\n10 1e39\n50 2\n",
         "ERROR: line 2 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in magnitude.\r\n"
         "ERROR: File %1 load failed.\r\n"},
        {"time-acceleration holding -1e39", OverflowSource::TimeAcceleration, "0 0\n0.01 -1e39\n0.02 0\n0.03 1\n",
         "ERROR: File %1, line 2 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude.\r\n"},
        {"VM spectrum holding 1e39", OverflowSource::VmSpectraFile,
         "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><spectrums>"
         "<spectrum name=\"x\" damp=\"0.05\">1 2 10 1e39 50 2</spectrum></spectrums></set></project>\n",
         "%1"},
    };
    for (const UnitOverflowCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        if (c.source != OverflowSource::ClipboardTextOnEmptyPage)
            cmdtest::appendRecord(doc, cmdtest::makeRecord(CRecord::kSpectra));
        const bool bLink =
            c.source == OverflowSource::DatLinkReload || c.source == OverflowSource::TimeAccelerationLinkReload;
        if (bLink)
            addLinkedRecord(c.source);
        doc.SetModifiedFlag(false);
        const auto before = chainValues(doc);
        const int nRecordsBefore = testsupport::recordCount(doc.pFirstRecord);
        console.clear();

        const QString strFile = importInG(c);

        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            EXPECT_TRUE(holdsOnlyFiniteValues(*p)) << p->strShortName.toStdString();
        if (c.dTakenPeak > 0.0) {
            EXPECT_EQ(console.count("ERROR"), 0u) << console.text();
            // An accelerogram file read for its spectra adds the accelerogram, then its spectra.
            const int nAdded = bLink ? 0 : c.source == OverflowSource::SpectraFromAccelerogramFile ? 2 : 1;
            EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), nRecordsBefore + nAdded);
            const std::vector<const CRecord*> chain = testsupport::chainRecords(doc.pFirstRecord);
            const CRecord* pTaken = bLink ? chain.back() : chain.at(static_cast<std::size_t>(nRecordsBefore));
            EXPECT_TRUE(testsupport::isNear(peakOf(*pTaken), c.dTakenPeak, 1e-6));
            const QString strAddedLines = QString::fromUtf8(c.szAddedLines);
            for (const QString& strLine : strAddedLines.split(u'\n', Qt::SkipEmptyParts)) {
                EXPECT_TRUE(console.contains(strLine.toStdString())) << console.text();
            }
            continue;
        }
        const std::string strMessage =
            QString::fromUtf8(c.szMessage).replace(QStringLiteral("%1"), strFile).toStdString();
        EXPECT_TRUE(console.contains(strMessage)) << console.text();
        // Nor does any line call the file or one of its records added.
        EXPECT_FALSE(console.contains("Accelerogramms from file")) << console.text();
        EXPECT_FALSE(console.contains("added in the project")) << console.text();
        EXPECT_EQ(chainValues(doc), before) << "no record is added and none changed";
        // A dropped text marks the project modified whatever it brought, as it always has.
        if (c.source != OverflowSource::DroppedText) {
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

} // namespace
