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

// The even record that explains the printed times within the rounding of their decimals, where
// that rounding cannot hide a whole sample; bExplained false otherwise, and for a text that is
// not a decimal writtenDecimalOf reads.
//
// A line rounds to the finest last digit of the lines of its decade (1 to 10, 0.1 to 1, ...), a
// "0" to the finest of all: a writer that leaves out trailing zeros, as "%g" does, writes "3"
// among "2.58", "0" before "0.4", and "3" is no more uncertain than "2.58"; "%g" across a decade
// writes as many significant digits to a digit that moves with the decade, and keeps it.
//
// Rounding can hide a whole sample where the printed unit is not finer than the step: 100 Hz
// printed to two decimals, 1000 Hz to three, a decade of "%g" lines with as few digits. There
// an even record a hair slower than the unit prints one step of two units among steps of one (a
// line left out), and one a hair faster a step of none (a line written twice). Such a column is
// taken as evenly sampled only where every printed step is the same. The printed unit is taken
// as not finer than the step where a printed step is none or backward, or where steps of one
// unit or less (the unit of their lines) stand with few longer ones: at most two (a line or two
// left out), or at most one in ten. Rates whose step lies between one and two units print a
// longer step every few lines (800 Hz to three decimals: one step of 0.002 s in four, the others
// 0.001 s; 512 Hz: steps of 0.002 s, one of 0.001 s in twenty) and are explained as before.
[[nodiscard]] EvenRecord evenRecordOfPrintedTimes(const TimeTextReplay& fnTexts);
