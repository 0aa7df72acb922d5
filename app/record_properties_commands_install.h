#pragma once
// The frame's properties commands (commands/record_properties_commands.h) with their dialogs,
// in the main frame.
#include "commands/record_properties_commands.h"

class CMainFrame;
class CProjectTree;

// Registers cmd::kSpectrumProperties and cmd::kAccelerogramProperties on the frame's owner,
// acting on the tree's chosen items (nothing is chosen without a tree). Everything passed must
// outlive the frame's commands.
void installRecordPropertiesCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree);
