/*
 * Checks the spectrum-scaling operation through its public entry points. scaleTextAccepted and
 * readScaleNumber cover the typed value. scaleCurves builds new records from chosen curves, and
 * scalableCurves with scaleListPosition cover the list of curves offered. Each curve-building test
 * adds records to the fixture's fresh RecordChain and passes CurveRefs, a record id and curve
 * index, to scaleCurves through the scale helper. It then inspects the returned CScaleResult: its
 * new records, the refs it asks to remove and the messages it queues. Most tests run a table of
 * named cases under SCOPED_TRACE, so a failure names its case.
 */
#include "ops/scale_spectrum.h"

#include "core/record.h"
#include "ops/scale_spectrum_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using opstest::addSpectrumCurve;
using opstest::messagesWith;
using opstest::recordsOf;
using testsupport::isNear;

// The cases fix the text rules. Blanks around the number are trimmed, and a comma serves as the
// decimal separator unless a point also appears. The number must be finite and within float range,
// so "1e40" fails. Zero is refused only as a Divide divisor, with "-0.0" counted as zero too.
TEST(ScaleNumberTextTest, ApplyTakesOneNumberWithBlanksAroundAndNoZeroDivisor)
{
    struct Case {
        const char* pszName;
        const char* pszText;
        ScaleMode mode;
        bool bAccepted;
    } const cases[] = {
        {"plain", "2", ScaleMode::Multiply, true},
        {"blanks around", "  2.5 ", ScaleMode::Multiply, true},
        {"exponent form", "1e-3", ScaleMode::ConvertZpa, true},
        {"signs", "-1.5", ScaleMode::Multiply, true},
        {"plus sign", "+3", ScaleMode::Divide, true},
        {"letters after", "2abc", ScaleMode::Multiply, false},
        {"lone point", ".", ScaleMode::Multiply, false},
        {"empty", "", ScaleMode::Multiply, false},
        {"blanks only", "   ", ScaleMode::Divide, false},
        {"two numbers", "2 3", ScaleMode::Multiply, false},
        {"decimal comma", "2,5", ScaleMode::Multiply, true},
        {"two decimal separators", "2,5.1", ScaleMode::Multiply, false},
        {"not finite", "inf", ScaleMode::Multiply, false},
        {"beyond float", "1e40", ScaleMode::Multiply, false},
        {"divisor of zero", "0", ScaleMode::Divide, false},
        {"negative zero divisor", "-0.0", ScaleMode::Divide, false},
        {"zero factor", "0", ScaleMode::Multiply, true},
        {"zero ZPA", "0", ScaleMode::ConvertZpa, true},
    };
    // SCOPED_TRACE tags each failure with the case name, since every row fails at the same source
    // line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(scaleTextAccepted(c.mode, QString::fromUtf8(c.pszText)), c.bAccepted);
    }
    // The value read must equal the float literal exactly: blanks are trimmed and the comma is
    // read as a point, so "2,5" gives 2.5f.
    EXPECT_EQ(readScaleNumber(QStringLiteral(" 1e-3 ")), 1e-3f);
    EXPECT_EQ(readScaleNumber(QStringLiteral("2,5")), 2.5f);
}

// Each test gets its own chain; chain.first() is passed as the start of the records that
// scaleCurves and the list functions look through.
class ScaleSpectrumTest : public ::testing::Test {
protected:
    opstest::RecordChain chain;

    // Packs mode, value and remove flag into CScaleParams in that order; bRemove defaults to
    // false, so sources stay unless a test asks otherwise.
    CScaleResult scale(const std::vector<CurveRef>& curves, ScaleMode mode, float fValue, bool bRemove = false)
    {
        return scaleCurves(chain.first(), curves, CScaleParams{mode, fValue, bRemove});
    }
};

// With bRemove set, the sources leave, so their names are free and reused as they are. Otherwise
// each new curve takes name(n) with the smallest n not in use, counting names given earlier in the
// same call. So A twice gives A(1) then A(2), and B skips B(1), which a curve already holds, for
// B(2).
TEST_F(ScaleSpectrumTest, NewCurveKeepsTheNameWhenSourcesGoElseTakesTheFirstFreeCounter)
{
    const CurveRef a = addSpectrumCurve(chain, QStringLiteral("A"), {1, 2}, {1, 1});
    const CurveRef b = addSpectrumCurve(chain, QStringLiteral("B"), {1, 2}, {1, 1});
    // This curve exists only to occupy B(1).
    addSpectrumCurve(chain, QStringLiteral("B(1)"), {1, 2}, {1, 1});
    struct Case {
        const char* pszName;
        std::vector<CurveRef> curves;
        bool bRemove;
        QStringList names;
    } const cases[] = {
        {"removed sources keep their names", {a, b}, true, {"A", "B"}},
        {"name taken by the source", {a}, false, {"A(1)"}},
        {"first counter taken too", {b}, false, {"B(2)"}},
        {"one curve twice", {a, a}, false, {"A(1)", "A(2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // All cases share one chain. Case four still gets A(1), which shows that records made by
        // an earlier call are not in the chain for the next one.
        const CScaleResult result = scale(c.curves, ScaleMode::Multiply, 2.0f, c.bRemove);
        QStringList names;
        for (const CRecord* pRecord : recordsOf(result))
            names << pRecord->curveNames[0];
        EXPECT_EQ(names, c.names);
        // With bRemove, the result asks to remove exactly the given refs, in order and with
        // duplicates kept; without it, none.
        EXPECT_EQ(result.vecToRemove, c.bRemove ? c.curves : std::vector<CurveRef>{});
    }
}

TEST_F(ScaleSpectrumTest, ModesScaleTheOrdinatesAndLeaveTheAbscissae)
{
    CRecord* pSource = chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{1, 10, 33}, {0.5f, 1.5f, 0.25f}}}));
    pSource->pZpa[0] = 7.0f;
    const CurveRef ref{pSource->nId, 0};
    // Expected ordinates come from the source 0.5, 1.5, 0.25. Dividing by 2 halves them.
    // Converting to 0.5 divides by the last ordinate, 0.25, and multiplies by 0.5, a factor of 2.
    struct Case {
        const char* pszName;
        ScaleMode mode;
        float fValue;
        std::vector<float> y;
    } const cases[] = {
        {"multiply", ScaleMode::Multiply, 9.81f, {4.905f, 14.715f, 2.4525f}},
        {"divide", ScaleMode::Divide, 2.0f, {0.25f, 0.75f, 0.125f}},
        // The last ordinate decides, not the stored ZPA of 7.
        {"convert ZPA", ScaleMode::ConvertZpa, 0.5f, {1.0f, 3.0f, 0.5f}},
        {"negative factor", ScaleMode::Multiply, -1.0f, {-0.5f, -1.5f, -0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CScaleResult result = scale({ref}, c.mode, c.fValue);
        ASSERT_EQ(result.recordCount(), 1);
        const CRecord& made = *result.firstRecord();
        ASSERT_EQ(made.pNumPoints[0], 3);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(made.ppX[0][i], pSource->ppX[0][i]);
            // A tolerance is used instead of equality because products such as 1.5 × 9.81 round in
            // float.
            EXPECT_TRUE(isNear(made.ppY[0][i], c.y[i], 1e-6));
        }
        // Extremes are checked against the made curve's own ordinates, so with factor -1 the order
        // flips: maximum -0.25, minimum -1.5.
        EXPECT_EQ(made.pAccelMinimum[0], *std::min_element(made.ppY[0].begin(), made.ppY[0].end()));
        EXPECT_EQ(made.pAccelMaximum[0], *std::max_element(made.ppY[0].begin(), made.ppY[0].end()));
    }
}

// Factor 1 leaves the values alone, isolating what the new record takes from its source. Pen,
// marker, visibility, damping, quantity and frequency limits come across. The comment is cleared,
// dash, unit and subtype become 0, and the ZPA becomes -FLT_MAX.
TEST_F(ScaleSpectrumTest, NewRecordCopiesTheSourcePenButNotCommentDashZpaSubTypeOrUnit)
{
    CRecord* pSource = chain.add(testsupport::makeRecord(CRecord::kAccelerograms, {{{0, 0.01f}, {2e5f, 3e5f}}}));
    pSource->curveNames[0] = QStringLiteral("EW");
    pSource->curveComments[0] = QStringLiteral("north");
    pSource->strShortName = QStringLiteral("Station");
    pSource->nImportFormat = 2;
    pSource->nUnitIndex = 3;
    pSource->pVisible[0] = 0;
    pSource->pDamping[0] = 2.0f;
    pSource->pLineColor[0] = 0x123456;
    pSource->pLineWidth[0] = 4;
    pSource->pLineDash[0] = 2;
    pSource->pMarkerStyle[0] = 5;
    pSource->pMarkerSize[0] = 7;
    pSource->pMarkerBorder[0] = 0x111111;
    pSource->pMarkerBackground[0] = 0x222222;
    pSource->pZpa[0] = 1.0f;
    pSource->pQuantity[0] = 1;
    pSource->pSubType[0] = 1;
    pSource->pFreqMinimum[0] = 0.0f;
    pSource->pFreqMaximum[0] = 0.05f;

    const CScaleResult result = scale({{pSource->nId, 0}}, ScaleMode::Multiply, 1.0f);

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_TRUE(result.records[0].bKeepRanges);
    EXPECT_TRUE(result.records[0].bKeepStyle);
    const CRecord& made = *result.firstRecord();
    EXPECT_EQ(made.nKind, CRecord::kAccelerograms);
    EXPECT_EQ(made.nCurveCount, 1);
    // The source-file text is built from the curve name EW, not the short name, with _S appended.
    EXPECT_EQ(made.strSourceFile, QStringLiteral("Scale from EW_S"));
    EXPECT_EQ(made.strShortName, QStringLiteral("Station"));
    EXPECT_TRUE(made.curveComments[0].isEmpty());
    EXPECT_EQ(made.nImportFormat, 2);
    EXPECT_EQ(made.nUnitIndex, 0);
    EXPECT_EQ(made.pVisible[0], 0);
    // The made curve is active even though the source curve was hidden, and it stays hidden.
    EXPECT_EQ(made.pActive[0], 1);
    EXPECT_EQ(made.pDamping[0], 2.0f);
    EXPECT_EQ(made.pLineColor[0], COLORREF{0x123456});
    EXPECT_EQ(made.pLineWidth[0], 4);
    EXPECT_EQ(made.pLineDash[0], 0);
    EXPECT_EQ(made.pMarkerStyle[0], 5);
    EXPECT_EQ(made.pMarkerSize[0], 7);
    EXPECT_EQ(made.pMarkerBorder[0], COLORREF{0x111111});
    EXPECT_EQ(made.pMarkerBackground[0], COLORREF{0x222222});
    EXPECT_EQ(made.pZpa[0], -FLT_MAX);
    EXPECT_EQ(made.pQuantity[0], 1);
    EXPECT_EQ(made.pSubType[0], 0);
    EXPECT_EQ(made.pFreqMaximum[0], 0.05f);
    // Ordinates beyond 99999 still give their true range.
    EXPECT_EQ(made.pAccelMinimum[0], 2e5f);
    EXPECT_EQ(made.pAccelMaximum[0], 3e5f);
}

// The points run from 50 Hz down to 1 Hz, so the last one clicked sits at 1 Hz with 0.2.
// ConvertZpa still uses the value at the highest frequency, 0.3 at 50 Hz, for a factor 0.6 / 0.3 =
// 2.
TEST_F(ScaleSpectrumTest, ConvertZpaScalesASpectrumClickedInFromRightToLeftByTheValueAtItsHighestFrequency)
{
    // 0.3 at 50 Hz; 0.2 at 1 Hz, the last point clicked.
    const CurveRef clicked = opstest::addClickedSpectrum(chain, QStringLiteral("RL"),
                                                         opstest::reversedPoints(opstest::peakedTestSpectrum()));

    const CScaleResult result = scale({clicked}, ScaleMode::ConvertZpa, 0.6f);

    ASSERT_EQ(result.recordCount(), 1);
    const std::vector<std::pair<float, float>> points = testsupport::curvePoints(*result.firstRecord(), 0);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points.front().first, 1.0f);
    // 0.2 × 2 = 0.4 at 1 Hz, and 0.3 × 2 = 0.6 at 50 Hz, the requested value.
    EXPECT_TRUE(testsupport::isNear(points.front().second, 0.4, 1e-6)) << "0.2 doubled";
    EXPECT_EQ(points.back().first, 50.0f);
    EXPECT_TRUE(testsupport::isNear(points.back().second, 0.6, 1e-6));
}

// A curve whose last ordinate is 0 and a curve with no points are each refused with a
// kStrScaleZpaOfZero message naming it, in input order. The good curve is still scaled: 1 × 2 / 4
// = 0.5 and 4 × 2 / 4 = 2. Only that curve is queued for removal.
TEST_F(ScaleSpectrumTest, ConvertZpaRefusesACurveWithoutALastOrdinate)
{
    const CurveRef zero = addSpectrumCurve(chain, QStringLiteral("Z"), {1, 2}, {1, 0});
    CRecord* pEmpty = chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{1}, {1}}}));
    pEmpty->curveNames[0] = QStringLiteral("E");
    // The count is forced to 0 after building, so the record has data but no last ordinate to use.
    pEmpty->pNumPoints[0] = 0;
    const CurveRef good = addSpectrumCurve(chain, QStringLiteral("G"), {1, 2}, {1, 4});

    const CScaleResult result = scale({zero, {pEmpty->nId, 0}, good}, ScaleMode::ConvertZpa, 2.0f, true);

    ASSERT_EQ(result.recordCount(), 1);
    const CRecord& made = *result.firstRecord();
    EXPECT_EQ(made.curveNames[0], QStringLiteral("G"));
    EXPECT_EQ(made.ppY[0][0], 0.5f);
    EXPECT_EQ(made.ppY[0][1], 2.0f);
    const std::vector<OpMessage> refusals = messagesWith(result, kStrScaleZpaOfZero);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_TRUE(refusals[0].strText.contains(QStringLiteral("Z")));
    EXPECT_TRUE(refusals[1].strText.contains(QStringLiteral("E")));
    EXPECT_EQ(result.vecToRemove, std::vector<CurveRef>{good});
}

// A result that does not fit a float is refused for that curve alone: it gets no record and one
// kStrScaleOverflow message naming it, and the source is kept. The good curve beside it is scaled
// and removed as usual. In order, the cases give 3e38 × 2 = 6e38, 1e10 / 1e-30 = 1e40, and 1e20 ×
// 1e30 / 1e-20 = 1e70.
TEST_F(ScaleSpectrumTest, AResultBeyondTheFloatRangeMakesNoRecordAndSaysSo)
{
    struct ScaleOverflowCase {
        const char* szName;
        ScaleMode mode;
        float fValue;
        std::vector<float> vecY;
    } const cases[] = {
        {"doubling values near 3e38", ScaleMode::Multiply, 2.0f, {1.0f, 3e38f}},
        {"dividing by a tiny divisor", ScaleMode::Divide, 1e-30f, {1.0f, 1e10f}},
        {"a ZPA brought to a large value from a tiny last ordinate", ScaleMode::ConvertZpa, 1e30f, {1e20f, 1e-20f}},
    };
    for (const ScaleOverflowCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Curves from earlier cases stay in the shared chain. Because removal is requested, the
        // made curve still keeps the plain name G.
        const CurveRef big = addSpectrumCurve(chain, QStringLiteral("Big"), {1, 2}, c.vecY);
        const CurveRef good = addSpectrumCurve(chain, QStringLiteral("G"), {1, 2}, {1, 1});

        const CScaleResult result = scale({big, good}, c.mode, c.fValue, true);

        ASSERT_EQ(result.recordCount(), 1);
        EXPECT_EQ(result.firstRecord()->curveNames[0], QStringLiteral("G"));
        const std::vector<OpMessage> refusals = messagesWith(result, kStrScaleOverflow);
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_TRUE(refusals[0].strText.contains(QStringLiteral("Big")));
        EXPECT_EQ(result.vecToRemove, std::vector<CurveRef>{good}) << "the source stays";
    }
}

// A zero divisor makes no record, and then nothing is queued for removal even though bRemove is
// set.
TEST_F(ScaleSpectrumTest, DivisorOfZeroMakesNothing)
{
    const CurveRef a = addSpectrumCurve(chain, QStringLiteral("A"), {1, 2}, {1, 1});
    const CScaleResult result = scale({a}, ScaleMode::Divide, 0.0f, true);
    EXPECT_EQ(result.recordCount(), 0);
    EXPECT_TRUE(result.vecToRemove.empty());
}

// Factor 0 zeroes every ordinate, yet the record is still made. Every message raised is a console
// message tagged nAfterRecords 1.
TEST_F(ScaleSpectrumTest, ZeroOrdinatesAreWarnedAfterTheirRecord)
{
    const CurveRef a = addSpectrumCurve(chain, QStringLiteral("A"), {1, 2}, {1, 1});
    const CScaleResult result = scale({a}, ScaleMode::Multiply, 0.0f);
    ASSERT_EQ(result.recordCount(), 1);
    ASSERT_FALSE(result.messages.empty());
    for (const OpMessage& message : result.messages) {
        EXPECT_EQ(message.target, OpMessage::Target::Console);
        EXPECT_EQ(message.nAfterRecords, 1);
    }
}

// The chain holds a spectra record with two curves, an accelerogram, then a spectrum whose only
// curve is hidden. The spectra list has three entries, hidden curve included; the time-series list
// has only the accelerogram. Ordinals count curves across the chain, 0 to 3. Ordinal 3 is third in
// the spectra list, and ordinal 2 is first in its own list but absent from the spectra list.
// Ordinals -1 and 4 give -1.
TEST_F(ScaleSpectrumTest, ListHoldsEveryCurveOfThePageKindAndMapsOrdinals)
{
    chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{1}, {1}}, {{1}, {1}}}));
    CRecord* pAccel = chain.add(testsupport::makeRecord(CRecord::kAccelerograms, {{{0}, {1}}}));
    CRecord* pSpectrum = chain.add(testsupport::makeRecord(CRecord::kSpectra, {{{1}, {1}}}));
    pSpectrum->pVisible[0] = 0;
    EXPECT_EQ(scalableCurves(chain.first(), false).size(), 3u);
    EXPECT_EQ(scalableCurves(chain.first(), true), (std::vector<CurveRef>{CurveRef{pAccel->nId, 0}}));
    struct Case {
        const char* pszName;
        bool bTimeSeries;
        int nOrdinal;
        int nPosition;
    } const cases[] = {
        {"none", false, -1, -1},
        {"first curve", false, 0, 0},
        {"after an accelerogram", false, 3, 2},
        {"curve of the other kind", false, 2, -1},
        {"accelerogram after spectra", true, 2, 0},
        {"past the end", false, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(scaleListPosition(chain.first(), c.bTimeSeries, c.nOrdinal), c.nPosition);
    }
}

} // namespace
