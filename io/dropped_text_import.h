#pragma once
// Text dropped onto the project tree (the VM text another copy of the program drags out of its
// tree): written to a file of its own in the program's private temporary folder, imported as a
// VM file, and deleted.
#include "io/vm_import.h"

#include <QString>

#include <optional>

struct ImportContext;

// Writes the text to a new file "drop-XXXXXX.vm" (a name made fresh for every drop, in a folder
// only this user can enter) as UTF-8 with a byte-order mark and carriage return and line feed
// line ends, imports it with importVmSpectra and bFinish true (spectra, then accelerograms, the
// refresh and the modified flag, also when the text is no VM document), then deletes it. The
// file is listed with CTempFileRegistry while it exists, so that it is deleted at exit even
// when the import is left by an exception. Nullopt, with nothing imported, when the file
// cannot be written. Runs on the user-interface thread: the import may ask questions.
std::optional<VmImportSummary> importDroppedText(ImportContext& context, const QString& strText);

namespace detail {
// The same in a given folder instead of the private temporary folder (tests).
std::optional<VmImportSummary> importDroppedTextIn(ImportContext& context, const QString& strText,
                                                   const QString& strFolder);
} // namespace detail
