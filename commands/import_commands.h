#pragma once
// The document's import commands and Paste from their file dialogs on: spectra from text files
// (cmd::kImportSpectrum), response spectra of accelerogram files (cmd::kSpectrumFromAccelerogram),
// accelerograms from text files (cmd::kImportAccelerogram), spectra and accelerograms of a VM
// file (cmd::kImportSpectraVm, cmd::kImportAccelerogramVm), and one curve from the clipboard
// (cmd::kPaste). The readers and their questions are those of io/ and ops/; these
// functions add the file dialogs, the name handed in through the document's message text, the
// backup rule of a new project and the decoding of the clipboard. Each leaves the message text
// empty.
#include "io/clipboard_paste.h"

#include <QByteArray>
#include <QString>

#include <optional>

class AccelImportQuestions;
class CTremorDoc;
class DocumentFileDialogs;
class FrequencyRangeQuestion;

struct ImportCommandContext {
    CTremorDoc& doc;
    AccelImportQuestions& questions;
    FrequencyRangeQuestion& range;
    DocumentFileDialogs& dialogs;
};

// What the clipboard held when Paste was chosen, in the formats the paste reads.
struct ClipboardContents {
    // The private block, when the clipboard holds the program's format.
    std::optional<QByteArray> block;
    // The plain text as 8-bit (Windows-1251) bytes, when the clipboard holds text.
    std::optional<QByteArray> text;
};

// "Import spectrum...". Into an empty document a name in the message text is the file and no
// dialog is shown; otherwise the dialog for several files with "Add As Link" (Cancel ends the
// command). The old autosave backup is deleted only when the whole project is empty (no
// records on any page) and has no path, as a new project then begins.
void importSpectrumCommand(ImportCommandContext& context);

// "Generate Spectrum from Accelerogram": the dialog for several accelerogram files, then the
// calculation flow of each file.
void spectrumFromAccelerogramCommand(ImportCommandContext& context);

// "Import accelerogram...": the dialog for several files with "Add As Link", then the
// accelerogram import flow.
void importAccelerogramCommand(ImportCommandContext& context);

// "Import spectra from VM file" and "Import accelerogram from VM file". A name in the message
// text is the file (no dialog): the project then stays without a path, so that Save asks where
// to save, and the VM file's name with ".trp" for ".vm" becomes the document's path name and
// title, which Save As proposes.
void importSpectraVmFileCommand(ImportCommandContext& context);
void importAccelerogramVmFileCommand(ImportCommandContext& context);

// Edit "Paste": the clipboard's text read as a DAT spectrum, the private block's name, damping,
// ZPA, quantity and flags given to the record created. Returns true when a record was added.
bool pasteCommand(ImportCommandContext& context, const ClipboardContents& contents);
