#pragma once
// The document's commands "Calculate velocity/displacement time series" and "Spectral
// Filtering..." (commands/accel_veldisp_filter_commands.h) with their dialogs, in the main frame.
class CDocumentCommands;
class CMainFrame;
class CTremorDoc;

// Installs the handlers of the document's cmd::kVelocityDisplacement and
// cmd::kSpectralFiltering on docCommands. The document and its commands must outlive the
// frame's commands.
void installAccelVelDispFilterCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands);
