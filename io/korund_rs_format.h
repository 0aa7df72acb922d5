#pragma once
// Korund RS. The layout read: comment lines (their number confirmed by the user), a header of
// three integers (number of frequencies NF, number of dampings ND, quantity Q), a row of ND
// damping labels, then one row per frequency with one ordinate per damping. The export writes a
// shorter layout of its own for one spectrum: a header of the point count, the digit 1 and the
// damping fraction, then the points, without comment lines or damping row. The reader knows
// that layout too.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

class CRecord;
class CTextLines;

// lineCount - 2 - C points (C the confirmed comment lines), columnCount - 1 curves with the
// dampings of the damping row and the quantity Q (a Q outside 0 to 2 gives 0); wrong NF or ND
// are only noted; the ZPA and damping check for two or more curves. A file of the export's
// layout (a header of three values whose second is 1, then a line of two values where the
// damping row of one damping holds one label) gives lineCount - 1 - C points, the damping
// fraction of its header in percent and the quantity acceleration. Cancel in the
// comment-lines question refuses the file without a message of its own.
ImportResult importKorundRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow);
ImportResult importKorundRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow);

// The export text of one curve: the header of the number of points, "1" and the damping
// fraction (damping / 100 in single precision, "%g") separated by tabs; then "%g\t%g" per
// point; lines ended by line feeds. No quantity is written: the Korund reader reads it back
// with the same points and damping as an acceleration spectrum.
QString korundCurveText(const CRecord& record, int nCurve);
