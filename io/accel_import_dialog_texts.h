#pragma once
// What the accelerogram dialogs show and decide, computed without a window: the first lines of
// the file in the file-type dialog, the example of each accelerogram type (the same texts in
// the export's "Select file type for export"), the unit and type the file-type dialog starts
// on.
#include <QString>

#include <optional>

// The first eleven lines of the file (8-bit text in the program's code page), lines separated
// by a line feed, nothing added after the last one; nullopt when the file cannot be opened.
std::optional<QString> accelFilePreview(const QString& strPath);

// The example of accelerogram file type 1 (Single Acceleration), 2 (Time – Acceleration) or 3
// (Raw format), lines separated by a line feed; empty for any other type.
QString accelFileTypeExample(int nType);

// The unit button the dialog shows for the document's remembered unit: the unit itself for 0
// to 3, else 0.
int shownAccelInputUnit(int nInputAccelUnit);

// The type the file-type dialog starts on: the type chosen last (the remembered 0 to 2 stands
// for the types 1 to 3; anything else for type 1), except that a greyed "Raw format" starts on
// type 1, so that a file added as a link is never taken for a raw file.
int initialAccelFileType(int nLastFileType, bool bRawDisabled);
