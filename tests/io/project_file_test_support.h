#pragma once
// Shared pieces of the project-file tests: records built in memory with every field set, the
// comparison of records as both project formats keep them, and a document in English wired
// to a page list, a plot-state holder, a recording frame and scripted questions, with the
// Messages pane captured and files in a temporary folder.
#include "core/avd_scale_service.h"
#include "core/page_list.h"
#include "core/plot_state_holder.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"

#include "support/document_file_test.h"
#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QString>

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace projtest {

// The curve c of a record as built by the helpers below: values that differ per record, curve
// and point, so that no field can stand in for another.
inline float abscissaOf(int nSeed, int c, int j)
{
    return 0.1f + 0.25f * static_cast<float>(j) + 0.01f * static_cast<float>(c) + 0.001f * static_cast<float>(nSeed);
}
inline float ordinateOf(int nSeed, int c, int j)
{
    return 0.5f + 0.125f * static_cast<float>((j * 7 + c * 3 + nSeed) % 11) + 1e-4f * static_cast<float>(j);
}

// A record of nCurves curves of nPoints points with every per-curve field set to something
// other than its default.
inline CRecord* makeRecord(int nKind, int nCurves, int nPoints, int nSeed, const QString& strName)
{
    std::vector<testsupport::CurvePoints> curves(static_cast<std::size_t>(nCurves));
    for (int c = 0; c < nCurves; ++c) {
        testsupport::CurvePoints& curve = curves[static_cast<std::size_t>(c)];
        for (int j = 0; j < nPoints; ++j) {
            curve.x.push_back(nKind == CRecord::kAccelerograms ? 0.01f * static_cast<float>(j) : abscissaOf(nSeed, c, j));
            curve.y.push_back(ordinateOf(nSeed, c, j));
        }
    }
    CRecord* pRecord = testsupport::makeRecord(nKind, curves);
    pRecord->strSourceFile = QStringLiteral("/data/") + strName + QStringLiteral(".dat");
    pRecord->strShortName = strName;
    pRecord->nImportFormat = 2;
    pRecord->tSourceTime = 1700000000 + nSeed;
    for (int c = 0; c < nCurves; ++c) {
        const auto i = static_cast<std::size_t>(c);
        pRecord->curveNames[i] = QStringLiteral("%1 curve %2").arg(strName).arg(c + 1);
        pRecord->curveComments[i] = QStringLiteral("comment %1").arg(c + 1);
        pRecord->pDamping[i] = nKind == CRecord::kSpectra ? 2.0f + static_cast<float>(c) : 0.0f;
        pRecord->pVisible[i] = c % 2 == 0 ? 1 : 0;
        pRecord->pActive[i] = 1;
        pRecord->pLineColor[i] = makeRgb(10 + c, 20 + nSeed, 30);
        pRecord->pLineWidth[i] = 1 + c;
        pRecord->pMarkerStyle[i] = (c + nSeed) % 6;
        pRecord->pLineDash[i] = c % 3;
        pRecord->pMarkerBackground[i] = makeRgb(200, 100 + c, 50);
        pRecord->pMarkerBorder[i] = makeRgb(5, 6, 7 + c);
        pRecord->pMarkerSize[i] = 3 + c;
        pRecord->pZpa[i] = nKind == CRecord::kSpectra ? 0.75f + static_cast<float>(c) : -FLT_MAX;
        pRecord->pQuantity[i] = c % 3;
        pRecord->pFreqMinimum[i] = 0.1f;
        pRecord->pFreqMaximum[i] = 100.0f + static_cast<float>(c);
        pRecord->pAccelMinimum[i] = -2.5f;
        pRecord->pAccelMaximum[i] = 7.25f;
        pRecord->pSubType[i] = c == 1 ? 1 : 0;
    }
    return pRecord;
}

// Curve nCurve of the record as the point editor leaves it once every row is deleted: no points,
// and the ranges of a curve without points.
inline void emptyCurve(CRecord& record, int nCurve)
{
    const auto i = static_cast<std::size_t>(nCurve);
    record.ppX[i].clear();
    record.ppY[i].clear();
    record.pNumPoints[i] = 0;
    record.pFreqMinimum[i] = CTremorDoc::kUnsetMinimum;
    record.pFreqMaximum[i] = CTremorDoc::kUnsetMaximum;
    record.pAccelMinimum[i] = CTremorDoc::kUnsetMinimum;
    record.pAccelMaximum[i] = CTremorDoc::kUnsetMaximum;
}

inline const CRecord* recordAt(const CRecord* pFirst, int nIndex)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext, --nIndex)
        if (nIndex == 0)
            return p;
    return nullptr;
}

// Which parts of a record a format keeps.
enum class Kept {
    // Everything of the binary record block.
    Binary,
    // What the XML form keeps: no attribute word and value; the ZPA of spectra only.
    Xml,
};

// Every field the format keeps, curve by curve; the points up to each curve's own count.
inline void expectSameRecord(const CRecord& actual, const CRecord& expected, Kept kept)
{
    ASSERT_EQ(actual.nKind, expected.nKind);
    ASSERT_EQ(actual.nCurveCount, expected.nCurveCount);
    EXPECT_EQ(actual.strSourceFile, expected.strSourceFile);
    EXPECT_EQ(actual.strShortName, expected.strShortName);
    EXPECT_EQ(actual.strLinkFile, expected.strLinkFile);
    EXPECT_EQ(actual.nLinkType, expected.nLinkType);
    if (kept == Kept::Binary) {
        EXPECT_EQ(actual.nImportFormat, expected.nImportFormat);
        EXPECT_EQ(actual.tSourceTime, expected.tSourceTime);
    }
    const bool bAccel = expected.nKind == CRecord::kAccelerograms;
    for (int c = 0; c < expected.nCurveCount; ++c) {
        SCOPED_TRACE("curve " + std::to_string(c));
        const auto i = static_cast<std::size_t>(c);
        EXPECT_EQ(actual.curveNames[i], expected.curveNames[i]);
        EXPECT_EQ(actual.curveComments[i], expected.curveComments[i]);
        EXPECT_EQ(actual.pDamping[i], expected.pDamping[i]);
        EXPECT_EQ(actual.pVisible[i], expected.pVisible[i]);
        EXPECT_EQ(actual.pActive[i], expected.pActive[i]);
        EXPECT_EQ(actual.pLineColor[i], expected.pLineColor[i]);
        EXPECT_EQ(actual.pLineWidth[i], expected.pLineWidth[i]);
        EXPECT_EQ(actual.pMarkerStyle[i], expected.pMarkerStyle[i]);
        EXPECT_EQ(actual.pLineDash[i], expected.pLineDash[i]);
        EXPECT_EQ(actual.pMarkerBackground[i], expected.pMarkerBackground[i]);
        EXPECT_EQ(actual.pMarkerBorder[i], expected.pMarkerBorder[i]);
        EXPECT_EQ(actual.pMarkerSize[i], expected.pMarkerSize[i]);
        if (kept == Kept::Binary || !bAccel) {
            EXPECT_EQ(actual.pZpa[i], expected.pZpa[i]);
        }
        EXPECT_EQ(actual.pQuantity[i], expected.pQuantity[i]);
        EXPECT_EQ(actual.pFreqMinimum[i], expected.pFreqMinimum[i]);
        EXPECT_EQ(actual.pFreqMaximum[i], expected.pFreqMaximum[i]);
        EXPECT_EQ(actual.pAccelMinimum[i], expected.pAccelMinimum[i]);
        EXPECT_EQ(actual.pAccelMaximum[i], expected.pAccelMaximum[i]);
        EXPECT_EQ(actual.pSubType[i], expected.pSubType[i]);
        ASSERT_EQ(actual.pNumPoints[i], expected.pNumPoints[i]);
        if (expected.nLinkType != 0)
            continue;
        // The times too in both forms: the XML form writes a step only where it gives every time
        // back as the record holds it.
        for (int j = 0; j < expected.pNumPoints[i]; ++j) {
            const auto k = static_cast<std::size_t>(j);
            EXPECT_EQ(actual.ppY[i][k], expected.ppY[i][k]) << "point " << j;
            EXPECT_EQ(actual.ppX[i][k], expected.ppX[i][k]) << "point " << j;
        }
    }
}

inline void expectSameChain(const CRecord* pActual, const CRecord* pExpected, Kept kept)
{
    ASSERT_EQ(testsupport::recordCount(pActual), testsupport::recordCount(pExpected));
    for (int n = 0; pExpected != nullptr; ++n, pActual = pActual->pNext, pExpected = pExpected->pNext) {
        SCOPED_TRACE("record " + std::to_string(n));
        expectSameRecord(*pActual, *pExpected, kept);
    }
}

// A document wired to a page list, a plot-state holder, a recording frame and scripted
// questions of its own, as a project open in the program.
struct ProjectDocument {
    ProjectDocument()
    {
        doc.pPageList = &pageList;
        doc.pPlotState = &plotState;
        doc.pMainFrame = &frame;
        doc.pQuestions = &questions;
    }
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // Destroyed after the document, which keeps pointers to them.
    testsupport::ScriptedQuestions questions;
    testsupport::RecordingFrame frame;
    CPlotStateHolder plotState;
    CPageList pageList;
    CTremorDoc doc;
};

// The project of the test; the process-wide plot templates and remembered ranges are emptied
// before and after each test.
class ProjectFileTest : public testsupport::DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        CPlotTemplateList::instance().clear();
        CAVDScaleService::instance().reset();
    }
    void TearDown() override
    {
        CPlotTemplateList::instance().clear();
        CAVDScaleService::instance().reset();
    }

    ProjectDocument project;
    testsupport::ScriptedQuestions& questions = project.questions;
    testsupport::RecordingFrame& frame = project.frame;
    CPlotStateHolder& plotState = project.plotState;
    CPageList& pageList = project.pageList;
    CTremorDoc& doc = project.doc;
};

} // namespace projtest
