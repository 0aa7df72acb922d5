#pragma once
// Korund RS. The layout read: comment lines (their number confirmed by the user), a header of
// three integers (number of frequencies NF, number of dampings ND, quantity Q), a row of ND
// damping labels, then one row per frequency with one ordinate per damping. The export writes
// that layout for one spectrum, without comment lines.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

class CRecord;
class CTextLines;

// lineCount - 2 - C points (C the confirmed comment lines), columnCount - 1 curves with the
// dampings of the damping row and the quantity Q (a Q outside 0 to 2 gives 0); wrong NF or ND
// are only noted; the ZPA and damping check for two or more curves. Cancel in the
// comment-lines question refuses the file without a message of its own.
ImportResult importKorundRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow);
ImportResult importKorundRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow);

// The export text of one curve: the header of the number of points, "1" and the curve's
// quantity (0 for one outside 0 to 2) separated by tabs; the damping row of the damping
// fraction (damping / 100 in single precision, "%g"); then "%g\t%g" per point; lines ended by
// line feeds. The Korund reader reads it back with the same points, damping and quantity.
QString korundCurveText(const CRecord& record, int nCurve);
