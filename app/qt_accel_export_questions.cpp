/*
 * Answers the accelerogram export's questions with windows over the parent. The file type comes
 * from CChooseFileTypeForExportDialog. The save name, the export folder and the messages are
 * passed unchanged to an owned CQtExportQuestions that was made with the same parent.
 */
#include "app/qt_accel_export_questions.h"

#include "dialogs/choose_file_type_for_export_dialog.h"

// pParentWindow is kept only for the file-type dialog; exportQuestions keeps its own parent.
CQtAccelExportQuestions::CQtAccelExportQuestions(QWidget* pParent) : pParentWindow(pParent), exportQuestions(pParent) {}

std::optional<int> CQtAccelExportQuestions::chooseAccelExportFileType()
{
    return CChooseFileTypeForExportDialog::ask(pParentWindow);
}

std::optional<QString> CQtAccelExportQuestions::askSaveFileName(const QString& strProposedName,
                                                                const QString& strFilter,
                                                                const QString& strInitialFolder)
{
    return exportQuestions.askSaveFileName(strProposedName, strFilter, strInitialFolder);
}

QString CQtAccelExportQuestions::chooseExportFolder(int nKind, const QString& strInitialPath,
                                                    const QStringList& fileNames)
{
    return exportQuestions.chooseExportFolder(nKind, strInitialPath, fileNames);
}

void CQtAccelExportQuestions::showMessage(const QString& strText, const QString& strCaption,
                                          UserQuestions::Icon icon)
{
    exportQuestions.showMessage(strText, strCaption, icon);
}
