#pragma once
// Shared pieces of the document command tests: scripted file dialogs and questions, a main
// frame that records what it is sent, the Messages pane captured as text, a document in English
// and small records built in memory.
#include "commands/document_file_dialogs.h"
#include "commands/frequency_range_question.h"
#include "core/console_output.h"
#include "support/recording_frame_link.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_choices.h"
#include "io/accel_import_questions.h"
#include "io/coincident_frequency_method.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace cmdtest {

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
        if (answers.empty())
            return {};
        FileDialogResult result = answers.front();
        answers.pop_front();
        return result;
    }
    bool confirmOverwrite(const QString& strPath) override
    {
        overwriteAsked.push_back(strPath);
        return bOverwrite;
    }
};

// Every import question and the frequency-range dialog, answered from a script.
class ScriptedQuestions : public AccelImportQuestions, public FrequencyRangeQuestion {
public:
    std::optional<int> spectrumFileType = kNormalDat;
    std::optional<int> accelFileType = kSingleAcceleration;
    Answer saveAnswer = Answer::Cancel;
    std::deque<bool> rangeAnswers;
    std::vector<std::string> asked;
    std::vector<std::string> messages;

    std::optional<int> chooseAccelFileType(const QString&, bool, int&) override
    {
        asked.push_back("accel file type");
        return accelFileType;
    }
    std::optional<double> askAccelStep(int, const QString&) override { return 0.01; }
    std::optional<double> askInsertTimeStep(double) override { return 0.01; }
    std::optional<int> chooseSpectrumFileType(const QString&) override
    {
        asked.push_back("spectrum file type");
        return spectrumFileType;
    }
    std::optional<int> confirmCommentLines(const QString&) override { return 0; }
    std::optional<int> chooseCoincidentMode() override { return 1; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override
    {
        asked.push_back("save?");
        return saveAnswer;
    }
    void showMessage(const QString& strText, const QString&, Icon) override
    {
        messages.push_back(strText.toStdString());
    }
    UnitChoice askUnits() override
    {
        asked.push_back("units");
        return {};
    }
    bool defineFrequencyRange(CSpectrumCalcSettings&, const CRecord*) override
    {
        asked.push_back("range");
        if (rangeAnswers.empty())
            return true;
        const bool bOk = rangeAnswers.front();
        rangeAnswers.pop_front();
        return bOk;
    }
};

class RecordingFrame : public RecordingFrameLink {
public:
    bool bMultiplePages = false;

    RecordingFrame() { bFlushToConsole = true; }
    void autoScale(bool) override { calls.push_back("autoScale"); }
    void resetPages() override { calls.push_back("resetPages"); }
    bool hasMultiplePages() const override { return bMultiplePages; }
    void setWindowTitle(const QString& strTitle) override { calls.push_back("title " + strTitle.toStdString()); }
};

// A record of nCurves curves of three points (x 1, 2, 3; y 1, 2, 3), visible and active.
inline CRecord* makeRecord(int nKind, int nCurves = 1)
{
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(3, nCurves + 1);
    for (int i = 0; i < nCurves; ++i) {
        pRecord->curveNames[static_cast<std::size_t>(i)] = QStringLiteral("c%1").arg(i);
        pRecord->pVisible[static_cast<std::size_t>(i)] = 1;
        pRecord->pActive[static_cast<std::size_t>(i)] = 1;
        for (int j = 0; j < 3; ++j) {
            pRecord->ppX[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<float>(j + 1);
            pRecord->ppY[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<float>(j + 1);
        }
    }
    return pRecord;
}

inline void appendRecord(CTremorDoc& doc, CRecord* pRecord)
{
    CRecord** ppLink = &doc.pFirstRecord;
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->pNext;
    *ppLink = pRecord;
}

inline int recordCount(const CTremorDoc& doc)
{
    int n = 0;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

// A document in English with a recording frame and scripted answers; the Messages pane is
// captured.
class DocumentCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        CSettings::instance().setLanguageId(kLanguageEnglish);
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
        setConsoleSink([this](const QString& strText) {
            std::lock_guard<std::mutex> lock(mutex);
            console += strText.toStdString();
        });
        flushPendingConsoleMessages();
        clearMessages();
        ASSERT_TRUE(tempDir.isValid());
        doc.pMainFrame = &frame;
        doc.pQuestions = &questions;
    }
    void TearDown() override
    {
        setConsoleSink({});
        CCoincidentFrequencyMethod::instance().reset();
    }

    std::string messages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return console;
    }
    void clearMessages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        console.clear();
    }
    bool messagesContain(const std::string& strPart) { return messages().find(strPart) != std::string::npos; }

    QString writeFile(const QString& strName, const QByteArray& bytes)
    {
        const QString strPath = tempDir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return strPath;
    }

    CTremorDoc doc;
    RecordingFrame frame;
    ScriptedQuestions questions;
    ScriptedDialogs dialogs;
    QTemporaryDir tempDir;

private:
    std::mutex mutex;
    std::string console;
};

} // namespace cmdtest
