#pragma once
// The check every imported spectrum passes: negative frequencies (and negative ordinates of a
// spectra record) reject it, coincident frequencies are merged or reject it, and points out of
// order are sorted by insertion, each moved point with a warning line.
//
// The rule is that of an insertion sort that moves one point at a time and, after each move,
// checks again from where the moved point settled. Done that way a descending file of n lines
// takes n² steps; records whose curves share their frequencies (every text file, most VM
// records) are checked with the same messages, result and final order in O(n log n).
#include "io/import_context.h"

#include <vector>

class CRecord;

// Results of checkSpectrumRecord.
constexpr int kSpectrumAccepted = 1;
constexpr int kSpectrumReordered = 2;
constexpr int kSpectrumRejected = -1;

// Checks the points of a freshly read record in place. Returns kSpectrumAccepted,
// kSpectrumReordered (points were sorted, "Fixed." was written) or kSpectrumRejected. The
// wrong-order lines of a pass reach the Messages pane in one flush.
int checkSpectrumRecord(ImportContext& context, CRecord& record);

namespace detail {
// Points of the curve that its arrays really hold.
int pointsInUse(const CRecord& record, int nCurve);
// One pass of the check, point by point and exchange by exchange, for any record. bRestart
// asks for another pass after coincident points were merged.
int checkPointsByExchange(ImportContext& context, CRecord& record, bool& bRestart);
// The same pass for a record whose curves share their frequencies; false (nothing done) for
// any other record. distinct holds the record's distinct abscissas, ascending; an empty one is
// filled from the record (merging coincident points keeps a subset, so the passes share it).
bool checkSharedFrequencies(ImportContext& context, CRecord& record, bool& bRestart, int& nResult,
                            std::vector<float>& distinct);
} // namespace detail
