#include "platform/tickfit/nice_label.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// NiceFormat never asks for more; 17 digits after the point already show every double of
// magnitude 1 and above as closely as it is stored.
constexpr int kMaxDecimals = 17;

// Room for the fixed-point text of the largest double (309 digits), its sign, point and
// decimals, and an exponent.
constexpr int kLabelCapacity = 400;

// Powers of ten that a double holds exactly, so that 1 / 10^n is the correctly rounded 10^-n.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLastExactPower = 22;

} // namespace

double niceFactor(int nExponent)
{
    if (nExponent >= 0 && nExponent <= kLastExactPower)
        return 1.0 / kExactPowers[nExponent];
    if (nExponent < 0 && nExponent >= -kLastExactPower)
        return kExactPowers[-nExponent];
    return std::pow(10.0, -static_cast<double>(nExponent));
}

std::string niceLabel(double dValue, int nExponent, int nDecimals)
{
    const int nDigits = std::clamp(nDecimals, 0, kMaxDecimals);
    const double dPrinted = nExponent == 0 ? dValue : dValue * niceFactor(nExponent);
    char buffer[kLabelCapacity];
    char* const pEnd = buffer + sizeof buffer;
    std::to_chars_result printed = std::to_chars(buffer, pEnd, dPrinted, std::chars_format::fixed, nDigits);
    if (printed.ec != std::errc())
        return std::string();
    if (nExponent != 0 && std::isfinite(dPrinted)) {
        *printed.ptr++ = 'E';
        if (nExponent > 0)
            *printed.ptr++ = '+';
        printed = std::to_chars(printed.ptr, pEnd, nExponent);
    }
    return std::string(buffer, printed.ptr);
}
