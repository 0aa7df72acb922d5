#include "core/written_times.h"

void CWrittenTimes::add(std::string_view text, double dValue)
{
    steps.add(dValue);
    even.addWritten(writtenDecimalOf(text));
}

CWrittenTimes::Judged CWrittenTimes::judge() const
{
    Judged judged;
    judged.even = even.fit();
    judged.written = steps.stats();
    judged.stats = judged.written;
    if (judged.even.bExplained) {
        judged.stats.meanStep = judged.even.dStep;
        judged.stats.maxDeviationPercent = 0.0;
        judged.stats.bIrregular = false;
    }
    return judged;
}
