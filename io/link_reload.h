#pragma once
// The reload of linked records. A record imported with "Add As Link" keeps the path of its file
// and a link type naming the reader able to read it again; a project stores no values for it,
// and the values are read again from the file whenever the links are reloaded (the command
// "Reload records from links", after a project is opened and after a page switch). Each
// reload re-reads the file into the record in place: the record keeps its names, colours,
// styles and place in the chain.
#include <QString>

class CRecord;
class CTremorDoc;
struct ImportContext;

// Link types.
constexpr int kLinkNone = 0;
constexpr int kLinkDatSpectrum = 1;
constexpr int kLinkSingleAcceleration = 2;
constexpr int kLinkTimeAcceleration = 3;

// The link type of a record read from an accelerogram file of the given file type: 2 for a
// Single Acceleration file, 3 for a Time - Acceleration file, none for a raw file (its step is
// not in the file) and any other type.
int linkTypeOfAccelFileType(int nFileType);

// A DAT spectrum file (link type 1) into every curve of the spectra record, the record
// re-sized to the file's point count. The file is read as the DAT import reads it (its
// ordinates converted by the document's current input unit, comment lines not allowed), its
// ordinates brought from the record's unit into the base unit as at the import, then
// checked and its duplicate points and the order of equal frequencies mended; on success
// "Spectrum %s added in the project.". Refused, with the record unchanged: a file that cannot
// be opened ("Error opening the file.", once), an empty file, a file of fewer columns than the
// record has curves, a rejected data line and a rejected check (their own messages).
[[nodiscard]] bool reloadDatSpectrumLink(ImportContext& context, CRecord& record, const QString& strPath);

// A Single Acceleration (TH) file (link type 2) into the first curve, read as its import reads
// it, with the same refusals and messages; nothing is written on success. A file that cannot be
// opened is refused without a message. The record is unchanged when refused.
[[nodiscard]] bool reloadSingleAccelerationLink(CTremorDoc& doc, CRecord& record, const QString& strPath);

// A Time - Acceleration file (link type 3) into the first curve, read as its import reads it
// but without the check of the step; nothing is written on success. The record is unchanged
// when refused.
[[nodiscard]] bool reloadTimeAccelerationLink(CTremorDoc& doc, CRecord& record, const QString& strPath);

// The command: every record of the chain whose link file exists (its path resolved against the
// project's folder) is reloaded by the routine of its link type, a refusal written as "ERROR:
// File %s load failed." with the link path; a linked record whose file is missing keeps the
// data it holds and gets one WARNING line that says what that is: the values read from the
// file earlier, or (a record opened from a project, which stores no values of linked records)
// points that are all 0. Each record reloaded or refused gets bLinkLoadFailed set to whether
// it was refused; a record whose file is missing keeps its mark. The coincident-frequency
// choice is asked afresh; at the end everything is refreshed. Returns the number of records
// reloaded.
int reloadFromLinks(ImportContext& context);

// printf: %s the link path ("WARNING: Linked file %s not found; ..."): the record keeps the
// values read from the file, or it holds none of them.
constexpr unsigned kStrLinkedFileMissing = 61451;
constexpr unsigned kStrLinkedFileMissingNoValues = 25488;
