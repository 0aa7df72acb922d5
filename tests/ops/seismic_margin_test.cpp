#include "ops/seismic_margin.h"

#include "ops/seismic_margin_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opstest::RecordChain;
using testsupport::isNear;

// Values pass through single precision and a few float operations.
constexpr double kTol = 1e-5;

void expectPoints(const SmaPoints& actual, const std::vector<SmaPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(isNear(actual[k].x, expected[k].x, kTol));
        EXPECT_TRUE(isNear(actual[k].y, expected[k].y, kTol));
    }
}

SmaPoints crossingPointsOf(const LevelCrossings& crossings)
{
    SmaPoints points;
    for (const LevelCrossing& c : crossings)
        points.push_back(c.at);
    return points;
}

CSeismicMarginParams userMultiplier(float fValue)
{
    CSeismicMarginParams params;
    params.nMultiplierChoice = sma::kUserMultiplier;
    params.fUserMultiplier = fValue;
    return params;
}

// n points between 0.5 and 60 Hz with values from 0.1 to 3, in ascending order of frequency
// unless bAscending is false.
SmaPoints randomPoints(std::mt19937& gen, std::size_t n, bool bAscending)
{
    std::uniform_real_distribution<float> frequency(0.5f, 60.0f);
    std::uniform_real_distribution<float> value(0.1f, 3.0f);
    SmaPoints points(n);
    for (SmaPoint& p : points)
        p = {frequency(gen), value(gen)};
    if (bAscending)
        std::sort(points.begin(), points.end(), [](const SmaPoint& a, const SmaPoint& b) { return a.x < b.x; });
    return points;
}

// A single peak of 3 at 5 Hz on a level of 1, 80 % of it crossed at 4.7 and 5.3 Hz (r = 0.12).
const SmaPoints kNarrowPeak{{1, 1}, {4, 1}, {5, 3}, {6, 1}, {20, 1}};

// Shapes whose peak is easily misread. The plateau is in m/s², the others in g.
// Rises to 1.2 at 4.5 to 5.5 Hz; 80 % of it is crossed at 2.6 and 8.53 Hz (r = 1.32: the HCLPF
// factor is 1.0, the clip level the peak itself; Am 0.975).
const SmaPoints kPlateauAtThePeak{{0.5f, 0.3f}, {1, 0.5f},  {2, 0.9f},   {3, 1.0f},  {4, 1.1f},
                                  {4.5f, 1.2f}, {5, 1.2f},  {5.5f, 1.2f}, {8, 1.0f},  {12, 0.7f},
                                  {16, 0.55f},  {20, 0.5f}, {33, 0.4f},   {50, 0.4f}};
// Maxima of 2 at 2 and 9 Hz; 80 % of the first is crossed at 1 and 3 Hz (r = 1: HCLPF 1.0, Am
// 0.86).
const SmaPoints kTwoEqualMaxima{{0.5f, 0.5f}, {1, 1.6f}, {2, 2.0f}, {3, 1.6f}, {5, 1.0f},
                                {8, 1.0f},    {9, 2.0f}, {10, 1.0f}, {33, 0.5f}};
// Maxima of 2 at 2 and 9 Hz on a floor of 1, the first on a broad hump, the second narrow.
const SmaPoints kTwoEqualMaximaApart{{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {9, 2}, {10, 1}, {33, 0.5f}};
// A peak of 2.4 at 6 Hz on shoulders of 1.5 with a dip to 0.5 at 2 Hz before it: r = 0.18, and
// the clip levels (1.32 HCLPF, 1.09 Am) are crossed in the dip only, never after the peak.
const SmaPoints kDipBeforeThePeak{{1, 1.5f}, {2, 0.5f}, {3, 1.5f}, {5, 1.5f}, {6, 2.4f}, {7, 1.5f}, {33, 1.5f}};
// The dip on shoulders of 2.2: 80 % of the peak (1.92) is crossed in the dip only, at 1.23 and
// 2.77 Hz, which bound a valley.
const SmaPoints kValleyAsTheWidth{{1, 2.2f}, {2, 1.0f}, {3, 2.2f}, {5, 2.2f}, {6, 2.4f}, {7, 2.2f}, {33, 2.2f}};

TEST(SeismicMarginFactor, FollowsTheRuleOfTheClippingChoice)
{
    struct Case {
        const char* szName;
        int nChoice;
        float fRatio;
        float fFactor;
        float fBeta; // -1: left as it was
    };
    const Case cases[] = {
        {"HCLPF narrow", sma::kClipHclpf, 0.1f, 0.55f, -1.0f},
        {"HCLPF r = 0.2", sma::kClipHclpf, 0.2f, 0.55f, -1.0f},
        {"HCLPF mid", sma::kClipHclpf, 0.5f, 0.775f, -1.0f},
        {"HCLPF r = 0.8", sma::kClipHclpf, 0.8f, 1.0f, -1.0f},
        {"HCLPF wide", sma::kClipHclpf, 0.81f, 1.0f, -1.0f},
        {"Am narrow", sma::kClipAm, 0.12f, 0.4032f, 0.31f},
        {"Am r = 0.4", sma::kClipAm, 0.4f, 0.644f, 0.17f},
        {"Am wide", sma::kClipAm, 1.0f, 0.86f, 0.07f},
        {"Am beyond 1.41", sma::kClipAm, 1.5f, 1.04f, -0.015f},
        {"no clipping", sma::kNoClipping, 0.5f, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        float fBeta = -1.0f;
        EXPECT_TRUE(isNear(peakClippingFactor(c.nChoice, c.fRatio, fBeta), c.fFactor, kTol));
        EXPECT_TRUE(isNear(fBeta, c.fBeta, kTol, 1e-6));
    }
}

// Two equal maxima joined above HCLPF's clip level of the second.
const SmaPoints kJoinedEqualMaxima{{1, 1}, {2, 2}, {3, 1.5f}, {8, 1.5f}, {9, 2}, {10, 1}, {33, 0.5f}};

TEST(SeismicMarginClipping, CutsThePeakFlatBetweenTheCrossingsOfTheClipLevel)
{
    struct Case {
        const char* szName;
        int nChoice;
        SmaPoints points;
        std::optional<std::pair<double, double>> range;
        bool bClipped;
        std::vector<SmaPoint> expected;
        std::vector<SmaPoint> markers;
        float fBeta;
    };
    const SmaPoints twoPeaks{{1, 1}, {2, 3}, {3, 1}, {10, 1}, {11, 3}, {12, 1}, {20, 1}};
    const Case cases[] = {
        {"HCLPF narrow peak: factor 0.55",
         sma::kClipHclpf,
         kNarrowPeak,
         std::nullopt,
         true,
         {{1, 1}, {4, 1}, {4.325f, 1.65f}, {5.675f, 1.65f}, {6, 1}, {20, 1}},
         {{4.7f, 2.4f}, {5.3f, 2.4f}},
         0.0f},
        {"HCLPF wider peak: factor 0.75 r + 0.4",
         sma::kClipHclpf,
         {{1, 1}, {2, 1}, {5, 3}, {8, 1}, {20, 1}},
         std::nullopt,
         true,
         {{1, 1}, {2, 1}, {3.515f, 2.01f}, {6.485f, 2.01f}, {8, 1}, {20, 1}},
         {{4.1f, 2.4f}, {5.9f, 2.4f}},
         0.0f},
        {"Am sets beta",
         sma::kClipAm,
         kNarrowPeak,
         std::nullopt,
         true,
         {{1, 1}, {4, 1}, {4.1048f, 1.2096f}, {5.8952f, 1.2096f}, {6, 1}, {20, 1}},
         {{4.7f, 2.4f}, {5.3f, 2.4f}},
         0.31f},
        {"equal maxima: the first is clipped",
         sma::kClipHclpf,
         twoPeaks,
         std::nullopt,
         true,
         {{1, 1}, {1.4375f, 1.875f}, {2.5625f, 1.875f}, {3, 1}, {10, 1}, {11, 3}, {12, 1}, {20, 1}},
         {{1.7f, 2.4f}, {2.3f, 2.4f}},
         0.0f},
        // The maximum at 11 Hz is the peak the range measures: r = 0.6 / 11, factor 0.55, level
        // 1.65 (the one at 2 Hz was cut to 1.875 by that width).
        {"manual range measures the width inside it and clips the peak there",
         sma::kClipHclpf,
         twoPeaks,
         std::pair{9.0, 13.0},
         true,
         {{1, 1}, {2, 3}, {3, 1}, {10, 1}, {10.325f, 1.65f}, {11.675f, 1.65f}, {12, 1}, {20, 1}},
         {{10.7f, 2.4f}, {11.3f, 2.4f}},
         0.0f},
        {"manual range without crossings", sma::kClipHclpf, twoPeaks, std::pair{4.0, 8.0}, false, {}, {}, 0.0f},
        // A range around a lower hump measures that hump, not the peak: the peak is not cut by
        // a width that is not its own (it was cut to 1.35 g, FS at 2 Hz 9 % high).
        {"manual range around a lower hump",
         sma::kClipHclpf,
         {{0.5f, 0.5f}, {1, 1.6f}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {9, 1.9f}, {10, 1}, {33, 0.5f}},
         std::pair{5.0, 33.0},
         false,
         {},
         {},
         0.0f},
        // A range around the second of two equal maxima measures that one, 80 % of it crossed at
        // 8.6 and 9.4 Hz: r = 0.8 / 9, HCLPF 0.55, level 1.1 crossed at 8.1 and 9.9 Hz; Am
        // 0.376, level 0.753 never reached before it, so it is cut to the lowest value there,
        // 1.0. The first maximum stays as it is (it was cut to 1.4, or 1.288 by Am, at r = 0.4).
        {"manual range around the second of two equal maxima, HCLPF",
         sma::kClipHclpf,
         kTwoEqualMaximaApart,
         std::pair{7.0, 11.0},
         true,
         {{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {8.1f, 1.1f}, {9.9f, 1.1f}, {10, 1}, {33, 0.5f}},
         {{8.6f, 1.6f}, {9.4f, 1.6f}},
         0.0f},
        {"manual range around the second of two equal maxima, Am",
         sma::kClipAm,
         kTwoEqualMaximaApart,
         std::pair{7.0, 11.0},
         true,
         {{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {10, 1}, {33, 0.5f}},
         {{8.6f, 1.6f}, {9.4f, 1.6f}},
         0.37f - 0.5f * (0.8f / 9.0f)},
        // Maxima at 2 and 9 Hz joined at 1.5 g: the range measures the one at 9 Hz (80 % crossed
        // at 8.2 and 9.4 Hz, r = 1.2 / 9). HCLPF's level 1.1 is crossed at 1.1 and 9.9 Hz, a cut
        // that would lower the maximum at 2 Hz the user left out of the range (FS at 2 Hz rose
        // from 0.5 to 0.909): the peak is not clipped. Am's level 0.83 is never reached before
        // the peak, and its cut to the lowest value there, 1.5, stays beside the ranged maximum.
        {"manual range whose HCLPF cut would lower the other maximum outside it",
         sma::kClipHclpf,
         kJoinedEqualMaxima,
         std::pair{8.0, 11.0},
         false,
         {},
         {{8.2f, 1.6f}, {9.4f, 1.6f}},
         0.0f},
        {"manual range whose Am cut stays beside the ranged maximum",
         sma::kClipAm,
         kJoinedEqualMaxima,
         std::pair{8.0, 11.0},
         true,
         {{1, 1}, {2, 2}, {3, 1.5f}, {8, 1.5f}, {9.5f, 1.5f}, {10, 1}, {33, 0.5f}},
         {{8.2f, 1.6f}, {9.4f, 1.6f}},
         0.37f - 0.5f * (1.2f / 9.0f)},
        {"single peak, manual range around its crossings",
         sma::kClipHclpf,
         kNarrowPeak,
         std::pair{4.0, 6.0},
         true,
         {{1, 1}, {4, 1}, {4.325f, 1.65f}, {5.675f, 1.65f}, {6, 1}, {20, 1}},
         {{4.7f, 2.4f}, {5.3f, 2.4f}},
         0.0f},
        {"single peak, manual range without crossings", sma::kClipHclpf, kNarrowPeak, std::pair{6.0, 15.0}, false, {},
         {}, 0.0f},
        {"single peak, manual range holding one crossing", sma::kClipHclpf, kNarrowPeak, std::pair{5.0, 15.0}, false,
         {}, {}, 0.0f},
        {"peak at the end: one width crossing", sma::kClipHclpf, {{1, 1}, {10, 2}, {20, 3}}, std::nullopt, false, {}, {},
         0.0f},
        {"no value above 0", sma::kClipHclpf, {{1, 0}, {10, -1}, {20, 0}}, std::nullopt, false, {}, {}, 0.0f},
        {"Am factor above 1 lifts the level over the peak",
         sma::kClipAm,
         {{1, 1}, {2, 3}, {10, 3}, {10.5f, 1}},
         std::nullopt,
         false,
         {},
         {{1.7f, 2.4f}, {10.15f, 2.4f}},
         0.24f - 0.17f * 4.225f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        SmaPoints points = c.points;
        SmaPoints markers;
        float fBeta = -1.0f;
        EXPECT_EQ(clipPeak(c.nChoice, points, fBeta, markers, c.range), c.bClipped);
        expectPoints(points, c.bClipped ? c.expected : std::vector<SmaPoint>(c.points.begin(), c.points.end()));
        expectPoints(markers, c.markers);
        EXPECT_TRUE(isNear(fBeta, c.fBeta, kTol, 1e-6));
    }
}

TEST(SeismicMarginClipping, FactorOneFindsThePeakItselfTwiceAndLeavesThePeakUnclipped)
{
    SmaPoints points{{1, 1}, {2, 1}, {5, 3}, {8, 1}, {20, 1}};
    // The level through the peak's vertex meets both its segments there, and the narrowing
    // keeps the two.
    expectPoints(crossingPointsOf(allLevelCrossings(points, 3.0f)), {{5, 3}, {5, 3}});
    expectPoints(crossingPointsOf(nearestLevelCrossings(points, 3.0f, 5.0f, 2, std::nullopt)), {{5, 3}, {5, 3}});

    // 80 % crossed at 3.8 and 8 Hz: r = 0.84, factor 1.0. A clip level at the peak cuts nothing:
    // the peak is not clipped (the assessment says so), and its width was measured.
    SmaPoints wide{{1, 1}, {5, 3}, {15, 1}, {20, 1}};
    SmaPoints markers;
    float fBeta = 0.0f;
    EXPECT_FALSE(clipPeak(sma::kClipHclpf, wide, fBeta, markers, std::nullopt));
    expectPoints(wide, {{1, 1}, {5, 3}, {15, 1}, {20, 1}});
    expectPoints(markers, {{3.8f, 2.4f}, {8, 2.4f}});
}

TEST(SeismicMarginClipping, CrossingOfAVerticalStepLiesOnTheStep)
{
    const SmaPoints points{{1, 1}, {5, 1}, {5, 3}, {6, 1}, {20, 1}};
    const LevelCrossings crossings = nearestLevelCrossings(points, 2.4f, 5.0f, 2, std::nullopt);
    expectPoints(crossingPointsOf(crossings), {{5, 2.4f}, {5.3f, 2.4f}});
    ASSERT_EQ(crossings.size(), 2U);
    EXPECT_EQ(crossings[0].nSegment, 2U) << "on the step from point 1 to point 2";
}

// Two neighbours at one frequency (a vertical step, which the point editor allows) are read as a
// step: a crossing on the step lies before or after the peak as the step does, and every point
// of the peak between the two crossings goes, the ones at the step's frequency included.
TEST(SeismicMarginClipping, VerticalStepIsClippedAsAStep)
{
    struct StepClipCase {
        const char* szName;
        int nChoice;
        SmaPoints points;
        std::vector<SmaPoint> expected;
        std::vector<SmaPoint> markers;
        float fBeta;
    };
    // Width 1 Hz at 80 % (from the step at 2 Hz to 3 Hz), r = 0.5: HCLPF 0.775, level 3.875;
    // Am 0.68, level 3.4, beta 0.155.
    const SmaPoints stepUp{{1, 1}, {2, 2}, {2, 5}, {4, 3}};
    const StepClipCase cases[] = {
        {"HCLPF, step up to the peak",
         sma::kClipHclpf,
         stepUp,
         {{1, 1}, {2, 2}, {2, 3.875f}, {3.125f, 3.875f}, {4, 3}},
         {{2, 4}, {3, 4}},
         0.0f},
        {"Am, step up to the peak",
         sma::kClipAm,
         stepUp,
         {{1, 1}, {2, 2}, {2, 3.4f}, {3.6f, 3.4f}, {4, 3}},
         {{2, 4}, {3, 4}},
         0.155f},
        {"HCLPF, step at the peak among further crossings",
         sma::kClipHclpf,
         {{1, 1}, {2, 2}, {2, 5}, {4, 3}, {5, 4.5f}, {6, 1}},
         {{1, 1}, {2, 2}, {2, 3.875f}, {3.125f, 3.875f}, {4, 3}, {5, 4.5f}, {6, 1}},
         {{2, 4}, {3, 4}},
         0.0f},
        // Width from 3 to 4.5 Hz, r = 0.375, factor 0.68125, level 3.40625: the top of the step
        // at 3 Hz is part of the peak.
        {"HCLPF, step below the peak",
         sma::kClipHclpf,
         {{1, 1}, {3, 2}, {3, 4.5f}, {4, 5}, {6, 1}},
         {{1, 1}, {3, 2}, {3, 3.40625f}, {4.796875f, 3.40625f}, {6, 1}},
         {{3, 4}, {4.5f, 4}},
         0.0f},
        // Width from 1.75 to 2 Hz, r = 0.125, factor 0.55, level 2.75.
        {"HCLPF, step down from the peak",
         sma::kClipHclpf,
         {{1, 1}, {2, 5}, {2, 3}, {4, 1}},
         {{1, 1}, {1.4375f, 2.75f}, {2.25f, 2.75f}, {4, 1}},
         {{1.75f, 4}, {2, 4}},
         0.0f},
        // Width from 4.1 to 5.9 Hz, r = 0.36, factor 0.67, level 2.01: the step at 12 Hz, below
        // the level, stays whole.
        {"HCLPF, step beside the peak",
         sma::kClipHclpf,
         {{1, 1}, {2, 1}, {5, 3}, {8, 1}, {12, 1}, {12, 2}, {20, 2}},
         {{1, 1}, {2, 1}, {3.515f, 2.01f}, {6.485f, 2.01f}, {8, 1}, {12, 1}, {12, 2}, {20, 2}},
         {{4.1f, 2.4f}, {5.9f, 2.4f}},
         0.0f},
        // Width from 4.2 to 5.6 Hz, r = 0.28, factor 0.61, level 1.83: the step on the flank,
        // below the level, stays whole.
        {"HCLPF, step on the flank below the clip level",
         sma::kClipHclpf,
         {{1, 1}, {3, 1}, {3, 1.5f}, {5, 3}, {7, 1}, {20, 1}},
         {{1, 1}, {3, 1}, {3, 1.5f}, {3.44f, 1.83f}, {6.17f, 1.83f}, {7, 1}, {20, 1}},
         {{4.2f, 2.4f}, {5.6f, 2.4f}},
         0.0f},
    };
    for (const StepClipCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SmaPoints points = c.points;
        SmaPoints markers;
        float fBeta = -1.0f;

        EXPECT_TRUE(clipPeak(c.nChoice, points, fBeta, markers, std::nullopt));

        expectPoints(points, c.expected);
        expectPoints(markers, c.markers);
        EXPECT_TRUE(isNear(fBeta, c.fBeta, kTol, 1e-6));
    }
}

// A spike at 40 Hz (a run up and back down at one frequency, as the point editor makes it) with
// a lower hump at 5 Hz that also rises above 80 % of it, in g. The hump is crossed twice below the
// spike, and both sides of the spike at one point, (40, 2.4) or (40, 3.2): two crossings at one
// frequency, which were taken for one found twice, so the width had a single crossing and the
// peak was never clipped. Beside the spike the curve stays at 1, above Am's clip level for the
// lower spike (0.3 · 3 = 0.9), so that one is left whole as its ramp is.
const SmaPoints kSpikeBesideAHump{{1, 1}, {4, 1}, {5, 2.45f}, {6, 1}, {40, 1}, {40, 3}, {40, 1}, {60, 1}};
const SmaPoints kTallSpikeBesideAHump{{1, 1}, {4, 1}, {5, 3.3f}, {6, 1}, {40, 1}, {40, 4}, {40, 1}, {60, 1}};
constexpr float kSpikeFrequency = 40.0f;
const std::pair<double, double> kRangeAroundTheSpike{30.0, 50.0};

// Against the built-in reference × 0.33, flat at 0.33 from 33 Hz and 0.792 at 5 Hz.
struct SpikeMarginCase {
    const char* szName;
    const SmaPoints* pPoints;
    int nChoice;
    std::optional<std::pair<double, double>> range;
    // The top the spike is cut to; 0 when it is not clipped.
    float fClipLevel;
    float fBeta;
    float fFs2;
    float fFs12;
    float fFs33;
};
const SpikeMarginCase kSpikeMarginCases[] = {
    {"HCLPF: cut to 3 · 0.55", &kSpikeBesideAHump, sma::kClipHclpf, std::nullopt, 1.65f, 0.0f, 0.2f, 0.2f, 0.2f},
    {"HCLPF, manual range", &kSpikeBesideAHump, sma::kClipHclpf, kRangeAroundTheSpike, 1.65f, 0.0f, 0.2f, 0.2f, 0.2f},
    {"Am: level under the spike's foot", &kSpikeBesideAHump, sma::kClipAm, std::nullopt, 0.0f, 0.37f, 0.11f, 0.11f,
     0.11f},
    {"Am, manual range: level under the spike's foot", &kSpikeBesideAHump, sma::kClipAm, kRangeAroundTheSpike, 0.0f,
     0.37f, 0.11f, 0.11f, 0.11f},
    {"HCLPF, tall spike: cut to 4 · 0.55", &kTallSpikeBesideAHump, sma::kClipHclpf, std::nullopt, 2.2f, 0.0f, 0.15f,
     0.15f, 0.15f},
    // The hump, 3.3 against 0.792, sets FS at 2 Hz.
    {"Am, tall spike: cut to 4 · 0.3", &kTallSpikeBesideAHump, sma::kClipAm, std::nullopt, 1.2f, 0.37f,
     0.792f / 3.3f, 0.275f, 0.275f},
    {"Am, tall spike, manual range", &kTallSpikeBesideAHump, sma::kClipAm, kRangeAroundTheSpike, 1.2f, 0.37f,
     0.792f / 3.3f, 0.275f, 0.275f},
};

// The points with every run at one frequency (a step, a spike) opened into a ramp dWidth Hz wide.
SmaPoints rampedMarginRuns(const SmaPoints& points, double dWidth = testsupport::kStepRampWidth)
{
    testsupport::PointList list;
    for (const SmaPoint& p : points)
        list.emplace_back(p.x, p.y);
    SmaPoints ramped;
    for (const auto& [fX, fY] : testsupport::rampedPoints(list, dWidth))
        ramped.push_back({fX, fY});
    return ramped;
}

testsupport::SteppedCurve spikeCurve(const SmaPoints& points)
{
    testsupport::PointList list;
    for (const SmaPoint& p : points)
        list.emplace_back(p.x, p.y);
    return list;
}

// The values a curve holds at the spike's frequency, in order.
std::vector<float> valuesAtTheSpike(const SmaPoints& points)
{
    std::vector<float> values;
    for (const SmaPoint& p : points)
        if (p.x == kSpikeFrequency)
            values.push_back(p.y);
    return values;
}

// The spike is clipped as its ramp is: the same outcome, width, Beta and cut, the cut spike
// still a spike, from its foot up to the clip level and down again.
TEST(SeismicMarginClipping, SpikeBesideALowerHumpIsClippedAsItsRamp)
{
    for (const SpikeMarginCase& c : kSpikeMarginCases) {
        SCOPED_TRACE(c.szName);
        SmaPoints spiked = *c.pPoints;
        SmaPoints ramped = rampedMarginRuns(spiked);
        SmaPoints spikedWidth;
        SmaPoints rampedWidth;
        float fSpikedBeta = -1.0f;
        float fRampedBeta = -1.0f;

        const bool bSpikedClipped = clipPeak(c.nChoice, spiked, fSpikedBeta, spikedWidth, c.range);
        const bool bRampedClipped = clipPeak(c.nChoice, ramped, fRampedBeta, rampedWidth, c.range);

        const bool bClipped = c.fClipLevel > 0.0f;
        EXPECT_EQ(bSpikedClipped, bClipped);
        EXPECT_EQ(bRampedClipped, bClipped);
        EXPECT_TRUE(isNear(fSpikedBeta, c.fBeta, kTol, 1e-6));
        EXPECT_TRUE(isNear(fSpikedBeta, fRampedBeta, kTol, 1e-6));
        ASSERT_EQ(spikedWidth.size(), 2u);
        ASSERT_EQ(rampedWidth.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(spikedWidth[k].x, kSpikeFrequency);
            EXPECT_TRUE(isNear(spikedWidth[k].y, 0.8 * valuesAtTheSpike(*c.pPoints)[1], kTol));
            EXPECT_TRUE(isNear(rampedWidth[k].x, spikedWidth[k].x, 0.0, testsupport::kStepRampWidth));
            EXPECT_TRUE(isNear(rampedWidth[k].y, spikedWidth[k].y, kTol));
        }
        EXPECT_TRUE(testsupport::keepsStepsAsRamps(spikeCurve(spiked), spikeCurve(ramped), {kSpikeFrequency}));
        const std::vector<float> expectedSpike =
            bClipped ? std::vector<float>{1.0f, c.fClipLevel, 1.0f} : valuesAtTheSpike(*c.pPoints);
        EXPECT_TRUE(testsupport::allNear(valuesAtTheSpike(spiked), expectedSpike, kTol));
    }
}

// A spike at 10 Hz (a run at one frequency) one of whose points below the top lies exactly at 80 %
// of it, as the point editor makes it. The slope that reaches the run's foot at that value crosses
// the level at the run's frequency, before the peak as the foot of the ramp does; it was taken for
// neither side of the peak and then merged with the step's own crossing at that point, so that a
// single crossing was left and the spike went unclipped, though its ramp is clipped. 3.19 in place
// of 3.2, the level point after the top and a step of two points were clipped already.
TEST(SeismicMarginClipping, SpikeWithAPointAtEightyPercentOfItIsClippedAsItsRamp)
{
    constexpr float kLevelSpikeFrequency = 10.0f;
    struct LevelPointSpikeCase {
        const char* szName;
        SmaPoints points;
        int nChoice;
        std::vector<SmaPoint> clipped;
        float fBeta;
    };
    const SmaPoints inner{{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {10, 3}, {12, 1}};
    const SmaPoints atTheLastFrequency{{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {10, 3}};
    const LevelPointSpikeCase cases[] = {
        // Width 0 at 80 %: HCLPF 0.55, level 2.2, crossed at 5.83 and 10.8 Hz.
        {"level point first, HCLPF", inner, sma::kClipHclpf, {{1, 1}, {5, 2}, {5.833333f, 2.2f}, {10.8f, 2.2f}, {12, 1}},
         0.0f},
        // Am 0.3, level 1.2, crossed at 1.8 and 11.8 Hz.
        {"level point first, Am", inner, sma::kClipAm, {{1, 1}, {1.8f, 1.2f}, {11.8f, 1.2f}, {12, 1}}, 0.37f},
        // The level is not reached after the peak: the cut is at the lowest value there, the
        // spike's last point 3, from 9.17 Hz to it.
        {"at the last frequency, HCLPF", atTheLastFrequency, sma::kClipHclpf,
         {{1, 1}, {5, 2}, {9.166667f, 3}, {10, 3}}, 0.0f},
        {"at the last frequency, Am", atTheLastFrequency, sma::kClipAm, {{1, 1}, {5, 2}, {9.166667f, 3}, {10, 3}}, 0.37f},
        {"level point after the top", {{1, 1}, {5, 2}, {10, 3}, {10, 4}, {10, 3.2f}, {12, 1}}, sma::kClipHclpf,
         {{1, 1}, {5, 2}, {6, 2.2f}, {10.909091f, 2.2f}, {12, 1}}, 0.0f},
        {"a step of two points from the level", {{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {12, 1}}, sma::kClipHclpf,
         {{1, 1}, {5, 2}, {5.833333f, 2.2f}, {11.2f, 2.2f}, {12, 1}}, 0.0f},
        {"a point just below the level", {{1, 1}, {5, 2}, {10, 3.19f}, {10, 4}, {10, 3}, {12, 1}}, sma::kClipHclpf,
         {{1, 1}, {5, 2}, {5.840336f, 2.2f}, {10.8f, 2.2f}, {12, 1}}, 0.0f},
    };
    for (const LevelPointSpikeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SmaPoints spiked = c.points;
        SmaPoints ramped = rampedMarginRuns(spiked);
        SmaPoints spikedWidth;
        SmaPoints rampedWidth;
        float fSpikedBeta = -1.0f;
        float fRampedBeta = -1.0f;

        EXPECT_TRUE(clipPeak(c.nChoice, spiked, fSpikedBeta, spikedWidth, std::nullopt));
        EXPECT_TRUE(clipPeak(c.nChoice, ramped, fRampedBeta, rampedWidth, std::nullopt));

        expectPoints(spiked, c.clipped);
        EXPECT_TRUE(isNear(fSpikedBeta, c.fBeta, kTol, 1e-6));
        EXPECT_TRUE(isNear(fSpikedBeta, fRampedBeta, 1e-3, 1e-6));
        ASSERT_EQ(spikedWidth.size(), 2u);
        EXPECT_EQ(spikedWidth[0].x, kLevelSpikeFrequency);
        EXPECT_TRUE(isNear(spikedWidth[0].y, 3.2, kTol));
        EXPECT_TRUE(testsupport::keepsStepsAsRamps(spikeCurve(spiked), spikeCurve(ramped), {kLevelSpikeFrequency}));
    }
}

// Random spikes, each with a point below its top exactly at 80 % of it, first, inside or last in
// its run, between random slopes: each is clipped as its ramp is, or left as its ramp is. One in
// eighteen was left unclipped where its ramp was clipped.
TEST(SeismicMarginClipping, RandomSpikesWithAPointOnTheWidthLevelAreClippedAsTheirRamps)
{
    std::mt19937 gen(82);
    std::uniform_int_distribution<int> gridPoint(1, 30);
    std::uniform_real_distribution<float> value(0.1f, 2.5f);
    std::uniform_real_distribution<float> topValue(3.0f, 5.0f);
    std::uniform_int_distribution<std::size_t> runLength(2, 5);
    int nClipped = 0;
    for (int nTrial = 0; nTrial < 1000; ++nTrial) {
        SCOPED_TRACE(nTrial);
        std::vector<int> grid(static_cast<std::size_t>(2 + nTrial % 7));
        for (int& k : grid)
            k = gridPoint(gen);
        std::sort(grid.begin(), grid.end());
        grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
        const std::size_t nSpikeAt = gen() % grid.size();
        const std::size_t nRun = runLength(gen);
        const std::size_t nTop = gen() % nRun;
        std::size_t nLevel = gen() % nRun;
        if (nLevel == nTop)
            nLevel = (nTop + 1) % nRun;
        const float fTop = topValue(gen);
        SmaPoints points;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const float f = static_cast<float>(grid[i]);
            if (i != nSpikeAt) {
                points.push_back({f, value(gen)});
                continue;
            }
            for (std::size_t k = 0; k < nRun; ++k)
                points.push_back({f, k == nTop ? fTop : k == nLevel ? 0.8f * fTop : value(gen)});
        }
        const float fSpike = static_cast<float>(grid[nSpikeAt]);
        for (const int nChoice : {sma::kClipHclpf, sma::kClipAm}) {
            SCOPED_TRACE(nChoice == sma::kClipHclpf ? "HCLPF" : "Am");
            SmaPoints spiked = points;
            SmaPoints ramped = rampedMarginRuns(points);
            SmaPoints markers;
            float fBeta = 0.0f;

            const bool bSpikedClipped = clipPeak(nChoice, spiked, fBeta, markers, std::nullopt);
            const bool bRampedClipped = clipPeak(nChoice, ramped, fBeta, markers, std::nullopt);

            ASSERT_EQ(bSpikedClipped, bRampedClipped);
            nClipped += bSpikedClipped ? 1 : 0;
            ASSERT_TRUE(testsupport::keepsStepsAsRamps(spikeCurve(spiked), spikeCurve(ramped), {fSpike}));
        }
    }
    // Most are clipped: the test is not one of spikes left alone.
    EXPECT_GT(nClipped, 1300);
}

// Random spectra with many steps, runs of several points at one frequency among them: a clipped
// spectrum never goes back and never rises above the spectrum it was; one that cannot be
// clipped is left as it was.
TEST(SeismicMarginClipping, SteppedSpectraNeverGoBackWhenClipped)
{
    std::mt19937 gen(58);
    std::bernoulli_distribution step(0.25);
    for (int nTrial = 0; nTrial < 2000; ++nTrial) {
        SCOPED_TRACE(nTrial);
        SmaPoints points = randomPoints(gen, static_cast<std::size_t>(3 + nTrial % 20), true);
        for (std::size_t i = 1; i < points.size(); ++i)
            if (step(gen))
                points[i].x = points[i - 1].x;
        const auto highest = [](const SmaPoints& p) {
            return std::max_element(p.begin(), p.end(), [](const SmaPoint& a, const SmaPoint& b) { return a.y < b.y; })->y;
        };
        for (const int nChoice : {sma::kClipHclpf, sma::kClipAm}) {
            SmaPoints clipped = points;
            SmaPoints markers;
            float fBeta = 0.0f;

            const bool bClipped = clipPeak(nChoice, clipped, fBeta, markers, std::nullopt);

            if (!bClipped) {
                expectPoints(clipped, std::vector<SmaPoint>(points.begin(), points.end()));
                continue;
            }
            EXPECT_LE(highest(clipped), highest(points));
            for (std::size_t i = 1; i < clipped.size(); ++i) {
                ASSERT_LE(clipped[i - 1].x, clipped[i].x) << i;
            }
        }
    }
}

// The value of a polyline in ascending order of frequency at f; none outside it and at the
// frequency of a vertical step, which has no single value.
std::optional<double> marginValueAt(const SmaPoints& points, float f)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1].x == points[i].x && points[i].x == f)
            return std::nullopt;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const SmaPoint& a = points[i - 1];
        const SmaPoint& b = points[i];
        if (a.x < b.x && a.x <= f && f <= b.x)
            return a.y + (static_cast<double>(b.y) - a.y) * (static_cast<double>(f) - a.x) / (static_cast<double>(b.x) - a.x);
    }
    return std::nullopt;
}

// The lowest and highest value of a polyline within a few float steps of f: a crossing's
// frequency is rounded to a float, which on a steep segment moves its value by far more than a
// float step of the values.
std::optional<std::pair<double, double>> marginValuesNear(const SmaPoints& points, float f)
{
    constexpr int kSteps = 4;
    float fLow = f;
    float fHigh = f;
    for (int i = 0; i < kSteps; ++i) {
        fLow = std::nextafter(fLow, -FLT_MAX);
        fHigh = std::nextafter(fHigh, FLT_MAX);
    }
    std::optional<std::pair<double, double>> range;
    for (const float g : {fLow, f, fHigh}) {
        const std::optional<double> value = marginValueAt(points, g);
        if (!value)
            continue;
        range = range ? std::pair{std::min(range->first, *value), std::max(range->second, *value)} : std::pair{*value, *value};
    }
    return range;
}

// Clips the points and checks what a clipping may do: a spectrum that cannot be clipped stays
// as it was; a clipped one is cut flat over the peak at the clip level or above it (a cut that
// narrows to the peak's own frequency when the peak stands on vertical steps), is nowhere above
// the spectrum, nowhere below the lower of the spectrum and the clip level, and is the spectrum
// itself outside the cut. Compared at every vertex and midway between.
void expectClippedBetweenItsLevelAndItself(const SmaPoints& original, int nChoice)
{
    SmaPoints clipped = original;
    SmaPoints markers;
    float fBeta = 0.0f;
    if (!clipPeak(nChoice, clipped, fBeta, markers, std::nullopt)) {
        expectPoints(clipped, std::vector<SmaPoint>(original.begin(), original.end()));
        return;
    }
    const auto byValue = [](const SmaPoint& a, const SmaPoint& b) { return a.y < b.y; };
    const SmaPoint peak = *std::max_element(original.begin(), original.end(), byValue);
    ASSERT_EQ(markers.size(), 2u);
    float fUnused = 0.0f;
    const float fLevel = peak.y * peakClippingFactor(nChoice, (markers[1].x - markers[0].x) / peak.x, fUnused);
    const double dTol = 1e-5 * peak.y;
    EXPECT_TRUE(std::none_of(clipped.begin(), clipped.end(),
                             [&peak](const SmaPoint& p) { return p.x == peak.x && p.y == peak.y; }))
        << "the peak is cut";
    // The cut: the flat stretch of the clipped spectrum over the peak's frequency.
    float fCutFrom = peak.x;
    float fCutTo = peak.x;
    for (std::size_t i = 1; i < clipped.size(); ++i)
        if (clipped[i - 1].x <= peak.x && peak.x <= clipped[i].x && clipped[i - 1].x < clipped[i].x &&
            std::fabs(clipped[i - 1].y - clipped[i].y) <= dTol) {
            fCutFrom = clipped[i - 1].x;
            fCutTo = clipped[i].x;
            EXPECT_GE(clipped[i].y, fLevel - dTol);
        }

    std::vector<float> at;
    for (const SmaPoint& p : original)
        at.push_back(p.x);
    for (const SmaPoint& p : clipped)
        at.push_back(p.x);
    std::sort(at.begin(), at.end());
    for (std::size_t i = 1, n = at.size(); i < n; ++i)
        at.push_back(0.5f * (at[i - 1] + at[i]));
    // A step of the spectrum outside the cut is in the clipped spectrum as it was.
    for (std::size_t i = 1; i < original.size(); ++i) {
        const float f = original[i].x;
        if (original[i - 1].x != f || (fCutFrom <= f && f <= fCutTo))
            continue;
        SCOPED_TRACE(f);
        const auto atF = [f](const SmaPoints& points) {
            std::vector<SmaPoint> run;
            std::copy_if(points.begin(), points.end(), std::back_inserter(run), [f](const SmaPoint& p) { return p.x == f; });
            return run;
        };
        expectPoints(atF(clipped), atF(original));
    }
    for (const float f : at) {
        const std::optional<std::pair<double, double>> before = marginValuesNear(original, f);
        const std::optional<double> after = marginValueAt(clipped, f);
        if (!before || !after)
            continue;
        SCOPED_TRACE(f);
        EXPECT_LE(*after, before->second + dTol);
        EXPECT_GE(*after, std::min(before->first, static_cast<double>(fLevel)) - dTol);
        if (f < fCutFrom || f > fCutTo) {
            EXPECT_GE(*after, before->first - dTol);
        }
    }
}

TEST(SeismicMarginClipping, ClippedSpectrumLiesBetweenTheClipLevelAndItselfAndIsItselfOutsideTheCut)
{
    struct ClipShapeCase {
        const char* szName;
        SmaPoints points;
    };
    const ClipShapeCase cases[] = {
        {"plateau at the peak's level", kPlateauAtThePeak},
        {"two equal maxima", kTwoEqualMaxima},
        {"dip before the peak", kDipBeforeThePeak},
        {"valley as the width", kValleyAsTheWidth},
        {"valley after the peak", {{1, 1.5f}, {2, 2.4f}, {3, 1.5f}, {5, 1.5f}, {6, 0.5f}, {7, 1.5f}, {33, 1.5f}}},
        {"step up to the peak", {{1, 1}, {2, 2}, {2, 5}, {4, 3}}},
        {"step down from the peak", {{1, 1}, {2, 5}, {2, 3}, {4, 1}}},
        {"ordinary narrow peak", kNarrowPeak},
        {"ordinary wider peak", {{1, 1}, {2, 1}, {5, 3}, {8, 1}, {20, 1}}},
        {"shoulder above the clip level after the peak", {{1, 1}, {4.8f, 1}, {5, 3}, {5.2f, 2}, {20, 2}}},
    };
    for (const ClipShapeCase& c : cases)
        for (const int nChoice : {sma::kClipHclpf, sma::kClipAm}) {
            SCOPED_TRACE(c.szName);
            SCOPED_TRACE(nChoice == sma::kClipHclpf ? "HCLPF" : "Am");
            expectClippedBetweenItsLevelAndItself(c.points, nChoice);
        }

    std::mt19937 gen(72);
    std::bernoulli_distribution step(0.15);
    for (int nTrial = 0; nTrial < 1000; ++nTrial) {
        SCOPED_TRACE(nTrial);
        SmaPoints points = randomPoints(gen, static_cast<std::size_t>(3 + nTrial % 17), true);
        if (nTrial % 2 == 1)
            for (std::size_t i = 1; i < points.size(); ++i)
                if (step(gen))
                    points[i].x = points[i - 1].x;
        for (const int nChoice : {sma::kClipHclpf, sma::kClipAm})
            expectClippedBetweenItsLevelAndItself(points, nChoice);
    }
}

TEST(SeismicMarginClipping, ClipLevelReachedOnOneSideOnlyUsesTheLowestValueBeyondThePeak)
{
    // Narrow peak at 5 Hz (factor 0.55, level 1.65); to the right the spectrum never drops below
    // 2, so the level becomes the lowest value there, 2.
    SmaPoints points{{1, 1}, {4.8f, 1}, {5, 3}, {5.2f, 2}, {20, 2}};
    SmaPoints markers;
    float fBeta = 0.0f;
    EXPECT_TRUE(clipPeak(sma::kClipHclpf, points, fBeta, markers, std::nullopt));
    expectPoints(points, {{1, 1}, {4.8f, 1}, {4.9f, 2}, {5.2f, 2}, {20, 2}});
}

TEST(SeismicMarginPoints, InsertionInterpolatesInsideAndHoldsTheEndValuesOutside)
{
    struct Case {
        const char* szName;
        float f;
        SmaPoint inserted;
        std::size_t nAt;
    };
    const Case cases[] = {
        {"below 2 Hz", 1.0f, {1.0f, 1.96f}, 0},
        {"above 100 Hz", 150.0f, {150.0f, 1.0f}, 11},
        {"on a plateau", 5.0f, {5.0f, 2.4f}, 2},
        {"on a slope", 9.0f, {9.0f, 2.03f}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        SmaPoints points = standardReferenceSpectrum();
        insertInterpolatedPoint(points, c.f);
        ASSERT_EQ(points.size(), 12u);
        EXPECT_TRUE(isNear(points[c.nAt].x, c.inserted.x, kTol));
        EXPECT_TRUE(isNear(points[c.nAt].y, c.inserted.y, kTol));
    }
    SmaPoints points = standardReferenceSpectrum();
    insertInterpolatedPoint(points, 12.0f + FLT_EPSILON / 2);
    EXPECT_EQ(points.size(), 11u);
    SmaPoints empty;
    insertInterpolatedPoint(empty, 5.0f);
    EXPECT_TRUE(empty.empty());
}

TEST(SeismicMarginPoints, BulkInsertionMatchesInsertingOneFrequencyAfterAnother)
{
    // Random ascending lists with repeated and nearly equal frequencies, frequencies below, among
    // and above their points, and one list out of order.
    std::mt19937 gen(23);
    std::uniform_real_distribution<float> frequency(0.5f, 60.0f);
    for (int nTrial = 0; nTrial < 200; ++nTrial) {
        SCOPED_TRACE(nTrial);
        SmaPoints points = randomPoints(gen, static_cast<std::size_t>(1 + nTrial % 40), nTrial % 10 != 0);
        if (nTrial % 3 == 0)
            points.insert(points.begin() + 1, points.front());
        std::vector<float> frequencies(static_cast<std::size_t>(nTrial % 25));
        for (float& f : frequencies)
            f = nTrial % 4 == 0 && !points.empty() ? points[static_cast<std::size_t>(gen() % points.size())].x
                                                    : frequency(gen) * 1.2f - 5.0f;
        if (frequencies.size() > 1)
            frequencies.back() = std::nextafter(frequencies.front(), 100.0f);
        std::sort(frequencies.begin(), frequencies.end());
        frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());

        SmaPoints one = points;
        for (const float f : frequencies)
            insertInterpolatedPoint(one, f);
        SmaPoints bulk = points;
        insertInterpolatedPoints(bulk, frequencies);

        ASSERT_EQ(bulk.size(), one.size());
        for (std::size_t k = 0; k < one.size(); ++k) {
            EXPECT_EQ(bulk[k].x, one[k].x) << k;
            EXPECT_EQ(bulk[k].y, one[k].y) << k;
        }
    }
}

TEST(SeismicMarginPoints, RepeatedPointsGoAndVerticalStepsStay)
{
    SmaPoints repeated{{1, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 2}, {2, 3}, {3, 1}};
    removeRepeatedPoints(repeated);
    expectPoints(repeated, {{1, 1}, {2, 2}, {2, 3}, {3, 1}});
}

TEST(SeismicMarginPoints, MinimumRatioIsTakenAtAndAboveTheFrequency)
{
    const SmaPoints ratios{{1, 0.5f}, {2, 3}, {5, 2}, {40, 1.5f}, {50, std::numeric_limits<float>::infinity()}};
    EXPECT_EQ(minRatioAtOrAbove(ratios, 2.0f), 1.5f);
    EXPECT_EQ(minRatioAtOrAbove(ratios, 1.0f), 0.5f);
    EXPECT_EQ(minRatioAtOrAbove(ratios, 45.0f), FLT_MAX);
    EXPECT_EQ(minRatioAtOrAbove(ratios, 60.0f), FLT_MAX);
}

TEST(SeismicMarginPoints, MinimaAtManyFrequenciesMatchTheOneByOneSearch)
{
    std::mt19937 gen(33);
    std::uniform_real_distribution<float> frequency(0.5f, 60.0f);
    for (int nTrial = 0; nTrial < 100; ++nTrial) {
        SCOPED_TRACE(nTrial);
        SmaPoints ratios = randomPoints(gen, static_cast<std::size_t>(nTrial % 30), nTrial % 10 != 0);
        if (nTrial % 7 == 0)
            for (SmaPoint& p : ratios)
                p.y = std::numeric_limits<float>::infinity();
        std::vector<float> frequencies{0.1f, 70.0f};
        for (const SmaPoint& p : ratios)
            frequencies.push_back(p.x);
        for (int i = 0; i < 5; ++i)
            frequencies.push_back(frequency(gen));

        const std::vector<float> minima = minRatiosAtOrAbove(ratios, frequencies);

        ASSERT_EQ(minima.size(), frequencies.size());
        for (std::size_t k = 0; k < frequencies.size(); ++k)
            EXPECT_EQ(minima[k], minRatioAtOrAbove(ratios, frequencies[k])) << frequencies[k];
    }
}

class SeismicMarginAssessment : public ::testing::Test {
protected:
    CurveRef add(const QString& strName, std::vector<float> x, std::vector<float> y, float fDamping = 5.0f)
    {
        return opstest::addSpectrumCurve(chain, strName, std::move(x), std::move(y), fDamping);
    }
    RecordChain chain;
};

TEST_F(SeismicMarginAssessment, FixedFrequencyFactorsAgainstTheBuiltInReference)
{
    struct Case {
        const char* szName;
        int nMultiplierChoice;
        std::vector<float> x;
        std::vector<float> y;
        float fFs2;
        float fFs12;
        float fFs33;
    };
    const Case cases[] = {
        // Reference × 0.5 against 1.0 to 10 Hz falling to 0.5 at 20 Hz: the smallest ratio above
        // 2 Hz is 0.8 / 0.9 at 12 Hz; above 33 Hz 0.5 / 0.5.
        {"falling demand", 1, {1, 10, 20, 100}, {1, 1, 0.5f, 0.5f}, 0.8f / 0.9f, 0.8f / 0.9f, 1.0f},
        // A low ratio above 33 Hz lowers every factor alike.
        {"spike at 50 Hz", 3, {1, 40, 50, 60, 100}, {0.5f, 0.5f, 2.64f, 0.5f, 0.5f}, 0.5f, 0.5f, 0.5f},
        // A demand of 0 gives an infinite ratio, which sets no minimum.
        {"zero demand", 0, {1, 100}, {0, 0}, FLT_MAX, FLT_MAX, FLT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CurveRef demand = add(QString::fromLatin1(c.szName), c.x, c.y);
        CSeismicMarginParams params;
        params.nMultiplierChoice = c.nMultiplierChoice;
        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);
        ASSERT_EQ(results.state, 2);
        ASSERT_EQ(results.fixedRows.size(), 1u);
        const SMAFixedRow& row = results.fixedRows[0];
        EXPECT_EQ(row.strName, QString::fromLatin1(c.szName));
        EXPECT_TRUE(isNear(row.fFs2, c.fFs2, kTol));
        EXPECT_TRUE(isNear(row.fFs12, c.fFs12, kTol));
        EXPECT_TRUE(isNear(row.fFs33, c.fFs33, kTol));
        EXPECT_EQ(row.hasBeta, 0);
        EXPECT_EQ(results.referenceName, QStringLiteral("Стандартный GIP"));
        EXPECT_TRUE(results.spectrumRows.empty());
        EXPECT_TRUE(results.made.records.empty());
    }
}

TEST_F(SeismicMarginAssessment, BuiltInReferenceInGAgainstSpectraInTheBaseUnitGivesMultiplierOverZpaInG)
{
    // The records hold m/s²; the built-in reference and the multipliers are in g.
    constexpr float kGravity = 9.81f;
    struct GravityCase {
        const char* szName;
        int nMultiplierChoice;
        float fZpaInG;
        float fMultiplier;
    };
    const GravityCase cases[] = {
        {"HCLPF-A against 0.73 g", 0, 0.73f, 0.33f},
        {"Fc-B against 0.5 g", 3, 0.5f, 1.32f},
    };
    for (const GravityCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const float fZpa = c.fZpaInG * kGravity;
        const CurveRef demand = add(QString::fromLatin1(c.szName), {1, 33, 100}, {fZpa, fZpa, fZpa});
        CSeismicMarginParams params;
        params.nMultiplierChoice = c.nMultiplierChoice;
        params.dGravityInBaseUnit = kGravity;
        params.bAddReference = true;

        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

        ASSERT_EQ(results.fixedRows.size(), 1u);
        EXPECT_TRUE(isNear(results.fixedRows[0].fFs33, c.fMultiplier / c.fZpaInG, kTol));
        EXPECT_TRUE(isNear(results.fixedRows[0].fFs2, c.fMultiplier / c.fZpaInG, kTol));
        // The reference record is in the base unit too: 1.96 g at 2 Hz, scaled.
        const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(isNear(made[0]->ppY[0][0], 1.96f * kGravity * c.fMultiplier, kTol));
    }
}

TEST_F(SeismicMarginAssessment, ReferenceCurveOfTheProjectIsTakenInTheBaseUnitAsItIs)
{
    const CurveRef reference = add(QStringLiteral("Flat"), {1, 100}, {4.905f, 4.905f});
    const CurveRef demand = add(QStringLiteral("Demand"), {1, 100}, {2.4525f, 2.4525f});
    CSeismicMarginParams params = userMultiplier(1.0f);
    params.nReferenceChoice = 1;
    params.reference = reference;
    params.dGravityInBaseUnit = 9.81;

    const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

    ASSERT_EQ(results.fixedRows.size(), 1u);
    EXPECT_TRUE(isNear(results.fixedRows[0].fFs33, 2.0f, kTol));
}

TEST_F(SeismicMarginAssessment, ClippingRaisesTheFactorsAndAmReportsBeta)
{
    const CurveRef reference = add(QStringLiteral("Flat"), {1, 20}, {3, 3});
    const CurveRef demand = add(QStringLiteral("Peak"), {1, 4, 5, 6, 20}, {1, 1, 3, 1, 1});
    struct Case {
        const char* szName;
        int nClipping;
        float fFs2;
        float fBeta;
        int hasBeta;
    };
    const Case cases[] = {
        {"unclipped", sma::kNoClipping, 1.0f, 0.0f, 0},
        {"HCLPF", sma::kClipHclpf, 3.0f / 1.65f, 0.0f, 0},
        {"Am", sma::kClipAm, 3.0f / 1.2096f, 0.31f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSeismicMarginParams params = userMultiplier(1.0f);
        params.nReferenceChoice = 1;
        params.reference = reference;
        params.nClippingChoice = c.nClipping;
        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);
        ASSERT_EQ(results.fixedRows.size(), 1u);
        EXPECT_TRUE(isNear(results.fixedRows[0].fFs2, c.fFs2, kTol));
        EXPECT_TRUE(isNear(results.fixedRows[0].fFs33, 3.0f, kTol));
        EXPECT_TRUE(isNear(results.fixedRows[0].fBeta, c.fBeta, kTol, 1e-6));
        EXPECT_EQ(results.fixedRows[0].hasBeta, c.hasBeta);
        EXPECT_EQ(results.referenceName, QStringLiteral("Flat"));
        EXPECT_EQ(results.clippingType, c.nClipping);
    }
}

TEST_F(SeismicMarginAssessment, SpectraClickedInFromRightToLeftGiveTheFactorsOfTheSameCurvesInOrder)
{
    const std::vector<std::pair<float, float>> spectrum = opstest::peakedTestSpectrum();
    std::vector<std::pair<float, float>> halved = spectrum;
    for (auto& point : halved)
        point.second *= 0.5f;
    const CurveRef demandClicked =
        opstest::addClickedSpectrum(chain, QStringLiteral("Demand RL"), opstest::reversedPoints(halved));
    const CurveRef demandInOrder = opstest::addClickedSpectrum(chain, QStringLiteral("Demand LR"), halved);
    const CurveRef referenceClicked =
        opstest::addClickedSpectrum(chain, QStringLiteral("Reference RL"), opstest::reversedPoints(spectrum));
    struct ClickedMarginCase {
        const char* szName;
        CurveRef demand;
        bool bProjectReference;
        int nClipping;
        float fFs2;
    };
    const ClickedMarginCase cases[] = {
        {"demand clicked, built-in reference", demandClicked, false, sma::kNoClipping, 3.76f},
        {"demand clicked, built-in reference, HCLPF clipping", demandClicked, false, sma::kClipHclpf, 3.76f},
        {"reference clicked: twice the demand everywhere", demandInOrder, true, sma::kNoClipping, 0.94f * 2.0f},
    };
    for (const ClickedMarginCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSeismicMarginParams params = userMultiplier(0.94f);
        params.nClippingChoice = c.nClipping;
        if (c.bProjectReference) {
            params.nReferenceChoice = 1;
            params.reference = referenceClicked;
        }

        const CSMAResults results = assessSeismicMargin(chain.first(), {c.demand}, params);

        ASSERT_EQ(results.fixedRows.size(), 1u);
        EXPECT_TRUE(isNear(results.fixedRows[0].fFs2, c.fFs2, 1e-3));
    }
}

TEST_F(SeismicMarginAssessment, PerFrequencyRowsTakeTheFrequenciesOfTheChosenCurve)
{
    const CurveRef frequencies = add(QStringLiteral("Grid"), {5, 15, 150}, {1, 1, 1});
    const CurveRef first = add(QStringLiteral("A"), {1, 10, 20, 100}, {1, 1, 0.5f, 0.5f});
    const CurveRef second = add(QStringLiteral("B"), {1, 100}, {2, 2});
    CSeismicMarginParams params = userMultiplier(1.0f);
    params.nFrequencyChoice = 1;
    params.frequencies = frequencies;

    const CSMAResults results = assessSeismicMargin(chain.first(), {first, second}, params);

    ASSERT_EQ(results.spectrumRows.size(), 2u);
    EXPECT_TRUE(results.fixedRows.empty());
    for (const SMASpectrumRow& row : results.spectrumRows)
        EXPECT_EQ(row.frequencies, (std::vector<float>{5, 15, 150}));
    // A: from 5 Hz on the smallest ratio is 1.6 / 0.9 at 12 Hz; from 15 Hz on, the one at 15 Hz
    // itself, where both are interpolated; at 150 Hz 1.0 / 0.5.
    const std::vector<float> expectedA{1.6f / 0.9f, 1.42f / 0.75f, 2.0f};
    // B: half of the reference; 150 Hz holds the last values of both.
    const std::vector<float> expectedB{0.5f, 0.5f, 0.5f};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(isNear(results.spectrumRows[0].fs[k], expectedA[k], kTol));
        EXPECT_TRUE(isNear(results.spectrumRows[1].fs[k], expectedB[k], kTol));
    }
}

TEST_F(SeismicMarginAssessment, NewRecordsAreTheClippedSpectraThenTheScaledReference)
{
    const CurveRef demand = add(QStringLiteral("Peak"), {1, 4, 5, 6, 20}, {1, 1, 3, 1, 1}, 2.0f);
    // The spectrum Peak in g was imported in g (unit 3 of the delivered acceleration units).
    CRecord* pInG = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("Peak in g"),
                                                 {{1, 1}, {4, 1}, {5, 3}, {6, 1}, {20, 1}});
    pInG->pDamping[0] = 5.0f;
    pInG->nUnitIndex = 3;
    const CurveRef inG{chain.add(pInG)->nId, 0};
    const CurveRef flat = add(QStringLiteral("Flat"), {1, 20}, {1, 1});
    CRecord* pTaken = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("Ref_Стандартный GIP"), {{1, 1}});
    chain.add(pTaken);
    CSeismicMarginParams params;
    params.nClippingChoice = sma::kClipHclpf;
    params.bAddClipped = true;
    params.bAddReference = true;

    CSMAResults results = assessSeismicMargin(chain.first(), {demand, flat, inG}, params);

    const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->curveName(0), QStringLiteral("Clip_Peak_HCLPF"));
    EXPECT_EQ(made[0]->pNumPoints[0], 6);
    EXPECT_EQ(made[0]->pDamping[0], 2.0f);
    EXPECT_EQ(made[0]->nUnitIndex, 0);
    // A peak that cannot be clipped makes no clipped record, only a warning.
    EXPECT_EQ(made[1]->curveName(0), QStringLiteral("Clip_Peak in g_HCLPF"));
    EXPECT_EQ(made[1]->nUnitIndex, 3);
    ASSERT_EQ(opstest::messagesWith(results.made, kStrSmaPeakNotClipped).size(), 1u);
    EXPECT_TRUE(opstest::messagesWith(results.made, kStrSmaPeakNotClipped)[0].strText.contains(QStringLiteral("Flat")));
    EXPECT_EQ(made[2]->curveName(0), QStringLiteral("Ref_Стандартный GIP(1)"));
    EXPECT_EQ(made[2]->strShortName, QStringLiteral("Ref_Стандартный GIP"));
    EXPECT_EQ(made[2]->pDamping[0], 5.0f);
    EXPECT_TRUE(isNear(made[2]->ppY[0][0], 1.96f * 0.33f, kTol));
    for (const CRecord* pRecord : made) {
        EXPECT_EQ(pRecord->pVisible[0], 0);
        EXPECT_EQ(pRecord->pActive[0], 1);
        EXPECT_EQ(pRecord->pQuantity[0], 0);
    }
    EXPECT_TRUE(isNear(made[2]->pFreqMaximum[0], 100.0f, kTol));
}

TEST_F(SeismicMarginAssessment, PeakReachedByAVerticalStepIsClippedInItsClippedRecord)
{
    // The peak of 5 at 2 Hz is reached by a step from 2: clipped at 3.875 (HCLPF) or 3.4 (Am)
    // between the step and 3.125 or 3.6 Hz.
    struct StepRecordCase {
        const char* szName;
        int nClipping;
        const char* szRecord;
        std::vector<SmaPoint> expected;
    };
    const StepRecordCase cases[] = {
        {"HCLPF", sma::kClipHclpf, "Clip_Step_HCLPF", {{1, 1}, {2, 2}, {2, 3.875f}, {3.125f, 3.875f}, {4, 3}}},
        {"Am", sma::kClipAm, "Clip_Step_Am", {{1, 1}, {2, 2}, {2, 3.4f}, {3.6f, 3.4f}, {4, 3}}},
    };
    const CurveRef demand = add(QStringLiteral("Step"), {1, 2, 2, 4}, {1, 2, 5, 3});
    for (const StepRecordCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSeismicMarginParams params;
        params.nClippingChoice = c.nClipping;
        params.bAddClipped = true;

        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

        ASSERT_EQ(results.fixedRows.size(), 1u);
        EXPECT_TRUE(results.fixedRows[0].bClipped);
        EXPECT_TRUE(opstest::messagesWith(results.made, kStrSmaPeakNotClipped).empty());
        const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->curveName(0), QString::fromLatin1(c.szRecord));
        SmaPoints clipped;
        for (int k = 0; k < made[0]->pNumPoints[0]; ++k)
            clipped.push_back({made[0]->ppX[0][static_cast<std::size_t>(k)], made[0]->ppY[0][static_cast<std::size_t>(k)]});
        expectPoints(clipped, c.expected);
    }
}

// The spiked demands in g against the built-in reference × 0.33 as plain numbers: the factors, the
// clipping, Beta and the clipped record of a spike are those of its ramp. The lower spike was
// assessed unclipped by HCLPF, with the warning and FS 0.11 for 0.2.
TEST_F(SeismicMarginAssessment, SpikeBesideALowerHumpGivesTheMarginOfItsRamp)
{
    for (const SpikeMarginCase& c : kSpikeMarginCases) {
        SCOPED_TRACE(c.szName);
        RecordChain caseChain;
        const SmaPoints ramp = rampedMarginRuns(*c.pPoints);
        std::vector<CurveRef> demands;
        for (const SmaPoints* pPoints : {c.pPoints, &ramp}) {
            std::vector<float> x;
            std::vector<float> y;
            for (const SmaPoint& p : *pPoints) {
                x.push_back(p.x);
                y.push_back(p.y);
            }
            demands.push_back(opstest::addSpectrumCurve(caseChain, pPoints == c.pPoints ? QStringLiteral("Spike")
                                                                                          : QStringLiteral("Ramp"),
                                                        std::move(x), std::move(y)));
        }
        CSeismicMarginParams params;
        params.nClippingChoice = c.nChoice;
        params.bManualRange = c.range.has_value();
        params.dManualMin = c.range ? c.range->first : 0.0;
        params.dManualMax = c.range ? c.range->second : 100.0;
        params.bAddClipped = true;

        const CSMAResults results = assessSeismicMargin(caseChain.first(), demands, params);

        ASSERT_EQ(results.fixedRows.size(), 2u);
        const bool bClipped = c.fClipLevel > 0.0f;
        const SMAFixedRow& spike = results.fixedRows[0];
        const SMAFixedRow& ramped = results.fixedRows[1];
        EXPECT_TRUE(testsupport::allNear(std::vector<float>{spike.fFs2, spike.fFs12, spike.fFs33},
                                         std::vector<float>{c.fFs2, c.fFs12, c.fFs33}, kTol));
        EXPECT_TRUE(testsupport::allNear(std::vector<float>{spike.fFs2, spike.fFs12, spike.fFs33},
                                         std::vector<float>{ramped.fFs2, ramped.fFs12, ramped.fFs33}, kTol));
        for (const SMAFixedRow* pRow : {&spike, &ramped}) {
            EXPECT_EQ(pRow->bClipped, bClipped) << pRow->strName.toStdString();
            EXPECT_EQ(pRow->hasBeta, bClipped && c.nChoice == sma::kClipAm ? 1 : 0);
            EXPECT_TRUE(isNear(pRow->fBeta, pRow->hasBeta != 0 ? c.fBeta : 0.0f, kTol, 1e-6));
        }
        EXPECT_EQ(opstest::messagesWith(results.made, kStrSmaPeakNotClipped).size(), bClipped ? 0u : 2u);
        const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
        ASSERT_EQ(made.size(), bClipped ? 2u : 0u);
        if (!bClipped)
            continue;
        const SmaPoints clippedSpike = curvePoints(made[0], {made[0]->nId, 0});
        const SmaPoints clippedRamp = curvePoints(made[1], {made[1]->nId, 0});
        EXPECT_TRUE(testsupport::keepsStepsAsRamps(spikeCurve(clippedSpike), spikeCurve(clippedRamp), {kSpikeFrequency}));
        EXPECT_TRUE(testsupport::allNear(valuesAtTheSpike(clippedSpike), std::vector<float>{1.0f, c.fClipLevel, 1.0f}, kTol));
    }
}

// Against the built-in reference × 0.33 (in g, brought into m/s²): a peak whose clip level lies at
// the peak itself, or whose width bounds a valley, is assessed unclipped with the warning and
// neither Beta nor clipped record, its factors those of the spectrum unclipped; a dip before a
// peak is never raised, the peak is cut to its shoulders instead.
TEST_F(SeismicMarginAssessment, ClippingCutsOnlyThePeakAndNeverOverstatesTheMargin)
{
    constexpr float kGravity = 9.81f;
    struct MarginShapeCase {
        const char* szName;
        const SmaPoints* pShape;
        bool bInG;
        int nClipping;
        float fFs2;
        float fFs12;
        float fFs33;
        // Empty: the peak is not clipped. In the shape's unit.
        std::vector<SmaPoint> clipped;
        float fBeta;
    };
    const std::vector<SmaPoint> dipCutToItsShoulders{{1, 1.5f}, {2, 0.5f}, {3, 1.5f}, {5, 1.5f}, {7, 1.5f}, {33, 1.5f}};
    const MarginShapeCase cases[] = {
        // Unclipped: 0.33 · 2.4 g / 1.2 m/s² at the plateau, 0.33 · 1.6 g / 0.7 m/s² at 12 Hz.
        {"plateau, HCLPF: factor 1.0", &kPlateauAtThePeak, false, sma::kClipHclpf, 6.474601f, 7.399543f, 8.093250f,
         {}, 0.0f},
        {"plateau, Am: cut at 0.975 of the peak",
         &kPlateauAtThePeak,
         false,
         sma::kClipAm,
         6.642888f,
         7.399543f,
         8.093250f,
         {{0.5f, 0.3f},
          {1, 0.5f},
          {2, 0.9f},
          {3, 1.0f},
          {4, 1.1f},
          {4.348f, 1.1696f},
          {5.88f, 1.1696f},
          {8, 1.0f},
          {12, 0.7f},
          {16, 0.55f},
          {20, 0.5f},
          {33, 0.4f},
          {50, 0.4f}},
         0.24f - 0.17f * (5.933333f / 4.5f)},
        // Unclipped: 0.33 · 1.96 / 2.0 at 2 Hz.
        {"two equal maxima, HCLPF: factor 1.0", &kTwoEqualMaxima, true, sma::kClipHclpf, 0.3234f, 0.497567f, 0.66f, {},
         0.0f},
        // The first maximum is cut at 1.72; the second, 0.33 · 2.03 / 2.0 at 9 Hz, sets FS2.
        {"two equal maxima, Am: the first cut at 0.86 of it",
         &kTwoEqualMaxima,
         true,
         sma::kClipAm,
         0.33495f,
         0.497567f,
         0.66f,
         {{0.5f, 0.5f}, {1, 1.6f}, {1.3f, 1.72f}, {2.7f, 1.72f}, {3, 1.6f}, {5, 1}, {8, 1}, {9, 2}, {10, 1}, {33, 0.5f}},
         0.07f},
        // The shoulders set every factor: 0.33 / 1.5.
        {"dip before the peak, HCLPF", &kDipBeforeThePeak, true, sma::kClipHclpf, 0.22f, 0.22f, 0.22f,
         dipCutToItsShoulders, 0.0f},
        {"dip before the peak, Am", &kDipBeforeThePeak, true, sma::kClipAm, 0.22f, 0.22f, 0.22f, dipCutToItsShoulders,
         0.37f - 0.5f * (1.066667f / 6.0f)},
        {"valley as the width, HCLPF", &kValleyAsTheWidth, true, sma::kClipHclpf, 0.15f, 0.15f, 0.15f, {}, 0.0f},
        {"valley as the width, Am", &kValleyAsTheWidth, true, sma::kClipAm, 0.15f, 0.15f, 0.15f, {}, 0.0f},
    };
    for (const MarginShapeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const float fUnit = c.bInG ? kGravity : 1.0f;
        std::vector<float> x;
        std::vector<float> y;
        for (const SmaPoint& p : *c.pShape) {
            x.push_back(p.x);
            y.push_back(p.y * fUnit);
        }
        const CurveRef demand = add(QStringLiteral("Demand"), x, y);
        CSeismicMarginParams params;
        params.dGravityInBaseUnit = kGravity;
        params.nClippingChoice = c.nClipping;
        params.bAddClipped = true;

        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

        ASSERT_EQ(results.fixedRows.size(), 1u);
        const SMAFixedRow& row = results.fixedRows[0];
        EXPECT_TRUE(isNear(row.fFs2, c.fFs2, kTol));
        EXPECT_TRUE(isNear(row.fFs12, c.fFs12, kTol));
        EXPECT_TRUE(isNear(row.fFs33, c.fFs33, kTol));
        const bool bClipped = !c.clipped.empty();
        EXPECT_EQ(row.bClipped, bClipped);
        EXPECT_EQ(row.hasBeta, bClipped && c.nClipping == sma::kClipAm ? 1 : 0);
        EXPECT_TRUE(isNear(row.fBeta, c.fBeta, kTol, 1e-6));
        EXPECT_EQ(opstest::messagesWith(results.made, kStrSmaPeakNotClipped).size(), bClipped ? 0u : 1u);
        const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
        EXPECT_EQ(made.size(), bClipped ? 1u : 0u);
        if (!bClipped || made.size() != 1)
            continue;
        SmaPoints points;
        for (int k = 0; k < made[0]->pNumPoints[0]; ++k)
            points.push_back({made[0]->ppX[0][static_cast<std::size_t>(k)],
                              made[0]->ppY[0][static_cast<std::size_t>(k)] / fUnit});
        expectPoints(points, c.clipped);
    }
}

TEST_F(SeismicMarginAssessment, PeakThatCannotBeClippedIsSaidSoWithoutBetaOrClippedRecord)
{
    // A narrow peak that every rule clips, beside a spectrum that the rule cannot clip: a broad
    // peak (width ratio 4.95: the Am clip level lies above the peak, and the rule's Beta would be
    // -0.6) or no peak at all (no crossing of 80 % of the maximum).
    struct Case {
        const char* szName;
        int nClipping;
        int nFrequencyChoice;
        std::vector<float> x;
        std::vector<float> y;
    };
    const Case cases[] = {
        {"Am, broad peak", sma::kClipAm, 0, {1, 2, 8, 20}, {1, 3, 3, 1}},
        {"Am, broad peak, per frequency", sma::kClipAm, 1, {1, 2, 8, 20}, {1, 3, 3, 1}},
        {"HCLPF, flat", sma::kClipHclpf, 0, {1, 20}, {1, 1}},
    };
    const CurveRef reference = add(QStringLiteral("Ref"), {1, 20}, {3, 3});
    const CurveRef narrow = add(QStringLiteral("Narrow"), {1, 4, 5, 6, 20}, {1, 1, 3, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CurveRef wide = add(QStringLiteral("Wide"), c.x, c.y);
        CSeismicMarginParams params = userMultiplier(1.0f);
        params.nReferenceChoice = 1;
        params.reference = reference;
        params.nFrequencyChoice = c.nFrequencyChoice;
        params.frequencies = reference;
        params.nClippingChoice = c.nClipping;
        params.bAddClipped = true;

        const CSMAResults results = assessSeismicMargin(chain.first(), {narrow, wide}, params);

        ASSERT_EQ(results.state, 2);
        struct Said {
            bool bClipped;
            float fBeta;
            int hasBeta;
        };
        std::vector<Said> rows;
        for (const SMAFixedRow& row : results.fixedRows)
            rows.push_back({row.bClipped, row.fBeta, row.hasBeta});
        for (const SMASpectrumRow& row : results.spectrumRows)
            rows.push_back({row.bClipped, row.fBeta, row.hasBeta});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[0].bClipped);
        EXPECT_EQ(rows[0].hasBeta, c.nClipping == sma::kClipAm ? 1 : 0);
        EXPECT_FALSE(rows[1].bClipped);
        EXPECT_EQ(rows[1].hasBeta, 0);
        EXPECT_EQ(rows[1].fBeta, 0.0f);
        const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(made[0]->curveName(0).startsWith(QStringLiteral("Clip_Narrow_")));
        const auto warnings = opstest::messagesWith(results.made, kStrSmaPeakNotClipped);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].strText.contains(QStringLiteral("Wide")));
    }
}

TEST_F(SeismicMarginAssessment, RefusesWhatItCannotAssess)
{
    const CurveRef demand = add(QStringLiteral("S"), {1, 100}, {1, 1});
    const CurveRef empty = add(QStringLiteral("Empty"), {}, {});
    struct Case {
        const char* szName;
        CSeismicMarginParams params;
        std::vector<CurveRef> spectra;
        unsigned nStringId;
    };
    CSeismicMarginParams emptyReference;
    emptyReference.nReferenceChoice = 1;
    emptyReference.reference = empty;
    CSeismicMarginParams missingReference;
    missingReference.nReferenceChoice = 1;
    CSeismicMarginParams emptyFrequencies;
    emptyFrequencies.nFrequencyChoice = 1;
    emptyFrequencies.frequencies = empty;
    CSeismicMarginParams outOfRange;
    outOfRange.nMultiplierChoice = 5;
    const Case cases[] = {
        {"user multiplier 0", userMultiplier(0.0f), {demand}, kStrSmaInvalidMultiplier},
        {"user multiplier at FLT_EPSILON", userMultiplier(FLT_EPSILON), {demand}, kStrSmaInvalidMultiplier},
        {"no spectrum", CSeismicMarginParams{}, {}, kStrSmaNoSpectrum},
        {"multiplier choice out of range", outOfRange, {demand}, kStrSmaCalculationError},
        {"reference without points", emptyReference, {demand}, kStrSmaCurveWithoutPoints},
        {"reference entry missing", missingReference, {demand}, kStrSmaCurveWithoutPoints},
        {"frequency curve without points", emptyFrequencies, {demand}, kStrSmaCurveWithoutPoints},
        {"spectrum without points", CSeismicMarginParams{}, {demand, empty}, kStrSmaCurveWithoutPoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CSMAResults results = assessSeismicMargin(chain.first(), c.spectra, c.params);
        EXPECT_EQ(results.state, 0);
        EXPECT_TRUE(results.made.records.empty());
        ASSERT_EQ(results.made.messages.size(), 1u);
        EXPECT_EQ(results.made.messages[0].nStringId, c.nStringId);
        EXPECT_EQ(results.made.messages[0].target, OpMessage::Target::MessageBox);
    }
    EXPECT_EQ(assessSeismicMargin(chain.first(), {demand}, userMultiplier(FLT_EPSILON * 2)).state, 2);
}

// Several points at one frequency are a step through each of them: every one of them counts.
// Where both curves hold such a run there, each is spread evenly along the one step and its
// points are compared with the other run at the same share of it.
TEST_F(SeismicMarginAssessment, EveryPointOfARunAtOneFrequencyIsCompared)
{
    struct RunCase {
        const char* szName;
        std::vector<float> demandX;
        std::vector<float> demandY;
        std::vector<float> referenceX;
        std::vector<float> referenceY;
        float fFs;
    };
    const RunCase cases[] = {
        // The demand's 4 at 10 Hz against the reference's 3 (it was dropped, FS 1.0).
        {"four demand values against one reference value",
         {1, 5, 10, 10, 10, 10},
         {1, 1, 1, 2, 3, 4},
         {1, 5, 5, 5, 10},
         {1, 1, 2, 3, 3},
         0.75f},
        // The demand's 4 halfway up its step from 1 to 2 meets the reference halfway up its
        // step from 3 to 6: 4.5 / 4.
        {"runs of three and two at one frequency", {1, 10, 10, 10, 20}, {1, 1, 4, 2, 2}, {1, 10, 10, 20}, {3, 3, 6, 6},
         1.125f},
    };
    const CurveRef frequencies = add(QStringLiteral("One"), {1}, {1});
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const CurveRef demand = add(QStringLiteral("Steps"), c.demandX, c.demandY);
        const CurveRef reference = add(QStringLiteral("Step"), c.referenceX, c.referenceY);
        CSeismicMarginParams params = userMultiplier(1.0f);
        params.nReferenceChoice = 1;
        params.reference = reference;
        params.nFrequencyChoice = 1;
        params.frequencies = frequencies;

        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

        ASSERT_EQ(results.spectrumRows.size(), 1u);
        ASSERT_EQ(results.spectrumRows[0].fs.size(), 1u);
        EXPECT_TRUE(isNear(results.spectrumRows[0].fs[0], c.fFs, kTol));
    }
}

// A vertical step (two points at one frequency) of the demand or of the reference: the curves
// are compared frequency by frequency, the values below a step with the values below, those
// above with those above, and no point of either is left out. Before, the ratios after a step
// paired values of different frequencies and the last points were dropped, each time too high.
TEST_F(SeismicMarginAssessment, StepsAreComparedSideBySideAndNoPointIsLeftOut)
{
    constexpr float kGravity = 9.81f;
    // A step from 3 to 5 at 20 Hz; multiplier 1.
    const CurveRef steppedReference = add(QStringLiteral("Stepped reference"), {1, 10, 20, 20, 100}, {1, 3, 3, 5, 5});
    // A step from 1 to 2 at 5 Hz, where the reference is 1 + 8 / 9: 17 / 18 above the step.
    const std::vector<SmaPoint> stepAtFive{{1, 1}, {5, 1}, {5, 2}, {100, 2}};
    constexpr float kAboveTheStep = 17.0f / 18.0f;
    enum class AssessedAt { Fixed, DemandFrequencies, ReferenceFrequencies };
    struct SteppedMarginCase {
        const char* szName;
        // In g against the built-in reference × 0.33, else plain numbers against the stepped
        // reference.
        std::vector<SmaPoint> demand;
        bool bBuiltIn;
        AssessedAt at;
        std::vector<float> fs;
    };
    const SteppedMarginCase cases[] = {
        // FS at 2 Hz was 1.222222.
        {"steps in both, at 2, 12 and 33 Hz", stepAtFive, false, AssessedAt::Fixed, {kAboveTheStep, 1.5f, 2.5f}},
        // FS at 1 and 5 Hz were 1.0 and 1.5.
        {"steps in both, at the demand's frequencies",
         stepAtFive,
         false,
         AssessedAt::DemandFrequencies,
         {kAboveTheStep, kAboveTheStep, kAboveTheStep, 2.5f}},
        // Below the reference's step 3 / 2 counts at 20 Hz too.
        {"steps in both, at the reference's frequencies",
         stepAtFive,
         false,
         AssessedAt::ReferenceFrequencies,
         {kAboveTheStep, 1.5f, 1.5f, 1.5f, 2.5f}},
        // 0.33 / 3 at 100 Hz (the 3 g was dropped: 0.33).
        {"step up at the demand's last frequency, at 2, 12 and 33 Hz",
         {{1, 0.5f}, {5, 1}, {50, 1}, {100, 1}, {100, 3}},
         true,
         AssessedAt::Fixed,
         {0.11f, 0.11f, 0.11f}},
        {"step up at the demand's last frequency, at its frequencies",
         {{1, 0.5f}, {5, 1}, {50, 1}, {100, 1}, {100, 3}},
         true,
         AssessedAt::DemandFrequencies,
         {0.11f, 0.11f, 0.11f, 0.11f, 0.11f}},
        // 0.33 / 2 at 100 Hz (was 0.33 / 0.9).
        {"four steps below a rise to the last frequency",
         {{10, 0.5f}, {50, 0.6f}, {50, 0.9f}, {55, 0.6f}, {55, 0.9f}, {60, 0.6f}, {60, 0.9f}, {70, 0.6f}, {70, 0.9f}, {100, 2}},
         true,
         AssessedAt::Fixed,
         {0.165f, 0.165f, 0.165f}},
    };
    for (const SteppedMarginCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const float fUnit = c.bBuiltIn ? kGravity : 1.0f;
        std::vector<float> x;
        std::vector<float> y;
        for (const SmaPoint& p : c.demand) {
            x.push_back(p.x);
            y.push_back(p.y * fUnit);
        }
        const CurveRef demand = add(QStringLiteral("Demand"), x, y);
        CSeismicMarginParams params = userMultiplier(1.0f);
        params.dGravityInBaseUnit = kGravity;
        if (c.bBuiltIn) {
            params.nMultiplierChoice = 0;
        } else {
            params.nReferenceChoice = 1;
            params.reference = steppedReference;
        }
        if (c.at != AssessedAt::Fixed) {
            params.nFrequencyChoice = 1;
            params.frequencies = c.at == AssessedAt::DemandFrequencies ? demand : steppedReference;
        }

        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

        ASSERT_EQ(results.state, 2);
        std::vector<float> fs;
        if (c.at == AssessedAt::Fixed) {
            ASSERT_EQ(results.fixedRows.size(), 1u);
            fs = {results.fixedRows[0].fFs2, results.fixedRows[0].fFs12, results.fixedRows[0].fFs33};
        } else {
            ASSERT_EQ(results.spectrumRows.size(), 1u);
            fs = results.spectrumRows[0].fs;
            const std::vector<float> expectedAt = c.at == AssessedAt::DemandFrequencies
                                                      ? x
                                                      : std::vector<float>{1, 10, 20, 20, 100};
            EXPECT_EQ(results.spectrumRows[0].frequencies, expectedAt);
        }
        EXPECT_TRUE(testsupport::allNear(fs, c.fs, kTol));
    }
}

// The scaled reference keeps its step, and a step of the frequency curve gives it one point.
TEST_F(SeismicMarginAssessment, ReferenceRecordKeepsItsStepAndTakesOnePointAtAStepOfTheFrequencies)
{
    const CurveRef reference = add(QStringLiteral("Stepped reference"), {1, 10, 20, 20, 100}, {1, 3, 3, 5, 5});
    const CurveRef frequencies = add(QStringLiteral("Stepped demand"), {1, 5, 5, 100}, {1, 1, 2, 2});
    CSeismicMarginParams params = userMultiplier(2.0f);
    params.nReferenceChoice = 1;
    params.reference = reference;
    params.nFrequencyChoice = 1;
    params.frequencies = frequencies;
    params.bAddReference = true;

    const CSMAResults results = assessSeismicMargin(chain.first(), {frequencies}, params);

    const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
    ASSERT_EQ(made.size(), 1u);
    expectPoints(curvePoints(made[0], {made[0]->nId, 0}),
                 {{1, 2}, {5, 2.0f + 16.0f / 9.0f}, {10, 6}, {20, 6}, {20, 10}, {100, 10}});
}

// The value of a curve just below f (bAbove false) or just above it: at a vertical step its
// first or its last point, elsewhere the straight line between its neighbours, beyond its ends
// its end values.
double marginSideValue(const SmaPoints& points, float f, bool bAbove)
{
    if (f < points.front().x)
        return points.front().y;
    if (f > points.back().x)
        return points.back().y;
    std::optional<double> atF;
    for (const SmaPoint& p : points)
        if (p.x == f && (bAbove || !atF))
            atF = p.y;
    if (atF)
        return *atF;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1].x < f && f < points[i].x)
            return points[i - 1].y + (static_cast<double>(points[i].y) - points[i - 1].y) *
                                         (static_cast<double>(f) - points[i - 1].x) /
                                         (static_cast<double>(points[i].x) - points[i - 1].x);
    ADD_FAILURE() << "no value at " << f;
    return 0.0;
}

// FS at f as the assessment defines it: the smallest ratio of the scaled reference to the demand
// at and above f, on either side of every point of either curve; between their points both run
// straight, so the ratio has its smallest value at one of them (or at f).
double marginFactorModel(const SmaPoints& demand, const SmaPoints& reference, double dMultiplier, float f)
{
    std::vector<float> at{f};
    for (const SmaPoints* pCurve : {&demand, &reference})
        for (const SmaPoint& p : *pCurve)
            if (p.x >= f)
                at.push_back(p.x);
    double dSmallest = DBL_MAX;
    for (const float x : at)
        for (const bool bAbove : {false, true})
            dSmallest = std::min(dSmallest, dMultiplier * marginSideValue(reference, x, bAbove) /
                                                marginSideValue(demand, x, bAbove));
    return dSmallest;
}

// 2 to 12 points on a grid of 0.5 Hz up to 40 Hz (so that curves share frequencies), values from
// 0.1 to 3, about a third of them doubled into a vertical step.
SmaPoints randomSteppedCurve(std::mt19937& gen)
{
    std::uniform_int_distribution<int> gridPoint(1, 80);
    std::uniform_int_distribution<int> count(2, 12);
    std::uniform_real_distribution<float> value(0.1f, 3.0f);
    std::bernoulli_distribution step(0.3);
    std::vector<int> grid(static_cast<std::size_t>(count(gen)));
    for (int& k : grid)
        k = gridPoint(gen);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    SmaPoints points;
    for (const int k : grid) {
        points.push_back({0.5f * static_cast<float>(k), value(gen)});
        if (step(gen))
            points.push_back({0.5f * static_cast<float>(k), value(gen)});
    }
    return points;
}

CurveRef addMarginCurve(RecordChain& chain, const SmaPoints& points)
{
    std::vector<float> x;
    std::vector<float> y;
    for (const SmaPoint& p : points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    return opstest::addSpectrumCurve(chain, QStringLiteral("Random"), std::move(x), std::move(y));
}

// One demand assessed on a chain of its own against a reference curve (none: the built-in
// reference) at the fixed frequencies or at those of a curve, by the other choices of params; the
// clipped record and the reference record are asked for.
struct OneDemandMargin {
    std::vector<float> fs;
    bool bClipped = false;
    float fBeta = 0.0f;
    std::size_t nWarnings = 0;
    // The clipped record's points; none when none was made.
    SmaPoints clipped;
    SmaPoints referenceRecord;
};

OneDemandMargin assessOneDemand(const SmaPoints& demand, const std::optional<SmaPoints>& reference,
                                const std::optional<SmaPoints>& frequencies, CSeismicMarginParams params)
{
    RecordChain oneChain;
    const CurveRef demandRef = addMarginCurve(oneChain, demand);
    if (reference) {
        params.nReferenceChoice = 1;
        params.reference = addMarginCurve(oneChain, *reference);
    }
    if (frequencies) {
        params.nFrequencyChoice = 1;
        params.frequencies = addMarginCurve(oneChain, *frequencies);
    }
    params.bAddClipped = true;
    params.bAddReference = true;

    const CSMAResults results = assessSeismicMargin(oneChain.first(), {demandRef}, params);

    OneDemandMargin margin;
    EXPECT_EQ(results.state, 2);
    if (!results.fixedRows.empty()) {
        const SMAFixedRow& row = results.fixedRows[0];
        margin.fs = {row.fFs2, row.fFs12, row.fFs33};
        margin.bClipped = row.bClipped;
        margin.fBeta = row.fBeta;
    } else if (!results.spectrumRows.empty()) {
        const SMASpectrumRow& row = results.spectrumRows[0];
        margin.fs = row.fs;
        margin.bClipped = row.bClipped;
        margin.fBeta = row.fBeta;
    }
    margin.nWarnings = opstest::messagesWith(results.made, kStrSmaPeakNotClipped).size();
    // The clipped record, when one is made, comes first, the reference record last.
    const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
    EXPECT_EQ(made.size(), margin.bClipped ? 2u : 1u);
    if (made.size() == 2)
        margin.clipped = curvePoints(made[0], {made[0]->nId, 0});
    if (!made.empty())
        margin.referenceRecord = curvePoints(made.back(), {made.back()->nId, 0});
    return margin;
}

// The widths of the ramps that marginRampLimitOf assesses, 2^-8 and 2^-7 Hz: a run of 2, 3 or 5 points
// spread over either lies on exact float frequencies, and a crossing that a clipping puts inside
// it, rounded to a float frequency, moves along it by a few hundred-thousandths of its width.
constexpr double kMarginNarrowRamp = 1.0 / 256.0;
constexpr double kMarginWideRamp = 2.0 * kMarginNarrowRamp;
// How near the factors of curves with runs come to those of their ramps (marginRampLimitOf): within
// what the rounding of a crossing's frequency inside a ramp leaves, far below the 2 % to 340 %
// by which a clipping cut collapsed into one point of a run overstated the margin.
constexpr double kMarginRampTol = 2e-3;

// The margin of a demand and a reference (none: the built-in one) with every run of either opened
// into a ramp, taken to a ramp of no width: the factors with ramps kMarginNarrowRamp and kMarginWideRamp wide,
// extrapolated to width 0 (2 FS(w) - FS(2 w)), which takes out what the width leaves in a factor
// (the other curve's slope across a ramp, a peak's width), as that grows in proportion to it. The
// frequencies are assessed as they stand.
struct MarginRampLimit {
    std::vector<double> fs;
    bool bClipped = false;
    // The assessment with the narrower ramps.
    OneDemandMargin narrow;
};

MarginRampLimit marginRampLimitOf(const SmaPoints& demand, const std::optional<SmaPoints>& reference,
                      const std::optional<SmaPoints>& frequencies, const CSeismicMarginParams& params)
{
    const auto ramped = [&](double dWidth) {
        std::optional<SmaPoints> rampedReference;
        if (reference)
            rampedReference = rampedMarginRuns(*reference, dWidth);
        return assessOneDemand(rampedMarginRuns(demand, dWidth), rampedReference, frequencies, params);
    };
    MarginRampLimit limit;
    limit.narrow = ramped(kMarginNarrowRamp);
    const OneDemandMargin wide = ramped(kMarginWideRamp);
    EXPECT_EQ(wide.bClipped, limit.narrow.bClipped) << "the two widths clip alike";
    limit.bClipped = limit.narrow.bClipped;
    for (std::size_t k = 0; k < limit.narrow.fs.size() && k < wide.fs.size(); ++k)
        limit.fs.push_back(2.0 * limit.narrow.fs[k] - static_cast<double>(wide.fs[k]));
    return limit;
}

// Runs of demand and reference at one frequency, the rows at 4 Hz as the point editor makes them,
// against each other with Fc-B (1.32): the factors are those of the two curves with their runs
// opened into ramps, where a clipping cuts inside the demand's run part way up its ramp and the
// flat cut meets the reference there. The cut was collapsed into one point of the run, (4, 5.5),
// which was then paired by its share of the run with the reference: HCLPF read 0.155294 for 0.12
// (4.25 against 0.5 · 1.32 where the ramp has 5.5), and the steps of two points 1.44 for 1.08
// (HCLPF) and 2.24 for 1.43 (Am). Unclipped, both give 0.1015.
TEST_F(SeismicMarginAssessment, RunsOfDemandAndReferenceAtOneFrequencyGiveTheMarginOfTheirRamps)
{
    const SmaPoints runDemand{{1, 1}, {3, 2}, {4, 2.5f}, {4, 10}, {4, 3}, {4, 1}, {8, 0.8f}};
    const SmaPoints runReference{{1, 2}, {4, 2}, {4, 0.5f}, {4, 6}, {8, 2}};
    const SmaPoints stepDemand{{1, 1}, {3, 2}, {4, 10}, {4, 1}, {8, 0.8f}};
    const SmaPoints stepReference{{1, 8}, {4, 6}, {4, 3}, {8, 2}};
    // Runs that hold one value twice: level a third of the way along their ramps.
    const SmaPoints repeatingDemand{{1, 1}, {3, 1}, {4, 1}, {4, 5}, {4, 5}, {4, 2}, {8, 1}};
    const SmaPoints fallingReference{{1, 3}, {4, 3}, {4, 1}, {8, 1}};
    const SmaPoints risingDemand{{1, 1}, {4, 1}, {4, 3}, {8, 1}};
    const SmaPoints repeatingReference{{1, 4}, {4, 4}, {4, 2}, {4, 2}, {4, 6}, {8, 6}};
    struct SharedRunCase {
        const char* szName;
        const SmaPoints* pDemand;
        const SmaPoints* pReference;
        int nClipping;
        // At 2, 12 and 33 Hz, or at the demand's own frequencies.
        bool bAtTheDemandsFrequencies;
        std::vector<float> fs;
        float fBeta;
        // The clipped record's points at 4 Hz: the cut is one point of the run.
        std::vector<float> clippedRun;
        // The values of the reference record at 4 Hz, scaled; none: not looked at.
        std::vector<float> referenceRun;
    };
    // Halfway up both ramps the reference is 0.5 · 1.32 against the demand's 6.5, or its cut.
    const SharedRunCase cases[] = {
        {"runs, unclipped", &runDemand, &runReference, sma::kNoClipping, false, {0.66f / 6.5f, 3.3f, 3.3f}, 0.0f, {}, {}},
        {"runs, HCLPF: cut to 5.5", &runDemand, &runReference, sma::kClipHclpf, false, {0.12f, 3.3f, 3.3f}, 0.0f,
         {2.5f, 5.5f, 3, 1}, {}},
        // The cut ends at the run's point 3, with which it is one point.
        {"runs, Am: cut to 3", &runDemand, &runReference, sma::kClipAm, false, {0.22f, 3.3f, 3.3f}, 0.37f,
         {2.5f, 3, 1}, {}},
        {"runs, HCLPF, at the demand's frequencies", &runDemand, &runReference, sma::kClipHclpf, true,
         {0.12f, 0.12f, 0.12f, 0.12f, 0.12f, 0.12f, 3.3f}, 0.0f, {2.5f, 5.5f, 3, 1}, {}},
        // 80 % crossed at 3.75 and 4 Hz (r = 1 / 16). HCLPF cuts at 5.5, halfway down the demand's
        // step, where the reference's is at 4.5 · 1.32.
        {"steps of two points, HCLPF", &stepDemand, &stepReference, sma::kClipHclpf, false, {1.08f, 3.3f, 3.3f}, 0.0f,
         {5.5f, 1}, {}},
        // Am cuts at 3.5375, 0.71806 of the way down, where the reference is at 3.845833 · 1.32.
        {"steps of two points, Am", &stepDemand, &stepReference, sma::kClipAm, false,
         {1.32f * (6.0f - 3.0f * 6.4625f / 9.0f) / 3.5375f, 3.3f, 3.3f}, 0.37f - 0.5f / 16.0f, {3.5375f, 1}, {}},
        // Two thirds along, the demand's 5 against the reference's 5 / 3 (the repeated 5 was
        // dropped from the run, and the one left met 2 halfway: 0.528).
        {"demand's run holding one value twice", &repeatingDemand, &fallingReference, sma::kNoClipping, false,
         {1.32f / 3.0f, 1.32f, 1.32f}, 0.0f, {}, {}},
        // Two thirds along, the reference's second 2 against the demand's 7 / 3 (1.32 before). The
        // reference record holds the repeated point once, as it holds any.
        {"reference's run holding one value twice", &risingDemand, &repeatingReference, sma::kNoClipping, false,
         {1.32f * 6.0f / 7.0f, 7.92f, 7.92f}, 0.0f, {}, {5.28f, 2.64f, 7.92f}},
    };
    for (const SharedRunCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSeismicMarginParams params;
        params.nMultiplierChoice = 3;
        params.nClippingChoice = c.nClipping;
        const std::optional<SmaPoints> frequencies =
            c.bAtTheDemandsFrequencies ? std::optional<SmaPoints>(*c.pDemand) : std::nullopt;

        const OneDemandMargin stepped = assessOneDemand(*c.pDemand, *c.pReference, frequencies, params);
        const MarginRampLimit ramps = marginRampLimitOf(*c.pDemand, *c.pReference, frequencies, params);

        EXPECT_TRUE(testsupport::allNear(stepped.fs, c.fs, kTol));
        EXPECT_TRUE(testsupport::allNear(stepped.fs, ramps.fs, kMarginRampTol));
        const bool bClipped = c.nClipping != sma::kNoClipping;
        EXPECT_EQ(stepped.bClipped, bClipped);
        EXPECT_EQ(ramps.bClipped, bClipped);
        EXPECT_TRUE(isNear(stepped.fBeta, c.fBeta, kTol, 1e-6));
        EXPECT_EQ(stepped.nWarnings, 0u);
        if (!c.referenceRun.empty()) {
            std::vector<float> referenceRun;
            for (const SmaPoint& p : stepped.referenceRecord)
                if (p.x == 4.0f)
                    referenceRun.push_back(p.y);
            EXPECT_TRUE(testsupport::allNear(referenceRun, c.referenceRun, kTol));
        }
        if (!bClipped)
            continue;
        std::vector<float> clippedRun;
        for (const SmaPoint& p : stepped.clipped)
            if (p.x == 4.0f)
                clippedRun.push_back(p.y);
        EXPECT_TRUE(testsupport::allNear(clippedRun, c.clippedRun, kTol));
        EXPECT_TRUE(testsupport::keepsStepsAsRamps(spikeCurve(stepped.clipped), spikeCurve(ramps.narrow.clipped), {4.0},
                                                   {kMarginNarrowRamp, kMarginRampTol}));
    }
}

// A spike with a point at 80 % of its top (m2.dat in m/s², its rows at 10 Hz as the point editor
// makes them) against the built-in reference × 0.33: clipped as its ramp is, with the factors of its
// ramp, no warning and a clipped record, also at the curve's last frequency. It was left unclipped
// with the warning: FS at 2 Hz 1.456785 for 2.530971 by HCLPF, and no clipped record at the last
// frequency, though the factors there were right.
TEST_F(SeismicMarginAssessment, SpikeWithAPointAtEightyPercentOfItGivesTheMarginOfItsRamp)
{
    constexpr float kGravity = 9.81f;
    struct LevelPointMarginCase {
        const char* szName;
        SmaPoints points;
        int nClipping;
        std::vector<float> fs;
        float fBeta;
    };
    // 0.33 g above 33 Hz over the demand's last value.
    const float fFlat = 0.33f * kGravity;
    const LevelPointMarginCase cases[] = {
        // Cut to 2.2 from 5.83 to 10.8 Hz, where the reference is 0.33 · 1.72 g.
        {"inner, HCLPF", {{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {10, 3}, {12, 1}}, sma::kClipHclpf,
         {0.33f * 1.72f * kGravity / 2.2f, fFlat, fFlat}, 0.0f},
        {"inner, Am", {{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {10, 3}, {12, 1}}, sma::kClipAm, {fFlat, fFlat, fFlat},
         0.37f},
        {"at the last frequency, HCLPF", {{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {10, 3}}, sma::kClipHclpf,
         {fFlat / 3, fFlat / 3, fFlat / 3}, 0.0f},
        {"at the last frequency, Am", {{1, 1}, {5, 2}, {10, 3.2f}, {10, 4}, {10, 3}}, sma::kClipAm,
         {fFlat / 3, fFlat / 3, fFlat / 3}, 0.37f},
    };
    for (const LevelPointMarginCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSeismicMarginParams params;
        params.dGravityInBaseUnit = kGravity;
        params.nClippingChoice = c.nClipping;

        const OneDemandMargin spike = assessOneDemand(c.points, std::nullopt, std::nullopt, params);
        const MarginRampLimit ramp = marginRampLimitOf(c.points, std::nullopt, std::nullopt, params);

        EXPECT_TRUE(testsupport::allNear(spike.fs, c.fs, kTol));
        EXPECT_TRUE(testsupport::allNear(spike.fs, ramp.fs, kMarginRampTol));
        EXPECT_TRUE(spike.bClipped);
        EXPECT_TRUE(ramp.bClipped);
        EXPECT_TRUE(isNear(spike.fBeta, c.fBeta, kTol, 1e-6));
        EXPECT_EQ(spike.nWarnings, 0u);
        ASSERT_FALSE(spike.clipped.empty());
        EXPECT_TRUE(testsupport::keepsStepsAsRamps(spikeCurve(spike.clipped), spikeCurve(ramp.narrow.clipped), {10.0},
                                                   {kMarginNarrowRamp, kMarginRampTol}));
    }
}

// Random demands and references with steps, some frequencies shared, assessed at the fixed
// frequencies or at those of a third stepped curve, unclipped or clipped: every FS of an unclipped
// demand is the model's, and that of a clipped one the factor of the curves with their steps
// opened into ramps (marginRampLimitOf). The clipped ones were held to the model on the clipped record,
// which holds a cut inside a step of the demand as one point of the step where its ramp is cut
// part way up: the margin it gave where the reference steps there too was the one that read too
// high.
TEST_F(SeismicMarginAssessment, SteppedCurvesGiveTheSmallestRatioOnEitherSideOfEveryStep)
{
    std::mt19937 gen(76);
    std::uniform_real_distribution<float> multiplier(0.3f, 2.0f);
    std::uniform_int_distribution<int> clipping(sma::kNoClipping, sma::kClipAm);
    for (int nTrial = 0; nTrial < 1500; ++nTrial) {
        SCOPED_TRACE(nTrial);
        const SmaPoints demandPoints = randomSteppedCurve(gen);
        const SmaPoints referencePoints = randomSteppedCurve(gen);
        const SmaPoints frequencyPoints = randomSteppedCurve(gen);
        RecordChain trialChain;
        const CurveRef demand = addMarginCurve(trialChain, demandPoints);
        const CurveRef reference = addMarginCurve(trialChain, referencePoints);
        const CurveRef frequencies = addMarginCurve(trialChain, frequencyPoints);
        CSeismicMarginParams params = userMultiplier(multiplier(gen));
        params.nReferenceChoice = 1;
        params.reference = reference;
        params.nFrequencyChoice = nTrial % 2;
        params.frequencies = frequencies;
        params.nClippingChoice = clipping(gen);
        params.bAddClipped = true;

        const CSMAResults results = assessSeismicMargin(trialChain.first(), {demand}, params);

        ASSERT_EQ(results.state, 2);
        const bool bClipped = !opstest::recordsOf(results.made).empty();
        std::vector<float> at;
        std::vector<float> fs;
        if (params.nFrequencyChoice == 0) {
            ASSERT_EQ(results.fixedRows.size(), 1u);
            at = {2, 12, 33};
            fs = {results.fixedRows[0].fFs2, results.fixedRows[0].fFs12, results.fixedRows[0].fFs33};
        } else {
            ASSERT_EQ(results.spectrumRows.size(), 1u);
            at = results.spectrumRows[0].frequencies;
            fs = results.spectrumRows[0].fs;
        }
        ASSERT_EQ(fs.size(), at.size());
        if (bClipped) {
            const MarginRampLimit ramps = marginRampLimitOf(
                demandPoints, referencePoints,
                params.nFrequencyChoice == 1 ? std::optional<SmaPoints>(frequencyPoints) : std::nullopt, params);
            ASSERT_TRUE(ramps.bClipped);
            ASSERT_TRUE(testsupport::allNear(fs, ramps.fs, kMarginRampTol));
            continue;
        }
        for (std::size_t k = 0; k < at.size(); ++k)
            ASSERT_TRUE(isNear(fs[k], marginFactorModel(demandPoints, referencePoints, params.fUserMultiplier, at[k]), 1e-5))
                << "at " << at[k] << " Hz";
    }
}

// A random curve on whole frequencies from 1 to 12 Hz with values from 0.5 to 3, some of its points
// runs of 2, 3 or 5 points, and a run at fShared whose highest point is fTop (0: no such run).
SmaPoints randomMarginCurveWithRuns(std::mt19937& gen, float fShared, float fTop)
{
    std::uniform_int_distribution<int> gridPoint(1, 12);
    std::uniform_real_distribution<float> value(0.5f, 3.0f);
    std::bernoulli_distribution run(0.3);
    const std::size_t runLengths[] = {2, 3, 5};
    std::vector<int> grid(static_cast<std::size_t>(2 + gen() % 5));
    for (int& k : grid)
        k = gridPoint(gen);
    if (fTop > 0.0f)
        grid.push_back(static_cast<int>(fShared));
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    SmaPoints points;
    for (const int k : grid) {
        const auto f = static_cast<float>(k);
        const bool bShared = fTop > 0.0f && f == fShared;
        const std::size_t nLength = bShared || run(gen) ? runLengths[gen() % 3] : 1;
        const std::size_t nTop = gen() % nLength;
        for (std::size_t i = 0; i < nLength; ++i)
            points.push_back({f, bShared && i == nTop ? fTop : value(gen)});
    }
    return points;
}

// Random demands and references that both hold a run at one frequency, the demand's peak in it,
// among other runs: unclipped, HCLPF and Am give the factors of the curves with their runs opened
// into ramps, at the fixed frequencies and at the demand's own. Of these, one clipped demand in
// seven had a factor more than 2 % off, nearly all too high (by up to 55 %): the cut of its peak
// was collapsed into one point of the run and paired by its share of the run with the reference.
TEST_F(SeismicMarginAssessment, RunsSharedByDemandAndReferenceGiveTheMarginOfTheirRamps)
{
    std::mt19937 gen(8282);
    std::uniform_real_distribution<float> multiplier(0.3f, 2.0f);
    std::uniform_real_distribution<float> top(3.5f, 6.0f);
    std::uniform_int_distribution<int> sharedAt(2, 11);
    for (int nTrial = 0; nTrial < 600; ++nTrial) {
        SCOPED_TRACE(nTrial);
        const auto fShared = static_cast<float>(sharedAt(gen));
        const SmaPoints demand = randomMarginCurveWithRuns(gen, fShared, top(gen));
        const SmaPoints reference = randomMarginCurveWithRuns(gen, fShared, top(gen) * 0.5f);
        CSeismicMarginParams params = userMultiplier(multiplier(gen));
        params.nClippingChoice = nTrial % 3;
        const std::optional<SmaPoints> frequencies = nTrial % 2 == 1 ? std::optional<SmaPoints>(demand) : std::nullopt;

        const OneDemandMargin stepped = assessOneDemand(demand, reference, frequencies, params);
        const MarginRampLimit ramps = marginRampLimitOf(demand, reference, frequencies, params);

        ASSERT_EQ(stepped.bClipped, ramps.bClipped);
        ASSERT_TRUE(testsupport::allNear(stepped.fs, ramps.fs, kMarginRampTol));
    }
}

// Curves without steps keep the factors they were always given, to the last digit of the float:
// each curve takes its points at the other's frequencies in ascending order, each point between
// the neighbours it has by then, the points inserted below it included. Taken between the
// curve's own points instead, the demand (1, 2.5) (100, 1.5) against (1, 7) (13, 3) (100, 2)
// read 1.261146 at 2 Hz where it read 1.261147.
TEST_F(SeismicMarginAssessment, CurvesWithoutStepsKeepTheirFactorsToTheLastDigit)
{
    struct UnsteppedCase {
        const char* szName;
        std::vector<float> demandX;
        std::vector<float> demandY;
        std::vector<float> referenceY; // at 1, fReferenceMiddle and 100 Hz
        float fReferenceMiddle;
        std::vector<float> at; // empty: the fixed frequencies
        std::vector<float> fs;
    };
    const UnsteppedCase cases[] = {
        {"fixed frequencies, reference bending at 26 Hz", {1, 100}, {4, 1.5f}, {9, 3, 8}, 26, {},
         {0.890554786f, 0.890554786f, 1.08805168f}},
        {"fixed frequencies, reference bending at 13 Hz", {1, 100}, {2.5f, 1.5f}, {7, 3, 2}, 13, {},
         {1.26114655f, 1.26114655f, 1.27258182f}},
        {"frequencies of a curve", {1, 50}, {4, 1}, {6, 1, 7}, 13, {7, 24}, {0.306250006f, 0.678522944f}},
    };
    for (const UnsteppedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain caseChain;
        const CurveRef demand = opstest::addSpectrumCurve(caseChain, QStringLiteral("Demand"), c.demandX, c.demandY);
        const CurveRef reference =
            opstest::addSpectrumCurve(caseChain, QStringLiteral("Reference"), {1, c.fReferenceMiddle, 100}, c.referenceY);
        const CurveRef frequencies = opstest::addSpectrumCurve(caseChain, QStringLiteral("Frequencies"), c.at,
                                                               std::vector<float>(c.at.size(), 1.0f));
        CSeismicMarginParams params = userMultiplier(1.0f);
        params.nReferenceChoice = 1;
        params.reference = reference;
        params.nFrequencyChoice = c.at.empty() ? 0 : 1;
        params.frequencies = frequencies;

        const CSMAResults results = assessSeismicMargin(caseChain.first(), {demand}, params);

        ASSERT_EQ(results.state, 2);
        std::vector<float> fs;
        if (c.at.empty()) {
            ASSERT_EQ(results.fixedRows.size(), 1u);
            fs = {results.fixedRows[0].fFs2, results.fixedRows[0].fFs12, results.fixedRows[0].fFs33};
        } else {
            ASSERT_EQ(results.spectrumRows.size(), 1u);
            fs = results.spectrumRows[0].fs;
        }
        ASSERT_EQ(fs.size(), c.fs.size());
        for (std::size_t k = 0; k < fs.size(); ++k)
            EXPECT_TRUE(isNear(fs[k], c.fs[k], 0.0, 0.0)) << "factor " << k;
    }
}

// A manual range around the second of two equal maxima measures that one (80 % of it crossed
// at 8.6 and 9.4 Hz, r = 0.8 / 9), which is divided by its own frequency and cut; the first,
// outside the range, stays as it is and sets FS at 2 Hz, 1 / 2. It was cut instead: to 1.4 by
// HCLPF (FS 0.714286) and to 1.288 by Am (0.776398), the ranged maximum left at 2.
TEST_F(SeismicMarginAssessment, ManualRangeAroundTheSecondOfTwoEqualMaximaClipsThatOne)
{
    struct RangedMaximumCase {
        const char* szName;
        int nClipping;
        std::vector<SmaPoint> clipped;
        float fBeta;
    };
    const RangedMaximumCase cases[] = {
        {"HCLPF", sma::kClipHclpf,
         {{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {8.1f, 1.1f}, {9.9f, 1.1f}, {10, 1}, {33, 0.5f}}, 0.0f},
        {"Am", sma::kClipAm, {{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {10, 1}, {33, 0.5f}}, 0.37f - 0.5f * (0.8f / 9.0f)},
    };
    std::vector<float> x;
    std::vector<float> y;
    for (const SmaPoint& p : kTwoEqualMaximaApart) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    const CurveRef demand = add(QStringLiteral("Two maxima"), x, y);
    const CurveRef reference = add(QStringLiteral("Rising"), {1, 3, 6, 100}, {1, 1, 5, 5});
    for (const RangedMaximumCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSeismicMarginParams params = userMultiplier(1.0f);
        params.nReferenceChoice = 1;
        params.reference = reference;
        params.nClippingChoice = c.nClipping;
        params.bManualRange = true;
        params.dManualMin = 7.0;
        params.dManualMax = 11.0;
        params.bAddClipped = true;

        const CSMAResults results = assessSeismicMargin(chain.first(), {demand}, params);

        ASSERT_EQ(results.fixedRows.size(), 1u);
        const SMAFixedRow& row = results.fixedRows[0];
        EXPECT_TRUE(row.bClipped);
        // At 12 Hz the demand is 1 - 0.5 · 2 / 23 against 5; above 33 Hz 0.5 against 5.
        EXPECT_TRUE(testsupport::allNear(std::vector<float>{row.fFs2, row.fFs12, row.fFs33},
                                         std::vector<float>{0.5f, 5.0f / (1.0f - 1.0f / 23.0f), 10.0f}, kTol));
        EXPECT_TRUE(isNear(row.fBeta, c.fBeta, kTol, 1e-6));
        const std::vector<const CRecord*> made = opstest::recordsOf(results.made);
        ASSERT_EQ(made.size(), 1u);
        expectPoints(curvePoints(made[0], {made[0]->nId, 0}), c.clipped);
    }
}

} // namespace
