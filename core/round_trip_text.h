#pragma once
// Number texts that read back as the value written, for the files and the profile: the C
// library's decimal conversion in the "C" locale (strtod, narrowed to float where the value is
// a float) gives the same value again. Never a decimal comma, whatever the user's locale.
#include <string>

// The shortest text that reads back as fValue: "0.2", "25", "1.5e-06", "-8.69e-08"; for the few
// floats whose shortest text a reader in double precision takes for another value or for one
// beyond the float range (7.038531e-26, the largest float), the shortest text of the float
// widened to double. Values that are not finite give "inf", "-inf" or "nan".
std::string roundTripText(float fValue);

// The shortest text that reads back as dValue. A double that a float holds exactly (a value of
// a single-precision field, widened) is written as that float's text, so 1.5e-6f comes back as
// "1.5e-06" and reads back as the same float rather than as its 17 digits.
std::string roundTripText(double dValue);

// "%.<nDecimals>f" of fValue when that text reads back as fValue (ordinary values keep the
// fixed form a file has always held: 0.1f stays "0.100000"), otherwise roundTripText: a value
// that the decimals would cut (6.2e-6 written with six decimals reads back as 6e-6) keeps its
// digits.
void appendFixedOrRoundTrip(std::string& strOut, float fValue, int nDecimals);

// "%g" of fValue (six significant digits, the form another program reads) when that text reads
// back as fValue, otherwise roundTripText: 123.45679f, which "%g" writes as 123.457, keeps
// its digits.
void appendGeneralOrRoundTrip(std::string& strOut, float fValue);
