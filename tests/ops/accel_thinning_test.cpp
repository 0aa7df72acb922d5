/*
 * Checks thinAccelerograms, which copies every Nth sample of each picked accelerogram into a new
 * record whose times restart at 0 with N times the source step. The fixture sets English as the
 * interface language so message texts can be compared, and its add() builds records of
 * reproducible rough samples shifted to start at fStart. Tests check how many samples are kept and
 * their values, the names given in pick order with numbered suffixes, and the one error line each
 * refused curve gets while the other picks are still thinned.
 */
#include "ops/accel_thinning.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/accel_resample_strings.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

class AccelThinningTest : public ::testing::Test {
protected:
    // The expected messages below are in English, so the language is fixed before each test.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }

    // An accelerogram of n rough samples at step fDt from fStart.
    CurveRef add(const QString& strName, int n, float fDt, float fStart = 0.0f)
    {
        CRecord* pRecord = testsupport::accelerogramRecord(strName, opstest::roughSamples(n, 7u), fDt);
        // Shifts only the times; the values stay the rough samples.
        for (int i = 0; i < n; ++i)
            pRecord->ppX[0][static_cast<std::size_t>(i)] += fStart;
        return {chain.add(pRecord)->nId, 0};
    }

    // Owned by the fixture; each test adds its records here.
    opstest::RecordChain chain;
};

TEST_F(AccelThinningTest, KeepsEveryNthSampleFromTimeZero)
{
    struct Case {
        const char* szName;
        int nPoints;
        int nKeepEvery;
        float fStart;
        int nExpected;
    };
    // The count kept is (n − 1)/N + 1 in integer division: 1000/10 + 1 = 101, 1000/3 + 1 = 334,
    // 99/4 + 1 = 25, and for 2 points by 10, 1/10 + 1 = 1, only the first sample.
    const Case cases[] = {
        {"1001 by 10", 1001, 10, 0.0f, 101},
        {"1001 by 3", 1001, 3, 0.0f, 334},
        {"N = 1 copies", 50, 1, 0.0f, 50},
        {"source starting later", 100, 4, 5.0f, 25},
        {"two points by more than their count", 2, 10, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case adds to the same fixture chain; the made records are not taken into it.
        const CurveRef ref = add(QStringLiteral("A"), c.nPoints, 0.01f, c.fStart);
        const CRecord& source = *findRecordById(chain.first(), ref.nRecordId);

        OpResult result = thinAccelerograms(chain.first(), {ref}, {c.nKeepEvery});

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& made = *result.records[0].pRecord;
        EXPECT_EQ(made.nKind, CRecord::kAccelerograms);
        ASSERT_EQ(made.pNumPoints[0], c.nExpected);
        // Times restart at exactly 0 whatever the source's first time, 5 s or 1 s included.
        EXPECT_EQ(made.ppX[0][0], 0.0f);
        // The source's own step, 0.01 s, also for the one from 5 s, whose first two times lie
        // 0.0100002 s apart in single precision.
        const double dStep = 0.01 * c.nKeepEvery;
        for (int k = 0; k < c.nExpected; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // Sample k of the result must equal sample k·N of the source exactly.
            ASSERT_EQ(made.ppY[0][i], source.ppY[0][i * static_cast<std::size_t>(c.nKeepEvery)]) << k;
            ASSERT_TRUE(isNear(made.ppX[0][i], k * dStep, 1e-6, 1e-9)) << k;
        }
    }
}

TEST_F(AccelThinningTest, RecordsAreNamedAfterTheCurveAndNInPickOrder)
{
    const CurveRef first = add(QStringLiteral("A"), 30, 0.01f);
    const CurveRef second = add(QStringLiteral("B"), 30, 0.01f);
    // A record that already holds the name the A result would get, so that result takes the suffix
    // (1).
    add(QStringLiteral("Thin out from A"), 30, 0.01f);

    // Picks in reverse order; records come back in pick order, B's first.
    OpResult result = thinAccelerograms(chain.first(), {second, first}, {10});

    const std::vector<const CRecord*> made = opstest::recordsOf(result);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->curveNames[0], QStringLiteral("Thin out from B"));
    EXPECT_EQ(made[1]->curveNames[0], QStringLiteral("Thin out from A(1)"));
    // The source name keeps the plain name, without the suffix.
    EXPECT_EQ(made[1]->strSourceFile, QStringLiteral("Thin out from A"));
    // The short name carries N.
    EXPECT_EQ(made[1]->strShortName, QStringLiteral("Thin out (10 points)"));
    EXPECT_EQ(made[1]->pDamping[0], 0.0f);
    EXPECT_EQ(made[1]->pVisible[0], 0);
}

TEST_F(AccelThinningTest, RefusedCurvesGetOneErrorLineEachAndTheOthersGoOn)
{
    struct Case {
        const char* szName;
        int nPoints;
        int nKeepEvery;
        unsigned nStringId;
        QString strLine;
        // The curves refused: the short one twice, or every one.
        std::size_t nLines;
        int nRecords;
    };
    // In the first case Bad has one point, fewer than the 2 thinning needs, so each of its two
    // picks gets a line and Good is still thinned. In the second, N = 0 fails for every pick, Good
    // included, giving three lines and no record.
    const Case cases[] = {
        {"one point", 1, 2, kStrAccelTooFewPoints,
         QStringLiteral("ERROR: The accelerogram Bad has fewer than 2 points; it is left out."), 2, 1},
        {"DECIMT refuses N = 0", 10, 0, kStrThinFailed,
         QStringLiteral("ERROR: Thinning of the accelerogram Bad failed. Error code: 2\r\n"), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A chain of its own, not the fixture's, so every case starts with only Bad and Good.
        opstest::RecordChain own;
        CRecord* pBad = own.add(testsupport::accelerogramRecord(
            QStringLiteral("Bad"), std::vector<float>(static_cast<std::size_t>(c.nPoints), 1.0f), 0.01f));
        CRecord* pGood = own.add(testsupport::accelerogramRecord(QStringLiteral("Good"), std::vector<float>(9, 1.0f), 0.01f));
        const CurveRef bad{pBad->nId, 0};

        // Bad is picked twice to show that each pick gets its own line.
        OpResult result = thinAccelerograms(own.first(), {bad, bad, {pGood->nId, 0}}, {c.nKeepEvery});

        const std::vector<OpMessage> lines = opstest::messagesWith(result, c.nStringId);
        ASSERT_EQ(lines.size(), c.nLines) << "one line per curve";
        // The failure line ends with \r\n, unlike the too-few-points line.
        EXPECT_EQ(lines[0].strText, c.strLine);
        ASSERT_EQ(result.recordCount(), c.nRecords);
        if (c.nRecords > 0) {
            // Good's is the only record when any is made.
            EXPECT_EQ(result.records[0].pRecord->curveNames[0], QStringLiteral("Thin out from Good"));
        }
    }
}

} // namespace
