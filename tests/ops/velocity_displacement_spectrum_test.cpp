/*
 * Checks makeVelocityDisplacementSpectra, which turns an acceleration spectrum into a velocity
 * curve (quantity 1, ordinate divided by 2πf) and/or a displacement curve (quantity 2, divided by
 * (2πf)²) in one new record. It also checks accelerationSpectrumCurves, which lists the curves the
 * operation can take. The fixture's make() runs the operation, keeps its messages and hands the
 * new records to the chain, so later runs see earlier names and last() returns the newest record.
 */
#include "ops/velocity_displacement_spectrum.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/response_spectra_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

// The constant is truncated to the same digits as the test ordinate 6.2831853, so the 1 Hz
// velocity comes out as exactly 1.
constexpr double kTwoPi = 6.2831853;

class VelocityDisplacementTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;

    CRecord* addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y, float fDamping = 5.0f)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{std::move(x), std::move(y)}});
        pRecord->curveNames[0] = strName;
        pRecord->pDamping[0] = fDamping;
        return chain.add(pRecord);
    }
    // The spectra of the curves, taken into the chain; the number of records made.
    int make(const std::vector<CurveRef>& vecCurves, const CVelocityDisplacementParams& params)
    {
        // The count is read before the chain takes the records from the result, and the messages
        // are kept for tests that inspect warnings.
        OpResult result = makeVelocityDisplacementSpectra(chain.first(), vecCurves, params);
        messages = result.messages;
        const int nMade = result.recordCount();
        chain.take(result);
        return nMade;
    }
    const CRecord& last() const { return *chain.records().back(); }

    std::vector<OpMessage> messages;
};

// The chain already holds a curve named "V A", so the new velocity curve becomes "V A(1)" while
// the displacement keeps "D A". Both curves copy the source frequencies and damping 3, are hidden
// and active.
TEST_F(VelocityDisplacementTest, BothQuantitiesMakeOneRecordNamedAfterTheSource)
{
    addSpectrum(QStringLiteral("V A"), {1, 2}, {1, 1});
    CRecord* pSource = addSpectrum(QStringLiteral("A"), {1.0f, 2.0f, 4.0f}, {6.2831853f, 3.0f, 8.0f}, 3.0f);
    ASSERT_EQ(make({{pSource->nId, 0}}, {true, true}), 1);
    const CRecord& record = last();
    EXPECT_EQ(record.strShortName, QStringLiteral("VD A"));
    EXPECT_EQ(record.strSourceFile, QStringLiteral("D A"));
    ASSERT_EQ(record.nCurveCount, 2);
    EXPECT_EQ(record.curveNames[0], QStringLiteral("V A(1)"));
    EXPECT_EQ(record.curveNames[1], QStringLiteral("D A"));
    EXPECT_EQ(record.pQuantity[0], 1);
    EXPECT_EQ(record.pQuantity[1], 2);
    for (int c = 0; c < 2; ++c) {
        const auto k = static_cast<std::size_t>(c);
        EXPECT_EQ(record.pDamping[k], 3.0f);
        EXPECT_EQ(record.pVisible[k], 0);
        EXPECT_EQ(record.pActive[k], 1);
        EXPECT_EQ(record.ppX[k], (std::vector<float>{1.0f, 2.0f, 4.0f}));
    }
    // At 1 Hz an ordinate of 6.2831853 is a velocity of 1 and a displacement of 1/6.2831853.
    EXPECT_TRUE(isNear(record.ppY[0][0], 1.0, 1e-6));
    EXPECT_TRUE(isNear(record.ppY[1][0], 1.0 / kTwoPi, 1e-6));
    // At 4 Hz the divisor is 4 * 2π ≈ 25.13, so velocity ≈ 0.318 and displacement ≈ 8 / 631.7 ≈
    // 0.0127.
    EXPECT_TRUE(isNear(record.ppY[0][2], 8.0 / (4.0 * kTwoPi), 1e-6));
    EXPECT_TRUE(isNear(record.ppY[1][2], 8.0 / (4.0 * kTwoPi * 4.0 * kTwoPi), 1e-6));
}

// With a single quantity, the record's short name equals the curve name. Asking for neither
// quantity makes no record.
TEST_F(VelocityDisplacementTest, OneQuantityNamesRecordAndCurveAlike)
{
    CRecord* pSource = addSpectrum(QStringLiteral("A"), {1, 2}, {1, 1});
    struct Case {
        const char* szName;
        CVelocityDisplacementParams params;
        const char* szExpected;
        int nQuantity;
    };
    const Case cases[] = {{"velocity", {true, false}, "V A", 1}, {"displacement", {false, true}, "D A", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_EQ(make({{pSource->nId, 0}}, c.params), 1);
        const CRecord& record = last();
        ASSERT_EQ(record.nCurveCount, 1);
        EXPECT_EQ(record.curveNames[0], QString::fromUtf8(c.szExpected));
        EXPECT_EQ(record.strShortName, QString::fromUtf8(c.szExpected));
        EXPECT_EQ(record.pQuantity[0], c.nQuantity);
    }
    EXPECT_EQ(make({{pSource->nId, 0}}, {false, false}), 0);
}

// Hidden, inactive and velocity curves are left out, as are accelerogram records; only the shown
// acceleration spectrum remains.
TEST_F(VelocityDisplacementTest, ListsShownAccelerationSpectraOnly)
{
    CRecord* pShown = addSpectrum(QStringLiteral("shown"), {1, 2}, {1, 1});
    addSpectrum(QStringLiteral("hidden"), {1, 2}, {1, 1})->pVisible[0] = 0;
    addSpectrum(QStringLiteral("inactive"), {1, 2}, {1, 1})->pActive[0] = 0;
    addSpectrum(QStringLiteral("velocity"), {1, 2}, {1, 1})->pQuantity[0] = 1;
    chain.add(testsupport::accelerogramRecord(QStringLiteral("acc"), {1, 2, 3}, 0.01f));
    const std::vector<CurveRef> listed = accelerationSpectrumCurves(chain.first());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], (CurveRef{pShown->nId, 0}));
}

// A 0 Hz point would divide by zero, so it is dropped from both curves with one WARNING message;
// the remaining points are finite. A curve made only of a 0 Hz point yields no record.
TEST_F(VelocityDisplacementTest, PointsAtZeroFrequencyAreSkippedWithAWarning)
{
    CRecord* pSource = addSpectrum(QStringLiteral("A"), {0.0f, 1.0f, 2.0f}, {3.0f, 6.2831853f, 1.0f});
    ASSERT_EQ(make({{pSource->nId, 0}}, {true, true}), 1);
    const CRecord& record = last();
    EXPECT_EQ(record.pNumPoints[0], 2);
    EXPECT_EQ(record.ppX[0], (std::vector<float>{1.0f, 2.0f}));
    for (float f : record.ppY[1])
        EXPECT_TRUE(std::isfinite(f));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].nStringId, kStrSpectrumPointSkipped);
    EXPECT_TRUE(messages[0].strText.startsWith(QStringLiteral("WARNING")));

    CRecord* pOnlyZero = addSpectrum(QStringLiteral("Z"), {0.0f}, {3.0f});
    EXPECT_EQ(make({{pOnlyZero->nId, 0}}, {true, false}), 0);
}

} // namespace
