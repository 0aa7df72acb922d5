#pragma once
// Resampling one curve at a given list of abscissae: each new ordinate is where the curve
// crosses a vertical line at the abscissa. The frequency-dependent damping and damping
// interpolation dialogs bring their spectra onto one common frequency list with it.
class CRecord;

// Makes a hidden, active one-curve spectrum record named "X_INT " and the source curve's name
// (made unique in the chain from pChain) from curve nCurve of source at the nTargetCount
// abscissae pTargetX, and links it after the last record of the source's chain.
//
// Preconditions: the targets do not fall, start at fMin and stay within fMin..fMax; the
// source curve's abscissae rise, where neighbours may share one (a vertical step): a target
// repeated there takes the step's next point each time, so the record steps too when the
// target comes as often as the step has points. The curve is continued flat at its first
// ordinate below its first point and at its last ordinate up to fMax. The walk along the curve
// stops at the end of its path: targets beyond it take the path's last ordinate. Repeated
// output points (both coordinates within FLT_EPSILON) are dropped. Returns the new record, or null
// (nothing added) when the source curve has no points, no target is given or the record
// cannot be allocated. nUnused is kept for the callers, which pass 1.
CRecord* makeIntersectionRecord(const float* pTargetX, int nTargetCount, CRecord& source, int nCurve,
                                float fMin, float fMax, const CRecord* pChain, int nUnused = 1);
