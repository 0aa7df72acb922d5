#include "io/float_scanner.h"

#include "io/text_lines.h"
#include "platform/classic_locale_scope.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// A number whose magnitude lies outside float: strtof gives the infinity or zero "%f" gives.
// The item is bounded by the next white space; from_chars has already found a number there.
float outOfRangeValue(std::string_view text, std::size_t nStart, std::size_t& nEnd)
{
    std::size_t nStop = nStart;
    while (nStop < text.size() && !textline::isSpace(text[nStop]) && text[nStop] != '\0')
        ++nStop;
    const std::string strItem(text.substr(nStart, nStop - nStart));
    char* pEnd = nullptr;
    const float f = strtof_l(strItem.c_str(), &pEnd, classicLocale());
    nEnd = nStart + static_cast<std::size_t>(pEnd - strItem.c_str());
    return f;
}

// The number at the start of the text as "%f" reads it; with pWritten, also as a double.
numtext::NumberRead readLeadingNumber(std::string_view text, float& fValue, double* pWritten, std::size_t& nConsumed)
{
    using numtext::NumberRead;
    std::size_t i = 0;
    while (i < text.size() && textline::isSpace(text[i]))
        ++i;
    const std::size_t nStart = i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    // from_chars takes a minus sign but no plus, and neither after a sign of ours.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return NumberRead::NotANumber;
    const bool bTextNegative = bNegative;
    const char* pBegin = text.data() + i;
    const char* pLimit = text.data() + text.size();
    if (pWritten != nullptr) {
        // Where both are wanted, the double alone is read and rounded to float, unless that
        // rounding could differ from reading the text as a float: a double on the midpoint
        // between two floats (the text may lie on either side of it) or outside the range of
        // normal floats. Either way the float is the text's nearest, as read below.
        double d = 0.0;
        const auto [pEndDouble, errorDouble] = std::from_chars(pBegin, pLimit, d, std::chars_format::general);
        if (errorDouble == std::errc::invalid_argument)
            return NumberRead::NotANumber;
        const float fNear = static_cast<float>(d);
        constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1; // the bits float drops
        constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
        if (errorDouble == std::errc() &&
            (d == 0.0 || (std::isnormal(fNear) && std::abs(d) >= std::numeric_limits<float>::min() &&
                          (std::bit_cast<std::uint64_t>(d) & kBelowFloat) != kMidpoint))) {
            fValue = bNegative ? -fNear : fNear;
            *pWritten = bNegative ? -d : d;
            nConsumed = static_cast<std::size_t>(pEndDouble - text.data());
            return NumberRead::Number;
        }
    }
    float f = 0.0f;
    const auto [pEnd, error] = std::from_chars(pBegin, pLimit, f, std::chars_format::general);
    if (error == std::errc::invalid_argument)
        return NumberRead::NotANumber;
    std::size_t nEnd = static_cast<std::size_t>(pEnd - text.data());
    if (error == std::errc::result_out_of_range) {
        f = outOfRangeValue(text, nStart, nEnd);
        bNegative = false;
        if (nEnd == nStart)
            return NumberRead::NotANumber;
    }
    if (!std::isfinite(f))
        return NumberRead::NotFinite;
    fValue = bNegative ? -f : f;
    nConsumed = nEnd;
    if (pWritten != nullptr) {
        // The same characters as a double: only a magnitude below the double range fails here.
        double d = 0.0;
        const char* pDigits = text.data() + i;
        const auto written = std::from_chars(pDigits, text.data() + nEnd, d, std::chars_format::general);
        *pWritten = written.ec == std::errc() && std::isfinite(d) ? (bTextNegative ? -d : d) : static_cast<double>(fValue);
    }
    return NumberRead::Number;
}

} // namespace

numtext::NumberRead readLeadingFloat(std::string_view text, float& fValue, std::size_t& nConsumed)
{
    return readLeadingNumber(text, fValue, nullptr, nConsumed);
}

numtext::NumberRead readLeadingFloat(std::string_view text, float& fValue, double& dWritten, std::size_t& nConsumed)
{
    return readLeadingNumber(text, fValue, &dWritten, nConsumed);
}

bool scanLeadingFloat(std::string_view text, float& fValue, std::size_t& nConsumed)
{
    return readLeadingFloat(text, fValue, nConsumed) == numtext::NumberRead::Number;
}

bool CFloatScanner::next(float& fValue)
{
    if (stopReason != Stop::None)
        return false;
    while (nPos < text.size() && textline::isSpace(text[nPos]))
        ++nPos;
    if (nPos >= text.size()) {
        stopReason = Stop::EndOfText;
        return false;
    }
    std::size_t nUsed = 0;
    switch (readLeadingFloat(text.substr(nPos), fValue, nUsed)) {
    case numtext::NumberRead::Number:
        break;
    case numtext::NumberRead::NotFinite:
        stopReason = Stop::NotFinite;
        return false;
    case numtext::NumberRead::NotANumber:
        stopReason = Stop::NotANumber;
        return false;
    }
    nPos += nUsed;
    return true;
}
