/*
 * Reads a batch of spectrum files into the document. importSpectrumFiles settles one file type: it
 * is asked on the first file, or fixed to Normal DAT for links. readByType then sends each file to
 * that type's reader, using a copy of the caller's context that points at local held lines. Each
 * record read gets its file's time and, for spectra, its format and link. The units are settled
 * once at the end, and only then are the held lines written.
 */
#include "commands/spectrum_import_flow.h"

#include "core/added_records.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"
#include "io/dat_spectrum_format.h"
#include "io/held_added_lines.h"
#include "io/import_context.h"
#include "io/import_questions.h"
#include "io/korund_rs_format.h"
#include "io/message_format.h"
#include "io/multicolumn_rs_format.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/varnik_rs_format.h"

#include <QDateTime>
#include <QFileInfo>

#include <optional>

namespace {

// Every type other than the three RS formats, kNormalDat included, goes to the DAT reader as
// CRecord::kSpectra.
ImportResult readByType(ImportContext& context, int nType, const QString& strPath, bool bAppend)
{
    switch (nType) {
    case ImportQuestions::kMulticolumnRs:
        return importMulticolumnRs(context, strPath, bAppend, false);
    case ImportQuestions::kVarnikRs:
        return importVarnikRs(context, strPath, bAppend, false);
    case ImportQuestions::kKorundRs:
        return importKorundRs(context, strPath, bAppend, false);
    default:
        return importDatSpectrum(context, strPath, bAppend, 0.0, CRecord::kSpectra, false);
    }
}

} // namespace

SpectrumImportOutcome importSpectrumFiles(ImportContext& callerContext, const QStringList& files, bool bAddAsLink)
{
    SpectrumImportOutcome outcome;
    if (files.isEmpty())
        return outcome;
    // The units of the records are settled at the end and may still refuse one: a file is
    // named "added" only once its record has stayed.
    CHeldAddedLines heldLines;
    // A copy, so the held-lines pointer, which points at a local object, never reaches the
    // caller's context.
    ImportContext context = callerContext;
    context.pHeldAddedLines = &heldLines;
    CTremorDoc& doc = context.doc;
    int nType = ImportQuestions::kNormalDat;
    if (!bAddAsLink) {
        const std::optional<int> chosen = context.questions.chooseSpectrumFileType(files.front());
        // An answer outside kNormalDat to kKorundRs counts as a cancel, so nothing is read with an
        // unexpected type.
        if (!chosen || *chosen < ImportQuestions::kNormalDat || *chosen > ImportQuestions::kKorundRs) {
            outcome.bCancelled = true;
            return outcome;
        }
        nType = *chosen;
    }
    CCoincidentFrequencyMethod::instance().reset();

    // Taken before the loop. A backup path on an empty document is dropped; the delete hook is
    // optional, but the path is cleared either way.
    const bool bEmptyAtStart = doc.pFirstRecord == nullptr;
    if (bEmptyAtStart && !doc.strBackupPath.isEmpty()) {
        if (doc.hooks.deleteBackup)
            doc.hooks.deleteBackup();
        doc.strBackupPath.clear();
    }
    CAddedRecords added(doc);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& strPath = files[i];
        doc.flushMessage(formatStringId(kStrImportFromFile, strPath));
        // Only the first file into an empty document is read without appending. For example, three
        // files into an empty document give false, true, true.
        const bool bAppend = !(i == 0 && bEmptyAtStart);
        const ImportResult result = readByType(context, nType, strPath, bAppend);
        if (!result.succeeded()) {
            doc.flushMessage(formatStringId(kStrFileLoadFailed, strPath));
            continue;
        }
        CRecord* pRecord = result.pRecord;
        // A successful read may still add no record. Such a file is neither counted nor marks the
        // document modified.
        if (pRecord == nullptr)
            continue;
        ++outcome.nAdded;
        // The file's last-modified time in seconds since the epoch.
        pRecord->tSourceTime = QFileInfo(strPath).lastModified().toSecsSinceEpoch();
        if (pRecord->nKind == CRecord::kSpectra) {
            pRecord->nImportFormat = nType;
            if (bAddAsLink) {
                pRecord->strLinkFile = strPath;
                pRecord->nLinkType = 1;
            }
        } else if (bAddAsLink) {
            // A time history read from a single-column file cannot be reloaded as a DAT link.
            doc.flushMessage(formatStringId(kStrSingleColumnNotLinked, strPath));
        }
        doc.allUpdate(false);
        doc.SetModifiedFlag(true);
    }
    // The count defineUnits returns is taken off nAdded. It is skipped when nothing was added.
    if (outcome.nAdded > 0)
        outcome.nAdded -=
            added.defineUnits(doc, context.questions, [](CRecord* p) { CTremorDoc::updateRecordRanges(p); });
    // Written after defineUnits, so the lines cover only the records that stayed.
    heldLines.writeKept(doc);
    doc.strMessage.clear();
    return outcome;
}
