/*
 * Checks makeManualSpectrum. It turns clicked points and their parameters into a result with one
 * spectra record of one visible curve, or no record when the input is refused. The points are
 * sorted by frequency, and points at the same frequency keep the order they were clicked in.
 */
#include "ops/manual_spectrum.h"

#include "core/record.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Defaults are a damping of 2.0 and data type 0, which every case except the refused data type
// uses.
ManualSpectrumParams params(const char* szName, double dDamping = 2.0, int nType = 0)
{
    ManualSpectrumParams p;
    p.strName = QString::fromLatin1(szName);
    p.dDamping = dDamping;
    p.nDataType = nType;
    return p;
}

TEST(ManualSpectrum, RecordHoldsTheParametersAndThePointsInAscendingOrderOfFrequency)
{
    const std::vector<float> x{10.0f, 1.0f, 5.0f};
    const std::vector<float> y{0.3f, 0.1f, 0.9f};
    // Points are given out of order, 10, 1 then 5 Hz, with nullptr for the existing chain. The
    // record must hold them ascending, each ordinate staying with its own frequency.
    const OpResult result = makeManualSpectrum(x, y, params("User data", 5.5, 1), nullptr);
    ASSERT_EQ(result.recordCount(), 1);
    const CRecord* pRecord = result.firstRecord();
    EXPECT_EQ(pRecord->nKind, CRecord::kSpectra);
    EXPECT_EQ(pRecord->nCurveCount, 1);
    EXPECT_EQ(pRecord->strSourceFile, QStringLiteral("Manual input spectrum"));
    EXPECT_EQ(pRecord->strShortName, QStringLiteral("Manual input spectrum"));
    EXPECT_EQ(pRecord->curveName(0), QStringLiteral("User data"));
    EXPECT_FLOAT_EQ(pRecord->pDamping[0], 5.5f);
    EXPECT_EQ(pRecord->pQuantity[0], 1);
    EXPECT_EQ(pRecord->pVisible[0], 1);
    EXPECT_EQ(pRecord->pZpa[0], -FLT_MAX);
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0),
              (std::vector<std::pair<float, float>>{{1.0f, 0.1f}, {5.0f, 0.9f}, {10.0f, 0.3f}}));
    // The frequency bounds are only required to enclose the points, not to equal them.
    EXPECT_LE(pRecord->pFreqMinimum[0], 1.0f);
    EXPECT_GE(pRecord->pFreqMaximum[0], 10.0f);
}

TEST(ManualSpectrum, PointsClickedAtOneFrequencyKeepTheirClickOrder)
{
    struct ClickOrderCase {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        std::vector<std::pair<float, float>> expected;
    };
    const ClickOrderCase cases[] = {
        {"left to right: kept as clicked", {1, 2, 2, 4}, {1, 2, 5, 3}, {{1, 1}, {2, 2}, {2, 5}, {4, 3}}},
        {"right to left: the step up clicked first stays first", {4, 2, 2, 1}, {3, 2, 5, 1},
         {{1, 1}, {2, 2}, {2, 5}, {4, 3}}},
        {"right to left, step clicked downwards", {4, 2, 2, 1}, {3, 5, 2, 1}, {{1, 1}, {2, 5}, {2, 2}, {4, 3}}},
        {"every point at one frequency", {3, 3}, {1, 2}, {{3, 1}, {3, 2}}},
    };
    for (const ClickOrderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const OpResult result = makeManualSpectrum(c.x, c.y, params("A"), nullptr);
        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(testsupport::curvePoints(*result.firstRecord(), 0), c.expected);
    }
}

TEST(ManualSpectrum, RefusedInputs)
{
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        int nType;
    } const cases[] = {
        {"no point", {}, {}, 0},
        {"one point", {1.0f}, {1.0f}, 0},
        {"lengths differ", {1.0f, 2.0f}, {1.0f}, 0},
        {"unknown data type", {1.0f, 2.0f}, {1.0f, 2.0f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(makeManualSpectrum(c.x, c.y, params("A", 2.0, c.nType), nullptr).recordCount(), 0);
    }
}

} // namespace
