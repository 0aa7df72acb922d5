#pragma once
// Scripted answers to the questions of the imports (io/import_questions.h,
// io/accel_import_questions.h), on top of those of scripted_questions.h. Each question is noted
// in `asked`: "spectrum file type", "comment lines", "coincident mode", "yes/no <text>",
// "accel file type", "accel step <point count>", "insert step".
#include "scripted_questions.h"

#include "io/accel_import_questions.h"
#include "io/import_questions.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>

namespace testsupport {

template <class Interface>
class ScriptedImportAnswers : public ScriptedUserAnswers<Interface> {
public:
    // The file type of every spectrum import; nullopt: Cancel.
    std::optional<int> spectrumFileType = ImportQuestions::kNormalDat;
    // Each script answers in order. Once used up, comment lines are confirmed as 0, the mode is
    // unscriptedCoincidentMode (nullopt: Cancel) and yes/no questions get No.
    std::deque<std::optional<int>> commentLines;
    std::deque<std::optional<int>> coincidentModes;
    std::optional<int> unscriptedCoincidentMode;
    std::deque<bool> yesNo;

    std::optional<int> chooseSpectrumFileType(const QString&) override
    {
        this->asked.push_back("spectrum file type");
        return spectrumFileType;
    }
    std::optional<int> confirmCommentLines(const QString&) override
    {
        this->asked.push_back("comment lines");
        return takeNext(commentLines, std::optional<int>(0));
    }
    std::optional<int> chooseCoincidentMode() override
    {
        this->asked.push_back("coincident mode");
        return takeNext(coincidentModes, unscriptedCoincidentMode);
    }
    bool askYesNo(const QString& strText, const QString&) override
    {
        this->asked.push_back("yes/no " + strText.trimmed().toStdString());
        return takeNext(yesNo, false);
    }
};

using ScriptedImportQuestions = ScriptedImportAnswers<ImportQuestions>;

class ScriptedAccelQuestions : public ScriptedImportAnswers<AccelImportQuestions> {
public:
    // The file type of every accelerogram import; nullopt: Cancel.
    std::optional<int> accelFileType = AccelImportQuestions::kSingleAcceleration;
    std::deque<std::optional<double>> accelSteps;
    std::deque<std::optional<double>> insertSteps;
    // The answer of either step question once its script is used up.
    std::optional<double> unscriptedStep;
    // What the last questions were shown.
    bool bLastRawDisabled = false;
    QString strLastStepInfo;
    double dLastInitialInsertStep = 0.0;
    int nLastInsertSampleCount = 0;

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
        return takeNext(accelSteps, unscriptedStep);
    }
    std::optional<double> askInsertTimeStep(double dInitialStep, int nSampleCount) override
    {
        asked.push_back("insert step");
        dLastInitialInsertStep = dInitialStep;
        nLastInsertSampleCount = nSampleCount;
        return takeNext(insertSteps, unscriptedStep);
    }
};

} // namespace testsupport
