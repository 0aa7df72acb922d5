/*
 * Tests the plot commands installed on the main window: how the plot state is exchanged, Rollback
 * over the zoom history, the legend toggle, switching quantity, the axis dialog, deleting
 * templates and the page property item of the context menu. Each test gets a fixture that builds a
 * frame over a fresh profile, gives it the document, installs the plot view and then the commands.
 * Tests run commands through the frame's router and then check the document's ranges and the flags
 * on the frame, the view and the actions. Dialogs never run modally: a runner lambda acts on the
 * dialog and returns whether it was accepted.
 */
#include "app/plot_commands_host.h"

#include "../commands/plot_test_support.h"

#include "app/main_frame.h"
#include "app/plot_view_install.h"
#include "commands/command_ids.h"
#include "core/console_output.h"
#include "core/nice_range.h"
#include "core/plot_state_text.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "dialogs/axis_settings_dialog.h"
#include "dialogs/plot_template_remove_form.h"
#include "plot/plot_view.h"
#include "ui/float_edit.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using plottest::spectrumRecord;

// The main window with its plot view and the plot commands, over a profile of its own.
class PlotCommandsTest : public ::testing::Test {
protected:
    // The profile goes to a file in a fresh temporary directory, and the settings, language,
    // template list and nice-range cache are reset, so no test sees what an earlier one left. The
    // view is installed before the commands because installPlotCommands is given the view pointer.
    void SetUp() override
    {
        // Without a valid directory the profile path would point nowhere, so the test stops here.
        ASSERT_TRUE(tempDir.isValid());
        CProfileStore::setApplication(
            std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        CPlotTemplateList::instance().clear();
        CNiceRange::clearCache();
        pFrame = std::make_unique<CMainFrame>();
        // The frame must exist as a window before it is given the document or any installed parts.
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&doc);
        // What the frame does when it is first shown: the document sends it its commands.
        doc.pMainFrame = pFrame.get();
        pView = installPlotView(*pFrame, doc);
        pCommands = installPlotCommands(*pFrame, doc, pView);
    }

    void TearDown() override
    {
        // The frame is destroyed first, then the document's pointers are nulled, so the document
        // keeps no pointer to the destroyed frame.
        pFrame.reset();
        doc.pPlotState = nullptr;
        doc.pMainFrame = nullptr;
        CPlotTemplateList::instance().clear();
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    // The handler is looked up and dereferenced without a check, so nId must be a command the
    // router knows.
    CommandState stateOf(unsigned nId) { return pFrame->router().handlerOf(nId)->stateOf(nId); }

    QTemporaryDir tempDir;
    CTremorDoc doc;
    std::unique_ptr<CMainFrame> pFrame;
    CPlotView* pView = nullptr;
    CPlotCommandsHost* pCommands = nullptr;
};

TEST_F(PlotCommandsTest, PlotStateIsAnsweredAndTakenWithoutTheMessageText)
{
    pFrame->bAutoScale = true;
    pFrame->bAutoFitX = false;
    pFrame->bAutoFitY = true;
    pView->bLogXSpectra = 1;
    pView->bLogYAccel = 1;

    // The field order, as this test sets it, is auto scale, fit X, fit Y, log X and log Y of
    // spectra, then log X and log Y of accelerograms: 1,0,1 then 1,0 then 0,1.
    EXPECT_EQ(pCommands->commands().plotStateValues(), (PlotStateValues{1, 0, 1, 1, 0, 0, 1}));

    // What the view sends after a zoom: every automatic fit off, through the frame.
    pFrame->takePlotState(PlotStateValues{0, 0, 0, 0, 1, 1, 0});
    // The state goes straight to the frame and view, so the document's message text stays empty.
    EXPECT_TRUE(doc.strMessage.isEmpty());
    EXPECT_FALSE(pFrame->bAutoScale || pFrame->bAutoFitX || pFrame->bAutoFitY);
    EXPECT_EQ(pView->bLogXSpectra, 0);
    EXPECT_EQ(pView->bLogYSpectra, 1);
    EXPECT_EQ(pView->bLogXAccel, 1);
    EXPECT_EQ(pView->bLogYAccel, 0);
    // The log-scale checks follow the spectra pair here: log Y spectra is 1 and log X spectra is
    // 0.
    EXPECT_TRUE(pFrame->action(cmd::kLogScaleY)->isChecked());
    EXPECT_FALSE(pFrame->action(cmd::kLogScaleX)->isChecked());

    // A short text keeps the fields it does not reach.
    PlotStateValues values = pCommands->commands().plotStateValues();
    // The return value is the count of fields read. Here that is 2: auto scale and fit X become 1,
    // while fit Y (0) and log Y spectra (1) keep their values.
    EXPECT_EQ(readPlotStateText(u"1 1", values), 2);
    pCommands->commands().applyPlotState(values);
    EXPECT_TRUE(pFrame->bAutoScale && pFrame->bAutoFitX);
    EXPECT_FALSE(pFrame->bAutoFitY);
    EXPECT_EQ(pView->bLogYSpectra, 1);
}

TEST_F(PlotCommandsTest, RollbackStepsBackAndGraysWhenNothingOlderIsLeft)
{
    // With an empty history, Rollback does nothing and its command stays disabled.
    pFrame->runCommand(cmd::kRollback);
    EXPECT_FALSE(pFrame->isRollbackAvailable());
    EXPECT_FALSE(stateOf(cmd::kRollback).bEnabled);

    // Two pushes store the ranges starting at 1 and at 5, and 9..12 is the view on show. Each
    // Rollback restores the newest stored entry: first 5, then 1, after which nothing is left.
    doc.setAxisRanges(1, 2, 3, 4);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(5, 6, 7, 8);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(9, 10, 11, 12);
    EXPECT_TRUE(stateOf(cmd::kRollback).bEnabled);

    pFrame->runCommand(cmd::kRollback);
    EXPECT_EQ(doc.fAxisFMinimum, 5.0f);
    EXPECT_TRUE(pFrame->isRollbackAvailable());
    pFrame->runCommand(cmd::kRollback);
    EXPECT_EQ(doc.fAxisFMinimum, 1.0f);
    EXPECT_FALSE(pFrame->isRollbackAvailable());
}

TEST_F(PlotCommandsTest, ShowHideLegendIsCheckedWhileTheLegendIsShown)
{
    QAction* pAction = pFrame->action(cmd::kShowLegend);
    ASSERT_NE(pAction, nullptr);
    EXPECT_TRUE(pAction->isCheckable());
    pFrame->updateCommandStates();
    EXPECT_TRUE(pAction->isChecked());

    pFrame->runCommand(cmd::kShowLegend);
    pFrame->updateCommandStates();
    EXPECT_FALSE(pView->legendState()[0]);
    EXPECT_FALSE(pAction->isChecked());
    EXPECT_TRUE(pAction->isEnabled());

    // Triggering the QAction takes the same path as runCommand.
    pAction->trigger();
    pFrame->updateCommandStates();
    EXPECT_TRUE(pView->legendState()[0]);
    EXPECT_TRUE(pAction->isChecked());
}

TEST_F(PlotCommandsTest, QuantityCommandsSwitchTheViewAndCheckTheirButton)
{
    // The record holds only an acceleration curve, so velocity has nothing to fit.
    doc.pFirstRecord = spectrumRecord({2.0f});
    pFrame->runCommand(cmd::kPlotVelocity);
    // On this page quantity 1 is velocity and 0 is acceleration, and the frame mirrors the view's
    // value.
    EXPECT_EQ(pView->nQuantity, 1);
    EXPECT_EQ(pFrame->nQuantity, 1);
    EXPECT_TRUE(pFrame->action(cmd::kPlotVelocity)->isChecked());
    EXPECT_FALSE(pFrame->action(cmd::kPlotAcceleration)->isChecked());
    // No velocity curve: the automatic fit leaves the ordinate without data.
    EXPECT_EQ(doc.fAxisAMaximum, CTremorDoc::kUnsetMaximum);

    pFrame->runCommand(cmd::kPlotAcceleration);
    EXPECT_EQ(pView->nQuantity, 0);
    // The fit may round the maximum up, so only a lower limit on it is checked.
    EXPECT_GE(doc.fAxisAMaximum, 2.0f);
}

TEST_F(PlotCommandsTest, AxisParametersApplyTheFitOfEachAxis)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    bool bShown = false;
    // The runner fixes both ends of the ordinate at 1 and 7 and accepts. The frame then turns auto
    // scale and the ordinate fit off, while the abscissa fit stays on.
    pCommands->setAxisDialogRunner([&bShown](CAxisSettingsDialog& dialog) {
        bShown = true;
        dialog.axisList()->setCurrentRow(CAxisDialogModel::kOrdinate);
        dialog.fixedButton(CAxisDialogModel::kMaximum)->click();
        dialog.valueField(CAxisDialogModel::kMaximum)->setText(QStringLiteral("7"));
        dialog.fixedButton(CAxisDialogModel::kMinimum)->click();
        dialog.valueField(CAxisDialogModel::kMinimum)->setText(QStringLiteral("1"));
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });

    pFrame->runCommand(cmd::kAxisParameters);

    ASSERT_TRUE(bShown);
    EXPECT_FALSE(pFrame->bAutoScale);
    EXPECT_FALSE(pFrame->bAutoFitY) << "a fixed ordinate is no longer fitted";
    EXPECT_TRUE(pFrame->bAutoFitX);
    EXPECT_EQ(doc.fAxisAMaximum, 7.0f);
    EXPECT_EQ(doc.fAxisAMinimum, 1.0f);
    EXPECT_EQ(doc.fAxisFMaximum, 30.0f) << "the automatic abscissa is fitted without the final rounding";
    EXPECT_TRUE(doc.IsModified());

    // A refused dialog changes nothing.
    doc.SetModifiedFlag(false);
    pCommands->setAxisDialogRunner([](CAxisSettingsDialog&) { return false; });
    pFrame->runCommand(cmd::kAxisParameters);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PlotCommandsTest, AxisParametersFromTheSettingsApplyTheAxisStateEvenOnCancel)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    doc.SetModifiedFlag(false);
    pFrame->bAutoScale = true;
    int nShown = 0;
    pCommands->setAxisDialogRunner([&nShown](CAxisSettingsDialog& dialog) {
        ++nShown;
        dialog.reject();
        return false;
    });

    // The settings path marks the document modified and turns auto scale off even though the
    // runner cancels.
    pCommands->commands().editAxisParametersFromSettings();

    EXPECT_EQ(nShown, 1);
    EXPECT_TRUE(doc.IsModified()) << "the settings dialog's axis buttons mark the project whatever the answer";
    EXPECT_FALSE(pFrame->bAutoScale);
}

// A spectrum shown with a logarithmic abscissa, the axis dialog opened on the ordinate (a
// double-click on the left margin) or from the settings, then Rollback: the view before the
// dialog comes back. OK used to write the automatic fields' zeros into the limits and the fit
// after it pushed them, so that Rollback showed an empty plot of 0.01 to 0.1 by 0 to 0 (and a
// save wrote limits of 0); a second Rollback brought the view back. A dialog that leaves the view
// as it was offers no Rollback (one used to be offered, and it changed nothing).
TEST_F(PlotCommandsTest, RollbackAfterTheAxisDialogReturnsToTheViewBeforeIt)
{
    // bViewStays says whether the ranges on show after the dialog must equal those before it. When
    // they do, Rollback must stay disabled.
    struct AxisDialogRollbackCase {
        const char* szName;
        bool bFromSettings;
        bool bFixOrdinate;
        bool bAccept;
        bool bViewStays;
    };
    const AxisDialogRollbackCase cases[] = {
        {"from the plot, OK, both axes automatic", false, false, true, true},
        {"from the plot, OK, the ordinate fixed at 1 to 7", false, true, true, false},
        {"from the settings, OK, both axes automatic", true, false, true, true},
        {"from the settings, OK, the ordinate fixed at 1 to 7", true, true, true, false},
        {"from the settings, Cancel", true, false, false, true},
    };
    doc.pFirstRecord = spectrumRecord({2.0f, 3.456f});
    for (const AxisDialogRollbackCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Every case starts from the same state: automatic axis settings, all three fits on, a
        // logarithmic spectra abscissa, an empty zoom history and an Auto Zoom view.
        CAxisSettings automatic;
        doc.setAxisSettings(automatic);
        pFrame->bAutoScale = true;
        pFrame->bAutoFitX = true;
        pFrame->bAutoFitY = true;
        pView->bLogXSpectra = 1;
        doc.zoomHistory(CTremorDoc::kZoomReset);
        pFrame->runCommand(cmd::kAutoZoom);
        const std::vector<float> before = doc.axisRanges();
        ASSERT_LT(before[0], before[1]);
        ASSERT_LT(before[2], before[3]);

        // Opens the dialog on the ordinate, as a double-click on the left margin does.
        nAxisDialogAxis = CAxisDialogModel::kOrdinate;
        pCommands->setAxisDialogRunner([&c](CAxisSettingsDialog& dialog) {
            if (c.bFixOrdinate) {
                dialog.fixedButton(CAxisDialogModel::kMaximum)->click();
                dialog.valueField(CAxisDialogModel::kMaximum)->setText(QStringLiteral("7"));
                dialog.fixedButton(CAxisDialogModel::kMinimum)->click();
                dialog.valueField(CAxisDialogModel::kMinimum)->setText(QStringLiteral("1"));
            }
            if (c.bAccept)
                dialog.accept();
            else
                dialog.reject();
            return dialog.result() == QDialog::Accepted;
        });
        if (c.bFromSettings)
            pCommands->commands().editAxisParametersFromSettings();
        else
            pFrame->runCommand(cmd::kAxisParameters);

        const std::vector<float> after = doc.axisRanges();
        // The ends of both axes must differ after the dialog, whichever path and answer are taken.
        EXPECT_LT(after[0], after[1]) << "the limits on show, as a save writes them, keep a width";
        EXPECT_LT(after[2], after[3]);
        if (c.bFixOrdinate) {
            EXPECT_EQ(after[2], 1.0f);
            EXPECT_EQ(after[3], 7.0f);
        }
        EXPECT_EQ(after == before, c.bViewStays);
        // Rollback is offered exactly when the dialog changed the view.
        EXPECT_EQ(stateOf(cmd::kRollback).bEnabled, !c.bViewStays);
        if (c.bViewStays)
            continue;

        pFrame->runCommand(cmd::kRollback);

        // A single Rollback must return the full range vector to its value before the dialog.
        EXPECT_EQ(doc.axisRanges(), before) << "one Rollback: the view before the dialog";
        EXPECT_FALSE(stateOf(cmd::kRollback).bEnabled);
    }
    pView->bLogXSpectra = 0;
}

TEST_F(PlotCommandsTest, DeleteFromTheContextMenuMarksTheProjectModifiedEvenOnCancel)
{
    // One template is enough to enable Delete. The state update runs before the menu is built so
    // the menu sees the action enabled.
    CPlotTemplateList::instance().append(std::make_shared<CPlotTemplate>());
    pFrame->updateCommandStates();
    int nShown = 0;
    // The form is rejected, so no template goes away, yet the document is still marked modified.
    pCommands->setRemoveFormRunner([&nShown](CPlotTemplateRemoveForm& form) {
        ++nShown;
        form.reject();
    });

    // The caller owns the built menu, so the unique_ptr deletes it.
    std::unique_ptr<QMenu> pMenu(pView->buildContextMenu());
    // The templates submenu is found by its object name.
    auto* pTemplates = pMenu->findChild<QMenu*>(QStringLiteral("PlotTemplateMenu"));
    ASSERT_NE(pTemplates, nullptr);
    QAction* pDelete = pFrame->action(cmd::kDeleteTemplates);
    // The menu shares the frame's own action, not a copy of it.
    ASSERT_TRUE(pTemplates->actions().contains(pDelete));
    ASSERT_TRUE(pDelete->isEnabled());
    pDelete->trigger();

    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(CPlotTemplateList::instance().count(), 1);
    EXPECT_TRUE(doc.IsModified());
}

// The plot's context menu names the page property command in its own words ("Page property...",
// where the page tab menu says "Property..."), in the interface language, and runs the frame's
// command.
TEST_F(PlotCommandsTest, ContextMenuPagePropertyItemHasItsOwnTextAndRunsTheFrameCommand)
{
    QAction* pCommand = pFrame->action(cmd::kPageProperty);
    ASSERT_NE(pCommand, nullptr);
    // The menu is rebuilt for each language so that the item's text is loaded again.
    for (const int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        SCOPED_TRACE(nLanguage);
        setInterfaceLanguage(nLanguage);
        std::unique_ptr<QMenu> pMenu(pView->buildContextMenu());
        const QList<QAction*> items = pMenu->actions();
        ASSERT_GT(items.size(), 6);
        // Position 5 holds the page property item, which a separator at 6 must follow.
        QAction* pItem = items.at(5);
        EXPECT_EQ(pItem->text(), loadString(61342));
        EXPECT_TRUE(items.at(6)->isSeparator());
        EXPECT_EQ(pItem->isEnabled(), pCommand->isEnabled()) << "the frame's state of the command";
        // This frame has no page commands, which leaves the command disabled: enabled here, the
        // item reaches it.
        pCommand->setEnabled(true);
        pItem->setEnabled(true);
        QSignalSpy commandRuns(pCommand, &QAction::triggered);
        pItem->trigger();
        EXPECT_EQ(commandRuns.count(), 1);
    }
    // English is restored for the fixture's later steps.
    setInterfaceLanguage(kLanguageEnglish);
}

} // namespace
