#include "ops/peak_broadening.h"

#include "core/color.h"
#include "core/record.h"
#include "io/spectrum_import_strings.h"
#include "ops/peak_broadening_strings.h"
#include "envelope_checks.h"
#include "ops_test_support.h"

#include "support/number_compare.h"
#include "support/step_ramps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

using testsupport::allNear;

CurveSamples curveOf(std::vector<float> x, std::vector<float> y)
{
    return {std::move(x), std::move(y)};
}

// The curve's ordinate at x by linear interpolation (x within its range).
double ordinateAt(const CurveSamples& curve, double x)
{
    for (std::size_t i = 1; i < curve.x.size(); ++i)
        if (x <= curve.x[i]) {
            const double t = (x - curve.x[i - 1]) / (curve.x[i] - curve.x[i - 1]);
            return curve.y[i - 1] + t * (curve.y[i] - curve.y[i - 1]);
        }
    return curve.y.back();
}

TEST(BroadenPeaksLeftRight, WorkedExamplesGiveTheirCurves)
{
    const CurveSamples single = curveOf({1, 2, 3, 4, 5}, {1, 2, 4, 2, 1});
    const CurveSamples twoPeaks = curveOf({1, 2, 3, 4, 5}, {1, 3, 2, 4, 1});
    struct Case {
        const char* name;
        CurveSamples curve;
        double dLeft;
        double dRight;
        double dDown;
        std::vector<double> expectedX;
        std::vector<double> expectedY;
    };
    const Case cases[] = {
        {"widened 10 % both ways: the peak becomes a plateau", single, 10, 10, 0,
         {1 / 1.1, 2 / 1.1, 3 / 1.1, 3.3, 4.4, 5.5}, {1, 2, 4, 4, 2, 1}},
        {"widened 10 % left and 20 % right", single, 10, 20, 0,
         {1 / 1.1, 2 / 1.1, 3 / 1.1, 3.6, 4.8, 6.0}, {1, 2, 4, 4, 2, 1}},
        {"lowered 50 %: cut flat at 2 between its crossings, then widened", single, 10, 10, 50,
         {1 / 1.1, 2 / 1.1, 4.4, 5.5}, {1, 2, 2, 1}},
        {"lowered without widening", single, 0, 0, 50, {1, 2, 4, 5}, {1, 2, 2, 1}},
        // The first piece's second point is its peak, and the second piece's second-to-last: each
        // level is raised to its peak, which is then not cut (and not taken twice, which would
        // turn the widened piece back on itself). The widened pieces cross at (3.0841, 2.3925).
        {"a level raised to the peak cuts nothing", curveOf({1, 2, 3, 4, 5}, {1, 4, 2, 3, 2}), 10, 10, 50,
         {1 / 1.1, 2 / 1.1, 2.2, 2.999 / 1.1, 3 / 1.1, 3.0841122, 3.3, 3.3011, 4 / 1.1, 4.4, 5.5},
         {1, 4, 4, 3.0429754, 3.0413225, 2.3925235, 2.63, 2.6312101, 3, 3, 2}},
        // The run's valley of 2 starts the second piece, a peak of 3 at 5 Hz, which drops from it
        // to the first ordinate 0.001 Hz lower; the first is cut on the run's sides at 3.4.
        {"a run of four at one frequency lowered 15 %", curveOf({1, 5, 5, 5, 5, 10}, {1, 1, 4, 2, 3, 2}), 15, 15, 15,
         {1 / 1.15, 4.999 / 1.15, 5 / 1.15, 5 / 1.15, 5.75, 5.75, 5.001 * 1.15, 11.5},
         {1, 1, 2, 3.4, 3.4, 3, 3 - 0.00115 / 5.75, 2}},
        {"flat top of 10 Hz widened 15 %: the plateau runs from 10/1.15 to 11.5 Hz",
         curveOf({5, 10, 20}, {1, 3, 1}), 15, 15, 0, {5 / 1.15, 10 / 1.15, 11.5, 23}, {1, 3, 3, 1}},
        // The first peak falls from (2.3, 3) to (3.45, 2) and drops to (3.001·1.15, 1); the second
        // rises from (2.999/1.15, 1) through (3/1.15, 2) to (4/1.15, 4). Each point of one lying
        // under the other is raised onto it, and they cross at (2.8395, 2.5309), above the old
        // valley of 2.
        {"neighbouring peaks widened 15 % merge above their valley", twoPeaks, 15, 15, 0,
         {1 / 1.15, 2 / 1.15, 2.3, 2.999 / 1.15, 3 / 1.15, 2.839506, 3.45, 3.001 * 1.15, 4 / 1.15, 4.6, 5.75},
         {1, 3, 3, 2.732325, 2.731569, 2.530864, 3.934999, 3.937644, 4, 4, 1}},
        // The valley's flat run of 1 between 2 and 3 Hz is a piece of its own, lowered with the
        // peaks to 0.5; the first piece drops from (2, 1) to the last ordinate 0.001 Hz on, and the
        // second from (3, 1) 0.001 Hz back, so the notch has a step at each end.
        {"flat valley lowered 50 % without widening: a notch at 0.5 between 2 and 3 Hz",
         curveOf({1, 2, 3, 8, 10, 20}, {2, 1, 1, 1.5f, 3, 1}), 0, 0, 50,
         {1, 2, 2.001, 2.001, 2.999, 2.999, 3, 8, 10, 20},
         {2, 1, 1, 0.5, 0.5, 1, 1, 1.5, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const CurveSamples broadened = broadenPeaksLeftRight(c.curve, c.dLeft, c.dRight, c.dDown);

        EXPECT_TRUE(allNear(broadened.x, c.expectedX, 1e-4));
        EXPECT_TRUE(allNear(broadened.y, c.expectedY, 1e-4));
    }
}

TEST(BroadenPeaksLeftRight, CurvesWithoutAnInteriorPeakGiveNothing)
{
    struct Case {
        const char* name;
        CurveSamples curve;
    };
    const float kNan = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"only rising", curveOf({1, 2, 3}, {1, 2, 3})},
        {"only falling", curveOf({1, 2, 3}, {3, 2, 1})},
        {"the only maximum a flat top", curveOf({1, 2, 3, 4}, {1, 3, 3, 1})},
        {"the maximum at an end point", curveOf({1, 2, 3}, {3, 1, 2})},
        {"two points", curveOf({1, 2}, {1, 2})},
        {"empty", curveOf({}, {})},
        {"a NaN ordinate", curveOf({1, 2, 3}, {1, kNan, 1})},
        {"an infinite frequency beside a peak", curveOf({1, 2, 3, kInf}, {1, 2, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const CurveSamples broadened = broadenPeaksLeftRight(c.curve, 15, 15, 0);

        EXPECT_TRUE(broadened.x.empty());
        EXPECT_TRUE(broadened.y.empty());
    }
}

// Without widening or lowering the extended pieces add their drops below the curve, so the
// envelope is the curve again (with the drop points lying on it).
TEST(BroadenPeaksLeftRight, NoWideningAndNoLoweringFollowsTheCurve)
{
    const CurveSamples curve = curveOf({1, 2, 3, 4, 5, 6, 7}, {1, 3, 2, 2, 2, 4, 1});

    const CurveSamples broadened = broadenPeaksLeftRight(curve, 0, 0, 0);

    ASSERT_FALSE(broadened.x.empty());
    for (std::size_t i = 0; i < broadened.x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(testsupport::isNear(broadened.y[i], ordinateAt(curve, broadened.x[i]), 1e-5, 1e-5));
    }
    for (std::size_t i = 0; i < curve.x.size(); ++i)
        EXPECT_NE(std::find(broadened.x.begin(), broadened.x.end(), curve.x[i]), broadened.x.end()) << curve.x[i];
}

// Two neighbours at one frequency (a vertical step, which the point editor allows) are read as a
// step: the point below a step up to the peak lies left of the peak, the point below a step down
// from it right of it. The broadened curve never goes back, and away from its steps it is the
// broadening of the same curve with the step tilted by a thousandth of a hertz.
TEST(BroadenPeaksLeftRight, VerticalStepIsWidenedAsAStep)
{
    struct StepCase {
        const char* name;
        CurveSamples stepped;
        CurveSamples tilted;
        double dDown;
        // Empty: only compared with the tilted curve's broadening.
        std::vector<double> expectedX;
        std::vector<double> expectedY;
    };
    const StepCase cases[] = {
        {"step up to the peak", curveOf({1, 2, 2, 4}, {1, 2, 5, 3}), curveOf({1, 1.999f, 2, 4}, {1, 2, 5, 3}), 0,
         {1 / 1.15, 2 / 1.15, 2 / 1.15, 2.3, 4.6}, {1, 2, 5, 5, 3}},
        {"step down from the peak", curveOf({1, 2, 2, 4}, {1, 5, 3, 1}), curveOf({1, 2, 2.001f, 4}, {1, 5, 3, 1}), 0,
         {1 / 1.15, 2 / 1.15, 2.3, 2.3, 4.6}, {1, 5, 5, 3, 1}},
        {"step up to the first of two peaks", curveOf({1, 2, 2, 4, 5, 6, 7}, {1, 2, 5, 3, 1, 4, 1}),
         curveOf({1, 1.999f, 2, 4, 5, 6, 7}, {1, 2, 5, 3, 1, 4, 1}), 0, {}, {}},
        // Lowered 15 %, the level is raised to the second-to-last ordinate, 4.9, which crosses the
        // step at (2, 4.9), the cut's end at the peak's frequency: the point below the step stays.
        {"lowered peak cut on the step", curveOf({1, 2, 2, 3, 4}, {1, 2, 5, 4.9f, 1}),
         curveOf({1, 1.999f, 2, 3, 4}, {1, 2, 5, 4.9f, 1}), 15, {1 / 1.15, 2 / 1.15, 2 / 1.15, 2.3, 3.45, 4.6},
         {1, 2, 4.9, 4.9, 4.9, 1}},
        // The step up at the last frequency is a peak of its own, widened into a plateau that
        // covers the first peak's tail, which ends on the same step.
        {"step up at the last frequency", curveOf({1, 4, 8, 50, 50}, {0.2f, 1, 0.6f, 0.3f, 0.5f}),
         curveOf({1, 4, 8, 49.99f, 50}, {0.2f, 1, 0.6f, 0.3f, 0.5f}), 0, {}, {}},
        {"step up to a peak at the first frequency", curveOf({1, 1, 4, 8, 20}, {1, 5, 3, 2, 1.5f}),
         curveOf({1, 1.001f, 4, 8, 20}, {1, 5, 3, 2, 1.5f}), 0, {}, {}},
        {"step down at the first frequency", curveOf({1, 1, 4, 8, 20}, {5, 1, 3, 2, 1.5f}),
         curveOf({1, 1.001f, 4, 8, 20}, {5, 1, 3, 2, 1.5f}), 15, {}, {}},
        {"step down at the last frequency", curveOf({1, 4, 8, 20, 20}, {1, 5, 3, 2, 1}),
         curveOf({1, 4, 8, 20, 20.001f}, {1, 5, 3, 2, 1}), 15, {}, {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);

        const CurveSamples broadened = broadenPeaksLeftRight(c.stepped, 15, 15, c.dDown);
        const CurveSamples tilted = broadenPeaksLeftRight(c.tilted, 15, 15, c.dDown);

        ASSERT_GE(broadened.x.size(), 2u);
        for (std::size_t i = 1; i < broadened.x.size(); ++i)
            EXPECT_LE(broadened.x[i - 1], broadened.x[i]) << "goes back at point " << i;
        // A step is its foot and its top: a third point at one frequency runs back along it.
        for (std::size_t i = 2; i < broadened.x.size(); ++i)
            EXPECT_FALSE(broadened.x[i - 2] == broadened.x[i] && broadened.x[i - 1] == broadened.x[i])
                << "three points at " << broadened.x[i];
        EXPECT_EQ(broadened.y.back(), c.stepped.y.back()) << "the last ordinate, the ZPA, stays";
        if (!c.expectedX.empty()) {
            EXPECT_TRUE(allNear(broadened.x, c.expectedX, 1e-5));
            EXPECT_TRUE(allNear(broadened.y, c.expectedY, 1e-5));
        }
        const auto nearStep = [&broadened](double dX) {
            for (std::size_t i = 1; i < broadened.x.size(); ++i)
                if (broadened.x[i - 1] == broadened.x[i] && std::fabs(dX - broadened.x[i]) < 0.01)
                    return true;
            return false;
        };
        for (double dX = broadened.x.front() + 0.005; dX < broadened.x.back(); dX += 0.01) {
            if (nearStep(dX))
                continue;
            EXPECT_TRUE(testsupport::isNear(ordinateAt(broadened, dX), ordinateAt(tilted, dX), 0.0, 2e-3)) << "at " << dX;
        }
    }
}

// A peak on a run of points at one frequency (a spike: the run's middle point stands above both
// its ends, as the point editor makes it) is lowered as the same curve with the run opened into a
// steep ramp: both crossings of the level lie on the run's vertical sides, the spike is cut there
// and widened into a plateau at the level, from its frequency divided by the left factor to it
// multiplied by the right one.
TEST(BroadenPeaksLeftRight, SpikeAtOneFrequencyIsLoweredAsItsRamp)
{
    struct SpikeCase {
        const char* name;
        testsupport::PointList points;
        double dLeft;
        double dRight;
        double dDown;
        float fPeak;
        // Two pieces end on the run widened to one frequency, and the envelope keeps points of
        // both there: they lie within the ramp's values, not each on it in its order.
        bool bTwoPiecesAtTheRun = false;
    };
    const SpikeCase cases[] = {
        {"a spike", {{1, 1}, {5, 1}, {5, 3}, {5, 1}, {10, 2}}, 15, 15, 15, 2.55f},
        {"a run of three", {{1, 1}, {5, 1}, {5, 3}, {5, 2}, {10, 1.5f}}, 15, 15, 15, 2.55f},
        // Its valley is the first ordinate, so the second piece starts on the run without a drop: a
        // drop, 0.001 Hz wide, beside a step moves by a tenth of its width with a ramp (the worked
        // examples hold a run of four whose valley drops).
        {"a run of four, a valley inside it", {{1, 1}, {5, 1}, {5, 4}, {5, 1}, {5, 3}, {10, 2}}, 15, 15, 15, 3.4f},
        // The piece before the spike ends at its foot and takes the run in along the curve, above
        // its own peak of 3: the level raised to the run's 4 still cuts the 5 away.
        {"a spike at the last frequency taken in by the piece before",
         {{1, 1}, {4, 3}, {10, 2}, {10, 5}, {10, 4}, {10, 1.5f}},
         15, 15, 15, 4.25f, true},
        // The piece before the spike ends at its foot, which the spike's own run reaches again
        // on its way down: the curve is taken in from that foot on, not from the run's rise, which
        // would bring the spike back a second time at the widened frequency.
        {"a spike at the last frequency whose run falls through the foot of the piece before",
         {{1, 1}, {4, 3}, {10, 0.5f}, {10, 3.5f}, {10, 1}, {10, 2}},
         20, 20, 50, 3.5f},
        {"a spike at 10 Hz lowered 30 %", {{1, 1}, {5, 1}, {10, 1}, {10, 4}, {10, 1}, {20, 2}}, 15, 15, 30, 2.8f},
        {"a spike widened 10 % left and 20 % right", {{1, 1}, {5, 1}, {5, 3}, {5, 1}, {10, 2}}, 10, 20, 15, 2.55f},
        {"a spike lowered, not widened", {{1, 1}, {5, 1}, {5, 3}, {5, 1}, {10, 2}}, 0, 0, 15, 2.55f},
    };
    const auto curveOfPoints = [](const testsupport::PointList& points) {
        CurveSamples curve;
        for (const auto& [fX, fY] : points) {
            curve.x.push_back(fX);
            curve.y.push_back(fY);
        }
        return curve;
    };
    for (const SpikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The widening stretches a ramp right of a peak by the right factor.
        testsupport::StepRampComparison comparison;
        comparison.dWidth = testsupport::kStepRampWidth * (1 + std::max(c.dLeft, c.dRight) / 100);
        comparison.bShareForShare = !c.bTwoPiecesAtTheRun;
        const float rL = static_cast<float>(c.dLeft) / 100 + 1;
        const float rR = static_cast<float>(c.dRight) / 100 + 1;
        std::vector<double> steps;
        for (const double dStep : testsupport::stepFrequencies<testsupport::PointList>({c.points}))
            steps.insert(steps.end(), {static_cast<float>(dStep) / rL, static_cast<float>(dStep) * rR});

        const CurveSamples broadened = broadenPeaksLeftRight(curveOfPoints(c.points), c.dLeft, c.dRight, c.dDown);
        const CurveSamples ramped =
            broadenPeaksLeftRight(curveOfPoints(testsupport::rampedPoints(c.points)), c.dLeft, c.dRight, c.dDown);

        ASSERT_FALSE(broadened.y.empty());
        EXPECT_TRUE(testsupport::isNear(*std::max_element(broadened.y.begin(), broadened.y.end()), c.fPeak));
        EXPECT_TRUE(
            testsupport::keepsStepsAsRamps({broadened.x, broadened.y}, {ramped.x, ramped.y}, steps, comparison));
    }
}

// Curves whose frequencies ascend with many steps, runs of several points at one frequency
// among them, broadened with and without lowering: every value finite, the frequencies never
// going back.
TEST(BroadenPeaksLeftRight, SteppedCurvesNeverGoBack)
{
    std::mt19937 gen(58);
    std::uniform_real_distribution<float> frequency(0.3f, 60.0f);
    std::uniform_real_distribution<float> ordinate(0.1f, 5.0f);
    std::uniform_real_distribution<double> percent(0.0, 40.0);
    std::bernoulli_distribution step(0.25);
    for (int nTrial = 0; nTrial < 3000; ++nTrial) {
        SCOPED_TRACE(nTrial);
        CurveSamples curve;
        for (int i = 0; i < 3 + nTrial % 20; ++i)
            curve.x.push_back(nTrial % 3 == 0 ? std::round(frequency(gen)) : frequency(gen));
        std::sort(curve.x.begin(), curve.x.end());
        for (std::size_t i = 1; i < curve.x.size(); ++i)
            if (step(gen))
                curve.x[i] = curve.x[i - 1];
        for (std::size_t i = 0; i < curve.x.size(); ++i)
            curve.y.push_back(nTrial % 5 == 0 ? std::round(ordinate(gen)) : ordinate(gen));
        const double dDown = nTrial % 3 == 0 ? 0.0 : percent(gen);

        const CurveSamples broadened = broadenPeaksLeftRight(curve, percent(gen), percent(gen), dDown);

        for (std::size_t i = 0; i < broadened.x.size(); ++i) {
            ASSERT_TRUE(std::isfinite(broadened.x[i]) && std::isfinite(broadened.y[i])) << i;
            if (i > 0) {
                ASSERT_LE(broadened.x[i - 1], broadened.x[i]) << i;
            }
        }
    }
}

// The flat run at a valley is lowered with the peaks and not widened.
// Widening makes points a hair apart (a rise 1.05e-5 Hz wide divided by 1.1 is 9.5e-6 Hz wide),
// or finds them in the curve: where the widened pieces are merged such points make a step, and
// the broadened curve is the largest of the pieces that exist at each frequency. The pieces of
// these curves, worked out by hand: the first from 1 Hz over the rise and the peak at 15 Hz down
// to the valley at 20 Hz, dropping from there 0.001 Hz on to the last ordinate; the second from
// 0.001 Hz before the valley over the peak at 25 Hz to the end; both widened 10 % about their
// peaks.
TEST(BroadenPeaksLeftRight, RisesAHairWideStayStepsOfTheBroadenedCurve)
{
    for (const float fRiseTop : {10.00001f, 10.0000105f}) {
        SCOPED_TRACE(fRiseTop);
        const CurveSamples curve = curveOf({1, 10, fRiseTop, 15, 20, 25, 30}, {1, 1, 9, 9.5f, 2, 5, 1});
        const double dRise = static_cast<double>(fRiseTop);
        const std::vector<testsupport::SteppedCurve> pieces{
            {std::vector<double>{1 / 1.1, 10 / 1.1, dRise / 1.1, 15 / 1.1, 15 * 1.1, 20 * 1.1, 20.001 * 1.1},
             std::vector<double>{1, 1, 9, 9.5, 9.5, 2, 1}, 7},
            {std::vector<double>{19.999 / 1.1, 20 / 1.1, 25 / 1.1, 25 * 1.1, 30 * 1.1},
             std::vector<double>{1, 2, 5, 5, 1}, 5}};

        const CurveSamples broadened = broadenPeaksLeftRight(curve, 10, 10, 0);

        EXPECT_TRUE(opstest::isLargestAwayFromHairs({broadened.x, broadened.y, broadened.x.size()}, pieces));
        EXPECT_TRUE(testsupport::isNear(ordinateAt(broadened, 5.0), 1.0, 1e-6)) << "at 5 Hz";
    }
}

// The widened pieces of a curve broadened without lowering, worked out as the broadening
// describes them, for a curve whose frequencies strictly ascend, whose neighbouring ordinates
// differ and whose valleys lie more than 0.001 Hz inside its range (so that no drop reaches
// beyond it): the curve cut from valley to valley; every piece but the first dropping 0.001 Hz
// before its first point to the curve's first ordinate (its last when the first lies above the
// valley, none when both do), every piece but the last 0.001 Hz after its last point to the
// last ordinate (else the first); the points left of a piece's peak divided by 1 + left/100,
// those right of it multiplied by 1 + right/100, the peak itself both.
std::vector<testsupport::SteppedCurve> widenedPiecesOf(const CurveSamples& curve, double dLeft, double dRight)
{
    const std::vector<float>& x = curve.x;
    const std::vector<float>& y = curve.y;
    const std::size_t n = x.size();
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t nStart = 0;;) {
        std::size_t nPeak = nStart;
        while (nPeak + 1 < n && y[nPeak + 1] > y[nPeak])
            ++nPeak;
        std::size_t nValley = nPeak;
        while (nValley + 1 < n && y[nValley + 1] < y[nValley])
            ++nValley;
        spans.emplace_back(nStart, nValley);
        if (nValley + 1 >= n)
            break;
        nStart = nValley;
    }
    // The level a drop from a valley reaches along its piece's end segment, the ray 65535 long.
    const auto dropLevel = [&](std::size_t nValley, std::size_t nNeighbour, float fLevel1, float fLevel2) {
        const double dx = static_cast<double>(x[nValley]) - x[nNeighbour];
        const double dy = static_cast<double>(y[nValley]) - y[nNeighbour];
        const double dReach = 65535.0 * -dy / std::hypot(dx, dy);
        std::optional<float> level;
        for (const float fLevel : {fLevel1, fLevel2})
            if (!level && fLevel <= y[nValley] && y[nValley] - fLevel <= dReach)
                level = fLevel;
        return level;
    };
    const float rL = static_cast<float>(dLeft) / 100 + 1;
    const float rR = static_cast<float>(dRight) / 100 + 1;
    std::vector<testsupport::SteppedCurve> pieces;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const auto [a, b] = spans[k];
        std::vector<std::pair<float, float>> points;
        if (k > 0)
            if (const std::optional<float> level = dropLevel(a, a + 1, y.front(), y.back()))
                points.emplace_back(x[a] - 0.001f, *level);
        for (std::size_t i = a; i <= b; ++i)
            points.emplace_back(x[i], y[i]);
        if (k + 1 < spans.size())
            if (const std::optional<float> level = dropLevel(b, b - 1, y.back(), y.front()))
                points.emplace_back(x[b] + 0.001f, *level);
        std::size_t nPeak = a;
        while (nPeak < b && y[nPeak + 1] > y[nPeak])
            ++nPeak;
        testsupport::SteppedCurve piece;
        for (const auto& [fX, fY] : points) {
            // The peak itself both ways: a plateau at its height.
            for (const bool bLeft : {true, false}) {
                if (bLeft ? fX > x[nPeak] : fX < x[nPeak])
                    continue;
                piece.x.push_back(bLeft ? fX / rL : fX * rR);
                piece.y.push_back(fY);
            }
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Random curves of 4 to 8 points on a grid of 1/16 Hz from 1 to 40 Hz, with their widenings in
// percent. Half their inner points are valleys followed by a spike a hair or two wide (a rise a
// hair wide to a peak, and a drop a hair wide), the others stand at any height; most end lower
// than their valleys, so that a valley's drop to the last ordinate, widened, crosses the next
// piece's spike.
struct RandomBroadening {
    CurveSamples curve;
    double dLeft = 0.0;
    double dRight = 0.0;
};
RandomBroadening randomHairBroadening(std::mt19937& random)
{
    std::uniform_int_distribution<int> sixteenth(17, 639);
    std::uniform_int_distribution<int> pointCount(4, 8);
    std::uniform_int_distribution<int> third(0, 2);
    std::uniform_real_distribution<double> hair(4e-6, 9.5e-6);
    std::uniform_real_distribution<float> value(0.5f, 5.0f);
    std::uniform_real_distribution<float> valley(1.5f, 3.5f);
    std::uniform_real_distribution<float> spike(3.5f, 5.0f);
    std::uniform_real_distribution<float> belowValley(0.9f, 1.0f);
    std::uniform_real_distribution<float> end(0.05f, 0.5f);
    std::uniform_real_distribution<double> percent(1.0, 30.0);
    RandomBroadening made;
    std::vector<int> sixteenths{16, 640};
    for (int k = pointCount(random) - 2; k > 0; --k)
        sixteenths.push_back(sixteenth(random));
    std::sort(sixteenths.begin(), sixteenths.end());
    sixteenths.erase(std::unique(sixteenths.begin(), sixteenths.end()), sixteenths.end());
    for (const int nSixteenth : sixteenths) {
        const double dX = nSixteenth / 16.0;
        made.curve.x.push_back(static_cast<float>(dX));
        const bool bSpike = nSixteenth != 16 && nSixteenth != 640 && third(random) != 0;
        if (!bSpike) {
            made.curve.y.push_back(value(random));
            continue;
        }
        const double dPeak = dX + hair(random);
        const float fValley = valley(random);
        made.curve.y.push_back(fValley);
        made.curve.x.insert(made.curve.x.end(), {static_cast<float>(dPeak), static_cast<float>(dPeak + hair(random))});
        made.curve.y.insert(made.curve.y.end(), {spike(random), fValley * belowValley(random)});
    }
    if (third(random) != 0)
        made.curve.y.back() = end(random);
    made.dLeft = percent(random);
    made.dRight = percent(random);
    return made;
}

// Whether the curve suits widenedPiecesOf and has a peak to broaden.
bool suitsWidenedPieces(const CurveSamples& curve)
{
    const std::size_t n = curve.x.size();
    bool bPeak = false;
    for (std::size_t i = 1; i < n; ++i) {
        if (!(curve.x[i] > curve.x[i - 1]) || curve.y[i] == curve.y[i - 1])
            return false;
        if (i + 1 < n && curve.y[i] > curve.y[i - 1] && curve.y[i] > curve.y[i + 1])
            bPeak = true;
        const bool bValley = i + 1 < n && curve.y[i] < curve.y[i - 1] && curve.y[i] < curve.y[i + 1];
        if (bValley && (curve.x[i] < curve.x.front() + 0.002f || curve.x[i] > curve.x.back() - 0.002f))
            return false;
    }
    return bPeak;
}

// Drops and rises a hair wide among the widened pieces: where they cross another piece's drop or
// rise, the broadened curve stays on the largest piece that exists, away from every point of
// the pieces (a hair's step at the first of its frequencies aside).
TEST(BroadenPeaksLeftRight, PointsAHairAfterHigherOnesLeaveTheLargestWidenedPiece)
{
    struct HairBroadeningCase {
        const char* name;
        CurveSamples curve;
        double dLeft;
        double dRight;
    };
    const HairBroadeningCase cases[] = {
        // The second piece's drop from its valley (12.25 Hz widened 12 %) to the last ordinate
        // crosses the third piece's drop a hair wide from its plateau, and crosses the third
        // piece again, lower, a hair after that drop's foot: that crossing was left out, and the
        // line ran from the first crossing to the end of the valley's drop, above both pieces.
        {"a valley's drop crossing a drop a hair wide twice",
         curveOf({1, 7.5f, 7.500009f, 7.500015f, 12.25f, 12.250005f, 12.250011f, 36, 40},
                 {4.9f, 2.5f, 1.5f, 3.75f, 2.87f, 4.6f, 2.83f, 2.35f, 0.35f}),
         7, 12},
        // The second piece's drop, widened to the left, rises to its valley (6.00001 Hz) a hair
        // after the first piece's point at 6 Hz, which stands higher: the envelope arrives there
        // on the first piece, not at the valley's ordinate a hair on, which lifted the line from
        // the drop's foot.
        {"a drop widened to the left reaching its valley a hair after a point of another piece",
         curveOf({1, 6, 6.00000429f, 6.00001001f, 6.9375f, 6.93750477f, 6.93751144f, 11.6875f, 11.6875057f,
                  11.6875124f, 24.625f, 29.25f, 40},
                 {1.38868666f, 2.52376771f, 2.80065274f, 2.5334897f, 3.70541f, 0.664295733f, 1.72265434f,
                  0.515272796f, 1.86959505f, 3.12480974f, 2.84213829f, 3.57715368f, 0.399137348f}),
         23.6980269, 17.4972718},
        // The first piece's drop from its valley (4.5 Hz widened 7.2 %) to the last ordinate
        // starts a hair before the second piece's drop a hair wide ends: the envelope leaves there
        // on the second piece, not at the valley's ordinate a hair back, which lifted the line to
        // the end of the valley's drop.
        {"a valley's drop leaving a hair before another piece's drop a hair wide ends",
         curveOf({1, 4.5f, 4.50000429f, 4.50000858f, 7.3125f, 17.5625f, 17.5625095f, 40},
                 {3.63401508f, 3.12675858f, 3.60038042f, 3.10380101f, 1.38661051f, 4.42800808f, 3.47613287f,
                  0.229973808f}),
         2.00835696, 7.16418676},
        // The fourth piece's drop from its valley (32.25 Hz widened 17 %) to the last ordinate
        // falls across the fifth piece's drop a hair wide from its plateau: the envelope leaves
        // that drop at its foot, where the valley's drop already stands below it, not at the
        // valley's drop's value at the drop's top.
        {"a valley's drop falling across another piece's drop a hair wide",
         curveOf({1, 8.625f, 8.62500763f, 8.62501335f, 23.25f, 23.2500095f, 23.2500191f, 23.5625f, 23.5625057f, 27,
                  27.0000057f, 27.0000134f, 32.25f, 32.2500076f, 32.2500153f, 40},
                 {0.796117604f, 3.25632024f, 4.39981651f, 2.18182778f, 3.94578004f, 1.81266153f, 3.6949482f,
                  3.86349797f, 1.43757141f, 1.12127817f, 1.43726623f, 2.88914704f, 2.69919825f, 3.89627385f,
                  2.67816949f, 1.39182723f}),
         1.97856204, 16.9532823},
    };
    for (const HairBroadeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(suitsWidenedPieces(c.curve));

        const CurveSamples broadened = broadenPeaksLeftRight(c.curve, c.dLeft, c.dRight, 0);

        EXPECT_TRUE(opstest::isLargestAwayFromHairs({broadened.x, broadened.y},
                                                    widenedPiecesOf(c.curve, c.dLeft, c.dRight), 20000, 2.4e-5));
    }
}

// The widenings of random curves with spikes a hair wide after their valleys, against their
// widened pieces. Each merge moves a point by less than twice the collapse distance, and the
// spikes lie far apart: the broadened curve's value may lie between the largest piece's values
// 2.4e-5 Hz to either side.
TEST(BroadenPeaksLeftRight, RandomCurvesWithSpikesAHairWideStayOnTheLargestWidenedPiece)
{
    std::mt19937 random(20261217u);
    int nSuited = 0;
    for (int nSet = 0; nSet < 2000; ++nSet) {
        SCOPED_TRACE(nSet);
        const RandomBroadening made = randomHairBroadening(random);
        if (!suitsWidenedPieces(made.curve))
            continue;
        ++nSuited;

        const CurveSamples broadened = broadenPeaksLeftRight(made.curve, made.dLeft, made.dRight, 0);

        ASSERT_TRUE(opstest::isLargestAwayFromHairs(
            {broadened.x, broadened.y}, widenedPiecesOf(made.curve, made.dLeft, made.dRight), 200, 2.4e-5))
            << "widened " << made.dLeft << " % left, " << made.dRight << " % right: "
            << ::testing::PrintToString(made.curve.x) << " " << ::testing::PrintToString(made.curve.y);
    }
    EXPECT_GT(nSuited, 1900);
}

TEST(BroadenPeaksLeftRight, FlatValleyRunIsLoweredNotWidened)
{
    const CurveSamples curve = curveOf({1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 2, 4, 2, 2, 2, 4, 2, 0});

    const CurveSamples broadened = broadenPeaksLeftRight(curve, 0, 0, 50);

    // Both peaks are cut at 2 (half their height, their valleys), the run between them at 2 is
    // lowered to 1 and stays where it was.
    EXPECT_FLOAT_EQ(*std::max_element(broadened.y.begin(), broadened.y.end()), 2.0f);
    EXPECT_TRUE(testsupport::isNear(ordinateAt(broadened, 3.0), 2.0, 1e-5));
    EXPECT_TRUE(testsupport::isNear(ordinateAt(broadened, 5.0), 1.0, 1e-5));
}

TEST(ThinFlatRuns, DropsInnerPointsLevelWithBothNeighbours)
{
    struct Case {
        const char* name;
        std::vector<float> y;
        std::vector<float> keptX;
    };
    const Case cases[] = {
        {"a flat top of five keeps its first and last", {1, 3, 3, 3, 3, 3, 1}, {0, 1, 5, 6}},
        {"within 1e-5 of both neighbours is level", {1, 2, 2.000001f, 2, 1}, {0, 1, 3, 4}},
        {"a run of zeros keeps its ends", {0, 0, 0, 0}, {0, 3}},
        {"a tiny rise off zero is kept", {0, 1e-30f, 0}, {0, 1, 2}},
        {"negative neighbours never count as level by a negative ratio", {-1, -3, -1}, {0, 1, 2}},
        {"a run of equal negative ordinates keeps its ends", {-2, -2, -2, -2}, {0, 3}},
        {"a single point", {5}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveSamples curve;
        for (std::size_t i = 0; i < c.y.size(); ++i)
            curve.x.push_back(static_cast<float>(i));
        curve.y = c.y;

        const CurveSamples thinned = thinFlatRuns(curve);

        EXPECT_EQ(thinned.x, c.keptX);
    }
}

TEST(PeakBroadeningName, FollowsTheWideningsAndTheLowering)
{
    struct Case {
        CPeakBroadeningParams params;
        const char* expected;
    };
    const Case cases[] = {
        {{15, 15, false, 15}, "PeakWide 15.0"},
        {{10, 20, false, 15}, "PeakWide L10.0 R20.0"},
        {{15, 15, true, 5}, "PeakWide 15.0 down 5.0"},
        {{10, 20, true, 5}, "PeakWide L10.0 R20.0 down 5.0"},
        {{15, 15.0000001, false, 15}, "PeakWide L15.0 R15.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(peakBroadeningName(c.params), QString::fromLatin1(c.expected));
    }
}

class PeakBroadenedSpectraTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;
    const std::vector<float> x{1, 2, 3, 4, 5};

    CurveRef addPeak(const QString& strName) { return opstest::addSpectrumCurve(chain, strName, x, {1, 2, 4, 2, 1}, 2.0f); }
};

TEST_F(PeakBroadenedSpectraTest, OneCurveGivesARedShownRecordOfTheBroadenedThinnedCurve)
{
    const CurveRef picked = addPeak(QStringLiteral("EW"));

    CPeakBroadeningResult result = makePeakBroadenedSpectra(chain.first(), {picked}, {10, 10, false, 15});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.nFailed, 0);
    const CRecord& made = *result.records.front().pRecord;
    EXPECT_EQ(made.curveNames[0], QStringLiteral("PeakWide 10.0"));
    EXPECT_EQ(made.strSourceFile, QStringLiteral("PeakWide 10.0"));
    EXPECT_EQ(made.strShortName, QStringLiteral("PeakWide"));
    EXPECT_EQ(made.nKind, CRecord::kSpectra);
    EXPECT_EQ(made.pDamping[0], 2.0f);
    EXPECT_EQ(made.pVisible[0], 1);
    EXPECT_EQ(made.pActive[0], 1);
    EXPECT_EQ(made.pLineColor[0], makeRgb(255, 0, 0));
    EXPECT_EQ(made.pMarkerStyle[0], 0);
    EXPECT_EQ(made.pMarkerSize[0], 3);
    EXPECT_TRUE(result.records.front().bKeepStyle);
    EXPECT_EQ(made.pNumPoints[0], 6);
    EXPECT_TRUE(allNear(made.ppX[0], std::vector<double>{1 / 1.1, 2 / 1.1, 3 / 1.1, 3.3, 4.4, 5.5}, 1e-6));
}

TEST_F(PeakBroadenedSpectraTest, TwoCurvesArePrefixedWithTheirNamesAndTakenNamesGetASuffix)
{
    const std::vector<CurveRef> picked{addPeak(QStringLiteral("EW")), addPeak(QStringLiteral("NS"))};
    CPeakBroadeningResult first = makePeakBroadenedSpectra(chain.first(), picked, {});
    chain.take(first);

    CPeakBroadeningResult second = makePeakBroadenedSpectra(chain.first(), picked, {});

    ASSERT_EQ(second.recordCount(), 2);
    EXPECT_EQ(chain.records()[2]->curveNames[0], QStringLiteral("EW PeakWide 15.0"));
    EXPECT_EQ(chain.records()[3]->curveNames[0], QStringLiteral("NS PeakWide 15.0"));
    EXPECT_EQ(second.records[0].pRecord->curveNames[0], QStringLiteral("EW PeakWide 15.0(1)"));
    EXPECT_EQ(second.records[0].pRecord->strSourceFile, QStringLiteral("EW PeakWide 15.0"));
    EXPECT_EQ(second.records[1].pRecord->curveNames[0], QStringLiteral("NS PeakWide 15.0(1)"));
}

TEST_F(PeakBroadenedSpectraTest, CurvesThatCannotBeBroadenedAreReportedAndTheOthersStillMade)
{
    const CurveRef flat = opstest::addSpectrumCurve(chain, QStringLiteral("Flat"), x, {1, 1, 1, 1, 1});
    const CurveRef broken = opstest::addSpectrumCurve(chain, QStringLiteral("Broken"), x,
                                                      {1, std::numeric_limits<float>::infinity(), 4, 2, 1});
    const CurveRef peak = addPeak(QStringLiteral("EW"));

    CPeakBroadeningResult result = makePeakBroadenedSpectra(chain.first(), {flat, broken, peak}, {});

    EXPECT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.nFailed, 2);
    const std::vector<OpMessage> noPeaks = opstest::messagesWith(result, kStrNoPeaks);
    ASSERT_EQ(noPeaks.size(), 1u);
    EXPECT_EQ(noPeaks[0].target, OpMessage::Target::MessageBox);
    EXPECT_EQ(noPeaks[0].nCaptionId, kStrCaptionError);
    EXPECT_EQ(noPeaks[0].icon, UserQuestions::Icon::Error);
    const std::vector<OpMessage> notFinite = opstest::messagesWith(result, kStrPeakBroadeningNotFinite);
    ASSERT_EQ(notFinite.size(), 1u);
    EXPECT_TRUE(notFinite[0].strText.startsWith(QStringLiteral("WARNING: Broken:")));
}

TEST_F(PeakBroadenedSpectraTest, CurveClickedInFromRightToLeftIsBroadenedAsTheSameCurveInOrder)
{
    const std::vector<std::pair<float, float>> clicks{{50, 1}, {20, 1.5f}, {10, 3}, {5, 4}, {2, 2.5f}, {1, 1.5f}};
    const CurveRef clicked = opstest::addClickedSpectrum(chain, QStringLiteral("RL"), clicks);
    const CurveRef inOrder = opstest::addClickedSpectrum(chain, QStringLiteral("LR"), opstest::reversedPoints(clicks));

    CPeakBroadeningResult result = makePeakBroadenedSpectra(chain.first(), {clicked}, {});
    CPeakBroadeningResult expected = makePeakBroadenedSpectra(chain.first(), {inOrder}, {});

    ASSERT_EQ(result.recordCount(), 1);
    ASSERT_EQ(expected.recordCount(), 1);
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*result.firstRecord(), 0);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; }))
        << "the broadened curve never turns back";
    EXPECT_EQ(points, testsupport::curvePoints(*expected.firstRecord(), 0));
}

} // namespace
