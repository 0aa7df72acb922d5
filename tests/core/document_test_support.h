#pragma once
// Shared pieces of the document tests: the number comparison, a main frame that records what
// the document sends it, and scripted answers to the user questions.
#include "core/console_output.h"
#include "core/main_frame_link.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/user_questions.h"
#include "platform/code_page.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace doctest {

// Relative tolerance with an absolute floor: the values compared here are ranges and
// ordinates of order 1e-3 .. 1e5 computed in single precision.
constexpr double kRelativeTolerance = 1e-6;
constexpr double kAbsoluteFloor = 1e-9;

inline ::testing::AssertionResult isNear(double dActual, double dExpected)
{
    const double dBound = std::max(kAbsoluteFloor, kRelativeTolerance * std::fabs(dExpected));
    if (std::fabs(dActual - dExpected) <= dBound)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " differs from " << dExpected << " by more than " << dBound;
}

// Records every call of the document, in order, as text.
class RecordingFrame : public MainFrameLink {
public:
    std::vector<std::string> calls;
    bool bMultiplePages = false;

    // The line a command leaves in calls: its id, then its message text when there is one.
    static std::string call(unsigned nCommandId, const std::string& strText = {})
    {
        return std::to_string(nCommandId) + (strText.empty() ? "" : " " + strText);
    }

    void onDocumentCommand(int nCommandId, const QString& strMessage) override
    {
        calls.push_back(call(static_cast<unsigned>(nCommandId), strMessage.toStdString()));
    }
    void setBusy(bool bBusy) override { calls.push_back(bBusy ? "busy on" : "busy off"); }
    void autoScale(bool bKeepRanges) override { calls.push_back(bKeepRanges ? "autoScale keep" : "autoScale"); }
    void resetPages() override { calls.push_back("resetPages"); }
    bool hasMultiplePages() const override { return bMultiplePages; }
    void setPlotQuantity(int nQuantity) override { calls.push_back("quantity " + std::to_string(nQuantity)); }
    void setWindowTitle(const QString& strTitle) override { calls.push_back("title " + strTitle.toStdString()); }
    void invalidate() override { calls.push_back("invalidate"); }
};

// Answers from a script, in order; records what was asked.
class ScriptedQuestions : public UserQuestions {
public:
    std::deque<Answer> answers;
    std::deque<UnitChoice> unitChoices;
    std::vector<std::string> asked;

    Answer askYesNoCancel(const QString& strText, const QString&) override
    {
        asked.push_back(strText.toStdString());
        if (answers.empty())
            return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const QString& strText, const QString&, Icon) override { asked.push_back(strText.toStdString()); }
    UnitChoice askUnits() override
    {
        asked.push_back("units");
        if (unitChoices.empty())
            return {};
        const UnitChoice choice = unitChoices.front();
        unitChoices.pop_front();
        return choice;
    }
};

// The points of one curve.
struct CurvePoints {
    std::vector<float> x;
    std::vector<float> y;
};

// A record of the given kind with one curve per entry, visible and active; the point capacity
// is the largest curve's.
inline CRecord* makeRecord(int nKind, std::initializer_list<CurvePoints> curves)
{
    auto* pRecord = new CRecord(nKind);
    int nCapacity = 0;
    for (const CurvePoints& curve : curves)
        nCapacity = std::max(nCapacity, static_cast<int>(curve.x.size()));
    pRecord->allocate(nCapacity, static_cast<int>(curves.size()) + 1);
    int c = 0;
    for (const CurvePoints& curve : curves) {
        const auto i = static_cast<std::size_t>(c);
        for (std::size_t j = 0; j < curve.x.size(); ++j) {
            pRecord->ppX[i][j] = curve.x[j];
            pRecord->ppY[i][j] = curve.y[j];
        }
        pRecord->pNumPoints[i] = static_cast<int>(curve.x.size());
        pRecord->pVisible[i] = 1;
        pRecord->curveNames[i] = QStringLiteral("C%1").arg(c + 1);
        ++c;
    }
    return pRecord;
}

// Collects what is written to the console while it lives.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        // Texts other tests left waiting would otherwise hold back everything written here.
        setConsoleSink([](const QString&) {});
        flushPendingConsoleMessages();
        setConsoleSink([this](const QString& strText) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(strText.toStdString());
        });
    }
    ~ConsoleCapture() { setConsoleSink({}); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Small unit tables for a test (acceleration m/s², cm/s² (100), g (0.1019...); velocity m/s,
// cm/s (100); displacement m, mm (1000); one unit each of frequency, period and time), loaded
// into the settings while the scope lives; the tables before are put back afterwards.
class UnitTablesScope {
public:
    UnitTablesScope() : saved(CSettings::instance().units)
    {
        const QString strText = QStringLiteral(
            "$AXIS_ACC Acceleration Ускорение\n"
            "$UNIT_ACC m/sec2 м/сек2 1\n"
            "$UNIT_ACC cm/sec2 см/сек2 100\n"
            "$UNIT_ACC g g 0.10193679918450561\n"
            "$AXIS_VEL Velocity Скорость\n"
            "$UNIT_VEL m/sec м/сек 1\n"
            "$UNIT_VEL cm/sec см/сек 100\n"
            "$AXIS_DSP Displacement Перемещение\n"
            "$UNIT_DSP m м 1\n"
            "$UNIT_DSP mm мм 1000\n"
            "$AXIS_FRQ Frequency Частота\n"
            "$UNIT_FRQ Hz Гц 1\n"
            "$AXIS_PRD Period Период\n"
            "$UNIT_PRD sec сек 1\n"
            "$AXIS_TME Time Время\n"
            "$UNIT_TME sec сек 1\n");
        const QString strPath = folder.filePath(QStringLiteral("tremor_qs.ini"));
        QFile file(strPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(toAnsi(strText));
        file.close();
        bLoaded = CSettings::instance().units.load(strPath);
    }
    ~UnitTablesScope() { CSettings::instance().units = saved; }
    UnitTablesScope(const UnitTablesScope&) = delete;
    UnitTablesScope& operator=(const UnitTablesScope&) = delete;

    bool bLoaded = false;

private:
    CUnits saved;
    QTemporaryDir folder;
};

// Sets the settings' interface language while it lives.
class LanguageScope {
public:
    explicit LanguageScope(int nLanguage) : nSaved(CSettings::instance().languageId())
    {
        CSettings::instance().setLanguageId(nLanguage);
    }
    ~LanguageScope() { CSettings::instance().setLanguageId(nSaved); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int nSaved;
};

} // namespace doctest
