#pragma once
// The frame's peak broadening command (commands/peak_broadening_commands.h) with its dialog, in
// the main frame.
#include "commands/peak_broadening_commands.h"

class CMainFrame;

// Registers cmd::kPeakBroadening on the frame's owner. The document must outlive the frame's
// commands.
void installPeakBroadeningCommands(CMainFrame& frame, CTremorDoc& doc);
