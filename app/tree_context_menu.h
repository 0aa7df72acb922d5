#pragma once
// The project tree's context menus: 138 for spectra and 193 for accelerograms, over the frame's
// actions, with the items that do not apply to the chosen items greyed out.
#include "ops/tree_item_commands.h"

#include <QPoint>

class CMainFrame;
class CProjectTree;
class CRecord;
class CTremorDoc;
class QMenu;
class QWidget;

// The menu of the choice (Mixed gives none: null). Beside what the command owners decide,
// greyed: Copy when more than one item was chosen, and then also the accelerogram menu's
// Properties... (the spectra menu's stays enabled and does nothing), Select shown when no curve
// of the page is shown, Set damping value and Modify ZPA (spectra) when the page has no record.
// The "Move to page" and "Copy to page" submenus are removed while the project has one page;
// otherwise the page commands' state rules give their items the page titles as the menu is
// built. The caller owns the menu.
QMenu* buildTreeContextMenu(CMainFrame& frame, const CRecord* pFirst, TreeMenuChoice choice,
                            const TreeItemList& chosen, QWidget* pParent);

// The right-click of the tree: the items become the tree's chosen items (the commands of the
// menu act on them); chosen curves of both kinds get the warning "The context menu is available
// or only the spectra, or only for the accelerograms." and no menu; otherwise the menu opens at
// the global position and is deleted when it closes.
void showTreeContextMenu(CMainFrame& frame, CTremorDoc& doc, CProjectTree& tree, const QPoint& ptGlobal,
                         const TreeItemList& items);
