#pragma once
// The scaling command (commands/scaling_commands.h) with its dialog, in the main frame.
class CMainFrame;
class CProjectTree;
class CTremorDoc;

// Registers cmd::kScaling on the frame's owner; the chosen items are those of pTree (none
// without a tree). The frame, document and tree must outlive the frame's commands.
void installScalingCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree);
