#pragma once
// The "Single Acceleration" format, the TH files of the sibling program Kelvar: a header line
// with the number of samples N and the time step in seconds, then the N samples, separated by
// any white space, any number on a line. Read by the accelerogram import (file type 1), again
// by the reload of links of type 2, and written by the TH export.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

#include <functional>
#include <string>

class CRecord;
class CTextLines;
class CTremorDoc;
struct AccelerogramData;

// Reads the samples and their times (i × dt). The header line is read with tabs as blanks and
// commas as points; the samples as "%f" reads them (a comma ends the reading). Refusals:
// - no header of an integer and a number: no message;
// - a step that is not a finite number ("nan", "inf", beyond the double range): the message of
//   a value that is not finite, naming line 1;
// - a count of 0 or less: "ERROR: Invalid format of the input data.";
// - an empty file: "ERROR: File %s holds no samples of an accelerogram.";
// - a step that is not greater than 0: the step message, except the step 0 in the header of a
//   single sample (the step places nothing; the writer gives a curve of one point that step);
// - a step whose times for N samples go beyond 3.4E+38 s: a message naming line 1, the step
//   and N, before the samples are read;
// - the file ends after fewer than N or after N + 1 to N + 9 samples: "WARNING: Read %d of %d
//   entries." (however large N is: only the buffer is limited, by the size of the file);
// - an item that is not a number, or N + 10 samples or more: no message;
// - N samples whose times do not increase in single precision (checkEvenTimes): a message
//   naming line 1, the step and N.
// Messages go to the Messages pane of the document.
[[nodiscard]] bool readSingleAcceleration(CTremorDoc& doc, const CTextLines& text, AccelerogramData& data);
// The same with each message handed to fnReport with its string id.
[[nodiscard]] bool readSingleAcceleration(const CTextLines& text, AccelerogramData& data,
                                          const std::function<void(unsigned nStringId, const QString& strText)>& fnReport);

// File type 1 of the accelerogram import: reads the file and appends one accelerogram record
// named after it; writes "Accelerogramms from file: %s added from projects.". A file that
// cannot be opened is refused without a message.
ImportResult importSingleAccelerationFile(ImportContext& context, const QString& strPath);

// The step a TH header gives every sample of a curve, as written and as its reader reads it
// back.
struct ThHeaderStep {
    std::string strText;
    double dStep = 0.0;
};

// The step of n samples from fFirst to fLast: the duration over the number of steps,
// written with the fewest significant digits that keep the duration to within the rounding of
// the first and last single-precision times (half a float spacing at each), so the samples
// come back with the record's step wherever it starts ("0.0005" for a record from 100 s at
// 0.0005 s). Digits are added while the times read back would leave the float range and those
// of the exact step would not. Fewer than two samples have no step: "0". A step that no text
// reads back (not finite) is "%g" of it.
[[nodiscard]] ThHeaderStep thHeaderStep(float fFirst, float fLast, int n);

// The TH file text of one curve: "%d" of its point count and its step (thHeaderStep), then
// each ordinate, every line ended by a line feed. An ordinate is written as "%g" when its six
// digits read back as the stored float, else with the digits that do (roundTripText), so the
// samples read back as the record holds them. A curve of fewer than two points has no step and
// writes 0, which the reader takes for a single sample.
// Empty for a curve index outside the record.
QString thCurveText(const CRecord& record, int nCurve);

// Why the TH file of the curve (thCurveText) would not read back, as the export says it before
// it writes nothing: a curve without samples, or a step that, as the header writes it and the
// reader reads it, is not greater than 0, lies beyond the float range or gives times from 0
// that go beyond it or do not increase. Empty when the file reads back (and for a curve index
// outside the record).
QString thExportRefusal(const CRecord& record, int nCurve);
