#pragma once
// Numbers of the text formats, read and written as the C library does in the "C" locale
// whatever the user's locale: a decimal point, never a comma.
#include <string>
#include <string_view>

namespace numtext {

// What an item of a text format holds. The C library's conversions also read "inf", "nan" and
// magnitudes beyond the type's range (as infinities); no value of the program may be one, so
// the readers take such an item for damage.
enum class NumberRead {
    Number,    // a finite number
    NotFinite, // "inf", "nan", or a magnitude the value's type cannot hold
    NotANumber,
};

// Whether the item is one number and nothing else, read in single precision as the C
// library's "%f" conversion reads it: optional sign, decimal digits with an optional point
// and exponent, or a hexadecimal number; white space before or after the number is allowed.
// Too small a magnitude reads as zero. "1.5e3" is a number; "1.5x", "x", "1,5" and "" are
// not; "inf", "nan" and "1e39" are not finite. fValue is set for a finite number only.
NumberRead readWholeFloat(std::string_view item, float& fValue);
// True for a finite number (readWholeFloat gives Number).
bool parseWholeFloat(std::string_view item, float& fValue);

// The finite number at the start of the text as the C library's strtod reads it (leading
// white space skipped); nConsumed receives the bytes used, 0 when the text does not start
// with a number or starts with one that is not finite ("inf", "nan", beyond the double range).
double parseLeadingDouble(std::string_view text, std::size_t& nConsumed);
// The same, telling a number that is not finite from no number: Number (dValue and nConsumed
// set), NotFinite or NotANumber (dValue unchanged, nConsumed 0).
NumberRead readLeadingDouble(std::string_view text, double& dValue, std::size_t& nConsumed);

// True when the double is finite and within the range of float, so that a float holds it.
bool fitsFloat(double dValue);

// The integer at the start of the text as strtol reads it: white space, optional sign, decimal
// digits. False (nothing consumed) when there is no digit or the value lies outside int.
bool parseLeadingInt(std::string_view text, int& nValue, std::size_t& nConsumed);

// Reads values one after another as sscanf does with "%d" and "%lf": each read skips white
// space first and stops at the first byte that does not continue the number; the first read
// that fails ends the scan, so every later read fails too.
class CScanCursor {
public:
    explicit CScanCursor(std::string_view text) : text(text) {}
    bool readInt(int& nValue);
    bool readDouble(double& dValue);
    // The read that failed met a number that is not finite ("inf", "nan", beyond the double
    // range) rather than no number.
    bool metNotFinite() const { return bNotFinite; }

private:
    std::string_view text;
    std::size_t nPos = 0;
    bool bFailed = false;
    bool bNotFinite = false;
};

// printf's "%g", "%d" and "%.<n>f" in the "C" locale, appended to the string.
void appendG(std::string& strOut, double dValue);
void appendInt(std::string& strOut, long long nValue);
void appendFixed(std::string& strOut, double dValue, int nDecimals);

} // namespace numtext
