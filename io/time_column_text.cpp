#include "io/time_column_text.h"

#include "core/even_record_tally.h"
#include "core/record_units.h"
#include "core/round_trip_text.h"
#include "io/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// The reals a reader rounds to one float, less a margin at either end: a text within them
// reads back as that float. The margin (1/2048 of the nearer half spacing) lies far above the
// rounding of the doubles these bounds are checked in, so no tie or double rounding decides.
struct RoundingBounds {
    double dLow = 0.0;
    double dHigh = 0.0;
};

// The margin of the texts; bWithMargin false: the whole of the reals that round to fTime (for
// values a caller widens back by its own margin).
RoundingBounds roundingBounds(float fTime, bool bWithMargin = true)
{
    const double dTime = fTime;
    const float fBelow = std::nextafter(fTime, -std::numeric_limits<float>::infinity());
    const float fAbove = std::nextafter(fTime, std::numeric_limits<float>::infinity());
    double dHalfBelow = std::isfinite(fBelow) ? (dTime - fBelow) / 2.0 : 0.0;
    double dHalfAbove = std::isfinite(fAbove) ? (static_cast<double>(fAbove) - dTime) / 2.0 : 0.0;
    // The largest floats have a neighbour on one side only: the other half is as wide.
    if (dHalfBelow == 0.0)
        dHalfBelow = dHalfAbove;
    if (dHalfAbove == 0.0)
        dHalfAbove = dHalfBelow;
    const double dMargin = bWithMargin ? std::min(dHalfBelow, dHalfAbove) / 2048.0 : 0.0;
    return {dTime - dHalfBelow + dMargin, dTime + dHalfAbove - dMargin};
}

// How far a line t0 + i × step can keep inside the bounds of every time at one step: t0 must
// lie between dLow = max(low_i - i × step) and dHigh = min(high_i - i × step), which the times
// nLowAt and nHighAt set.
struct LineRoom {
    double dLow = 0.0;
    double dHigh = 0.0;
    std::size_t nLowAt = 0;
    std::size_t nHighAt = 0;
};

LineRoom lineRoomAt(const std::vector<RoundingBounds>& bounds, double dStep, bool bStopWhenNone)
{
    LineRoom room{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, 0};
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const double dOffset = static_cast<double>(i) * dStep;
        const double dLow = bounds[i].dLow - dOffset;
        const double dHigh = bounds[i].dHigh - dOffset;
        if (dLow > room.dLow) {
            room.dLow = dLow;
            room.nLowAt = i;
        }
        if (dHigh < room.dHigh) {
            room.dHigh = dHigh;
            room.nHighAt = i;
        }
        if (bStopWhenNone && room.dLow > room.dHigh)
            break;
    }
    return room;
}

// The search for the ends of the evenest values: rounds over the ways the ends move, and the
// thirds their range is cut down by each way ((2/3)^14 of a rounding, a third of a percent).
constexpr int kEvenestEndRounds = 2;
constexpr int kEvenestEndThirds = 14;
// A bound narrower than this part of its distance from the start of a piece of the taut string
// is narrower than the slopes to it resolve.
constexpr double kTautResolution = 1024.0 * std::numeric_limits<double>::epsilon();

// The rounding bounds of each time.
std::vector<RoundingBounds> roundingBoundsOf(const float* pTimes, std::size_t nCount)
{
    std::vector<RoundingBounds> bounds(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        bounds[i] = roundingBounds(pTimes[i]);
    return bounds;
}

// The line t0 + i × step that keeps inside the bounds of every time, else the one that comes
// nearest, with the room it leaves for t0.
struct BestLine {
    double dStep = 0.0;
    LineRoom room;
};

// At least two bounds, increasing.
BestLine bestLineThrough(const std::vector<RoundingBounds>& bounds)
{
    const auto dSteps = static_cast<double>(bounds.size() - 1);
    const RoundingBounds& first = bounds.front();
    const RoundingBounds& last = bounds.back();
    // A step whose line keeps inside every time's bounds, else the one that comes nearest: the
    // room left for t0 (dHigh - dLow) is concave in the step, so a bisection on which side its
    // largest room lies finds it, and stops at the first step with room. The steps that keep
    // inside the first and the last bounds hold every step with room; three times their span
    // also holds the best line of times that are nearly even.
    const double dSpan = (last.dHigh - first.dLow) / dSteps - (last.dLow - first.dHigh) / dSteps;
    double dLowStep = (last.dLow - first.dHigh) / dSteps - dSpan;
    double dHighStep = (last.dHigh - first.dLow) / dSteps + dSpan;
    // Finer than a millionth of the wider end's bounds over the whole record is as good as
    // exact.
    const double dFineEnough =
        std::max(first.dHigh - first.dLow, last.dHigh - last.dLow) * 1e-6 / dSteps;
    for (int nHalving = 0; nHalving < 200 && dHighStep - dLowStep > dFineEnough; ++nHalving) {
        const double dMiddle = dLowStep + (dHighStep - dLowStep) / 2.0;
        if (dMiddle <= dLowStep || dMiddle >= dHighStep)
            break;
        const LineRoom room = lineRoomAt(bounds, dMiddle, false);
        if (room.dLow <= room.dHigh)
            dLowStep = dHighStep = dMiddle;
        else if (room.nLowAt > room.nHighAt)
            dLowStep = dMiddle;
        else if (room.nLowAt < room.nHighAt)
            dHighStep = dMiddle;
        else
            dLowStep = dHighStep = dMiddle;
    }
    const double dBestStep = dLowStep + (dHighStep - dLowStep) / 2.0;
    return {dBestStep, lineRoomAt(bounds, dBestStep, false)};
}

// The taut string through the bounds from (0, dFirst) to (n - 1, dLast): the shortest path
// that keeps inside every time's bounds, straight but where it bends round a bound's end. Of
// all paths between those ends it has the longest step as short and the shortest step as long
// as they can be. Each straight piece is counted from the point where it starts, in one
// rounding (fma), so its steps are one but for the rounding of each value. Empty where the ends
// leave no such path (an end outside its bounds).
std::vector<double> tautStringThrough(const std::vector<RoundingBounds>& bounds, double dFirst, double dLast)
{
    const std::size_t n = bounds.size();
    if (!(dFirst >= bounds.front().dLow && dFirst <= bounds.front().dHigh && dLast >= bounds.back().dLow &&
          dLast <= bounds.back().dHigh))
        return {};
    const auto lowAt = [&](std::size_t j) { return j + 1 == n ? dLast : bounds[j].dLow; };
    const auto highAt = [&](std::size_t j) { return j + 1 == n ? dLast : bounds[j].dHigh; };
    std::vector<double> values(n);
    values[0] = dFirst;
    std::size_t nFrom = 0;
    while (nFrom + 1 < n) {
        const double dFrom = values[nFrom];
        // The slopes from the piece's start that keep inside every bound so far, and the
        // bounds that set them.
        double dLeast = -std::numeric_limits<double>::infinity();
        double dMost = std::numeric_limits<double>::infinity();
        std::size_t nLeastAt = nFrom + 1;
        std::size_t nMostAt = nFrom + 1;
        std::size_t nTo = n - 1;
        double dToValue = dLast;
        for (std::size_t j = nFrom + 1; j < n; ++j) {
            const auto dSpan = static_cast<double>(j - nFrom);
            const double dLow = (lowAt(j) - dFrom) / dSpan;
            const double dHigh = (highAt(j) - dFrom) / dSpan;
            // A bound too narrow for slopes from here to tell its ends apart (a time near 0 among
            // times of seconds) is a corner of the string, at its middle, wherever the slopes so
            // far allow: a bend there is finer than any step can show.
            const double dMiddle = lowAt(j) + (highAt(j) - lowAt(j)) / 2.0;
            const double dToMiddle = (dMiddle - dFrom) / dSpan;
            if (j + 1 < n && highAt(j) - lowAt(j) < kTautResolution * std::fabs(dMiddle - dFrom) &&
                dToMiddle >= dLeast && dToMiddle <= dMost) {
                nTo = j;
                dToValue = dMiddle;
                break;
            }
            if (dLow > dMost) {
                // The string must rise more steeply than the bound that set dMost lets it: it
                // bends round that bound's upper end.
                nTo = nMostAt;
                dToValue = bounds[nTo].dHigh;
                break;
            }
            if (dHigh < dLeast) {
                // And the other way round the lower end of the bound that set dLeast.
                nTo = nLeastAt;
                dToValue = bounds[nTo].dLow;
                break;
            }
            if (dLow > dLeast) {
                dLeast = dLow;
                nLeastAt = j;
            }
            if (dHigh < dMost) {
                dMost = dHigh;
                nMostAt = j;
            }
        }
        const double dSlope = (dToValue - dFrom) / static_cast<double>(nTo - nFrom);
        // Counted from the end nearer 0, whose rounding to single precision is the finer: a
        // time of -6e-13 s among times of seconds is held within 1e-28 s.
        if (std::fabs(dToValue) < std::fabs(dFrom)) {
            for (std::size_t j = nFrom + 1; j <= nTo; ++j)
                values[j] = std::fma(-static_cast<double>(nTo - j), dSlope, dToValue);
        } else {
            for (std::size_t j = nFrom + 1; j < nTo; ++j)
                values[j] = std::fma(static_cast<double>(j - nFrom), dSlope, dFrom);
            // The corner itself, where the slope's rounding over the piece could take it off
            // its bound.
            values[nTo] = dToValue;
        }
        nFrom = nTo;
    }
    return values;
}

// A decimal mantissa × 10^exponent.
struct DecimalNumber {
    long long nMantissa = 0;
    int nExponent = 0;
};

double powerOfTen(int nExponent)
{
    // Exact up to 10^22; beyond, within a few units of the last place, far inside the margin
    // of the rounding bounds.
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (nExponent >= 0 && nExponent <= 22)
        return kExact[nExponent];
    return std::pow(10.0, nExponent);
}

double decimalValue(long long nMantissa, int nExponent)
{
    const auto dMantissa = static_cast<double>(nMantissa);
    return nExponent >= 0 ? dMantissa * powerOfTen(nExponent) : dMantissa / powerOfTen(-nExponent);
}

// dValue rounded to nDigits significant digits (1 to 17), without trailing zeros in the
// mantissa; 0 for a value that is not finite.
DecimalNumber roundedDecimal(double dValue, int nDigits)
{
    if (!std::isfinite(dValue))
        return {};
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::scientific, nDigits - 1);
    DecimalNumber number;
    bool bNegative = false;
    const char* p = buffer;
    if (p < result.ptr && *p == '-') {
        bNegative = true;
        ++p;
    }
    int nFraction = -1;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            nFraction = 0;
            continue;
        }
        number.nMantissa = number.nMantissa * 10 + (*p - '0');
        if (nFraction >= 0)
            ++nFraction;
    }
    int nExponent = 0;
    if (p < result.ptr && *p == 'e') {
        ++p;
        if (p < result.ptr && *p == '+')
            ++p;
        std::from_chars(p, result.ptr, nExponent);
    }
    number.nExponent = nExponent - std::max(nFraction, 0);
    if (bNegative)
        number.nMantissa = -number.nMantissa;
    while (number.nMantissa != 0 && number.nMantissa % 10 == 0) {
        number.nMantissa /= 10;
        ++number.nExponent;
    }
    if (number.nMantissa == 0)
        number.nExponent = 0;
    return number;
}

// The decimal of fewest significant digits between dLow and dHigh (0 where they hold it),
// found by rounding their middle; nullopt when seventeen digits find none.
std::optional<DecimalNumber> shortestDecimalWithin(double dLow, double dHigh)
{
    if (dLow <= 0.0 && dHigh >= 0.0)
        return DecimalNumber{};
    const double dMiddle = dLow + (dHigh - dLow) / 2.0;
    for (int nDigits = 1; nDigits <= 17; ++nDigits) {
        const DecimalNumber number = roundedDecimal(dMiddle, nDigits);
        const double dValue = decimalValue(number.nMantissa, number.nExponent);
        if (dValue >= dLow && dValue <= dHigh)
            return number;
    }
    return std::nullopt;
}

// Even times in decimals: time i is (nStart + i × nStep) × 10^nExponent.
struct GridChoice {
    long long nStart = 0;
    long long nStep = 0;
    int nExponent = 0;
};

// The integer times 10^nPower when it stays within the integers the grid is counted in.
constexpr double kLargestGridInteger = 1e17;

std::optional<long long> scaledInteger(long long nValue, int nPower)
{
    if (nPower < 0 || nPower > 17)
        return std::nullopt;
    if (std::fabs(static_cast<double>(nValue)) * powerOfTen(nPower) > kLargestGridInteger)
        return std::nullopt;
    long long nScaled = nValue;
    for (int k = 0; k < nPower; ++k)
        nScaled *= 10;
    return nScaled;
}

// The number of significant digits of a non-zero integer without trailing zeros.
int significantDigits(long long nValue)
{
    unsigned long long nMagnitude = nValue < 0 ? 0ULL - static_cast<unsigned long long>(nValue)
                                               : static_cast<unsigned long long>(nValue);
    while (nMagnitude != 0 && nMagnitude % 10 == 0)
        nMagnitude /= 10;
    int nDigits = 0;
    for (; nMagnitude != 0; nMagnitude /= 10)
        ++nDigits;
    return nDigits;
}

// nValue × 10^nExponent as "%g" writes it where six digits hold it, else with every digit in
// the same form ("%.<digits>g": "600.0005", "20000.01", "1.2345678e+26"), built from the
// integer's digits so that no rounding enters.
void appendDecimal(std::string& strOut, long long nValue, int nExponent)
{
    if (significantDigits(nValue) <= 6) {
        numtext::appendG(strOut, decimalValue(nValue, nExponent));
        return;
    }
    unsigned long long nMagnitude =
        nValue < 0 ? 0ULL - static_cast<unsigned long long>(nValue) : static_cast<unsigned long long>(nValue);
    while (nMagnitude % 10 == 0) {
        nMagnitude /= 10;
        ++nExponent;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nMagnitude);
    const std::string strDigits(buffer, result.ptr);
    const auto nDigits = static_cast<int>(strDigits.size());
    // The exponent of the leading digit decides the form, as it does for "%g".
    const int nLeading = nDigits - 1 + nExponent;
    if (nValue < 0)
        strOut += '-';
    if (nLeading < -4 || nLeading >= nDigits) {
        strOut += strDigits[0];
        strOut += '.';
        strOut.append(strDigits, 1, std::string::npos);
        strOut += nLeading < 0 ? "e-" : "e+";
        const int nMagnitudeOfLeading = nLeading < 0 ? -nLeading : nLeading;
        if (nMagnitudeOfLeading < 10)
            strOut += '0';
        numtext::appendInt(strOut, nMagnitudeOfLeading);
        return;
    }
    if (nLeading < 0) {
        strOut += "0.";
        strOut.append(static_cast<std::size_t>(-nLeading - 1), '0');
        strOut += strDigits;
        return;
    }
    const auto nWhole = static_cast<std::size_t>(nLeading + 1);
    strOut.append(strDigits, 0, nWhole);
    if (nWhole < strDigits.size()) {
        strOut += '.';
        strOut.append(strDigits, nWhole, std::string::npos);
    }
}

// The grid of the start and the step in one decimal exponent, when every time of it, counted
// exactly in integers, lies within its bounds; nullopt otherwise (or for a step not above 0).
std::optional<GridChoice> exactGrid(const std::vector<RoundingBounds>& bounds, const DecimalNumber& start,
                                    const DecimalNumber& step)
{
    if (step.nMantissa <= 0)
        return std::nullopt;
    const int nExponent = start.nMantissa == 0 ? step.nExponent : std::min(start.nExponent, step.nExponent);
    const std::optional<long long> nStart = scaledInteger(start.nMantissa, start.nExponent - nExponent);
    const std::optional<long long> nStep = scaledInteger(step.nMantissa, step.nExponent - nExponent);
    const auto dSteps = static_cast<double>(bounds.size() - 1);
    if (!nStart || !nStep ||
        std::fabs(static_cast<double>(*nStart)) + dSteps * static_cast<double>(*nStep) > kLargestGridInteger)
        return std::nullopt;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const double dTime = decimalValue(*nStart + static_cast<long long>(i) * *nStep, nExponent);
        if (!(dTime >= bounds[i].dLow && dTime <= bounds[i].dHigh))
            return std::nullopt;
    }
    return GridChoice{*nStart, *nStep, nExponent};
}

bool readsBackAsFloat(std::string_view text, float fTime)
{
    float fRead = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), fRead);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && fRead == fTime;
}

double doubleOfText(std::string_view text)
{
    double dValue = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), dValue);
    return dValue;
}

} // namespace

CTimeColumnText::CTimeColumnText(const float* pTimes, std::size_t nCount) : pTimes(pTimes), nCount(nCount)
{
    if (pTimes == nullptr || nCount < 2)
        return;
    for (std::size_t i = 0; i < nCount; ++i)
        if (!std::isfinite(pTimes[i]) || (i > 0 && !(pTimes[i] > pTimes[i - 1])))
            return;
    const std::vector<RoundingBounds> bounds = roundingBoundsOf(pTimes, nCount);
    const RoundingBounds& first = bounds.front();
    const BestLine line = bestLineThrough(bounds);
    const double dBestStep = line.dStep;
    const LineRoom& best = line.room;
    dLineStep = dBestStep;
    dLineStart = best.dLow + (best.dHigh - best.dLow) / 2.0;
    mode = Mode::Line;
    if (!(best.dLow <= best.dHigh) || !(dBestStep > 0.0))
        return;

    // The times are even but for their rounding. From the first time's own shortest text with
    // the shortest decimal step that keeps every time inside its bounds from there (a record
    // from 600 s at 1/300 s starts at "600"); else the shortest decimal step near the best one
    // that leaves room, and the shortest decimal start in that room. Either counted exactly.
    std::optional<GridChoice> chosen;
    if (const std::optional<DecimalNumber> firstOwn = shortestDecimalWithin(first.dLow, first.dHigh)) {
        const double dStart = decimalValue(firstOwn->nMantissa, firstOwn->nExponent);
        double dLowStep = 0.0;
        double dHighStep = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < nCount; ++i) {
            const auto dSteps = static_cast<double>(i);
            dLowStep = std::max(dLowStep, (bounds[i].dLow - dStart) / dSteps);
            dHighStep = std::min(dHighStep, (bounds[i].dHigh - dStart) / dSteps);
        }
        if (dLowStep <= dHighStep)
            if (const std::optional<DecimalNumber> step = shortestDecimalWithin(dLowStep, dHighStep))
                chosen = exactGrid(bounds, *firstOwn, *step);
    }
    for (int nDigits = 1; nDigits <= 17 && !chosen; ++nDigits) {
        const DecimalNumber step = roundedDecimal(dBestStep, nDigits);
        if (step.nMantissa <= 0)
            continue;
        const LineRoom room = lineRoomAt(bounds, decimalValue(step.nMantissa, step.nExponent), true);
        if (!(room.dLow <= room.dHigh))
            continue;
        if (const std::optional<DecimalNumber> start = shortestDecimalWithin(room.dLow, room.dHigh))
            chosen = exactGrid(bounds, *start, step);
    }
    if (chosen) {
        mode = Mode::Grid;
        nGridStart = chosen->nStart;
        nGridStep = chosen->nStep;
        nGridExponent = chosen->nExponent;
    }
}

void CTimeColumnText::append(std::string& strOut, std::size_t i) const
{
    switch (mode) {
    case Mode::Grid:
        appendDecimal(strOut, nGridStart + static_cast<long long>(i) * nGridStep, nGridExponent);
        return;
    case Mode::Line:
        appendNearLine(strOut, i);
        return;
    case Mode::Stored:
        appendGeneralOrRoundTrip(strOut, pTimes[i]);
        return;
    }
}

void CTimeColumnText::appendNearLine(std::string& strOut, std::size_t i) const
{
    const float fTime = pTimes[i];
    std::string strStored;
    appendGeneralOrRoundTrip(strStored, fTime);
    const double dLine = dLineStart + static_cast<double>(i) * dLineStep;
    const RoundingBounds bounds = roundingBounds(fTime);
    const double dNearest = std::clamp(dLine, bounds.dLow, bounds.dHigh);
    // The stored time's own text unless the nearest point of its bounds is closer by more than
    // a hundred-thousandth of the step, which no step rule would notice.
    if (std::fabs(doubleOfText(strStored) - dLine) <= std::fabs(dNearest - dLine) + std::fabs(dLineStep) * 1e-5) {
        strOut += strStored;
        return;
    }
    // The fewest digits that keep to that point within the margin of the bounds.
    const double dWithin = (bounds.dHigh - bounds.dLow) / 4096.0;
    for (int nDigits = 7; nDigits <= 17; ++nDigits) {
        char buffer[64];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, dNearest, std::chars_format::general, nDigits);
        const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        if (std::fabs(doubleOfText(text) - dNearest) <= dWithin && readsBackAsFloat(text, fTime)) {
            strOut += text;
            return;
        }
    }
    strOut += strStored;
}

double CTimeColumnText::writtenValue(std::size_t i) const
{
    // A grid time below 2^53 with an exponent within 10^±22 is one correctly rounded operation
    // on exact doubles: the double its text reads as.
    if (mode == Mode::Grid) {
        const long long nTime = nGridStart + static_cast<long long>(i) * nGridStep;
        constexpr long long kExactInteger = 1LL << 53;
        if (nTime > -kExactInteger && nTime < kExactInteger && nGridExponent >= -22 && nGridExponent <= 22)
            return decimalValue(nTime, nGridExponent);
    }
    std::string strText;
    append(strText, i);
    return doubleOfText(strText);
}

std::vector<double> evenestTimeValues(const float* pTimes, std::size_t nCount, double dEnoughPercent)
{
    if (pTimes == nullptr || nCount < 2)
        return {};
    for (std::size_t i = 0; i < nCount; ++i)
        if (!std::isfinite(pTimes[i]) || (i > 0 && !(pTimes[i] > pTimes[i - 1])))
            return {};
    // Values, not texts: each is written as its own double, which reads back as the float
    // wherever it lies inside the float's rounding, so one spacing of doubles inside its ends is
    // margin enough (a record of even times rounded to single precision can have a time on
    // the end of its rounding: times of 1/128 s from 123.456 s round to halfway past 128 s,
    // and the only even line through them runs on those ends).
    std::vector<RoundingBounds> bounds(nCount);
    for (std::size_t i = 0; i < nCount; ++i) {
        const RoundingBounds whole = roundingBounds(pTimes[i], false);
        bounds[i] = RoundingBounds{std::nextafter(whole.dLow, whole.dHigh), std::nextafter(whole.dHigh, whole.dLow)};
    }
    const RoundingBounds& first = bounds.front();
    const RoundingBounds& last = bounds.back();
    const auto variationOf = [](const std::vector<double>& values) {
        if (values.empty())
            return std::numeric_limits<double>::infinity();
        const TimeStepStats stats = timeStepStats(values.data(), static_cast<int>(values.size()));
        return stats.bIrregular ? std::numeric_limits<double>::infinity() : stats.maxDeviationPercent;
    };
    // The ends: the stored times themselves, where the line nearest to every time meets the
    // first and the last bounds (the string is that line where it keeps inside them all), and
    // the ends of their bounds; then the best of them moved, one way at a time, to where the
    // steps vary least (the least variation over the paths between two ends is convex in them).
    const BestLine line = bestLineThrough(bounds);
    const double dLineFirst = line.room.dLow + (line.room.dHigh - line.room.dLow) / 2.0;
    const double dLineLast = std::fma(static_cast<double>(nCount - 1), line.dStep, dLineFirst);
    // The stored times come first: of ends whose steps vary alike, the file starts and ends with
    // its own times.
    const double firstEnds[] = {static_cast<double>(pTimes[0]), std::clamp(dLineFirst, first.dLow, first.dHigh),
                                first.dLow, first.dHigh};
    const double lastEnds[] = {static_cast<double>(pTimes[nCount - 1]), std::clamp(dLineLast, last.dLow, last.dHigh),
                               last.dLow, last.dHigh};
    std::vector<double> best;
    double dBestVariation = std::numeric_limits<double>::infinity();
    double dBestFirst = 0.0;
    double dBestLast = 0.0;
    const auto tryEnds = [&](double dFirst, double dLast) {
        std::vector<double> values = tautStringThrough(bounds, dFirst, dLast);
        const double dVariation = variationOf(values);
        if (dVariation < dBestVariation) {
            dBestVariation = dVariation;
            dBestFirst = dFirst;
            dBestLast = dLast;
            best = std::move(values);
        }
        return dVariation;
    };
    for (const double dFirst : firstEnds)
        for (const double dLast : lastEnds)
            tryEnds(dFirst, dLast);
    // Each end alone, then both together (the step kept) and apart (the step changed): a
    // variation set by the steps between the ends falls only as both move.
    const double directions[][2] = {{1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {-1.0, 1.0}};
    for (int nRound = 0; nRound < kEvenestEndRounds && dBestVariation > dEnoughPercent; ++nRound) {
        for (const auto& direction : directions) {
            // How far the ends can move that way and stay in their bounds.
            double dLow = -std::numeric_limits<double>::infinity();
            double dHigh = std::numeric_limits<double>::infinity();
            const auto limit = [&](double dAt, double dTowards, const RoundingBounds& end) {
                if (dTowards == 0.0)
                    return;
                const double dOne = (end.dLow - dAt) / dTowards;
                const double dOther = (end.dHigh - dAt) / dTowards;
                dLow = std::max(dLow, std::min(dOne, dOther));
                dHigh = std::min(dHigh, std::max(dOne, dOther));
            };
            const double dFromFirst = dBestFirst;
            const double dFromLast = dBestLast;
            limit(dFromFirst, direction[0], first);
            limit(dFromLast, direction[1], last);
            if (!(dLow < dHigh))
                continue;
            const auto variationAt = [&](double dMove) {
                return tryEnds(std::clamp(dFromFirst + dMove * direction[0], first.dLow, first.dHigh),
                               std::clamp(dFromLast + dMove * direction[1], last.dLow, last.dHigh));
            };
            for (int nThird = 0; nThird < kEvenestEndThirds && dBestVariation > dEnoughPercent; ++nThird) {
                const double dLeft = dLow + (dHigh - dLow) / 3.0;
                const double dRight = dHigh - (dHigh - dLow) / 3.0;
                if (variationAt(dLeft) <= variationAt(dRight))
                    dHigh = dRight;
                else
                    dLow = dLeft;
            }
        }
    }
    return best;
}

std::vector<long double> evenRecordTimeValues(const float* pTimes, std::size_t nCount)
{
    if (pTimes == nullptr || nCount < 2)
        return {};
    const EvenRecord even = evenRecordOfFloats(pTimes, nCount);
    if (!even.bExplained)
        return {};
    std::vector<long double> values(nCount);
    for (std::size_t i = 0; i < nCount; ++i) {
        const double dTime = std::fma(static_cast<double>(i), even.dStep, even.dStart);
        values[i] = dTime;
        if (static_cast<float>(dTime) == pTimes[i])
            continue;
        // On the end of the time's rounding (or a hair beyond): a quarter of a spacing of
        // doubles towards the time, which a reader in double precision still takes for dTime.
        const double dToward = std::nextafter(dTime, static_cast<double>(pTimes[i]));
        values[i] = static_cast<long double>(dTime) + (static_cast<long double>(dToward) - dTime) / 4;
    }
    return values;
}
