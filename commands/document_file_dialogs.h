#pragma once
// The file dialogs of the document's commands, behind an interface so that the command flows
// run without a window: the application shows a file dialog with an optional check box
// (CFileDialogEx), tests answer from a script.
#include <QString>
#include <QStringList>

class CTremorDoc;

struct FileDialogRequest {
    bool bSave = false;
    // Several files may be chosen (open dialogs only).
    bool bMultiSelect = false;
    // String id of the filter in the form "text|patterns|text|patterns||".
    unsigned nFilterId = 0;
    // String id of the check box text; 0 for a dialog without the box.
    unsigned nCheckTextId = 0;
    // The 1-based filter index the check box is tied to, or -1 for every filter.
    int nCheckFilterIndex = -1;
    QString strInitialName;
    QString strInitialFolder;
    // Per filter, in filter order: the suffix (without the dot) that a save dialog appends to a
    // name typed without one, so that its overwrite question names the file that will be
    // written. Empty: nothing appended.
    QStringList defaultSuffixes;
};

struct FileDialogResult {
    // Empty after Cancel.
    QStringList files;
    // 1-based index of the filter chosen when the dialog closed.
    int nFilterIndex = 1;
    // The state of the check box as CFileDialogEx::checkState gives it: ticked and, when the box
    // is tied to a filter, that filter chosen.
    bool bChecked = false;

    bool isCancelled() const { return files.isEmpty(); }
};

class DocumentFileDialogs {
public:
    virtual ~DocumentFileDialogs() = default;
    // Shows the dialog modally and returns what the user chose.
    virtual FileDialogResult runFileDialog(const FileDialogRequest& request) = 0;
    // A save dialog found that strPath exists: true to write over it. The dialog asks this
    // itself for the name it shows; the commands ask it again only for a name they extended.
    virtual bool confirmOverwrite(const QString& strPath) = 0;
};

// The folder of the document's path name, where the file dialogs start; empty for a document
// never saved.
QString initialFolder(const CTremorDoc& doc);
