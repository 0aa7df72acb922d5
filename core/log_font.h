#pragma once
// A font description in the layout of the platform's logical font record, as the settings
// keep the legend and axis fonts, and its one-line text form in the profile.
#include <QString>

#include <array>
#include <cstdint>

struct LogFont
{
    static constexpr int kFaceNameSize = 32; // UTF-16 units, terminator included
    static constexpr std::int32_t kWeightNormal = 400;
    static constexpr std::int32_t kWeightBold = 700;

    std::int32_t nHeight = 0;
    std::int32_t nWidth = 0;
    std::int32_t nEscapement = 0;
    std::int32_t nOrientation = 0;
    std::int32_t nWeight = 0;
    std::uint8_t uItalic = 0;
    std::uint8_t uUnderline = 0;
    std::uint8_t uStrikeOut = 0;
    std::uint8_t uCharSet = 0;
    std::uint8_t uOutPrecision = 0;
    std::uint8_t uClipPrecision = 0;
    std::uint8_t uQuality = 0;
    std::uint8_t uPitchAndFamily = 0;
    // Zero-terminated; at most kFaceNameSize - 1 units before the terminator.
    std::array<char16_t, kFaceNameSize> szFaceName{};

    QString faceName() const;
    // Longer names are cut to kFaceNameSize - 1 units (one unit less when the cut would split
    // a surrogate pair).
    void setFaceName(const QString& strName);

    bool operator==(const LogFont&) const = default;
};

// Height 16, weight 400, ANSI character set, screen-outline output precision (9), TrueType
// clipping (32), antialiased quality (4), Swiss family (32), face "Arial".
LogFont defaultLegendLogFont();
// The same with weight 700.
LogFont defaultAxisLogFont();

// "height,width,escapement,orientation,weight,italic,underline,strikeOut,charSet,
// outPrecision,clipPrecision,quality,pitchAndFamily,face", numbers in decimal, no blanks;
// the default legend font reads "16,0,0,0,400,0,0,0,0,9,32,4,32,Arial".
QString logFontToText(const LogFont& font);

// Reads the text form into font field by field, in the order above: each number may have
// leading white space (and the first five a sign); the byte fields keep the low 8 bits of
// their number. Everything after the thirteenth comma is the face name. Reading stops at the
// first field that does not match (a number out of 32-bit range does not match, nor does an
// empty face name); the fields from there on keep their values. Returns the number of fields
// set, 0 to 14.
int parseLogFontText(const QString& strText, LogFont& font);
