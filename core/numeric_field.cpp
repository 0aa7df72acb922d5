#include "core/numeric_field.h"
#include "core/c_locale_chars.h"

#include "platform/classic_locale_scope.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The text from its first non-blank character, as plain ASCII; any other character becomes
// a byte no number contains, so that it ends the number there.
std::string asciiAfterBlanks(QStringView text)
{
    qsizetype nStart = 0;
    while (nStart < text.size() && isCSpace(text[nStart].unicode()))
        ++nStart;
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size() - nStart));
    for (qsizetype i = nStart; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        ascii.push_back(ch < 0x80 ? static_cast<char>(ch) : '\x7F');
    }
    return ascii;
}

bool startsWithHexPrefix(const char* p, const char* pEnd)
{
    return pEnd - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// from_chars does not say whether a number out of range was too large or too small. "%lf"
// reads a number too small for a double as 0, which is what the user meant; one too large is
// refused. strtod in the "C" locale tells the two apart.
std::optional<double> zeroIfUnderflow(const char* pBegin, const char* pEnd)
{
    const std::string strNumber(pBegin, pEnd);
    double dValue = 0.0;
    {
        const CClassicLocaleScope classic;
        dValue = std::strtod(strNumber.c_str(), nullptr);
    }
    if (std::fabs(dValue) < 1.0)
        return 0.0;
    return std::nullopt;
}

std::optional<double> parseUnsignedDouble(const char* p, const char* pEnd)
{
    double dValue = 0.0;
    // "%lf" also reads C99 hexadecimal numbers; a bare "0x" is the number 0 followed by "x".
    if (startsWithHexPrefix(p, pEnd) && pEnd - p > 2 && (isHexDigit(p[2]) || (p[2] == '.' && pEnd - p > 3 && isHexDigit(p[3])))) {
        const auto [pStop, error] = std::from_chars(p + 2, pEnd, dValue, std::chars_format::hex);
        if (error == std::errc::result_out_of_range)
            return zeroIfUnderflow(p, pStop);
        if (error != std::errc())
            return std::nullopt;
        return dValue;
    }
    // from_chars takes a minus sign of its own; the sign has been read already.
    if (p == pEnd || *p == '-' || *p == '+')
        return std::nullopt;
    const auto [pStop, error] = std::from_chars(p, pEnd, dValue, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        return zeroIfUnderflow(p, pStop);
    if (error != std::errc())
        return std::nullopt;
    return dValue;
}

} // namespace

std::optional<double> scanLeadingDouble(QStringView text)
{
    const std::string ascii = asciiAfterBlanks(text);
    const char* p = ascii.data();
    const char* const pEnd = p + ascii.size();
    bool bNegative = false;
    if (p != pEnd && (*p == '+' || *p == '-')) {
        bNegative = *p == '-';
        ++p;
    }
    const std::optional<double> value = parseUnsignedDouble(p, pEnd);
    if (!value)
        return std::nullopt;
    return bNegative ? -*value : *value;
}

std::optional<int> scanLeadingInt(QStringView text)
{
    const std::string ascii = asciiAfterBlanks(text);
    const char* p = ascii.data();
    const char* const pEnd = p + ascii.size();
    if (p != pEnd && *p == '+') {
        ++p;
        // from_chars would take a second sign that "%d" refuses.
        if (p != pEnd && (*p == '+' || *p == '-'))
            return std::nullopt;
    }
    int nValue = 0;
    const auto [pStop, error] = std::from_chars(p, pEnd, nValue, 10);
    if (error != std::errc())
        return std::nullopt;
    return nValue;
}

QString formatFieldDouble(double dValue, int nDigits)
{
    // to_chars in general form with a precision writes exactly what printf's "%.*g" writes,
    // and always with a decimal point.
    // A negative precision counts as none, which for "%g" is 6.
    if (nDigits < 0)
        nDigits = 6;
    // The exact decimal expansion of a double has at most 767 significant digits, so a larger
    // precision writes the same text ("%g" drops trailing zeros).
    constexpr int kMaxUsefulDigits = 800;
    if (nDigits > kMaxUsefulDigits)
        nDigits = kMaxUsefulDigits;
    std::array<char, 1024> buffer {};
    const auto [pEnd, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), dValue,
                                             std::chars_format::general, nDigits);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), pEnd - buffer.data());
}

namespace {

unsigned exchangeDouble(FieldExchange direction, QString& strText, double& dValue, int nDigits, bool bLoneMinusIsZero)
{
    if (direction == FieldExchange::Show) {
        strText = formatFieldDouble(dValue, nDigits);
        return 0;
    }
    const QStringView text = QStringView(strText).left(kDecimalFieldMaxChars);
    if (text.isEmpty() || text == u"." || text == u"," || (bLoneMinusIsZero && text == u"-")) {
        dValue = 0.0;
        return 0;
    }
    const std::optional<double> value = scanLeadingDouble(text);
    // "inf" and "nan" are numbers to "%lf" (and "information" starts with one), but no
    // dialog can use them and every range check lets a NaN through.
    if (!value || !std::isfinite(*value))
        return kIdsPromptNumber;
    dValue = *value;
    return 0;
}

} // namespace

unsigned DDX_TextDouble(FieldExchange direction, QString& strText, double& dValue)
{
    return exchangeDouble(direction, strText, dValue, kFieldDoubleDigits, true);
}

unsigned DDX_TextDoubleDigits(FieldExchange direction, QString& strText, double& dValue, int nDigits)
{
    return exchangeDouble(direction, strText, dValue, nDigits, false);
}

unsigned DDX_TextInt(FieldExchange direction, QString& strText, int& nValue)
{
    if (direction == FieldExchange::Show) {
        strText = QString::number(nValue);
        return 0;
    }
    const QStringView text = QStringView(strText).left(kIntegerFieldMaxChars);
    if (text.isEmpty()) {
        nValue = 0;
        return 0;
    }
    const std::optional<int> value = scanLeadingInt(text);
    if (!value)
        return kIdsPromptInteger;
    nValue = *value;
    return 0;
}

float floatEditValue(const QString& strText)
{
    QString strDotted = strText;
    strDotted.replace(u',', u'.');
    const std::optional<double> value = scanLeadingDouble(strDotted);
    if (!value || !std::isfinite(*value))
        return 0.0F;
    // Narrowed to the nearest float: numbers just above the largest float (its limit as a
    // range message writes it, 3.4028235e+38) round down to it; from half a step beyond it on
    // they are out of the float's range.
    constexpr double dFloatMax = std::numeric_limits<float>::max();
    constexpr double dHalfTopStep = 0x1p103;
    if (std::fabs(*value) > dFloatMax) {
        const float fLargest = std::fabs(*value) < dFloatMax + dHalfTopStep ? std::numeric_limits<float>::max()
                                                                            : std::numeric_limits<float>::infinity();
        return *value > 0 ? fLargest : -fLargest;
    }
    return static_cast<float>(*value);
}
