// The four spectrum text readers on the file-type dialog's examples and their edge cases, the
// writers' exact bytes, and write-then-read round trips.
#include "io/dat_spectrum_format.h"
#include "io/damping_labels.h"
#include "io/korund_rs_format.h"
#include "io/multicolumn_rs_format.h"
#include "io/solvia_export.h"
#include "io/text_lines.h"
#include "io/varnik_rs_format.h"

#include "spectrum_import_test_support.h"
#include "support/number_compare.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QStringList>

using namespace spectest;
using testsupport::isNear;
using testsupport::readBytes;
using testsupport::recordCount;

namespace {

// One curve of the given points, damping and name.
std::unique_ptr<CRecord> curveRecord(const QString& strName, std::vector<float> x, std::vector<float> y,
                                     float fDamping, int nQuantity = 0)
{
    // Builds a one-curve spectra record. The caller's vectors are moved in after allocate, so
    // ppX[0] and ppY[0] hold exactly what was passed, and y should be as long as x.
    auto record = std::make_unique<CRecord>(CRecord::kSpectra);
    record->allocate(static_cast<int>(x.size()), 2);
    record->ppX[0] = std::move(x);
    record->ppY[0] = std::move(y);
    record->curveNames[0] = strName;
    record->pDamping[0] = fDamping;
    // nQuantity defaults to 0. The Korund read-back below also yields 0 for every written
    // quantity, and the Solvia writer writes 0 as ACCELERATION.
    record->pQuantity[0] = nQuantity;
    return record;
}

} // namespace

// Empty fixture: context, doc, console, questions, tempDir, writeFile and dataFile, all used
// below, come from SpectrumImportTest.
class SpectrumFormatsTest : public SpectrumImportTest {};

TEST_F(SpectrumFormatsTest, DatExampleGivesOneCurveWithoutDamping)
{
    // With false as third argument the record becomes the document's first record (checked next);
    // a damping argument of 0.0 leaves the curve's damping at -1 and brings the warning checked at
    // the end.
    const ImportResult result = importDatSpectrum(context, dataFile("normal_dat_example.dat"), false, 0.0, 0, false);
    ASSERT_TRUE(result.succeeded());
    ASSERT_EQ(result.pRecord, doc.pFirstRecord);
    const CRecord& record = *result.pRecord;
    EXPECT_EQ(record.nCurveCount, 1);
    EXPECT_EQ(record.pNumPoints[0], 6);
    // With a single ordinate column, both the curve and the record take the plain file name.
    EXPECT_EQ(record.curveNames[0], QStringLiteral("normal_dat_example.dat"));
    EXPECT_EQ(record.strShortName, QStringLiteral("normal_dat_example.dat"));
    EXPECT_EQ(record.strSourceFile, dataFile("normal_dat_example.dat"));
    EXPECT_EQ(record.pDamping[0], -1.0f);
    // Index 5 is the sixth and last point of the example.
    EXPECT_EQ(record.ppX[0][5], 3.57f);
    EXPECT_EQ(record.ppY[0][5], 2.215471f);
    // Console lines end in CR LF, and the damping warning comes before the "added" line.
    EXPECT_EQ(console.text(), "WARNING: Damping is not defined for spectra.\r\n"
                              "Spectrum normal_dat_example.dat added in the project.\r\n");
}

TEST_F(SpectrumFormatsTest, DatCurvesOfSeveralColumnsAreNumberedAndTheDampingIsGiven)
{
    // Each line holds three values: the first is the frequency, and the other two become curves
    // named with the suffixes .1 and .2.
    const QString strPath = writeFile(QStringLiteral("two.dat"), "1 2 3\n2 3 4\n3 4 5\n4 5 6\n");
    const ImportResult result = importDatSpectrum(context, strPath, false, 5.0, 0, false);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->curveNames, (std::vector<QString>{"two.dat.1", "two.dat.2"}));
    // The damping argument 5.0 is given to each curve, so the undefined-damping warning is not
    // printed.
    EXPECT_EQ(result.pRecord->pDamping, (std::vector<float>{5.0f, 5.0f}));
    EXPECT_FALSE(console.contains("Damping is not defined"));
}

TEST_F(SpectrumFormatsTest, DatImportedTwiceGetsAUniqueName)
{
    ASSERT_TRUE(importDatSpectrum(context, dataFile("normal_dat_example.dat"), false, 0.0, 0, false).succeeded());
    // Passing true appends, so the second record follows the first in the chain. Its name gets
    // "(1)" because the first import already uses the file name.
    const ImportResult second = importDatSpectrum(context, dataFile("normal_dat_example.dat"), true, 0.0, 0, false);
    ASSERT_TRUE(second.succeeded());
    EXPECT_EQ(second.pRecord->curveNames[0], QStringLiteral("normal_dat_example.dat(1)"));
    EXPECT_EQ(doc.pFirstRecord->pNext, second.pRecord);
    EXPECT_TRUE(doc.IsModified());
    // Appended records avoid the colours already on the page.
    EXPECT_NE(second.pRecord->pLineColor[0], doc.pFirstRecord->pLineColor[0]);
}

TEST_F(SpectrumFormatsTest, RefusedDatFilesLeaveTheDocumentAsItWas)
{
    // One good record goes in first, so each refused file can be checked to leave the count at
    // one.
    ASSERT_TRUE(importDatSpectrum(context, dataFile("normal_dat_example.dat"), false, 0.0, 0, false).succeeded());
    // Each case must be refused: an empty or blank file, text where a number belongs, a short or
    // truncated line, a negative, infinite, nan or out-of-float value, or a single column. The
    // single-column case fails here, while the next test, which sets readSingleColumnHistory, sees
    // such files succeed.
    struct Case {
        const char* szName;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"only blank lines", "  \r\n\t\r\n"},
        {"title line", "Spectrum of site A\n1 2\n2 3\n3 4\n"},
        {"text item", "1 2\n2 3\n3 x\n4 5\n"},
        {"too few values", "1 2\n2 3\n3\n4 5\n"},
        {"truncated last line", "1 2\n2 3\n3 4\n4 5\n5"},
        {"negative frequency", "1 2\n2 3\n-3 4\n4 5\n"},
        {"an infinite ordinate", "1 2\n10 inf\n"},
        {"a frequency that is nan", "1 2\nnan 3\n"},
        {"an ordinate beyond float", "1 2\n2 1e39\n"},
        {"single column without a time-history reader", "1\n2\n3\n4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case overwrites bad.dat and is read with append set, so a wrongly accepted file
        // would raise the count above one.
        const QString strPath = writeFile(QStringLiteral("bad.dat"), c.bytes);
        const ImportResult result = importDatSpectrum(context, strPath, true, 0.0, 0, false);
        EXPECT_FALSE(result.succeeded());
        // A refused read yields no record at all, not an empty one.
        EXPECT_EQ(result.pRecord, nullptr);
        EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    }
}

TEST_F(SpectrumFormatsTest, DatWithOneColumnGoesToTheTimeHistoryReader)
{
    // -1 marks that the lambda was never called.
    int nLinesSeen = -1;
    // The lambda returns nothingAdded, which still counts as success for importDatSpectrum.
    context.readSingleColumnHistory = [&](ImportContext&, const CTextLines&, int nLines, bool, bool) {
        nLinesSeen = nLines;
        return ImportResult::nothingAdded();
    };
    // A single two-value line has no column count either.
    for (const QByteArray& bytes : {QByteArray("0.1\n0.2\n0.3\n0.4\n"), QByteArray("1.0 2.0\n")}) {
        const QString strPath = writeFile(QStringLiteral("single.dat"), bytes);
        // Both byte sets reach the lambda. nLinesSeen keeps only the last call's count, so the
        // final 1 comes from the single two-value line.
        EXPECT_TRUE(importDatSpectrum(context, strPath, false, 0.0, 0, false).succeeded());
    }
    EXPECT_EQ(nLinesSeen, 1);
}

TEST_F(SpectrumFormatsTest, MissingFileShowsTheOpeningError)
{
    // The file is never written, so opening fails. The message goes through questions.messages,
    // not the console.
    EXPECT_FALSE(importDatSpectrum(context, tempDir.filePath("none.dat"), false, 0.0, 0, false).succeeded());
    EXPECT_EQ(questions.messages, std::vector<std::string>{"Error opening the file."});
}

TEST_F(SpectrumFormatsTest, MulticolumnExampleGivesThreeDampingsAndTheZpaQuestion)
{
    // The single yes answer goes to the one question asked, after which all three curves share the
    // same last ordinate (checked below).
    questions.yesNo = {true};
    const ImportResult result = importMulticolumnRs(context, dataFile("multicolumn_rs_example.rs"), false, false);
    ASSERT_TRUE(result.succeeded());
    const CRecord& record = *result.pRecord;
    EXPECT_EQ(record.nCurveCount, 3);
    EXPECT_EQ(record.pNumPoints, (std::vector<int>{6, 6, 6}));
    EXPECT_EQ(record.curveNames, (std::vector<QString>{"multicolumn_rs_example.rs.1", "multicolumn_rs_example.rs.2",
                                                      "multicolumn_rs_example.rs.3"}));
    EXPECT_EQ(record.pDamping, (std::vector<float>{2, 5, 7}));
    // Spectra 2 and 3 disagree with spectrum 1 at the ZPA, hence one warning each.
    EXPECT_TRUE(console.contains("WARNING: The values of the ZPA for the spectrum 2 do not match.\r\n"));
    EXPECT_TRUE(console.contains("WARNING: The values of the ZPA for the spectrum 3 do not match.\r\n"));
    ASSERT_EQ(questions.asked.size(), 1u);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(record.ppY[static_cast<std::size_t>(c)][5], 0.054212f);
    // A first record: "added" comes after the checks, before anything else.
    EXPECT_LT(console.position("ZPA values are scaled"), console.position("Spectrum multicolumn_rs_example.rs added"));
}

TEST_F(SpectrumFormatsTest, MulticolumnWithoutHeaderLosesItsFirstLine)
{
    // Without a header, the first row "1 2 3" is taken as one. Three points remain, the first at x
    // = 2, and its items 2 and 3 become the dampings.
    const QString strPath = writeFile(QStringLiteral("plain.rs"), "1 2 3\n2 3 4\n3 4 5\n4 5 6\n");
    const ImportResult result = importMulticolumnRs(context, strPath, false, false);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pNumPoints[0], 3);
    EXPECT_EQ(result.pRecord->pDamping, (std::vector<float>{2, 3}));
    EXPECT_EQ(result.pRecord->ppX[0][0], 2.0f);
}

TEST_F(SpectrumFormatsTest, MulticolumnHeaderWithFewerLabelsLeavesDampingsUnset)
{
    // Three columns mean two spectra, but the header gives one label. Spectrum 2 keeps -1, and the
    // warning names it as ?2.
    const QString strPath = writeFile(QStringLiteral("few.rs"), "Freq D=5%\n1 2 3\n2 3 4\n3 4 5\n4 5 5\n");
    const ImportResult result = importMulticolumnRs(context, strPath, false, false);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pDamping, (std::vector<float>{5, -1}));
    EXPECT_TRUE(console.contains("WARNING: For the spectrum ?2 the damping is not set.\r\n"));
}

TEST_F(SpectrumFormatsTest, MulticolumnHeaderLabelsAreFoundAfterAFrequencyLabelOfSeveralWords)
{
    // Three spectra, where not said otherwise. A frequency label of several words or a damping written with a blank
    // leaves more items than columns: the labels are the run of one damping per spectrum.
    // Items beyond the labels are ignored; of two runs the one of labels of one form is taken.
    // A header whose labels cannot be told apart from its other items keeps the items after
    // the first, and the user hears of it.
    struct HeaderCase {
        const char* szName;
        const char* szHeader;
        std::vector<float> dampings;
        bool bWarned;
    };
    // Worked cases: in "a label too few", the items after the first ("(Hz)", "D=2%", "D=5%") give
    // -1, 2, 5. "Freq. (Hz) 2 5 7 10" holds two runs of three bare numbers and falls back the same
    // way, while "F 2 5 7 10" takes 2 5 7. In the mixed-form fallback "1/s" reads as 1; fractions
    // like 0.02 read as 0 and 2.5% as 2, each with the warning.
    const HeaderCase cases[] = {
        {"frequency label with its unit", "Freq. (Hz)  D=2%  D=5%  D=7%", {2, 5, 7}, false},
        {"frequency label with a comma", "Freq, Hz  D=2%  D=5%  D=7%", {2, 5, 7}, false},
        {"tabs", "Frequency, Hz\tD=2%\tD=5%\tD=7%", {2, 5, 7}, false},
        {"bare numbers", "Freq. (Hz)  2  5  7", {2, 5, 7}, false},
        {"percent signs apart", "Freq  2 %  5 %  7 %", {2, 5, 7}, false},
        {"boundary: one item per column", "F D=2% D=5% D=7%", {2, 5, 7}, false},
        {"a label more than spectra", "F D=2% D=5% D=7% D=10%", {2, 5, 7}, false},
        {"a word after the labels", "Freq. D=2% D=5% D=7% (measured)", {2, 5, 7}, false},
        {"a label too few", "Freq. (Hz)  D=2%  D=5%  note", {-1, 2, 5}, true},
        {"two runs of labels", "Freq. (Hz)  2  5  7  10", {-1, 2, 5}, true},
        {"boundary: a bare label more than spectra", "F 2 5 7 10", {2, 5, 7}, false},
        {"a frequency unit that reads as a damping", "Freq, 1/s  D=2%  D=5%  D=7%", {2, 5, 7}, false},
        {"a frequency unit that reads as a damping, labels of two forms", "Freq, 1/s  D=2%  D=5%  7%", {1, 2, 5},
         true},
        {"one spectrum: a label more than spectra", "F D=5% D=7%", {5}, false},
        {"one spectrum: a frequency unit that reads as a damping", "Freq, 1/s D=5%", {1}, true},
        {"fractions", "Freq 0.02 0.05 0.07", {0, 0, 0}, true},
        {"fractions after an equals sign", "Freq D=0.02 D=0.05 D=0.07", {0, 0, 0}, true},
        {"fractions with a decimal comma", "Freq 0,02 0,05 0,07", {0, 0, 0}, true},
        {"decimals in percent", "Freq D=2.5% D=5% D=7%", {2, 5, 7}, true},
        {"boundary: whole percent written with decimals", "Freq 2.0 5.0 7.0", {2, 5, 7}, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Cleared for each case, so a warning left by an earlier header cannot satisfy this case's
        // check.
        console.clear();
        // One spectrum per damping expected: rows "1 2 2 2", "2 3 3 3" ... for three.
        const int nSpectra = static_cast<int>(c.dampings.size());
        // For three spectra the file is the header, then "1 2 2 2" through "4 5 5 5", each line
        // ending in CR LF.
        QByteArray bytes = QByteArray(c.szHeader) + "\r\n";
        for (int j = 1; j <= 4; ++j) {
            bytes += QByteArray::number(j);
            for (int k = 0; k < nSpectra; ++k)
                bytes += ' ' + QByteArray::number(j + 1);
            bytes += "\r\n";
        }
        const ImportResult result =
            importMulticolumnRs(context, CTextLines::fromBytes(bytes, QStringLiteral("h.rs")), true, false);
        ASSERT_TRUE(result.succeeded());
        // Four points per curve show that the header was consumed as a header, not as a data row.
        EXPECT_EQ(result.pRecord->pNumPoints, std::vector<int>(c.dampings.size(), 4));
        EXPECT_EQ(result.pRecord->pDamping, c.dampings);
        EXPECT_FALSE(console.contains("holds more than")) << console.text();
        // The warning's text carries the spectra count, so the expected string is built for each
        // case with arg(nSpectra).
        EXPECT_EQ(console.contains(QStringLiteral("WARNING: The header in line 1 does not give one damping in whole "
                                                  "percent for each of the %1 spectra; the dampings are read from its "
                                                  "items after the first and may be wrong: check them.\r\n")
                                       .arg(nSpectra)
                                       .toStdString()),
                  c.bWarned)
            << console.text();
    }
}

TEST_F(SpectrumFormatsTest, MulticolumnHeaderOfSeveralWordsJoinedToItsFirstRowKeepsItsLabels)
{
    const QByteArray bytes = "Freq. (Hz) D=2% D=5%\r 1 2 3\r\n2 3 4\r\n3 4 5\r\n4 5 6\r\n";

    const ImportResult result =
        importMulticolumnRs(context, CTextLines::fromBytes(bytes, QStringLiteral("j.rs")), true, false);

    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pDamping, (std::vector<float>{2, 5}));
    EXPECT_TRUE(console.contains("WARNING: line 1 holds more than 3 values; only the first 3 are read.\r\n"))
        << console.text();
    EXPECT_FALSE(console.contains("does not give one damping")) << console.text();
}

TEST_F(SpectrumFormatsTest, TheDialogsExamplesReadAlikeWithEveryLineEndAndSeparator)
{
    // Carriage returns or not, no line end after the last line, tabs, trailing blanks and
    // decimal commas: the same points, and no line is reported wider than the file.
    struct ExampleForm {
        const char* szName;
        // fnForm rewrites the example's bytes into one layout of line ends, separators or decimal
        // marks.
        QByteArray (*fnForm)(QByteArray);
    };
    const ExampleForm forms[] = {
        {"line feeds", [](QByteArray b) { return b; }},
        {"carriage returns and line feeds", [](QByteArray b) { return b.replace("\n", "\r\n"); }},
        {"no line end after the last line", [](QByteArray b) { return b.endsWith('\n') ? b.chopped(1) : b; }},
        {"a line end after the last line", [](QByteArray b) { return b.endsWith('\n') ? b : b + '\n'; }},
        {"tabs", [](QByteArray b) { return b.replace(' ', '\t'); }},
        {"trailing blanks", [](QByteArray b) { return b.replace("\n", " \t \n"); }},
        {"decimal commas", [](QByteArray b) { return b.replace('.', ','); }},
    };
    const char* files[] = {"normal_dat_example.dat", "multicolumn_rs_example.rs", "varnik_rs_example.rs",
                           "korund_rs_example.rs"};
    // The loop relies on kNormalDat through kKorundRs being consecutive and in the same order as
    // files.
    for (int nType = ImportQuestions::kNormalDat; nType <= ImportQuestions::kKorundRs; ++nType) {
        QByteArray example = readBytes(dataFile(files[nType - ImportQuestions::kNormalDat]));
        // Normalised to LF so every form starts from the same bytes; the CR LF form puts the CRs
        // back.
        example.replace("\r\n", "\n");
        std::vector<std::pair<float, float>> expected;
        for (const ExampleForm& form : forms) {
            SCOPED_TRACE(std::string(files[nType - ImportQuestions::kNormalDat]) + ", " + form.szName);
            console.clear();
            // Re-armed on each pass, since the Korund reader asks for the number of comment lines.
            questions.commentLines = {0};
            const CTextLines text = CTextLines::fromBytes(form.fnForm(example), QStringLiteral("e.rs"));
            ImportResult result;
            switch (nType) {
            case ImportQuestions::kNormalDat: result = importDatSpectrum(context, text, true, 5.0, 0, false); break;
            case ImportQuestions::kMulticolumnRs: result = importMulticolumnRs(context, text, true, false); break;
            case ImportQuestions::kVarnikRs: result = importVarnikRs(context, text, true, false); break;
            default: result = importKorundRs(context, text, true, false); break;
            }
            ASSERT_TRUE(result.succeeded());
            const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*result.pRecord, 0);
            // The first form (line feeds) sets the points that every later form must match.
            if (expected.empty())
                expected = points;
            EXPECT_EQ(points, expected);
            EXPECT_FALSE(console.contains("holds more than")) << console.text();
        }
        // Frees the records appended across the seven forms, leaving an empty document for the
        // next reader.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

TEST_F(SpectrumFormatsTest, DampingLabels)
{
    struct Case {
        const char* szLabel;
        float fMulticolumn;
        float fKorund;
        // The Multicolumn reading drops what the label gives beyond whole percent.
        bool bMulticolumnDropsDigits;
    } cases[] = {
        // A Korund label is a fraction: "2%" is 200 %.
        {"D=2%", 2, 200, false},     {"2%", 2, 200, false},   {"D=2.5%", 2, 250, true}, {"0.054212", 0, 5.4212f, true},
        {"Freq.", -1, -1, false},    {"", -1, -1, false},     {"0.05", 0, 5, true},     {".05", -1, 5, false},
        {"5E-2", 5, 5, true},        {"2e-2", 2, 2, true},    {"0.1", 0, 10, true},     {"0.07", 0, 7, true},
        {"D=%%", -1, -1, false},     {"2.0", 2, 200, false},  {"0,05", 0, 0, true},     {"D=0", 0, 0, false},
    };
    // Worked rows: "2%" gives 2 for Multicolumn and 200 for Korund, whose labels are fractions.
    // "0.05" gives 0 and 5. ".05" is no Multicolumn label (-1) but is 5 for Korund. "5E-2" gives 5
    // for both, and "0,05" gives 0 for both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLabel);
        EXPECT_EQ(multicolumnDampingLabel(c.szLabel), c.fMulticolumn);
        EXPECT_EQ(korundDampingLabel(c.szLabel), c.fKorund);
        EXPECT_EQ(multicolumnDampingDropsDigits(c.szLabel), c.bMulticolumnDropsDigits);
    }
    EXPECT_EQ(dampingPercentFromFraction(0.1), 10.0f);
    // 0.123456789 becomes 12.3457: the percent is kept to six significant digits.
    EXPECT_EQ(dampingPercentFromFraction(0.123456789), 12.3457f);
}

TEST_F(SpectrumFormatsTest, VarnikExampleAndHeaderOnOneLine)
{
    const QByteArray example = readBytes(dataFile("varnik_rs_example.rs"));
    QByteArray oneLine = example;
    // Joins the first line "1" with the "6 0.02" line, so the point count and the damping share a
    // line with the leading 1.
    oneLine.replace(" 1\r\n6   0.02", "1 6 0.02");
    for (const QByteArray& bytes : {example, oneLine}) {
        console.clear();
        const QString strPath = writeFile(QStringLiteral("site.rs"), bytes);
        const ImportResult result = importVarnikRs(context, strPath, true, false);
        ASSERT_TRUE(result.succeeded());
        EXPECT_EQ(result.pRecord->nCurveCount, 1);
        EXPECT_EQ(result.pRecord->pNumPoints[0], 6);
        // The header's 0.02 is a fraction, so the damping is 2 %.
        EXPECT_EQ(result.pRecord->pDamping[0], 2.0f);
        EXPECT_FALSE(console.contains("NOTE:"));
    }
}

TEST_F(SpectrumFormatsTest, VarnikWrongCountIsNotedAndWiderFilesRefused)
{
    // The header claims 10 frequencies, but six data lines follow. Six points are read, and the
    // wrong count is only noted.
    const QString strPath = writeFile(QStringLiteral("n10.rs"), "1\n10 0.05\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n");
    const ImportResult result = importVarnikRs(context, strPath, false, false);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.pRecord->pNumPoints[0], 6);
    EXPECT_TRUE(console.contains("NOTE: The specified number of frequencies in the file is incorrect.\r\n"));
    // The first record writes its zero-value warnings and units before "added".
    EXPECT_TRUE(console.text().ends_with("Spectrum n10.rs added in the project.\r\n"));

    // Three columns are more than a Varnik file holds, so the file is refused and the count stays
    // at one.
    const QString strWide = writeFile(QStringLiteral("wide.rs"), "1 6 0.02\n1 2 3\n2 3 4\n3 4 5\n4 5 6\n");
    EXPECT_FALSE(importVarnikRs(context, strWide, true, false).succeeded());
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}

TEST_F(SpectrumFormatsTest, KorundExampleGivesFourCurvesAndTheNotes)
{
    // Answers are queued before the read: zero comment lines, then no to the one yes/no question.
    questions.commentLines = {0};
    questions.yesNo = {false};
    const ImportResult result = importKorundRs(context, dataFile("korund_rs_example.rs"), false, false);
    ASSERT_TRUE(result.succeeded());
    const CRecord& record = *result.pRecord;
    EXPECT_EQ(record.nCurveCount, 4);
    EXPECT_EQ(record.pNumPoints, (std::vector<int>{4, 4, 4, 4}));
    // Korund labels are fractions, read here as the percents 1, 2, 5 and 10.
    EXPECT_EQ(record.pDamping, (std::vector<float>{1, 2, 5, 10}));
    EXPECT_EQ(record.pQuantity, (std::vector<int>{0, 0, 0, 0}));
    // ppY[3][3] is the last point of the fourth curve.
    EXPECT_EQ(record.ppY[3][3], 0.112932f);
    // The header's frequency count disagrees with the four rows and is noted; its column count
    // agrees, so nothing is said about columns.
    EXPECT_TRUE(console.contains("NOTE: The specified number of frequencies in the file is incorrect.\r\n"));
    EXPECT_FALSE(console.contains("number of columns"));
    for (const char* szSpectrum : {"spectrum 2 do", "spectrum 3 do", "spectrum 4 do"})
        EXPECT_TRUE(console.contains(szSpectrum));
    EXPECT_EQ(questions.asked.front(), "comment lines");
}

TEST_F(SpectrumFormatsTest, KorundOfOneDampingIsNotTakenForTheExportsLayout)
{
    // One damping, whose label is written with a blank: the row after the header holds two
    // items, but not the two numbers of a first point.
    questions.commentLines = {0};
    // The header "4 1 0" is followed by "D=5 %", two items read as the damping row; the four
    // points come after it.
    const ImportResult result = importKorundRs(
        context, CTextLines::fromBytes("4 1 0\nD=5 %\n1 2\n2 3\n3 4\n4 5\n", QStringLiteral("k.rs")), true, false);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(testsupport::curvePoints(*result.pRecord, 0),
              (std::vector<std::pair<float, float>>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
    EXPECT_FALSE(console.contains("NOTE")) << console.text();
}

TEST_F(SpectrumFormatsTest, KorundCommentLinesAsConfirmed)
{
    // Two comment lines skip both comments, leaving four points.
    questions.commentLines = {2};
    questions.yesNo = {false};
    ASSERT_TRUE(importKorundRs(context, dataFile("korund_rs_two_comments.rs"), false, false).succeeded());
    EXPECT_EQ(doc.pFirstRecord->pNumPoints[0], 4);

    // One comment line too few: the second comment becomes the header and the data fail.
    questions.commentLines = {1};
    EXPECT_FALSE(importKorundRs(context, dataFile("korund_rs_two_comments.rs"), true, false).succeeded());
    // Cancel refuses the file without a message of the reader's own; so do more comment lines
    // than the file has lines, which leave no point.
    questions.commentLines = {std::nullopt, 101};
    console.clear();
    EXPECT_FALSE(importKorundRs(context, dataFile("korund_rs_two_comments.rs"), true, false).succeeded());
    EXPECT_EQ(console.text(), "");
    EXPECT_FALSE(importKorundRs(context, dataFile("korund_rs_two_comments.rs"), true, false).succeeded());
    // Skipping 101 lines leaves no data line, so the format error is printed.
    EXPECT_EQ(console.text(), "ERROR: Invalid format of the input data.\r\n");
    // Only the first, successful read added a record.
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}

TEST_F(SpectrumFormatsTest, DatWriterBytesAndRoundTrip)
{
    const auto record = curveRecord(QStringLiteral("A"), {0.5f, 100.0f}, {1.25f, 0.001f}, 5.0f);
    // x and y are separated by a tab, each point ends in LF, and numbers use their shortest form,
    // so 100 rather than 100.0.
    EXPECT_EQ(datCurveText(*record, 0), QStringLiteral("0.5\t1.25\n100\t0.001\n"));
    // Asking for curve 1 of this one-curve record gives an empty string.
    EXPECT_EQ(datCurveText(*record, 1), QString());

    // Random-looking values survive export and import to six significant digits.
    std::vector<float> x;
    std::vector<float> y;
    // x grows by 3.7 % per point, from 0.1 to about 138 at i = 199; y stays between 0.001 and
    // 3.701.
    for (int i = 0; i < 200; ++i) {
        x.push_back(0.1f * static_cast<float>(std::pow(1.037, i)));
        y.push_back(static_cast<float>(std::fabs(std::sin(i * 0.37)) * 3.7 + 1e-3));
    }
    const auto many = curveRecord(QStringLiteral("B"), x, y, 5.0f);
    const QByteArray bytes = datCurveText(*many, 0).toLatin1();
    const ImportResult result =
        importDatSpectrum(context, CTextLines::fromBytes(bytes, QStringLiteral("b.dat")), false, 0.0, 0, false);
    ASSERT_TRUE(result.succeeded());
    ASSERT_EQ(result.pRecord->pNumPoints[0], 200);
    // Every point is compared, within 5e-6, to the value that was written.
    for (std::size_t i = 0; i < 200; ++i) {
        EXPECT_TRUE(isNear(result.pRecord->ppX[0][i], x[i], 5e-6));
        EXPECT_TRUE(isNear(result.pRecord->ppY[0][i], y[i], 5e-6));
    }
}

TEST_F(SpectrumFormatsTest, VarnikWriterBytesAndRoundTrip)
{
    struct Case {
        float fDamping;
        const char* szText;
        float fReadBack;
    } cases[] = {
        {5.0f, "1\n3\t0.05\n1\t2\n2\t3\n10\t0.5\n", 5.0f},
        {2.0f, "1\n3\t0.02\n1\t2\n2\t3\n10\t0.5\n", 2.0f},
        {7.0f, "1\n3\t0.07\n1\t2\n2\t3\n10\t0.5\n", 7.0f},
        {-1.0f, "1\n3\t-0.01\n1\t2\n2\t3\n10\t0.5\n", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        const auto record = curveRecord(QStringLiteral("V"), {1, 2, 10}, {2, 3, 0.5f}, c.fDamping);
        const QString strText = varnikCurveText(*record, 0);
        EXPECT_EQ(strText, QString::fromLatin1(c.szText));
        const ImportResult result = importVarnikRs(
            context, CTextLines::fromBytes(strText.toLatin1(), QStringLiteral("v.rs")), true, false);
        ASSERT_TRUE(result.succeeded());
        EXPECT_EQ(result.pRecord->pNumPoints[0], 3);
        // The last ordinate, 0.5, comes back exactly.
        EXPECT_EQ(result.pRecord->ppY[0][2], 0.5f);
        EXPECT_EQ(result.pRecord->pDamping[0], c.fReadBack);
    }
}

TEST_F(SpectrumFormatsTest, KorundWriterBytesAndReadBack)
{
    struct KorundWriteCase {
        const char* szName;
        float fDamping;
        int nQuantity;
        const char* szText;
        float fReadBack;
    };
    const KorundWriteCase cases[] = {
        {"5 %, acceleration", 5.0f, 0, "3\t1\t0.05\n0.5\t1\n2\t3\n10\t0.5\n", 5.0f},
        {"2 %, velocity", 2.0f, 1, "3\t1\t0.02\n0.5\t1\n2\t3\n10\t0.5\n", 2.0f},
        {"10 %, displacement", 10.0f, 2, "3\t1\t0.1\n0.5\t1\n2\t3\n10\t0.5\n", 10.0f},
        {"damping unset", -1.0f, 0, "3\t1\t-0.01\n0.5\t1\n2\t3\n10\t0.5\n", -1.0f},
    };
    for (const KorundWriteCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Cleared for each case, so the NOTE check sees only this case's read.
        console.clear();
        const auto record = curveRecord(QStringLiteral("K"), {0.5f, 2, 10}, {1, 3, 0.5f}, c.fDamping, c.nQuantity);
        const QString strText = korundCurveText(*record, 0);
        EXPECT_EQ(strText, QString::fromLatin1(c.szText));
        // The export's own layout (a header of the count, 1 and the damping fraction, no
        // damping row) is read as written: every point and the damping come back, and the
        // header's counts match the file. It holds no quantity: the spectrum comes back as an
        // acceleration spectrum.
        questions.commentLines = {0};
        const ImportResult result =
            importKorundRs(context, CTextLines::fromBytes(strText.toLatin1(), QStringLiteral("k.rs")), true, false);
        ASSERT_TRUE(result.succeeded());
        EXPECT_EQ(testsupport::curvePoints(*result.pRecord, 0),
                  (std::vector<std::pair<float, float>>{{0.5f, 1.0f}, {2.0f, 3.0f}, {10.0f, 0.5f}}));
        EXPECT_EQ(result.pRecord->pDamping[0], c.fReadBack);
        EXPECT_EQ(result.pRecord->pQuantity[0], 0);
        EXPECT_FALSE(console.contains("NOTE"));
    }
}

TEST_F(SpectrumFormatsTest, SolviaWriterBytes)
{
    const auto record = curveRecord(QStringLiteral("Site A"), {0.5f, 10.0f}, {1.25f, 0.3f}, 5.0f);
    // The header gives type, scale, factor and the quoted name. After ten blanks, the next line
    // lists half, the same and double the damping (2.5 5.0 10.0 for 5 %). Each point then has x to
    // three decimals and the ordinate three times to eight decimals, where 0.3f prints as
    // 0.30000001.
    EXPECT_EQ(solviaCurveText(*record, 0),
              QStringLiteral("RSPECTRUM 1 TYPE=ACCELERATION AXES-SCALE=2 FACTOR=1.0 TITLESTRING='Site A'\n"
                             "          2.5 5.0 10.0\n"
                             "0.500 1.25000000 1.25000000 1.25000000\n"
                             "10.000 0.30000001 0.30000001 0.30000001\n"));

    struct Case {
        int nQuantity;
        float fDamping;
        const char* szStart;
    } cases[] = {
        {1, 5.0f, "RSPECTRUM 1 TYPE=ACCELERATION"},
        {2, 5.0f, "RSPECTRUM 1 TYPE=DISPLACEMENT"},
        {3, 5.0f, "          2.5 5.0 10.0\n"},
        {0, -1.0f, "RSPECTRUM 1 TYPE=ACCELERATION AXES-SCALE=2 FACTOR=1.0 TITLESTRING='Site A'\n          -0.5 -1.0 -2.0\n"},
    };
    // Quantities 0 and 1 write ACCELERATION and 2 writes DISPLACEMENT. Quantity 3 writes no
    // RSPECTRUM line, so the text starts with the damping line. An unset damping of -1 gives -0.5
    // -1.0 -2.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nQuantity);
        const auto other = curveRecord(QStringLiteral("Site A"), {1}, {1}, c.fDamping, c.nQuantity);
        EXPECT_TRUE(solviaCurveText(*other, 0).startsWith(QString::fromLatin1(c.szStart)));
    }
    // The name is written unchanged: apostrophe, percent sign, slash and Cyrillic letters.
    const auto named = curveRecord(QStringLiteral("O'Neil 5% A/B Пол"), {1}, {1}, 5.0f);
    EXPECT_TRUE(solviaCurveText(*named, 0).contains(QStringLiteral("TITLESTRING='O'Neil 5% A/B Пол'\n")));
}

TEST_F(SpectrumFormatsTest, TruncatedAndCorruptedFilesAreReadOrRefusedSafely)
{
    // Every cut of every example, and every example with one byte replaced, through every
    // reader: each file is either refused or read into a record whose curves fit their arrays.
    const char* files[] = {"normal_dat_example.dat", "multicolumn_rs_example.rs", "varnik_rs_example.rs",
                           "korund_rs_example.rs", "korund_rs_two_comments.rs"};
    std::vector<QByteArray> variants;
    for (const char* szFile : files) {
        const QByteArray bytes = readBytes(dataFile(szFile));
        // Prefixes of lengths 0, 3, 6 and so on, none beyond the file's size.
        for (qsizetype n = 0; n <= bytes.size(); n += 3)
            variants.push_back(bytes.left(n));
        for (qsizetype n = 0; n < bytes.size(); n += 5) {
            // Every fifth byte is replaced in turn by a line feed, an x, a minus and a comma, one
            // variant each.
            for (const char cReplacement : {'\n', 'x', '-', ','}) {
                QByteArray corrupted = bytes;
                corrupted[n] = cReplacement;
                variants.push_back(corrupted);
            }
        }
    }
    for (const QByteArray& bytes : variants) {
        const CTextLines text = CTextLines::fromBytes(bytes, QStringLiteral("v.rs"));
        // The same text goes through all four readers, each appending; a refused read gives no
        // record and is skipped.
        const ImportResult results[] = {
            importDatSpectrum(context, text, true, 0.0, 0, false),
            importMulticolumnRs(context, text, true, false),
            importVarnikRs(context, text, true, false),
            importKorundRs(context, text, true, false),
        };
        for (const ImportResult& result : results) {
            if (result.pRecord == nullptr)
                continue;
            const CRecord& record = *result.pRecord;
            for (int c = 0; c < record.nCurveCount; ++c) {
                const auto k = static_cast<std::size_t>(c);
                // Every returned curve must have at least one point and no more points than its
                // arrays hold.
                ASSERT_GE(record.pNumPoints[k], 1);
                ASSERT_LE(record.pNumPoints[k], static_cast<int>(record.ppX[k].size()));
                ASSERT_LE(record.pNumPoints[k], static_cast<int>(record.ppY[k].size()));
            }
        }
        // Cleared after each variant so the appended records do not pile up across variants.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        // The shared CCoincidentFrequencyMethod instance is reset, so each variant starts from the
        // same state of it.
        CCoincidentFrequencyMethod::instance().reset();
    }
}

TEST_F(SpectrumFormatsTest, ALineWiderThanTheFileIsNamedInAWarning)
{
    // Two rows joined by a lost line end: the second row is not read, and the line is named.
    struct WideLineCase {
        const char* szName;
        int nType;
        const char* szText;
        int nPoints;
        const char* szWarning;
    };
    const WideLineCase cases[] = {
        {"dat, first line", ImportQuestions::kNormalDat, "1 2 3 4\n5 6\n7 8\n9 10\n", 4,
         "WARNING: line 1 holds more than 2 values; only the first 2 are read.\r\n"},
        {"dat, after the layout settled", ImportQuestions::kNormalDat, "1 2\n2 3\n3 4\n4 5\n5 6 7 8\n", 5,
         "WARNING: line 5 holds more than 2 values; only the first 2 are read.\r\n"},
        {"multicolumn", ImportQuestions::kMulticolumnRs, "F D=2% D=5%\n1 2 3\n2 3 4\n3 4 5\n4 5 6 5 6 7\n", 4,
         "WARNING: line 5 holds more than 3 values; only the first 3 are read.\r\n"},
        {"multicolumn header joined to its first row", ImportQuestions::kMulticolumnRs,
         "F D=2% D=5%\r 1 2 3\r\n2 3 4\r\n3 4 5\r\n4 5 6\r\n", 3,
         "WARNING: line 1 holds more than 3 values; only the first 3 are read.\r\n"},
        {"varnik", ImportQuestions::kVarnikRs, "1\n4\t0.05\n1 2\n3 4\n5 6 7 8\n", 3,
         "WARNING: line 5 holds more than 2 values; only the first 2 are read.\r\n"},
        {"korund", ImportQuestions::kKorundRs, "3 2 0\n0.02 0.05\n1 2 3\n2 3 4\n3 4 5 4 5 6\n", 3,
         "WARNING: line 5 holds more than 3 values; only the first 3 are read.\r\n"},
    };
    for (const WideLineCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        const CTextLines text = CTextLines::fromBytes(c.szText, QStringLiteral("w.dat"));
        ImportResult result;
        switch (c.nType) {
        case ImportQuestions::kNormalDat: result = importDatSpectrum(context, text, true, 5.0, 0, false); break;
        case ImportQuestions::kMulticolumnRs: result = importMulticolumnRs(context, text, true, false); break;
        case ImportQuestions::kVarnikRs: result = importVarnikRs(context, text, true, false); break;
        default: result = importKorundRs(context, text, true, false); break;
        }
        // Every case must still produce a record; the wide line only loses its extra values.
        ASSERT_NE(result.pRecord, nullptr);
        EXPECT_EQ(result.pRecord->pNumPoints[0], c.nPoints);
        EXPECT_TRUE(console.contains(c.szWarning)) << console.text();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

TEST_F(SpectrumFormatsTest, LinesWiderOrLongerThanTheLayoutStayInsideTheRecord)
{
    // A wide table (more columns than the parser keeps on its stack), then lines wider than
    // the settled layout and a file whose header hides a data line from the point count.
    std::string strWide;
    // Row i starts with i, followed by 100 values c + i, giving 101 columns and so 100 curves. Row
    // 5's last value, with c = 99, is 104, checked as ppY[99][4].
    for (int i = 1; i <= 5; ++i) {
        strWide += std::to_string(i);
        for (int c = 0; c < 100; ++c)
            strWide += " " + std::to_string(c + i);
        strWide += "\n";
    }
    const ImportResult wide = importDatSpectrum(
        context, CTextLines::fromBytes(QByteArray::fromStdString(strWide), QStringLiteral("w.dat")), true, 0.0, 0, false);
    ASSERT_TRUE(wide.succeeded());
    EXPECT_EQ(wide.pRecord->nCurveCount, 100);
    EXPECT_EQ(wide.pRecord->ppY[99][4], 104.0f);

    const ImportResult wider = importDatSpectrum(
        context, CTextLines::fromBytes("1 2\n2 3\n3 4\n4 5\n5 6 7 8\n", QStringLiteral("x.dat")), true, 0.0, 0, false);
    ASSERT_TRUE(wider.succeeded());
    EXPECT_EQ(wider.pRecord->nCurveCount, 1);
    EXPECT_EQ(wider.pRecord->ppY[0][4], 6.0f);

    // A blank line inside the VARNIK header is a header line that holds no value: the record
    // is one point short of the data lines, and the last line is not read, with a warning.
    const ImportResult varnik = importVarnikRs(
        context, CTextLines::fromBytes("1\n\n3 0.05\n1 2\n2 3\n3 4\n", QStringLiteral("h.rs")), true, false);
    ASSERT_TRUE(varnik.succeeded());
    // Three data lines follow the header, but the record holds two points, with its arrays sized
    // to match.
    EXPECT_EQ(varnik.pRecord->pNumPoints[0], 2);
    EXPECT_EQ(varnik.pRecord->ppX[0].size(), 2u);
    EXPECT_TRUE(console.contains("WARNING: 1 data lines beyond the 2 points of the record were not read.\r\n"));
}
