/*
 * Writes each selected curve of the record chain to its own 8-bit text file, using a writer the
 * caller supplies. The export kind picks a row of kKinds, which gives the extension, the dialog
 * filter and an optional refusal test. exportCurvesToTextFiles walks the chain twice, in the order
 * selectedCurveFileNames uses. The first pass records refusals and the names of the files to
 * write; the second pass writes them. Both passes index fileNames and refused by position, so the
 * three walks must visit the curves identically.
 */
#include "io/curve_text_export.h"
#include "io/atomic_save.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/unique_name.h"
#include "io/export_questions.h"
#include "io/file_safe_curve_name.h"
#include "io/link_paths.h"
#include "io/single_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "io/time_acceleration_format.h"
#include "platform/code_page.h"


#include <optional>
#include <vector>

namespace {

// Kind 6 appends a lower-case ".dat" but tests for ".DAT", so a chosen name ending in either case
// is kept as it is.
const ExportKindInfo kKinds[] = {
    {kExportDat, ".DAT", ".DAT", kStrDatFilter},
    {kExportVarnikRs, ".RS", ".RS", kStrVarnikFilter},
    {kExportKorundRs, ".RS", ".RS", kStrKorundFilter},
    {kExportSolvia, ".TRP-POS", ".TRP-POS", kStrSolviaFilter},
    {kExportTh, ".TH", ".TH", kStrAccelerogramFilter, thExportRefusal},
    {kExportTimeAcceleration, ".dat", ".DAT", kStrDatFilter, timeAccelerationExportRefusal},
};

} // namespace

const ExportKindInfo& exportKindInfo(int nKind)
{
    for (const ExportKindInfo& info : kKinds)
        if (info.nKind == nKind)
            return info;
    // An unknown kind falls back to the DAT row, so callers always get a valid reference.
    return kKinds[0];
}

QString exportFileName(const QString& strChosen, int nKind)
{
    const ExportKindInfo& info = exportKindInfo(nKind);
    // Only the chosen name is upper-cased for the test. The appended extension keeps the case
    // written in the table.
    if (strChosen.toUpper().endsWith(QLatin1String(info.szTestedEnding)))
        return strChosen;
    return strChosen + QLatin1String(info.szExtension);
}

QString exportedCurveFileName(const QString& strSafeName, int nKind)
{
    return strSafeName + QLatin1String(exportKindInfo(nKind).szExtension);
}

QStringList selectedCurveFileNames(const CRecord* pFirst, const CurveSelection& selection)
{
    QStringList safeNames;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            if (selectionContains(selection, CurveRef{p->nId, c}))
                safeNames.append(fileSafeCurveName(*p, c));
    // The first curve of a name keeps it; a later one takes the first numbered name that no
    // curve of the export has or takes.
    QStringList names;
    for (const QString& strSafe : safeNames) {
        const bool bFirst = !names.contains(strSafe, Qt::CaseInsensitive);
        // Each candidate is checked both against the names already given and against every plain
        // safe name. A numbered name therefore never takes a plain name that a later curve still
        // needs.
        names.append(bFirst ? strSafe : firstFreeNumberedName(strSafe, [&](const QString& strCandidate) {
            return names.contains(strCandidate, Qt::CaseInsensitive) ||
                   safeNames.contains(strCandidate, Qt::CaseInsensitive);
        }));
    }
    return names;
}

QByteArray wideToAnsi(const QString& strText) { return toAnsi(strText); }

bool writeAnsiTextFile(const QString& strPath, const QString& strText)
{
    QByteArray bytes = wideToAnsi(strText);
    // The line feeds are doubled after the conversion, on bytes. The code page leaves the line
    // feed a single byte.
    bytes.replace("\n", "\r\n");
    // Only a complete save counts as written; any other outcome makes the caller report that the
    // file could not be created.
    return saveFileAtomically(strPath, bytes) == SaveOutcome::Saved;
}

int exportCurvesToTextFiles(const CRecord* pFirst, const CurveSelection& selection, int nKind,
                            const CurveTextWriter& writer, ExportQuestions& questions,
                            const QString& strDocumentPath, std::optional<std::size_t> nItemCount)
{
    const ExportKindInfo& info = exportKindInfo(nKind);
    // The dialog takes a folder: the project file's path would leave it nowhere, and the
    // proposed name would then be written inside the project file as if it were a folder.
    const QString strSaveFolder = projectFolderOf(strDocumentPath);
    // S counts items, not curves: a tree item that selects no curve still raises it.
    const std::size_t nSelected = nItemCount.value_or(selection.size());
    const QStringList fileNames = selectedCurveFileNames(pFirst, selection);
    // A curve the format cannot hold so that the program reads the file back gets no file:
    // before anything is asked, the user learns which curves and why. Every other curve keeps
    // the name it has among all the selected ones.
    std::vector<bool> refused;
    QStringList refusals;
    QStringList writtenNames;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (!selectionContains(selection, CurveRef{p->nId, c}))
                continue;
            const QString strRefusal = info.fnRefusal != nullptr ? info.fnRefusal(*p, c) : QString();
            // refused gets one entry per selected curve, in visiting order. The second pass reads
            // it back through nCurve.
            refused.push_back(!strRefusal.isEmpty());
            if (!strRefusal.isEmpty())
                refusals.append(strRefusal);
            else
                writtenNames.append(fileNames.value(static_cast<qsizetype>(refused.size()) - 1));
        }
    }
    if (!refusals.isEmpty()) {
        // All refusals are shown in one message, before any dialog. The export ends here only when
        // every selected curve was refused.
        questions.showMessage(refusals.join(u'\n'), loadString(kStrCaptionError), UserQuestions::Icon::Error);
        if (writtenNames.isEmpty())
            return 0;
    }
    // The folder dialog lists exactly the names the files are written under.
    QString strFolder;
    if (nSelected != 1) {
        strFolder = questions.chooseExportFolder(nKind, strDocumentPath, writtenNames);
        // A cancelled folder dialog ends the export only when S is at least 2.
        if (strFolder.isEmpty() && nSelected >= 2)
            return 0;
    }
    bool bFound = false;
    int nWritten = 0;
    qsizetype nCurve = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (!selectionContains(selection, CurveRef{p->nId, c}))
                continue;
            bFound = true;
            const bool bRefused = refused[static_cast<std::size_t>(nCurve)];
            // nCurve advances for refused curves too, so the positions stay aligned with refused
            // and fileNames.
            const QString strName = fileNames.value(nCurve++);
            if (bRefused)
                continue;
            const QString strText = writer(*p, c);
            QString strFileName;
            // With one item, the save dialog decides the file name. Cancel leaves the name empty,
            // and nothing is written and nothing is shown.
            if (nSelected == 1) {
                const std::optional<QString> chosen =
                    questions.askSaveFileName(exportedCurveFileName(strName, nKind),
                                              loadString(info.nFilterId), strSaveFolder);
                if (chosen)
                    strFileName = *chosen;
            } else {
                strFileName = strFolder + u'/' + exportedCurveFileName(strName, nKind);
            }
            if (!strFileName.isEmpty()) {
                if (writeAnsiTextFile(exportFileName(strFileName, nKind), strText))
                    ++nWritten;
                else
                    questions.showMessage(loadString(kStrCouldNotCreateFile), loadString(kStrCaptionError),
                                          UserQuestions::Icon::Error);
            }
            // When a single item was chosen, the walk over this record's curves stops after its
            // first selected curve.
            if (nSelected == 1)
                break;
        }
    }
    // bFound is set by any selected curve, refused ones included, so the warning appears only when
    // the walk met no selected curve at all.
    if (!bFound)
        questions.showMessage(loadString(kStrSelectSpectraToCopy), loadString(kStrCaptionWarning),
                              UserQuestions::Icon::Warning);
    return nWritten;
}
