#include "io/backup_offer.h"

#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/document_services.h"
#include "io/project_file_io.h"
#include "platform/regular_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr unsigned kStrWriteTimeNotDetected = 25825;
constexpr unsigned kStrFileIsBad = 25826;
constexpr unsigned kStrProjectNeverSaved = 25827;
constexpr unsigned kStrBackupKept = 25828;

} // namespace

bool hasBackupsToOffer(CBackupManager& store)
{
    if (!store.load())
        return false;
    return !store.isEmpty() && store.hasOrphans();
}

bool fileWriteTimeText(const QString& strPath, QString& strText)
{
    const QDateTime written = QFileInfo(strPath).lastModified();
    if (!written.isValid())
        return false;
    const QDateTime local = written.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    strText = QString::asprintf("%02d.%02d.%d  %02d:%02d", date.day(), date.month(), date.year(), time.hour(),
                                time.minute());
    return true;
}

BackupRowTexts backupRowTexts(const CBackupEntry& entry)
{
    BackupRowTexts texts;
    texts.strProject = entry.strProjectFile.isEmpty() ? loadString(kStrProjectNeverSaved) : entry.strProjectFile;
    QFile backup(entry.strBackupFile);
    if (!openRegularFile(backup)) {
        texts.strWriteTime = loadString(kStrFileIsBad);
        return texts;
    }
    if (!fileWriteTimeText(entry.strBackupFile, texts.strWriteTime))
        texts.strWriteTime = loadString(kStrWriteTimeNotDetected);
    return texts;
}

void removeOfferedBackup(CBackupManager& store, const CBackupEntry& entry)
{
    // The entry may already be gone (another copy removed it); the file goes all the same.
    (void)store.unregisterBackup(entry.strBackupFile, entry.process);
    QFile::remove(entry.strBackupFile);
}

bool restoreOfferedBackup(CTremorDoc& doc, CBackupManager& store, const CBackupEntry& entry,
                          ProjectReadStatus* pStatus)
{
    const QString strOwnBackup = doc.strBackupPath;
    if (restoreFromBackup(doc, entry.strBackupFile, entry.strProjectFile, pStatus)) {
        // The restored work is only in memory until the next autosave: the backup it came from
        // stays, listed for this copy, so that a crash meanwhile offers it again. The next
        // autosave writes over it in one step; a save or a close deletes it.
        if (store.adoptBackup(entry)) {
            // The document's own earlier backup held what the restore replaced.
            if (!strOwnBackup.isEmpty() && strOwnBackup != entry.strBackupFile) {
                (void)store.unregisterBackup(strOwnBackup);
                QFile::remove(strOwnBackup);
            }
        } else {
            // Another copy took the backup or removed it (or the list could not be had): the
            // document goes on with a backup of its own, and that file is left alone.
            doc.strBackupPath = strOwnBackup;
        }
        return true;
    }
    reportProjectError(doc, loadString(kStrBackupKept).arg(entry.strBackupFile), UserQuestions::Icon::Warning);
    return false;
}
