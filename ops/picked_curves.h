#pragma once
// What the operations over several picked spectrum curves share: the curves found again in the
// chain with their points, the refusal they show, and the new record of one curve they make.
#include "core/curve_ref.h"
#include "ops/frequency_resampling.h"
#include "ops/op_result.h"

#include <QString>

#include <memory>
#include <vector>

class CRecord;

// The curves of the records of the kind whose visible and active flags are both set, in chain
// order: what the dialogs of these operations list.
[[nodiscard]] std::vector<CurveRef> shownCurves(const CRecord* pFirst, int nKind);

// What a record made from curves keeps of its sources: their quantity (0 acceleration,
// 1 velocity, 2 displacement), which decides the plot it is drawn on and the operations offered
// for it, and the unit index of the source's record (the unit it is shown in when it is shown
// alone). The values stay in the base unit of the quantity, as the sources hold them.
struct CurveQuantity {
    int nQuantity = 0;
    int nUnitIndex = 0;
};
// The quantity of curve nCurve of the record (an index inside it) with the record's unit index.
[[nodiscard]] CurveQuantity curveQuantity(const CRecord& record, int nCurve);
// Gives every curve of the record the quantity and the record the unit index.
void setCurveQuantity(CRecord& record, const CurveQuantity& quantity);

struct PickedCurve {
    const CRecord* pRecord = nullptr;
    int nCurve = 0;
    // Its points in use in ascending order of frequency, its steps kept (ascendingSamples).
    CurveSamples samples;

    [[nodiscard]] float damping() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] CurveQuantity quantity() const;
};

// The picked curves that the chain from pFirst still holds, in pick order.
[[nodiscard]] std::vector<PickedCurve> findPickedCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked);
// The keys of the frequencies and of the curves' points (frequencyKeys), a key repeated where a
// curve steps, once for every share of the step's ramp where one of the curves holds a point.
[[nodiscard]] std::vector<ResampleKey> pickedFrequencyKeys(const std::vector<float>& vecFrequencies,
                                                           const std::vector<PickedCurve>& vecCurves, bool bLinearX);

// A message box captioned "Wrong data" with a warning icon: how these operations refuse.
void refuseWrongData(OpResult& result, unsigned nStringId, const QString& strText);
// The precondition of every operation that makes one record from several curves: 0 when the
// curves share one quantity (or are fewer than two), else the id of "Creating of the new
// spectrum requires spectra of one quantity..." (kStrSameQuantityRequired). Curves of
// different quantities are refused, never merged: a sum of accelerations and velocities has no
// unit.
[[nodiscard]] unsigned sameQuantityError(const std::vector<PickedCurve>& vecCurves);
// sameQuantityError refused with refuseWrongData; true when it refused.
[[nodiscard]] bool refuseMixedQuantities(OpResult& result, const std::vector<PickedCurve>& vecCurves);
// Refuses the curve, naming it, when the walk cannot resample it onto keys whose lowest is
// fLowestKey (checkResampleCurve with `below`); true when it did. When the fault is the lowest
// key's own (a frequency not above 0 that the curve would be extended down to), the curve of
// vecOthers that holds that frequency is named with it, when one does.
[[nodiscard]] bool refuseUnresampleable(OpResult& result, const PickedCurve& picked, float fLowestKey,
                                        const ResampleAxes& axes, const std::vector<PickedCurve>& vecOthers = {},
                                        BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension);

// A hidden spectra record of one curve of nPoints zero points: the curve named strSource made
// unique against the chain from pFirst and the records of the result, the record's source text
// strSource and short name strShortName. Null when the record cannot be allocated.
[[nodiscard]] std::unique_ptr<CRecord> newSingleCurveRecord(const OpResult& result, const CRecord* pFirst, int nPoints,
                                                            const QString& strSource, const QString& strShortName);

// The ranges of curve 0 of the record: the plain extremes of its points in use, unrounded (from
// 99999 and -99999, so an extreme beyond them stays at them).
void setPlainRanges(CRecord& record);
