#pragma once
// The label text of one tick as NiceFormat (tickfit.h) describes it, for NiceFormat itself and
// for the plots that print the labels it chose, so that both print alike. Always in the C
// locale (a decimal point), whatever the user's locale. Re-entrant.
#include <string>

// 10^-nExponent: the factor that takes a tick value to the number printed before the "E";
// exactly 1.0 for an exponent of 0.
double niceFactor(int nExponent);

// "%.*f" of dValue with nDecimals digits when nExponent is 0, else "%.*fE%+d" of
// dValue * niceFactor(nExponent) with nDecimals digits and the exponent ("1.5E+5", "-2E-4").
// nDecimals is taken within 0 to 17. A value that is not finite prints as "nan", "inf" or
// "-inf".
std::string niceLabel(double dValue, int nExponent, int nDecimals);
