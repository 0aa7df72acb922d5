#pragma once
// Text files that hold only the samples of an accelerogram, one per line, without times: the
// "Raw format" of the accelerogram import (file type 3), whose step the user gives in
// "Setting step accelerograms", and a DAT file of a single column offered to the spectrum
// import, whose step the user gives in "Insert Time History Record...". Neither is written by
// the program, and neither can be linked: its step is not in the file.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

class AccelImportQuestions;
class CTextLines;

// Every non-empty line must start with a number ("%f", tabs as blanks, commas as points), the
// sample; what follows it on the line is ignored. A line that does not refuses the file with a
// message naming it; fewer than two samples refuse it with a message, before any question.
// Then the step is asked (AccelImportQuestions::askAccelStep with "%d points were read from
// the file...."); Cancel refuses the file. The record gets the times i × step and is appended;
// "Accelerogramms from file: %s added from projects.". A file that cannot be opened is refused
// without a message.
ImportResult importRawAccelerationFile(ImportContext& context, AccelImportQuestions& questions,
                                       const QString& strPath);

// A DAT file whose layout has a single column, read as a time history: each non-empty line
// gives the number at its start as a sample; a line without one is skipped with a WARNING
// naming it. Fewer than two samples refuse the file with a message. "Insert Time History
// Record..." asks the step, starting on the step entered last: Cancel adds nothing (result 1
// without a record); OK remembers the step, appends the record with the times i × step,
// settles its units at once when bDefineUnitsNow, and marks the document modified. Nothing is
// written to the Messages pane on success. nLineCount, the caller's count of non-empty lines,
// only sizes the buffers.
ImportResult importSingleColumnTimeHistory(ImportContext& context, AccelImportQuestions& questions,
                                           const CTextLines& text, int nLineCount, bool bDefineUnitsNow);

// The reader of single-column DAT files to install in an ImportContext.
SingleColumnReader singleColumnHistoryReader(AccelImportQuestions& questions);
