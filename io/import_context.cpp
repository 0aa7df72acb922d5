/*
 * Helpers the readers share: the error box for a file that could not be read, and the announcement
 * of a record a reader added.
 */
#include "io/import_context.h"

#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/held_added_lines.h"
#include "io/import_questions.h"
#include "io/spectrum_import_strings.h"

void showSevereReadError(ImportContext& context)
{
    context.questions.showMessage(loadString(kStrSevereReadError), loadString(kStrCaptionError),
                                  UserQuestions::Icon::Error);
}

void announceAddedRecord(ImportContext& context, const CRecord& record, const QString& strLine)
{
    // With a holder set, the command writes the line only once it knows the record stays.
    if (context.pHeldAddedLines != nullptr)
        context.pHeldAddedLines->hold(record, strLine);
    else
        context.doc.flushMessage(strLine);
}
