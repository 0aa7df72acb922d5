#pragma once
// The questions of the document and its imports as the program asks them: the import dialogs,
// the units dialog, message boxes and an open-file dialog, modal over the main window.
#include "io/accel_import_questions.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CQtImportQuestions : public AccelImportQuestions {
public:
    explicit CQtImportQuestions(QWidget* pOwner);

    // The template name dialog of the plot view, once the view supplies it.
    void setPlotTemplateNameDialog(std::function<std::optional<PlotTemplateNameChoice>()> dialog)
    {
        fnPlotTemplateName = std::move(dialog);
    }

    Answer askYesNoCancel(const QString& strText, const QString& strCaption) override;
    void showMessage(const QString& strText, const QString& strCaption, Icon icon) override;
    UnitChoice askUnits() override;
    std::optional<PlotTemplateNameChoice> askPlotTemplateName() override;
    std::optional<QString> askOpenFileName(const QString& strFilter, const QString& strStartPath) override;

    std::optional<int> chooseSpectrumFileType(const QString& strFirstPath) override;
    std::optional<int> confirmCommentLines(const QString& strPath) override;
    std::optional<int> chooseCoincidentMode() override;
    bool askYesNo(const QString& strText, const QString& strCaption) override;

    std::optional<int> chooseAccelFileType(const QString& strFirstPath, bool bRawDisabled,
                                           int& nInputAccelUnit) override;
    std::optional<double> askAccelStep(int nPointCount, const QString& strInfo) override;
    std::optional<double> askInsertTimeStep(double dInitialStep, int nSampleCount) override;

private:
    QPointer<QWidget> pOwnerWindow;
    std::function<std::optional<PlotTemplateNameChoice>()> fnPlotTemplateName;
};
