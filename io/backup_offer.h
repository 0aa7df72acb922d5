#pragma once
// What the start-up and the backup restore form do with the backups of copies of the program
// that ended without saving (the backup store's orphans): whether to offer them, the texts of a
// row of the form, removing one and opening one into the document.
#include "io/backup_manager.h"

#include <QString>

enum class ProjectReadStatus;

class CTremorDoc;

// Reads the store's list and tells whether it holds a backup of a process that no longer runs.
// A list that cannot be read offers nothing.
bool hasBackupsToOffer(CBackupManager& store);

// The file's last write time in local time as "dd.mm.yyyy  hh:mm" (two blanks between date and
// time); false when it cannot be read.
bool fileWriteTimeText(const QString& strPath, QString& strText);

// The two columns of a backup's row: the project file ("(project never saved)" for a project
// without one) and the backup's write time, "Write time not detected" when that cannot be read,
// or "File is bad." when the backup cannot be opened for reading.
struct BackupRowTexts {
    QString strProject;
    QString strWriteTime;
};
BackupRowTexts backupRowTexts(const CBackupEntry& entry);

// Removes the entry from the store (with the process it was registered for) and deletes the
// backup file.
void removeOfferedBackup(CBackupManager& store, const CBackupEntry& entry);

// Restores the backup into the document as its project. After a complete read the backup
// becomes the document's own (CBackupManager::adoptBackup): it stays on disk and listed for
// this process until the document's next autosave replaces it or a save or close deletes it,
// so a crash before that offers it again; the document's earlier backup, if any, is deleted.
// When another copy took or removed the entry meanwhile, the document keeps its own backup
// name instead and the file is left alone. A backup that could not be read completely is kept
// in the store and on disk, so it is offered again at the next start, and the user is told so
// after the reader's own message. True when the backup was restored completely; pStatus, when
// given, receives how it was read (ProjectReadStatus::Refused: the document holds nothing of it).
bool restoreOfferedBackup(CTremorDoc& doc, CBackupManager& store, const CBackupEntry& entry,
                          ProjectReadStatus* pStatus = nullptr);
