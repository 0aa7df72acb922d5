#pragma once
// Reads single-precision numbers one after another from text as the C library's "%f"
// conversion does in the "C" locale: each read skips white space, then takes the longest
// number at that place (optional sign, digits with an optional decimal point and exponent,
// "inf", "nan") and stops at the first byte that cannot continue it; a comma is no decimal
// point. Too large a magnitude reads as an infinity, too small as zero.
#include <cstddef>
#include <string_view>

class CFloatScanner {
public:
    enum class Stop {
        None,       // the last read gave a number
        EndOfText,  // nothing but white space was left
        NotANumber, // the next item does not start with a number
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

// The number at the start of the text (white space before it skipped) as "%f" reads it; false
// when the text does not start with a number. nConsumed: the bytes up to the number's end.
bool scanLeadingFloat(std::string_view text, float& fValue, std::size_t& nConsumed);
