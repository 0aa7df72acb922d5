/*
 * Tests for spectrum decimation. keptDecimationPoints returns the indices it keeps for a given
 * relative error. decimateSpectra makes a Cleaning copy record of each referenced curve and counts
 * the points before and removed. decimationCurves lists the shown spectra curves, and
 * decimationReportLine formats one count as text in the interface language. The fixture's chain
 * supplies the records, and last() lets a test set the style fields of the newest record before
 * decimating.
 */
#include "ops/spectrum_decimation.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops_test_support.h"

#include "support/step_ramps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<int> kept(const std::vector<float>& x, const std::vector<float>& y, double dRelativeError)
{
    // Wraps the pointer-and-count interface so cases can be written as vectors.
    return keptDecimationPoints(x.data(), y.data(), static_cast<int>(x.size()), dRelativeError);
}

TEST(SpectrumDecimation, KeepsThePointsThatShapeTheCurve)
{
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        double dRelativeError;
        std::vector<int> expected;
    };
    // In the flat run 5, 5, 5, 5 at indices 1 to 4, the inner points 2 and 3 go even at error 0,
    // while the run's ends stay at any error. Collinear (1,1), (2,2), (3,3) keeps its middle point
    // at error 0 and loses it at 1.0.
    const Case cases[] = {
        {"flat run keeps its protected ends", {1, 2, 3, 4, 5, 6}, {1, 5, 5, 5, 5, 2}, 0.0, {0, 1, 4, 5}},
        {"flat run ends stay even when points may go", {1, 2, 3, 4, 5, 6}, {1, 5, 5, 5, 5, 2}, 100.0, {0, 1, 4, 5}},
        {"two equal ordinates are no run", {1, 2, 3, 4}, {1, 5, 5, 2}, 0.0, {0, 1, 2, 3}},
        {"coincident point merges", {1.0f, 1.00005f, 2.0f}, {1.0f, 1.00005f, 2.0f}, 0.0, {0, 2}},
        {"scan goes on past the point that moved up", {1.0f, 1.00005f, 1.0001f, 2.0f},
         {1.0f, 1.0f, 1.00001f, 2.0f}, 0.0, {0, 2, 3}},
        {"collinear points stay at error 0", {0.5f, 1, 2, 3, 4}, {3, 1, 2, 3, 0.5f}, 0.0, {0, 1, 2, 3, 4}},
        {"collinear middle point goes first", {0.5f, 1, 2, 3, 4}, {3, 1, 2, 3, 0.5f}, 1.0, {0, 1, 3, 4}},
        {"first and last stay whatever the error", {1, 2, 3, 4, 5, 6}, {1, 7, 2, 9, 3, 8}, 1e6, {0, 5}},
        // The neighbours of point 1 coincide: its deviation is its distance to them.
        {"coinciding neighbours", {1.0f, 1.5f, 1.0f, 4.0f, 5.0f}, {1.0f, 1.1f, 1.0f, 10.0f, 1.0f}, 50.0, {0, 3, 4}},
        {"single point", {1}, {1}, 100.0, {0}},
        {"no point", {}, {}, 100.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(kept(c.x, c.y, c.dRelativeError), c.expected);
    }
}

// A step (two points at one frequency) is thinned as the same curve with the step opened into a
// steep ramp: at error 0 both of its points stay, and under any error the same points go.
TEST(SpectrumDecimation, AStepIsThinnedAsASteepRamp)
{
    struct StepDecimationCase {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
    };
    const StepDecimationCase cases[] = {
        {"upward step", {1, 2, 4, 4, 8, 20}, {1, 2, 3, 6, 4, 3}},
        {"downward step", {1, 2, 4, 4, 8, 20}, {1, 2, 6, 3, 2.5f, 2}},
        {"step at the first point", {1, 1, 4, 8, 20}, {1, 5, 3, 2, 1.5f}},
        {"step at the last point", {1, 4, 8, 20, 20}, {1, 5, 3, 1, 2}},
        {"step at the end of a flat run", {1, 2, 3, 4, 4, 8}, {1, 5, 5, 5, 8, 2}},
    };
    for (const StepDecimationCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::vector<float> ramped = testsupport::rampedFrequencies(c.x);
        // Index of the first of the two points that share a frequency.
        const auto step = static_cast<int>(std::adjacent_find(c.x.begin(), c.x.end()) - c.x.begin());
        const std::vector<int> keptAtZero = kept(c.x, c.y, 0.0);
        EXPECT_NE(std::find(keptAtZero.begin(), keptAtZero.end(), step), keptAtZero.end());
        EXPECT_NE(std::find(keptAtZero.begin(), keptAtZero.end(), step + 1), keptAtZero.end());
        // At each error tried, the step curve keeps exactly the same indices as its ramped form.
        for (const double dError : {0.0, 10.0, 50.0, 90.0}) {
            SCOPED_TRACE(dError);
            EXPECT_EQ(kept(c.x, c.y, dError), kept(ramped, c.y, dError));
        }
    }
}

class DecimateSpectraTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;

    // Casts away const so a test can change the newest record's curve fields before decimating.
    CRecord& last() const { return const_cast<CRecord&>(*chain.records().back()); }
};

TEST_F(DecimateSpectraTest, MakesAStyledCopyNamedAfterTheSourceAndCountsThePoints)
{
    const CurveRef ref = opstest::addSpectrumCurve(chain, QStringLiteral("S1"), {1, 2, 3, 4, 5, 6}, {1, 5, 5, 5, 5, 2}, 3.0f);
    CRecord& source = last();
    source.pLineColor[0] = 0x123456;
    source.pMarkerStyle[0] = 4;
    source.pLineWidth[0] = 3;
    source.pQuantity[0] = 1;
    source.pFreqMinimum[0] = 0.5f;
    source.pFreqMaximum[0] = 10.0f;
    source.nImportFormat = 3;

    // Curve 7 does not exist in S1's record; the result holds a single record and a single count.
    CSpectrumDecimationResult result = decimateSpectra(chain.first(), {ref, {ref.nRecordId, 7}}, {0.0});
    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_TRUE(result.records[0].bKeepStyle);
    EXPECT_TRUE(result.records[0].bKeepRanges);
    ASSERT_EQ(result.counts.size(), 1u);
    EXPECT_EQ(result.counts[0].strName, QStringLiteral("S1"));
    EXPECT_EQ(result.counts[0].nBefore, 6);
    // Two removed: the flat-run interior, indices 2 and 3, as in the first decimation case.
    EXPECT_EQ(result.counts[0].nRemoved, 2);
    const CRecord& record = *result.firstRecord();
    EXPECT_EQ(record.nKind, CRecord::kSpectra);
    EXPECT_EQ(record.curveNames[0], QStringLiteral("Cleaning S1"));
    EXPECT_EQ(record.strSourceFile, QStringLiteral("Cleaning S1"));
    EXPECT_EQ(record.strShortName, QStringLiteral("Cleaning S1"));
    EXPECT_EQ(record.nImportFormat, 3) << "the source record's reserved integer";
    EXPECT_EQ(testsupport::curvePoints(record, 0),
              (std::vector<std::pair<float, float>>{{1, 1}, {2, 5}, {5, 5}, {6, 2}}));
    EXPECT_EQ(record.pLineColor[0], 0x123456u);
    EXPECT_EQ(record.pMarkerStyle[0], 4);
    EXPECT_EQ(record.pLineWidth[0], 3);
    EXPECT_EQ(record.pQuantity[0], 1);
    EXPECT_EQ(record.pDamping[0], 3.0f);
    EXPECT_EQ(record.pVisible[0], 1);
    EXPECT_EQ(record.pFreqMinimum[0], 0.5f);
    EXPECT_EQ(record.pFreqMaximum[0], 10.0f);
    // The acceleration range is taken from the kept ordinates, 1 to 5.
    EXPECT_EQ(record.pAccelMinimum[0], 1.0f);
    EXPECT_EQ(record.pAccelMaximum[0], 5.0f);
}

TEST_F(DecimateSpectraTest, ASecondThinningOfTheSameSourceIsNumbered)
{
    const CurveRef ref = opstest::addSpectrumCurve(chain, QStringLiteral("name"), {1, 2, 3}, {1, 2, 1});
    for (const char* szExpected : {"Cleaning name", "Cleaning name(1)"}) {
        CSpectrumDecimationResult result = decimateSpectra(chain.first(), {ref}, {0.0});
        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(result.firstRecord()->curveNames[0], QString::fromUtf8(szExpected));
        // A curve that loses no point is copied all the same.
        EXPECT_EQ(result.counts[0].nRemoved, 0);
        // Moves the made record into the chain, so on the second pass the plain Cleaning name is
        // taken.
        chain.take(result);
    }
}

TEST_F(DecimateSpectraTest, ListsTheShownSpectra)
{
    const CurveRef shown = opstest::addSpectrumCurve(chain, QStringLiteral("A"), {1, 2}, {1, 2});
    opstest::addSpectrumCurve(chain, QStringLiteral("B"), {1, 2}, {1, 2});
    last().pVisible[0] = 0;
    chain.add(testsupport::accelerogramRecord(QStringLiteral("T"), {0.1f, 0.2f}, 0.01f));
    // B is hidden and T is an accelerogram, so only A's curve is listed.
    EXPECT_EQ(decimationCurves(chain.first()), std::vector<CurveRef>{shown});
}

TEST(DecimationReport, NamesTheCurveAndItsCountsInTheInterfaceLanguage)
{
    struct Case {
        int nLanguage;
        const char* szExpected;
    };
    const Case cases[] = {
        {kLanguageEnglish, "S1\u203AThe reducing: original - 120, deleted - 20, remaining - 100 points\r\n"},
        {kLanguageRussian, "S1\u203AПрореживание: было 120, удалено 20, оставлено 100 точек \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        setInterfaceLanguage(c.nLanguage);
        EXPECT_EQ(decimationReportLine({QStringLiteral("S1"), 120, 20}), QString::fromUtf8(c.szExpected));
    }
    // Restores English, since the language setting outlives this test.
    setInterfaceLanguage(kLanguageEnglish);
}

} // namespace
