#pragma once
// The file dialogs of the document's commands as the program shows them: CFileDialogEx, modal,
// over the main window, and a message box for the question to write over a file.
#include "commands/document_file_dialogs.h"

#include <QPointer>
#include <QWidget>

class CQtDocumentFileDialogs : public DocumentFileDialogs {
public:
    explicit CQtDocumentFileDialogs(QWidget* pOwner);

    FileDialogResult runFileDialog(const FileDialogRequest& request) override;
    bool confirmOverwrite(const QString& strPath) override;

private:
    QPointer<QWidget> pOwnerWindow;
};
