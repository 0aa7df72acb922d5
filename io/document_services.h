#pragma once
// The document's services that need the project files: the autosave backup (its name, writing
// and registering it, deleting it, and restoring a project from it after a crash), the
// conversion of record links between absolute and relative paths, and the import of a plot
// template file. The services without files are members of the document
// (core/tremor_doc_services.cpp).
#include <QString>

#include <functional>
#include <vector>

enum class ProjectReadStatus;

class CBackupManager;
class CRecord;
class CTremorDoc;

// The backup file of a project in the backup store's folder: named by the project file's
// identity (or "Undefine_project_backup" for a project without a path) and this process, with
// the extension ".tbk". Empty when the store's folder cannot be made.
QString backupPath(const QString& strProjectPath, const CBackupManager& store);

// Autosave: the backup name is chosen once per project (kept in strBackupPath, so deleting
// the backup never recomputes it); the backup is registered with the store for this process,
// then the document is written there as a binary project without any question, replacing the
// previous backup in one step. False when no name could be had, the store could not be updated
// (nothing is written) or the file could not be written (the previous backup, if any, stays
// listed; without one the entry is removed again; the next tick tries again).
bool writeBackup(CTremorDoc& doc, CBackupManager& store);
bool writeBackup(CTremorDoc& doc);

// When the document has a backup: unregisters it for this process, deletes the file and empties
// strBackupPath.
void deleteBackup(CTremorDoc& doc, CBackupManager& store);
void deleteBackup(CTremorDoc& doc);

// Loads a backup left by a copy of the program that ended, as the project strProjectFile.
// Read completely: the document keeps the backup's name (the next autosave overwrites it, a save
// deletes it), takes the project path and path name (recent files) and the window title. A
// backup the reader refuses leaves the document as it was, shows "Error reading file. The
// project can not be loaded from this file." and empties the project path; a damaged backup
// keeps what could be read (the reader says so) but neither path, so that neither the backup
// nor the project file is overwritten by the part. In every case the document is marked
// modified, refreshed and its links reloaded. True when the backup was read completely; pStatus,
// when given, receives how it was read.
bool restoreFromBackup(CTremorDoc& doc, const QString& strBackupFile, const QString& strProjectFile,
                       ProjectReadStatus* pStatus = nullptr);

// Rewrites the link of each record of the chain from pFirst that has one (a path and a link
// type above 0) and that accept takes: absolute (resolved against the folder of
// strProjectPath) or relative to that folder. A link that cannot be converted (another drive,
// a project without a folder) keeps its path and is returned. With bStopAfterFirst only the
// first record accepted is converted. The current directory is never changed.
std::vector<QString> convertRecordLinks(const QString& strProjectPath, CRecord* pFirst, bool bToAbsolute,
                                        const std::function<bool(const QString& strLink)>& accept,
                                        bool bStopAfterFirst);

// Plot Template > Import: asks for a ".trpt" or ".xml" file starting at the document's path
// name; the templates of a file read completely replace the process-wide list and the
// document is marked modified. A file that cannot be read leaves the list as it was and its
// reason is shown. Cancel does nothing.
void importPlotTemplates(CTremorDoc& doc);

// Connects the document's deleteBackup callback (called when the document may close and after
// every successful save) to deleteBackup with this store, which must outlive the document.
void installDocumentServiceHandlers(CTremorDoc& doc, CBackupManager& store);
