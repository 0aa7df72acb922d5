#pragma once
// The walk that resamples one spectrum curve onto ascending frequency keys (see
// ops/frequency_resampling.h for keys and the working domain): set up once for a curve, then
// asked for the value at each key in ascending order, so that many curves can be walked side by
// side over one set of keys.
#include "core/segment_intersection.h"

#include <cstddef>
#include <vector>

struct ResampleAxes {
    bool bLinearX = true;
    bool bLinearY = true;
};

// The points of one curve: frequencies in Hz, ascending, each once (mergeEqualFrequencies makes
// them so from the points as stored), ordinates in the curve's unit.
struct CurveSamples {
    std::vector<float> x;
    std::vector<float> y;
};

// A frequency or an ordinate on its axis: the value itself on a linear axis, its natural
// logarithm on a logarithmic one.
[[nodiscard]] double axisValue(float fValue, bool bLinear);

// What a curve gives below its first frequency.
enum class BelowFirstFrequency {
    // The line through its first two points in log-log axes, whatever the axes: the common
    // frequency set, its statistics and the change of frequency set.
    LogLogExtension,
    // Its first ordinate, the curve held flat: the damping operations, which bring their spectra
    // onto one frequency list as the intersection record does (core/intersection_record.h).
    FirstOrdinate,
};

class CResampleWalk {
public:
    // The curve's frequencies ascend and it passed checkResampleCurve for the lowest key the walk
    // will be asked for (positive values wherever a logarithm is taken).
    CResampleWalk(const CurveSamples& curve, const ResampleAxes& axes,
                  BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension);

    // The value in the working domain at fKey, the keys asked in ascending order: below the
    // curve's first frequency as `below` says, between its frequencies linear interpolation in
    // the chosen axes, at one of its frequencies that point's ordinate, above its last frequency
    // its last ordinate. 0 for a curve without points.
    [[nodiscard]] double valueAt(float fKey);

private:
    std::vector<PlanePoint> vecWork; // the points in the working domain
    // The first two points in log-log axes, for the extension below the first frequency.
    PlanePoint logFirst;
    PlanePoint logSecond;
    bool bLinearX = true;
    bool bLinearY = true;
    BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension;
    std::size_t nSegment = 0;
};
