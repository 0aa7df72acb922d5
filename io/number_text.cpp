/*
 * Reads and writes the numbers of text formats without regard to the user's locale. Whole items go
 * first through std::from_chars, which never consults the locale, and fall back to strtof_l in the
 * "C" locale only for what from_chars refuses. Leading doubles are read with strtod_l directly,
 * and integers are parsed by hand. CScanCursor chains leading reads over one text, moving its
 * position on by the bytes each read consumes and stopping for good at the first failure.
 */
#include "io/number_text.h"

#include "core/finite_values.h"

#include "io/text_lines.h"
#include "platform/classic_locale_scope.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace numtext {

namespace {

// strtof in the "C" locale over the item; the slow path for what from_chars does not take
// (a leading "+", hexadecimal numbers, magnitudes outside the float range).
NumberRead readWholeFloatSlow(std::string_view item, float& fValue)
{
    // strtof_l needs a NUL-terminated string, which a string_view does not give, so the item is
    // copied; readWholeFloat has already refused any inner NUL.
    const std::string strItem(item);
    char* pEnd = nullptr;
    const float f = strtof_l(strItem.c_str(), &pEnd, classicLocale());
    if (pEnd == strItem.c_str())
        return NumberRead::NotANumber;
    // Only white space may follow the number: "1.5x" leaves "x" and is refused.
    for (const char* p = pEnd; *p != '\0'; ++p)
        if (!textline::isSpace(*p))
            return NumberRead::NotANumber;
    // strtof_l gives infinity for "inf" and for overflowing magnitudes such as "1e39", and NaN for
    // "nan"; fValue is then left untouched.
    if (!std::isfinite(f))
        return NumberRead::NotFinite;
    fValue = f;
    return NumberRead::Number;
}

} // namespace

NumberRead readWholeFloat(std::string_view item, float& fValue)
{
    const std::string_view number = textline::trimmed(item);
    if (number.empty())
        return NumberRead::NotANumber;
    float f = 0.0f;
    // from_chars takes no leading "+" and fails on out-of-range magnitudes, so those items fall
    // through to the slow path.
    const auto [pEnd, error] = std::from_chars(number.data(), number.data() + number.size(), f);
    if (error == std::errc() && pEnd == number.data() + number.size()) {
        // from_chars itself reads "inf" and "nan", so finiteness is checked on this path too.
        if (!std::isfinite(f))
            return NumberRead::NotFinite;
        fValue = f;
        return NumberRead::Number;
    }
    // A NUL byte inside the item would end the C string early and hide what follows it.
    if (number.find('\0') != std::string_view::npos)
        return NumberRead::NotANumber;
    return readWholeFloatSlow(number, fValue);
}

bool parseWholeFloat(std::string_view item, float& fValue)
{
    return readWholeFloat(item, fValue) == NumberRead::Number;
}

double parseLeadingDouble(std::string_view text, std::size_t& nConsumed)
{
    // On failure d keeps its 0.0, so the result is 0 with nConsumed 0.
    double d = 0.0;
    (void)readLeadingDouble(text, d, nConsumed);
    return d;
}

NumberRead readLeadingDouble(std::string_view text, double& dValue, std::size_t& nConsumed)
{
    // Anything after a NUL is dropped, since strtod_l would stop there anyway; the copy supplies
    // the terminator it needs.
    const std::size_t nNul = text.find('\0');
    const std::string strText(text.substr(0, nNul));
    char* pEnd = nullptr;
    const double d = strtod_l(strText.c_str(), &pEnd, classicLocale());
    nConsumed = static_cast<std::size_t>(pEnd - strText.c_str());
    if (nConsumed == 0)
        return NumberRead::NotANumber;
    if (!std::isfinite(d)) {
        // A non-finite number reports no bytes consumed, so a caller cannot step past it as if it
        // were read.
        nConsumed = 0;
        return NumberRead::NotFinite;
    }
    dValue = d;
    return NumberRead::Number;
}

bool fitsFloat(double dValue)
{
    return ::fitsFloat(dValue);
}

bool parseLeadingInt(std::string_view text, int& nValue, std::size_t& nConsumed)
{
    nConsumed = 0;
    std::size_t i = 0;
    while (i < text.size() && textline::isSpace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    // nDigits marks where the digits start; if none follow, i still equals it and the read fails.
    const std::size_t nDigits = i;
    long long n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        n = n * 10 + (text[i] - '0');
        // The loop stops once n passes INT_MAX + 1, the magnitude of INT_MIN, so the long long
        // never overflows; "-2147483648" reaches exactly INT_MAX + 1 and is accepted after
        // negation, while "2147483648" is refused below.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
        ++i;
    }
    if (i == nDigits)
        return false;
    if (bNegative)
        n = -n;
    if (n < INT_MIN || n > INT_MAX)
        return false;
    nValue = static_cast<int>(n);
    nConsumed = i;
    return true;
}

bool CScanCursor::readInt(int& nValue)
{
    std::size_t nUsed = 0;
    // bFailed stays set, so each later read fails without looking at the text.
    if (bFailed || !parseLeadingInt(text.substr(nPos), nValue, nUsed)) {
        bFailed = true;
        return false;
    }
    nPos += nUsed;
    return true;
}

bool CScanCursor::readDouble(double& dValue)
{
    if (bFailed)
        return false;
    std::size_t nUsed = 0;
    double d = 0.0;
    const NumberRead read = readLeadingDouble(text.substr(nPos), d, nUsed);
    if (read != NumberRead::Number) {
        bFailed = true;
        // bNotFinite records only the kind of failure that ended the scan.
        bNotFinite = read == NumberRead::NotFinite;
        return false;
    }
    dValue = d;
    nPos += nUsed;
    return true;
}

void appendG(std::string& strOut, double dValue)
{
    // 64 bytes hold any "%g" result at 6 significant digits, sign and exponent included.
    char buffer[64];
    // to_chars with a precision is defined as printf's conversion in the "C" locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::general, 6);
    strOut.append(buffer, result.ptr);
}

void appendInt(std::string& strOut, long long nValue)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    strOut.append(buffer, result.ptr);
}

void appendFixed(std::string& strOut, double dValue, int nDecimals)
{
    // Large enough for the widest double in fixed notation (309 digits) and the decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::fixed, nDecimals);
    strOut.append(buffer, result.ptr);
}

} // namespace numtext
