#include "commands/project_commands.h"

#include "commands/document_command_strings.h"
#include "commands/document_file_dialogs.h"
#include "core/avd_scale_service.h"
#include "core/console_hold.h"
#include "core/curve_colors.h"
#include "core/document_strings.h"
#include "core/main_frame_link.h"
#include "core/page_list.h"
#include "core/plot_state_provider.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "core/user_questions.h"
#include "io/binary_project_file.h"
#include "io/link_paths.h"
#include "io/message_format.h"
#include "io/project_file_io.h"
#include "io/project_io_strings.h"
#include "io/xml_project_file.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString kXmlExtension = QStringLiteral(".trpx");
const QString kBinaryExtension = QStringLiteral(".trp");

FileDialogRequest projectDialogRequest(const CTremorDoc& doc, bool bSave)
{
    FileDialogRequest request;
    request.bSave = bSave;
    request.nFilterId = kStrProjectFilter;
    request.strInitialFolder = initialFolder(doc);
    if (bSave)
        request.defaultSuffixes = {QStringLiteral("trp"), QStringLiteral("trpx")};
    return request;
}

QString chooseProjectToOpen(CTremorDoc& doc, DocumentFileDialogs& dialogs)
{
    const FileDialogResult result = dialogs.runFileDialog(projectDialogRequest(doc, false));
    return result.isCancelled() ? QString() : result.files.front();
}

void finishAfterRead(CTremorDoc& doc, bool bModified)
{
    doc.strMessage.clear();
    doc.SetModifiedFlag(bModified);
    if (doc.hooks.reloadFromLinks)
        doc.hooks.reloadFromLinks();
    // The page current in the file is entered as every page is.
    doc.showCurrentPage();
}

bool hasSinglePage(const CTremorDoc& doc)
{
    return doc.pPageList == nullptr || !doc.pPageList->hasMultiplePages();
}

void removeAllCaseInsensitive(QString& strText, const QString& strPart)
{
    strText.remove(strPart, Qt::CaseInsensitive);
}

// A project stores no values of linked records: they are read from the files when the project
// is opened. A record whose file is not there as it is saved, or whose file its last reload
// could not read, comes back without its values, and what it holds now is not in the file: each
// such record of every page is named, with its file, at every save the user makes. The crash
// backup, written unasked every few minutes, says nothing of it: the same lines at each of its
// writes would bury the pane.
QStringList linkedRecordsNotSaved(CTremorDoc& doc)
{
    QStringList lines;
    const QString strBase = doc.linkBasePath();
    for (const CRecord* p : projectRecords(doc)) {
        if (p->strLinkFile.isEmpty() || p->nLinkType <= 0)
            continue;
        unsigned nId = kStrLinkedValuesNotSaved;
        if (linkFileExists(*p, strBase)) {
            if (!p->bLinkLoadFailed)
                continue;
            nId = kStrLinkedValuesNotRead;
        }
        // The name the project tree shows for the record: its folder, or its only curve.
        const QString strRecord = treeItemText(*p, p->nCurveCount > 1 ? TreeItemRef::kFolder : 0);
        lines.append(formatStringId(nId, absoluteLinkPath(p->strLinkFile, strBase), strRecord));
    }
    return lines;
}

void reportLinkedRecordsNotSaved(CTremorDoc& doc)
{
    for (const QString& strLine : linkedRecordsNotSaved(doc))
        doc.flushMessage(strLine);
}

// The save the question on closing, on a new project or on opening another one asks for: the
// Messages pane goes, or is cleared, right after it, so what the save told it of the linked
// records without their files, or with files that could not be read, is shown in a box as well.
bool saveAskedForCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs)
{
    if (!saveProjectCommand(doc, dialogs))
        return false;
    const QStringList lines = linkedRecordsNotSaved(doc);
    if (!lines.isEmpty() && doc.pQuestions != nullptr) {
        QStringList boxLines;
        for (const QString& strLine : lines)
            boxLines.append(strLine.trimmed());
        doc.pQuestions->showMessage(boxLines.join(QLatin1Char('\n')), loadString(kStrProgramCaption),
                                    UserQuestions::Icon::Warning);
    }
    return true;
}

} // namespace

QString documentWindowTitle(const CTremorDoc& doc)
{
    // A project without a file goes by the document's title, as the question on closing names
    // it: "Untitled", or the name a VM file opened at start-up gave it ("targets.trp").
    return projectWindowTitle(doc.strProjectPath.isEmpty() ? doc.GetTitle() : doc.strProjectPath);
}

bool isXmlProjectFile(const QString& strPath) { return strPath.endsWith(kXmlExtension, Qt::CaseInsensitive); }

bool hasProjectExtension(const QString& strPath)
{
    return isXmlProjectFile(strPath) || strPath.endsWith(kBinaryExtension, Qt::CaseInsensitive);
}

void newDocument(CTremorDoc& doc)
{
    const bool bHadRecords = doc.pFirstRecord != nullptr;
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    const bool bMultiplePages = doc.pMainFrame != nullptr ? doc.pMainFrame->hasMultiplePages() : !hasSinglePage(doc);
    if (bHadRecords || bMultiplePages) {
        // The frame resets its page list and tab bar; without a frame the list is reset here.
        if (doc.pMainFrame != nullptr)
            doc.pMainFrame->resetPages();
        else if (doc.pPageList != nullptr)
            doc.pPageList->resetPages();
    }
    doc.nDisplayMode = CTremorDoc::kDisplaySpectra;
    doc.axisSettingsPtr()->reset(-1);
    // Nothing is fixed on the axes of a new project: a zoom of the project before turned
    // fitting off for that project's page alone.
    if (doc.pPlotState != nullptr) {
        PlotState state = doc.pPlotState->plotState();
        state.bAutoZoom = true;
        state.bAutoZoomXOnly = true;
        state.bAutoZoomYOnly = true;
        doc.pPlotState->setPlotState(state);
    }
    resetCurveColorIndex();
    doc.showCurrentPage();
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->newDocument();
    doc.fAxisAMaximum = doc.fAxisFMaximum = doc.fAxisAMaximumAccel = doc.fAxisFMaximumAccel = CTremorDoc::kUnsetMaximum;
    doc.fAxisAMinimum = doc.fAxisFMinimum = doc.fAxisAMinimumAccel = doc.fAxisFMinimumAccel = CTremorDoc::kUnsetMinimum;
    doc.strProjectPath.clear();
    doc.strMessage.clear();
    doc.zoomHistory(CTremorDoc::kZoomReset);
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->invalidate();
    CAVDScaleService::instance().reset();
    doc.setPathNameAndTitle(QString(), false);
    // The title once the document's own is back to "Untitled", so that the title bar names the
    // project as the question on closing does.
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->setWindowTitle(documentWindowTitle(doc));
    doc.rememberDamagedProject(QString());
    doc.SetModifiedFlag(false);
}

bool newDocumentCommand(CTremorDoc& doc)
{
    if (doc.IsModified() && !doc.SaveModified())
        return false;
    newDocument(doc);
    return true;
}

void openProjectCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs, QString strPath)
{
    // Asked whenever the project is modified: changes on other pages, in the titles or in the
    // settings are lost as surely as records on the current page.
    if (doc.IsModified() && !doc.SaveModified()) {
        doc.strMessage.clear();
        return;
    }
    if (strPath.isEmpty())
        strPath = !doc.strMessage.isEmpty() ? doc.strMessage : chooseProjectToOpen(doc, dialogs);
    doc.strMessage.clear();
    if (strPath.isEmpty()) {
        doc.updateAllRecordRanges();
        return;
    }
    if (isXmlProjectFile(strPath)) {
        bool bRead = false;
        {
            // What the reading writes waits until the pane has been cleared of the previous
            // project's lines (when the new project replaces it).
            const CConsoleHold hold;
            bRead = readXmlProject(doc, strPath);
        }
        if (bRead)
            resetCurveColorIndex();
        doc.strMessage.clear();
        return;
    }
    ProjectReadStatus status = ProjectReadStatus::Refused;
    {
        const CConsoleHold hold;
        readBinaryProject(doc, strPath, false, &status);
    }
    if (status == ProjectReadStatus::Refused) {
        reportProjectError(doc, loadString(kStrProjectNotLoaded));
        doc.strMessage.clear();
        return;
    }
    resetCurveColorIndex();
    const bool bWhole = status == ProjectReadStatus::Read;
    // A damaged file is never written over by a plain Save: the project it gave has no path.
    doc.strProjectPath = bWhole ? strPath : QString();
    doc.setPathNameAndTitle(strPath, bWhole);
    doc.rememberDamagedProject(bWhole ? QString() : strPath);
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->setWindowTitle(documentWindowTitle(doc));
    finishAfterRead(doc, !bWhole);
}

void addProjectCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs)
{
    doc.strMessage.clear();
    const QString strPath = chooseProjectToOpen(doc, dialogs);
    if (strPath.isEmpty())
        return;
    if (doc.pFirstRecord == nullptr && hasSinglePage(doc)) {
        openProjectCommand(doc, dialogs, strPath);
        return;
    }
    if (isXmlProjectFile(strPath)) {
        // Only the binary reader can add pages; an XML file handed to it would fail anyway.
        reportProjectError(doc, loadString(kStrXmlProjectNotAddable).arg(strPath));
        return;
    }
    if (!readBinaryProject(doc, strPath, true)) {
        reportProjectError(doc, loadString(kStrProjectNotLoaded));
        doc.strMessage.clear();
        return;
    }
    doc.strMessage.clear();
    doc.SetModifiedFlag(true);
    // The file stores no values of its linked records: they are read from their files now, as
    // an open reads them. The document holds the page the add made current, whose records are
    // all the file's; the pages that were open before keep theirs, and the file's other pages
    // read theirs when they are shown, as after an open.
    if (doc.hooks.reloadFromLinks)
        doc.hooks.reloadFromLinks();
    doc.strMessage.clear();
    doc.showCurrentPage();
}

bool saveProjectCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs)
{
    if (doc.hooks.closePageTitleEditors)
        doc.hooks.closePageTitleEditors();
    if (doc.strProjectPath.isEmpty())
        return saveProjectAsCommand(doc, dialogs);
    if (isXmlProjectFile(doc.strProjectPath)) {
        if (!writeXmlProject(doc, doc.strProjectPath))
            return false;
        // The XML writer leaves the window title alone; a Save As to a new name must show it.
        if (doc.pMainFrame != nullptr)
            doc.pMainFrame->setWindowTitle(documentWindowTitle(doc));
        // The crash backup goes only once the project is safely on disk.
        if (doc.hooks.deleteBackup)
            doc.hooks.deleteBackup();
        reportLinkedRecordsNotSaved(doc);
        return true;
    }
    if (!doc.strProjectPath.endsWith(kBinaryExtension, Qt::CaseInsensitive))
        doc.strProjectPath += kBinaryExtension;
    if (!writeBinaryProject(doc, doc.strProjectPath, true))
        return false;
    reportLinkedRecordsNotSaved(doc);
    return true;
}

bool saveProjectAsCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs)
{
    QString strInitial = doc.strProjectPath.isEmpty() ? doc.GetPathName() : doc.strProjectPath;
    removeAllCaseInsensitive(strInitial, kXmlExtension);
    removeAllCaseInsensitive(strInitial, kBinaryExtension);
    FileDialogRequest request = projectDialogRequest(doc, true);
    request.strInitialName = strInitial;
    const FileDialogResult result = dialogs.runFileDialog(request);
    if (result.isCancelled())
        return false;
    QString strPath = result.files.front();
    // The XML type is written only to a ".trpx" name: any other name gets the suffix, as a
    // name without a project extension gets the suffix of the chosen type.
    const bool bXmlChosen = result.nFilterIndex == 2;
    if (bXmlChosen ? !isXmlProjectFile(strPath) : !hasProjectExtension(strPath)) {
        // The dialog appends the suffix itself; a name that reaches here without one was not
        // covered by its overwrite question.
        strPath += bXmlChosen ? kXmlExtension : kBinaryExtension;
        if (QFileInfo::exists(strPath) && !dialogs.confirmOverwrite(strPath))
            return false;
    }
    // Relative links start from the project's folder: in a new folder they must name the same
    // files in the file written. A save that fails leaves the document as it was (its path,
    // title, format and links), so that the next Save writes the old file again.
    const QString strOldPath = doc.strProjectPath;
    const std::vector<CRecord*> records = projectRecords(doc);
    std::vector<QString> oldLinks;
    oldLinks.reserve(records.size());
    for (const CRecord* p : records)
        oldLinks.push_back(p->strLinkFile);
    rebaseProjectLinks(doc, doc.linkBasePath(), strPath);
    doc.strProjectPath = strPath;
    if (!saveProjectCommand(doc, dialogs)) {
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i]->strLinkFile = oldLinks[i];
        doc.strProjectPath = strOldPath;
        return false;
    }
    doc.setPathNameAndTitle(doc.strProjectPath);
    return true;
}

void installProjectCommandHooks(CTremorDoc& doc, DocumentFileDialogs& dialogs)
{
    CTremorDoc* pDoc = &doc;
    DocumentFileDialogs* pDialogs = &dialogs;
    doc.hooks.openProject = [pDoc, pDialogs](const QString& strPath) { openProjectCommand(*pDoc, *pDialogs, strPath); };
    doc.hooks.fileSave = [pDoc, pDialogs] { saveProjectCommand(*pDoc, *pDialogs); };
    doc.hooks.saveDocument = [pDoc, pDialogs] {
        (void)saveAskedForCommand(*pDoc, *pDialogs);
        return !pDoc->IsModified();
    };
}
