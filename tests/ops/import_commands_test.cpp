/*
 * Runs the import commands against a test document whose file dialogs and questions are scripted:
 * each dialog request is recorded, and a dialog with no answer set acts as cancelled. A path
 * placed in doc.strMessage is the file handed in, and a command that uses it clears the message.
 * The cases cover spectrum import with and without a dialog, importing as links, deleting the old
 * backup, cancelled dialogs, VM files, checking clipboard blocks and pasting.
 */
#include "ops/import_commands.h"

#include "core/page_list.h"
#include "ops/project_commands.h"
#include "document_command_test_support.h"

#include <QFile>

using namespace cmdtest;

namespace {

// Four lines of frequency and ordinate: the spectrum text that the imports and pastes here read.
const QByteArray kDatText("1 0.1\n2 0.2\n5 0.4\n10 0.3\n");

class ImportCommandsTest : public DocumentCommandTest {
protected:
    // The same scripted questions object serves both question roles of the context.
    ImportCommandContext context{doc, questions, questions, dialogs};
};

TEST_F(ImportCommandsTest, SpectrumImportIntoAnEmptyDocumentTakesTheHandedInName)
{
    // The handed-in name is taken without a dialog because the document holds no record yet.
    doc.strMessage = writeFile(QStringLiteral("a.dat"), kDatText);
    importSpectrumCommand(context);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(recordCount(doc), 1);
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(ImportCommandsTest, SpectrumImportIntoADocumentWithRecordsAlwaysShowsItsDialog)
{
    // With a record already present, the command asks even though a name is handed in. No answer
    // is set, so the dialog is cancelled and the record count stays at the one appended here.
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    doc.strMessage = writeFile(QStringLiteral("a.dat"), kDatText);
    importSpectrumCommand(context);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& request = dialogs.requests[0];
    EXPECT_TRUE(request.bMultiSelect);
    EXPECT_EQ(request.nFilterId, 61241u);
    EXPECT_EQ(request.nCheckTextId, 61401u);
    EXPECT_EQ(request.nCheckFilterIndex, -1);
    EXPECT_EQ(recordCount(doc), 1);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(ImportCommandsTest, SpectrumImportAsLinksSkipsTheFileTypeAndLinksEachFile)
{
    const QString strA = writeFile(QStringLiteral("a.dat"), kDatText);
    const QString strB = writeFile(QStringLiteral("b.dat"), kDatText);
    // Both files are chosen, with 1 and true as the further answers; each record then gets link
    // type 1 and import format 1.
    dialogs.answer({strA, strB}, 1, true);
    importSpectrumCommand(context);
    ASSERT_EQ(recordCount(doc), 2);
    // Import as links never asks for the spectrum file type.
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "spectrum file type"), 0);
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        EXPECT_EQ(p->nLinkType, 1);
        EXPECT_EQ(p->nImportFormat, 1);
    }
    // Records follow the order of the chosen files, so the first one links strA.
    EXPECT_EQ(doc.pFirstRecord->strLinkFile, strA);
}

TEST_F(ImportCommandsTest, SpectrumImportDeletesTheOldBackupOnlyForAWhollyEmptyProject)
{
    struct Case {
        const char* szName;
        bool bRecords;
        bool bMultiplePages;
        const char* szProjectPath;
        bool bDeleted;
    };
    // Only the first row deletes the backup: no records, one page and no project path. Each other
    // row breaks exactly one of these conditions.
    const Case cases[] = {
        {"empty, untitled, one page", false, false, "", true},
        {"records on the page", true, false, "", false},
        {"other pages", false, true, "", false},
        {"project has a path", false, false, "/p/a.trp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case builds its own document and page list, so no case sees another's pages or
        // records.
        CTremorDoc document;
        document.pQuestions = &questions;
        CPageList pages;
        document.pPageList = &pages;
        if (c.bMultiplePages)
            pages.appendNewPage(document, nullptr);
        if (c.bRecords)
            appendRecord(document, makeRecord(CRecord::kSpectra));
        document.strProjectPath = QString::fromLatin1(c.szProjectPath);
        document.strBackupPath = QStringLiteral("/backups/old.tbk");
        int nDeleted = 0;
        // The hook counts its calls and clears the path, so the test checks both the single call
        // and its effect.
        document.hooks.deleteBackup = [&] {
            ++nDeleted;
            document.strBackupPath.clear();
        };
        ImportCommandContext ctx{document, questions, questions, dialogs};
        dialogs.answer({writeFile(QStringLiteral("n.dat"), kDatText)});
        importSpectrumCommand(ctx);
        EXPECT_EQ(nDeleted, c.bDeleted ? 1 : 0);
        EXPECT_EQ(document.strBackupPath.isEmpty(), c.bDeleted);
        // pages is destroyed before document, so the pointer is cleared first and the document
        // never holds a destroyed page list.
        document.pPageList = nullptr;
    }
}

TEST_F(ImportCommandsTest, CancelledDialogsImportNothing)
{
    // No answers are set, so each of the five commands opens one dialog and gets a cancel.
    // Requests are recorded in call order: index 1 is the accelerogram import, 2 the spectrum from
    // an accelerogram, and 3 the spectra VM file.
    importSpectrumCommand(context);
    importAccelerogramCommand(context);
    spectrumFromAccelerogramCommand(context);
    importSpectraVmFileCommand(context);
    importAccelerogramVmFileCommand(context);
    ASSERT_EQ(dialogs.requests.size(), 5u);
    EXPECT_EQ(dialogs.requests[1].nFilterId, 61269u);
    EXPECT_EQ(dialogs.requests[1].nCheckTextId, 61401u);
    EXPECT_EQ(dialogs.requests[2].nFilterId, 61269u);
    EXPECT_EQ(dialogs.requests[2].nCheckTextId, 0u);
    EXPECT_EQ(dialogs.requests[3].nFilterId, 61304u);
    EXPECT_FALSE(dialogs.requests[3].bMultiSelect);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(ImportCommandsTest, HandedInVmFileProposesItsProjectNameButStaysUntitled)
{
    // The VM file is copied from the test data into the temporary folder, so the proposed project
    // name is built next to that copy.
    QFile source(QStringLiteral(TREMOR_TEST_DATA_DIR "/accel_import/kelvar_sets.vm"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString strVm = writeFile(QStringLiteral("site.vm"), source.readAll());
    doc.strMessage = strVm;
    importSpectraVmFileCommand(context);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_GT(recordCount(doc), 0);
    // The project stays untitled with an empty project path, yet the path name and title propose
    // site.trp next to the VM file.
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
    EXPECT_EQ(doc.GetPathName(), tempDir.filePath(QStringLiteral("site.trp")));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("site.trp"));

    // Save asks where to save, proposing the VM file's name.
    EXPECT_FALSE(saveProjectCommand(doc, dialogs));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].bSave);
    EXPECT_EQ(dialogs.requests[0].strInitialName, tempDir.filePath(QStringLiteral("site")));
}

TEST(ClipboardBlock, IsAcceptedOnlyWithItsUsedBytesAndATerminatedName)
{
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Огибающая 5%");
    block.dDamping = 5.0;
    block.fZpa = 0.25f;
    block.nKind = 0;
    block.nQuantity = 1;
    block.nActive = 1;
    block.nVisible = 0;
    // The built block is kClipboardBlockSize bytes long, but parsing needs only its first
    // kClipboardBlockUsed bytes.
    const QByteArray full = buildClipboardBlock(block);
    ASSERT_EQ(full.size(), kClipboardBlockSize);

    QByteArray unterminated = full;
    // Writes 'A' and then a zero byte over the first 4096 bytes, so no pair in that range is a
    // zero character and the name has no terminator there.
    for (int i = 0; i < 4096; i += 2) {
        unterminated[i] = 'A';
        unterminated[i + 1] = 0;
    }
    struct Case {
        const char* szName;
        QByteArray bytes;
        bool bAccepted;
    };
    const Case cases[] = {
        {"whole block", full, true},
        {"used bytes only", full.left(kClipboardBlockUsed), true},
        {"one byte short", full.left(kClipboardBlockUsed - 1), false},
        {"empty", QByteArray(), false},
        {"name without its NUL", unterminated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::optional<ClipboardCurveBlock> parsed = parseClipboardBlock(c.bytes);
        ASSERT_EQ(parsed.has_value(), c.bAccepted);
        // Rejected inputs stop after the has_value check. Accepted ones must give back every field
        // compared below.
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->strName, block.strName);
        EXPECT_EQ(parsed->dDamping, 5.0);
        EXPECT_EQ(parsed->fZpa, 0.25f);
        EXPECT_EQ(parsed->nQuantity, 1);
        EXPECT_EQ(parsed->nActive, 1);
        EXPECT_EQ(parsed->nVisible, 0);
    }
}

TEST_F(ImportCommandsTest, PasteGivesTheBlocksNameAndDampingToTheRecordItCreates)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    // The existing curve already uses the pasted block's name, which forces the pasted curve to
    // take a new one.
    doc.pFirstRecord->curveNames[0] = QStringLiteral("Env");
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Env");
    block.dDamping = 2.0;
    block.nActive = 1;
    block.nVisible = 1;
    ASSERT_TRUE(pasteCommand(context, ClipboardContents{buildClipboardBlock(block), kDatText}));
    ASSERT_EQ(recordCount(doc), 2);
    const CRecord* pPasted = doc.pFirstRecord->pNext;
    // The pasted name gets "(1)" appended to tell it from the existing "Env", while the existing
    // curve keeps its own name.
    EXPECT_EQ(pPasted->curveNames[0], QStringLiteral("Env(1)"));
    // The block's double damping 2.0 is stored as the float damping of the new curve.
    EXPECT_EQ(pPasted->pDamping[0], 2.0f);
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("Env"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ImportCommandsTest, PasteIgnoresAShortBlockAndFailsWithoutText)
{
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Named");
    // The cut block is four bytes short of the used size, so it is ignored. The text still pastes
    // a record, and its curve gets a name other than the block's.
    const QByteArray shortBlock = buildClipboardBlock(block).left(kClipboardBlockUsed - 4);
    ASSERT_TRUE(pasteCommand(context, ClipboardContents{shortBlock, kDatText}));
    ASSERT_EQ(recordCount(doc), 1);
    EXPECT_NE(doc.pFirstRecord->curveNames[0], QStringLiteral("Named"));

    // Clears earlier messages so the check below sees only those of the failed paste.
    clearMessages();
    // With neither a block nor text, paste fails, adds no record and reports a loading error.
    EXPECT_FALSE(pasteCommand(context, ClipboardContents{std::nullopt, std::nullopt}));
    EXPECT_EQ(recordCount(doc), 1);
    EXPECT_TRUE(messagesContain("ERROR: Loading of the data is failed."));
}

} // namespace
