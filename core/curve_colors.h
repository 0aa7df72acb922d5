#pragma once
// Automatic line colours and marker styles of new curves, and the colour names of VM spectra
// files.
//
// A process-wide colour index walks a cycle of nine colours; the marker style is
// (index / 9) mod 6, so 54 combinations come before the cycle repeats. The index is reset by a
// new document and by commands that rebuild all styles, and moved back by operations that had
// styled temporary records. It is used on the interface thread only.
#include "core/color.h"

#include <string_view>

class CRecord;

// Gives every curve of pRecord, in order, the colour of the current index (line, marker border
// and marker background) and its marker style, advancing the index by one per curve. When
// pFirst is not null and some curve of that chain already has the line colour and marker style
// of one of the new curves, the record is styled again from the advanced index, at most 24
// times in a row. Pass the record before it joins the chain, or every attempt clashes.
void assignCurveColors(CRecord& record, const CRecord* pFirst);

// The same with an explicit colour index instead of the process-wide one.
void assignCurveColors(CRecord& record, const CRecord* pFirst, int& nColorIndex);

void resetCurveColorIndex();
// Adds n, which may be negative.
void advanceCurveColorIndex(int n);
int curveColorIndex();

// Entry k of the nine-colour cycle and the marker style of index k; a negative k (an index
// moved back past 0) wraps into the cycle instead of leaving the table.
COLORREF cycleColor(int k);
int cycleMarkerStyle(int k);

// The colour of a name used in VM spectra files: "red", "Red" or "RED" and so on for red,
// maroon (spelled "maroon", "Maroon", "MAROON" or "MARRON"), green, lime, blue, navy, purple, fuchsia,
// gray, olive, yellow, teal, aqua and black, compared case-sensitively; any other name gives
// (75, 150, 255).
COLORREF colorFromName(std::string_view name);
