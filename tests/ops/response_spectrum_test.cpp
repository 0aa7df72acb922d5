/*
 * Checks normaliseAccelerogram and computeResponseSpectra. Samples are divided by their largest
 * magnitude, and that peak is kept so the ordinates can be scaled back. The fixture calculates
 * with the given settings over a chain that holds every record made earlier in the same test, so
 * names are made unique and a prototype can be found. The checks cover names, frequencies,
 * dampings, ZPA and messages. Ordinates are compared against spectralOrdinate or sdofPeakResponse
 * times the peak, and further checks cover input units, merged automatic sets, settings that
 * compute nothing, and the warning for an unknown algorithm.
 */
#include "ops/response_spectrum.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/frequency_lists.h"
#include "ops/response_spectra_strings.h"
#include "ops/sdof_peak_response.h"
#include "ops/spectral_ordinates.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

namespace {

using testsupport::isNear;
using opstest::settingsOf;

// The sample step in seconds, used both to make the samples and to compute the expected ordinates.
constexpr float kDt = 0.01f;

// Rough samples of n points from a seed, normalised. The optional is dereferenced unchecked, so
// these samples must have a finite nonzero peak. The same n and seed give the same peak whatever
// the name, which the ZPA check relies on.
CAccelerogramSamples samplesOf(const QString& strName, int n = 800, unsigned uSeed = 5u)
{
    const std::vector<float> raw = opstest::roughSamples(n, uSeed);
    return *normaliseAccelerogram(raw.data(), n, kDt, strName);
}

// Each calculation runs over the chain of the records the ones before it made, as a document
// would hold them.
class ResponseSpectrumTest : public ::testing::Test {
protected:
    // The base profile file stays in place for each test's life; a nested scope inside a test
    // replaces it, as the tuned and unknown-algorithm checks show.
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    opstest::RecordChain chain;
    // The input acceleration unit passed to every calculation; 0 means no conversion, as the unit
    // table shows.
    int nInputAccelUnit = 0;

    // The result without its records, which join the chain.
    CResponseSpectraResult calculate(const CSpectrumCalcSettings& settings, const CAccelerogramSamples& samples,
                                     int nThreads = 0)
    {
        CResponseSpectraParams params;
        params.settings = settings;
        params.nInputAccelUnit = nInputAccelUnit;
        // The chain's first record lets the calculation see earlier records, so a repeated name
        // gets "(1)" and prototype 0 finds the spectrum added by the test.
        params.pFirst = chain.first();
        params.nThreads = nThreads;
        CResponseSpectraResult result = computeResponseSpectra(samples, params);
        // The count and the colour flag are read from the result before take() moves its records
        // into the chain.
        nMade = result.recordCount();
        bLineColourPerCurve = nMade > 0 && result.records.back().bLineColourPerCurve;
        chain.take(result);
        return result;
    }

    // The newest record in the chain, or null when the chain is empty.
    const CRecord* lastRecord() const
    {
        const std::vector<const CRecord*> records = chain.records();
        return records.empty() ? nullptr : records.back();
    }

    // Of the last calculation.
    int nMade = 0;
    bool bLineColourPerCurve = false;
};

std::vector<QString> curveNames(const CRecord& record)
{
    return {record.curveNames.begin(), record.curveNames.end()};
}

// The peak is the magnitude 3.2, though the largest sample is negative. Dividing gives 0.5/3.2,
// -3.2/3.2 = -1 and 1.6/3.2 = 0.5.
TEST(ResponseSpectrumSamples, AreNormalisedByTheirLargestMagnitude)
{
    const std::vector<float> raw{0.5f, -3.2f, 1.6f};
    const std::optional<CAccelerogramSamples> samples = normaliseAccelerogram(raw.data(), 3, 0.02f, QStringLiteral("a"));
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->fPeak, 3.2f);
    EXPECT_EQ(samples->vecSamples, (std::vector<float>{0.5f / 3.2f, -1.0f, 0.5f}));
    EXPECT_EQ(samples->fDt, 0.02f);
}

TEST(ResponseSpectrumSamples, WithoutAPeakCannotBeNormalised)
{
    // All-zero samples, a NaN sample, and a null pointer with no samples each give no samples.
    const std::vector<float> zeros(100, 0.0f);
    EXPECT_FALSE(normaliseAccelerogram(zeros.data(), 100, 0.01f, QStringLiteral("a")));
    const std::vector<float> bad{1.0f, std::nanf("")};
    EXPECT_FALSE(normaliseAccelerogram(bad.data(), 2, 0.01f, QStringLiteral("a")));
    EXPECT_FALSE(normaliseAccelerogram(nullptr, 0, 0.01f, QStringLiteral("a")));
}

TEST_F(ResponseSpectrumTest, CurveNamesFollowTheDampings)
{
    struct Case {
        const char* szName;
        std::vector<float> dampings;
        std::vector<QString> expected;
    };
    // All three cases run in one fixture, so the chain keeps the first case's names. The second
    // case therefore gets "(1)"; the third name, "acc1", was not yet taken.
    const Case cases[] = {
        {"two ratios", {2.5f, 5.0f}, {QStringLiteral("acc1.2.50%"), QStringLiteral("acc1.5%")}},
        {"again: made unique", {2.5f, 5.0f}, {QStringLiteral("acc1.2.50%(1)"), QStringLiteral("acc1.5%(1)")}},
        {"one ratio", {5.0f}, {QStringLiteral("acc1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_EQ(calculate(settingsOf(3, 0, 0, 0, c.dampings), samplesOf(QStringLiteral("acc1"))).nResult, kSpectrumDone);
        ASSERT_NE(lastRecord(), nullptr);
        EXPECT_EQ(curveNames(*lastRecord()), c.expected);
    }
}

TEST_F(ResponseSpectrumTest, RecordCarriesNameFrequenciesDampingsAndZpa)
{
    const CResponseSpectraResult result =
        calculate(settingsOf(0, 1.0f, 10.0f, 1.0f, {2.0f, 5.0f}), samplesOf(QStringLiteral("C:\\data\\acc1.txt")));
    ASSERT_EQ(result.nResult, kSpectrumDone);
    const CRecord* pRecord = lastRecord();
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->nKind, CRecord::kSpectra);
    EXPECT_EQ(pRecord->strSourceFile, QStringLiteral("C:\\data\\acc1.txt"));
    EXPECT_EQ(pRecord->strShortName, QStringLiteral("acc1.txt"));
    ASSERT_EQ(pRecord->nCurveCount, 2);
    ASSERT_EQ(pRecord->nPointCount, 10);
    const float fPeak = samplesOf(QStringLiteral("x")).fPeak;
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const auto k = static_cast<std::size_t>(c);
        EXPECT_EQ(pRecord->pDamping[k], c == 0 ? 2.0f : 5.0f);
        // The ZPA of each curve is the samples' peak; fPeak is taken from samples with the same
        // size and seed.
        EXPECT_EQ(pRecord->pZpa[k], fPeak);
        EXPECT_EQ(pRecord->pVisible[k], 0);
        EXPECT_EQ(pRecord->pQuantity[k], 0);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(pRecord->ppX[k][static_cast<std::size_t>(i)], static_cast<float>(i + 1));
    }
    // "Added" follows the record into the document.
    const std::vector<OpMessage> added = opstest::messagesWith(result, kStrSpectrumAdded);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].strText, formatStringId(kStrSpectrumAdded, QStringLiteral("acc1.txt")));
    EXPECT_EQ(added[0].nAfterRecords, 1);
}

TEST_F(ResponseSpectrumTest, OrdinatesAreTheOneAtATimeOrdinatesTimesThePeakOnEveryThreadCount)
{
    // A profile other than the default, with the free vibration after the end, so that the
    // settings are seen to travel with the calculation.
    const opstest::ProfileFileScope tuned("[base]\nalgorithm=SP_PSA_Z\npfrac=7\nnsmax=3\nnmmax=2\n");
    // 1500 samples rather than 800.
    const CAccelerogramSamples samples = samplesOf(QStringLiteral("acc"), 1500);
    const CSpectrumCalcSettings settings = settingsOf(1, 0.5f, 60.0f, 1.3f, {0.5f, 5.0f, 20.0f});
    const CSpectrumCalcProfile profile = CSpectrumCalcProfiles::instance().find(QStringLiteral("base"));
    // The tuned profile's text chooses the pseudo-acceleration algorithm with free vibration after
    // the end.
    ASSERT_EQ(profile.algorithm(), CSpectrumCalcProfile::kPseudoAccelerationFreeEnd);

    std::vector<const CRecord*> results;
    // One thread and eight threads, each run adding its own record to the chain.
    for (int nThreads : {1, 8}) {
        ASSERT_EQ(calculate(settings, samples, nThreads).nResult, kSpectrumDone);
        results.push_back(lastRecord());
    }
    const std::vector<float> freq = uniformFrequencySet(0.5f, 60.0f, 1.3f);
    const int n = static_cast<int>(samples.vecSamples.size());
    for (int c = 0; c < 3; ++c) {
        const auto k = static_cast<std::size_t>(c);
        for (std::size_t i = 0; i < freq.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "curve " << c << " point " << i);
            // The damping is given in percent and divided by 100 for the single-ordinate call;
            // that value times the peak is the expected ordinate.
            const float fExpected =
                spectralOrdinate(samples.vecSamples.data(), kDt, n, freq[i], settings.damping[k] / 100.0f, profile) *
                samples.fPeak;
            // memcmp compares bit for bit, so the thread count must not change a single bit of any
            // ordinate.
            EXPECT_EQ(std::memcmp(&results[0]->ppY[k][i], &fExpected, sizeof fExpected), 0);
            EXPECT_EQ(std::memcmp(&results[1]->ppY[k][i], &fExpected, sizeof fExpected), 0);
        }
    }
}

TEST_F(ResponseSpectrumTest, InputUnitConvertsOrdinatesAndZpaToMetresPerSecondSquared)
{
    // The peak is 0.3, so with unit 1 the ZPA is 0.3 × 9.81 = 2.943.
    const std::vector<float> raw{0.0f, 0.3f, -0.1f, 0.2f, 0.0f, -0.15f};
    const CAccelerogramSamples samples = *normaliseAccelerogram(raw.data(), 6, kDt, QStringLiteral("acc"));
    ASSERT_EQ(calculate(settingsOf(3, 0, 0, 0, {5.0f}), samples).nResult, kSpectrumDone);
    const CRecord* pBase = lastRecord();
    nInputAccelUnit = 1;
    ASSERT_EQ(calculate(settingsOf(3, 0, 0, 0, {5.0f}), samples).nResult, kSpectrumDone);
    const CRecord* pInG = lastRecord();
    EXPECT_TRUE(isNear(pInG->pZpa[0], 2.943, 1e-6));
    for (int i = 0; i < kSrpFrequencyCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Each ordinate in unit 1 is the unit-0 ordinate times 9.81.
        EXPECT_TRUE(isNear(pInG->ppY[0][k], pBase->ppY[0][k] * 9.81, 1e-6, 1e-12));
    }
    struct Case {
        int nUnit;
        double dFactor;
    };
    // The factors are 1, 9.81, 0.01 and 0.001 for units 0 to 3; unit 7 is outside these and
    // converts with factor 1.
    for (const Case& c : {Case{0, 1.0}, Case{1, 9.81}, Case{2, 0.01}, Case{3, 0.001}, Case{7, 1.0}}) {
        SCOPED_TRACE(c.nUnit);
        EXPECT_TRUE(isNear(toMetresPerSecondSquared(2.0f, c.nUnit), 2.0 * c.dFactor, 1e-6));
    }
}

TEST_F(ResponseSpectrumTest, AutomaticSetsMergeOneCurvePerDampingIntoOneRecord)
{
    const CResponseSpectraResult merged =
        calculate(settingsOf(2, 1.0f, 2.0f, 0.0f, {2.0f, 5.0f}), samplesOf(QStringLiteral("acc1")));
    ASSERT_EQ(merged.nResult, kSpectrumDone);
    ASSERT_EQ(nMade, 1);
    const CRecord& record = *lastRecord();
    // Its curves are coloured as the records of one curve each would have been.
    EXPECT_TRUE(bLineColourPerCurve);
    // Each part said it was added, before the merged record joins.
    const std::vector<OpMessage> added = opstest::messagesWith(merged, kStrSpectrumAdded);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[1].nAfterRecords, 0);
    // Names of the automatic kind show two decimals for the damping, where kind 3 gave "acc1.5%".
    EXPECT_EQ(curveNames(record), (std::vector<QString>{QStringLiteral("acc1.2.00%"), QStringLiteral("acc1.5.00%")}));
    // The first damping's curve uses ratio 1.01 and the second ratio 1.025, so the curves differ
    // in length. The record's point count is the longer of the two, and the second curve ends
    // exactly at 2 Hz.
    const int nFirst = uniformFrequencyCount(1.0f, 2.0f, 1.01f);
    const int nSecond = uniformFrequencyCount(1.0f, 2.0f, 1.025f);
    EXPECT_EQ(record.pNumPoints[0], nFirst);
    EXPECT_EQ(record.pNumPoints[1], nSecond);
    EXPECT_EQ(record.nPointCount, std::max(nFirst, nSecond));
    EXPECT_EQ(record.ppX[1][static_cast<std::size_t>(nSecond - 1)], 2.0f);
    EXPECT_EQ(record.pDamping[1], 5.0f);
    // The merged curves leave the ZPA to be taken from their last ordinate.
    EXPECT_LT(record.pZpa[0], 0.0f);

    // With one damping the curve takes the short name itself.
    ASSERT_EQ(calculate(settingsOf(2, 1.0f, 2.0f, 0.0f, {5.0f}), samplesOf(QStringLiteral("solo"))).nResult,
              kSpectrumDone);
    EXPECT_EQ(curveNames(*lastRecord()), std::vector<QString>{QStringLiteral("solo")});
    // The chain now holds the merged record and "solo".
    EXPECT_EQ(chain.records().size(), 2u);
}

TEST_F(ResponseSpectrumTest, SettingsThatGiveNothingToComputeAddNothing)
{
    struct Case {
        const char* szName;
        CSpectrumCalcSettings settings;
        int nResult;
    };
    // Kinds -1 and 5 and a missing prototype finish as done; a zero damping in the automatic set,
    // no damping, or a ratio of 1 fail. No case makes a record.
    const Case cases[] = {
        {"kind never set", settingsOf(-1, 0, 0, 0, {5.0f}), kSpectrumDone},
        {"kind beyond the list", settingsOf(5, 0, 0, 0, {5.0f}), kSpectrumDone},
        {"prototype that does not exist", settingsOf(4, 0, 0, 0, {5.0f}, 3), kSpectrumDone},
        {"automatic set with a zero damping", settingsOf(2, 1.0f, 2.0f, 0, {0.0f, 5.0f}), kSpectrumFailed},
        {"no damping", settingsOf(3, 0, 0, 0, {}), kSpectrumFailed},
        {"ratio that never reaches the end", settingsOf(1, 1.0f, 10.0f, 1.0f, {5.0f}), kSpectrumFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(calculate(c.settings, samplesOf(QStringLiteral("acc"))).nResult, c.nResult);
        EXPECT_EQ(nMade, 0);
    }
}

TEST_F(ResponseSpectrumTest, ZeroFrequencyOfAUniformSetGivesAFiniteOrdinate)
{
    for (const char* szProfile : {opstest::kBaseProfile, "[base]\nalgorithm=SP_OLD\n"}) {
        SCOPED_TRACE(szProfile);
        const opstest::ProfileFileScope file(szProfile);
        // Kind 1 from 0 Hz with ratio 2 gives 0 Hz first and 2 Hz next. The 0 Hz ordinate is
        // exactly 0 and every ordinate is finite, under both profiles.
        ASSERT_EQ(calculate(settingsOf(1, 0.0f, 10.0f, 2.0f, {5.0f}), samplesOf(QStringLiteral("acc"))).nResult,
                  kSpectrumDone);
        const CRecord* pRecord = lastRecord();
        ASSERT_EQ(pRecord->ppX[0][0], 0.0f);
        EXPECT_EQ(pRecord->ppX[0][1], 2.0f);
        for (float f : pRecord->ppY[0])
            EXPECT_TRUE(std::isfinite(f));
        EXPECT_EQ(pRecord->ppY[0][0], 0.0f);
    }
}

TEST_F(ResponseSpectrumTest, PrototypeLendsItsFrequencies)
{
    // The spectrum added here becomes the chain's first record, which prototype index 0 picks in
    // the call below.
    chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{0.5f, 3.0f, 7.5f}, {1, 2, 3}}}));
    ASSERT_EQ(calculate(settingsOf(4, 0, 0, 0, {5.0f}, 0), samplesOf(QStringLiteral("acc"))).nResult, kSpectrumDone);
    const CRecord* pRecord = lastRecord();
    ASSERT_EQ(pRecord->nPointCount, 3);
    EXPECT_EQ(pRecord->ppX[0], (std::vector<float>{0.5f, 3.0f, 7.5f}));
}

TEST_F(ResponseSpectrumTest, UnknownAlgorithmWarnsAtEveryOrdinateAndUsesTheOwnRoutine)
{
    const opstest::ProfileFileScope unknown("[base]\nalgorithm=SP_OLD\n");
    const CAccelerogramSamples samples = samplesOf(QStringLiteral("acc"));
    // A uniform set of ratio 1, and an automatic set, both with two dampings.
    for (const CSpectrumCalcSettings& settings :
         {settingsOf(0, 1.0f, 20.0f, 1.0f, {2.0f, 5.0f}), settingsOf(2, 1.0f, 3.0f, 0.0f, {2.0f, 5.0f})}) {
        SCOPED_TRACE(settings.kind);
        const CResponseSpectraResult result = calculate(settings, samples);
        ASSERT_EQ(result.nResult, kSpectrumDone);
        ASSERT_EQ(nMade, 1);
        const CRecord& made = *lastRecord();
        std::size_t nOrdinates = 0;
        for (int c = 0; c < made.nCurveCount; ++c)
            nOrdinates += static_cast<std::size_t>(made.pNumPoints[static_cast<std::size_t>(c)]);
        const std::vector<OpMessage> warnings = opstest::messagesWith(result, kStrUnknownAlgorithm);
        EXPECT_GT(nOrdinates, 2u);
        // One console warning per ordinate of every curve, each with the loaded text of the
        // unknown-algorithm string.
        EXPECT_EQ(warnings.size(), nOrdinates);
        for (const OpMessage& warning : warnings) {
            EXPECT_EQ(warning.target, OpMessage::Target::Console);
            EXPECT_EQ(warning.strText, loadString(kStrUnknownAlgorithm));
        }
    }

    // The first loop's record. Its second curve, at 5 %, matches sdofPeakResponse at damping 0.05
    // times the peak exactly.
    const CRecord* pFirst = chain.first();
    for (int i = 0; i < pFirst->nPointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float fExpected = sdofPeakResponse(samples.vecSamples.data(), kDt, static_cast<int>(samples.vecSamples.size()),
                                                 pFirst->ppX[1][k], 0.05f) *
                                samples.fPeak;
        EXPECT_EQ(pFirst->ppY[1][k], fExpected);
        EXPECT_GT(pFirst->ppY[1][k], 0.0f);
    }
}

} // namespace
