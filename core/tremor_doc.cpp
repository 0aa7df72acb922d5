/*
 * Defines the document's lifetime, its framework-style path, title, save and load steps, the axis
 * labels and the calls it passes on to the main frame. Layers outside core are reached through the
 * optional DocumentHooks functions and the frame pointer. Each is checked before use, so a step
 * without them does nothing or returns false. Axis labels come from the unit tables of CSettings
 * when those are loaded, and otherwise from the six stored strings that updateLabel changes. The
 * free functions count curves by record kind and test a selection for a curve.
 */
#include "core/tremor_doc.h"

#include "core/console_output.h"
#include "core/document_strings.h"
#include "core/log_file.h"
#include "core/main_frame_link.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/user_questions.h"

#include <utility>

namespace {

bool isLogOpen()
{
    return CLogFile::instance().isOpen();
}

void logLine(const QString& strText)
{
    CLogFile::instance().writeLine(strText);
}

// The unit group whose axis title stands for a label type; null for other types.
const CUnitGroup* groupOfLabel(const CUnits& units, int nType)
{
    switch (nType) {
    case CTremorDoc::kLabelAcceleration: return &units.acceleration();
    case CTremorDoc::kLabelVelocity: return &units.velocity();
    case CTremorDoc::kLabelDisplacement: return &units.displacement();
    case CTremorDoc::kLabelFrequency: return &units.frequency();
    case CTremorDoc::kLabelTime: return &units.time();
    default: return nullptr;
    }
}

template <class Predicate>
std::pair<int, int> countCurvesWhere(const CRecord* pFirst, Predicate counts)
{
    // first counts accelerogram curves and second counts spectrum curves. A curve of any other
    // record kind passes the predicate but is counted in neither.
    std::pair<int, int> counts_{0, 0};
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int i = 0; i < p->nCurveCount; ++i) {
            if (!counts(*p, i))
                continue;
            if (p->nKind == CRecord::kAccelerograms)
                ++counts_.first;
            else if (p->nKind == CRecord::kSpectra)
                ++counts_.second;
        }
    }
    return counts_;
}

} // namespace

// The stored labels start out as the same texts builtInAxisLabel gives for types 1, 4 and 5.
CTremorDoc::CTremorDoc()
    : strAccelAxisNameRu(QStringLiteral("A,(м/c2)")),
      strAccelAxisNameEn(QStringLiteral("A,(m/sec2)")),
      strFrequencyAxisNameRu(QStringLiteral("F,(Гц)")),
      strFrequencyAxisNameEn(QStringLiteral("F,(Hz)")),
      strTimeAxisNameRu(QStringLiteral("T,(сек)")),
      strTimeAxisNameEn(QStringLiteral("T,(sec)"))
{
}

CTremorDoc::~CTremorDoc()
{
    deleteRecordChain(pFirstRecord);
    pFirstRecord = nullptr;
}

void CTremorDoc::SetPathName(const QString& strPath, bool bAddToRecentFiles)
{
    strPathName = strPath;
    if (bAddToRecentFiles && hooks.addToRecentFiles)
        hooks.addToRecentFiles(strPath);
}

void CTremorDoc::rememberDamagedProject(const QString& strPath)
{
    strDamagedProjectPath = strPath;
    strDamagedPathName = strPathName;
}

QString CTremorDoc::linkBasePath() const
{
    // A new document, a Save As or another file read gives the document another name or a path.
    if (strProjectPath.isEmpty() && !strDamagedProjectPath.isEmpty() && strDamagedPathName == strPathName)
        return strDamagedProjectPath;
    return strProjectPath;
}

void CTremorDoc::setPathNameAndTitle(const QString& strPath, bool bAddToRecentFiles)
{
    SetPathName(strPath, bAddToRecentFiles);
    // The title is the part after the last slash or backslash.
    SetTitle(strPath.isEmpty() ? QStringLiteral("Untitled") : fileNameOf(strPath));
}

bool CTremorDoc::isVmFileName(const QString& strPath)
{
    return strPath.endsWith(QStringLiteral(".vm"), Qt::CaseInsensitive);
}

CTremorDoc::LoadTarget CTremorDoc::loadTargetOf(const QString& strPath)
{
    return isVmFileName(strPath) ? LoadTarget::ImportVmSpectra : LoadTarget::OpenProject;
}

bool CTremorDoc::Serialize(const QString& strArchivePath, bool bStoring)
{
    if (bStoring) {
        // The path is taken before the hook is checked, so strProjectPath and the path name change
        // even when false is returned.
        strProjectPath = strArchivePath;
        SetPathName(strArchivePath);
        if (!hooks.fileSave)
            return false;
        hooks.fileSave();
        return true;
    }

    const bool bVm = loadTargetOf(strArchivePath) == LoadTarget::ImportVmSpectra;
    // Only the hook of the chosen step must exist: a VM import needs importSpectraVm, anything
    // else needs openProject.
    if (bVm ? !hooks.importSpectraVm : !hooks.openProject)
        return false;
    // The command that follows takes a non-empty message text as the file to read.
    strMessage = strArchivePath;
    if (bVm)
        hooks.importSpectraVm();
    else
        hooks.openProject(QString());
    return true;
}

bool CTremorDoc::SaveModified()
{
    bool bMayClose = true;
    if (IsModified()) {
        if (pQuestions == nullptr)
            return false;
        // %1 in the question becomes the title, or "Untitled" when the title is empty.
        const QString strName = strTitle.isEmpty() ? QStringLiteral("Untitled") : strTitle;
        const UserQuestions::Answer answer =
            pQuestions->askYesNoCancel(loadString(kStrAskSaveChanges).replace(QStringLiteral("%1"), strName),
                                       loadString(kStrProgramCaption));
        if (answer == UserQuestions::Answer::Cancel)
            bMayClose = false;
        else if (answer == UserQuestions::Answer::Yes)
            bMayClose = hooks.saveDocument && hooks.saveDocument();
    }
    // An unmodified document, or a No answer, reaches this point with bMayClose true, so the
    // backup is deleted then as well.
    if (bMayClose && hooks.deleteBackup)
        hooks.deleteBackup();
    return bMayClose;
}

void CTremorDoc::setDisplayMode(int nMode)
{
    // Setting the same mode again returns early, so the frame is not told about Rollback.
    if (nMode == nDisplayMode)
        return;
    nDisplayMode = nMode;
    // The views Rollback steps back to are those of the plot kind shown.
    updateRollbackAvailable();
}

void CTremorDoc::setAxisSettings(const CAxisSettings& settings)
{
    axisSettingsValue = settings;
    SetModifiedFlag(true);
}

void CTremorDoc::setPageTitles(CPageTitles titles)
{
    pageTitlesValue = std::move(titles);
    if (hooks.reloadFromLinks)
        hooks.reloadFromLinks();
}

void CTremorDoc::setReportVariablesBlob(std::vector<std::uint8_t> blob)
{
    reportBlob = std::move(blob);
    SetModifiedFlag(true);
}

void CTremorDoc::openProjectFile(const QString& strPath)
{
    if (!strPath.isEmpty() && hooks.openProject)
        hooks.openProject(strPath);
}

void CTremorDoc::setFrameBusy(bool bBusy)
{
    if (pMainFrame != nullptr)
        pMainFrame->setBusy(bBusy);
}

QString CTremorDoc::defaultAxisLabel(bool bEnglish, int nType) const
{
    // Unlike axisLabel, this ignores the stored labels and the unit tables.
    if (isLogOpen())
        logLine(QStringLiteral("Start updateLabel CTremorDoc::defaultAxisLabel()"));
    return builtInAxisLabel(bEnglish, nType);
}

QString builtInAxisLabel(bool bEnglish, int nType)
{
    switch (nType) {
    case CTremorDoc::kLabelAcceleration: return bEnglish ? QStringLiteral("A,(m/sec2)") : QStringLiteral("A,(м/c2)");
    case CTremorDoc::kLabelVelocity: return bEnglish ? QStringLiteral("V, (m/sec)") : QStringLiteral("V, (м/c)");
    case CTremorDoc::kLabelDisplacement: return bEnglish ? QStringLiteral("D, (m)") : QStringLiteral("D, (м)");
    case CTremorDoc::kLabelFrequency: return bEnglish ? QStringLiteral("F,(Hz)") : QStringLiteral("F,(Гц)");
    case CTremorDoc::kLabelTime: return bEnglish ? QStringLiteral("T,(sec)") : QStringLiteral("T,(сек)");
    default: return QString();
    }
}

QString CTremorDoc::axisLabel(bool bEnglish, int nType) const
{
    if (isLogOpen())
        logLine(QStringLiteral("Start updateLabel CTremorDoc::axisLabel()"));
    const CUnits& units = CSettings::instance().units;
    if (units.isLoaded()) {
        const CUnitGroup* pGroup = groupOfLabel(units, nType);
        // With the tables loaded, the stored strings are never consulted. A type outside 1..5 has
        // no group and gives an empty label.
        return pGroup != nullptr ? pGroup->axisTitle(bEnglish ? kLanguageEnglish : kLanguageRussian) : QString();
    }
    switch (nType) {
    case kLabelAcceleration:
    case kLabelVelocity:
    // Velocity and displacement share the acceleration's stored ordinate label.
    case kLabelDisplacement: return bEnglish ? strAccelAxisNameEn : strAccelAxisNameRu;
    case kLabelFrequency: return bEnglish ? strFrequencyAxisNameEn : strFrequencyAxisNameRu;
    case kLabelTime: return bEnglish ? strTimeAxisNameEn : strTimeAxisNameRu;
    default: return QString();
    }
}

void CTremorDoc::updateLabel(bool bEnglish, int nType, const QString& strText)
{
    const bool bLog = isLogOpen();
    if (bLog) {
        logLine(QStringLiteral("Start updateLabel CTremorDoc::updateLabel()"));
        logLine(QStringLiteral("Language: %1, Type: %2, Value: %3")
                    .arg(bEnglish ? QStringLiteral("ENG") : QStringLiteral("RUS"))
                    .arg(nType)
                    .arg(strText));
    }
    switch (nType) {
    // The velocity and displacement types fall to the default case and change nothing. An error
    // line is logged only while the log is open.
    case kLabelAcceleration: (bEnglish ? strAccelAxisNameEn : strAccelAxisNameRu) = strText; break;
    case kLabelFrequency: (bEnglish ? strFrequencyAxisNameEn : strFrequencyAxisNameRu) = strText; break;
    case kLabelTime: (bEnglish ? strTimeAxisNameEn : strTimeAxisNameRu) = strText; break;
    default:
        if (bLog)
            logLine(QStringLiteral("ERROR: Type of Label not valid."));
        break;
    }
    if (bLog)
        logLine(QStringLiteral("End updateLabel CTremorDoc::updateLabel()"));
}

void CTremorDoc::flushMessage(const QString& strText)
{
    // The text is appended to the backlog. Without a frame, the whole backlog goes to the console
    // and is cleared. If the frame returns false, the backlog is kept and is sent again, together
    // with the next text, on a later call.
    strUnshownMessages += strText;
    if (pMainFrame == nullptr)
        consoleWrite(strUnshownMessages);
    else if (!pMainFrame->flushMessages(strUnshownMessages))
        return;
    strUnshownMessages.clear();
}

void CTremorDoc::allUpdate(bool bFull)
{
    if (pMainFrame != nullptr)
        (void)pMainFrame->OnAllUpdate(bFull ? 1 : 0);
}

void CTremorDoc::showCurrentPage()
{
    if (pMainFrame != nullptr)
        pMainFrame->showCurrentPage();
    else
        measureRecordRanges();
}

void CTremorDoc::measureRecordRanges()
{
    for (CRecord* p = pFirstRecord; p != nullptr; p = p->pNext)
        updateRecordRanges(p);
}

std::pair<int, int> countShownCurves(const CRecord* pFirst)
{
    return countCurvesWhere(pFirst, [](const CRecord& record, int i) {
        // A curve is shown only when both its visible and active flags are non-zero.
        return record.pVisible[static_cast<std::size_t>(i)] != 0 && record.pActive[static_cast<std::size_t>(i)] != 0;
    });
}

std::pair<int, int> countCurves(const CRecord* pFirst)
{
    return countCurvesWhere(pFirst, [](const CRecord&, int) { return true; });
}

bool selectionContains(const CurveSelection& selection, const CurveRef& curve)
{
    // An invalid curve reference never matches, even if an equal one sits in the selection.
    if (!curve.isValid())
        return false;
    for (const SelectedCurve& selected : selection)
        if (selected.ref == curve)
            return true;
    return false;
}
