/*
 * Drives the accelerogram import: the file type is asked once from the first file, each file is
 * read by the matching reader through one shared ImportContext, linked records get their link
 * fields, and the units of all added records are settled together at the end. The context points
 * at the held lines, so readers queue their "added" lines there instead of writing them at once.
 * writeKept must follow defineUnits, so that only records that stayed are named.
 */
#include "commands/accel_import_flow.h"

#include "core/added_records.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/accel_import_strings.h"
#include "io/held_added_lines.h"
#include "io/import_context.h"
#include "io/import_result.h"
#include "io/link_reload.h"
#include "io/message_format.h"
#include "io/raw_acceleration_format.h"
#include "io/single_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "io/time_acceleration_format.h"

ImportResult importAccelerogramFile(ImportContext& context, AccelImportQuestions& questions, int nFileType,
                                    const QString& strPath)
{
    switch (nFileType) {
    case AccelImportQuestions::kSingleAcceleration:
        return importSingleAccelerationFile(context, strPath);
    case AccelImportQuestions::kTimeAcceleration:
        return importTimeAccelerationFile(context, strPath);
    case AccelImportQuestions::kRawFormat:
        return importRawAccelerationFile(context, questions, strPath);
    // Any other type value gives a failed result, which the caller reports as a load failure.
    default:
        return ImportResult::failed();
    }
}

AccelImportOutcome importAccelerogramFiles(CTremorDoc& doc, AccelImportQuestions& questions, const QStringList& files,
                                           bool bAddAsLink)
{
    AccelImportOutcome outcome;
    // A record can still be refused when the units are settled at the end: its file is named
    // "added" only once it has stayed.
    CHeldAddedLines heldLines;
    ImportContext context{doc, questions, {}};
    context.pHeldAddedLines = &heldLines;
    CAddedRecords added(doc);
    // An empty file list skips the question and counts as cancelled, with nothing read.
    const std::optional<int> fileType =
        files.isEmpty() ? std::nullopt : questions.chooseAccelFileType(files.front(), bAddAsLink, doc.nInputAccelUnit);
    if (!fileType) {
        outcome.bCancelled = true;
    } else {
        for (const QString& strPath : files) {
            doc.flushMessage(formatStringId(kStrImportAccelFromFile, strPath));
            const ImportResult result = importAccelerogramFile(context, questions, *fileType, strPath);
            if (!result.succeeded()) {
                doc.flushMessage(formatStringId(kStrFileLoadFailed, strPath));
                continue;
            }
            // A successful result without a record is not counted, linked or refreshed for.
            if (result.pRecord == nullptr)
                continue;
            ++outcome.nAdded;
            if (bAddAsLink) {
                const int nLinkType = linkTypeOfAccelFileType(*fileType);
                // Types without a link kind map to kLinkNone, so those records keep no link even
                // with bAddAsLink.
                if (nLinkType != kLinkNone) {
                    result.pRecord->strLinkFile = strPath;
                    result.pRecord->nLinkType = nLinkType;
                }
            }
            doc.allUpdate(false);
            doc.SetModifiedFlag(true);
        }
    }
    // Runs even when the type question was cancelled. The count it returns is subtracted from the
    // added total: 3 read and 1 refused at unit time leaves nAdded at 2.
    outcome.nAdded -=
        added.defineUnits(doc, questions, [](CRecord* pRecord) { CTremorDoc::updateRecordRanges(pRecord); });
    heldLines.writeKept(doc);
    return outcome;
}
