#include "core/written_times.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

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

// One reading of the printed times, each within half its unit: the even record that explains
// them.
class CPrintedReading {
public:
    // The next time, rounded to 10^nUnit.
    void add(const WrittenDecimal& time, int nUnit) { tally.addWritten(time, nUnit); }
    void addUnknown() { tally.addUnknown(); }

    [[nodiscard]] EvenRecord evenRecord() const { return tally.fit(); }

private:
    CEvenRecordTally tally{10};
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
