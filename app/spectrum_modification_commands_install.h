#pragma once
// The frame's valley removal and modification by a reference
// (commands/spectrum_modification_commands.h) with their dialogs, in the main frame.
#include "commands/spectrum_modification_commands.h"

class CMainFrame;

// Registers cmd::kRemoveValleys on the frame's owner and the handler of cmd::kModifySpectrum on
// the document's commands. The document and its commands must outlive the frame's commands.
void installSpectrumModificationCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands);
