/*
 * Tests how synthesis targets are gathered from a chain of records, which spectra qualify and what
 * each carries, the colors used to plot targets and results, and the refinement of each target
 * onto a frequency grid. The refinement is checked as a geometric grid set by damping and density,
 * linear interpolation on it with log-log extrapolation below the first point, steps where two
 * points share a frequency, refusals with a warning, and the grid size cap. Chain owns the records
 * a test builds and deletes them; curveOf builds a named target curve.
 */
#include "generation/synthesis_targets.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/ops_test_support.h"
#include "support/number_compare.h"
#include "support/step_ramps.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using testsupport::isNear;
using testsupport::makeRecord;

namespace {

// Owns a chain of records for a test.
struct Chain {
    ~Chain()
    {
        // Reads the next record before deleting the current one, walking the whole chain from
        // pFirst.
        while (pFirst != nullptr) {
            CRecord* pNext = pFirst->pNext;
            delete pFirst;
            pFirst = pNext;
        }
    }
    CRecord* add(CRecord* pRecord)
    {
        // Appends to the end of the chain and returns the record, so the caller can edit its
        // flags.
        testsupport::appendRecord(pFirst, pRecord);
        return pRecord;
    }
    CRecord* pFirst = nullptr;
};

SynthesisCurve curveOf(std::vector<float> vecX, std::vector<float> vecY, float fDamping)
{
    SynthesisCurve curve;
    curve.vecX = std::move(vecX);
    curve.vecY = std::move(vecY);
    curve.fDamping = fDamping;
    curve.strName = QStringLiteral("T");
    return curve;
}

} // namespace

TEST(SynthesisTargets, TakesVisibleActiveAccelerationSpectrumCurvesWithTheirSources)
{
    Chain chain;
    // makeRecord takes one {x, y} pair per curve; index 0 of the flag arrays is the first curve.
    CRecord* pHidden = chain.add(makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}}));
    pHidden->pVisible[0] = 0;
    CRecord* pInactive = chain.add(makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}}));
    pInactive->pActive[0] = 0;
    // The synthesis fits accelerations: velocity and displacement spectra are no targets.
    for (const int nQuantity : {1, 2}) {
        CRecord* pNotAcceleration = chain.add(makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}}));
        pNotAcceleration->pQuantity[0] = nQuantity;
    }
    chain.add(makeRecord(CRecord::kAccelerograms, {{{0, 0.01f}, {1, 2}}}));
    // Only this record qualifies: the others are hidden, inactive, not acceleration, or an
    // accelerogram.
    CRecord* pTwo = chain.add(makeRecord(CRecord::kSpectra, {{{1, 2, 3}, {5, 6, 7}}, {{2, 4}, {8, 9}}}));
    // Damping and line color are per curve; the second target takes 2 % and the second color.
    pTwo->pDamping = {5.0f, 2.0f};
    pTwo->pLineColor = {makeRgb(10, 20, 30), makeRgb(40, 50, 60)};

    const SynthesisTargets targets = collectSynthesisTargets(chain.pFirst);

    ASSERT_EQ(targets.count(), 2);
    ASSERT_EQ(targets.sources.size(), 2u);
    // Each source names its record's id and the curve's index in it.
    EXPECT_EQ(targets.sources[0].curve, (CurveRef{pTwo->nId, 0}));
    EXPECT_EQ(targets.sources[1].curve, (CurveRef{pTwo->nId, 1}));
    EXPECT_EQ(targets.sources[1].strCurveName, pTwo->curveName(1));
    EXPECT_EQ(targets.curves[0].vecY, (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(targets.curves[1].vecX, (std::vector<float>{2, 4}));
    EXPECT_EQ(targets.curves[1].fDamping, 2.0f);
    EXPECT_EQ(targets.colors, (std::vector<COLORREF>{makeRgb(10, 20, 30), makeRgb(40, 50, 60)}));
}

TEST(SynthesisTargets, ScaledColorLimitsAndTruncatesEachChannel)
{
    struct Case {
        const char* szName;
        COLORREF clr;
        float fFactor;
        COLORREF expected;
    };
    const Case cases[] = {
        {"full channel stays 255 up", makeRgb(255, 100, 0), 1.1f, makeRgb(255, 110, 0)},
        {"channel of 1 becomes 0 down", makeRgb(1, 100, 255), 0.9f, makeRgb(0, 90, 229)},
        {"high byte cleared", 0xFF000000u | makeRgb(10, 10, 10), 1.0f, makeRgb(10, 10, 10)},
    };
    // Each channel is multiplied, held at 255 and truncated: 255 × 1.1 stays 255, 100 × 1.1 = 110,
    // 1 × 0.9 = 0.9 → 0, 255 × 0.9 = 229.5 → 229; the top byte is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(scaledColor(c.clr, c.fFactor), c.expected);
    }
}

TEST(SynthesisTargets, PlotColorsAreTargetsDarkerThenLighter)
{
    // Every target's color at 0.9 comes first, then every one at 1.1: 100 gives 90 and 110, 200
    // gives 180 and 220.
    const std::vector<COLORREF> vecPlot = synthesisPlotColors({makeRgb(100, 0, 0), makeRgb(0, 200, 0)});
    EXPECT_EQ(vecPlot, (std::vector<COLORREF>{makeRgb(90, 0, 0), makeRgb(0, 180, 0), makeRgb(110, 0, 0),
                                              makeRgb(0, 220, 0)}));
}

TEST(SynthesisTargets, OptimalGridOfTenPercentDampingBetweenOneAndTwoHertz)
{
    const float f[] = {1.0f, 2.0f};
    std::set<float> grid;

    // Fills grid for the given damping, frequencies, count and density, and returns
    // GridRefusal::None when the grid is made.
    ASSERT_EQ(refinedFrequencyGrid(grid, 10.0f, f, 2, SynthesisGridDensity::Optimal), GridRefusal::None);

    // At 10 % damping Optimal steps by a ratio of 1.1: 1.1⁰ to 1.1⁶ = 1.771561, then the upper end
    // 2; 1.1⁷ ≈ 1.949 is not in the grid.
    const std::vector<double> expected = {1, 1.1, 1.21, 1.331, 1.4641, 1.61051, 1.771561, 2};
    const std::vector<double> actual(grid.begin(), grid.end());
    EXPECT_TRUE(testsupport::allNear(actual, expected, 1e-6));
}

TEST(SynthesisTargets, InterpolationIsLinearAndReproducesEveryPoint)
{
    const float f[] = {1.0f, 2.0f, 4.0f};
    const float v[] = {10.0f, 20.0f, 0.0f};
    const std::set<float> grid = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};

    // Linear between points: 1.5 → 15, 3 → halfway from 20 to 0 = 10; 5 Hz, past the last point,
    // gives 0, the last value.
    const auto vecPairs = interpolateOnGrid(grid, f, v, 3);

    ASSERT_EQ(vecPairs.size(), 6u);
    const double expected[] = {10, 15, 20, 10, 0, 0};
    for (std::size_t i = 0; i < vecPairs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isNear(vecPairs[i].second, expected[i], 1e-6));
    }
}

TEST(SynthesisTargets, RepeatedFrequencyKeepsEveryPointOfTheCurve)
{
    struct RepeatedFrequencyCase {
        const char* szName;
        std::vector<float> vecX;
        std::vector<float> vecY;
    };
    const RepeatedFrequencyCase cases[] = {
        {"step inside the curve", {1, 2, 2, 4, 8}, {1, 2, 2.5f, 3, 4}},
        {"step at the first frequency", {1, 1, 2, 4, 8}, {1, 1.5f, 2, 3, 4}},
        {"step at the last frequency", {1, 2, 4, 8, 8}, {1, 2, 3, 4, 5}},
        {"three equal frequencies", {1, 2, 2, 2, 8}, {1, 2, 2.5f, 1.5f, 4}},
    };
    for (const RepeatedFrequencyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case holds a step: two points at one frequency with different values.
        SynthesisCurveSet curves = {curveOf(c.vecX, c.vecY, 5.0f)};

        ASSERT_TRUE(preinterpolateTargets(curves, SynthesisGridDensity::Optimal).isEmpty());

        const SynthesisCurve& refined = curves[0];
        ASSERT_EQ(refined.vecX.size(), refined.vecY.size());
        ASSERT_FALSE(refined.vecX.empty());
        // The refined curve must end on the curve's own last frequency and stay sorted.
        EXPECT_EQ(refined.vecX.back(), c.vecX.back());
        EXPECT_TRUE(std::is_sorted(refined.vecX.begin(), refined.vecX.end()));
        // Every point of the curve, in its order, is a point of the refined curve.
        std::size_t k = 0;
        for (std::size_t j = 0; j < c.vecX.size(); ++j) {
            // k only moves forward, so the points must appear in their original order; a lost
            // point leaves k at the end.
            while (k < refined.vecX.size()
                   && !(refined.vecX[k] == c.vecX[j] && isNear(refined.vecY[k], c.vecY[j], 1e-6)))
                ++k;
            EXPECT_LT(k, refined.vecX.size()) << "point " << j << " lost";
        }
        // Beyond the step the refined curve still follows the straight segments of the curve.
        const auto at6 = std::find_if(refined.vecX.begin(), refined.vecX.end(),
                                      [](float x) { return x > 5.9f && x < 6.1f; });
        ASSERT_NE(at6, refined.vecX.end());
        const double x = *at6;
        std::size_t j = 0;
        // Finds the segment whose right end lies above x without passing the last index; for x ≈ 6
        // it is 4 to 8 Hz in every case, e.g. 3 + (4 − 3)(x − 4)/4 for the first.
        while (j + 2 < c.vecX.size() && c.vecX[j + 1] <= x)
            ++j;
        const double dExpected =
            c.vecY[j] + (c.vecY[j + 1] - c.vecY[j]) * (x - c.vecX[j]) / (c.vecX[j + 1] - c.vecX[j]);
        EXPECT_TRUE(isNear(refined.vecY[static_cast<std::size_t>(at6 - refined.vecX.begin())], dExpected, 1e-5));
    }
}

// Away from a step (two points at one frequency) the refined curve is the refined curve of the
// same spectrum with the step opened into a steep ramp, and the step keeps both of its sides.
TEST(SynthesisTargets, AStepIsRefinedAsASteepRampWithBothSides)
{
    struct StepRefinementCase {
        const char* szName;
        std::vector<float> vecX;
        std::vector<float> vecY;
        std::size_t nSteps;
    };
    const StepRefinementCase cases[] = {
        {"upward step", {1, 2, 4, 4, 8, 20}, {1, 2, 3, 6, 4, 3}, 1},
        {"downward step", {1, 2, 4, 4, 8, 20}, {1, 2, 6, 3, 2.5f, 2}, 1},
        {"step at the first frequency", {1, 1, 4, 8, 20}, {5, 1, 3, 2, 1.5f}, 1},
        {"step at the last frequency", {1, 4, 8, 20, 20}, {1, 5, 3, 1, 2}, 1},
        {"two steps a grid step apart", {1, 2, 4, 4, 4.5f, 4.5f, 20}, {1, 2, 6, 3, 2, 4, 1}, 2},
    };
    for (const StepRefinementCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Both densities are checked for each case.
        for (const SynthesisGridDensity density : {SynthesisGridDensity::Coarse, SynthesisGridDensity::Fine}) {
            SCOPED_TRACE(static_cast<int>(density));
            SynthesisCurveSet stepped = {curveOf(c.vecX, c.vecY, 5.0f)};
            // rampedFrequencies opens each step into a steep ramp, so the two refinements can be
            // compared away from the step frequencies.
            SynthesisCurveSet ramped = {curveOf(testsupport::rampedFrequencies(c.vecX), c.vecY, 5.0f)};

            ASSERT_TRUE(preinterpolateTargets(stepped, density).isEmpty());
            ASSERT_TRUE(preinterpolateTargets(ramped, density).isEmpty());

            EXPECT_TRUE(testsupport::holdsSteps({stepped[0].vecX, stepped[0].vecY}, c.nSteps));
            EXPECT_TRUE(testsupport::keepsStepsAsRamps({stepped[0].vecX, stepped[0].vecY},
                                                       {ramped[0].vecX, ramped[0].vecY},
                                                       testsupport::stepFrequencies({{c.vecX, c.vecY}})));
        }
    }
}

TEST(SynthesisTargets, SpectrumClickedInFromRightToLeftIsTheSameTargetOnTheOptimalGrid)
{
    opstest::RecordChain chain;
    // The same spectrum with its points in reverse order, added first, so it becomes curves[0].
    opstest::addClickedSpectrum(chain, QStringLiteral("RL"), opstest::reversedPoints(opstest::peakedTestSpectrum()));
    opstest::addClickedSpectrum(chain, QStringLiteral("LR"), opstest::peakedTestSpectrum());
    SynthesisTargets targets = collectSynthesisTargets(chain.first());
    ASSERT_EQ(targets.count(), 2);

    ASSERT_TRUE(preinterpolateTargets(targets.curves, SynthesisGridDensity::Optimal).isEmpty());

    const SynthesisCurve& clicked = targets.curves[0];
    ASSERT_FALSE(clicked.vecX.empty());
    // Whatever order the points were clicked in, the refined curve starts at 1 Hz with value 0.2
    // and matches the other point for point.
    EXPECT_EQ(clicked.vecX.front(), 1.0f);
    EXPECT_TRUE(isNear(clicked.vecY.front(), 0.2, 1e-6)) << "the target at 1 Hz";
    EXPECT_EQ(clicked.vecX, targets.curves[1].vecX);
    EXPECT_EQ(clicked.vecY, targets.curves[1].vecY);
}

TEST(SynthesisTargets, BelowTheFirstFrequencyExtrapolatesInLogLogAxes)
{
    const float f[] = {2.0f, 4.0f};
    const float v[] = {4.0f, 16.0f}; // v = f^2
    // In log-log axes the points (2, 4) and (4, 16) lie on a line of slope 2, so at 1 Hz the value
    // is 1² = 1.
    const auto vecPairs = interpolateOnGrid(std::set<float>{1.0f}, f, v, 2);
    ASSERT_EQ(vecPairs.size(), 1u);
    EXPECT_TRUE(isNear(vecPairs[0].second, 1.0, 1e-6));
}

TEST(SynthesisTargets, SecondRefinementWithTheSameDensityAddsNothing)
{
    SynthesisCurveSet curves = {curveOf({1.0f, 3.0f}, {1.0f, 2.0f}, 5.0f)};
    ASSERT_TRUE(preinterpolateTargets(curves, SynthesisGridDensity::Optimal).isEmpty());
    // The first refinement's frequencies are already on the Optimal grid, so a second one adds
    // none and keeps the damping.
    const std::vector<float> vecOnce = curves[0].vecX;

    ASSERT_TRUE(preinterpolateTargets(curves, SynthesisGridDensity::Optimal).isEmpty());
    EXPECT_EQ(curves[0].vecX, vecOnce);
    EXPECT_EQ(curves[0].fDamping, 5.0f);

    // Fine is denser than Optimal, so it adds points.
    ASSERT_TRUE(preinterpolateTargets(curves, SynthesisGridDensity::Fine).isEmpty());
    EXPECT_GT(curves[0].vecX.size(), vecOnce.size());
}

TEST(SynthesisTargets, RefusedCurvesStayUnrefinedWithAWarning)
{
    setInterfaceLanguage(kLanguageEnglish);
    struct Case {
        const char* szName;
        SynthesisCurve curve;
        const char* szWarning;
    };
    const Case cases[] = {
        {"damping 0 would never grow the series", curveOf({1, 2}, {1, 1}, 0.0f), "damping 0%"},
        {"negative damping", curveOf({1, 2}, {1, 1}, -1.0f), "damping -1%"},
        {"zero frequency", curveOf({0, 2}, {1, 1}, 5.0f), "0 Hz or below"},
        {"negative frequency", curveOf({-1, 2}, {1, 1}, 5.0f), "0 Hz or below"},
        {"grid above the cap", curveOf({0.01f, 1000.0f}, {1, 1}, 0.01f), "more than 20000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The second curve, 10 % damping over 1 to 2 Hz, is valid and must still be refined
        // although its neighbour is refused.
        SynthesisCurveSet curves = {c.curve, curveOf({1, 2}, {1, 2}, 10.0f)};

        const QStringList warnings = preinterpolateTargets(curves, SynthesisGridDensity::Fine);

        // One warning per refused curve, and the refused curve keeps its points exactly as given.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("WARNING:"))) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(c.szWarning))) << warnings[0].toStdString();
        EXPECT_EQ(curves[0].vecX, c.curve.vecX);
        EXPECT_EQ(curves[0].vecY, c.curve.vecY);
        EXPECT_GT(curves[1].vecX.size(), 2u);
    }
}

TEST(SynthesisTargets, GridOfTheCapSizeIsStillMade)
{
    // 1 % damping, Fine: ratio 1.005, so 0.1..1000 Hz needs about 1850 values.
    const float f[] = {0.1f, 1000.0f};
    std::set<float> grid;
    // The upper frequency closes the grid although 1000 is not a whole power of the ratio away
    // from 0.1.
    ASSERT_EQ(refinedFrequencyGrid(grid, 1.0f, f, 2, SynthesisGridDensity::Fine), GridRefusal::None);
    EXPECT_LE(grid.size(), kMaxRefinedGridSize);
    EXPECT_EQ(*grid.rbegin(), 1000.0f);
}
