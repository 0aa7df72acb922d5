#pragma once
// Which curves of the current page are drawn: show and hide the chosen curves, hide them all,
// step the shown curves forward or backward through the page, the curves to select for
// "Select shown", and the flip of one curve from the tree. These change visible flags only and
// say which display mode the curves now shown ask for; they never create or delete records.
// The caller sets the display mode, switches the tree's icons, refits the axes and repaints,
// and empties its copy of chosen items where the command says so.
#include "core/tree_item_ref.h"

#include <optional>

class CRecord;

// The display mode that shows a record's kind: time series for accelerograms, else spectra.
int displayModeOfRecord(const CRecord& record);

// Show (bShow) or Hide. Every curve, in chain order, whose item is chosen gets the visible
// flag 1 or 0. On Show the display mode of the last shown curve's record (chain order); none
// on Hide or when no curve was chosen. The project is modified either way.
std::optional<int> setChosenCurvesVisible(CRecord* pFirst, const TreeItemList& chosen, bool bShow);

// "Select shown": the items of every visible curve of records of nKind, in chain order. The
// project counts as modified (the selection is part of what the user sees).
TreeItemList selectShownCurves(const CRecord* pFirst, int nKind);

// "Hide all records": every curve of both kinds hidden. The project is not modified.
void hideAllCurves(CRecord* pFirst);

// "Next record" (bForward) and "Previous record": nSteps times, every curve (chain order,
// both kinds) takes the old flag of the curve before it (forward) or after it (backward); the
// curve at the open end becomes hidden and the flag at the other end is dropped. The project is
// not modified.
void stepShownCurves(CRecord* pFirst, bool bForward, int nSteps);

// What the flip of one curve did.
struct CurveToggle {
    // 1 when a curve was found and flipped, -1 when no curve has that item (a folder item, a
    // null item).
    int nResult = -1;
    // The record of the flipped curve when that curve is now shown, else null: the display
    // mode follows its kind and its unit may become the current display unit (updateCurrentUnit).
    CRecord* pShownRecord = nullptr;
};

// Flips the first curve (chain order) whose item this is. The project is not modified.
CurveToggle toggleCurveVisibility(CRecord* pFirst, const TreeItemRef& item);
