/*
 * Tests the commands that turn accelerograms into response spectra and add them to a CTremorDoc.
 * The fixture owns a document, a profile scope, scripted questions and a scripted frequency-range
 * dialog. The dialog's queued answers play the user's choices, and its nAsked counts how often it
 * was shown. The curve colour index is reset before and after each test, because the colours given
 * to new curves depend on it and would otherwise carry over from one test to the next.
 */
#include "commands/response_spectrum_commands.h"

#include "core/curve_colors.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/response_spectrum.h"
#include "ops/ops_test_support.h"

#include "support/console_capture.h"
#include "support/scripted_frequency_range.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using opstest::settingsOf;

constexpr float kDt = 0.01f;

// Normalises 800 rough samples at the step kDt and dereferences the result without a check, so
// these samples must normalise.
CAccelerogramSamples samplesOf(const QString& strName)
{
    const std::vector<float> raw = opstest::roughSamples(800, 5u);
    return *normaliseAccelerogram(raw.data(), 800, kDt, strName);
}

class ResponseSpectrumCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { resetCurveColorIndex(); }
    void TearDown() override { resetCurveColorIndex(); }

    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
    testsupport::ScriptedFrequencyRange range;
};

TEST_F(ResponseSpectrumCommandsTest, SpectraJoinTheDocumentWhichIsMarkedModified)
{
    testsupport::ConsoleCapture console;
    doc.calcSettings = settingsOf(3, 0, 0, 0, {2.0f, 5.0f});
    // With the last argument false, the range dialog is not shown (nAsked stays 0) and the
    // settings already in the document are used.
    ASSERT_EQ(calculateResponseSpectra(doc, questions, range, samplesOf(QStringLiteral("acc1.txt")), false), kSpectrumDone);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 1u);
    // The record's first two curves take consecutive cycle colours from index 0, because SetUp
    // reset the index.
    EXPECT_EQ(records[0]->pLineColor[0], cycleColor(0));
    EXPECT_EQ(records[0]->pLineColor[1], cycleColor(1));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(console.contains(formatStringId(kStrSpectrumAdded, QStringLiteral("acc1.txt")).toStdString()));
    EXPECT_EQ(range.nAsked, 0);
}

TEST_F(ResponseSpectrumCommandsTest, MergedAutomaticSetsTakeTheLineColoursOfCurvesOnTheirOwn)
{
    doc.calcSettings = settingsOf(2, 1.0f, 2.0f, 0.0f, {2.0f, 5.0f});
    ASSERT_EQ(calculateResponseSpectra(doc, questions, range, samplesOf(QStringLiteral("acc1")), false), kSpectrumDone);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 1u);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const auto k = static_cast<std::size_t>(c);
        // Each automatic set takes the cycle colour of its own position, as a curve on its own
        // would.
        EXPECT_EQ(records[0]->pLineColor[k], cycleColor(c));
        // Only the line colour: the markers stay as the record was made.
        EXPECT_EQ(records[0]->pMarkerBorder[k], COLORREF{0});
        EXPECT_EQ(records[0]->pMarkerStyle[k], 0);
        EXPECT_LT(records[0]->pFreqMinimum[k], records[0]->pFreqMaximum[k]);
    }
    // Two curves took colours, so the shared index has moved on to 2.
    EXPECT_EQ(curveColorIndex(), 2);
}

TEST_F(ResponseSpectrumCommandsTest, CancelledDialogIsNoFailureAndKeepsTheSettings)
{
    doc.calcSettings = settingsOf(3, 0, 0, 0, {5.0f});
    // A nullopt answer plays a cancelled range dialog.
    range.answers.push_back(std::nullopt);
    EXPECT_EQ(calculateResponseSpectra(doc, questions, range, samplesOf(QStringLiteral("acc")), true),
              kSpectrumCancelled);
    EXPECT_EQ(range.nAsked, 1);
    // A cancel leaves the document's settings at kind 3, adds no record and does not mark the
    // document modified.
    EXPECT_EQ(doc.calcSettings.kind, 3);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ResponseSpectrumCommandsTest, BatchAsksAgainAfterACancelOrAFailureAndReportsOnlyTheFailure)
{
    const testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    testsupport::ConsoleCapture console;
    // Four accelerograms of 400 samples each are appended, so they fill chain indices 0 to 3 and
    // the new spectra follow at 4 and 5.
    CRecord* pA = testsupport::accelerogramRecord(QStringLiteral("A"), opstest::roughSamples(400, 1u), kDt);
    CRecord* pZero = testsupport::accelerogramRecord(QStringLiteral("Z"), std::vector<float>(400, 0.0f), kDt);
    CRecord* pB = testsupport::accelerogramRecord(QStringLiteral("B"), opstest::roughSamples(400, 2u), kDt);
    CRecord* pC = testsupport::accelerogramRecord(QStringLiteral("C"), opstest::roughSamples(400, 3u), kDt);
    for (CRecord* p : {pA, pZero, pB, pC})
        testsupport::appendRecord(doc, p);
    // A: the dialog is cancelled; Z is all zero; B: asked again, confirmed; C: not asked.
    range.answers.push_back(std::nullopt);
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));
    // The result counts only the spectra that were added, two here for B and C.
    const int nAdded = calculateSpectraOfCurves(doc, questions, range, shownAccelerogramCurves(doc.pFirstRecord));
    EXPECT_EQ(nAdded, 2);
    EXPECT_EQ(range.nAsked, 2);
    // The units question is asked once for the whole batch, and afterwards the document no longer
    // defers unit definition.
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "units"), 1);
    EXPECT_FALSE(doc.bDeferUnitDefinition);
    EXPECT_TRUE(doc.IsModified());
    // A cancel is no failure: only the all-zero curve is reported.
    const std::string strFailed = loadString(kStrSpectrumCalculationFailed).trimmed().toStdString();
    EXPECT_EQ(console.count(strFailed), 1u);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[4]->strSourceFile, QStringLiteral("B"));
    EXPECT_EQ(records[5]->strSourceFile, QStringLiteral("C"));
    // The mean step of the curve: 399 intervals over the last time.
    EXPECT_TRUE(std::isfinite(records[5]->ppY[0][0]));
}

} // namespace
