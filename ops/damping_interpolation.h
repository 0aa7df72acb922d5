#pragma once
// Spectra for new damping ratios from spectra of other ratios: the squared ordinates of the
// nearest damping below and above combined with weights of the dampings, on the union of the
// curves' frequencies (the shared resampling walk, both axes linear). The frequency-dependent
// damping of ops/frequency_dependent_damping.h uses the same rule.
#include "core/curve_ref.h"
#include "ops/op_result.h"
#include "ops/picked_curves.h"

#include <QString>

#include <memory>
#include <vector>

class CRecord;

// The ordinate for damping d (percent) between the spectrum of damping dLow with ordinate
// fLow and that of damping dHigh with ordinate fHigh:
// sqrt(high² + (low² - high²) × (dLow / d) × (d - dHigh) / (dLow - dHigh)), all in double (the
// squares of ordinates near the float limit would not fit a float); fLow at d = dLow, fHigh at
// d = dHigh. dLow differs from dHigh, d above 0.
[[nodiscard]] float interpolatedOrdinate(float fLow, float fHigh, double dLow, double dHigh, double d);

// True when at some point other than the last the ordinate of the higher damping is at least
// 1.1 times that of the lower (single precision): the sources look swapped, so the user is
// asked before the result joins. Both hold the same number of points.
[[nodiscard]] bool higherDampingExceedsLower(const std::vector<float>& vecLow, const std::vector<float>& vecHigh);

// New records of spectra, each with its verdict of higherDampingExceedsLower (vecDoubtful,
// parallel to records), or, when refused, no record and the refusal's message box. The records
// carry no zero-value warnings yet: those follow a record once it is kept (keepSpectra of the
// command layer).
struct DampedSpectra : OpResult {
    std::vector<bool> vecDoubtful;
};

// The picked curves on one frequency set: the union of their frequencies and of vecExtra
// (ascending, each once, but where curves step once for every share of the step's ramp at which
// one of their runs holds a point, as frequencyKeys gives them), and per curve in pick order its
// ordinates there (the resampling walk, both axes linear, each curve held at its first ordinate
// below its first frequency and at its last above its last), so every column has the set's
// length and a step of a curve is a step of the set.
struct CommonSamples {
    std::vector<float> vecFrequencies;
    std::vector<std::vector<float>> vecOrdinates;
};
// False, with the refusal naming the curve in result, when a curve cannot be resampled
// (refuseUnresampleable).
[[nodiscard]] bool resampleOntoUnion(const std::vector<PickedCurve>& vecCurves, const std::vector<float>& vecExtra,
                                     CommonSamples& samples, OpResult& result);

// A hidden spectra record of one curve over the frequencies, of the quantity of its sources,
// named strName made unique against the chain and the result's records, source and short name
// strName, with the damping; its ordinates are left at 0. Null when it cannot be allocated.
[[nodiscard]] std::unique_ptr<CRecord> newDampedRecord(const OpResult& result, const CRecord* pFirst,
                                                       const std::vector<float>& vecFrequencies,
                                                       const QString& strName, float fDamping,
                                                       const CurveQuantity& quantity);

// The dampings of the curves the chain from pFirst holds, in the given order.
[[nodiscard]] std::vector<float> curveDampings(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves);

// The text of a new ratio in the dialog's list: "0%d" below 10, "%d" from 10 on, so the sorted
// list orders 07 before 12.
[[nodiscard]] QString dampingRatioText(int nRatio);

// The nearest dampings below and above d among vecDampings (positions in it; -1 when there is
// none) and their values (0 and 100 when there is none).
struct DampingBracket {
    int nLow = -1;
    int nHigh = -1;
    float fLow = 0.0f;
    float fHigh = 100.0f;
};
[[nodiscard]] DampingBracket dampingBracket(const std::vector<float>& vecDampings, float fDamping);

// The checks of "Create" before anything is made, on the dampings of the picked curves in pick
// order and the new ratios in list order. nRefusal: 0, or the message that keeps the dialog
// open (61207 fewer than two curves, 61208 two curves of one damping, 61235 a ratio equal to a
// picked damping, strRefusal its text); bAsceQuestion: some ratio is not bracketed as ASCE 4-98
// asks (lo < d < hi and 3 × lo ≥ hi), so the user is asked whether to go on.
struct DampingInterpolationCheck {
    unsigned nRefusal = 0;
    QString strRefusal;
    bool bAsceQuestion = false;
};
[[nodiscard]] DampingInterpolationCheck checkDampingInterpolation(const std::vector<float>& vecDampings,
                                                                  const std::vector<int>& vecRatios);

// One hidden record per ratio, in list order, of the picked curves of the chain from pFirst
// resampled onto the union of their frequencies: named "Interp. of damp. %.2f%%" of the ratio
// (made unique; source and short name the plain text), damping the ratio, the points of the
// bracketing curves combined by interpolatedOrdinate. A ratio without a picked damping below
// or above it gets no record; the records take the quantity of the curves. Curves of different
// quantities (sameQuantityError) refuse the whole run, as does a curve without points, or one
// whose first two points are not above 0 when the walk extends it below its first frequency
// (the message names it).
[[nodiscard]] DampedSpectra interpolateDampings(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                                const std::vector<int>& vecRatios);
