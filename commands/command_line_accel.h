#pragma once
// Accelerograms named on the command line by another program:
//   -accel:"path;type;path;type;..."          (form 1)
//   -accelm:"path;type;factor;path;type;..."   (form 2, each file scaled by its factor)
// Types: 0 Single Acceleration (Kelvar TH), 1 Time - Acceleration, 2 Raw format, 3 the
// accelerograms of a VM file. Items are separated by ";" (empty items: see below), so a path can
// hold neither ";" nor a double quote; a relative path is made absolute against the current
// folder (absoluteCommandLinePath) before its file is read.
#include <QString>

#include <vector>

class AccelImportQuestions;
class CTremorDoc;

struct CommandLineAccelEntry {
    QString strPath;
    int nDataType = 0;
    float fFactor = 1.0f;
};

// The entries of the list of form 1 (bScaled false: "-accel:") or form 2 (bScaled true: "-accelm").
// The list starts 8 (form 1) or 9 (form 2) characters after the start of the switch and ends before
// the first double quote from its second character on; without that quote, or with an empty list,
// there are no entries. Empty items are dropped in form 1; in form 2 only at the list's ends and
// where a path is due, so that an empty factor stands in its place and refuses its file. An item
// of blanks only is dropped as an empty one where a path is due, in both forms. A trailing
// path without its type (and factor) makes no entry; in form 2 one with its type but without its
// factor gets a NaN factor. In form 2 an empty (or blank) data type is no data type either: the
// entry gets the type -1 and no factor. After an entry with an empty data type or factor, the items
// that a doubled separator would have pushed along (its type and factor, or its factor) are passed
// over while they are numbers, two at most after a type and one after a factor, and empty items
// among and after them whatever their number; the next path is the item after them
// ("a.th;;0;2;b.dat;1;10" and "a.th;;;0;;2;b.dat;1;10" name a.th as a file of an unknown type and
// read b.dat whole). The type reads its leading digits (0 without any, so "TH" is 0). The factor is
// the item read as one decimal number in the "C" locale (blanks around it allowed), narrowed to
// float: "inf" and magnitudes beyond the float range (1e39) become infinities; "nan", an item that
// is no number ("abc") and one with more after its number ("2x", "9,81") give a NaN.
std::vector<CommandLineAccelEntry> parseCommandLineAccelerograms(const QString& strCommandLine, bool bScaled);

// Reads every entry with the reader of its type, in order, into the Messages pane as the import
// commands do (a text file announced by "Import accelerogram from file: %s", a VM file
// summarised by the VM import); a type outside 0 to 3 writes 61317 and is skipped. A text file
// that adds nothing (it does not exist, or its reader refuses it with or without a line of its
// own) is named by "ERROR: File %s load failed.", as the import command names it; a VM file
// that adds nothing is named by the VM import. In form 2 every record an entry added is scaled
// by its factor (single precision), its ranges updated and the document marked modified. An
// entry whose factor is not a finite float (no number included) is not read (25448 with the
// path); one whose factor would take a value beyond the float range adds no record (the Scale
// command's 26001 with the path). Last, the units of all records added are settled at once (a
// record they would take beyond the float range is refused with its own line), and only then
// is each file whose records stayed named "added" ("Accelerogramms from file: %s added from
// projects."): no line says a file was added when no record of it was. Form 1 leaves the
// modified flag to the caller.
void openAccelerogramsFromCommandLine(CTremorDoc& doc, AccelImportQuestions& questions, const QString& strCommandLine,
                                      bool bScaled);
