#pragma once
// Puts the project tree into the frame's "Project tree" pane and connects it: the frame's tree
// refresh, renaming, the context menus and the import of dropped text and files. The commands
// of other owners plug into the tree themselves (projectTreeOf): the remover of the Delete key,
// the visibility toggle of double-click and Space, the selection sources of the record and page
// commands.
class CMainFrame;
class CPageCommands;
class CProjectTree;
class CTremorDoc;
class ImportQuestions;

// Call once after frame.create(). The questions are asked by the import of dropped text and
// must outlive the frame. Null when the frame has no project tree pane.
CProjectTree* installProjectTree(CMainFrame& frame, CTremorDoc& doc, ImportQuestions& questions);

// The tree installed in the frame's pane; null before installProjectTree.
CProjectTree* projectTreeOf(const CMainFrame& frame);

// Lets the page commands move and copy the items chosen in the tree's context menu (the current
// selection when the menu chose none), empty that choice afterwards, and keep the tree's state
// per page under the stable page ids.
void connectProjectTreeToPages(CProjectTree& tree, CPageCommands& pageCommands);
