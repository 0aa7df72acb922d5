#pragma once
// Shared pieces of the document command tests: scripted file dialogs, and a document in English
// wired to a recording frame and to scripted questions and frequency-range dialog, with the
// Messages pane captured and files in a temporary folder.
#include "commands/document_commands.h"
#include "commands/document_file_dialogs.h"
#include "commands/project_commands.h"
#include "core/page_list.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"

#include "fake_frame.h"
#include "support/document_file_test.h"
#include "support/recording_frame.h"
#include "support/scripted_frequency_range.h"
#include "support/scripted_import_questions.h"
#include "support/test_records.h"

#include <QString>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace cmdtest {

using testsupport::appendRecord;
using testsupport::recordCount;

// The file dialogs answer from a script (Cancel once it is used up) and keep what they were
// asked.
class ScriptedDialogs : public DocumentFileDialogs {
public:
    std::deque<FileDialogResult> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<QString> overwriteAsked;
    bool bOverwrite = true;

    void answer(const QStringList& files, int nFilterIndex = 1, bool bChecked = false)
    {
        answers.push_back(FileDialogResult{files, nFilterIndex, bChecked});
    }
    FileDialogResult runFileDialog(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        return testsupport::takeNext(answers, FileDialogResult{});
    }
    bool confirmOverwrite(const QString& strPath) override
    {
        overwriteAsked.push_back(strPath);
        return bOverwrite;
    }
};

// A record of one curve of three points (x 1, 2, 3; y 1, 2, 3), visible and active.
inline CRecord* makeRecord(int nKind)
{
    return testsupport::makeRecord(nKind, {{{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}}});
}

// A document in English with a recording frame, scripted questions that confirm every step
// question with 0.01 s and the coincident frequencies with mode 1, and a frequency-range dialog
// that ends with OK unless a test scripts it; the Messages pane is captured.
class DocumentCommandTest : public testsupport::DocumentFileTest {
protected:
    // The save question of an untitled document, as `asked` notes it.
    static constexpr const char* kAskSaveUntitled = "yes/no/cancel Save changes to Untitled?";

    void SetUp() override
    {
        DocumentFileTest::SetUp();
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
        questions.unscriptedStep = 0.01;
        questions.unscriptedCoincidentMode = 1;
        range.bUnscriptedOk = true;
        doc.pMainFrame = &frame;
        doc.pQuestions = &questions;
    }
    void TearDown() override { CCoincidentFrequencyMethod::instance().reset(); }

    // A project of one spectrum record written to strName in the test's folder, by its
    // extension (".trpx" XML, else binary); its path.
    QString writeProject(const QString& strName)
    {
        CTremorDoc other;
        appendRecord(other, makeRecord(CRecord::kSpectra));
        other.strProjectPath = filePath(strName);
        ScriptedDialogs none;
        EXPECT_TRUE(saveProjectCommand(other, none));
        return other.strProjectPath;
    }

    // Destroyed after the document, which keeps pointers to them.
    testsupport::RecordingFrame frame;
    testsupport::ScriptedAccelQuestions questions;
    testsupport::ScriptedFrequencyRange range;
    ScriptedDialogs dialogs;
    CTremorDoc doc;
};

// The document command fixture with a page list and the document's hooks installed, as the
// program runs them: a page switch and an open reload the links of the records.
class PagedDocumentCommandTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        doc.pPageList = &pages;
        commands.installDocumentHooks();
    }
    void TearDown() override
    {
        doc.pPageList = nullptr;
        DocumentCommandTest::TearDown();
    }

    // The recording frame only notes a reset of the pages: the list is reset here.
    void emptyProject()
    {
        newDocument(doc);
        pages.resetPages();
    }

    CPageList pages;
    CDocumentCommands commands{doc, questions, range, dialogs};
};

// An English document showing time series, with the document's command owner over scripted
// questions, for the tests of an accelerogram operation that the document's owner runs; a test
// registers its handlers on `frame` and `docCommands`.
class AccelOperationCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    }
    void TearDown() override { doc.SetModifiedFlag(false); }

    bool run(unsigned nId) { return docCommands.execute(static_cast<int>(nId)); }
    bool enabled(unsigned nId) const { return docCommands.state(static_cast<int>(nId)).bEnabled; }
    // An accelerogram of nPoints samples of 0.3 at the step fDt, appended to the document.
    CRecord* addAccelerogram(const QString& strName, int nPoints, float fDt = 0.01f)
    {
        CRecord* pRecord = testsupport::accelerogramRecord(
            strName, std::vector<float>(static_cast<std::size_t>(nPoints), 0.3f), fDt);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }

    // What every accelerogram operation does with two picked records: the document holds
    // nRecords, the last one new with its first curve named strLastName and hidden, the frame
    // got one full refresh, the document is modified.
    void expectResultAddedLast(int nRecords, const QString& strLastName)
    {
        ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), nRecords);
        const CRecord* pLast = testsupport::lastRecord(doc.pFirstRecord);
        EXPECT_EQ(pLast->curveNames[0], strLastName);
        EXPECT_EQ(pLast->pVisible[0], 0);
        EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
        EXPECT_TRUE(doc.IsModified());
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    testsupport::ScriptedAccelQuestions questions;
    testsupport::ScriptedFrequencyRange range;
    ScriptedDialogs fileDialogs;
    CDocumentCommands docCommands{doc, questions, range, fileDialogs};
};

} // namespace cmdtest
