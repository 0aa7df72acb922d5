#pragma once
// Shared pieces of the document tests: the number comparison, a main frame that records what
// the document sends it, and scripted answers to the user questions.
#include "core/main_frame_link.h"
#include "core/user_questions.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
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

    void onDocumentCommand(int nCommandId, const QString& strMessage) override
    {
        calls.push_back(std::to_string(nCommandId) + (strMessage.isEmpty() ? "" : " " + strMessage.toStdString()));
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

} // namespace doctest
