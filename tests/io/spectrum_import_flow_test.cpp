// The command "Import spectrum..." over chosen files, and the paste of clipboard text.
#include "io/clipboard_paste.h"
#include "io/spectrum_import_flow.h"

#include "spectrum_import_test_support.h"
#include "support/test_records.h"

#include <QDir>
#include <QFileInfo>

using namespace spectest;
using testsupport::recordCount;

// Runs importSpectrumFiles and pasteFromClipboardText end to end against the fixture's document,
// scripted questions and captured console. Each test writes small DAT files through datFile and
// imports them. It then inspects the document's record chain, the list of questions asked and the
// console lines. The cases cover one file-type question per command, a cancel, adding files as
// links, a file that fails to load and a single-column file. They also cover dropping an old
// backup, asking the coincident question again in a new command, and pasting clipboard text with
// and without a curve block.
class SpectrumImportFlowTest : public SpectrumImportTest {
protected:
    // Each file holds the same four ascending, distinct frequencies, so it imports as one spectrum
    // and raises no coincident-frequency question.
    QString datFile(const char* szName) { return writeFile(QString::fromLatin1(szName), "1 2\n2 3\n3 4\n4 5\n"); }
};

TEST_F(SpectrumImportFlowTest, ThreeFilesIntoAnEmptyDocumentAskTheTypeAndTheUnitsOnce)
{
    const QStringList files{datFile("a.dat"), datFile("b.dat"), datFile("c.dat")};
    const SpectrumImportOutcome outcome = importSpectrumFiles(context, files, false);
    EXPECT_FALSE(outcome.bCancelled);
    EXPECT_EQ(outcome.nAdded, 3);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 3);
    // All three files share one answer to the file-type question, and no other question is asked.
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"spectrum file type"}));
    const qint64 tModified = QFileInfo(files[0]).lastModified().toSecsSinceEpoch();
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        // Format 1 is the DAT format, the one a link is read in; link type 0 marks a record that
        // was copied in rather than linked.
        EXPECT_EQ(p->nImportFormat, 1);
        EXPECT_EQ(p->tSourceTime, tModified);
        EXPECT_EQ(p->nLinkType, 0);
    }
    EXPECT_TRUE(doc.IsModified());
    // The console gets one "Import data from file" line per file.
    EXPECT_EQ(console.count("Import data from file: "), 3u);
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(SpectrumImportFlowTest, CancelledTypeImportsNothing)
{
    // With no scripted answer, the file-type question returns nothing. The flow treats that as a
    // cancel before any file is read or any console line is written.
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
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext, ++i) {
        // Records follow the order of the files, and each is linked to its own path.
        EXPECT_EQ(p->strLinkFile, files[i]);
        EXPECT_EQ(p->nLinkType, 1);
        EXPECT_EQ(p->nImportFormat, 1);
    }
}

TEST_F(SpectrumImportFlowTest, FailedFilesAreReportedAndTheOthersStay)
{
    // A title line ahead of the numbers makes this DAT file fail to load, while the files before
    // and after it are still added.
    const QString strBad = writeFile(QStringLiteral("bad.dat"), "title\n1 2\n2 3\n");
    const QStringList files{datFile("a.dat"), strBad, datFile("c.dat")};
    EXPECT_EQ(importSpectrumFiles(context, files, false).nAdded, 2);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
    EXPECT_TRUE(console.contains(("ERROR: File " + strBad.toStdString() + " load failed.\r\n")));
}

TEST_F(SpectrumImportFlowTest, SingleColumnFileWithAddAsLinkIsAddedUnlinked)
{
    // The stub reader builds an accelerogram of the requested length and puts it at the chain's
    // head, so only what the flow does after reading is checked.
    context.readSingleColumnHistory = [](ImportContext& ctx, const CTextLines&, int nLines, bool, bool) {
        auto* pRecord = new CRecord(CRecord::kAccelerograms);
        pRecord->allocate(nLines, 2);
        pRecord->curveNames[0] = QStringLiteral("th");
        ctx.doc.pFirstRecord = pRecord;
        return ImportResult::added(pRecord);
    };
    const QString strSingle = writeFile(QStringLiteral("th.dat"), "0.1\n0.2\n0.3\n0.4\n");
    ASSERT_EQ(importSpectrumFiles(context, {strSingle}, true).nAdded, 1);
    // Although links were asked for, the single-column record is left unlinked, and the console
    // warns about it.
    EXPECT_EQ(doc.pFirstRecord->nLinkType, 0);
    EXPECT_TRUE(doc.pFirstRecord->strLinkFile.isEmpty());
    EXPECT_TRUE(console.contains("WARNING: The file " + strSingle.toStdString() + " holds a single column"));
}

TEST_F(SpectrumImportFlowTest, AnEmptyDocumentDropsItsOldBackupAndAFullOneKeepsIt)
{
    int nDeleted = 0;
    doc.hooks.deleteBackup = [&nDeleted] { ++nDeleted; };
    doc.strBackupPath = QStringLiteral("/tmp/old.tbk");
    // The document is empty before this import, so its old backup is deleted and the path is
    // cleared.
    ASSERT_EQ(importSpectrumFiles(context, {datFile("a.dat")}, false).nAdded, 1);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_TRUE(doc.strBackupPath.isEmpty());

    doc.strBackupPath = QStringLiteral("/tmp/new.tbk");
    // The document now already holds a record, so the backup is neither deleted nor cleared.
    ASSERT_EQ(importSpectrumFiles(context, {datFile("b.dat")}, false).nAdded, 1);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(doc.strBackupPath, QStringLiteral("/tmp/new.tbk"));
}

TEST_F(SpectrumImportFlowTest, CoincidentQuestionIsAskedAgainInTheNextCommand)
{
    // Frequency 2 appears twice in a row, so every import of this file meets a coincidence.
    const QString strPath = writeFile(QStringLiteral("co.dat"), "1 2\n2 3\n2 4\n3 5\n");
    questions.coincidentModes = {4, 4};
    importSpectrumFiles(context, {strPath, strPath}, false);
    importSpectrumFiles(context, {strPath}, false);
    // The two files of the first command share one answer, and the second command asks again. That
    // gives two questions, and all three imports still add a record.
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "coincident mode"), 2);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 3);
}

TEST_F(SpectrumImportFlowTest, PasteReadsTheClipboardTextFromMemory)
{
    const QString strOldCurrent = QDir::currentPath();
    // The current folder is set to the temporary folder so the check below looks for Clipboard.clp
    // there.
    ASSERT_TRUE(QDir::setCurrent(tempDir.path()));
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Env");
    block.dDamping = 5.0;
    block.fZpa = 0.3f;
    block.nQuantity = 1;
    block.nActive = 1;
    block.nVisible = 1;
    // Trailing blank line and lone tab after the data do not stop the paste.
    ASSERT_TRUE(pasteFromClipboardText(context, "0.5\t1.25\r\n1\t2\r\n2\t0.3\r\n10\t0.3\r\n\r\n\t", block));
    ASSERT_TRUE(pasteFromClipboardText(context, "0.5\t1.25\r\n1\t2\r\n2\t0.3\r\n10\t0.3\r\n", block));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Clipboard.clp")));
    QDir::setCurrent(strOldCurrent);

    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    const CRecord* pSecond = doc.pFirstRecord->pNext;
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("Env"));
    // The second curve pasted under the block's name gets the suffix (1).
    EXPECT_EQ(pSecond->curveNames[0], QStringLiteral("Env(1)"));
    EXPECT_EQ(pSecond->pDamping[0], 5.0f);
    EXPECT_EQ(pSecond->pZpa[0], 0.3f);
    EXPECT_EQ(pSecond->pQuantity[0], 1);
    EXPECT_EQ(pSecond->pVisible[0], 1);
    EXPECT_EQ(pSecond->pNumPoints[0], 4);
    // A pasted record carries import format -1 instead of a file type.
    EXPECT_EQ(pSecond->nImportFormat, -1);
    EXPECT_TRUE(console.contains("Import data from Clipboard\r\n"));
    EXPECT_FALSE(console.contains("Damping is not defined"));
}

TEST_F(SpectrumImportFlowTest, PasteOfTextWithoutBlockWarnsAndFailedPasteSaysSo)
{
    ASSERT_TRUE(pasteFromClipboardText(context, "1 2\n2 3\n3 4\n4 5", std::nullopt));
    // Without a block, the curve is named after the clipboard file, and the unknown damping is
    // warned about.
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("Clipboard.clp"));
    EXPECT_TRUE(console.contains("WARNING: Damping is not defined for spectra.\r\n"));

    EXPECT_FALSE(pasteFromClipboardText(context, "not numbers at all\nreally not\n", std::nullopt));
    EXPECT_FALSE(pasteFromClipboardText(context, "", std::nullopt));
    // Text with no numbers and empty text both fail; each writes one error line and adds no
    // record.
    EXPECT_EQ(console.count("ERROR: Loading of the data is failed.\r\n"), 2u);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}
