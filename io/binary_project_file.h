#pragma once
// The binary project file (.trp, and the autosave backups): the signature "Tremor", an int32 0
// and the int32 version (written 23, read 3 to 23); the view state of the page in the document
// (eight axis ranges, five plot-state words, axis labels, page titles, plot templates, display
// mode, legend, axis settings), the report-variables blob and the remembered axis ranges; the
// document's records; and, for a project of several pages, the int32 0x80000000 and the pages
// block.
//
// Reading parses the whole file before anything changes: a file refused outright (no file,
// wrong signature, reserved word or version, a damaged field before the records) leaves the
// open project untouched. A record holding a value that is no finite number (its counts and
// lengths sound) is left out with a WARNING line naming it, and the records after it are read;
// a line width or marker size outside what the program uses is brought into range with a
// WARNING line; the project then opens as partly read. A file damaged in the layout of a record
// or in the pages block keeps what was read before the damage, with the page list made
// consistent; adding a project commits nothing of a file damaged in the layout of its own
// records.
//
// Saving builds the file in memory and writes it beside the old one, renaming it into place
// only when every byte was written: a failed save leaves the previous file as it was.
#include "io/project_content.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CTremorDoc;

// Parses a whole binary project into content (which must be fresh). Refused: content holds
// nothing and strError says why. PartlyRead: content holds what was read before the damage.
// Unless refused, the WARNING lines of what was left out or changed are written, each record
// named with the title its page has in the file.
ProjectReadResult parseBinaryProject(QByteArrayView bytes, CProjectContent& content);

// The file of the document's project (page list and plot state taken from the document when it
// has them) in the version-23 layout. Spectra curves without a ZPA get their last ordinate as
// ZPA, in the document. With a page list of several pages the current page is stored into it
// first. False when a page's records could not be written (the bytes are then incomplete).
[[nodiscard]] bool buildBinaryProject(CTremorDoc& doc, QByteArray& bytes);

// Reads the file at strPath into the document. bMerge false (Open, restore of a backup):
// unless refused the project replaces the document's pages and records, and the process-wide
// plot templates and remembered ranges. bMerge true (Add project): a file read completely is
// added, its pages after the existing ones, its own section on a new page that becomes current;
// so is a file read whole but for records left out or values brought into range (said as for
// an open); a file damaged in its pages block is added with the pages read before the damage
// and its own section ("Error loading data for additional pages of the project."); a file
// damaged in the layout of its own records is not added. Refusals and damage are reported to
// the user (UserQuestions of the document, else the Messages pane). The WARNING lines of records
// left out or changed are written once the file is in the project, each record named with its
// page as the tabs then show it (for an add, the pages after the ones open before); nothing is
// written for an add that took nothing. True when the whole file was read, and for an add that
// took a file.
bool readBinaryProject(CTremorDoc& doc, const QString& strPath, bool bMerge);
// The same, telling the caller in *pStatus whether the project was replaced or added to (Read,
// PartlyRead) or left as it was (Refused; also every add that took nothing).
bool readBinaryProject(CTremorDoc& doc, const QString& strPath, bool bMerge, ProjectReadStatus* pStatus);

// Writes the document's project to strPath. bInteractive (the Save command): failures are
// reported, and success sets the window title, clears the modified flag and deletes the
// project's autosave backup; a failure marks the document modified. Not interactive (the
// autosave): nothing is shown and neither title nor flag changes. True when the file is in
// place.
bool writeBinaryProject(CTremorDoc& doc, const QString& strPath, bool bInteractive);
