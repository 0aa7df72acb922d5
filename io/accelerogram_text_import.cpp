/*
 * Imports one accelerogram text file: loads its lines, lets the format's reader fill the samples,
 * builds a record named after the file, lets the optional check refuse it or add to the message,
 * then appends and announces it.
 */
#include "io/accelerogram_text_import.h"

#include "core/tremor_doc.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/import_context.h"
#include "io/message_format.h"
#include "io/spectrum_text_import.h"
#include "io/text_lines.h"

#include <new>

ImportResult importAccelerogramText(ImportContext& context, const QString& strPath, const AccelerogramTextReader& fnRead,
                                    const AccelerogramRecordCheck& fnCheck)
{
    CTremorDoc& doc = context.doc;
    const std::optional<CTextLines> text = CTextLines::load(strPath);
    if (!text)
        return ImportResult::failed();
    try {
        AccelerogramData data;
        if (!fnRead(*text, data))
            return ImportResult::failed();
        const QString strShortName = CTremorDoc::fileNameOf(strPath);
        CRecord* pRecord = makeAccelerogramRecord(doc, strPath, strShortName, data);
        QString strSuffix;
        if (fnCheck) {
            const std::optional<QString> checked = fnCheck(*pRecord);
            if (!checked) {
                // The record is not yet in the chain, so a refused check discards it here.
                discardRecord(pRecord);
                return ImportResult::failed();
            }
            strSuffix = *checked;
        }
        // A record the append refuses is deleted inside it, so nothing is left to free here.
        if (!appendAccelerogramRecord(doc, pRecord))
            return ImportResult::failed();
        announceAddedRecord(context, *pRecord, formatStringId(kStrAccelsAdded, strShortName) + strSuffix);
        return ImportResult::added(pRecord);
    } catch (const std::bad_alloc&) {
        showSevereReadError(context);
        return ImportResult::failed();
    }
}
