#pragma once
// Reads a number at the start of a text the way the C library's text-to-double conversion
// does in the "C" locale, whatever locale the process runs under: leading white space, an
// optional sign, then a decimal number with "." as its point and an optional exponent, a
// hexadecimal number ("0x..."), "inf", "infinity" or "nan". Reading stops at the first
// character that does not continue the number ("1,5" reads 1); a text that does not begin
// with a number reads 0.0. Too large a magnitude reads as an infinity, too small as zero.
#include <QStringView>

// pnUsed, when given, receives how many characters of the text the number took, leading white
// space included (0 when the text does not begin with a number).
double parseLeadingDouble(QStringView text, qsizetype* pnUsed = nullptr);
