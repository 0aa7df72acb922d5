/*
 * Converts a font record to and from its comma-separated profile text, and builds the default
 * legend and axis fonts. logFontToText writes the thirteen numbers and then the face.
 * parseLogFontText reads them back through readComma and readNumber, which move one shared
 * position forward through the text, and hands the rest to setFaceName, which keeps szFaceName
 * zero-terminated.
 */
#include "core/log_font.h"
#include "core/c_locale_chars.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
constexpr std::uint8_t kAnsiCharSet = 0;
constexpr std::uint8_t kOutScreenOutlinePrecis = 9;
constexpr std::uint8_t kClipTtAlways = 32;
constexpr std::uint8_t kAntialiasedQuality = 4;
constexpr std::uint8_t kFfSwissDefaultPitch = 32;

bool isDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A scanf-style number at nPos: optional white space, an optional sign (only a plus when
// bSigned is false), one or more digits. The magnitude must fit nLimit.
bool readNumber(const QString& strText, qsizetype& nPos, bool bSigned, long long& nValue)
{
    // Works on a copy of the position, so on any failure nPos stays where it was and the caller
    // sees the field as unmatched.
    qsizetype i = nPos;
    const qsizetype nSize = strText.size();
    while (i < nSize && isCSpace(strText[i].unicode()))
        ++i;
    bool bNegative = false;
    if (i < nSize && (strText[i] == u'+' || (bSigned && strText[i] == u'-')))
    {
        bNegative = strText[i] == u'-';
        ++i;
    }
    if (i >= nSize || !isDigit(strText[i].unicode()))
        return false;
    // Signed fields allow a magnitude of 2147483648 when negative and 2147483647 otherwise, so
    // "-2147483648" still fits an int32; unsigned fields allow up to 4294967295.
    const long long nLimit = bSigned ? (bNegative ? -static_cast<long long>(std::numeric_limits<std::int32_t>::min())
                                                  : std::numeric_limits<std::int32_t>::max())
                                     : std::numeric_limits<std::uint32_t>::max();
    long long nMagnitude = 0;
    while (i < nSize && isDigit(strText[i].unicode()))
    {
        nMagnitude = nMagnitude * 10 + (strText[i].unicode() - u'0');
        // Checked after every digit, so the magnitude never passes about ten times the limit and
        // the long long cannot overflow, however many digits follow.
        if (nMagnitude > nLimit)
            return false;
        ++i;
    }
    nValue = bNegative ? -nMagnitude : nMagnitude;
    nPos = i;
    return true;
}

bool readComma(const QString& strText, qsizetype& nPos)
{
    // No white space is skipped before the comma, so "16 ,0" stops after the height with one field
    // set.
    if (nPos < strText.size() && strText[nPos] == u',')
    {
        ++nPos;
        return true;
    }
    return false;
}

LogFont makeDefaultFont(std::int32_t nWeight)
{
    LogFont font;
    font.nHeight = 16;
    font.nWeight = nWeight;
    font.uCharSet = kAnsiCharSet;
    font.uOutPrecision = kOutScreenOutlinePrecis;
    font.uClipPrecision = kClipTtAlways;
    font.uQuality = kAntialiasedQuality;
    font.uPitchAndFamily = kFfSwissDefaultPitch;
    font.setFaceName(QStringLiteral("Arial"));
    return font;
}
} // namespace

QString LogFont::faceName() const
{
    qsizetype nLength = 0;
    // Bounded by the array size, so a record without a terminator still gives at most
    // kFaceNameSize units.
    while (nLength < kFaceNameSize && szFaceName[nLength] != 0)
        ++nLength;
    return QString::fromUtf16(szFaceName.data(), nLength);
}

void LogFont::setFaceName(const QString& strName)
{
    qsizetype nLength = std::min<qsizetype>(strName.size(), kFaceNameSize - 1);
    // A 40-unit name whose unit 30 is a high surrogate keeps 30 units instead of 31, so no lone
    // half of a pair is stored.
    if (nLength < strName.size() && nLength > 0 && strName[nLength - 1].isHighSurrogate())
        --nLength;
    // Zeroing the whole array first provides the terminator and clears what a longer earlier name
    // left behind.
    szFaceName.fill(0);
    for (qsizetype i = 0; i < nLength; ++i)
        szFaceName[i] = strName[i].unicode();
}

LogFont defaultLegendLogFont()
{
    return makeDefaultFont(LogFont::kWeightNormal);
}

LogFont defaultAxisLogFont()
{
    return makeDefaultFont(LogFont::kWeightBold);
}

QString logFontToText(const LogFont& font)
{
    const QChar comma = QLatin1Char(',');
    QString strText;
    // Every number, the byte fields too, ends with its comma, so the face follows the thirteenth
    // comma directly.
    for (const std::int32_t nField : {font.nHeight, font.nWidth, font.nEscapement, font.nOrientation, font.nWeight})
        strText += QString::number(nField) + comma;
    for (const std::uint8_t uField : {font.uItalic, font.uUnderline, font.uStrikeOut, font.uCharSet,
                                      font.uOutPrecision, font.uClipPrecision, font.uQuality,
                                      font.uPitchAndFamily})
        strText += QString::number(uField) + comma;
    return strText + font.faceName();
}

int parseLogFontText(const QString& strText, LogFont& font)
{
    std::int32_t* const signedFields[] = {&font.nHeight, &font.nWidth, &font.nEscapement, &font.nOrientation,
                                          &font.nWeight};
    std::uint8_t* const byteFields[] = {&font.uItalic,     &font.uUnderline,     &font.uStrikeOut,
                                        &font.uCharSet,    &font.uOutPrecision,  &font.uClipPrecision,
                                        &font.uQuality,    &font.uPitchAndFamily};
    qsizetype nPos = 0;
    int nSet = 0;
    // Every field but the first is preceded by its comma, which must match as the format's
    // literal does.
    for (std::int32_t* pField : signedFields)
    {
        long long nValue = 0;
        if ((nSet > 0 && !readComma(strText, nPos)) || !readNumber(strText, nPos, true, nValue))
            return nSet;
        *pField = static_cast<std::int32_t>(nValue);
        ++nSet;
    }
    for (std::uint8_t* pField : byteFields)
    {
        long long nValue = 0;
        if (!readComma(strText, nPos) || !readNumber(strText, nPos, false, nValue))
            return nSet;
        *pField = static_cast<std::uint8_t>(nValue & 0xFF);
        ++nSet;
    }
    // Text that ends at the thirteenth comma, or lacks it, leaves the face as it was and returns
    // 13.
    if (!readComma(strText, nPos) || nPos >= strText.size())
        return nSet;
    font.setFaceName(strText.mid(nPos));
    return nSet + 1;
}
