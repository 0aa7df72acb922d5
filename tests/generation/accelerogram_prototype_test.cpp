/*
 * Tests CAccelerogramPrototype, which copies one curve of a record: its name, samples, times, time
 * step and a CurveRef back to the source record and curve. Curves with fewer than two points,
 * times that stand still, run backwards or step by FLT_EPSILON, or a curve index past the record's
 * curves, give empty prototypes. collectAccelerograms is then checked on a CPageList with two
 * pages: it must gather the accelerogram curves of every page in page order, passing over records
 * of other kinds.
 */
#include "generation/accelerogram_prototype.h"

#include "core/page_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

using testsupport::makeRecord;

TEST(AccelerogramPrototype, CopiesTheCurveWithItsStepAndSource)
{
    const std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, {{{0, 0.02f, 0.04f}, {1, 2, 3}}}));

    const CAccelerogramPrototype prototype(*pRecord, 0);

    EXPECT_EQ(prototype.strName, pRecord->curveName(0));
    // The expected step equals the difference of the first two times here, 0.02 - 0.
    EXPECT_EQ(prototype.fTimeStep, 0.02f);
    EXPECT_EQ(prototype.vecSamples, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(prototype.vecTimes, (std::vector<float>{0, 0.02f, 0.04f}));
    EXPECT_EQ(prototype.source, (CurveRef{pRecord->nId, 0}));
}

// The step is the record's own wherever it starts: from 600 s its first two times lie
// 0.0050049 s apart in single precision, and a synthetic record at that step would last 0.1 %
// longer than its prototype.
TEST(AccelerogramPrototype, ALateCurveKeepsItsOwnStep)
{
    testsupport::CurvePoints points;
    for (int i = 0; i < 2000; ++i) {
        points.x.push_back(static_cast<float>(600.0 + i * 0.005));
        points.y.push_back(1.0f);
    }
    const std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, {points}));

    const CAccelerogramPrototype prototype(*pRecord, 0);

    // The test expects exactly 0.005f, not the single-precision difference of the first two times.
    EXPECT_EQ(prototype.fTimeStep, 0.005f);
    EXPECT_EQ(prototype.count(), 2000);
}

TEST(AccelerogramPrototype, UnusableCurvesGiveEmptyPrototypes)
{
    struct Case {
        const char* szName;
        testsupport::CurvePoints points;
        int nCurve;
    };
    // Every case fails a different condition for a usable curve. The last record has one curve, so
    // index 1 lies outside it.
    const Case cases[] = {
        {"one point", {{0}, {1}}, 0},
        {"times standing still", {{1, 1, 1}, {1, 2, 3}}, 0},
        {"times running backwards", {{2, 1, 0}, {1, 2, 3}}, 0},
        {"step at FLT_EPSILON", {{0, FLT_EPSILON, 2 * FLT_EPSILON}, {1, 2, 3}}, 0},
        {"curve index outside the record", {{0, 1}, {1, 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, {c.points}));
        const CAccelerogramPrototype prototype(*pRecord, c.nCurve);
        EXPECT_TRUE(prototype.isEmpty());
        EXPECT_EQ(prototype.count(), 0);
    }
}

TEST(AccelerogramPrototype, CollectsAccelerogramsOfEveryPageInPageOrder)
{
    CTremorDoc doc;
    CPageList pages;
    CRecord* pFirstPage = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1, 2}}, {{0, 1}, {3, 4}}});
    pFirstPage->curveNames = {QStringLiteral("A1"), QStringLiteral("A2")};
    // The spectra record on the first page holds no accelerograms, so it contributes no prototype.
    testsupport::appendRecord(doc, makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}}));
    testsupport::appendRecord(doc, pFirstPage);
    // After addPage, the record appended next belongs to the page named Second.
    pages.addPage(QStringLiteral("Second"), doc, nullptr);
    CRecord* pSecondPage = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {5, 6}}});
    pSecondPage->curveNames = {QStringLiteral("B1")};
    testsupport::appendRecord(doc, pSecondPage);
    // The first page is the current one again; the second holds B1 in its stored state.
    ASSERT_TRUE(pages.switchToPage(0, doc, nullptr));

    // The first page's records are reached through doc.pFirstRecord and the second page's through
    // pages. The result keeps the curves of the first page before those of the second.
    const std::vector<CAccelerogramPrototype> vecPrototypes = collectAccelerograms(pages, doc.pFirstRecord);

    ASSERT_EQ(vecPrototypes.size(), 3u);
    EXPECT_EQ(vecPrototypes[0].strName, QStringLiteral("A1"));
    EXPECT_EQ(vecPrototypes[1].strName, QStringLiteral("A2"));
    EXPECT_EQ(vecPrototypes[2].strName, QStringLiteral("B1"));
    EXPECT_EQ(vecPrototypes[2].vecSamples, (std::vector<float>{5, 6}));
}
