/*
 * Tests the two spectrum-thinning commands, zero-value correction and point reduction, through a
 * fake frame. The scripted dialogs stand in for the user. When bAccept is set they run the same
 * operation a real OK would and report acceptance. Otherwise they only count the call.
 * WatchedFrame calls a hook at each refresh, so a test can record the document's modified flag or
 * the console text at that moment and check the order of steps. A cancelled run must leave the
 * document, the frame and the console as they were.
 */
#include "commands/spectrum_thinning_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/zero_value_correction.h"

#include "support/console_capture.h"
#include "support/test_records.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Both dialogs answer as the user would: OK runs what the dialog's own button runs.
class ScriptedThinningDialogs : public SpectrumThinningDialogs {
public:
    explicit ScriptedThinningDialogs(CTremorDoc& document) : doc(document) {}

    // False makes either dialog act as cancelled; a test sets it to true to accept.
    bool bAccept = false;
    // Counts the calls of both dialogs, whether or not they were accepted.
    int nShown = 0;
    CZeroCorrectionParams zeroParams;
    CSpectrumDecimationParams decimationParams;

    bool zeroValueCorrection() override
    {
        ++nShown;
        if (bAccept)
            applyZeroValueCorrection(doc, zeroParams);
        return bAccept;
    }
    bool spectrumDecimation(std::vector<CDecimationCount>& vecCounts) override
    {
        ++nShown;
        // The counts returned here are what the command writes to the console, one line per curve,
        // as DecimationReportsEachCurveBeforeTheRefresh checks.
        if (bAccept)
            vecCounts = addDecimatedSpectra(doc, decimationCurves(doc.pFirstRecord), decimationParams);
        return bAccept;
    }

private:
    // Bound by reference to the fixture's document, which is declared before the dialogs and so is
    // constructed first.
    CTremorDoc& doc;
};

// Notes what had happened when the frame was asked to refresh.
class WatchedFrame : public commandtest::FakeFrame {
public:
    bool allUpdate(unsigned nMode) override
    {
        // The hook runs before the base refresh, so it sees the document and console exactly as
        // they stood when the refresh was requested.
        if (fnOnRefresh)
            fnOnRefresh();
        return FakeFrame::allUpdate(nMode);
    }
    std::function<void()> fnOnRefresh;
};

class SpectrumThinningCommandsTest : public ::testing::Test {
protected:
    // Registration binds the commands to this fixture's frame, document and dialogs, which are all
    // constructed by the time SetUp runs.
    void SetUp() override { registerSpectrumThinningCommands(frame, doc, dialogs); }
    void TearDown() override { doc.SetModifiedFlag(false); }

    CTremorDoc doc;
    WatchedFrame frame;
    ScriptedThinningDialogs dialogs{doc};
    // Collects what the commands write to the console, which console.text() returns.
    testsupport::ConsoleCapture console;
};

// Zero correction: some curve of either kind has a zero, whatever is plotted. Decimation:
// spectra are plotted and the page holds a record.
TEST_F(SpectrumThinningCommandsTest, EachCommandFollowsItsEnablingRule)
{
    struct Case {
        const char* szName;
        bool bRecord;
        int nKind;
        float fFirstX;
        float fFirstY;
        int nDisplayMode;
        bool bZeroCorrection;
        bool bDecimation;
    };
    // For example, "zero ordinate while time series are plotted" enables correction even though
    // spectra are not plotted, but not reduction. "just above epsilon" shows that a first
    // frequency of 1.2e-7 does not count as zero.
    const Case cases[] = {
        {"empty page", false, CRecord::kSpectra, 1.0f, 1.0f, CTremorDoc::kDisplaySpectra, false, false},
        {"no zero", true, CRecord::kSpectra, 1.0f, 1.0f, CTremorDoc::kDisplaySpectra, false, true},
        {"zero frequency", true, CRecord::kSpectra, 0.0f, 1.0f, CTremorDoc::kDisplaySpectra, true, true},
        {"zero ordinate while time series are plotted", true, CRecord::kSpectra, 1.0f, 0.0f,
         CTremorDoc::kDisplayTimeSeries, true, false},
        {"accelerogram from time 0 while spectra are plotted", true, CRecord::kAccelerograms, 0.0f, 1.0f,
         CTremorDoc::kDisplaySpectra, true, true},
        {"just above epsilon", true, CRecord::kSpectra, 1.2e-7f, 1.0f, CTremorDoc::kDisplaySpectra, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The pointer is reset by hand so that the "empty page" case really has no record.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        if (c.bRecord) {
            // A hidden curve counts as much as a shown one.
            doc.pFirstRecord = testsupport::makeRecord(c.nKind, {{{c.fFirstX, 2.0f}, {c.fFirstY, 2.0f}}});
            // Hides the record's only curve.
            doc.pFirstRecord->pVisible[0] = 0;
        }
        doc.setDisplayMode(c.nDisplayMode);
        EXPECT_EQ(frame.state(cmd::kCorrectZeroSpectra).bEnabled, c.bZeroCorrection);
        EXPECT_EQ(frame.state(cmd::kReduceSpectrumPoints).bEnabled, c.bDecimation);
    }
}

TEST_F(SpectrumThinningCommandsTest, ZeroCorrectionRefreshesFirstAndMarksTheDocumentAfter)
{
    // One curve with ordinates 4, 0, 8. In average mode the zero at x=2 is expected to become 6,
    // the mean of 4 and 8.
    doc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3}, {4, 0, 8}}});
    dialogs.zeroParams.nMode = CZeroCorrectionParams::kAverage;
    std::vector<bool> vecModifiedAtRefresh;
    frame.fnOnRefresh = [this, &vecModifiedAtRefresh] { vecModifiedAtRefresh.push_back(doc.IsModified()); };

    // The first run is cancelled: the dialog is shown, but there is no change and no refresh.
    frame.run(cmd::kCorrectZeroSpectra);
    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);

    dialogs.bAccept = true;
    frame.run(cmd::kCorrectZeroSpectra);
    EXPECT_EQ(testsupport::curvePoints(*doc.pFirstRecord, 0),
              (std::vector<std::pair<float, float>>{{1, 4}, {2, 6}, {3, 8}}));
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    // False here means the frame was refreshed before the document was marked modified.
    EXPECT_EQ(vecModifiedAtRefresh, std::vector<bool>{false});
    EXPECT_TRUE(doc.IsModified());
    // Once the correction is done no zero is left, so the command turns itself off.
    EXPECT_FALSE(frame.state(cmd::kCorrectZeroSpectra).bEnabled);
}

TEST_F(SpectrumThinningCommandsTest, DecimationReportsEachCurveBeforeTheRefresh)
{
    // 120 points with a flat run of 22 equal ordinates: the 20 inside it go.
    std::vector<float> x;
    std::vector<float> y;
    for (int i = 0; i < 120; ++i) {
        x.push_back(static_cast<float>(i + 1));
        // Outside indices 50..71 the ordinates alternate 1, 2, 1, ..., so no two neighbours are
        // equal anywhere else and only the interior of the run is removed.
        y.push_back(i >= 50 && i < 72 ? 3.0f : static_cast<float>(i % 2 + 1));
    }
    doc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{x, y}});
    doc.pFirstRecord->curveNames[0] = QStringLiteral("S1");
    std::string strShownAtRefresh;
    // Taking the console text at refresh time shows that the report was written before the
    // refresh.
    frame.fnOnRefresh = [this, &strShownAtRefresh] { strShownAtRefresh = console.text(); };

    dialogs.bAccept = true;
    frame.run(cmd::kReduceSpectrumPoints);
    EXPECT_EQ(strShownAtRefresh, "S1\u203AThe reducing: original - 120, deleted - 20, remaining - 100 points\r\n");
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    EXPECT_TRUE(doc.IsModified());
    // The reduced curve goes into a new record after the original. That record is named "Cleaning
    // " plus the curve name and holds 100 of the 120 points.
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveNames[0], QStringLiteral("Cleaning S1"));
    EXPECT_EQ(doc.pFirstRecord->pNext->pNumPoints[0], 100);
}

TEST_F(SpectrumThinningCommandsTest, CancelledDecimationChangesNothing)
{
    // All ordinates are equal, but bAccept stays false, so the dialog is cancelled.
    doc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3}, {1, 1, 1}}});
    frame.run(cmd::kReduceSpectrumPoints);
    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_EQ(console.text(), "");
}

} // namespace
