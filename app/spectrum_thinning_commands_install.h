#pragma once
// The frame's commands "Correct spectra with zeros" and "Reduce number of data points"
// (commands/spectrum_thinning_commands.h) with their dialogs, in the main frame.
class CMainFrame;
class CTremorDoc;

// Registers cmd::kCorrectZeroSpectra and cmd::kReduceSpectrumPoints on the frame's owner. The
// document must outlive the frame's commands.
void installSpectrumThinningCommands(CMainFrame& frame, CTremorDoc& doc);
