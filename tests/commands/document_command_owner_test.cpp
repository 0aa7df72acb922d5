#include "commands/document_command_owner.h"

#include "commands/command_router.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "commands/document_commands.h"
#include "commands/document_file_dialogs.h"
#include "commands/frequency_range_question.h"

#include <gtest/gtest.h>

namespace {

class NoQuestions : public AccelImportQuestions, public FrequencyRangeQuestion {
public:
    std::optional<int> chooseAccelFileType(const QString&, bool, int&) override { return std::nullopt; }
    std::optional<double> askAccelStep(int, const QString&) override { return std::nullopt; }
    std::optional<double> askInsertTimeStep(double) override { return std::nullopt; }
    std::optional<int> chooseSpectrumFileType(const QString&) override { return std::nullopt; }
    std::optional<int> confirmCommentLines(const QString&) override { return std::nullopt; }
    std::optional<int> chooseCoincidentMode() override { return std::nullopt; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    void showMessage(const QString&, const QString&, Icon) override {}
    UnitChoice askUnits() override { return {}; }
    bool defineFrequencyRange(CSpectrumCalcSettings&, const CRecord*) override { return false; }
};

class CancelDialogs : public DocumentFileDialogs {
public:
    int nShown = 0;
    FileDialogResult runFileDialog(const FileDialogRequest&) override
    {
        ++nShown;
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

    EXPECT_TRUE(router.stateOf(cmd::kOpenProject).bEnabled);
    EXPECT_FALSE(router.stateOf(cmd::kShowActiveSpectra).bEnabled);
    EXPECT_FALSE(router.stateOf(cmd::kModifySpectrum).bEnabled);
    EXPECT_TRUE(router.route(cmd::kOpenProject));
    EXPECT_EQ(dialogs.nShown, 1);

    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(2, 2);
    doc.pFirstRecord = pRecord;
    const CommandState state = router.stateOf(cmd::kShowActiveSpectra);
    EXPECT_TRUE(state.bEnabled);
    EXPECT_TRUE(state.bChecked);
    router.attach(CommandLevel::Document, nullptr);
}

} // namespace
