/*
 * Checks that a command owner for the document, attached to a command router at the document
 * level, answers the router's state queries and runs commands through the document commands. Real
 * document commands are wired to scripted questions and to file dialogs that count how often they
 * are shown and always cancel. One spectrum record is then added so the show-spectra command turns
 * from disabled to enabled and checked.
 */
#include "commands/document_command_owner.h"

#include "commands/command_router.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "commands/document_commands.h"
#include "commands/document_file_dialogs.h"

#include "support/scripted_frequency_range.h"
#include "support/scripted_import_questions.h"

#include <gtest/gtest.h>

namespace {

// Cancels every import at its first question (the file type).
class NoQuestions : public testsupport::ScriptedAccelQuestions {
public:
    NoQuestions()
    {
        accelFileType.reset();
        spectrumFileType.reset();
    }
};

class CancelDialogs : public DocumentFileDialogs {
public:
    int nShown = 0;
    FileDialogResult runFileDialog(const FileDialogRequest&) override
    {
        ++nShown;
        // An empty result is the Cancel answer, so opening a project ends right after the dialog.
        return {};
    }
    bool confirmOverwrite(const QString&) override { return false; }
};

TEST(DocumentCommandOwner, RoutesTheDocumentsCommandsWithTheirStates)
{
    CTremorDoc doc;
    NoQuestions questions;
    testsupport::ScriptedFrequencyRange range;
    CancelDialogs dialogs;
    CDocumentCommands commands(doc, questions, range, dialogs);
    CDocumentCommandOwner owner(commands);
    CCommandRouter router;
    router.attach(CommandLevel::Document, &owner);

    EXPECT_TRUE(router.stateOf(cmd::kOpenProject).bEnabled);
    EXPECT_FALSE(router.stateOf(cmd::kShowActiveSpectra).bEnabled);
    EXPECT_FALSE(router.stateOf(cmd::kModifySpectrum).bEnabled);
    // Open is enabled with no records. Routing it runs the open command, which shows the dialog
    // once.
    EXPECT_TRUE(router.route(cmd::kOpenProject));
    EXPECT_EQ(dialogs.nShown, 1);

    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(2, 2);
    // Making the record the head of the document's chain is all it takes to enable show-spectra.
    doc.pFirstRecord = pRecord;
    const CommandState state = router.stateOf(cmd::kShowActiveSpectra);
    EXPECT_TRUE(state.bEnabled);
    EXPECT_TRUE(state.bChecked);
    // Attaching nullptr at the same level clears the owner that the router sends document commands
    // to.
    router.attach(CommandLevel::Document, nullptr);
}

} // namespace
