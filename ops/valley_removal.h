#pragma once
// Removal of narrow valleys of response spectra: from a peak the spectrum is held at the peak's
// level until the curve reaches that level again on the other side, where the two points lie
// close enough in frequency.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CRecord;

struct CValleyRemovalParams {
    // The width limit in percent of the peak's frequency; the dialog takes 1 .. 99.
    double dWidthPercent = 15.0;
};

// Fills the narrow valleys of the curve (x ascending, y of the same count) in place; the arrays
// may become shorter. With a = 1 - w/100 and b = 1 + w/100, a forward pass fills the dip to the
// right of every point after which the curve falls, when the first later point above that
// point's level P lies before the last point and its frequency Xj satisfies F / a >= Xj / b (F
// the peak's frequency): the points of the dip go and the point before Xj moves to where the
// rise reaches P; a rise that is a step (two points at one frequency) reaches P at its
// frequency, so the filled level ends on the step and the step keeps its upper side. A backward
// pass does the same to the left of every point before which the curve falls. A peak whose left
// (right) neighbour has the same ordinate within the relative tolerance dTolerance loses that
// plateau point when its valley is filled. The arrays must hold finite numbers.
void removeValleys(std::vector<double>& x, std::vector<double>& y, double dWidthPercent, double dTolerance);

// One hidden spectra record of one curve per picked curve of the chain from pFirst, in pick
// order: the curve's points with its valleys filled (removeValleys with the double epsilon as
// tolerance), named "Valley(%s)" of the curve's name (made unique over the chain and the records
// made before; source and short name the plain name), the curve's damping, quantity 0, its
// ranges left to the document's rounding, followed by its zero-value warnings. A curve holding
// a value that is not a finite number gives a WARNING line instead of a record; a curve without
// points gives nothing.
[[nodiscard]] OpResult makeValleyFreeSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                             const CValleyRemovalParams& params);
