/*
 * Checks the accsyn message layer: significant-digit rounding, fixed-width number text, and the
 * shared error record filled from stored English/Russian text pairs. Each stored pair is the
 * English text, a NUL, the Russian text and a NUL, with Russian held in Windows-1251. setLanguage
 * is global state that picks which half reportMessage and formatMessage read, so the fixture
 * resets it to 0 after every test. formatInfo is tested apart from that state, except where its
 * template comes from infoTemplate.
 */
#include "accsyn/messages.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using accsyn::MessageId;
using testsupport::isNear;

inline namespace messages_test {

// Windows-1251 of a UTF-8 text made only of ASCII and Cyrillic А..я (decoded here on its own,
// not through the library's table).
std::string cp1251(std::string_view utf8)
{
    // Each byte below 0x80 is copied. Any other byte starts a two-byte UTF-8 sequence whose code
    // point is rebuilt from both bytes, so the input must hold no longer sequences.
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto c2 = static_cast<unsigned char>(utf8[++i]);
        const unsigned cp = ((c & 0x1Fu) << 6) | (c2 & 0x3Fu);
        // U+00B1 keeps its own value as byte 0xB1. The shift makes U+0410 land on 0xC0, and the
        // rest of the contiguous Cyrillic range follows from there.
        if (cp == 0xB1)
            out += static_cast<char>(0xB1);
        else
            out += static_cast<char>(cp - 0x410 + 0xC0);
    }
    return out;
}

// Builds a stored pair by hand, so malformed and boundary pairs can be fed to formatMessage.
std::string pair(std::string_view english, std::string_view russian)
{
    std::string s(english);
    s += '\0';
    s += russian;
    s += '\0';
    return s;
}

class MessagesTest : public ::testing::Test {
protected:
    // setLanguage is global, so without this reset a Russian setting would leak into later tests.
    void TearDown() override { accsyn::setLanguage(0); }
};

} // namespace

TEST(RoundingTest, RoundsToSignificantDigits)
{
    struct Case {
        const char* name;
        double dValue;
        int nDigits;
        bool bDown;
        double dExpected;
    };
    // Both functions round half away from zero. floorSignificant goes toward minus infinity, so
    // -0.0299999 becomes -0.03. The Nyquist row floors 0.5 / 0.00003 = 16666.666... to 16666.6.
    const Case cases[] = {
        {"six digits", 0.123456789, 6, false, 0.123457},
        {"half up", 2.5, 1, false, 3.0},
        {"half away from zero", -2.5, 1, false, -3.0},
        {"down three digits", 0.0299999, 3, true, 0.0299},
        {"down negative goes away from zero", -0.0299999, 3, true, -0.03},
        {"zero", 0.0, 6, false, 0.0},
        {"zero down", 0.0, 3, true, 0.0},
        {"large to nearest", 12345650.0, 6, false, 12345700.0},
        {"large down", 12345699.0, 6, true, 12345600.0},
        {"nyquist down", 0.5 / 0.00003, 6, true, 16666.6},
        {"exact stays", 30.0, 6, false, 30.0},
        {"tiny", 1.23456789e-9, 3, false, 1.23e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double dResult = c.bDown ? accsyn::floorSignificant(c.dValue, c.nDigits)
                                       : accsyn::roundSignificant(c.dValue, c.nDigits);
        EXPECT_TRUE(isNear(dResult, c.dExpected, 1e-15, 0.0));
    }
}

TEST(RoundingTest, NonFiniteValuesComeBackUnchanged)
{
    EXPECT_TRUE(std::isnan(accsyn::round6(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(accsyn::floor3(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    // 1e-310 is subnormal, so it is returned as it stands rather than scaled.
    EXPECT_EQ(accsyn::round6(1e-310), 1e-310); // the scale 10^315 would overflow
}

TEST(NumberTextTest, WritesSixSignificantDigitsWithoutTrailingZeros)
{
    struct Case {
        double dValue;
        const char* expected;
    };
    // Rounding to six digits can carry into the next decade and so change the notation: 999999.6
    // becomes 1E+06. A three-digit exponent drops the 'E'.
    const Case cases[] = {
        {0.5, "0.5"},
        {30.0, "30"},
        {0.00001, "0.00001"},
        {1234567.0, "1.23457E+06"},
        {-0.25, "-0.25"},
        {100.0, "100"},
        {0.000001, "1E-06"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333"},
        {1.234567e-5, "0.0000123457"},
        {123456.4, "123456"},
        {999999.6, "1E+06"},    // rounds into the next decade
        {0.0099999996, "0.01"}, // likewise, in fixed notation
        {-5.5e7, "-5.5E+07"},
        {1e100, "1+100"},       // a three-digit exponent takes the letter's place
        {-1.5e-120, "-1.5-120"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text = accsyn::numberText(c.dValue);
        // Every result is padded to kArgumentTextWidth. The two checks below confirm the expected
        // prefix and then blanks only.
        ASSERT_EQ(text.size(), accsyn::kArgumentTextWidth);
        const std::size_t nLength = std::strlen(c.expected);
        EXPECT_EQ(text.substr(0, nLength), c.expected);
        EXPECT_EQ(text.find_first_not_of(' ', nLength), std::string::npos);
    }
}

TEST(NumberTextTest, WritesIntegersPadded)
{
    // In these expectations integers are left-aligned in 16 characters, and INT32_MIN fills 11 of
    // them.
    EXPECT_EQ(accsyn::integerText(5), "5               ");
    EXPECT_EQ(accsyn::integerText(-12), "-12             ");
    EXPECT_EQ(accsyn::integerText(std::numeric_limits<std::int32_t>::min()), "-2147483648     ");
}

TEST_F(MessagesTest, FillsTheErrorRecordWithArgumentsReplaced)
{
    struct Case {
        const char* name;
        std::int32_t nLanguage;
        MessageId id;
        std::optional<std::string> arg1;
        std::optional<std::string> arg2;
        std::string expected;
    };
    // Language 2 still gives English here, because only flag 1 selects the Russian half of an
    // error pair. An absent argument leaves its %1 placeholder as written.
    const Case cases[] = {
        {"both placeholders", 0, MessageId::SettingsBadValue, "ACCSYN.INI", "FMIN",
         "ACCSYN.INI: cannot read value FMIN"},
        {"russian twin", 1, MessageId::SettingsBadValue, "ACCSYN.INI", "FMIN",
         cp1251("ACCSYN.INI: ошибка при чтении значения FMIN")},
        {"percent after placeholder stays", 0, MessageId::DampingRange, accsyn::numberText(0.5),
         accsyn::numberText(30), "Damping ratio must be in range from 0.5 to 30%"},
        {"russian percent", 1, MessageId::DampingRange, accsyn::numberText(0.5),
         accsyn::numberText(30), cp1251("Демпфирование должно быть в диапазоне от 0.5 до 30%")},
        {"only flag 1 is russian", 2, MessageId::SeedPositive, std::nullopt, std::nullopt,
         "Seed of random number generator must be greater than 0"},
        {"missing argument leaves placeholder", 0, MessageId::PointCountAtLeast, std::nullopt,
         std::nullopt, "Number of points must be greater or equal to %1"},
        {"integer argument", 0, MessageId::PointCountRange, accsyn::integerText(55),
         accsyn::integerText(209), "Number of points must be in range from 55 to 209"},
        {"line number", 1, MessageId::SettingsSyntaxError, "ACCSYN.INI", accsyn::integerText(3),
         cp1251("ACCSYN.INI: синтаксическая ошибка: строка 3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accsyn::setLanguage(c.nLanguage);
        // The call returns the shared error record itself, carrying the code given and the
        // formatted text.
        ASY_ERROR* pError = accsyn::reportMessage(7, c.id, c.arg1, c.arg2);
        ASSERT_EQ(pError, accsyn::errorRecord());
        EXPECT_EQ(pError->code, 7);
        EXPECT_EQ(std::string(pError->text), c.expected);
    }
}

TEST_F(MessagesTest, ReplacesMalformedPairsByFixedTexts)
{
    const std::string strLongest(255, 'x');
    const std::string strTooLong(256, 'x');
    struct Case {
        const char* name;
        std::int32_t nLanguage;
        std::string strPair;
        std::string expected;
    };
    // Text with no NUL within the given size, including blanks, is rejected. "English\0Russian"
    // has no NUL after its Russian half, so only language 1 fails on it. The English limit is 255
    // bytes before the NUL.
    const Case cases[] = {
        {"empty", 0, "", "ErrMsg: C string expected"},
        {"blank", 0, "    ", "ErrMsg: C string expected"},
        {"no NUL", 0, "Message", "ErrMsg: C string expected"},
        {"russian without its NUL", 1, std::string("English\0Russian", 15),
         "ErrMsg: C string expected"},
        {"english of that pair is fine", 0, std::string("English\0Russian", 15), "English"},
        {"255 bytes fit", 0, pair(strLongest, "r"), strLongest},
        {"256 bytes do not", 0, pair(strTooLong, "r"), "ErrMsg: String too long"},
        {"russian too long", 1, pair("e", strTooLong), "ErrMsg: String too long"},
        {"empty english", 0, pair("", "r"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accsyn::setLanguage(c.nLanguage);
        ASY_ERROR* pError = accsyn::formatMessage(3, c.strPair.data(), c.strPair.size());
        EXPECT_EQ(std::string(pError->text), c.expected);
        EXPECT_EQ(pError->code, 3);
    }
}

TEST_F(MessagesTest, InsertsArgumentsOnceAndCutsAtTheBuffer)
{
    const std::string strScan = pair("a %1 b %2 c %3 %", "");
    // The inserted argument loses its trailing blanks and is not scanned again, so its "%2"
    // survives literally.
    ASY_ERROR* pError = accsyn::formatMessage(0, strScan.data(), strScan.size(), "%2  ", "X");
    // The inserted "%2" is not scanned again; %3 and a lone '%' stay; trailing blanks go.
    EXPECT_EQ(std::string(pError->text), "a %2 b X c %3 %");

    const std::string strLeading = pair("[%1]", "");
    // Leading blanks of an argument are kept; only trailing ones are dropped.
    pError = accsyn::formatMessage(0, strLeading.data(), strLeading.size(), "  x  ");
    EXPECT_EQ(std::string(pError->text), "[  x]");

    const std::string strGrow = pair(std::string(250, 'y') + "%1", "");
    pError = accsyn::formatMessage(0, strGrow.data(), strGrow.size(), std::string(40, 'z'));
    const std::string text(pError->text);
    ASSERT_EQ(text.size(), accsyn::kMessageBufferSize - 1);
    // 250 bytes plus 40 inserted are cut to kMessageBufferSize - 1 bytes. Only 5 'z' fit, which
    // makes that size 256.
    EXPECT_EQ(text, std::string(250, 'y') + std::string(5, 'z'));
}

TEST_F(MessagesTest, EveryPairYieldsBothLanguages)
{
    for (int i = 0; i < static_cast<int>(MessageId::Count); ++i) {
        SCOPED_TRACE(i);
        const auto id = static_cast<MessageId>(i);
        const std::string_view stored = accsyn::messagePair(id);
        // A stored pair must end with the Russian half's NUL. The English half runs up to the
        // first NUL.
        ASSERT_EQ(stored.back(), '\0');
        const std::size_t nFirstNul = stored.find('\0');
        const std::string_view english = stored.substr(0, nFirstNul);
        // The statistics template is exempt because it holds the byte 0xB1, as a later test shows.
        if (id != MessageId::InfoStatisticsTemplate) {
            for (const char c : english) {
                EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << "English texts are ASCII";
            }
        }
        for (std::int32_t nLanguage : {0, 1}) {
            accsyn::setLanguage(nLanguage);
            const std::string text(accsyn::reportMessage(0, id)->text);
            EXPECT_FALSE(text.empty());
            // rfind with position 0 only tests for a prefix, so this rejects any fixed "ErrMsg"
            // fallback text.
            EXPECT_EQ(text.rfind("ErrMsg", 0), std::string::npos);
            // The text matches English only under language 0, so every Russian half must differ
            // from its English one.
            EXPECT_EQ(text == english, nLanguage == 0);
        }
    }
}

TEST_F(MessagesTest, HoldsRussianTextsInWindows1251)
{
    accsyn::setLanguage(1);
    const std::string text(accsyn::reportMessage(0, MessageId::MaxFrequencyEqual, "50")->text);
    // "Гц" is C3 F6 in Windows-1251.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(text[text.size() - 2]), 0xC3u);
    EXPECT_EQ(static_cast<unsigned char>(text[text.size() - 1]), 0xF6u);
    EXPECT_EQ(text, cp1251("Макс. частота должна быть равна 50 Гц"));
}

TEST_F(MessagesTest, InfoTemplatesFollowAnyNonZeroFlag)
{
    const std::string english = "Freq. Range: %1~%2 Hz  Spacing: %3% (%4 pts)";
    const std::string russian = cp1251("Диапазон частот: %1~%2 Гц  Шаг: %3% (%4 pts)");
    struct Case {
        std::int32_t nLanguage;
        const std::string& expected;
    };
    // Unlike error texts, info templates switch to Russian for any non-zero flag, 2 included.
    for (const Case& c : {Case{0, english}, Case{1, russian}, Case{2, russian}}) {
        SCOPED_TRACE(c.nLanguage);
        accsyn::setLanguage(c.nLanguage);
        EXPECT_EQ(std::string(accsyn::infoTemplate(MessageId::InfoRangeTemplate)), c.expected);
    }
}

TEST(InfoFormatterTest, ReplacesFiveArgumentsUpToTheirFirstBlank)
{
    char buffer[80];
    accsyn::formatInfo("Freq. Range: %1~%2 Hz  Spacing: %3% (%4 pts)", buffer,
                       {accsyn::numberText(0.3), accsyn::numberText(50), accsyn::numberText(5),
                        accsyn::integerText(105)});
    EXPECT_STREQ(buffer, "Freq. Range: 0.3~50 Hz  Spacing: 5% (105 pts)");

    // An argument is used only up to its first blank, so "a b" gives "a", and %5 takes the fifth
    // argument. %6, %0 and a lone '%' stay as written.
    accsyn::formatInfo("%1|%2|%5|%6|%0|%", buffer, {"a b", "c", "d", "e", "f"});
    EXPECT_STREQ(buffer, "a|c|f|%6|%0|%");

    // Placeholders with no matching argument stay as written.
    accsyn::formatInfo("%1 %2 %3", buffer, {"x"});
    EXPECT_STREQ(buffer, "x %2 %3");
}

TEST(InfoFormatterTest, StatisticsTemplateKeepsTabsAndThePlusMinusSign)
{
    accsyn::setLanguage(0);
    char buffer[256];
    accsyn::formatInfo(accsyn::infoTemplate(MessageId::InfoStatisticsTemplate), buffer,
                       {accsyn::numberText(12.3), accsyn::numberText(4.56), accsyn::numberText(0)});
    // The literal is split after \xB1 because a hex escape would otherwise swallow the following
    // 0.
    EXPECT_EQ(std::string(buffer), "Maximum positive error:\t+12.3%\nMaximum negative error:\t-4.56%\n"
                                   "Maximum negative window:\t\xB1"
                                   "0%");
}

TEST(InfoFormatterTest, DropsWhatDoesNotFitAndAlwaysEndsWithNul)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    accsyn::formatInfo("abc%1def", buffer, {"XYZ"});
    // An 8-byte buffer keeps 7 characters and a NUL, cutting "abcXYZdef" after "d".
    EXPECT_STREQ(buffer, "abcXYZd");

    char one[1] = {'#'};
    accsyn::formatInfo("abc", one, {});
    // A one-byte buffer receives only the terminating NUL.
    EXPECT_EQ(one[0], '\0');
}
