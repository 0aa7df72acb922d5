#pragma once
// Changes to the record chain of the current page as the project tree shows it: removing
// records or single curves, moving records up or down, bringing every folder to the top and
// taking chosen curves out of their folder. Each takes the chain by its first record and puts
// the new first record there. The caller marks the project modified, refreshes (rebuilding
// the tree in full) and repaints as each function says; none of them shows a message.
#include "core/tree_item_ref.h"

#include <cstdint>
#include <functional>

class CRecord;

// Remove. The targets are collected first and removed afterwards, so a record is removed once
// however many of its items are chosen (a folder together with some of its curves):
// - a top-level item (a folder item, or the item of a record of one curve) removes its record;
// - a curve item under a folder removes that curve; a folder that loses every curve goes.
// The remaining curves keep every field (comment, dash style, ZPA, sub-type) and their records
// every header value (unit index included) but the link: a record that lost curves no longer
// matches its linked file and keeps the values it holds, without link and link type. A null
// item, or an item whose record is not in the chain, is skipped.
struct ItemRemoval {
    // Some item found its record: the project is modified.
    bool bRemoved = false;
    // False when the list held a null item (the others are removed all the same, so the caller
    // still refreshes once).
    bool bNoNullItem = true;
};
ItemRemoval removeChosenItems(CRecord*& pFirst, const TreeItemList& chosen);

// What Move records up/down did: whether some record moved (then the project is modified and
// the caller rebuilds the tree) and the items to select again afterwards, in the order they
// were handled.
struct RecordMoveResult {
    bool bMoved = false;
    TreeItemList reselect;
};

// "Move records up" (bUp) or "down" over the tree's selection given in tree order (top to
// bottom). Up handles the items from the top, down from the bottom, so adjacent selected
// records keep their order; a record moves once per selected item of it (its folder item and
// each selected curve item). The command stops at the first record that cannot move further;
// what moved before stays moved.
RecordMoveResult moveRecords(CRecord*& pFirst, const TreeItemList& selectedInTreeOrder, bool bUp);

// Enabled states: up when some item is selected and the first top-level item is not; down
// when some item is selected and the last item shown is not (the last curve of an expanded
// folder at the end, else the last top-level item).
bool canMoveRecordsUp(const CRecord* pFirst, const TreeItemList& selected);
bool canMoveRecordsDown(const CRecord* pFirst, const TreeItemList& selected,
                        const std::function<bool(std::uint64_t nRecordId)>& isFolderExpanded);

// "Move up folders": every record of two or more curves before every record of one curve,
// each group in its former order. True (the project is then modified) when the order changed.
bool moveFoldersUp(CRecord*& pFirst);

// "Take out of folder": each chosen curve of a folder (a curve item whose folder item is not
// chosen too) becomes a record of its own, standing before what remains of its folder, in the
// order of the curves; a folder left without curves goes. Records with no curves and no points
// are dropped from the chain. Taken-out curves keep every field but the sub-type, which becomes
// 0 for them and for the curves that remain in their folder; neither the taken-out records nor
// what remains of the folder keep its link (the linked file holds the whole folder). Returns true
// when the list was not empty: the project is then modified and the caller rebuilds. pTakenOut,
// when given, receives the items of the taken-out records in chain order: the chosen curves in
// their new places, for the caller to select after the rebuild.
bool takeOutOfFolder(CRecord*& pFirst, const TreeItemList& chosen, TreeItemList* pTakenOut = nullptr);

// Enabled state of Take out of folder: false on an empty page; otherwise true exactly when
// every chosen item is a curve under a folder (an empty list counts as true).
bool canTakeOutOfFolder(const CRecord* pFirst, const TreeItemList& chosen);
