#pragma once
// The one number comparison of the tests: |actual - expected| <= max(relTol·|expected|, absFloor).
// The relative part judges values of any size alike; the absolute floor judges values near zero,
// which no relative bound can hold. Standard C++ and GoogleTest only, so that the generator's
// tests use it too.
//
// The defaults fit values that passed through single precision or through a "%g" text: 1e-6
// is a few float steps, and 1e-9 is far below any value the program keeps. A test of exact
// arithmetic states its own, tighter tolerance; a floor of 0 makes the bound purely relative.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>

namespace testsupport {

inline constexpr double kDefaultRelTol = 1e-6;
inline constexpr double kDefaultAbsFloor = 1e-9;

// A NaN on either side never compares near.
inline ::testing::AssertionResult isNear(double dActual, double dExpected, double dRelTol = kDefaultRelTol,
                                         double dAbsFloor = kDefaultAbsFloor)
{
    const double dAllowed = std::max(dAbsFloor, dRelTol * std::fabs(dExpected));
    const double dDifference = std::fabs(dActual - dExpected);
    if (dDifference <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "actual " << dActual << " differs from expected "
                                         << dExpected << " by " << dDifference << ", allowed " << dAllowed;
}

// Two arrays of equal length (any containers with size() and [], float or double), value by
// value under the same bound; the failure names the first value out of it.
template <class Actual, class Expected>
::testing::AssertionResult allNear(const Actual& actual, const Expected& expected, double dRelTol = kDefaultRelTol,
                                   double dAbsFloor = kDefaultAbsFloor)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " values, expected " << expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ::testing::AssertionResult result = isNear(actual[i], expected[i], dRelTol, dAbsFloor);
        if (!result)
            return result << " (value " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
