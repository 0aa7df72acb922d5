/*
 * Shows the document commands' file dialogs as modal CFileDialogEx windows, and asks before
 * overwriting a file with a Yes/No message box. Both are shown over an owner window held by
 * QPointer, so an owner that has been destroyed leaves them without a parent.
 */
#include "app/qt_document_file_dialogs.h"

#include "dialogs/file_dialog_ex.h"
#include "core/document_strings.h"
#include "core/string_resources.h"
#include "commands/document_command_strings.h"

#include <QMessageBox>

CQtDocumentFileDialogs::CQtDocumentFileDialogs(QWidget* pOwner) : pOwnerWindow(pOwner) {}

FileDialogResult CQtDocumentFileDialogs::runFileDialog(const FileDialogRequest& request)
{
    // The dialog opens files unless request.bSave is set; its filter text is the string resource
    // nFilterId.
    CFileDialogEx dialog(!request.bSave, request.strInitialName, request.bMultiSelect,
                         loadString(request.nFilterId), pOwnerWindow, request.nCheckTextId,
                         request.nCheckFilterIndex);
    if (!request.strInitialFolder.isEmpty())
        dialog.setDirectory(request.strInitialFolder);
    if (!request.strInitialName.isEmpty())
        dialog.selectFile(request.strInitialName);
    dialog.setDefaultSuffixes(request.defaultSuffixes);
    FileDialogResult result;
    // On cancel the default-constructed result is returned, and nothing is read from the dialog.
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.files = dialog.selectedFiles();
    result.nFilterIndex = dialog.filterIndex();
    // Any nonzero check state counts as checked.
    result.bChecked = dialog.checkState() != 0;
    return result;
}

bool CQtDocumentFileDialogs::confirmOverwrite(const QString& strPath)
{
    // No is the default button, so pressing Enter keeps the existing file.
    return QMessageBox::question(pOwnerWindow, loadString(kStrProgramCaption),
                                 loadString(kStrAskReplaceFile).arg(strPath), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
