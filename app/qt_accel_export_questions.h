#pragma once
// The questions of "Export accelerogram..." answered with windows over the main frame: the
// file-type dialog (CChooseFileTypeForExportDialog), then those of every curve export
// (CQtExportQuestions: the save dialog, the export folder dialog, message boxes).
#include "io/accel_export.h"
#include "ui/qt_export_questions.h"

class QWidget;

class CQtAccelExportQuestions : public AccelExportQuestions {
public:
    explicit CQtAccelExportQuestions(QWidget* pParent);

    std::optional<int> chooseAccelExportFileType() override;
    std::optional<QString> askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                           const QString& strInitialFolder) override;
    QString chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames) override;
    void showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon icon) override;

private:
    QWidget* pParentWindow;
    CQtExportQuestions exportQuestions;
};
