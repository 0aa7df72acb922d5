#pragma once
// Shared pieces of the spectrum import and export tests: scripted answers to the import
// questions, the Messages pane captured as lines, a document in English, files in a temporary
// folder, and one number comparison.
#include "core/console_output.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"
#include "io/import_context.h"
#include "io/import_questions.h"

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

namespace spectest {

// Values read from text pass through single precision: compare with a relative tolerance of
// a few float steps and a small absolute floor for values near zero.
inline ::testing::AssertionResult isNear(double dActual, double dExpected, double dRelTol = 1e-6,
                                         double dAbsFloor = 1e-9)
{
    const double dAllowed = std::max(dAbsFloor, dRelTol * std::fabs(dExpected));
    if (std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " differs from " << dExpected << " by more than " << dAllowed;
}

// Answers from a script; records what was asked, in order.
class ScriptedImportQuestions : public ImportQuestions {
public:
    std::optional<int> fileType = 1;
    std::deque<std::optional<int>> commentLines;
    std::deque<std::optional<int>> coincidentModes;
    std::deque<bool> yesNo;
    std::vector<std::string> asked;
    std::vector<std::string> messages;

    std::optional<int> chooseSpectrumFileType(const QString&) override
    {
        asked.push_back("file type");
        return fileType;
    }
    std::optional<int> confirmCommentLines(const QString&) override
    {
        asked.push_back("comment lines");
        return pop(commentLines, std::optional<int>(0));
    }
    std::optional<int> chooseCoincidentMode() override
    {
        asked.push_back("coincident mode");
        return pop(coincidentModes, std::optional<int>());
    }
    bool askYesNo(const QString& strText, const QString&) override
    {
        asked.push_back("yes/no " + strText.trimmed().toStdString());
        return pop(yesNo, false);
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

private:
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

// A document with no main frame, in English, whose Messages pane lines are captured.
class SpectrumImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        CSettings::instance().setLanguageId(kLanguageEnglish);
        CCoincidentFrequencyMethod::instance().reset();
        setConsoleSink([this](const QString& strText) {
            std::lock_guard<std::mutex> lock(mutex);
            console += strText.toStdString();
        });
        // Texts other tests left waiting would otherwise hold ours back.
        flushPendingConsoleMessages();
        {
            std::lock_guard<std::mutex> lock(mutex);
            console.clear();
        }
        ASSERT_TRUE(tempDir.isValid());
    }
    void TearDown() override
    {
        setConsoleSink({});
        CCoincidentFrequencyMethod::instance().reset();
    }

    // The Messages pane so far.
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
    // Where in the Messages pane the text first appears (npos when it does not).
    std::size_t positionInMessages(const std::string& strPart) { return messages().find(strPart); }

    QString writeFile(const QString& strName, const QByteArray& bytes)
    {
        const QString strPath = tempDir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return strPath;
    }
    static QString dataFile(const char* szName)
    {
        return QStringLiteral(TREMOR_TEST_DATA_DIR "/spectrum_import/") + QString::fromLatin1(szName);
    }
    static QByteArray readBytes(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int recordCount() const
    {
        int n = 0;
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }

    CTremorDoc doc;
    ScriptedImportQuestions questions;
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

} // namespace spectest
