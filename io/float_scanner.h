#pragma once
// Reads single-precision numbers one after another from text as the C library's "%f"
// conversion does in the "C" locale: each read skips white space, then takes the longest
// number at that place (optional sign, digits with an optional decimal point and exponent)
// and stops at the first byte that cannot continue it; a comma is no decimal point. Too
// small a magnitude reads as zero. What "%f" would read as an infinity or a NaN ("inf",
// "nan", a magnitude beyond float) is no value of the program: the read fails on it.
#include "io/number_text.h"

#include <cstddef>
#include <string_view>

class CFloatScanner {
public:
    enum class Stop {
        None,       // the last read gave a number
        EndOfText,  // nothing but white space was left
        NotANumber, // the next item does not start with a number
        NotFinite,  // the next item starts with "inf", "nan" or a number beyond float
    };

    explicit CFloatScanner(std::string_view text) : text(text) {}

    // The next number; false at the end of the text or at an item that is not a number (see
    // stop()). Once a read has failed, every later read fails the same way.
    bool next(float& fValue);
    Stop stop() const { return stopReason; }
    // Bytes not yet read.
    std::size_t position() const { return nPos; }

private:
    std::string_view text;
    std::size_t nPos = 0;
    Stop stopReason = Stop::None;
};

// The number at the start of the text (white space before it skipped) as "%f" reads it.
// nConsumed: the bytes up to the number's end; fValue and nConsumed are set for a finite
// number only.
numtext::NumberRead readLeadingFloat(std::string_view text, float& fValue, std::size_t& nConsumed);
// The same, also giving the number in double precision as the text writes it (the text
// "600.0005" is the float 600.000488 and the double 600.0005): a reader of a time column
// judges the step on these. dWritten is set with fValue; a magnitude too small for a double
// reads as fValue does.
numtext::NumberRead readLeadingFloat(std::string_view text, float& fValue, double& dWritten, std::size_t& nConsumed);
// True when the text starts with a finite number (readLeadingFloat gives Number).
bool scanLeadingFloat(std::string_view text, float& fValue, std::size_t& nConsumed);
