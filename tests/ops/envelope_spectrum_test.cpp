#include "ops/envelope_spectrum.h"

#include "core/record.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops_test_support.h"

#include <gtest/gtest.h>

namespace {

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
