/*
 * Checks that vmExportText, exportVmFile and buildDragText turn a record chain built by hand and a
 * curve selection into VM XML text, and that files written this way import back unchanged. The
 * VmExportTest fixture appends records to doc's chain through add, records which curves are picked
 * through selectCurve and selectAll, and frees doc's chain in TearDown. The scripted
 * exportQuestions supply the save names and collect the prompts and messages. Round-trip tests
 * import the written file into a separate CTremorDoc and must free that chain themselves.
 * DragTextTest reuses the fixture for the drag text, whose header differs.
 */
#include "io/vm_export.h"

#include "accel_import_test_support.h"
#include "core/record.h"
#include "io/vm_format.h"
#include "io/vm_import.h"
#include "support/number_compare.h"
#include "support/scripted_export_questions.h"
#include "support/test_files.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using acceltest::AccelImportTest;
using testsupport::appendRecord;
using testsupport::curvePoints;
using testsupport::makeCurveRecord;
using testsupport::readBytes;
using Points = std::vector<std::pair<float, float>>;

// The exact start of vmExportText's result: the declaration, a version 2 project and a fixed
// parameters block. The tests compare whole texts, so every blank and tab here counts.
const std::string kExportHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  " <project xmlns=\"urn:orbel:tremor-qs:vm\" version=\"2\">\n"
                                  " \t<parameters>\n"
                                  "\t\t<time_step>0.01</time_step>\n"
                                  "\t\t<duration>20</duration>\n"
                                  "\t\t<rise>4</rise>\n"
                                  "\t\t<decay>4</decay>\n"
                                  "\t\t<cutoff>25</cutoff>\n"
                                  "\t\t<num_iter>10</num_iter>\n"
                                  "\t\t<random_seed>89</random_seed>\n"
                                  "\t</parameters>\n";

// The start of buildDragText's result: a version 3 project, one tab deeper, with its own parameter
// values. The accel elements in the drag tests still carry rise 4, decay 4, cutoff 25, num_iter 10
// and seed 89, not these.
const std::string kDragHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                " \t<project xmlns=\"urn:orbel:tremor-qs:vm\" version=\"3\">\n"
                                " \t\t<parameters>\n"
                                "\t\t\t<time_step>0.01</time_step>\n"
                                "\t\t\t<duration>3</duration>\n"
                                "\t\t\t<rise>1</rise>\n"
                                "\t\t\t<decay>1</decay>\n"
                                "\t\t\t<cutoff>47</cutoff>\n"
                                "\t\t\t<num_iter>1</num_iter>\n"
                                "\t\t\t<random_seed>89</random_seed>\n"
                                "\t\t</parameters>\n";

// A chain built by hand, with the selection the project tree would hand over.
class VmExportTest : public AccelImportTest {
protected:
    void TearDown() override
    {
        // Only doc's chain is freed here. Tests that import into a local CTremorDoc delete that
        // chain before it goes out of scope.
        deleteRecordChain(doc.pFirstRecord);
        // Clearing the head keeps the chain from being freed twice when a test has already emptied
        // it.
        doc.pFirstRecord = nullptr;
        AccelImportTest::TearDown();
    }

    CRecord* add(CRecord* pRecord)
    {
        // Cutting pNext makes the record a chain of exactly one before it is appended, so a stale
        // link cannot drag other records into doc.
        pRecord->pNext = nullptr;
        appendRecord(doc, pRecord);
        // Returned so that a call can be passed straight to selectAll.
        return pRecord;
    }
    // A record of two spectra shown as a tree folder.
    CRecord* addFolder(const QString& strFolder, const QString& strFirst, const QString& strSecond)
    {
        // Two points per curve; the second argument is one more than the two curves, as the folder
        // case further down also passes nCurves + 1.
        auto* pRecord = new CRecord(CRecord::kSpectra);
        pRecord->allocate(2, 3);
        pRecord->strShortName = strFolder;
        pRecord->curveNames = {strFirst, strSecond};
        for (std::size_t c = 0; c < 2; ++c) {
            pRecord->ppX[c] = {1.0f, 2.0f};
            pRecord->ppY[c] = {0.5f + static_cast<float>(c), 0.25f};
        }
        // Dampings are in percent: 5 and 2 are exported as damp="0.05" and damp="0.02".
        pRecord->pDamping = {5.0f, 2.0f};
        // Marker style 3 on the second curve is exported as dash="1" and imports back as marker
        // style 1, not 3.
        pRecord->pMarkerStyle = {0, 3};
        return add(pRecord);
    }
    void selectCurve(const CRecord* pRecord, int nCurve, bool bInFolder)
    {
        SelectedCurve selected;
        // The curve is named by record id and curve index, so the export looks it up in the chain;
        // an id that is in no record selects nothing.
        selected.ref = CurveRef{pRecord->nId, nCurve};
        // With a folder the curve is written into a set named after the record's short name,
        // shared with the other curves of that folder; without one it gets a set of its own.
        if (bInFolder)
            selected.folder = CurveFolder{pRecord->nId, pRecord->strShortName};
        selection.push_back(selected);
    }
    void selectAll(const CRecord* pRecord)
    {
        // A record counts as a folder exactly when it holds two or more curves, so a one-curve
        // record becomes a top-level curve.
        for (int c = 0; c < pRecord->nCurveCount; ++c)
            selectCurve(pRecord, c, pRecord->nCurveCount >= 2);
    }

    // Filled in the order the tests call selectCurve; the loop test clears it between cases.
    CurveSelection selection;
    // saveNames gives what each save dialog returns, with std::nullopt standing for a cancelled
    // dialog; asked records the prompts and messages records the messages shown.
    testsupport::ScriptedAccelExportQuestions exportQuestions;
};

TEST_F(VmExportTest, CurvesOfAFolderShareASetAndATopLevelCurveHasItsOwn)
{
    // The second name is Cyrillic, so this case also checks that non-ASCII names pass into the
    // UTF-8 text unchanged.
    selectAll(addFolder(QStringLiteral("Folder"), QStringLiteral("c1"), QString::fromUtf8("Спектр 2")));
    // The set keeps the name "A/B", but the spectrum inside it is written as "A_B".
    CRecord* pTop = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("A/B"), {{0.5f, 1.25f}}));
    selectAll(pTop);
    // Set after selection, yet still exported as width="3": the export reads the record when it
    // runs, while the folder's curves keep width 2.
    pTop->pLineWidth[0] = 3;

    QString strDefaultName;
    const std::string strText = vmExportText(doc.pFirstRecord, selection, strDefaultName);
    // The default name is the first set's name.
    EXPECT_EQ(strDefaultName, QStringLiteral("Folder"));
    // Colours run red, green and blue across the three curves in selection order.
    EXPECT_EQ(strText, kExportHeader +
                           "\t<set name=\"Folder\">\n\t\t<spectrums>\n"
                           "\t\t\t<spectrum name=\"c1\" damp=\"0.05\" color=\"red\" width=\"2\" dash=\"0\" UnitAccName=\"m/sec2\" UnitAccFact=\"1\" UnitFrqName=\"Hz\" UnitFrqFact=\"1\">\n"
                           "\t\t\t\t1.000000 0.500000 2.000000 0.250000 \n"
                           "\t\t\t</spectrum>\n"
                           "\t\t\t<spectrum name=\"Спектр 2\" damp=\"0.02\" color=\"green\" width=\"2\" dash=\"1\" UnitAccName=\"m/sec2\" UnitAccFact=\"1\" UnitFrqName=\"Hz\" UnitFrqFact=\"1\">\n"
                           "\t\t\t\t1.000000 1.500000 2.000000 0.250000 \n"
                           "\t\t\t</spectrum>\n"
                           "\t\t</spectrums>\n\t</set>\n"
                           "\t<set name=\"A/B\">\n\t\t<spectrums>\n"
                           "\t\t\t<spectrum name=\"A_B\" damp=\"-0.01\" color=\"blue\" width=\"3\" dash=\"0\" UnitAccName=\"m/sec2\" UnitAccFact=\"1\" UnitFrqName=\"Hz\" UnitFrqFact=\"1\">\n"
                           "\t\t\t\t0.500000 1.250000 \n"
                           "\t\t\t</spectrum>\n"
                           "\t\t</spectrums>\n\t</set>\n"
                           "</project>");
}

// Escaping differs by place. The set name turns &, <, ", > into entities. The spectrum name and
// the default name keep & but replace <, " and > each by '_': "R&D <\"x\">" becomes "R&D __x__".
TEST_F(VmExportTest, NamesWithXmlCharactersAreEscapedAndTheColourCycleRestarts)
{
    CRecord* pRecord = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("R&D <\"x\">"), {{1.0f, 1.0f}}));
    selectAll(pRecord);
    // Two runs over the same selection must both give red, so the colour cycle starts again with
    // each call rather than carrying over.
    for (int nRun = 0; nRun < 2; ++nRun) {
        QString strDefaultName;
        const std::string strText = vmExportText(doc.pFirstRecord, selection, strDefaultName);
        EXPECT_NE(strText.find("\t<set name=\"R&amp;D &lt;&quot;x&quot;&gt;\">\n"), std::string::npos);
        EXPECT_NE(strText.find("<spectrum name=\"R&amp;D __x__\" damp=\"-0.01\" color=\"red\""), std::string::npos);
        EXPECT_EQ(strDefaultName, QStringLiteral("R&D __x__"));
    }
}

TEST_F(VmExportTest, LongCurvesBreakTheirPointLinesAfter120Characters)
{
    Points points;
    // Thirty pairs give lines of 7, 7, 7, 7 and 2 pairs. With four tabs and 18-character pairs
    // such as "1.000000 2.000000 ", the seventh pair takes the first line from 112 to 130
    // characters.
    for (int i = 1; i <= 30; ++i)
        points.emplace_back(static_cast<float>(i), 2.0f);
    selectAll(add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("long"), points)));
    QString strDefaultName;
    const std::string strText = vmExportText(doc.pFirstRecord, selection, strDefaultName);
    // The point lines begin just after the ">\n" that ends the opening spectrum tag and stop where
    // the closing tag's line starts.
    const std::size_t nStart = strText.find(">\n", strText.find("<spectrum ")) + 2;
    const std::size_t nEnd = strText.find("\t\t\t</spectrum>");
    std::vector<std::string> lines;
    for (std::size_t n = nStart; n < nEnd;) {
        const std::size_t nLineEnd = strText.find('\n', n);
        lines.push_back(strText.substr(n, nLineEnd - n));
        n = nLineEnd + 1;
    }
    ASSERT_EQ(lines.size(), 5u);
    std::size_t nPairs = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& strLine = lines[i];
        // Every point line is indented by exactly four tabs: the first non-tab of its first five
        // characters is at index 4.
        EXPECT_EQ(strLine.substr(0, 5).find_first_not_of('\t'), 4u);
        // Each pair ends in a blank: "%f %f ".
        const std::size_t nLinePairs = static_cast<std::size_t>(std::count(strLine.begin(), strLine.end(), ' ')) / 2;
        nPairs += nLinePairs;
        // The last line is shorter and ends the curve, so the length rule is not applied to it.
        if (i + 1 == lines.size())
            continue;
        // Broken right after the pair that made the line longer than 120 characters.
        EXPECT_GT(strLine.size(), 120u);
        // The line ends in a blank, so the inner rfind from size - 2 finds the blank between the
        // last pair's two numbers, and the outer rfind finds the blank before that pair.
        const std::size_t nLastPairStart = strLine.rfind(' ', strLine.rfind(' ', strLine.size() - 2) - 1) + 1;
        // The last pair starting at or before 120 shows that the break came right after the pair
        // that crossed the limit, not later.
        EXPECT_LE(nLastPairStart, 120u);
    }
    EXPECT_EQ(nPairs, 30u);
}

TEST_F(VmExportTest, TheChosenFileNameGetsTheExtensionVmWhenItLacksIt)
{
    selectAll(add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("A/B"), {{1.0f, 2.0f}})));
    struct Case {
        const char* szChosen;
        const char* szWritten;
    };
    const Case cases[] = {
        {"spectra.vm", "spectra.vm"}, {"spectra", "spectra.VM"}, {"a.txt", "a.txt.VM"}, {"a.vm.b", "a.vm.b.VM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szChosen);
        exportQuestions.asked.clear();
        exportQuestions.saveNames = {tempDir.filePath(QString::fromLatin1(c.szChosen))};
        EXPECT_TRUE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QStringLiteral("/proj/p.trp")));
        // The dialog proposes the first spectrum's written name with ".VM", followed by the filter
        // string.
        EXPECT_EQ(exportQuestions.asked,
                  (std::vector<std::string>{"save A_B.VM | Kelvar spectra files (*.vm)|*.vm|All Files (*.*)|*.*||"}));
        const QByteArray bytes = readBytes(tempDir.filePath(QString::fromLatin1(c.szWritten)));
        // The file opens with the UTF-8 byte order mark and uses CRLF line ends.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n <project"));
        // The file ends at "</project>" with no line end after it.
        EXPECT_TRUE(bytes.endsWith("\t</set>\r\n</project>"));
        // Equal counts mean that no "\n" in the file stands without its "\r".
        EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    }
    EXPECT_TRUE(exportQuestions.messages.empty());
}

TEST_F(VmExportTest, NothingSelectedOrAFileThatCannotBeCreatedIsReported)
{
    add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("x"), {{1.0f, 2.0f}}));
    // With an empty selection the export stops before any dialog and shows a message.
    EXPECT_FALSE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QString()));
    EXPECT_TRUE(exportQuestions.asked.empty());
    EXPECT_EQ(exportQuestions.messages, (std::vector<std::string>{"Please, select spectra to copy!"}));

    exportQuestions.messages.clear();
    selectAll(doc.pFirstRecord);
    // A folder that does not exist makes the file impossible to create, which is reported.
    exportQuestions.saveNames = {tempDir.filePath(QStringLiteral("no/such/folder/x.vm"))};
    EXPECT_FALSE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QString()));
    EXPECT_EQ(exportQuestions.messages, (std::vector<std::string>{"Could not create file. The data are not saved."}));

    exportQuestions.messages.clear();
    // A cancelled dialog makes the export fail without any message.
    exportQuestions.saveNames = {std::nullopt};
    EXPECT_FALSE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QString()));
    EXPECT_TRUE(exportQuestions.messages.empty());
}

TEST_F(VmExportTest, AnExportedFileImportsBackWithItsNamesDampingsAndPoints)
{
    selectAll(addFolder(QString::fromUtf8("Этаж"), QStringLiteral("x"), QStringLiteral("y")));
    exportQuestions.saveNames = {tempDir.filePath(QStringLiteral("back.vm"))};
    ASSERT_TRUE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QString()));

    CTremorDoc target;
    ImportContext targetContext{target, questions, {}};
    const VmImportSummary summary = importVmSpectra(targetContext, tempDir.filePath(QStringLiteral("back.vm")), false);
    EXPECT_EQ(summary.nSpectra, 2);
    ASSERT_NE(target.pFirstRecord, nullptr);
    ASSERT_NE(target.pFirstRecord->pNext, nullptr);
    const CRecord& first = *target.pFirstRecord;
    const CRecord& second = *target.pFirstRecord->pNext;
    // Curves of a folder come back as records named folder name, hyphen, curve name.
    EXPECT_EQ(first.curveName(0), QString::fromUtf8("Этаж-x"));
    EXPECT_EQ(second.curveName(0), QString::fromUtf8("Этаж-y"));
    EXPECT_EQ(first.pDamping[0], 5.0f);
    EXPECT_EQ(second.pDamping[0], 2.0f);
    // The first curve of the cycle, red, comes back as the RGB colour 255, 0, 0.
    EXPECT_EQ(first.pLineColor[0], makeRgb(255, 0, 0));
    EXPECT_EQ(second.pMarkerStyle[0], 1);
    EXPECT_EQ(curvePoints(first, 0), (Points{{1.0f, 0.5f}, {2.0f, 0.25f}}));
    EXPECT_EQ(curvePoints(second, 0), (Points{{1.0f, 1.5f}, {2.0f, 0.25f}}));
}

// Values that six decimals would cut (a displacement spectrum in m) come back from the file as
// they were written.
TEST_F(VmExportTest, SmallValuesComeBackFromAnExportedFileAsWritten)
{
    // Values from a millionth down to a few tenths of a millionth, and one with seven significant
    // digits, must survive the file exactly.
    const Points written = {{20.0f, 6.2e-6f}, {33.0f, 2.5e-6f}, {50.0f, 3.1e-7f}, {60.0f, 1.234567e-4f}};
    CRecord* pRecord = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("floor"), written));
    // Quantity 2 marks a displacement spectrum, per the quantity codes given below.
    pRecord->pQuantity[0] = 2;
    selectAll(pRecord);
    exportQuestions.saveNames = {tempDir.filePath(QStringLiteral("small.vm"))};
    ASSERT_TRUE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QString()));

    CTremorDoc target;
    ImportContext targetContext{target, questions, {}};
    const VmImportSummary summary = importVmSpectra(targetContext, tempDir.filePath(QStringLiteral("small.vm")), false);

    EXPECT_EQ(summary.nSpectra, 1);
    ASSERT_NE(target.pFirstRecord, nullptr);
    EXPECT_EQ(curvePoints(*target.pFirstRecord, 0), written);
    // The fixture frees only doc's chain, so the imported records are freed here.
    deleteRecordChain(target.pFirstRecord);
    target.pFirstRecord = nullptr;
}

// One curve of the round trip through Export > VARNIK-M and "Import spectra from VM file".
struct VmExportBackCurve {
    const char* szName;
    // In percent, as the record holds it.
    float fDamping;
    // 0 acceleration, 1 velocity, 2 displacement; any other value is no quantity the file can
    // name.
    int nQuantity;
};

struct VmExportBackCase {
    const char* szCase;
    // The curves as one record shown as a tree folder, or each as a record of its own.
    bool bOneFolder;
    // In order: one curve each of the folder, or one record each.
    std::vector<VmExportBackCurve> curves;
    // The quantity each curve comes back with, in order.
    std::vector<int> backQuantities;
    // How often the import asks for the units.
    int nUnitQuestions;
};

// Spectra exported to a VM file and imported from it again come back as they were: names,
// dampings (as the record holds them, not rounded to a tenth of a percent), quantities and
// values. The units are asked only for a curve whose quantity the file cannot name.
TEST_F(VmExportTest, ExportedSpectraComeBackWithTheirDampingsAndQuantities)
{
    // The unit tables stay loaded while this object lives; the test stops at once if they are
    // missing.
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    // These values carry more digits than six decimals hold, and they are compared exactly after
    // the round trip.
    const Points values = {{0.5f, 0.1234567f}, {1.25f, 2.5e-6f}, {10.0f, 3.3333333f}, {33.0f, 0.3f}};
    // Quantity 7 is none the file can name: it comes back as 0 and costs exactly one unit
    // question. 7.3 % has no short decimal in single precision, as the drag test's
    // damp="0.0730000019" shows.
    const VmExportBackCase cases[] = {
        {"spectra of one accelerogram at 1.25, 2 and 5 %",
         true,
         {{"acc.1.25%", 1.25f, 0}, {"acc.2.00%", 2.0f, 0}, {"acc.5.00%", 5.0f, 0}},
         {0, 0, 0},
         0},
        {"velocity and displacement spectra beside an acceleration spectrum",
         false,
         {{"acc", 5.0f, 0}, {"acc.V", 5.0f, 1}, {"acc.D", 5.0f, 2}},
         {0, 1, 2},
         0},
        {"boundary: dampings below a tenth of a percent step and no short decimal holds",
         true,
         {{"d0.25", 0.25f, 1}, {"d7.3", 7.3f, 2}, {"d0.0125", 0.0125f, 0}},
         {1, 2, 0},
         0},
        {"a curve of no known quantity is still asked for, once",
         false,
         {{"known", 2.0f, 1}, {"unknown", 3.0f, 7}},
         {1, 0},
         1},
    };
    for (const VmExportBackCase& c : cases) {
        SCOPED_TRACE(c.szCase);
        // doc and selection outlive each case, since TearDown runs only after the whole test, so
        // each case starts from an empty chain.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        selection.clear();
        const int nCurves = static_cast<int>(c.curves.size());
        if (c.bOneFolder) {
            auto* pRecord = new CRecord(CRecord::kSpectra);
            // As in addFolder, one more than the curve count.
            pRecord->allocate(static_cast<int>(values.size()), nCurves + 1);
            pRecord->strShortName = QStringLiteral("acc");
            for (int i = 0; i < nCurves; ++i) {
                const auto k = static_cast<std::size_t>(i);
                pRecord->curveNames[k] = QString::fromUtf8(c.curves[k].szName);
                pRecord->pDamping[k] = c.curves[k].fDamping;
                pRecord->pQuantity[k] = c.curves[k].nQuantity;
                for (std::size_t j = 0; j < values.size(); ++j) {
                    pRecord->ppX[k][j] = values[j].first;
                    pRecord->ppY[k][j] = values[j].second;
                }
            }
            selectAll(add(pRecord));
        } else {
            for (const VmExportBackCurve& curve : c.curves) {
                CRecord* pRecord = add(makeCurveRecord(CRecord::kSpectra, QString::fromUtf8(curve.szName), values));
                pRecord->pDamping[0] = curve.fDamping;
                pRecord->pQuantity[0] = curve.nQuantity;
                selectAll(pRecord);
            }
        }
        const QString strFile = tempDir.filePath(QStringLiteral("back.vm"));
        exportQuestions.saveNames = {strFile};
        ASSERT_TRUE(exportVmFile(doc.pFirstRecord, selection, exportQuestions, QString()));

        CTremorDoc target;
        ImportContext targetContext{target, questions, {}};
        // Only this import's questions are counted.
        questions.asked.clear();
        const VmImportSummary summary = importSpectraVmCommand(targetContext, strFile, false);
        EXPECT_TRUE(summary.bComplete);
        EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), std::string("units")), c.nUnitQuestions);
        const std::vector<const CRecord*> back = testsupport::chainRecords(target.pFirstRecord);
        ASSERT_EQ(back.size(), c.curves.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            SCOPED_TRACE(c.curves[i].szName);
            const CRecord& record = *back[i];
            const QString strName = QString::fromUtf8(c.curves[i].szName);
            // Folder curves come back with the folder name "acc" and a hyphen in front; top-level
            // curves keep their own names.
            EXPECT_EQ(record.curveName(0), c.bOneFolder ? QStringLiteral("acc-") + strName : strName);
            // Exactly the float the record held.
            EXPECT_TRUE(testsupport::isNear(record.pDamping[0], c.curves[i].fDamping, 0.0, 0.0));
            EXPECT_EQ(record.pQuantity[0], c.backQuantities[i]);
            const Points backValues = curvePoints(record, 0);
            ASSERT_EQ(backValues.size(), values.size());
            for (std::size_t j = 0; j < values.size(); ++j) {
                EXPECT_TRUE(testsupport::isNear(backValues[j].first, values[j].first, 0.0, 0.0));
                EXPECT_TRUE(testsupport::isNear(backValues[j].second, values[j].second, 0.0, 0.0));
            }
        }
        // The local target's chain must be freed before the next case builds a new one.
        deleteRecordChain(target.pFirstRecord);
        target.pFirstRecord = nullptr;
    }
}

// The same fixture, used to check buildDragText.
class DragTextTest : public VmExportTest {};

TEST_F(DragTextTest, SpectraAndAccelerogramsShareTheLastSpectrumSet)
{
    CRecord* pFolder = addFolder(QStringLiteral("F"), QStringLiteral("s1"), QStringLiteral("s2"));
    pFolder->pQuantity = {0, 1};
    pFolder->pDamping = {5.0f, 2.5f};
    pFolder->pMarkerStyle = {0, 0};
    CRecord* pAccel = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("acc"),
                                          {{0.0f, 0.1f}, {0.005f, 0.2f}, {0.01f, -0.3f}}));
    selectAll(pFolder);
    selectAll(pAccel);
    // The accelerogram's values join the last spectrum set under accels. Its time_step of 0.005 is
    // taken from the record's times, and only the values are written. Quantity 1 on s2 gives
    // UnitAccName "m/sec".
    EXPECT_EQ(buildDragText(doc.pFirstRecord, selection),
              kDragHeader +
                  "\t<set name=\"F\">\n\t\t<spectrums>\n"
                  "\t\t\t<spectrum name=\"s1\" damp=\"0.05\" color=\"red\" width=\"2\" dash=\"0\" UnitAccName=\"m/sec2\""
                  " UnitAccFact=\"1\" UnitFrqName=\"Hz\" UnitFrqFact=\"1\">\n"
                  "\t\t\t\t1.000000 0.500000 2.000000 0.250000 \n"
                  "\t\t\t</spectrum>\n"
                  "\t\t\t<spectrum name=\"s2\" damp=\"0.025\" color=\"green\" width=\"2\" dash=\"0\" UnitAccName=\"m/sec\""
                  " UnitAccFact=\"1\" UnitFrqName=\"Hz\" UnitFrqFact=\"1\">\n"
                  "\t\t\t\t1.000000 1.500000 2.000000 0.250000 \n"
                  "\t\t\t</spectrum>\n"
                  "\t\t</spectrums>\n"
                  "\t\t<accels>\n"
                  "\t\t\t<accel name=\"acc\" time_step=\"0.005\" num_points=\"3\" rise=\"4\" decay=\"4\""
                  " cutoff=\"25\" num_iter=\"10\" random_seed=\"89\"  UnitAccName=\"m/sec2\" UnitAccFact=\"1\""
                  " UnitFrqName=\"sec\" UnitFrqFact=\"1\">\n"
                  "\t\t\t\t<data>\n\t\t\t\t\t0.100000 0.200000 -0.300000 \n"
                  "\t\t\t\t</data>\n\t\t\t</accel>\n"
                  "\t\t</accels>\n\t</set>\n</project>");
}

TEST_F(DragTextTest, OnlyAccelerogramsGetASetEachWithAnEmptySpectrumList)
{
    CRecord* pFirst = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a1"), {{0.0f, 1.0f}, {0.5f, 2.0f}}));
    CRecord* pSecond = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("a2"), {{0.0f, 3.0f}}));
    pSecond->pQuantity[0] = 7;
    selectAll(pFirst);
    selectAll(pSecond);
    // Without spectra, each accelerogram gets its own set with an empty spectrum list. A single
    // point gives time_step="0". Quantity 7 drops every unit attribute, leaving " >" after the
    // seed.
    EXPECT_EQ(buildDragText(doc.pFirstRecord, selection),
              kDragHeader +
                  "\t<set name=\"a1\">\n\t\t<spectrums>\n\t\t</spectrums>\n"
                  "\t\t<accels>\n"
                  "\t\t\t<accel name=\"a1\" time_step=\"0.5\" num_points=\"2\" rise=\"4\" decay=\"4\" cutoff=\"25\""
                  " num_iter=\"10\" random_seed=\"89\"  UnitAccName=\"m/sec2\" UnitAccFact=\"1\" UnitFrqName=\"sec\""
                  " UnitFrqFact=\"1\">\n"
                  "\t\t\t\t<data>\n\t\t\t\t\t1.000000 2.000000 \n\t\t\t\t</data>\n\t\t\t</accel>\n"
                  "\t\t</accels>\n\t</set>\n"
                  "\t<set name=\"a2\">\n\t\t<spectrums>\n\t\t</spectrums>\n"
                  "\t\t<accels>\n"
                  "\t\t\t<accel name=\"a2\" time_step=\"0\" num_points=\"1\" rise=\"4\" decay=\"4\" cutoff=\"25\""
                  " num_iter=\"10\" random_seed=\"89\" >\n"
                  "\t\t\t\t<data>\n\t\t\t\t\t3.000000 \n\t\t\t\t</data>\n\t\t\t</accel>\n"
                  "\t\t</accels>\n\t</set>\n</project>");
}

TEST_F(DragTextTest, TwoTopLevelSpectraGiveTwoSetsAndAnUnknownQuantityNoUnits)
{
    CRecord* pFirst = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("p"), {{1.0f, 1.0f}}));
    CRecord* pSecond = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("q"), {{1.0f, 1.0f}}));
    // Quantity -1, like 7, is written with no unit attributes.
    pSecond->pQuantity[0] = -1;
    pFirst->pDamping[0] = 7.3f;
    selectAll(pFirst);
    selectAll(pSecond);
    const std::string strText = buildDragText(doc.pFirstRecord, selection);
    // The drag text writes 7.3 % with the float's full digits, where the export wrote shorter
    // decimals such as 0.05 and 0.02.
    EXPECT_NE(strText.find("\t<set name=\"p\">\n\t\t<spectrums>\n\t\t\t<spectrum name=\"p\" damp=\"0.0730000019\""),
              std::string::npos);
    EXPECT_NE(strText.find("\t\t</spectrums>\n\t</set>\n\t<set name=\"q\">\n\t\t<spectrums>\n"
                           "\t\t\t<spectrum name=\"q\" damp=\"-0.01\" color=\"green\" width=\"2\" dash=\"0\">\n"),
              std::string::npos);
    EXPECT_TRUE(strText.ends_with("\t\t</spectrums>\n\t</set>\n</project>"));
}

TEST_F(DragTextTest, NothingToDragGivesAnEmptyText)
{
    CRecord* pRecord = add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("p"), {{1.0f, 1.0f}}));
    // With nothing selected the drag text is empty, not a bare header.
    EXPECT_EQ(buildDragText(doc.pFirstRecord, selection), "");
    // A curve whose record id is not in the chain counts as no selection.
    selection.push_back(SelectedCurve{CurveRef{pRecord->nId + 1000, 0}, std::nullopt});
    EXPECT_EQ(buildDragText(doc.pFirstRecord, selection), "");
    // A null chain gives the empty text as well.
    EXPECT_EQ(buildDragText(nullptr, selection), "");
}

TEST_F(DragTextTest, ADroppedTextBringsBackStepsAndDampingsExactly)
{
    CRecord* pSpectrum = add(makeCurveRecord(CRecord::kSpectra, QString::fromUtf8("Спектр&1"), {{1.0f, 0.3f}, {10.0f, 0.7f}}));
    pSpectrum->pDamping[0] = 7.3f;
    CRecord* pFine = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("fine"),
                                         {{0.0f, 0.5f}, {0.0001f, 0.25f}, {0.0002f, -0.125f}}));
    CRecord* pQuarter = add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("quarter"),
                                            {{0.0f, 1.0f}, {0.0025f, 2.0f}}));
    selectAll(pSpectrum);
    selectAll(pFine);
    selectAll(pQuarter);
    // A name with '&', a damping of 7.3 % and a time step of 0.0001 must all arrive exactly.
    const std::string strText = buildDragText(doc.pFirstRecord, selection);
    const QString strPath = writeFile(QStringLiteral("temp_tremodrop.vm"), QByteArray::fromStdString(vmFileBytes(strText)));

    CTremorDoc target;
    ImportContext targetContext{target, questions, {}};
    const VmImportSummary summary = importVmSpectra(targetContext, strPath, true);
    EXPECT_EQ(summary.nSpectra, 1);
    EXPECT_EQ(summary.nAccelerograms, 2);
    EXPECT_TRUE(summary.bComplete);
    const CRecord* pBack = target.pFirstRecord;
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->curveName(0), QString::fromUtf8("Спектр&1"));
    // Compared as floats, so the full-digit damping must read back to exactly 7.3f.
    EXPECT_EQ(pBack->pDamping[0], 7.3f);
    EXPECT_EQ(curvePoints(*pBack, 0), (Points{{1.0f, 0.3f}, {10.0f, 0.7f}}));
    pBack = pBack->pNext;
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->curveName(0), QStringLiteral("fine"));
    EXPECT_EQ(curvePoints(*pBack, 0), (Points{{0.0f, 0.5f}, {0.0001f, 0.25f}, {0.0002f, -0.125f}}));
    pBack = pBack->pNext;
    ASSERT_NE(pBack, nullptr);
    // The drag text holds a time step and values but no times, yet the second time must come back
    // as exactly 0.0025f.
    EXPECT_EQ(pBack->ppX[0][1], 0.0025f);
    deleteRecordChain(target.pFirstRecord);
    target.pFirstRecord = nullptr;
}

// A weak accelerogram and a spectrum of small values dragged into another copy of the program
// arrive as they left.
TEST_F(DragTextTest, SmallValuesArriveAsTheyLeft)
{
    // A spectrum whose values the six-decimal "%f" form would cut.
    const Points spectrum = {{20.0f, 6.2e-6f}, {33.0f, 2.5e-6f}, {50.0f, 3.1e-7f}};
    // Values as small as 8.69e-8 in an accelerogram, which are written without times.
    const Points accelerogram = {{0.0f, 1.234567e-4f}, {0.01f, -8.69e-8f}, {0.02f, 0.5f}};
    selectAll(add(makeCurveRecord(CRecord::kSpectra, QStringLiteral("floor"), spectrum)));
    selectAll(add(makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("weak"), accelerogram)));
    const std::string strText = buildDragText(doc.pFirstRecord, selection);
    const QString strPath = writeFile(QStringLiteral("temp_tremodrop.vm"), QByteArray::fromStdString(vmFileBytes(strText)));

    CTremorDoc target;
    ImportContext targetContext{target, questions, {}};
    const VmImportSummary summary = importVmSpectra(targetContext, strPath, true);

    EXPECT_TRUE(summary.bComplete);
    ASSERT_EQ(testsupport::recordCount(target.pFirstRecord), 2);
    EXPECT_EQ(curvePoints(*target.pFirstRecord, 0), spectrum);
    // The second record holds the accelerogram; its values are compared as one vector.
    const std::vector<float> arrived = target.pFirstRecord->pNext->ppY[0];
    EXPECT_EQ(arrived, (std::vector<float>{1.234567e-4f, -8.69e-8f, 0.5f}));
    deleteRecordChain(target.pFirstRecord);
    target.pFirstRecord = nullptr;
}

} // namespace
