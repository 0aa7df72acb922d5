#pragma once
// "Replace text in records' names": one replacement over the curve names of the current page,
// of the curves selected in the project tree, or of every page of the project, for spectra,
// accelerograms or both (replaceCurveNames of each record). Only curve names change; folders
// keep their short names. Nothing is reported when no name held the text.
#include "core/curve_ref.h"

#include <QString>

class CPageList;
class CRecord;

// The inputs of one replacement; the command keeps the last ones until the program ends.
struct ReplaceNamesParams {
    static constexpr int kActivePage = 0;
    static constexpr int kSelectedRecords = 1;
    static constexpr int kAllPages = 2;

    QString strFind;
    QString strReplace;
    // kReplaceInAnyRecord, kReplaceInSpectra or kReplaceInAccelerograms (core/record_units.h).
    int nRecordType = 0;
    int nScope = kActivePage;
    bool bCaseInsensitive = false;
};

// The replacement over the document's chain pFirst (the current page) and, for kAllPages,
// the chains of the other stored pages. With kSelectedRecords only the curves of selection are
// renamed, found by record id and curve index; an empty selection renames nothing. Any other
// scope renames nothing.
void replaceNames(CRecord* pFirst, CPageList& pages, const ReplaceNamesParams& params, const CurveSelection& selection);
