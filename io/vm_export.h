#pragma once
// The export of selected curves to a VM file of version "2" (the project tree's Export >
// "VARNIK-M") and the text of records dragged out of the project tree, a VM document of version
// "3" that another copy of the program imports. Both are written by hand in the layout Kelvar
// reads; names are written with "&", "<", ">" and the double quote escaped.
#include "core/curve_ref.h"

#include <QString>

#include <string>

class CRecord;
class ExportQuestions;

// The VM text of the selected curves, records in chain order and curves in record order, records
// of both kinds alike. Curves of one tree folder share one set named by the folder; each curve
// at the top level gets a set of its own named by its tree text (its name). Each curve is a
// spectrum named by its file-safe name, with damp (the damping as a fraction, in nine
// significant digits, so that it reads back as the record holds it), the colours red, green,
// blue in turn, its pen width, dash 1 when it has markers and, as in the drag text, the unit
// attributes of its quantity (the abscissa in "Hz", or "sec" for a curve of an accelerogram),
// so that velocity and displacement spectra come back as such without a units question.
// strDefaultName receives the name the save dialog proposes: the first exported curve's folder
// text or, at the top level, its name, made file-safe either way. Empty when no selected curve
// exists.
std::string vmExportText(const CRecord* pFirst, const CurveSelection& selection, QString& strDefaultName);

// The export command: the save dialog (the default name followed by ".VM", the VM filter,
// starting in the folder of the project file strDocumentPath); ".VM" is appended to a chosen
// name that does not end in ".vm" in any letter case; the file is written as UTF-8 with a
// byte-order mark and carriage return and line feed line ends. "Could not create file. The
// data are not saved." when it cannot be written; "Please, select spectra to copy!" when no
// selected curve exists, without a dialog. True when a file was written. The caller empties
// its selection afterwards.
bool exportVmFile(const CRecord* pFirst, const CurveSelection& selection, ExportQuestions& questions,
                  const QString& strDocumentPath);

// The text of dragged records: the spectra first, in sets as in the VM export, each with the
// unit attributes of its quantity, its damping (fraction) with nine significant digits; then
// the accelerograms, into the last spectrum set when spectra were dragged, else each in a set
// of its own named like it with an empty spectrum list; each accel with its name (its tree
// text), its time step (its duration over its number of steps as the TH export writes it, in
// the fewest decimals that give that step's float back; 0 for fewer than two points, which the
// receiving import passes over), its point count, the unit attributes and its ordinates as
// "%f" (a value six decimals would not give back in the shortest text that does, as the
// points). Empty when no selected curve exists.
std::string buildDragText(const CRecord* pFirst, const CurveSelection& selection);
