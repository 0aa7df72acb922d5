#pragma once
// VARNIK RS: one spectrum of one damping ratio under a header of three values (a leading 1,
// the number of frequencies N and the damping as a fraction) that may stand on one line or be
// spread over several, then one "frequency ordinate" line per point.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

class CRecord;
class CTextLines;

// One curve named after the file; lineCount less the header lines as its points; the damping
// fraction × 100 (rounded to 1e-4 %), unset when the header has no third value. A wrong N is
// only noted. A file of more than one spectrum (three or more columns) is refused.
ImportResult importVarnikRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow);
ImportResult importVarnikRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow);

// The export text of one curve: "1", then the number of points and the damping fraction
// (damping / 100 in single precision) separated by a tab, then "%g\t%g" per point; every line
// ended by a line feed.
QString varnikCurveText(const CRecord& record, int nCurve);
