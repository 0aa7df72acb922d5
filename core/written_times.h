#pragma once
// The times of a time column as a file writes them, judged as every reader of such a column
// judges them: the Time - Acceleration import (menu and command line), the reload of its links,
// the check its export makes before it writes, and spectra taken straight from such a file.
#include "core/even_record_tally.h"
#include "core/record_units.h"

#include <string_view>

class CWrittenTimes {
public:
    // The next time: its text as the line writes it (the number alone, or the number and what
    // follows it) and its value read in double precision.
    void add(std::string_view text, double dValue);

    struct Judged {
        // The even record that explains the times within the rounding of the decimals each line
        // writes ("0.004" within 0.0005 s, "1.5" within 0.05 s), when one does.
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

    [[nodiscard]] long long count() const { return even.count(); }

private:
    CTimeStepTally<double> steps;
    CEvenRecordTally even{10};
};
