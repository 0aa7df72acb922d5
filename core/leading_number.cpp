#include "core/leading_number.h"
#include "core/c_locale_chars.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
bool isDecimalDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The power of the radix of the leading digit of the number text [pBegin, pEnd) that
// from_chars found out of range: positive means it overflowed, otherwise it underflowed.
long long orderOfMagnitude(const char* pBegin, const char* pEnd, bool bHex)
{
    long long nOrder = 0;
    const char* p = pBegin;
    long long nIntegerDigits = 0;
    bool bSeenNonZero = false;
    auto isDigit = [bHex](char ch) { return bHex ? isHexDigit(ch) : isDecimalDigit(ch); };
    for (; p != pEnd && isDigit(*p); ++p)
    {
        bSeenNonZero = bSeenNonZero || *p != '0';
        if (bSeenNonZero)
            ++nIntegerDigits;
    }
    long long nLeadingFractionZeros = 0;
    if (p != pEnd && *p == '.')
    {
        for (++p; p != pEnd && isDigit(*p); ++p)
        {
            if (!bSeenNonZero && *p == '0')
                ++nLeadingFractionZeros;
            else
                bSeenNonZero = true;
        }
    }
    nOrder = nIntegerDigits > 0 ? nIntegerDigits : -nLeadingFractionZeros;
    if (p != pEnd && (*p == 'e' || *p == 'E' || *p == 'p' || *p == 'P'))
    {
        long long nExponent = 0;
        const auto [pStop, ec] = std::from_chars(p + 1 + (p[1] == '+'), pEnd, nExponent);
        (void)pStop;
        if (ec == std::errc::result_out_of_range)
            nExponent = p[1] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        // A binary exponent counts in powers of two; its sign is what matters here.
        nOrder += nExponent;
    }
    return nOrder;
}
} // namespace

double parseLeadingDouble(QStringView text, qsizetype* pnUsed)
{
    if (pnUsed != nullptr)
        *pnUsed = 0;
    qsizetype nStart = 0;
    while (nStart < text.size() && isCSpace(text[nStart].unicode()))
        ++nStart;
    // Only ASCII characters can belong to a number; the first other one ends it.
    QByteArray ascii;
    for (qsizetype i = nStart; i < text.size() && text[i].unicode() < 0x80; ++i)
        ascii.append(static_cast<char>(text[i].unicode()));

    const char* pBegin = ascii.constData();
    const char* const pEnd = pBegin + ascii.size();
    bool bNegative = false;
    if (pBegin != pEnd && (*pBegin == '+' || *pBegin == '-'))
    {
        bNegative = *pBegin == '-';
        ++pBegin;
    }
    // from_chars reads no "0x" prefix; the C library does when a hexadecimal digit follows.
    bool bHex = false;
    if (pEnd - pBegin >= 3 && pBegin[0] == '0' && (pBegin[1] == 'x' || pBegin[1] == 'X')
        && (isHexDigit(pBegin[2]) || (pBegin[2] == '.' && pEnd - pBegin >= 4 && isHexDigit(pBegin[3]))))
    {
        bHex = true;
        pBegin += 2;
    }
    double dValue = 0.0;
    const auto [pStop, ec] =
        std::from_chars(pBegin, pEnd, dValue, bHex ? std::chars_format::hex : std::chars_format::general);
    if (ec == std::errc::invalid_argument)
        return bNegative ? -0.0 : 0.0;
    if (pnUsed != nullptr)
        *pnUsed = nStart + (pStop - ascii.constData());
    if (ec == std::errc::result_out_of_range)
        dValue = orderOfMagnitude(pBegin, pStop, bHex) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return bNegative ? -dValue : dValue;
}
