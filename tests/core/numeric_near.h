#pragma once
// One comparison for every floating-point check of the record and numeric-helper tests:
// relative tolerance with an absolute floor, so values near zero are not held to a relative
// bound they cannot meet.
#include <gtest/gtest.h>

#include <cmath>

inline ::testing::AssertionResult isNear(double dActual, double dExpected,
                                         double dRelTol = 1e-12, double dAbsFloor = 1e-12)
{
    const double dAllowed = std::max(dAbsFloor, dRelTol * std::fabs(dExpected));
    if (std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " differs from " << dExpected << " by "
                                         << std::fabs(dActual - dExpected) << " (allowed " << dAllowed << ")";
}
