/*
 * Reads dampings out of the label text of RS formats. dampingLabelValue keeps the part after the
 * first "=" and drops the trailing "%" signs. The multicolumn readers take a whole percent from
 * the value's leading digits. The Korund reader takes the value as a fraction and turns it into
 * percent.
 */
#include "io/damping_labels.h"

#include "io/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

std::string_view dampingLabelValue(std::string_view label)
{
    const std::size_t nEquals = label.find('=');
    if (nEquals != std::string_view::npos)
        label.remove_prefix(nEquals + 1);
    while (!label.empty() && label.back() == '%')
        label.remove_suffix(1);
    return label;
}

float multicolumnDampingLabel(std::string_view label)
{
    int nPercent = 0;
    std::size_t nUsed = 0;
    if (!numtext::parseLeadingInt(dampingLabelValue(label), nPercent, nUsed))
        return -1.0f;
    return static_cast<float>(nPercent);
}

bool readsAsMulticolumnDamping(std::string_view label)
{
    int nPercent = 0;
    std::size_t nUsed = 0;
    return numtext::parseLeadingInt(dampingLabelValue(label), nPercent, nUsed);
}

bool multicolumnDampingDropsDigits(std::string_view label)
{
    const std::string_view value = dampingLabelValue(label);
    int nPercent = 0;
    std::size_t nUsed = 0;
    if (!numtext::parseLeadingInt(value, nPercent, nUsed))
        return false;
    // The value is copied so that a comma can be replaced: "2,5" then reads as 2.5, which differs
    // from the 2 taken as the whole percent.
    std::string strNumber(value);
    std::replace(strNumber.begin(), strNumber.end(), ',', '.');
    const double dGiven = numtext::parseLeadingDouble(strNumber, nUsed);
    // The comparison is exact: "2.0" reads as 2 and does not count as dropping digits.
    return dGiven != static_cast<double>(nPercent);
}

float korundDampingLabel(std::string_view label)
{
    std::size_t nUsed = 0;
    const double dFraction = numtext::parseLeadingDouble(dampingLabelValue(label), nUsed);
    // nUsed 0 means the value does not begin with a number. The result is then unset rather than a
    // damping of 0.
    if (nUsed == 0)
        return -1.0f;
    return dampingPercentFromFraction(dFraction);
}

// For example, 0.07 × 100 is 7.000000000000001 in double. Times 1e4 that rounds to 70000, and
// divided by 1e4 it gives exactly 7.
float dampingPercentFromFraction(double dFraction)
{
    // 1e-4 % is far below any damping a spectrum is computed for, and far above the error of
    // a fraction written with a handful of digits.
    return static_cast<float>(std::round(dFraction * 100.0 * 1e4) / 1e4);
}
