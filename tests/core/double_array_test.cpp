/*
 * Tests for CDoubleArray: new arrays hold zeros, and a negative size gives an empty array. Writing
 * past the end grows the array by 100 slots and puts the value at the old end, not at the index
 * asked for. Out-of-range indices throw std::out_of_range and leave the array unchanged.
 * removeBelow keeps the values that are not below the threshold, in their order.
 */
#include "core/double_array.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Copies exactly count() values from data(), so the slots added by growth are compared too.
std::vector<double> contents(const CDoubleArray& arr)
{
    return std::vector<double>(arr.data(), arr.data() + arr.count());
}

} // namespace

TEST(DoubleArray, NewArrayHoldsZeros)
{
    const CDoubleArray arr(3);
    EXPECT_EQ(contents(arr), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST(DoubleArray, NegativeSizeGivesEmptyArray)
{
    const CDoubleArray arr(-4);
    EXPECT_EQ(arr.count(), 0);
}

TEST(DoubleArray, SetAtInsideStoresAtIndex)
{
    CDoubleArray arr(3);
    arr.setAt(1, 2.5);
    EXPECT_EQ(contents(arr), (std::vector<double>{0.0, 2.5, 0.0}));
}

// Writing at 5 when count is 3 grows count to 103 and puts 7.0 at index 3; index 5 stays 0.0.
TEST(DoubleArray, SetAtBeyondGrowsByHundredAndStoresInFirstNewSlot)
{
    CDoubleArray arr(3);
    arr.setAt(0, 1.0);
    arr.setAt(1, 2.0);
    arr.setAt(2, 3.0);
    arr.setAt(5, 7.0);
    ASSERT_EQ(arr.count(), 103);
    EXPECT_EQ(arr.at(0), 1.0);
    EXPECT_EQ(arr.at(1), 2.0);
    EXPECT_EQ(arr.at(2), 3.0);
    EXPECT_EQ(arr.at(3), 7.0);
    EXPECT_EQ(arr.at(5), 0.0);
}

// Each write at i == count grows the array by 100: at i = 0 to 100, at 100 to 200, at 200 to 300.
TEST(DoubleArray, ConsecutiveFillingFromEmptyKeepsEveryValue)
{
    CDoubleArray arr(0);
    for (int i = 0; i < 250; ++i)
        arr.setAt(i, i * 0.5);
    ASSERT_EQ(arr.count(), 300);
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(arr.at(i), i * 0.5);
}

TEST(DoubleArray, NegativeIndexIsRefused)
{
    CDoubleArray arr(3);
    EXPECT_THROW(arr.setAt(-1, 1.0), std::out_of_range);
    EXPECT_THROW((void)arr.at(3), std::out_of_range);
    EXPECT_EQ(contents(arr), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST(DoubleArray, RemoveBelowKeepsValuesNotBelowThreshold)
{
    struct Case {
        const char* szName;
        double dThreshold;
        std::vector<double> vecExpected;
    };
    // Values 0.2, 0.7, 0.5, 0.1: a value equal to the threshold stays, so only values strictly
    // below it go.
    const Case cases[] = {
        {"threshold equal to a value keeps it", 0.5, {0.7, 0.5}},
        {"threshold below all keeps all", -1.0, {0.2, 0.7, 0.5, 0.1}},
        {"threshold above all empties", 1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CDoubleArray arr(4);
        arr.setAt(0, 0.2);
        arr.setAt(1, 0.7);
        arr.setAt(2, 0.5);
        arr.setAt(3, 0.1);
        arr.removeBelow(c.dThreshold);
        EXPECT_EQ(contents(arr), c.vecExpected);
    }
}
