#include "core/even_record_tally.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// Interval ends are kept within 2^60 units, so that every product the tally compares (a
// difference of ends, 2^61, times a difference of indices, 2^31, and the bounds of the start,
// below 2^93, times a denominator) stays within the 127 bits of a signed 128-bit integer.
constexpr long long kLargestEnd = 1LL << 60;
constexpr long long kMostTimes = (1LL << 31) - 1;
// Significant digits a written decimal may have: its mantissa times 10, and 5, stay below 2^60.
constexpr int kMostWrittenDigits = 17;
constexpr int kMostWrittenExponent = 400;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// base^nPower when it is at most 2^62, else 0.
long long powerOf(int nBase, int nPower)
{
    long long nResult = 1;
    for (int k = 0; k < nPower; ++k) {
        if (nResult > (1LL << 62) / nBase)
            return 0;
        nResult *= nBase;
    }
    return nResult;
}

} // namespace

std::optional<WrittenDecimal> writtenDecimalOf(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    long long nMantissa = 0;
    int nSignificant = 0;
    int nFraction = 0;
    bool bDigits = false;
    bool bPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !bPoint) {
            bPoint = true;
            continue;
        }
        if (!isDigit(c))
            break;
        bDigits = true;
        // Leading zeros are no digits of the value; every digit after the first other one is.
        if (nSignificant > 0 || c != '0') {
            if (++nSignificant > kMostWrittenDigits)
                return std::nullopt;
        }
        nMantissa = nMantissa * 10 + (c - '0');
        if (bPoint)
            ++nFraction;
    }
    if (!bDigits)
        return std::nullopt;
    int nExponent = 0;
    // An exponent counts only with a digit in it ("1.5e" is 1.5, as "%f" reads it).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool bExponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            bExponentNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j) {
                nExponent = nExponent * 10 + (text[j] - '0');
                if (nExponent > kMostWrittenExponent)
                    return std::nullopt;
            }
            if (bExponentNegative)
                nExponent = -nExponent;
        }
    }
    return WrittenDecimal{bNegative ? -nMantissa : nMantissa, nExponent - nFraction};
}

CEvenRecordTally::CEvenRecordTally(int nBase) : nBase(nBase == 2 ? 2 : 10) {}

CEvenRecordTally::Wide CEvenRecordTally::orientation(const Point& a, const Point& b, long long nX, long long nY)
{
    return static_cast<Wide>(b.nX - a.nX) * static_cast<Wide>(nY - a.nY) -
           static_cast<Wide>(b.nY - a.nY) * static_cast<Wide>(nX - a.nX);
}

bool CEvenRecordTally::isLess(const Ratio& a, const Ratio& b)
{
    return a.nNum * b.nDen < b.nNum * a.nDen;
}

void CEvenRecordTally::giveUp()
{
    bGivenUp = true;
    lowerOfHigh = {};
    upperOfLow = {};
}

// Takes every end kept so far to the finer unit base^nExponent; false when one would leave the
// range the products are exact in.
bool CEvenRecordTally::rescaleTo(int nExponent)
{
    const long long nFactor = powerOf(nBase, nUnitExponent - nExponent);
    if (nLargest != 0 && (nFactor == 0 || nLargest > kLargestEnd / nFactor))
        return false;
    nUnitExponent = nExponent;
    if (nLargest == 0)
        return true;
    nLargest *= nFactor;
    for (Point& point : lowerOfHigh)
        point.nY *= nFactor;
    for (Point& point : upperOfLow)
        point.nY *= nFactor;
    for (Ratio* pRatio : {&stepLow, &stepHigh, &startLow, &startHigh})
        pRatio->nNum *= nFactor;
    nFirstTwice *= nFactor;
    return true;
}

void CEvenRecordTally::add(long long nLow, long long nHigh, int nExponent)
{
    const long long i = nCount++;
    if (bGivenUp)
        return;
    if (i >= kMostTimes || nLow > nHigh || std::llabs(nLow) > kLargestEnd || std::llabs(nHigh) > kLargestEnd) {
        giveUp();
        return;
    }
    if (i == 0)
        nUnitExponent = nExponent;
    else if (nExponent < nUnitExponent && !rescaleTo(nExponent)) {
        giveUp();
        return;
    }
    if (nExponent > nUnitExponent && (nLow != 0 || nHigh != 0)) {
        const long long nFactor = powerOf(nBase, nExponent - nUnitExponent);
        const long long nEnd = std::max(std::llabs(nLow), std::llabs(nHigh));
        if (nFactor == 0 || nEnd > kLargestEnd / nFactor) {
            giveUp();
            return;
        }
        nLow *= nFactor;
        nHigh *= nFactor;
    }
    nLargest = std::max({nLargest, std::llabs(nLow), std::llabs(nHigh)});

    if (i == 0) {
        startLow = {nLow, 1};
        startHigh = {nHigh, 1};
        nFirstTwice = static_cast<Wide>(nLow) + nHigh;
    } else {
        // The largest slope from a point (j, hi_j) into (i, lo_i): the tangent from it to the
        // lower hull, the first vertex whose next edge does not pass below it.
        std::size_t nLeft = 0;
        std::size_t nRight = lowerOfHigh.size() - 1;
        while (nLeft < nRight) {
            const std::size_t nMiddle = nLeft + (nRight - nLeft) / 2;
            if (orientation(lowerOfHigh[nMiddle], lowerOfHigh[nMiddle + 1], i, nLow) > 0)
                nLeft = nMiddle + 1;
            else
                nRight = nMiddle;
        }
        const Point& below = lowerOfHigh[nLeft];
        const Ratio slopeUp{static_cast<Wide>(nLow) - below.nY, i - below.nX};
        // The smallest slope from a point (j, lo_j) into (i, hi_i): the tangent to the upper hull.
        nLeft = 0;
        nRight = upperOfLow.size() - 1;
        while (nLeft < nRight) {
            const std::size_t nMiddle = nLeft + (nRight - nLeft) / 2;
            if (orientation(upperOfLow[nMiddle], upperOfLow[nMiddle + 1], i, nHigh) < 0)
                nLeft = nMiddle + 1;
            else
                nRight = nMiddle;
        }
        const Point& above = upperOfLow[nLeft];
        const Ratio slopeDown{static_cast<Wide>(nHigh) - above.nY, i - above.nX};
        if (i == 1 || isLess(stepLow, slopeUp))
            stepLow = slopeUp;
        if (i == 1 || isLess(slopeDown, stepHigh))
            stepHigh = slopeDown;
        // Where those lines meet i = 0: the largest start from the steepest line below, the
        // smallest from the flattest above.
        const Ratio startBelow{static_cast<Wide>(nLow) * slopeUp.nDen - static_cast<Wide>(i) * slopeUp.nNum,
                               slopeUp.nDen};
        const Ratio startAbove{static_cast<Wide>(nHigh) * slopeDown.nDen - static_cast<Wide>(i) * slopeDown.nNum,
                               slopeDown.nDen};
        if (isLess(startBelow, startHigh))
            startHigh = startBelow;
        if (isLess(startLow, startAbove))
            startLow = startAbove;
        if (isLess(stepHigh, stepLow)) {
            giveUp();
            return;
        }
    }
    while (lowerOfHigh.size() >= 2 &&
           orientation(lowerOfHigh[lowerOfHigh.size() - 2], lowerOfHigh.back(), i, nHigh) <= 0)
        lowerOfHigh.pop_back();
    lowerOfHigh.push_back({i, nHigh});
    while (upperOfLow.size() >= 2 &&
           orientation(upperOfLow[upperOfLow.size() - 2], upperOfLow.back(), i, nLow) >= 0)
        upperOfLow.pop_back();
    upperOfLow.push_back({i, nLow});
}

void CEvenRecordTally::addWritten(const WrittenDecimal& time)
{
    addWritten(time, time.nExponent);
}

void CEvenRecordTally::addWritten(const WrittenDecimal& time, int nUnitExponent)
{
    // The digits the time has at the unit 10^nUnitExponent, when that is finer than its own.
    const int nShift = time.nExponent - std::min(nUnitExponent, time.nExponent);
    const long long nFactor = powerOf(10, nShift);
    // Half a unit on either side, in units a tenth of it.
    constexpr long long kMostMantissa = 99999999999999999; // seventeen digits
    if (nFactor == 0 || std::llabs(time.nMantissa) > kMostMantissa / nFactor) {
        addUnknown();
        return;
    }
    const long long nMantissa = time.nMantissa * nFactor;
    add(nMantissa * 10 - 5, nMantissa * 10 + 5, time.nExponent - nShift - 1);
}

void CEvenRecordTally::addWritten(const std::optional<WrittenDecimal>& time)
{
    if (time)
        addWritten(*time);
    else
        addUnknown();
}

void CEvenRecordTally::addFloat(float fTime)
{
    if (fTime == 0.0f) {
        add(0, 0, nCount == 0 ? 0 : nUnitExponent);
        return;
    }
    if (!std::isfinite(fTime) || std::fabs(fTime) < FLT_MIN) {
        addUnknown();
        return;
    }
    // |fTime| = nMantissa × 2^(nExponent - 24), nMantissa of 24 bits; in units of a quarter of
    // its spacing, the reals that round to it reach half a spacing above and below, a quarter
    // below a power of two, where the floats below lie twice as close.
    int nExponent = 0;
    const float fFraction = std::frexp(std::fabs(fTime), &nExponent);
    const auto nMantissa = static_cast<long long>(std::ldexp(fFraction, 24));
    const long long nBelow = nMantissa == (1LL << 23) ? 1 : 2;
    const long long nUnits = nMantissa * 4;
    if (fTime > 0.0f)
        add(nUnits - nBelow, nUnits + 2, nExponent - 26);
    else
        add(-nUnits - 2, -nUnits + nBelow, nExponent - 26);
}

void CEvenRecordTally::addUnknown()
{
    ++nCount;
    giveUp();
}

long double CEvenRecordTally::realOf(long double dUnits) const
{
    if (nBase == 2)
        return std::ldexp(dUnits, nUnitExponent);
    // Powers of ten up to 10^27 are exact in the 64-bit mantissa of a long double.
    long double dPower = 1.0L;
    for (int k = 0; k < std::abs(nUnitExponent); ++k)
        dPower *= 10.0L;
    return nUnitExponent >= 0 ? dUnits * dPower : dUnits / dPower;
}

EvenRecord CEvenRecordTally::fit() const
{
    EvenRecord even;
    if (bGivenUp || nCount < 2 || isLess(stepHigh, stepLow))
        return even;
    // The start: the first time where an even record can start there, else the nearest start
    // that can.
    Ratio start{nFirstTwice, 2};
    if (isLess(start, startLow))
        start = startLow;
    else if (isLess(startHigh, start))
        start = startHigh;
    const long double dStart =
        static_cast<long double>(start.nNum) / static_cast<long double>(start.nDen);
    // The steps from that start: the largest slope from it to a lower end, the smallest to an
    // upper end, found on the hulls (the first point, at i = 0, bounds the start only).
    long double dLow = -HUGE_VALL;
    long double dHigh = HUGE_VALL;
    for (const Point& point : upperOfLow)
        if (point.nX > 0)
            dLow = std::max(dLow, (static_cast<long double>(point.nY) - dStart) / static_cast<long double>(point.nX));
    for (const Point& point : lowerOfHigh)
        if (point.nX > 0)
            dHigh = std::min(dHigh, (static_cast<long double>(point.nY) - dStart) / static_cast<long double>(point.nX));
    const long double dStep = dLow + (dHigh - dLow) / 2.0L;
    even.dStepLow = static_cast<double>(
        realOf(static_cast<long double>(stepLow.nNum) / static_cast<long double>(stepLow.nDen)));
    even.dStepHigh = static_cast<double>(
        realOf(static_cast<long double>(stepHigh.nNum) / static_cast<long double>(stepHigh.nDen)));
    even.dStart = static_cast<double>(realOf(dStart));
    even.dStep = static_cast<double>(realOf(dStep));
    // A record's times increase: an even record of no step or a negative one explains nothing.
    even.bExplained = std::isfinite(even.dStart) && std::isfinite(even.dStep) && even.dStep > 0.0;
    return even;
}

EvenRecord evenRecordOfFloats(const float* pTimes, std::size_t nCount)
{
    CEvenRecordTally tally(2);
    for (std::size_t i = 0; pTimes != nullptr && i < nCount; ++i)
        tally.addFloat(pTimes[i]);
    return tally.fit();
}
