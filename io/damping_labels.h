#pragma once
// Dampings as the RS text formats give them: labels of a header or damping row ("D=2%",
// "0.05") and fractions (0.02 for 2 %).
#include <string_view>

// The text of a label after its first "=" (the whole label without one), with every trailing
// "%" removed.
std::string_view dampingLabelValue(std::string_view label);

// Multicolumn RS: the label value read as an integer in percent from its leading digits
// (optional sign first): "D=2%" and "2%" give 2, "D=2.5%" gives 2; -1 (unset) without digits.
float multicolumnDampingLabel(std::string_view label);
// True when multicolumnDampingLabel reads a damping from the label (its value has leading
// digits).
bool readsAsMulticolumnDamping(std::string_view label);
// True when the label's value, read as the number it is (a comma read as a point), differs
// from the whole percent multicolumnDampingLabel takes from it: a fraction ("0.02" and
// "D=0.05" give 0) or decimals ("D=2.5%" gives 2). False for a label read as written or read
// as no damping at all.
bool multicolumnDampingDropsDigits(std::string_view label);

// Korund RS: the label value read as a fraction ("0.05", ".05" and "5E-2" give 5 %, "0.1"
// 10 %); -1 (unset) when it does not begin with a number.
float korundDampingLabel(std::string_view label);

// A damping fraction in percent: fraction × 100 in double precision, rounded to 1e-4 %, so
// that 0.02, 0.05, 0.07 and 0.1 give exactly 2, 5, 7 and 10.
float dampingPercentFromFraction(double dFraction);
