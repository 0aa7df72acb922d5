#pragma once
// The times of a time column as a file writes them, judged as every reader of such a column
// judges them: the Time - Acceleration import (menu and command line), the reload of its links,
// the check its export makes before it writes, and spectra taken straight from such a file.
//
// The step is measured on the times as written, in double precision, as they are read: a reader
// keeps nothing of them but that tally. Only where that measure would refuse the file does the
// reader read the times' texts again to ask whether rounding explains the variation: a file that
// prints the times of 256 Hz to three decimals shows steps of 0.004 s and 0.003 s, yet it is
// what an even record gives when its times are rounded so.
#include "core/even_record_tally.h"
#include "core/record_units.h"

#include <functional>
#include <string_view>

// Hands every time's text to its argument, in the order the times were read: the text of the
// number alone or the number and what follows it on its line (only the number is read).
using TimeTextReplay = std::function<void(const std::function<void(std::string_view)>&)>;

class CWrittenTimes {
public:
    // The next time, its text read in double precision.
    void add(double dValue) { steps.add(dValue); }

    // The step and its variation as the times are written.
    [[nodiscard]] TimeStepStats written() const { return steps.stats(); }

    struct Judged {
        // The even record that explains the times within the rounding of their printed
        // decimals (evenRecordOfPrintedTimes), looked for only where the times as written vary
        // beyond the tolerance or do not increase.
        EvenRecord even;
        // The step and its variation as the times are written.
        TimeStepStats written;
        // What the step is judged by: where an even record explains times that vary beyond the
        // tolerance as written, its step and no variation (the file is evenly sampled, its
        // times rounded to what it prints); else the times as written.
        TimeStepStats stats;
    };
    // fnTexts gives the texts of the times added, in order; it is called only where the times as
    // written vary by more than dTolerancePercent or do not increase.
    [[nodiscard]] Judged judge(double dTolerancePercent, const TimeTextReplay& fnTexts) const;

private:
    CTimeStepTally<double> steps;
};

// The even record that explains the printed times within the rounding of their decimals;
// bExplained false otherwise, and for a text that is not a decimal writtenDecimalOf reads.
//
// A line rounds to the finest last digit of the lines of its decade (1 to 10, 0.1 to 1, ...), a
// "0" to the finest of all: a writer that leaves out trailing zeros, as "%g" does, writes "3"
// among "2.58", "0" before "0.4", and "3" is no more uncertain than "2.58"; "%g" across a decade
// writes as many significant digits to a digit that moves with the decade, and keeps it.
[[nodiscard]] EvenRecord evenRecordOfPrintedTimes(const TimeTextReplay& fnTexts);
