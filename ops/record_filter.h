#pragma once
// "Filter records to display": which curves of the current page are shown by a damping value, a
// fragment of the curve name, or both, over all records, only folders (records of two or more
// curves) or only single-curve records. Every other curve is hidden. Only visible flags change;
// the caller switches the tree's icons, refits the axes and repaints, and leaves the project
// unmodified.
#include <QString>

class CRecord;

struct RecordFilter {
    static constexpr int kAllRecords = 0;
    static constexpr int kInsideFolders = 1;
    static constexpr int kOutsideFolders = 2;

    int bUseDamping = 1;
    int bUseName = 1;
    // In percent; compared with each curve's damping in single precision within FLT_EPSILON.
    double dDamping = 2.0;
    // Searched in the curve names with exact case.
    QString strNameFragment;
    // kAllRecords, kInsideFolders or kOutsideFolders; any other value puts no record in scope.
    int nScope = kAllRecords;
};

// Hides every curve of the chain, then shows each curve of a record in scope that passes:
// without the damping filter, its name holds the fragment (the name filter is on and the
// fragment not empty); with it, its damping equals the filter's and either the record holds
// spectra and the name filter is off, or its name holds the fragment. A curve without a damping
// value (a NaN) never equals one. Returns the number of curves shown.
int applyRecordFilter(CRecord* pFirst, const RecordFilter& filter);
