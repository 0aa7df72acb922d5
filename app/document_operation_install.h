#pragma once
// The document's operation-dialog commands that the application answers with windows:
// "Расчёт по акселерограмме (RG 1.61)..." (cmd::kSpectrumFromAccelerogramRg161, the Russian Spectrum menu) and "Export
// accelerogram..." (cmd::kExportAccelerogram, the Accelerogram menu). Their enabling rules are the document's
// (documentCommandRule).
#include "core/curve_ref.h"

#include <functional>

class CDocumentCommands;
class CMainFrame;
class CTremorDoc;

// cmd::kSpectrumFromAccelerogramRg161 opens the RG 1.61 dialog over the document; after OK, whose spectra have joined the
// document and marked it modified, everything is refreshed. cmd::kExportAccelerogram writes the accelerogram
// curves of fnSelection (the project tree's selection) in the format chosen in "Select file
// type for export", the dialogs starting in the project's folder. The frame parents the
// export's windows; frame, document and commands must outlive the handlers.
void installDocumentOperations(CDocumentCommands& commands, CMainFrame& frame, CTremorDoc& doc,
                               std::function<CurveSelection()> fnSelection);
