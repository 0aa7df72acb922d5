#pragma once
// What the main frame does with the items of the project tree: the curves they stand for, the
// choice between the context menus of spectra and of accelerograms and what those menus grey
// out, and renaming the curve or folder behind an item.
#include "core/curve_ref.h"
#include "ops/tree_item_ref.h"

#include <QString>

class CRecord;
class CTremorDoc;

// The curves the items stand for, records in chain order and curves in index order, each once:
// a curve is taken when its own item or its record's folder item is among the items. A curve
// of a record of two or more curves carries the folder (the record's short name); a record of
// one curve has no folder.
CurveSelection curvesOfTreeItems(const CRecord* pFirst, const TreeItemList& items);

// The text of an item: a folder shows the record's short name, a curve its name; both cut to
// kMaxTreeItemText characters.
constexpr int kMaxTreeItemText = 259;
QString treeItemText(const CRecord& record, int nCurve);

enum class TreeMenuChoice { Spectra, Accelerograms, Mixed };

// Which context menu the chosen items get. Only curve items are counted (a folder item alone,
// or no item, gives the spectra menu); curves of both kinds give Mixed: no menu, a warning.
TreeMenuChoice chooseTreeMenu(const CRecord* pFirst, const TreeItemList& chosen);

// The items a context menu shows greyed beside what the command rules decide.
struct TreeMenuGreying {
    // More than one item was chosen: Copy and Properties... act on one curve.
    bool bCopyAndProperties = false;
    // No curve of the page is visible: nothing for Select shown to select.
    bool bSelectShown = false;
    // The page has no record: Set damping value and Modify ZPA (spectra menu only).
    bool bDampingAndZpa = false;
};
TreeMenuGreying treeMenuGreying(const CRecord* pFirst, const TreeItemList& chosen, TreeMenuChoice choice);

// Renames what the item shows: a curve item its curve; a folder item its record's short name.
// The text is taken unchanged (no trimming, other curves may carry the same name); the
// document is marked modified and the frame repainted. False, with nothing renamed, for an
// empty text or an item that names no curve or folder of the document's chain (a curve name
// that looks like the empty-project text is a name like any other).
[[nodiscard]] bool renameTreeItem(CTremorDoc& doc, const TreeItemRef& item, const QString& strText);
