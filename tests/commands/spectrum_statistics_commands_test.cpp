/*
 * Tests the spectrum statistics commands through a fake frame: whether each command is enabled,
 * how it runs its dialogs, and what the document and frame hold afterwards. ScriptedDialogs stands
 * in for the real dialogs. Each ScriptedRepeatedDialog it creates copies its count and cancel
 * flags and writes to its run counter by reference. Each run of such a dialog makes an envelope
 * spectrum or common-frequency-set spectra from the curves shown at that moment. The tests check
 * record counts, visibility flags, the refresh modes and immediate repaints the fake frame
 * recorded, and the modified flag. TearDown clears that flag after each test.
 */
#include "commands/spectrum_statistics_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"

#include "support/test_records.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A statistics or envelope dialog that acts on the document as the real ones do: its first run
// is the user's (every shown curve picked, the count entered, or Cancel), each later run
// generates at once on the curves then shown. bCancelKeepsCount: Cancel leaves the count the
// user entered, as a dialog may whose Cancel does not set it to 0.
class ScriptedRepeatedDialog : public RepeatedDialog {
public:
    // nRuns refers to the counter in ScriptedDialogs, so runs of every dialog the fixture creates
    // add up in one place.
    ScriptedRepeatedDialog(CTremorDoc& doc, std::optional<CommonSetMode> mode, unsigned nUserCount, bool bCancel,
                           bool bCancelKeepsCount, int& nRuns)
        : doc(doc), mode(mode), nUserCount(nUserCount), bCancel(bCancel), bCancelKeepsCount(bCancelKeepsCount),
          nRuns(nRuns)
    {
    }

    bool run() override
    {
        ++nRuns;
        // When CRepeatCount reports no automatic run, this run acts as the user: it either cancels
        // or enters nUserCount.
        if (!count.takeAutomaticRun()) {
            if (bCancel) {
                // A cancel returns false before any spectrum is made. With bCancelKeepsCount the
                // count still reads nUserCount, so the command must stop on the false result and
                // not on a count of 0.
                count.nCount = bCancelKeepsCount ? nUserCount : 0;
                return false;
            }
            count.nCount = nUserCount;
        }
        // The shown curves are gathered again on each run, so a later run sees the visibility the
        // previous run left.
        const std::vector<CurveRef> vecShown = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
        // An empty mode marks the dialog that envelope() made; a set mode marks one from
        // commonFrequencySet.
        if (!mode) {
            (void)addEnvelopeSpectrum(doc, vecShown);
        } else {
            CommonFrequencySetParams params;
            params.mode = *mode;
            (void)addCommonFrequencySpectra(doc, vecShown, params);
        }
        // OK even after a refusal, as the dialog of old ended after "Invalid parameters.".
        return true;
    }
    // Reports the count this dialog last set, which the command reads to decide how many runs
    // follow.
    unsigned repeatCount() const override { return count.nCount; }

private:
    CTremorDoc& doc;
    std::optional<CommonSetMode> mode;
    unsigned nUserCount;
    bool bCancel;
    bool bCancelKeepsCount;
    int& nRuns;
    CRepeatCount count;
};

class ScriptedDialogs : public SpectrumStatisticsDialogs {
public:
    explicit ScriptedDialogs(CTremorDoc& doc) : doc(doc) {}

    // Each requested mode is recorded, so tests can check which mode a command opened.
    std::unique_ptr<RepeatedDialog> commonFrequencySet(CommonSetMode mode) override
    {
        vecModes.push_back(mode);
        return std::make_unique<ScriptedRepeatedDialog>(doc, mode, nUserCount, bCancel, bCancelKeepsCount, nRuns);
    }
    std::unique_ptr<RepeatedDialog> envelope() override
    {
        return std::make_unique<ScriptedRepeatedDialog>(doc, std::nullopt, nUserCount, bCancel, bCancelKeepsCount,
                                                        nRuns);
    }
    // Counts as a run and answers OK unless bCancel is set; it adds no spectrum itself.
    bool changeFrequencySet() override
    {
        ++nRuns;
        return !bCancel;
    }

    CTremorDoc& doc;
    // By default the user enters a count of 1 and presses OK.
    unsigned nUserCount = 1;
    bool bCancel = false;
    bool bCancelKeepsCount = false;
    int nRuns = 0;
    std::vector<CommonSetMode> vecModes;
};

class SpectrumStatisticsCommandsTest : public ::testing::Test {
protected:
    // Registration binds the commands to this frame, document and dialogs, so frame.run reaches
    // the scripted dialogs.
    void SetUp() override { registerSpectrumStatisticsCommands(frame, doc, dialogs); }
    void TearDown() override { doc.SetModifiedFlag(false); }

    // nCount spectra of 5 % on 1 and 10 Hz, spectrum k constant at k, the first nShown shown.
    void addLevelSpectra(int nCount, int nShown)
    {
        // Levels run from 1 to nCount. For example, addLevelSpectra(5, 3) gives levels 1 to 5 with
        // visibility flags 1, 1, 1, 0, 0.
        for (int k = 1; k <= nCount; ++k) {
            const float fLevel = static_cast<float>(k);
            CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {fLevel, fLevel}}});
            pRecord->pDamping[0] = 5.0f;
            pRecord->pVisible[0] = k <= nShown ? 1 : 0;
            testsupport::appendRecord(doc, pRecord);
        }
    }
    // Lists pVisible of curve 0 for each record, in chain order.
    std::vector<int> visibleFlags() const
    {
        std::vector<int> flags;
        for (const CRecord* p : testsupport::chainRecords(doc.pFirstRecord))
            flags.push_back(p->pVisible[0]);
        return flags;
    }
    // Returns the ordinate at the first point of record nRecord, which for a level spectrum is its
    // level.
    float firstOrdinate(int nRecord) const
    {
        return testsupport::chainRecords(doc.pFirstRecord)[static_cast<std::size_t>(nRecord)]->ppY[0][0];
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedDialogs dialogs{doc};
};

TEST_F(SpectrumStatisticsCommandsTest, EnvelopeRepeatedThreeTimesWalksTheShownWindowDown)
{
    addLevelSpectra(5, 3);
    dialogs.nUserCount = 3;

    // Run 1 takes records 1 to 3 and makes level 3. The shown window then moves down one record,
    // so run 2 takes 2 to 4 (level 4) and run 3 takes 3 to 5 (level 5).
    ASSERT_TRUE(frame.run(cmd::kEnvelope));

    // Windows 1-3, 2-4 and 3-5: the envelopes of constant levels are their highest levels.
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 8);
    EXPECT_EQ(firstOrdinate(5), 3.0f);
    EXPECT_EQ(firstOrdinate(6), 4.0f);
    EXPECT_EQ(firstOrdinate(7), 5.0f);
    // The three made records stay hidden, and the window ends on the last three source records.
    EXPECT_EQ(visibleFlags(), (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(dialogs.nRuns, 3);
    // The repeated command refreshes once, in mode 1, after repainting at once after each of its
    // three runs.
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    EXPECT_EQ(frame.nImmediateRepaints, 3);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SpectrumStatisticsCommandsTest, OneRunHidesItsRecordAndRefreshesInMode0)
{
    addLevelSpectra(3, 3);

    ASSERT_TRUE(frame.run(cmd::kEnvelope));

    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
    // A single run hides only the record it made, leaves the source curves shown and refreshes in
    // mode 0.
    EXPECT_EQ(visibleFlags(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{0});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SpectrumStatisticsCommandsTest, RunsThatAddNothingChangeNothing)
{
    struct Case {
        const char* name;
        int nShown;
        bool bCancel;
    };
    const Case cases[] = {
        {"cancelled at once", 3, true},
        {"OK after Invalid parameters: one shown curve", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTremorDoc own;
        commandtest::FakeFrame ownFrame;
        ScriptedDialogs ownDialogs(own);
        ownDialogs.bCancel = c.bCancel;
        registerSpectrumStatisticsCommands(ownFrame, own, ownDialogs);
        for (int k = 1; k <= 3; ++k) {
            CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {1.0f, 1.0f}}});
            // The shown curves last, where a run that made nothing would hide one of them.
            pRecord->pVisible[0] = k > 3 - c.nShown ? 1 : 0;
            testsupport::appendRecord(own, pRecord);
        }

        ASSERT_TRUE(ownFrame.run(cmd::kAverage));

        EXPECT_EQ(testsupport::recordCount(own.pFirstRecord), 3);
        // The last record stays shown, which proves nothing was hidden.
        EXPECT_EQ(testsupport::lastRecord(own.pFirstRecord)->pVisible[0], 1);
        EXPECT_FALSE(own.IsModified());
        EXPECT_EQ(ownFrame.nImmediateRepaints, 0);
        // Even with nothing added, the command still refreshes once in mode 1, without any
        // immediate repaint.
        EXPECT_EQ(ownFrame.vecRefreshModes, std::vector<unsigned>{1});
    }
}

// The user enters a count of 3; the first run then adds nothing: Cancel, even from a dialog
// that keeps the count, or an OK after a refusal ("Invalid parameters." of one shown curve). No
// run follows, so nothing is made on curves the user never saw and no refusal comes again.
TEST_F(SpectrumStatisticsCommandsTest, ARunThatAddsNothingEndsTheRepeatedCommand)
{
    struct EndedRepeatCase {
        const char* szName;
        unsigned nId;
        int nShown;
        bool bCancel;
    };
    const EndedRepeatCase cases[] = {
        {"envelope cancelled", cmd::kEnvelope, 3, true},
        {"envelope refused", cmd::kEnvelope, 1, false},
        {"average cancelled", cmd::kAverage, 3, true},
        {"average refused", cmd::kAverage, 1, false},
        {"median+sigma cancelled", cmd::kMedianPlusSigma, 3, true},
        {"median+sigma refused", cmd::kMedianPlusSigma, 1, false},
        {"median cancelled", cmd::kMedian, 3, true},
        {"median refused", cmd::kMedian, 1, false},
        {"median+N*sigma cancelled", cmd::kMedianNSigma, 3, true},
        {"median+N*sigma refused", cmd::kMedianNSigma, 1, false},
    };
    for (const EndedRepeatCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc own;
        commandtest::FakeFrame ownFrame;
        ScriptedDialogs ownDialogs(own);
        ownDialogs.nUserCount = 3;
        ownDialogs.bCancel = c.bCancel;
        ownDialogs.bCancelKeepsCount = true;
        registerSpectrumStatisticsCommands(ownFrame, own, ownDialogs);
        for (int k = 1; k <= 3; ++k) {
            CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {1.0f, 1.0f}}});
            // Here the shown curves come first. With nShown 1 only record 1 is shown, and the
            // statistics command refuses a single curve.
            pRecord->pVisible[0] = k <= c.nShown ? 1 : 0;
            testsupport::appendRecord(own, pRecord);
        }

        ASSERT_TRUE(ownFrame.run(c.nId));

        // Only one dialog run happens although the count is 3, because the command stops after the
        // first run adds nothing.
        EXPECT_EQ(ownDialogs.nRuns, 1);
        EXPECT_EQ(testsupport::recordCount(own.pFirstRecord), 3);
        EXPECT_FALSE(own.IsModified());
        EXPECT_EQ(ownFrame.nImmediateRepaints, 0);
        EXPECT_EQ(ownFrame.vecRefreshModes, std::vector<unsigned>{1});
    }
}

TEST_F(SpectrumStatisticsCommandsTest, CommonFrequencySetRunsOnceWhateverTheCount)
{
    addLevelSpectra(3, 3);
    dialogs.nUserCount = 3;

    // A count of 3 is entered, yet the common frequency set opens the Resample mode and runs only
    // once.
    ASSERT_TRUE(frame.run(cmd::kCommonFrequencySet));

    EXPECT_EQ(dialogs.vecModes, std::vector<CommonSetMode>{CommonSetMode::Resample});
    EXPECT_EQ(dialogs.nRuns, 1);
    // One hidden record per shown curve.
    EXPECT_EQ(visibleFlags(), (std::vector<int>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SpectrumStatisticsCommandsTest, StatisticsCommandsOpenTheirModes)
{
    struct Case {
        unsigned nId;
        CommonSetMode mode;
        const char* expectedName;
    };
    const Case cases[] = {
        {cmd::kAverage, CommonSetMode::Average, "Averaging"},
        {cmd::kMedianPlusSigma, CommonSetMode::MedianPlusSigma, "Median+Sigma"},
        {cmd::kMedian, CommonSetMode::Median, "Median"},
        {cmd::kMedianNSigma, CommonSetMode::MedianPlusNSigma, "Median(1)"},
    };
    // All cases share one document, so each command adds to what the earlier ones made. The
    // expected name "Median(1)" follows the Median case run just before it.
    addLevelSpectra(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedName);
        dialogs.vecModes.clear();

        ASSERT_TRUE(frame.run(c.nId));

        EXPECT_EQ(dialogs.vecModes, std::vector<CommonSetMode>{c.mode});
        const CRecord* pMade = testsupport::lastRecord(doc.pFirstRecord);
        EXPECT_EQ(pMade->curveName(0), QString::fromLatin1(c.expectedName));
        // Each record a statistics command makes is left hidden.
        EXPECT_EQ(pMade->pVisible[0], 0);
    }
}

TEST_F(SpectrumStatisticsCommandsTest, ChangeFrequencySetRefreshesInMode0AfterOkOnly)
{
    addLevelSpectra(1, 1);
    dialogs.bCancel = true;
    // After a Cancel the document is not marked modified and no refresh is asked for.
    ASSERT_TRUE(frame.run(cmd::kChangeFrequencySet));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(frame.vecRefreshModes.empty());

    dialogs.bCancel = false;
    ASSERT_TRUE(frame.run(cmd::kChangeFrequencySet));
    // The scripted dialog adds nothing, so the modified flag and the mode 0 refresh come from the
    // command's own handling of OK.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{0});
}

TEST_F(SpectrumStatisticsCommandsTest, CommandsNeedPlottedSpectra)
{
    struct Case {
        const char* name;
        bool bRecord;
        int nDisplayMode;
        bool bEnabled;
    };
    const Case cases[] = {
        {"empty page", false, CTremorDoc::kDisplaySpectra, false},
        {"spectra plotted", true, CTremorDoc::kDisplaySpectra, true},
        {"time series plotted", true, CTremorDoc::kDisplayTimeSeries, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record is added only once; it stays for the later cases, so the time-series case
        // differs from the enabled one only in display mode.
        if (c.bRecord && doc.pFirstRecord == nullptr)
            addLevelSpectra(1, 1);
        doc.setDisplayMode(c.nDisplayMode);
        for (unsigned nId : {cmd::kCommonFrequencySet, cmd::kChangeFrequencySet, cmd::kEnvelope, cmd::kAverage,
                             cmd::kMedianPlusSigma, cmd::kMedian, cmd::kMedianNSigma}) {
            SCOPED_TRACE(nId);
            // All seven commands are enabled only when a record is present and spectra are
            // plotted.
            EXPECT_EQ(frame.state(nId).bEnabled, c.bEnabled);
        }
    }
}

TEST_F(SpectrumStatisticsCommandsTest, ChoicesAreRememberedOnceTheOptionsChecksPass)
{
    using Option = FrequencySetOption;
    struct Case {
        const char* name;
        Option option;
        float fStep;
        int nPrototype;
        bool bSource;
        bool bRemembered;
        int nAdded;
    };
    const Case cases[] = {
        {"linear range made", Option::LinearRange, 1.0f, -1, true, true, 1},
        {"step past the range", Option::LinearRange, 20.0f, -1, true, false, 0},
        {"linear range without source: checked first", Option::LinearRange, 1.0f, -1, false, true, 0},
        {"table without source", Option::SnipTable, 0.0f, -1, false, false, 0},
        {"prototype not chosen", Option::Prototype, 0.0f, -1, true, false, 0},
        {"prototype without source", Option::Prototype, 0.0f, 0, false, true, 0},
    };
    addLevelSpectra(1, 1);
    const CurveRef source{doc.pFirstRecord->nId, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are reset for each case, so a value seen afterwards was written by this
        // call.
        doc.freqSetSettings = CFrequencySetSettings{};
        ChangeFrequencySetParams params;
        params.option = c.option;
        params.fLower = 1.0f;
        params.fUpper = 10.0f;
        params.fStep = c.fStep;
        params.nPrototype = c.nPrototype;
        // A logarithmic Y axis is requested, so a stored bLinearY of 0 shows the choices were
        // kept. The reset default of 1 shows they were not.
        params.axes.bLinearY = false;

        // An empty CurveRef stands for a missing source curve.
        const FrequencySetOutcome outcome = addFrequencySetSpectrum(doc, c.bSource ? source : CurveRef{}, params);

        EXPECT_EQ(outcome.nAdded, c.nAdded);
        // A call counts as refused exactly when it adds no record.
        EXPECT_EQ(outcome.bRefused, c.nAdded == 0);
        // When kept, nFirstListChoice holds the option's integer value. The "checked first" cases
        // show that, for linear range and prototype, the choices are kept before the missing
        // source leads to the refusal.
        EXPECT_EQ(doc.freqSetSettings.nFirstListChoice, c.bRemembered ? static_cast<int>(c.option) : 0);
        EXPECT_EQ(doc.freqSetSettings.bLinearY, c.bRemembered ? 0 : 1);
        if (c.bRemembered) {
            EXPECT_EQ(doc.freqSetSettings.fValue, c.fStep);
            EXPECT_EQ(doc.freqSetSettings.nSecondListChoice, c.nPrototype);
        }
    }
}

} // namespace
