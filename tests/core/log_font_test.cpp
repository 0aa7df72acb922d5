/*
 * Checks that a LogFont turns into text of thirteen comma-separated numbers followed by the face
 * name, and that parsing such text gives the font back. Parsing fills the fields in order and
 * returns how many it set. It stops at the first field that does not match and leaves every later
 * field as it was. Face names longer than 31 UTF-16 units are cut.
 */
#include "core/log_font.h"

#include <gtest/gtest.h>

namespace
{
// Fields other than height, weight and face keep the values a default-constructed LogFont gives
// them.
LogFont fontWith(int nHeight, int nWeight, const char* szFace)
{
    LogFont font;
    font.nHeight = nHeight;
    font.nWeight = nWeight;
    font.setFaceName(QString::fromUtf8(szFace));
    return font;
}
} // namespace

TEST(LogFontTest, DefaultFontsAndTheirText)
{
    EXPECT_EQ(logFontToText(defaultLegendLogFont()), QStringLiteral("16,0,0,0,400,0,0,0,0,9,32,4,32,Arial"));
    EXPECT_EQ(logFontToText(defaultAxisLogFont()), QStringLiteral("16,0,0,0,700,0,0,0,0,9,32,4,32,Arial"));
}

TEST(LogFontTest, TextRoundTrip)
{
    LogFont font = fontWith(-13, 700, "Times New Roman");
    font.nWidth = 7;
    font.nEscapement = -900;
    font.nOrientation = 900;
    font.uItalic = 1;
    font.uUnderline = 1;
    font.uStrikeOut = 1;
    font.uCharSet = 204;
    font.uOutPrecision = 3;
    font.uClipPrecision = 2;
    font.uQuality = 5;
    font.uPitchAndFamily = 49;
    LogFont parsed;
    // 14 counts the thirteen numbers plus the face name.
    EXPECT_EQ(parseLogFontText(logFontToText(font), parsed), 14);
    EXPECT_EQ(parsed, font);
}

TEST(LogFontTest, ParsingStopsAtTheFirstBadField)
{
    struct Case
    {
        const char* szName;
        const char* szText;
        int nFieldsSet;
        LogFont expected;
    };
    LogFont timesBoldItalic = fontWith(12, 700, "Times New Roman");
    timesBoldItalic.uItalic = 1;
    timesBoldItalic.uCharSet = 204;
    // Odd values show any field the parser leaves untouched, since it then differs from what a
    // parsed field would hold.
    const LogFont before = fontWith(99, 99, "Before");
    LogFont heightOnly = before;
    heightOnly.nHeight = 12;
    LogFont numbersOnly = timesBoldItalic;
    numbersOnly.setFaceName(QStringLiteral("Before"));
    LogFont cyrillicFace = timesBoldItalic;
    cyrillicFace.setFaceName(QStringLiteral("Шрифт, с запятой"));
    // Six fields are set here: height, width, escapement, orientation, weight and italic, so
    // italic is the last one written.
    LogFont lowByte = heightOnly;
    lowByte.nWidth = 0;
    lowByte.nEscapement = 0;
    lowByte.nOrientation = 0;
    lowByte.nWeight = 400;
    lowByte.uItalic = 44; // 300 keeps its low 8 bits
    const Case cases[] = {
        {"all fields", "12,0,0,0,700,1,0,0,204,0,0,0,0,Times New Roman", 14, timesBoldItalic},
        {"a letter in the second field", "12,a", 1, heightOnly},
        {"nothing after the last comma keeps the face", "12,0,0,0,700,1,0,0,204,0,0,0,0,", 13, numbersOnly},
        {"no comma after the numbers keeps the face", "12,0,0,0,700,1,0,0,204,0,0,0,0", 13, numbersOnly},
        {"the face takes the rest of the text", "12,0,0,0,700,1,0,0,204,0,0,0,0,Шрифт, с запятой", 14,
         cyrillicFace},
        {"blanks before a number are skipped", " 12, 0,0,0,700, 1,0,0,204,0,0,0,0,Times New Roman", 14,
         timesBoldItalic},
        {"a blank before a comma does not match", "12 ,0", 1, heightOnly},
        {"a height beyond 32 bits does not match", "2147483648,0", 0, before},
        {"a byte field keeps its low 8 bits", "12,0,0,0,400,300,x", 6, lowByte},
        {"a negative byte field does not match", "12,0,0,0,400,-1", 5, [&] { LogFont f = lowByte; f.uItalic = 99; return f; }()},
        {"empty text", "", 0, before},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        LogFont font = before;
        font.uItalic = 99;
        LogFont expected = c.expected;
        // A parse that sets fewer than six fields never reaches italic, so italic keeps the 99
        // planted just above.
        if (c.nFieldsSet < 6)
            expected.uItalic = 99;
        EXPECT_EQ(parseLogFontText(QString::fromUtf8(c.szText), font), c.nFieldsSet);
        EXPECT_EQ(font, expected);
    }
}

TEST(LogFontTest, LongFaceNamesAreCut)
{
    const QString strLong(40, QLatin1Char('F'));
    LogFont font;
    EXPECT_EQ(parseLogFontText(QStringLiteral("1,0,0,0,400,0,0,0,0,0,0,0,0,") + strLong, font), 14);
    // 31 characters are kept and the 32nd slot holds the terminating zero.
    EXPECT_EQ(font.faceName(), strLong.left(31));
    EXPECT_EQ(font.szFaceName[31], 0);

    // A surrogate pair is never split at the cut.
    font.setFaceName(QString(30, QLatin1Char('a')) + QString::fromUtf8("😀b"));
    // 30 letters plus the two units of the emoji would need 32 units, so the cut at 31 drops the
    // whole pair and the 'b' after it.
    EXPECT_EQ(font.faceName(), QString(30, QLatin1Char('a')));
}
