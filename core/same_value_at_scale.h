#pragma once
// "The same value" on an axis: two values that differ by no more than the rounding of single
// precision at the scale of the range they belong to. Axis ranges are held as floats (the
// document's limits, the zoom history, a project's stored ranges, a plot template) and rounded
// to nice steps in double: a rounded end and the float that holds it differ by up to half a unit
// in the last place of a float, relative to the magnitude of the range's ends, whatever that
// magnitude is (10.2 and 10.2f differ by 1.9e-7, more than FLT_EPSILON; 45 and 45.0f not at all).
// A fixed tolerance holds for one size of values only.
#include <algorithm>
#include <cfloat>
#include <cmath>

// Units of FLT_EPSILON the two values may differ by, relative to the scale: the float rounding
// of each (half a unit each), of a unit factor applied to them in double, and of a sum of a few
// steps (lo + n * step) formed from them.
inline constexpr double kSameValueUnits = 4.0;

// True when a and b stand for one value on a range whose ends are of magnitude dScale (the
// larger magnitude of its two ends); the magnitudes of a and b count as well, so that a value
// far outside the range is judged at its own size. Not a number is never the same as anything.
inline bool sameValueAtScale(double a, double b, double dScale)
{
    if (a == b)
        return true;
    const double dMagnitude = std::max({std::fabs(a), std::fabs(b), std::fabs(dScale)});
    return std::fabs(a - b) <= kSameValueUnits * FLT_EPSILON * dMagnitude;
}

// The scale of the range [lo, hi] for sameValueAtScale: the larger magnitude of its ends.
inline double rangeScale(double lo, double hi)
{
    return std::max(std::fabs(lo), std::fabs(hi));
}
