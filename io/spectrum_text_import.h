#pragma once
// What the four spectrum text readers share: the parser of one data line, the check every
// imported spectrum passes (negative values, coincident frequencies, order), the ZPA and
// damping check of several spectra, and the reading procedure with its format steps. The
// readers themselves are dat_spectrum_format, multicolumn_rs_format, varnik_rs_format and
// korund_rs_format.
//
// Messages go to the Messages pane through the document (CTremorDoc::flushMessage);
// message boxes and questions through the context's ImportQuestions.
#include "io/import_context.h"
#include "io/import_result.h"
#include "io/spectrum_point_check.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class CLineCursor;
class CRecord;
class CTextLines;
class CTremorDoc;


namespace detail {
// Results of parseDataValues besides the item count.
constexpr int kNotANumber = -1;
constexpr int kTooFewItems = -2;
constexpr int kNotFinite = -3; // "inf", "nan", or a value beyond float (also once in m/s²)
// The values of one data line into point nRow of every curve: item 1 the abscissa, item k the
// ordinate of curve k - 1, converted from the input unit (0 as read, 1 g, 2 cm/s², 3 mm/s²).
// Items beyond nColumnCount are not read. A row at or beyond the record's point count is
// checked but stored nowhere. Returns the number of items on the line, nColumnCount or more
// (and advances nRow), kNotANumber, kNotFinite or kTooFewItems (a line with no item counts as
// too few).
int parseDataValues(CRecord& record, std::string_view line, int& nRow, int nColumnCount, int nInputUnit);
// An ordinate read in the input unit, in m/s² (in double: a value near the float limit read in
// g lies beyond it in m/s²).
double convertInputOrdinate(float fValue, int nInputUnit);
} // namespace detail

// One data line (already trimmed by the reader), line nLine of its file. Returns the number of
// values on the line (more than nColumnCount when the line is wider than the file; the values
// beyond are not read) and advances nRow, or -1: without a message for an item that is not a
// number, with "ERROR: line %d holds a value that is infinite, ..." for an infinity, a NaN or
// a value beyond float, with "ERROR: Invalid format of the input data." for a line with too
// few values (both shown in a message box when the main frame does not exist).
int parseDataLine(ImportContext& context, CRecord& record, std::string_view line, int& nRow, int nColumnCount,
                  int nLine);

// Every further non-blank line of the cursor as a data line, its ordinates read in input unit
// nInputUnit (as detail::parseDataValues), until the end of the text; false at the first line
// parseDataLine would refuse. The first line wider than the file's columns is named in a
// WARNING ("line %d holds more than %d values; only the first %d are read.").
bool parseDataLines(ImportContext& context, CLineCursor& cursor, CRecord& record, int nColumnCount, int& nRow,
                    int nInputUnit);
// "WARNING: line %d holds more than %d values; only the first %d are read." for a data or
// header line that holds more than the nValues the reader takes from it.
void warnValuesBeyond(CTremorDoc& doc, int nLine, int nValues);

// For a record of two or more curves: warns of curves whose last ordinate (their ZPA) differs
// and of curves without damping, and offers to set every ZPA to the smallest.
void checkZpaAndDamping(ImportContext& context, CRecord& record);

// The steps of the reading procedure that differ between the formats.
struct SpectrumReadPlan {
    // Record kind (the DAT reader takes it from its caller).
    int nKind = 0;
    // Points of the record, fixed before the data lines are read.
    int nPointCount = 0;
    // Values on a data line: the record gets nColumnCount - 1 curves.
    int nColumnCount = 0;
    // Reads the format's header lines from the cursor and sets what they give (dampings,
    // quantities); the record is allocated and named. False refuses the file (the reader then
    // returns -1); an empty function reads no header.
    std::function<bool(CLineCursor& cursor, CRecord& record)> readHeader;
    // The ZPA and damping check after the point checks (records of two or more curves).
    bool bCheckZpaAndDamping = false;
    // Order of the closing steps for a first record (append mode false): "Spectrum %s added"
    // first (DAT, Multicolumn RS, Korund RS) or after the zero-value warnings and the units
    // (VARNIK RS). Units settled by the reader itself always come before the line: they may
    // refuse the record.
    bool bAddedLineLastForFirstRecord = false;
    // Order for an appended record: link it after the zero-value warnings and the units (DAT)
    // or before them (the RS formats).
    bool bLinkAfterUnitsWhenAppending = false;
    // The ordinates are in the base unit already (the program's own copy of a curve): they are
    // read as they stand, whatever input unit the document remembers.
    bool bOrdinatesInBaseUnit = false;
    // The name the line "Spectrum %s added in the project." gives the record; empty: the short
    // name of the text's source. A record of accelerograms is announced as an accelerogram.
    QString strAddedName;
};

// The reading procedure shared by the four spectrum readers: creates and names the record,
// reads the header and the data lines, sets ranges and colours, checks the points, removes
// duplicate points, fixes the order of equal frequencies, runs the format's further check and
// links the record at the end of the document's chain. Refused files leave the chain as it
// was. Exhausted memory shows "Severe error during reading the file.". The line that calls the
// record added goes through announceAddedRecord (held when the context holds such lines); with
// bDefineUnitsNow it follows the units, and a record they refuse gets none.
ImportResult readSpectrumText(ImportContext& context, const CTextLines& text, const SpectrumReadPlan& plan,
                              bool bAppend, bool bDefineUnitsNow);

// The bytes of the file at strPath; when it cannot be opened, the message box "Error opening
// the file." and nullopt.
std::optional<CTextLines> openTextFile(ImportContext& context, const QString& strPath);

// A record that is not (or no longer) wanted by an import: cleared and deleted.
void discardRecord(CRecord* pRecord);
// Links the record at the end of the document's chain (as its first record when the chain is
// empty). Every record an import reads joins the document here, and only when every float it
// stores (points, damping, ZPA, plot region) is a finite number: a record holding an infinity or
// a NaN (which no reader should let through) is refused with an ERROR line naming its curves,
// deleted, and false returned.
[[nodiscard]] bool appendToChain(CTremorDoc& doc, CRecord* pRecord);
