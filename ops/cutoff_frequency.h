#pragma once
// The cut-off frequency of an acceleration spectrum: the highest frequency at which the curve
// still reaches a level of 1.1 or 1.3 times its ZPA or a level the user gives, and the small
// marker record that draws that level and frequency on the plot.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CRecord;

// Where the level comes from.
enum class CutoffLevel { ZpaTimes11, ZpaTimes13, User };

struct CCutoffParams {
    CurveRef curve;
    CutoffLevel level = CutoffLevel::ZpaTimes11;
    // The level of CutoffLevel::User, in the ordinates' base unit.
    double dUserLevel = 0.0;
};

// Marker style, dash, marker size and sub-type of the marker curve; the marker style is given
// again after the record's colours are chosen (assignCurveColors sets one of its own).
inline constexpr int kCutoffMarkerStyle = 1;
inline constexpr int kCutoffLineDash = 1;
inline constexpr int kCutoffMarkerSize = 1;
inline constexpr int kCutoffSubType = 1;

// The level of the option for curve nCurve of the record: ZPA (CRecord::zpa, which stores an
// unset one) times 1.1 or 1.3 in single precision, or the user's level narrowed to float.
[[nodiscard]] float cutoffLevel(CRecord& record, int nCurve, CutoffLevel level, double dUserLevel);

// Walking from the last point to the first, the first point whose ordinate reaches fLevel:
// its abscissa when the ordinate equals the level within FLT_EPSILON or when it is the last
// point (no segment lies past it); otherwise where the segment to the next point crosses the
// level. 0 when no point reaches the level or the segment does not cross it.
[[nodiscard]] float cutoffFrequency(const float* pX, const float* pY, int nPoints, float fLevel);

struct CCutoffResult : OpResult {
    // The level was usable and a frequency found: the result holds the line for the Messages
    // pane and the marker record. Otherwise it holds only the message boxes of the refusal.
    bool bSucceeded = false;
    float fFrequency = 0.0f;
    float fLevel = 0.0f;
};

// The cut-off of the chosen curve of the chain from pFirst (a curve that is gone, or of an
// accelerogram record, does nothing). A level that is not above the curve's ZPA and below its
// largest ordinate is refused with 61436 (options 1.1 and 1.3) or 61437 (user level); that,
// and a frequency below FLT_EPSILON, end in 61435; each a message box with the error icon. On
// success the line "Cutoff Frequency = %f Hz" for the Messages pane, then one visible record of
// one curve of three points (first abscissa, L), (f, L), (f, ZPA / 100), named
// "Cutoff (F=%.2f Hz)" (made unique), short name "Cutoff", with the source's damping, quantity
// and unit, the marker styles above, its ranges rounded outward with margin 1.05, and its
// zero-value warnings.
[[nodiscard]] CCutoffResult computeCutoff(CRecord* pFirst, const CCutoffParams& params);
