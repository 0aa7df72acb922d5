#pragma once
// The document's command "Baseline correction..." (commands/baseline_commands.h) with its dialog, in
// the main frame.
class CDocumentCommands;
class CMainFrame;
class CTremorDoc;

// Installs the handler of the document's cmd::kBaselineCorrection on docCommands. The document
// and its commands must outlive the frame's commands.
void installBaselineCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands);
