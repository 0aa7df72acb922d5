#include "commands/import_commands.h"

#include "commands/accel_import_flow.h"
#include "commands/document_file_dialogs.h"
#include "commands/spectrum_from_accelerogram_commands.h"
#include "commands/spectrum_import_flow.h"
#include "core/page_list.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/import_context.h"
#include "io/single_column_history.h"
#include "io/spectrum_import_strings.h"
#include "io/vm_import.h"

namespace {

// String ids of the filters and the check box text (the import texts of io/).
constexpr unsigned kStrAccelFilter = 61269;
constexpr unsigned kStrVmFilter = 61304;
constexpr unsigned kStrAddAsLink = 61401;

FileDialogResult askFiles(ImportCommandContext& context, unsigned nFilterId, bool bMulti, bool bLinkBox)
{
    FileDialogRequest request;
    request.bMultiSelect = bMulti;
    request.nFilterId = nFilterId;
    request.nCheckTextId = bLinkBox ? kStrAddAsLink : 0;
    request.nCheckFilterIndex = -1;
    request.strInitialFolder = initialFolder(context.doc);
    return context.dialogs.runFileDialog(request);
}

// Takes the name handed in through the message text; empty when there is none.
QString takeHandedInName(CTremorDoc& doc)
{
    QString strName = doc.strMessage;
    doc.strMessage.clear();
    return strName;
}

bool isWholeProjectEmpty(const CTremorDoc& doc)
{
    const bool bSinglePage = doc.pPageList == nullptr || !doc.pPageList->hasMultiplePages();
    return doc.pFirstRecord == nullptr && bSinglePage && doc.strProjectPath.isEmpty();
}

// The project path a VM import set becomes the proposed name only: the project stays untitled.
void keepVmNameAsProposal(CTremorDoc& doc)
{
    const QString strProposed = doc.strProjectPath;
    doc.strProjectPath.clear();
    doc.setPathNameAndTitle(strProposed, false);
}

} // namespace

void importSpectrumCommand(ImportCommandContext& context)
{
    CTremorDoc& doc = context.doc;
    if (doc.pFirstRecord != nullptr)
        doc.strMessage.clear();
    QStringList files;
    bool bAddAsLink = false;
    const QString strHandedIn = takeHandedInName(doc);
    if (!strHandedIn.isEmpty()) {
        files << strHandedIn;
    } else {
        const FileDialogResult result = askFiles(context, kStrSpectraFilter, true, true);
        if (result.isCancelled())
            return;
        files = result.files;
        bAddAsLink = result.bChecked;
    }
    // The flow deletes the backup of a document whose chain is empty; other pages or a project
    // path mean the project goes on, and its backup must stay. The path is held back meanwhile.
    const QString strBackup = doc.strBackupPath;
    const bool bKeepBackup = !isWholeProjectEmpty(doc);
    if (bKeepBackup)
        doc.strBackupPath.clear();
    ImportContext importContext{doc, context.questions, singleColumnHistoryReader(context.questions)};
    (void)importSpectrumFiles(importContext, files, bAddAsLink);
    if (bKeepBackup && doc.strBackupPath.isEmpty())
        doc.strBackupPath = strBackup;
    doc.strMessage.clear();
}

void spectrumFromAccelerogramCommand(ImportCommandContext& context)
{
    context.doc.strMessage.clear();
    const FileDialogResult result = askFiles(context, kStrAccelFilter, true, false);
    if (result.isCancelled())
        return;
    (void)spectrumFromAccelerogramFiles(context.doc, context.questions, context.range, result.files);
    context.doc.strMessage.clear();
}

void importAccelerogramCommand(ImportCommandContext& context)
{
    context.doc.strMessage.clear();
    const FileDialogResult result = askFiles(context, kStrAccelFilter, true, true);
    if (result.isCancelled())
        return;
    (void)importAccelerogramFiles(context.doc, context.questions, result.files, result.bChecked);
    context.doc.strMessage.clear();
}

namespace {

// Both VM commands: the handed-in name or one file from the dialog, the given import, and the
// handed-in file's name kept as the project's proposed name.
template <typename VmImport>
void importVmFileCommand(ImportCommandContext& context, VmImport importVm)
{
    CTremorDoc& doc = context.doc;
    QString strPath = takeHandedInName(doc);
    const bool bHandedIn = !strPath.isEmpty();
    if (!bHandedIn) {
        const FileDialogResult result = askFiles(context, kStrVmFilter, false, false);
        if (result.isCancelled())
            return;
        strPath = result.files.front();
    }
    ImportContext importContext{doc, context.questions, {}};
    (void)importVm(importContext, strPath, bHandedIn);
    if (bHandedIn)
        keepVmNameAsProposal(doc);
    doc.strMessage.clear();
}

} // namespace

void importSpectraVmFileCommand(ImportCommandContext& context)
{
    importVmFileCommand(context, importSpectraVmCommand);
}

void importAccelerogramVmFileCommand(ImportCommandContext& context)
{
    importVmFileCommand(context, importAccelerogramsVmCommand);
}

bool pasteCommand(ImportCommandContext& context, const ClipboardContents& contents)
{
    std::optional<ClipboardCurveBlock> block;
    if (contents.block)
        block = parseClipboardBlock(*contents.block);
    ImportContext importContext{context.doc, context.questions, singleColumnHistoryReader(context.questions)};
    const bool bAdded = pasteFromClipboardText(importContext, contents.text.value_or(QByteArray()), block);
    context.doc.strMessage.clear();
    return bAdded;
}
