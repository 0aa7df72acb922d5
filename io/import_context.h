#pragma once
// What every reader of a text or VM file works with: the document that receives the record,
// the questions to the user, and the readers of other kinds that a reader may hand a file to.
#include "io/import_result.h"

#include <QString>

#include <functional>

class CHeldAddedLines;
class CRecord;
class CTextLines;
class CTremorDoc;
class ImportQuestions;

struct ImportContext;

// Reads a DAT file whose layout has a single column as a time history (the accelerogram
// readers install it): the text, its count of non-blank lines, append mode and whether the
// units are settled at once.
using SingleColumnReader =
    std::function<ImportResult(ImportContext& context, const CTextLines& text, int nLineCount, bool bAppend,
                               bool bDefineUnitsNow)>;

struct ImportContext {
    CTremorDoc& doc;
    ImportQuestions& questions;
    // Installed only by the commands that read DAT spectrum files (the spectrum import and the
    // paste); while it is empty a single-column DAT file is refused as a spectrum file of
    // invalid format.
    SingleColumnReader readSingleColumnHistory;
    // Set by a command that may still refuse the records its readers add (their units settled at
    // the end of a batch, a scale factor applied): the accelerogram and spectrum readers hold
    // their "added" line there, and the command writes the lines of the records that stayed.
    // Null: the readers write it at once.
    CHeldAddedLines* pHeldAddedLines = nullptr;
};

// Writes strLine, which announces the record a reader added, to the Messages pane, or holds it
// in the context's pHeldAddedLines when the command set one.
void announceAddedRecord(ImportContext& context, const CRecord& record, const QString& strLine);

// The error box of a reader that could not size what it reads: "Severe error during reading
// the file.".
void showSevereReadError(ImportContext& context);
