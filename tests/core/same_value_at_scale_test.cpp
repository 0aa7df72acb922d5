#include "core/same_value_at_scale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

// The same value at a range's scale: a rounded end and the float a document holds for it are
// the same at every size of range, where FLT_EPSILON alone held only for ends up to about 2;
// values a step apart never are.
TEST(SameValueAtScale, FloatsOfRoundedEndsAreTheSameAndStepsApartAreNot)
{
    struct SameValueCase {
        const char* szName;
        double a, b, dScale;
        bool bSame;
    };
    const SameValueCase cases[] = {
        {"10.2 and its float", 10.2, static_cast<double>(10.2f), 11.0, true},
        {"4567.3 and its float", 4567.3, static_cast<double>(4567.3f), 4600.0, true},
        {"1e-9 and its float on a range of 1e-8", 1e-9, static_cast<double>(1e-9f), 1e-8, true},
        {"0 and 1e-9 on a range to 45", 0.0, 1e-9, 45.0, true},
        {"45 and 45.0001: a step of 1e-4 is told apart", 45.0, 45.0001, 45.0, false},
        {"0 and 1e-9 on a range to 1e-8", 0.0, 1e-9, 1e-8, false},
        {"10.2 and 10.3", 10.2, 10.3, 11.0, false},
        {"not a number", std::nan(""), std::nan(""), 1.0, false},
        {"infinity itself", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 1.0,
         true},
    };
    for (const SameValueCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(sameValueAtScale(c.a, c.b, c.dScale), c.bSame);
        EXPECT_EQ(sameValueAtScale(c.b, c.a, c.dScale), c.bSame) << "both ways";
    }
    EXPECT_EQ(rangeScale(-50.0, 3.0), 50.0);
}
