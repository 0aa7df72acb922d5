#pragma once
// Questions the non-window code asks the user. The application answers them with message
// boxes and dialogs; tests answer them from a script.
#include <QString>

class UserQuestions {
public:
    enum class Answer { Yes, No, Cancel };
    enum class Icon { None, Information, Warning, Error };

    // The choice of the units dialog ("Define units..."): the quantity of the data (0
    // acceleration, 1 velocity, 2 displacement) and the index of its unit in that quantity's
    // unit group.
    struct UnitChoice {
        int nSignalType = 0;
        int nUnitIndex = 0;
    };

    virtual ~UserQuestions() = default;

    virtual Answer askYesNoCancel(const QString& strText, const QString& strCaption) = 0;
    virtual void showMessage(const QString& strText, const QString& strCaption, Icon icon) = 0;
    // Asks the quantity and unit of freshly imported data. The dialog cannot be cancelled:
    // it ends only with a choice.
    virtual UnitChoice askUnits() = 0;
};
