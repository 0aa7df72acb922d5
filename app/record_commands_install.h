#pragma once
// Plugs the record commands (app/record_commands.h) into the frame and the project tree: the
// handlers and state rules on the frame's command owner, the tree's Delete key and its
// double-click / Space toggle.
class CMainFrame;
class CProjectTree;
class CRecordCommands;
class CTremorDoc;

// Call once after the project tree is installed. The returned object belongs to the frame;
// the lead hands it the document's paste (setDocumentPaste) and the view's picture copy
// (setViewPictureCopier).
CRecordCommands* installRecordCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree& tree);
