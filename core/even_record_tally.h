#pragma once
// Whether an even record explains a column of times: is there a start t0 and a step dt such that
// every time i lies within what its rounding allows of t0 + i × dt? A file that writes its times
// to three decimals at 256 Hz shows steps of 0.004 s and 0.003 s, yet it is what an even record
// of 1/256 s gives when its times are rounded to three decimals; a record held in single
// precision shows steps that differ in their last bits, yet it is what an even record gives when
// rounded to single precision. One question for both: the readers of a time column ask it with
// the rounding of the decimals each line writes, the project writer with the rounding to single
// precision.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A number as a text writes it: nMantissa × 10^nExponent, the exponent that of its last written
// digit ("1.512" is 1512 × 10^-3, "1.5" 15 × 10^-1, "4.00000E-03" 400000 × 10^-8, "600" 600 ×
// 10^0).
struct WrittenDecimal {
    long long nMantissa = 0;
    int nExponent = 0;
};

// The decimal of a number's text as the readers take it (blanks, an optional sign, digits with an
// optional point, an optional exponent; what follows is not read); nullopt for a text that does
// not start so, for more than 17 significant digits (trailing zeros count: they are written
// digits) and for an exponent beyond ±400.
[[nodiscard]] std::optional<WrittenDecimal> writtenDecimalOf(std::string_view text);

// The even record that explains the times, when one does.
struct EvenRecord {
    bool bExplained = false;
    // t0: the first time as the times give it (the first written decimal, the first float) when
    // an even record can start there, else the start nearest to it that can.
    double dStart = 0.0;
    // dt: the middle of the steps an even record from dStart can have.
    double dStep = 0.0;
    // The steps any even record that explains the times can have, whatever its start.
    double dStepLow = 0.0;
    double dStepHigh = 0.0;
};

// Gathers the times one at a time, in order, each as the interval of reals its rounding allows,
// and finds whether one straight line t0 + i × dt passes through every interval (i counted from
// 0): the even record.
//
// The method. The line passes through all intervals [lo_i, hi_i] exactly when, for every pair
// j < i, (lo_i - hi_j) / (i - j) <= dt <= (hi_i - lo_j) / (i - j) (for one dt, a t0 exists when
// no lo_i - i × dt exceeds an hi_j - j × dt; one dt exists when no lower bound of the pairs
// exceeds an upper one). So the steps that explain the times are [dtLow, dtHigh]: dtLow the
// largest slope from a point (j, hi_j) to a later (i, lo_i), dtHigh the smallest from a (j, lo_j)
// to a later (i, hi_i). For each new i the largest slope into (i, lo_i) is that of the tangent
// from it to the lower convex hull of the points (j, hi_j) before it, found by bisection on the
// hull; the smallest slope into (i, hi_i) that of the tangent to the upper hull of the points
// (j, lo_j). The hulls grow as the points come, in order of i, each point pushed once and popped
// at most once: O(n log h) for n times and hulls of h points, O(h) memory. The starts t0 that
// explain the times are bounded the same way (where each tangent line meets i = 0), so the start
// kept is the first time where it can be.
//
// Exact: the interval ends are integers in a common unit (base^exponent: 10 for written decimals,
// 2 for floats), the hull and the bounds are compared with 128-bit integer products, and no
// rounding of the arithmetic decides whether a time is explained. Ends beyond 2^60 units, a finer
// unit that would take a value past it, more than 2^31 times or a time that cannot be told as an
// interval: no even record is claimed (the caller then measures the step's variation).
class CEvenRecordTally {
public:
    // nBase 10 (written decimals) or 2 (floats); the unit of every interval added.
    explicit CEvenRecordTally(int nBase = 10);

    // The next time lies in [nLow, nHigh] × base^nExponent (nLow <= nHigh, magnitudes below 2^60).
    void add(long long nLow, long long nHigh, int nExponent);
    // A written decimal (base 10): the reals it rounds from, within half a unit of its last digit
    // at either side (a value on the midpoint may have been written either way).
    void addWritten(const WrittenDecimal& time);
    // The same taken to the finer unit 10^nUnitExponent when its own last digit is coarser (a
    // line that writes "0" among lines that write "0.01", "0.02": trailing zeros left out): the
    // reals within half that unit of it.
    void addWritten(const WrittenDecimal& time, int nUnitExponent);
    // A written time read as a decimal, or nullopt for one that could not be (addUnknown).
    void addWritten(const std::optional<WrittenDecimal>& time);
    // A single-precision time (base 2): the reals that round to it, both midpoints included; 0 as
    // exactly 0. A time that is not finite or below the normal floats: addUnknown.
    void addFloat(float fTime);
    // A time that cannot be told as an interval: no even record is claimed.
    void addUnknown();

    // The times added.
    [[nodiscard]] long long count() const { return nCount; }
    // The even record that explains every time added (at least two, and a step above 0), else
    // bExplained false.
    [[nodiscard]] EvenRecord fit() const;

private:
    __extension__ typedef __int128 Wide;
    struct Point {
        long long nX = 0;
        long long nY = 0;
    };
    // A rational number nNum / nDen, nDen > 0.
    struct Ratio {
        Wide nNum = 0;
        Wide nDen = 1;
    };

    static Wide orientation(const Point& a, const Point& b, long long nX, long long nY);
    static bool isLess(const Ratio& a, const Ratio& b);
    void giveUp();
    bool rescaleTo(int nExponent);
    [[nodiscard]] long double realOf(long double dUnits) const;

    int nBase = 10;
    long long nCount = 0;
    bool bGivenUp = false;
    // Every interval end so far is a multiple of base^nUnitExponent.
    int nUnitExponent = 0;
    // The largest magnitude of an interval end so far, in units.
    long long nLargest = 0;
    // Lower hull of the points (i, hi_i), upper hull of the points (i, lo_i), in order of i.
    std::vector<Point> lowerOfHigh;
    std::vector<Point> upperOfLow;
    // The steps and starts the times allow: [stepLow, stepHigh], [startLow, startHigh].
    Ratio stepLow;
    Ratio stepHigh;
    Ratio startLow;
    Ratio startHigh;
    // The middle of the first interval, twice: the start wanted.
    Wide nFirstTwice = 0;
};

// The even record that explains nCount single-precision times within their rounding to single
// precision (CEvenRecordTally::addFloat each): times even but for that rounding.
[[nodiscard]] EvenRecord evenRecordOfFloats(const float* pTimes, std::size_t nCount);
