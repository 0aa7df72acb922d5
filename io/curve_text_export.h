#pragma once
// The export of selected curves to text files, one file per curve, shared by the DAT, VARNIK
// RS, Korund RS and SOLVIA exports of the project tree and the two kinds of "Export
// accelerogram...". With one selected item the user names the file in a save dialog; with
// several the user picks a folder and each file takes its curve's file-safe name
// (fileSafeCurveName), numbered where two curves would meet in one file
// (selectedCurveFileNames).
#include "core/curve_ref.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>

class CRecord;
class ExportQuestions;

// Export kinds; the number also tells the export folder dialog which export runs.
constexpr int kExportDat = 1;
constexpr int kExportVarnikRs = 2;
constexpr int kExportKorundRs = 3;
constexpr int kExportSolvia = 4;
constexpr int kExportTh = 5;
constexpr int kExportTimeAcceleration = 6;

struct ExportKindInfo {
    int nKind = 0;
    // Appended to a file name that does not already end with szTestedEnding (compared in
    // upper case).
    const char* szExtension = "";
    const char* szTestedEnding = "";
    // String-table id of the save dialog's filter.
    unsigned nFilterId = 0;
    // Why the kind's format cannot hold a curve so that the program reads the file back (the
    // accelerogram formats: thExportRefusal, timeAccelerationExportRefusal); empty when it can.
    // Null for the spectrum formats.
    QString (*fnRefusal)(const CRecord& record, int nCurve) = nullptr;
};

// The row of the kind (1 to 6); the DAT row for any other kind.
const ExportKindInfo& exportKindInfo(int nKind);

// A writer builds the whole text of one curve's file, lines ended by a line feed.
using CurveTextWriter = std::function<QString(const CRecord& record, int nCurve)>;

// The file name as the export uses it: unchanged when its upper-case form ends with the kind's
// tested ending, otherwise with the kind's extension appended as written ("out" gives
// "out.DAT", "out.dat" stays; kind 6 appends ".dat").
QString exportFileName(const QString& strChosen, int nKind);

// The name of the file a curve gets: its file-safe name followed by the kind's extension
// ("A_B" gives "A_B.DAT"). The save dialog proposes it, the export into a folder writes it
// and the export folder dialog lists it.
QString exportedCurveFileName(const QString& strSafeName, int nKind);

// The names the files of the selected curves take in a folder, records in chain order and
// curves in record order: each curve's file-safe name, made unique among them by the "(1)"
// rule (firstFreeNumberedName) so that every curve gets a file of its own. The first curve of
// a name keeps it; names are compared without regard to case, as a folder on a Windows disk
// compares them. The export folder dialog lists these names and the export writes them.
QStringList selectedCurveFileNames(const CRecord* pFirst, const CurveSelection& selection);

// The text in the program's 8-bit code page (Windows-1251); a character it lacks becomes "?".
QByteArray wideToAnsi(const QString& strText);

// Writes the text as the text-mode file of the original did: Windows-1251, every line feed
// as carriage return and line feed, replacing an existing file (written beside it and renamed
// into place). False when the file cannot be created or written.
bool writeAnsiTextFile(const QString& strPath, const QString& strText);

// The export procedure for kind nKind over the selected curves of the chain. S = the number of
// selected items: S other than 1 asks for a folder first (Cancel with S ≥ 2 ends without a
// message); S = 1 asks for the file name in the save dialog. A file that cannot be created
// gives "Could not create file. The data are not saved." and the next curve is written; no
// selected curve gives "Please, select spectra to copy!". The record kind is not looked at.
// A selected curve the kind's format cannot hold so that the program reads it back
// (ExportKindInfo::fnRefusal) gets no file, nor does an existing file of its name change: one
// error message names every such curve and why, before any dialog; the folder dialog lists
// only the files to be written, and when no selected curve is left nothing more is asked.
// strDocumentPath is the project file's path: the folder dialog opens in its folder, the save
// dialog starts in that folder (nowhere in particular for a project never saved). Returns the number of files written.
// The caller empties its selection afterwards. S is the selection's size unless nItemCount
// gives it: the items chosen in the project tree, of which folder items and the null item
// (a click beside every item) select no curve but count all the same.
int exportCurvesToTextFiles(const CRecord* pFirst, const CurveSelection& selection, int nKind,
                            const CurveTextWriter& writer, ExportQuestions& questions,
                            const QString& strDocumentPath, std::optional<std::size_t> nItemCount = std::nullopt);
