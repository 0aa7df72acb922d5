#pragma once
// The frame's seismic margin command (commands/seismic_margin_commands.h) with its dialog, in
// the main frame.
#include "commands/seismic_margin_commands.h"

class CMainFrame;
class CPlotView;

// Registers cmd::kSeismicMargin on the frame's owner; the dialog previews on pView (none when
// null). The document and the view must outlive the frame's commands.
void installSeismicMarginCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView);
