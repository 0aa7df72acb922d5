#include "commands/application_commands.h"
#include "app/main_frame.h"
#include "core/console_output.h"
#include "core/plot_state_text.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "ui/capt_bar.h"
#include "ui/caption_button.h"
#include "ui/custom_draw_toolbar.h"
#include "ui/console_edit.h"

#include "support/console_capture.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Every test runs with a profile of its own in a temporary folder and the default settings;
// the console's pending list starts empty.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        testsupport::discardPendingConsoleMessages();
    }

    void TearDown() override
    {
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    std::unique_ptr<CMainFrame> makeFrame()
    {
        auto pFrame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(pFrame->create());
        return pFrame;
    }

    static QStringList menuTexts(const QMenu* pMenu)
    {
        QStringList texts;
        for (const QAction* pAction : pMenu->actions())
            texts.append(pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
        return texts;
    }

    QTemporaryDir tempDir;
};

TEST_F(MainFrameTest, MenuBarFollowsTheInterfaceLanguageAndTheRussianOnlyItem)
{
    auto pFrame = makeFrame();
    const QList<QAction*> english = pFrame->menuBar()->actions();
    ASSERT_EQ(english.size(), 8);
    EXPECT_EQ(english[0]->text(), QStringLiteral("&File"));
    const QString strRg161 = commandMenuText(cmd::kSpectrumFromAccelerogramRg161, kLanguageRussian);
    EXPECT_FALSE(menuTexts(pFrame->submenu(2)).contains(strRg161));

    setInterfaceLanguage(kLanguageRussian);
    pFrame->UpdateGUI();
    const QList<QAction*> russian = pFrame->menuBar()->actions();
    ASSERT_EQ(russian.size(), 8);
    EXPECT_EQ(russian[0]->text(), QStringLiteral("&Файл"));
    const QStringList spectrum = menuTexts(pFrame->submenu(2));
    // Right after "Generate Spectrum from Accelerogram".
    const int nAt = static_cast<int>(spectrum.indexOf(strRg161));
    ASSERT_GT(nAt, 0);
    EXPECT_EQ(spectrum[nAt - 1], commandMenuText(cmd::kSpectrumFromAccelerogram, kLanguageRussian));
    EXPECT_EQ(pFrame->messagesBar()->title(), QStringLiteral("Сообщения"));
    EXPECT_EQ(pFrame->projectTreeBar()->title(), QStringLiteral("Дерево проекта"));
    EXPECT_EQ(pFrame->action(cmd::kNew)->text(), QStringLiteral("&Новый\tCtrl+N"));
}

TEST_F(MainFrameTest, PlotToolsHoldsTheAxisLabelLanguageAtPositionFifteen)
{
    auto pFrame = makeFrame();
    const QList<QAction*> items = pFrame->submenu(submenu::kPlotTools)->actions();
    ASSERT_GT(items.size(), 15);
    EXPECT_EQ(items[15]->menu(), pFrame->submenu(submenu::kAxisLabelLanguage));
    // The scaling command reads "Scale..." in the Accelerogram menu and runs the same id.
    const QStringList accelerogram = menuTexts(pFrame->submenu(3));
    EXPECT_TRUE(accelerogram.contains(QStringLiteral("Scale...")));
}

TEST_F(MainFrameTest, ActionsCarryTheAcceleratorTable)
{
    auto pFrame = makeFrame();
    for (const Accelerator& accelerator : acceleratorTable()) {
        SCOPED_TRACE(accelerator.nCommandId);
        QAction* pAction = pFrame->action(accelerator.nCommandId);
        ASSERT_NE(pAction, nullptr);
        EXPECT_TRUE(pAction->shortcuts().contains(accelerator.keys));
        EXPECT_EQ(pAction->shortcutContext(), Qt::WindowShortcut);
    }
}

TEST_F(MainFrameTest, CommandsWithoutAHandlerAreDisabledAndTheFramesOwnAreEnabled)
{
    auto pFrame = makeFrame();
    struct Case {
        unsigned nId;
        bool bEnabled;
    };
    const Case cases[] = {
        {cmd::kEnvelope, false}, // its handler comes later
        {cmd::kRollback, false}, // the plot commands are not installed here
        {cmd::kViewMessages, true},
        {cmd::kViewProjectTree, true},
        {cmd::kShowZpaInLegend, true},
        {cmd::kPenWidthMinimum, true},
        {cmd::kExit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(pFrame->action(c.nId)->isEnabled(), c.bEnabled);
    }
}

TEST_F(MainFrameTest, ADocumentOwnerComesBeforeTheFrameAndTheApplication)
{
    auto pFrame = makeFrame();
    CommandOwner documentOwner;
    int nDocumentRuns = 0;
    documentOwner.registerHandler(cmd::kViewMessages, [&nDocumentRuns](unsigned) { ++nDocumentRuns; });
    pFrame->router().attach(CommandLevel::Document, &documentOwner);
    const bool bShownBefore = !pFrame->messagesBar()->isHidden();

    pFrame->action(cmd::kViewMessages)->trigger();

    EXPECT_EQ(nDocumentRuns, 1);
    EXPECT_EQ(!pFrame->messagesBar()->isHidden(), bShownBefore);
    pFrame->router().attach(CommandLevel::Document, nullptr);
}

TEST_F(MainFrameTest, RefreshRebuildsTheTreeByModeOnlyForAnIdleActiveDocument)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    std::vector<bool> rebuilds;
    pFrame->setTreeRebuilder([&rebuilds](bool bFull) { rebuilds.push_back(bFull); });

    struct Case {
        const char* szName;
        bool bDocument;
        bool bBusy;
        unsigned nMode;
        bool bRefreshed;
        bool bFull;
    };
    const Case cases[] = {
        {"mode 0", true, false, 0, true, false},
        {"mode 1", true, false, 1, true, true},
        {"mode 10 is full", true, false, 10, true, true},
        {"above 10 counts as 0", true, false, 11, true, false},
        {"the command id itself is mode 0", true, false, cmd::kAllUpdate, true, false},
        {"busy", true, true, 1, false, false},
        {"no document", false, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        pFrame->setDocument(c.bDocument ? &document : nullptr);
        pFrame->setBusy(c.bBusy);
        rebuilds.clear();
        EXPECT_EQ(pFrame->OnAllUpdate(c.nMode), c.bRefreshed);
        EXPECT_EQ(rebuilds, c.bRefreshed ? std::vector<bool>{c.bFull} : std::vector<bool>{});
    }
    pFrame->setBusy(false);
}

TEST_F(MainFrameTest, TheDocumentsRefreshIsFullOrPlainAndReachesOnlyItsShownFrame)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    std::vector<bool> rebuilds;
    pFrame->setTreeRebuilder([&rebuilds](bool bFull) { rebuilds.push_back(bFull); });
    pFrame->setDocument(&document);

    pFrame->show();
    EXPECT_EQ(document.pMainFrame, pFrame.get());
    EXPECT_EQ(document.pPageList, &pFrame->pageList());
    document.allUpdate(true);
    document.allUpdate(false);
    EXPECT_EQ(rebuilds, (std::vector<bool>{true, false}));

    pFrame->setDocument(nullptr);
    EXPECT_FALSE(pFrame->OnAllUpdate(1));
    EXPECT_EQ(document.pMainFrame, nullptr);
    EXPECT_EQ(document.pPageList, nullptr);
}

TEST_F(MainFrameTest, TheDocumentsMessagesReachTheConsoleAndNewDocumentClearsIt)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    pFrame->setDocument(&document);
    document.pMainFrame = pFrame.get();

    document.flushMessage(QStringLiteral("WARNING: first\r\n"));
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("WARNING: first\n"));
    EXPECT_TRUE(document.strMessage.isEmpty());

    pFrame->newDocument();
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());
    EXPECT_TRUE(document.strMessage.isEmpty());
}

TEST_F(MainFrameTest, WithoutAnActiveDocumentMessagesWaitInTheDocumentAndNothingIsCleared)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    pFrame->writeToConsole(QStringLiteral("kept"));
    // The document still knows the frame, which no longer shows it.
    document.pMainFrame = pFrame.get();

    document.flushMessage(QStringLiteral("waiting\r\n"));
    pFrame->newDocument();
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("kept\n"));

    pFrame->setDocument(&document);
    document.pMainFrame = pFrame.get();
    document.flushMessage(QStringLiteral("shown\r\n"));
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("kept\nwaiting\nshown\n"));
}

TEST_F(MainFrameTest, LinesWrittenBeforeTheWindowWaitForTheFirstRefreshInOrder)
{
    consoleWrite(QStringLiteral("early"));
    CTremorDoc document;
    auto pFrame = makeFrame();
    pFrame->setDocument(&document);
    consoleWrite(QStringLiteral("later"));
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());

    EXPECT_TRUE(pFrame->OnAllUpdate(0));
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("early\nlater\n"));
    // Once the queue is empty a line goes straight in.
    consoleWrite(QStringLiteral("now"));
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("early\nlater\nnow\n"));
}

TEST_F(MainFrameTest, AWorkerThreadsLineReachesThePaneOnTheUserInterfaceThread)
{
    auto pFrame = makeFrame();
    std::thread worker([] { consoleWrite(QStringLiteral("from the worker")); });
    worker.join();
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("from the worker\n"));
}

TEST_F(MainFrameTest, ReloadingTheInterfaceClearsTheConsole)
{
    auto pFrame = makeFrame();
    pFrame->writeToConsole(QStringLiteral("a line"));
    pFrame->UpdateGUI();
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());
}

TEST_F(MainFrameTest, PaneTogglesFlipVisibilityAndCheckMarks)
{
    auto pFrame = makeFrame();
    struct Case {
        unsigned nId;
        CCaptBar* pBar;
    };
    const Case cases[] = {{cmd::kViewMessages, pFrame->messagesBar()},
                          {cmd::kViewProjectTree, pFrame->projectTreeBar()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_FALSE(c.pBar->isHidden());
        EXPECT_TRUE(pFrame->action(c.nId)->isChecked());
        pFrame->runCommand(c.nId);
        EXPECT_TRUE(c.pBar->isHidden());
        EXPECT_FALSE(pFrame->action(c.nId)->isChecked());
        pFrame->runCommand(c.nId);
        EXPECT_FALSE(c.pBar->isHidden());
        EXPECT_TRUE(pFrame->action(c.nId)->isChecked());
    }
}

TEST_F(MainFrameTest, AHiddenMessagesPaneStaysHiddenInTheNextRun)
{
    {
        auto pFrame = makeFrame();
        pFrame->runCommand(cmd::kViewMessages);
        EXPECT_TRUE(pFrame->close());
    }
    EXPECT_FALSE(CSettings::instance().showListBar());
    EXPECT_TRUE(CSettings::instance().showTreeBar());
    ASSERT_TRUE(CSettings::instance().save());
    CSettings::instance() = CSettings();
    ASSERT_TRUE(CSettings::instance().load());

    auto pFrame = makeFrame();
    EXPECT_TRUE(pFrame->messagesBar()->isHidden());
    EXPECT_FALSE(pFrame->action(cmd::kViewMessages)->isChecked());
    EXPECT_FALSE(pFrame->projectTreeBar()->isHidden());
}

TEST_F(MainFrameTest, StoredPaneSizesApplyFromTwentyPixels)
{
    struct Case {
        int nStored;
        bool bApplied;
    };
    for (const Case c : {Case{19, false}, Case{20, true}, Case{240, true}}) {
        SCOPED_TRACE(c.nStored);
        CSettings::instance().setTreeBarSize(c.nStored);
        CSettings::instance().setListBarSize(c.nStored);
        auto pFrame = makeFrame();
        EXPECT_EQ(pFrame->projectTreeBar()->dockedWidth() == c.nStored, c.bApplied);
        EXPECT_EQ(pFrame->messagesBar()->dockedHeight() == c.nStored, c.bApplied);
    }
}

TEST_F(MainFrameTest, ARefusedCloseKeepsTheWindowAndSendsNoClosing)
{
    auto pFrame = makeFrame();
    bool bAllowed = false;
    int nClosing = 0;
    pFrame->setCloseGuard([&bAllowed] { return bAllowed; });
    QObject::connect(pFrame.get(), &CMainFrame::closing, [&nClosing] { ++nClosing; });
    pFrame->show();

    EXPECT_FALSE(pFrame->close());
    EXPECT_EQ(nClosing, 0);
    EXPECT_TRUE(pFrame->isVisible());
    bAllowed = true;
    EXPECT_TRUE(pFrame->close());
    EXPECT_EQ(nClosing, 1);
}

TEST_F(MainFrameTest, RollbackButtonShowsOnlyWhileAnOlderViewExistsAndMovesNoOtherButton)
{
    auto pFrame = makeFrame();
    pFrame->resize(1600, 900);
    pFrame->show();
    QCoreApplication::processEvents();
    const std::vector<CCustomDrawToolBar*>& bars = pFrame->toolBars();
    QWidget* pAutoZoom = bars[2]->widgetForAction(pFrame->action(cmd::kAutoZoom));
    ASSERT_NE(pAutoZoom, nullptr);
    const auto positions = [&] {
        return std::vector<int>{pAutoZoom->mapTo(pFrame.get(), QPoint(0, 0)).x(), bars[3]->x(), bars[4]->x()};
    };
    const std::vector<int> hidden = positions();
    EXPECT_FALSE(pFrame->isRollbackAvailable());
    EXPECT_FALSE(pFrame->rollbackTool()->isVisible());

    pFrame->setRollbackAvailable(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pFrame->isRollbackAvailable());
    EXPECT_TRUE(pFrame->rollbackTool()->isVisible());
    EXPECT_EQ(positions(), hidden) << "Auto zoom and the toolbars after the plot toolbar stay where they were";

    pFrame->setRollbackAvailable(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pFrame->isRollbackAvailable());
    EXPECT_FALSE(pFrame->rollbackTool()->isVisible());
    EXPECT_EQ(positions(), hidden);
}

TEST_F(MainFrameTest, TopToolbarsThatDoNotFitInOneRowWrapAndShowEveryButton)
{
    struct ToolbarWidthCase {
        int nWidth;
        bool bWrapped;
    };
    for (const ToolbarWidthCase c : {ToolbarWidthCase{1120, true}, ToolbarWidthCase{1800, false}}) {
        SCOPED_TRACE(c.nWidth);
        auto pFrame = makeFrame();
        pFrame->resize(c.nWidth, 800);
        pFrame->show();
        QCoreApplication::processEvents();
        const std::vector<CCustomDrawToolBar*>& bars = pFrame->toolBars();
        bool bAnyBreak = false;
        for (CCustomDrawToolBar* pBar : bars) {
            if (pFrame->toolBarArea(pBar) != Qt::TopToolBarArea)
                continue;
            bAnyBreak = bAnyBreak || pFrame->toolBarBreak(pBar);
            SCOPED_TRACE(pBar->objectName().toStdString());
            // Every button lies inside its toolbar: none went behind the overflow arrow.
            for (QAction* pAction : pBar->actions()) {
                if (pAction->isSeparator())
                    continue;
                QWidget* pButton = pBar->widgetForAction(pAction);
                ASSERT_NE(pButton, nullptr);
                EXPECT_TRUE(pBar->rect().contains(pButton->geometry())) << pAction->data().toUInt();
            }
            EXPECT_LE(pBar->mapTo(pFrame.get(), QPoint(pBar->width(), 0)).x(), pFrame->width());
        }
        EXPECT_EQ(bAnyBreak, c.bWrapped);
    }
}

TEST_F(MainFrameTest, WithoutPlotCommandsThePlotStateSetsOnlyTheFitSwitches)
{
    auto pFrame = makeFrame();
    pFrame->takePlotState(PlotStateValues{0, 1, 0, 1, 1, 1, 1});
    EXPECT_FALSE(pFrame->bAutoScale);
    EXPECT_TRUE(pFrame->bAutoFitX);
    EXPECT_FALSE(pFrame->bAutoFitY);
}

TEST_F(MainFrameTest, ShowZpaAndLineWeightAreCheckedFromTheSettings)
{
    auto pFrame = makeFrame();
    const bool bZpaBefore = CSettings::instance().zpaInLegend();
    pFrame->writeToConsole(QStringLiteral("cleared by the reload"));
    pFrame->runCommand(cmd::kShowZpaInLegend);
    EXPECT_EQ(CSettings::instance().zpaInLegend(), !bZpaBefore);
    EXPECT_EQ(pFrame->action(cmd::kShowZpaInLegend)->isChecked(), !bZpaBefore);
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());

    pFrame->runCommand(cmd::kPenWidthThick);
    EXPECT_EQ(CSettings::instance().defaultPenWidth(), 4);
    for (unsigned nId = cmd::kPenWidthMinimum; nId <= cmd::kPenWidthMaximum; ++nId)
        EXPECT_EQ(pFrame->action(nId)->isChecked(), nId == cmd::kPenWidthThick) << nId;
}

TEST_F(MainFrameTest, ToolbarsHoldTheirButtonsInOrderAndRollbackStartsHidden)
{
    auto pFrame = makeFrame();
    const std::vector<CCustomDrawToolBar*>& bars = pFrame->toolBars();
    ASSERT_EQ(bars.size(), toolBarSpecs().size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(toolBarSpecs()[i].szObjectName);
        std::vector<unsigned> ids;
        for (const QAction* pAction : bars[i]->actions())
            ids.push_back(pAction->isSeparator() ? 0u : pAction->data().toUInt());
        EXPECT_EQ(ids, toolBarSpecs()[i].buttons);
    }
    EXPECT_EQ(pFrame->toolBarArea(bars[1]), Qt::LeftToolBarArea);
    EXPECT_EQ(pFrame->toolBarArea(bars[5]), Qt::RightToolBarArea);
    ASSERT_NE(pFrame->rollbackTool(), nullptr);
    EXPECT_TRUE(pFrame->rollbackTool()->isHidden());
    EXPECT_EQ(pFrame->rollbackTool()->defaultAction()->data().toUInt(), cmd::kRollback);
    EXPECT_TRUE(pFrame->tabsBar()->isHidden());
    EXPECT_EQ(pFrame->tabBar()->tabText(0), QStringLiteral("Page 1"));
}

TEST_F(MainFrameTest, TheMaximiseButtonGrowsABottomOrLeftPaneAndASecondPressShrinksIt)
{
    auto pFrame = makeFrame();
    pFrame->resize(1200, 900);
    pFrame->show();
    QCoreApplication::processEvents();
    struct Case {
        CCaptBar* pBar;
        bool bVertical;
    };
    for (const Case c : {Case{pFrame->messagesBar(), true}, Case{pFrame->projectTreeBar(), false}}) {
        SCOPED_TRACE(c.pBar->objectName().toStdString());
        const auto extent = [&c] { return c.bVertical ? c.pBar->height() : c.pBar->width(); };
        const int nBefore = extent();
        c.pBar->toggleMaximized();
        QCoreApplication::processEvents();
        const int nMaximised = extent();
        EXPECT_GT(nMaximised, nBefore);
        EXPECT_TRUE(c.pBar->isMaximized());
        EXPECT_EQ(c.pBar->maximizeButton()->glyph(), QStringLiteral("2"));
        c.pBar->toggleMaximized();
        QCoreApplication::processEvents();
        EXPECT_LT(extent(), nMaximised);
        EXPECT_FALSE(c.pBar->isMaximized());
        EXPECT_EQ(c.pBar->maximizeButton()->glyph(), QStringLiteral("1"));
    }
    // Docked at the right: the button changes nothing.
    pFrame->addDockWidget(Qt::RightDockWidgetArea, pFrame->projectTreeBar());
    QCoreApplication::processEvents();
    const int nWidth = pFrame->projectTreeBar()->width();
    pFrame->projectTreeBar()->toggleMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(pFrame->projectTreeBar()->width(), nWidth);
    EXPECT_FALSE(pFrame->projectTreeBar()->isMaximized());
}

TEST_F(MainFrameTest, TheCloseButtonHidesThePane)
{
    auto pFrame = makeFrame();
    CCaptionButton* pClose = pFrame->messagesBar()->closeButton();
    emit pClose->activated(pClose->id());
    EXPECT_TRUE(pFrame->messagesBar()->isHidden());
    pFrame->updateCommandStates();
    EXPECT_FALSE(pFrame->action(cmd::kViewMessages)->isChecked());
}

TEST_F(MainFrameTest, TheWindowCanBeGrabbed)
{
    auto pFrame = makeFrame();
    pFrame->resize(1200, 800);
    pFrame->show();
    pFrame->writeToConsole(QStringLiteral("Import data from file: a.dat"));
    pFrame->writeToConsole(QStringLiteral("WARNING: Damping is not defined for spectra."));
    pFrame->writeToConsole(QStringLiteral("ERROR: File b.dat load failed."));
    pFrame->writeToConsole(QStringLiteral("NOTE: The specified number of columns in the file is incorrect."));
    QCoreApplication::processEvents();
    const QPixmap picture = pFrame->grab();
    EXPECT_EQ(picture.size(), pFrame->size());
    const QString strPath = qEnvironmentVariable("TREMOR_GRAB_PATH");
    if (!strPath.isEmpty())
        picture.save(strPath);
}

} // namespace

namespace {

TEST_F(MainFrameTest, ToolbarAndStatusBarItemsShowAndHideAllTheirBars)
{
    auto pFrame = makeFrame();
    EXPECT_TRUE(pFrame->action(cmd::kViewToolbar)->isChecked());
    pFrame->runCommand(cmd::kViewToolbar);
    for (const CCustomDrawToolBar* pBar : pFrame->toolBars())
        EXPECT_TRUE(pBar->isHidden());
    EXPECT_FALSE(pFrame->action(cmd::kViewToolbar)->isChecked());

    EXPECT_TRUE(pFrame->action(cmd::kViewStatusBar)->isChecked());
    pFrame->runCommand(cmd::kViewStatusBar);
    EXPECT_TRUE(pFrame->statusBar()->isHidden());
    EXPECT_FALSE(pFrame->action(cmd::kViewStatusBar)->isChecked());
}

TEST_F(MainFrameTest, ContextMenusUseTheirOwnTextsOverTheSameCommands)
{
    auto pFrame = makeFrame();
    std::unique_ptr<QMenu> pMenu(pFrame->createContextMenu(treeAccelerogramMenu(), nullptr));
    const QStringList texts = menuTexts(pMenu.get());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("Show"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Scale...")));
    EXPECT_EQ(pFrame->action(cmd::kShowAccelerograms)->statusTip(),
              QStringLiteral("Show selected accelerogram on the graph"));
}

} // namespace

TEST(CaptBarFloating, AFrameDroppedBelowTheWorkAreaIsMovedBackOntoIt)
{
    const QRect rcWork(0, 0, 1600, 1000);
    struct Case {
        QRect rcDropped;
        QRect rcExpected;
    };
    const Case cases[] = {
        {QRect(100, 200, 300, 150), QRect(100, 200, 300, 150)},
        // Less than the sizing frame above the bottom, or below it: bottom on the work area's bottom.
        {QRect(100, 997, 300, 150), QRect(100, 850, 300, 150)},
        {QRect(100, 1200, 300, 150), QRect(100, 850, 300, 150)},
        {QRect(100, -40, 300, 150), QRect(100, 0, 300, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rcDropped.top());
        EXPECT_EQ(CCaptBar::clampToWorkArea(c.rcDropped, rcWork, 4), c.rcExpected);
    }
}
