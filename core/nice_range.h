#pragma once
// Axis ranges rounded to multiples of a "nice" step (1, 2 or 5 times a power of ten from 1e-12
// to 5e22) and the number of ticks for such an axis. The ranges that roundRange widens for axes
// are remembered in a small process-wide cache (the most recently rounded or asked for first),
// so that the tick count asked for later for that range is the number of steps chosen when
// rounding it; a range that has left the cache, or comes from a project or a plot template,
// is divided afresh into the fewest nice steps that divide it whole, which for a range rounded
// here is the count the rounding chose. Two ends are the same when they are the same value at
// the scale of the range (sameValueAtScale): the float a document holds for a rounded end is
// its range.
//
// The unset range of the document (lo 99999, hi -99999) passes roundRange unchanged and gets
// 10 ticks.

class CNiceRange {
public:
    virtual ~CNiceRange() = default;

    // Whether roundRange remembers the range it rounds: the per-curve ranges of records are no
    // axis of their own (the fitting of the axes rounds what it makes of them again) and are
    // many; remembered, they pushed the axes' roundings out of the cache.
    enum class Remember { Yes, No };

    // Widens [lo, hi] in place to multiples of a nice step with the given margin (callers pass
    // 1.05 for record ranges and automatic scaling). The result always holds [lo, hi]: where
    // ten steps from the rounded-down lower end end below hi, the upper end takes the steps it
    // lacks ([48.93, 142.72] gives [40, 150]). An end that lies on a step within the rounding
    // of its float (two units of FLT_EPSILON of its magnitude, and a thousandth of the step at
    // most) is on that step: the ends of a range held as floats, in the base unit or scaled to
    // another (-0.4f, or -0.4f in cm/sec2, -40.0000006), round as the decimals they stand for
    // ([-0.4f, 0.5] gives [-0.4, 0.6], not [-0.6, 0.6]). Leaves both ends untouched when either
    // exceeds 90000 in magnitude or is not finite, when the range is empty or inverted
    // (hi <= lo), and when even the second choice of step would more than double the data
    // range. The float form computes in double precision; its ends, rounded to floats, still
    // hold the float range given, to the rounding of its floats.
    static void roundRange(double& lo, double& hi, double dMargin = 1.05, Remember eRemember = Remember::Yes);
    static void roundRange(float& lo, float& hi, double dMargin = 1.05, Remember eRemember = Remember::Yes);

    // The number of tick intervals for the axis [lo, hi]: the cached step count when the range
    // was rounded recently, else the first n of 5..15 (4..14 when lo < 0) whose nice step
    // divides the range whole, from a multiple of the step where one does, else 10.
    static int tickCount(double lo, double hi);
    static int tickCount(float lo, float hi);

    // The smallest table step not below (hi - lo) * dMargin / d, d = 9 when lo < 0, else 10.
    static double niceStep(double lo, double hi, double dMargin);

    // The largest multiple of dStep that is not above dValue (also for values between -dStep
    // and 0). Precondition dStep > 0; any other step returns dValue unchanged.
    static double floorToStep(double dStep, double dValue);

    // The smallest table step not below dValue; a table entry within DBL_EPSILON of dValue
    // counts as equal. Values above the table give its last entry.
    static double tableStepAtLeast(double dValue);

    // Forgets every remembered range (tests and a fresh start).
    static void clearCache();
};
