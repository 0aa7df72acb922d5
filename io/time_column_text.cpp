#include "io/time_column_text.h"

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

RoundingBounds roundingBounds(float fTime)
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
    const double dMargin = std::min(dHalfBelow, dHalfAbove) / 2048.0;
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
    std::vector<RoundingBounds> bounds(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        bounds[i] = roundingBounds(pTimes[i]);
    const auto dSteps = static_cast<double>(nCount - 1);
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
    const LineRoom best = lineRoomAt(bounds, dBestStep, false);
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
