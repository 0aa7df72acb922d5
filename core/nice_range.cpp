#include "core/nice_range.h"

#include "core/same_value_at_scale.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>

namespace {

// Beyond this magnitude a range is taken as unset (the sentinels are 99999 and -99999).
constexpr double kUnsetLimit = 90000.0;
// The axes of the main plot (both plot kinds, each quantity), the small plots of the open
// dialogs and windows (two axes each, rounded at every paint) and the steps back of Rollback
// all round ranges: the cache holds far more than these at once, so that an axis coming back
// still finds the steps it was rounded to.
constexpr std::size_t kCacheSize = 64;
constexpr int kDefaultTicks = 10;
// Tick counts the search tries: from 0 up, and for a range that starts below 0 one fewer.
constexpr int kFewestTicks = 5;
constexpr int kMostTicks = 15;

// 1, 2 and 5 times every power of ten from 1e-12 to 1e22: 35 decades, 105 entries.
constexpr int kFirstExponent = -12;
constexpr int kLastExponent = 22;
using StepTable = std::array<double, 3 * (kLastExponent - kFirstExponent + 1)>;

const StepTable& stepTable()
{
    // Parsed from decimal text so that every entry is the correctly rounded double of its
    // decimal value (pow(10, k) is not exact for negative k).
    static const StepTable table = [] {
        StepTable t{};
        std::size_t k = 0;
        for (int e = kFirstExponent; e <= kLastExponent; ++e) {
            for (const char* szMantissa : {"1", "2", "5"}) {
                const std::string text = std::string(szMantissa) + "e" + std::to_string(e);
                std::from_chars(text.data(), text.data() + text.size(), t[k++]);
            }
        }
        return t;
    }();
    return table;
}

struct CachedRange {
    double lo;
    double hi;
    double step;
    int count;
};

std::mutex& cacheMutex()
{
    static std::mutex m;
    return m;
}

// Most recently rounded or asked for first. Guarded although its users run on the interface
// thread: the plot painters are also used to draw report images.
std::deque<CachedRange>& rangeCache()
{
    static std::deque<CachedRange> cache;
    return cache;
}

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= DBL_EPSILON;
}

// Whether a cached range is [lo, hi]: both ends the same value at the scale of the range.
bool isCachedRange(const CachedRange& entry, double lo, double hi)
{
    const double dScale = rangeScale(lo, hi);
    return sameValueAtScale(entry.lo, lo, dScale) && sameValueAtScale(entry.hi, hi, dScale);
}

void rememberRange(double lo, double hi, double step)
{
    // newHi - newLo is a whole number of steps; rounding (not truncating) the quotient keeps
    // 7.9999999 from becoming 7 ticks on an axis of 8 steps ([0.001, 0.009] by 0.001).
    const int nCount = static_cast<int>(std::lround((hi - lo) / step));
    std::lock_guard lock(cacheMutex());
    auto& cache = rangeCache();
    const auto it = std::find_if(cache.begin(), cache.end(),
                                 [&](const CachedRange& entry) { return isCachedRange(entry, lo, hi); });
    if (it != cache.end())
        cache.erase(it);
    while (cache.size() >= kCacheSize)
        cache.pop_back();
    cache.push_front({lo, hi, step, nCount});
}

// The count remembered for [lo, hi]; the entry becomes the most recent, so that the ranges on
// show stay while others come and go.
bool cachedCount(double lo, double hi, int& nCount)
{
    std::lock_guard lock(cacheMutex());
    auto& cache = rangeCache();
    const auto it = std::find_if(cache.begin(), cache.end(),
                                 [&](const CachedRange& entry) { return isCachedRange(entry, lo, hi); });
    if (it == cache.end())
        return false;
    const CachedRange entry = *it;
    cache.erase(it);
    cache.push_front(entry);
    nCount = entry.count;
    return true;
}

// The table step nearest dValue (of the two around it): a step recovered from a range's width
// divided by a count lies a few units of a float's last place off its table entry, on either
// side.
double nearestTableStep(double dValue)
{
    const StepTable& table = stepTable();
    const auto it = std::lower_bound(table.begin(), table.end(), dValue);
    if (it == table.end())
        return table.back();
    if (it == table.begin())
        return *it;
    const double dBelow = *(it - 1);
    return dValue - dBelow < *it - dValue ? dBelow : *it;
}

// The first count of nFirst..nLast whose nice step divides [lo, hi] whole: lo plus that many
// steps is hi, and, in the first pass, lo is a multiple of the step, as every range rounded
// here starts (so that [0.1, 1.1] has ten steps of 0.1, not five of 0.2 from 0.1). The second
// pass takes a range typed by hand that starts elsewhere ([0.25, 1.25] in five of 0.2). 0 when
// no count fits.
int fittingCount(double lo, double hi, int nFirst, int nLast)
{
    const double dScale = rangeScale(lo, hi);
    for (const bool bFromMultiple : {true, false}) {
        for (int n = nFirst; n <= nLast; ++n) {
            const double step = nearestTableStep((hi - lo) / n);
            if (!sameValueAtScale(lo + n * step, hi, dScale))
                continue;
            if (bFromMultiple && !sameValueAtScale(std::nearbyint(lo / step) * step, lo, dScale))
                continue;
            return n;
        }
    }
    return 0;
}

// The count roundRange chose for [lo, hi] when it rounded that range, as far as the range tells.
// First the range rounded again as data of its own width: the fitted axes round the union of
// curve ranges that were rounded already, and a range of the rounding's own steps comes back from
// that with its count. Else a table step s for which lo is a multiple of s, hi is lo + n s, and
// data exist that roundRange (margin 1.05) widens to exactly [lo, hi] with step s: such data start
// in [lo, lo + s) (the rounding down of the lower end) and end in (hi - s, hi] (the shrinking of
// the upper end, or its reach up to the data), and their width w is one whose step is s: w 1.05 / d
// lies above the table step before s and not above s (d = 9 below zero, else 10), while the steps
// before the reach up span less than 2 w (else the rounding tries again; that second try never
// takes place, a first step being at most a quarter of the width). Where several steps are
// possible, the one that more data widths give, on a logarithmic scale. 0 when no step gives the
// range.
int roundedCount(double lo, double hi)
{
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
        return 0;
    const double dScale = rangeScale(lo, hi);
    const double d = lo < 0.0 ? 9.0 : 10.0;
    const double dWidth = hi - lo;
    const StepTable& table = stepTable();
    const double dOwnStep = CNiceRange::niceStep(lo, hi, 1.05);
    const double dOwnCount = std::nearbyint(dWidth / dOwnStep);
    if (dOwnCount >= 1.0 && dOwnCount <= 11.0 && sameValueAtScale(lo + dOwnCount * dOwnStep, hi, dScale) &&
        sameValueAtScale(std::nearbyint(lo / dOwnStep) * dOwnStep, lo, dScale))
        return static_cast<int>(dOwnCount);
    int nBest = 0;
    double dBestMeasure = 0.0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const double s = table[k];
        const double dCount = std::nearbyint(dWidth / s);
        // The reach up to the data adds at most one step to ten.
        if (dCount < 1.0 || dCount > 11.0)
            continue;
        const int n = static_cast<int>(dCount);
        if (!sameValueAtScale(lo + n * s, hi, dScale) || !sameValueAtScale(std::nearbyint(lo / s) * s, lo, dScale))
            continue;
        const double dPrevious = k > 0 ? table[k - 1] : 0.0;
        const double dWidest = std::min(dWidth, s * d / 1.05);
        const double dNarrowest =
            std::max({dWidth - 2.0 * s, dPrevious * d / 1.05, std::min(n, 10) * s / 2.0, 0.0});
        if (!(dWidest > dNarrowest))
            continue;
        // Widths from 0 (data of one value) count as one decade.
        const double dMeasure = dNarrowest > 0.0 ? std::log(dWidest / dNarrowest) : std::log(10.0);
        if (dMeasure > dBestMeasure) {
            dBestMeasure = dMeasure;
            nBest = n;
        }
    }
    return nBest;
}

// A share of a step below which an end's distance to a multiple of the step is float noise at
// most: the float rounding of the end counts only where it is far below the step (an end of
// 1000.0001 on a step of 1e-4 lies within a float's rounding of several multiples).
constexpr double kOnStepShare = 1e-3;
// Units of FLT_EPSILON, relative to the end, that an end may lie off its step: half a unit for
// the float of a decimal, a unit of single-precision arithmetic (the rounded-up maximum of a
// fit), and the double rounding of a unit factor.
constexpr double kOnStepFloatUnits = 2.0;

// Whether dValue is dOnStep (a multiple of dStep), or lies within the rounding of its float:
// an end of a range the document holds as floats, perhaps in another unit (-0.4f is
// -0.4000000060, -0.4f in cm/sec² -40.0000006), is the decimal it stands for.
bool liesOnStep(double dValue, double dOnStep, double dStep)
{
    if (dValue == dOnStep)
        return true;
    const double dDistance = std::fabs(dValue - dOnStep);
    const double dMagnitude = std::max(std::fabs(dValue), std::fabs(dOnStep));
    return dDistance <= kOnStepShare * dStep && dDistance <= kOnStepFloatUnits * FLT_EPSILON * dMagnitude;
}

// floorToStep, where an end that lies on a step within the rounding of its float is on it
// ([-0.4000000060, ...] by 0.2 starts at -0.4, not at -0.6).
double floorToStepOf(double dStep, double dValue)
{
    const double dNearest = std::nearbyint(dValue / dStep) * dStep;
    if (std::isfinite(dNearest) && liesOnStep(dValue, dNearest, dStep))
        return dNearest;
    return CNiceRange::floorToStep(dStep, dValue);
}

// Whether the rounded range [newLo, newHi] is at least twice as wide as the data [lo, hi],
// widths that differ by the rounding of the ends' floats counted as equal ([0.48, 0.5] for
// [0.49, 0.5] is twice its width, whichever way the subtractions round).
bool atLeastTwiceAsWide(double newLo, double newHi, double lo, double hi, double dStep)
{
    const double dExcess = (newHi - newLo) - 2.0 * (hi - lo);
    if (dExcess >= 0.0)
        return true;
    const double dMagnitude = std::max({std::fabs(newLo), std::fabs(newHi), std::fabs(lo), std::fabs(hi)});
    return -dExcess <= kOnStepShare * dStep && -dExcess <= kOnStepFloatUnits * FLT_EPSILON * dMagnitude;
}

// Whether an upper end dEnd holds hi: it does where it lies above, or where hi is the end
// within the rounding of hi's float (60.0000024 is held by 60).
bool holdsTop(double dEnd, double hi, double dStep)
{
    return dEnd >= hi || liesOnStep(hi, dEnd, dStep);
}

// Ten steps from the lower end rounded down can end below hi: [48.93, 142.72] by 10 from 40
// ends at 140. The upper end then takes the steps it lacks, so that an axis rounded from a data
// range always holds it; an end that already holds hi stays as it is. False where no multiple
// of the step above newLo can be told from it (a step below the resolution of the ends).
bool reachUpTo(double hi, double newLo, double step, double& newHi)
{
    if (holdsTop(newHi, hi, step))
        return true;
    newHi = newLo + std::ceil((hi - newLo) / step) * step;
    // One step fewer where that holds hi to its float's rounding.
    if (holdsTop(newHi - step, hi, step) && newHi - step > newLo)
        newHi -= step;
    if (!holdsTop(newHi, hi, step))
        newHi += step;
    return holdsTop(newHi, hi, step);
}

} // namespace

double CNiceRange::tableStepAtLeast(double dValue)
{
    const StepTable& table = stepTable();
    auto it = std::lower_bound(table.begin(), table.end(), dValue);
    if (it != table.begin() && nearlyEqual(*(it - 1), dValue))
        --it;
    if (it == table.end())
        return table.back();
    return *it;
}

double CNiceRange::niceStep(double lo, double hi, double dMargin)
{
    const double d = lo < 0.0 ? 9.0 : 10.0;
    return tableStepAtLeast((hi - lo) * dMargin / d);
}

double CNiceRange::floorToStep(double dStep, double dValue)
{
    if (!(dStep > 0.0) || !std::isfinite(dStep))
        return dValue;
    // Truncated in double, not through a 32-bit integer: a tiny step (1e-12 for a zero-width
    // range) gives quotients far beyond the range of int.
    const double n = std::trunc(dValue / dStep);
    const double dResult = n * dStep;
    return dResult > dValue ? (n - 1.0) * dStep : dResult;
}

void CNiceRange::roundRange(double& lo, double& hi, double dMargin, Remember eRemember)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    if (std::fabs(lo) > kUnsetLimit || std::fabs(hi) > kUnsetLimit)
        return;
    // An empty or inverted range (a fixed minimum above the maximum) has no width to round:
    // its step would be the table's smallest and the shrinking below would take (lo - hi) /
    // 1e-12 turns.
    if (!(lo < hi))
        return;

    // An end that lies on a step within the rounding of its float is on that step, for the
    // lower end and for the shrinking of the upper one alike: a range the document holds as
    // floats rounds to the steps its decimals give.
    double step = niceStep(lo, hi, dMargin);
    double newLo = floorToStepOf(step, lo);
    double newHi = newLo + 10.0 * step;
    // The second condition stops the shrinking where the step is below the resolution of
    // newHi (a zero-width range far from 0), which would otherwise never end.
    while (holdsTop(newHi - step, hi, step) && newHi - step < newHi && newHi - step > newLo)
        newHi -= step;

    if (atLeastTwiceAsWide(newLo, newHi, lo, hi, step)) {
        step = niceStep(lo, hi, 0.95);
        newLo = floorToStepOf(step, lo);
        newHi = newLo + 10.0 * step;
        if (atLeastTwiceAsWide(newLo, newHi, lo, hi, step))
            return;
    }
    if (!reachUpTo(hi, newLo, step, newHi))
        return;
    lo = newLo;
    hi = newHi;
    if (eRemember == Remember::Yes)
        rememberRange(newLo, newHi, step);
}

void CNiceRange::roundRange(float& lo, float& hi, double dMargin, Remember eRemember)
{
    double dLo = lo;
    double dHi = hi;
    roundRange(dLo, dHi, dMargin, eRemember);
    lo = static_cast<float>(dLo);
    hi = static_cast<float>(dHi);
}

int CNiceRange::tickCount(double lo, double hi)
{
    if (lo >= 99998.95 && hi <= -99998.5)
        return kDefaultTicks;
    int nCached = 0;
    if (cachedCount(lo, hi, nCached))
        return nCached;

    // A range that was rounded here, however it comes back (the zoom history, a project, a plot
    // template, another quantity's remembered scale), takes the count its rounding chose.
    if (const int nRounded = roundedCount(lo, hi); nRounded > 0)
        return nRounded;
    // A range typed by hand: the first count that divides it into nice steps whole. Below zero
    // one count fewer, 4 to 14.
    const int nFewer = lo < 0.0 ? 1 : 0;
    const int nFitting = fittingCount(lo, hi, kFewestTicks - nFewer, kMostTicks - nFewer);
    return nFitting > 0 ? nFitting : kDefaultTicks;
}

int CNiceRange::tickCount(float lo, float hi)
{
    return tickCount(static_cast<double>(lo), static_cast<double>(hi));
}

void CNiceRange::clearCache()
{
    std::lock_guard lock(cacheMutex());
    rangeCache().clear();
}
