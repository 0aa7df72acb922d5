#include "app/plot_commands_host.h"

#include "../commands/plot_test_support.h"

#include "app/main_frame.h"
#include "app/plot_view_install.h"
#include "core/console_output.h"
#include "core/nice_range.h"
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

using plottest::spectrumRecord;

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
    CPlotCommandsHost* pCommands = nullptr;
};

TEST_F(PlotCommandsTest, QuantityCommandsSwitchTheViewAndCheckTheirButton)
{
    doc.pFirstRecord = spectrumRecord({2.0f});
    pFrame->runCommand(CPlotCommands::kCmdVelocity);
    EXPECT_EQ(pView->nQuantity, 1);
    EXPECT_EQ(pFrame->nQuantity, 1);
    EXPECT_TRUE(pFrame->action(CPlotCommands::kCmdVelocity)->isChecked());
    EXPECT_FALSE(pFrame->action(CPlotCommands::kCmdAcceleration)->isChecked());
    // No velocity curve: the automatic fit leaves the ordinate without data.
    EXPECT_EQ(doc.fAxisAMaximum, CTremorDoc::kUnsetMaximum);

    pFrame->runCommand(CPlotCommands::kCmdAcceleration);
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

    pFrame->runCommand(CPlotCommands::kCmdAxisParameters);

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
    pFrame->runCommand(CPlotCommands::kCmdAxisParameters);
    EXPECT_FALSE(doc.IsModified());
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
    QAction* pDelete = pFrame->action(CPlotCommands::kCmdDeleteTemplates);
    ASSERT_TRUE(pTemplates->actions().contains(pDelete));
    ASSERT_TRUE(pDelete->isEnabled());
    pDelete->trigger();

    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(CPlotTemplateList::instance().count(), 1);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
