#pragma once
// "Correct spectra with zeros": points whose abscissa or ordinate is zero spoil logarithmic
// plots and later operations. Every curve of the chain that has such a point, of either record
// kind, is corrected: the points are removed, or each zero value is replaced from its
// neighbours, in place or into a new record "<name>_corrected_zero".
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <utility>
#include <vector>

class CRecord;

struct CZeroCorrectionParams {
    enum Mode {
        kRemovePoints = 0,
        // A zero value becomes the middle of its neighbours.
        kAverage = 1,
        // A zero value becomes left + factor / 100 × (right - left).
        kAverageWithFactor = 2,
    };
    int nMode = kRemovePoints;
    // Percent, 1 to 100; used in kAverageWithFactor only.
    unsigned uFactor = 50;
    // Correct the curves themselves; otherwise each gets a corrected copy.
    bool bReplace = true;
};

// True when some point in use of curve nCurve has an abscissa or an ordinate whose magnitude is
// below FLT_EPSILON; false for a curve index the record does not hold.
[[nodiscard]] bool curveHasZeroValues(const CRecord& record, int nCurve);
// True when some curve of some record of the chain from pFirst has a zero value.
[[nodiscard]] bool chainHasZeroValues(const CRecord* pFirst);

// The curves the dialog lists and corrects: every curve of the chain with a zero value, in
// chain order.
[[nodiscard]] std::vector<CurveRef> zeroValueCurves(const CRecord* pFirst);

// The corrected points of the nPoints points (x, y). Removal keeps the points with neither
// value zero, in order. Averaging replaces each zero value, abscissa and ordinate apart, by
// left + f × (right - left), f 0.5 or factor / 100, its neighbours' values taken as 0 beyond
// the ends; neighbouring zero abscissas (a step at 0 Hz) take one value, from the neighbours of
// the step; bInPlace reads a left neighbour that was itself corrected with its new value, as a
// correction of the curve itself does, otherwise only the source's values.
[[nodiscard]] std::vector<std::pair<float, float>> zeroCorrectedPoints(const float* pX, const float* pY, int nPoints,
                                                                      const CZeroCorrectionParams& params,
                                                                      bool bInPlace);

// Corrects the curves of vecCurves that the chain from pFirst holds, in order. A curve the
// correction would leave fewer than two points (a removal of all or all but one) is kept as it
// was, with a line "WARNING: <name> - fewer than two points would remain; the curve is kept as
// it was." in the Messages pane, and gets no copy. With bReplace
// the curves change in place (a removal lowers their point count; nothing else changes);
// otherwise one record per curve, of the source record's kind, holds the corrected points: its
// curve named "<name>_corrected_zero" (made unique over the chain and the records made before)
// and its source text that name, the short name of the source record, styled as the source
// curve (styledCurveCopy, kept by the document), its ordinate range from its points, the ZPA
// unset.
[[nodiscard]] OpResult correctZeroValues(CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                                         const CZeroCorrectionParams& params);
