#include "app/plot_commands.h"

#include "app/main_frame.h"
#include "app/plot_view_install.h"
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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A spectrum record of one curve per maximum: acceleration curves with ordinate maxima as
// given, ranges set as the document's record ranges would be.
CRecord* spectrumRecord(std::initializer_list<float> ordinateMaxima)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    const int nCurves = static_cast<int>(ordinateMaxima.size());
    pRecord->allocate(2, nCurves + 1); // column 0 is the shared abscissa
    int c = 0;
    for (float fMaximum : ordinateMaxima) {
        const auto i = static_cast<std::size_t>(c++);
        pRecord->ppX[i][0] = 1.0f;
        pRecord->ppX[i][1] = 30.0f;
        pRecord->ppY[i][0] = 0.5f;
        pRecord->ppY[i][1] = fMaximum;
        pRecord->pNumPoints[i] = 2;
        pRecord->pVisible[i] = 1;
        pRecord->pActive[i] = 1;
        pRecord->pQuantity[i] = 0;
        pRecord->pFreqMinimum[i] = 1.0f;
        pRecord->pFreqMaximum[i] = 30.0f;
        pRecord->pAccelMinimum[i] = 0.5f;
        pRecord->pAccelMaximum[i] = fMaximum;
    }
    return pRecord;
}

// The main window with its plot view and the plot commands, over a profile of its own.
class PlotCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        CProfileStore::setApplication(
            std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        CPlotTemplateList::instance().clear();
        CNiceRange::clearCache();
        pFrame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&doc);
        // What the frame does when it is first shown: the document sends it its commands.
        doc.pMainFrame = pFrame.get();
        pView = installPlotView(*pFrame, doc);
        pCommands = installPlotCommands(*pFrame, doc, pView);
    }

    void TearDown() override
    {
        pFrame.reset();
        doc.pPlotState = nullptr;
        doc.pMainFrame = nullptr;
        CPlotTemplateList::instance().clear();
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    CommandState stateOf(unsigned nId) { return pFrame->router().handlerOf(nId)->stateOf(nId); }

    QTemporaryDir tempDir;
    CTremorDoc doc;
    std::unique_ptr<CMainFrame> pFrame;
    CPlotView* pView = nullptr;
    CPlotCommands* pCommands = nullptr;
};

TEST_F(PlotCommandsTest, PlotStateIsAnsweredAndTakenWithoutTheMessageText)
{
    pFrame->bAutoScale = true;
    pFrame->bAutoFitX = false;
    pFrame->bAutoFitY = true;
    pView->bLogXSpectra = 1;
    pView->bLogYAccel = 1;

    EXPECT_EQ(pCommands->plotStateValues(), (PlotStateValues{1, 0, 1, 1, 0, 0, 1}));

    // What the view sends after a zoom: every automatic fit off, through the frame.
    pFrame->takePlotState(PlotStateValues{0, 0, 0, 0, 1, 1, 0});
    EXPECT_TRUE(doc.strMessage.isEmpty());
    EXPECT_FALSE(pFrame->bAutoScale || pFrame->bAutoFitX || pFrame->bAutoFitY);
    EXPECT_EQ(pView->bLogXSpectra, 0);
    EXPECT_EQ(pView->bLogYSpectra, 1);
    EXPECT_EQ(pView->bLogXAccel, 1);
    EXPECT_EQ(pView->bLogYAccel, 0);
    EXPECT_TRUE(pFrame->action(cmd::kLogScaleY)->isChecked());
    EXPECT_FALSE(pFrame->action(cmd::kLogScaleX)->isChecked());

    // A short text keeps the fields it does not reach.
    PlotStateValues values = pCommands->plotStateValues();
    EXPECT_EQ(readPlotStateText(u"1 1", values), 2);
    pCommands->applyPlotState(values);
    EXPECT_TRUE(pFrame->bAutoScale && pFrame->bAutoFitX);
    EXPECT_FALSE(pFrame->bAutoFitY);
    EXPECT_EQ(pView->bLogYSpectra, 1);
}

TEST_F(PlotCommandsTest, AutoZoomFitsBothAxesOnceAndLeavesTheSwitches)
{
    doc.pFirstRecord = spectrumRecord({3.456f, 2.1f});
    pFrame->bAutoFitX = false;
    pFrame->bAutoFitY = false;
    doc.setAxisRanges(5, 6, 7, 8);

    pFrame->runCommand(cmd::kAutoZoom);

    float fLow = 0.0f, fHigh = 4.0f; // maxima 3.456 and 2.1 give [0, 4] before the nice rounding
    CNiceRange::roundRange(fLow, fHigh, 1.05);
    EXPECT_EQ(doc.fAxisAMinimum, fLow);
    EXPECT_EQ(doc.fAxisAMaximum, fHigh);
    EXPECT_EQ(doc.fAxisFMinimum, 0.0f);
    EXPECT_FALSE(pFrame->bAutoFitX || pFrame->bAutoFitY);
    EXPECT_FALSE(pFrame->action(cmd::kAutoZoom)->isChecked());
}

TEST_F(PlotCommandsTest, LogScaleSwitchesActOnSpectrumPagesOnly)
{
    pFrame->runCommand(cmd::kLogScaleX);
    EXPECT_EQ(pView->bLogXSpectra, 1);
    EXPECT_TRUE(stateOf(cmd::kLogScaleX).bChecked);
    pFrame->runCommand(cmd::kLogScaleY);
    pFrame->runCommand(cmd::kLogScaleY);
    EXPECT_EQ(pView->bLogYSpectra, 0);

    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    const CommandState state = stateOf(cmd::kLogScaleX);
    EXPECT_FALSE(state.bEnabled);
    EXPECT_FALSE(state.bChecked);
}

TEST_F(PlotCommandsTest, RollbackStepsBackAndGraysWhenNothingOlderIsLeft)
{
    pFrame->runCommand(cmd::kRollback);
    EXPECT_FALSE(pFrame->isRollbackAvailable());
    EXPECT_FALSE(stateOf(cmd::kRollback).bEnabled);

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

TEST_F(PlotCommandsTest, QuantityCommandsSwitchTheViewAndCheckTheirButton)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    pFrame->runCommand(cmd::kPlotVelocity);
    EXPECT_EQ(pView->nQuantity, 1);
    EXPECT_EQ(pFrame->nQuantity, 1);
    EXPECT_TRUE(pFrame->action(cmd::kPlotVelocity)->isChecked());
    EXPECT_FALSE(pFrame->action(cmd::kPlotAcceleration)->isChecked());
    // No velocity curve: the automatic fit leaves the ordinate without data.
    EXPECT_EQ(doc.fAxisAMaximum, CTremorDoc::kUnsetMaximum);

    pFrame->runCommand(cmd::kPlotAcceleration);
    EXPECT_EQ(pView->nQuantity, 0);
    EXPECT_GE(doc.fAxisAMaximum, 2.0f);
}

TEST_F(PlotCommandsTest, AxisParametersApplyTheFitOfEachAxis)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    bool bShown = false;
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

TEST_F(PlotCommandsTest, TemplateCommandsAreAvailableWhenThereIsSomethingToWorkOn)
{
    EXPECT_FALSE(stateOf(cmd::kCreateTemplate).bEnabled) << "empty project";
    EXPECT_FALSE(stateOf(cmd::kDeleteTemplates).bEnabled);
    EXPECT_FALSE(stateOf(cmd::kExportTemplates).bEnabled);
    EXPECT_TRUE(stateOf(cmd::kImportTemplates).bEnabled);
    EXPECT_FALSE(stateOf(cmd::kToggleTemplate).bEnabled);
    // The report command belongs to the report window.
    EXPECT_EQ(pFrame->router().handlerOf(cmd::kCreateReport), nullptr);

    CPlotTemplateList::instance().append(std::make_shared<CPlotTemplate>());
    EXPECT_TRUE(stateOf(cmd::kDeleteTemplates).bEnabled);
    EXPECT_TRUE(stateOf(cmd::kExportTemplates).bEnabled);
}

TEST_F(PlotCommandsTest, DeleteFromTheContextMenuMarksTheProjectModifiedEvenOnCancel)
{
    CPlotTemplateList::instance().append(std::make_shared<CPlotTemplate>());
    pFrame->updateCommandStates();
    int nShown = 0;
    pCommands->setRemoveFormRunner([&nShown](CPlotTemplateRemoveForm& form) {
        ++nShown;
        form.reject();
    });

    std::unique_ptr<QMenu> pMenu(pView->buildContextMenu());
    auto* pTemplates = pMenu->findChild<QMenu*>(QStringLiteral("PlotTemplateMenu"));
    ASSERT_NE(pTemplates, nullptr);
    QAction* pDelete = pFrame->action(cmd::kDeleteTemplates);
    ASSERT_TRUE(pTemplates->actions().contains(pDelete));
    ASSERT_TRUE(pDelete->isEnabled());
    pDelete->trigger();

    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(CPlotTemplateList::instance().count(), 1);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
