/*
 * Tests the commands that add spectra to a document: manual spectra, velocity and displacement
 * spectra, and Rg161 spectra made from an accelerogram. Each test builds a CTremorDoc, calls an
 * add function, then walks the record chain through pFirstRecord and pNext. The checks cover curve
 * names, the numeric suffix a repeated name gets, the modified flag and, for Rg161, the
 * calcSettings kept after success or left as they were after a refusal.
 */
#include "commands/spectrum_operation_commands.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/manual_spectrum.h"
#include "ops/response_spectra_strings.h"
#include "ops/rg161_damping.h"
#include "ops/velocity_displacement_spectrum.h"
#include "ops/ops_test_support.h"

#include <gtest/gtest.h>

namespace {

// Builds ManualSpectrumParams with only the name set, so every other field keeps its default.
ManualSpectrumParams params(const char* szName)
{
    ManualSpectrumParams p;
    p.strName = QString::fromLatin1(szName);
    return p;
}

TEST(ManualSpectrumCommand, SecondSpectrumOfTheSameNameGetsASuffixAndTheFirstSetsTheRanges)
{
    CTremorDoc doc;
    // On an empty document the first manual spectrum becomes the first record, and the axis ranges
    // are taken from its own extremes.
    addManualSpectrum(doc, makeManualSpectrum({1.0f, 20.0f}, {0.5f, 3.0f}, params("User data"), doc.pFirstRecord));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.fAxisFMinimum, doc.pFirstRecord->pFreqMinimum[0]);
    EXPECT_EQ(doc.fAxisAMaximum, doc.pFirstRecord->pAccelMaximum[0]);

    const float fMaximumBefore = doc.fAxisFMaximum;
    // Its frequencies reach 500, so fAxisFMaximum would grow if this second spectrum of the same
    // name set the ranges. The name "User data" is taken, so it gets the suffix (1).
    addManualSpectrum(doc, makeManualSpectrum({1.0f, 500.0f}, {0.5f, 3.0f}, params("User data"), doc.pFirstRecord));
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveName(0), QStringLiteral("User data(1)"));
    EXPECT_EQ(doc.fAxisFMaximum, fMaximumBefore) << "only the first manual spectrum of a page sets the ranges";

    // A one-point spectrum adds no record, so the chain still ends after the second one.
    addManualSpectrum(doc, makeManualSpectrum({1.0f}, {0.5f}, params("User data"), doc.pFirstRecord));
    EXPECT_EQ(doc.pFirstRecord->pNext->pNext, nullptr);
}

TEST(VelocityDisplacementCommand, SpectraJoinTheDocumentWhichIsMarkedModified)
{
    CTremorDoc doc;
    CRecord* pSource = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}});
    pSource->curveNames[0] = QStringLiteral("A");
    testsupport::appendRecord(doc, pSource);
    // Both calls take curve 0 of the same source and each reports one spectrum made. The second is
    // named "V A(1)" because the first already holds the name, which leaves three records in the
    // chain.
    ASSERT_EQ(addVelocityDisplacementSpectra(doc, {{pSource->nId, 0}}, {true, false}), 1);
    ASSERT_EQ(addVelocityDisplacementSpectra(doc, {{pSource->nId, 0}}, {true, false}), 1);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2]->curveNames[0], QStringLiteral("V A(1)"));
    EXPECT_TRUE(doc.IsModified());
}

// Each test gets a profile file scope, a fresh document and a 100-sample accelerogram that SetUp
// appends as the first record.
class Rg161CommandTest : public ::testing::Test {
protected:
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    CTremorDoc doc;
    CRecord* pAccel = testsupport::accelerogramRecord(QStringLiteral("A"), opstest::roughSamples(100, 1u), 0.01f);

    void SetUp() override
    {
        testsupport::appendRecord(doc, pAccel);
        // The starting settings have kind -1 and one damping of 7, so a test can tell whether a
        // command wrote the settings back.
        doc.calcSettings = opstest::settingsOf(-1, 0, 0, 0, {7.0f});
    }
};

TEST_F(Rg161CommandTest, SpectraJoinTheDocumentWhichRemembersTheSetAndIsMarkedModified)
{
    // A kKindSrpSet request succeeds: nRefusal is 0, one record joins, and the request is stored
    // in calcSettings.
    const CRg161Outcome outcome = addRg161Spectra(doc, {{pAccel->nId, 0}}, {kKindSrpSet, 0, 0, 0, -1});
    EXPECT_EQ(outcome.nRefusal, 0u);
    EXPECT_EQ(outcome.nAdded, 1);
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveNames[0], QStringLiteral("ACC_RG_1_6_A"));
    // Closing would otherwise ask nothing and lose the spectra.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.calcSettings.kind, kKindSrpSet);
    EXPECT_EQ(doc.calcSettings.damping, std::vector<float>{7.0f});
}

TEST_F(Rg161CommandTest, RefusedFieldsChangeNothing)
{
    // These linear-range fields are refused with kStrInvalidParameters. No record is added, the
    // flag stays clear and calcSettings keeps kind -1.
    const CRg161Outcome outcome = addRg161Spectra(doc, {{pAccel->nId, 0}}, {kKindLinearRange, 10.0f, 1.0f, 1.0f, -1});
    EXPECT_EQ(outcome.nRefusal, kStrInvalidParameters);
    EXPECT_EQ(outcome.nAdded, 0);
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.calcSettings.kind, -1);
}

} // namespace
