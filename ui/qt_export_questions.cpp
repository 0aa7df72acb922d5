#include "ui/qt_export_questions.h"

#include "dialogs/choose_export_folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

CQtExportQuestions::CQtExportQuestions(QWidget* pParent) : pParentWindow(pParent) {}

QStringList CQtExportQuestions::nameFilters(const QString& strFilter)
{
    const QStringList parts = strFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString strText = parts[i];
        // A text without its patterns in brackets gets them, so that Qt can filter by it.
        if (!strText.contains(u'('))
            strText += QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
        filters.append(strText);
    }
    return filters;
}

std::optional<QString> CQtExportQuestions::askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                                           const QString& strInitialFolder)
{
    QFileDialog dialog(pParentWindow);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters(strFilter));
    if (!strInitialFolder.isEmpty())
        dialog.setDirectory(strInitialFolder);
    dialog.selectFile(strProposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

QString CQtExportQuestions::chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames)
{
    CChooseExportFolder dialog(nKind, fileNames, pParentWindow);
    dialog.setInitialPath(strInitialPath);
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
    QMessageBox box(boxIcon, strCaption, strText, QMessageBox::Ok, pParent);
    box.exec();
}
