/*
 * Answers the curve exports' questions with modal Qt dialogs, each opened over the parent window
 * given at construction. askSaveFileName turns the string table's filter text into name filters
 * and returns the chosen path, or nothing on cancel. chooseExportFolder runs CChooseExportFolder
 * and returns its folder. Messages go through the static showMessageBox, which needs no instance.
 */
#include "ui/qt_export_questions.h"

#include "dialogs/choose_export_folder_dialog.h"
#include "ui/qt_name_filters.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

CQtExportQuestions::CQtExportQuestions(QWidget* pParent) : pParentWindow(pParent) {}

std::optional<QString> CQtExportQuestions::askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                                           const QString& strInitialFolder)
{
    QFileDialog dialog(pParentWindow);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // AsWritten keeps each table label as it reads, with semicolons turned to blanks.
    dialog.setNameFilters(qtNameFilters(strFilter, NameFilterLabel::AsWritten));
    // An empty folder leaves the dialog in the directory Qt picks itself.
    if (!strInitialFolder.isEmpty())
        dialog.setDirectory(strInitialFolder);
    dialog.selectFile(strProposedName);
    // A cancel, or an accept with no file, gives nullopt, so callers can tell "no answer" apart
    // from a name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

QString CQtExportQuestions::chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames)
{
    CChooseExportFolder dialog(nKind, fileNames, pParentWindow);
    dialog.setInitialPath(strInitialPath);
    // A cancelled dialog returns an empty string, which callers must read as no folder.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenFolder();
}

void CQtExportQuestions::showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon icon)
{
    showMessageBox(pParentWindow, strText, strCaption, icon);
}

void CQtExportQuestions::showMessageBox(QWidget* pParent, const QString& strText, const QString& strCaption,
                                        UserQuestions::Icon icon)
{
    // NoIcon stays for None and for any value the switch does not list.
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case UserQuestions::Icon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case UserQuestions::Icon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case UserQuestions::Icon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case UserQuestions::Icon::None:
        break;
    }
    // The result of exec is not read, since OK is the only button.
    QMessageBox box(boxIcon, strCaption, strText, QMessageBox::Ok, pParent);
    box.exec();
}
