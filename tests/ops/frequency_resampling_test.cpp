/*
 * Checks how a curve is resampled onto a shared set of keys: frequencies, or their logarithms on a
 * logarithmic axis, held once each as floats. At a step, a key is repeated once for every point of
 * the run there, and each repeat is read at its share of the width of the run opened into a ramp.
 * resampleOntoKeys reads a curve at those keys, interpolating inside its data, holding the last
 * ordinate above it, and by default extending below it along a log-log line. ascendingSamples
 * sorts stored points first. checkResampleCurve refuses, before resampling, any curve that would
 * need the logarithm of a value not above 0.
 */
#include "ops/frequency_resampling.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using testsupport::isNear;

// Builds a curve whose ordinates are fn at each of the given frequencies, each rounded to float.
CurveSamples sampled(const std::vector<float>& x, const std::function<double(double)>& fn)
{
    CurveSamples curve;
    curve.x = x;
    for (float f : x)
        curve.y.push_back(static_cast<float>(fn(f)));
    return curve;
}

// The keys of the frequencies as given, each read at the foot of a step there.
std::vector<ResampleKey> plainKeysAt(const std::vector<float>& vecKeys)
{
    // The keys are given without a share, as the comment above says.
    std::vector<ResampleKey> vecPlain;
    for (const float fKey : vecKeys)
        vecPlain.push_back({fKey, {}});
    return vecPlain;
}

// The keys alone, without their shares.
std::vector<float> keyValuesOf(const std::vector<ResampleKey>& vecKeys)
{
    std::vector<float> vecValues;
    for (const ResampleKey& key : vecKeys)
        vecValues.push_back(key.fKey);
    return vecValues;
}

void expectValues(const std::vector<double>& vecActual, const std::vector<double>& vecExpected)
{
    ASSERT_EQ(vecActual.size(), vecExpected.size());
    // The comparison uses the default tolerance of isNear, and each failure reports the index of
    // its key.
    for (std::size_t i = 0; i < vecActual.size(); ++i)
        EXPECT_TRUE(isNear(vecActual[i], vecExpected[i])) << "key " << i;
}

TEST(FrequencyResamplingTest, ReproducesTheCurvesFunctionInsideAndBelowItsData)
{
    // A power law is a straight line in log-log axes, so reading it log-log, or extending it
    // log-log, gives its values back.
    const auto powerLaw = [](double f) { return 3.0 * std::pow(f, 1.5); };
    const auto line = [](double f) { return 2.0 * f + 1.0; };
    struct Case {
        const char* name;
        ResampleAxes axes;
        std::function<double(double)> fn;
        std::vector<float> frequencies; // of the curve
        std::vector<float> targets; // where it is read
    };
    // In the cases with a linear axis, only data points and frequencies below the first one are
    // checked. The power law must come back there too, so the extension below follows the log-log
    // line whatever the axes.
    const Case cases[] = {
        {"power law, log-log, inside and below",
         {false, false},
         powerLaw,
         {1, 2, 4, 8},
         {0.25f, 0.5f, 1, 1.5f, 3, 5.5f, 8}},
        {"power law, log x, below", {false, true}, powerLaw, {1, 2, 4, 8}, {0.1f, 0.5f, 1}},
        {"power law, linear axes, below the first frequency", {true, true}, powerLaw, {2, 4, 8}, {0.5f, 1, 2}},
        {"line, linear axes, inside", {true, true}, line, {1, 2, 3, 5}, {1, 1.25f, 2.5f, 4, 4.75f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveSamples curve = sampled(c.frequencies, c.fn);
        std::vector<float> all = c.frequencies;
        all.insert(all.end(), c.targets.begin(), c.targets.end());
        // The keys merge the curve's own frequencies with the targets, and the lowest key is also
        // the lowest frequency checked for the curve.
        const std::vector<float> vecKeys = frequencyKeys(all, c.axes.bLinearX);
        ASSERT_EQ(checkResampleCurve(curve, vecKeys.front(), c.axes), ResampleFault::None);

        const std::vector<double> vecValues = resampleOntoKeys(curve, plainKeysAt(vecKeys), c.axes);

        ASSERT_EQ(vecValues.size(), vecKeys.size());
        for (std::size_t i = 0; i < vecKeys.size(); ++i) {
            // The frequency of the key: on a logarithmic axis the exponential of it.
            const auto dKey = static_cast<double>(vecKeys[i]);
            const double dFrequency = c.axes.bLinearX ? dKey : std::exp(dKey);
            // Keys above the last frequency are held at the last ordinate, not extended, so they
            // are not compared with fn.
            if (dFrequency > c.frequencies.back())
                continue;
            SCOPED_TRACE(dFrequency);
            // The resampled value is turned back into an ordinate with workingOrdinate before it
            // is compared.
            EXPECT_TRUE(isNear(workingOrdinate(vecValues[i], c.axes.bLinearY), c.fn(dFrequency), 2e-6));
        }
    }
}

TEST(FrequencyResamplingTest, HoldsTheLastOrdinateAboveTheLastFrequency)
{
    const CurveSamples curve{{1, 2}, {4, 6}};
    const std::vector<float> vecKeys{1, 2, 10, 50};

    // Default axes read both frequency and ordinate linearly, as the keys and values of the next
    // test show.
    const std::vector<double> vecValues = resampleOntoKeys(curve, plainKeysAt(vecKeys), {});

    // 10 and 50 Hz lie above the last frequency, 2 Hz, so both keep its ordinate 6.
    expectValues(vecValues, {4, 6, 6, 6});
}

TEST(FrequencyResamplingTest, AStepOfTheCurveGivesItsPointsInTurnAndItsSidesTheirOwnSegments)
{
    // A run of three points at 2 Hz: arriving at 5, leaving at 4.
    const std::vector<float> x{1, 2, 2, 2, 3};
    const std::vector<float> y{1, 5, 7, 4, 2};
    const CurveSamples samples = ascendingSamples(x.data(), y.data(), static_cast<int>(x.size()));
    // Passing true gives linear keys. The run of three at 2 Hz yields three keys there, and 1.5
    // and 2.5 Hz are added.
    const std::vector<ResampleKey> vecKeys = frequencyKeys({1.5f, 2.5f}, {&samples}, true);

    const std::vector<double> vecValues = resampleOntoKeys(samples, vecKeys, {});

    EXPECT_EQ(keyValuesOf(vecKeys), (std::vector<float>{1, 1.5f, 2, 2, 2, 2.5f, 3}));
    // 1.5 Hz lies on the segment arriving at the run, halfway from 1 to 5, so it reads 3. 2.5 Hz
    // lies on the segment leaving the run, halfway from 4 to 2, so it also reads 3. The keys at 2
    // Hz read 5, 7 and 4 in stored order.
    expectValues(vecValues, {1, 3, 5, 7, 4, 3, 2});
}

TEST(FrequencyResamplingTest, CurveSteppingAtItsFirstFrequencyIsExtendedBelowFromTheStepsFoot)
{
    // Up from 2 to 4 at 1 Hz, then 4 to 8 at 2 Hz: slope 1 in log-log axes, taken from (1, 2).
    const CurveSamples samples{{1, 1, 2}, {2, 4, 8}};
    struct ExtensionCase {
        const char* name;
        BelowFirstFrequency below;
        ResampleAxes axes;
        double dAtHalf;
    };
    // The log-log extension uses the slope after the step and passes through the foot, (1, 2), so
    // 0.5 Hz reads 1 on either kind of axes. Holding the first ordinate reads 2.
    const ExtensionCase cases[] = {
        {"log-log extension, linear axes", BelowFirstFrequency::LogLogExtension, {true, true}, 1.0},
        {"log-log extension, log axes", BelowFirstFrequency::LogLogExtension, {false, false}, 1.0},
        {"held at the first ordinate", BelowFirstFrequency::FirstOrdinate, {true, true}, 2.0},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ResampleKey> vecKeys = frequencyKeys({0.5f}, {&samples}, c.axes.bLinearX);
        ASSERT_EQ(checkResampleCurve(samples, vecKeys.front().fKey, c.axes, c.below), ResampleFault::None);

        const std::vector<double> vecValues = resampleOntoKeys(samples, vecKeys, c.axes, c.below);

        // There are four keys: 0.5 Hz, two at the run of 1 Hz, and 2 Hz.
        ASSERT_EQ(vecValues.size(), 4u);
        const std::vector<double> expected{c.dAtHalf, 2, 4, 8};
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(isNear(workingOrdinate(vecValues[i], c.axes.bLinearY), expected[i], 1e-6)) << "key " << i;
    }
}

TEST(FrequencyResamplingTest, PointsOutOfOrderAreSortedByFrequencyKeepingTheOrderOfOneFrequency)
{
    struct Case {
        const char* name;
        std::vector<float> x;
        std::vector<float> y;
        std::vector<float> expectedX;
        std::vector<float> expectedY;
    };
    // Points are sorted by frequency, and points of one frequency keep their stored order, so 5
    // comes before 7 at 1 Hz. A point repeated with the same frequency and ordinate is kept once.
    const Case cases[] = {
        {"descending", {40, 20, 10}, {8, 10, 6}, {10, 20, 40}, {6, 10, 8}},
        {"mixed, one frequency twice apart: a step in stored order", {4, 1, 2, 1}, {3, 5, 2, 7}, {1, 1, 2, 4},
         {5, 7, 2, 3}},
        {"ascending stays", {1, 2, 4}, {1, 2, 3}, {1, 2, 4}, {1, 2, 3}},
        {"a point stored twice is one", {1, 2, 2, 3}, {1, 4, 4, 2}, {1, 2, 3}, {1, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveSamples samples = ascendingSamples(c.x.data(), c.y.data(), static_cast<int>(c.x.size()));

        EXPECT_EQ(samples.x, c.expectedX);
        EXPECT_EQ(samples.y, c.expectedY);
    }
}

TEST(FrequencyResamplingTest, KeysAreAscendingAndEachOnceAsFloats)
{
    // 1 + 1e-9 rounds to 1.0 as a float, and 4 appears twice, so five distinct keys remain.
    const std::vector<float> frequencies{8, 1, 4, 0.5f, 4, 16, 1.0f + 1e-9f};

    EXPECT_EQ(frequencyKeys(frequencies, true), (std::vector<float>{0.5f, 1, 4, 8, 16}));
    const std::vector<float> logKeys = frequencyKeys(frequencies, false);
    EXPECT_EQ(logKeys.size(), 5u);
    // The logarithmic key is the logarithm taken in double and then rounded to float.
    EXPECT_EQ(logKeys.front(), static_cast<float>(std::log(0.5)));
}

TEST(FrequencyResamplingTest, KeyComesOnceForEveryShareOfTheRampWhereOneOfTheRunsThereHoldsAPoint)
{
    const CurveSamples twoAt2{{1, 2, 2, 3}, {1, 2, 3, 4}};
    const CurveSamples threeAt2{{2, 2, 2, 4}, {1, 2, 3, 4}};
    const CurveSamples twoAt3{{1, 3, 3}, {1, 2, 3}};
    const CurveSamples fourAt2{{2, 2, 2, 2, 4}, {1, 2, 3, 4, 5}};
    const std::vector<float> extra{0.5f, 3};

    // The runs at 2 Hz have shares 0 and 1, and 0, 1/2 and 1, so their union gives three keys. At
    // 3 Hz the step of two and the extra 3 share one key for each of 0 and 1. Frequencies without
    // a step appear once.
    EXPECT_EQ(keyValuesOf(frequencyKeys(extra, {&twoAt2, &threeAt2, &twoAt3}, true)),
              (std::vector<float>{0.5f, 1, 2, 2, 2, 3, 3, 4}));
    // Runs of three and four: 0, 1/3, 1/2, 2/3 and 1.
    EXPECT_EQ(keyValuesOf(frequencyKeys({}, {&threeAt2, &fourAt2}, true)), (std::vector<float>{2, 2, 2, 2, 2, 4}));
    // The logarithm of 1 Hz is 0, and the step of two at 2 Hz again gives two keys.
    EXPECT_EQ(keyValuesOf(frequencyKeys(extra, {&twoAt2}, false)),
              (std::vector<float>{frequencyKey(0.5f, false), 0, frequencyKey(2, false), frequencyKey(2, false),
                                  frequencyKey(3, false)}));
}

TEST(FrequencyResamplingTest, CurvesSteppingAtOneFrequencyAreReadAtEveryShareOfTheOneRamp)
{
    // At 5 Hz the first curve runs through 1, 3 and 2: opened into a ramp, its points lie at 0, 1/2
    // and 1 of the ramp's width. Each curve is read along its own run at every share where one of
    // them holds a point.
    const CurveSamples runOfThree{{1, 5, 5, 5, 10}, {1, 1, 3, 2, 2}};
    struct ShareCase {
        const char* name;
        CurveSamples other;
        std::vector<double> runAtFive;
        std::vector<double> otherAtFive;
    };
    // Run of four: at share 1/3 the run of three lies between 1 at 0 and 3 at 1/2, so it reads 1 +
    // 2·(1/3)/(1/2). At 2/3 it lies between 3 and 2, so it reads 3 − 1/3. The run of four reads
    // 2.5 at share 1/2, halfway from 4 to 1. A curve without a step at 5 Hz reads its straight
    // line from 1 to 10 at all three shares.
    const ShareCase cases[] = {
        {"a step of two: 0, 1/2, 1", {{1, 5, 5, 10}, {1, 1, 3, 3}}, {1, 3, 2}, {1, 2, 3}},
        {"a run of four: 0, 1/3, 1/2, 2/3, 1", {{1, 5, 5, 5, 5, 10}, {1, 1, 4, 1, 4, 4}},
         {1, 1 + 2.0 * 2 / 3, 3, 3 - 1.0 / 3, 2}, {1, 4, 2.5, 1, 4}},
        {"a run of three: its own points", {{1, 5, 5, 5, 10}, {2, 2, 6, 4, 4}}, {1, 3, 2}, {2, 6, 4}},
        {"no step there: one value at every share", {{1, 10}, {1, 10}}, {1, 3, 2}, {5, 5, 5}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ResampleKey> vecKeys = frequencyKeys({}, {&runOfThree, &c.other}, true);

        const std::vector<double> vecRun = resampleOntoKeys(runOfThree, vecKeys, {});
        const std::vector<double> vecOther = resampleOntoKeys(c.other, vecKeys, {});

        std::vector<double> runAtFive;
        std::vector<double> otherAtFive;
        for (std::size_t i = 0; i < vecKeys.size(); ++i)
            if (vecKeys[i].fKey == 5.0f) {
                runAtFive.push_back(vecRun[i]);
                otherAtFive.push_back(vecOther[i]);
            }
        expectValues(runAtFive, c.runAtFive);
        expectValues(otherAtFive, c.otherAtFive);
    }
}

TEST(FrequencyResamplingTest, OnALogarithmicAxisPointsOfOneKeyAreOneStep)
{
    // A step at 50 Hz from 3 to 6, then a drop to 1 at the next float above 50 Hz, whose
    // logarithm rounds to the same key: a run of three points there, none of them lost.
    const float fAbove = std::nextafter(50.0f, 100.0f);
    const CurveSamples samples{{2, 50, 50, fAbove, 80}, {2, 3, 6, 1, 5}};
    ASSERT_EQ(frequencyKey(50, false), frequencyKey(fAbove, false));
    const float fKey = frequencyKey(50, false);

    const std::vector<ResampleKey> vecKeys = frequencyKeys({52}, {&samples}, false);
    const std::vector<double> vecValues = resampleOntoKeys(samples, vecKeys, {false, true});

    // The three points at 50 Hz and at the next float above it share one key and keep their
    // ordinates 3, 6 and 1.
    EXPECT_EQ(keyValuesOf(vecKeys), (std::vector<float>{frequencyKey(2, false), fKey, fKey, fKey,
                                                        frequencyKey(52, false), frequencyKey(80, false)}));
    // At 52 Hz the curve rises from the 1 after the step, linearly in the logarithm of the
    // frequency.
    const double dAt52 = 1.0 + 4.0 * std::log(52.0 / fAbove) / std::log(80.0 / fAbove);
    expectValues(vecValues, {2, 3, 6, 1, dAt52, 5});
}

TEST(FrequencyResamplingTest, RefusesCurvesThatWouldTakeTheLogarithmOfAValueNotAbove0)
{
    struct Case {
        const char* name;
        CurveSamples curve;
        float fLowestFrequency;
        ResampleAxes axes;
        ResampleFault expected;
    };
    // A log-log extension below the data takes the logarithms of the first ordinates and of the
    // lowest frequency. If the curve steps at its first frequency, the foot, the top and the next
    // point are all used, so each of them must be above 0. A curve that starts at the lowest key
    // needs no extension. A single point or a single stepping frequency is held rather than
    // extended, so zeros pass there.
    const Case cases[] = {
        {"no points", {}, 1, {}, ResampleFault::NoPoints},
        {"frequency 0 on a log frequency axis", {{0, 1, 2}, {1, 2, 3}}, 0, {false, true}, ResampleFault::NotPositive},
        {"ordinate 0 on a log ordinate axis", {{1, 2, 3}, {1, 0, 3}}, 1, {true, false}, ResampleFault::NotPositive},
        {"ordinate 0 on linear axes, not extended", {{1, 2, 3}, {0, 0, 3}}, 1, {true, true}, ResampleFault::None},
        // The key of 0.5 Hz lies below the double logarithm of 0.5: the curve starts at the
        // lowest key and is not extended.
        {"first ordinate 0 at the lowest key of a log frequency axis, not extended",
         {{0.5f, 1, 2}, {0, 1, 3}},
         0.5f,
         {false, true},
         ResampleFault::None},
        {"first ordinate 0, extended below log-log",
         {{1, 2, 3}, {0, 1, 3}},
         0.5f,
         {true, true},
         ResampleFault::NotPositive},
        {"second ordinate negative, extended", {{1, 2, 3}, {1, -1, 3}}, 0.5f, {true, true}, ResampleFault::NotPositive},
        {"lowest key at frequency 0, extended", {{1, 2, 3}, {1, 2, 3}}, 0, {true, true},
         ResampleFault::LowestKeyNotPositive},
        {"one point is held, never extended", {{2}, {0}}, 1, {true, true}, ResampleFault::None},
        {"one frequency stepping is held, never extended", {{2, 2}, {0, 1}}, 1, {true, true}, ResampleFault::None},
        {"foot of a first step 0, extended", {{1, 1, 2}, {0, 1, 3}}, 0.5f, {true, true}, ResampleFault::NotPositive},
        {"top of a first step 0, extended", {{1, 1, 2}, {1, 0, 3}}, 0.5f, {true, true}, ResampleFault::NotPositive},
        {"point after a first step 0, extended", {{1, 1, 2}, {1, 2, 0}}, 0.5f, {true, true},
         ResampleFault::NotPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lowest frequency is turned into a key on the case's own frequency axis before the
        // check.
        EXPECT_EQ(checkResampleCurve(c.curve, frequencyKey(c.fLowestFrequency, c.axes.bLinearX), c.axes), c.expected);
    }
}

} // namespace
