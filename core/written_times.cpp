#include "core/written_times.h"

#include <algorithm>
#include <cstdlib>
#include <map>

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

} // namespace

void CWrittenTimes::add(std::string_view text, double dValue)
{
    steps.add(dValue);
    times.push_back(writtenDecimalOf(text));
}

CWrittenTimes::Judged CWrittenTimes::judge() const
{
    // The finest last digit of each decade, and of all.
    std::map<int, int> finestOfDecade;
    std::optional<int> finest;
    for (const std::optional<WrittenDecimal>& time : times) {
        if (!time)
            continue;
        finest = std::min(finest.value_or(time->nExponent), time->nExponent);
        if (const std::optional<int> decade = decadeOf(*time)) {
            const auto [it, bNew] = finestOfDecade.try_emplace(*decade, time->nExponent);
            it->second = std::min(it->second, time->nExponent);
        }
    }
    CEvenRecordTally tally(10);
    for (const std::optional<WrittenDecimal>& time : times) {
        if (!time) {
            tally.addUnknown();
            continue;
        }
        const std::optional<int> decade = decadeOf(*time);
        tally.addWritten(*time, decade ? finestOfDecade.at(*decade) : *finest);
    }

    Judged judged;
    judged.even = tally.fit();
    judged.written = steps.stats();
    judged.stats = judged.written;
    if (judged.even.bExplained) {
        judged.stats.meanStep = judged.even.dStep;
        judged.stats.maxDeviationPercent = 0.0;
        judged.stats.bIrregular = false;
    }
    return judged;
}
