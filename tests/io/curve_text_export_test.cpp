// The export procedure: dialogs by the number of selected items, file names and extensions,
// the bytes on disk, failures and an empty selection.
#include "io/curve_text_export.h"
#include "io/dat_spectrum_format.h"
#include "io/export_questions.h"
#include "io/file_safe_curve_name.h"
#include "io/solvia_export.h"
#include "io/varnik_rs_format.h"

#include "spectrum_import_test_support.h"
#include "support/scripted_export_questions.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>

using namespace spectest;
using testsupport::readBytes;

namespace {

// A record of curves named as given, each with the points (1, 2) and (10, 0.5).
CRecord* namedCurves(std::initializer_list<const char*> names)
{
    // Every named curve gets two points, and the record is allocated with one more curve than
    // there are names. Only the named curves are filled in below.
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(2, static_cast<int>(names.size()) + 1);
    int c = 0;
    for (const char* szName : names) {
        // The counter gives each name its own curve index, in the order the names are listed.
        const auto k = static_cast<std::size_t>(c++);
        pRecord->curveNames[k] = QString::fromUtf8(szName);
        pRecord->ppX[k] = {1.0f, 10.0f};
        pRecord->ppY[k] = {2.0f, 0.5f};
        pRecord->pDamping[k] = 5.0f;
    }
    return pRecord;
}

} // namespace

class CurveExportTest : public SpectrumImportTest {
protected:
    // Each pair names a record and a curve index in it. The curve is referred to by the record's
    // nId, and the optional second member is left empty.
    CurveSelection select(std::initializer_list<std::pair<const CRecord*, int>> curves)
    {
        CurveSelection selection;
        for (const auto& [pRecord, nCurve] : curves)
            selection.push_back(SelectedCurve{CurveRef{pRecord->nId, nCurve}, std::nullopt});
        return selection;
    }

    // The scripted answers are used in turn. saveNames answers the save dialogs, where nullopt
    // means Cancel. strFolder answers the folder dialog, where an empty folder means Cancel.
    // asked, messages and captions record what the export showed.
    testsupport::ScriptedExportQuestions exportQuestions;
};

// The extension check ignores case: "OUT.DAT" is kept as it is. A name without the kind's
// extension gets it appended, upper-case for most kinds but lower-case ".dat" for
// time-acceleration. "x.pos" does not count as Solvia's ending, so it becomes "x.pos.TRP-POS".
TEST_F(CurveExportTest, FileNameKeepsATestedEndingOrGetsTheExtension)
{
    struct Case {
        const char* szChosen;
        int nKind;
        const char* szExpected;
    } cases[] = {
        {"out.dat", kExportDat, "out.dat"},       {"out", kExportDat, "out.DAT"},
        {"out", kExportTimeAcceleration, "out.dat"}, {"OUT.DAT", kExportTimeAcceleration, "OUT.DAT"},
        {"x.rs", kExportVarnikRs, "x.rs"},        {"x", kExportKorundRs, "x.RS"},
        {"x.trp-pos", kExportSolvia, "x.trp-pos"}, {"x.pos", kExportSolvia, "x.pos.TRP-POS"},
        {"x", kExportTh, "x.TH"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the chosen name of the row.
        SCOPED_TRACE(c.szChosen);
        EXPECT_EQ(exportFileName(QString::fromLatin1(c.szChosen), c.nKind), QString::fromLatin1(c.szExpected));
    }
}

TEST_F(CurveExportTest, OneCurveIsNamedInTheSaveDialog)
{
    // The slash in "A/B" is replaced, so the save dialog proposes "A_B.DAT".
    doc.pFirstRecord = namedCurves({"A/B"});
    const QString strChosen = tempDir.filePath(QStringLiteral("out"));
    exportQuestions.saveNames = {strChosen};
    // With a single curve selected, the export asks a save dialog, not a folder dialog. The
    // recorded question holds the proposed name and the filter string.
    const int nWritten = exportCurvesToTextFiles(doc.pFirstRecord, select({{doc.pFirstRecord, 0}}), kExportDat,
                                                 datCurveText, exportQuestions, tempDir.path());
    EXPECT_EQ(nWritten, 1);
    EXPECT_EQ(exportQuestions.asked,
              std::vector<std::string>{"save A_B.DAT | DAT Files (*.dat)|*.dat|All Files (*.*)|*.*||"});
    // The chosen name had no extension, so ".DAT" is added. Each point is written as x, a tab and
    // y, and each line ends in CRLF.
    EXPECT_EQ(readBytes(strChosen + QStringLiteral(".DAT")), QByteArray("1\t2\r\n10\t0.5\r\n"));

    // Cancel writes nothing and says nothing.
    exportQuestions.saveNames = {std::nullopt};
    EXPECT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, select({{doc.pFirstRecord, 0}}), kExportDat, datCurveText,
                                      exportQuestions, tempDir.path()),
              0);
    EXPECT_TRUE(exportQuestions.messages.empty());
}

TEST_F(CurveExportTest, SeveralCurvesGoIntoTheChosenFolderUnderTheirNames)
{
    // "skipped" is never selected, and the third name is Cyrillic, so it has to survive in a file
    // name.
    doc.pFirstRecord = namedCurves({"name1", "skipped", "Пол X"});
    doc.pFirstRecord->pNext = namedCurves({"name3"});
    const QString strFolder = tempDir.filePath(QStringLiteral("exp"));
    ASSERT_TRUE(QDir().mkpath(strFolder));
    // A file already there with this name is expected to be overwritten, not kept.
    writeFile(QStringLiteral("exp/name1.RS"), "old content");
    exportQuestions.strFolder = strFolder;
    // The selection lists the second record first, but the folder question names the curves in the
    // order of the record chain.
    const CurveSelection selection =
        select({{doc.pFirstRecord->pNext, 0}, {doc.pFirstRecord, 0}, {doc.pFirstRecord, 2}});
    EXPECT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, selection, kExportVarnikRs, varnikCurveText, exportQuestions,
                                      tempDir.path()),
              3);
    EXPECT_EQ(exportQuestions.asked, std::vector<std::string>{"folder 2 name1,Пол X,name3"});
    // The old content is gone. The file holds the RS header lines followed by both points.
    EXPECT_EQ(readBytes(strFolder + QStringLiteral("/name1.RS")), QByteArray("1\r\n2\t0.05\r\n1\t2\r\n10\t0.5\r\n"));
    EXPECT_TRUE(QFileInfo::exists(strFolder + QStringLiteral("/Пол X.RS")));
    EXPECT_TRUE(QFileInfo::exists(strFolder + QStringLiteral("/name3.RS")));
    EXPECT_FALSE(QFileInfo::exists(strFolder + QStringLiteral("/skipped.RS")));

    // Cancel in the folder dialog ends the export without a message.
    exportQuestions.strFolder.clear();
    EXPECT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, selection, kExportVarnikRs, varnikCurveText, exportQuestions,
                                      tempDir.path()),
              0);
    EXPECT_TRUE(exportQuestions.messages.empty());
}

TEST_F(CurveExportTest, CyrillicNamesAreWrittenInWindows1251)
{
    doc.pFirstRecord = namedCurves({"Пол"});
    const QString strChosen = tempDir.filePath(QStringLiteral("s.trp-pos"));
    exportQuestions.saveNames = {strChosen};
    ASSERT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, select({{doc.pFirstRecord, 0}}), kExportSolvia,
                                      solviaCurveText, exportQuestions, tempDir.path()),
              1);
    const QByteArray bytes = readBytes(strChosen);
    // The curve name must appear as single-byte codes in the TITLESTRING line, not as UTF-8.
    EXPECT_TRUE(bytes.contains("TITLESTRING='\xCF\xEE\xEB'\r\n"));
    // The last point, at frequency 10, is written with its value 0.5 three times.
    EXPECT_TRUE(bytes.endsWith("10.000 0.50000000 0.50000000 0.50000000\r\n"));
}

TEST_F(CurveExportTest, FailuresAndAnEmptySelectionAreReported)
{
    doc.pFirstRecord = namedCurves({"a", "b"});
    // The folder does not exist, so creating every file fails. Each curve gets its own error, and
    // the count written is 0.
    exportQuestions.strFolder = tempDir.filePath(QStringLiteral("missing/folder"));
    EXPECT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, select({{doc.pFirstRecord, 0}, {doc.pFirstRecord, 1}}),
                                      kExportDat, datCurveText, exportQuestions, tempDir.path()),
              0);
    EXPECT_EQ(exportQuestions.messages, (std::vector<std::string>{"Could not create file. The data are not saved.",
                                                                  "Could not create file. The data are not saved."}));
    EXPECT_EQ(exportQuestions.captions, (std::vector<std::string>{"Error", "Error"}));

    exportQuestions.messages.clear();
    exportQuestions.captions.clear();
    exportQuestions.strFolder = tempDir.path();
    // An empty selection warns once per call for both kinds and asks no dialog.
    for (const int nKind : {kExportDat, kExportTh}) {
        EXPECT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, {}, nKind, datCurveText, exportQuestions, tempDir.path()), 0);
    }
    EXPECT_EQ(exportQuestions.messages, (std::vector<std::string>{"Please, select spectra to copy!",
                                                                  "Please, select spectra to copy!"}));
    EXPECT_EQ(exportQuestions.captions, (std::vector<std::string>{"Warning", "Warning"}));
}

TEST_F(CurveExportTest, UnsafeCurveNamesGiveSafeFileNames)
{
    doc.pFirstRecord = namedCurves({"", ".", "..", "a:b*c?d\"e<f>g|h\\i"});
    // The empty name and "." both come out as "_": the second curve takes "_(1)".
    EXPECT_EQ(selectedCurveFileNames(doc.pFirstRecord, select({{doc.pFirstRecord, 0},
                                                               {doc.pFirstRecord, 1},
                                                               {doc.pFirstRecord, 2},
                                                               {doc.pFirstRecord, 3}})),
              (QStringList{"_", "_(1)", "__", "a_b_c_d_e_f_g_h_i"}));
    exportQuestions.strFolder = tempDir.path();
    // Only curves 1 and 2 are exported here. "." now comes out as "_.DAT" rather than "_(1)",
    // because the empty name that would clash with it is not selected.
    EXPECT_EQ(exportCurvesToTextFiles(doc.pFirstRecord, select({{doc.pFirstRecord, 1}, {doc.pFirstRecord, 2}}),
                                      kExportDat, datCurveText, exportQuestions, tempDir.path()),
              2);
    EXPECT_TRUE(QFileInfo::exists(tempDir.filePath(QStringLiteral("_.DAT"))));
    EXPECT_TRUE(QFileInfo::exists(tempDir.filePath(QStringLiteral("__.DAT"))));
}

TEST_F(CurveExportTest, TextWithPercentSignsIsWrittenUnchanged)
{
    const QString strPath = tempDir.filePath(QStringLiteral("p.txt"));
    // Every "\n" becomes CRLF and the Cyrillic letter becomes a single byte. The percent signs are
    // written literally, not treated as format directives.
    ASSERT_TRUE(writeAnsiTextFile(strPath, QStringLiteral("100% %d %s\nЖ\n")));
    EXPECT_EQ(readBytes(strPath), QByteArray("100% %d %s\r\n\xC6\r\n"));
    // A character with no single-byte code, such as the check mark, is written as "?".
    EXPECT_EQ(wideToAnsi(QStringLiteral("a€Ж✓")), QByteArray("a\x88\xC6?"));
}
