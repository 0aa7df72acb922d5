#pragma once
// Plugs the record commands (commands/record_commands.h) into the frame and the project tree:
// the handlers and state rules on the frame's command owner, the tree's Delete key and its
// double-click / Space toggle, the system clipboard and the keyboard state; the exports of the
// tree's context menus (commands/curve_export_commands.h) with their dialogs; and Copy and
// Paste of the Edit menu (app/edit_commands.h).
class CEditCommands;
class CMainFrame;
class CProjectTree;
class CTremorDoc;
class UserQuestions;

// Call once after the project tree is installed. The questions show the warning of Copy
// without a chosen curve and must outlive the frame. The returned object belongs to the frame;
// the lead hands it the document's paste (setDocumentPaste) and the view's picture copy
// (setViewPictureCopier).
CEditCommands* installRecordCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree& tree, UserQuestions& questions);
