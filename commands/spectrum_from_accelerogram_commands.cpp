#include "commands/spectrum_from_accelerogram_commands.h"

#include "commands/accel_import_flow.h"
#include "commands/operation_results.h"
#include "commands/response_spectrum_commands.h"
#include "core/added_records.h"
#include "core/record.h"
#include "core/spectrum_calc_settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/accel_import_strings.h"
#include "io/held_added_lines.h"
#include "io/import_context.h"
#include "io/import_result.h"
#include "io/message_format.h"
#include "io/raw_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_from_accelerogram.h"

int spectrumFromAccelerogramFile(CTremorDoc& doc, AccelImportQuestions& questions, FrequencyRangeQuestion& range,
                                 int nFileType, const QString& strPath, bool bAskSettings, int nThreads,
                                 CHeldAddedLines* pHeldAddedLines)
{
    CAccelFileSamples read = readAccelerogramFileSamples(
        nFileType, strPath, [&questions](int nCount) { return askRawAccelStep(questions, nCount); });
    (void)addOperationResult(doc, read, &questions);
    if (!read.samples)
        return kSpectrumFailed;
    const int nResult =
        calculateResponseSpectra(doc, questions, range, *read.samples, bAskSettings, nThreads, pHeldAddedLines);
    if (nResult == kSpectrumFailed)
        doc.flushMessage(loadString(kStrSpectrumCalculationFailed));
    return nResult;
}

CSpectrumFromAccelOutcome spectrumFromAccelerogramFiles(CTremorDoc& doc, AccelImportQuestions& questions,
                                                        FrequencyRangeQuestion& range, const QStringList& files,
                                                        int nThreads)
{
    CSpectrumFromAccelOutcome outcome;
    const std::optional<int> fileType =
        files.isEmpty() ? std::nullopt : questions.chooseAccelFileType(files.front(), false, doc.nInputAccelUnit);
    if (!fileType) {
        outcome.bCancelled = true;
        return outcome;
    }
    CAddedRecords added(doc);
    doc.setDeferUnitDefinition(true);
    // The units settled at the end may still refuse an accelerogram or its spectra: the lines
    // that call them added wait until then, and only those of the records that stayed are
    // written.
    CHeldAddedLines heldLines;
    ImportContext context{doc, questions, {}};
    context.pHeldAddedLines = &heldLines;
    bool bAskSettings = true;
    for (const QString& strPath : files) {
        doc.flushMessage(formatStringId(kStrImportAccelFromFile, strPath));
        const ImportResult imported = importAccelerogramFile(context, questions, *fileType, strPath);
        if (imported.pRecord != nullptr)
            doc.allUpdate(false);
        const int nResult = spectrumFromAccelerogramFile(doc, questions, range, *fileType, strPath, bAskSettings,
                                                         nThreads, &heldLines);
        // One question for the whole batch, whatever the first file's outcome. Settings never
        // chosen would compute nothing for the later files and report no failure: while there
        // are none, the next file asks.
        bAskSettings = doc.calcSettings.kind == CSpectrumCalcSettings::kNotChosen;
        if (nResult == kSpectrumDone) {
            ++outcome.nComputed;
            doc.allUpdate(false);
            doc.SetModifiedFlag(true);
        } else if (imported.pRecord != nullptr) {
            // The file loaded as an accelerogram; only its spectra are missing.
            doc.flushMessage(formatStringId(kStrSpectraNotCalculated, strPath));
        } else {
            doc.flushMessage(formatStringId(kStrFileLoadFailed, strPath));
        }
    }
    added.defineUnits(doc, questions, [](CRecord* pRecord) { CTremorDoc::updateRecordRanges(pRecord); });
    heldLines.writeKept(doc);
    doc.setDeferUnitDefinition(false);
    return outcome;
}
