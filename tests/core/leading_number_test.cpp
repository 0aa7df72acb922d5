/*
 * Checks parseLeadingDouble, which reads the longest numeric prefix of a text as the C library
 * reads it. Leading whitespace is skipped, trailing text is ignored, and hexadecimal, inf and nan
 * forms are accepted. A text with no number at its start reads as 0, and out-of-range values
 * become infinity or zero.
 */
#include "core/leading_number.h"

#include "support/number_compare.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testsupport::isNear;

TEST(LeadingNumberTest, ReadsThePrefixTheCLibraryReads)
{
    struct Case
    {
        const char* szText;
        double dExpected;
    };
    const double dInf = std::numeric_limits<double>::infinity();
    // "1,5" reads 1 because the comma is no decimal point. "1e" and "1e+" read 1 because an
    // exponent without digits is not taken. A non-ASCII digit reads 0.
    const Case cases[] = {
        {"1.5", 1.5},       {"  -2e3x", -2000},  {"1,5", 1},         {"abc", 0},      {"", 0},
        {"+.5", 0.5},       {"5.", 5},           {".", 0},           {"-", 0},        {"1e", 1},
        {"1e+", 1},         {"\t7 8", 7},        {"0x1p4", 16},      {"0x10", 16},    {"0x", 0},
        {"inf", dInf},      {"-Infinity", -dInf}, {"1e400", dInf},   {"1e-400", 0},   {"12345678901234567890", 1.2345678901234567e19},
        {"9.81 g", 9.81},   {"٣", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szText);
        const double dValue = parseLeadingDouble(QString::fromUtf8(c.szText));
        // Infinities are compared exactly, since a tolerance around an infinite value gives no
        // usable bound.
        if (std::isinf(c.dExpected))
            EXPECT_EQ(dValue, c.dExpected);
        else
            EXPECT_TRUE(isNear(dValue, c.dExpected, 1e-15, 0.0));
    }
    EXPECT_TRUE(std::isnan(parseLeadingDouble(u"nan")));
}

TEST(LeadingNumberTest, OutOfRangeTextsBecomeInfinityOrZero)
{
    // A 401-digit integer overflows double and reads as infinity. The matching tiny fraction
    // underflows to 0.
    const QString strManyDigits = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    EXPECT_TRUE(std::isinf(parseLeadingDouble(strManyDigits)));
    EXPECT_EQ(parseLeadingDouble(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0.0);
    EXPECT_EQ(parseLeadingDouble(u"-1e999"), -std::numeric_limits<double>::infinity());
}
