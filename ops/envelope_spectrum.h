#pragma once
// The envelope spectrum: one new spectrum on or above every picked curve at every frequency.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CRecord;

// One visible record over the picked curves of the chain from pFirst: their upper envelope, at
// every frequency the largest of the curves that exist there, whatever the pick order
// (upperEnvelopeOfCurves), named "Envelope %.2f%%" of their damping (made unique
// over the chain), short name "Envelope", its ranges left to the document's rounding. Refused
// with a message box captioned "Wrong data" and no record: fewer than two curves ("Invalid
// parameters."), curves whose dampings are not all equal and curves of different quantities
// (sameQuantityError); otherwise the record takes the quantity of the curves. Pick the curves
// from shownCurves (spectra).
[[nodiscard]] OpResult makeEnvelopeSpectrum(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked);
