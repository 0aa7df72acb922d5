#pragma once
// Numbers shown with a fixed count of decimals ("%.1f", "%.3f", "%f") lose a small value's
// digits: 0.065 g and 0.051 g both read "0.1". These helpers keep the fixed decimals where
// they show at least three significant digits and give the value more decimals where they do
// not, so a value near 0 never reads as 0. Values too small for a readable fixed text
// (more than kMostKeptDecimals decimals) are written with an exponent ("4.35e-10"). Texts are
// formatted in the C locale.
#include <QString>

#include <initializer_list>

// Significant digits a shown value keeps.
inline constexpr int kKeptSignificantDigits = 3;
// The most decimals a fixed text gets before it turns to an exponent.
inline constexpr int kMostKeptDecimals = 8;

// The printf conversion for dValue: "%.<n>f" with n = nDecimals, or more where nDecimals would
// show fewer than three significant digits, or "%.3g" where more than kMostKeptDecimals
// decimals would be needed. Zero and values that are not finite keep "%.<nDecimals>f".
[[nodiscard]] QString keptDigitsConversion(double dValue, int nDecimals);

// dValue formatted with keptDigitsConversion.
[[nodiscard]] QString keptDigitsText(double dValue, int nDecimals);

// strFormat (a printf format of the program's texts) with its conversions strConversion
// ("%.1f", "%f") given, in order, the conversion that keeps the digits of the value of the
// same place in values; a conversion without a value stays as it is. The result takes the
// same arguments as strFormat.
[[nodiscard]] QString keptDigitsFormat(const QString& strFormat, const QString& strConversion,
                                       std::initializer_list<double> values);
