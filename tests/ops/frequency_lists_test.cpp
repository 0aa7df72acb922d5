/*
 * Checks the frequency lists a spectrum calculation can use: linear ranges, sets multiplied by a
 * ratio, the ratio chosen from a damping, a fixed table of 75 frequencies, and the frequencies of
 * a chosen prototype curve. Each count function returns -1 where its set would never reach fMax,
 * and the matching set function is then empty. Sets are compared element by element to 1e-6
 * through expectSet.
 */
#include "ops/frequency_lists.h"

#include "core/record.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::isNear;

// The sizes must match first, so a set of the wrong length stops before any element is read.
void expectSet(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isNear(actual[i], expected[i], 1e-6));
    }
}

TEST(FrequencyLists, LinearRangeDropsARegularFrequencyWithinAThirdOfAStepOfTheEnd)
{
    struct Case {
        const char* szName;
        float fMin, fMax, fStep;
        std::vector<float> expected;
    };
    // A regular frequency closer to fMax than a third of a step is dropped before fMax is
    // appended. For 0.1 to 1.05 by 0.3, the 1.0 lies 0.05 from the end, under 0.1, so it is
    // dropped. From 1 to 9.5 by 1, the 9 lies 0.5 away, over 1/3, so it stays.
    const Case cases[] = {
        {"ends on a step", 0.1f, 1.0f, 0.3f, {0.1f, 0.4f, 0.7f, 1.0f}},
        {"1.0 within a third of 1.05", 0.1f, 1.05f, 0.3f, {0.1f, 0.4f, 0.7f, 1.05f}},
        {"one step and a third reach the end", 1.0f, 2.3f, 1.0f, {1.0f, 2.3f}},
        {"integers", 1.0f, 10.0f, 1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"last interval below four thirds", 1.0f, 9.5f, 1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9.5f}},
        {"empty range is fMax alone", 5.0f, 5.0f, 1.0f, {5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(linearFrequencyCount(c.fMin, c.fMax, c.fStep), static_cast<int>(c.expected.size()));
        expectSet(linearFrequencySet(c.fMin, c.fMax, c.fStep), c.expected);
    }
}

TEST(FrequencyLists, UniformSetMultipliesAndEndsOnFMax)
{
    // 8·2 = 16 passes 10, so the set stops at 8 and ends on fMax.
    expectSet(uniformFrequencySet(1.0f, 10.0f, 2.0f), {1.0f, 2.0f, 4.0f, 8.0f, 10.0f});
    // A zero first frequency is followed by the ratio itself, then its powers.
    expectSet(uniformFrequencySet(0.0f, 10.0f, 2.0f), {0.0f, 2.0f, 4.0f, 8.0f, 10.0f});
    // 0.1·1.01^624 ≈ 49.7 is below 50 and the next power is above it. The 625 powers from 0 to
    // 624, plus 50 itself, give 626.
    EXPECT_EQ(uniformFrequencyCount(0.1f, 50.0f, 1.01f), 626);
}

TEST(FrequencyLists, SetsThatCannotReachTheEndAreRefusedInsteadOfRunningForever)
{
    struct Case {
        const char* szName;
        bool bUniform;
        float fMin, fMax, fStep;
    };
    // A ratio of 1 or below never grows, and a step of 1e-9 added to the float 1.0 leaves it at
    // 1.0. A negative step moves away from fMax. Each case is refused instead of looping.
    const Case cases[] = {
        {"ratio 1", true, 1.0f, 10.0f, 1.0f},
        {"ratio below 1", true, 1.0f, 10.0f, 0.5f},
        {"step lost against the frequency", false, 1.0f, 10.0f, 1e-9f},
        {"negative step", false, 1.0f, 10.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        if (c.bUniform) {
            EXPECT_EQ(uniformFrequencyCount(c.fMin, c.fMax, c.fStep), -1);
            EXPECT_TRUE(uniformFrequencySet(c.fMin, c.fMax, c.fStep).empty());
        } else {
            EXPECT_EQ(linearFrequencyCount(c.fMin, c.fMax, c.fStep), -1);
            EXPECT_TRUE(linearFrequencySet(c.fMin, c.fMax, c.fStep).empty());
        }
    }
}

TEST(FrequencyLists, AutomaticRatioIsHalfTheDampingInHundredthsPlusOne)
{
    // The results are compared exactly as floats: 1 + 2/200 and 1 + 5/200.
    EXPECT_EQ(automaticFrequencyRatio(2.0f), 1.01f);
    EXPECT_EQ(automaticFrequencyRatio(5.0f), 1.025f);
}

TEST(FrequencyLists, SrpSetHoldsTheSeventyFiveTableFrequencies)
{
    const auto& set = srpFrequencySet();
    ASSERT_EQ(set.size(), 75u);
    std::vector<float> expected;
    // Each value is built in double and then rounded to float, so the table must hold those exact
    // floats.
    const auto addRun = [&expected](int nFirst, int nLast, int nStep, double dScale) {
        for (int i = nFirst; i <= nLast; i += nStep)
            expected.push_back(static_cast<float>(i * dScale));
    };
    addRun(2, 30, 1, 0.1);      // 0.2 .. 3.0 by 0.1
    addRun(315, 360, 15, 0.01); // 3.15 .. 3.6 by 0.15
    addRun(38, 50, 2, 0.1);     // 3.8 .. 5.0 by 0.2
    addRun(525, 800, 25, 0.01); // 5.25 .. 8.0 by 0.25
    addRun(85, 150, 5, 0.1);    // 8.5 .. 15 by 0.5
    // 29 + 4 + 7 + 12 + 14 values from the runs, plus these 9, make 75.
    for (float f : {16.0f, 17.0f, 18.0f, 20.0f, 22.0f, 25.0f, 28.0f, 31.0f, 34.0f})
        expected.push_back(f);
    ASSERT_EQ(expected.size(), 75u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(set[i], expected[i]);
        if (i > 0) {
            // The table must also be strictly ascending.
            EXPECT_LT(set[i - 1], set[i]);
        }
    }
}

TEST(FrequencyLists, PrototypeCountsTheCurvesOfSpectraRecordsOnly)
{
    // Each curve is given as its abscissas followed by its ordinates. The accelerogram record
    // holds one curve and the spectra record holds two.
    CRecord* pAccel = testsupport::makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1, 2}}});
    CRecord* pSpectra = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {5, 6}}, {{3, 4, 5}, {7, 8, 9}}});
    pAccel->pNext = pSpectra;
    // Only the two curves of the spectra record are named, so the curve of the accelerogram record
    // takes no number.
    EXPECT_EQ(prototypeCurveNames(pAccel), (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
    // Index 1 is the second spectra curve; index 2 is past the end and -1 is before the start, and
    // both give an empty set.
    expectSet(prototypeFrequencySet(pAccel, 1), {3, 4, 5});
    EXPECT_TRUE(prototypeFrequencySet(pAccel, 2).empty());
    EXPECT_TRUE(prototypeFrequencySet(pAccel, -1).empty());
    // The records are linked through pNext, so deleting from the head frees both.
    deleteRecordChain(pAccel);
}

} // namespace
