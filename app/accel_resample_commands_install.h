#pragma once
// The document's commands "Calculation of Fourier Spectra...", "Sinc-interpolation..." and
// "Reduce number of data points..." (commands/accel_resample_commands.h) with their dialogs, in
// the main frame.
class CDocumentCommands;
class CMainFrame;
class CTremorDoc;

// Installs the handlers of cmd::kFourierSpectra, cmd::kSincInterpolation and cmd::kReducePoints
// on docCommands. The document and its commands must outlive the frame's commands.
void installAccelResampleCommands(CMainFrame& frame, CTremorDoc& doc, CDocumentCommands& docCommands);
