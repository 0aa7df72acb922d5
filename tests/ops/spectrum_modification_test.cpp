/*
 * Tests makeModifiedSpectra, which multiplies or divides each picked spectrum curve by a reference
 * curve on a grid that joins the frequencies of both, along with its helpers interpolateSpectrumAt
 * and referenceCandidates. Each fixture test adds curves to a RecordChain and passes three things:
 * the chain's first record, the target refs, and a CSpectrumModificationParams holding the
 * reference with its log X, log Y and divide flags. It then reads the CRecords of the OpResult.
 * Most tests run a table of cases under SCOPED_TRACE, so a failure names its case. Curves added
 * inside a loop stay in the chain for the later cases too.
 */
#include "ops/spectrum_modification.h"

#include "core/record.h"
#include "ops/spectrum_modification_strings.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/step_ramps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::allNear;
using testsupport::isNear;

// The segment runs from (1, 1) to (10, 100); 3.1622777 is the square root of 10, halfway on a
// logarithmic X axis, as 5.5 is on a linear one. Halfway up a logarithmic Y axis is 10, and up a
// linear one 50.5. A zero or negative value on a logarithmic axis makes the segment linear on both
// axes: (1, 0) to (10, 90) at 5.5 gives 45.
TEST(InterpolateSpectrumAtTest, FollowsTheRuleOfEachAxisBetweenThePoints)
{
    struct Case {
        const char* name;
        std::vector<float> x;
        std::vector<float> y;
        float fX;
        bool bLogX;
        bool bLogY;
        double dExpected;
    };
    const Case cases[] = {
        {"log-log: a straight line in log-log axes", {1, 10}, {1, 100}, 3.1622777f, true, true, 10.0},
        {"linear", {1, 10}, {1, 100}, 5.5f, false, false, 50.5},
        {"logarithmic X only", {1, 10}, {1, 100}, 3.1622777f, true, false, 50.5},
        {"logarithmic Y only", {1, 10}, {1, 100}, 5.5f, false, true, 10.0},
        {"below the first frequency: the first ordinate", {1, 10}, {1, 100}, 0.5f, true, true, 1.0},
        {"above the last frequency: the last ordinate", {1, 10}, {1, 100}, 33.0f, true, true, 100.0},
        {"on an inner point", {1, 2, 10}, {1, 3, 100}, 2.0f, true, true, 3.0},
        {"zero ordinate under log-log: linear", {1, 10}, {0, 90}, 5.5f, true, true, 45.0},
        {"zero frequency under logarithmic X: linear", {0, 10}, {0, 100}, 5.0f, true, false, 50.0},
        {"negative ordinate under logarithmic Y: linear", {1, 3}, {-2, 2}, 2.0f, false, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both vectors of a case have the same length, so the size of x is the point count for
        // both arrays.
        EXPECT_TRUE(isNear(interpolateSpectrumAt(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), c.fX, c.bLogX,
                                                 c.bLogY),
                           c.dExpected, 1e-6));
    }
}

// Each test gets a new chain; add appends a spectrum curve with damping 5 unless another is given.
class SpectrumModificationTest : public ::testing::Test {
protected:
    CurveRef add(const char* szName, std::vector<float> x, std::vector<float> y, float fDamping = 5.0f)
    {
        return opstest::addSpectrumCurve(chain, QString::fromUtf8(szName), std::move(x), std::move(y), fDamping);
    }

    // Kept alive for the whole test, so that the warning text checked further down comes out in
    // the language this scope selects.
    testsupport::LanguageScope english{1};
    opstest::RecordChain chain;
};

TEST_F(SpectrumModificationTest, MultipliesOrDividesByTheReferenceOnTheCommonGrid)
{
    struct Case {
        const char* name;
        bool bLogX;
        bool bLogY;
        bool bDivide;
        const char* szExpectedName;
        std::vector<float> expectedX;
        std::vector<float> expectedY;
    };
    // Target 2 everywhere on 1, 3.1622777 and 10 Hz; reference from (1, 1) to (10, 100).
    const Case cases[] = {
        {"multiplied, log-log", true, true, false, "T_MultMul_logXY", {1, 3.1622777f, 10}, {2, 20, 200}},
        {"divided, log-log", true, true, true, "T_MultMul_logXY", {1, 3.1622777f, 10}, {2, 0.2f, 0.02f}},
        {"multiplied, linear", false, false, false, "T_MultMul", {1, 3.1622777f, 10}, {2, 49.570109f, 200}},
        {"divided, linear", false, false, true, "T_MultMul", {1, 3.1622777f, 10}, {2, 0.0806938f, 0.02f}},
        {"multiplied, logarithmic X", true, false, false, "T_MultMul_logX", {1, 3.1622777f, 10}, {2, 101, 200}},
        {"divided, logarithmic Y", false, true, true, "T_MultMul_logY", {1, 3.1622777f, 10},
         {2, 0.66149085f, 0.02f}},
    };
    // Damping 7 differs from the default 5 the reference gets, so the pDamping check shows the
    // value is taken from the target.
    const CurveRef target = add("T", {1, 3.1622777f, 10}, {2, 2, 2}, 7.0f);
    const CurveRef reference = add("R", {1, 10}, {1, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target and reference are the same in every pass; only the flags change, and each
        // pass makes a new result.
        const OpResult result = makeModifiedSpectra(chain.first(), {target}, {reference, c.bLogX, c.bLogY, c.bDivide});
        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& record = *result.firstRecord();
        EXPECT_EQ(record.curveNames[0], QString::fromUtf8(c.szExpectedName));
        EXPECT_EQ(record.strShortName, QString::fromUtf8(c.szExpectedName));
        EXPECT_EQ(record.pDamping[0], 7.0f);
        // The new curve is expected to start hidden.
        EXPECT_EQ(record.pVisible[0], 0);
        ASSERT_EQ(record.pNumPoints[0], static_cast<int>(c.expectedX.size()));
        EXPECT_TRUE(allNear(record.ppX[0], c.expectedX, 1e-6));
        EXPECT_TRUE(allNear(record.ppY[0], c.expectedY, 1e-5));
        // The ZPA is expected to be the ordinate at the last, highest frequency of the result.
        EXPECT_EQ(record.pZpa[0], record.ppY[0].back());
        EXPECT_TRUE(result.messages.empty());
    }
}

// A curve clicked in from right to left stores its points in falling frequency. The result must
// match the in-order curve point for point and keep the same ZPA, whichever curve or reference was
// stored reversed.
TEST_F(SpectrumModificationTest, CurvesClickedInFromRightToLeftAreModifiedAsTheSameCurvesInOrder)
{
    // The curve's peak lies below the reference's first frequency, where the reference holds 0.6.
    const std::vector<std::pair<float, float>> curve{{0.1f, 0.2f}, {0.3f, 0.3f}, {0.45f, 0.8f}, {0.5f, 0.9f},
                                                      {0.55f, 0.8f}, {0.7f, 0.3f}, {0.9f, 0.2f}};
    // The reference starts at 0.5 Hz, so the curve's points from 0.1 to 0.45 Hz read its first
    // ordinate, 0.6.
    const std::vector<std::pair<float, float>> reference{{0.5f, 0.6f}, {1, 1.2f}, {2, 2.5f}, {5, 4},
                                                          {10, 3},     {20, 1.5f}, {50, 1.0f}};
    struct ClickOrderCase {
        const char* name;
        bool bCurveRightToLeft;
        bool bReferenceRightToLeft;
        bool bLog;
        bool bDivide;
        double dAtThreeTenthsHz;
    };
    // 0.3 Hz lies below the reference, so the value there is 0.3 × 0.6 or 0.3 / 0.6 with or
    // without logarithmic axes.
    const ClickOrderCase cases[] = {
        {"curve right to left, multiplied, linear", true, false, false, false, 0.3 * 0.6},
        {"curve right to left, divided, log-log", true, false, true, true, 0.3 / 0.6},
        {"reference right to left, multiplied, linear", false, true, false, false, 0.3 * 0.6},
        {"both right to left, divided, log-log", true, true, true, true, 0.3 / 0.6},
    };
    const CurveRef curveInOrder = opstest::addClickedSpectrum(chain, QStringLiteral("LR"), curve);
    const CurveRef referenceInOrder = opstest::addClickedSpectrum(chain, QStringLiteral("RefLR"), reference);
    const CurveRef curveReversed =
        opstest::addClickedSpectrum(chain, QStringLiteral("RL"), opstest::reversedPoints(curve));
    const CurveRef referenceReversed =
        opstest::addClickedSpectrum(chain, QStringLiteral("RefRL"), opstest::reversedPoints(reference));
    for (const ClickOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CSpectrumModificationParams inOrder{referenceInOrder, c.bLog, c.bLog, c.bDivide};
        // clicked differs from inOrder only in which reference curve it names; the flags stay the
        // same.
        CSpectrumModificationParams clicked = inOrder;
        clicked.reference = c.bReferenceRightToLeft ? referenceReversed : referenceInOrder;

        // The expected result always uses both curves in order; the tested one uses the stored
        // order the case picks.
        const OpResult expected = makeModifiedSpectra(chain.first(), {curveInOrder}, inOrder);
        const OpResult result =
            makeModifiedSpectra(chain.first(), {c.bCurveRightToLeft ? curveReversed : curveInOrder}, clicked);

        ASSERT_EQ(result.recordCount(), 1);
        ASSERT_EQ(expected.recordCount(), 1);
        const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*result.firstRecord(), 0);
        EXPECT_EQ(points, testsupport::curvePoints(*expected.firstRecord(), 0));
        // An exact compare works because 0.3f is one of the curve's own points, carried into the
        // grid as it is.
        const auto itAt = std::find_if(points.begin(), points.end(), [](const auto& p) { return p.first == 0.3f; });
        ASSERT_NE(itAt, points.end());
        EXPECT_TRUE(isNear(itAt->second, c.dAtThreeTenthsHz, 1e-6));
        EXPECT_EQ(result.firstRecord()->pZpa[0], expected.firstRecord()->pZpa[0]);
    }
}

// The reference's 0.50000006 is one float step above the target's 0.5 and joins it as one grid
// point. At 5 Hz the reference is 4 + (5 − 1) / 9 = 4 + 4/9, and at 33 Hz, past its end, it holds
// 5. With the target 1 everywhere, the products are the reference values.
TEST_F(SpectrumModificationTest, GridJoinsBothCurvesAndTheReferenceHoldsItsEndsOutside)
{
    const CurveRef target = add("T", {0.5f, 5, 33}, {1, 1, 1});
    const CurveRef reference = add("R", {0.50000006f, 1, 10}, {3, 4, 5});
    const OpResult result = makeModifiedSpectra(chain.first(), {target}, {reference, false, false, false});
    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& record = *result.firstRecord();
    EXPECT_TRUE(allNear(record.ppX[0], std::vector<float>{0.5f, 1, 5, 10, 33}, 1e-7));
    EXPECT_TRUE(allNear(record.ppY[0], std::vector<float>{3, 4, 4 + 4.0f / 9.0f, 5, 5}, 1e-6));
    // The frequency and acceleration bounds are expected to come from the new curve's own points.
    EXPECT_EQ(record.pFreqMinimum[0], 0.5f);
    EXPECT_EQ(record.pFreqMaximum[0], 33.0f);
    EXPECT_EQ(record.pAccelMinimum[0], 3.0f);
    EXPECT_EQ(record.pAccelMaximum[0], 5.0f);
}

// Each case runs twice: once with the given frequencies, where a repeated frequency is a vertical
// step, and once with rampedFrequencies in their place. holdsSteps counts the steps of the first
// result, and keepsStepsAsRamps compares the two around the source step frequencies. In the
// cancelling case the curve falls from 6 to 3 at 4 Hz and the reference from 2 to 1; divided, both
// sides are 3, so no step is left.
TEST_F(SpectrumModificationTest, AStepOfTheCurveOrTheReferenceIsAStepOfTheResultWithBothSides)
{
    struct StepModificationCase {
        const char* name;
        std::vector<float> targetX;
        std::vector<float> targetY;
        std::vector<float> referenceX;
        std::vector<float> referenceY;
        bool bLogX;
        bool bLogY;
        bool bDivide;
        std::size_t nSteps;
    };
    const StepModificationCase cases[] = {
        {"upward step of the curve, multiplied log-log", {1, 5, 5, 20}, {10, 12.1f, 24.2f, 20}, {1, 30}, {1, 2},
         true, true, false, 1},
        {"downward step of the curve, divided linear", {1, 5, 5, 20}, {10, 24.2f, 12.1f, 20}, {0.5f, 3, 40},
         {1, 2, 1.5f}, false, false, true, 1},
        {"step at the first point of the curve", {1, 1, 5, 20}, {3, 10, 12, 8}, {1, 10, 30}, {2, 3, 2}, true, false,
         false, 1},
        {"step at the last point of the curve", {1, 5, 20, 20}, {10, 12, 8, 2}, {1, 10, 30}, {2, 3, 2}, false, true,
         true, 1},
        {"upward step of the reference", {1, 10, 30}, {5, 6, 4}, {1, 4, 4, 30}, {1, 1, 2, 1.5f}, true, true, false,
         1},
        {"downward step at the first point of the reference", {1, 10, 30}, {5, 6, 4}, {2, 2, 8, 30},
         {3, 1, 2, 1.5f}, false, false, false, 1},
        {"step at the last point of the reference, inside the curve", {1, 5, 20}, {5, 6, 4}, {1, 10, 10},
         {1, 2, 3}, true, true, false, 1},
        {"steps of both at one frequency", {1, 4, 4, 20}, {5, 6, 9, 4}, {2, 4, 4, 30}, {1, 1, 3, 2}, false, false,
         false, 1},
        {"steps of both at one frequency that cancel: no step", {1, 4, 4, 20}, {5, 6, 3, 4}, {2, 4, 4, 30},
         {1, 2, 1, 1}, false, false, true, 0},
        {"steps of both at frequencies of their own", {1, 5, 5, 20}, {10, 12, 6, 20}, {1, 8, 8, 30},
         {1, 1, 4, 2}, true, true, true, 2},
    };
    for (const StepModificationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case adds a new reference and target, so the curves of earlier cases stay in the
        // chain unused.
        const CSpectrumModificationParams stepped{add("R", c.referenceX, c.referenceY), c.bLogX, c.bLogY, c.bDivide};
        const CSpectrumModificationParams ramped{add("R", testsupport::rampedFrequencies(c.referenceX), c.referenceY),
                                                 c.bLogX, c.bLogY, c.bDivide};

        const OpResult withSteps = makeModifiedSpectra(chain.first(), {add("T", c.targetX, c.targetY)}, stepped);
        const OpResult withRamps =
            makeModifiedSpectra(chain.first(), {add("T", testsupport::rampedFrequencies(c.targetX), c.targetY)}, ramped);

        ASSERT_EQ(withSteps.recordCount(), 1);
        ASSERT_EQ(withRamps.recordCount(), 1);
        const CRecord& stepRecord = *withSteps.firstRecord();
        const CRecord& rampRecord = *withRamps.firstRecord();
        const testsupport::SteppedCurve stepResult{stepRecord.ppX[0], stepRecord.ppY[0],
                                                   static_cast<std::size_t>(stepRecord.pNumPoints[0])};
        const testsupport::SteppedCurve rampResult{rampRecord.ppX[0], rampRecord.ppY[0],
                                                   static_cast<std::size_t>(rampRecord.pNumPoints[0])};
        EXPECT_TRUE(testsupport::holdsSteps(stepResult, c.nSteps));
        const std::vector<double> sourceSteps =
            testsupport::stepFrequencies({{c.targetX, c.targetY}, {c.referenceX, c.referenceY}});
        EXPECT_TRUE(testsupport::keepsStepsAsRamps(stepResult, rampResult, sourceSteps));
        EXPECT_EQ(stepRecord.pZpa[0], stepRecord.ppY[0].back());
    }
}

TEST_F(SpectrumModificationTest, EveryPointOfARunAtOneFrequencyIsAPointOfTheResult)
{
    // A run of three points at 5 Hz, as a spike up and back that the point editor makes: every
    // point of it is a point of the result, in its order, with the other curve's value there.
    struct RunModificationCase {
        const char* name;
        std::vector<float> targetX;
        std::vector<float> targetY;
        std::vector<float> referenceX;
        std::vector<float> referenceY;
        std::vector<float> atFive; // the result's ordinates at 5 Hz
    };
    // Step of the curve against a run of the reference: the curve's rise from 1 to 3, spread along
    // the run, reads 1, 2 and 3 against 2, 4 and 1, giving 2, 8 and 3.
    const RunModificationCase cases[] = {
        {"spike of the curve", {1, 5, 5, 5, 10}, {1, 1, 3, 1, 2}, {1, 30}, {2, 2}, {2, 6, 2}},
        {"run of the curve through three values", {1, 5, 5, 5, 10}, {1, 1, 3, 2, 2}, {1, 30}, {2, 2}, {2, 6, 4}},
        // The curve is 1 + 4 / 9 at 5 Hz.
        {"spike of the reference", {1, 10}, {1, 2}, {1, 5, 5, 5, 30}, {2, 2, 4, 2, 2},
         {2.0f * 13 / 9, 4.0f * 13 / 9, 2.0f * 13 / 9}},
        // Both runs are spread along the one step: the middle point of the curve's meets the
        // reference halfway up its step, at 3.
        {"run of the curve against a step of the reference", {1, 5, 5, 5, 10}, {1, 1, 3, 2, 2}, {1, 5, 5, 30},
         {2, 2, 4, 4}, {2, 9, 8}},
        {"step of the curve against a run of the reference", {1, 5, 5, 10}, {1, 1, 3, 2}, {1, 5, 5, 5, 30},
         {2, 2, 4, 1, 1}, {2, 8, 3}},
    };
    for (const RunModificationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is linear and multiplied.
        const CSpectrumModificationParams params{add("R", c.referenceX, c.referenceY), false, false, false};

        const OpResult result = makeModifiedSpectra(chain.first(), {add("T", c.targetX, c.targetY)}, params);

        ASSERT_EQ(result.recordCount(), 1);
        // Ordinates at exactly 5 Hz are gathered in the result's order, which the comparison
        // depends on.
        std::vector<float> atFive;
        for (const auto& [fX, fY] : testsupport::curvePoints(*result.firstRecord(), 0))
            if (fX == 5.0f)
                atFive.push_back(fY);
        EXPECT_TRUE(allNear(atFive, c.atFive, 1e-6));
    }
}

// The target is 1 everywhere and X is logarithmic. Dividing by a reference of 0, 0 and 4: the
// segment from 0 is linear and gives 0 at 1.5 Hz, so 1, 1.5 and 2 Hz are left out and 3 Hz gives 1
// / 4. With a reference of −2, 2 and 4 under log Y, the segment from −2 is linear and is 0
// halfway, at 1.5 Hz, the only point left out. Multiplying by zero stays finite and keeps every
// point.
TEST_F(SpectrumModificationTest, PointsWithoutAFiniteValueAreLeftOutWithOneWarningPerCurve)
{
    struct Case {
        const char* name;
        std::vector<float> referenceY;
        bool bLogY;
        bool bDivide;
        std::vector<float> expectedX;
        std::vector<float> expectedY;
        int nSkipped;
    };
    // Target 1 on 1, 1.5, 2 and 3 Hz; the reference on 1, 2 and 3 Hz.
    const Case cases[] = {
        {"zero reference when dividing", {0, 0, 4}, true, true, {3}, {0.25f}, 3},
        {"zero reference when multiplying", {0, 0, 4}, true, false, {1, 1.5f, 2, 3}, {0, 0, 0, 4}, 0},
        {"negative reference under log Y, the segment linear", {-2, 2, 4}, true, true, {1, 2, 3},
         {-0.5f, 0.5f, 0.25f}, 1},
        {"every point zero", {0, 0, 0}, false, true, {}, {}, 4},
    };
    const CurveRef target = add("T", {1, 1.5f, 2, 3}, {1, 1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveRef reference = add("R", {1, 2, 3}, c.referenceY);
        // The same target is passed twice, so a case with left-out points gives two warnings, one
        // per curve, and two records.
        const OpResult result = makeModifiedSpectra(chain.first(), {target, target}, {reference, true, c.bLogY, c.bDivide});
        const std::vector<OpMessage> warnings = opstest::messagesWith(result, kStrModifyPointsSkipped);
        ASSERT_EQ(warnings.size(), c.nSkipped > 0 ? 2u : 0u);
        if (c.nSkipped > 0) {
            EXPECT_EQ(warnings[0].strText,
                      QStringLiteral("WARNING: T - %1 points left out: the reference is 0 there or the value is not a "
                                     "finite number.\r\n")
                          .arg(c.nSkipped));
        }
        // When every point is left out, no record is made and only the warnings remain.
        ASSERT_EQ(result.recordCount(), c.expectedX.empty() ? 0 : 2);
        for (const CRecord* pRecord : opstest::recordsOf(result)) {
            EXPECT_TRUE(allNear(pRecord->ppX[0], c.expectedX, 1e-7));
            EXPECT_TRUE(allNear(pRecord->ppY[0], c.expectedY, 1e-6));
        }
    }
}

// A null CurveRef as the reference gives no record at all.
TEST_F(SpectrumModificationTest, NothingIsMadeWithoutTheReference)
{
    const CurveRef target = add("T", {1, 2}, {1, 1});
    EXPECT_EQ(makeModifiedSpectra(chain.first(), {target}, {CurveRef{}, true, true, false}).recordCount(), 0);
}

// Hidden curves are candidates too, but the accelerogram record adds none. The order follows the
// chain: the shown curve's record first, then the hidden record's curves by index.
TEST_F(SpectrumModificationTest, ReferenceCandidatesAreEveryCurveOfEverySpectraRecord)
{
    const CurveRef shown = add("A", {1, 2}, {1, 1});
    CRecord* pHidden = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {2, 2}}});
    pHidden->pVisible[0] = 0;
    chain.add(pHidden);
    chain.add(testsupport::accelerogramRecord(QStringLiteral("Acc"), {0, 1, 0}, 0.01f));
    const std::vector<CurveRef> expected{shown, {pHidden->nId, 0}, {pHidden->nId, 1}};
    EXPECT_EQ(referenceCandidates(chain.first()), expected);
}

} // namespace
