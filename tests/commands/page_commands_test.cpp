/*
 * Checks the page commands through a fake frame, a tab bar that logs what it is asked, and
 * questions answered from a script. The fixture connects one document to a plot state, to the
 * frame's page list and to a first record P0, then builds CPageCommands over all of them. Tests
 * trigger commands by id through the frame, or call the tab handlers directly. They then read back
 * the page count, the current page, each page's record names, the modified flag and the tab log.
 * Page i made by makePages holds record "P<i>", so its first curve reads "P<i>0".
 */
#include "commands/page_commands.h"

#include "commands/command_ids.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "page_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using commandtest::FakeFrame;
using pagetest::namedRecord;

inline namespace page_commands_test {

// The tab bar as the page commands see it: what they asked of it.
class TabsLog : public PageTabsHost {
public:
    // Every call the commands made to the tab bar, in order, as text that the tests compare whole.
    std::vector<std::string> calls;
    void closeTitleEditors() override { calls.push_back("close"); }
    void openTitleEditor(int nTab) override { calls.push_back("edit " + std::to_string(nTab)); }
    void fitPageMenuItems() override { calls.push_back("fit menus"); }
};

// Answers from a script; the pages offered are noted as "copy 0 2" (or "move ...").
class ScriptedPageQuestions : public PageQuestions {
public:
    // What choosePage returns; left unset, no page is chosen.
    std::optional<int> chosenPage;
    // What editPageTitles returns; left unset, the dialog counts as cancelled and nothing may be
    // stored.
    std::optional<CPageTitles> titles;
    // Starts as "x" rather than default titles, so a test that expects CPageTitles() proves the
    // dialog was offered the document's titles.
    CPageTitles offeredTitles{QStringLiteral("x"), QString(), QString()};
    std::vector<std::string> asked;

    std::optional<int> choosePage(bool bCopy, const std::vector<std::pair<int, QString>>& pages) override
    {
        // Pages 0, 1 and 2 offered for a copy are noted as "copy 0 1 2".
        std::string strAsked = bCopy ? "copy" : "move";
        for (const auto& page : pages)
            strAsked += ' ' + std::to_string(page.first);
        asked.push_back(strAsked);
        return chosenPage;
    }
    std::optional<CPageTitles> editPageTitles(const CPageTitles& offered) override
    {
        offeredTitles = offered;
        return titles;
    }
};

// The page commands over a document of one page with record P0.
class PageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // English strings, so that a title built from resources can be compared with
        // CPageList::numberedPageTitle.
        setInterfaceLanguage(kLanguageEnglish);
        document.pPlotState = &plot;
        document.pPageList = &frame.pages;
        document.pFirstRecord = namedRecord("P0");
    }
    // Takes the frame's page list out of the document again once the test is done.
    void TearDown() override { document.pPageList = nullptr; }

    CPageList& pages() { return frame.pages; }
    bool run(unsigned nId) { return frame.run(nId); }
    bool enabled(unsigned nId) { return frame.state(nId).bEnabled; }
    // n pages: page i holds record "P<i>"; the last is current.
    void makePages(int nPages)
    {
        // Starts at 1 because page 0 already exists with P0; each kNewPage leaves the new page
        // current with an empty chain, which then gets its record. makePages(3) gives P0, P1 and
        // P2 on pages 0 to 2, with page 2 current.
        for (int i = 1; i < nPages; ++i) {
            run(cmd::kNewPage);
            document.pFirstRecord = namedRecord(("P" + std::to_string(i)).c_str());
        }
    }
    std::string recordOfPage(int nPage) { return pagetest::recordsOfPage(pages(), document, nPage); }

    FakeFrame frame;
    CTremorDoc document;
    CPlotStateHolder plot;
    TabsLog tabs;
    ScriptedPageQuestions questions;
    // Declared last, so it is built after every member it takes by reference.
    CPageCommands commands{frame, document, tabs, questions};
};

} // namespace

TEST_F(PageCommandsTest, NewNextAndPreviousFollowTheirStatesAndCloseTheEditorsFirst)
{
    // With a single page only New Page is available.
    EXPECT_FALSE(enabled(cmd::kNextPage));
    EXPECT_FALSE(enabled(cmd::kPreviousPage));
    EXPECT_FALSE(enabled(cmd::kRemovePage));
    EXPECT_TRUE(enabled(cmd::kNewPage));

    // A new page is appended and made current with an empty chain; the document is modified, the
    // title editors are closed first (the only tab call) and the frame refreshes once.
    run(cmd::kNewPage);
    EXPECT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().activePage(), 1);
    EXPECT_EQ(document.pFirstRecord, nullptr);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(tabs.calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(frame.nRefreshes, 1);
    EXPECT_FALSE(enabled(cmd::kNextPage)) << "on the last tab";
    EXPECT_TRUE(enabled(cmd::kPreviousPage));
    EXPECT_TRUE(enabled(cmd::kRemovePage));

    run(cmd::kPreviousPage);
    // Going back stores page 1's empty chain and brings page 0's record back into the document.
    EXPECT_EQ(recordOfPage(0), "P00");
    run(cmd::kNextPage);
    EXPECT_EQ(pages().activePage(), 1);
}

TEST_F(PageCommandsTest, TabClicksEditTheCurrentTitleAndSwitchToAnotherPage)
{
    makePages(2);
    tabs.calls.clear();
    document.SetModifiedFlag(false);

    // Clicking the tab already current opens its title editor and counts as a change.
    EXPECT_TRUE(commands.tabClicked(1));
    EXPECT_EQ(tabs.calls, (std::vector<std::string>{"edit 1"}));
    EXPECT_TRUE(document.IsModified());

    // Right-clicking another tab switches to it but shows no menu; the same tab, now current, gets
    // its menu; an index past the tabs is refused.
    EXPECT_FALSE(commands.tabRightClicked(0)) << "another tab: no menu";
    EXPECT_EQ(pages().activePage(), 0);
    EXPECT_TRUE(commands.tabRightClicked(0)) << "the current tab: its menu";
    EXPECT_FALSE(commands.tabRightClicked(5));

    // Clicking another tab switches to it; tab 7 does not exist.
    EXPECT_TRUE(commands.tabClicked(1));
    EXPECT_EQ(pages().activePage(), 1);
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(commands.tabClicked(7));
}

TEST_F(PageCommandsTest, PageMenuItemsAreFittedBeforeTheirStatesAreAsked)
{
    makePages(3);
    tabs.calls.clear();
    // Item k of the move menu targets the k-th page other than the current one; with three pages
    // only items 0 and 1 exist. Each state query fits the menu items first, so two queries log two
    // fits.
    EXPECT_TRUE(enabled(cmd::kMoveToPageFirst + 1));
    EXPECT_FALSE(enabled(cmd::kMoveToPageFirst + 2)) << "two other pages";
    EXPECT_EQ(tabs.calls, (std::vector<std::string>{"fit menus", "fit menus"}));
}

TEST_F(PageCommandsTest, ASinglePageKeepsItsNumberedTitleInTheNewLanguage)
{
    // Resource 61303 in Russian, with %d set to 1, is recognised as a numbered title and rewritten
    // in the current language.
    pages().setPageTitle(0, loadString(61303, kLanguageRussian).replace(QStringLiteral("%d"), QStringLiteral("1")));
    commands.retitleSinglePage();
    EXPECT_EQ(pages().pageTitle(0), CPageList::numberedPageTitle(1));

    // A title that is not numbered is left as it is.
    pages().setPageTitle(0, QStringLiteral("Floor 3"));
    commands.retitleSinglePage();
    EXPECT_EQ(pages().pageTitle(0), QStringLiteral("Floor 3"));
}

TEST_F(PageCommandsTest, PagePropertyStoresTheTitlesOnlyOnOk)
{
    const CPageTitles edited(QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("D"));
    document.SetModifiedFlag(false);
    // No titles scripted: the dialog is cancelled, and neither the titles nor the modified flag
    // change.
    run(cmd::kPageProperty);
    EXPECT_EQ(questions.offeredTitles, CPageTitles());
    EXPECT_EQ(document.pageTitles(), CPageTitles());
    EXPECT_FALSE(document.IsModified()) << "Cancel changes nothing";

    // Accepted titles go to the document and to page 0's stored state.
    questions.titles = edited;
    run(cmd::kPageProperty);
    EXPECT_EQ(document.pageTitles(), edited);
    EXPECT_EQ(pages().pageState(0)->pageTitles(), edited);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(PageCommandsTest, MoveAndCopyItemsTargetTheListedPages)
{
    makePages(3);
    commands.tabSelected(1);
    // Page 1 is made current, and Q is chained after P1.
    document.pFirstRecord->pNext = namedRecord("Q");
    const std::uint64_t nMoved = document.pFirstRecord->nId;
    const std::uint64_t nCopied = document.pFirstRecord->pNext->nId;
    PageTransferSelection selection;
    bool bCleared = false;
    commands.setSelectionSource([&] { return selection; });
    commands.setSelectionClearer([&] { bCleared = true; });

    selection.curves = {CurveRef{nCopied, 0}};
    // The pages other than page 1 are 0 and 2, so item 1 copies Q to page 2, where it is appended
    // after P2; the selection is cleared afterwards.
    run(cmd::kCopyToPageFirst + 1);
    EXPECT_EQ(recordOfPage(2), "P20,Q0") << "the second item skips the current page";
    EXPECT_TRUE(bCleared);

    selection = transferSelectionOfItems({TreeItemRef::curve(nMoved, 0)});
    // Item 0 is page 0: P1 leaves page 1 and is appended there, leaving only Q.
    run(cmd::kMoveToPageFirst);
    EXPECT_EQ(recordOfPage(0), "P00,P10");
    EXPECT_EQ(recordOfPage(1), "Q0");

    bCleared = false;
    // Item 2 has no page behind it with three pages, so nothing changes and the selection stays.
    run(cmd::kMoveToPageFirst + 2);
    EXPECT_FALSE(bCleared) << "an item without a page does nothing";
    EXPECT_EQ(recordOfPage(1), "Q0");
}

TEST_F(PageCommandsTest, AllPagesOffersEveryPageAndTakesThePageChosen)
{
    makePages(3);
    commands.tabSelected(1);
    const std::uint64_t nId = document.pFirstRecord->nId;
    commands.setSelectionSource([&] { return transferSelectionOfItems({TreeItemRef::curve(nId, 0)}); });
    questions.chosenPage = 2;
    // Page 2 chosen for a copy: P1 is appended there and also stays on page 1.
    commands.transferToChosenPage(true);
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"copy 0 1 2"})) << "the current page is listed too";
    EXPECT_EQ(recordOfPage(2), "P20,P10");
    EXPECT_EQ(recordOfPage(1), "P10");

    questions.chosenPage = 1;
    document.SetModifiedFlag(false);
    // Moving to the current page is refused quietly, leaving the document unmodified.
    commands.transferToChosenPage(false);
    EXPECT_EQ(recordOfPage(1), "P10") << "the current page chosen: nothing moves";
    EXPECT_FALSE(document.IsModified());
}
