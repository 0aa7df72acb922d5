#pragma once
// Shared pieces of the accelerogram, VM and link tests: scripted answers to every import and
// export question, the Messages pane captured as text, a document in English with an optional
// recording main frame, files in a temporary folder and one number comparison.
#include "core/console_output.h"
#include "core/main_frame_link.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_export.h"
#include "io/accel_import_choices.h"
#include "io/accel_import_questions.h"
#include "io/coincident_frequency_method.h"
#include "io/import_context.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace acceltest {

// Values pass through single precision and through "%g" (six digits) in the writers: compare
// with a relative tolerance and a small absolute floor for values near zero.
inline ::testing::AssertionResult isNear(double dActual, double dExpected, double dRelTol = 1e-6,
                                         double dAbsFloor = 1e-9)
{
    const double dAllowed = std::max(dAbsFloor, dRelTol * std::fabs(dExpected));
    if (std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " differs from " << dExpected << " by more than " << dAllowed;
}

// Answers from a script; records what was asked, in order.
class ScriptedAccelQuestions : public AccelImportQuestions {
public:
    std::optional<int> accelFileType = kSingleAcceleration;
    std::deque<std::optional<double>> accelSteps;
    std::deque<std::optional<double>> insertSteps;
    std::deque<std::optional<int>> coincidentModes;
    std::vector<std::string> asked;
    std::vector<std::string> messages;
    bool bLastRawDisabled = false;
    double dLastInitialInsertStep = 0.0;
    QString strLastStepInfo;

    std::optional<int> chooseAccelFileType(const QString&, bool bRawDisabled, int&) override
    {
        asked.push_back("accel file type");
        bLastRawDisabled = bRawDisabled;
        return accelFileType;
    }
    std::optional<double> askAccelStep(int nPointCount, const QString& strInfo) override
    {
        asked.push_back("accel step " + std::to_string(nPointCount));
        strLastStepInfo = strInfo;
        return pop(accelSteps, std::optional<double>());
    }
    std::optional<double> askInsertTimeStep(double dInitialStep) override
    {
        asked.push_back("insert step");
        dLastInitialInsertStep = dInitialStep;
        return pop(insertSteps, std::optional<double>());
    }
    std::optional<int> chooseSpectrumFileType(const QString&) override
    {
        asked.push_back("spectrum file type");
        return 1;
    }
    std::optional<int> confirmCommentLines(const QString&) override
    {
        asked.push_back("comment lines");
        return 0;
    }
    std::optional<int> chooseCoincidentMode() override
    {
        asked.push_back("coincident mode");
        return pop(coincidentModes, std::optional<int>());
    }
    bool askYesNo(const QString& strText, const QString&) override
    {
        asked.push_back("yes/no " + strText.trimmed().toStdString());
        return false;
    }
    Answer askYesNoCancel(const QString& strText, const QString&) override
    {
        asked.push_back("yes/no/cancel " + strText.toStdString());
        return Answer::Cancel;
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

    template <class T>
    static T pop(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// Scripted answers of the exports.
class ScriptedExportQuestions : public AccelExportQuestions {
public:
    std::optional<int> exportType = kKelvarTh;
    std::deque<std::optional<QString>> saveNames;
    QString strFolder;
    std::vector<std::string> asked;
    std::vector<std::string> messages;

    std::optional<int> chooseAccelExportFileType() override
    {
        asked.push_back("export type");
        return exportType;
    }
    std::optional<QString> askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                           const QString&) override
    {
        asked.push_back("save " + strProposedName.toStdString() + " | " + strFilter.toStdString());
        return ScriptedAccelQuestions::pop(saveNames, std::optional<QString>());
    }
    QString chooseExportFolder(int nKind, const QString&, const QStringList& fileNames) override
    {
        asked.push_back("folder " + std::to_string(nKind) + " " + fileNames.join(u',').toStdString());
        return strFolder;
    }
    void showMessage(const QString& strText, const QString&, UserQuestions::Icon) override
    {
        messages.push_back(strText.toStdString());
    }
};

// Records every command the document sends, with its text.
class RecordingFrame : public MainFrameLink {
public:
    std::vector<std::string> calls;

    // The line a command leaves in calls: its id, then its message text when there is one.
    static std::string call(unsigned nCommandId, const std::string& strText = {})
    {
        return std::to_string(nCommandId) + (strText.empty() ? "" : " " + strText);
    }

    void onDocumentCommand(int nCommandId, const QString& strMessage) override
    {
        calls.push_back(call(static_cast<unsigned>(nCommandId), strMessage.toStdString()));
        if (nCommandId == cmd::kFlushMessage)
            consoleWrite(strMessage);
    }
    void setBusy(bool) override {}
    void autoScale(bool) override {}
    void resetPages() override {}
    bool hasMultiplePages() const override { return false; }
    void setPlotQuantity(int) override {}
    void setWindowTitle(const QString&) override {}
    void invalidate() override {}
};

// A document in English without a main frame whose Messages pane is captured.
class AccelImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        CSettings::instance().setLanguageId(kLanguageEnglish);
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
        CAccelImportChoices::instance().dLastInsertTimeStep = 0.1;
        CAccelImportChoices::instance().nLastFileType = 0;
        setConsoleSink([this](const QString& strText) {
            std::lock_guard<std::mutex> lock(mutex);
            console += strText.toStdString();
        });
        flushPendingConsoleMessages();
        clearMessages();
        ASSERT_TRUE(tempDir.isValid());
    }
    void TearDown() override
    {
        setConsoleSink({});
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setRemoveVmAfterLoad(false);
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
    std::size_t countInMessages(const std::string& strPart)
    {
        const std::string strAll = messages();
        std::size_t nCount = 0;
        for (std::size_t n = strAll.find(strPart); n != std::string::npos; n = strAll.find(strPart, n + 1))
            ++nCount;
        return nCount;
    }

    QString writeFile(const QString& strName, const QByteArray& bytes)
    {
        const QString strPath = tempDir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return strPath;
    }
    static QByteArray readBytes(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString dataFile(const char* szName)
    {
        return QStringLiteral(TREMOR_TEST_DATA_DIR "/accel_import/") + QString::fromLatin1(szName);
    }

    int recordCount() const
    {
        int n = 0;
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }
    CRecord* lastRecord() const
    {
        CRecord* pLast = doc.pFirstRecord;
        while (pLast != nullptr && pLast->pNext != nullptr)
            pLast = pLast->pNext;
        return pLast;
    }

    CTremorDoc doc;
    ScriptedAccelQuestions questions;
    ImportContext context{doc, questions, {}};
    QTemporaryDir tempDir;

private:
    std::mutex mutex;
    std::string console;
};

// The points of curve c as (x, y) pairs.
inline std::vector<std::pair<float, float>> curvePoints(const CRecord& record, int c)
{
    std::vector<std::pair<float, float>> points;
    const auto k = static_cast<std::size_t>(c);
    for (int i = 0; i < record.pNumPoints[k]; ++i)
        points.emplace_back(record.ppX[k][static_cast<std::size_t>(i)], record.ppY[k][static_cast<std::size_t>(i)]);
    return points;
}

// A record of one curve of the points, named strName, of the kind given.
inline CRecord* makeCurveRecord(int nKind, const QString& strName, const std::vector<std::pair<float, float>>& points)
{
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(static_cast<int>(points.size()), 2);
    pRecord->curveNames[0] = strName;
    pRecord->strShortName = strName;
    for (std::size_t i = 0; i < points.size(); ++i) {
        pRecord->ppX[0][i] = points[i].first;
        pRecord->ppY[0][i] = points[i].second;
    }
    return pRecord;
}

} // namespace acceltest
