#pragma once
// The commands of the common frequency set, the statistics spectra, the envelope and the change
// of frequency set (commands/spectrum_statistics_commands.h) with their dialogs, in the main
// frame.
class CMainFrame;
class CTremorDoc;

// Registers the commands on the frame's owner. The frame and the document must outlive them.
void installSpectrumStatisticsCommands(CMainFrame& frame, CTremorDoc& doc);
