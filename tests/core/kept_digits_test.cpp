/*
 * Checks keptDigitsText and keptDigitsFormat. keptDigitsText prints a value with at least the
 * given fixed decimals and adds decimals until three significant digits show. It switches to an
 * exponent form once more than eight decimals would be needed. keptDigitsFormat rewrites each
 * occurrence of one printf conversion in a format to the precision its matching value needs.
 * Conversions left without a value stay as they were.
 */
#include "core/kept_digits.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>

TEST(KeptDigits, FixedDecimalsGrowUntilThreeSignificantDigitsShow)
{
    struct KeptDigitsCase {
        const char* szName;
        double dValue;
        int nDecimals;
        const char* szExpected;
    };
    const double dInfinity = std::numeric_limits<double>::infinity();
    // Worked examples: 0.065 needs four decimals for the digits 650 to show, giving 0.0650. 4.905
    // has its leading digit in the ones place, so two decimals give 4.91. 10 already shows three
    // digits with one decimal. 1.23e-7 would need nine decimals, so it takes the %.3g form.
    const KeptDigitsCase cases[] = {
        {"0.065 g with one decimal", 0.065, 1, "0.0650"},
        {"0.051 g with one decimal", 0.051, 1, "0.0510"},
        {"0.04 g with one decimal", 0.04, 1, "0.0400"},
        {"0.5 g with one decimal", 0.5, 1, "0.500"},
        {"a leading digit in the ones place takes two decimals", 4.905, 1, "4.91"},
        {"boundary: 10 keeps one decimal", 10.0, 1, "10.0"},
        {"boundary: just below 10 takes two", 9.99, 1, "9.99"},
        {"hundreds keep the fixed decimal", 490.5, 1, "490.5"},
        {"negative values count their magnitude", -0.0435, 1, "-0.0435"},
        {"three decimals of a displacement in m", 4.35e-4, 3, "0.000435"},
        {"three decimals already showing three digits", 0.5, 3, "0.500"},
        {"six decimals of a tooltip", 0.531696, 6, "0.531696"},
        {"boundary: eight decimals stay fixed", 1.23e-6, 3, "0.00000123"},
        {"boundary: nine decimals turn to an exponent", 1.23e-7, 3, "1.23e-07"},
        {"zero keeps the fixed decimals", 0.0, 1, "0.0"},
        {"infinity keeps the fixed conversion", dInfinity, 1, "inf"},
    };
    for (const KeptDigitsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(keptDigitsText(c.dValue, c.nDecimals).toStdString(), c.szExpected);
    }
}

TEST(KeptDigits, FormatGivesEachConversionTheDigitsOfItsOwnValue)
{
    // The first %f gets 50.0, which at three significant digits needs no more than the default six
    // decimals, so it becomes %.6f. 4.35e-6 needs eight, so %.8f. %d is a different conversion and
    // stays.
    const QString strFormat = keptDigitsFormat(QStringLiteral("Point index. %d\r\n(%f, %f)"), QStringLiteral("%f"),
                                               {50.0, 4.35e-6});
    EXPECT_EQ(strFormat, QStringLiteral("Point index. %d\r\n(%.6f, %.8f)"));
    EXPECT_EQ(keptDigitsFormat(QStringLiteral("%s   (ZPA = %.1f, %s)"), QStringLiteral("%.1f"), {0.065}),
              QStringLiteral("%s   (ZPA = %.4f, %s)"));
    // 1e-9 would need more than eight decimals, so its conversion becomes %.3g.
    EXPECT_EQ(keptDigitsFormat(QStringLiteral("(%f, %f)"), QStringLiteral("%f"), {1e-9}), QStringLiteral("(%.3g, %f)"))
        << "a conversion without a value stays";
    EXPECT_EQ(keptDigitsFormat(QStringLiteral("ZPA = %g"), QStringLiteral("%.1f"), {0.065}), QStringLiteral("ZPA = %g"))
        << "a format without the conversion stays";
}
