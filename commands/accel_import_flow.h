#pragma once
// The command "Import accelerogram..." after its file dialog: the file type asked once on the
// first file ("Raw format" greyed when the files are added as links), each file read with the
// reader of that type, linked records given their link, and the units asked once for all
// records added.
#include <QString>
#include <QStringList>

class AccelImportQuestions;
class CTremorDoc;
struct ImportContext;
struct ImportResult;

struct AccelImportOutcome {
    // The file-type question was cancelled: nothing was read.
    bool bCancelled = false;
    // Records added.
    int nAdded = 0;
};

// Reads one accelerogram file with the reader of its file type (1 Single Acceleration, 2 Time
// - Acceleration, 3 Raw format); any other type is refused.
ImportResult importAccelerogramFile(ImportContext& context, AccelImportQuestions& questions, int nFileType,
                                    const QString& strPath);

// Reads the files in order, each announced by "Import accelerogram from file: %s" and, when
// refused, followed by "ERROR: File %s load failed.". The line that names a file added
// ("Accelerogramms from file: %s added from projects.") follows once the units are settled, for
// the records that stayed: one whose values the chosen unit takes beyond the float range is
// refused with its own ERROR line instead. With bAddAsLink a record read from a
// Single Acceleration file gets link type 2 and one from a Time - Acceleration file link type
// 3, the path as given as its link; a raw file is never linked. Each added record refreshes
// the frame and marks the document modified. Whatever happened, the units of the records added
// are asked once at the end.
AccelImportOutcome importAccelerogramFiles(CTremorDoc& doc, AccelImportQuestions& questions, const QStringList& files,
                                           bool bAddAsLink);
