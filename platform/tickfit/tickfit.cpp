#include "platform/tickfit/tickfit.h"

#include "platform/tickfit/nice_label.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The program's minimum of an axis without data (CurveBounds, the document's unset ranges).
constexpr double kNoDataMinimum = 99999.0;
constexpr double kDefaultLo = 0.0;
constexpr double kDefaultHi = 1.0;

// Beyond this a nice tick above the largest value would no longer be a finite double
// (2e308 is not).
constexpr double kLargestEnd = 1e300;
constexpr int kSmallestExponent = -300;
constexpr int kLargestExponent = 300;
constexpr int kMantissas[] = {1, 2, 5};

// |first| and |last| stay within 2^30 so that last - first, the callers' interval count, is an
// int as well.
constexpr double kTickLimit = 1073741824.0;

constexpr int kMaxDecimals = 17;
// Labels printed to choose the decimals: the digits a tick of a 1-2-5 step needs repeat every
// ten ticks, so the first ones and the last one decide as well as all of them.
constexpr long long kCheckedTicks = 256;
// A label is exact when it reads back within this part of a step of its tick.
constexpr double kExactPart = 1e-6;

// m * 10^e with a single rounding while the power is exact (|e| <= 22).
double niceStep(int nMantissa, int nExponent)
{
    return nExponent >= 0 ? nMantissa * niceFactor(-nExponent) : nMantissa / niceFactor(nExponent);
}

// A quotient within rounding noise of a whole number is that number, so that a range end on a
// tick (0.3 for the step 0.1) gets no extra tick beyond it.
double snapToWhole(double dQuotient)
{
    const double dWhole = std::nearbyint(dQuotient);
    const double dNoise = 1e-9 + 2.0 * DBL_EPSILON * std::fabs(dQuotient);
    return std::fabs(dQuotient - dWhole) <= dNoise ? dWhole : dQuotient;
}

struct Range {
    double dLo;
    double dHi;
};

// The range NiceScale works on: the default for no data or unusable ends, ends clamped to
// +-kLargestEnd, and a single value widened to reach zero.
Range usableRange(double dMin, double dMax)
{
    if (!std::isfinite(dMin) || !std::isfinite(dMax) || dMin == kNoDataMinimum || dMin > dMax)
        return {kDefaultLo, kDefaultHi};
    Range r{std::clamp(dMin, -kLargestEnd, kLargestEnd), std::clamp(dMax, -kLargestEnd, kLargestEnd)};
    if (r.dLo == r.dHi) {
        if (r.dLo > 0.0)
            r.dLo = 0.0;
        else if (r.dHi < 0.0)
            r.dHi = 0.0;
        else
            return {kDefaultLo, kDefaultHi};
    }
    return r;
}

struct Ticks {
    double dFirst = 0.0;
    double dLast = 1.0;
    double dStep = 1.0;
    double count() const { return dLast - dFirst + 1.0; }
    bool fitsInt() const { return std::fabs(dFirst) <= kTickLimit && std::fabs(dLast) <= kTickLimit; }
};

Ticks ticksOf(const Range& r, double dStep)
{
    Ticks t;
    t.dStep = dStep;
    t.dFirst = std::floor(snapToWhole(r.dLo / dStep));
    t.dLast = std::ceil(snapToWhole(r.dHi / dStep));
    if (t.dLast <= t.dFirst)
        t.dLast = t.dFirst + 1.0;
    return t;
}

// Walks the 1-2-5 steps upward from the smallest that could give at most nMaxTicks ticks. Once a
// step exceeds both ends in magnitude, larger steps give the same first and last.
Ticks chooseTicks(const Range& r, int nMinTicks, int nMaxTicks)
{
    const double dSpan = r.dHi - r.dLo;
    const double dMagnitude = std::max(std::fabs(r.dLo), std::fabs(r.dHi));
    const double dFinestUseful = dSpan / (nMaxTicks - 1);
    const int nStart =
        std::clamp(static_cast<int>(std::floor(std::log10(dFinestUseful))) - 1, kSmallestExponent, kLargestExponent);
    Ticks withinMax;
    Ticks fewest;
    bool bWithinMax = false;
    bool bFewest = false;
    for (int nExponent = nStart; nExponent <= kLargestExponent; ++nExponent) {
        for (int nMantissa : kMantissas) {
            const Ticks t = ticksOf(r, niceStep(nMantissa, nExponent));
            if (t.fitsInt()) {
                if (t.count() >= nMinTicks && t.count() <= nMaxTicks)
                    return t;
                if (!bWithinMax && t.count() <= nMaxTicks) {
                    withinMax = t;
                    bWithinMax = true;
                }
                if (!bFewest || t.count() < fewest.count()) {
                    fewest = t;
                    bFewest = true;
                }
            }
            if (t.dStep > dMagnitude)
                return bWithinMax ? withinMax : fewest;
        }
    }
    return bWithinMax ? withinMax : fewest;
}

struct LabelCheck {
    bool bExact = true;
    bool bDistinct = true;
    int nWidth = 0;
};

LabelCheck checkLabels(int nFirst, int nLast, double dStep, int nExponent, int nDecimals)
{
    LabelCheck check;
    const double dFactor = niceFactor(nExponent);
    const double dAllowed = kExactPart * dStep * dFactor;
    const long long nLastChecked = std::min<long long>(nLast, nFirst + kCheckedTicks - 1);
    std::string strPrevious;
    auto visit = [&](long long k, bool bNeighbour) {
        const double dValue = static_cast<double>(k) * dStep;
        const std::string strLabel = niceLabel(dValue, nExponent, nDecimals);
        double dRead = 0.0;
        std::from_chars(strLabel.data(), strLabel.data() + strLabel.size(), dRead, std::chars_format::fixed);
        const double dPrinted = nExponent == 0 ? dValue : dValue * dFactor;
        if (!(std::fabs(dRead - dPrinted) <= dAllowed))
            check.bExact = false;
        if (bNeighbour && strLabel == strPrevious)
            check.bDistinct = false;
        check.nWidth = std::max(check.nWidth, static_cast<int>(strLabel.size()));
        strPrevious = strLabel;
    };
    for (long long k = nFirst; k <= nLastChecked; ++k)
        visit(k, k > nFirst);
    if (nLastChecked < nLast)
        visit(nLast, false);
    return check;
}

// floor(log10(dMagnitude)) for a positive finite magnitude, corrected where log10 rounds
// across a power of ten. A leading number within rounding of 1 or 10 keeps the exponent that
// log10 gave, as the factor itself is rounded beyond 10^22.
int decimalExponent(double dMagnitude)
{
    constexpr double kRounding = 1e-12;
    int nExponent = static_cast<int>(std::floor(std::log10(dMagnitude)));
    const double dLeading = dMagnitude * niceFactor(nExponent);
    if (dLeading >= 10.0 * (1.0 + kRounding))
        ++nExponent;
    else if (dLeading < 1.0 - kRounding)
        --nExponent;
    return nExponent;
}

} // namespace

extern "C" void NiceScale(const double* min, const double* max, const int* minTicks, const int* maxTicks, int* first,
                          int* last, double* step)
{
    if (!min || !max || !minTicks || !maxTicks || !first || !last || !step)
        return;
    const int nMinTicks = std::max(2, *minTicks);
    const int nMaxTicks = std::max(nMinTicks, *maxTicks);
    const Ticks t = chooseTicks(usableRange(*min, *max), nMinTicks, nMaxTicks);
    *first = static_cast<int>(t.dFirst);
    *last = static_cast<int>(t.dLast);
    *step = t.dStep;
}

extern "C" void NiceFormat(const int* first, const int* last, const double* step, int* exponent, int* width,
                           int* decimals, int* notation)
{
    if (!first || !last || !step || !exponent || !width || !decimals || !notation)
        return;
    const int nFirst = *first;
    const int nLast = *last;
    const double dStep = *step;
    const double dLargest = std::max(std::fabs(nFirst * dStep), std::fabs(nLast * dStep));
    *exponent = 0;
    *width = 1;
    *decimals = 0;
    *notation = 0;
    if (!(dStep > 0.0) || !std::isfinite(dLargest) || nLast < nFirst)
        return;
    if (dLargest >= 1e5 || (dLargest > 0.0 && dLargest < 1e-3))
        *exponent = decimalExponent(dLargest);
    *notation = *exponent != 0 ? 1 : 0;
    int nDistinctDecimals = -1;
    for (int nDecimals = 0; nDecimals <= kMaxDecimals; ++nDecimals) {
        const LabelCheck check = checkLabels(nFirst, nLast, dStep, *exponent, nDecimals);
        if (check.bExact && check.bDistinct) {
            *decimals = nDecimals;
            *width = check.nWidth;
            return;
        }
        if (check.bDistinct && nDistinctDecimals < 0)
            nDistinctDecimals = nDecimals;
    }
    *decimals = nDistinctDecimals >= 0 ? nDistinctDecimals : kMaxDecimals;
    *width = checkLabels(nFirst, nLast, dStep, *exponent, *decimals).nWidth;
}
