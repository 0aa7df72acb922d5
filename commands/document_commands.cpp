/*
 * Holds the enabling rules and handlers of the document's commands and the functions behind the
 * link, display and calculation commands. documentCommandRule derives each state from curve
 * counts, the display mode and the selection; CDocumentCommands::state combines it with
 * hasHandler, and execute checks that state before dispatching by id to the project and import
 * functions, the functions here or an installed operation handler. The application supplies the
 * operation handlers and the selection and clipboard sources; installDocumentHooks wires the
 * document's own callbacks to the same functions.
 */
#include "commands/document_commands.h"

#include "commands/document_command_strings.h"
#include "commands/project_commands.h"
#include "commands/response_spectrum_commands.h"
#include "core/main_frame_link.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/coincident_frequency_method.h"
#include "io/document_services.h"
#include "io/import_context.h"
#include "io/link_paths.h"
#include "io/link_reload.h"
#include "io/message_format.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace {

// A record counts as linked only with both a link path and a positive link type.
bool hasLink(const CRecord& record) { return !record.strLinkFile.isEmpty() && record.nLinkType > 0; }

// {accelerogram curves, spectrum curves} of the selection, as Export's rule counts them: the
// walk stops at the first selected spectrum curve.
std::pair<int, int> countSelectedCurves(const CRecord* pFirst, const CurveSelection& selection)
{
    std::pair<int, int> counts{0, 0};
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        // The counts.second == 0 test stops the loop at the first selected spectrum curve, and
        // every later record's loop then runs zero times, so the spectrum count is at most 1. E.g.
        // selected accelerogram curves 0 and 1 of record A, then spectrum curve 0 of record B give
        // {2, 1}; an accelerogram selected after B is not counted.
        for (int i = 0; i < p->nCurveCount && counts.second == 0; ++i) {
            if (!selectionContains(selection, CurveRef{p->nId, i}))
                continue;
            // Selected curves of records of any other kind are counted in neither.
            if (p->nKind == CRecord::kAccelerograms)
                ++counts.first;
            else if (p->nKind == CRecord::kSpectra)
                ++counts.second;
        }
    }
    return counts;
}

bool anyLinkedRecord(const CRecord* pFirst)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        if (hasLink(*p))
            return true;
    return false;
}

// The operation-dialog commands: disabled until the application installs their handlers.
constexpr std::array kOperationCommands{
    cmd::kModifySpectrum, cmd::kFourierSpectra, cmd::kSpectrumFromAccelerogramRg161, cmd::kExportAccelerogram,
    cmd::kVelocityDisplacement, cmd::kReducePoints, cmd::kSpectralFiltering, cmd::kBaselineCorrection,
    cmd::kSincInterpolation};

// kPsdCalculation and kFourierTransform are listed, so the document owns them, but hasHandler
// keeps them disabled.
constexpr std::array kOwnCommands{cmd::kNew,
                                  cmd::kImportSpectrum,
                                  cmd::kSave,
                                  cmd::kSaveAs,
                                  cmd::kPaste,
                                  cmd::kOpenProject,
                                  cmd::kSpectrumFromAccelerogram,
                                  cmd::kAddProject,
                                  cmd::kImportSpectraVm,
                                  cmd::kImportAccelerogram,
                                  cmd::kImportAccelerogramVm,
                                  cmd::kPsdCalculation,
                                  cmd::kFourierTransform,
                                  cmd::kShowActiveSpectra,
                                  cmd::kShowActiveTimeSeries,
                                  cmd::kReloadFromLinks,
                                  cmd::kLinksToAbsolute,
                                  cmd::kLinksToRelative,
                                  cmd::kCalculateSpectra};

bool isOperationCommand(int nId)
{
    return std::find(kOperationCommands.begin(), kOperationCommands.end(), nId) != kOperationCommands.end();
}

} // namespace

CommandState documentCommandRule(const CTremorDoc& doc, int nCommandId, const CurveSelection& selection)
{
    // All four counts are computed on every call, whatever the id asked for.
    const auto [nShownAccel, nShownSpectra] = countShownCurves(doc.pFirstRecord);
    const auto [nAccel, nSpectra] = countCurves(doc.pFirstRecord);
    const bool bSpectraMode = doc.nDisplayMode == CTremorDoc::kDisplaySpectra;
    const bool bTimeMode = doc.nDisplayMode == CTremorDoc::kDisplayTimeSeries;
    const bool bHasRecords = doc.pFirstRecord != nullptr;
    switch (nCommandId) {
    case cmd::kNew:
    case cmd::kImportSpectrum:
    case cmd::kSpectrumFromAccelerogram:
    case cmd::kImportSpectraVm:
    case cmd::kImportAccelerogram:
    case cmd::kImportAccelerogramVm:
    case cmd::kOpenProject:
    case cmd::kAddProject:
    case cmd::kSave:
    case cmd::kSaveAs:
    case cmd::kLinksToAbsolute:
    case cmd::kLinksToRelative:
    case cmd::kPaste:
        // Enabled by the rule even with no records; state still disables Paste without a clipboard
        // source.
        return {true, false};
    case cmd::kSpectrumFromAccelerogramRg161:
    case cmd::kFourierSpectra:
        // Counts every accelerogram curve, shown or not, in either display mode.
        return {nAccel > 0, false};
    case cmd::kModifySpectrum:
        return {bSpectraMode && nShownSpectra > 0, false};
    case cmd::kCalculateSpectra:
    case cmd::kVelocityDisplacement:
    case cmd::kReducePoints:
    case cmd::kSpectralFiltering:
    case cmd::kBaselineCorrection:
        // These need the time-series mode and at least one shown accelerogram curve; Sinc
        // interpolation below needs only the shown curve.
        return {bTimeMode && nShownAccel > 0, false};
    case cmd::kSincInterpolation:
        return {nShownAccel > 0, false};
    case cmd::kExportAccelerogram: {
        const auto [nSelectedAccel, nSelectedSpectra] = countSelectedCurves(doc.pFirstRecord, selection);
        // E.g. counts {2, 0} enable Export and {2, 1} or {0, 0} disable it.
        return {nSelectedAccel > 0 && nSelectedSpectra == 0, false};
    }
    case cmd::kShowActiveSpectra:
        // The checked mark shows which display mode is current.
        return {bHasRecords, bSpectraMode};
    case cmd::kShowActiveTimeSeries:
        return {bHasRecords, bTimeMode};
    case cmd::kReloadFromLinks:
        return {anyLinkedRecord(doc.pFirstRecord), false};
    default:
        // Reached by PSD Calculation, Fourier Transform and every id not listed.
        return {false, false};
    }
}

std::vector<QString> convertLinksCommand(CTremorDoc& doc, bool bToAbsolute)
{
    // Each record's link is saved in chain order, so the same walk after the conversion can
    // compare them index by index.
    std::vector<QString> before;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        before.push_back(p->strLinkFile);
    // Only links not yet in the requested form are rewritten.
    const auto accept = [bToAbsolute](const QString& strLink) { return isAbsoluteLinkPath(strLink) != bToAbsolute; };
    const std::vector<QString> failed = convertRecordLinks(doc.linkBasePath(), doc.pFirstRecord, bToAbsolute, accept, false);
    bool bChanged = false;
    std::size_t i = 0;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext, ++i)
        bChanged = bChanged || p->strLinkFile != before[i];
    // The links that did convert are changes to save, even when others failed.
    if (bChanged)
        doc.SetModifiedFlag(true);
    if (!failed.empty())
        doc.reportFailedLinks(failed);
    doc.strMessage.clear();
    return failed;
}

int reloadFromLinksCommand(ImportContext& context)
{
    CTremorDoc& doc = context.doc;
    const int nReloaded = reloadFromLinks(context);
    // Without a main frame the reload still happens, only nothing is repainted.
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->invalidate();
    doc.strMessage.clear();
    return nReloaded;
}

void showActiveCommand(CTremorDoc& doc, int nDisplayMode)
{
    doc.setDisplayMode(nDisplayMode);
    // Without a main frame only the display mode changes.
    if (doc.pMainFrame != nullptr) {
        doc.pMainFrame->autoScale(false);
        doc.pMainFrame->invalidate();
    }
}

int calculateVisibleSpectraCommand(CTremorDoc& doc, AccelImportQuestions& questions, FrequencyRangeQuestion& range)
{
    std::vector<CurveRef> curves;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        // Only accelerogram records are used, and of them only curves whose pVisible entry is
        // nonzero.
        if (p->nKind != CRecord::kAccelerograms)
            continue;
        for (int i = 0; i < p->nCurveCount; ++i)
            if (p->pVisible[static_cast<std::size_t>(i)] != 0)
                curves.push_back(CurveRef{p->nId, i});
    }
    // After an exception 0 is returned even when earlier curves already added records, so the
    // count is exact only on success.
    try {
        return calculateSpectraOfCurves(doc, questions, range, curves, 0, false);
    } catch (const std::exception&) {
        // What was added stays; the flag and the frame are put right, nothing is shown.
        doc.setDeferUnitDefinition(false);
        doc.allUpdate(true);
        return 0;
    }
}

CDocumentCommands::CDocumentCommands(CTremorDoc& document, AccelImportQuestions& importQuestions,
                                     FrequencyRangeQuestion& rangeQuestion, DocumentFileDialogs& fileDialogs)
    : doc(document), questions(importQuestions), range(rangeQuestion), dialogs(fileDialogs)
{
}

std::vector<int> CDocumentCommands::commandIds()
{
    // Built anew on each call from both tables.
    std::vector<int> ids(kOwnCommands.begin(), kOwnCommands.end());
    ids.insert(ids.end(), kOperationCommands.begin(), kOperationCommands.end());
    return ids;
}

bool CDocumentCommands::owns(int nCommandId) const
{
    // The list is rebuilt on every call, and hasHandler, and through it state and execute, reach
    // this for ids not handled above.
    const std::vector<int> ids = commandIds();
    return std::find(ids.begin(), ids.end(), nCommandId) != ids.end();
}

bool CDocumentCommands::hasHandler(int nCommandId) const
{
    // An operation command counts as handled only once setOperationHandler stored a function for
    // it.
    if (isOperationCommand(nCommandId))
        return operationHandlers.count(nCommandId) != 0;
    if (nCommandId == cmd::kPaste)
        return static_cast<bool>(fnClipboardSource);
    return nCommandId != cmd::kPsdCalculation && nCommandId != cmd::kFourierTransform && owns(nCommandId);
}

CommandState CDocumentCommands::state(int nCommandId) const
{
    // Without a selection source the rule sees an empty selection.
    const CurveSelection selection = fnSelectionSource ? fnSelectionSource() : CurveSelection{};
    CommandState result = documentCommandRule(doc, nCommandId, selection);
    if (!hasHandler(nCommandId))
        result.bEnabled = false;
    return result;
}

// The context holds references to the members, so it is only valid while this object lives.
ImportCommandContext CDocumentCommands::importContext() { return ImportCommandContext{doc, questions, range, dialogs}; }

bool CDocumentCommands::execute(int nCommandId)
{
    // Checking state first means execute keeps both the rule and hasHandler: Paste runs only with
    // a clipboard source, and the default branch is reached only by operation commands with an
    // installed handler, so at() finds its entry.
    if (!state(nCommandId).bEnabled)
        return false;
    ImportCommandContext context = importContext();
    // The reload gets its own context, built with an empty third member.
    ImportContext readerContext{doc, questions, {}};
    switch (nCommandId) {
    case cmd::kNew: (void)newDocumentCommand(doc); break;
    case cmd::kOpenProject: openProjectCommand(doc, dialogs); break;
    case cmd::kAddProject: addProjectCommand(doc, dialogs); break;
    case cmd::kSave: (void)saveProjectCommand(doc, dialogs); break;
    case cmd::kSaveAs: (void)saveProjectAsCommand(doc, dialogs); break;
    case cmd::kImportSpectrum: importSpectrumCommand(context); break;
    case cmd::kSpectrumFromAccelerogram: spectrumFromAccelerogramCommand(context); break;
    case cmd::kImportAccelerogram: importAccelerogramCommand(context); break;
    case cmd::kImportSpectraVm: importSpectraVmFileCommand(context); break;
    case cmd::kImportAccelerogramVm: importAccelerogramVmFileCommand(context); break;
    case cmd::kPaste: (void)pasteCommand(context, fnClipboardSource()); break;
    case cmd::kShowActiveSpectra: showActiveCommand(doc, CTremorDoc::kDisplaySpectra); break;
    case cmd::kShowActiveTimeSeries: showActiveCommand(doc, CTremorDoc::kDisplayTimeSeries); break;
    case cmd::kReloadFromLinks: (void)reloadFromLinksCommand(readerContext); break;
    case cmd::kLinksToAbsolute: (void)convertLinksCommand(doc, true); break;
    case cmd::kLinksToRelative: (void)convertLinksCommand(doc, false); break;
    case cmd::kCalculateSpectra: (void)calculateVisibleSpectraCommand(doc, questions, range); break;
    default: operationHandlers.at(nCommandId)(); break;
    }
    // The message is cleared after every command that ran, whatever the command left in it.
    doc.strMessage.clear();
    return true;
}

void CDocumentCommands::setOperationHandler(int nCommandId, std::function<void()> fnHandler)
{
    // Ids outside the operation list and empty functions are ignored; a later call replaces the
    // stored handler.
    if (isOperationCommand(nCommandId) && fnHandler)
        operationHandlers[nCommandId] = std::move(fnHandler);
}

void CDocumentCommands::setSelectionSource(std::function<CurveSelection()> fnSelection)
{
    fnSelectionSource = std::move(fnSelection);
}

void CDocumentCommands::setClipboardSource(std::function<ClipboardContents()> fnClipboard)
{
    fnClipboardSource = std::move(fnClipboard);
}

void CDocumentCommands::installDocumentHooks()
{
    installProjectCommandHooks(doc, dialogs);
    // These hooks capture this, so this object must outlive any call of the document's hooks.
    doc.hooks.importSpectraVm = [this] {
        ImportCommandContext context = importContext();
        importSpectraVmFileCommand(context);
    };
    // The same reload as the menu command, with a fresh context for each call.
    doc.hooks.reloadFromLinks = [this] {
        ImportContext readerContext{doc, questions, {}};
        (void)reloadFromLinksCommand(readerContext);
    };
}
