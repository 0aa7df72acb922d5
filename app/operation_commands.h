#pragma once
// The frame's operation commands (commands/operation_commands.h) with their dialogs, in the
// main frame.
#include "commands/operation_commands.h"

class CMainFrame;

// Registers cmd::kVelocityDisplacementSpectrum and cmd::kCalculateSpectrum on the frame's
// owner. Everything passed must outlive the frame's commands.
void installOperationCommands(CMainFrame& frame, CTremorDoc& doc, UserQuestions& questions,
                              FrequencyRangeQuestion& range, OperationCommandSources sources);
