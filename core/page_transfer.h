#pragma once
// Moving and copying records, or single curves of records, from the current page (the
// document's chain) to another page's stored state, as the project tree's "Move to page" and
// "Copy to page" items do.
//
// A record made from some of a source's curves carries every field of those curves and the
// record's own fields (kind, source, short name, import format, unit index); only the link
// stays behind, since a link names the file of the whole record and reloading it would bring
// back the curves that were not taken. A whole record that moves is the record itself and
// keeps everything.
#include "core/curve_ref.h"

#include <cstdint>
#include <set>
#include <unordered_set>

class CPageState;
class CRecord;

// What the user selected in the project tree: folder items (records of two or more curves)
// and curve items. A curve counts as selected when its own item or its folder is selected.
struct PageTransferSelection {
    std::unordered_set<std::uint64_t> folders;
    std::unordered_set<CurveRef> curves;

    bool empty() const { return folders.empty() && curves.empty(); }
};

// The tree's curve selection with the record ids of the folders selected as items.
PageTransferSelection transferSelectionOf(const CurveSelection& selection,
                                          const std::unordered_set<std::uint64_t>& selectedFolders = {});

// What a record contributes: the whole record, or a sorted set of its curves (maybe empty).
struct RecordChoice {
    bool bWhole = false;
    std::set<int> curves;

    bool empty() const { return !bWhole && curves.empty(); }
};

// Scans the curves in order: a selected folder, or a selected curve of a one-curve record,
// takes the whole record; otherwise each selected curve joins the set.
RecordChoice collectRecordSelection(const CRecord& record, const PageTransferSelection& selection);

// A new record of the source's kind and point capacity holding the curves of the set in
// ascending order, names unchanged; indices outside the source are skipped. Null when no
// curve is left. The caller owns the record.
CRecord* newRecordFromCurves(const CRecord& source, const std::set<int>& curves);

// Appends to the target what the selection takes of each record of the chain, as copies:
// a whole record with its curve names made unique against the target's records as they were
// before it, chosen curves with their names unchanged. The chain is not changed. True when
// anything was appended.
bool copySelectionToPage(const CRecord* pFirst, const PageTransferSelection& selection, CPageState& target);

// Moves what the selection takes to the end of the target: whole records are unlinked from
// the chain and appended as they are; a record that gives some of its curves is replaced, at
// its place in the chain, by a record of the curves that remain (made like newRecordFromCurves)
// and deleted. True when anything moved.
bool moveSelectionToPage(CRecord*& pFirst, const PageTransferSelection& selection, CPageState& target);
