#include "core/round_trip_text.h"

#include "core/finite_values.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// The value a reader of text takes for a float: the correctly rounded double of the text,
// narrowed to float. The readers refuse a double beyond the largest float as not finite, even
// one that would round to it.
bool readsBackAs(const char* pBegin, const char* pEnd, float fValue)
{
    double dRead = 0.0;
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, dRead);
    return error == std::errc() && pStop == pEnd && fitsFloat(dRead) && static_cast<float>(dRead) == fValue;
}

} // namespace

std::string roundTripText(float fValue)
{
    // to_chars without a format writes the shortest text that reads back as the float, in
    // fixed or exponent form, whichever is shorter; "inf" and "nan" for the others.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue);
    // Read as a double and narrowed, the text is rounded twice: the shortest text of 7.038531e-26
    // then lands on the neighbouring float, and that of the largest float (3.4028235e+38) lies
    // beyond it. The shortest text of the float widened to double reads back exactly.
    if (std::isfinite(fValue) && !readsBackAs(buffer, result.ptr, fValue))
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fValue));
    return std::string(buffer, result.ptr);
}

std::string roundTripText(double dValue)
{
    if (fitsFloat(dValue) && static_cast<double>(static_cast<float>(dValue)) == dValue)
        return roundTripText(static_cast<float>(dValue));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue);
    return std::string(buffer, result.ptr);
}

void appendFixedOrRoundTrip(std::string& strOut, float fValue, int nDecimals)
{
    // Large enough for the widest float in fixed notation (39 digits) and the decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fValue), std::chars_format::fixed, nDecimals);
    if (result.ec == std::errc() && readsBackAs(buffer, result.ptr, fValue)) {
        strOut.append(buffer, result.ptr);
        return;
    }
    strOut += roundTripText(fValue);
}

void appendGeneralOrRoundTrip(std::string& strOut, float fValue)
{
    // to_chars in the general form with six digits writes what printf's "%g" writes in the "C"
    // locale, whatever the user's locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fValue), std::chars_format::general, 6);
    if (result.ec == std::errc() && readsBackAs(buffer, result.ptr, fValue)) {
        strOut.append(buffer, result.ptr);
        return;
    }
    strOut += roundTripText(fValue);
}
