#pragma once
// The point-editing command (commands/point_editor_commands.h) with the record point editor,
// in the main frame.
class CMainFrame;
class CProjectTree;
class CTremorDoc;

// Registers cmd::kEditPoints on the frame's owner; the selection is that of pTree (none
// without a tree). The frame, document and tree must outlive the frame's commands.
void installPointEditorCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree);
