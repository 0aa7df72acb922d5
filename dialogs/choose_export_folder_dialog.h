#pragma once
// "Select folder to export spectra...": the target folder of an export of several curves, one
// file per curve. A folder tree, a breadcrumb bar over it that shows the selected folder and
// lets the user jump to any part of its path, open a menu of a part's subfolders (the
// triangle at a block's right end) or type a path, the list of the files to be written, and
// buttons to make a folder and to export. The rules without a window are in
// io/export_folder_choice.
#include "io/export_folder_choice.h"

#include <QDialog>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class CBlockCrumbBar;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
struct CrumbNotification;

class CChooseExportFolder : public QDialog {
    Q_OBJECT
public:
    // nKind 1 to 6 (export_folder_choice.h); fileNames without extension.
    CChooseExportFolder(int nKind, const QStringList& fileNames, QWidget* pParent = nullptr);

    // A file path whose folder is shown first; before the dialog runs. Empty: the process's
    // current folder.
    void setInitialPath(const QString& strPath);
    // After OK: the folder selected in the tree.
    const QString& chosenFolder() const { return strChosenFolder; }

    // The folder selected in the tree; empty when none is.
    QString selectedFolder() const;
    // Selects a folder in the tree and shows it in the bar; false when it does not exist.
    bool selectFolder(const QString& strFolder);

    CBlockCrumbBar* crumbBar() const { return pBar; }
    QListWidget* fileList() const { return pFileList; }
    QTreeView* folderTree() const { return pTree; }

    // The handlers, reachable for tests.
    void onCrumbClick(const CrumbNotification& notification);
    void onCrumbPathEntered(const QString& strPath);
    void onSubfolderCommand(int nId);
    // Makes "New folder" in the selected folder and starts editing its name; false when it
    // cannot be made (it exists already, or the place is not writable).
    bool onNewFolder();
    const std::vector<SubfolderEntry>& subfolderEntries() const { return entries; }

    int exec() override;
    void accept() override;

private:
    void showInBar(const QString& strFolder);
    void onTreeSelectionChanged();
    void onNameEditorOpened(QLineEdit* pEditor, const QModelIndex& index);
    void onFolderRenamed(const QString& strParent, const QString& strOldName, const QString& strNewName);
    void onRowsLeaving(const QModelIndex& parent, int nFirst, int nLast);
    void postNamedFolderCheck();
    void keepNamedFolderSelected();

    int nKind;
    QStringList fileNames;
    QString strInitialPath;
    QString strChosenFolder;
    QTreeView* pTree = nullptr;
    QFileSystemModel* pModel = nullptr;
    QListWidget* pFileList = nullptr;
    QPushButton* pExportButton = nullptr;
    CBlockCrumbBar* pBar = nullptr;
    std::vector<SubfolderEntry> entries;
    // The folder whose listing the tree still waits for before it can show the selection.
    QString strScrollParent;
    bool bScrollAfterSort = false;

    // The folder made by "New folder" or whose name is edited in the tree, under its latest
    // name: it stays the selected one, whatever the model's background listing does to its
    // row, until the user selects another folder.
    QString strNamedFolder;
    QPointer<QLineEdit> pNameEditor;
    QPersistentModelIndex nameEditorIndex;
    // The name being typed when a listing took the row away: the editor opens again with it.
    QString strTypedName;
    int nTypedCursor = 0;
    bool bReopenNameEditor = false;
    // The model is removing rows: a change of the selection then is not the user's.
    bool bRowsLeaving = false;
    bool bNamedFolderCheckPosted = false;
};
