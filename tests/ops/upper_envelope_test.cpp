#include "ops/upper_envelope.h"

#include "envelope_checks.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using testsupport::isNear;

void listPoints(::testing::AssertionResult& result, const char* szWhat, const CurveSamples& curve)
{
    result << "; " << szWhat << ":";
    for (std::size_t i = 0; i < std::min(curve.x.size(), curve.y.size()); ++i)
        result << " (" << curve.x[i] << ", " << curve.y[i] << ")";
}

// The points pass through single precision: a few float steps apart.
::testing::AssertionResult sameCurve(const CurveSamples& actual, const CurveSamples& expected)
{
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (actual.x.size() != expected.x.size() || actual.y.size() != expected.y.size())
        result = ::testing::AssertionFailure() << actual.x.size() << " points, expected " << expected.x.size();
    for (std::size_t i = 0; result && i < actual.x.size(); ++i)
        if (!isNear(actual.x[i], expected.x[i], 1e-5) || !isNear(actual.y[i], expected.y[i], 1e-5))
            result = ::testing::AssertionFailure() << "point " << i << " differs";
    if (!result) {
        listPoints(result, "the envelope", actual);
        listPoints(result, "expected", expected);
    }
    return result;
}

TEST(UpperEnvelopeTest, MergesTwoCurvesIntoTheirUpperEnvelope)
{
    struct Case {
        const char* name;
        CurveSamples curve1;
        CurveSamples curve2;
        CurveSamples expected;
    };
    const Case cases[] = {
        {"crossing lines: the crossing point is inserted", {{0, 2}, {0, 2}}, {{0, 2}, {2, 0}}, {{0, 1, 2}, {2, 1, 2}}},
        {"crossing inside shifted segments",
         {{1, 3}, {1, 3}},
         {{0, 2, 4}, {4, 2, 0}},
         {{0, 1, 2, 3, 3, 4}, {4, 3, 2, 3, 1, 0}}},
        {"disjoint ranges: the union", {{1, 2}, {5, 6}}, {{3, 4}, {1, 2}}, {{1, 2, 3, 4}, {5, 6, 1, 2}}},
        {"curve 2 inside curve 1 and below it", {{0, 10}, {5, 5}}, {{2, 4}, {1, 3}}, {{0, 2, 4, 10}, {5, 5, 5, 5}}},
        {"curve 2 starting above curve 1 on one of its points: a step up",
         {{1, 2, 3}, {1, 1, 1}},
         {{2, 4}, {3, 3}},
         {{1, 2, 2, 3, 4}, {1, 1, 3, 3, 3}}},
        {"curve 2 ending above curve 1 on one of its points: a step down",
         {{1, 2, 3}, {1, 1, 1}},
         {{1, 2}, {3, 3}},
         {{1, 2, 2, 3}, {3, 3, 1, 1}}},
        {"common abscissae: the larger ordinate, crossings between",
         {{1, 2, 3}, {1, 4, 1}},
         {{1, 2, 3}, {2, 3, 2}},
         {{1, 1.5f, 2, 2.5f, 3}, {2, 2.5f, 4, 2.5f, 2}}},
        {"abscissae within 1e-5 collapse",
         {{1, 2}, {1, 1}},
         {{1.000004f, 2.5f}, {3, 1}},
         {{1, 2, 2.5f}, {3, 5.0f / 3.0f, 1}}},
        {"a curve with itself", {{1, 2, 4}, {3, 1, 2}}, {{1, 2, 4}, {3, 1, 2}}, {{1, 2, 4}, {3, 1, 2}}},
        {"empty curve 1 gives curve 2", {}, {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}},
        {"empty curve 2 gives curve 1", {{1, 2}, {3, 4}}, {}, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameCurve(upperEnvelope(c.curve1, c.curve2), c.expected));
    }
}

// Two neighbours of a curve at one abscissa (a vertical step, as peak broadening merges its
// widened pieces) stay a step of the envelope: the larger ordinate just before it, then the
// larger just after it, rather than one point that lifts the segment leading up to it.
TEST(UpperEnvelopeTest, VerticalStepOfACurveStaysAStep)
{
    struct StepCase {
        const char* name;
        CurveSamples curve1;
        CurveSamples curve2;
        CurveSamples expected;
    };
    const CurveSamples level{{0, 4}, {2, 2}};
    const StepCase cases[] = {
        {"step up through a level", {{1, 2, 2, 3}, {1, 1, 4, 4}}, level,
         {{0, 1, 2, 2, 3, 3, 4}, {2, 2, 2, 4, 4, 2, 2}}},
        {"step down through a level", {{1, 2, 2, 3}, {4, 4, 1, 1}}, level,
         {{0, 1, 1, 2, 2, 3, 4}, {2, 2, 4, 4, 2, 2, 2}}},
        {"steps of both at one abscissa",
         {{1, 2, 2, 3}, {1, 1, 4, 4}},
         {{1, 2, 2, 3}, {2, 2, 3, 3}},
         {{1, 2, 2, 3}, {2, 2, 4, 4}}},
        {"the envelope's own step against a later curve",
         {{1, 2, 2, 3}, {1, 2, 5, 3}},
         {{2.5f, 4}, {1, 1}},
         {{1, 2, 2, 2.5f, 3, 3, 4}, {1, 2, 5, 4, 3, 1, 1}}},
        {"a stepped curve with itself", {{1, 2, 2, 3}, {1, 1, 4, 4}}, {{1, 2, 2, 3}, {1, 1, 4, 4}},
         {{1, 2, 2, 3}, {1, 1, 4, 4}}},
        // Where the other curve ends, its last ordinate is its value after the step too: the
        // envelope neither drops below it at its end nor goes down and back up there.
        {"a step down at the other curve's last abscissa", {{1, 3, 3}, {0.2f, 0.2f, 0.1f}}, {{2, 3}, {0.5f, 0.5f}},
         {{1, 2, 2, 3}, {0.2f, 0.2f, 0.5f, 0.5f}}},
        {"the same with the curves the other way round", {{2, 3}, {0.5f, 0.5f}}, {{1, 3, 3}, {0.2f, 0.2f, 0.1f}},
         {{1, 2, 2, 3}, {0.2f, 0.2f, 0.5f, 0.5f}}},
        {"a step down and up again at the other curve's last abscissa", {{1, 3, 3, 3}, {0.2f, 0.3f, 0.3f, 0.5f}},
         {{2, 3}, {0.5f, 0.5f}}, {{1, 2, 2, 3}, {0.2f, 0.25f, 0.5f, 0.5f}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameCurve(upperEnvelope(c.curve1, c.curve2), c.expected));
    }
}

// Outside the contract, but reached from finite data (a widening beyond the float range): the
// merge ends, whichever curve holds the abscissa that is no finite number.
TEST(UpperEnvelopeTest, AbscissaeThatAreNotFiniteEndTheMerge)
{
    const float fNan = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const CurveSamples first{{1, 2}, {1, 1}};
    for (const CurveSamples& odd : {CurveSamples{{3, fNan, 5}, {2, 2, 2}}, CurveSamples{{3, 5, fInf}, {2, 2, 2}},
                                    CurveSamples{{fNan, 5}, {2, 2}}}) {
        EXPECT_LE(upperEnvelope(first, odd).x.size(), 2 * (first.x.size() + odd.x.size()));
        EXPECT_LE(upperEnvelope(odd, first).x.size(), 2 * (first.x.size() + odd.x.size()));
    }
}

TEST(UpperEnvelopeTest, IsTheLargestOfManyCrossingCurvesEverywhere)
{
    // Shifted zigzags cross inside nearly every segment, so the envelope holds far more points
    // than any one of them; each starts and ends inside the range of the others.
    constexpr int kPoints = 200;
    std::vector<testsupport::SteppedCurve> curves;
    CurveSamples envelope;
    for (int nCopy = 0; nCopy < 4; ++nCopy) {
        CurveSamples zigzag;
        for (int i = 0; i < kPoints; ++i) {
            zigzag.x.push_back(static_cast<float>(i) + 0.3f * static_cast<float>(nCopy));
            zigzag.y.push_back(static_cast<float>((i + nCopy) % 2) + 0.1f * static_cast<float>(nCopy));
        }
        envelope = upperEnvelope(envelope, zigzag);
        curves.emplace_back(zigzag.x, zigzag.y);
    }

    ASSERT_EQ(envelope.x.size(), envelope.y.size());
    EXPECT_GT(envelope.x.size(), 2u * kPoints);
    EXPECT_TRUE(opstest::isUpperEnvelopeOf({envelope.x, envelope.y}, curves));
}

// One shape of spectrum: 30 points spaced evenly on a logarithmic scale from 0.5 to 50 Hz, and
// spikes of 8 at 2, 10 and 20 Hz, each rising and falling within 4e-3 Hz.
CurveSamples envelopeSpectrumShape()
{
    const auto base = [](double dF) { return dF < 5.0 ? 0.5 + dF / 5.0 : 1.5 * std::sqrt(5.0 / dF); };
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 30; ++k) {
        const double dF = 0.5 * std::pow(100.0, k / 29.0);
        points.emplace_back(dF, base(dF));
    }
    for (const double dSpike : {2.0, 10.0, 20.0})
        points.insert(points.end(),
                      {{dSpike, base(dSpike)}, {dSpike + 4e-3, base(dSpike) + 8}, {dSpike + 8e-3, base(dSpike)}});
    std::sort(points.begin(), points.end());
    CurveSamples shape;
    for (const auto& [dF, dY] : points) {
        shape.x.push_back(static_cast<float>(dF));
        shape.y.push_back(static_cast<float>(dY));
    }
    return shape;
}

// The envelope of many curves of one shape, scaled and moved by up to 3e-5 Hz, so that their
// points meet a hair apart everywhere: at probes away from every point it is the largest of them,
// in either order of picking, and its points do not grow with the curves below it. It has a
// point at each frequency of the curves, which lie within the 6e-5 Hz the moves span around a
// point of the shape, each starting 1e-5 Hz or more after the last (at most 7 there, however
// many curves meet), and besides at most a step or a crossing at each point of a curve that
// appears in it (is the largest at a probe).
TEST(UpperEnvelopeTest, ManyCurvesOfOneShapeGiveTheLargestOfThemAndNoMorePointsThanItsOwn)
{
    struct EnvelopeShapeSetCase {
        std::uint32_t uSeed;
        int nCurves;
        // The shape itself with copies below it, each point scaled on its own by 0.5 to 0.99, so
        // that the copies cross each other everywhere below it: the envelope is the shape.
        bool bNoisyCopiesBelow;
    };
    const EnvelopeShapeSetCase cases[] = {
        {20261217u, 50, false}, {17u, 200, false}, {99u, 1000, false},
        {5u, 2, true},          {5u, 6, true},     {5u, 51, true},    {5u, 1001, true},
    };
    const CurveSamples shape = envelopeSpectrumShape();
    std::vector<double> probes;
    for (std::size_t i = 1; i < shape.x.size(); ++i)
        for (int nEighth = 1; nEighth < 8; ++nEighth)
            probes.push_back(shape.x[i - 1] + (shape.x[i] - shape.x[i - 1]) * nEighth / 8.0);
    for (const EnvelopeShapeSetCase& c : cases) {
        SCOPED_TRACE(c.nCurves);
        SCOPED_TRACE(c.bNoisyCopiesBelow ? "noisy copies below the shape" : "scaled and moved");
        std::mt19937 random(c.uSeed);
        std::uniform_real_distribution<double> scale(0.3, 1.0);
        std::uniform_real_distribution<double> shift(-3e-5, 3e-5);
        std::uniform_real_distribution<double> below(0.5, 0.99);
        std::vector<CurveSamples> curves(static_cast<std::size_t>(c.nCurves));
        std::vector<testsupport::SteppedCurve> stepped;
        for (CurveSamples& curve : curves) {
            const bool bShapeItself = c.bNoisyCopiesBelow && &curve == &curves.front();
            const double dScale = c.bNoisyCopiesBelow ? 1.0 : scale(random);
            const double dShift = c.bNoisyCopiesBelow ? 0.0 : shift(random);
            for (std::size_t i = 0; i < shape.x.size(); ++i) {
                const double dPointScale = c.bNoisyCopiesBelow && !bShapeItself ? below(random) : 1.0;
                curve.x.push_back(static_cast<float>(shape.x[i] + dShift));
                curve.y.push_back(static_cast<float>(shape.y[i] * dScale * dPointScale));
            }
            stepped.emplace_back(curve.x, curve.y);
        }
        std::vector<const CurveSamples*> picked;
        for (const CurveSamples& curve : curves)
            picked.push_back(&curve);

        const CurveSamples envelope = upperEnvelopeOfCurves(picked);
        std::reverse(picked.begin(), picked.end());
        const CurveSamples reversed = upperEnvelopeOfCurves(picked);

        EXPECT_TRUE(opstest::isLargestAtProbes({envelope.x, envelope.y}, stepped, probes));
        EXPECT_TRUE(sameCurve(reversed, envelope)) << "picked the other way round";
        std::set<std::size_t> appearing;
        for (const double dProbe : probes) {
            std::size_t nLargest = 0;
            for (std::size_t k = 1; k < stepped.size(); ++k)
                if (opstest::valueBetweenPoints(stepped[k], dProbe) > opstest::valueBetweenPoints(stepped[nLargest], dProbe))
                    nLargest = k;
            appearing.insert(nLargest);
        }
        EXPECT_LE(envelope.x.size(), (7 + 2 * appearing.size()) * shape.x.size())
            << appearing.size() << " curves appear";
        if (c.bNoisyCopiesBelow) {
            EXPECT_TRUE(sameCurve(envelope, curves.front()));
        }
    }
}

// Curves below another that cross each other under it add no points to the envelope and move
// none of its own, whichever order they are picked in.
TEST(UpperEnvelopeTest, CrossingsOfCurvesBelowAnotherAddNoPointsToIt)
{
    struct CrossingsBelowCase {
        const char* szName;
        std::vector<CurveSamples> curves;
        CurveSamples expected;
    };
    const CrossingsBelowCase cases[] = {
        {"two pairs crossing under a line, one of them ending under it",
         {{{1, 30}, {8, 6}}, {{1, 30}, {5, 3}}, {{1, 7}, {7, 1}}, {{1, 30}, {4, 1}}, {{1, 30}, {6, 2}}},
         {{1, 7, 30}, {8, 8.0f - 2.0f * 6.0f / 29.0f, 6}}},
        // The upper pair crosses at 1.0001 Hz, the lower one 8e-6 Hz before: the envelope keeps
        // the upper crossing where it is, rather than step there from one line to the other.
        {"a pair crossing a hair before the crossing of a pair above it",
         {{{0.9999f, 1.000284f}, {0, 1}},
          {{0.9999f, 1.000284f}, {1, 0}},
          {{1.0f, 1.0002f}, {0, 10}},
          {{1.0f, 1.0002f}, {10, 0}}},
         // Between the upper pair's ends, the lower curves are read along their lines.
         {{0.9999f, 1.0f, 1.0f, 1.0001f, 1.0002f, 1.0002f, 1.000284f}, {1, 0.7396027f, 10, 5, 10, 0.7813665f, 1}}},
    };
    for (const CrossingsBelowCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::vector<const CurveSamples*> picked;
        for (const CurveSamples& curve : c.curves)
            picked.push_back(&curve);
        std::sort(picked.begin(), picked.end());
        do {
            const CurveSamples envelope = upperEnvelopeOfCurves(picked);

            EXPECT_TRUE(sameCurve(envelope, c.expected));
        } while (std::next_permutation(picked.begin(), picked.end()));
    }
}

} // namespace
