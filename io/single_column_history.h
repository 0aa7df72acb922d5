#pragma once
// A DAT file of a single column handed to a spectrum reader (the spectrum import, the paste):
// the samples of a time history without times, whose step the user gives in "Insert Time
// History Record...". Not written by the program, and never linked: the step is not in the
// file.
#include "io/import_context.h"
#include "io/import_result.h"

class AccelImportQuestions;
class CTextLines;

// A DAT file whose layout has a single column, read as a time history: each non-empty line
// gives the number at its start as a sample; a line without one is skipped with a WARNING
// naming it, and the first line holding more after its number is named in a WARNING unless
// it is the file's only sample (a DAT file of one point). A file without samples is refused
// with a message. "Insert Time History
// Record..." asks the step, starting on the step entered last: Cancel adds nothing (result 1
// without a record); OK remembers the step, appends the record with the times i × step,
// settles its units at once when bDefineUnitsNow, and marks the document modified. Nothing is
// written to the Messages pane on success. nLineCount, the caller's count of non-empty lines,
// only sizes the buffers.
ImportResult importSingleColumnTimeHistory(ImportContext& context, AccelImportQuestions& questions,
                                           const CTextLines& text, int nLineCount, bool bDefineUnitsNow);

// The reader of single-column DAT files to install in an ImportContext.
SingleColumnReader singleColumnHistoryReader(AccelImportQuestions& questions);
