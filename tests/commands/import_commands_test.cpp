/*
 * Drives the import commands through one context (document, scripted questions, range answers and
 * file dialogs) and checks what each adds to the record chain, which dialog it asks for and what
 * it reports. A path handed in through doc.strMessage replaces the dialog only while the document
 * holds no records. Otherwise the dialog is shown, and with no scripted answer nothing is
 * imported. The paste tests pass a clipboard block together with text, so the block's name and
 * damping reach the record that the text creates.
 */
#include "commands/import_commands.h"

#include "commands/project_commands.h"
#include "core/page_list.h"
#include "io/accel_import_choices.h"
#include "ops/clipboard_copy.h"
#include "platform/code_page.h"
#include "document_command_test_support.h"

#include <QFile>

using namespace cmdtest;

namespace {

// Four frequency-value pairs, one per line; each import of these bytes is expected to add one
// record.
const QByteArray kDatText("1 0.1\n2 0.2\n5 0.4\n10 0.3\n");

class ImportCommandsTest : public DocumentCommandTest {
protected:
    // Built from the fixture's own members, so every command reads and writes the same doc,
    // questions, range and dialogs that the assertions then inspect.
    ImportCommandContext context{doc, questions, range, dialogs};
};

TEST_F(ImportCommandsTest, SpectrumImportIntoAnEmptyDocumentTakesTheHandedInName)
{
    // The command takes this path because the document is empty, and clears strMessage once it has
    // used it, as the last check shows.
    doc.strMessage = writeFile(QStringLiteral("a.dat"), kDatText);
    importSpectrumCommand(context);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(ImportCommandsTest, SpectrumImportIntoADocumentWithRecordsAlwaysShowsItsDialog)
{
    // One record already present is enough to make the command ignore the handed-in path, open its
    // dialog and clear strMessage.
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    doc.strMessage = writeFile(QStringLiteral("a.dat"), kDatText);
    importSpectrumCommand(context);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& request = dialogs.requests[0];
    EXPECT_TRUE(request.bMultiSelect);
    EXPECT_EQ(request.nFilterId, 61241u);
    EXPECT_EQ(request.nCheckTextId, 61401u);
    EXPECT_EQ(request.nCheckFilterIndex, -1);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(ImportCommandsTest, SpectrumImportAsLinksSkipsTheFileTypeAndLinksEachFile)
{
    const QString strA = writeFile(QStringLiteral("a.dat"), kDatText);
    const QString strB = writeFile(QStringLiteral("b.dat"), kDatText);
    // Two files and the extra answers of the dialog; the records' nLinkType and nImportFormat of 1
    // below follow from these answers.
    dialogs.answer({strA, strB}, 1, true);
    importSpectrumCommand(context);
    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    // Counting the question text shows that the file type comes from the dialog and is not asked.
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "spectrum file type"), 0);
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        EXPECT_EQ(p->nLinkType, 1);
        EXPECT_EQ(p->nImportFormat, 1);
    }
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
    // Each case changes one condition from the first, so only the untitled, single-page project
    // without records deletes its backup.
    const Case cases[] = {
        {"empty, untitled, one page", false, false, "", true},
        {"records on the page", true, false, "", false},
        {"other pages", false, true, "", false},
        {"project has a path", false, false, "/p/a.trp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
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
        // Counts calls and clears the path, so both the count and the emptied backup path can be
        // checked below.
        document.hooks.deleteBackup = [&] {
            ++nDeleted;
            document.strBackupPath.clear();
        };
        ImportCommandContext ctx{document, questions, range, dialogs};
        dialogs.answer({writeFile(QStringLiteral("n.dat"), kDatText)});
        importSpectrumCommand(ctx);
        EXPECT_EQ(nDeleted, c.bDeleted ? 1 : 0);
        EXPECT_EQ(document.strBackupPath.isEmpty(), c.bDeleted);
        // pages lives only for this iteration, so the document's pointer to it is dropped before
        // pages is destroyed.
        document.pPageList = nullptr;
    }
}

TEST_F(ImportCommandsTest, CancelledDialogsImportNothing)
{
    // No answer is scripted, so each dialog returns nothing; requests keeps one entry per command
    // in call order.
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
    QFile source(QStringLiteral(TREMOR_TEST_DATA_DIR "/accel_import/kelvar_sets.vm"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The sample is copied under a new name, so the proposed project name follows the copy:
    // site.vm gives site.trp.
    const QString strVm = writeFile(QStringLiteral("site.vm"), source.readAll());
    doc.strMessage = strVm;
    importSpectraVmFileCommand(context);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_GT(recordCount(doc.pFirstRecord), 0);
    // The project path stays empty while GetPathName already gives the proposed name, which is why
    // the save below asks where to save.
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
    EXPECT_EQ(doc.GetPathName(), tempDir.filePath(QStringLiteral("site.trp")));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("site.trp"));

    // Save asks where to save, proposing the VM file's name.
    EXPECT_FALSE(saveProjectCommand(doc, dialogs));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].bSave);
    // The proposed name carries no extension: site, not site.trp.
    EXPECT_EQ(dialogs.requests[0].strInitialName, tempDir.filePath(QStringLiteral("site")));
}

TEST_F(ImportCommandsTest, PasteGivesTheBlocksNameAndDampingToTheRecordItCreates)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    // The existing curve already holds Env, so the pasted curve becomes Env(1) and the original
    // keeps its name.
    doc.pFirstRecord->curveNames[0] = QStringLiteral("Env");
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Env");
    block.dDamping = 2.0;
    block.nActive = 1;
    block.nVisible = 1;
    ASSERT_TRUE(pasteCommand(context, ClipboardContents{buildClipboardBlock(block), kDatText}));
    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    const CRecord* pPasted = doc.pFirstRecord->pNext;
    EXPECT_EQ(pPasted->curveNames[0], QStringLiteral("Env(1)"));
    EXPECT_EQ(pPasted->pDamping[0], 2.0f);
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("Env"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ImportCommandsTest, PasteIgnoresAShortBlockAndFailsWithoutText)
{
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Named");
    // Four bytes short of kClipboardBlockUsed, the block is ignored and the record takes its name
    // from the text alone.
    const QByteArray shortBlock = buildClipboardBlock(block).left(kClipboardBlockUsed - 4);
    ASSERT_TRUE(pasteCommand(context, ClipboardContents{shortBlock, kDatText}));
    ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_NE(doc.pFirstRecord->curveNames[0], QStringLiteral("Named"));

    console.clear();
    // With neither block nor text, the paste fails, adds no record and logs the load error.
    EXPECT_FALSE(pasteCommand(context, ClipboardContents{std::nullopt, std::nullopt}));
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_TRUE(console.contains("ERROR: Loading of the data is failed."));
}

// A pasted column of samples takes the step of "Insert Time History Record..." as a file of
// one column does: a step that single precision makes 0 would give every sample the time 0, so
// the paste adds nothing and says why; the step the dialog remembers stays.
TEST_F(ImportCommandsTest, PastedSamplesWhoseStepTimesRepeatAddNothingAndSayWhy)
{
    // The remembered step is the process's: put back as it was.
    struct RememberedStepScope {
        // Saved when the scope is built; the destructor writes it back even when an ASSERT returns
        // early.
        double dSaved = CAccelImportChoices::instance().dLastInsertTimeStep;
        ~RememberedStepScope() { CAccelImportChoices::instance().dLastInsertTimeStep = dSaved; }
    } rememberedStep;
    CAccelImportChoices::instance().dLastInsertTimeStep = 0.02;
    // 5e-46 is below the smallest positive float (about 1.4e-45), so in single precision every
    // sample gets time 0.
    questions.insertSteps = {5e-46};

    EXPECT_FALSE(pasteCommand(context, ClipboardContents{std::nullopt, QByteArray("1\n2\n3\n")}));

    EXPECT_EQ(doc.pFirstRecord, nullptr);
    // The question about the step was asked with the column's three samples.
    EXPECT_EQ(questions.nLastInsertSampleCount, 3);
    EXPECT_TRUE(console.contains(": with the time step 5e-46 the times of 3 samples do not increase: single "
                                 "precision gives two of them the same value.\r\n"))
        << console.text();
    // A refused step is not remembered.
    EXPECT_EQ(CAccelImportChoices::instance().dLastInsertTimeStep, 0.02);

    questions.insertSteps = {0.01};
    // 0.01 gives the times 0, 0.01 and 0.02, so the same text now makes an accelerogram.
    EXPECT_TRUE(pasteCommand(context, ClipboardContents{std::nullopt, QByteArray("1\n2\n3\n")}));
    ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.pFirstRecord->nKind, CRecord::kAccelerograms);
}

TEST_F(ImportCommandsTest, PasteOfACopiedCurveGivesBackItsPointsNameAndProperties)
{
    auto* pSource = new CRecord(CRecord::kSpectra);
    pSource->allocate(3, 2);
    // Every coordinate is exact in binary, so the exact comparisons at the end hold after the text
    // round trip.
    pSource->ppX[0] = {0.5f, 10.0f, 33.0f};
    pSource->ppY[0] = {0.25f, 1.5f, 0.125f};
    pSource->curveNames[0] = QStringLiteral("Floor 3");
    pSource->pDamping[0] = 2.0f;
    pSource->pZpa[0] = 0.125f;
    pSource->pVisible[0] = 1;
    appendRecord(doc, pSource);

    // The copy comes from the program's own copy routine for the chosen curve, so the test covers
    // copy and paste together.
    const std::optional<CurveClipboardCopy> copy =
        chosenCurveForClipboard(doc.pFirstRecord, {TreeItemRef::curve(pSource->nId, 0)});
    ASSERT_TRUE(copy);
    // The copied text goes through toAnsi, as the clipboard holds it, before it is pasted.
    ASSERT_TRUE(pasteCommand(context, ClipboardContents{copy->block, toAnsi(copy->strText)}));

    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    const CRecord* pPasted = doc.pFirstRecord->pNext;
    EXPECT_EQ(pPasted->curveNames[0], QStringLiteral("Floor 3(1)"));
    EXPECT_EQ(pPasted->pDamping[0], 2.0f);
    EXPECT_EQ(pPasted->pZpa[0], 0.125f);
    EXPECT_EQ(pPasted->pVisible[0], 1);
    ASSERT_EQ(pPasted->pNumPoints[0], 3);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(pPasted->ppX[0][j], pSource->ppX[0][j]) << j;
        EXPECT_EQ(pPasted->ppY[0][j], pSource->ppY[0][j]) << j;
    }
}

} // namespace
