// The page tab bar, the page commands of the main frame and the page dialogs, offscreen.
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/page_tabs.h"
#include "commands/document_file_dialogs.h"
#include "commands/project_commands.h"
#include "../commands/page_test_support.h"
#include "core/console_output.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "dialogs/all_pages_titles_edit_dialog.h"
#include "dialogs/page_property_form.h"
#include "ui/page_tab_bar.h"
#include "ui/page_tab_strip.h"
#include "dialogs/select_page_dialog.h"
#include "ui/tab_bar_listener.h"
#include "ui/tab_name_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using pagetest::namedRecord;

// On a release the released button is no longer held, so the buttons state is empty; on other
// events it holds the button itself.
void sendMouse(QWidget* pWidget, QEvent::Type type, Qt::MouseButton button, const QPoint& pt)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void sendKey(QWidget* pWidget, int nKey, const QString& strText = QString())
{
    QKeyEvent event(QEvent::KeyPress, nKey, Qt::NoModifier, strText);
    QApplication::sendEvent(pWidget, &event);
}

// Presses the button, moves to the midpoint and then to the end on the same row, and releases
// there. The moves carry the left button as held, with no button of their own, as Qt move events
// do.
void drag(CPageTabStrip* pBar, const QPoint& ptFrom, const QPoint& ptTo)
{
    sendMouse(pBar, QEvent::MouseButtonPress, Qt::LeftButton, ptFrom);
    const QPoint ptMiddle((ptFrom.x() + ptTo.x()) / 2, ptFrom.y());
    for (const QPoint& pt : {ptMiddle, ptTo}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pt), QPointF(pBar->mapToGlobal(pt)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pBar, &move);
    }
    sendMouse(pBar, QEvent::MouseButtonRelease, Qt::LeftButton, ptTo);
}

// The titles are converted to std::string so that gtest can print both sides of a failed
// comparison.
std::vector<std::string> tabTexts(const CPageTabStrip* pBar)
{
    std::vector<std::string> texts;
    for (int i = 0; i < pBar->count(); ++i)
        texts.push_back(pBar->tabText(i).toStdString());
    return texts;
}

// Records what the bar reports and accepts every move.
struct ListenerLog : TabBarListener {
    std::vector<std::string> calls;
    bool onTabMoved(int nFrom, int nTo, int nNewSelection) override
    {
        calls.push_back("moved " + std::to_string(nFrom) + " " + std::to_string(nTo) + " " +
                        std::to_string(nNewSelection));
        return true;
    }
    bool onTabClicked(int nTab) override
    {
        calls.push_back("clicked " + std::to_string(nTab));
        return true;
    }
    void onTabSelected(int nTab) override { calls.push_back("selected " + std::to_string(nTab)); }
    void onTabRightClicked(int nTab, const QPoint&) override { calls.push_back("right " + std::to_string(nTab)); }
    void onTabRenamed(int nTab, const QString& strTitle, bool bByKey) override
    {
        // A rename ends in " by key" when the listener reports bByKey as true.
        calls.push_back("renamed " + std::to_string(nTab) + " " + strTitle.toStdString() + (bByKey ? " by key" : ""));
    }
};

// A bar of three tabs A, B, C, wide enough that each tab has its own place.
struct BarFixture {
    // The members are declared in this order so that the driver is built after the bar and the
    // listener it is handed, and is destroyed before them.
    CPageTabStrip bar;
    ListenerLog listener;
    CPageTabBar driver{&bar, &listener};

    // The bar is sized to 600 pixels before the tabs are mirrored, so all three tabs fit without
    // scrolling.
    explicit BarFixture(int nCurrent = 0)
    {
        bar.resize(600, 30);
        driver.mirror({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, nCurrent);
        bar.show();
    }
    // These points lie a quarter of the tab's width left or right of its centre, so they fall
    // inside the tab's left or right half.
    QPoint leftHalf(int nTab) const { return bar.tabRect(nTab).center() - QPoint(bar.tabRect(nTab).width() / 4, 0); }
    QPoint rightHalf(int nTab) const { return bar.tabRect(nTab).center() + QPoint(bar.tabRect(nTab).width() / 4, 0); }
};

TEST(PageTabBar, DraggedTabMovesAndTheSelectionFollowsItsPage)
{
    struct Case {
        const char* szName;
        int nSelected;
        int nFrom;
        bool bRightHalf;
        int nOver;
        std::vector<std::string> expectedTabs;
        std::vector<std::string> expectedCalls;
        int nExpectedCurrent;
    };
    // Dropping A on the right half of C gives drop index 3, and the move is reported as "moved 0 3
    // <new selection>" with the tabs becoming B C A. The selected page's new index follows it: A
    // moves to 2, B to 0 and C to 1. Dropping A on the left half of B gives index 1, which is
    // still reported even though the order stays the same. Dropping A on itself reports nothing.
    const Case cases[] = {
        {"A onto the right half of C, A selected", 0, 0, true, 2, {"B", "C", "A"}, {"moved 0 3 2"}, 2},
        {"A onto the right half of C, B selected", 1, 0, true, 2, {"B", "C", "A"}, {"moved 0 3 0"}, 0},
        {"A onto the right half of C, C selected", 2, 0, true, 2, {"B", "C", "A"}, {"moved 0 3 1"}, 1},
        {"C onto the left half of A", 2, 2, false, 0, {"C", "A", "B"}, {"moved 2 0 0"}, 0},
        {"A onto the left half of B: back in place", 0, 0, false, 1, {"A", "B", "C"}, {"moved 0 1 0"}, 0},
        {"A onto the left half of itself: nothing", 0, 0, false, 0, {"A", "B", "C"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        BarFixture fixture(c.nSelected);
        // The press is one pixel right of A's left-half point, which is still inside A.
        const QPoint ptFrom = fixture.leftHalf(c.nFrom) + QPoint(1, 0);
        const QPoint ptTo = c.bRightHalf ? fixture.rightHalf(c.nOver) : fixture.leftHalf(c.nOver);

        drag(&fixture.bar, ptFrom, ptTo);

        EXPECT_EQ(tabTexts(&fixture.bar), c.expectedTabs);
        // A drag does not select anything by itself, so the move line is the only call and the
        // current index follows only the move.
        EXPECT_EQ(fixture.listener.calls, c.expectedCalls) << "a drag selects nothing by itself";
        EXPECT_EQ(fixture.bar.currentIndex(), c.nExpectedCurrent);
        // The release ends the drag state.
        EXPECT_FALSE(fixture.driver.isDragging());
    }
}

TEST(PageTabBar, DropIndexBesideTheTabsStaysAfterTheLastOne)
{
    BarFixture fixture;
    // The right half of the last tab and the empty space beyond it both give drop index 3, the tab
    // count.
    EXPECT_EQ(fixture.driver.dropIndexAt(fixture.rightHalf(2)), 3);
    const QRect rcLast = fixture.bar.tabRect(2);
    EXPECT_EQ(fixture.driver.dropIndexAt(QPoint(rcLast.right() + 80, rcLast.center().y())), 3)
        << "the empty strip beyond the last tab";
    // insertMarkRect describes the last dropIndexAt call. At the end the mark starts on the last
    // tab's right edge. Before tab 1 it starts one pixel left of that tab.
    EXPECT_EQ(fixture.driver.insertMarkRect().left(), rcLast.right());
    EXPECT_EQ(fixture.driver.dropIndexAt(fixture.leftHalf(1)), 1);
    EXPECT_EQ(fixture.driver.insertMarkRect().left(), fixture.bar.tabRect(1).left() - 1);
}

TEST(PageTabBar, APressBesideEveryTabStartsNoDrag)
{
    BarFixture fixture(1);
    const QRect rcLast = fixture.bar.tabRect(2);
    // The press lands 100 pixels past the last tab, so the move over A that follows starts no
    // drag.
    drag(&fixture.bar, QPoint(rcLast.right() + 100, rcLast.center().y()), fixture.leftHalf(0));
    EXPECT_EQ(tabTexts(&fixture.bar), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(fixture.listener.calls.empty());
    EXPECT_EQ(fixture.bar.currentIndex(), 1);
}

TEST(PageTabBar, AClickSelectsOnReleaseAndTheButtonsAreReported)
{
    BarFixture fixture;
    sendMouse(&fixture.bar, QEvent::MouseButtonPress, Qt::LeftButton, fixture.leftHalf(1));
    // A press alone selects nothing; the release over the same tab selects it and reports
    // "selected 1".
    EXPECT_EQ(fixture.bar.currentIndex(), 0) << "nothing is selected on the press";
    sendMouse(&fixture.bar, QEvent::MouseButtonRelease, Qt::LeftButton, fixture.leftHalf(1));
    EXPECT_EQ(fixture.bar.currentIndex(), 1);

    // The right press reports "right 2" and the double click reports "clicked 1". The calls list
    // shows the order in which they were reported.
    sendMouse(&fixture.bar, QEvent::MouseButtonPress, Qt::RightButton, fixture.leftHalf(2));
    sendMouse(&fixture.bar, QEvent::MouseButtonDblClick, Qt::LeftButton, fixture.leftHalf(1));
    EXPECT_EQ(fixture.listener.calls, (std::vector<std::string>{"selected 1", "right 2", "clicked 1"}));
}

TEST(PageTabBar, DraggingBeyondTheEndScrollsTheTabs)
{
    CPageTabStrip bar;
    ListenerLog listener;
    CPageTabBar driver(&bar, &listener);
    QStringList titles;
    // Thirty long titles in 300 pixels need scrolling.
    for (int i = 0; i < 30; ++i)
        titles << QStringLiteral("Long page title %1").arg(i);
    driver.mirror(titles, 0);
    bar.resize(300, 30);
    bar.show();
    const int nFirstLeft = bar.tabRect(0).left();

    sendMouse(&bar, QEvent::MouseButtonPress, Qt::LeftButton, bar.tabRect(0).center());
    // The last two points lie past the 300-pixel width of the bar, and dragging there scrolls the
    // tabs forward.
    for (const QPoint& pt : {QPoint(150, 10), QPoint(320, 10), QPoint(330, 10)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pt), QPointF(bar.mapToGlobal(pt)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
    EXPECT_LT(bar.tabRect(0).left(), nFirstLeft) << "the strip scrolled to show later tabs";
    sendMouse(&bar, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(330, 10));
}

// The main window's bar goes with the window, before the object that drives it: the bar's own
// last events still pass the driver, which then has no bar and does nothing.
TEST(PageTabBar, ABarDestroyedBeforeItsDriverLeavesTheDriverWithoutABar)
{
    // The bar lives on the heap so that it can be destroyed while the driver still exists.
    auto pBar = std::make_unique<CPageTabStrip>();
    ListenerLog listener;
    CPageTabBar driver(pBar.get(), &listener);
    driver.mirror({QStringLiteral("A"), QStringLiteral("B")}, 1);
    pBar->show();

    pBar.reset();

    EXPECT_EQ(driver.tabBar(), nullptr);
    // Once the bar is gone, the driver's mirror, moveTab and tabUnderCursor do nothing and make no
    // listener call.
    driver.mirror({QStringLiteral("A")}, 0);
    driver.moveTab(0, 1);
    EXPECT_EQ(driver.tabUnderCursor(), -1);
    EXPECT_TRUE(listener.calls.empty());
}

TEST(PageTabBar, AMoveRefusedByTheListenerIsUndone)
{
    // The listener refuses every move by returning false from onTabMoved.
    struct Refusing : ListenerLog {
        bool onTabMoved(int, int, int) override { return false; }
    };
    CPageTabStrip bar;
    Refusing listener;
    CPageTabBar driver(&bar, &listener);
    driver.mirror({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 1);
    // After the refusal the bar is back to A B C with B still current.
    driver.moveTab(0, 3);
    EXPECT_EQ(tabTexts(&bar), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(bar.currentIndex(), 1);
}

TEST(TabNameEdit, OnlyOneEditorAndEveryLeavingKeyCommits)
{
    struct Case {
        const char* szName;
        QString strTyped;
        int nKey;
        std::string expected;
    };
    // Every key that leaves the editor commits with bByKey set, Escape included, with whatever
    // text is in the editor. An empty text yields an empty title, which is why the expected string
    // has two spaces before "by key".
    const Case cases[] = {
        {"Enter", QStringLiteral("New"), Qt::Key_Return, "renamed 1 New by key"},
        {"Escape keeps the text", QStringLiteral("Kept"), Qt::Key_Escape, "renamed 1 Kept by key"},
        {"Tab", QStringLiteral("Tabbed"), Qt::Key_Tab, "renamed 1 Tabbed by key"},
        {"an emptied editor gives an empty title", QString(), Qt::Key_Return, "renamed 1  by key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        BarFixture fixture(1);
        // Opening a second editor closes the first, so only the editor for tab 1 remains current.
        fixture.driver.openEditor(0);
        fixture.driver.openEditor(1);
        CTabNameEdit* pEditor = CTabNameEdit::current();
        ASSERT_NE(pEditor, nullptr);
        EXPECT_EQ(pEditor->tabIndex(), 1) << "opening an editor closes the other";
        EXPECT_EQ(pEditor->text(), QStringLiteral("B"));
        // The editor opens holding the tab's title, all of it selected.
        EXPECT_EQ(pEditor->selectedText(), QStringLiteral("B"));
        pEditor->setText(c.strTyped);
        sendKey(pEditor, c.nKey);
        EXPECT_EQ(CTabNameEdit::current(), nullptr);
        EXPECT_EQ(fixture.listener.calls, (std::vector<std::string>{c.expected}));
        // Runs the pending deferred deletions so that the closed editor is freed before the next
        // case opens another.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A title is one line: a line break pasted or inserted into the editor becomes a space, as a
// desktop tab bar's editor takes it, and the tab gets the title on one line.
TEST(TabNameEdit, ALineBreakPutIntoTheTitleBecomesASpace)
{
    struct LineBreakCase {
        const char* szName;
        QString strPut;
        bool bPaste;
        std::string expected;
    };
    // A carriage return with a line feed becomes a single space, while a trailing break remains as
    // a trailing space: "Floor 3\r\nEast\r\n" gives "Floor 3 East ". Vertical tab, form feed, next
    // line and the Unicode line and paragraph separators become spaces too.
    const LineBreakCase cases[] = {
        {"a pasted line feed", QStringLiteral("Floor 3\nEast"), true, "renamed 1 Floor 3 East by key"},
        {"a pasted carriage return and line feed", QStringLiteral("Floor 3\r\nEast\r\n"), true,
         "renamed 1 Floor 3 East  by key"},
        {"a pasted carriage return", QStringLiteral("Floor\r3"), true, "renamed 1 Floor 3 by key"},
        {"pasted Unicode line and paragraph separators", QStringLiteral("Floor\u2028" "3\u2029" "East"), true,
         "renamed 1 Floor 3 East by key"},
        {"pasted vertical tab, form feed and next line", QStringLiteral("Floor\v3\fEast\u0085Wing"), true,
         "renamed 1 Floor 3 East Wing by key"},
        {"an inserted line feed", QStringLiteral("Roof\nNorth"), false, "renamed 1 Roof North by key"},
        {"a text of one line", QStringLiteral("Roof"), true, "renamed 1 Roof by key"},
    };
    for (const LineBreakCase& c : cases) {
        SCOPED_TRACE(c.szName);
        BarFixture fixture(1);
        fixture.driver.openEditor(1);
        CTabNameEdit* pEditor = CTabNameEdit::current();
        ASSERT_NE(pEditor, nullptr);
        pEditor->clear();
        // Pasting and inserting are checked separately, since a line break can reach the editor
        // either way.
        if (c.bPaste) {
            QApplication::clipboard()->setText(c.strPut);
            pEditor->paste();
        } else {
            pEditor->insert(c.strPut);
        }
        EXPECT_FALSE(pEditor->text().contains(QLatin1Char('\n'))) << pEditor->text().toStdString();
        sendKey(pEditor, Qt::Key_Return);
        EXPECT_EQ(fixture.listener.calls, (std::vector<std::string>{c.expected}));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The clipboard is emptied so that the test's text does not stay behind.
    QApplication::clipboard()->clear();
}

// Keys the editor does not use stay with it: F2 on the bar under it would open the editor anew.
TEST(TabNameEdit, KeysTheEditorDoesNotUseNeverReachTheBar)
{
    BarFixture fixture;
    fixture.driver.openEditor(1);
    CTabNameEdit* pEditor = CTabNameEdit::current();
    ASSERT_NE(pEditor, nullptr);
    pEditor->setText(QStringLiteral("Typed"));
    // F2, F5 and Insert each leave the editor open, with its text unchanged and no call reported.
    for (int nKey : {int(Qt::Key_F2), int(Qt::Key_F5), int(Qt::Key_Insert)}) {
        SCOPED_TRACE(nKey);
        sendKey(pEditor, nKey);
        EXPECT_EQ(CTabNameEdit::current(), pEditor);
        EXPECT_TRUE(fixture.listener.calls.empty());
    }
    EXPECT_EQ(pEditor->text(), QStringLiteral("Typed"));
    // The editor is closed and freed before the bar of the fixture goes away.
    CTabNameEdit::discardAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(TabNameEdit, DestroyAllWithoutFocusCommitsNothing)
{
    BarFixture fixture;
    fixture.driver.openEditor(0);
    ASSERT_NE(CTabNameEdit::current(), nullptr);
    // With the focus cleared, destroyAll closes the editor and no rename is reported.
    CTabNameEdit::current()->clearFocus();
    CTabNameEdit::destroyAll();
    EXPECT_EQ(CTabNameEdit::current(), nullptr);
    EXPECT_TRUE(fixture.listener.calls.empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A frame with the page commands installed over a document of one page with record P0.
class PageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        // The profile store writes to an ini file in the temporary directory, and the settings
        // start from their defaults. The English interface gives the default titles "Page 1",
        // "Page 2" and so on.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("p.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        // The document starts with its plot state and one record, P0, which becomes page 0's
        // record.
        document.pPlotState = &plot;
        document.pFirstRecord = namedRecord("P0");
        pFrame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&document);
        pCommands = installPageCommands(*pFrame, document);
        // The 600-pixel width lets a few tabs fit side by side before the frame is shown.
        pFrame->tabBar()->resize(600, 30);
    }
    void TearDown() override
    {
        // Open editors are destroyed before the frame and its bar. The profile store and settings
        // are then reset in the opposite order to SetUp.
        CTabNameEdit::destroyAll();
        pFrame.reset();
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    CPageList& pages() { return pFrame->pageList(); }
    CPageTabStrip* bar() { return pFrame->tabBar(); }
    // Reads whether a command is enabled from the frame's command router.
    bool enabled(unsigned nId) { return pFrame->router().stateOf(nId).bEnabled; }
    // n pages: page i holds record "P<i>"; the last is current.
    void makePages(int nPages)
    {
        for (int i = 1; i < nPages; ++i) {
            pFrame->runCommand(cmd::kNewPage);
            document.pFirstRecord = namedRecord(("P" + std::to_string(i)).c_str());
        }
    }
    // The helper reports a page's records as names such as "P00" for page 0.
    std::string recordOfPage(int nPage) { return pagetest::recordsOfPage(pages(), document, nPage); }
    // Shows the frame, active, and opens the title editor of the current tab with the focus;
    // null when it could not.
    CTabNameEdit* openTitleEditor()
    {
        pFrame->resize(1000, 700);
        pFrame->show();
        pFrame->activateWindow();
        if (!QTest::qWaitForWindowActive(pFrame.get()))
            return nullptr;
        pFrame->runCommand(cmd::kRenamePage);
        CTabNameEdit* pEditor = CTabNameEdit::current();
        if (pEditor != nullptr)
            pEditor->setFocus();
        return pEditor != nullptr && pEditor->hasFocus() ? pEditor : nullptr;
    }

    // The frame is declared after the document and the plot holder, so it is destroyed before
    // them.
    QTemporaryDir tempDir;
    CTremorDoc document;
    CPlotStateHolder plot;
    std::unique_ptr<CMainFrame> pFrame;
    CPageTabs* pCommands = nullptr;
};

TEST_F(PageCommandsTest, NewPageShowsTheBarAndRemovingDownToOneHidesIt)
{
    // With one page the tab bar is hidden, and there is nowhere for next, previous or remove to
    // go.
    EXPECT_TRUE(pFrame->tabsBar()->isHidden());
    EXPECT_FALSE(enabled(cmd::kNextPage));
    EXPECT_FALSE(enabled(cmd::kPreviousPage));
    EXPECT_FALSE(enabled(cmd::kRemovePage));
    EXPECT_TRUE(enabled(cmd::kNewPage));

    pFrame->runCommand(cmd::kNewPage);

    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 1", "Page 2"}));
    EXPECT_EQ(bar()->currentIndex(), 1);
    EXPECT_FALSE(pFrame->tabsBar()->isHidden());
    // The new page starts empty: the document holds no records and is marked modified.
    EXPECT_EQ(document.pFirstRecord, nullptr);
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(enabled(cmd::kNextPage)) << "on the last tab";
    EXPECT_TRUE(enabled(cmd::kPreviousPage));
    EXPECT_TRUE(enabled(cmd::kRemovePage));

    // addPage appends the "Results" page after the existing two.
    pCommands->commands().addPage(QStringLiteral("Results"));
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 1", "Page 2", "Results"}));
    EXPECT_TRUE(pages().isCurrentPageStored());
    pFrame->runCommand(cmd::kRemovePage);
    // Two removals bring the pages down to one, which hides the bar again, and page 0 still has
    // its own record.
    pFrame->runCommand(cmd::kRemovePage);
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 1"}));
    EXPECT_TRUE(pFrame->tabsBar()->isHidden());
    EXPECT_EQ(recordOfPage(0), "P00");
}

TEST_F(PageCommandsTest, NextPreviousAndTabClicksSwitchPages)
{
    makePages(3);
    // makePages(3) leaves page 2 current, so Previous goes to page 1, which holds record P1.
    pFrame->runCommand(cmd::kPreviousPage);
    EXPECT_EQ(pages().activePage(), 1);
    EXPECT_EQ(recordOfPage(1), "P10");
    EXPECT_TRUE(enabled(cmd::kNextPage));
    pFrame->runCommand(cmd::kNextPage);
    EXPECT_EQ(pages().activePage(), 2);
    EXPECT_EQ(bar()->currentIndex(), 2);

    // A right click on tab 0 switches to page 0, but one at -1, beside every tab, does nothing.
    pCommands->onTabRightClicked(0, QPoint());
    EXPECT_EQ(pages().activePage(), 0);
    EXPECT_EQ(recordOfPage(0), "P00");
    pCommands->onTabRightClicked(-1, QPoint());
    EXPECT_EQ(pages().activePage(), 0) << "beside every tab nothing happens";

    pCommands->onTabSelected(1);
    EXPECT_EQ(pages().activePage(), 1);
    EXPECT_EQ(bar()->currentIndex(), 1);
    // onTabSelected switches the page and marks the project modified.
    EXPECT_TRUE(document.IsModified()) << "a click switch marks the project";
}

// A right click on another page's tab only looks at that page: the page comes in, its axis
// settings with it, and a project that was not modified stays so (New and Close ask nothing). A
// click that selects the tab marks the project, as the page commands do.
TEST_F(PageCommandsTest, ARightClickSwitchLeavesTheModifiedFlagAsItWasAndAClickMarksTheProject)
{
    struct TabSwitchCase {
        const char* szName;
        Qt::MouseButton button;
        bool bModifiedAfter;
    };
    const TabSwitchCase cases[] = {
        {"right click", Qt::RightButton, false},
        {"left click", Qt::LeftButton, true},
    };
    makePages(3);
    // Page 1 keeps a fixed frequency axis, the other pages automatic ones.
    pFrame->runCommand(cmd::kPreviousPage);
    CAxisSettings fixedAxes;
    fixedAxes.abscissaRef(0).setFixedRange(0.5f, 50.0f);
    document.setAxisSettings(fixedAxes);
    pFrame->runCommand(cmd::kPreviousPage);
    ASSERT_EQ(pages().activePage(), 0);
    // The tabs as the window lays them out: a hidden tool bar leaves the strip too narrow for
    // more than its first tab.
    pFrame->resize(1000, 700);
    pFrame->show();
    for (const TabSwitchCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts from page 0 with the modified flag cleared, so only the click under
        // test can set it.
        pCommands->onTabSelected(0);
        ASSERT_EQ(pages().activePage(), 0);
        document.SetModifiedFlag(false);
        // Tab 1's centre is taken after the frame is shown, so it comes from the tabs as the
        // window lays them out.
        const QPoint ptTab = bar()->tabRect(1).center();

        // Both buttons switch the page and bring back its axis settings; only the left click marks
        // the project.
        sendMouse(bar(), QEvent::MouseButtonPress, c.button, ptTab);
        sendMouse(bar(), QEvent::MouseButtonRelease, c.button, ptTab);

        EXPECT_EQ(pages().activePage(), 1);
        EXPECT_EQ(recordOfPage(1), "P10");
        EXPECT_TRUE(document.axisSettings() == fixedAxes) << "the page's axis settings come back";
        EXPECT_EQ(document.IsModified(), c.bModifiedAfter);
    }
}

TEST_F(PageCommandsTest, RemovingPagesKeepsTheOtherPagesRecords)
{
    makePages(3);
    pCommands->onTabSelected(0);
    // Deleting page 0 of three leaves "Page 2" and "Page 3" with their records P1 and P2, moved to
    // indices 0 and 1.
    pFrame->runCommand(cmd::kDeletePage);
    EXPECT_EQ(pages().activePage(), 0);
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 2", "Page 3"}));
    EXPECT_EQ(recordOfPage(0), "P10");
    EXPECT_EQ(recordOfPage(1), "P20");
}

TEST_F(PageCommandsTest, RenamingATabRetitlesThePageAndMarksTheProject)
{
    pFrame->runCommand(cmd::kRenamePage);
    CTabNameEdit* pEditor = CTabNameEdit::current();
    // The single page has never been stored, yet the rename command still opens an editor for it.
    ASSERT_NE(pEditor, nullptr) << "a page never stored can be renamed too";
    document.SetModifiedFlag(false);
    pEditor->setText(QStringLiteral("Floor 3"));
    sendKey(pEditor, Qt::Key_Return);
    EXPECT_EQ(pages().pageTitle(0), QStringLiteral("Floor 3"));
    EXPECT_EQ(bar()->tabText(0), QStringLiteral("Floor 3"));
    EXPECT_TRUE(document.IsModified());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Enter, Escape or Tab mark the project whatever the title; the focus moving elsewhere marks it
// only when the title changed.
TEST_F(PageCommandsTest, LeavingATitleByTheFocusMarksTheProjectOnlyForAChangedTitle)
{
    struct Case {
        const char* szName;
        QString strTyped;
        bool bFocusOut;
        bool bModified;
    };
    // The cases run in order on the same two pages. The second case leaves page 1 titled "Roof",
    // so the third types the same title and Enter still marks the project. The first case types
    // "Page 2", page 1's default title.
    const Case cases[] = {
        {"focus out, unchanged", QStringLiteral("Page 2"), true, false},
        {"focus out, changed", QStringLiteral("Roof"), true, true},
        {"Enter, unchanged", QStringLiteral("Roof"), false, true},
    };
    makePages(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case reopens the editor with the focus, because leaving it by the focus takes an
        // editor that holds the focus.
        CTabNameEdit* pEditor = openTitleEditor();
        ASSERT_NE(pEditor, nullptr);
        document.SetModifiedFlag(false);
        pEditor->setText(c.strTyped);
        if (c.bFocusOut)
            pEditor->clearFocus();
        else
            sendKey(pEditor, Qt::Key_Return);
        EXPECT_EQ(CTabNameEdit::current(), nullptr);
        EXPECT_EQ(pages().pageTitle(1), c.strTyped);
        EXPECT_EQ(document.IsModified(), c.bModified);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PageCommandsTest, AResetOfThePagesClosesAnOpenEditorWithoutRenaming)
{
    makePages(2);
    pFrame->runCommand(cmd::kRenamePage);
    ASSERT_NE(CTabNameEdit::current(), nullptr);
    CTabNameEdit::current()->setText(QStringLiteral("typed for page 2"));
    // The reset leaves one page, "Page 1", hides the bar, and does not report the text typed for
    // page 2.
    pFrame->resetPages();
    EXPECT_EQ(CTabNameEdit::current(), nullptr);
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 1"}));
    EXPECT_TRUE(pFrame->tabsBar()->isHidden());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PageCommandsTest, DraggingATabMovesThePageAndKeepsTheCurrentOneLive)
{
    makePages(3);
    CRecord* pLive = document.pFirstRecord;
    // Page 2 is current, so moving its tab to the front makes page 0 current. The document keeps
    // the same live record chain, and the old page 0 with P0 becomes page 1.
    pCommands->tabBarDriver()->moveTab(2, 0);
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 3", "Page 1", "Page 2"}));
    EXPECT_EQ(pages().pageTitle(0), QStringLiteral("Page 3"));
    EXPECT_EQ(pages().activePage(), 0);
    EXPECT_EQ(document.pFirstRecord, pLive);
    EXPECT_EQ(recordOfPage(1), "P00");
}

// File dialogs that are never expected: the project already has its path.
class SaveTitleNoDialogs : public DocumentFileDialogs {
public:
    // Any call to a file dialog fails the test, since the project already has a path. An empty
    // result is returned.
    FileDialogResult runFileDialog(const FileDialogRequest&) override
    {
        ADD_FAILURE() << "a save to a known path asks for no name";
        return {};
    }
    bool confirmOverwrite(const QString&) override { return false; }
};

// Ctrl+S while a page title is still being typed: the file gets the typed title, as the tab does.
TEST_F(PageCommandsTest, SavingWhileATitleIsTypedWritesTheTypedTitle)
{
    makePages(2);
    CTabNameEdit* pEditor = openTitleEditor();
    ASSERT_NE(pEditor, nullptr);
    pEditor->setText(QStringLiteral("Floor 3"));
    const QString strPath = tempDir.filePath(QStringLiteral("typed.trpx"));
    // With the path set, the save goes straight to this file.
    document.strProjectPath = strPath;
    SaveTitleNoDialogs dialogs;

    ASSERT_TRUE(saveProjectCommand(document, dialogs));

    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The check is on the raw text of the file, for the title in its attribute form.
    EXPECT_TRUE(text.contains(R"(title="Floor 3")")) << "the saved project has the typed title";
    EXPECT_FALSE(text.contains(R"(title="Page 2")"));
    // The save commits the open title, closing the editor. Once saved, the project is no longer
    // modified.
    EXPECT_EQ(CTabNameEdit::current(), nullptr);
    EXPECT_EQ(pages().pageTitle(1), QStringLiteral("Floor 3"));
    EXPECT_FALSE(document.IsModified());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PageCommandsTest, KeysTypedIntoATabTitleNeverFireTheWindowsShortcuts)
{
    makePages(2);
    // Page 0 is made current first, so a Ctrl+F6 that reached the window would be seen as a change
    // of page.
    pFrame->runCommand(cmd::kPreviousPage);
    CTabNameEdit* pEditor = openTitleEditor();
    ASSERT_NE(pEditor, nullptr);
    pEditor->setText(QStringLiteral("Floors"));

    QTest::keyClick(pEditor, Qt::Key_Backspace);               // Rollback elsewhere
    QTest::keyClick(pEditor, Qt::Key_F6, Qt::ControlModifier); // Next page elsewhere

    EXPECT_EQ(CTabNameEdit::current(), pEditor);
    // Backspace removed the last letter of "Floors" inside the editor, and the page stayed the
    // same.
    EXPECT_EQ(pEditor->text(), QStringLiteral("Floor"));
    EXPECT_EQ(pages().activePage(), 0);
    QTest::keyClick(pEditor, Qt::Key_Return);
    EXPECT_EQ(pages().pageTitle(0), QStringLiteral("Floor"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The mark where a dragged tab would go shows in the main window, not only on a tab bar of its own.
TEST_F(PageCommandsTest, TheInsertionMarkOfADraggedTabShowsInTheMainWindow)
{
    makePages(3);
    pFrame->resize(1000, 700);
    pFrame->show();
    // Processes pending events so the shown window is laid out before the tab rects are read.
    QApplication::processEvents();
    const QPoint ptFrom = bar()->tabRect(0).center();
    // The drag goes from tab 0 to the right half of tab 2, which puts page 1 after page 3.
    const QPoint ptTo = bar()->tabRect(2).center() + QPoint(bar()->tabRect(2).width() / 4, 0);
    sendMouse(bar(), QEvent::MouseButtonPress, Qt::LeftButton, ptFrom);
    for (const QPoint& pt : {QPoint((ptFrom.x() + ptTo.x()) / 2, ptFrom.y()), ptTo}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pt), QPointF(bar()->mapToGlobal(pt)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar(), &move);
    }
    const QRect rcMark = pCommands->tabBarDriver()->insertMarkRect();
    ASSERT_FALSE(rcMark.isEmpty());

    // The window is grabbed whole, and the mark's centre is mapped from bar to frame coordinates.
    // The alpha byte is masked off on both sides before the pixel is compared with the palette's
    // Highlight colour.
    const QImage window = pFrame->grab().toImage();
    const QPoint ptMark = bar()->mapTo(pFrame.get(), rcMark.center());
    EXPECT_EQ(window.pixel(ptMark) & 0xFFFFFF, bar()->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF);

    sendMouse(bar(), QEvent::MouseButtonRelease, Qt::LeftButton, ptTo);
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 2", "Page 3", "Page 1"}));
}

TEST_F(PageCommandsTest, PageSubmenusShowTheOtherPagesOnly)
{
    // The move submenu is found as the one holding the kMoveToPageFirst action.
    std::unique_ptr<QMenu> pMenu(pFrame->createContextMenu(treeSpectrumMenu(), pFrame.get()));
    QMenu* pMoveMenu = nullptr;
    for (QAction* pAction : pMenu->actions())
        if (pAction->menu() != nullptr && pAction->menu()->actions().contains(pFrame->action(cmd::kMoveToPageFirst)))
            pMoveMenu = pAction->menu();
    ASSERT_NE(pMoveMenu, nullptr);
    EXPECT_FALSE(pMoveMenu->menuAction()->isVisible()) << "one page: no submenu";

    makePages(3);
    pCommands->onTabSelected(1);
    // With page 1 current and page 2 titled "A&B", the submenu lists the other two pages. The
    // ampersand is doubled so that Qt shows it as itself rather than as a shortcut mark.
    pages().setPageTitle(2, QStringLiteral("A&B"));
    pFrame->updateCommandStates();
    EXPECT_TRUE(pMoveMenu->menuAction()->isVisible());
    std::vector<std::string> shown;
    for (QAction* pAction : pMoveMenu->actions())
        if (pAction->isVisible())
            shown.push_back(pAction->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Page 1", "A&&B"}));
}

TEST_F(PageCommandsTest, AllPagesAndItsSeparatorShowOnlyWhenTenOtherPagesFillTheSubmenu)
{
    std::unique_ptr<QMenu> pMenu(pFrame->createContextMenu(treeAccelerogramMenu(), pFrame.get()));
    QMenu* pCopyMenu = nullptr;
    for (QAction* pAction : pMenu->actions())
        if (pAction->menu() != nullptr && pAction->menu()->actions().contains(pFrame->action(cmd::kCopyToPageFirst)))
            pCopyMenu = pAction->menu();
    ASSERT_NE(pCopyMenu, nullptr);
    // The string records each visible action's kind, with All pages recognised by its data holding
    // kCopyToChosenPage.
    const auto visibleKinds = [pCopyMenu] {
        // "p" a page item, "-" a separator, "A" All pages.
        std::string strKinds;
        for (QAction* pAction : pCopyMenu->actions())
            if (pAction->isVisible())
                strKinds += pAction->isSeparator() ? '-' : pAction->data().toUInt() == cmd::kCopyToChosenPage ? 'A' : 'p';
        return strKinds;
    };
    struct SubmenuCase {
        const char* szName;
        int nPages;
        std::string strExpected;
    };
    const SubmenuCase cases[] = {
        {"ten pages: nine others", 10, "ppppppppp"},
        {"eleven pages: ten others", 11, "pppppppppp-A"},
    };
    // makePages(k) adds k - 1 pages, so the count is topped up from nMade. For example, 1 page
    // plus makePages(10) gives 10, then 10 plus makePages(2) gives 11.
    int nMade = 1;
    for (const SubmenuCase& c : cases) {
        SCOPED_TRACE(c.szName);
        makePages(c.nPages - nMade + 1);
        nMade = c.nPages;
        pFrame->updateCommandStates();
        ASSERT_EQ(pages().count(), c.nPages);
        EXPECT_EQ(visibleKinds(), c.strExpected);
    }
}

// Counts the tabs the style is asked to size: a tab bar sizes the tabs it lays out.
class CTabMeasuringStyle : public QProxyStyle {
public:
    // Counts each tab whose size the style is asked for, then forwards the call.
    QSize sizeFromContents(ContentsType type, const QStyleOption* pOption, const QSize& szContents,
                           const QWidget* pWidget) const override
    {
        if (type == CT_TabBarTab)
            ++nTabsMeasured;
        return QProxyStyle::sizeFromContents(type, pOption, szContents, pWidget);
    }

    // The counter is mutable because sizeFromContents is const. The test resets it between its two
    // phases.
    mutable int nTabsMeasured = 0;
};

// The window shown with a project of kManyPages pages, as the project readers hand one over:
// page i titled "Floor <i + 1>" with the record of curve "P<i>0".
class LargeProjectTest : public PageCommandsTest {
protected:
    static constexpr int kManyPages = 10000;

    void SetUp() override
    {
        PageCommandsTest::SetUp();
        pFrame->resize(1000, 700);
        pFrame->show();
        // The counting style is installed after the frame is shown, so only sizes asked for later
        // are counted.
        bar()->setStyle(&tabStyle);
    }
    void TearDown() override
    {
        // The bar is put back on the application style before tabStyle, a member of this class, is
        // destroyed.
        if (pFrame != nullptr)
            bar()->setStyle(nullptr);
        PageCommandsTest::TearDown();
    }
    void openManyPages(int nActive)
    {
        // Page i gets the title "Floor i+1" and its own record P<i>.
        std::vector<NewPage> newPages;
        newPages.reserve(kManyPages);
        for (int i = 0; i < kManyPages; ++i) {
            newPages.push_back(NewPage{QStringLiteral("Floor %1").arg(i + 1), CPageState()});
            newPages.back().state.pFirstRecord = namedRecord(("P" + std::to_string(i)).c_str());
        }
        // The document holds the current page's records, read from the file's own section.
        deleteRecordChain(document.pFirstRecord);
        document.pFirstRecord = namedRecord(("P" + std::to_string(nActive)).c_str());
        pages().replacePages(std::move(newPages), nActive, document);
    }
    // The window laid out as the pages now ask and drawn, the tabs with it.
    void paintWindow()
    {
        // Activating the layout and grabbing the frame makes the tabs lay out and paint, which is
        // when the style gets asked for their sizes.
        pFrame->layout()->activate();
        (void)pFrame->grab();
    }
    static std::string curveOfPage(int nPage) { return "P" + std::to_string(nPage) + "0"; }
    // Unlike wholeInView in the strip test, this checks against the whole bar, arrows included.
    bool tabInView(int nTab) { return bar()->rect().contains(bar()->tabRect(nTab)); }

    CTabMeasuringStyle tabStyle;
};

// Opening a project of many pages and File > New after it cost what the tabs in view cost: the
// strip sizes the tabs it shows, a few times over, not every page's tab (a tab bar that lays out
// every tab at each insertion or removal sizes tabs by the square of the page count).
TEST_F(LargeProjectTest, ShowingAndClosingManyPagesSizesOnlyTheTabsInView)
{
    // A strip 1000 pixels wide shows some fifteen tabs; measuring each a few times stays far
    // below this.
    constexpr int kTabsMeasuredAtMost = 200;
    openManyPages(9000);
    paintWindow();
    EXPECT_LT(tabStyle.nTabsMeasured, kTabsMeasuredAtMost) << "opened";
    ASSERT_EQ(bar()->count(), kManyPages);
    int nWrongTitles = 0;
    // Every tab's text is compared with its page's title, and the mismatches are counted so that
    // one failure line covers all 10000 tabs.
    for (int i = 0; i < kManyPages; ++i)
        nWrongTitles += bar()->tabText(i) != pages().pageTitle(i) ? 1 : 0;
    EXPECT_EQ(nWrongTitles, 0);
    EXPECT_EQ(bar()->tabText(kManyPages - 1), QStringLiteral("Floor 10000"));
    EXPECT_EQ(bar()->currentIndex(), 9000);
    EXPECT_TRUE(tabInView(9000));
    EXPECT_FALSE(pFrame->tabsBar()->isHidden());

    // The counter is cleared so that the second limit covers File > New alone.
    tabStyle.nTabsMeasured = 0;
    newDocument(document);
    paintWindow();
    EXPECT_LT(tabStyle.nTabsMeasured, kTabsMeasuredAtMost) << "File > New";
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 1"}));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_TRUE(pFrame->tabsBar()->isHidden());
    pFrame->runCommand(cmd::kNewPage);
    EXPECT_EQ(tabTexts(bar()), (std::vector<std::string>{"Page 1", "Page 2"})) << "the new project goes on";
}

// From either end of a large project every page can be reached from the tabs: the arrows scroll
// them, a click shows the page under it, the wheel and the keys step to the next or previous
// page, and the page commands walk the pages; the current tab stays in view.
TEST_F(LargeProjectTest, EveryPageIsReachableFromTheTabsAndThePageCommands)
{
    struct ReachCase {
        const char* szName;
        int nActive;
        const char* szArrow;
    };
    // One case starts at the first page and scrolls forward; the other starts at the last and
    // scrolls back.
    const ReachCase cases[] = {
        {"from the first page on", 0, "ScrollRightButton"},
        {"from the last page back", kManyPages - 1, "ScrollLeftButton"},
    };
    constexpr int kArrowClicks = 300;
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openManyPages(c.nActive);
        auto* pArrow = bar()->findChild<QToolButton*>(QLatin1String(c.szArrow));
        ASSERT_NE(pArrow, nullptr);
        ASSERT_TRUE(pArrow->isVisible());
        // After 300 clicks, the tab under the bar's middle must be more than 150 tabs from the
        // start.
        for (int i = 0; i < kArrowClicks; ++i)
            pArrow->click();
        const QPoint ptMiddle(bar()->width() / 2, bar()->height() / 2);
        const int nClicked = bar()->tabAt(ptMiddle);
        ASSERT_GE(nClicked, 0);
        EXPECT_GT(std::abs(nClicked - c.nActive), kArrowClicks / 2) << "the arrows scrolled the tabs";

        // The click selects the tab under the middle, and its page comes with that page's own
        // record.
        sendMouse(bar(), QEvent::MouseButtonPress, Qt::LeftButton, ptMiddle);
        sendMouse(bar(), QEvent::MouseButtonRelease, Qt::LeftButton, ptMiddle);
        EXPECT_EQ(pages().activePage(), nClicked);
        EXPECT_EQ(recordOfPage(nClicked), curveOfPage(nClicked));

        QWheelEvent wheel(QPointF(ptMiddle), QPointF(bar()->mapToGlobal(ptMiddle)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar(), &wheel);
        // The wheel turned toward the user steps to the next page. The Left key then steps back,
        // and Previous goes one further.
        EXPECT_EQ(pages().activePage(), nClicked + 1) << "the wheel turned toward the user";
        sendKey(bar(), Qt::Key_Left);
        EXPECT_EQ(pages().activePage(), nClicked);
        pFrame->runCommand(cmd::kPreviousPage);
        EXPECT_EQ(pages().activePage(), nClicked - 1);
        EXPECT_EQ(recordOfPage(nClicked - 1), curveOfPage(nClicked - 1));
        EXPECT_EQ(bar()->currentIndex(), nClicked - 1);
        EXPECT_TRUE(tabInView(nClicked - 1));
    }
}

// Among many pages a dragged tab takes its page along and the current tab can be renamed in
// place, its editor over the tab in view.
TEST_F(LargeProjectTest, ATabAmongManyIsDraggedAndRenamed)
{
    constexpr int kCurrent = 5000;
    openManyPages(kCurrent);
    CRecord* pLive = document.pFirstRecord;
    // The drag starts at tab 5000 and ends in the left half of tab 4998, so the drop index is
    // 4998. Titles 4999, 5000, 5001 at indices 4998 to 5000 become 5001, 4999, 5000.
    ASSERT_TRUE(tabInView(kCurrent - 2));
    const QRect rcFrom = bar()->tabRect(kCurrent);
    const QRect rcOnto = bar()->tabRect(kCurrent - 2);

    drag(bar(), rcFrom.center(), rcOnto.center() - QPoint(rcOnto.width() / 4, 0));

    EXPECT_EQ(pages().activePage(), kCurrent - 2);
    EXPECT_EQ(pages().pageTitle(kCurrent - 2), QStringLiteral("Floor 5001"));
    EXPECT_EQ(pages().pageTitle(kCurrent - 1), QStringLiteral("Floor 4999"));
    EXPECT_EQ(pages().pageTitle(kCurrent), QStringLiteral("Floor 5000"));
    EXPECT_EQ(document.pFirstRecord, pLive) << "the current page stays live";
    for (int i = kCurrent - 5; i <= kCurrent + 5; ++i)
        EXPECT_EQ(bar()->tabText(i), pages().pageTitle(i)) << i;
    EXPECT_EQ(bar()->currentIndex(), kCurrent - 2);

    pFrame->runCommand(cmd::kRenamePage);
    CTabNameEdit* pEditor = CTabNameEdit::current();
    ASSERT_NE(pEditor, nullptr);
    // The editor covers the current tab, inset by one pixel on each side.
    EXPECT_EQ(pEditor->geometry(), bar()->tabRect(kCurrent - 2).adjusted(1, 1, -1, -1));
    EXPECT_TRUE(tabInView(kCurrent - 2));
    pEditor->setText(QStringLiteral("Roof"));
    sendKey(pEditor, Qt::Key_Return);
    EXPECT_EQ(pages().pageTitle(kCurrent - 2), QStringLiteral("Roof"));
    EXPECT_EQ(bar()->tabText(kCurrent - 2), QStringLiteral("Roof"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A project opened shows its tabs from the first as far as they reach the current one, whether
// it is opened before the window shows (at start-up) or over a project scrolled to its last tab
// (File > Open), and so again after the window is made wider or narrower; the current tab is
// always whole in view.
TEST_F(PageCommandsTest, AnOpenedProjectShowsItsTabsFromTheFirstAsFarAsTheyReachTheCurrentOne)
{
    constexpr int kUsualWidth = 1155;
    constexpr int kWiderWidth = 1900;
    constexpr int kNarrowerWidth = 520;
    constexpr int kFrameHeight = 700;
    struct OpenedTabsCase {
        int nPages;
        int nCurrent;
        int nWidth;
        bool bAtStartUp;
    };
    // Three page counts, each with its first, a middle and its last tab current, at three widths
    // and both ways of opening, make 54 cases. With 40 pages the middle tab is 2, and with 3 or
    // 2000 pages it is half the count.
    std::vector<OpenedTabsCase> cases;
    for (int nPages : {3, 40, 2000}) {
        for (int nCurrent : {0, nPages == 40 ? 2 : nPages / 2, nPages - 1}) {
            for (int nWidth : {kUsualWidth, kWiderWidth, kNarrowerWidth}) {
                for (bool bAtStartUp : {true, false})
                    cases.push_back({nPages, nCurrent, nWidth, bAtStartUp});
            }
        }
    }
    // Does the same as openManyPages, but with the default numbered titles and any page count.
    const auto openPages = [this](int nPages, int nCurrent) {
        std::vector<NewPage> newPages;
        newPages.reserve(static_cast<std::size_t>(nPages));
        for (int i = 0; i < nPages; ++i) {
            newPages.push_back(NewPage{CPageList::numberedPageTitle(i + 1), CPageState()});
            newPages.back().state.pFirstRecord = namedRecord(("P" + std::to_string(i)).c_str());
        }
        deleteRecordChain(document.pFirstRecord);
        document.pFirstRecord = namedRecord(("P" + std::to_string(nCurrent)).c_str());
        pages().replacePages(std::move(newPages), nCurrent, document);
    };
    // What breaks the rule, empty when nothing does.
    const auto tabsFault = [this]() -> std::string {
        CPageTabStrip* pStrip = bar();
        if (!pStrip->isVisible())
            return "the tabs are hidden";
        const auto* pBack = pStrip->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
        const int nAreaRight = pBack != nullptr && pBack->isVisible() ? pBack->geometry().left() : pStrip->width();
        const QRect rcCurrent = pStrip->tabRect(pStrip->currentIndex());
        if (rcCurrent.left() < 0 || rcCurrent.right() >= nAreaRight)
            return "the current tab is not whole in view";
        // The tabs lie side by side: from the left of the first to the right of the current.
        const int nReach = rcCurrent.right() + 1 - pStrip->tabRect(0).left();
        if (nReach <= nAreaRight && pStrip->firstVisibleTab() != 0) {
            return "the tabs up to the current one take " + std::to_string(nReach) + " of " +
                   std::to_string(nAreaRight) + " pixels but the first in view is " +
                   std::to_string(pStrip->firstVisibleTab());
        }
        return {};
    };
    // Processes events and polls for up to two seconds until no rule is broken. It returns the
    // last fault, so a fault that persists is named in the failure.
    const auto settledFault = [&tabsFault] {
        std::string strFault;
        (void)QTest::qWaitFor([&] { return (strFault = tabsFault()).empty(); }, 2000);
        return strFault;
    };
    for (const OpenedTabsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.nPages) + " pages, tab " + std::to_string(c.nCurrent) + " current, " +
                     std::to_string(c.nWidth) + " pixels, " + (c.bAtStartUp ? "at start-up" : "by File > Open"));
        if (c.bAtStartUp) {
            // A window never shown, as the program starts.
            pFrame.reset();
            pFrame = std::make_unique<CMainFrame>();
            ASSERT_TRUE(pFrame->create());
            pFrame->setDocument(&document);
            pCommands = installPageCommands(*pFrame, document);
            pFrame->resize(kUsualWidth, kFrameHeight);
        } else {
            pFrame->resize(kUsualWidth, kFrameHeight);
            // Otherwise the frame first shows 2000 pages scrolled to their last, and the opened
            // project has to undo that scrolling.
            openPages(2000, 1999);
            pFrame->show();
            ASSERT_EQ(settledFault(), "");
            ASSERT_GT(bar()->firstVisibleTab(), 1900) << "the project before is scrolled to its end";
        }

        openPages(c.nPages, c.nCurrent);
        pFrame->show();
        EXPECT_EQ(settledFault(), "") << "opened";
        pFrame->resize(c.nWidth, kFrameHeight);
        EXPECT_EQ(settledFault(), "") << "resized";

        // Opening the project and resizing the window leave the current tab unchanged.
        EXPECT_EQ(bar()->currentIndex(), c.nCurrent);
    }
}

TEST(SelectPageDialog, OkOnlyWithAPageAndADoubleClickChooses)
{
    CSelectPageDialog dialog(true);
    // The pages are added with indices 0 and 2, so row 1 stands for page 2.
    dialog.addPage(0, QStringLiteral("First"));
    dialog.addPage(2, QStringLiteral("Third"));
    EXPECT_EQ(dialog.selectedPage(), -1);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // OK is disabled, so the click does not end the dialog and the result stays Rejected.
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "OK without a page does not end the dialog";

    dialog.pageList()->setCurrentRow(1);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.selectedPage(), 2) << "the page index, not the row";
    // Emitting the double-click signal for row 0 accepts the dialog with page 0.
    emit dialog.pageList()->itemDoubleClicked(dialog.pageList()->item(0));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedPage(), 0);
}

TEST(PagePropertyForm, CopyButtonsAndCancel)
{
    // The titles hold the graphic title, the table title and the description, in that order.
    const CPageTitles initial(QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("D"));
    {
        CPagePropertyForm form(initial);
        form.graphicTitleEdit()->setText(QStringLiteral("typed"));
        form.reject();
        EXPECT_EQ(form.pageTitles(), initial) << "Cancel without a copy keeps the first texts";
    }
    {
        CPagePropertyForm form(initial);
        form.graphicTitleEdit()->setText(QStringLiteral("Graphic"));
        // A copy button keeps what it copied even when the form is cancelled afterwards.
        form.copyDownButton()->click();
        EXPECT_EQ(form.tableTitleEdit()->text(), QStringLiteral("Graphic"));
        form.reject();
        EXPECT_EQ(form.pageTitles(), CPageTitles(QStringLiteral("Graphic"), QStringLiteral("Graphic"), QStringLiteral("D")))
            << "a copy button took the fields";
    }
    {
        CPagePropertyForm form(initial);
        form.tableTitleEdit()->setText(QStringLiteral("Table"));
        // Copy up puts the table title into the graphic title, and accept keeps the description
        // with its line break.
        form.copyUpButton()->click();
        form.descriptionEdit()->setPlainText(QStringLiteral("line 1\nline 2"));
        form.accept();
        EXPECT_EQ(form.pageTitles(),
                  CPageTitles(QStringLiteral("Table"), QStringLiteral("Table"), QStringLiteral("line 1\nline 2")));
    }
}

TEST(AllPagesTitlesEditDialog, EditsOfEveryPageAreKeptUntilApply)
{
    CAllPagesTitlesEditDialog dialog;
    // Both pages have the same title "Same", and the first row is current when the dialog opens.
    dialog.setEntries({{0, QStringLiteral("Same"), QStringLiteral("g0"), QStringLiteral("t0"), QStringLiteral("d0")},
                       {1, QStringLiteral("Same"), QStringLiteral("g1"), QStringLiteral("t1"), QStringLiteral("d1")}});
    EXPECT_EQ(dialog.pageList()->count(), 2);
    EXPECT_EQ(dialog.pageList()->currentRow(), 0);
    EXPECT_EQ(dialog.graphicTitleEdit()->text(), QStringLiteral("g0"));

    dialog.graphicTitleEdit()->setText(QStringLiteral("edited 0"));
    // Switching to row 1 keeps the edit made on row 0 and shows row 1's own fields.
    dialog.pageList()->setCurrentRow(1);
    EXPECT_EQ(dialog.tableTitleEdit()->text(), QStringLiteral("t1"));
    dialog.descriptionEdit()->setPlainText(QStringLiteral("edited 1"));
    dialog.accept();

    // After accept, each entry holds its own edits, and the fields that were not touched keep
    // their first values.
    ASSERT_EQ(dialog.entries().size(), 2u);
    EXPECT_EQ(dialog.entries()[0].graphicTitle, QStringLiteral("edited 0"));
    EXPECT_EQ(dialog.entries()[0].description, QStringLiteral("d0"));
    EXPECT_EQ(dialog.entries()[1].description, QStringLiteral("edited 1"));
    EXPECT_EQ(dialog.entries()[1].graphicTitle, QStringLiteral("g1"));
}

} // namespace
