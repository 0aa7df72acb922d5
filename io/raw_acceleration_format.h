#pragma once
// Text files that hold only the samples of an accelerogram, one per line, without times: the
// "Raw format" of the accelerogram import (file type 3), whose step the user gives in
// "Setting step accelerograms". Not written by the program, and never linked: the step is not
// in the file.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

#include <optional>

class AccelImportQuestions;

// Every non-empty line must start with a number ("%f", tabs as blanks, commas as points), the
// sample; what follows it on the line is ignored. A line that does not refuses the file with a
// message naming it; a file without samples is refused with a message, before any question.
// Then the step is asked (AccelImportQuestions::askAccelStep with "%d points were read from
// the file...."); an answerer that refuses refuses the file. The record gets the times i × step and is appended;
// "Accelerogramms from file: %s added from projects.". A file that cannot be opened is refused
// without a message.
ImportResult importRawAccelerationFile(ImportContext& context, AccelImportQuestions& questions,
                                       const QString& strPath);

// "Setting step accelerograms" for a raw file of nPointCount samples, with "%d points were read
// from the file....": the step given, or nullopt when the answerer refuses.
std::optional<double> askRawAccelStep(AccelImportQuestions& questions, int nPointCount);
