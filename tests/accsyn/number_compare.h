#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace accsyn_test {

// |actual - expected| <= max(dRelative * |expected|, dAbsolute): relative with an absolute
// floor, so values near zero are judged by the floor.
inline ::testing::AssertionResult isNear(double dActual, double dExpected, double dRelative,
                                         double dAbsolute = 0.0)
{
    const double dAllowed = std::fmax(dRelative * std::fabs(dExpected), dAbsolute);
    if (std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "actual " << dActual << " differs from expected "
                                         << dExpected << " by " << std::fabs(dActual - dExpected)
                                         << ", allowed " << dAllowed;
}

} // namespace accsyn_test
