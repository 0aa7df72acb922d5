/*
 * Tests the "Baseline correction" command through a scripted dialog whose "Apply" calls
 * `addBaselineCorrections` on the shown accelerograms. The dialog passes a settable background
 * runner, so a test can replace the runner with one that hands the work a sink reporting Cancel.
 * The tests check the enabling cases, an applied correction, a cancelled dialog, a correction
 * cancelled while running, and the order of the lines in the Messages pane.
 */
#include "commands/baseline_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "core/progress_sink.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "document_command_test_support.h"
#include "fake_frame.h"
#include "ops/baseline_correction.h"

#include "support/console_capture.h"
#include "support/test_records.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialog's answer; when accepted it runs "Apply" over every shown accelerogram with fnRun.
class ScriptedBaselineDialogs : public BaselineDialogs {
public:
    explicit ScriptedBaselineDialogs(CTremorDoc& doc) : doc(doc) {}

    // Returns false when the running correction was cancelled, so the command treats it like a
    // cancelled dialog: no refresh and no modified flag.
    bool baselineCorrection() override
    {
        ++nShown;
        if (!bAccept)
            return false;
        outcome = addBaselineCorrections(doc, baselineCurves(doc.pFirstRecord), {2}, fnRun);
        return !outcome.bCancelled;
    }

    CTremorDoc& doc;
    bool bAccept = true;
    BackgroundRunner fnRun;
    CBaselineOutcome outcome;
    int nShown = 0;
};

// A sink whose user has pressed Cancel.
class CancelledSink : public ProgressSink {
public:
    // Progress and text are dropped. `isCancelled` is always true, so the work stops the first
    // time it checks.
    void setProgress(double) override {}
    void setText(const QString&) override {}
    bool isCancelled() const override { return true; }
};

class BaselineCommandsTest : public cmdtest::AccelOperationCommandTest {
protected:
    void SetUp() override
    {
        AccelOperationCommandTest::SetUp();
        registerBaselineCommands(frame, doc, dialogs, docCommands);
    }
    // These wrappers fix the command id to the baseline command, so the tests call `run()` and
    // `enabled()` with no argument.
    bool run() { return AccelOperationCommandTest::run(cmd::kBaselineCorrection); }
    bool enabled() const { return AccelOperationCommandTest::enabled(cmd::kBaselineCorrection); }
    // Each accelerogram gets 60 points.
    CRecord* addAccelerogram(const QString& strName) { return AccelOperationCommandTest::addAccelerogram(strName, 60); }

    ScriptedBaselineDialogs dialogs{doc};
};

TEST_F(BaselineCommandsTest, EnabledOnlyWithTimeSeriesShownAndAShownAccelerogram)
{
    struct Case {
        const char* szName;
        int nDisplayMode;
        int nKind;
        int nVisible;
        int nActive;
        bool bEnabled;
    };
    const Case cases[] = {
        {"shown accelerogram, time series", CTremorDoc::kDisplayTimeSeries, CRecord::kAccelerograms, 1, 1, true},
        {"shown accelerogram, spectra plotted", CTremorDoc::kDisplaySpectra, CRecord::kAccelerograms, 1, 1, false},
        {"hidden accelerogram", CTremorDoc::kDisplayTimeSeries, CRecord::kAccelerograms, 0, 1, false},
        {"inactive accelerogram", CTremorDoc::kDisplayTimeSeries, CRecord::kAccelerograms, 1, 0, false},
        {"spectra only", CTremorDoc::kDisplayTimeSeries, CRecord::kSpectra, 1, 1, false},
    };
    // Each case rebuilds the chain as a single record with the given kind, visible and active
    // flags, so no earlier case's record can enable the command.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        CRecord* pRecord = testsupport::makeRecord(c.nKind, {{{0.0f, 0.01f}, {1.0f, 2.0f}}});
        pRecord->pVisible[0] = c.nVisible;
        pRecord->pActive[0] = c.nActive;
        testsupport::appendRecord(doc, pRecord);
        doc.setDisplayMode(c.nDisplayMode);

        EXPECT_EQ(enabled(), c.bEnabled);
    }
    // An empty chain in time-series mode must leave the command off, since there is no
    // accelerogram to correct.
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    EXPECT_FALSE(enabled()) << "empty chain";
}

TEST_F(BaselineCommandsTest, ApplyAddsTheCorrectedRecordsRefreshesAndMarksModified)
{
    addAccelerogram(QStringLiteral("A"));
    addAccelerogram(QStringLiteral("B"));

    EXPECT_TRUE(run());

    // Both accelerograms are corrected, and the last record added is B's correction.
    EXPECT_EQ(dialogs.outcome.nAdded, 2);
    expectResultAddedLast(4, QStringLiteral("B_Cntr_2"));
}

TEST_F(BaselineCommandsTest, CancelOfTheDialogChangesNothing)
{
    addAccelerogram(QStringLiteral("A"));
    dialogs.bAccept = false;

    EXPECT_TRUE(run());

    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(BaselineCommandsTest, CancelOfTheRunningCorrectionAddsNothing)
{
    addAccelerogram(QStringLiteral("A"));
    addAccelerogram(QStringLiteral("B"));
    testsupport::ConsoleCapture console;
    int nRuns = 0;
    // This runner counts its calls and runs the work at once with a sink that reports Cancel. The
    // test then checks that nothing was added or printed, and that the document is neither
    // refreshed nor modified.
    dialogs.fnRun = [&nRuns](const std::function<void(ProgressSink&)>& fnWork) {
        ++nRuns;
        CancelledSink sink;
        fnWork(sink);
        return false;
    };

    EXPECT_TRUE(run());

    EXPECT_EQ(nRuns, 1);
    EXPECT_TRUE(dialogs.outcome.bCancelled);
    EXPECT_EQ(dialogs.outcome.nAdded, 0);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    EXPECT_TRUE(console.taken().empty());
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(BaselineCommandsTest, FitLinesAndErrorLinesReachTheMessagesPaneInPickOrder)
{
    CRecord* pShort = addAccelerogram(QStringLiteral("Short"));
    // One point is below the 2 the correction needs, so "Short" is refused and only A is fitted.
    pShort->pNumPoints[0] = 1;
    addAccelerogram(QStringLiteral("A"));
    testsupport::ConsoleCapture console;

    EXPECT_TRUE(run());

    EXPECT_EQ(dialogs.outcome.nAdded, 1);
    // "Short" is picked first, so its refusal must come before A's fit output. A's search prints
    // its stop line once per iteration, `kBaselineSearchIterations` times in all.
    const std::size_t nRefusal = console.position("ERROR: The accelerogram Short has fewer than 2 points");
    const std::size_t nFit = console.position("Init Hooke-Jeeves... ok\n");
    ASSERT_NE(nRefusal, std::string::npos);
    ASSERT_NE(nFit, std::string::npos);
    EXPECT_LT(nRefusal, nFit);
    EXPECT_EQ(console.count("stop by iteration counter\n"), static_cast<std::size_t>(kBaselineSearchIterations));
}

} // namespace
