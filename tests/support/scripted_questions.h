#pragma once
// Scripted answers to the questions of core/user_questions.h: each question takes the next
// answer its script holds, or a fixed answer once the script is used up, and is noted in
// `asked` ("yes/no/cancel <text>", "units"); message boxes are noted in `messages`, their
// captions in `captions`. The interfaces built on UserQuestions (the imports') take this as
// their base through the template parameter.
#include "core/user_questions.h"

#include <QString>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The next answer of the script, or the fallback when it holds none.
template <class T>
T takeNext(std::deque<T>& script, const T& fallback)
{
    T value = fallback;
    if (!script.empty()) {
        value = std::move(script.front());
        script.pop_front();
    }
    return value;
}

template <class Interface>
class ScriptedUserAnswers : public Interface {
public:
    using Answer = UserQuestions::Answer;
    using Icon = UserQuestions::Icon;
    using UnitChoice = UserQuestions::UnitChoice;

    // The yes/no/cancel answers in order, then unscriptedAnswer to every further question.
    std::deque<Answer> answers;
    Answer unscriptedAnswer = Answer::Cancel;
    // The units chosen in order, then the first unit of acceleration.
    std::deque<UnitChoice> unitChoices;
    std::vector<std::string> asked;
    std::vector<std::string> messages;
    std::vector<std::string> captions;

    Answer askYesNoCancel(const QString& strText, const QString&) override
    {
        asked.push_back("yes/no/cancel " + strText.toStdString());
        return takeNext(answers, unscriptedAnswer);
    }
    void showMessage(const QString& strText, const QString& strCaption, Icon) override
    {
        messages.push_back(strText.toStdString());
        captions.push_back(strCaption.toStdString());
    }
    UnitChoice askUnits() override
    {
        asked.push_back("units");
        return takeNext(unitChoices, UnitChoice{});
    }
};

using ScriptedQuestions = ScriptedUserAnswers<UserQuestions>;

} // namespace testsupport
