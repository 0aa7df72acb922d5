/*
 * Checks that CScratchValues hands a thread the array of an earlier holder once that holder is
 * gone, and a separate array to a holder made while another is alive.
 */
#include "platform/fft/scratch_values.h"

#include <gtest/gtest.h>

TEST(ScratchValuesTest, AThreadKeepsItsArrayForTheNextCall)
{
    ComplexValue* pFirst = nullptr;
    {
        CScratchValues scratch(1000);
        pFirst = scratch.data();
        pFirst[999] = {1.0, 2.0};
    }
    CScratchValues again(500);
    EXPECT_EQ(again.data(), pFirst);
}

TEST(ScratchValuesTest, ASecondHolderOnTheThreadGetsAnArrayOfItsOwn)
{
    CScratchValues outer(64);
    CScratchValues inner(64);
    EXPECT_NE(inner.data(), outer.data());
    inner.data()[63] = {5.0, 6.0};
    outer.data()[63] = {7.0, 8.0};
    // The write through outer leaves inner's last value as it was.
    EXPECT_EQ(inner.data()[63].re, 5.0);
}
