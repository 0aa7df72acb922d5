#pragma once
// What the main frame does with the items of the project tree: the choice between the context
// menus of spectra and of accelerograms and what those menus grey out, and renaming the curve
// or folder behind an item.
#include "core/tree_item_ref.h"

#include <QString>

class CRecord;

enum class TreeMenuChoice { Spectra, Accelerograms, Mixed };

// Which context menu the chosen items get, by the kinds of the curves they stand for: a curve
// item its curve, a folder item every curve of its record, so that a folder gets the menu of
// the records it holds. No curve at all (no item) gives the spectra menu; curves of both kinds
// give Mixed: no menu, a warning.
TreeMenuChoice chooseTreeMenu(const CRecord* pFirst, const TreeItemList& chosen);

// The items a context menu shows greyed beside what the command rules decide.
struct TreeMenuGreying {
    // More than one item was chosen: Copy acts on one curve.
    bool bCopy = false;
    // More than one item was chosen in the accelerogram menu: its Properties... acts on one
    // item. The spectra menu keeps Properties... enabled; with several items it does nothing.
    bool bProperties = false;
    // No curve of the page is visible: nothing for Select shown to select.
    bool bSelectShown = false;
    // The page has no record: Set damping value and Modify ZPA (spectra menu only).
    bool bDampingAndZpa = false;
};
TreeMenuGreying treeMenuGreying(const CRecord* pFirst, const TreeItemList& chosen, TreeMenuChoice choice);

// Renames what the item shows: a curve item its curve; a folder item its record's short name.
// The text is taken unchanged (no trimming, other curves may carry the same name). False, with
// nothing renamed, for an empty text or an item that names no curve or folder of the chain (a
// curve name that looks like the empty-project text is a name like any other). The caller
// marks the project modified and repaints when the text was taken.
[[nodiscard]] bool renameTreeItem(CRecord* pFirst, const TreeItemRef& item, const QString& strText);
