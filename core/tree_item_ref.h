#pragma once
// An item of the project tree as the record commands name it: the item of one curve, or the
// folder item of a record of two or more curves. Items are named by the record's process-unique
// id, never by a pointer, so a list of chosen items stays meaningful while records come and go:
// an item whose record has gone simply finds nothing.
//
// The tree shows the records in chain order: a record of one curve is one top-level item (its
// curve item); a record of two or more curves is a top-level folder item with one child item
// per curve.
#include "core/curve_ref.h"

#include <QString>

#include <cstdint>
#include <vector>

class CRecord;

struct TreeItemRef {
    static constexpr int kFolder = -1;

    // 0 for the null item (no item at all).
    std::uint64_t nRecordId = 0;
    // Curve index, or kFolder for the folder item.
    int nCurve = kFolder;

    static TreeItemRef curve(std::uint64_t nId, int nIndex) { return TreeItemRef{nId, nIndex}; }
    static TreeItemRef folder(std::uint64_t nId) { return TreeItemRef{nId, kFolder}; }

    bool isNull() const { return nRecordId == 0; }
    bool isFolder() const { return nRecordId != 0 && nCurve < 0; }
    friend bool operator==(const TreeItemRef&, const TreeItemRef&) = default;
};

using TreeItemList = std::vector<TreeItemRef>;

// The frame's test of a chosen item: false for the null item, else true exactly when the item
// is in the list.
bool isTreeItemSelected(const TreeItemList& chosen, const TreeItemRef& item);

// The record the item belongs to (folder or curve item), or null when it is not in the chain
// or the item names a curve the record does not have.
CRecord* recordOfItem(CRecord* pFirst, const TreeItemRef& item);
const CRecord* recordOfItem(const CRecord* pFirst, const TreeItemRef& item);

// True for a curve item under a folder (a curve of a record of two or more curves).
bool itemHasParent(const CRecord* pFirst, const TreeItemRef& item);

// The top-level item of a record: its folder item with two or more curves, else its curve item.
TreeItemRef topLevelItemOf(const CRecord& record);

// The selection of the tree given as curves, as curve items in the same order.
TreeItemList treeItemsOf(const CurveSelection& selection);

// The curves the items stand for, records in chain order and curves in index order, each once:
// a curve is taken when its own item or its record's folder item is among the items. A curve
// of a record of two or more curves carries the folder (the record's short name); a record of
// one curve has no folder.
CurveSelection curvesOfTreeItems(const CRecord* pFirst, const TreeItemList& items);
// The same for curve items only: a folder item stands for none of its curves (the exports of
// chosen curves).
CurveSelection curvesOfCurveItems(const CRecord* pFirst, const TreeItemList& items);

// The text of an item: a folder shows the record's short name, a curve its name; both cut to
// kMaxTreeItemText characters.
constexpr int kMaxTreeItemText = 259;
QString treeItemText(const CRecord& record, int nCurve);

// Icon indices of the tree's image list that the record commands set.
enum TreeIcon : int {
    kIconSpectrumShown = 0,
    kIconSpectrumHidden = 1,
    kIconNoDampingShown = 2,
    kIconNoDampingHidden = 3,
    kIconFolder = 5,
    kIconAccelerogramShown = 6,
    kIconAccelerogramHidden = 7,
};

// The icons of the tree's items, as far as the commands read and set them. An item the tree
// does not show has icon -1 and ignores setIcon.
class TreeIcons {
public:
    virtual ~TreeIcons() = default;
    virtual int icon(const TreeItemRef& item) const = 0;
    virtual void setIcon(const TreeItemRef& item, int nIcon) = 0;
};

// The icon of a curve shown or hidden, as the tree's refills set it: a spectrum whose damping
// is not given (-1) takes the no-damping forms; 0 % counts as given.
int curveIcon(const CRecord& record, int nCurve, bool bShown);

// The icon a double-click or Space gives an item after its curve was flipped: 3 and 2, 0 and 1,
// 6 and 7 swap; any other icon becomes 0.
int flippedIcon(int nIcon);

// Show (bShow) or Hide of the chosen items: each item's icon in 0..99 takes the shown or hidden
// form of its group (2/3, 0/1, 6/7); any other icon, a folder's among them, stays.
void setShownFormOfIcons(const TreeItemList& chosen, bool bShow, TreeIcons& icons);

// Every curve of the chain gets the icon of its visible flag, as the visibility commands (hide
// all, next and previous record, the record filter) set it: as curveIcon, except that a
// spectrum of a damping below FLT_EPSILON (0 % or -1) takes the no-damping forms.
void setCurveIconsFromFlags(const CRecord* pFirst, TreeIcons& icons);
