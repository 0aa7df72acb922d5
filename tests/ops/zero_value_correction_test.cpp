/*
 * Checks zero-value correction. zeroCorrectedPoints computes one curve's corrected points in one
 * of three modes: remove the points, set them to the average of the neighbours, or move them a
 * factor percent from the left neighbour toward the right one. curveHasZeroValues, zeroValueCurves
 * and chainHasZeroValues find curves with a zero frequency or a zero ordinate. correctZeroValues
 * applies the correction to a chain, either editing records in place or returning numbered copies,
 * and reports curves it must leave alone.
 */
#include "ops/zero_value_correction.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/spectrum_thinning_strings.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<std::pair<float, float>>;

// Builds the parameter set from the three fields the tests vary, leaving the others at their
// defaults.
CZeroCorrectionParams paramsOf(int nMode, unsigned uFactor, bool bReplace)
{
    CZeroCorrectionParams params;
    params.nMode = nMode;
    params.uFactor = uFactor;
    params.bReplace = bReplace;
    return params;
}

// A zero frequency becomes the factor share of the next frequency: 50 % of 2 is 1, 20 % of 2 is
// 0.4. A zero ordinate becomes left + factor * (right - left): 4 + 0.5 * 4 = 6, or 4 + 0.25 * 4 =
// 5. In place, the second of two zeros reads the corrected 2, giving (2 + 8) / 2 = 5; as a copy it
// reads the source 0, giving 4. A trailing 0 after 6 becomes 3. When the difference of the
// neighbours overflows float, the zero stays. 1.2e-7 is not treated as zero.
TEST(ZeroValueCorrection, ReplacesOrRemovesTheZeroValues)
{
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        int nMode;
        unsigned uFactor;
        bool bInPlace;
        Points expected;
    };
    const Case cases[] = {
        {"first frequency 0 removed", {0, 2, 4}, {1, 2, 3}, CZeroCorrectionParams::kRemovePoints, 50, true,
         {{2, 2}, {4, 3}}},
        {"two consecutive zero points removed", {1, 2, 3, 4}, {1, 0, 0, 4}, CZeroCorrectionParams::kRemovePoints, 50,
         true, {{1, 1}, {4, 4}}},
        {"first frequency 0 halves the second", {0, 2, 4}, {1, 2, 3}, CZeroCorrectionParams::kAverage, 50, true,
         {{1, 1}, {2, 2}, {4, 3}}},
        {"first frequency 0 with factor 20", {0, 2, 4}, {1, 2, 3}, CZeroCorrectionParams::kAverageWithFactor, 20,
         true, {{0.4f, 1}, {2, 2}, {4, 3}}},
        {"middle ordinate averaged", {1, 2, 3}, {4, 0, 8}, CZeroCorrectionParams::kAverage, 50, false,
         {{1, 4}, {2, 6}, {3, 8}}},
        {"middle ordinate with factor 25", {1, 2, 3}, {4, 0, 8}, CZeroCorrectionParams::kAverageWithFactor, 25, false,
         {{1, 4}, {2, 5}, {3, 8}}},
        {"two zeros in place read the corrected left", {1, 2, 3, 4}, {4, 0, 0, 8}, CZeroCorrectionParams::kAverage,
         50, true, {{1, 4}, {2, 2}, {3, 5}, {4, 8}}},
        {"two zeros as a copy read the source", {1, 2, 3, 4}, {4, 0, 0, 8}, CZeroCorrectionParams::kAverage, 50,
         false, {{1, 4}, {2, 2}, {3, 4}, {4, 8}}},
        {"last ordinate 0 after 6", {1, 2}, {6, 0}, CZeroCorrectionParams::kAverage, 50, true, {{1, 6}, {2, 3}}},
        {"a zero between -3e38 and 3e38, whose difference leaves the float range", {1, 2, 3}, {-3e38f, 0, 3e38f},
         CZeroCorrectionParams::kAverage, 50, false, {{1, -3e38f}, {2, 0}, {3, 3e38f}}},
        {"step at 0 Hz moves whole to half the next frequency", {0, 0, 2, 4}, {1, 3, 2, 3},
         CZeroCorrectionParams::kAverage, 50, true, {{1, 1}, {1, 3}, {2, 2}, {4, 3}}},
        {"step at 0 Hz as a copy with factor 20", {0, 0, 2, 4}, {1, 3, 2, 3}, CZeroCorrectionParams::kAverageWithFactor,
         20, false, {{0.4f, 1}, {0.4f, 3}, {2, 2}, {4, 3}}},
        {"zero ordinate at the foot of a step", {1, 2, 2, 4}, {2, 0, 6, 3}, CZeroCorrectionParams::kAverage, 50, true,
         {{1, 2}, {2, 4}, {2, 6}, {4, 3}}},
        {"value just at epsilon is no zero", {1, 2}, {6, 1.2e-7f}, CZeroCorrectionParams::kAverage, 50, true,
         {{1, 6}, {2, 1.2e-7f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The in-place flag goes both into the parameters and into the last argument, which
        // selects whether neighbours are read from already corrected points.
        EXPECT_EQ(zeroCorrectedPoints(c.x.data(), c.y.data(), static_cast<int>(c.x.size()),
                                      paramsOf(c.nMode, c.uFactor, c.bInPlace), c.bInPlace),
                  c.expected);
    }
}

// The fixture owns a raw record chain and deletes it after each test; every record added through
// add() is freed with it.
class ZeroValueChainTest : public ::testing::Test {
protected:
    void TearDown() override { deleteRecordChain(pFirst); }

    CRecord* add(CRecord* pRecord)
    {
        testsupport::appendRecord(pFirst, pRecord);
        return pRecord;
    }

    CRecord* pFirst = nullptr;
};

// A zero counts whether it is in a frequency or an ordinate, and whether the curve is shown or
// hidden. The accelerogram's first curve qualifies through its time 0; its curve 1 does not
// qualify.
TEST_F(ZeroValueChainTest, ListsEveryCurveWithAZeroOfEitherKindWhetherShownOrNot)
{
    CRecord* pSpectra = add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {0, 1}}}));
    pSpectra->pVisible[1] = 0;
    // Points beyond the ones in use do not count.
    CRecord* pUnused = add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 0}, {1, 1}}}));
    // The stored frequency 0 lies past the single point in use, so this curve is not reported.
    pUnused->pNumPoints[0] = 1;
    EXPECT_FALSE(curveHasZeroValues(*pUnused, 0));
    EXPECT_FALSE(curveHasZeroValues(*pSpectra, 0));
    CRecord* pAccel = add(testsupport::accelerogramRecord(QStringLiteral("acc1"), {0.5f, 0.25f}, 0.01f));
    EXPECT_TRUE(curveHasZeroValues(*pAccel, 0));
    EXPECT_FALSE(curveHasZeroValues(*pAccel, 1));
    EXPECT_EQ(zeroValueCurves(pFirst), (std::vector<CurveRef>{{pSpectra->nId, 1}, {pAccel->nId, 0}}));
    EXPECT_TRUE(chainHasZeroValues(pFirst));
}

// Mode 0 in place drops both zero points and makes no new record. The curve's colour is untouched,
// and the chain has no zeros left.
TEST_F(ZeroValueChainTest, InPlaceRemovalLowersThePointCountOnly)
{
    CRecord* pRecord = add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4}, {1, 0, 0, 4}}}));
    pRecord->pLineColor[0] = 0x00ff00;
    OpResult result = correctZeroValues(pFirst, zeroValueCurves(pFirst), paramsOf(0, 50, true));
    EXPECT_EQ(result.recordCount(), 0);
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), (Points{{1, 1}, {4, 4}}));
    EXPECT_EQ(pRecord->pLineColor[0], 0x00ff00u);
    EXPECT_FALSE(chainHasZeroValues(pFirst));
}

// Mode 1 as a copy moves time 0 to half the sample step (0.005) and sets the 0 ordinate to (0.5 +
// 0.25) / 2 = 0.375. The minimum and maximum are recomputed from the corrected curve. The second
// pass is numbered "(1)" because the first copy was added to the chain.
TEST_F(ZeroValueChainTest, ACopyOfAnAccelerogramLooksLikeItsSourceAndIsNumbered)
{
    CRecord* pAccel = add(testsupport::accelerogramRecord(QStringLiteral("acc1"), {0.5f, 0.0f, 0.25f}, 0.01f));
    pAccel->strShortName = QStringLiteral("quake");
    pAccel->pLineColor[0] = 0xabcdef;
    pAccel->pMarkerSize[0] = 7;
    pAccel->nImportFormat = 2;
    for (const char* szExpected : {"acc1_corrected_zero", "acc1_corrected_zero(1)"}) {
        SCOPED_TRACE(szExpected);
        OpResult result = correctZeroValues(pFirst, {{pAccel->nId, 0}}, paramsOf(1, 50, false));
        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_TRUE(result.records[0].bKeepStyle);
        // The copy is released from the result and handed to the chain, so TearDown frees it. The
        // result's now-empty entry is cleared.
        CRecord* pCopy = result.records[0].pRecord.release();
        result.records.clear();
        add(pCopy);
        EXPECT_EQ(pCopy->nKind, CRecord::kAccelerograms);
        EXPECT_EQ(pCopy->curveNames[0], QString::fromUtf8(szExpected));
        EXPECT_EQ(pCopy->strShortName, QStringLiteral("quake"));
        EXPECT_EQ(pCopy->nImportFormat, 2) << "the source record's reserved integer";
        EXPECT_EQ(pCopy->pLineColor[0], 0xabcdefu);
        EXPECT_EQ(pCopy->pMarkerSize[0], 7);
        EXPECT_LT(pCopy->pZpa[0], 0.0f);
        EXPECT_EQ(testsupport::curvePoints(*pCopy, 0),
                  (Points{{0.005f, 0.5f}, {0.01f, 0.375f}, {0.02f, 0.25f}}));
        EXPECT_EQ(pCopy->pAccelMinimum[0], 0.25f);
        EXPECT_EQ(pCopy->pAccelMaximum[0], 0.5f);
    }
    // The source itself is unchanged.
    EXPECT_EQ(testsupport::curvePoints(*pAccel, 0), (Points{{0.0f, 0.5f}, {0.01f, 0.0f}, {0.02f, 0.25f}}));
}

// A spectrum whose values all lie below the zero limit (1e-9 m/s²) lost every point to the
// removal without a word, and one with a single value above it kept that point alone; a copy of
// 0 or 1 points was added.
TEST_F(ZeroValueChainTest, CurveLeftFewerThanTwoPointsIsKeptAsItWasWithAWarningNamingIt)
{
    struct TooFewPointsCase {
        const char* szName;
        std::vector<float> y;
        bool bReplace;
    };
    const TooFewPointsCase cases[] = {
        {"every value below the limit, in place", {1e-9f, 1.2e-9f, 1.5e-9f, 1.96e-9f}, true},
        {"one value above the limit, in place", {1e-9f, 1.2e-9f, 0.5f, 1.96e-9f}, true},
        {"every value below the limit, as a copy", {1e-9f, 1.2e-9f, 1.5e-9f, 1.96e-9f}, false},
        {"one value above the limit, as a copy", {1e-9f, 1.2e-9f, 0.5f, 1.96e-9f}, false},
    };
    for (const TooFewPointsCase& c : cases) {
        for (const int nLanguage : {0, 1}) {
            SCOPED_TRACE(c.szName);
            SCOPED_TRACE(nLanguage);
            testsupport::InterfaceLanguageScope language(nLanguage);
            // The chain is rebuilt for every case and language, so an earlier pass's edits or
            // copies cannot affect the next one.
            deleteRecordChain(pFirst);
            pFirst = nullptr;
            const std::vector<float> x{1, 2, 3, 4};
            CRecord* pTiny = add(testsupport::makeRecord(CRecord::kSpectra, {{x, c.y}}));
            pTiny->curveNames[0] = QStringLiteral("tinyvar.dat");
            // Beside it a curve the removal leaves two points.
            CRecord* pOther = add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3}, {2, 0, 3}}}));
            pOther->curveNames[0] = QStringLiteral("other");

            OpResult result = correctZeroValues(pFirst, zeroValueCurves(pFirst), paramsOf(0, 50, c.bReplace));

            EXPECT_EQ(testsupport::curvePoints(*pTiny, 0), (Points{{1, c.y[0]}, {2, c.y[1]}, {3, c.y[2]}, {4, c.y[3]}}));
            const Points otherCorrected{{1, 2}, {3, 3}};
            if (c.bReplace) {
                EXPECT_EQ(result.recordCount(), 0);
                EXPECT_EQ(testsupport::curvePoints(*pOther, 0), otherCorrected);
            } else {
                ASSERT_EQ(result.recordCount(), 1);
                EXPECT_EQ(result.records[0].pRecord->curveNames[0], QStringLiteral("other_corrected_zero"));
                EXPECT_EQ(testsupport::curvePoints(*result.records[0].pRecord, 0), otherCorrected);
            }
            ASSERT_EQ(result.messages.size(), 1u);
            EXPECT_EQ(result.messages[0].target, OpMessage::Target::Messages);
            EXPECT_EQ(result.messages[0].nStringId, kStrZeroTooFewPoints);
            EXPECT_EQ(result.messages[0].strText,
                      loadString(kStrZeroTooFewPoints).replace(QStringLiteral("%s"), QStringLiteral("tinyvar.dat")));
            EXPECT_TRUE(result.messages[0].strText.contains(QStringLiteral("WARNING: tinyvar.dat - ")));
        }
    }
}

// The points are stored from high to low frequency, yet the correction takes the 1 Hz point as the
// left neighbour: 0.2 + 0.3 * (1.0 - 0.2) = 0.44. The copy comes out in the order of the
// unreversed points.
TEST(ZeroValueCorrectionOfAClickedSpectrum, SpectrumClickedInFromRightToLeftTakesTheNeighboursInOrderOfFrequency)
{
    // The 2 Hz ordinate is 0; its neighbours are 0.2 at 1 Hz and 1.0 at 4 Hz.
    std::vector<std::pair<float, float>> points = opstest::peakedTestSpectrum();
    points[1].second = 0.0f;
    opstest::RecordChain chain;
    const CurveRef clicked =
        opstest::addClickedSpectrum(chain, QStringLiteral("RL"), opstest::reversedPoints(points));
    CRecord* pFirst = const_cast<CRecord*>(chain.first());

    const OpResult result = correctZeroValues(pFirst, {clicked}, paramsOf(CZeroCorrectionParams::kAverageWithFactor, 30, false));

    ASSERT_EQ(result.recordCount(), 1);
    points[1].second = 0.2f + 0.3f * (1.0f - 0.2f);
    const Points corrected = testsupport::curvePoints(*result.firstRecord(), 0);
    ASSERT_EQ(corrected.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i].first);
        EXPECT_EQ(corrected[i].first, points[i].first);
        EXPECT_TRUE(testsupport::isNear(corrected[i].second, points[i].second, 1e-6));
    }
}

} // namespace
