#pragma once
// The curve exports' questions answered with windows: the save dialog for one file, the export
// folder dialog (CChooseExportFolder) for several, and message boxes, all over one parent
// window. The main frame hands it to the export procedures.
#include "io/export_questions.h"

class QWidget;

class CQtExportQuestions : public ExportQuestions {
public:
    explicit CQtExportQuestions(QWidget* pParent);

    std::optional<QString> askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                           const QString& strInitialFolder) override;
    QString chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames) override;
    void showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon icon) override;

    // A modal message box with an OK button and the icon of the question interface.
    static void showMessageBox(QWidget* pParent, const QString& strText, const QString& strCaption,
                               UserQuestions::Icon icon);

private:
    QWidget* pParentWindow;
};
