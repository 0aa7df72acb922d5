#pragma once
// The backup restore form, shown at start-up when the backup store holds backups of copies of
// the program that ended without saving: one row per backup with its project and write time;
// Open restores the chosen backup into the document and closes the form, Remove deletes the
// chosen backup (the row that moves up into its place is chosen next), Cancel keeps them all
// for the next start. The project column takes three quarters of the list's width, the time
// the rest.
#include "io/backup_manager.h"

#include <QDialog>

#include <vector>

class CTremorDoc;
class QPushButton;
class QTableWidget;

class CBackupRestoreForm : public QDialog
{
    Q_OBJECT
public:
    // pDoc: the document a backup is opened into; null takes the active document
    // (CDocAccess) when Open is pressed. The store must outlive the form.
    CBackupRestoreForm(CBackupManager& store, CTremorDoc* pDoc, QWidget* pParent = nullptr);

    QTableWidget* list() const { return pList; }
    QPushButton* openButton() const { return pOpen; }
    QPushButton* removeButton() const { return pRemove; }
    const std::vector<CBackupEntry>& offeredBackups() const { return offered; }
    // Open put a backup into the document, read whole or in part (a backup the reader refused
    // left the document as it was).
    bool backupOpened() const { return bBackupOpened; }

    void OnOpen();
    void OnRemove();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnSelectionChanged();
    int selectedRow() const;
    void fitColumns();

    CBackupManager& store;
    CTremorDoc* pDocument;
    QTableWidget* pList = nullptr;
    QPushButton* pOpen = nullptr;
    QPushButton* pRemove = nullptr;
    // Row i of the list is offered[i].
    std::vector<CBackupEntry> offered;
    bool bBackupOpened = false;
};

// Start-up: when the store holds backups of processes that no longer run, shows the form
// modally without a parent. True when the user opened a backup into the document (read whole or
// in part).
bool offerBackupRestore(CBackupManager& store, CTremorDoc* pDoc);
