#pragma once
// Puts the project tree into the frame's "Project tree" pane and connects it: the frame's tree
// refresh, renaming, the context menus and the import of dropped text and files. The commands
// of other owners plug into the tree themselves (projectTreeOf): the remover of the Delete key,
// the visibility toggle of double-click and Space, the selection sources of the record and page
// commands.
#include <functional>

class CMainFrame;
class CProjectTree;
class CTremorDoc;
class ImportQuestions;
class QMenu;

// Call once after frame.create(). The questions are asked by the import of dropped text and
// must outlive the frame. Null when the frame has no project tree pane.
CProjectTree* installProjectTree(CMainFrame& frame, CTremorDoc& doc, ImportQuestions& questions);

// The tree installed in the frame's pane; null before installProjectTree.
CProjectTree* projectTreeOf(const CMainFrame& frame);

// Fills the "Move to page" and "Copy to page" submenus of a context menu of the tree (the page
// commands do it) while the project has two or more pages.
void setTreePageMenuPreparer(CMainFrame& frame, std::function<void(QMenu*)> fnPrepare);
