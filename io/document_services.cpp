#include "io/document_services.h"

#include "core/main_frame_link.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/user_questions.h"
#include "io/backup_manager.h"
#include "io/binary_project_file.h"
#include "io/link_paths.h"
#include "io/plot_template_format.h"
#include "io/project_file_io.h"
#include "io/project_io_strings.h"

#include <QFile>
#include <QFileInfo>

QString backupPath(const QString& strProjectPath, const CBackupManager& store)
{
    return store.backupPathFor(strProjectPath);
}

namespace {

// The link texts of every record of a project, put back when this ends.
class CLinkTextsKept {
public:
    explicit CLinkTextsKept(CTremorDoc& doc) : records(projectRecords(doc))
    {
        texts.reserve(records.size());
        for (const CRecord* p : records)
            texts.push_back(p->strLinkFile);
    }
    ~CLinkTextsKept()
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i]->strLinkFile = texts[i];
    }
    CLinkTextsKept(const CLinkTextsKept&) = delete;
    CLinkTextsKept& operator=(const CLinkTextsKept&) = delete;

private:
    std::vector<CRecord*> records;
    std::vector<QString> texts;
};

} // namespace

bool writeBackup(CTremorDoc& doc, CBackupManager& store)
{
    if (doc.strBackupPath.isEmpty())
        doc.strBackupPath = backupPath(doc.strProjectPath, store);
    if (doc.strBackupPath.isEmpty())
        return false;
    // Listed before it is written: a copy killed after the file was renamed into place but
    // before its entry was written would leave a whole backup that nothing offers or removes.
    // Until the new file is whole the entry names the previous backup, which stays in place.
    // A backup that cannot be listed is not written.
    if (!store.registerBackup(doc.strBackupPath, doc.strProjectPath))
        return false;
    // A restore takes the relative links from the folder of the project the backup is
    // registered for; the document's own start from its link base (the folder of a damaged
    // project it was read from, the current directory for a project never saved). The backup
    // holds them as they name the same files from there, or absolute; the document's own texts
    // come back when the write is done.
    const CLinkTextsKept kept(doc);
    const QString strBase = doc.linkBasePath();
    if (strBase != doc.strProjectPath || doc.strProjectPath.isEmpty())
        rebaseProjectLinks(doc, strBase, doc.strProjectPath);
    if (writeBinaryProject(doc, doc.strBackupPath, false))
        return true;
    // A first backup that never got in place leaves no entry; a previous one, which the failed
    // write left as it was, stays listed.
    if (!QFileInfo::exists(doc.strBackupPath))
        (void)store.unregisterBackup(doc.strBackupPath);
    return false;
}

bool writeBackup(CTremorDoc& doc)
{
    return writeBackup(doc, CBackupManager::instance());
}

void deleteBackup(CTremorDoc& doc, CBackupManager& store)
{
    if (doc.strBackupPath.isEmpty())
        return;
    // An entry that is no longer listed (another copy cleaned the list) changes nothing.
    (void)store.unregisterBackup(doc.strBackupPath);
    QFile::remove(doc.strBackupPath);
    doc.strBackupPath.clear();
}

void deleteBackup(CTremorDoc& doc)
{
    deleteBackup(doc, CBackupManager::instance());
}

bool restoreFromBackup(CTremorDoc& doc, const QString& strBackupFile, const QString& strProjectFile,
                       ProjectReadStatus* pStatus)
{
    ProjectReadStatus status = ProjectReadStatus::Refused;
    const bool bRead = readBinaryProject(doc, strBackupFile, false, &status);
    if (pStatus != nullptr)
        *pStatus = status;
    if (bRead) {
        doc.strBackupPath = strBackupFile;
        doc.strProjectPath = strProjectFile;
        // The question on closing names the project the window shows.
        doc.setPathNameAndTitle(strProjectFile);
        if (doc.pMainFrame != nullptr)
            doc.pMainFrame->setWindowTitle(projectWindowTitle(strProjectFile));
    } else {
        if (status == ProjectReadStatus::Refused && doc.pQuestions != nullptr)
            doc.pQuestions->showMessage(loadString(kStrProjectNotLoaded), loadString(kStrError),
                                        UserQuestions::Icon::Error);
        doc.strProjectPath.clear();
        // What a damaged backup gave keeps the folder of its project for its relative links.
        doc.rememberDamagedProject(status == ProjectReadStatus::PartlyRead ? strProjectFile : QString());
    }
    doc.strMessage.clear();
    doc.SetModifiedFlag(true);
    if (doc.hooks.reloadFromLinks)
        doc.hooks.reloadFromLinks();
    // The page current in the backup is entered as every page is.
    doc.showCurrentPage();
    return bRead;
}

std::vector<QString> convertRecordLinks(const QString& strProjectPath, CRecord* pFirst, bool bToAbsolute,
                                        const std::function<bool(const QString& strLink)>& accept,
                                        bool bStopAfterFirst)
{
    std::vector<QString> failed;
    for (CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
        if (pRecord->strLinkFile.isEmpty() || pRecord->nLinkType <= 0)
            continue;
        if (accept && !accept(pRecord->strLinkFile))
            continue;
        std::optional<QString> converted;
        if (bToAbsolute) {
            const QString strAbsolute = absoluteLinkPath(pRecord->strLinkFile, strProjectPath);
            if (!strAbsolute.isEmpty())
                converted = strAbsolute;
        } else {
            converted = relativeLinkPath(pRecord->strLinkFile, strProjectPath);
        }
        if (converted)
            pRecord->strLinkFile = *converted;
        else
            failed.push_back(pRecord->strLinkFile);
        if (bStopAfterFirst)
            break;
    }
    return failed;
}

void importPlotTemplates(CTremorDoc& doc)
{
    if (doc.pQuestions == nullptr)
        return;
    const std::optional<QString> strPath =
        doc.pQuestions->askOpenFileName(loadString(kStrPlotTemplateFilter), doc.GetPathName());
    if (!strPath || strPath->isEmpty())
        return;
    QString strError;
    if (!loadPlotTemplateFile(*strPath, CPlotTemplateList::instance(), &strError)) {
        doc.pQuestions->showMessage(strError, loadString(kStrError), UserQuestions::Icon::Error);
        return;
    }
    doc.SetModifiedFlag(true);
}

void installDocumentServiceHandlers(CTremorDoc& doc, CBackupManager& store)
{
    doc.hooks.deleteBackup = [&doc, &store] { deleteBackup(doc, store); };
}
