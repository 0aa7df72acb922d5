#pragma once
// Numbers of the text formats, read and written as the C library does in the "C" locale
// whatever the user's locale: a decimal point, never a comma.
#include <string>
#include <string_view>

namespace numtext {

// True when the item is one number and nothing else, read in single precision as the C
// library's "%f" conversion reads it: optional sign, decimal digits with an optional point
// and exponent, a hexadecimal number, "inf" or "nan"; white space before or after the number
// is allowed. Too large a magnitude reads as an infinity, too small as zero. "1.5e3" is a
// number; "1.5x", "x", "1,5" and "" are not.
bool parseWholeFloat(std::string_view item, float& fValue);

// The number at the start of the text as the C library's strtod reads it (leading white space
// skipped); nConsumed receives the bytes used, 0 when the text does not start with a number.
double parseLeadingDouble(std::string_view text, std::size_t& nConsumed);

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

private:
    std::string_view text;
    std::size_t nPos = 0;
    bool bFailed = false;
};

// printf's "%g", "%d" and "%.<n>f" in the "C" locale, appended to the string.
void appendG(std::string& strOut, double dValue);
void appendInt(std::string& strOut, long long nValue);
void appendFixed(std::string& strOut, double dValue, int nDecimals);

} // namespace numtext
