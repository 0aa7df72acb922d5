/*
 * Tests the commands that registerOperationCommands sets up on a fake frame, reading their enabled
 * state through frame.state and running them through frame.run. The fixture supplies the chosen
 * curves through two callbacks over vecChosen, scripted answers for the frequency range and the
 * questions, and a scripted velocity-displacement dialog. Each test sets these before running a
 * command, then checks the document's modified flag, the frame's refresh count and what was asked.
 */
#include "commands/operation_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/ops_test_support.h"

#include "support/scripted_frequency_range.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The accelerogram is named C1 and holds nPoints samples of sin(0.3 i) at 0.01 s spacing, so 400
// samples span 4 s.
CRecord* accelerogram(int nPoints)
{
    std::vector<float> values;
    for (int i = 0; i < nPoints; ++i)
        values.push_back(std::sin(0.3f * static_cast<float>(i)));
    return testsupport::accelerogramRecord(QStringLiteral("C1"), values, 0.01f);
}

// The velocity and displacement dialog's answer, and how often it was shown.
class ScriptedOperationDialogs : public OperationDialogs {
public:
    bool bAccept = false;
    int nShown = 0;
    // Each showing is counted, so a test can tell that the dialog ran even when its answer is a
    // refusal.
    bool velocityDisplacementSpectrum() override
    {
        ++nShown;
        return bAccept;
    }
};

class OperationCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OperationCommandSources sources;
        // Both callbacks capture this, so the commands read and empty the fixture's own vecChosen;
        // that is how a test sees the choice emptied.
        sources.chosenCurves = [this] { return vecChosen; };
        sources.clearChosen = [this] { vecChosen.clear(); };
        registerOperationCommands(frame, doc, questions, range, dialogs, std::move(sources));
    }
    // The modified flag is reset at the end of each test, because the tests that run a command
    // leave it set.
    void TearDown() override { doc.SetModifiedFlag(false); }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedOperationDialogs dialogs;
    testsupport::ScriptedQuestions questions;
    testsupport::ScriptedFrequencyRange range;
    std::vector<CurveRef> vecChosen;
};

TEST_F(OperationCommandsTest, VelocityDisplacementSpectrumNeedsPlottedSpectra)
{
    struct Case {
        bool bRecord;
        int nDisplayMode;
        bool bEnabled;
    };
    const Case cases[] = {
        {false, CTremorDoc::kDisplaySpectra, false},
        {true, CTremorDoc::kDisplaySpectra, true},
        {true, CTremorDoc::kDisplayTimeSeries, false},
    };
    for (const Case& c : cases) {
        // Each case is traced by one number that combines the display mode with whether a record
        // exists.
        SCOPED_TRACE(c.nDisplayMode * 2 + c.bRecord);
        // The record is added once and kept for later cases, so the third case has a record but
        // shows time series; the order of the cases matters.
        if (c.bRecord && doc.pFirstRecord == nullptr)
            doc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {0.1f, 0.2f}}});
        doc.setDisplayMode(c.nDisplayMode);
        EXPECT_EQ(frame.state(cmd::kVelocityDisplacementSpectrum).bEnabled, c.bEnabled);
    }
}

TEST_F(OperationCommandsTest, VelocityDisplacementSpectrumMarksAndRefreshesOnlyAfterOk)
{
    // With bAccept still false, the dialog is shown and refused, and nothing is marked modified or
    // refreshed.
    frame.run(cmd::kVelocityDisplacementSpectrum);
    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);

    dialogs.bAccept = true;
    frame.run(cmd::kVelocityDisplacementSpectrum);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 1);
}

TEST_F(OperationCommandsTest, CalculateSpectrumComputesTheChosenCurvesAndEmptiesTheChoice)
{
    doc.pFirstRecord = accelerogram(400);
    vecChosen = {CurveRef{doc.pFirstRecord->nId, 0}};
    // This is the only answer scripted for the range dialog, and nAsked being 1 below shows it was
    // used once.
    range.answers.push_back(opstest::settingsOf(CSpectrumCalcSettings::kFixedStep, 1.0f, 10.0f, 1.0f, {5.0f}));
    EXPECT_TRUE(frame.state(cmd::kCalculateSpectrum).bEnabled);
    frame.run(cmd::kCalculateSpectrum);
    // The calculated spectra are appended after the accelerogram in the record chain.
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->nKind, CRecord::kSpectra);
    EXPECT_EQ(range.nAsked, 1);
    // The new spectra keep their units: nothing is asked after the calculation.
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(vecChosen.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 1);
}

} // namespace
