#include "ops/envelope_spectrum.h"

#include "core/record.h"
#include "envelope_checks.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

// The envelope keeps the upper of two runs at one frequency, one point for each pair of their
// points, where their ramps would cross below it or meet share for share.
constexpr testsupport::StepRampComparison kEnvelopeStepRamps{.bShareForShare = false};

class EnvelopeSpectrumTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;

    CurveRef addSpectrum(std::vector<float> x, std::vector<float> y, float fDamping = 5.0f)
    {
        return opstest::addSpectrumCurve(chain, QStringLiteral("C"), std::move(x), std::move(y), fDamping);
    }
};

TEST_F(EnvelopeSpectrumTest, CrossingLinesGiveTheCrossingPointInAVisibleEnvelopeRecord)
{
    const std::vector<CurveRef> picked{addSpectrum({1, 3}, {1, 3}), addSpectrum({1, 3}, {3, 1}),
                                       addSpectrum({1, 3}, {0.5f, 0.5f})};

    OpResult result = makeEnvelopeSpectrum(chain.first(), picked);

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.records.front().pRecord;
    EXPECT_EQ(testsupport::curvePoints(made, 0), (std::vector<std::pair<float, float>>{{1, 3}, {2, 2}, {3, 3}}));
    EXPECT_EQ(made.curveNames[0], QStringLiteral("Envelope 5.00%"));
    EXPECT_EQ(made.strSourceFile, QStringLiteral("Envelope 5.00%"));
    EXPECT_EQ(made.strShortName, QStringLiteral("Envelope"));
    EXPECT_EQ(made.pDamping[0], 5.0f);
    EXPECT_EQ(made.pVisible[0], 1);
    EXPECT_FALSE(result.records.front().bKeepRanges);

    chain.take(result);
    const OpResult second = makeEnvelopeSpectrum(chain.first(), picked);
    ASSERT_EQ(second.recordCount(), 1);
    EXPECT_EQ(second.records.front().pRecord->curveNames[0], QStringLiteral("Envelope 5.00%(1)"));
    EXPECT_EQ(second.records.front().pRecord->strSourceFile, QStringLiteral("Envelope 5.00%"));
}

TEST_F(EnvelopeSpectrumTest, StepOfACurveStaysAStepOfTheEnvelope)
{
    // Up from 3 to 6 at 5.3 Hz; the other curve is 2.5 everywhere.
    const std::vector<std::pair<float, float>> stepped{{2, 2}, {5.3f, 3}, {5.3f, 6}, {8, 5}};
    const CurveRef step = addSpectrum({2, 5.3f, 5.3f, 8}, {2, 3, 6, 5});
    const CurveRef other = addSpectrum({1, 33}, {2.5f, 2.5f});

    const OpResult itself = makeEnvelopeSpectrum(chain.first(), {step, step});
    const OpResult withOther = makeEnvelopeSpectrum(chain.first(), {step, other});

    ASSERT_EQ(itself.recordCount(), 1);
    EXPECT_EQ(testsupport::curvePoints(*itself.records.front().pRecord, 0), stepped);
    ASSERT_EQ(withOther.recordCount(), 1);
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*withOther.records.front().pRecord, 0);
    struct ReadingCase {
        double dFrequency;
        bool bAbove;
        double dExpected;
    };
    const ReadingCase readings[] = {
        {1.5, false, 2.5}, {3, false, 2.5}, {5, false, 2.0 + 3.0 / 3.3}, {5.3, false, 3}, {5.3, true, 6}, {8, false, 5},
    };
    for (const ReadingCase& r : readings) {
        SCOPED_TRACE(r.dFrequency);
        EXPECT_TRUE(testsupport::isNear(testsupport::curveSide(points, r.dFrequency, r.bAbove), r.dExpected, 1e-6));
    }
}

// The envelope of the curves, their steps kept or opened into ramps.
opstest::PointList envelopeOf(const std::vector<opstest::PointList>& curves, bool bOpened)
{
    opstest::RecordChain own;
    std::vector<CurveRef> picked;
    for (const opstest::PointList& points : curves)
        picked.push_back(
            opstest::addPointsCurve(own, QStringLiteral("E"), bOpened ? testsupport::rampedPoints(points) : points));
    const OpResult result = makeEnvelopeSpectrum(own.first(), picked);
    if (result.recordCount() != 1)
        return {};
    return testsupport::curvePoints(*result.records.front().pRecord, 0);
}

TEST(EnvelopeSpectrumStepTest, CurvesWithStepsGiveWhatTheSameCurvesWithRampsGive)
{
    for (const opstest::SteppedCurvesCase& c : opstest::steppedCurveCases()) {
        SCOPED_TRACE(c.szName);
        const std::vector<double> steps = testsupport::stepFrequencies(c.curves);

        EXPECT_TRUE(testsupport::keepsStepsAsRamps(envelopeOf(c.curves, false), envelopeOf(c.curves, true), steps,
                                                   kEnvelopeStepRamps));
        for (const opstest::PointList& curve : c.curves) {
            SCOPED_TRACE(curve.size());
            EXPECT_EQ(envelopeOf({curve, curve}, false), curve) << "a curve with itself";
        }
    }
}

// The envelope of the curves picked in the order of the indices.
opstest::PointList envelopeInOrder(const std::vector<opstest::PointList>& curves, const std::vector<std::size_t>& order)
{
    std::vector<opstest::PointList> picked;
    for (const std::size_t nCurve : order)
        picked.push_back(curves[nCurve]);
    return envelopeOf(picked, false);
}

std::vector<testsupport::SteppedCurve> steppedCurvesOf(const std::vector<opstest::PointList>& curves)
{
    return {curves.begin(), curves.end()};
}

// Curves, their envelope (empty: judged by the check alone) and readings of it away from its
// steps.
struct RangesCase {
    const char* szName;
    std::vector<opstest::PointList> curves;
    opstest::PointList expected;
    // Readings away from the steps: frequency, value.
    std::vector<std::pair<double, double>> readings;
};

// Whether the envelope of the case's curves, picked in every order, is the expected one, passes
// isEnvelopeOf (envelope, curves) and reads as expected.
template <class IsEnvelopeOf>
void expectInEveryPickOrder(const RangesCase& c, IsEnvelopeOf isEnvelopeOf)
{
    SCOPED_TRACE(c.szName);
    std::vector<std::size_t> order(c.curves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        const opstest::PointList envelope = envelopeInOrder(c.curves, order);

        if (!c.expected.empty()) {
            EXPECT_EQ(envelope, c.expected);
        }
        EXPECT_TRUE(isEnvelopeOf(envelope, steppedCurvesOf(c.curves)));
        for (const auto& [dFrequency, dExpected] : c.readings)
            EXPECT_TRUE(testsupport::isNear(testsupport::curveSide(envelope, dFrequency, false), dExpected, 1e-6))
                << "at " << dFrequency;
    } while (std::next_permutation(order.begin(), order.end()));
}

// Where a curve starts or ends inside another's range the envelope steps there, to or from the
// largest curve that goes on: no line from one curve's end to another's next point above both.
TEST(EnvelopeSpectrumRangesTest, CurvesOverDifferentRangesGiveTheLargestCurveThatExistsAtEachFrequency)
{
    const opstest::PointList wide{{0.5f, 0.2f}, {0.8f, 0.4f}, {1, 0.6f},  {2, 1.5f},   {5, 2.5f},
                                  {10, 2},      {20, 1.2f},   {33, 1.0f}, {40, 0.95f}, {50, 0.9f}};
    const opstest::PointList narrow{{1, 1.2f}, {2, 2.5f}, {5, 4}, {10, 3}, {20, 2}, {33, 1.8f}};
    const RangesCase cases[] = {
        {"a higher curve over a part of a lower one's range",
         {wide, narrow},
         {{0.5f, 0.2f}, {0.8f, 0.4f}, {1, 0.6f}, {1, 1.2f}, {2, 2.5f}, {5, 4}, {10, 3}, {20, 2}, {33, 1.8f},
          {33, 1.0f}, {40, 0.95f}, {50, 0.9f}},
         {{0.9, 0.5}, {36, 1.0 - 0.05 * 3.0 / 7.0}}},
        {"two curves each ending inside the other's range",
         {{{1, 1}, {3, 1}}, {{2, 3}, {4, 3}}},
         {{1, 1}, {2, 1}, {2, 3}, {3, 3}, {4, 3}},
         {{1.5, 1.0}}},
        {"three curves from one frequency ending at different ones",
         {{{1, 1}, {10, 1}}, {{1, 2}, {6, 2}}, {{1, 3}, {3, 3}}},
         {{1, 3}, {3, 3}, {3, 2}, {6, 2}, {6, 1}, {10, 1}},
         {{4.5, 2.0}, {8, 1.0}}},
        {"a curve in the gap between two others: the lines across the gaps join it",
         {{{1, 1}, {2, 1}}, {{5, 1}, {6, 1}}, {{3, 4}, {4, 4}}},
         {{1, 1}, {2, 1}, {3, 4}, {4, 4}, {5, 1}, {6, 1}},
         {{2.5, 2.5}, {4.5, 2.5}}},
        {"two curves starting at one frequency after a gap: the line across it reaches the larger",
         {{{1, 1}, {2, 1}}, {{4, 1}, {5, 1}}, {{4, 3}, {8, 3}}},
         {{1, 1}, {2, 1}, {4, 3}, {5, 3}, {8, 3}},
         {{3, 2.0}}},
        {"a curve starting with a run where another starts after a gap",
         {{{1, 1}, {2, 1}}, {{4, 0.5f}, {4, 3.5f}, {6, 3.5f}}, {{4, 3}, {8, 3}}},
         {{1, 1}, {2, 1}, {4, 3}, {4, 3.5f}, {6, 3.5f}, {6, 3}, {8, 3}},
         {{3, 2.0}, {7, 3.0}}},
        {"a curve starting on another's frequency, the other stepping there",
         {{{1, 1}, {4, 1}, {4, 2}, {8, 2}}, {{4, 3}, {6, 3}}},
         {{1, 1}, {4, 1}, {4, 3}, {6, 3}, {6, 2}, {8, 2}},
         {{2.5, 1.0}, {7, 2.0}}},
    };
    for (const RangesCase& c : cases)
        expectInEveryPickOrder(c, [](const opstest::PointList& envelope, const auto& curves) {
            return opstest::isUpperEnvelopeOf(envelope, curves);
        });
}

// The sixteenths of a Hz a random curve holds points at, ascending and each once: its first
// (nFirstFrom .. nFirstTo), its last up to nMaxSpan on, and up to nMaxInner more between them.
std::vector<int> randomSixteenths(std::mt19937& random, int nFirstFrom, int nFirstTo, int nMaxSpan, int nMaxInner)
{
    const int nFirst = std::uniform_int_distribution<int>(nFirstFrom, nFirstTo)(random);
    const int nLast = nFirst + std::uniform_int_distribution<int>(1, nMaxSpan)(random);
    std::vector<int> sixteenths{nFirst, nLast};
    std::uniform_int_distribution<int> inner(nFirst, nLast);
    for (int k = std::uniform_int_distribution<int>(0, nMaxInner)(random); k > 0; --k)
        sixteenths.push_back(inner(random));
    std::sort(sixteenths.begin(), sixteenths.end());
    sixteenths.erase(std::unique(sixteenths.begin(), sixteenths.end()), sixteenths.end());
    return sixteenths;
}

// Whether random sets of curves made by makeCurves give, picked in order and the other way
// round, one envelope that passes isEnvelopeOf (envelope, curves).
template <class MakeCurves, class IsEnvelopeOf>
void expectRandomSetsInBothPickOrders(std::uint32_t uSeed, int nSets, MakeCurves makeCurves, IsEnvelopeOf isEnvelopeOf)
{
    std::mt19937 random(uSeed);
    for (int nSet = 0; nSet < nSets; ++nSet) {
        SCOPED_TRACE(nSet);
        const std::vector<opstest::PointList> curves = makeCurves(random);
        std::vector<std::size_t> order(curves.size());
        std::iota(order.begin(), order.end(), std::size_t{0});

        const opstest::PointList envelope = envelopeInOrder(curves, order);
        std::reverse(order.begin(), order.end());
        const opstest::PointList reversed = envelopeInOrder(curves, order);

        ASSERT_TRUE(isEnvelopeOf(envelope, steppedCurvesOf(curves)))
            << "the curves " << ::testing::PrintToString(curves) << "; the envelope " << ::testing::PrintToString(envelope);
        ASSERT_EQ(reversed, envelope) << "picked the other way round";
    }
}

// Random curves on a grid of 1/16 Hz (so that two frequencies are one or far apart), over ranges
// that overlap, nest, touch or leave gaps, some with steps and runs.
std::vector<opstest::PointList> randomRangeCurves(std::mt19937& random)
{
    std::uniform_int_distribution<int> curveCount(2, 5);
    std::uniform_int_distribution<int> runLength(1, 6);
    std::uniform_real_distribution<float> value(0.1f, 5.0f);
    std::vector<opstest::PointList> curves(static_cast<std::size_t>(curveCount(random)));
    for (opstest::PointList& curve : curves) {
        for (const int nSixteenth : randomSixteenths(random, 8, 400, 400, 5)) {
            // Mostly one point; a step of two, now and then a run of three.
            const int nRun = std::max(1, runLength(random) - 3);
            for (int k = 0; k < nRun; ++k)
                curve.emplace_back(static_cast<float>(nSixteenth) / 16.0f, value(random));
        }
    }
    return curves;
}

TEST(EnvelopeSpectrumRangesTest, RandomCurvesGiveTheLargestCurveThatExistsAtEachFrequencyInAnyPickOrder)
{
    expectRandomSetsInBothPickOrders(20240531u, 200, randomRangeCurves,
                                     [](const opstest::PointList& envelope, const auto& curves) {
                                         return opstest::isUpperEnvelopeOf(envelope, curves);
                                     });
}

// Abscissae closer than the collapse distance of 1e-5 Hz are one frequency of the envelope: points
// a hair apart, of two curves or of one, make a step there as points at one abscissa do, and the
// segments on either side keep their own values.
TEST(EnvelopeSpectrumRangesTest, CurvesMeetingWithinAHairStepThereInAnyPickOrder)
{
    const opstest::PointList under{{1, 0.5f}, {20, 0.5f}};
    const RangesCase cases[] = {
        {"a curve ending a hair before another starts lower",
         {{{1, 1}, {10, 9}}, {{10.000005f, 1}, {20, 1}}},
         {{1, 1}, {10, 9}, {10, 1}, {20, 1}},
         {{5.5, 5.0}, {15, 1.0}}},
        {"a curve ending a hair before another starts higher",
         {{{1, 1}, {10, 1}}, {{10.000005f, 9}, {20, 9}}},
         {{1, 1}, {10, 1}, {10, 9}, {20, 9}},
         {{5.5, 1.0}, {15, 9.0}}},
        {"a period turned into a frequency beside a typed one",
         {{{1, 2}, {33.3333321f, 5}}, {{33.33334f, 1}, {50, 1}}},
         {{1, 2}, {33.3333321f, 5}, {33.3333321f, 1}, {50, 1}},
         {{40, 1.0}}},
        {"a curve starting a hair after another ends, across a gap of the first",
         {{{1, 3}, {1.5f, 3}, {2, 3}}, {{2.0000002f, 0.5f}, {3.5f, 0.5f}, {5, 0.5f}}},
         {{1, 3}, {1.5f, 3}, {2, 3}, {2, 0.5f}, {3.5f, 0.5f}, {5, 0.5f}},
         {{2.75, 0.5}}},
        {"a rise a hair wide inside one curve",
         {{{1, 1}, {10, 1}, {10.00001f, 9}, {20, 9}}, under},
         {{1, 1}, {10, 1}, {10, 9}, {20, 9}},
         {{5.5, 1.0}, {15, 9.0}}},
        {"a drop a hair wide inside one curve",
         {{{1, 9}, {10, 9}, {10.00001f, 1}, {20, 1}}, under},
         {{1, 9}, {10, 9}, {10, 1}, {20, 1}},
         {{5.5, 9.0}, {15, 1.0}}},
        // The steeper curve's rise crosses the other's a hair after 10 Hz, where both stood at 1:
        // the crossing at 5 steps up there rather than raising the point at 10 Hz.
        {"a rise a hair wide crossed by a steep rise",
         {{{1, 1}, {10, 1}, {10.000016f, 9}, {20, 9}}, {{1, 1}, {10.000004f, 1}, {10.000012f, 9}, {20, 9}}},
         {},
         {{5.5, 1.0}, {15, 9.0}}},
        {"a drop a hair wide crossed by a steep drop",
         {{{1, 9}, {10, 9}, {10.000016f, 1}, {20, 1}}, {{1, 9}, {10.000004f, 9}, {10.000012f, 1}, {20, 1}}},
         {},
         {{5.5, 9.0}, {15, 1.0}}},
        {"a rise a hair wide in one curve around a point of the other",
         {{{1, 1}, {10, 1}, {10.00001f, 9}, {20, 9}}, {{1, 5}, {10.000005f, 5}, {20, 0.5f}}},
         {{1, 5}, {10, 5}, {10, 9}, {20, 9}},
         {{5.5, 5.0}, {15, 9.0}}},
        // A drop 1.2e-5 Hz wide, crossed by the other curve's drop 1.1e-5 Hz wide: the envelope
        // falls from 2000 at 10 Hz to the crossing, then to the first curve's 250 at a point of
        // both a hair after the crossing, and follows it (300 at 12 Hz) until the other curve's
        // rise overtakes it.
        {"a curve's own points a hair after a crossing, lower than the crossing",
         {{{10, 2000}, {10.000012f, 250}, {40, 1000}}, {{5, 1600}, {10.00001f, 500}, {10.000021f, 1}, {40, 1700}}},
         {},
         {{7, 1600.0 - 1100.0 * 2.0 / (10.00001f - 5.0)}, {12, 300}, {15, 375}}},
        // The second curve rises by 8 within a thousandth of a hertz and passes the first's 7.95
        // a hair after 10 Hz, where the first holds a point: the envelope arrives there at 7.95
        // and steps up, rather than running from 9.999 Hz to the second curve's 8 at 10 Hz.
        {"a steep rise through another curve a hair after that curve's point",
         {{{1, 7.95f}, {10, 7.95f}, {20, 7.95f}}, {{1, 0}, {9.999f, 0}, {10.000008f, 8}, {20, 8}}},
         {},
         {{9.9995, 7.95}, {15, 8}}},
        // The same at the other side: the first curve drops by 8 within a thousandth of a hertz
        // and passes the second's 7.95 a hair before the second's point.
        {"a steep drop through another curve a hair before that curve's point",
         {{{1, 8}, {10, 8}, {10.001f, 0}, {20, 0}}, {{1, 7}, {10.000008f, 7.95f}, {20, 7.95f}}},
         {},
         {{10.0005, 7.95}, {15, 7.95}}},
        // The second curve's segment falls through the first's 5 within the first's drop a hair
        // wide: the envelope leaves the drop at 5, not at the second curve's 5.05 at 10 Hz.
        {"a steep segment falling across a drop a hair wide",
         {{{1, 12}, {10, 12}, {10.000008f, 5}, {20, 5}}, {{1, 3}, {9.9995f, 9.05f}, {10.0005f, 1.05f}, {20, 1}}},
         {},
         {{10.00025, 5}, {15, 5}}},
    };
    for (const RangesCase& c : cases)
        expectInEveryPickOrder(c, [](const opstest::PointList& envelope, const auto& curves) {
            return opstest::isLargestAwayFromHairs(envelope, curves);
        });
}

// Random curves on a grid of 1/16 Hz, each point of them moved by up to 9.5e-6 Hz half the time,
// some with a second point a hair after the first (a step 4e-6 to 9.5e-6 Hz wide).
std::vector<opstest::PointList> randomHairCurves(std::mt19937& random)
{
    std::uniform_int_distribution<int> curveCount(2, 4);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_real_distribution<double> hair(4e-6, 9.5e-6);
    std::uniform_real_distribution<float> value(0.1f, 5.0f);
    std::vector<opstest::PointList> curves(static_cast<std::size_t>(curveCount(random)));
    for (opstest::PointList& curve : curves) {
        for (const int nSixteenth : randomSixteenths(random, 16, 300, 200, 6)) {
            const double dX = nSixteenth / 16.0 + (quarter(random) < 2 ? 0.0 : hair(random));
            curve.emplace_back(static_cast<float>(dX), value(random));
            if (quarter(random) == 0) {
                const auto fTwin = static_cast<float>(dX + hair(random));
                if (fTwin > curve.back().first)
                    curve.emplace_back(fTwin, value(random));
            }
        }
    }
    return curves;
}

TEST(EnvelopeSpectrumRangesTest, RandomCurvesMeetingWithinHairsGiveTheLargestCurveThatExistsInAnyPickOrder)
{
    expectRandomSetsInBothPickOrders(20261216u, 300, randomHairCurves,
                                     [](const opstest::PointList& envelope, const auto& curves) {
                                         return opstest::isLargestAwayFromHairs(envelope, curves, 4000);
                                     });
}

// Curves over 1 to 40 Hz, each with one to three points at 10 Hz or up to 2.4e-5 Hz after it
// (steep drops and rises a hair or two wide, crossing each other there) at ordinates from 1 to
// 2000, a few points elsewhere, and some starting or ending at 10 Hz.
std::vector<opstest::PointList> randomHairSpotCurves(std::mt19937& random)
{
    std::uniform_int_distribution<int> curveCount(2, 3);
    std::uniform_int_distribution<int> spotCount(2, 3);
    std::uniform_int_distribution<int> sideCount(0, 1);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_real_distribution<double> spotOffset(0.0, 2.4e-5);
    std::uniform_real_distribution<float> below(1.0f, 9.9f);
    std::uniform_real_distribution<float> above(10.1f, 39.9f);
    std::uniform_real_distribution<float> value(1.0f, 2000.0f);
    std::vector<opstest::PointList> curves(static_cast<std::size_t>(curveCount(random)));
    for (opstest::PointList& curve : curves) {
        std::vector<float> frequencies;
        const bool bBelow = quarter(random) != 0;
        if (bBelow) {
            frequencies.push_back(1.0f);
            for (int k = sideCount(random); k > 0; --k)
                frequencies.push_back(below(random));
        }
        for (int k = spotCount(random); k > 0; --k)
            frequencies.push_back(static_cast<float>(10.0 + spotOffset(random)));
        if (quarter(random) != 0 || !bBelow) {
            for (int k = sideCount(random); k > 0; --k)
                frequencies.push_back(above(random));
            frequencies.push_back(40.0f);
        }
        std::sort(frequencies.begin(), frequencies.end());
        frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
        for (const float fX : frequencies)
            curve.emplace_back(fX, value(random));
    }
    return curves;
}

TEST(EnvelopeSpectrumRangesTest, RandomCurvesWithPointsAHairAfterHigherOnesGiveTheLargestCurveThatExists)
{
    expectRandomSetsInBothPickOrders(20261217u, 2000, randomHairSpotCurves,
                                     [](const opstest::PointList& envelope, const auto& curves) {
                                         return opstest::isLargestAwayFromHairs(envelope, curves, 400);
                                     });
}

// The envelope spectrum of the copies of one curve with another picked at nTopAt among them.
opstest::PointList envelopeAmongCopies(const opstest::PointList& top, const opstest::PointList& copy,
                                       std::size_t nCopies, std::size_t nTopAt)
{
    std::vector<opstest::PointList> picked(nCopies, copy);
    picked.insert(picked.begin() + static_cast<std::ptrdiff_t>(nTopAt), top);
    return envelopeOf(picked, false);
}

// However many curves lying below another meet it a hair after one of its points, the envelope is
// that curve, in whatever order they are picked: the hair is one frequency for all of them.
TEST(EnvelopeSpectrumRangesTest, CurvesBelowAnotherMeetingItAHairAfterItsPointLeaveItAsItIsHoweverMany)
{
    // The rise from 2 to 12, and the drop, takes 1e-4 Hz; the lower curves have a point 7.2e-6 Hz
    // after its foot.
    const opstest::PointList rising{{0.5f, 1}, {0.5772823f, 2}, {0.5773823f, 12}, {0.6f, 12}};
    const opstest::PointList falling{{0.5f, 12}, {0.5772823f, 12}, {0.5773823f, 2}, {0.6f, 2}};
    const opstest::PointList lower{{0.5f, 0.5f}, {0.5772895f, 1}, {0.6f, 1.5f}};
    // A curve that rises above a falling one after a drop of 1e-4 Hz and sinks below it again:
    // its copies leave the envelope as one of them does.
    const opstest::PointList dropping{{0.5f, 12}, {0.5773823f, 2}, {0.6f, 2}};
    const opstest::PointList crossing{{0.5f, 0.5f}, {0.5772823f, 5}, {0.6f, 1.5f}};
    struct EnvelopeCopiesCase {
        const char* szName;
        std::size_t nCopies;
        // Where the upper curve is picked among the lower ones: 0 first, nCopies last.
        std::vector<std::size_t> topAt;
        // Copies of a curve that crosses the upper one rather than lying below it.
        bool bCrossing;
    };
    const EnvelopeCopiesCase cases[] = {
        {"one lower curve", 1, {0, 1}, false},
        {"five", 5, {0, 1, 2, 3, 4, 5}, false},
        {"fifty", 50, {0, 1, 25, 50}, false},
        {"a thousand", 1000, {0, 1, 500, 999, 1000}, false},
        {"two crossing curves", 2, {0, 1, 2}, true},
        {"three crossing curves", 3, {0, 1, 2, 3}, true},
        {"five crossing curves", 5, {0, 2, 5}, true},
        {"fifty crossing curves", 50, {0, 25, 50}, true},
        {"a thousand crossing curves", 1000, {0, 500, 1000}, true},
    };
    for (const EnvelopeCopiesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const auto tops = c.bCrossing ? std::vector<const opstest::PointList*>{&dropping}
                                      : std::vector<const opstest::PointList*>{&rising, &falling};
        const opstest::PointList& copy = c.bCrossing ? crossing : lower;
        for (const opstest::PointList* pTop : tops) {
            SCOPED_TRACE(pTop == &rising ? "rising" : "falling");
            const opstest::PointList expected = c.bCrossing ? envelopeAmongCopies(*pTop, copy, 1, 0) : *pTop;
            for (const std::size_t nTopAt : c.topAt) {
                SCOPED_TRACE(nTopAt);

                const opstest::PointList envelope = envelopeAmongCopies(*pTop, copy, c.nCopies, nTopAt);

                EXPECT_EQ(envelope, expected);
            }
        }
    }
}

TEST_F(EnvelopeSpectrumTest, RefusedPicksMakeNoRecord)
{
    struct Case {
        const char* name;
        float fSecondDamping;
        bool bOneCurve;
        unsigned nExpectedId;
    };
    const Case cases[] = {
        {"one curve", 5.0f, true, kStrInvalidParameters},
        {"dampings differ", 2.0f, false, kStrSameDampingRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CurveRef> picked{addSpectrum({1, 2}, {1, 2})};
        if (!c.bOneCurve)
            picked.push_back(addSpectrum({1, 2}, {2, 1}, c.fSecondDamping));

        const OpResult result = makeEnvelopeSpectrum(chain.first(), picked);

        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].nStringId, c.nExpectedId);
        EXPECT_EQ(result.messages[0].nCaptionId, kStrCaptionWrongData);
    }
}

} // namespace
