#pragma once
// The answers of the import benchmarks: a file is a Time - Acceleration file, and every other
// question is refused; the import of such a file asks nothing else.
#include "io/accel_import_questions.h"

#include <optional>

class CQuietAccelQuestions : public AccelImportQuestions {
public:
    std::optional<int> chooseAccelFileType(const QString&, bool, int&) override { return kTimeAcceleration; }
    std::optional<double> askAccelStep(int, const QString&) override { return std::nullopt; }
    std::optional<double> askInsertTimeStep(double, int) override { return std::nullopt; }
    std::optional<int> chooseSpectrumFileType(const QString&) override { return std::nullopt; }
    std::optional<int> confirmCommentLines(const QString&) override { return std::nullopt; }
    std::optional<int> chooseCoincidentMode() override { return std::nullopt; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::No; }
    void showMessage(const QString&, const QString&, Icon) override {}
    UnitChoice askUnits() override { return {}; }
};
