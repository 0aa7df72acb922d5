#pragma once
// The frame's ZPA commands (commands/zpa_operations_commands.h) with their dialogs, in the main
// frame.
#include "commands/zpa_operations_commands.h"

class CMainFrame;

// Registers cmd::kModifyZpa and cmd::kCutoffFrequency on the frame's owner; the change of ZPA
// shows the unit of the plotted ordinate when the frame's view is the plot view. Everything
// passed must outlive the frame's commands.
void installZpaOperationsCommands(CMainFrame& frame, CTremorDoc& doc, OperationCommandSources sources);
