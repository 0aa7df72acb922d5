// Small files that ask a reader for memory or time far beyond their size: each is refused, or
// read with memory in proportion to its bytes, and nothing already open is lost.
#include "io/binary_project_file.h"
#include "io/dat_spectrum_format.h"
#include "io/korund_rs_format.h"
#include "io/linked_point_budget.h"
#include "io/multicolumn_rs_format.h"
#include "io/project_content.h"
#include "io/xml_project_file.h"

#include "spectrum_import_test_support.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QByteArray>

#include <functional>
#include <string>

using namespace spectest;
using testsupport::recordCount;

// The inline namespace groups this file's helpers while keeping them usable unqualified in the
// tests below.
inline namespace hostile_inputs_test {

QString hostileFile(const char* szName)
{
    // The macro is joined to the next literal at compile time, so it must expand to a string
    // literal.
    return QStringLiteral(TREMOR_TEST_DATA_DIR "/hostile/") + QString::fromLatin1(szName);
}

// Lowers the project budget for one test and restores it.
class BudgetScope {
public:
    // The destructor restores the saved limit, so a failing assertion that leaves the test early
    // cannot carry the lowered budget into later tests.
    explicit BudgetScope(qint64 nPoints) : nSaved(linkedPointBudgetLimit()) { setLinkedPointBudgetLimit(nPoints); }
    ~BudgetScope() { setLinkedPointBudgetLimit(nSaved); }

private:
    qint64 nSaved;
};

// A record linked to a file, of nCurves curves of nPoints points.
CRecord* linkedRecord(int nCurves, int nPoints)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    // The size is given as nCurves + 1, as the padded record of ten curves below is given 11; only
    // the first nCurves curves are named and filled.
    pRecord->allocate(nPoints, nCurves + 1);
    for (int c = 0; c < nCurves; ++c) {
        const auto k = static_cast<std::size_t>(c);
        pRecord->curveNames[k] = QStringLiteral("L%1").arg(c);
        for (int i = 0; i < nPoints; ++i) {
            pRecord->ppX[k][static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
            pRecord->ppY[k][static_cast<std::size_t>(i)] = 1.0f;
        }
    }
    // The link type and a path to a file that does not exist mark the record as linked, so a
    // project reader counts its points against the budget.
    pRecord->nLinkType = 1;
    pRecord->strLinkFile = QStringLiteral("/nowhere/linked.dat");
    return pRecord;
}

class HostileInputTest : public SpectrumImportTest {
protected:
    // The document holds one record of its own before every read.
    void SetUp() override
    {
        SpectrumImportTest::SetUp();
        doc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {0.5f, 0.5f}}});
        doc.pFirstRecord->curveNames[0] = QStringLiteral("kept");
    }
    void expectOwnRecordOnly()
    {
        // A refused read must neither add a record nor replace the one already there; the name
        // check catches a read that swaps in its own record.
        ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
        EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("kept"));
    }
};

} // namespace

TEST_F(HostileInputTest, ProjectsWhoseLinkedRecordsExceedTheBudgetAreRefusedWhole)
{
    // The binary reader refuses the file with its format message; the open and add commands
    // then say that the project was not loaded.
    const QByteArray binary = testsupport::readBytes(hostileFile("trp_linked_records.trp"));
    CProjectContent content;
    const ProjectReadResult parsed = parseBinaryProject(binary, content);
    // Parsing the bytes alone already refuses them, before any document is touched. The message is
    // the general broken-structure one, with none of its own for the budget.
    EXPECT_EQ(parsed.status, ProjectReadStatus::Refused);
    EXPECT_EQ(parsed.strError, QStringLiteral("The file structure is broken."));
    // Opening (false) and adding (true) must both refuse and leave the document's record alone.
    for (const bool bMerge : {false, true}) {
        SCOPED_TRACE(bMerge ? "merge" : "open");
        // The status starts as Read, so the check shows that the call itself set Refused.
        ProjectReadStatus status = ProjectReadStatus::Read;
        EXPECT_FALSE(readBinaryProject(doc, hostileFile("trp_linked_records.trp"), bMerge, &status));
        EXPECT_EQ(status, ProjectReadStatus::Refused);
        expectOwnRecordOnly();
    }

    EXPECT_FALSE(readXmlProject(doc, hostileFile("trpx_linked_wide.trpx")));
    expectOwnRecordOnly();
    // The console is checked after both readers, so the message may come from either.
    EXPECT_TRUE(console.contains("The file structure is broken.")) << console.text();
}

TEST_F(HostileInputTest, LinkedRecordsOfAProjectShareOneBudget)
{
    // Three linked records of 2 × 200 points: 1200 points in all.
    CTremorDoc source;
    for (int i = 0; i < 3; ++i)
        testsupport::appendRecord(source, linkedRecord(2, 200));
    // An XML set of one curve of 100 points and nine empty ones is sized 10 × 100: the 900
    // points of padding are not in the file either.
    CTremorDoc padded;
    CRecord* pPadded = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}});
    pPadded->allocate(100, 11);
    for (int i = 0; i < 100; ++i) {
        pPadded->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
        pPadded->ppY[0][static_cast<std::size_t>(i)] = 1.0f;
    }
    // Curves 1 to 9 are marked empty, so only the 100 points of curve 0 are written.
    for (int c = 1; c < 10; ++c)
        pPadded->pNumPoints[static_cast<std::size_t>(c)] = 0;
    padded.pFirstRecord = pPadded;

    QByteArray binary, xml, paddedXml;
    // The same source goes into both formats, so both readers face the same 1200 linked points.
    ASSERT_TRUE(buildBinaryProject(source, binary));
    ASSERT_TRUE(buildXmlProject(source, xml));
    ASSERT_TRUE(buildXmlProject(padded, paddedXml));
    writeFile(QStringLiteral("linked.trp"), binary);
    writeFile(QStringLiteral("linked.trpx"), xml);
    writeFile(QStringLiteral("padded.trpx"), paddedXml);

    struct Case {
        qint64 nBudget;
        const char* szPath;
        bool bRead;
    } cases[] = {
        {1200, "linked.trp", true},  {1199, "linked.trp", false},  {1200, "linked.trpx", true},
        {1199, "linked.trpx", false}, {900, "padded.trpx", true},  {899, "padded.trpx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szPath) + " within " + std::to_string(c.nBudget));
        // The scope restores the earlier limit at the end of each pass.
        BudgetScope budget(c.nBudget);
        CTremorDoc target;
        target.pQuestions = &questions;
        const QString strPath = filePath(QString::fromLatin1(c.szPath));
        const bool bRead = strPath.endsWith(QStringLiteral(".trp")) ? readBinaryProject(target, strPath, false)
                                                                     : readXmlProject(target, strPath);
        EXPECT_EQ(bRead, c.bRead);
        // A read brings in every record or none: one for padded.trpx, picked out by its leading
        // 'p', and three for each linked file.
        EXPECT_EQ(recordCount(target.pFirstRecord), c.bRead ? (c.szPath[0] == 'p' ? 1 : 3) : 0);
        target.SetModifiedFlag(false);
    }
}

TEST_F(HostileInputTest, ALayoutFarWiderThanTheValuesOfTheFileIsRefused)
{
    const QString strPath = hostileFile("dat_wide_long.dat");
    struct Case {
        const char* szFormat;
        // Wrapping each reader call in a std::function lets formats with different arguments share
        // one loop.
        std::function<ImportResult()> import;
    } cases[] = {
        {"Normal DAT", [&] { return importDatSpectrum(context, strPath, true, 5.0, CRecord::kSpectra, false); }},
        {"Multicolumn RS", [&] { return importMulticolumnRs(context, strPath, true, false); }},
        {"Korund RS", [&] { return importKorundRs(context, strPath, true, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szFormat);
        console.clear();
        // No scripted comment-line answer from an earlier case may reach the next reader.
        questions.commentLines.clear();
        // Every reader must refuse the same file and report it with the shared invalid-format
        // error.
        EXPECT_FALSE(c.import().succeeded());
        expectOwnRecordOnly();
        EXPECT_TRUE(console.contains("ERROR: Invalid format of the input data.")) << console.text();
    }
}

TEST_F(HostileInputTest, DescendingFrequenciesAreSortedWithOneLinePerMovedPointInOneFlush)
{
    const ImportResult result =
        importDatSpectrum(context, hostileFile("dat_descending_10000.dat"), true, 5.0, CRecord::kSpectra, false);
    ASSERT_TRUE(result.succeeded());
    ASSERT_NE(result.pRecord, nullptr);
    const CRecord& record = *result.pRecord;
    ASSERT_EQ(record.pNumPoints[0], 10000);
    // After sorting, the frequencies run from 1 to 10000 in ascending order, one per point.
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(record.ppX[0][static_cast<std::size_t>(i)], static_cast<float>(i + 1));

    // One warning per moved point, 9999 in all, with "Fixed." following the last of them.
    EXPECT_EQ(console.count(" - wrong order of frequencies.\r\n"), 9999u);
    EXPECT_TRUE(console.contains("WARNING: line 1 - wrong order of frequencies.\r\n"));
    EXPECT_TRUE(console.contains("WARNING: line 9999 - wrong order of frequencies.\r\nFixed.\r\n"));
    const std::vector<std::string> taken = console.taken();
    // console.taken() lists each block written to the console. All the order warnings must arrive
    // in a single block, not one write per line.
    const auto nWithOrderLines = std::count_if(taken.begin(), taken.end(), [](const std::string& strText) {
        return strText.find("wrong order") != std::string::npos;
    });
    EXPECT_EQ(nWithOrderLines, 1);
}
