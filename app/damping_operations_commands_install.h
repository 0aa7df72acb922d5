#pragma once
// The frame's damping commands (commands/damping_operations_commands.h) with their dialogs, in
// the main frame.
#include "commands/damping_operations_commands.h"

class CMainFrame;

// Registers cmd::kInterpolateDamping, cmd::kFrequencyDependentDamping and cmd::kSetDamping on
// the frame's owner; pIcons (the project tree, may be null) take the icons of curves given a
// damping. Everything passed must outlive the frame's commands.
void installDampingOperationsCommands(CMainFrame& frame, CTremorDoc& doc, OperationCommandSources sources,
                                      TreeIcons* pIcons);
