/*
 * Tests cutoffFrequency, which returns the highest frequency at which a curve meets a level,
 * interpolating linearly between points, and computeCutoff, which checks the level against a
 * spectrum curve's ZPA and largest ordinate and then builds a marker record and messages. The
 * point tests feed plain arrays; the CutoffTest fixture builds a record chain and keeps the
 * interface language at English around each test, since one test switches it. Failures come back
 * as ordered messages, or none, with no marker record.
 */
#include "ops/cutoff_frequency.h"

#include "core/string_resources.h"
#include "ops/ops_test_support.h"
#include "ops/zpa_operations_strings.h"

#include "support/number_compare.h"
#include "support/step_ramps.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

using testsupport::isNear;

TEST(CutoffFrequency, HighestCrossingOfTheLevel)
{
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        float fLevel;
        double dExpected;
    };
    // A last point at or above the level gives the last frequency itself; with no point reaching
    // the level, or no points at all, the result is 0.
    const Case cases[] = {
        // 20 + 13 · (9 - 3.9) / (9 - 3)
        {"falls through the level on the last segment", {1, 20, 33}, {2, 9, 3}, 3.9f, 31.05},
        {"the highest of two crossings", {1, 10, 20, 33}, {9, 2, 9, 3}, 3.9f, 31.05},
        {"crossing on the first segment", {1, 20, 33}, {9, 3, 2}, 3.9f, 1.0 + 19.0 * 5.1 / 6.0},
        {"level on a point, no interpolation", {1, 20, 25, 33}, {2, 9, 5, 3}, 5.0f, 25.0},
        {"last point reaches the level", {1, 20, 33}, {2, 9, 4}, 3.9f, 33.0},
        {"last point exactly at the level", {1, 20, 33}, {2, 9, 3.9f}, 3.9f, 33.0},
        {"no point reaches the level", {1, 20, 33}, {2, 9, 3}, 10.0f, 0.0},
        {"no points", {}, {}, 3.9f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const float fFrequency = cutoffFrequency(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), c.fLevel);
        EXPECT_TRUE(isNear(fFrequency, c.dExpected, 1e-6));
    }
}

// A step (two points at one frequency) meets the level at its frequency, as the same curve with
// the step opened into a steep ramp meets it within the ramp.
TEST(CutoffFrequency, AStepMeetsTheLevelAsASteepRampDoes)
{
    struct StepCutoffCase {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        float fLevel;
        double dExpected;
    };
    // For the upward step, the curve meets 5 only on the fall from (4, 6) to (8, 4): 4 + 4 · (6 -
    // 5) / (6 - 4) = 6.
    const StepCutoffCase cases[] = {
        {"downward step through the level", {1, 2, 4, 4, 8, 20}, {1, 2, 6, 3, 2.5f, 2}, 4.5f, 4.0},
        {"upward step below the level, the fall after it", {1, 2, 4, 4, 8, 20}, {1, 2, 3, 6, 4, 3}, 5.0f, 6.0},
        {"downward step at the first point", {1, 1, 4, 8, 20}, {5, 1, 3, 2, 1.5f}, 4.0f, 1.0},
        {"downward step at the last point", {1, 4, 8, 20, 20}, {1, 5, 3, 2, 1}, 1.5f, 20.0},
        {"upward step at the last point", {1, 4, 8, 20, 20}, {1, 5, 3, 1, 2}, 1.5f, 20.0},
    };
    for (const StepCutoffCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The same frequencies with each step opened into a ramp of testsupport::kStepRampWidth.
        const std::vector<float> ramped = testsupport::rampedFrequencies(c.x);
        const int nPoints = static_cast<int>(c.x.size());

        const float fStepped = cutoffFrequency(c.x.data(), c.y.data(), nPoints, c.fLevel);
        const float fRamped = cutoffFrequency(ramped.data(), c.y.data(), nPoints, c.fLevel);

        EXPECT_TRUE(isNear(fStepped, c.dExpected, 1e-6));
        // The ramped crossing may lie anywhere within the ramp, so it may miss the step frequency
        // by up to the ramp width, plus one percent.
        EXPECT_TRUE(isNear(fRamped, c.dExpected, 0.0, testsupport::kStepRampWidth * 1.01));
    }
}

class CutoffTest : public ::testing::Test {
protected:
    // Sets English before and after every test, so a language switch in one test cannot change the
    // texts expected by the next.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    void TearDown() override { setInterfaceLanguage(kLanguageEnglish); }

    // The curve of the closed form: 9 at 20 Hz falling to 3 at 33 Hz, its ZPA unset (so 3).
    CurveRef addFallingCurve()
    {
        const CurveRef ref = opstest::addSpectrumCurve(chain, QStringLiteral("S1"), {1, 20, 33}, {2, 9, 3}, 5.0f);
        CRecord* pRecord = findRecordById(const_cast<CRecord*>(chain.first()), ref.nRecordId);
        // -FLT_MAX leaves the ZPA unset, so computeCutoff takes the last ordinate, 3, in its
        // place.
        pRecord->pZpa[0] = -FLT_MAX;
        pRecord->pQuantity[0] = 0;
        // The quantity, unit index and damping set here are the values the marker record is
        // expected to copy.
        pRecord->nUnitIndex = 2;
        return ref;
    }
    CRecord* first() { return const_cast<CRecord*>(chain.first()); }

    opstest::RecordChain chain;
};

// The level must lie strictly between the ZPA and the largest ordinate, 9: 1.1 × 3 = 3.3 and 1.3 ×
// 3 = 3.9 pass, a user level equal to either bound fails, and 1.3 × 8 = 10.4 lies above 9 and
// fails with its own message.
TEST_F(CutoffTest, LevelMustLieAboveTheZpaAndBelowTheLargestOrdinate)
{
    struct Case {
        const char* szName;
        CutoffLevel level;
        double dUser;
        float fZpa;
        bool bSucceeded;
        // The refusal before 61435; 0 for none.
        unsigned nRefusal;
        double dLevel;
    };
    const Case cases[] = {
        {"1.1 of ZPA 3", CutoffLevel::ZpaTimes11, 0.0, 3.0f, true, 0, 3.3},
        {"1.3 of ZPA 3", CutoffLevel::ZpaTimes13, 0.0, 3.0f, true, 0, 3.9},
        {"user level between", CutoffLevel::User, 5.0, 3.0f, true, 0, 5.0},
        {"user level at the largest ordinate", CutoffLevel::User, 9.0, 3.0f, false, kStrCutoffInvalidLevel, 9.0},
        {"user level at the ZPA", CutoffLevel::User, 3.0, 3.0f, false, kStrCutoffInvalidLevel, 3.0},
        {"factor above the largest ordinate", CutoffLevel::ZpaTimes13, 0.0, 8.0f, false, kStrCutoffFactorTooHigh, 10.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A fresh chain for each case, since each case writes its own ZPA into the record.
        opstest::RecordChain fresh;
        const CurveRef ref = opstest::addSpectrumCurve(fresh, QStringLiteral("S1"), {1, 20, 33}, {2, 9, 3});
        CRecord* pFirst = const_cast<CRecord*>(fresh.first());
        pFirst->pZpa[0] = c.fZpa;

        const CCutoffResult result = computeCutoff(pFirst, {ref, c.level, c.dUser});

        EXPECT_EQ(result.bSucceeded, c.bSucceeded);
        EXPECT_EQ(result.recordCount(), c.bSucceeded ? 1 : 0);
        if (c.bSucceeded) {
            EXPECT_TRUE(isNear(result.fLevel, c.dLevel, 1e-6));
            continue;
        }
        // A refusal gives exactly two messages, the specific reason first and the general failure
        // after it.
        ASSERT_EQ(result.messages.size(), 2u);
        EXPECT_EQ(result.messages[0].nStringId, c.nRefusal);
        EXPECT_EQ(result.messages[1].nStringId, kStrCutoffFailed);
        for (const OpMessage& message : result.messages) {
            EXPECT_EQ(message.target, OpMessage::Target::MessageBox);
            EXPECT_EQ(message.icon, UserQuestions::Icon::Error);
        }
    }
}

TEST_F(CutoffTest, ClosedFormGivesTheMarkerRecordAndTheMessageLine)
{
    const CurveRef ref = addFallingCurve();

    const CCutoffResult result = computeCutoff(first(), {ref, CutoffLevel::ZpaTimes13, 0.0});

    ASSERT_TRUE(result.bSucceeded);
    // 3 × 1.3 in single precision lies just below 3.9, so the crossing prints as 31.050001.
    const std::vector<OpMessage> lines = opstest::messagesWith(result, kStrCutoffFrequencyLine);
    ASSERT_EQ(lines.size(), 1u);
    // The console line prints six decimals, while the marker name below prints two.
    EXPECT_EQ(lines[0].strText, QStringLiteral("Cutoff Frequency = 31.050001 Hz\r\n"));
    EXPECT_EQ(lines[0].target, OpMessage::Target::Console);
    EXPECT_EQ(lines[0].nAfterRecords, 0);
    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& marker = *result.firstRecord();
    EXPECT_EQ(marker.nKind, CRecord::kSpectra);
    EXPECT_EQ(marker.curveName(0), QStringLiteral("Cutoff (F=31.05 Hz)"));
    EXPECT_EQ(marker.strSourceFile, QStringLiteral("Cutoff (F=31.05 Hz)"));
    EXPECT_EQ(marker.strShortName, QStringLiteral("Cutoff"));
    const float fLevel = 3.0f * 1.3f;
    // The marker runs level from the first frequency to the cutoff and then drops there to 0.03.
    const std::vector<std::pair<float, float>> expected{{1.0f, fLevel}, {result.fFrequency, fLevel}, {result.fFrequency, 0.03f}};
    EXPECT_EQ(testsupport::curvePoints(marker, 0), expected);
    EXPECT_EQ(marker.pDamping[0], 5.0f);
    EXPECT_EQ(marker.pQuantity[0], 0);
    EXPECT_EQ(marker.nUnitIndex, 2);
    EXPECT_EQ(marker.pVisible[0], 1);
    EXPECT_EQ(marker.pActive[0], 1);
    EXPECT_EQ(marker.pMarkerStyle[0], kCutoffMarkerStyle);
    EXPECT_EQ(marker.pLineDash[0], kCutoffLineDash);
    EXPECT_EQ(marker.pMarkerSize[0], kCutoffMarkerSize);
    EXPECT_EQ(marker.pSubType[0], kCutoffSubType);
    // The marker keeps its own rounded ranges, checked against the points below.
    EXPECT_TRUE(result.records.front().bKeepRanges);
    // Rounded outward from [1, 31.05] and [0.03, 3.9].
    EXPECT_LE(marker.pFreqMinimum[0], 1.0f);
    EXPECT_GE(marker.pFreqMaximum[0], result.fFrequency);
    EXPECT_LE(marker.pAccelMinimum[0], 0.03f);
    EXPECT_GE(marker.pAccelMaximum[0], fLevel);
    EXPECT_LT(marker.pAccelMaximum[0], 2.0f * fLevel);
}

TEST_F(CutoffTest, UnsetZpaIsStoredAsTheLastOrdinate)
{
    const CurveRef ref = addFallingCurve();

    (void)computeCutoff(first(), {ref, CutoffLevel::ZpaTimes11, 0.0});

    EXPECT_EQ(first()->pZpa[0], 3.0f);
}

// The points are given from the highest frequency down; the cutoff must match that of the same
// curve in increasing order.
TEST_F(CutoffTest, SpectrumClickedInFromRightToLeftHasTheCutOffOfTheSameCurveInOrder)
{
    // Its ZPA, unset, is 0.3, the value at 50 Hz.
    const CurveRef ref = opstest::addClickedSpectrum(chain, QStringLiteral("RL"),
                                                     opstest::reversedPoints(opstest::peakedTestSpectrum()));
    struct ClickedCutoffCase {
        const char* name;
        CutoffLevel level;
        double dUser;
        double dLevel;
        double dFrequency;
    };
    // 1.1 × 0.3 = 0.33 falls between (33, 0.35) and (50, 0.3): 33 + 17 · 0.02 / 0.05 = 39.8; 0.6
    // lies halfway from (12, 0.7) to (20, 0.5), at 16.
    const ClickedCutoffCase cases[] = {
        {"user level 0.6: between (12, 0.7) and (20, 0.5)", CutoffLevel::User, 0.6, 0.6, 16.0},
        {"1.1 x ZPA: between (33, 0.35) and (50, 0.3)", CutoffLevel::ZpaTimes11, 0.0, 0.33, 39.8},
    };
    for (const ClickedCutoffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CCutoffResult result = computeCutoff(first(), {ref, c.level, c.dUser});

        ASSERT_TRUE(result.bSucceeded);
        EXPECT_TRUE(isNear(result.fLevel, c.dLevel, 1e-6));
        EXPECT_TRUE(isNear(result.fFrequency, c.dFrequency, 1e-5));
    }
}

TEST_F(CutoffTest, MarkerNameFollowsTheLanguageAndIsMadeUnique)
{
    const CurveRef ref = addFallingCurve();
    // A curve already holding the English marker name makes the new English name take the "(1)"
    // suffix.
    opstest::addSpectrumCurve(chain, QStringLiteral("Cutoff (F=31.05 Hz)"), {1, 2}, {1, 1});
    struct Case {
        int nLanguage;
        const char* szName;
        const char* szSource;
    };
    // The Russian name has a different unit, so it clashes with no curve and takes no suffix; the
    // source file name never carries the suffix.
    const Case cases[] = {
        {kLanguageEnglish, "Cutoff (F=31.05 Hz)(1)", "Cutoff (F=31.05 Hz)"},
        {kLanguageRussian, "Cutoff (F=31.05 Гц)", "Cutoff (F=31.05 Гц)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        setInterfaceLanguage(c.nLanguage);

        const CCutoffResult result = computeCutoff(first(), {ref, CutoffLevel::ZpaTimes13, 0.0});

        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(result.firstRecord()->curveName(0), QString::fromUtf8(c.szName));
        EXPECT_EQ(result.firstRecord()->strSourceFile, QString::fromUtf8(c.szSource));
    }
}

TEST_F(CutoffTest, FrequencyAtZeroFailsWithTheErrorAlone)
{
    // The highest point on the level lies at 0 Hz, below a larger ordinate at 0 Hz too.
    const CurveRef ref = opstest::addSpectrumCurve(chain, QStringLiteral("S1"), {0, 0, 2}, {6, 5, 3});

    // Level 5 lies between the ZPA and the largest ordinate, 6, so it passes the check, but the
    // crossing found is at 0 Hz and that fails with the general error alone.
    const CCutoffResult result = computeCutoff(first(), {ref, CutoffLevel::User, 5.0});

    EXPECT_FALSE(result.bSucceeded);
    EXPECT_EQ(result.recordCount(), 0);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].nStringId, kStrCutoffFailed);
}

TEST_F(CutoffTest, CurveThatIsGoneOrOfAnAccelerogramDoesNothing)
{
    CRecord* pAccel = chain.add(testsupport::accelerogramRecord(QStringLiteral("A"), {1, 5, 2}, 0.01f));
    // An accelerogram curve, a record id that is not in the chain, and a curve index past the
    // record's curves all give a failure with no messages at all.
    const CurveRef cases[] = {{pAccel->nId, 0}, {pAccel->nId + 100, 0}, {pAccel->nId, 3}};
    for (const CurveRef& ref : cases) {
        SCOPED_TRACE(ref.nCurve);
        const CCutoffResult result = computeCutoff(first(), {ref, CutoffLevel::User, 3.0});
        EXPECT_FALSE(result.bSucceeded);
        EXPECT_TRUE(result.messages.empty());
    }
}

} // namespace
