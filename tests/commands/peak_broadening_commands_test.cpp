/*
 * Checks the peak broadening command: when it is enabled, how its dialog result decides marking
 * and refreshing, and what addPeakBroadenedSpectra adds or reports. The fixture registers the
 * command into a fake frame with a scripted dialog. It points the document's questions at a
 * script, so "no peaks" messages are collected rather than shown. addSpectrum appends a one-curve
 * spectrum over abscissae 1 to 5 and returns a reference to that curve.
 */
#include "commands/peak_broadening_commands.h"

#include "commands/command_ids.h"
#include "core/color.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/peak_broadening.h"

#include "support/number_compare.h"
#include "support/scripted_questions.h"
#include "support/step_ramps.h"
#include "support/test_records.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ScriptedPeakBroadeningDialogs : public PeakBroadeningDialogs {
public:
    // What the dialog answers; false stands for Cancel.
    bool bAccept = false;
    int nShown = 0;
    bool peakBroadening() override
    {
        // Counted so a test can see the dialog was shown even when it is cancelled.
        ++nShown;
        return bAccept;
    }
};

class PeakBroadeningCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPeakBroadeningCommands(frame, doc, dialogs);
        doc.pQuestions = &questions;
    }
    void TearDown() override
    {
        // questions is destroyed before doc, so the document's pointer to it is cleared first.
        doc.pQuestions = nullptr;
        doc.SetModifiedFlag(false);
    }

    CurveRef addSpectrum(const QString& strName, std::vector<float> y)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4, 5}, std::move(y)}});
        pRecord->curveNames[0] = strName;
        testsupport::appendRecord(doc, pRecord);
        return {pRecord->nId, 0};
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedPeakBroadeningDialogs dialogs;
    testsupport::ScriptedQuestions questions;
};

TEST_F(PeakBroadeningCommandsTest, EnabledWhenSpectraArePlottedFromARecord)
{
    // Enabled only in spectrum display with a record present: off for an empty document and again
    // in time-series mode.
    EXPECT_FALSE(frame.state(cmd::kPeakBroadening).bEnabled);
    (void)addSpectrum(QStringLiteral("S"), {1, 2, 4, 2, 1});
    EXPECT_TRUE(frame.state(cmd::kPeakBroadening).bEnabled);
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    EXPECT_FALSE(frame.state(cmd::kPeakBroadening).bEnabled);
}

TEST_F(PeakBroadeningCommandsTest, MarksAndRefreshesEverythingOnlyAfterOk)
{
    // Cancelled: shown once, with neither a change mark nor a refresh.
    frame.run(cmd::kPeakBroadening);
    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);

    dialogs.bAccept = true;
    frame.run(cmd::kPeakBroadening);
    EXPECT_TRUE(doc.IsModified());
    // Accepted: one refresh, with mode 1.
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
}

TEST_F(PeakBroadeningCommandsTest, DialogIsAcceptedUnlessEveryPickedCurveFailed)
{
    struct Case {
        const char* name;
        std::vector<std::vector<float>> ordinates;
        int nAdded;
        int nNoPeakMessages;
        bool bAccepted;
    };
    // A curve without peaks adds nothing and gives one message; the outcome counts as accepted
    // unless curves were picked and every one failed, so an empty pick is accepted. Ordinates
    // 1,2,4,2,1 peak in the middle, while rising or falling ordinates have no peak.
    const Case cases[] = {
        {"nothing picked", {}, 0, 0, true},
        {"every curve broadened", {{1, 2, 4, 2, 1}}, 1, 0, true},
        {"one broadened, one without peaks", {{1, 2, 4, 2, 1}, {1, 2, 3, 4, 5}}, 1, 1, true},
        {"none has peaks", {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spectra from earlier cases stay in the document, but only the ones picked here are
        // broadened; the messages are cleared so each case counts its own.
        questions.messages.clear();
        std::vector<CurveRef> vecPicked;
        for (const std::vector<float>& y : c.ordinates)
            vecPicked.push_back(addSpectrum(QStringLiteral("S"), y));

        const CPeakBroadeningOutcome outcome = addPeakBroadenedSpectra(doc, vecPicked, CPeakBroadeningParams{});

        EXPECT_EQ(outcome.nAdded, c.nAdded);
        EXPECT_EQ(outcome.accepted(), c.bAccepted);
        EXPECT_EQ(questions.messages, std::vector<std::string>(static_cast<std::size_t>(c.nNoPeakMessages),
                                                                "The original spectrum has no peaks."));
    }
}

TEST_F(PeakBroadeningCommandsTest, AddedRecordsAreRedAndShownAndMarkTheDocument)
{
    const CurveRef picked = addSpectrum(QStringLiteral("EW"), {1, 2, 4, 2, 1});
    doc.SetModifiedFlag(false);

    (void)addPeakBroadenedSpectra(doc, {picked}, CPeakBroadeningParams{});

    // The new record is chained straight after the picked one.
    const CRecord* pMade = doc.pFirstRecord->pNext;
    ASSERT_NE(pMade, nullptr);
    // Default parameters give the name "PeakWide 15.0", a red line, visibility, and a change mark
    // on the document.
    EXPECT_EQ(pMade->curveNames[0], QStringLiteral("PeakWide 15.0"));
    EXPECT_EQ(pMade->pLineColor[0], makeRgb(255, 0, 0));
    EXPECT_EQ(pMade->pVisible[0], 1);
    EXPECT_TRUE(doc.IsModified());
}

// A spike as the point editor leaves it, two rows inserted at 5 Hz: (5, 1), (5, 3), (5, 1).
TEST_F(PeakBroadeningCommandsTest, SpikeIsLoweredIntoAPlateauWithAStepAtEachEnd)
{
    // Abscissae 1,5,5,5,10 with ordinates 1,1,3,1,2: a spike of 3 at 5 Hz.
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 5, 5, 5, 10}, {1, 1, 3, 1, 2}}});
    testsupport::appendRecord(doc, pRecord);
    CPeakBroadeningParams params;
    // Lowering adds " down 15.0" to the name; the spike 3 lowered by 15% gives the 2.55 ceiling
    // checked below.
    params.bReduce = true;

    const CPeakBroadeningOutcome outcome = addPeakBroadenedSpectra(doc, {{pRecord->nId, 0}}, params);

    ASSERT_EQ(outcome.nAdded, 1);
    ASSERT_NE(pRecord->pNext, nullptr);
    EXPECT_EQ(pRecord->pNext->curveNames[0], QStringLiteral("PeakWide 15.0 down 15.0"));
    const testsupport::PointList points = testsupport::curvePoints(*pRecord->pNext, 0);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    std::vector<float> plateau;
    for (const auto& [fX, fY] : points) {
        EXPECT_LE(fY, 2.55f * (1 + 1e-6f)) << "at " << fX;
        if (testsupport::isNear(fY, 2.55))
            plateau.push_back(fX);
    }
    // The plateau runs from 5/1.15 ≈ 4.35 Hz to 5*1.15 = 5.75 Hz, so the frequency widening is 15%
    // on each side.
    EXPECT_TRUE(testsupport::allNear(plateau, std::vector<double>{5 / 1.15, 5 * 1.15}));
    EXPECT_TRUE(testsupport::holdsSteps(points, 2));
}

} // namespace
