#include "ops/upper_envelope.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::isNear;

// The points pass through single precision: a few float steps apart.
void expectCurve(const CurveSamples& actual, const CurveSamples& expected)
{
    ASSERT_EQ(actual.x.size(), expected.x.size());
    ASSERT_EQ(actual.y.size(), expected.y.size());
    for (std::size_t i = 0; i < actual.x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isNear(actual.x[i], expected.x[i], 1e-5));
        EXPECT_TRUE(isNear(actual.y[i], expected.y[i], 1e-5));
    }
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
         {{0, 1, 2, 3, 4}, {4, 3, 2, 3, 0}}},
        {"disjoint ranges: the union", {{1, 2}, {5, 6}}, {{3, 4}, {1, 2}}, {{1, 2, 3, 4}, {5, 6, 1, 2}}},
        {"curve 2 inside curve 1 and below it", {{0, 10}, {5, 5}}, {{2, 4}, {1, 3}}, {{0, 2, 4, 10}, {5, 5, 5, 5}}},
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
        expectCurve(upperEnvelope(c.curve1, c.curve2), c.expected);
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
        {"step up through a level", {{1, 2, 2, 3}, {1, 1, 4, 4}}, level, {{0, 1, 2, 2, 3, 4}, {2, 2, 2, 4, 4, 2}}},
        {"step down through a level", {{1, 2, 2, 3}, {4, 4, 1, 1}}, level, {{0, 1, 2, 2, 3, 4}, {2, 4, 4, 2, 2, 2}}},
        {"steps of both at one abscissa",
         {{1, 2, 2, 3}, {1, 1, 4, 4}},
         {{1, 2, 2, 3}, {2, 2, 3, 3}},
         {{1, 2, 2, 3}, {2, 2, 4, 4}}},
        {"the envelope's own step against a later curve",
         {{1, 2, 2, 3}, {1, 2, 5, 3}},
         {{2.5f, 4}, {1, 1}},
         {{1, 2, 2, 2.5f, 3, 4}, {1, 2, 5, 4, 3, 1}}},
        {"a stepped curve with itself", {{1, 2, 2, 3}, {1, 1, 4, 4}}, {{1, 2, 2, 3}, {1, 1, 4, 4}},
         {{1, 2, 2, 3}, {1, 1, 4, 4}}},
        // Where the other curve ends, its last ordinate is its value after the step too: the
        // envelope neither drops below it at its end nor goes down and back up there.
        {"a step down at the other curve's last abscissa", {{1, 3, 3}, {0.2f, 0.2f, 0.1f}}, {{2, 3}, {0.5f, 0.5f}},
         {{1, 2, 3}, {0.2f, 0.5f, 0.5f}}},
        {"the same with the curves the other way round", {{2, 3}, {0.5f, 0.5f}}, {{1, 3, 3}, {0.2f, 0.2f, 0.1f}},
         {{1, 2, 3}, {0.2f, 0.5f, 0.5f}}},
        {"a step down and up again at the other curve's last abscissa", {{1, 3, 3, 3}, {0.2f, 0.3f, 0.3f, 0.5f}},
         {{2, 3}, {0.5f, 0.5f}}, {{1, 2, 3}, {0.2f, 0.5f, 0.5f}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCurve(upperEnvelope(c.curve1, c.curve2), c.expected);
    }
}

// The envelope's ordinate at an abscissa inside it, by linear interpolation.
double envelopeAt(const CurveSamples& envelope, double dX)
{
    std::size_t i = 1;
    while (i + 1 < envelope.x.size() && envelope.x[i] < dX)
        ++i;
    const double dX0 = envelope.x[i - 1];
    const double dX1 = envelope.x[i];
    return envelope.y[i - 1] + (envelope.y[i] - envelope.y[i - 1]) * (dX - dX0) / (dX1 - dX0);
}

TEST(UpperEnvelopeTest, LiesOnOrAboveEveryMergedCurveBetweenItsPoints)
{
    // Shifted zigzags cross inside nearly every segment, so the envelope holds far more points
    // than any one of them.
    constexpr int kPoints = 200;
    std::vector<CurveSamples> curves;
    CurveSamples envelope;
    for (int nCopy = 0; nCopy < 4; ++nCopy) {
        CurveSamples& zigzag = curves.emplace_back();
        for (int i = 0; i < kPoints; ++i) {
            zigzag.x.push_back(static_cast<float>(i) + 0.3f * static_cast<float>(nCopy));
            zigzag.y.push_back(static_cast<float>((i + nCopy) % 2) + 0.1f * static_cast<float>(nCopy));
        }
        envelope = upperEnvelope(envelope, zigzag);
    }

    ASSERT_EQ(envelope.x.size(), envelope.y.size());
    EXPECT_GT(envelope.x.size(), 2u * kPoints);
    for (std::size_t i = 1; i < envelope.x.size(); ++i)
        ASSERT_LT(envelope.x[i - 1], envelope.x[i]);
    for (const CurveSamples& curve : curves)
        for (std::size_t i = 1; i < curve.x.size(); ++i)
            for (double dT : {0.0, 0.25, 0.5, 0.75}) {
                const double dX = curve.x[i - 1] + dT * (curve.x[i] - curve.x[i - 1]);
                const double dY = curve.y[i - 1] + dT * (curve.y[i] - curve.y[i - 1]);
                EXPECT_GE(envelopeAt(envelope, dX), dY - 1e-5) << "x " << dX;
            }
}

} // namespace
