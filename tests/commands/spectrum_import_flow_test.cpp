// The command "Import spectrum..." over chosen files.
#include "commands/spectrum_import_flow.h"

#include "io/spectrum_import_test_support.h"
#include "support/test_records.h"

using namespace spectest;
using testsupport::recordCount;

// The base fixture supplies the import context, the document, the scripted questions, the console
// and writeFile.
class SpectrumImportFlowTest : public SpectrumImportTest {
protected:
    // Four x-y lines, so each file yields one spectrum.
    QString datFile(const char* szName) { return writeFile(QString::fromLatin1(szName), "1 2\n2 3\n3 4\n4 5\n"); }
};

TEST_F(SpectrumImportFlowTest, ThreeFilesIntoAnEmptyDocumentAskTheTypeAndTheUnitsOnce)
{
    const QStringList files{datFile("a.dat"), datFile("b.dat"), datFile("c.dat")};
    // false: the files are copied into the document, not linked.
    const SpectrumImportOutcome outcome = importSpectrumFiles(context, files, false);
    EXPECT_FALSE(outcome.bCancelled);
    EXPECT_EQ(outcome.nAdded, 3);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 3);
    // The type is asked once for the whole list and is the only question recorded.
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"spectrum file type"}));
    // The files are written moments apart, so each record's source time is expected to equal the
    // first file's modification time, to the second.
    const qint64 tModified = QFileInfo(files[0]).lastModified().toSecsSinceEpoch();
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        EXPECT_EQ(p->nImportFormat, 1);
        EXPECT_EQ(p->tSourceTime, tModified);
        EXPECT_EQ(p->nLinkType, 0);
    }
    EXPECT_TRUE(doc.IsModified());
    // One import line is written per file.
    EXPECT_EQ(console.count("Import data from file: "), 3u);
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(SpectrumImportFlowTest, CancelledTypeImportsNothing)
{
    // Resetting the scripted answer makes the type question count as cancelled; nothing is
    // imported or printed.
    questions.spectrumFileType.reset();
    const SpectrumImportOutcome outcome = importSpectrumFiles(context, {datFile("a.dat")}, false);
    EXPECT_TRUE(outcome.bCancelled);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_EQ(console.text(), "");
}

TEST_F(SpectrumImportFlowTest, AddAsLinkReadsDatWithoutAskingAndLinksEachSpectrum)
{
    questions.spectrumFileType = 3; // would be VARNIK RS, but a link is always read as DAT
    const QStringList files{datFile("a.dat"), datFile("b.dat")};
    ASSERT_EQ(importSpectrumFiles(context, files, true).nAdded, 2);
    EXPECT_TRUE(questions.asked.empty());
    int i = 0;
    // Records are appended in file order, so the i-th record links to the i-th file.
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext, ++i) {
        EXPECT_EQ(p->strLinkFile, files[i]);
        EXPECT_EQ(p->nLinkType, 1);
        EXPECT_EQ(p->nImportFormat, 1);
    }
}

TEST_F(SpectrumImportFlowTest, FailedFilesAreReportedAndTheOthersStay)
{
    // The leading text line makes this file fail to load, between two good ones.
    const QString strBad = writeFile(QStringLiteral("bad.dat"), "title\n1 2\n2 3\n");
    const QStringList files{datFile("a.dat"), strBad, datFile("c.dat")};
    EXPECT_EQ(importSpectrumFiles(context, files, false).nAdded, 2);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
    // The error is printed with a CRLF line end.
    EXPECT_TRUE(console.contains(("ERROR: File " + strBad.toStdString() + " load failed.\r\n")));
}

TEST_F(SpectrumImportFlowTest, SingleColumnFileWithAddAsLinkIsAddedUnlinked)
{
    // The single-column reader is replaced by a stub that creates a one-curve accelerogram record
    // with nLines points and reports it as added.
    context.readSingleColumnHistory = [](ImportContext& ctx, const CTextLines&, int nLines, bool, bool) {
        auto* pRecord = new CRecord(CRecord::kAccelerograms);
        pRecord->allocate(nLines, 2);
        pRecord->curveNames[0] = QStringLiteral("th");
        ctx.doc.pFirstRecord = pRecord;
        return ImportResult::added(pRecord);
    };
    const QString strSingle = writeFile(QStringLiteral("th.dat"), "0.1\n0.2\n0.3\n0.4\n");
    ASSERT_EQ(importSpectrumFiles(context, {strSingle}, true).nAdded, 1);
    // The link request is dropped for a single-column file, and a warning is printed instead.
    EXPECT_EQ(doc.pFirstRecord->nLinkType, 0);
    EXPECT_TRUE(doc.pFirstRecord->strLinkFile.isEmpty());
    EXPECT_TRUE(console.contains("WARNING: The file " + strSingle.toStdString() + " holds a single column"));
}

TEST_F(SpectrumImportFlowTest, AnEmptyDocumentDropsItsOldBackupAndAFullOneKeepsIt)
{
    int nDeleted = 0;
    // The hook counts calls, so the test can see whether the old backup was deleted.
    doc.hooks.deleteBackup = [&nDeleted] { ++nDeleted; };
    doc.strBackupPath = QStringLiteral("/tmp/old.tbk");
    ASSERT_EQ(importSpectrumFiles(context, {datFile("a.dat")}, false).nAdded, 1);
    // Importing into the empty document deleted the old backup once and cleared its path.
    EXPECT_EQ(nDeleted, 1);
    EXPECT_TRUE(doc.strBackupPath.isEmpty());

    doc.strBackupPath = QStringLiteral("/tmp/new.tbk");
    // The document now holds a record, so the new backup path is kept and the hook is not called.
    ASSERT_EQ(importSpectrumFiles(context, {datFile("b.dat")}, false).nAdded, 1);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(doc.strBackupPath, QStringLiteral("/tmp/new.tbk"));
}

TEST_F(SpectrumImportFlowTest, CoincidentQuestionIsAskedAgainInTheNextCommand)
{
    // x = 2 appears twice, which raises the coincident-points question.
    const QString strPath = writeFile(QStringLiteral("co.dat"), "1 2\n2 3\n2 4\n3 5\n");
    questions.coincidentModes = {4, 4};
    // The same file twice in one command is asked once; the next command asks again, which makes
    // two questions for three records.
    importSpectrumFiles(context, {strPath, strPath}, false);
    importSpectrumFiles(context, {strPath}, false);
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "coincident mode"), 2);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 3);
}
