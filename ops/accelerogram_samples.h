#pragma once
// What the operations over accelerogram curves (velocity and displacement, filtering, Fourier
// spectrum, sinc interpolation, thinning) read of one curve: the points its arrays really hold,
// its time step, and the line of a curve too short for them.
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
    // The curve's time step in seconds (accelerogramStep of its times).
    [[nodiscard]] double step() const;
};

// The time step in seconds of nCount times, as every operation on an accelerogram takes it:
// the duration over the number of steps, in the fewest digits that keep that duration to
// within the rounding of the first and last times to single precision (thHeaderStep, the step
// the TH export writes: 0.005 for a record from 100 s at 0.005 s). A result of as many samples
// then lasts as long as its source wherever the source starts; the difference of two times
// near 600 s, 6.1e-5 s apart in single precision, is no step. 0 for fewer than two times.
[[nodiscard]] double accelerogramStep(const float* pTimes, int nCount);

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
