#pragma once
// Small helpers for files, folders and texts shared by the document, the project writers, the
// backup store, the report form and the plot templates.
#include "core/color.h"

#include <QString>

// True when the file system holds an entry (file, folder or symbolic link, even a dangling
// one) at the path.
bool fileExists(const QString& strPath);

// A path "<folder>/tremor_tmp.<ext>" in the private temporary folder, or the first free of
// "<folder>/tremor_tmp_1.<ext>", "<folder>/tremor_tmp_2.<ext>", ...; extension without the
// full stop. The name is only chosen, not created: it is free at the moment of the call.
// Empty when there is no private temporary folder. Callers that keep the file register it
// with CTempFileRegistry.
QString makeTempFileName(const QString& strExtension);
// The same in a given folder (given without a closing "/"); empty for an empty folder.
QString makeTempFileNameIn(const QString& strFolder, const QString& strExtension);

// Moves a project file aside before it is rewritten: a final ".trp", ".trpx" or ".tbk" (in any
// letter case) becomes ".bak", any other name gets ".bak" appended; nothing else of the path
// changes (file names are case-sensitive here). An existing file at the backup path is never
// replaced: the move then fails. Returns the backup path, or an empty text when the path is
// empty, is not a readable regular file, or the move fails (the file then stays where it was).
// The project writers do not call it: they write beside the project and rename into place,
// so the old file is whole until the new one is.
QString renameToBackup(const QString& strPath);

// Creates the folder and any missing folders above it (new folders get the default rights
// under the umask). With bClearFirst an existing folder at the path is removed with all it
// holds first. Nothing is reported: callers find out by using the folder.
void createFolder(const QString& strPath, bool bClearFirst);

// Deletes the folder and everything in it. Symbolic links inside are removed themselves,
// never followed. A folder without write permission for its owner (us) gets it first, as a
// read-only file is made normal before it is deleted. False when the folder does not exist, an
// entry cannot be removed (the walk stops there) or the folder itself cannot.
bool removeFolder(const QString& strPath);

// A curve or page name made usable as a file name: "*" "-star-", "\\" "-backslash-",
// "/" "-slash-", "|" "-or-", ":" "-colon-", "\"" "-quote-", "<" "-less-", ">" "-more-",
// "?" "-question-", each blank "_"; everything else stays.
QString escapeFileName(const QString& strText);

// The chosen name with strExtension (with its dot) appended unless the name already holds it
// anywhere, in any letter case: with ".pdf", "Report.PDF.bak" stays and "Report" becomes
// "Report.pdf".
QString fileNameWithExtension(const QString& strName, const QString& strExtension);

// "#" and the colour value as eight upper-case hexadecimal digits (0x00BBGGRR: pure red is
// "#000000FF"); the form of colours in plot templates and XML projects.
QString colorToString(COLORREF clr);
// Reads the form above: "#", optional blanks, an optional "0x", then hexadecimal digits up to
// the first other character. A text that does not start that way, or a value beyond 32 bits,
// gives 0 (black). pbWhole, when given, tells whether the colour took the whole text (nothing
// follows its digits).
COLORREF colorFromString(const QString& strText, bool* pbWhole = nullptr);

// Every run of carriage returns, line feeds, tabs and blanks becomes one blank, also at the
// start and end of the text.
void collapseWhitespace(QString& strText);

// strText with every occurrence of strFind replaced by strReplace, where only the letters A to
// Z match without regard to case (Cyrillic and other letters match exactly). Occurrences are
// taken from the end of the text backwards and never overlap one already replaced, so no text
// that a replacement produced is replaced again. nCount receives the number of replacements.
// An empty strFind returns the text unchanged.
QString replaceNoCase(const QString& strText, const QString& strFind, const QString& strReplace, int& nCount);
