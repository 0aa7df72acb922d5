#pragma once
// What the operations over picked accelerogram curves share: the curves found again in the
// chain with the points their arrays really hold, the refusal of a curve too short for the
// operation, and the time step taken from a curve's first steps.
#include "core/curve_ref.h"

#include <QString>

#include <vector>

class CRecord;
struct OpResult;

struct PickedAccelerogram {
    const CRecord* pRecord = nullptr;
    int nCurve = 0;
    // Its points in use: pNumPoints, never more than its time and value arrays hold.
    int nPoints = 0;

    [[nodiscard]] const float* times() const;
    [[nodiscard]] const float* values() const;
    [[nodiscard]] QString name() const;
    // The mean of its first min(nPoints - 1, nSteps) time steps, in seconds, in double
    // precision; 0 for a curve of fewer than 2 points.
    [[nodiscard]] double meanLeadingStep(int nSteps) const;
};

// The picked curves of accelerogram records that the chain from pFirst still holds, in pick
// order. A curve of fewer than nMinPoints points is left out with an ERROR line naming it in
// result, so that no operation reads past its end.
[[nodiscard]] std::vector<PickedAccelerogram> findPickedAccelerograms(const CRecord* pFirst,
                                                                      const std::vector<CurveRef>& vecPicked,
                                                                      int nMinPoints, OpResult& result);
