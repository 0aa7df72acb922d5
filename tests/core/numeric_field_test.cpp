/*
 * Tests of the exchange between a numeric value and a field's text. DDX_TextDouble,
 * DDX_TextDoubleDigits and DDX_TextInt format the value into the text on FieldExchange::Show and
 * parse the text into the value on Save. On Save, a successful read returns 0, while a text that
 * does not start with a number returns a prompt id and leaves the value as it was. The leading
 * number is read up to the first character that cannot continue it, and the rest is ignored.
 * floatEditValue reads a float with a comma as the point, and formatFieldDouble formats with
 * printf precision rules.
 */
#include "core/numeric_field.h"

#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

// Parsed values are compared exactly: reading a decimal text must give the nearest double,
// the same one the compiler makes of the literal.

TEST(NumericField, DecimalFieldsSaveByTheRulesOfTheTypist)
{
    struct Case {
        const char* szName;
        const char16_t* szText;
        std::optional<double> expected; // empty: the prompt is shown and the member kept
    };
    // A comma is not a point here, so "2,5" reads as 2, unlike floatEditValue below. Infinity and
    // NaN words and an overflowing 1e999 are refused, but an underflowing 1e-999 is taken as 0. An
    // exponent letter with no digits after it is left unread, so "7e" is 7. "- 1", "+-1" and "-."
    // are refused, though "-" and "." alone are 0.
    const Case cases[] = {
        {"empty", u"", 0.0},
        {"full stop only", u".", 0.0},
        {"comma only", u",", 0.0},
        {"minus only", u"-", 0.0},
        {"plain", u"2.5", 2.5},
        {"letters behind", u"2.5abc", 2.5},
        {"comma ends the number", u"2,5", 2.0},
        {"leading blanks", u"  \t-0.125", -0.125},
        {"plus sign", u"+3", 3.0},
        {"exponent", u"1.5e-3", 1.5e-3},
        {"exponent without digits", u"7e", 7.0},
        {"leading full stop", u".5", 0.5},
        {"trailing full stop", u"4.", 4.0},
        {"hexadecimal", u"0x1A", 26.0},
        {"bare hexadecimal prefix", u"0x", 0.0},
        {"letters", u"abc", std::nullopt},
        {"two signs", u"+-1", std::nullopt},
        {"sign and blank", u"- 1", std::nullopt},
        {"full stop and minus", u".-", std::nullopt},
        {"minus and full stop", u"-.", std::nullopt},
        {"infinity", u"inf", std::nullopt},
        {"word starting like infinity", u"information", std::nullopt},
        {"not a number", u"nan", std::nullopt},
        {"beyond double", u"1e999", std::nullopt},
        {"below double", u"1e-999", 0.0},
        {"below double in hexadecimal", u"0x1p-2000", 0.0},
        {"subnormal", u"1e-320", 1e-320},
        {"Cyrillic", u"два", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        QString strText = QString::fromUtf16(c.szText);
        // 42 is the sentinel that must survive a refused text.
        double dValue = 42.0;

        // Save parses strText into dValue and returns 0 or the id of the prompt to show.
        const unsigned nPrompt = DDX_TextDouble(FieldExchange::Save, strText, dValue);

        if (c.expected) {
            EXPECT_EQ(nPrompt, 0u);
            EXPECT_EQ(dValue, *c.expected);
        } else {
            EXPECT_EQ(nPrompt, kIdsPromptNumber);
            EXPECT_EQ(dValue, 42.0);
        }
    }
}

// The two entry points differ on a lone minus: DDX_TextDouble reads it as 0, while
// DDX_TextDoubleDigits refuses it with the number prompt. An empty text, a lone point and a lone
// comma are 0 for both.
TEST(NumericField, ALoneMinusIsZeroOnlyForTheFifteenDigitExchange)
{
    QString strText = QStringLiteral("-");
    double dValue = 42.0;

    EXPECT_EQ(DDX_TextDoubleDigits(FieldExchange::Save, strText, dValue, 6), kIdsPromptNumber);
    EXPECT_EQ(dValue, 42.0);
    EXPECT_EQ(DDX_TextDouble(FieldExchange::Save, strText, dValue), 0u);
    EXPECT_EQ(dValue, 0.0);

    for (const char* szZero : {"", ".", ","}) {
        SCOPED_TRACE(szZero);
        QString strZero = QString::fromLatin1(szZero);
        dValue = 42.0;
        EXPECT_EQ(DDX_TextDoubleDigits(FieldExchange::Save, strZero, dValue, 6), 0u);
        EXPECT_EQ(dValue, 0.0);
    }
}

// Only the first kDecimalFieldMaxChars characters are read. With that many blanks before "5", the
// part read is all blanks and is refused. With one blank fewer before "56", the last character
// read is the 5, so the value is 5, not 56.
TEST(NumericField, OnlyTheFirst399CharactersAreRead)
{
    // 399 blanks leave nothing of the number inside the original's buffer.
    QString strText = QString(kDecimalFieldMaxChars, u' ') + QStringLiteral("5");
    double dValue = 42.0;

    EXPECT_EQ(DDX_TextDouble(FieldExchange::Save, strText, dValue), kIdsPromptNumber);

    strText = QString(kDecimalFieldMaxChars - 1, u' ') + QStringLiteral("56");
    EXPECT_EQ(DDX_TextDouble(FieldExchange::Save, strText, dValue), 0u);
    EXPECT_EQ(dValue, 5.0);
}

// Show writes 15 significant digits when no count is given, and otherwise the count given, in
// printf %g style. Trailing zeros drop, and 1234.5678 at 4 digits is 1235. 123456 at 3 digits
// needs an exponent, 1.23e+05, which keeps at least two exponent digits. 0.1 shows as 0.1 because
// 15 digits hide its binary error.
TEST(NumericField, DecimalFieldsShowSignificantDigitsWithAPoint)
{
    struct Case {
        double dValue;
        int nDigits; // 0: DDX_TextDouble
        const char* szText;
    };
    const Case cases[] = {
        {0.1, 0, "0.1"},
        {1.0 / 3.0, 0, "0.333333333333333"},
        {2.5, 0, "2.5"},
        {-1250000.0, 0, "-1250000"},
        {1e20, 0, "1e+20"},
        {1.5e-7, 0, "1.5e-07"},
        {0.0, 0, "0"},
        {1.0 / 3.0, 3, "0.333"},
        {1234.5678, 4, "1235"},
        {123456.0, 3, "1.23e+05"},
        {0.5, 1, "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        QString strText;
        double dValue = c.dValue;

        const unsigned nResult = c.nDigits == 0 ? DDX_TextDouble(FieldExchange::Show, strText, dValue)
                                                : DDX_TextDoubleDigits(FieldExchange::Show, strText, dValue, c.nDigits);

        EXPECT_EQ(nResult, 0u);
        EXPECT_EQ(strText, QLatin1String(c.szText));
    }
}

// Precisions that printf treats specially are passed through as they are, so 2.5 at one digit
// becomes 2. Twenty digits show the binary value of 0.1 past its decimal. A precision of 100000
// must still format, and only its first 20 characters are compared.
TEST(NumericField, PrecisionFollowsPrintf)
{
    EXPECT_EQ(formatFieldDouble(2.5, 0), QStringLiteral("2")) << "a precision of 0 counts as 1";
    EXPECT_EQ(formatFieldDouble(1.0 / 3.0, -1), QStringLiteral("0.333333")) << "a negative one as 6";
    EXPECT_EQ(formatFieldDouble(0.1, 20), QStringLiteral("0.10000000000000000555"));
    EXPECT_EQ(formatFieldDouble(0.1, 100000).left(20), QStringLiteral("0.100000000000000005"));
}

// Seventeen significant digits are enough to tell any two doubles apart. A value shown and then
// saved back must therefore come out bit for bit, including the smallest subnormal 4.9e-324 and
// the largest double.
TEST(NumericField, ShownValuesReadBackExactlyWithSeventeenDigits)
{
    for (const double dValue : {0.1, 1.0 / 3.0, -2.0 / 7.0, 6.02214076e23, 4.9e-324, 1.7976931348623157e308}) {
        SCOPED_TRACE(dValue);
        QString strText;
        double dShown = dValue;
        ASSERT_EQ(DDX_TextDoubleDigits(FieldExchange::Show, strText, dShown, 17), 0u);

        double dRead = 0.0;
        ASSERT_EQ(DDX_TextDoubleDigits(FieldExchange::Save, strText, dRead, 17), 0u);

        EXPECT_EQ(dRead, dValue);
    }
}

// DDX_TextInt reads a leading integer and ignores the rest, so "3.9" is 3 and "12abc" is 12. An
// empty text is 0, but a lone sign or point is refused, and so is a number past the 32-bit range
// such as 2147483648. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit
// an int literal.
TEST(NumericField, IntegerFieldsSaveTheIntegerAtTheStart)
{
    struct Case {
        const char* szText;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"", 0},
        {"17", 17},
        {"  -4", -4},
        {"+8", 8},
        {"12abc", 12},
        {"3.9", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+-3", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        QString strText = QString::fromLatin1(c.szText);
        int nValue = 42;

        const unsigned nPrompt = DDX_TextInt(FieldExchange::Save, strText, nValue);

        if (c.expected) {
            EXPECT_EQ(nPrompt, 0u);
            EXPECT_EQ(nValue, *c.expected);
        } else {
            EXPECT_EQ(nPrompt, kIdsPromptInteger);
            EXPECT_EQ(nValue, 42);
        }
    }
}

TEST(NumericField, IntegerFieldsShowThePlainNumber)
{
    QString strText;
    int nValue = -305;

    EXPECT_EQ(DDX_TextInt(FieldExchange::Show, strText, nValue), 0u);
    EXPECT_EQ(strText, QStringLiteral("-305"));
}

// floatEditValue reads a comma as the point, so "2,5" and "1,5e2" read fully, while a text with no
// number, and nan, give 0. Values past the largest float become infinity with the sign of the
// text. 3.40283e38 lies more than half a step above FLT_MAX, so it rounds up to infinity.
TEST(NumericField, FloatFieldTakesACommaForAFullStop)
{
    struct Case {
        const char* szText;
        float fExpected;
    };
    const Case cases[] = {
        {"2,5", 2.5F},
        {"2.5", 2.5F},
        {"-0,125", -0.125F},
        {"1,5e2", 150.0F},
        {"", 0.0F},
        {",", 0.0F},
        {"abc", 0.0F},
        {"nan", 0.0F},
        {"0.1", 0.1F},
        {"3.4028235e+38", FLT_MAX},   // the largest float as its shortest text writes it
        {"-3.4028235e38", -FLT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(floatEditValue(QString::fromLatin1(c.szText)), c.fExpected);
    }
    EXPECT_TRUE(std::isinf(floatEditValue(QStringLiteral("1e300"))));
    EXPECT_TRUE(std::isinf(floatEditValue(QStringLiteral("3.40283e38")))) << "beyond the largest float's rounding";
    EXPECT_LT(floatEditValue(QStringLiteral("-1e300")), 0.0F);
}

// Each prompt must have text in both languages, and the two texts must differ.
TEST(NumericField, PromptsExistInBothLanguages)
{
    for (const unsigned nId : {kIdsPromptInteger, kIdsPromptNumber}) {
        SCOPED_TRACE(nId);
        EXPECT_FALSE(loadString(nId, kLanguageEnglish).isEmpty());
        EXPECT_FALSE(loadString(nId, kLanguageRussian).isEmpty());
        EXPECT_NE(loadString(nId, kLanguageEnglish), loadString(nId, kLanguageRussian));
    }
}
