#pragma once
// The record of one curve that the zero-value correction and the spectrum decimation make from a
// source curve: it looks like its source, so it takes the source curve's style instead of new
// colours (OpRecord::bKeepStyle).
#include <memory>

class CRecord;

// A record of the kind nKind with one curve of nPoints zero points (no name yet) that takes from
// curve nCurve of source its active and visible flags, damping, line colour, pen width, marker
// style, size, border and background colours, quantity and frequency range, and from the source
// record its reserved integer (nImportFormat). Null when the record cannot be allocated.
[[nodiscard]] std::unique_ptr<CRecord> styledCurveCopy(const CRecord& source, int nCurve, int nPoints, int nKind);

// The ordinate range of curve 0 from the smallest and the largest of its points in use; left
// alone for a curve without points.
void setOrdinateRangeFromPoints(CRecord& record);
