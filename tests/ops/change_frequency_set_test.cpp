/*
 * Tests the operation that resamples one spectrum curve onto a new frequency set, along with its
 * helpers `curveFrequencyRatio` and `snipFrequencies`. Each test builds a record chain, either the
 * fixture's shared chain or a fresh one per case. It adds a source curve, fills
 * `ChangeFrequencySetParams` with an option, a range and axes, and calls
 * `makeFrequencySetSpectrum`. It then checks the one record returned: its frequencies, values,
 * name and damping. Refused parameters must instead give no record and exactly one message under
 * the wrong-data caption, and `SCOPED_TRACE` names each table case in a failure.
 */
#include "ops/change_frequency_set.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::isNear;

// Compares float frequencies with double expectations through `isNear`. The size check is an
// `ASSERT`, so a length mismatch stops the helper before the loop indexes past the shorter vector.
void expectFrequencies(const std::vector<float>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(isNear(actual[i], expected[i])) << "frequency " << i;
}

TEST(ChangeFrequencySetTest, AutomaticRatioFollowsTheDamping)
{
    struct Case {
        const char* name;
        float fDamping;
        double dExpected;
    };
    // The expected ratios fit 1 + damping/200: 5 % gives 1.025, an unset damping of -1 is read as
    // 2 % and gives 1.01, and 0 % gives exactly 1, a ratio that cannot grow a set.
    const Case cases[] = {
        {"5 %", 5.0f, 1.025},
        {"unset damping counts as 2 %", -1.0f, 1.01},
        {"0 %: no ratio above 1", 0.0f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(isNear(curveFrequencyRatio(c.fDamping), c.dExpected));
    }
}

TEST(ChangeFrequencySetTest, SnipTableHolds77AscendingFrequencies)
{
    const std::vector<float>& table = snipFrequencies();

    // Besides the endpoints, two interior entries are pinned by index, so an entry inserted or
    // removed before index 30 or 34 fails here.
    ASSERT_EQ(table.size(), 77u);
    EXPECT_EQ(table.front(), 0.1f);
    EXPECT_EQ(table[30], 3.15f);
    EXPECT_EQ(table[34], 3.8f);
    EXPECT_EQ(table.back(), 40.0f);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    // `adjacent_find` without a predicate finds equal neighbours; together with `is_sorted` this
    // proves the table strictly ascending.
    EXPECT_EQ(std::adjacent_find(table.begin(), table.end()), table.end());
}

// Only the option and the three range numbers are set; `axes`, `nPrototype` and every other field
// keep the defaults of `ChangeFrequencySetParams`.
ChangeFrequencySetParams rangeParams(FrequencySetOption option, float fLower, float fUpper, float fStep)
{
    ChangeFrequencySetParams params;
    params.option = option;
    params.fLower = fLower;
    params.fUpper = fUpper;
    params.fStep = fStep;
    return params;
}

// The operation on a chain of its own whose one spectrum curve (x, y, damping) is the source,
// or no source at all.
OpResult runOnOwnSource(std::vector<float> x, std::vector<float> y, float fDamping, bool bSource,
                        const ChangeFrequencySetParams& params)
{
    opstest::RecordChain own;
    CRecord* pSource = own.add(testsupport::makeRecord(CRecord::kSpectra, {{std::move(x), std::move(y)}}));
    pSource->pDamping[0] = fDamping;
    // When `bSource` is false a default `CurveRef` is passed, so the operation runs with no source
    // curve even though the chain holds one.
    return makeFrequencySetSpectrum(own.first(), bSource ? CurveRef{pSource->nId, 0} : CurveRef{}, params);
}

// The fixture's `chain` is shared by every `addSpectrum` call within one test, so curves added
// later follow earlier ones in the chain.
class ChangeFrequencySetRecordTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;

    CurveRef addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y, float fDamping = 5.0f)
    {
        return opstest::addSpectrumCurve(chain, strName, std::move(x), std::move(y), fDamping);
    }
};

TEST_F(ChangeFrequencySetRecordTest, RangesGiveTheirFrequencies)
{
    using Option = FrequencySetOption;
    struct Case {
        const char* name;
        Option option;
        float fLower;
        float fUpper;
        float fStep;
        std::vector<double> expected;
    };
    // In the 0.4 case the steps run 0.1, 0.5, 0.9; 0.9 is only a quarter step below 1.0, so it is
    // dropped and the top closes the set. In the uniform cases powers stop before passing the top:
    // 1, 2, 4, 8, then 16 > 10 gives way to 10; from 0 the next value is 2, then 4, then 8 > 5
    // gives way to 5.
    const Case cases[] = {
        {"steps of 0.1", Option::LinearRange, 0.1f, 1.0f, 0.1f, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {"steps of 0.3", Option::LinearRange, 0.1f, 1.0f, 0.3f, {0.1, 0.4, 0.7, 1.0}},
        {"steps of 0.4: no point a third of a step below the top",
         Option::LinearRange,
         0.1f,
         1.0f,
         0.4f,
         {0.1, 0.5, 1.0}},
        {"ratio 2: the top follows the last power", Option::UniformSet, 1.0f, 10.0f, 2.0f, {1, 2, 4, 8, 10}},
        {"ratio 2 from 0: the ratio follows 0", Option::UniformSet, 0.0f, 5.0f, 2.0f, {0, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source spans exactly the lower to the upper frequency with a flat value of 1, so its
        // own frequencies are the range ends and the expected lists hold only range frequencies.
        const OpResult result = runOnOwnSource({c.fLower, c.fUpper}, {1, 1}, 5.0f, true,
                                               rangeParams(c.option, c.fLower, c.fUpper, c.fStep));

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& made = *result.records.front().pRecord;
        // Only the first `pNumPoints[0]` entries of the x array are compared.
        expectFrequencies({made.ppX[0].begin(), made.ppX[0].begin() + made.pNumPoints[0]}, c.expected);
    }
}

TEST_F(ChangeFrequencySetRecordTest, TableFrequenciesBelowTheCurveAreExtendedLogLogAndAboveHeld)
{
    // 2·f^0.5 from 0.5 to 33 Hz.
    const CurveRef source =
        addSpectrum("S", {0.5f, 2.0f, 33.0f}, {2.0f * std::sqrt(0.5f), 2.0f * std::sqrt(2.0f), 7.0f});
    ChangeFrequencySetParams params;
    params.option = FrequencySetOption::SnipTable;

    const OpResult result = makeFrequencySetSpectrum(chain.first(), source, params);

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.records.front().pRecord;
    EXPECT_EQ(made.curveNames[0], QStringLiteral("Linear Interp. S"));
    // Besides the "Linear Interp." name prefix, the made curve is expected to have its visibility
    // flag at 0 and the source's 5 % damping.
    EXPECT_EQ(made.pVisible[0], 0);
    EXPECT_EQ(made.pDamping[0], 5.0f);
    // The table's 77 frequencies with 0.5 among them, and 33 Hz of the source.
    ASSERT_EQ(made.pNumPoints[0], 78);
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(made, 0);
    // Because the source is the power law 2·f^0.5, continuing its first log-log segment below 0.5
    // Hz reproduces 2·√f exactly, hence the tight 1e-5 tolerance; above 33 Hz the last value 7 is
    // held.
    for (const auto& [fFrequency, fValue] : points) {
        SCOPED_TRACE(fFrequency);
        if (fFrequency <= 0.5f) {
            EXPECT_TRUE(isNear(fValue, 2.0 * std::sqrt(static_cast<double>(fFrequency)), 1e-5));
        }
        if (fFrequency >= 33.0f) {
            EXPECT_EQ(fValue, 7.0f);
        }
    }
}

// On a logarithmic frequency axis the keys are the logarithms of the frequencies rounded to
// floats: the curve read at its own keys in double gave 1.268 at 10 Hz where it holds 1, and the
// frequencies came back as the exponentials of their keys (25.000002 for 25).
TEST(ChangeFrequencySetOwnFrequencyTest, OnALogarithmicFrequencyAxisTheSourceKeepsItsPointsAndTheRangeItsFrequencies)
{
    for (const opstest::NearRiseCase& c : opstest::nearRiseCases()) {
        SCOPED_TRACE(c.szName);
        const opstest::PointList rise = opstest::nearRisePoints(c.dRise);
        opstest::RecordChain own;
        const CurveRef source = opstest::addPointsCurve(own, QStringLiteral("PB2"), rise);
        ChangeFrequencySetParams params = rangeParams(FrequencySetOption::LinearRange, 1, 30, 1);
        params.axes = c.axes;

        const OpResult result = makeFrequencySetSpectrum(own.first(), source, params);

        ASSERT_EQ(result.recordCount(), 1);
        const opstest::PointList made = testsupport::curvePoints(*result.records.front().pRecord, 0);
        // The expected set is 1 to 30 Hz plus the source's third frequency. Since every rise point
        // must be found later, the test requires the other rise points to fall on these
        // frequencies.
        std::vector<float> expectedFrequencies;
        for (int f = 1; f <= 30; ++f)
            expectedFrequencies.push_back(static_cast<float>(f));
        expectedFrequencies.push_back(rise[2].first);
        std::sort(expectedFrequencies.begin(), expectedFrequencies.end());
        ASSERT_EQ(made.size(), expectedFrequencies.size());
        // Exact float equality: frequencies must come back as given, not as exponentials of
        // rounded log keys.
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].first, expectedFrequencies[i]) << opstest::pointText(made[i]);
        // Each source point must appear at its exact frequency with its exact value, so resampling
        // on the log axis must not move the source's own points.
        for (const auto& point : rise) {
            const auto at = std::find_if(made.begin(), made.end(),
                                         [&point](const auto& madePoint) { return madePoint.first == point.first; });
            ASSERT_NE(at, made.end()) << opstest::pointText(point);
            EXPECT_EQ(at->second, point.second) << opstest::pointText(*at);
        }
    }
}

TEST_F(ChangeFrequencySetRecordTest, SourceInDescendingOrderIsResampledInOrderOfFrequency)
{
    const CurveRef source = addSpectrum("S", {40, 20, 10}, {8, 10, 6});

    const OpResult result = makeFrequencySetSpectrum(chain.first(), source,
                                                     rangeParams(FrequencySetOption::LinearRange, 10, 50, 10));

    ASSERT_EQ(result.recordCount(), 1);
    // The source is reordered by frequency first. At 30 Hz the value is linear between (20, 10)
    // and (40, 8), giving 9; 50 Hz lies above the top and holds 8, the value at 40 Hz.
    EXPECT_EQ(testsupport::curvePoints(*result.records.front().pRecord, 0),
              (std::vector<std::pair<float, float>>{{10, 6}, {20, 10}, {30, 9}, {40, 8}, {50, 8}}));
}

TEST_F(ChangeFrequencySetRecordTest, PrototypeFrequenciesJoinTheSourcesOwn)
{
    const CurveRef source = addSpectrum("S", {1, 3}, {1, 3});
    chain.add(testsupport::accelerogramRecord(QStringLiteral("Acc"), {0, 1, 0}, 0.01f));
    addSpectrum("P", {2, 3, 4}, {1, 1, 1});
    ChangeFrequencySetParams params;
    // `nPrototype` counts spectra only, so with S at 0 the curve P is prototype 1.
    params.option = FrequencySetOption::Prototype;
    // The accelerogram before it does not count among the prototypes.
    params.nPrototype = 1;
    params.axes.bLinearY = false;

    // The source frequencies 1 and 3 join P's 2, 3 and 4 into four points. With a linear x axis
    // and a logarithmic y axis, 2 Hz sits halfway between (1, 1) and (3, 3), so y = exp(ln 3 / 2)
    // = √3. At 4 Hz, above the source, the value holds at 3.
    const OpResult result = makeFrequencySetSpectrum(chain.first(), source, params);

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.records.front().pRecord;
    EXPECT_EQ(made.curveNames[0], QStringLiteral("Log.Interp. S"));
    EXPECT_EQ(made.strShortName, QStringLiteral("Log.Interp"));
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(made, 0);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].first, 2.0f);
    EXPECT_TRUE(isNear(points[1].second, std::sqrt(3.0)));
    EXPECT_EQ(points[3], std::make_pair(4.0f, 3.0f));

    // Index 2 names no spectrum in this chain, and the expectations below require that to give
    // neither a record nor a message.
    params.nPrototype = 2;
    const OpResult none = makeFrequencySetSpectrum(chain.first(), source, params);
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_TRUE(none.messages.empty());
}

TEST_F(ChangeFrequencySetRecordTest, StepStaysAStepAndTheSegmentsBesideItKeepTheirValues)
{
    // Up from 3 to 6 at 5.3 Hz, onto 1 .. 33 Hz by 1 Hz.
    const CurveRef source = addSpectrum("S", {2, 5.3f, 5.3f, 8}, {2, 3, 6, 5});

    const OpResult result =
        makeFrequencySetSpectrum(chain.first(), source, rangeParams(FrequencySetOption::LinearRange, 1, 33, 1));

    ASSERT_EQ(result.recordCount(), 1);
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*result.records.front().pRecord, 0);
    ASSERT_EQ(points.size(), 35u);
    struct ReadingCase {
        double dFrequency;
        bool bAbove;
        double dExpected;
    };
    const ReadingCase readings[] = {
        {3, false, 2.0 + 1.0 / 3.3},
        {5, false, 2.0 + 3.0 / 3.3},
        {5.3, false, 3},
        {5.3, true, 6},
        {6, false, 6.0 - 0.7 / 2.7},
        {8, false, 5},
        {33, false, 5},
    };
    for (const ReadingCase& r : readings) {
        SCOPED_TRACE(r.dFrequency);
        // `bAbove` picks which side of the duplicated 5.3 Hz frequency is read, so the step's
        // lower value 3 and upper value 6 are checked separately.
        EXPECT_TRUE(isNear(testsupport::curveSide(points, r.dFrequency, r.bAbove), r.dExpected));
    }
}

TEST(ChangeFrequencySetStepTest, CurveWithStepsGivesWhatTheSameCurveWithRampsGives)
{
    struct AxesCase {
        const char* name;
        ResampleAxes axes;
    };
    const AxesCase axesCases[] = {{"linear axes", {true, true}}, {"log axes", {false, false}}};
    // Each stepped case is resampled on both linear and log axes, and its result is compared with
    // that of the same curve whose steps are widened into ramps.
    for (const opstest::SteppedCurvesCase& c : opstest::steppedCurveCases()) {
        SCOPED_TRACE(c.szName);
        const opstest::PointList& source = c.curves.front();
        for (const AxesCase& axes : axesCases) {
            SCOPED_TRACE(axes.name);
            // From the source's first frequency, as the dialog proposes.
            ChangeFrequencySetParams params = rangeParams(FrequencySetOption::LinearRange, source.front().first, 33, 1);
            params.axes = axes.axes;
            const testsupport::StepRampComparison comparison = opstest::rampComparison(axes.axes.bLinearX);
            std::vector<opstest::PointList> made;
            // The loop runs the stepped source first, then its ramped copy, so `made[0]` is the
            // stepped result and `made[1]` the ramped one.
            for (const opstest::PointList& points : {source, testsupport::rampedPoints(source, comparison.dWidth)}) {
                opstest::RecordChain own;
                const CurveRef ref = opstest::addPointsCurve(own, QStringLiteral("S"), points);
                const OpResult result = makeFrequencySetSpectrum(own.first(), ref, params);
                ASSERT_EQ(result.recordCount(), 1);
                made.push_back(testsupport::curvePoints(*result.records.front().pRecord, 0));
            }

            EXPECT_TRUE(
                testsupport::keepsStepsAsRamps(made[0], made[1], testsupport::stepFrequencies({source}), comparison));
        }
    }
}

TEST_F(ChangeFrequencySetRecordTest, RefusedParametersMakeNoRecordAndSayWhy)
{
    using Option = FrequencySetOption;
    struct Case {
        const char* name;
        Option option;
        float fLower;
        float fUpper;
        float fStep;
        float fDamping;
        bool bLinearX;
        bool bSource;
        unsigned nExpectedId;
    };
    // Refusal cases with their arithmetic: 1 + 1.5 passes the upper frequency 2; a ratio of 1
    // never grows the set; from 6 a ratio of 2 reaches 12, which is past 10. The automatic option
    // on 0 % damping would get a ratio of 1, so it reports an unset damping instead. Frequency 0
    // has no logarithm on a log axis.
    const Case cases[] = {
        {"lower not below upper", Option::LinearRange, 2, 2, 0.1f, 5, true, true, kStrInvalidParameters},
        {"step past the upper frequency", Option::LinearRange, 1, 2, 1.5f, 5, true, true, kStrInvalidParameters},
        {"step 0", Option::LinearRange, 1, 2, 0, 5, true, true, kStrInvalidParameters},
        {"negative lower", Option::LinearRange, -1, 2, 0.5f, 5, true, true, kStrInvalidParameters},
        {"ratio 1", Option::UniformSet, 1, 10, 1, 5, true, true, kStrInvalidParameters},
        {"first ratio step past the top", Option::UniformSet, 6, 10, 2, 5, true, true, kStrInvalidParameters},
        {"automatic on damping 0", Option::AutomaticUniformSet, 1, 10, 0, 0, true, true, kStrDampingNotSet},
        {"automatic without source", Option::AutomaticUniformSet, 1, 10, 0, 5, true, false, kStrNoPrototypeSelected},
        {"table without source", Option::SnipTable, 0, 0, 0, 5, true, false, kStrNoPrototypeSelected},
        {"prototype not chosen", Option::Prototype, 0, 0, 0, 5, true, true, kStrNoPrototypeSelected},
        {"frequency 0 on a log axis", Option::LinearRange, 0, 2, 0.5f, 5, false, true, kStrResampleNotPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeFrequencySetParams params = rangeParams(c.option, c.fLower, c.fUpper, c.fStep);
        params.axes.bLinearX = c.bLinearX;

        // The source frequencies 1 and 2 are positive and ascending, so only the tested parameter
        // can cause the refusal.
        const OpResult result = runOnOwnSource({1, 2}, {1, 2}, c.fDamping, c.bSource, params);

        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].nStringId, c.nExpectedId);
        EXPECT_EQ(result.messages[0].nCaptionId, kStrCaptionWrongData);
        // The refusal text must not contain the "WARNING" marker.
        EXPECT_FALSE(result.messages[0].strText.contains(QStringLiteral("WARNING")));
    }
}

} // namespace
