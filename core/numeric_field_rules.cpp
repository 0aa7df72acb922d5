#include "core/numeric_field_rules.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The real-number field reads its text without the blanks at both ends and with commas as
// decimal points.
QString floatFieldText(QStringView text)
{
    QString strText = text.trimmed().toString();
    strText.replace(u',', u'.');
    return strText;
}

// Texts the dialogs' exchange reads as 0 while the user is still typing.
bool isZeroText(NumericFieldKind kind, QStringView text)
{
    if (text.isEmpty())
        return true;
    if (kind == NumericFieldKind::Float)
        return text == u"-" || text == u".";
    return kind == NumericFieldKind::Int && text == u"-";
}

// A whole decimal number: a sign, digits with at most one point and at least one digit, and
// an exponent with at least one digit.
bool isWholeFloat(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int nMantissaDigits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++nMantissaDigits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++nMantissaDigits;
        }
    }
    if (nMantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        int nExponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++nExponentDigits;
        }
        if (nExponentDigits == 0)
            return false;
    }
    return i == n;
}

// Half the smallest float above 0: a magnitude up to it narrows to a float 0 (this one itself
// rounds to the even neighbour, 0), any larger one to a float that is not 0.
constexpr double kLargestFloatZero = 0x1p-150;

// True when the number at the start of a real-number field's text (blanks gone, commas read as
// points) has a digit other than 0 before its exponent: it is not 0, however small it is.
bool hasNonZeroMantissa(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool bPoint = false;
    for (; i < text.size(); ++i) {
        if (text[i] == u'.' && !bPoint) {
            bPoint = true;
            continue;
        }
        if (!isDigit(text[i]))
            break;
        if (text[i] != u'0')
            return true;
    }
    return false;
}

// True when the text stands for a number that is not 0 but that the field, which holds a
// float, would hold as 0 ("1e-50"; "1e-400", which even a double reads as 0). dValue is the
// number read from the text. No range holds such a number: the user wrote something else.
bool vanishesInFloat(QStringView text, double dValue, const NumericFieldRange& range)
{
    return std::fabs(dValue * range.dHeldFactor) <= kLargestFloatZero && hasNonZeroMantissa(text);
}

enum class IntParse { Number, NotANumber, Beyond32Bits };

IntParse parseWholeInt(QStringView text, long long& nValue)
{
    const std::string ascii = text.toString().toStdString();
    const char* p = ascii.data();
    const char* const pEnd = p + ascii.size();
    if (p == pEnd || !((*p >= '0' && *p <= '9') || *p == '-'))
        return IntParse::NotANumber;
    const auto [pStop, error] = std::from_chars(p, pEnd, nValue, 10);
    if (error == std::errc::result_out_of_range)
        return IntParse::Beyond32Bits;
    if (error != std::errc() || pStop != pEnd)
        return IntParse::NotANumber;
    if (nValue < std::numeric_limits<int>::min() || nValue > std::numeric_limits<int>::max())
        return IntParse::Beyond32Bits;
    return IntParse::Number;
}

QString shortestFloatText(float fValue)
{
    char buffer[64] {};
    const auto [pEnd, error] = std::to_chars(buffer, buffer + sizeof buffer, fValue);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer, pEnd - buffer);
}

} // namespace

NumericFieldRange defaultFieldRange(NumericFieldKind kind)
{
    constexpr double dFloatMax = std::numeric_limits<float>::max();
    switch (kind) {
    case NumericFieldKind::Float:
        return {-dFloatMax, dFloatMax};
    case NumericFieldKind::Int:
        return {double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())};
    case NumericFieldKind::NonNegativeInt:
        break;
    }
    return {0.0, double(std::numeric_limits<int>::max())};
}

QString allowedFieldCharacters(NumericFieldKind kind)
{
    switch (kind) {
    case NumericFieldKind::Float:
        return QStringLiteral("eE.,-1234567890+");
    case NumericFieldKind::Int:
        return QStringLiteral("-1234567890");
    case NumericFieldKind::NonNegativeInt:
        break;
    }
    return QStringLiteral("1234567890");
}

bool isFloatPrefix(QStringView text)
{
    enum class State { Start, Integer, Fraction, ExponentSign, Exponent };
    State state = State::Start;
    for (const QChar ch : text) {
        const bool bDigit = isDigit(ch);
        const bool bSign = ch == u'+' || ch == u'-';
        const bool bExponent = ch == u'e' || ch == u'E';
        switch (state) {
        case State::Start:
            if (ch == u' ' || ch == u'\t')
                continue;
            if (bSign || bDigit)
                state = State::Integer;
            else if (ch == u'.')
                state = State::Fraction;
            else if (bExponent)
                state = State::ExponentSign;
            else
                return false;
            break;
        case State::Integer:
            if (ch == u'.')
                state = State::Fraction;
            else if (bExponent)
                state = State::ExponentSign;
            else if (!bDigit)
                return false;
            break;
        case State::Fraction:
            if (bExponent)
                state = State::ExponentSign;
            else if (!bDigit)
                return false;
            break;
        case State::ExponentSign:
            if (bSign || bDigit)
                state = State::Exponent;
            else
                return false;
            break;
        case State::Exponent:
            if (!bDigit)
                return false;
            break;
        }
    }
    return true;
}

namespace {

// True when every character of the text is one the field takes and a minus sign stands where
// the kind allows it: anywhere in the real-number field, first in the others.
bool holdsOnlyFieldCharacters(NumericFieldKind kind, QStringView text)
{
    const QString strAllowed = allowedFieldCharacters(kind);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!strAllowed.contains(text[i]) || (kind != NumericFieldKind::Float && text[i] == u'-' && i > 0))
            return false;
    }
    return true;
}

} // namespace

FieldCheck checkFieldForm(NumericFieldKind kind, QStringView text)
{
    if (kind == NumericFieldKind::Float) {
        const QStringView trimmed = text.trimmed();
        if (!holdsOnlyFieldCharacters(kind, trimmed))
            return FieldCheck::BadSymbol;
        return isFloatPrefix(floatFieldText(trimmed)) ? FieldCheck::Accepted : FieldCheck::BadSymbol;
    }
    return holdsOnlyFieldCharacters(kind, text) ? FieldCheck::Accepted : FieldCheck::BadSymbol;
}

namespace {

// The number at the start of a real-number field's text, as a keystroke check converts it:
// nothing that reads as a number is 0, a number too large for a double is infinite.
double leadingFieldFloat(const QString& strText)
{
    if (const std::optional<double> value = scanLeadingDouble(strText))
        return *value;
    qsizetype i = 0;
    if (i < strText.size() && (strText[i] == u'+' || strText[i] == u'-'))
        ++i;
    if (i < strText.size() && strText[i] == u'.')
        ++i;
    if (i < strText.size() && isDigit(strText[i]))
        return strText.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
    return 0.0;
}

// A whole-number field's text (digits after an optional leading minus) as a number, a longer
// one at the 32-bit limit of its sign.
double leadingFieldInt(QStringView text)
{
    if (isZeroText(NumericFieldKind::Int, text))
        return 0.0;
    long long nValue = 0;
    if (parseWholeInt(text, nValue) == IntParse::Number)
        return double(nValue);
    return text.startsWith(u'-') ? double(std::numeric_limits<int>::min()) : double(std::numeric_limits<int>::max());
}

} // namespace

FieldCheck checkFieldEntry(NumericFieldKind kind, QStringView text, const NumericFieldRange& range)
{
    const QStringView checked = kind == NumericFieldKind::Float ? text.trimmed() : text;
    if (!holdsOnlyFieldCharacters(kind, checked))
        return FieldCheck::BadSymbol;
    double dValue = 0.0;
    if (kind == NumericFieldKind::Float) {
        const QString strText = floatFieldText(checked);
        dValue = leadingFieldFloat(strText);
        if (vanishesInFloat(strText, dValue, range))
            return FieldCheck::OutOfRange;
    } else {
        dValue = leadingFieldInt(checked);
    }
    return dValue >= range.dMin && dValue <= range.dMax ? FieldCheck::Accepted : FieldCheck::OutOfRange;
}

namespace {

// The magnitudes a number of one sign may take to lie in the range: [dLow, dHigh], both at or
// above 0; empty (dLow > dHigh) when no number of that sign does.
struct GrowthMagnitudes {
    double dLow = 0.0;
    double dHigh = -1.0;
    bool isEmpty() const { return !(dLow <= dHigh); }
};

GrowthMagnitudes growthMagnitudes(int nSign, const NumericFieldRange& range)
{
    if (nSign > 0)
        return {std::max(range.dMin, 0.0), range.dMax};
    return {std::max(-range.dMax, 0.0), -range.dMin};
}

// The signs a number may still take: the one it starts with, or both while the text has none
// (bSignFree); a text that starts with a digit or a point is positive.
template <typename Test>
bool anyGrowthSign(int nSign, bool bSignFree, Test&& test)
{
    if (bSignFree)
        return test(1) || test(-1);
    return test(nSign);
}

// Whole numbers: digits appended to the digits typed so far. Magnitudes that begin with the
// digits x (leading zeros aside) are x·10^k to (x+1)·10^k - 1 for k = 0, 1, ...
bool wholeNumberCanGrow(NumericFieldKind kind, QStringView text, const NumericFieldRange& range)
{
    int nSign = 1;
    QStringView digits = text;
    const bool bSignFree = text.isEmpty() && kind == NumericFieldKind::Int;
    if (text.startsWith(u'-')) {
        nSign = -1;
        digits = text.mid(1);
    }
    while (digits.startsWith(u'0'))
        digits = digits.mid(1);
    // More than ten significant digits lie beyond 32 bits, outside every range of the field.
    if (digits.size() > 10)
        return false;
    const long long nDigits = digits.isEmpty() ? 0 : digits.toString().toLongLong();
    return anyGrowthSign(nSign, bSignFree, [&](int nTrySign) {
        const GrowthMagnitudes magnitudes = growthMagnitudes(nTrySign, range);
        const long long nLow = static_cast<long long>(std::ceil(magnitudes.dLow));
        const long long nHigh = static_cast<long long>(std::floor(std::min(magnitudes.dHigh, 4294967296.0)));
        if (magnitudes.isEmpty() || nLow > nHigh)
            return false;
        // No significant digit yet: every magnitude is still open (0 included).
        if (nDigits == 0)
            return true;
        for (long long nScale = 1; nDigits * nScale <= nHigh; nScale *= 10)
            if ((nDigits + 1) * nScale - 1 >= nLow)
                return true;
        return false;
    });
}

// A real number without an exponent: digits (and, before a point, the point) may be appended,
// so the magnitudes it can still reach are [x, x + 10^-f) for a text with f digits after its
// point, and x·10^k to (x + 1)·10^k for k = 0, 1, ... for a whole number x. An exponent counts
// only once its letter is typed: a user who types 20 into a field of 1 to 15 means twenty.
bool mantissaCanGrow(QStringView whole, QStringView fraction, bool bPoint, int nSign, bool bSignFree,
                     const NumericFieldRange& range)
{
    while (whole.startsWith(u'0'))
        whole = whole.mid(1);
    const double dWhole = whole.isEmpty() ? 0.0 : whole.toString().toDouble();
    return anyGrowthSign(nSign, bSignFree, [&](int nTrySign) {
        const GrowthMagnitudes magnitudes = growthMagnitudes(nTrySign, range);
        if (magnitudes.isEmpty())
            return false;
        if (bPoint) {
            const double dLow = (whole.toString() + u'.' + fraction.toString()).toDouble();
            const double dWidth = std::pow(10.0, -static_cast<double>(fraction.size()));
            // Only zeros so far: more zeros keep it 0.
            if (dLow == 0.0 && magnitudes.dLow == 0.0)
                return true;
            // A magnitude that is held as a float 0 is in no range.
            const double dLeastHeld = std::nextafter(kLargestFloatZero / std::fabs(range.dHeldFactor), HUGE_VAL);
            const double dReachable = std::max(magnitudes.dLow, dLeastHeld);
            return dReachable <= magnitudes.dHigh && dLow <= magnitudes.dHigh && dLow + dWidth > dReachable;
        }
        // Only zeros so far: every magnitude is still open, 0 included.
        if (whole.isEmpty())
            return true;
        for (double dScale = 1.0; dWhole * dScale <= magnitudes.dHigh && std::isfinite(dScale); dScale *= 10.0)
            if ((dWhole + 1.0) * dScale > magnitudes.dLow)
                return true;
        return false;
    });
}

// A real number with its exponent begun: the mantissa is fixed, and the exponent takes the
// digits typed so far followed by any others. Exponents beyond 450 read as no number or as 0,
// which smaller ones already give.
bool exponentCanGrow(const QString& strText, qsizetype nExponentAt, const NumericFieldRange& range)
{
    QStringView exponent = QStringView(strText).mid(nExponentAt + 1);
    int nExponentSign = 0;
    if (exponent.startsWith(u'+') || exponent.startsWith(u'-')) {
        nExponentSign = exponent.startsWith(u'-') ? -1 : 1;
        exponent = exponent.mid(1);
    }
    QStringView significant = exponent;
    while (significant.startsWith(u'0'))
        significant = significant.mid(1);
    constexpr int kWidestExponent = 450;
    for (int nExponent = -kWidestExponent; nExponent <= kWidestExponent; ++nExponent) {
        // A sign can be appended only right after the "e".
        const bool bSignFits = nExponent == 0 || (nExponent < 0 ? nExponentSign < 0 || (nExponentSign == 0 && exponent.isEmpty())
                                                                 : nExponentSign >= 0);
        if (!bSignFits)
            continue;
        const QString strMagnitude = QString::number(std::abs(nExponent));
        QString strAppended;
        if (!significant.isEmpty()) {
            if (!strMagnitude.startsWith(significant))
                continue;
            strAppended = strMagnitude.mid(significant.size());
        } else if (exponent.isEmpty()) {
            strAppended = (nExponent < 0 && nExponentSign == 0 ? QStringLiteral("-") : QString()) + strMagnitude;
        } else if (nExponent != 0) {
            strAppended = strMagnitude; // after zeros, any exponent
        }
        const QString strGrown = strText + strAppended;
        const std::optional<double> value = fieldTextNumber(NumericFieldKind::Float, strGrown);
        if (value && *value >= range.dMin && *value <= range.dMax && !vanishesInFloat(strGrown, *value, range))
            return true;
    }
    return false;
}

bool realNumberCanGrow(QStringView text, const NumericFieldRange& range)
{
    const QString strText = floatFieldText(text);
    int nSign = 1;
    qsizetype i = 0;
    if (strText.startsWith(u'+') || strText.startsWith(u'-')) {
        nSign = strText.startsWith(u'-') ? -1 : 1;
        ++i;
    }
    const bool bSignFree = strText.isEmpty();
    QString strWhole;
    QString strFraction;
    bool bPoint = false;
    bool bDigits = false;
    for (; i < strText.size() && strText[i] != u'e' && strText[i] != u'E'; ++i) {
        if (strText[i] == u'.')
            bPoint = true;
        else if (isDigit(strText[i])) {
            (bPoint ? strFraction : strWhole).append(strText[i]);
            bDigits = true;
        }
    }
    if (i < strText.size())
        return bDigits && exponentCanGrow(strText, i, range);
    return mantissaCanGrow(strWhole, strFraction, bPoint, nSign, bSignFree, range);
}

} // namespace

bool canGrowIntoRange(NumericFieldKind kind, QStringView text, const NumericFieldRange& range)
{
    if (kind == NumericFieldKind::Float)
        return realNumberCanGrow(text, range);
    return wholeNumberCanGrow(kind, text, range);
}

FieldCheck checkFieldKeystroke(NumericFieldKind kind, QStringView text, const NumericFieldRange& range)
{
    const FieldCheck entry = checkFieldEntry(kind, text, range);
    if (entry == FieldCheck::Accepted)
        return entry;
    if (checkFieldForm(kind, text) == FieldCheck::Accepted && canGrowIntoRange(kind, text, range))
        return FieldCheck::Accepted;
    return entry;
}

FieldCheck checkFieldTyped(NumericFieldKind kind, QStringView text, const NumericFieldRange& range)
{
    if (checkFieldForm(kind, text) != FieldCheck::Accepted)
        return FieldCheck::BadSymbol;
    return checkFieldKeystroke(kind, text, range);
}

FieldCheck checkFieldPaste(NumericFieldKind kind, QStringView before, QStringView pasted, QStringView after,
                           const NumericFieldRange& range)
{
    if (pasted.size() > kFieldMaxSetTextChars)
        return FieldCheck::TooLong;
    FieldCheck typed = FieldCheck::Accepted;
    for (qsizetype nTyped = 1; nTyped <= pasted.size() && typed == FieldCheck::Accepted; ++nTyped) {
        QString strStep = before.toString();
        strStep.append(pasted.left(nTyped)).append(after);
        typed = checkFieldTyped(kind, strStep, range);
    }
    if (typed == FieldCheck::Accepted)
        return typed;
    QString strLeft = before.toString();
    strLeft.append(pasted).append(after);
    double dLeft = 0.0;
    if (checkFieldText(kind, strLeft, range, dLeft) == FieldCheck::Accepted)
        return FieldCheck::Accepted;
    return typed;
}

std::optional<double> fieldTextNumber(NumericFieldKind kind, QStringView text)
{
    if (kind == NumericFieldKind::Float) {
        const QString strText = floatFieldText(text);
        if (isZeroText(kind, strText))
            return 0.0;
        if (!isWholeFloat(strText))
            return std::nullopt;
        const std::optional<double> value = scanLeadingDouble(strText);
        if (!value || !std::isfinite(*value))
            return std::nullopt;
        return *value;
    }
    if (isZeroText(kind, text))
        return 0.0;
    long long nValue = 0;
    if (parseWholeInt(text, nValue) != IntParse::Number)
        return std::nullopt;
    return double(nValue);
}

FieldCheck checkFieldText(NumericFieldKind kind, QStringView text, const NumericFieldRange& range, double& dValue)
{
    if (checkFieldForm(kind, text) != FieldCheck::Accepted)
        return FieldCheck::BadSymbol;
    const std::optional<double> number = fieldTextNumber(kind, text);
    if (!number) {
        // A well-formed number too large for a double, or a whole number beyond 32 bits, lies
        // outside every range the field can have.
        long long nIgnored = 0;
        if (kind == NumericFieldKind::Float) {
            const QString strText = floatFieldText(text);
            if (isWholeFloat(strText))
                return FieldCheck::OutOfRange;
        } else if (parseWholeInt(text, nIgnored) == IntParse::Beyond32Bits) {
            return FieldCheck::OutOfRange;
        }
        return FieldCheck::NotANumber;
    }
    if (!(*number >= range.dMin && *number <= range.dMax))
        return FieldCheck::OutOfRange;
    if (kind == NumericFieldKind::Float && vanishesInFloat(floatFieldText(text), *number, range))
        return FieldCheck::OutOfRange;
    dValue = *number;
    return FieldCheck::Accepted;
}

QString fieldLimitText(NumericFieldKind kind, double dLimit)
{
    if (kind != NumericFieldKind::Float)
        return QString::number(static_cast<long long>(dLimit));
    const float fLimit = static_cast<float>(dLimit);
    if (std::isfinite(dLimit) && !std::isfinite(fLimit))
        return QString::number(dLimit, 'g', 9);
    // Up to seven integer digits "%.2f" is as readable as the limit gets, and it is what the
    // dialogs have always shown for limits such as 0.5 or 100.
    if (std::fabs(fLimit) < 1e7F) {
        const QString strFixed = QString::asprintf("%.2f", double(fLimit));
        const QByteArray fixed = strFixed.toLatin1();
        float fRead = 0.0F;
        const auto [pStop, error] = std::from_chars(fixed.constData(), fixed.constData() + fixed.size(), fRead);
        if (error == std::errc() && fRead == fLimit)
            return strFixed;
    }
    return shortestFloatText(fLimit);
}

NumericFieldRange fieldRangeAsWritten(NumericFieldKind kind, const NumericFieldRange& range)
{
    if (kind != NumericFieldKind::Float)
        return range;
    const auto writtenLimit = [](double dLimit) {
        const QByteArray written = fieldLimitText(NumericFieldKind::Float, dLimit).toLatin1();
        double dRead = dLimit;
        const auto [pStop, error] = std::from_chars(written.constData(), written.constData() + written.size(), dRead);
        return error == std::errc() && pStop == written.constData() + written.size() ? dRead : dLimit;
    };
    return {writtenLimit(range.dMin), writtenLimit(range.dMax), range.dHeldFactor};
}

QString fieldRangeText(NumericFieldKind kind, const NumericFieldRange& range)
{
    QString strText = loadString(kind == NumericFieldKind::Float ? kIdsFieldFloatRange : kIdsFieldIntRange);
    const QString strPlaceholder = kind == NumericFieldKind::Float ? QStringLiteral("%.2f") : QStringLiteral("%d");
    for (const double dLimit : {range.dMin, range.dMax}) {
        const qsizetype nAt = strText.indexOf(strPlaceholder);
        if (nAt < 0)
            break;
        strText.replace(nAt, strPlaceholder.size(), fieldLimitText(kind, dLimit));
    }
    return strText;
}
