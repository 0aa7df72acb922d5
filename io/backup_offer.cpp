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

bool restoreOfferedBackup(CTremorDoc& doc, CBackupManager& store, const CBackupEntry& entry)
{
    if (restoreFromBackup(doc, entry.strBackupFile, entry.strProjectFile)) {
        removeOfferedBackup(store, entry);
        return true;
    }
    reportProjectError(doc, loadString(kStrBackupKept).arg(entry.strBackupFile), UserQuestions::Icon::Warning);
    return false;
}
