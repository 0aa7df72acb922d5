#include "ops/accel_filter.h"

#include "ops/accel_integration.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "platform/profile_store.h"

#include "ops_test_support.h"
#include "support/long_period_record.h"
#include "support/number_compare.h"
#include "support/slow_offset_record.h"
#include "support/test_records.h"

#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opstest::RecordChain;
using testsupport::isNear;

CurveRef addAccelerogram(RecordChain& chain, const QString& strName, int n, float fDt, float fStart = 0.0f)
{
    CRecord* pRecord = testsupport::accelerogramRecord(strName, opstest::roughSamples(n, 7u), fDt);
    for (float& fTime : pRecord->ppX[0])
        fTime += fStart;
    return {chain.add(pRecord)->nId, 0};
}

// n rough samples at the times dStart + i·dStep, each the float nearest to it, as a reader stores
// evenly written times.
CurveRef addEvenTimesRecord(RecordChain& chain, const QString& strName, int n, double dStep, double dStart)
{
    testsupport::CurvePoints curve;
    curve.y = opstest::roughSamples(n, 7u);
    for (int i = 0; i < n; ++i)
        curve.x.push_back(static_cast<float>(dStart + i * dStep));
    CRecord* pRecord = testsupport::makeRecord(CRecord::kAccelerograms, {curve});
    pRecord->curveNames[0] = strName;
    return {chain.add(pRecord)->nId, 0};
}

CAccelFilterParams highMode(double dHighCut = 25.0)
{
    CAccelFilterParams params;
    params.bLowMode = false;
    params.dHighCut = dHighCut;
    return params;
}

class AccelFilterTest : public ::testing::Test {
protected:
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    RecordChain chain;
};

TEST_F(AccelFilterTest, TheCutNotInUseReachesTheFilterNegative)
{
    struct Case {
        const char* szName;
        bool bLowMode;
        float fLowCut;
        float fHighCut;
    };
    const Case cases[] = {
        {"low mode", true, 0.2f, -25.0f},
        {"high mode", false, -0.2f, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CAccelFilterParams params;
        params.bLowMode = c.bLowMode;

        const CFltrCuts cuts = fltrCuts(params);

        EXPECT_EQ(cuts.fLowCut, c.fLowCut);
        EXPECT_EQ(cuts.fHighCut, c.fHighCut);
    }
}

TEST_F(AccelFilterTest, NamesTheRecordAfterTheModeAndTheCurve)
{
    struct Case {
        const char* szName;
        bool bLowMode;
        const char* szFirst;
        const char* szSecond;
    };
    const Case cases[] = {
        {"low mode", true, "Filter. LF from EW", "Filter. LF from EW(1)"},
        {"high mode", false, "Filter. HF from EW", "Filter. HF from EW(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain runs;
        const CurveRef ref = addAccelerogram(runs, QStringLiteral("EW"), 1000, 0.01f);
        CAccelFilterParams params;
        params.bLowMode = c.bLowMode;
        CAccelFilterResult first = filterAccelerograms(runs.first(), {ref}, params);
        ASSERT_EQ(first.recordCount(), 1);
        runs.take(first);

        CAccelFilterResult second = filterAccelerograms(runs.first(), {ref}, params);

        ASSERT_EQ(second.recordCount(), 1);
        const CRecord& made = *second.firstRecord();
        EXPECT_EQ(made.nKind, CRecord::kAccelerograms);
        EXPECT_EQ(made.curveNames[0], QString::fromLatin1(c.szSecond));
        EXPECT_EQ(made.strSourceFile, QString::fromLatin1(c.szFirst));
        EXPECT_EQ(made.strShortName, QString::fromLatin1(c.szFirst));
        EXPECT_EQ(made.pDamping[0], 0.0f);
        EXPECT_EQ(made.pVisible[0], 0);
        EXPECT_EQ(runs.records().back()->curveNames[0], QString::fromLatin1(c.szFirst));
    }
}

// The padded record, 2 s of zeros before the default and none after, starts at 0 s.
TEST_F(AccelFilterTest, TheResultStartsAtZeroAndHoldsThePaddedRecord)
{
    const CurveRef ref = addAccelerogram(chain, QStringLiteral("A"), 500, 0.01f, 5.0f);
    CAccelFilterParams params;
    params.dPrefixDuration = 2.0;
    params.dTailDuration = 0.5;

    const CAccelFilterResult result = filterAccelerograms(chain.first(), {ref}, params);

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.firstRecord();
    ASSERT_EQ(made.pNumPoints[0], 200 + 500 + 50);
    EXPECT_EQ(made.ppX[0][0], 0.0f);
    EXPECT_TRUE(isNear(made.ppX[0][749], 7.49, 1e-4, 0.0));
}

TEST_F(AccelFilterTest, TheCutInUseMustLieBelowTheLowestNyquistFrequency)
{
    struct Case {
        const char* szName;
        bool bLowMode;
        double dCut;
        std::vector<float> steps;
        const char* szRefusal; // null: filtered
    };
    const Case cases[] = {
        {"high cut at the Nyquist frequency", false, 50.0, {0.01f}, "Frequency must be less than: 50 Hz."},
        {"high cut above it", false, 70.0, {0.01f}, "Frequency must be less than: 50 Hz."},
        {"high cut just below", false, 49.0, {0.01f}, nullptr},
        {"low cut at the Nyquist frequency", true, 50.0, {0.01f}, "Frequency must be less than: 50 Hz."},
        {"low cut below it", true, 49.0, {0.01f}, nullptr},
        {"low cut between two records' Nyquist frequencies", true, 60.0, {0.005f, 0.01f},
         "Frequency must be less than: 50 Hz."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain records;
        std::vector<CurveRef> picked;
        for (float fDt : c.steps)
            picked.push_back(addAccelerogram(records, QStringLiteral("A"), 300, fDt));
        CAccelFilterParams params;
        params.bLowMode = c.bLowMode;
        (c.bLowMode ? params.dLowCut : params.dHighCut) = c.dCut;
        params.dPrefixDuration = 0.0;

        const CAccelFilterResult result = filterAccelerograms(records.first(), picked, params);

        if (c.szRefusal == nullptr) {
            EXPECT_FALSE(result.bRefused);
            EXPECT_EQ(result.recordCount(), static_cast<int>(picked.size()));
            continue;
        }
        EXPECT_TRUE(result.bRefused);
        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_EQ(result.messages.size(), 1u);
        const OpMessage& message = result.messages[0];
        EXPECT_EQ(message.target, OpMessage::Target::MessageBox);
        EXPECT_EQ(message.nStringId, kStrFilterAboveNyquist);
        EXPECT_EQ(message.nCaptionId, kStrCaptionError);
        EXPECT_TRUE(message.strText.endsWith(QString::fromLatin1(c.szRefusal))) << message.strText.toStdString();
    }
}

TEST_F(AccelFilterTest, DifferentStepsAreRefusedInHighModeOnly)
{
    const CurveRef coarse = addAccelerogram(chain, QStringLiteral("A"), 300, 0.01f);
    const CurveRef fine = addAccelerogram(chain, QStringLiteral("B"), 300, 0.005f);
    CAccelFilterParams low;
    low.dPrefixDuration = 0.0;
    CAccelFilterParams high = highMode();
    high.dPrefixDuration = 0.0;

    const CAccelFilterResult refused = filterAccelerograms(chain.first(), {coarse, fine}, high);
    const CAccelFilterResult accepted = filterAccelerograms(chain.first(), {coarse, fine}, low);

    EXPECT_TRUE(refused.bRefused);
    EXPECT_EQ(refused.recordCount(), 0);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].nStringId, kStrFilterDifferentSteps);
    EXPECT_EQ(refused.messages[0].strText,
              QStringLiteral("This operation is not valid for accelerograms with different digitization steps!"));
    EXPECT_FALSE(accepted.bRefused);
    EXPECT_EQ(accepted.recordCount(), 2);
}

// Records of one step are one step wherever they start: from 600 s the mean of the first ten
// single-precision steps of 1/300 s is off by up to 0.2 %, and the step the record's times pin
// (its duration over its number of steps) is known to the rounding of its times.
TEST_F(AccelFilterTest, RecordsOfOneStepFromDifferentStartsAreFilteredTogetherInHighMode)
{
    struct OneStepCase {
        const char* szName;
        double dStep;
        double dSecondStart;
        double dSecondStep;
        bool bRefused;
    };
    const OneStepCase cases[] = {
        {"0.005 s from 0 s and from 600 s", 0.005, 600.0, 0.005, false},
        {"1/300 s from 0 s and from 600 s", 1.0 / 300.0, 600.0, 1.0 / 300.0, false},
        {"1/300 s from 0 s and from 100 s", 1.0 / 300.0, 100.0, 1.0 / 300.0, false},
        {"0.005 s and 0.0051 s from 600 s", 0.005, 600.0, 0.0051, true},
    };
    for (const OneStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain records;
        const CurveRef first = addEvenTimesRecord(records, QStringLiteral("A"), 300, c.dStep, 0.0);
        const CurveRef second = addEvenTimesRecord(records, QStringLiteral("B"), 300, c.dSecondStep, c.dSecondStart);
        CAccelFilterParams params = highMode();
        params.dPrefixDuration = 0.0;

        const CAccelFilterResult result = filterAccelerograms(records.first(), {first, second}, params);

        EXPECT_EQ(result.bRefused, c.bRefused);
        EXPECT_EQ(result.recordCount(), c.bRefused ? 0 : 2);
        if (c.bRefused) {
            ASSERT_EQ(result.messages.size(), 1u);
            EXPECT_EQ(result.messages[0].nStringId, kStrFilterDifferentSteps);
        }
    }
}

// The refusal names a limit the refused cut does not meet: the Nyquist frequency rounded down,
// as a plain number, in both languages ("%.2g" showed 1.7e+02 Hz for 166.67 Hz, which a cut of
// 168 Hz is below, and 1e+02 Hz for 100 Hz).
TEST_F(AccelFilterTest, TheNyquistLimitShownIsOneTheRefusedCutDoesNotMeet)
{
    struct NyquistTextCase {
        const char* szName;
        double dStep;
        double dStart;
        double dCut;
        const char* szLimit;
    };
    const NyquistTextCase cases[] = {
        {"0.003 s: 166.67 Hz rounded down", 0.003, 0.0, 168.0, "166.66"},
        {"0.003 s, a cut just above the Nyquist frequency", 0.003, 0.0, 166.67, "166.66"},
        {"0.005 s: 100 Hz", 0.005, 0.0, 100.0, "100"},
        {"0.005 s from 100 s", 0.005, 100.0, 120.0, "100"},
        {"0.01 s: 50 Hz", 0.01, 0.0, 50.0, "50"},
        {"0.0025 s from 600 s: 200 Hz", 0.0025, 600.0, 200.0, "200"},
        {"0.0007 s: 714.29 Hz rounded down", 0.0007, 0.0, 800.0, "714.28"},
        {"0.00002 s: 25 000 Hz", 0.00002, 0.0, 30000.0, "25000"},
        {"40 s: 0.0125 Hz", 40.0, 0.0, 0.02, "0.0125"},
    };
    struct NyquistLanguage {
        int nLanguage;
        const char* szFormat;
    };
    const NyquistLanguage languages[] = {
        {kLanguageEnglish, "Frequency must be less than: %1 Hz."},
        {kLanguageRussian, "Частота должна быть меньше: %1 Гц."},
    };
    for (const NyquistTextCase& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain records;
        const CurveRef ref = addEvenTimesRecord(records, QStringLiteral("A"), 300, c.dStep, c.dStart);
        for (const NyquistLanguage& language : languages) {
            SCOPED_TRACE(language.nLanguage);
            setInterfaceLanguage(language.nLanguage);
            CAccelFilterParams params = highMode(c.dCut);
            params.dPrefixDuration = 0.0;

            const CAccelFilterResult result = filterAccelerograms(records.first(), {ref}, params);

            ASSERT_TRUE(result.bRefused);
            ASSERT_EQ(result.messages.size(), 1u);
            const QString strText = result.messages[0].strText;
            EXPECT_TRUE(strText.endsWith(QString::fromUtf8(language.szFormat).arg(QString::fromLatin1(c.szLimit))))
                << strText.toStdString();
            EXPECT_LE(QString::fromLatin1(c.szLimit).toDouble(), c.dCut);
        }
    }
    setInterfaceLanguage(kLanguageEnglish);
    // The limit shown is met by the cuts the filter takes: 166.66 Hz below 166.67 Hz passes.
    RecordChain passing;
    const CurveRef ref = addEvenTimesRecord(passing, QStringLiteral("A"), 300, 0.003, 0.0);
    CAccelFilterParams params = highMode(166.66);
    params.dPrefixDuration = 0.0;
    EXPECT_FALSE(filterAccelerograms(passing.first(), {ref}, params).bRefused);
}

TEST_F(AccelFilterTest, TheDurationLimitIsHalfTheShortestPickedRecord)
{
    const CurveRef longer = addAccelerogram(chain, QStringLiteral("Long"), 401, 0.01f);
    const CurveRef shorter = addAccelerogram(chain, QStringLiteral("Short"), 101, 0.02f);
    const CurveRef tiny = addAccelerogram(chain, QStringLiteral("Tiny"), 2, 0.01f);
    struct Case {
        const char* szName;
        std::vector<CurveRef> picked;
        double dLimit;
    };
    const Case cases[] = {
        {"one record", {longer}, 2.0},
        {"the shorter of two", {longer, shorter}, 1.0},
        {"a curve too short to filter does not count", {longer, tiny}, 2.0},
        {"nothing picked", {}, kNoFilterDurationLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_TRUE(isNear(filterDurationLimit(chain.first(), c.picked), c.dLimit, 1e-6, 0.0));
    }
}

// At the limit both paddings together stay within the capacity of 2n values, for an odd and an
// even number of points; beyond it the parameters are refused without a message.
TEST_F(AccelFilterTest, PrefixAndTailAreHeldToTheDurationLimit)
{
    struct Case {
        const char* szName;
        int n;
        double dOver;
        bool bRefused;
    };
    const Case cases[] = {
        {"odd count at the limit", 101, 0.0, false},
        {"even count at the limit", 100, 0.0, false},
        {"beyond the limit", 101, 0.01, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain records;
        const CurveRef ref = addAccelerogram(records, QStringLiteral("A"), c.n, 0.01f);
        const double dLimit = filterDurationLimit(records.first(), {ref});
        for (const bool bTail : {false, true}) {
            CAccelFilterParams params;
            params.dPrefixDuration = dLimit;
            params.dTailDuration = dLimit;
            (bTail ? params.dTailDuration : params.dPrefixDuration) += c.dOver;

            const CAccelFilterResult result = filterAccelerograms(records.first(), {ref}, params);

            EXPECT_EQ(result.bRefused, c.bRefused);
            EXPECT_EQ(result.recordCount(), c.bRefused ? 0 : 1);
            if (c.bRefused)
                EXPECT_TRUE(result.messages.empty());
            else
                EXPECT_LE(result.firstRecord()->pNumPoints[0], 2 * c.n);
        }
    }
}

TEST_F(AccelFilterTest, ParametersOutsideTheFiltersRangesAreRefusedSilently)
{
    const CurveRef ref = addAccelerogram(chain, QStringLiteral("A"), 300, 0.01f);
    struct Case {
        const char* szName;
        void (*change)(CAccelFilterParams&);
    };
    const Case cases[] = {
        {"XPAD 0", [](CAccelFilterParams& p) { p.dXpad = 0.0; }},
        {"no low pass", [](CAccelFilterParams& p) { p.nLowPasses = 0; }},
        {"nine high passes", [](CAccelFilterParams& p) { p.nHighPasses = 9; }},
        {"high cut 0 in low mode", [](CAccelFilterParams& p) { p.dHighCut = 0.0; }},
        {"negative low cut", [](CAccelFilterParams& p) { p.dLowCut = -1.0; }},
        {"negative tail", [](CAccelFilterParams& p) { p.dTailDuration = -0.1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CAccelFilterParams params;
        c.change(params);

        const CAccelFilterResult result = filterAccelerograms(chain.first(), {ref}, params);

        EXPECT_TRUE(result.bRefused);
        EXPECT_EQ(result.recordCount(), 0);
        EXPECT_TRUE(result.messages.empty());
    }
}

TEST_F(AccelFilterTest, CurvesTooShortOrFailingAreNamedAndTheOthersAreFiltered)
{
    struct Case {
        const char* szName;
        int nPoints;
        unsigned nStringId;
        const char* szLine;
    };
    const Case cases[] = {
        {"two points", 2, kStrAccelTooFewPoints, "ERROR: The accelerogram Short has fewer than 3 points; it is left out."},
        {"three points, too few for the filter", 3, kStrFilteringFailed,
         "ERROR: The accelerogram Short could not be filtered; no record was made."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain records;
        const CurveRef shortRef = addAccelerogram(records, QStringLiteral("Short"), c.nPoints, 0.01f);
        const CurveRef good = addAccelerogram(records, QStringLiteral("Good"), 300, 0.01f);
        CAccelFilterParams params;
        params.dPrefixDuration = 0.0;

        const CAccelFilterResult result = filterAccelerograms(records.first(), {shortRef, good}, params);

        EXPECT_FALSE(result.bRefused);
        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("Filter. LF from Good"));
        const std::vector<OpMessage> lines = opstest::messagesWith(result, c.nStringId);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].target, OpMessage::Target::Console);
        EXPECT_EQ(lines[0].strText, QString::fromLatin1(c.szLine));
    }
}

// A sine near 40 Hz under a 25 Hz high cut of one pass keeps 1 / (1 + (f / 25)^8) of its
// amplitude (about 1 / (1 + 1.6^8)); one near 2 Hz passes whole. Both lie on a bin of the
// transform of 4096 samples at 0.005 s, so that no leakage blurs the gain.
TEST_F(AccelFilterTest, TheHighCutDampsTheStopBandAndKeepsThePassBand)
{
    struct Case {
        const char* szName;
        double dFrequency;
        double dGain;
    };
    const Case cases[] = {
        {"pass band", 41.0 / 20.48, 1.0 / (1.0 + std::pow(41.0 / 20.48 / 25.0, 8))},
        {"stop band", 819.0 / 20.48, 1.0 / (1.0 + std::pow(819.0 / 20.48 / 25.0, 8))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain records;
        CRecord* pRecord =
            testsupport::accelerogramRecord(QStringLiteral("S"), opstest::sineSamples(1.0, c.dFrequency, 0.005, 4096), 0.005f);
        records.add(pRecord);
        CAccelFilterParams params = highMode();
        params.dPrefixDuration = 0.0;
        params.dXpad = 1.0;

        const CAccelFilterResult result = filterAccelerograms(records.first(), {{pRecord->nId, 0}}, params);

        ASSERT_EQ(result.recordCount(), 1);
        double dPeak = 0.0;
        for (int i = 1024; i < 3072; ++i)
            dPeak = std::max(dPeak, std::fabs(static_cast<double>(result.firstRecord()->ppY[0][static_cast<std::size_t>(i)])));
        EXPECT_TRUE(isNear(dPeak, c.dGain, 1e-3, 1e-5));
    }
}

// The velocity and displacement series of a record's curve 0 as the velocity/displacement
// command makes them: at their last sample and their peaks.
struct FilteredMotion {
    double dEndVelocity = 0.0;
    double dEndDisplacement = 0.0;
    double dPeakDisplacement = 0.0;
    double dPeakVelocity = 0.0;
};

FilteredMotion filteredMotionOf(const CRecord& record)
{
    const int n = record.pNumPoints[0];
    const std::vector<float>& x = record.ppX[0];
    const float fDt = ((x[1] - x[0]) + (x[2] - x[1])) / 2.0f;
    std::vector<float> v(static_cast<std::size_t>(n) + 2);
    std::vector<float> d(static_cast<std::size_t>(n) + 2);
    EXPECT_TRUE(integrateAccelerogram(n, fDt, record.ppY[0].data(), v.data(), d.data(), true, true));
    FilteredMotion motion{v[static_cast<std::size_t>(n) - 1], d[static_cast<std::size_t>(n) - 1], 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
        motion.dPeakVelocity = std::max(motion.dPeakVelocity, std::fabs(static_cast<double>(v[static_cast<std::size_t>(i)])));
        motion.dPeakDisplacement =
            std::max(motion.dPeakDisplacement, std::fabs(static_cast<double>(d[static_cast<std::size_t>(i)])));
    }
    return motion;
}

// A strong-motion record with long-period content (0.45 g, 0.37 m of displacement, at rest at
// its end) through a low cut of 0.1 Hz, 2 passes, XPAD 1.5, with the prefix pulse and tail the
// user gives: the result ends at rest, no further from it than the record itself (allowing a
// millionth of its peaks for the rounding of the samples), and its peak displacement is that of
// the filter's whole response (kept with 60 s on both sides) within 2 %. Before, the filter's
// response before the prefix was thrown away: the result ended at -0.0034 m/s and -0.185 m
// (prefix 2 s), -0.254 m (with a tail of 20 s), -0.162 m (no prefix), with peaks of 0.24 to
// 0.25 m against 0.218 m.
TEST_F(AccelFilterTest, ALowCutEndsAtRestWhateverThePrefixAndTail)
{
    const std::vector<float> record = testsupport::longPeriodRecord();
    CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("RSN"), record, testsupport::kLongPeriodDt);
    chain.add(pRecord);
    const CurveRef ref{pRecord->nId, 0};
    const FilteredMotion own = filteredMotionOf(*pRecord);
    CAccelFilterParams params;
    params.dLowCut = 0.1;
    params.nLowPasses = 2;
    params.dXpad = 1.5;

    // The whole response: 60 s kept on both sides, beyond the filter's reach of 30 s.
    const int n = testsupport::kLongPeriodPoints;
    std::vector<float> input(record);
    input.resize(static_cast<std::size_t>(n) + 2, 0.0f);
    int nWhole = 4 * n;
    std::vector<float> whole(static_cast<std::size_t>(nWhole) + 2, 0.0f);
    ASSERT_TRUE(filterAccelerogram(0.1f, 2, -25.0f, 1, 1.5f, 60.0f, 60.0f, n, nWhole, testsupport::kLongPeriodDt,
                                   input.data(), whole.data()));
    CRecord* pWhole = testsupport::accelerogramRecord(
        QStringLiteral("whole"), std::vector<float>(whole.begin(), whole.begin() + nWhole), testsupport::kLongPeriodDt);
    const double dWholePeak = filteredMotionOf(*pWhole).dPeakDisplacement;
    delete pWhole;

    struct LowCutRestCase {
        const char* szName;
        double dPrefix; // s
        double dTail;   // s
    };
    const LowCutRestCase cases[] = {
        {"prefix pulse 2 s, no tail", 2.0, 0.0},  {"prefix pulse 2 s, tail 20 s", 2.0, 20.0},
        {"no prefix, no tail", 0.0, 0.0},         {"no prefix, tail 20 s", 0.0, 20.0},
        {"prefix 0.1 s, no tail", 0.1, 0.0},      {"10 s on both sides", 10.0, 10.0},
        {"25 s on both sides", 25.0, 25.0},
    };
    for (const LowCutRestCase& c : cases) {
        SCOPED_TRACE(c.szName);
        params.dPrefixDuration = c.dPrefix;
        params.dTailDuration = c.dTail;

        const CAccelFilterResult result = filterAccelerograms(chain.first(), {ref}, params);

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& filtered = *result.firstRecord();
        ASSERT_EQ(filtered.pNumPoints[0], std::lround(c.dPrefix / 0.02) + n + std::lround(c.dTail / 0.02));
        EXPECT_EQ(filtered.ppX[0][0], 0.0f);
        const FilteredMotion motion = filteredMotionOf(filtered);
        EXPECT_LE(std::fabs(motion.dEndVelocity), std::fabs(own.dEndVelocity) + 1e-6 * own.dPeakVelocity);
        EXPECT_LE(std::fabs(motion.dEndDisplacement), std::fabs(own.dEndDisplacement) + 1e-6 * own.dPeakDisplacement);
        EXPECT_TRUE(isNear(motion.dPeakDisplacement, dWholePeak, 0.02)) << motion.dPeakDisplacement;
        EXPECT_LT(motion.dPeakDisplacement, own.dPeakDisplacement);
    }
}

// det20 (20 s at 0.01 s, a burst of 3 m/s² over a slow sine of 0.4 m/s², ending at 1.0 m/s and
// 10.2 m) through a low cut far below its content, as the dialog filters it (1 pass, XPAD 1.5,
// prefix 2 s, no tail): the result keeps the record's peak acceleration within 3 %, moves no
// faster than the record itself, and ends at rest. Before, 2 s pulses at its ends swung ±8 m/s²
// at 0.01 Hz (peak 8.35 m/s² and 5.30 m/s, where the record peaks at 3.39 m/s² and 1.36 m/s), and
// 9.76 m/s² and 6.24 m/s at 0.003 and 0.001 Hz.
TEST_F(AccelFilterTest, ALowCutFarBelowTheRecordsContentKeepsItsPeaks)
{
    const std::vector<float> record = testsupport::slowOffsetRecord(20.0, 0.0);
    CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("det20.dat"), record,
                                                       static_cast<float>(testsupport::kSlowOffsetDt));
    chain.add(pRecord);
    const FilteredMotion own = filteredMotionOf(*pRecord);
    double dPeak = 0.0;
    for (const float fValue : record)
        dPeak = std::max(dPeak, std::fabs(static_cast<double>(fValue)));
    CAccelFilterParams params;
    params.nLowPasses = 1;
    params.dXpad = 1.5;
    params.dPrefixDuration = 2.0;
    params.dTailDuration = 0.0;

    for (const double dCut : {0.01, 0.003, 0.001}) {
        SCOPED_TRACE(dCut);
        params.dLowCut = dCut;

        const CAccelFilterResult result = filterAccelerograms(chain.first(), {{pRecord->nId, 0}}, params);

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& filtered = *result.firstRecord();
        ASSERT_EQ(filtered.pNumPoints[0], 200 + static_cast<int>(record.size()));
        double dFilteredPeak = 0.0;
        for (const float fValue : filtered.ppY[0])
            dFilteredPeak = std::max(dFilteredPeak, std::fabs(static_cast<double>(fValue)));
        EXPECT_TRUE(isNear(dFilteredPeak, dPeak, 0.03));
        const FilteredMotion motion = filteredMotionOf(filtered);
        EXPECT_LT(motion.dPeakVelocity, own.dPeakVelocity);
        EXPECT_LE(std::fabs(motion.dEndVelocity), 1e-6 * own.dPeakVelocity);
        EXPECT_LE(std::fabs(motion.dEndDisplacement), 1e-6 * own.dPeakDisplacement);
    }
}

class AccelFilterProfileTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("profile.ini")); }
    QTemporaryDir dir;
};

TEST_F(AccelFilterProfileTest, SettingsWrittenComeBackAfterTheStoreIsOpenedAgain)
{
    CAccelFilterParams written;
    written.bLowMode = false;
    written.dLowCut = 0.35;
    written.dHighCut = 12.5;
    written.nLowPasses = 3;
    written.nHighPasses = 8;
    written.dXpad = 2.0;
    written.dPrefixDuration = 1.25;
    written.dTailDuration = 0.5;
    {
        CProfileStore store(path());
        writeAccelFilterProfile(store, written);
        ASSERT_TRUE(store.sync());
    }

    const CProfileStore store(path());
    const CAccelFilterParams read = readAccelFilterProfile(&store);

    EXPECT_EQ(store.readString(QStringLiteral("AccelFiltrate"), QStringLiteral("LC_FCUT4"), {}),
              QStringLiteral("0.35"));
    EXPECT_EQ(store.readInt(QStringLiteral("AccelFiltrate"), QStringLiteral("HighFrq"), -1), 1);
    EXPECT_EQ(store.readInt(QStringLiteral("AccelFiltrate"), QStringLiteral("LowFrq"), -1), 0);
    EXPECT_FALSE(read.bLowMode);
    EXPECT_EQ(read.dLowCut, 0.35);
    EXPECT_EQ(read.dHighCut, 12.5);
    EXPECT_EQ(read.nLowPasses, 3);
    EXPECT_EQ(read.nHighPasses, 8);
    EXPECT_EQ(read.dXpad, 2.0);
    EXPECT_EQ(read.dPrefixDuration, 1.25);
    EXPECT_EQ(read.dTailDuration, 0.5);
}

// The dialog's fields hold floats: what they applied comes back as the same float, however
// small or however many digits it has.
TEST_F(AccelFilterProfileTest, AppliedValuesComeBackAsTheSameFloats)
{
    const float values[] = {1e-10f, 1.5e-6f, 2.5e-7f, 0.1234567f, 3.4028235e38f, 0.2f, 25.0f};
    for (const float fValue : values) {
        SCOPED_TRACE(fValue);
        CAccelFilterParams written;
        written.dLowCut = fValue;
        written.dHighCut = fValue;
        written.dXpad = fValue;
        written.dPrefixDuration = fValue;
        written.dTailDuration = fValue;
        {
            CProfileStore store(path());
            writeAccelFilterProfile(store, written);
            ASSERT_TRUE(store.sync());
        }

        const CProfileStore store(path());
        const CAccelFilterParams read = readAccelFilterProfile(&store);

        for (const double dRead : {read.dLowCut, read.dHighCut, read.dXpad, read.dPrefixDuration, read.dTailDuration})
            EXPECT_EQ(static_cast<float>(dRead), fValue);
    }
}

TEST_F(AccelFilterProfileTest, AnEmptySectionOrNoStoreGivesTheDefaults)
{
    const CProfileStore store(path());
    for (const CProfileStore* pStore : {&store, static_cast<const CProfileStore*>(nullptr)}) {
        SCOPED_TRACE(pStore == nullptr ? "no store" : "empty section");
        const CAccelFilterParams read = readAccelFilterProfile(pStore);
        EXPECT_TRUE(read.bLowMode);
        EXPECT_EQ(read.dLowCut, 0.2);
        EXPECT_EQ(read.dHighCut, 25.0);
        EXPECT_EQ(read.nLowPasses, 1);
        EXPECT_EQ(read.nHighPasses, 1);
        EXPECT_EQ(read.dXpad, 1.5);
        EXPECT_EQ(read.dPrefixDuration, 2.0);
        EXPECT_EQ(read.dTailDuration, 0.0);
    }
}

TEST_F(AccelFilterProfileTest, TheModeIsHighOnlyWhenHighFrqAloneIsSet)
{
    struct Case {
        const char* szName;
        int nLowFrq;
        int nHighFrq;
        bool bLowMode;
    };
    const Case cases[] = {
        {"high only", 0, 1, false},
        {"low only", 1, 0, true},
        {"both", 1, 1, true},
        {"neither", 0, 0, true},
        {"high 2", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CProfileStore store(path());
        store.writeInt(QStringLiteral("AccelFiltrate"), QStringLiteral("LowFrq"), c.nLowFrq);
        store.writeInt(QStringLiteral("AccelFiltrate"), QStringLiteral("HighFrq"), c.nHighFrq);

        EXPECT_EQ(readAccelFilterProfile(&store).bLowMode, c.bLowMode);
    }
}

TEST_F(AccelFilterProfileTest, ANumberTextReadsAsTheCLibraryReadsIt)
{
    struct Case {
        const char* szText;
        double dValue;
    };
    const Case cases[] = {{"abc", 0.0}, {"", 0.0}, {"3.5Hz", 3.5}, {" 7", 7.0}, {"1e-3", 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        CProfileStore store(path());
        store.writeString(QStringLiteral("AccelFiltrate"), QStringLiteral("XPAD4"), QString::fromLatin1(c.szText));

        EXPECT_EQ(readAccelFilterProfile(&store).dXpad, c.dValue);
    }
}

} // namespace
