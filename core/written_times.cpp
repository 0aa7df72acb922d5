#include "core/written_times.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

__extension__ typedef __int128 PrintedWide;
__extension__ typedef unsigned __int128 PrintedUnsigned;
// The largest PrintedWide.
constexpr PrintedWide kPrintedWidest = static_cast<PrintedWide>((PrintedUnsigned(1) << 127) - 1);

// The power of ten of a decimal's first significant digit (1.5: 0, 0.04: -2); none for 0.
std::optional<int> decadeOf(const WrittenDecimal& decimal)
{
    if (decimal.nMantissa == 0)
        return std::nullopt;
    int nDecade = decimal.nExponent - 1;
    for (long long n = std::llabs(decimal.nMantissa); n != 0; n /= 10)
        ++nDecade;
    return nDecade;
}

// 10^nPower for nPower from 0 to 38, the largest a signed 128-bit integer holds.
PrintedWide printedTenTo(int nPower)
{
    PrintedWide nResult = 1;
    for (int k = 0; k < nPower; ++k)
        nResult *= 10;
    return nResult;
}

// A decimal nMantissa × 10^nExponent of up to 38 digits.
struct PrintedNumber {
    PrintedWide nMantissa = 0;
    int nExponent = 0;
};

// Mantissas of at most 17 digits scaled by at most 10^20 stay below 10^37: their sums and
// differences fit in 128 bits.
constexpr int kMostPrintedAlignment = 20;

// Both numbers at the smaller of their exponents; false when that would take a mantissa past
// what kMostPrintedAlignment allows.
bool alignedPrinted(const PrintedNumber& a, const PrintedNumber& b, PrintedWide& nA, PrintedWide& nB)
{
    const int nExponent = std::min(a.nExponent, b.nExponent);
    if (a.nExponent - nExponent > kMostPrintedAlignment || b.nExponent - nExponent > kMostPrintedAlignment)
        return false;
    nA = a.nMantissa * printedTenTo(a.nExponent - nExponent);
    nB = b.nMantissa * printedTenTo(b.nExponent - nExponent);
    return true;
}

// The printed steps of a column: whether its unit is finer than its step, and whether every
// step is the same.
class CPrintedSteps {
public:
    // The step from time before to time after, each written to a unit 10^exponent; nUnit the
    // coarser of the two units.
    void add(const WrittenDecimal& before, const WrittenDecimal& after, int nUnit)
    {
        PrintedWide nBefore = 0;
        PrintedWide nAfter = 0;
        if (!alignedPrinted({before.nMantissa, before.nExponent}, {after.nMantissa, after.nExponent}, nBefore, nAfter)) {
            // Times of such different exponents are steps far longer than their units.
            ++nLonger;
            bAllOne = false;
            return;
        }
        const PrintedNumber step{nAfter - nBefore, std::min(before.nExponent, after.nExponent)};
        if (step.nMantissa <= 0)
            ++nNone;
        else if (isWithinUnit(step, nUnit))
            ++nWithinUnit;
        else
            ++nLonger;
        if (!firstStep)
            firstStep = step;
        else if (bAllOne)
            bAllOne = isSame(*firstStep, step);
    }

    // A step of no time or a backward one; else steps of one unit or less with few longer ones
    // among them: at most two (a line or two left out), or at most one in ten.
    [[nodiscard]] bool unitNotFinerThanStep() const
    {
        return nNone > 0 || (nWithinUnit > 0 && (nLonger <= 2 || nLonger * 10 <= nWithinUnit + nLonger));
    }
    [[nodiscard]] bool allOne() const { return bAllOne; }

private:
    // Whether a step above 0 is at most 10^nUnit.
    static bool isWithinUnit(const PrintedNumber& step, int nUnit)
    {
        const long long nShift = static_cast<long long>(nUnit) - step.nExponent;
        if (nShift >= 0)
            return nShift > 37 || step.nMantissa <= printedTenTo(static_cast<int>(nShift));
        // The step is a whole number of units 10^step.nExponent, coarser than the unit: at
        // least one of them, which is more than the unit.
        return false;
    }
    // Whether two steps are the same number. Steps reach 10^37 units of their exponents: the
    // one of the larger exponent is scaled only as far as 128 bits hold it.
    static bool isSame(const PrintedNumber& a, const PrintedNumber& b)
    {
        const PrintedNumber& coarse = a.nExponent >= b.nExponent ? a : b;
        const PrintedNumber& fine = a.nExponent >= b.nExponent ? b : a;
        const int nShift = coarse.nExponent - fine.nExponent;
        if (nShift == 0)
            return coarse.nMantissa == fine.nMantissa;
        if (nShift > 37)
            return false;
        const PrintedWide nPower = printedTenTo(nShift);
        const PrintedWide nLargest = kPrintedWidest / nPower;
        return coarse.nMantissa <= nLargest && coarse.nMantissa >= -nLargest &&
               coarse.nMantissa * nPower == fine.nMantissa;
    }

    long long nNone = 0;
    long long nWithinUnit = 0;
    long long nLonger = 0;
    std::optional<PrintedNumber> firstStep;
    bool bAllOne = true;
};

// One reading of the printed times, each within half its unit: the even record that explains
// them, where their unit is finer than their step or every printed step is the same.
class CPrintedReading {
public:
    // The next time, rounded to 10^nUnit.
    void add(const WrittenDecimal& time, int nUnit)
    {
        tally.addWritten(time, nUnit);
        if (before)
            printed.add(*before, time, std::max(nUnitBefore, nUnit));
        before = time;
        nUnitBefore = nUnit;
    }
    void addUnknown() { tally.addUnknown(); }

    [[nodiscard]] EvenRecord evenRecord() const
    {
        if (printed.unitNotFinerThanStep() && !printed.allOne())
            return {};
        return tally.fit();
    }

private:
    CEvenRecordTally tally{10};
    CPrintedSteps printed;
    std::optional<WrittenDecimal> before;
    int nUnitBefore = 0;
};

// The last digits the lines of one decade write: the finest and the coarsest.
struct DecadeDigits {
    int nFinest = 0;
    int nCoarsest = 0;
};

} // namespace

CWrittenTimes::Judged CWrittenTimes::judge(double dTolerancePercent, const TimeTextReplay& fnTexts) const
{
    Judged judged;
    judged.written = steps.stats();
    judged.stats = judged.written;
    // Times whose variation as written is within the tolerance are read as written; rounding is
    // asked only to explain a variation the tolerance would refuse.
    if (!judged.written.bIrregular && judged.written.maxDeviationPercent <= dTolerancePercent)
        return judged;
    judged.even = evenRecordOfPrintedTimes(fnTexts);
    if (judged.even.bExplained) {
        judged.stats.meanStep = judged.even.dStep;
        judged.stats.maxDeviationPercent = 0.0;
        judged.stats.bIrregular = false;
    }
    return judged;
}

EvenRecord evenRecordOfPrintedTimes(const TimeTextReplay& fnTexts)
{
    if (!fnTexts)
        return {};
    // The first reading takes every line to its own last digit, and finds the finest and the
    // coarsest last digit of each decade, and of all lines and of the lines "0".
    std::map<int, DecadeDigits> decades;
    std::optional<int> finest;
    std::optional<DecadeDigits> zeros;
    bool bDecimals = true;
    CPrintedReading ownDigits;
    fnTexts([&](std::string_view text) {
        const std::optional<WrittenDecimal> time = writtenDecimalOf(text);
        if (!time) {
            bDecimals = false;
            ownDigits.addUnknown();
            return;
        }
        const int nExponent = time->nExponent;
        finest = std::min(finest.value_or(nExponent), nExponent);
        DecadeDigits* pSeen = nullptr;
        if (const std::optional<int> decade = decadeOf(*time)) {
            pSeen = &decades.try_emplace(*decade, DecadeDigits{nExponent, nExponent}).first->second;
        } else {
            if (!zeros)
                zeros = DecadeDigits{nExponent, nExponent};
            pSeen = &*zeros;
        }
        pSeen->nFinest = std::min(pSeen->nFinest, nExponent);
        pSeen->nCoarsest = std::max(pSeen->nCoarsest, nExponent);
        ownDigits.add(*time, nExponent);
    });
    if (!bDecimals || !finest)
        return {};
    // Where each decade's lines write one last digit, and every "0" the finest of all, each line
    // is already taken to the unit it rounds to: the first reading stands ("%.3f" lines).
    const bool bOwnUnits =
        std::all_of(decades.begin(), decades.end(), [](const auto& entry) {
            return entry.second.nFinest == entry.second.nCoarsest;
        }) &&
        (!zeros || (zeros->nFinest == *finest && zeros->nCoarsest == *finest));
    if (bOwnUnits)
        return ownDigits.evenRecord();

    CPrintedReading decadeDigits;
    fnTexts([&](std::string_view text) {
        const std::optional<WrittenDecimal> time = writtenDecimalOf(text);
        const std::optional<int> decade = time ? decadeOf(*time) : std::nullopt;
        const auto it = decade ? decades.find(*decade) : decades.end();
        if (!time || (decade && it == decades.end())) {
            // Not the texts of the first reading: nothing is claimed.
            decadeDigits.addUnknown();
            return;
        }
        decadeDigits.add(*time, decade ? it->second.nFinest : *finest);
    });
    return decadeDigits.evenRecord();
}
