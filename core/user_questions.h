#pragma once
// Questions the non-window code asks the user. The application answers them with message
// boxes and dialogs; tests answer them from a script.
#include <QString>

#include <optional>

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

    // The template name dialog of Plot Template > Create: the name typed and its three
    // choices.
    struct PlotTemplateNameChoice {
        QString strName;
        bool bAddComments = false;    // "add records comments"
        bool bAddPageTitles = false;  // "add page descriptions"
        bool bAddAxes = false;        // "add axises parameters"
    };

    virtual ~UserQuestions() = default;

    virtual Answer askYesNoCancel(const QString& strText, const QString& strCaption) = 0;
    virtual void showMessage(const QString& strText, const QString& strCaption, Icon icon) = 0;
    // Asks the quantity and unit of freshly imported data. The dialog cannot be cancelled:
    // it ends only with a choice.
    virtual UnitChoice askUnits() = 0;

    // The template name dialog; nullopt on Cancel. Until the plot view supplies the dialog
    // the question is answered with Cancel.
    virtual std::optional<PlotTemplateNameChoice> askPlotTemplateName() { return std::nullopt; }
    // An open-file dialog with a filter in the program's form ("Text (*.x)|*.x|...||"),
    // starting at strStartPath; the chosen path, or nullopt on Cancel. Answered with Cancel
    // until the application supplies the dialog.
    virtual std::optional<QString> askOpenFileName(const QString& strFilter, const QString& strStartPath)
    {
        (void)strFilter;
        (void)strStartPath;
        return std::nullopt;
    }
};
