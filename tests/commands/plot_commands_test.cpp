/*
 * Checks the plot commands: exchanging plot-state values with the view, Auto Zoom, the log scale
 * switches, zoom rollback, changing the plotted quantity, and the states of the template commands.
 * FakePlot keeps the plot state and the three fit switches in memory. It sends every fit to the
 * document's autoScale, so the results show up in the document's axis ranges and zoom history.
 * NoPlotDialogs answers every dialog with a cancel or an empty value. The template list and the
 * nice-range cache are shared by the whole process, so SetUp clears them before each test.
 */
#include "commands/plot_commands.h"

#include "commands/command_ids.h"
#include "core/nice_range.h"
#include "core/plot_state_holder.h"
#include "core/plot_state_text.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "io/export_questions.h"
#include "plot_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using commandtest::FakeFrame;
using plottest::spectrumRecord;

inline namespace plot_commands_test {

// The plot view and the frame's fitting as the commands see them: a plot state in memory and
// a fit that is the document's, as the frame's is.
class FakePlot : public PlotHost {
public:
    explicit FakePlot(CTremorDoc& document) : doc(document) {}

    // The holder is mutable because this const method hands out a pointer that the commands write
    // through.
    PlotStateProvider* plotStateProvider() const override { return &holder; }
    int quantity() const override { return nQuantity; }
    void setQuantity(int nNewQuantity) override { nQuantity = nNewQuantity; }
    // No scale is ever remembered for a quantity, so a quantity change with Auto Zoom off falls
    // back to a single fit.
    bool restoreQuantityScale() override { return false; }
    int shownCurveCount() const override { return nShownCurves; }
    void updateView() override { ++nViewUpdates; }
    std::array<bool, 3> fitSwitches() const override { return switches; }
    void setFitSwitches(const std::array<bool, 3>& newSwitches) override { switches = newSwitches; }
    void fitAxes(bool bKeepRanges, bool bPushHistory) override
    {
        // The first switch is Auto Zoom itself; the other two say which axes a fit covers.
        doc.autoScale(nQuantity, switches[1], switches[2], bKeepRanges, bPushHistory);
    }
    // Fits both axes without keeping the current ranges, whatever the switches say.
    void fitBothAxes(bool bPushHistory) override { doc.autoScale(nQuantity, true, true, false, bPushHistory); }
    bool isRollbackAvailable() const override { return bRollback; }
    void setRollbackAvailable(bool bAvailable) override { bRollback = bAvailable; }

    CTremorDoc& doc;
    mutable CPlotStateHolder holder;
    int nQuantity = 0;
    int nShownCurves = 0;
    int nViewUpdates = 0;
    std::array<bool, 3> switches{true, true, true};
    bool bRollback = false;
};

class NoPlotDialogs : public PlotQuestions, public ExportQuestions {
public:
    bool editAxisParameters(PlotStateProvider*, int, bool, bool) override { return false; }
    void removePlotTemplates() override {}
    std::optional<QString> askSaveFileName(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString chooseExportFolder(int, const QString&, const QStringList&) override { return {}; }
    void showMessage(const QString&, const QString&, UserQuestions::Icon) override {}
};

class PlotCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPlotTemplateList::instance().clear();
        CNiceRange::clearCache();
    }
    // Cleared again so a template appended here does not reach another test.
    void TearDown() override { CPlotTemplateList::instance().clear(); }

    bool run(unsigned nId) { return frame.run(nId); }
    CommandState stateOf(unsigned nId) { return frame.state(nId); }
    PlotState& plotState() { return plot.holder.state; }

    CTremorDoc doc;
    FakeFrame frame;
    FakePlot plot{doc};
    NoPlotDialogs dialogs;
    // The one dialogs object serves as both the plot questions and the export questions.
    CPlotCommands commands{frame, doc, plot, dialogs, dialogs};
};

} // namespace

TEST_F(PlotCommandsTest, PlotStateIsAnsweredAndTakenAsValues)
{
    plot.switches = {true, false, true};
    plotState().nLogXSpectra = 1;
    plotState().nLogYAccel = 1;

    // The values are the three switches, then the spectrum log flags for X and Y, then the
    // acceleration flags: switches 1,0,1 and log X spectra and log Y acceleration on give
    // {1,0,1,1,0,0,1}.
    EXPECT_EQ(commands.plotStateValues(), (PlotStateValues{1, 0, 1, 1, 0, 0, 1}));

    // What the view sends after a zoom: every automatic fit off.
    commands.applyPlotState(PlotStateValues{0, 0, 0, 0, 1, 1, 0});
    // The values are accepted without a message; they set the switches, the four log flags and the
    // plot state's own Auto Zoom flag. The log menu items follow the spectrum flags.
    EXPECT_TRUE(doc.strMessage.isEmpty());
    EXPECT_EQ(plot.switches, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(plotState().nLogXSpectra, 0);
    EXPECT_EQ(plotState().nLogYSpectra, 1);
    EXPECT_EQ(plotState().nLogXAccel, 1);
    EXPECT_EQ(plotState().nLogYAccel, 0);
    EXPECT_FALSE(plotState().bAutoZoom) << "the view keeps the frame's switches as well";
    EXPECT_TRUE(stateOf(cmd::kLogScaleY).bChecked);
    EXPECT_FALSE(stateOf(cmd::kLogScaleX).bChecked);

    // A short text keeps the fields it does not reach.
    PlotStateValues values = commands.plotStateValues();
    // "1 1" fills only the first two fields, so the third switch stays off and every log flag
    // keeps its value.
    EXPECT_EQ(readPlotStateText(u"1 1", values), 2);
    commands.applyPlotState(values);
    EXPECT_EQ(plot.switches, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(plotState().nLogYSpectra, 1);
}

TEST_F(PlotCommandsTest, AutoZoomFitsBothAxesOnceAndLeavesTheSwitches)
{
    doc.pFirstRecord = spectrumRecord({3.456f, 2.1f});
    plot.switches = {true, false, false};
    // Ranges are set first so that a fit that does nothing would be seen.
    doc.setAxisRanges(5, 6, 7, 8);

    // Fits both axes even though only the Auto Zoom switch is on, and leaves the switches as they
    // were.
    run(cmd::kAutoZoom);

    float fLow = 0.0f, fHigh = 4.0f; // maxima 3.456 and 2.1 give [0, 4] before the nice rounding
    CNiceRange::roundRange(fLow, fHigh, 1.05);
    EXPECT_EQ(doc.fAxisAMinimum, fLow);
    EXPECT_EQ(doc.fAxisAMaximum, fHigh);
    EXPECT_EQ(doc.fAxisFMinimum, 0.0f);
    EXPECT_EQ(plot.switches, (std::array<bool, 3>{true, false, false}));
    EXPECT_FALSE(stateOf(cmd::kAutoZoom).bChecked);
    EXPECT_GT(frame.nRepaints, 0);
}

TEST_F(PlotCommandsTest, LogScaleSwitchesActOnSpectrumPagesOnly)
{
    // Each run toggles the flag for spectra, so two runs on Y leave it off; in time-series display
    // both items are disabled and unchecked.
    run(cmd::kLogScaleX);
    EXPECT_EQ(plotState().nLogXSpectra, 1);
    EXPECT_TRUE(stateOf(cmd::kLogScaleX).bChecked);
    run(cmd::kLogScaleY);
    run(cmd::kLogScaleY);
    EXPECT_EQ(plotState().nLogYSpectra, 0);

    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    const CommandState state = stateOf(cmd::kLogScaleX);
    EXPECT_FALSE(state.bEnabled);
    EXPECT_FALSE(state.bChecked);
}

TEST_F(PlotCommandsTest, RollbackStepsBackAndGraysWhenNothingOlderIsLeft)
{
    // With no history the rollback does nothing and stays unavailable.
    run(cmd::kRollback);
    EXPECT_FALSE(plot.bRollback);
    EXPECT_FALSE(stateOf(cmd::kRollback).bEnabled);

    doc.setAxisRanges(1, 2, 3, 4);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(5, 6, 7, 8);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(9, 10, 11, 12);
    plot.bRollback = true;
    EXPECT_TRUE(stateOf(cmd::kRollback).bEnabled);

    // Two pushes put the ranges starting at 1 and 5 on the history: the first rollback restores 5,
    // and the second restores 1 and empties the history.
    run(cmd::kRollback);
    EXPECT_EQ(doc.fAxisFMinimum, 5.0f);
    EXPECT_TRUE(plot.bRollback);
    run(cmd::kRollback);
    EXPECT_EQ(doc.fAxisFMinimum, 1.0f);
    EXPECT_FALSE(plot.bRollback);
}

TEST_F(PlotCommandsTest, QuantityWithAutoZoomFitsTheNewQuantityAndChecksItsButton)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    // Velocity is quantity 1; all switches start on, so it is fitted, but the record holds only
    // acceleration, which leaves the ordinate maximum unset.
    run(cmd::kPlotVelocity);
    EXPECT_EQ(plot.nQuantity, 1);
    EXPECT_TRUE(stateOf(cmd::kPlotVelocity).bChecked);
    EXPECT_FALSE(stateOf(cmd::kPlotAcceleration).bChecked);
    // No velocity curve: the automatic fit leaves the ordinate without data.
    EXPECT_EQ(doc.fAxisAMaximum, CTremorDoc::kUnsetMaximum);

    plot.switches[0] = false;
    // Auto Zoom off and no remembered scale: acceleration is still fitted once, taking in the
    // maximum of 2.
    run(cmd::kPlotAcceleration);
    EXPECT_EQ(plot.nQuantity, 0);
    EXPECT_GE(doc.fAxisAMaximum, 2.0f) << "no scale kept for the quantity: a one-shot fit";
}

// The quantity on show asked for again (its button, a curve of it shown from the tree): the
// ranges in force stay, with Auto Zoom on or off, and nothing goes onto the zoom history. It
// used to fit them anew, or put back the scale remembered at the last switch away from it.
TEST_F(PlotCommandsTest, TheQuantityOnShowAskedForAgainKeepsTheRangesInForce)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    // The plot starts on acceleration (quantity 0), so this asks again for the quantity already
    // shown.
    for (const bool bAutoScale : {true, false}) {
        SCOPED_TRACE(bAutoScale ? "Auto Zoom on" : "Auto Zoom off");
        plot.switches = {bAutoScale, false, false};
        doc.setAxisRanges(0.0f, 18.0f, 1.2f, 3.0f);
        const int nDepth = doc.zoomDepth();

        run(cmd::kPlotAcceleration);

        EXPECT_EQ(doc.axisRanges(), (std::vector<float>{0.0f, 18.0f, 1.2f, 3.0f}));
        EXPECT_EQ(doc.zoomDepth(), nDepth);
        EXPECT_EQ(plot.nQuantity, 0);
        EXPECT_TRUE(stateOf(cmd::kPlotAcceleration).bChecked);
    }
}

// The first curve shown in a new project, or on a plot kind not shown before, is shown fitted:
// there are no ranges in force to keep.
TEST_F(PlotCommandsTest, TheQuantityOnShowWithoutRangesYetIsFitted)
{
    doc.pFirstRecord = spectrumRecord({3.456f, 2.1f});
    plot.switches = {false, false, false};
    ASSERT_FALSE(doc.axisRangesSet());

    // There are no ranges to keep yet, so even with every switch off the ranges are fitted,
    // starting at frequency 0 and covering the largest ordinate; the switches stay off.
    run(cmd::kPlotAcceleration);

    EXPECT_TRUE(doc.axisRangesSet());
    EXPECT_EQ(doc.fAxisFMinimum, 0.0f);
    EXPECT_GE(doc.fAxisAMaximum, 3.456f);
    EXPECT_EQ(plot.switches, (std::array<bool, 3>{false, false, false}));
}

TEST_F(PlotCommandsTest, TemplateCommandsAreAvailableWhenThereIsSomethingToWorkOn)
{
    // An empty project has nothing to template or export, while Import always stays available.
    EXPECT_FALSE(stateOf(cmd::kCreateTemplate).bEnabled) << "empty project";
    EXPECT_FALSE(stateOf(cmd::kDeleteTemplates).bEnabled);
    EXPECT_FALSE(stateOf(cmd::kExportTemplates).bEnabled);
    EXPECT_TRUE(stateOf(cmd::kImportTemplates).bEnabled);
    EXPECT_FALSE(stateOf(cmd::kToggleTemplate).bEnabled);
    // The report command belongs to the report window.
    EXPECT_FALSE(frame.owner.handles(cmd::kCreateReport));

    doc.pFirstRecord = spectrumRecord({2.0f});
    // A record alone is not enough to create a template; at least one curve must be drawn.
    EXPECT_FALSE(stateOf(cmd::kCreateTemplate).bEnabled) << "no curve drawn";
    plot.nShownCurves = 1;
    EXPECT_TRUE(stateOf(cmd::kCreateTemplate).bEnabled);

    // A single template in the shared list is enough to enable Delete and Export.
    CPlotTemplateList::instance().append(std::make_shared<CPlotTemplate>());
    EXPECT_TRUE(stateOf(cmd::kDeleteTemplates).bEnabled);
    EXPECT_TRUE(stateOf(cmd::kExportTemplates).bEnabled);
}
