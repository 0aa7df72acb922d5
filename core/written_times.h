#pragma once
// The times of a time column as a file writes them, judged as every reader of such a column
// judges them: the Time - Acceleration import (menu and command line), the reload of its links,
// the check its export makes before it writes, and spectra taken straight from such a file.
#include "core/even_record_tally.h"
#include "core/record_units.h"

#include <optional>
#include <string_view>
#include <vector>

class CWrittenTimes {
public:
    // The next time: its text as the line writes it (the number alone, or the number and what
    // follows it) and its value read in double precision.
    void add(std::string_view text, double dValue);

    struct Judged {
        // The even record that explains the times within the rounding of the decimals the lines
        // write ("0.004" within 0.0005 s), when one does. A line rounds to the finest last digit
        // of the lines of its decade (1 to 10, 0.1 to 1, ...), a "0" to the finest of all: a writer
        // that leaves out trailing zeros, as "%g" does, writes "3" among "2.58", "0" before "0.4",
        // and "3" is no more uncertain than "2.58"; "%g" across a decade writes as many
        // significant digits to a digit that moves with the decade, and keeps it.
        EvenRecord even;
        // The step and its variation as the times are written.
        TimeStepStats written;
        // What the step is judged by: where an even record explains the times, its step and no
        // variation (the file is evenly sampled, its times rounded to what it prints); else the
        // variation of the times as written (a gap or an odd step beyond what the rounding of
        // the printed decimals can explain).
        TimeStepStats stats;
    };
    [[nodiscard]] Judged judge() const;

private:
    CTimeStepTally<double> steps;
    // Each time as a decimal, nullopt for one that could not be read as one.
    std::vector<std::optional<WrittenDecimal>> times;
};
