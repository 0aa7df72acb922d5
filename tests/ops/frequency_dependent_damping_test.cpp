/*
 * Checks how one spectrum is built from a 2 % and a 5 % damped spectrum: which curves are offered
 * for it, when a pair is refused, and the curve that makeFrequencyDependentSpectrum makes. The
 * fixture adds curves to one record chain through addSpectrum. Each test reads the single record
 * of the result, its abscissas by exact comparison and its ordinates through ordinateAt. The
 * expected results follow the 5 % curve below 10 Hz and the 2 % curve above 20 Hz, and blend the
 * two in between. 10 and 20 Hz are added to the frequencies, and both curves are resampled onto
 * that one set.
 */
#include "ops/frequency_dependent_damping.h"

#include "core/record.h"
#include "ops/damping_operations_strings.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::isNear;

class FrequencyDependentDampingTest : public ::testing::Test {
protected:
    // Every test passes chain.first() as the head of the records, so curves added here are what
    // the operations search.
    opstest::RecordChain chain;
    testsupport::LanguageScope english{1};

    CurveRef addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y, float fDamping)
    {
        return opstest::addSpectrumCurve(chain, strName, std::move(x), std::move(y), fDamping);
    }
    // Reads the ordinate of the first curve at a frequency that must be one of the result's
    // abscissas exactly as a float.
    float ordinateAt(const CRecord& record, float fFreq) const
    {
        const auto& x = record.ppX[0];
        // std::find compares exactly, so a frequency that is only close to an abscissa is not
        // found.
        const auto it = std::find(x.begin(), x.end(), fFreq);
        EXPECT_NE(it, x.end()) << fFreq;
        // A missing frequency has already failed the expectation above; it then reads -1, which
        // matches no expected ordinate.
        return it == x.end() ? -1.0f : record.ppY[0][static_cast<std::size_t>(it - x.begin())];
    }
};

TEST_F(FrequencyDependentDampingTest, OnlyShownSpectraOfTwoAndFivePercentAreListed)
{
    const CurveRef two = addSpectrum("2", {1, 2}, {1, 1}, 2.0f);
    addSpectrum("3", {1, 2}, {1, 1}, 3.0f);
    const CurveRef five = addSpectrum("5", {1, 2}, {1, 1}, 5.0f);
    addSpectrum("7", {1, 2}, {1, 1}, 7.0f);
    const CurveRef hidden = addSpectrum("hidden", {1, 2}, {1, 1}, 2.0f);
    const CurveRef inactive = addSpectrum("inactive", {1, 2}, {1, 1}, 5.0f);
    // findRecordById returns a const pointer, so the flag is cleared through a cast after the
    // curve is added. One 2 % curve is hidden and one 5 % curve is made inactive.
    const_cast<CRecord*>(findRecordById(chain.first(), hidden.nRecordId))->pVisible[0] = 0;
    const_cast<CRecord*>(findRecordById(chain.first(), inactive.nRecordId))->pActive[0] = 0;

    // Only the visible, active curves of damping 2 and 5 come back, in the order they were added;
    // the 3 % and 7 % curves are left out.
    EXPECT_EQ(frequencyDependentDampingCurves(chain.first()), (std::vector<CurveRef>{two, five}));
}

TEST_F(FrequencyDependentDampingTest, TwoCurvesOfDifferentDampingsAreRequired)
{
    struct Case {
        const char* name;
        std::vector<float> dampings;
        unsigned nRefusal;
    };
    // A refusal is a string id, and 0 means accepted. Three curves are refused even though two
    // dampings differ, and 5 listed before 2 is accepted.
    const Case cases[] = {
        {"one curve", {2}, kStrTwoSpectraRequired},
        {"three curves", {2, 5, 5}, kStrTwoSpectraRequired},
        {"one damping", {5, 5}, kStrDifferentDampingsRequired},
        {"2 and 5", {5, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkFrequencyDependentDamping(c.dampings), c.nRefusal);
    }
}

TEST_F(FrequencyDependentDampingTest, FiveBelowTenTwoAboveTwentyAndTheInterpolationBetween)
{
    // The 5 % curve is passed first, yet the name of the 2 % curve, A, still leads the name of the
    // result.
    const CurveRef five = addSpectrum("B", {1, 15, 30}, {1, 1, 1}, 5.0f);
    const CurveRef two = addSpectrum("A", {1, 15, 30}, {2, 2, 2}, 2.0f);

    const DampedSpectra result = makeFrequencyDependentSpectrum(chain.first(), {five, two});

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& record = *result.firstRecord();
    EXPECT_EQ(record.curveNames[0], QStringLiteral("ASME BPVC A-B"));
    // The result carries damping -1 and is added hidden.
    EXPECT_EQ(record.pDamping[0], -1.0f);
    EXPECT_EQ(record.pVisible[0], 0);
    // 10 and 20 Hz join 1, 15 and 30 Hz in one ascending set.
    EXPECT_EQ(record.ppX[0], (std::vector<float>{1, 10, 15, 20, 30}));
    EXPECT_EQ(ordinateAt(record, 1.0f), 1.0f);
    EXPECT_EQ(ordinateAt(record, 10.0f), 1.0f);
    // Halfway from 10 to 20 Hz the damping runs from 5 to 3.5. 1/3.5 lies 2/7 of the way from 1/5
    // to 1/2, and weighting the squared ordinates 1 and 4 by that gives 1 + 3·2/7. The expected
    // value is the root of that sum.
    EXPECT_TRUE(isNear(ordinateAt(record, 15.0f), std::sqrt(1.0 + 6.0 / 7.0), 1e-6));
    EXPECT_EQ(ordinateAt(record, 20.0f), 2.0f);
    EXPECT_EQ(ordinateAt(record, 30.0f), 2.0f);
    // There is one flag per result curve. It is false here because the 5 % ordinate 1 never
    // exceeds the 2 % ordinate 2.
    EXPECT_EQ(result.vecDoubtful, std::vector<bool>{false});
}

TEST_F(FrequencyDependentDampingTest, BothCurvesAreResampledOntoOneFrequencySet)
{
    // The 2 % curve reaches below and above the 5 % one, and the result spans both ranges.
    const CurveRef two = addSpectrum("A", {0.5f, 1, 10.00005f, 33, 50}, {4, 4, 4, 4, 4}, 2.0f);
    const CurveRef five = addSpectrum("B", {1, 2, 33}, {3, 3, 3}, 5.0f);

    const DampedSpectra result = makeFrequencyDependentSpectrum(chain.first(), {two, five});

    ASSERT_EQ(result.recordCount(), 1);
    // 10 Hz is not added beside a frequency within 1e-4 Hz of it; 20 Hz is; 1 and 33 Hz once.
    EXPECT_EQ(result.firstRecord()->ppX[0], (std::vector<float>{0.5f, 1, 2, 10.00005f, 20, 33, 50}));
    // The point count must agree with the length of the abscissas, 7 here.
    EXPECT_EQ(result.firstRecord()->pNumPoints[0], 7);
}

TEST_F(FrequencyDependentDampingTest, BelowItsFirstFrequencyACurveIsHeldAtItsFirstOrdinate)
{
    struct Case {
        const char* name;
        std::vector<float> fiveX;
        std::vector<float> fiveY;
    };
    // The 5 % curve starts at 2 Hz; below 10 Hz the result follows it, held at 6 down to 1 Hz
    // (extended log-log along its first segment it would read 6.29 there).
    const Case cases[] = {
        {"ascending", {2, 30}, {6, 5}},
        {"stored from its last point", {30, 2}, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own chain so that both cases can use the names A and B.
        opstest::RecordChain own;
        const CurveRef two = opstest::addSpectrumCurve(own, QStringLiteral("A"), {1, 2, 30}, {4, 8, 8}, 2.0f);
        const CurveRef five = opstest::addSpectrumCurve(own, QStringLiteral("B"), c.fiveX, c.fiveY, 5.0f);

        const DampedSpectra result = makeFrequencyDependentSpectrum(own.first(), {two, five});

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& record = *result.firstRecord();
        EXPECT_EQ(record.ppX[0], (std::vector<float>{1, 2, 10, 20, 30}));
        EXPECT_EQ(ordinateAt(record, 1.0f), 6.0f);
        EXPECT_EQ(ordinateAt(record, 2.0f), 6.0f);
        // At 30 Hz, above 20 Hz, the result takes the 2 % ordinate 8.
        EXPECT_EQ(ordinateAt(record, 30.0f), 8.0f);
    }
}

TEST_F(FrequencyDependentDampingTest, ATakenNameIsMadeUnique)
{
    // This curve already holds the name the result would get, so the result's name gains the
    // suffix (1).
    addSpectrum("ASME BPVC A-B", {1, 2}, {1, 1}, 4.0f);
    const CurveRef two = addSpectrum("A", {1, 2}, {2, 2}, 2.0f);
    const CurveRef five = addSpectrum("B", {1, 2}, {1, 1}, 5.0f);

    const DampedSpectra result = makeFrequencyDependentSpectrum(chain.first(), {two, five});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("ASME BPVC A-B(1)"));
}

TEST_F(FrequencyDependentDampingTest, AFivePercentSpectrumAboveTheTwoPercentOneIsDoubtful)
{
    const CurveRef two = addSpectrum("A", {1, 2, 30}, {2, 2, 2}, 2.0f);
    // At 1 Hz the 5 % ordinate 2.2 exceeds the 2 % ordinate 2. That one point is enough to flag
    // the result doubtful, although the 5 % curve is lower everywhere else.
    const CurveRef five = addSpectrum("B", {1, 2, 30}, {2.2f, 1, 1}, 5.0f);

    const DampedSpectra result = makeFrequencyDependentSpectrum(chain.first(), {two, five});

    EXPECT_EQ(result.vecDoubtful, std::vector<bool>{true});
}

// Each case is computed twice: once with the points as given, and once after
// testsupport::rampedPoints. The two results must agree in the way keepsStepsAsRamps checks at the
// step frequencies of both inputs.
TEST(FrequencyDependentDampingStepTest, CurvesWithStepsGiveWhatTheSameCurvesWithRampsGive)
{
    struct RgStepCase {
        const char* name;
        opstest::PointList two;
        opstest::PointList five;
    };
    const opstest::PointList twoPlain{{2, 8}, {30, 9}};
    const opstest::PointList fivePlain{{2, 3}, {30, 4}};
    const RgStepCase cases[] = {
        {"5 % curve steps below 10 Hz", twoPlain, {{2, 2}, {5.3f, 3}, {5.3f, 6}, {30, 5}}},
        {"2 % curve steps up in the band", {{2, 8}, {15, 8}, {15, 10}, {30, 9}}, fivePlain},
        {"both step at one frequency in the band", {{2, 8}, {15, 8}, {15, 10}, {30, 9}},
         {{1, 3}, {15, 3}, {15, 2}, {30, 4}}},
        {"2 % curve steps down at 20 Hz", {{2, 8}, {20, 8}, {20, 6}, {30, 6}}, fivePlain},
        {"5 % curve steps at 10 Hz", twoPlain, {{2, 3}, {10, 3}, {10, 5}, {30, 4}}},
        {"a run of three points in the band", {{2, 8}, {12, 8}, {12, 11}, {12, 9}, {30, 9}}, fivePlain},
        {"a run of three against a step of two in the band", {{2, 8}, {12, 8}, {12, 11}, {12, 9}, {30, 9}},
         {{1, 3}, {12, 3}, {12, 5}, {30, 4}}},
    };
    for (const RgStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<opstest::PointList> made;
        // With bOpened false the stepped points are used as given; with true, the ramped points
        // are used.
        for (const bool bOpened : {false, true}) {
            opstest::RecordChain own;
            const CurveRef two = opstest::addPointsCurve(own, QStringLiteral("A"),
                                                         bOpened ? testsupport::rampedPoints(c.two) : c.two, 2.0f);
            const CurveRef five = opstest::addPointsCurve(own, QStringLiteral("B"),
                                                          bOpened ? testsupport::rampedPoints(c.five) : c.five, 5.0f);
            const DampedSpectra result = makeFrequencyDependentSpectrum(own.first(), {two, five});
            ASSERT_EQ(result.recordCount(), 1);
            // made[0] holds the result from the stepped curves and made[1] the result from the
            // ramped ones.
            made.push_back(testsupport::curvePoints(*result.firstRecord(), 0));
        }

        EXPECT_TRUE(testsupport::keepsStepsAsRamps(made[0], made[1], testsupport::stepFrequencies({c.two, c.five})));
    }
}

} // namespace
