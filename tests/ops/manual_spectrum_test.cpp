#include "ops/manual_spectrum.h"

#include "core/record.h"
#include "core/tremor_doc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ManualSpectrumParams params(const char* szName, double dDamping = 2.0, int nType = 0)
{
    ManualSpectrumParams p;
    p.strName = QString::fromLatin1(szName);
    p.dDamping = dDamping;
    p.nDataType = nType;
    return p;
}

TEST(ManualSpectrum, RecordKeepsTheClickOrderAndTheParameters)
{
    const std::vector<float> x{10.0f, 1.0f, 5.0f};
    const std::vector<float> y{0.3f, 0.1f, 0.9f};
    std::unique_ptr<CRecord> spRecord(makeManualSpectrum(x, y, params("User data", 5.5, 1), nullptr));
    ASSERT_NE(spRecord, nullptr);
    EXPECT_EQ(spRecord->nKind, CRecord::kSpectra);
    EXPECT_EQ(spRecord->nCurveCount, 1);
    EXPECT_EQ(spRecord->strSourceFile, QStringLiteral("Manual input spectrum"));
    EXPECT_EQ(spRecord->strShortName, QStringLiteral("Manual input spectrum"));
    EXPECT_EQ(spRecord->curveName(0), QStringLiteral("User data"));
    EXPECT_FLOAT_EQ(spRecord->pDamping[0], 5.5f);
    EXPECT_EQ(spRecord->pQuantity[0], 1);
    EXPECT_EQ(spRecord->pVisible[0], 1);
    ASSERT_EQ(spRecord->pNumPoints[0], 3);
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(spRecord->ppX[0][i], x[i]) << i;
        EXPECT_EQ(spRecord->ppY[0][i], y[i]) << i;
    }
    EXPECT_LE(spRecord->pFreqMinimum[0], 1.0f);
    EXPECT_GE(spRecord->pFreqMaximum[0], 10.0f);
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
        std::unique_ptr<CRecord> spRecord(makeManualSpectrum(c.x, c.y, params("A", 2.0, c.nType), nullptr));
        EXPECT_EQ(spRecord, nullptr);
    }
}

TEST(ManualSpectrum, SecondSpectrumOfTheSameNameGetsASuffixAndTheFirstSetsTheRanges)
{
    CTremorDoc doc;
    addManualSpectrum(doc, makeManualSpectrum({1.0f, 20.0f}, {0.5f, 3.0f}, params("User data"), doc.pFirstRecord));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.fAxisFMinimum, doc.pFirstRecord->pFreqMinimum[0]);
    EXPECT_EQ(doc.fAxisAMaximum, doc.pFirstRecord->pAccelMaximum[0]);

    const float fMaximumBefore = doc.fAxisFMaximum;
    addManualSpectrum(doc, makeManualSpectrum({1.0f, 500.0f}, {0.5f, 3.0f}, params("User data"), doc.pFirstRecord));
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveName(0), QStringLiteral("User data(1)"));
    EXPECT_EQ(doc.fAxisFMaximum, fMaximumBefore) << "only the first manual spectrum of a page sets the ranges";

    addManualSpectrum(doc, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->pNext, nullptr);
}

} // namespace
