#pragma once
// The command "Import spectrum..." after its file dialog: the file type asked once on the
// first file (Normal DAT without asking when the files are added as links), each file read
// with the reader of that type, the new records given their format, their file's time and
// their link, and the units asked once for all records added.
#include <QStringList>

struct ImportContext;

struct SpectrumImportOutcome {
    // The file-type question was cancelled: nothing was read.
    bool bCancelled = false;
    // Records added (a file the reader refused, or whose reader's dialog was cancelled, adds
    // none).
    int nAdded = 0;
};

// Reads the files in order. "Add As Link" links only a spectrum record read from a DAT file of
// two or more columns; a single-column file read as a time history is added unlinked with a
// WARNING. A document that starts empty loses its old autosave backup (a new project begins).
// The lines "Spectrum %s added in the project." follow the units, settled at the end, for the
// records that stayed: one whose values the chosen unit takes beyond the float range is
// refused with its own ERROR line naming its file instead.
SpectrumImportOutcome importSpectrumFiles(ImportContext& context, const QStringList& files, bool bAddAsLink);
