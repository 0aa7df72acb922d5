#pragma once
// The "Time – Acceleration" format: on each line a time in seconds and the acceleration at
// that time; no header, count or unit. A run of the end-marker characters - + * \ | / at the
// end of a line is ignored, and empty lines are skipped. Read by the accelerogram import (file
// type 2), again by the reload of links of type 3, and written by the time-acceleration export.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

#include <string_view>

class CRecord;
class CTextLines;
class CTremorDoc;
struct AccelerogramData;

// Reads the pairs, one per non-empty line, with the line numbers. Each line is read with tabs
// as blanks and commas as points, trimmed, stripped of its end markers, and must then start
// with two numbers as "%f%f" reads them (the file is refused without a message when one does
// not). Values after the second, and text run on to the second without a blank, are ignored
// with one WARNING naming the first such line; a remark after a blank is passed over. A file
// of fewer than two pairs is refused with the fewer-than-two-samples message. Messages go to
// the Messages pane of the document.
[[nodiscard]] bool readTimeAcceleration(CTremorDoc& doc, const CTextLines& text, AccelerogramData& data);

// Reads the pairs as readTimeAcceleration does, and refuses a time not greater than the one
// before (in single precision, as the record holds it) with a message naming its line: no
// sample of a record stands at or before the time of the one before it. The import and the
// reload of a link read so.
[[nodiscard]] bool readIncreasingTimeAcceleration(CTremorDoc& doc, const CTextLines& text, AccelerogramData& data,
                                                  const QString& strPath);

// Reads the file and appends one accelerogram record named after it, the times as read. The
// step must be even: a time not greater than the one before (in single precision, as the
// record holds it) refuses the file with a message naming its line; a variation of the step
// above the setting ImportAccelThreshold refuses it with "ERROR: %s: Variation of the step
// exceeds ...". The step and its variation (TimeStepStats) are those of the times as the file
// writes them, read in double precision: even times are even and a gap is a gap wherever the
// record starts. On success "Accelerogramms from file: %s added from projects." followed by
// the step summary. A file that cannot be opened is refused without a message.
ImportResult importTimeAccelerationFile(ImportContext& context, const QString& strPath);

// The file text of one curve: per point the time and the value separated by a tab, and a line
// feed. Each value is written as "%g" when its six digits read back as the stored float, else
// with the digits that do (roundTripText). The times are written as the import, under the
// tolerance set now, reads them back as the record holds them: as "%g" or the digits that read
// back, or, where the times are even but for their rounding to single precision, as those even
// times (CTimeColumnText); where the import would refuse those texts or read other times from
// them, as each time's own text, as the even record the times lie on, or as values within each
// time's rounding whose steps vary no more than any such values between the same ends can
// (evenestTimeValues). The step of a record that is even reads back even wherever it starts.
// Empty for a curve index outside the record.
QString timeAccelerationCurveText(const CRecord& record, int nCurve);

// Why the file of the curve (timeAccelerationCurveText) would be refused by its import or read
// back with other times, as the export says it before it writes nothing: fewer than two
// samples; a time not greater than the one before; or times that no text reading back as them
// lets the import accept under the setting ImportAccelThreshold with those times (the message
// gives the least variation of the step found). Empty when the import reads the file back with
// every time as the record holds it (and for a curve index outside the record): every record the
// import accepted is so.
QString timeAccelerationExportRefusal(const CRecord& record, int nCurve);

namespace detail {
// The line without white space at both ends and without a run of end-marker characters
// (- + * \ | /) at its end, with the white space before that run.
std::string_view stripEndMarkers(std::string_view line);
} // namespace detail
