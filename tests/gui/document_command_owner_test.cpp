/*
 * Checks that CDocumentCommandOwner, attached at the document level of a command router, reports
 * enabled and checked states that follow the document's contents. It also checks that routing a
 * command reaches the document's commands, using question and dialog doubles that cancel every
 * step. A second test reads the system clipboard back, both the private block and the plain text.
 */
#include "commands/command_router.h"
#include "app/document_command_owner.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/document_commands.h"
#include "ops/document_file_dialogs.h"
#include "ops/response_spectrum.h"

#include "support/scripted_import_questions.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// Cancels every import at its first question (the file type) and the frequency range.
class NoQuestions : public testsupport::ScriptedAccelQuestions, public FrequencyRangeQuestion {
public:
    NoQuestions()
    {
        // Resetting the scripted file-type answers leaves the import's first question unanswered,
        // which cancels it.
        accelFileType.reset();
        spectrumFileType.reset();
    }
    // Returning false cancels at the frequency-range question.
    bool defineFrequencyRange(CSpectrumCalcSettings&, const CRecord*) override { return false; }
};

class CancelDialogs : public DocumentFileDialogs {
public:
    int nShown = 0;
    FileDialogResult runFileDialog(const FileDialogRequest&) override
    {
        ++nShown;
        // An empty result is the cancelled file dialog. nShown counts how many dialogs were asked
        // for.
        return {};
    }
    bool confirmOverwrite(const QString&) override { return false; }
};

TEST(DocumentCommandOwner, RoutesTheDocumentsCommandsWithTheirStates)
{
    CTremorDoc doc;
    NoQuestions questions;
    CancelDialogs dialogs;
    CDocumentCommands commands(doc, questions, questions, dialogs);
    CDocumentCommandOwner owner(commands);
    CCommandRouter router;
    router.attach(CommandLevel::Document, &owner);

    // With an empty document, Open Project is enabled, but the commands that need spectra are not.
    EXPECT_TRUE(router.stateOf(cmd::kOpenProject).bEnabled);
    EXPECT_FALSE(router.stateOf(cmd::kShowActiveSpectra).bEnabled);
    EXPECT_FALSE(router.stateOf(cmd::kModifySpectrum).bEnabled);
    EXPECT_TRUE(router.route(cmd::kOpenProject));
    // Open Project reached the file dialog once, and that dialog was cancelled.
    EXPECT_EQ(dialogs.nShown, 1);

    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(2, 2);
    // Putting a spectra record of two curves into the document enables Show Active Spectra and
    // checks it.
    doc.pFirstRecord = pRecord;
    const CommandState state = router.stateOf(cmd::kShowActiveSpectra);
    EXPECT_TRUE(state.bEnabled);
    EXPECT_TRUE(state.bChecked);
    // Detaches the owner so the router keeps no pointer to it.
    router.attach(CommandLevel::Document, nullptr);
}

TEST(DocumentCommandOwner, ClipboardGivesItsPrivateBlockAndItsText)
{
    auto* pData = new QMimeData;
    // A block of 4128 zero bytes under the program's private clipboard format, next to plain text.
    // The clipboard takes ownership of pData.
    pData->setData(QString::fromLatin1(kClipboardFormatName), QByteArray(4128, '\0'));
    pData->setText(QStringLiteral("1\t2\n"));
    QGuiApplication::clipboard()->setMimeData(pData);
    const ClipboardContents contents = readSystemClipboard();
    if (!contents.text)
        GTEST_SKIP() << "the platform has no clipboard";
    EXPECT_EQ(*contents.text, QByteArray("1\t2\n"));
    ASSERT_TRUE(contents.block.has_value());
    EXPECT_EQ(contents.block->size(), 4128);
}

} // namespace
