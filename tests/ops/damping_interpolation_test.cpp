/*
 * Tests damping interpolation of response spectra at several levels: the ordinate formula, the
 * check that flags a doubtful pair of curves, the two-digit ratio text, the check that refuses a
 * request or asks the ASCE question, and the whole operation. The fixture tests build a record
 * chain of one-curve spectra with given dampings. Each one calls interpolateDampings with the
 * chain's first record, the picked curves and the new ratios, then inspects the records and doubt
 * flags it returns. The last test compares stepped curves with the same curves opened into ramps.
 */
#include "ops/damping_interpolation.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/damping_operations_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::isNear;

// Every expected value here fits sqrt(fHigh² + (fLow² − fHigh²) · w) with w = (dHigh − d)/(dHigh −
// dLow) · dLow/d. For the first case w = (3/3 · 2/3)... that is, (5 − 3)/3 · 2/3 = 4/9, and w is 1
// at dLow and 0 at dHigh. The 1e20 and 3e38 cases square past the largest float, so they hold only
// if the squares are taken in double.
TEST(InterpolatedOrdinateTest, SquaredOrdinatesWeightedByTheDampings)
{
    struct Case {
        const char* name;
        float fLow;
        float fHigh;
        double dLow;
        double dHigh;
        double d;
        double dExpected;
    };
    const Case cases[] = {
        {"2 % of 10 and 5 % of 6 at 3 %", 10.0f, 6.0f, 2.0, 5.0, 3.0, std::sqrt(36.0 + 64.0 * (2.0 / 3.0) * (2.0 / 3.0))},
        {"at the lower damping: its ordinate", 10.0f, 6.0f, 2.0, 5.0, 2.0, 10.0},
        {"at the higher damping: its ordinate", 10.0f, 6.0f, 2.0, 5.0, 5.0, 6.0},
        {"2 of 2 % and 1 of 5 % at 3.5 %", 2.0f, 1.0f, 2.0, 5.0, 3.5, std::sqrt(1.0 + 6.0 / 7.0)},
        {"ordinates of 1e20, whose squares leave the float range", 1e20f, 1e20f, 5.0, 10.0, 7.0, 1e20},
        {"3e38 of 5 % and 1e38 of 10 % at 7 %", 3e38f, 1e38f, 5.0, 10.0, 7.0,
         1e38 * std::sqrt(1.0 + 8.0 * (5.0 / 7.0) * (3.0 / 5.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(isNear(interpolatedOrdinate(c.fLow, c.fHigh, c.dLow, c.dHigh, c.d), c.dExpected, 1e-6));
    }
    // The same first case as a plain figure: sqrt(36 + 64 · 4/9) = sqrt(64.44) ≈ 8.028.
    EXPECT_NEAR(interpolatedOrdinate(10.0f, 6.0f, 2.0, 5.0, 3.0), 8.03, 0.005);
}

// The cases show that a higher-damping ordinate at or above 110 % of the lower one marks the pair
// doubtful: 11 against 10 does and 10.9 does not. The last point is never compared, whatever its
// value.
TEST(HigherDampingExceedsLowerTest, TenPercentAboveAnywhereButTheLastPoint)
{
    struct Case {
        const char* name;
        std::vector<float> low;
        std::vector<float> high;
        bool bDoubtful;
    };
    const Case cases[] = {
        {"below everywhere", {10, 10, 10}, {6, 6, 6}, false},
        {"9 % above at the first point", {10, 10, 10}, {10.9f, 6, 6}, false},
        {"10 % above at the first point", {10, 10, 10}, {11, 6, 6}, true},
        {"far above at the last point only", {10, 10, 10}, {6, 6, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(higherDampingExceedsLower(c.low, c.high), c.bDoubtful);
    }
}

// Ratios below ten gain one leading zero, so 0 becomes "00". A ratio of 100 keeps all three
// digits.
TEST(DampingRatioTextTest, ALeadingZeroBelowTen)
{
    struct Case {
        int nRatio;
        const char* text;
    };
    const Case cases[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {12, "12"}, {100, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRatio);
        EXPECT_EQ(dampingRatioText(c.nRatio), QString::fromLatin1(c.text));
    }
}

// Refusals come from having fewer than two curves, from any damping that repeats (even beside a
// different one), and from a ratio equal to a curve's damping. Otherwise the question is asked
// when some ratio has no damping below or above it, or when the upper bracketing damping exceeds
// three times the lower one. An empty ratio list gives neither a refusal nor the question.
TEST(CheckDampingInterpolationTest, RefusalsAndTheAsceBracket)
{
    // The scope holds the message language for the whole test, so the refusal text compared at the
    // end is the English one.
    testsupport::LanguageScope english(1);
    struct Case {
        const char* name;
        std::vector<float> dampings;
        std::vector<int> ratios;
        unsigned nRefusal;
        bool bQuestion;
    };
    const Case cases[] = {
        {"one curve", {2}, {3}, kStrTwoSpectraRequired, false},
        {"two curves of one damping", {5, 2, 5}, {3}, kStrDifferentDampingsRequired, false},
        {"a ratio that a curve has", {2, 5}, {3, 5}, kStrDampingAlreadyExists, false},
        {"2 and 5 bracket 3 (3 x 2 >= 5)", {2, 5}, {3}, 0, false},
        {"2 and 7 around 5: 3 x 2 < 7", {2, 7}, {5}, 0, true},
        {"nothing below 1", {2, 5}, {1}, 0, true},
        {"nothing above 7", {2, 5}, {7}, 0, true},
        {"three curves, each ratio bracketed", {2, 5, 10}, {3, 7}, 0, false},
        {"no ratio at all", {2, 5}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DampingInterpolationCheck check = checkDampingInterpolation(c.dampings, c.ratios);
        EXPECT_EQ(check.nRefusal, c.nRefusal);
        EXPECT_EQ(check.bAsceQuestion, c.bQuestion);
    }
    // The refusal text names the offending ratio as a whole percent, followed by the reason on a
    // second line.
    EXPECT_EQ(checkDampingInterpolation({2, 5}, {5}).strRefusal,
              QStringLiteral("Can’t perform damping interpolation for 5%:\nSpectrum with this damping already exists."));
}

// Each test appends one-curve spectrum records to its own chain. addSpectrum returns the reference
// that interpolateDampings takes.
class InterpolateDampingsTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;
    testsupport::LanguageScope english{1};

    CurveRef addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y, float fDamping)
    {
        return opstest::addSpectrumCurve(chain, strName, std::move(x), std::move(y), fDamping);
    }
};

// The frequencies {1, 2, 4} and {1, 3, 4} unite to {1, 2, 3, 4}. Both curves are flat, so every
// new ordinate is the 8.03 of the formula test. Ratio 1 lies below both dampings and gets no
// record. The single record for 3 % is hidden but active, carries a name with two decimals, and is
// not doubtful, since 6 is below 10.
TEST_F(InterpolateDampingsTest, OneHiddenRecordPerBracketedRatioOnTheUnionOfFrequencies)
{
    const CurveRef two = addSpectrum("S2", {1, 2, 4}, {10, 10, 10}, 2.0f);
    const CurveRef five = addSpectrum("S5", {1, 3, 4}, {6, 6, 6}, 5.0f);

    const DampedSpectra result = interpolateDampings(chain.first(), {two, five}, {1, 3});

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& record = *result.firstRecord();
    EXPECT_EQ(record.curveNames[0], QStringLiteral("Interp. of damp. 3.00%"));
    EXPECT_EQ(record.strShortName, QStringLiteral("Interp. of damp. 3.00%"));
    EXPECT_EQ(record.pDamping[0], 3.0f);
    EXPECT_EQ(record.pVisible[0], 0);
    EXPECT_EQ(record.pActive[0], 1);
    EXPECT_EQ(record.ppX[0], (std::vector<float>{1, 2, 3, 4}));
    for (float fY : record.ppY[0])
        EXPECT_NEAR(fY, 8.03, 0.005);
    EXPECT_EQ(result.vecDoubtful, std::vector<bool>{false});
}

// The curves are added out of damping order. Each ratio is still built from the nearest dampings
// on either side: 3 % from 2 % and 5 %, 7 % from 5 % and 10 %. The records come out in the order
// of the ratios.
TEST_F(InterpolateDampingsTest, EachRatioTakesTheNearestDampingsAroundIt)
{
    const CurveRef ten = addSpectrum("S10", {1, 2}, {4, 4}, 10.0f);
    const CurveRef two = addSpectrum("S2", {1, 2}, {10, 10}, 2.0f);
    const CurveRef five = addSpectrum("S5", {1, 2}, {6, 6}, 5.0f);

    const DampedSpectra result = interpolateDampings(chain.first(), {two, five, ten}, {3, 7});

    ASSERT_EQ(result.recordCount(), 2);
    const auto records = opstest::recordsOf(result);
    EXPECT_EQ(records[0]->pDamping[0], 3.0f);
    EXPECT_TRUE(isNear(records[0]->ppY[0][0], interpolatedOrdinate(10.0f, 6.0f, 2.0, 5.0, 3.0), 1e-6));
    EXPECT_EQ(records[1]->pDamping[0], 7.0f);
    EXPECT_TRUE(isNear(records[1]->ppY[0][0], interpolatedOrdinate(6.0f, 4.0f, 5.0, 10.0, 7.0), 1e-6));
}

// The first record already holds the default name, so the new curve gets the suffix "(1)". Its
// source file keeps the name without the suffix.
TEST_F(InterpolateDampingsTest, ANameTakenInTheChainIsMadeUnique)
{
    addSpectrum("Interp. of damp. 3.00%", {1, 2}, {1, 1}, 4.0f);
    const CurveRef two = addSpectrum("S2", {1, 2}, {10, 10}, 2.0f);
    const CurveRef five = addSpectrum("S5", {1, 2}, {6, 6}, 5.0f);

    const DampedSpectra result = interpolateDampings(chain.first(), {two, five}, {3});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("Interp. of damp. 3.00%(1)"));
    EXPECT_EQ(result.firstRecord()->strSourceFile, QStringLiteral("Interp. of damp. 3.00%"));
}

// Here the 5 % ordinates of 10 are well above 110 % of the 2 % ordinates of 6. The record is still
// made, but its doubt flag is set.
TEST_F(InterpolateDampingsTest, SwappedSourcesAreMarkedDoubtful)
{
    const CurveRef two = addSpectrum("S2", {1, 2, 4}, {6, 6, 6}, 2.0f);
    const CurveRef five = addSpectrum("S5", {1, 2, 4}, {10, 10, 10}, 5.0f);

    const DampedSpectra result = interpolateDampings(chain.first(), {two, five}, {3});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.vecDoubtful, std::vector<bool>{true});
}

TEST_F(InterpolateDampingsTest, BelowItsFirstFrequencyACurveIsHeldAtItsFirstOrdinate)
{
    // New ratio 3 %: sqrt(S5² + (S2² - S5²) · 4/9) at every frequency.
    const auto at3 = [](double dTwo, double dFive) {
        // The weight 4/9 is (5 − 3)/(5 − 2) · 2/3, the same one the ordinate test uses for 3 %
        // between 2 % and 5 %.
        return std::sqrt(dFive * dFive + (dTwo * dTwo - dFive * dFive) * 4.0 / 9.0);
    };
    struct Case {
        const char* name;
        std::vector<float> twoX;
        std::vector<float> twoY;
        std::vector<float> fiveX;
        std::vector<float> fiveY;
        std::vector<float> expectedX;
        std::vector<double> expectedY;
    };
    const Case cases[] = {
        // At 1 Hz the 5 % curve is held at 6, not extended log-log to 4.5: 5.207, not 4.285.
        {"5 % curve starts at 2 Hz",
         {1, 2, 4, 8},
         {4, 8, 10, 6},
         {2, 4, 8},
         {6, 8, 5},
         {1, 2, 4, 8},
         {at3(4, 6), at3(8, 6), at3(10, 8), at3(6, 5)}},
        {"the same, 5 % curve stored from its last point",
         {1, 2, 4, 8},
         {4, 8, 10, 6},
         {8, 4, 2},
         {5, 8, 6},
         {1, 2, 4, 8},
         {at3(4, 6), at3(8, 6), at3(10, 8), at3(6, 5)}},
        // A frequency of 0 Hz takes no logarithm when the other curve is held flat down to it.
        {"2 % curve from 0 Hz",
         {0, 2, 4},
         {10, 10, 10},
         {1, 2, 4},
         {6, 6, 6},
         {0, 1, 2, 4},
         {at3(10, 6), at3(10, 6), at3(10, 6), at3(10, 6)}},
        {"5 % curve starting at 0",
         {0.5f, 2},
         {10, 10},
         {1, 2},
         {0, 6},
         {0.5f, 1, 2},
         {at3(10, 0), at3(10, 0), at3(10, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh chain, so the curve names and records of one case never meet
        // those of another.
        opstest::RecordChain own;
        const CurveRef two = opstest::addSpectrumCurve(own, QStringLiteral("Low"), c.twoX, c.twoY, 2.0f);
        const CurveRef five = opstest::addSpectrumCurve(own, QStringLiteral("High"), c.fiveX, c.fiveY, 5.0f);

        const DampedSpectra result = interpolateDampings(own.first(), {two, five}, {3});

        // Holding a curve flat below its first frequency, including down to 0 Hz, must raise no
        // message.
        EXPECT_TRUE(result.messages.empty());
        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& record = *result.firstRecord();
        EXPECT_EQ(record.ppX[0], c.expectedX);
        EXPECT_TRUE(testsupport::allNear(record.ppY[0], c.expectedY));
    }
}

TEST_F(InterpolateDampingsTest, RunOfThreePointsAndAStepAtOneFrequencyArePairedAlongTheOneRamp)
{
    // At 5 Hz the 2 % curve runs through 1, 3 and 2, the 5 % curve steps from 1 to 3: halfway up
    // the ramp they stand for, the first is at 3 and the second at 2. For 3 %,
    // sqrt(5/9 high² + 4/9 low²).
    const CurveRef two = addSpectrum("S2", {1, 5, 5, 5, 10}, {1, 1, 3, 2, 2}, 2.0f);
    const CurveRef five = addSpectrum("S5", {1, 5, 5, 10}, {1, 1, 3, 3}, 5.0f);

    const DampedSpectra result = interpolateDampings(chain.first(), {two, five}, {3});

    ASSERT_EQ(result.recordCount(), 1);
    // The result keeps all three points at 5 Hz. They are gathered in the order they are stored.
    std::vector<float> atFive;
    for (const auto& [fX, fY] : testsupport::curvePoints(*result.firstRecord(), 0))
        if (fX == 5.0f)
            atFive.push_back(fY);
    // At 3 % the three points at 5 Hz pair low 1 with high 1, low 3 with high 2 (5/9 · 4 + 4/9 · 9
    // = 56/9), and low 2 with high 3 (5/9 · 9 + 4/9 · 4 = 61/9).
    const std::vector<float> expected{1, std::sqrt(56.0f / 9), std::sqrt(61.0f / 9)};
    EXPECT_TRUE(testsupport::allNear(atFive, expected, 1e-6));
}

// The records of damping 3 % and 7 % interpolated from the curves of 2 %, 5 % and 10 % (as many
// as there are), their steps kept or opened into ramps.
std::vector<opstest::PointList> interpolatedOf(const std::vector<opstest::PointList>& curves, bool bOpened)
{
    // Curves take the dampings 2 %, 5 % and 10 % in order. Any curve past the third is left out.
    const float dampings[] = {2.0f, 5.0f, 10.0f};
    opstest::RecordChain own;
    std::vector<CurveRef> picked;
    for (std::size_t i = 0; i < curves.size() && i < std::size(dampings); ++i)
        picked.push_back(opstest::addPointsCurve(
            own, QStringLiteral("D"), bOpened ? testsupport::rampedPoints(curves[i]) : curves[i], dampings[i]));
    // With two curves only 3 % is bracketed, giving one record; with three curves, 3 % and 7 %
    // both are, giving two.
    const DampedSpectra result = interpolateDampings(own.first(), picked, {3, 7});
    std::vector<opstest::PointList> made;
    for (const CRecord* pRecord : opstest::recordsOf(result))
        made.push_back(testsupport::curvePoints(*pRecord, 0));
    return made;
}

TEST(InterpolateDampingsStepTest, CurvesWithStepsGiveWhatTheSameCurvesWithRampsGive)
{
    for (const opstest::SteppedCurvesCase& c : opstest::steppedCurveCases()) {
        SCOPED_TRACE(c.szName);

        const std::vector<opstest::PointList> stepped = interpolatedOf(c.curves, false);
        const std::vector<opstest::PointList> ramped = interpolatedOf(c.curves, true);

        // One record fewer than the curves holds only while each case has two or three curves,
        // given the bracketing above.
        ASSERT_EQ(stepped.size(), c.curves.size() - 1);
        ASSERT_EQ(stepped.size(), ramped.size());
        for (std::size_t i = 0; i < stepped.size(); ++i)
            EXPECT_TRUE(testsupport::keepsStepsAsRamps(stepped[i], ramped[i], testsupport::stepFrequencies(c.curves)))
                << "record " << i;
    }
}

} // namespace
