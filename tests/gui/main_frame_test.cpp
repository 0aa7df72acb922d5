/*
 * Exercises the main window through its public interface under Google Test: menus and their
 * language, accelerators, command routing and enabling, the document refresh and console message
 * paths, pane toggles, sizes and caption buttons, toolbar layout, and a floating pane's work-area
 * clamp. Each MainFrameTest case builds its own frame through the fixture. The fixture points the
 * profile store at a file in a fresh temporary folder and resets the settings singleton, the
 * interface language and the console's pending queue, so nothing one case stores reaches the next.
 * Layout checks call processEvents after show, resize or a toggle so that geometry has settled
 * before it is read. Mouse input goes through the mouseinput helpers. The last two cases use no
 * fixture: one calls the static clamp directly and the other builds a bare QMainWindow holding one
 * pane.
 */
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
#include "ui/dbl_clk_list_box.h"
#include "ui/page_tab_strip.h"
#include "ui/console_edit.h"

#include "support/console_capture.h"

#include "mouse_input.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <thread>

namespace {

// Every test runs with a profile of its own in a temporary folder and the default settings;
// the console's pending list starts empty.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the case before any profile path inside a folder that could not
        // be made is used.
        ASSERT_TRUE(tempDir.isValid());
        // Settings persistence now writes to this case's own profile file; TearDown sets the store
        // back to null.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        // Assigning a default-constructed object resets the singleton in place, so values stored
        // by an earlier case do not leak in.
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        // Cases that check the order of queued console lines, such as the early/later one, must
        // see only their own lines.
        testsupport::discardPendingConsoleMessages();
    }

    void TearDown() override
    {
        // Resets the console sink to an empty one so no sink set during the case outlives it.
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        // Mirrors SetUp so later fixture-less cases also start from default settings and English.
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
    }

    // A failing create() is recorded as a non-fatal failure and the frame is still returned, so
    // the case carries on and reports further failures.
    std::unique_ptr<CMainFrame> makeFrame()
    {
        auto pFrame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(pFrame->create());
        return pFrame;
    }

    // A frame shown at a size where every pane has room, its layout settled.
    std::unique_ptr<CMainFrame> makeShownFrame()
    {
        auto pFrame = makeFrame();
        // At 1200 by 900 every pane has room; processEvents then runs the pending resize and
        // layout events so pane sizes read afterwards are final.
        pFrame->resize(1200, 900);
        pFrame->show();
        QCoreApplication::processEvents();
        return pFrame;
    }

    // Flattens a menu into its entry texts, separators as "-", so cases can search for an entry
    // and index its neighbours.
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
    // Eight top-level menus exist in both languages; the size is asserted before entries are
    // indexed.
    ASSERT_EQ(english.size(), 8);
    EXPECT_EQ(english[0]->text(), QStringLiteral("&File"));
    // The text is looked up in Russian even while English is active, so the absence check compares
    // against the only text the item could carry.
    const QString strRg161 = commandMenuText(cmd::kSpectrumFromAccelerogramRg161, kLanguageRussian);
    EXPECT_FALSE(menuTexts(pFrame->submenu(2)).contains(strRg161));

    // Switching the language is not enough on its own; UpdateGUI rebuilds menus, pane captions and
    // action texts from the new language.
    setInterfaceLanguage(kLanguageRussian);
    pFrame->UpdateGUI();
    const QList<QAction*> russian = pFrame->menuBar()->actions();
    ASSERT_EQ(russian.size(), 8);
    EXPECT_EQ(russian[0]->text(), QStringLiteral("&Файл"));
    const QStringList spectrum = menuTexts(pFrame->submenu(2));
    // Right after "Generate Spectrum from Accelerogram".
    const int nAt = static_cast<int>(spectrum.indexOf(strRg161));
    // indexOf returns -1 when the item is missing, so requiring a positive index proves it is
    // present and that nAt - 1 is a valid neighbour.
    ASSERT_GT(nAt, 0);
    EXPECT_EQ(spectrum[nAt - 1], commandMenuText(cmd::kSpectrumFromAccelerogram, kLanguageRussian));
    EXPECT_EQ(pFrame->messagesBar()->title(), QStringLiteral("Сообщения"));
    EXPECT_EQ(pFrame->projectTreeBar()->title(), QStringLiteral("Дерево проекта"));
    // The action text carries its shortcut after a tab character.
    EXPECT_EQ(pFrame->action(cmd::kNew)->text(), QStringLiteral("&Новый\tCtrl+N"));
}

TEST_F(MainFrameTest, PlotToolsHoldsTheAxisLabelLanguageAtPositionFifteen)
{
    auto pFrame = makeFrame();
    const QList<QAction*> items = pFrame->submenu(submenu::kPlotTools)->actions();
    // Guards the index used on the next line.
    ASSERT_GT(items.size(), 15);
    // The entry at index 15 of Plot Tools is the action whose menu is the axis-label-language
    // submenu, not a plain command.
    EXPECT_EQ(items[15]->menu(), pFrame->submenu(submenu::kAxisLabelLanguage));
    // The scaling command reads "Scale..." in the Accelerogram menu and runs the same id.
    const QStringList accelerogram = menuTexts(pFrame->submenu(3));
    EXPECT_TRUE(accelerogram.contains(QStringLiteral("Scale...")));
}

TEST_F(MainFrameTest, ActionsCarryTheAcceleratorTable)
{
    auto pFrame = makeFrame();
    // For every accelerator table entry the frame's action with that id holds the keys among its
    // shortcuts and fires anywhere in the window; SCOPED_TRACE tags a failure with the command id.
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
    // Enablement depends on whether a handler for the id is reachable from the frame: the envelope
    // and rollback ids have none here, while the pane toggles, ZPA, pen width and exit belong to
    // the frame.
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
    // The counter is captured by reference, so the assertion below sees each run of the
    // document-level handler.
    documentOwner.registerHandler(cmd::kViewMessages, [&nDocumentRuns](unsigned) { ++nDocumentRuns; });
    // Attaching at the document level puts this owner ahead of the frame in the router.
    pFrame->router().attach(CommandLevel::Document, &documentOwner);
    const bool bShownBefore = !pFrame->messagesBar()->isHidden();

    pFrame->action(cmd::kViewMessages)->trigger();

    EXPECT_EQ(nDocumentRuns, 1);
    // The pane's visibility is unchanged, proving the frame's own toggle did not also run once the
    // document owner took the command.
    EXPECT_EQ(!pFrame->messagesBar()->isHidden(), bShownBefore);
    // documentOwner lives on the stack, so it is detached before it is destroyed while the frame
    // still exists.
    pFrame->router().attach(CommandLevel::Document, nullptr);
}

TEST_F(MainFrameTest, RefreshRebuildsTheTreeByModeOnlyForAnIdleActiveDocument)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    std::vector<bool> rebuilds;
    // The rebuilder records the flag of every rebuild, letting each case check both that a refresh
    // happened and whether it was full.
    pFrame->setTreeRebuilder([&rebuilds](bool bFull) { rebuilds.push_back(bFull); });

    struct Case {
        const char* szName;
        bool bDocument;
        bool bBusy;
        unsigned nMode;
        bool bRefreshed;
        bool bFull;
    };
    // Of the modes shown, 1 and 10 give a full rebuild and 0 a plain one; 11 and the kAllUpdate id
    // itself are treated as 0. A busy frame or a missing document refuses the refresh.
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
        // Each case sets the document, the busy flag and an empty record afresh, so no state
        // carries over from the case before.
        pFrame->setDocument(c.bDocument ? &document : nullptr);
        pFrame->setBusy(c.bBusy);
        rebuilds.clear();
        EXPECT_EQ(pFrame->OnAllUpdate(c.nMode), c.bRefreshed);
        // A refused refresh must not call the rebuilder at all, hence the empty vector rather than
        // only a false return.
        EXPECT_EQ(rebuilds, c.bRefreshed ? std::vector<bool>{c.bFull} : std::vector<bool>{});
    }
    // Leaves the frame idle before it is destroyed.
    pFrame->setBusy(false);
}

TEST_F(MainFrameTest, TheDocumentsRefreshIsFullOrPlainAndReachesOnlyItsShownFrame)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    std::vector<bool> rebuilds;
    pFrame->setTreeRebuilder([&rebuilds](bool bFull) { rebuilds.push_back(bFull); });
    pFrame->setDocument(&document);

    // Showing the frame links the document back to it: pMainFrame and pPageList are set by show(),
    // not by setDocument.
    pFrame->show();
    EXPECT_EQ(document.pMainFrame, pFrame.get());
    EXPECT_EQ(document.pPageList, &pFrame->pageList());
    // allUpdate passes its flag straight through, so true then false gives a full rebuild followed
    // by a plain one.
    document.allUpdate(true);
    document.allUpdate(false);
    EXPECT_EQ(rebuilds, (std::vector<bool>{true, false}));

    // Removing the document unlinks both back pointers, and a later refresh is refused.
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
    // The frame is never shown here, so the back pointer that show() would set is assigned by
    // hand.
    document.pMainFrame = pFrame.get();

    document.flushMessage(QStringLiteral("WARNING: first\r\n"));
    // The "\r\n" ending arrives in the console as a single "\n", and flushing empties the
    // document's message buffer.
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("WARNING: first\n"));
    EXPECT_TRUE(document.strMessage.isEmpty());

    // A new document clears the console and leaves the buffer empty.
    pFrame->newDocument();
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());
    EXPECT_TRUE(document.strMessage.isEmpty());
}

TEST_F(MainFrameTest, WithoutAnActiveDocumentMessagesWaitInTheDocumentAndNothingIsCleared)
{
    CTremorDoc document;
    auto pFrame = makeFrame();
    // Written straight to the pane, this line must survive the newDocument call below.
    pFrame->writeToConsole(QStringLiteral("kept"));
    // The document still knows the frame, which no longer shows it.
    document.pMainFrame = pFrame.get();

    document.flushMessage(QStringLiteral("waiting\r\n"));
    // With no active document the flushed text stays queued and newDocument clears nothing; only
    // "kept" is shown.
    pFrame->newDocument();
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("kept\n"));

    pFrame->setDocument(&document);
    document.pMainFrame = pFrame.get();
    document.flushMessage(QStringLiteral("shown\r\n"));
    // Once the document is active, the next flush writes the queued "waiting" text before "shown".
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("kept\nwaiting\nshown\n"));
}

TEST_F(MainFrameTest, LinesWrittenBeforeTheWindowWaitForTheFirstRefreshInOrder)
{
    // Written before any frame exists, so the line can only be queued.
    consoleWrite(QStringLiteral("early"));
    CTremorDoc document;
    auto pFrame = makeFrame();
    pFrame->setDocument(&document);
    consoleWrite(QStringLiteral("later"));
    // Setting the document does not drain the queue; the pane stays empty until the first refresh.
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());

    // Mode 0 gives a plain refresh, which writes both queued lines in the order they were written.
    EXPECT_TRUE(pFrame->OnAllUpdate(0));
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("early\nlater\n"));
    // Once the queue is empty a line goes straight in.
    consoleWrite(QStringLiteral("now"));
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("early\nlater\nnow\n"));
}

TEST_F(MainFrameTest, AWorkerThreadsLineReachesThePaneOnTheUserInterfaceThread)
{
    auto pFrame = makeFrame();
    // join guarantees that the write has finished before the pane is inspected.
    std::thread worker([] { consoleWrite(QStringLiteral("from the worker")); });
    worker.join();
    // The worker's line is not written straight into the pane; it appears only once the user
    // interface thread processes its events.
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(pFrame->console()->toPlainText(), QStringLiteral("from the worker\n"));
}

TEST_F(MainFrameTest, ReloadingTheInterfaceClearsTheConsole)
{
    auto pFrame = makeFrame();
    pFrame->writeToConsole(QStringLiteral("a line"));
    // Reloading the interface empties the console.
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
        // Both panes start shown with their menu items checked.
        EXPECT_FALSE(c.pBar->isHidden());
        EXPECT_TRUE(pFrame->action(c.nId)->isChecked());
        // runCommand toggles visibility and the check mark together, so a second run restores the
        // starting state.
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
        // Closing the frame stores the panes' shown flags in the settings, which are checked right
        // after the frame is destroyed.
        EXPECT_TRUE(pFrame->close());
    }
    EXPECT_FALSE(CSettings::instance().showListBar());
    EXPECT_TRUE(CSettings::instance().showTreeBar());
    // Saving, resetting the singleton to defaults and loading again proves that the hidden flag
    // came back from the profile file and not from memory.
    ASSERT_TRUE(CSettings::instance().save());
    CSettings::instance() = CSettings();
    ASSERT_TRUE(CSettings::instance().load());

    auto pFrame = makeFrame();
    // The new frame starts with the messages pane hidden and its item unchecked, while the tree
    // pane keeps its shown default.
    EXPECT_TRUE(pFrame->messagesBar()->isHidden());
    EXPECT_FALSE(pFrame->action(cmd::kViewMessages)->isChecked());
    EXPECT_FALSE(pFrame->projectTreeBar()->isHidden());
}

// What the shown window makes of a stored pane size: the tree's width and the messages' height.
TEST_F(MainFrameTest, StoredPaneSizesApplyFromTwentyPixels)
{
    // Each call builds a fresh shown frame, reads the tree's width and the messages pane's height,
    // and destroys the frame again, so every stored size is applied at creation.
    const auto shownSizes = [this]() -> std::pair<int, int> {
        auto pFrame = makeShownFrame();
        return {pFrame->projectTreeBar()->width(), pFrame->messagesBar()->height()};
    };
    // Measured with the fixture's default settings before any size is stored.
    const std::pair<int, int> defaults = shownSizes();
    enum class Shown { Default, BelowTheDefault, Stored };
    struct Case {
        int nStored;
        Shown eShown;
    };
    // 20 is below the panes' smallest sizes, which the window keeps.
    for (const Case c : {Case{19, Shown::Default}, Case{20, Shown::BelowTheDefault}, Case{240, Shown::Stored},
                         Case{170, Shown::Stored}}) {
        SCOPED_TRACE(c.nStored);
        // Both panes get the same stored value, so the Stored case compares the pair to (n, n).
        CSettings::instance().setTreeBarSize(c.nStored);
        CSettings::instance().setListBarSize(c.nStored);
        const std::pair<int, int> shown = shownSizes();
        switch (c.eShown) {
        case Shown::Default:
            EXPECT_EQ(shown, defaults);
            break;
        case Shown::BelowTheDefault:
            EXPECT_LT(shown.first, defaults.first);
            EXPECT_LT(shown.second, defaults.second);
            break;
        case Shown::Stored:
            EXPECT_EQ(shown, std::make_pair(c.nStored, c.nStored));
            break;
        }
    }
}

TEST_F(MainFrameTest, ARefusedCloseKeepsTheWindowAndSendsNoClosing)
{
    auto pFrame = makeFrame();
    bool bAllowed = false;
    int nClosing = 0;
    // The guard reads bAllowed by reference, so changing the flag later changes the guard's answer
    // without installing it again.
    pFrame->setCloseGuard([&bAllowed] { return bAllowed; });
    QObject::connect(pFrame.get(), &CMainFrame::closing, [&nClosing] { ++nClosing; });
    pFrame->show();

    // A refused close returns false, sends no closing signal and leaves the window visible.
    EXPECT_FALSE(pFrame->close());
    EXPECT_EQ(nClosing, 0);
    EXPECT_TRUE(pFrame->isVisible());
    bAllowed = true;
    // Once allowed, close succeeds and closing is sent exactly once.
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
    // The auto zoom button is looked up in the third toolbar; its widget must exist before
    // positions can be taken.
    QWidget* pAutoZoom = bars[2]->widgetForAction(pFrame->action(cmd::kAutoZoom));
    ASSERT_NE(pAutoZoom, nullptr);
    const auto positions = [&] {
        // The button's x is mapped into frame coordinates so a shift inside its own toolbar shows
        // up as well as a shift of the toolbar itself.
        return std::vector<int>{pAutoZoom->mapTo(pFrame.get(), QPoint(0, 0)).x(), bars[3]->x(), bars[4]->x()};
    };
    const std::vector<int> hidden = positions();
    EXPECT_FALSE(pFrame->isRollbackAvailable());
    EXPECT_FALSE(pFrame->rollbackTool()->isVisible());

    // Showing the rollback tool must move neither auto zoom nor the fourth and fifth toolbars.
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
    // At 1120 pixels the top toolbars need a break into a second row; at 1800 they all fit in one.
    for (const ToolbarWidthCase c : {ToolbarWidthCase{1120, true}, ToolbarWidthCase{1800, false}}) {
        SCOPED_TRACE(c.nWidth);
        auto pFrame = makeFrame();
        pFrame->resize(c.nWidth, 800);
        pFrame->show();
        QCoreApplication::processEvents();
        const std::vector<CCustomDrawToolBar*>& bars = pFrame->toolBars();
        bool bAnyBreak = false;
        for (CCustomDrawToolBar* pBar : bars) {
            // Only top-area toolbars are checked; bars docked left or right are skipped.
            if (pFrame->toolBarArea(pBar) != Qt::TopToolBarArea)
                continue;
            // Any toolbar break among the top bars counts as wrapping.
            bAnyBreak = bAnyBreak || pFrame->toolBarBreak(pBar);
            SCOPED_TRACE(pBar->objectName().toStdString());
            // Every button lies inside its toolbar: none went behind the overflow arrow.
            for (QAction* pAction : pBar->actions()) {
                if (pAction->isSeparator())
                    continue;
                QWidget* pButton = pBar->widgetForAction(pAction);
                ASSERT_NE(pButton, nullptr);
                // A button outside its bar's rect would sit behind the overflow arrow; the command
                // id is printed on failure.
                EXPECT_TRUE(pBar->rect().contains(pButton->geometry())) << pAction->data().toUInt();
            }
            // The bar's right edge, mapped into the frame, must not pass the frame's width.
            EXPECT_LE(pBar->mapTo(pFrame.get(), QPoint(pBar->width(), 0)).x(), pFrame->width());
        }
        EXPECT_EQ(bAnyBreak, c.bWrapped);
    }
}

TEST_F(MainFrameTest, WithoutPlotCommandsThePlotStateSetsOnlyTheFitSwitches)
{
    auto pFrame = makeFrame();
    // With no plot commands installed, only the three switches read below are expected to take
    // values from this state.
    pFrame->takePlotState(PlotStateValues{0, 1, 0, 1, 1, 1, 1});
    EXPECT_FALSE(pFrame->bAutoScale);
    EXPECT_TRUE(pFrame->bAutoFitX);
    EXPECT_FALSE(pFrame->bAutoFitY);
}

TEST_F(MainFrameTest, ShowZpaAndLineWeightAreCheckedFromTheSettings)
{
    auto pFrame = makeFrame();
    const bool bZpaBefore = CSettings::instance().zpaInLegend();
    // The reload that follows the ZPA toggle empties the console, which this line lets the case
    // detect.
    pFrame->writeToConsole(QStringLiteral("cleared by the reload"));
    pFrame->runCommand(cmd::kShowZpaInLegend);
    // The toggle flips the stored setting and the check mark together.
    EXPECT_EQ(CSettings::instance().zpaInLegend(), !bZpaBefore);
    EXPECT_EQ(pFrame->action(cmd::kShowZpaInLegend)->isChecked(), !bZpaBefore);
    EXPECT_TRUE(pFrame->console()->toPlainText().isEmpty());

    pFrame->runCommand(cmd::kPenWidthThick);
    // The thick pen command stores a default width of 4.
    EXPECT_EQ(CSettings::instance().defaultPenWidth(), 4);
    // The pen width ids run contiguously from minimum to maximum, and only the chosen one is
    // checked, like a radio group.
    for (unsigned nId = cmd::kPenWidthMinimum; nId <= cmd::kPenWidthMaximum; ++nId)
        EXPECT_EQ(pFrame->action(nId)->isChecked(), nId == cmd::kPenWidthThick) << nId;
}

TEST_F(MainFrameTest, ToolbarsHoldTheirButtonsInOrderAndRollbackStartsHidden)
{
    auto pFrame = makeFrame();
    const std::vector<CCustomDrawToolBar*>& bars = pFrame->toolBars();
    // The frame builds exactly one toolbar per spec, in spec order.
    ASSERT_EQ(bars.size(), toolBarSpecs().size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(toolBarSpecs()[i].szObjectName);
        std::vector<unsigned> ids;
        for (const QAction* pAction : bars[i]->actions())
            ids.push_back(pAction->isSeparator() ? 0u : pAction->data().toUInt());
        EXPECT_EQ(ids, toolBarSpecs()[i].buttons);
    }
    // The second bar docks at the left and the sixth at the right; the rest are checked only
    // through their buttons.
    EXPECT_EQ(pFrame->toolBarArea(bars[1]), Qt::LeftToolBarArea);
    EXPECT_EQ(pFrame->toolBarArea(bars[5]), Qt::RightToolBarArea);
    ASSERT_NE(pFrame->rollbackTool(), nullptr);
    // The rollback button exists from the start but is hidden, and it runs the rollback id.
    EXPECT_TRUE(pFrame->rollbackTool()->isHidden());
    EXPECT_EQ(pFrame->rollbackTool()->defaultAction()->data().toUInt(), cmd::kRollback);
    // The tabs bar starts hidden while already holding a first tab named "Page 1".
    EXPECT_TRUE(pFrame->tabsBar()->isHidden());
    EXPECT_EQ(pFrame->tabBar()->tabText(0), QStringLiteral("Page 1"));
}

TEST_F(MainFrameTest, TheMaximiseButtonGrowsABottomOrLeftPaneAndASecondPressShrinksIt)
{
    auto pFrame = makeShownFrame();
    struct Case {
        CCaptBar* pBar;
        bool bVertical;
    };
    // The messages pane at the bottom grows in height and the tree at the left grows in width.
    for (const Case c : {Case{pFrame->messagesBar(), true}, Case{pFrame->projectTreeBar(), false}}) {
        SCOPED_TRACE(c.pBar->objectName().toStdString());
        const auto extent = [&c] { return c.bVertical ? c.pBar->height() : c.pBar->width(); };
        const int nBefore = extent();
        c.pBar->toggleMaximized();
        QCoreApplication::processEvents();
        const int nMaximised = extent();
        EXPECT_GT(nMaximised, nBefore);
        EXPECT_TRUE(c.pBar->isMaximized());
        // The button's glyph is "2" while the pane is maximised and "1" once it is restored.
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
    // Emitting the button's signal with its own id acts as a click without needing mouse input.
    emit pClose->activated(pClose->id());
    EXPECT_TRUE(pFrame->messagesBar()->isHidden());
    // The check mark follows the pane only after updateCommandStates runs.
    pFrame->updateCommandStates();
    EXPECT_FALSE(pFrame->action(cmd::kViewMessages)->isChecked());
}

// The grab shows what the window shows: the console's lines in their marker colours.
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
    // When TREMOR_GRAB_PATH is set the picture is also saved there for inspection.
    const QString strPath = qEnvironmentVariable("TREMOR_GRAB_PATH");
    if (!strPath.isEmpty())
        picture.save(strPath);

    const QImage image = picture.toImage();
    // The console's rect in frame coordinates selects the part of the grab to scan.
    const QRect rcConsole(pFrame->console()->mapTo(pFrame.get(), QPoint(0, 0)), pFrame->console()->size());
    struct Case {
        const char* szName;
        QColor clr;
    };
    const Case cases[] = {{"warning", QColor(0, 0, 200)}, {"error", QColor(200, 0, 0)}, {"note", QColor(0, 150, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        int nPixels = 0;
        for (int y = rcConsole.top(); y <= rcConsole.bottom(); ++y)
            for (int x = rcConsole.left(); x <= rcConsole.right(); ++x) {
                const QColor clrPixel = image.pixelColor(x, y);
                // Each channel must lie within 40 of the marker colour; for example a pixel (30,
                // 10, 210) counts as warning blue, since it differs by 30, 10 and 10.
                if (std::abs(clrPixel.red() - c.clr.red()) < 40 && std::abs(clrPixel.green() - c.clr.green()) < 40
                    && std::abs(clrPixel.blue() - c.clr.blue()) < 40)
                    ++nPixels;
            }
        // More than 20 matching pixels means some text of that line was drawn in its colour.
        EXPECT_GT(nPixels, 20);
    }
}

// A double-click on a docked pane's caption keeps it docked.
TEST_F(MainFrameTest, ADoubleClickOnADockedCaptionKeepsThePaneDocked)
{
    auto pFrame = makeShownFrame();
    for (CCaptBar* pBar : {pFrame->messagesBar(), pFrame->projectTreeBar()}) {
        SCOPED_TRACE(pBar->objectName().toStdString());
        const Qt::DockWidgetArea area = pFrame->dockWidgetArea(pBar);
        QWidget* pCaption = pBar->titleBarWidget();
        ASSERT_NE(pCaption, nullptr);
        const QPoint pt(10, pCaption->height() / 2);
        // The click goes to whatever child widget lies at that caption point, or to the caption
        // itself, so the events reach the widget that would really get them.
        QWidget* pTarget = pCaption->childAt(pt) != nullptr ? pCaption->childAt(pt) : pCaption;
        const QPoint ptTarget = pTarget->mapFrom(pCaption, pt);
        mouseinput::click(pTarget, ptTarget);
        // The sequence mimics a real double-click: press and release, then a double-click event
        // with the left button held, then a final release.
        mouseinput::send(pTarget, QEvent::MouseButtonDblClick, ptTarget, Qt::LeftButton, Qt::LeftButton);
        mouseinput::release(pTarget, ptTarget);
        QCoreApplication::processEvents();
        EXPECT_FALSE(pBar->isFloating());
        EXPECT_EQ(pFrame->dockWidgetArea(pBar), area);
    }
}

// Both panes keep their list hidden beside what they show; a name picked in either list is the
// frame's until the next one.
TEST_F(MainFrameTest, ANamePickedInEitherPanesListIsTheFramesLastPickedName)
{
    auto pFrame = makeShownFrame();
    EXPECT_TRUE(pFrame->pickedItemName().isEmpty());
    const std::pair<CCaptBar*, QString> picks[] = {
        {pFrame->messagesBar(), QStringLiteral("Station ")},
        {pFrame->projectTreeBar(), QStringLiteral("Tower ")},
    };
    for (const auto& [pBar, strName] : picks) {
        SCOPED_TRACE(pBar->objectName().toStdString());
        CDblClkListBox* pList = pBar->listChild();
        ASSERT_NE(pList, nullptr);
        // The list stays hidden while the pane's own widget is what shows.
        EXPECT_FALSE(pList->isVisible());
        EXPECT_TRUE(pBar->widget()->isVisible());
        pList->addItem(strName + QStringLiteral("(3)"));
        pList->setCurrentRow(0);

        // From "Station (3)" the picked name is "Station ": the "(3)" is dropped and the trailing
        // space kept.
        pBar->onListDoubleClick();

        // The second pick replaces the first, so the frame holds only the latest name.
        EXPECT_EQ(pFrame->pickedItemName(), strName);
    }
}

// The caption buttons act by where the release is: pressed on one and released on the other,
// the other's action runs.
TEST_F(MainFrameTest, TheCaptionButtonUnderTheReleaseActs)
{
    struct Case {
        const char* szName;
        bool bPressOnClose;
        bool bReleaseOnClose;
        bool bHidden;
        bool bMaximised;
    };
    const Case cases[] = {
        {"maximise pressed, released on close", false, true, true, false},
        {"close pressed, released on maximise", true, false, false, true},
        {"close pressed and released", true, true, true, false},
        {"maximise pressed and released", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case gets a fresh frame, because a hidden or maximised pane would spoil the next
        // case.
        auto pFrame = makeShownFrame();
        CCaptBar* pBar = pFrame->messagesBar();
        CCaptionButton* pPressed = c.bPressOnClose ? pBar->closeButton() : pBar->maximizeButton();
        CCaptionButton* pReleased = c.bReleaseOnClose ? pBar->closeButton() : pBar->maximizeButton();
        const QPoint ptPress = pPressed->rect().center();
        // The pressed button keeps the mouse: the release reaches it wherever the pointer is.
        const QPoint ptRelease = pPressed->mapFromGlobal(pReleased->mapToGlobal(pReleased->rect().center()));
        mouseinput::press(pPressed, ptPress);
        mouseinput::release(pPressed, ptRelease);
        QCoreApplication::processEvents();
        EXPECT_EQ(pBar->isHidden(), c.bHidden);
        EXPECT_EQ(pBar->isMaximized(), c.bMaximised);
        // Neither button may be left drawn as pressed, whichever one acted.
        EXPECT_EQ(pBar->closeButton()->state() & CCaptionButton::kPressed, 0u);
        EXPECT_EQ(pBar->maximizeButton()->state() & CCaptionButton::kPressed, 0u);
    }
}

// Escape or the right button during a drag of the messages pane's edge leaves the panes as they were.
TEST_F(MainFrameTest, ACancelledEdgeDragRestoresThePane)
{
    struct Case {
        const char* szName;
        bool bEscape;
    };
    for (const Case c : {Case{"Escape", true}, Case{"right button", false}}) {
        SCOPED_TRACE(c.szName);
        auto pFrame = makeShownFrame();
        CCaptBar* pBar = pFrame->messagesBar();
        const int nHeight = pBar->height();
        const int nTreeWidth = pFrame->projectTreeBar()->width();
        // On the separator above the pane.
        const QRect rcBar = pBar->geometry();
        // The search starts one pixel above the pane and climbs at most ten pixels until no child
        // widget is under the point, which is the separator.
        QPoint ptEdge(rcBar.center().x(), rcBar.top() - 1);
        while (ptEdge.y() > rcBar.top() - 10 && pFrame->childAt(ptEdge) != nullptr)
            ptEdge.ry() -= 1;
        // Without an empty spot there the press would land on a widget and start no edge drag.
        ASSERT_EQ(pFrame->childAt(ptEdge), nullptr);

        mouseinput::press(pFrame.get(), ptEdge);
        mouseinput::drag(pFrame.get(), ptEdge - QPoint(0, 60));
        mouseinput::drag(pFrame.get(), ptEdge - QPoint(0, 120));
        QCoreApplication::processEvents();
        // After a 120-pixel drag upward the pane must have grown by more than 60, proving the drag
        // took hold before it is cancelled.
        ASSERT_GT(pBar->height(), nHeight + 60) << "the edge follows the pointer";
        if (c.bEscape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The Escape key is sent to the console, not to the frame.
            QApplication::sendEvent(pFrame->console(), &escape);
        } else {
            // A right-button press while the left is still held is the other way to cancel.
            mouseinput::send(pFrame.get(), QEvent::MouseButtonPress, ptEdge - QPoint(0, 120), Qt::RightButton,
                             Qt::LeftButton | Qt::RightButton);
        }
        // Movement and release after the cancel must not resize anything; both panes return to
        // their sizes from before the drag.
        mouseinput::drag(pFrame.get(), ptEdge - QPoint(0, 200));
        mouseinput::release(pFrame.get(), ptEdge - QPoint(0, 200));
        QCoreApplication::processEvents();
        EXPECT_EQ(pBar->height(), nHeight);
        EXPECT_EQ(pFrame->projectTreeBar()->width(), nTreeWidth);
    }
}

// A double-click in the console maximises the messages pane; a second one keeps it so.
TEST_F(MainFrameTest, ADoubleClickInTheConsoleMaximisesItsPane)
{
    auto pFrame = makeFrame();
    pFrame->resize(1200, 900);
    pFrame->show();
    // A line of text gives the viewport something at the double-click point.
    pFrame->writeToConsole(QStringLiteral("ERROR: File b.dat load failed."));
    QCoreApplication::processEvents();
    CCaptBar* pBar = pFrame->messagesBar();
    const int nHeight = pBar->height();
    QWidget* pViewport = pFrame->console()->viewport();
    // Running twice shows that a second double-click keeps the pane maximised instead of toggling
    // it back.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        mouseinput::send(pViewport, QEvent::MouseButtonDblClick, QPoint(20, 8), Qt::LeftButton, Qt::LeftButton);
        mouseinput::release(pViewport, QPoint(20, 8));
        QCoreApplication::processEvents();
        EXPECT_TRUE(pBar->isMaximized());
        EXPECT_GT(pBar->height(), nHeight);
    }
}

} // namespace

namespace {

TEST_F(MainFrameTest, ToolbarAndStatusBarItemsShowAndHideAllTheirBars)
{
    auto pFrame = makeFrame();
    EXPECT_TRUE(pFrame->action(cmd::kViewToolbar)->isChecked());
    // The one toolbar command hides every toolbar and unchecks its item.
    pFrame->runCommand(cmd::kViewToolbar);
    for (const CCustomDrawToolBar* pBar : pFrame->toolBars())
        EXPECT_TRUE(pBar->isHidden());
    EXPECT_FALSE(pFrame->action(cmd::kViewToolbar)->isChecked());

    EXPECT_TRUE(pFrame->action(cmd::kViewStatusBar)->isChecked());
    // The status bar command likewise hides the status bar and unchecks its item.
    pFrame->runCommand(cmd::kViewStatusBar);
    EXPECT_TRUE(pFrame->statusBar()->isHidden());
    EXPECT_FALSE(pFrame->action(cmd::kViewStatusBar)->isChecked());
}

TEST_F(MainFrameTest, ContextMenusUseTheirOwnTextsOverTheSameCommands)
{
    auto pFrame = makeFrame();
    // With a null parent the menu is owned by the unique_ptr and freed at the end of the case.
    std::unique_ptr<QMenu> pMenu(pFrame->createContextMenu(treeAccelerogramMenu(), nullptr));
    const QStringList texts = menuTexts(pMenu.get());
    ASSERT_FALSE(texts.isEmpty());
    // The context menu's first entry reads "Show" while the same command's status tip carries
    // different text, so context menus use texts of their own.
    EXPECT_EQ(texts.first(), QStringLiteral("Show"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Scale...")));
    EXPECT_EQ(pFrame->action(cmd::kShowAccelerograms)->statusTip(),
              QStringLiteral("Show selected accelerogram on the graph"));
}

} // namespace

TEST(CaptBarFloating, AFrameDroppedBelowTheWorkAreaIsMovedBackOntoIt)
{
    // A 1600 by 1000 work area; the last argument of the clamp is the sizing frame's width, 4.
    const QRect rcWork(0, 0, 1600, 1000);
    struct Case {
        QRect rcDropped;
        QRect rcExpected;
    };
    // A rect inside the work area is unchanged. Top 997 lies 3 pixels above the bottom, less than
    // 4, so it moves to 850 = 1000 - 150 and its bottom meets 1000; top 1200 also ends at 850; top
    // -40 moves to 0.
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

TEST(CaptBarFloating, AFloatingPaneDraggedBelowTheWorkAreaComesBackOntoIt)
{
    QMainWindow frame;
    frame.setGeometry(0, 0, 300, 200);
    // A real pane in a bare main window, so floating, dragging and the clamp run through Qt's own
    // window handling.
    auto* pBar = new CCaptBar(QStringLiteral("Pane"), CCaptBar::CreateContext{QSize(150, 300), QSize(300, 150), QSize(200, 100)},
                              &frame);
    pBar->setWidget(new QWidget(pBar));
    frame.addDockWidget(Qt::BottomDockWidgetArea, pBar);
    frame.show();
    pBar->setFloating(true);
    const QRect rcWork = pBar->screen()->availableGeometry();
    // The pane floats near the bottom right of its screen's available area, its top 200 pixels
    // above the bottom.
    pBar->setGeometry(rcWork.right() - 250, rcWork.top() + rcWork.height() - 200, 200, 100);
    const QPoint ptCaption(20, pBar->titleBarWidget()->height() / 2);
    const int nTopBefore = pBar->frameGeometry().top();

    // A caption drag that leaves the pane's top 2 pixels above the work area's bottom.
    const int nDown = rcWork.top() + rcWork.height() - 2 - nTopBefore;
    mouseinput::press(pBar, ptCaption);
    // The drag moves in two steps, half way and then the full distance.
    mouseinput::drag(pBar, ptCaption + QPoint(0, nDown / 2));
    mouseinput::drag(pBar, ptCaption + QPoint(0, nDown));
    const int nWorkBottom = rcWork.top() + rcWork.height();
    // Before the release the top must lie within the 4-pixel sizing frame above the work bottom,
    // so the correction seen afterwards comes from the release.
    ASSERT_GT(pBar->frameGeometry().top(), nWorkBottom - 4) << "the drag took the pane below the work area";
    mouseinput::release(pBar, ptCaption + QPoint(0, nDown));

    EXPECT_TRUE(pBar->isFloating());
    // After the release the pane is still floating, and its bottom edge sits exactly on the work
    // area's bottom.
    EXPECT_EQ(pBar->frameGeometry().top() + pBar->frameGeometry().height(), nWorkBottom);
}
