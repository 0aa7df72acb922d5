#pragma once
// What the operations over accelerogram curves (velocity and displacement, filtering, Fourier
// spectrum, sinc interpolation, thinning) read of one curve: the points its arrays really hold,
// its time step from its first steps, and the line of a curve too short for them.
#include "core/curve_ref.h"

#include <QString>

#include <vector>

class CRecord;
struct OpResult;

struct AccelerogramSamples {
    const CRecord* pRecord = nullptr;
    int nCurve = 0;
    // pNumPoints, never more than the curve's time and value arrays hold.
    int nPoints = 0;

    [[nodiscard]] const float* times() const;
    [[nodiscard]] const float* values() const;
    [[nodiscard]] QString name() const;
    // The mean of the first min(nPoints - 1, nSteps) time steps in seconds (the steps the curve
    // has, never one past its end); 0 for a curve of fewer than 2 points.
    [[nodiscard]] double meanLeadingStep(int nSteps) const;
};

// Curve nCurve of the record; nPoints 0 for an index outside the record.
[[nodiscard]] AccelerogramSamples accelerogramSamples(const CRecord& record, int nCurve);

// The curves of accelerogram records, in chain order: every one, or with bOnlyShown those whose
// visible and active flags are both set.
[[nodiscard]] std::vector<CurveRef> accelerogramCurves(const CRecord* pFirst, bool bOnlyShown);

// The picked curves of accelerogram records that the chain from pFirst still holds, in pick
// order. A curve of fewer than nMinPoints points (what the operation needs) is left out with an
// ERROR line naming it in result, so that no operation reads past its end.
[[nodiscard]] std::vector<AccelerogramSamples> findPickedAccelerograms(const CRecord* pFirst,
                                                                       const std::vector<CurveRef>& vecPicked,
                                                                       int nMinPoints, OpResult& result);
