#pragma once
// The result table of a seismic margin assessment, as the Messages pane shows it and the report
// file holds it: a title line naming the reference and its multiplier, then the fixed-frequency
// table (FS at 2, 12 and 33 Hz) when the assessment made its rows, else the per-frequency table.
// Its texts are Russian whatever the interface language. With a clipping chosen, a spectrum whose
// peak could not be clipped has "без подрезки" at the end of its row, in place of its Beta, and
// the title says that no peak, or not every peak, was clipped.
//
// The name column is as wide as the longest name among the rows, at least 21 characters, in
// four classes: A up to 21, B 22..33, C 34..48, D 49 and more. The header's blank and name
// fields are 6 characters wider than the rows' name field and its titles are left-aligned while
// the values are right-aligned; the report has always looked so, and files made from it are
// read by eye, so it is kept. A name longer than its field is written whole.
#include <QByteArray>
#include <QStringList>

struct CSMAResults;

// The lines of the report in order, each ending with "\n": the title, the header of the table
// and one line per row.
[[nodiscard]] QStringList seismicMarginReportLines(const CSMAResults& results);

// The report file's bytes: the lines in Windows-1251 (a character the code page does not hold
// becomes "?") with "\r\n" line ends.
[[nodiscard]] QByteArray seismicMarginReportBytes(const CSMAResults& results);
