#pragma once
// Which curves of the current page are drawn: show and hide the chosen curves, hide them all,
// step the shown curves forward or backward through the page, the curves to select for
// "Select shown", and the flip of one curve from the tree. These change visible flags, the
// display mode and tree icons only; they never create or delete records. The caller refits
// the axes and repaints afterwards, and empties its copy of chosen items where the command
// says so.
#include "ops/tree_item_ref.h"

class CRecord;
class CTremorDoc;

// Show (bShow) or Hide. Every curve, in chain order, whose item is chosen gets the visible
// flag 1 or 0; on Show the display mode follows the record's kind (the last shown curve
// decides). Then each chosen item's icon in 0..99 takes the shown or hidden form of its
// group (2/3, 0/1, 6/7; a folder keeps its icon). The document is marked modified.
void setChosenCurvesVisible(CTremorDoc& doc, const TreeItemList& chosen, bool bShow, TreeIcons& icons);

// "Select shown": the items of every visible curve of records of nKind, in chain order. The
// document is marked modified (the selection is part of what the user sees).
TreeItemList selectShownCurves(CTremorDoc& doc, int nKind);

// "Hide all records": every curve of both kinds hidden, with its hidden icon. The document is
// not marked modified.
void hideAllCurves(CRecord* pFirst, TreeIcons& icons);

// "Next record" (bForward) and "Previous record": nSteps times, every curve (chain order,
// both kinds) takes the old flag of the curve before it (forward) or after it (backward); the
// curve at the open end becomes hidden and the flag at the other end is dropped. Each curve's
// icon follows its new flag. The document is not marked modified.
void stepShownCurves(CRecord* pFirst, bool bForward, int nSteps, TreeIcons& icons);

// Flips the first curve (chain order) whose item this is: 1 when found and flipped, -1 when
// no curve has that item (a folder item, a null item). A curve now shown sets the display
// mode from its record's kind and lets the record's unit become the current display unit when
// it is the only shown curve of its quantity. The document is not marked modified.
int toggleCurveVisibility(CTremorDoc& doc, const TreeItemRef& item);
