/*
 * Tests makeCommonFrequencySpectra, which brings chosen spectrum curves onto the union of their
 * frequencies. In Resample mode it returns one hidden record per curve; in the other modes it
 * returns one record holding a per-frequency statistic (mean, median, or median plus a multiple of
 * sigma). It refuses bad picks with one message and no record. ordinateStatistics is checked on
 * its own and against an insertion-sort model that reuses the previous column's order, because the
 * rounding of sigma depends on the order values are summed in. Steps are compared with the same
 * curves opened into narrow ramps, and shownCurves is checked against hidden, inactive and
 * accelerogram curves.
 */
#include "ops/common_frequency_set.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops_test_support.h"

#include "support/language_scope.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using testsupport::isNear;

// Each test adds its curves to this chain and passes chain.first() to the operation.
class CommonFrequencySetTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;

    CurveRef addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y, float fDamping = 5.0f)
    {
        // Curves default to damping 5, so picks agree on damping unless a test says otherwise.
        return opstest::addSpectrumCurve(chain, strName, std::move(x), std::move(y), fDamping);
    }
    // Three curves on one frequency set whose ordinates are 1, 2 and 6 at every frequency.
    std::vector<CurveRef> addOneTwoSix(float fSecondDamping = 5.0f)
    {
        // Worked numbers used below: the mean is 3, the median 2, and sigma over n - 1 is sqrt((4
        // + 1 + 9) / 2) = sqrt(7).
        return {addSpectrum("A", {1, 2, 4}, {1, 1, 1}), addSpectrum("B", {1, 2, 4}, {2, 2, 2}, fSecondDamping),
                addSpectrum("C", {1, 2, 4}, {6, 6, 6})};
    }
};

TEST(OrdinateStatisticsTest, MeanMedianAndSigmaOverNMinusOne)
{
    struct Case {
        const char* name;
        std::vector<float> values;
        double dMean;
        double dMedian;
        double dSigma;
    };
    // Even case: sorted 1, 2, 3, 4 gives median (2 + 3) / 2, and squares 2.25 + 0.25 + 0.25 + 2.25
    // = 5, divided by 3. The last case sums to 6e38, above the float maximum of about 3.4e38, so
    // sums must be kept in double; its sigma is sqrt((1e76 + 0 + 1e76) / 2) = 1e38.
    const Case cases[] = {
        {"odd count: the middle value", {6, 1, 2}, 3.0, 2.0, std::sqrt(7.0)},
        {"even count: the mean of the two middle values", {4, 2, 3, 1}, 2.5, 2.5, std::sqrt(5.0 / 3.0)},
        {"one value: no spread", {7}, 7.0, 7.0, 0.0},
        {"values whose sum and squares leave the float range", {3e38f, 2e38f, 1e38f}, 2e38, 2e38, 1e38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrdinateStatistics stats = ordinateStatistics(c.values);
        EXPECT_TRUE(isNear(stats.dMean, c.dMean));
        EXPECT_TRUE(isNear(stats.dMedian, c.dMedian));
        EXPECT_TRUE(isNear(stats.dSigma, c.dSigma));
    }
}

TEST(OrdinateStatisticsTest, AnOrderKeptFromOtherValuesGivesTheSameStatistics)
{
    // The first three columns have one size, so each starts from the order the previous one left.
    // The final size-2 column changes the size. None of this may change a result.
    const std::vector<std::vector<float>> columns{{5, 1, 4, 2, 3}, {1, 5, 2, 4, 3}, {3, 3, 1, 5, 1}, {2, 9}};
    std::vector<std::size_t> vecOrder;
    for (const std::vector<float>& values : columns) {
        SCOPED_TRACE(values.size());
        const OrdinateStatistics kept = ordinateStatistics(values, vecOrder);
        const OrdinateStatistics fresh = ordinateStatistics(values);
        EXPECT_EQ(kept.dMedian, fresh.dMedian);
        EXPECT_EQ(kept.dSigma, fresh.dSigma);
        EXPECT_EQ(kept.dMean, fresh.dMean);
    }
}

// The statistics as the program computed them with a sort by insertion from the last order
// (N² for curves that change places at every frequency): the model the stable sort must equal
// bit for bit, in the order it leaves too.
OrdinateStatistics insertionSortedStatistics(const std::vector<float>& vecValues, std::vector<std::size_t>& vecOrder)
{
    OrdinateStatistics stats;
    const std::size_t n = vecValues.size();
    // An empty column leaves every statistic at the default of OrdinateStatistics and leaves the
    // order untouched.
    if (n == 0)
        return stats;
    double dSum = 0.0;
    for (float f : vecValues)
        dSum += static_cast<double>(f);
    stats.dMean = dSum / static_cast<double>(n);
    // The order is reset to 0, 1, 2, ... only when the count changes. Otherwise the previous
    // column's sorted order is the start, so a column in nearly the same order costs about n
    // comparisons.
    if (vecOrder.size() != n) {
        vecOrder.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            vecOrder[k] = k;
    }
    // The strict < never moves equal values past each other, so ties, 0 and -0 among them, keep
    // the order they had. This fully defines the resulting order, which the real sort must
    // reproduce.
    for (std::size_t k = 1; k < n; ++k)
        for (std::size_t m = k; m > 0 && vecValues[vecOrder[m]] < vecValues[vecOrder[m - 1]]; --m)
            std::swap(vecOrder[m], vecOrder[m - 1]);
    const auto sorted = [&vecValues, &vecOrder](std::size_t k) { return static_cast<double>(vecValues[vecOrder[k]]); };
    // For n = 4 the median averages the sorted values at positions 1 and 2; for n = 3 it takes the
    // one at 1.
    stats.dMedian = n % 2 == 0 ? (sorted(n / 2 - 1) + sorted(n / 2)) / 2.0 : sorted(n / 2);
    // A single value leaves dSigma at its default and avoids dividing by n - 1 = 0.
    if (n < 2)
        return stats;
    double dSquares = 0.0;
    // Squares are added in sorted order, not stored order. Double addition is not associative, so
    // this order decides the last bits of sigma.
    for (std::size_t k = 0; k < n; ++k)
        dSquares += (sorted(k) - stats.dMean) * (sorted(k) - stats.dMean);
    stats.dSigma = std::sqrt(dSquares / static_cast<double>(n - 1));
    return stats;
}

// The statistic of the mode over one column as the program stored it with that sort.
float insertionSortedStatistic(const std::vector<float>& vecValues, std::vector<std::size_t>& vecOrder,
                               CommonSetMode mode, int nSigmaFactor)
{
    const OrdinateStatistics stats = insertionSortedStatistics(vecValues, vecOrder);
    // Each case repeats the arithmetic, the operand order and the float conversion that the stored
    // value must match bit for bit. The default branch covers Median and any other mode.
    switch (mode) {
    case CommonSetMode::Average:
        return static_cast<float>(stats.dMean);
    case CommonSetMode::MedianPlusSigma:
        return static_cast<float>(stats.dMedian + stats.dSigma);
    case CommonSetMode::MedianPlusNSigma:
        return static_cast<float>(static_cast<double>(nSigmaFactor) * stats.dSigma + stats.dMedian);
    default:
        return static_cast<float>(stats.dMedian);
    }
}

template <typename Number>
bool sameBits(Number a, Number b)
{
    // memcmp compares representations, so it tells 0.0 from -0.0, which == treats as equal; the
    // medians must agree in sign too.
    return std::memcmp(&a, &b, sizeof(Number)) == 0;
}

// Columns of random values with many ties (0 against -0 among them), of sizes that repeat, so
// that each sort starts from the order the last one left.
TEST(OrdinateStatisticsTest, SameBitForBitAndInTheSameOrderAsASortByInsertion)
{
    // Fixed seeds make the columns the same on every run.
    std::mt19937 gen(82u);
    std::uniform_real_distribution<float> spread(-5.0f, 5.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    const float ties[] = {0.0f, -0.0f, 1.0f, 2.5f, -2.5f};
    std::vector<std::size_t> vecOrder;
    std::vector<std::size_t> vecModelOrder;
    // Each size runs 40 columns in a row. From the second column on, both orders start from what
    // the previous sort left, and the size change resets both.
    for (const std::size_t n : {1u, 2u, 3u, 7u, 50u, 301u}) {
        for (int nColumn = 0; nColumn < 40; ++nColumn) {
            SCOPED_TRACE(testing::Message() << n << " values, column " << nColumn);
            std::vector<float> values(n);
            for (float& f : values)
                f = pick(gen) < 5 ? ties[pick(gen) % 5] : spread(gen);

            const OrdinateStatistics stats = ordinateStatistics(values, vecOrder);
            const OrdinateStatistics model = insertionSortedStatistics(values, vecModelOrder);

            EXPECT_TRUE(sameBits(stats.dMean, model.dMean));
            EXPECT_TRUE(sameBits(stats.dMedian, model.dMedian)) << stats.dMedian << " " << model.dMedian;
            EXPECT_TRUE(sameBits(stats.dSigma, model.dSigma));
            // ASSERT stops at the first diverging order, since every later column would start from
            // it and fail as well.
            ASSERT_EQ(vecOrder, vecModelOrder);
        }
    }
}

// Random curves on random subsets of one frequency grid, ordinates on a quarter grid so that
// they tie: every statistics record holds, bit for bit, what the sort by insertion gave over the
// resampled curves (the records of cross interpolation).
TEST_F(CommonFrequencySetTest, StatisticsOfRandomCurvesAreThoseOfASortByInsertionBitForBit)
{
    std::mt19937 gen(8282u);
    std::uniform_int_distribution<int> quarter(1, 40);
    std::bernoulli_distribution taken(0.6);
    std::vector<CurveRef> picked;
    // Sixty curves, each taking about 60% of the 30 frequencies 0.2·1.25^i. If fewer than two
    // points were taken by the last frequency, it is added, so no curve is empty.
    for (int k = 0; k < 60; ++k) {
        std::vector<float> x;
        std::vector<float> y;
        for (int i = 0; i < 30; ++i)
            if (taken(gen) || (i == 29 && x.size() < 2)) {
                x.push_back(0.2f * std::pow(1.25f, static_cast<float>(i)));
                // Ordinates are multiples of 0.25 from 0.25 to 10: always positive for the log
                // axes, and often tied.
                y.push_back(0.25f * static_cast<float>(quarter(gen)));
            }
        picked.push_back(addSpectrum(QStringLiteral("R%1").arg(k), x, y));
    }
    struct BitForBitCase {
        const char* name;
        CommonSetMode mode;
        int nSigmaFactor;
        ResampleAxes axes;
    };
    const BitForBitCase cases[] = {
        {"average", CommonSetMode::Average, 0, {true, true}},
        {"median", CommonSetMode::Median, 0, {true, true}},
        {"median plus sigma, log axes", CommonSetMode::MedianPlusSigma, 0, {false, false}},
        {"median minus 2 sigma", CommonSetMode::MedianPlusNSigma, -2, {true, true}},
        {"median plus 3 sigma, log frequency", CommonSetMode::MedianPlusNSigma, 3, {false, true}},
    };
    for (const BitForBitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The Resample run gives each curve's ordinate at every common frequency; these form the
        // columns the model reduces. The statistics run must hold the model's value at each key.
        const OpResult resampled = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Resample, c.axes, 0});
        const OpResult statistics = makeCommonFrequencySpectra(chain.first(), picked, {c.mode, c.axes, c.nSigmaFactor});

        ASSERT_EQ(resampled.recordCount(), static_cast<int>(picked.size()));
        ASSERT_EQ(statistics.recordCount(), 1);
        const CRecord& made = *statistics.records.front().pRecord;
        // The statistics record's key count also indexes the resampled records, so both runs must
        // build the same common frequency set.
        const int nKeys = made.pNumPoints[0];
        // One order is kept across the points, so each column's model sort starts from the
        // previous one.
        std::vector<std::size_t> vecModelOrder;
        for (int i = 0; i < nKeys; ++i) {
            const auto k = static_cast<std::size_t>(i);
            std::vector<float> column;
            for (const OpRecord& curve : resampled.records)
                column.push_back(curve.pRecord->ppY[0][k]);
            const float fModel = insertionSortedStatistic(column, vecModelOrder, c.mode, c.nSigmaFactor);
            EXPECT_TRUE(sameBits(made.ppY[0][k], fModel)) << "point " << i << ": " << made.ppY[0][k] << " " << fModel;
        }
    }
}

TEST_F(CommonFrequencySetTest, StatisticsModesGiveTheirValueAndName)
{
    const double dSigma = std::sqrt(7.0);
    struct Case {
        const char* name;
        CommonSetMode mode;
        int nSigmaFactor;
        const char* expectedName;
        double dExpected;
    };
    const Case cases[] = {
        {"average", CommonSetMode::Average, 0, "Averaging", 3.0},
        {"median plus sigma", CommonSetMode::MedianPlusSigma, 0, "Median+Sigma", 2.0 + dSigma},
        {"median", CommonSetMode::Median, 0, "Median", 2.0},
        {"N = 0", CommonSetMode::MedianPlusNSigma, 0, "Median", 2.0},
        {"N = -3", CommonSetMode::MedianPlusNSigma, -3, "Median-3*Sigma", 2.0 - 3.0 * dSigma},
        {"N = 3", CommonSetMode::MedianPlusNSigma, 3, "Median+3*Sigma", 2.0 + 3.0 * dSigma},
    };
    const std::vector<CurveRef> picked = addOneTwoSix();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // N = 0 gives the plain median and its name. N = -3 gives Median-3*Sigma, 2 - 3·sqrt(7).
        const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {c.mode, {}, c.nSigmaFactor});

        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& made = *result.records.front().pRecord;
        EXPECT_EQ(made.curveNames[0], QString::fromLatin1(c.expectedName));
        EXPECT_EQ(made.strShortName, QString::fromLatin1(c.expectedName));
        // The statistics record is visible, takes damping 5 from the curves and raises no message.
        EXPECT_EQ(made.pVisible[0], 1);
        EXPECT_EQ(made.pDamping[0], 5.0f);
        EXPECT_TRUE(result.messages.empty());
        ASSERT_EQ(made.pNumPoints[0], 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(isNear(made.ppY[0][static_cast<std::size_t>(i)], c.dExpected));
    }
}

TEST_F(CommonFrequencySetTest, StatisticsRunOnTheUnionOfTheFrequencies)
{
    // A is held above 2 Hz; B is extended below 2 Hz along its first segment in log-log axes.
    const std::vector<CurveRef> picked{addSpectrum("A", {1, 2}, {3, 5}), addSpectrum("B", {2, 3}, {5, 7})};

    const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Average, {}, 0});

    ASSERT_EQ(result.recordCount(), 1);
    // B's first segment from (2, 5) to (3, 7) has log-log slope ln(7/5) / ln(3/2); followed down
    // to 1 Hz it gives dBelow. At 3 Hz, A held at 5 averages with 7 to 6; at 2 Hz both are 5.
    const double dBelow = 5.0 * std::pow(7.0 / 5.0, std::log(1.0 / 2.0) / std::log(3.0 / 2.0));
    const std::vector<std::pair<double, double>> expected{{1, (3.0 + dBelow) / 2.0}, {2, 5}, {3, 6}};
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*result.records.front().pRecord, 0);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].first, expected[i].first);
        EXPECT_TRUE(isNear(points[i].second, expected[i].second));
    }
}

TEST_F(CommonFrequencySetTest, CurvesOfDifferentDampingsAreTakenWithoutAWordAndKeepTheFirst)
{
    // The second curve has damping 2. The statistics modes take it without a message, and the
    // result keeps the first curve's 5, whereas Resample refuses differing dampings in
    // RefusedPicksMakeNoRecordAndSayWhy.
    const std::vector<CurveRef> picked = addOneTwoSix(2.0f);
    const CommonSetMode modes[] = {CommonSetMode::Average, CommonSetMode::MedianPlusSigma, CommonSetMode::Median,
                                   CommonSetMode::MedianPlusNSigma};
    for (CommonSetMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {mode, {}, 1});

        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(result.records.front().pRecord->pDamping[0], 5.0f);
        EXPECT_TRUE(result.messages.empty());
    }
}

TEST_F(CommonFrequencySetTest, ResampleMakesOneHiddenRecordPerCurveNamedByTheAxes)
{
    struct Case {
        const char* name;
        ResampleAxes axes;
        const char* expectedName;
        const char* expectedShortName;
    };
    const Case cases[] = {
        {"both linear", {true, true}, "Linear Interp. A", "Linear Interp."},
        {"log frequency only", {false, true}, "Log.Interp. A", "Log.Interp"},
        {"log ordinate only", {true, false}, "Log.Interp. A", "Log.Interp"},
    };
    // Frequencies {1, 2, 4} and {1, 3} unite to {1, 2, 3, 4}, so each resampled record has four
    // points over 1 to 4 Hz. It is hidden and keeps its ranges, and any logarithmic axis gives the
    // Log.Interp name.
    const std::vector<CurveRef> picked{addSpectrum("A", {1, 2, 4}, {1, 2, 4}), addSpectrum("B", {1, 3}, {1, 3})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Resample, c.axes, 0});

        ASSERT_EQ(result.recordCount(), 2);
        const CRecord& first = *result.records.front().pRecord;
        EXPECT_EQ(first.curveNames[0], QString::fromLatin1(c.expectedName));
        EXPECT_EQ(first.strSourceFile, QString::fromLatin1(c.expectedName));
        EXPECT_EQ(first.strShortName, QString::fromLatin1(c.expectedShortName));
        EXPECT_EQ(first.pVisible[0], 0);
        EXPECT_EQ(first.pNumPoints[0], 4);
        EXPECT_TRUE(result.records.front().bKeepRanges);
        EXPECT_EQ(first.pFreqMinimum[0], 1.0f);
        EXPECT_TRUE(isNear(first.pFreqMaximum[0], 4.0));
    }
}

TEST_F(CommonFrequencySetTest, ResultNameTakenInTheChainGetsANumber)
{
    const std::vector<CurveRef> picked = addOneTwoSix();
    // An existing curve named Averaging makes the result take the suffix (1).
    addSpectrum("Averaging", {1, 2}, {1, 1});

    const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Average, {}, 0});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.records.front().pRecord->curveNames[0], QStringLiteral("Averaging(1)"));
}

TEST_F(CommonFrequencySetTest, StepOfACurveIsAStepOfTheStatisticsCurveEachSideWithItsOwnValues)
{
    // A steps up from 3 to 5 at 2 Hz; B is 1 everywhere.
    const std::vector<CurveRef> picked{addSpectrum("A", {1, 2, 2, 4}, {1, 3, 5, 1}),
                                       addSpectrum("B", {1, 3, 4}, {1, 1, 1})};

    const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Average, {}, 0});

    ASSERT_EQ(result.recordCount(), 1);
    // At 2 Hz B is 1, so the two sides of A's step give (3 + 1) / 2 = 2 and (5 + 1) / 2 = 3. At 3
    // Hz A lies halfway from 5 to 1, at 3, and its mean with B is 2.
    EXPECT_EQ(testsupport::curvePoints(*result.records.front().pRecord, 0),
              (std::vector<std::pair<float, float>>{{1, 1}, {2, 2}, {2, 3}, {3, 2}, {4, 1}}));
}

TEST_F(CommonFrequencySetTest, StepNeitherLiftsTheSegmentBeforeItNorLeavesTheAverage)
{
    // Up from 3 to 6 at 5.3 Hz; the other curve is 2.5 everywhere. At 3 Hz the stepped curve is
    // 2 + 1 / 3.3 on its own segment from (2, 2) to (5.3, 3).
    const std::vector<CurveRef> picked{addSpectrum("Stepped", {2, 5.3f, 5.3f, 8}, {2, 3, 6, 5}),
                                       addSpectrum("Other", {1, 33}, {2.5f, 2.5f})};

    const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Average, {}, 0});

    ASSERT_EQ(result.recordCount(), 1);
    const opstest::PointList points = testsupport::curvePoints(*result.records.front().pRecord, 0);
    // The last argument of curveSide picks the side of the step: false reads A's 3 before the step
    // at 5.3 Hz, true its 6 after. At 3 Hz the rise to 6 must not show.
    EXPECT_TRUE(isNear(testsupport::curveSide(points, 3, false), (2.0 + 1.0 / 3.3 + 2.5) / 2.0));
    EXPECT_TRUE(isNear(testsupport::curveSide(points, 5.3, false), (3.0 + 2.5) / 2.0));
    EXPECT_TRUE(isNear(testsupport::curveSide(points, 5.3, true), (6.0 + 2.5) / 2.0));
}

TEST_F(CommonFrequencySetTest, RunOfThreePointsAndAStepAtOneFrequencyArePairedAlongTheOneRamp)
{
    // At 5 Hz the first curve runs through 1, 3 and 2, the second steps from 1 to 3. Opened into
    // ramps 1e-4 Hz wide, halfway up the first is at its 3 and the second at 2.
    const std::vector<CurveRef> picked{addSpectrum("Run", {1, 5, 5, 5, 10}, {1, 1, 3, 2, 2}),
                                       addSpectrum("Step", {1, 5, 5, 10}, {1, 1, 3, 3})};
    // At 5 Hz the second ordinates are 3 and 2, with mean 2.5 and sigma sqrt((0.25 + 0.25) / 1) =
    // sqrt(0.5). The third ordinates are 2 and 3, which give the same.
    const double dSigma = std::sqrt(0.5);
    struct RunPairCase {
        const char* name;
        CommonSetMode mode;
        std::vector<std::vector<float>> atFive; // per record, its ordinates at 5 Hz
    };
    const RunPairCase cases[] = {
        {"average", CommonSetMode::Average, {{1, 2.5f, 2.5f}}},
        {"median", CommonSetMode::Median, {{1, 2.5f, 2.5f}}},
        {"median plus sigma", CommonSetMode::MedianPlusSigma,
         {{1, static_cast<float>(2.5 + dSigma), static_cast<float>(2.5 + dSigma)}}},
        {"cross interpolation", CommonSetMode::Resample, {{1, 3, 2}, {1, 2, 3}}},
    };
    for (const RunPairCase& c : cases) {
        SCOPED_TRACE(c.name);

        const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {c.mode, {}, 0});

        // Resample gives two records. The step curve gains the middle value 2 at the run's middle
        // point, while the run keeps its own 1, 3, 2. The statistic modes give one record.
        ASSERT_EQ(result.recordCount(), static_cast<int>(c.atFive.size()));
        for (std::size_t i = 0; i < c.atFive.size(); ++i) {
            std::vector<float> atFive;
            for (const auto& [fX, fY] : testsupport::curvePoints(*opstest::recordsOf(result)[i], 0))
                if (fX == 5.0f)
                    atFive.push_back(fY);
            EXPECT_TRUE(testsupport::allNear(atFive, c.atFive[i], 1e-6)) << "record " << i;
        }
    }
}

// What the operation makes of each set of curves, the curves' steps kept or opened into ramps.
std::vector<opstest::PointList> commonSetResults(const std::vector<opstest::PointList>& curves, bool bOpened,
                                                 const CommonFrequencySetParams& params)
{
    opstest::RecordChain own;
    std::vector<CurveRef> picked;
    // The ramp width depends on whether the frequency axis is linear or logarithmic; the same
    // rampComparison later judges the results.
    const double dWidth = opstest::rampComparison(params.axes.bLinearX).dWidth;
    for (const opstest::PointList& points : curves)
        picked.push_back(opstest::addPointsCurve(own, QStringLiteral("S"),
                                                 bOpened ? testsupport::rampedPoints(points, dWidth) : points));
    const OpResult result = makeCommonFrequencySpectra(own.first(), picked, params);
    std::vector<opstest::PointList> made;
    for (const CRecord* pRecord : opstest::recordsOf(result))
        made.push_back(testsupport::curvePoints(*pRecord, 0));
    return made;
}

TEST(CommonFrequencySetStepTest, CurvesWithStepsGiveWhatTheSameCurvesWithRampsGive)
{
    struct ModeCase {
        const char* name;
        CommonFrequencySetParams params;
    };
    const ModeCase modes[] = {
        {"cross interpolation", {CommonSetMode::Resample, {true, true}, 0}},
        {"cross interpolation, log axes", {CommonSetMode::Resample, {false, false}, 0}},
        {"average", {CommonSetMode::Average, {true, true}, 0}},
        {"average, log axes", {CommonSetMode::Average, {false, false}, 0}},
        {"median plus sigma", {CommonSetMode::MedianPlusSigma, {true, true}, 0}},
        {"median", {CommonSetMode::Median, {false, true}, 0}},
        {"median minus 2 sigma", {CommonSetMode::MedianPlusNSigma, {true, false}, -2}},
    };
    for (const opstest::SteppedCurvesCase& c : opstest::steppedCurveCases()) {
        SCOPED_TRACE(c.szName);
        const std::vector<double> steps = testsupport::stepFrequencies(c.curves);
        for (const ModeCase& mode : modes) {
            SCOPED_TRACE(mode.name);
            const std::vector<opstest::PointList> stepped = commonSetResults(c.curves, false, mode.params);
            const std::vector<opstest::PointList> ramped = commonSetResults(c.curves, true, mode.params);

            // Resample gives one record per curve, and the statistics modes give one record.
            ASSERT_EQ(stepped.size(), mode.params.mode == CommonSetMode::Resample ? c.curves.size() : 1u);
            ASSERT_EQ(stepped.size(), ramped.size());
            for (std::size_t i = 0; i < stepped.size(); ++i)
                EXPECT_TRUE(testsupport::keepsStepsAsRamps(stepped[i], ramped[i], steps,
                                                           opstest::rampComparison(mode.params.axes.bLinearX)))
                    << "record " << i;
        }
    }
}

// On a logarithmic frequency axis the keys are the logarithms of the frequencies rounded to
// floats; a curve compared in double with its own rounded key read 1.268 at 10 Hz where it holds
// 1 (the key above its point, in the rise), 8.99 at 10.001 Hz where it holds 9 (below it).
TEST_F(CommonFrequencySetTest, OnALogarithmicFrequencyAxisEachCurveHoldsItsOwnPointsAtItsOwnFrequencies)
{
    for (const opstest::NearRiseCase& c : opstest::nearRiseCases()) {
        SCOPED_TRACE(c.szName);
        opstest::RecordChain own;
        const opstest::PointList rise = opstest::nearRisePoints(c.dRise);
        // A flat curve of 1 spans 1 to 30 Hz beside the rise.
        const opstest::PointList flat{{1, 1}, {30, 1}};
        const std::vector<CurveRef> picked{opstest::addPointsCurve(own, QStringLiteral("PB2"), rise),
                                           opstest::addPointsCurve(own, QStringLiteral("flat"), flat)};

        const OpResult resampled = makeCommonFrequencySpectra(own.first(), picked, {CommonSetMode::Resample, c.axes, 0});
        const OpResult average = makeCommonFrequencySpectra(own.first(), picked, {CommonSetMode::Average, c.axes, 0});
        const OpResult median = makeCommonFrequencySpectra(own.first(), picked, {CommonSetMode::Median, c.axes, 0});

        ASSERT_EQ(resampled.recordCount(), 2);
        ASSERT_EQ(average.recordCount(), 1);
        ASSERT_EQ(median.recordCount(), 1);
        // The common set is the two curves' frequencies as they are, and each resampled curve
        // holds its own points there as they are.
        const opstest::PointList madeRise = testsupport::curvePoints(*resampled.records[0].pRecord, 0);
        const opstest::PointList madeFlat = testsupport::curvePoints(*resampled.records[1].pRecord, 0);
        ASSERT_EQ(madeRise.size(), rise.size());
        // The flat record has as many points as the rise, so the union of frequencies is exactly
        // the rise's own.
        ASSERT_EQ(madeFlat.size(), rise.size());
        for (std::size_t i = 0; i < rise.size(); ++i) {
            EXPECT_EQ(madeRise[i], rise[i]) << opstest::pointText(madeRise[i]);
            // Exact equality: the flat curve reads 1 at every rise frequency, and the rise curve
            // keeps its points unchanged.
            EXPECT_EQ(madeFlat[i], std::make_pair(rise[i].first, 1.0f)) << opstest::pointText(madeFlat[i]);
        }
        // Beside a curve of 1 everywhere, the mean and the median of two are (y + 1) / 2.
        for (const OpResult* pStatistic : {&average, &median}) {
            const opstest::PointList made = testsupport::curvePoints(*pStatistic->records.front().pRecord, 0);
            ASSERT_EQ(made.size(), rise.size());
            for (std::size_t i = 0; i < rise.size(); ++i)
                EXPECT_EQ(made[i], std::make_pair(rise[i].first, (rise[i].second + 1.0f) / 2.0f))
                    << opstest::pointText(made[i]);
        }
    }
}

TEST_F(CommonFrequencySetTest, CurveStoredInDescendingOrderIsTakenAsTheSameCurveInOrder)
{
    // One curve stored twice: in ascending order and from its last point to its first.
    const std::vector<CurveRef> picked{addSpectrum("Up", {1, 2, 4}, {1, 2, 3}),
                                       addSpectrum("Down", {4, 2, 1}, {3, 2, 1})};
    struct Case {
        const char* name;
        CommonSetMode mode;
        ResampleAxes axes;
    };
    const Case cases[] = {
        {"average", CommonSetMode::Average, {true, true}},
        {"average, log axes", CommonSetMode::Average, {false, false}},
        {"median", CommonSetMode::Median, {true, true}},
        {"cross interpolation", CommonSetMode::Resample, {true, true}},
        {"cross interpolation, log axes", CommonSetMode::Resample, {false, false}},
    };
    // Both curves are the same three points, so every made record has them in ascending order,
    // with no message.
    const std::vector<std::pair<double, double>> expected{{1, 1}, {2, 2}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {c.mode, c.axes, 0});

        ASSERT_EQ(result.recordCount(), c.mode == CommonSetMode::Resample ? 2 : 1);
        EXPECT_TRUE(result.messages.empty());
        for (const auto& made : result.records) {
            SCOPED_TRACE(made.pRecord->curveNames[0].toStdString());
            const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*made.pRecord, 0);
            ASSERT_EQ(points.size(), expected.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_TRUE(isNear(points[i].first, expected[i].first));
                EXPECT_TRUE(isNear(points[i].second, expected[i].second));
            }
        }
    }
}

TEST_F(CommonFrequencySetTest, SpectrumClickedInFromRightToLeftIsResampledInOrderOfFrequency)
{
    // Clicked at 40, 20 and 10 Hz in that order; the other spectrum reaches from 0.1 to 100 Hz.
    const std::vector<CurveRef> picked{addSpectrum("User data", {40, 20, 10}, {8, 10, 6}),
                                       addSpectrum("Other", {0.1f, 10, 100}, {1, 1, 1})};

    const OpResult result = makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Resample, {}, 0});

    ASSERT_EQ(result.recordCount(), 2);
    const CRecord& made = *result.records.front().pRecord;
    EXPECT_EQ(made.curveNames[0], QStringLiteral("Linear Interp. User data"));
    // Below 10 Hz along (10, 6)-(20, 10) in log-log axes; above 40 Hz held at 8.
    const double dBelow = 6.0 * std::pow(0.1 / 10.0, std::log(10.0 / 6.0) / std::log(2.0));
    const std::vector<std::pair<double, double>> expected{{0.1, dBelow}, {10, 6}, {20, 10}, {40, 8}, {100, 8}};
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(made, 0);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_TRUE(isNear(points[i].first, expected[i].first));
        EXPECT_TRUE(isNear(points[i].second, expected[i].second));
    }
}

TEST_F(CommonFrequencySetTest, RefusedPicksMakeNoRecordAndSayWhy)
{
    struct Case {
        const char* name;
        CommonSetMode mode;
        ResampleAxes axes;
        bool bOneCurve;
        float fSecondDamping;
        std::vector<float> secondX;
        std::vector<float> secondY;
        unsigned nExpectedId;
    };
    const Case cases[] = {
        {"one curve", CommonSetMode::Average, {}, true, 5, {1, 2}, {1, 2}, kStrInvalidParameters},
        {"dampings differ when resampling",
         CommonSetMode::Resample,
         {},
         false,
         2,
         {1, 2},
         {1, 2},
         kStrSameDampingRequired},
        {"frequency 0 on a log axis",
         CommonSetMode::Average,
         {false, true},
         false,
         5,
         {0, 2},
         {1, 2},
         kStrResampleNotPositive},
        {"ordinate 0 on a log axis",
         CommonSetMode::Median,
         {true, false},
         false,
         5,
         {1, 2},
         {0, 2},
         kStrResampleNotPositive},
        {"ordinate 0 extended below", CommonSetMode::Resample, {}, false, 5, {3, 4}, {0, 2}, kStrResampleNotPositive},
        {"no points", CommonSetMode::Average, {}, false, 5, {}, {}, kStrResampleNoPoints},
    };
    // The first curve is the same in every case; only the second varies or is left out. In the
    // extended-below case, the second curve's 0 at 3 Hz must be carried down to 1 Hz, and it is
    // refused although both axes are default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opstest::RecordChain own;
        CRecord* pFirst = own.add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 4}, {1, 2, 3}}}));
        pFirst->pDamping[0] = 5;
        // A CurveRef pairs a record id with a curve index.
        std::vector<CurveRef> picked{{pFirst->nId, 0}};
        if (!c.bOneCurve) {
            CRecord* pSecond = own.add(testsupport::makeRecord(CRecord::kSpectra, {{c.secondX, c.secondY}}));
            pSecond->curveNames[0] = QStringLiteral("Second");
            pSecond->pDamping[0] = c.fSecondDamping;
            // The count is set from secondX, so the no-points case has a count of 0.
            pSecond->pNumPoints[0] = static_cast<int>(c.secondX.size());
            picked.push_back({pSecond->nId, 0});
        }

        const OpResult result = makeCommonFrequencySpectra(own.first(), picked, {c.mode, c.axes, 0});

        // Every refusal yields no record and exactly one message box with the wrong-data caption.
        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].nStringId, c.nExpectedId);
        EXPECT_EQ(result.messages[0].target, OpMessage::Target::MessageBox);
        EXPECT_EQ(result.messages[0].nCaptionId, kStrCaptionWrongData);
        // Refusals tied to a curve's points name that curve, here Second.
        if (c.nExpectedId == kStrResampleNotPositive || c.nExpectedId == kStrResampleNoPoints) {
            EXPECT_TRUE(result.messages[0].strText.contains(QStringLiteral("Second")));
        }
    }
}

TEST_F(CommonFrequencySetTest, ZeroFrequencyOfAnotherCurveIsNamedWithTheCurveExtendedDownToIt)
{
    struct Case {
        const char* szName;
        CommonSetMode mode;
        bool bZeroFirst;
    };
    const Case cases[] = {{"average, the zero curve second", CommonSetMode::Average, false},
                          {"average, the zero curve first", CommonSetMode::Average, true},
                          {"resample", CommonSetMode::Resample, false},
                          {"median", CommonSetMode::Median, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        opstest::RecordChain own;
        const CurveRef b = opstest::addSpectrumCurve(own, QStringLiteral("B"), {2, 3, 8}, {1, 2, 3}, 5.0f);
        const CurveRef z = opstest::addSpectrumCurve(own, QStringLiteral("Z"), {0, 1, 2}, {1, 2, 3}, 5.0f);
        const std::vector<CurveRef> picked = c.bZeroFirst ? std::vector<CurveRef>{z, b} : std::vector<CurveRef>{b, z};

        // Z starts at 0 Hz, so B, which starts at 2 Hz, must reach key 0. This is refused even
        // with both axes linear, whatever the mode or pick order. The message names B, the key 0
        // and Z.
        const OpResult result = makeCommonFrequencySpectra(own.first(), picked, {c.mode, {true, true}, 0});

        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].nStringId, kStrResampleBelowKeyNotPositive);
        EXPECT_EQ(result.messages[0].strText,
                  formatStringId(kStrResampleBelowKeyNotPositive, QStringLiteral("B"), QStringLiteral("0"),
                                 QStringLiteral("Z")));
    }
}

TEST_F(CommonFrequencySetTest, RefusalNamesTheCurveInBothLanguages)
{
    const std::vector<CurveRef> picked{addSpectrum("A", {1, 2}, {1, 2}), addSpectrum("Zero", {1, 2}, {0, 2})};
    for (int nLanguage : {0, 1}) {
        SCOPED_TRACE(nLanguage);
        // LanguageScope sets the language for this pass. The expected text is the loaded string
        // with %s replaced, so it follows the language.
        testsupport::LanguageScope language(nLanguage);

        // The ordinate axis is logarithmic here, so Zero's ordinate 0 is refused.
        const OpResult result =
            makeCommonFrequencySpectra(chain.first(), picked, {CommonSetMode::Average, {true, false}, 0});

        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].strText,
                  loadString(kStrResampleNotPositive).replace(QStringLiteral("%s"), QStringLiteral("Zero")));
    }
}

TEST_F(CommonFrequencySetTest, ShownSpectrumCurvesSkipHiddenInactiveAndAccelerograms)
{
    addSpectrum("A", {1, 2}, {1, 2});
    const CurveRef hidden = addSpectrum("Hidden", {1, 2}, {1, 2});
    const CurveRef inactive = addSpectrum("Inactive", {1, 2}, {1, 2});
    const CurveRef last = addSpectrum("B", {1, 2}, {1, 2});
    chain.add(testsupport::accelerogramRecord(QStringLiteral("Acc"), {0, 1, 0}, 0.01f));
    // findRecordById returns a const record, so a cast is needed to hide one curve and deactivate
    // another.
    const_cast<CRecord*>(findRecordById(chain.first(), hidden.nRecordId))->pVisible[0] = 0;
    const_cast<CRecord*>(findRecordById(chain.first(), inactive.nRecordId))->pActive[0] = 0;

    const std::vector<CurveRef> shown = shownCurves(chain.first(), CRecord::kSpectra);

    // Only A and B remain, with B second, so chain order is kept and the accelerogram record is
    // left out.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], last);
}

} // namespace
