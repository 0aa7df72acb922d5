/*
 * Checks the RG 1.61 damping rule and the work built on it. Frequency sets are checked for every
 * kind, along with a record's step and length and the list text. rg161Spectra makes one spectrum
 * per chosen accelerogram curve, each frequency taking its own damping. The fixture adds
 * accelerograms to a chain, keeps remembered settings, and passes both with the chosen curve
 * references to rg161Spectra. Its result holds the new records, a refusal string id, messages, and
 * the settings to remember. Ordinates are compared with spectralOrdinates, or with
 * sdofPeakResponse when the profile names an unknown algorithm.
 */
#include "ops/rg161_damping.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/frequency_lists.h"
#include "ops/response_spectra_strings.h"
#include "ops/sdof_peak_response.h"
#include "ops/spectral_ordinates.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using opstest::fieldsOf;
using testsupport::isNear;

class Rg161Test : public ::testing::Test {
protected:
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    opstest::RecordChain chain;
    CSpectrumCalcSettings remembered;

    // An accelerogram of n rough samples at 0.01 s; the chain owns it.
    CRecord* addAccelerogram(const QString& strName, int n, unsigned uSeed = 1u)
    {
        return chain.add(testsupport::accelerogramRecord(strName, opstest::roughSamples(n, uSeed), 0.01f));
    }
    CRg161Result spectra(const std::vector<CurveRef>& vecChosen, const CFrequencyRangeFields& fields, int nThreads = 0)
    {
        CRg161Params params;
        params.fields = fields;
        params.settings = remembered;
        // The chosen curves are named by record id and curve index, and are looked up in the chain
        // starting from its first record.
        params.pFirst = chain.first();
        params.nThreads = nThreads;
        return rg161Spectra(vecChosen, params);
    }
};

TEST(Rg161, DampingFallsFromFivePercentAtTenHertzToTwoAtTwenty)
{
    struct Case {
        double dFreq, dDamping;
    };
    // The damping is 5 % up to 10 Hz and 2 % from 20 Hz, and the midpoint 15 Hz gives 3.5 %.
    for (const Case& c : {Case{1.0, 0.05}, Case{10.0, 0.05}, Case{15.0, 0.035}, Case{20.0, 0.02}, Case{50.0, 0.02}}) {
        SCOPED_TRACE(c.dFreq);
        EXPECT_TRUE(isNear(rg161Damping(c.dFreq), c.dDamping, 1e-12));
    }
}

// The list shows a record's own step and length, its duration over its number of steps and
// its duration, wherever it starts; a record from 0 s reads as it always has.
TEST(Rg161, ListedStepAndLengthAreTheRecordsOwnWhereverItStarts)
{
    struct ListedStepCase {
        const char* szName;
        double dStart;
        int nPoints;
        double dStep;
        // The last time where it is not where the step puts it.
        float fLastTime;
        double dListedStep;
        double dListedLength;
        const char* szShown; // the list text's numbers, null: not checked
    };
    // From 0 s to 40 s the last time overrides the 0.01 s steps, so 40 / 2000 gives a step of
    // 0.02. From 600 s, 5999 / 300 is about 19.997 s, shown as 20.00.
    const ListedStepCase cases[] = {
        {"101 points from 0 s at 0.01 s", 0.0, 101, 0.01, 0.0f, 0.01, 1.0, "(Points: 101, DT: 0.0100, Len.: 1.00 sec)"},
        // The first five steps 0.01 s, the last time 40 s: 2000 steps of 0.02 s.
        {"2001 points from 0 s to 40 s", 0.0, 2001, 0.01, 40.0f, 0.02, 40.0,
         "(Points: 2001, DT: 0.0200, Len.: 40.00 sec)"},
        {"2001 points from 5 s to 15 s at 0.005 s", 5.0, 2001, 0.005, 0.0f, 0.005, 10.0,
         "(Points: 2001, DT: 0.0050, Len.: 10.00 sec)"},
        {"6000 points from 600 s at 1/300 s", 600.0, 6000, 1.0 / 300.0, 0.0f, 1.0 / 300.0, 5999.0 / 300.0,
         "(Points: 6000, DT: 0.0033, Len.: 20.00 sec)"},
        {"three points from 1 s at 0.5 s", 1.0, 3, 0.5, 0.0f, 0.5, 1.0, nullptr},
        {"one point: no step, no length", 2.0, 1, 0.5, 0.0f, 0.0, 0.0, nullptr},
    };
    // English is set so the list text matches the English numbers in szShown.
    testsupport::InterfaceLanguageScope language(kLanguageEnglish);
    for (const ListedStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        testsupport::CurvePoints curve;
        for (int i = 0; i < c.nPoints; ++i) {
            // Times are formed in double and stored as float, which is where the rounding near 600
            // s comes from.
            curve.x.push_back(static_cast<float>(c.dStart + i * c.dStep));
            curve.y.push_back(1.0f);
        }
        if (c.fLastTime != 0.0f)
            curve.x.back() = c.fLastTime;
        const std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kAccelerograms, {curve}));

        const CAccelerogramStep step = accelerogramTimeStep(*pRecord, 0);
        const QString strText = rg161ListText(*pRecord, 0);

        EXPECT_EQ(step.nPoints, c.nPoints);
        // To the rounding of the times to single precision (6.1e-5 s near 600 s).
        EXPECT_TRUE(isNear(step.fDt, c.dListedStep, 1e-5));
        EXPECT_TRUE(isNear(step.fDuration, c.dListedLength, 1e-5));
        if (c.szShown != nullptr) {
            // The list text starts with two blanks followed by the numbers.
            EXPECT_TRUE(strText.startsWith(QStringLiteral("  ") + QString::fromLatin1(c.szShown)))
                << strText.toStdString();
        }
    }
}

TEST(Rg161, ListTextShowsPointsStepAndLengthInTheInterfaceLanguage)
{
    CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("acc"), std::vector<float>(101, 1.0f), 0.01f);
    const QString strText = rg161ListText(*pRecord, 0);
    // The text is the loaded format filled with 101 points, a 0.01 s step, a 1 s length and the
    // name. It ends with a tab and three blanks before the name.
    EXPECT_EQ(strText, QString::asprintf(loadString(kStrRgListItem).toUtf8().constData(), 101, 0.01f, 1.0f, "acc"));
    EXPECT_TRUE(strText.contains(QStringLiteral("0.0100")));
    EXPECT_TRUE(strText.contains(QStringLiteral("1.00 sec")));
    EXPECT_TRUE(strText.endsWith(QStringLiteral("\t   acc")));
    // The record is deleted by hand because accelerogramRecord returns a bare pointer that nothing
    // else owns here.
    delete pRecord;
}

TEST(Rg161, FrequencySetsOfEveryKind)
{
    // Kind 0 from 1 to 10 Hz in steps of 1, in doubles.
    const std::vector<double> linear = rg161FrequencySet(fieldsOf(0, 1.0f, 10.0f, 1.0f), nullptr);
    EXPECT_EQ(linear, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // The automatic kind: the sets of ratios 1.01 and 1.025 merged, 1 and 2 Hz once each.
    const std::vector<double> merged = rg161FrequencySet(fieldsOf(2, 1.0f, 2.0f, 0.0f), nullptr);
    std::vector<float> both = uniformFrequencySet(1.0f, 2.0f, 1.01f);
    const std::vector<float> second = uniformFrequencySet(1.0f, 2.0f, 1.025f);
    both.insert(both.end(), second.begin(), second.end());
    std::sort(both.begin(), both.end());
    both.erase(std::unique(both.begin(), both.end()), both.end());
    EXPECT_EQ(merged, std::vector<double>(both.begin(), both.end()));
    EXPECT_EQ(std::count(merged.begin(), merged.end(), 1.0), 1);
    EXPECT_EQ(std::count(merged.begin(), merged.end(), 2.0), 1);
    EXPECT_TRUE(std::is_sorted(merged.begin(), merged.end()));

    // Kind 3 is the fixed set of 75 frequencies.
    EXPECT_EQ(rg161FrequencySet(fieldsOf(3, 0, 0, 0), nullptr).size(), 75u);
    CRecord* pPrototype = testsupport::makeRecord(CRecord::kSpectra, {{{0.5f, 4.0f}, {1, 1}}});
    // Kind 4 with prototype 0 takes the passed prototype's frequencies as doubles.
    EXPECT_EQ(rg161FrequencySet(fieldsOf(4, 0, 0, 0, 0), pPrototype), (std::vector<double>{0.5, 4.0}));
    delete pPrototype;
}

TEST_F(Rg161Test, EachChosenAccelerogramGivesOneSpectrumAtTheDampingOfEachFrequency)
{
    CRecord* pA = addAccelerogram(QStringLiteral("A"), 600, 1u);
    CRecord* pB = addAccelerogram(QStringLiteral("B"), 600, 2u);
    // A spectrum already named "ACC_RG_1_6_B" makes B's new name unique with "(1)".
    chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}))->curveNames[0] = QStringLiteral("ACC_RG_1_6_B");
    remembered = opstest::settingsOf(-1, 0, 0, 0, {7.0f});

    // The fields choose kind 3, while the remembered settings give kind -1 with 7 % damping; one
    // thread.
    const CRg161Result result = spectra({{pA->nId, 0}, {pB->nId, 0}}, fieldsOf(3, 0, 0, 0), 1);
    EXPECT_EQ(result.nRefusal, 0u);
    const std::vector<const CRecord*> records = opstest::recordsOf(result);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->curveNames[0], QStringLiteral("ACC_RG_1_6_A"));
    EXPECT_EQ(records[1]->curveNames[0], QStringLiteral("ACC_RG_1_6_B(1)"));
    const CRecord& spectrum = *records[0];
    // The ranges are the plain extremes of the points, kept as they are.
    EXPECT_TRUE(result.records[0].bKeepRanges);
    EXPECT_EQ(spectrum.pFreqMinimum[0], srpFrequencySet().front());
    EXPECT_EQ(spectrum.pFreqMaximum[0], srpFrequencySet().back());
    EXPECT_EQ(spectrum.strShortName, QStringLiteral("ACC_RG_1_6_A"));
    // A damping of -1 is stored, since each frequency has its own damping.
    EXPECT_EQ(spectrum.pDamping[0], -1.0f);
    EXPECT_EQ(spectrum.pVisible[0], 0);
    ASSERT_EQ(spectrum.nPointCount, 75);
    const CSpectrumCalcProfile profile = CSpectrumCalcProfiles::instance().find(QStringLiteral("base"));
    for (int i = 0; i < 75; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double dFreq = srpFrequencySet()[k];
        const std::vector<double> expected =
            spectralOrdinates(pA->ppY[0].data(), 0.01, 600, {{dFreq, rg161Damping(dFreq)}}, profile, 1);
        EXPECT_TRUE(isNear(spectrum.ppY[0][k], expected[0], 1e-5));
    }
    // The block remembers the set; its dampings stay.
    ASSERT_TRUE(result.rememberedSettings);
    EXPECT_EQ(result.rememberedSettings->kind, 3);
    EXPECT_EQ(result.rememberedSettings->damping, std::vector<float>{7.0f});
}

// The spectrum is computed with the record's own step wherever it starts: from 600 s the mean
// of its first five single-precision steps of 0.005 s is off by up to 0.24 %.
TEST_F(Rg161Test, ALateRecordGivesTheSpectrumOfItsSamplesAtItsOwnStep)
{
    constexpr int kLatePoints = 2000;
    constexpr double kLateStep = 0.005;
    testsupport::CurvePoints curve;
    curve.y = opstest::roughSamples(kLatePoints, 4u);
    for (int i = 0; i < kLatePoints; ++i)
        curve.x.push_back(static_cast<float>(600.0 + i * kLateStep));
    CRecord* pLate = chain.add(testsupport::makeRecord(CRecord::kAccelerograms, {curve}));

    const CRg161Result result = spectra({{pLate->nId, 0}}, fieldsOf(3, 0, 0, 0), 1);

    const std::vector<const CRecord*> records = opstest::recordsOf(result);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0]->nPointCount, 75);
    const CSpectrumCalcProfile profile = CSpectrumCalcProfiles::instance().find(QStringLiteral("base"));
    for (std::size_t k = 0; k < 75; ++k) {
        const double dFreq = srpFrequencySet()[k];
        const std::vector<double> expected =
            spectralOrdinates(curve.y.data(), kLateStep, kLatePoints, {{dFreq, rg161Damping(dFreq)}}, profile, 1);
        EXPECT_TRUE(isNear(records[0]->ppY[0][k], expected[0], 1e-6)) << dFreq << " Hz";
    }
}

TEST_F(Rg161Test, RefusalsComputeNothing)
{
    CRecord* pA = addAccelerogram(QStringLiteral("A"), 100);
    struct Case {
        const char* szName;
        CFrequencyRangeFields fields;
        unsigned nRefusal;
    };
    // Reversed limits, a ratio of 1 for kind 1, and no prototype are each refused with a string
    // id; nothing is made or remembered.
    const Case cases[] = {
        {"limits reversed", fieldsOf(0, 10.0f, 1.0f, 1.0f), kStrInvalidParameters},
        {"scale factor 1", fieldsOf(1, 0.1f, 50.0f, 1.0f), kStrInvalidParameters},
        {"no prototype", fieldsOf(4, 0, 0, 0, -1), kStrNoPrototypeSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CRg161Result result = spectra({{pA->nId, 0}}, c.fields);
        EXPECT_EQ(result.nRefusal, c.nRefusal);
        EXPECT_TRUE(result.records.empty());
        EXPECT_FALSE(result.rememberedSettings);
    }
    // With no curve chosen, nothing is made or remembered; no refusal is checked.
    const CRg161Result nothingChosen = spectra({}, fieldsOf(3, 0, 0, 0));
    EXPECT_TRUE(nothingChosen.records.empty());
    EXPECT_FALSE(nothingChosen.rememberedSettings);
}

TEST_F(Rg161Test, TooShortAccelerogramIsRefusedWithAMessage)
{
    CRecord* pShort = addAccelerogram(QStringLiteral("short"), 5);
    CRecord* pLong = addAccelerogram(QStringLiteral("long"), 50);
    // Five samples are too few to step, so only the 50-sample curve gives a spectrum.
    const CRg161Result result = spectra({{pShort->nId, 0}, {pLong->nId, 0}}, fieldsOf(3, 0, 0, 0));
    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("ACC_RG_1_6_long"));
    const std::vector<OpMessage> refused = opstest::messagesWith(result, kStrRg161CannotStep);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].strText.contains(QStringLiteral("short")));
    // The message on "short" comes before the long record joins, as that curve was chosen first.
    EXPECT_EQ(refused[0].nAfterRecords, 0);
}

TEST_F(Rg161Test, LastUsedSetComputesWithTheRememberedSet)
{
    CRecord* pA = addAccelerogram(QStringLiteral("A"), 100);
    remembered = opstest::settingsOf(0, 2.0f, 6.0f, 1.0f, {5.0f});
    // The last-used kind takes the remembered kind 0 from 2 to 6 Hz in steps of 1, and passes that
    // kind on to be remembered.
    const CRg161Result result = spectra({{pA->nId, 0}}, fieldsOf(kKindLastUsed, 0, 0, 0));
    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.firstRecord()->ppX[0], (std::vector<float>{2, 3, 4, 5, 6}));
    ASSERT_TRUE(result.rememberedSettings);
    EXPECT_EQ(result.rememberedSettings->kind, 0);
}

TEST_F(Rg161Test, UnknownAlgorithmWarnsAtEveryOrdinateAndUsesTheOwnRoutine)
{
    const opstest::ProfileFileScope unknown("[base]\nalgorithm=SP_OLD\n");
    CRecord* pA = addAccelerogram(QStringLiteral("A"), 300, 1u);
    CRecord* pB = addAccelerogram(QStringLiteral("B"), 300, 2u);
    // Kind 0 from 5 to 25 Hz in steps of 5, for two curves.
    const CRg161Result result = spectra({{pA->nId, 0}, {pB->nId, 0}}, fieldsOf(0, 5.0f, 25.0f, 5.0f));
    ASSERT_EQ(result.recordCount(), 2);
    // Each curve's ordinates are computed by the own routine, and each ordinate says so.
    EXPECT_EQ(opstest::messagesWith(result, kStrUnknownAlgorithm).size(),
              2u * static_cast<std::size_t>(result.firstRecord()->nPointCount));
    const CRecord& spectrum = *result.firstRecord();
    for (int i = 0; i < spectrum.nPointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float fFreq = spectrum.ppX[0][k];
        // The ordinates equal sdofPeakResponse of the record's own samples, with no peak scaling,
        // at the float frequency and its rule damping.
        EXPECT_EQ(spectrum.ppY[0][k],
                  sdofPeakResponse(pA->ppY[0].data(), 0.01f, 300, fFreq, static_cast<float>(rg161Damping(fFreq))));
        EXPECT_GT(spectrum.ppY[0][k], 0.0f);
    }
}

TEST_F(Rg161Test, ListedCurvesFollowTheOnlyPlottedSwitch)
{
    CRecord* pShown = addAccelerogram(QStringLiteral("shown"), 10);
    CRecord* pHidden = addAccelerogram(QStringLiteral("hidden"), 10);
    pHidden->pVisible[0] = 0;
    chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}));
    // Only accelerogram curves are listed, so the spectrum's curve never is. With the switch on,
    // the curve whose visible flag was cleared is left out.
    EXPECT_EQ(rg161Curves(chain.first(), true), (std::vector<CurveRef>{{pShown->nId, 0}}));
    EXPECT_EQ(rg161Curves(chain.first(), false), (std::vector<CurveRef>{{pShown->nId, 0}, {pHidden->nId, 0}}));
}

} // namespace
