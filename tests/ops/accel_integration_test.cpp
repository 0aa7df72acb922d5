/*
 * Checks integrateAccelerograms, which turns picked accelerogram curves of a record chain into new
 * records holding velocity and displacement series. Each test builds a RecordChain through
 * addAccelerogram and passes the chain's first record, a list of CurveRef picks and a {velocity,
 * displacement} choice. It then inspects the OpResult's records and messages. The cases cover the
 * names given to records and curves, numbered suffixes once earlier results sit in the chain, the
 * numbers a constant acceleration yields, and a step taken from the record's duration. They also
 * cover curves refused for too few points, for a quantity other than acceleration, or for not
 * being an accelerogram curve the chain holds.
 */
#include "ops/accel_integration.h"

#include "core/record.h"
#include "ops/accel_veldisp_filter_strings.h"

#include "ops_test_support.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <QString>

#include <vector>

#include <gtest/gtest.h>

namespace {

using opstest::RecordChain;
using testsupport::isNear;

// An accelerogram curve named strName of the values at times fStart + i·fDt, linked at the end
// of the chain.
CurveRef addAccelerogram(RecordChain& chain, const QString& strName, const std::vector<float>& values, float fDt,
                         float fStart = 0.0f)
{
    // The helper lays out times 0, fDt, 2·fDt and so on; the loop below moves them all by fStart,
    // so a source starting at 5 s gets times 5, 5 + fDt, and so on.
    CRecord* pRecord = testsupport::accelerogramRecord(strName, values, fDt);
    for (float& fTime : pRecord->ppX[0])
        fTime += fStart;
    // chain.add hands back the record with its id, and the pick always names curve 0, the only
    // curve the helper makes.
    return {chain.add(pRecord)->nId, 0};
}

TEST(AccelIntegration, NamesTheRecordAndItsCurvesAfterTheChosenQuantities)
{
    // One row per velocity/displacement choice, with the names, quantity codes, short name and
    // source name the made record must carry.
    struct Case {
        const char* szName;
        bool bVelocity;
        bool bDisplacement;
        std::vector<QString> curveNames;
        std::vector<int> quantities;
        const char* szShortName;
        const char* szSource;
    };
    // Quantity 1 marks a velocity curve and 2 a displacement curve. The short name prefixes the
    // source curve's name with the letters of the chosen series (VD, V or D). The source name is
    // expected to be the name of the last made curve, which is "D A" whenever displacement is
    // chosen.
    const Case cases[] = {
        {"both", true, true, {"V A", "D A"}, {1, 2}, "VD A", "D A"},
        {"velocity only", true, false, {"V A"}, {1}, "V A", "V A"},
        {"displacement only", false, true, {"D A"}, {2}, "D A", "D A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A fresh chain per case, so each case's names start unnumbered.
        RecordChain chain;
        const CurveRef ref = addAccelerogram(chain, QStringLiteral("A"), {1.0f, 2.0f, 3.0f, 4.0f}, 0.01f);

        // The choice lists velocity first, then displacement.
        OpResult result = integrateAccelerograms(chain.first(), {ref}, {c.bVelocity, c.bDisplacement});

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& made = *result.firstRecord();
        EXPECT_EQ(made.nKind, CRecord::kAccelerograms);
        EXPECT_EQ(made.curveNames, c.curveNames);
        EXPECT_EQ(made.pQuantity, c.quantities);
        EXPECT_EQ(made.strShortName, QString::fromLatin1(c.szShortName));
        EXPECT_EQ(made.strSourceFile, QString::fromLatin1(c.szSource));
        // Every made curve is expected undamped, hidden, active and as long as its four-point
        // source.
        for (int i = 0; i < made.nCurveCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(made.pDamping[k], 0.0f);
            EXPECT_EQ(made.pVisible[k], 0);
            EXPECT_EQ(made.pActive[k], 1);
            EXPECT_EQ(made.pNumPoints[k], 4);
        }
        // A run with nothing refused leaves no message.
        EXPECT_TRUE(result.messages.empty());
    }
}

TEST(AccelIntegration, ASecondRunNamesItsCurvesApartFromTheFirst)
{
    RecordChain chain;
    const CurveRef ref = addAccelerogram(chain, QStringLiteral("A"), {1.0f, 2.0f, 3.0f}, 0.01f);
    OpResult first = integrateAccelerograms(chain.first(), {ref}, {true, true});
    // take moves the first run's record into the chain, so its curve names "V A" and "D A" count
    // as taken for the next run.
    chain.take(first);

    // Picking the same curve twice makes one record per pick; because this run's first record
    // already holds the (1) names, the second gets (2).
    OpResult second = integrateAccelerograms(chain.first(), {ref, ref}, {true, true});

    ASSERT_EQ(second.recordCount(), 2);
    const std::vector<const CRecord*> made = opstest::recordsOf(second);
    EXPECT_EQ(made[0]->curveNames, (std::vector<QString>{"V A(1)", "D A(1)"}));
    EXPECT_EQ(made[1]->curveNames, (std::vector<QString>{"V A(2)", "D A(2)"}));
    // Only curve names get the suffix; the record's short name stays "VD A".
    EXPECT_EQ(made[1]->strShortName, QStringLiteral("VD A"));
}

TEST(AccelIntegration, NeitherQuantityMakesNothing)
{
    RecordChain chain;
    const CurveRef ref = addAccelerogram(chain, QStringLiteral("A"), {1.0f, 2.0f, 3.0f}, 0.01f);

    // With both flags off no record is made and, since nothing was refused, no message either.
    const OpResult result = integrateAccelerograms(chain.first(), {ref}, {false, false});

    EXPECT_EQ(result.recordCount(), 0);
    EXPECT_TRUE(result.messages.empty());
}

// A constant acceleration c from a source starting at 5 s: v = c·t and d = c·t²/2 with t from
// 0 at the source's step (its float times near 5 s hold the step to about 1e-5 of itself).
TEST(AccelIntegration, TheSeriesStartAtZeroWithTheSourceStep)
{
    constexpr float kC = 2.5f;
    constexpr float kDt = 0.02f;
    RecordChain chain;
    // 50 samples of 2.5 m/s² from 5 s at 0.02 s, so the made series runs from 0 to 49·0.02 = 0.98
    // s.
    const CurveRef ref = addAccelerogram(chain, QStringLiteral("A"), std::vector<float>(50, kC), kDt, 5.0f);

    OpResult result = integrateAccelerograms(chain.first(), {ref}, {true, true});

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.firstRecord();
    for (std::size_t i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        // Time is measured from the first sample, not from 5 s.
        const double t = static_cast<double>(i) * kDt;
        EXPECT_TRUE(isNear(made.ppX[0][i], t, 1e-4, 0.0));
        // Both made curves share exactly the same time axis.
        EXPECT_EQ(made.ppX[1][i], made.ppX[0][i]);
        EXPECT_TRUE(isNear(made.ppY[0][i], kC * t, 1e-4, 1e-6));
        // At the last sample, t = 0.98, the expected displacement is 2.5·0.98²/2 ≈ 1.2005.
        EXPECT_TRUE(isNear(made.ppY[1][i], kC * t * t / 2.0, 2e-4, 1e-6));
    }
}

// Slightly irregular steps: the record's step is its duration over its number of steps (0.01 s),
// not the mean of its first two (0.0095 s), so the series lasts as long as its source.
TEST(AccelIntegration, TheStepIsTheDurationOverTheNumberOfSteps)
{
    RecordChain chain;
    // Gaps of 0.011, 0.008, 0.011 and 0.01 s between five unit samples: 0.04 s over 4 steps.
    CRecord* pRecord = testsupport::makeRecord(
        CRecord::kAccelerograms, {{{0.0f, 0.011f, 0.019f, 0.03f, 0.04f}, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}});
    chain.add(pRecord);

    // Velocity only, so the made record has one curve.
    OpResult result = integrateAccelerograms(chain.first(), {{pRecord->nId, 0}}, {true, false});

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.firstRecord();
    // With the step at 0.01 s the second time is 0.01 and the last 4·0.01 = 0.04, the source's own
    // end.
    EXPECT_TRUE(isNear(made.ppX[0][1], 0.01));
    EXPECT_TRUE(isNear(made.ppX[0][4], 0.04));
    // A unit acceleration makes velocity equal to time, so the last velocity is 0.04 as well.
    EXPECT_TRUE(isNear(made.ppY[0][4], 0.04));
}

TEST(AccelIntegration, CurvesTooShortAreLeftOutByNameAndTheOthersGoOn)
{
    // nArrayPoints sizes the curve's arrays; nPointsInUse is written into pNumPoints afterwards,
    // so the count can disagree with them.
    struct Case {
        const char* szName;
        int nArrayPoints;
        int nPointsInUse;
        bool bIntegrated;
    };
    // Only a curve whose count and arrays both reach 3 is expected to be integrated: 2 points in
    // use out of 10 stored is refused like 2 of 2, and a count of 40 over arrays of 2 is refused
    // too.
    const Case cases[] = {
        {"no point", 0, 0, false},
        {"one point", 1, 1, false},
        {"two points", 2, 2, false},
        {"three points, the fewest", 3, 3, true},
        {"a count beyond its arrays", 2, 40, false},
        {"a count below its arrays", 10, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain chain;
        const CurveRef shortRef =
            addAccelerogram(chain, QStringLiteral("Short"), std::vector<float>(static_cast<std::size_t>(c.nArrayPoints), 1.0f), 0.01f);
        // chain.first() gives a const record, so the count is overwritten through a const_cast
        // after the record is in the chain.
        const_cast<CRecord*>(chain.first())->pNumPoints[0] = c.nPointsInUse;
        // An eight-point curve that is always integrated, showing that a refusal does not end the
        // run.
        const CurveRef longRef = addAccelerogram(chain, QStringLiteral("Long"), std::vector<float>(8, 1.0f), 0.01f);

        OpResult result = integrateAccelerograms(chain.first(), {shortRef, longRef}, {true, true});

        const std::vector<OpMessage> refusals = opstest::messagesWith(result, kStrAccelTooFewPoints);
        // One record per integrated curve: Short's and Long's, or Long's alone.
        ASSERT_EQ(result.recordCount(), c.bIntegrated ? 2 : 1);
        // Long is picked last, so its record is always the last one.
        EXPECT_EQ(opstest::recordsOf(result).back()->curveNames[0], QStringLiteral("V Long"));
        if (c.bIntegrated) {
            EXPECT_TRUE(refusals.empty());
        } else {
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_EQ(refusals[0].strText,
                      QStringLiteral("ERROR: The accelerogram Short has fewer than 3 points; it is left out."));
            // Short comes first in the picks, so its refusal is placed after no record.
            EXPECT_EQ(refusals[0].nAfterRecords, 0);
        }
    }
}

TEST(AccelIntegration, OnlyAccelerationSeriesAreIntegratedAndTheOthersAreRefusedByName)
{
    struct QuantityCase {
        const char* szName;
        int nQuantity;
        bool bIntegrated;
    };
    // Quantity codes 0, 1 and 2 for acceleration, velocity and displacement; only 0 is expected to
    // be integrated.
    const QuantityCase cases[] = {
        {"acceleration", 0, true},
        {"velocity", 1, false},
        {"displacement", 2, false},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain chain;
        const CurveRef picked = addAccelerogram(chain, QStringLiteral("W"), {1.0f, 2.0f, 3.0f, 4.0f}, 0.01f);
        // Set through a const_cast as above, after the record joined the chain.
        const_cast<CRecord*>(chain.first())->pQuantity[0] = c.nQuantity;
        const CurveRef accel = addAccelerogram(chain, QStringLiteral("A"), {1.0f, 2.0f, 3.0f}, 0.01f);

        const OpResult result = integrateAccelerograms(chain.first(), {picked, accel}, {true, true});

        const std::vector<OpMessage> refusals = opstest::messagesWith(result, kStrIntegrationNotAcceleration);
        // The three-point acceleration A is always integrated, so at least one record comes back.
        ASSERT_EQ(result.recordCount(), c.bIntegrated ? 2 : 1);
        EXPECT_EQ(opstest::recordsOf(result).back()->curveNames, (std::vector<QString>{"V A", "D A"}));
        if (c.bIntegrated) {
            EXPECT_TRUE(refusals.empty());
            // The integrated W record carries the velocity and displacement codes 1 and 2.
            EXPECT_EQ(result.firstRecord()->pQuantity, (std::vector<int>{1, 2}));
        } else {
            ASSERT_EQ(refusals.size(), 1u);
            // Only the start of the refusal is fixed; the rest of the line is not checked.
            EXPECT_TRUE(refusals[0].strText.startsWith(QStringLiteral("ERROR: W is not an acceleration")));
        }
    }
}

TEST(AccelIntegration, OnlyAccelerogramCurvesTheChainStillHoldsAreIntegrated)
{
    RecordChain chain;
    const CurveRef spectrum = opstest::addSpectrumCurve(chain, QStringLiteral("S"), {1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f});
    const CurveRef accel = addAccelerogram(chain, QStringLiteral("A"), {1.0f, 2.0f, 3.0f}, 0.01f);

    // A spectrum curve, curve index 1 of a record whose only curve is 0, a pick of record id 0,
    // and then the accelerogram: only the last pick is expected to make a record.
    const OpResult result =
        integrateAccelerograms(chain.first(), {spectrum, {accel.nRecordId, 1}, {0, 0}, accel}, {true, false});

    ASSERT_EQ(result.recordCount(), 1);
    // Only the velocity name is checked, since velocity alone was chosen.
    EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("V A"));
}

} // namespace
