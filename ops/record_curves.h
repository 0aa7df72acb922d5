#pragma once
// Curves taken out of a record or dropped from it with every field they carry: name, comment,
// damping, flags, pen and marker, dash style, ZPA, quantity, ranges, sub-type and points. The
// record keeps its id, so tree items and windows that name it find it again.
#include <vector>

class CRecord;

// Drops the curves of these indices (any order, duplicates and indices out of range ignored)
// from the record in place; the other curves keep every field and their order, and the record
// keeps every header value (names, source, link and link type, unit index: the callers that
// change a linked record's curves drop its link). The point
// capacity stays. Dropping every curve leaves a record of no curves (nCurveCount 0).
void dropCurves(CRecord& record, std::vector<int> indices);

// A new record of the source's kind holding curve nCurve alone, with every per-curve field and
// the source's header values, except the link: the linked file holds the whole record, not
// this curve. The caller owns it; null for an index out of range or when memory runs out.
CRecord* takeCurveOut(const CRecord& source, int nCurve);
