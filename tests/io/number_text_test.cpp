// Numbers of the text formats: whole items, leading numbers, sequential reads and output.
#include "io/number_text.h"

#include "io/float_scanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// parseWholeFloat accepts only an item that is one float in full: hex "0x10" and a trailing "\r"
// pass, while trailing text, a decimal comma, a bare exponent, a doubled sign or an empty item
// fail, and "1e-50" underflows to 0 yet still counts as a number.
TEST(NumberText, WholeItemIsOneFloatAndNothingElse)
{
    struct Case {
        const char* szItem;
        bool bNumber;
        float fValue;
    } cases[] = {
        {"1.5e3", true, 1500.0f},  {"-0.25", true, -0.25f}, {"+2", true, 2.0f},       {".5", true, 0.5f},
        {"1.", true, 1.0f},        {"0x10", true, 16.0f},   {"2.0\r", true, 2.0f},    {"1.5x", false, 0.0f},
        {"x", false, 0.0f},        {"", false, 0.0f},       {"1,5", false, 0.0f},     {"1e", false, 0.0f},
        {"--1", false, 0.0f},      {"1e-50", true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szItem);
        // The -7 sentinel would survive a call that does not store; f is compared only where a
        // number is expected.
        float f = -7.0f;
        EXPECT_EQ(numtext::parseWholeFloat(c.szItem, f), c.bNumber);
        if (c.bNumber) {
            EXPECT_EQ(f, c.fValue);
        }
    }
    float fValue = 0.0f;
    // Splitting the literal stops "\0" and "5" from forming the octal escape \05; the length 3
    // keeps the NUL inside the string, so reading must not stop there and accept "1".
    std::string strWithNul("1\0" "5", 3);
    EXPECT_FALSE(numtext::parseWholeFloat(strWithNul, fValue));
}

// Whole and leading reads report NotFinite for NaNs, infinities and magnitudes beyond float; "-inf
// 2" and "infx" are NotANumber as whole items because text follows, though their leading part is
// non-finite.
TEST(NumberText, InfinitiesNansAndMagnitudesBeyondTheTypeAreNotFinite)
{
    using numtext::NumberRead;
    struct NonFiniteCase {
        const char* szText;
        NumberRead whole;   // readWholeFloat
        NumberRead leading; // readLeadingFloat, as "%f" reads the start of a text
        bool bDoubleReads;  // parseLeadingDouble takes it
    } cases[] = {
        {"nan", NumberRead::NotFinite, NumberRead::NotFinite, false},
        {"-NaN", NumberRead::NotFinite, NumberRead::NotFinite, false},
        {"inf", NumberRead::NotFinite, NumberRead::NotFinite, false},
        {"+Infinity", NumberRead::NotFinite, NumberRead::NotFinite, false},
        {"-inf 2", NumberRead::NotANumber, NumberRead::NotFinite, false},
        {"1e39", NumberRead::NotFinite, NumberRead::NotFinite, true},
        {"-3.5e38", NumberRead::NotFinite, NumberRead::NotFinite, true},
        {"1e400", NumberRead::NotFinite, NumberRead::NotFinite, false},
        {"0x1p200", NumberRead::NotFinite, NumberRead::Number, true}, // "%f" reads the 0 of "0x"
        {"infx", NumberRead::NotANumber, NumberRead::NotFinite, false},
        {"3.4e38", NumberRead::Number, NumberRead::Number, true},
        {"1e-50", NumberRead::Number, NumberRead::Number, true},
    };
    for (const NonFiniteCase& c : cases) {
        SCOPED_TRACE(c.szText);
        float fValue = -7.0f;
        EXPECT_EQ(numtext::readWholeFloat(c.szText, fValue), c.whole);
        EXPECT_EQ(numtext::parseWholeFloat(c.szText, fValue), c.whole == NumberRead::Number);
        std::size_t nUsed = 0;
        EXPECT_EQ(readLeadingFloat(c.szText, fValue, nUsed), c.leading);
        // When neither read yields Number, the sentinel must still hold after both calls, so a
        // non-finite value never reaches the caller.
        if (c.whole != NumberRead::Number && c.leading != NumberRead::Number) {
            EXPECT_EQ(fValue, -7.0f) << "no value is stored";
        }
        // Preset to 99 so that a failing call has to set nUsed to 0 itself for the check below to
        // pass.
        nUsed = 99;
        const double dValue = numtext::parseLeadingDouble(c.szText, nUsed);
        EXPECT_EQ(nUsed > 0, c.bDoubleReads);
        // Even for nan, inf or 1e400, where nothing is consumed, the returned double stays finite.
        EXPECT_TRUE(std::isfinite(dValue));
        if (c.bDoubleReads) {
            // For texts a double can hold, fitsFloat decides the float range: 1e39 and -3.5e38
            // fail, while 3.4e38 and 1e-50 pass.
            EXPECT_EQ(numtext::fitsFloat(dValue), c.whole == NumberRead::Number);
        }
    }
    // The scanner yields 1 and 2, then stops at "nan"; position 5 is the offset of "nan" after the
    // five characters "1 2\n ".
    CFloatScanner scanner("1 2\n nan 3");
    float fValue = 0.0f;
    EXPECT_TRUE(scanner.next(fValue));
    EXPECT_TRUE(scanner.next(fValue));
    EXPECT_FALSE(scanner.next(fValue));
    EXPECT_EQ(scanner.stop(), CFloatScanner::Stop::NotFinite);
    EXPECT_EQ(scanner.position(), 5u) << "at the value that stopped it";
}

// A time is read both as the float the record holds and as the double the file writes: the float
// is the one the text alone gives, also where the double lies on the midpoint between two floats
// and the text just beside it.
TEST(NumberText, ALeadingNumberReadWithItsDoubleGivesTheFloatTheTextAloneGives)
{
    // Fixed texts cover signed zeros, underflow and overflow, the float limits and the smallest
    // subnormal, plus malformed or partial numbers.
    std::vector<std::string> texts = {"0", "-0", "+0.0", "1", "600.0000001", "  -12.5e-3 4", "1e-50", "-1e-50",
                                      "1e39", "1e400", "1e-400", "3.4028235e38", "3.4028236e38",
                                      "1.1754942e-38", "1.1754944e-38", "1.4e-45", "7e-46", "nan", "inf", "x",
                                      "0x10", "1.5x", ".5", "5.", "-", "+-1"};
    // Midpoints between neighbouring floats, written exactly, and texts a hair either side.
    std::mt19937 random(72);
    // A mantissa in [1, 2) and an exponent in -120..120 keep f normal, finite and positive, so
    // nextafter toward 2f gives the next float up.
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    std::uniform_int_distribution<int> exponent(-120, 120);
    char sz[128];
    for (int i = 0; i < 2000; ++i) {
        const float f = std::ldexp(mantissa(random), exponent(random));
        // Two adjacent floats differ only in their 24-bit significands, so their midpoint fits a
        // 53-bit double.
        const double dMid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2.0f * f))) / 2.0;
        // Printed with up to 60 significant digits, far beyond a float's, so the text lies at or
        // very near the tie between two floats.
        std::snprintf(sz, sizeof sz, "%.60g", dMid);
        texts.emplace_back(sz);
        // A 1 placed after many zeros makes the text slightly larger in magnitude than the printed
        // midpoint; texts in exponent form are skipped, since the digit would follow the exponent.
        std::string strAbove(sz);
        if (strAbove.find('e') == std::string::npos) {
            if (strAbove.find('.') == std::string::npos)
                strAbove += '.';
            texts.push_back(strAbove + "0000000000000000000000000001");
        }
        // One line holds the float at 9 digits, the midpoint at 17 and the double just below it at
        // 7.
        std::snprintf(sz, sizeof sz, "%.9g %.17g %.7g", f, dMid, std::nextafter(dMid, 0.0));
        const std::string strLine(sz);
        // Yields the whole line and then each tail starting at a space, so reads meet leading
        // blanks and numbers that follow.
        for (std::size_t nAt = 0; nAt != std::string::npos; nAt = strLine.find(' ', nAt + 1))
            texts.push_back(strLine.substr(nAt));
    }
    for (const std::string& strText : texts) {
        SCOPED_TRACE(strText);
        float fAlone = -7.0f;
        std::size_t nAlone = 0;
        // The float-only read serves as the reference for the overload that also returns the
        // double.
        const numtext::NumberRead alone = readLeadingFloat(strText, fAlone, nAlone);
        float fBoth = -7.0f;
        double dBoth = -7.0;
        std::size_t nBoth = 0;
        ASSERT_EQ(readLeadingFloat(strText, fBoth, dBoth, nBoth), alone);
        // Bit patterns are compared so that -0 and +0 count as different.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(fBoth), std::bit_cast<std::uint32_t>(fAlone));
        if (alone != numtext::NumberRead::Number)
            continue;
        EXPECT_EQ(nBoth, nAlone);
        // The double is the text's own, where double holds it.
        const std::string strNumber = strText.substr(0, nAlone);
        const double dText = std::strtod(strNumber.c_str(), nullptr);
        // Limited to finite, non-zero values, where strtod of the consumed text gives the double
        // to expect.
        if (std::isfinite(dText) && dText != 0.0) {
            EXPECT_EQ(dBoth, dText);
        }
    }
}

TEST(NumberText, ReadsIgnoreTheUserLocale)
{
    // A locale with a decimal comma, where one exists on the machine.
    const std::string strOld = std::setlocale(LC_NUMERIC, nullptr);
    // Two common decimal-comma locales are tried; setlocale returns null for one that is not
    // installed.
    const bool bSwitched = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr ||
                           std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // GTEST_SKIP returns from the test, so the locale is left unchanged on such a machine.
    if (!bSwitched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    float f = 0.0f;
    EXPECT_TRUE(numtext::parseWholeFloat("+0.25", f));
    EXPECT_EQ(f, 0.25f);
    std::size_t nUsed = 0;
    EXPECT_EQ(numtext::parseLeadingDouble("0.05abc", nUsed), 0.05);
    std::string strOut;
    numtext::appendG(strOut, 0.5);
    EXPECT_EQ(strOut, "0.5");
    // Every check above is an EXPECT, which does not return, so this line still runs and restores
    // the locale saved in strOld for later tests.
    std::setlocale(LC_NUMERIC, strOld.c_str());
}

// CScanCursor reads one value per call from where the previous read stopped.
TEST(NumberText, ScanReadsValuesInTurnAndStopsAtTheFirstFailure)
{
    numtext::CScanCursor scan("3\t1\t0.05");
    int nFirst = 0;
    int nSecond = 0;
    int nThird = -1;
    EXPECT_TRUE(scan.readInt(nFirst));
    EXPECT_TRUE(scan.readInt(nSecond));
    // "%d" on "0.05" reads the 0 and leaves ".05".
    EXPECT_TRUE(scan.readInt(nThird));
    EXPECT_EQ(nFirst, 3);
    EXPECT_EQ(nSecond, 1);
    EXPECT_EQ(nThird, 0);

    // After readDouble fails on "x", the next readInt is refused too, although "3" would parse.
    numtext::CScanCursor failing("1 x 3");
    int n = 0;
    double d = 0.0;
    EXPECT_TRUE(failing.readInt(n));
    EXPECT_FALSE(failing.readDouble(d));
    EXPECT_FALSE(failing.readInt(n));

    // The value is beyond a 32-bit int, so the read fails instead of storing a wrapped number.
    numtext::CScanCursor tooLarge("99999999999");
    EXPECT_FALSE(tooLarge.readInt(n));
}

// "2.5" stops at the dot with nUsed 1; a lone sign or a text with no digit fails.
TEST(NumberText, LeadingIntegerNeedsADigit)
{
    int n = 0;
    std::size_t nUsed = 0;
    EXPECT_TRUE(numtext::parseLeadingInt("2.5", n, nUsed));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nUsed, 1u);
    EXPECT_FALSE(numtext::parseLeadingInt("D", n, nUsed));
    EXPECT_FALSE(numtext::parseLeadingInt("-", n, nUsed));
    EXPECT_FALSE(numtext::parseLeadingInt("", n, nUsed));
}

// appendG must equal printf "%g", with six significant digits and exponent form for 1234567, and
// appendFixed with 3 decimals must equal "%.3f", so 0.0001 gives "0.000".
TEST(NumberText, OutputMatchesPrintf)
{
    struct Case {
        double dValue;
        const char* szG;
        const char* szFixed3;
    } cases[] = {
        {0.5, "0.5", "0.500"},
        {100.0, "100", "100.000"},
        {0.001, "0.001", "0.001"},
        {1234567.0, "1.23457e+06", "1234567.000"},
        {0.0001, "0.0001", "0.000"},
        {-0.01, "-0.01", "-0.010"},
        {static_cast<double>(0.3f), "0.3", "0.300"},
    };
    // The float 0.3f widened to double is not exactly 0.3, but six significant digits print it as
    // "0.3".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szG);
        std::string strG;
        numtext::appendG(strG, c.dValue);
        EXPECT_EQ(strG, c.szG);
        std::string strFixed;
        numtext::appendFixed(strFixed, c.dValue, 3);
        EXPECT_EQ(strFixed, c.szFixed3);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", c.dValue);
        // Each %g result is also compared with snprintf in the current locale.
        EXPECT_EQ(strG, buffer);
    }
    std::string strInt;
    // Negative integers keep their sign.
    numtext::appendInt(strInt, -42);
    EXPECT_EQ(strInt, "-42");
}
