/*
 * Checks removeValleys, which edits a frequency vector and an ordinate vector in place so that
 * dips narrower than a width limit are filled flat at the height of the peak beside them, and
 * makeValleyFreeSpectra, which builds new records named "Valley(...)" from chosen curves. The
 * worked cases compare results to hand-computed vectors within 1e-12. The step cases check that a
 * vertical step behaves like a steep ramp. The fixture supplies a language scope and a record
 * chain for the record-level tests.
 */
#include "ops/valley_removal.h"

#include "core/record.h"
#include "ops/spectrum_modification_strings.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/step_ramps.h"

#include <cfloat>
#include <limits>

#include <gtest/gtest.h>

namespace {

using testsupport::allNear;

// Each filled point is where the rising or falling segment reaches the peak height: in the second
// case the segment from (10.5, 2) to (11, 7) rises 10 per unit, so it reaches 5 at 10.5 + 0.3 =
// 10.8. In the backward case the segment from (11, 7) to (11.5, 2) drops to 5 at 11.2. In the
// width 99 case the segment from (2, 2) to (150, 7) reaches 5 at 2 + 3 * 148 / 5 = 90.8.
TEST(RemoveValleysTest, FillsOnlyTheNarrowValleysOfTheWorkedExamples)
{
    struct Case {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        double dWidth;
        std::vector<double> expectedX;
        std::vector<double> expectedY;
    };
    const Case cases[] = {
        {"no point above the peak before the last one", {10, 11, 12}, {5, 2, 6}, 15, {10, 11, 12}, {5, 2, 6}},
        {"dip right of a peak filled up to the crossing", {10, 10.5, 11, 12}, {5, 2, 7, 1}, 15,
         {10, 10.8, 11, 12}, {5, 5, 7, 1}},
        {"deep dip of several points filled", {10, 10.2, 10.4, 10.6, 10.8, 12}, {5, 3, 2, 4, 6, 1}, 15,
         {10, 10.7, 10.8, 12}, {5, 5, 6, 1}},
        {"dip left of a peak filled by the backward pass", {10, 11, 11.5, 12}, {1, 7, 2, 5}, 15,
         {10, 11, 11.2, 12}, {1, 7, 5, 5}},
        {"plateau peak loses its second point", {10, 10.2, 10.5, 11, 12}, {5, 5, 2, 7, 1}, 15,
         {10, 10.8, 11, 12}, {5, 5, 7, 1}},
        {"valley wider than the limit kept", {10, 15, 20, 30}, {5, 2, 7, 1}, 15, {10, 15, 20, 30}, {5, 2, 7, 1}},
        {"width 99 fills a rise 150 times the peak frequency", {1, 2, 150, 300}, {5, 2, 7, 1}, 99,
         {1, 90.8, 150, 300}, {5, 5, 7, 1}},
        {"rise just past the limit kept", {10, 11, 13.6, 20}, {5, 2, 7, 1}, 15, {10, 11, 13.6, 20}, {5, 2, 7, 1}},
        {"dip closed by a step filled up to the step", {4, 5.3, 5.3, 6, 7.1, 7.1, 9}, {2, 6, 3, 3.5, 3.2, 7, 5}, 15,
         {4, 5.3, 7.1, 7.1, 9}, {2, 6, 6, 7, 5}},
        {"single point", {10}, {5}, 15, {10}, {5}},
        {"no point", {}, {}, 15, {}, {}},
    };
    // SCOPED_TRACE labels any failure with the case name, so a table failure can be traced to its
    // row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inputs are copied because removeValleys rewrites both vectors and may shorten them,
        // as the dropped dip points show.
        std::vector<double> x = c.x;
        std::vector<double> y = c.y;
        removeValleys(x, y, c.dWidth, DBL_EPSILON);
        EXPECT_TRUE(allNear(x, c.expectedX, 1e-12));
        EXPECT_TRUE(allNear(y, c.expectedY, 1e-12));
    }
}

// Each input runs twice: once with its steps and once with the step frequencies spread into a
// ramp. The step version must keep the expected number of steps and must agree with the ramp
// version at the source's step frequencies. A count of 0 means the step lay inside a filled valley
// and was removed with it.
TEST(RemoveValleysTest, AValleyBoundedByAStepIsFilledAsOneBoundedByASteepRamp)
{
    struct StepValleyCase {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        double dWidth;
        std::size_t nSteps;
    };
    const StepValleyCase cases[] = {
        {"closed by an upward step, 15 %", {4, 5.3, 5.3, 6, 7.1, 7.1, 9}, {2, 6, 3, 3.5, 3.2, 7, 5}, 15, 1},
        {"closed by an upward step, 60 %", {4, 5.3, 5.3, 6, 7.1, 7.1, 9}, {2, 6, 3, 3.5, 3.2, 7, 5}, 60, 1},
        {"opened by a downward step, filled from the right", {4, 5.3, 5.3, 6, 7.1, 9}, {1, 9, 3, 3.5, 7, 5}, 15, 1},
        {"shallow dip before an upward step", {4, 6, 7.1, 7.1, 9}, {2, 3.5, 3.2, 7, 5}, 15, 1},
        {"step at the first point", {5, 5, 5.5, 6, 9}, {1, 6, 2, 7, 5}, 15, 1},
        {"downward step at the last point", {4, 5, 5.5, 6, 6}, {2, 6, 2, 7, 3}, 15, 1},
        {"step inside the valley goes with it", {4, 5, 5.3, 5.3, 6, 9}, {2, 6, 3, 2, 7, 5}, 15, 0},
        {"upward step to the peak", {4, 5, 5, 5.5, 6, 9}, {2, 2.5, 6, 2, 7, 5}, 15, 1},
        {"dip at the foot of a downward step filled up to the step", {4, 5.3, 5.3, 6, 9, 9, 12},
         {2, 6, 3, 3.5, 3.2, 7, 5}, 15, 2},
        {"valley between steps wider than the limit kept", {4, 5.3, 5.3, 6, 9, 9, 12}, {2, 6, 3, 2.5, 3.2, 7, 5}, 15,
         2},
    };
    for (const StepValleyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x = c.x;
        std::vector<double> y = c.y;
        // Only the frequencies are ramped; the ordinates stay the same, so any difference between
        // the two results comes from the steps alone.
        std::vector<double> rampX = testsupport::rampedFrequencies(c.x);
        std::vector<double> rampY = c.y;

        removeValleys(x, y, c.dWidth, DBL_EPSILON);
        removeValleys(rampX, rampY, c.dWidth, DBL_EPSILON);

        EXPECT_TRUE(testsupport::holdsSteps({x, y}, c.nSteps));
        // The step frequencies come from the unmodified input, so the comparison points do not
        // depend on what the removal kept.
        EXPECT_TRUE(testsupport::keepsStepsAsRamps({x, y}, {rampX, rampY}, testsupport::stepFrequencies({{c.x, c.y}})));
    }
}

// A leading point at (-1, -1) is ordinary data: the rest of the result matches the second worked
// case, and the point is kept as it is.
TEST(RemoveValleysTest, KeepsARealPointAtMinusOne)
{
    std::vector<double> x{-1, 10, 10.5, 11, 12};
    std::vector<double> y{-1, 5, 2, 7, 1};
    removeValleys(x, y, 15, DBL_EPSILON);
    EXPECT_TRUE(allNear(x, std::vector<double>{-1, 10, 10.8, 11, 12}, 1e-12));
    EXPECT_TRUE(allNear(y, std::vector<double>{-1, 5, 5, 7, 1}, 1e-12));
}

class ValleyFreeSpectraTest : public ::testing::Test {
protected:
    // All tests of this fixture run under language setting 1, so the generated names are compared
    // against fixed text.
    testsupport::LanguageScope english{1};
    opstest::RecordChain chain;
};

// Only the first and third curves are chosen. Because "Valley(S2)" already names a curve in the
// chain, the new curve for S2 gets the suffix "(1)", while its short name keeps the bare form. The
// first record keeps damping 3, is hidden, has quantity 0, and holds the float form of the second
// worked case.
TEST_F(ValleyFreeSpectraTest, NamesEachRecordAfterItsCurveAndKeepsItsDamping)
{
    const CurveRef first = opstest::addSpectrumCurve(chain, QStringLiteral("S1"), {10, 10.5, 11, 12}, {5, 2, 7, 1}, 3);
    const CurveRef second = opstest::addSpectrumCurve(chain, QStringLiteral("Valley(S2)"), {1, 2}, {1, 2});
    const CurveRef third = opstest::addSpectrumCurve(chain, QStringLiteral("S2"), {1, 2}, {1, 2});
    (void)second;
    const OpResult result = makeValleyFreeSpectra(chain.first(), {first, third}, {});
    const std::vector<const CRecord*> records = opstest::recordsOf(result);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->curveNames[0], QStringLiteral("Valley(S1)"));
    EXPECT_EQ(records[0]->strSourceFile, QStringLiteral("Valley(S1)"));
    EXPECT_EQ(records[0]->strShortName, QStringLiteral("Valley(S1)"));
    EXPECT_EQ(records[0]->pDamping[0], 3.0f);
    EXPECT_EQ(records[0]->pVisible[0], 0);
    EXPECT_EQ(records[0]->pQuantity[0], 0);
    EXPECT_EQ(records[0]->pNumPoints[0], 4);
    const std::vector<std::pair<float, float>> expected{{10.0f, 5.0f}, {10.8f, 5.0f}, {11.0f, 7.0f}, {12.0f, 1.0f}};
    EXPECT_EQ(testsupport::curvePoints(*records[0], 0), expected);
    EXPECT_EQ(records[1]->curveNames[0], QStringLiteral("Valley(S2)(1)"));
    EXPECT_EQ(records[1]->strShortName, QStringLiteral("Valley(S2)"));
}

// A NaN or infinity in either axis drops the whole curve. N has two NaN ordinates but still gives
// a single warning, so there is one warning per curve, not per point. The warnings come in input
// order, begin with "WARNING: <name> - ", and go to the Messages target.
TEST_F(ValleyFreeSpectraTest, CurveWithAValueThatIsNotFiniteIsSkippedWithOneWarning)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const CurveRef nan = opstest::addSpectrumCurve(chain, QStringLiteral("N"), {10, 11, 12}, {5, fNaN, fNaN});
    const CurveRef inf = opstest::addSpectrumCurve(chain, QStringLiteral("I"), {10, fInf}, {5, 2});
    const CurveRef sound = opstest::addSpectrumCurve(chain, QStringLiteral("S"), {10, 11}, {5, 2});
    const OpResult result = makeValleyFreeSpectra(chain.first(), {nan, inf, sound}, {});
    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("Valley(S)"));
    const std::vector<OpMessage> warnings = opstest::messagesWith(result, kStrValleyNotFinite);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].strText.startsWith(QStringLiteral("WARNING: N - ")));
    EXPECT_TRUE(warnings[1].strText.startsWith(QStringLiteral("WARNING: I - ")));
    EXPECT_EQ(warnings[0].target, OpMessage::Target::Messages);
}

} // namespace
