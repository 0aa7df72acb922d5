#pragma once
// The walk that resamples one spectrum curve onto ascending frequency keys (see
// ops/frequency_resampling.h for keys and the working domain): set up once for a curve, then
// asked for the value at each key in ascending order, so that many curves can be walked side by
// side over one set of keys.
#include "core/segment_intersection.h"
#include "ops/ramp_shares.h"

#include <cstddef>
#include <vector>

struct ResampleAxes {
    bool bLinearX = true;
    bool bLinearY = true;
};

// The points of one curve: frequencies in Hz, ascending, ordinates in the curve's unit. Two or
// more neighbours may share a frequency: a vertical step of the curve, from the first of them
// (the value arriving from below) to the last (the value leaving above); ascendingSamples makes
// them so from the points as stored.
struct CurveSamples {
    std::vector<float> x;
    std::vector<float> y;
};

// A frequency or an ordinate on its axis: the value itself on a linear axis, its natural
// logarithm on a logarithmic one.
[[nodiscard]] double axisValue(float fValue, bool bLinear);
// The key of a frequency on the axis: its axis value rounded to a float.
[[nodiscard]] float frequencyKey(float fFrequency, bool bLinearX);

// A key the walk is asked at, and where along the ramp of a step there it is read: where curves
// step, their common key comes once for every share at which one of their runs holds a point
// (frequencyKeys); elsewhere its share is 0 and means nothing. fFrequency is the frequency the
// key stands for in a record made on it: the lowest of the frequencies whose key it is, so that
// a curve's own frequency, or one the user typed, comes back as it was rather than as the
// exponential of its rounded logarithm.
struct ResampleKey {
    float fKey = 0.0f;
    RampShare share;
    float fFrequency = 0.0f;
};

// What a curve gives below its first frequency.
enum class BelowFirstFrequency {
    // The line through its first two points in log-log axes, whatever the axes: the common
    // frequency set, its statistics and the change of frequency set. A curve that steps at its
    // first frequency takes the slope of its first segment after the step from the step's foot.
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

    // The value in the working domain at the key, the keys asked in ascending order: below the
    // curve's first frequency as `below` says, between its frequencies linear interpolation in
    // the chosen axes, at one of its frequencies that point's ordinate, above its last frequency
    // its last ordinate. At a frequency where the curve steps, the value at the key's share of
    // the step's ramp, its points spread evenly along it (runPosition): its first point at 0,
    // its last at 1, linear interpolation between its points in the working domain. 0 for a
    // curve without points.
    [[nodiscard]] double valueAt(const ResampleKey& key);

private:
    // A frequency of two or more points: its key and its points in vecWork.
    struct WalkStep {
        float fKey = 0.0f;
        std::size_t nFirst = 0;
        std::size_t nCount = 0;
    };
    // The step at fKey when fKey is the next step's key, else null; passes the steps below fKey.
    const WalkStep* stepAt(float fKey);

    // The points, each at the key of its frequency and its ordinate in the working domain. A
    // step is a vertical segment, which the walk passes over: the key of a step is answered from
    // vecSteps.
    std::vector<PlanePoint> vecWork;
    std::vector<WalkStep> vecSteps;
    // The extension below the first frequency in log-log axes: from the first point along the
    // first segment between two frequencies.
    PlanePoint logFirst;
    PlanePoint logSegmentStart;
    PlanePoint logSegmentEnd;
    // All points at one frequency: no segment to extend along.
    bool bOneFrequency = true;
    bool bLinearX = true;
    bool bLinearY = true;
    BelowFirstFrequency below = BelowFirstFrequency::LogLogExtension;
    std::size_t nSegment = 0;
    // The next step and its key (infinite past the last step).
    std::size_t nStep = 0;
    float fNextStepKey = 0.0f;
};
