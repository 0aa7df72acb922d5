/*
 * Runs the project-file commands: Open and Add pick a reader by extension and outcome, then settle
 * the document's path, title, modified flag and ranges; Save and Save As pick a writer by the
 * project path's extension and build that path from the dialog's answer. finishAfterRead is the
 * shared tail of a binary Open. installProjectFileHandlers binds these commands to the document's
 * hooks.
 */
#include "io/project_file_commands.h"

#include "core/curve_colors.h"
#include "core/main_frame_link.h"
#include "core/page_list.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/binary_project_file.h"
#include "io/project_file_io.h"
#include "io/project_io_strings.h"
#include "io/xml_project_file.h"

#include <memory>

namespace {

// The links are reloaded only after the whole content has been committed, and the record ranges
// are refitted last, once the links are in place.
void finishAfterRead(CTremorDoc& doc, bool bModified)
{
    doc.strMessage.clear();
    doc.SetModifiedFlag(bModified);
    if (doc.hooks.reloadFromLinks)
        doc.hooks.reloadFromLinks();
    doc.updateAllRecordRanges();
}

bool hasSinglePage(const CTremorDoc& doc)
{
    return doc.pPageList == nullptr || !doc.pPageList->hasMultiplePages();
}

} // namespace

void openProject(CTremorDoc& doc, QString strPath, const ProjectFileDialogs& dialogs)
{
    // A false SaveModified is the user's Cancel, so the open project is left untouched.
    if (doc.IsModified() && doc.pFirstRecord != nullptr && !doc.SaveModified())
        return;
    if (strPath.isEmpty()) {
        if (!doc.strMessage.isEmpty())
            strPath = doc.strMessage;
        else if (dialogs.chooseProjectToOpen)
            strPath = dialogs.chooseProjectToOpen();
    }
    // Cleared so that a name the framework left is used once and is not taken again by a later
    // Open.
    doc.strMessage.clear();
    if (strPath.isEmpty()) {
        doc.updateAllRecordRanges();
        return;
    }
    if (isXmlProjectPath(strPath)) {
        // Curve colours restart only when the XML read succeeds; a failed read keeps the current
        // numbering.
        if (readXmlProject(doc, strPath))
            resetCurveColorIndex();
        return;
    }
    ProjectReadStatus status = ProjectReadStatus::Refused;
    readBinaryProject(doc, strPath, false, &status);
    if (status == ProjectReadStatus::Refused) {
        reportProjectError(doc, loadString(kStrProjectNotLoaded));
        return;
    }
    resetCurveColorIndex();
    // A partial read opens the project as modified and without a path. A later Save therefore goes
    // through Save As.
    const bool bWhole = status == ProjectReadStatus::Read;
    // A damaged file is never written over by a plain Save: the project it gave has no path.
    doc.strProjectPath = bWhole ? strPath : QString();
    doc.SetPathName(strPath, bWhole);
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->setWindowTitle(projectWindowTitle(doc.strProjectPath));
    finishAfterRead(doc, !bWhole);
}

void addProject(CTremorDoc& doc, const QString& strPath, const ProjectFileDialogs& dialogs)
{
    if (strPath.isEmpty())
        return;
    // An empty single-page document has nothing to merge into, so Add behaves as Open.
    if (doc.pFirstRecord == nullptr && hasSinglePage(doc)) {
        openProject(doc, strPath, dialogs);
        return;
    }
    // The merge passes true whatever the file's extension. The Add and modified flags are set even
    // when nothing was added.
    if (!readBinaryProject(doc, strPath, true))
        reportProjectError(doc, loadString(kStrProjectNotLoaded));
    else
        doc.strMessage.clear();
    doc.allUpdate(true);
    doc.SetModifiedFlag(true);
    doc.updateAllRecordRanges();
}

bool saveProject(CTremorDoc& doc, const ProjectFileDialogs& dialogs)
{
    if (doc.strProjectPath.isEmpty())
        return saveProjectAs(doc, dialogs);
    if (isXmlProjectPath(doc.strProjectPath)) {
        if (!writeXmlProject(doc, doc.strProjectPath))
            return false;
        // The crash backup goes only once the project is safely on disk.
        if (doc.hooks.deleteBackup)
            doc.hooks.deleteBackup();
        return true;
    }
    // The extended path stays in the document even when the write then fails.
    if (!doc.strProjectPath.endsWith(QStringLiteral(".trp"), Qt::CaseInsensitive))
        doc.strProjectPath += QStringLiteral(".trp");
    return writeBinaryProject(doc, doc.strProjectPath, true);
}

bool saveProjectAs(CTremorDoc& doc, const ProjectFileDialogs& dialogs)
{
    if (!dialogs.chooseProjectToSave)
        return false;
    QString strInitial = doc.strProjectPath;
    // ".trpx" is removed before ".trp"; in the other order "a.trpx" would become "ax". Every
    // occurrence is removed, not only a suffix.
    strInitial.remove(QStringLiteral(".trpx"));
    strInitial.remove(QStringLiteral(".trp"));
    const ProjectFileDialogs::SaveChoice choice = dialogs.chooseProjectToSave(strInitial);
    if (choice.strPath.isEmpty())
        return false;
    QString strPath = choice.strPath;
    const QString strUpper = strPath.toUpper();
    // ".TRP" is found inside ".TRPX". So "a.trpx" chosen under filter 1 keeps its extension, and
    // saveProject then writes XML.
    if (choice.nFilterIndex == 1 && !strUpper.contains(QStringLiteral(".TRP")))
        strPath += QStringLiteral(".trp");
    else if (choice.nFilterIndex == 2 && !strUpper.contains(QStringLiteral(".TRPX")))
        strPath += QStringLiteral(".trpx");
    doc.strProjectPath = strPath;
    const bool bSaved = saveProject(doc, dialogs);
    // The path is set even when the save failed.
    doc.SetPathName(doc.strProjectPath);
    return bSaved;
}

void installProjectFileHandlers(CTremorDoc& doc, ProjectFileDialogs dialogs)
{
    // Shared, so all three callbacks use one copy of the dialogs; the document is held by a plain
    // pointer.
    auto spDialogs = std::make_shared<ProjectFileDialogs>(std::move(dialogs));
    CTremorDoc* pDoc = &doc;
    doc.hooks.openProject = [pDoc, spDialogs](const QString& strPath) { openProject(*pDoc, strPath, *spDialogs); };
    doc.hooks.fileSave = [pDoc, spDialogs] { saveProject(*pDoc, *spDialogs); };
    doc.hooks.saveDocument = [pDoc, spDialogs] {
        saveProject(*pDoc, *spDialogs);
        // Reports success only if the save left the document unmodified.
        return !pDoc->IsModified();
    };
}
