#include "ops/envelope_spectrum.h"

#include "core/record.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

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
