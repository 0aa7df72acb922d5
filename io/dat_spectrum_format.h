#pragma once
// Normal DAT, the simplest spectrum text format: one line per frequency, the frequency in Hz
// first and one ordinate per spectrum after it, no header. The reader also serves the paste
// from the clipboard and, through the same format, the reload of linked records; a file of a
// single column is handed to the time-history reader of the context.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

#include <string>

class CRecord;
class CTextLines;

// Where DAT text read from memory comes from, when not from a file of the user's.
struct DatTextOrigin {
    // The program's own copy of a curve: its ordinates are in the base unit already, and are
    // read as they stand (no input-unit conversion).
    bool bOrdinatesInBaseUnit = false;
    // The curve's name for the line that announces the record; empty: the text's source name.
    QString strCurveName;
};

// Reads the text as Normal DAT: lineCount points, columnCount - 1 curves sharing their
// frequencies. dDamping (percent) is given to every curve when above DBL_EPSILON; otherwise
// "WARNING: Damping is not defined for spectra." is written for spectra and the curves keep
// -1. nKind is the record kind; a record of accelerograms is announced as "Accelerogram %s
// added in the project.". An empty text is refused without a message of its own.
ImportResult importDatSpectrum(ImportContext& context, const CTextLines& text, bool bAppend, double dDamping,
                               int nKind, bool bDefineUnitsNow, const DatTextOrigin& origin = {});
// The same for a file; "Error opening the file." when it cannot be opened.
ImportResult importDatSpectrum(ImportContext& context, const QString& strPath, bool bAppend, double dDamping,
                               int nKind, bool bDefineUnitsNow);

// The DAT export text of one curve: per point "%g\t%g" of frequency and ordinate and a line
// feed. The record kind is not looked at: an accelerogram writes its times in the first column.
QString datCurveText(const CRecord& record, int nCurve);

namespace detail {
// The points of curve nCurve as "%g\t%g" lines, each ended by a line feed: the body that the
// DAT, VARNIK RS and Korund RS texts share. Empty for a curve index out of range.
std::string curvePointLines(const CRecord& record, int nCurve);
} // namespace detail
