/*
 * Tests the "Velocity/Displacement" and "Spectral filtering" commands as the frame runs them. The
 * commands are registered against a scripted dialog object, and its accepted "Apply" calls the
 * document operations directly on every shown accelerogram, so `run` goes from command to dialog
 * to operation in one call. The tests check when the commands are enabled, how the record chain
 * changes, frame refreshes, the modified flag, the filter profile and the Messages pane. Each test
 * gets its own profile file in a temporary directory, which `TearDown` removes from the
 * application before the base fixture is torn down.
 */
#include "commands/accel_veldisp_filter_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "document_command_test_support.h"
#include "fake_frame.h"
#include "ops/accel_filter.h"
#include "ops/accel_integration.h"
#include "ops/picked_curves.h"
#include "platform/profile_store.h"

#include "support/console_capture.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialogs' answers; when accepted they run "Apply" over every shown accelerogram.
class ScriptedAccelDialogs : public AccelVelDispFilterDialogs {
public:
    // Holds a reference to the fixture's document; the base fixture builds that document before
    // this member, so the reference is valid from the start.
    explicit ScriptedAccelDialogs(CTremorDoc& doc) : doc(doc) {}

    // The show counter rises even on a cancel, so a test can tell the dialog was reached although
    // nothing changed.
    bool velocityDisplacement() override
    {
        ++nVelDispShown;
        if (!bAccept)
            return false;
        // Only curves of accelerogram records that are shown are passed, and the count of added
        // series is kept in `nAdded`.
        nAdded = addVelocityDisplacementSeries(doc, shownCurves(doc.pFirstRecord, CRecord::kAccelerograms), {true, true});
        return true;
    }
    bool spectralFiltering() override
    {
        ++nFilterShown;
        if (!bAccept)
            return false;
        // Passing `questions` sends a refusal's message box to the scripted answers, where a test
        // can read its text and caption.
        filterOutcome = addFilteredAccelerograms(doc, shownCurves(doc.pFirstRecord, CRecord::kAccelerograms),
                                                 filterParams, &questions);
        // A refused "Apply" keeps the dialog open; the user then cancels it.
        return !filterOutcome.bRefused;
    }

    CTremorDoc& doc;
    bool bAccept = true;
    int nVelDispShown = 0;
    int nFilterShown = 0;
    int nAdded = 0;
    // Default parameters, except that `SetUp` zeroes `dPrefixDuration`; tests change single fields
    // before running the command.
    CAccelFilterParams filterParams;
    CAccelFilterOutcome filterOutcome;
    testsupport::ScriptedQuestions questions;
};

class AccelVelDispFilterCommandsTest : public cmdtest::AccelOperationCommandTest {
protected:
    // The base `SetUp` must run first so the frame, document and command table exist before the
    // commands are registered into them.
    void SetUp() override
    {
        AccelOperationCommandTest::SetUp();
        registerAccelVelDispFilterCommands(frame, doc, dialogs, docCommands);
        // A fresh profile file per test keeps filter settings saved by one test out of the next;
        // the filter command reads and writes this store.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        dialogs.filterParams.dPrefixDuration = 0.0;
    }
    void TearDown() override
    {
        CProfileStore::setApplication(nullptr);
        AccelOperationCommandTest::TearDown();
    }
    // Defaults give 300 points at a 0.01 s step, enough for both operations.
    CRecord* addAccelerogram(const QString& strName, int n = 300, float fDt = 0.01f)
    {
        return AccelOperationCommandTest::addAccelerogram(strName, n, fDt);
    }

    QTemporaryDir dir;
    ScriptedAccelDialogs dialogs{doc};
};

// Both commands share the enabling rule, the cancel path and the short-curve report, so these
// tests loop over this list.
const unsigned kCommands[] = {cmd::kVelocityDisplacement, cmd::kSpectralFiltering};

// Both follow the rule of "Calculate..." (time series plotted and an accelerogram curve shown),
// which the document's tests go through case by case.
TEST_F(AccelVelDispFilterCommandsTest, EnabledByTheRuleOfTheTimeSeriesOperations)
{
    CRecord* pRecord = addAccelerogram(QStringLiteral("A"));
    const std::vector<std::function<void()>> changes = {
        [] {},
        [this] { doc.setDisplayMode(CTremorDoc::kDisplaySpectra); },
        [pRecord] { pRecord->pVisible[0] = 0; },
        [pRecord] { pRecord->nKind = CRecord::kSpectra; },
    };
    // The changes build on each other: step 3 has spectra shown, the curve hidden and the record
    // turned into spectra. Step 0 checks the untouched state.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        for (const unsigned nId : kCommands)
            EXPECT_EQ(enabled(nId), enabled(cmd::kCalculateSpectra)) << nId;
    }
    // After every change both commands are off. The next lines undo the three changes, which must
    // turn them back on.
    EXPECT_FALSE(enabled(cmd::kSpectralFiltering));
    pRecord->nKind = CRecord::kAccelerograms;
    pRecord->pVisible[0] = 1;
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    for (const unsigned nId : kCommands)
        EXPECT_TRUE(enabled(nId)) << nId;
}

TEST_F(AccelVelDispFilterCommandsTest, ApplyAddsTheRecordsRefreshesAndMarksModified)
{
    struct Case {
        unsigned nId;
        const char* szLastName;
    };
    const Case cases[] = {
        {cmd::kVelocityDisplacement, "V B"},
        {cmd::kSpectralFiltering, "Filter. LF from B"},
    };
    // Clearing the chain, the modified flag and the refresh log each time gives the second command
    // the same two fresh accelerograms as the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLastName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        doc.SetModifiedFlag(false);
        frame.vecRefreshModes.clear();
        addAccelerogram(QStringLiteral("A"));
        addAccelerogram(QStringLiteral("B"));

        EXPECT_TRUE(run(c.nId));

        expectResultAddedLast(4, QString::fromLatin1(c.szLastName));
    }
}

TEST_F(AccelVelDispFilterCommandsTest, CancelOfTheDialogChangesNothing)
{
    addAccelerogram(QStringLiteral("A"));
    // With the dialog cancelled, `run` still reports the command as handled, but the document must
    // stay as it was.
    dialogs.bAccept = false;

    for (const unsigned nId : kCommands) {
        SCOPED_TRACE(nId);
        EXPECT_TRUE(run(nId));
    }

    EXPECT_EQ(dialogs.nVelDispShown, 1);
    EXPECT_EQ(dialogs.nFilterShown, 1);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(AccelVelDispFilterCommandsTest, TheSeriesStepTheColourIndexByThePickedCurvesFirst)
{
    addAccelerogram(QStringLiteral("A"));
    addAccelerogram(QStringLiteral("B"));
    // The reset comes after the records are added, so the index counts only the steps taken by
    // `addVelocityDisplacementSeries`.
    resetCurveColorIndex();

    EXPECT_EQ(addVelocityDisplacementSeries(doc, shownCurves(doc.pFirstRecord, CRecord::kAccelerograms), {true, false}), 2);

    // Two steps for the picked curves, then one for each new curve.
    EXPECT_EQ(curveColorIndex(), 4);
}

// The steps differ (0.01 s against 0.005 s), so "Apply" is refused. The dialog then returns false,
// nothing is added, and no high-frequency setting reaches the profile.
TEST_F(AccelVelDispFilterCommandsTest, ARefusedFilteringShowsItsMessageAddsNothingAndKeepsTheProfile)
{
    addAccelerogram(QStringLiteral("A"), 300, 0.01f);
    addAccelerogram(QStringLiteral("B"), 300, 0.005f);
    dialogs.filterParams.bLowMode = false;

    EXPECT_TRUE(run(cmd::kSpectralFiltering));

    EXPECT_TRUE(dialogs.filterOutcome.bRefused);
    ASSERT_EQ(dialogs.questions.messages.size(), 1u);
    EXPECT_EQ(dialogs.questions.messages[0], "This operation is not valid for accelerograms with different digitization steps!");
    EXPECT_EQ(dialogs.questions.captions[0], "Error");
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(CProfileStore::application()->contains(QStringLiteral("AccelFiltrate"), QStringLiteral("HighFrq")));
}

// An accepted filtering writes its parameters to the profile. Reading them back must give the
// values set here and the zero prefix set in `SetUp`.
TEST_F(AccelVelDispFilterCommandsTest, AnAppliedFilteringIsRememberedInTheProfile)
{
    addAccelerogram(QStringLiteral("A"));
    dialogs.filterParams.bLowMode = false;
    dialogs.filterParams.dHighCut = 20.0;
    dialogs.filterParams.nHighPasses = 4;

    EXPECT_TRUE(run(cmd::kSpectralFiltering));

    const CAccelFilterParams read = readAccelFilterProfile(CProfileStore::application());
    EXPECT_FALSE(read.bLowMode);
    EXPECT_EQ(read.dHighCut, 20.0);
    EXPECT_EQ(read.nHighPasses, 4);
    EXPECT_EQ(read.dPrefixDuration, 0.0);
}

// "Short" has 2 points, below the 3 both operations need. "A" is long enough, so each run goes on
// and only reports "Short" once.
TEST_F(AccelVelDispFilterCommandsTest, CurvesLeftOutAreNamedInTheMessagesPane)
{
    addAccelerogram(QStringLiteral("Short"), 2);
    addAccelerogram(QStringLiteral("A"));
    testsupport::ConsoleCapture console;

    for (const unsigned nId : kCommands) {
        SCOPED_TRACE(nId);
        console.clear();

        EXPECT_TRUE(run(nId));

        EXPECT_EQ(console.count("ERROR: The accelerogram Short has fewer than 3 points; it is left out."), 1u);
    }
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
}

} // namespace
