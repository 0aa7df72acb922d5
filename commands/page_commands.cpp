/*
 * Carries out the page commands on the frame's page list and the document. The constructor
 * registers every handler and enabling rule on the frame's command owner. Most commands first
 * close the tabs' title editors and save the project tree's state for the page being left, keyed
 * by its stable id. They then change or switch the list together with the document and its plot
 * state, refresh the shown page and mark the document modified. Tab bar events arrive through the
 * tab methods, and the tree plugs in its selection and remembered state through the set hooks.
 */
#include "commands/page_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/log_file.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

namespace {

// retitleSinglePage uses it to recognise the one page's default title in each interface language.
constexpr unsigned kStrNewPageTitle = 61303; // "Page %d"

// Lines reach the log only while it is open; the text is read as Latin-1.
void logLine(const char* szText)
{
    if (CLogFile::instance().isOpen())
        CLogFile::instance().writeLine(QString::fromLatin1(szText));
}

} // namespace

CPageCommands::CPageCommands(FrameHost& frameHost, CTremorDoc& document, PageTabsHost& tabsHost,
                             PageQuestions& pageQuestions, QObject* pParent)
    : QObject(pParent), frame(frameHost), doc(document), tabs(tabsHost), questions(pageQuestions)
{
    registerCommands();
}

// The list belongs to the frame, which is asked for it on each call.
CPageList& CPageCommands::pages() const
{
    return frame.pageList();
}

void CPageCommands::registerCommands()
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kNextPage, [this](unsigned) { nextPage(); });
    owner.registerHandler(cmd::kPreviousPage, [this](unsigned) { previousPage(); });
    owner.registerHandler(cmd::kNewPage, [this](unsigned) { newPage(); });
    // Remove and Delete page run the same handler.
    owner.registerHandlers({cmd::kRemovePage, cmd::kDeletePage}, [this](unsigned) { removePage(); });
    owner.registerHandler(cmd::kRenamePage, [this](unsigned) { renamePage(); });
    owner.registerHandler(cmd::kPageProperty, [this](unsigned) { pageProperty(); });
    // The item's offset from the range's first id becomes a page index through the list; a
    // negative or current index makes transferToPage do nothing.
    owner.registerHandlerRange(cmd::kMoveToPageFirst, cmd::kMoveToPageLast, [this](unsigned nId) {
        transferToPage(pages().pageOfMenuOffset(static_cast<int>(nId - cmd::kMoveToPageFirst)), false);
    });
    owner.registerHandlerRange(cmd::kCopyToPageFirst, cmd::kCopyToPageLast, [this](unsigned nId) {
        transferToPage(pages().pageOfMenuOffset(static_cast<int>(nId - cmd::kCopyToPageFirst)), true);
    });
    owner.registerHandler(cmd::kMoveToChosenPage, [this](unsigned) { transferToChosenPage(false); });
    owner.registerHandler(cmd::kCopyToChosenPage, [this](unsigned) { transferToChosenPage(true); });

    owner.registerStateRule(cmd::kNextPage, cmd::kNextPage, [this](unsigned, CommandState& state) {
        // Enabled only when a page follows the current one: with 3 pages and page 2 active, 2 < 2
        // fails and Next is disabled.
        state.bEnabled = pages().count() > 0 && pages().activePage() < pages().count() - 1;
    });
    owner.registerStateRule(cmd::kPreviousPage, cmd::kPreviousPage,
                            [this](unsigned, CommandState& state) { state.bEnabled = pages().activePage() > 0; });
    owner.registerStateRule(cmd::kRemovePage, cmd::kRemovePage,
                            [this](unsigned, CommandState& state) { state.bEnabled = pages().count() > 1; });
    // The page items follow the page list; the states are asked right before a menu opens,
    // which is when the items must show the pages.
    const auto pageItemRule = [this](unsigned nId, CommandState& state) {
        tabs.fitPageMenuItems();
        // One rule serves both ranges: an id at or past kCopyToPageFirst is counted from it, any
        // other from kMoveToPageFirst.
        const unsigned nFirst = nId >= cmd::kCopyToPageFirst ? cmd::kCopyToPageFirst : cmd::kMoveToPageFirst;
        state.bEnabled = pages().pageOfMenuOffset(static_cast<int>(nId - nFirst)) >= 0;
    };
    owner.registerStateRule(cmd::kMoveToPageFirst, cmd::kMoveToPageLast, pageItemRule);
    owner.registerStateRule(cmd::kCopyToPageFirst, cmd::kCopyToPageLast, pageItemRule);
    // Choosing a page needs another page besides the current one.
    const auto allPagesRule = [this](unsigned, CommandState& state) { state.bEnabled = pages().count() > 1; };
    owner.registerStateRule(cmd::kMoveToChosenPage, cmd::kMoveToChosenPage, allPagesRule);
    owner.registerStateRule(cmd::kCopyToChosenPage, cmd::kCopyToChosenPage, allPagesRule);
}

void CPageCommands::refresh()
{
    frame.showCurrentPage();
}

void CPageCommands::saveTreeState()
{
    // Nothing is saved without a hook or without pages, since the active page's id needs a page to
    // exist.
    if (treeHooks.save && pages().count() > 0)
        treeHooks.save(pages().pageId(pages().activePage()));
}

void CPageCommands::switchToTab(int nTab, bool bMarkModified)
{
    // The current tab and tabs outside the list are ignored, so no state is saved and nothing is
    // marked.
    if (nTab < 0 || nTab >= pages().count() || nTab == pages().activePage())
        return;
    tabs.closeTitleEditors();
    // Saved before the switch so the state is filed under the page being left, not the one
    // switched to.
    saveTreeState();
    pages().switchToPage(nTab, doc, doc.pPlotState);
    if (bMarkModified)
        doc.SetModifiedFlag();
    refresh();
}

void CPageCommands::nextPage()
{
    logLine("Next or New page - Begin");
    tabs.closeTitleEditors();
    saveTreeState();
    // On the last page Next creates a new page instead of switching.
    if (pages().activePage() >= pages().count() - 1) {
        logLine("Create new page");
        pages().appendNewPage(doc, doc.pPlotState);
    } else {
        logLine("Backup current page parameters");
        pages().switchToPage(pages().activePage() + 1, doc, doc.pPlotState);
    }
    refresh();
    doc.SetModifiedFlag();
    logLine("Next or New page - End");
}

void CPageCommands::previousPage()
{
    // On the first page nothing switches or is marked, but the display is still refreshed.
    if (pages().activePage() > 0) {
        logLine("Previous page - Begin");
        tabs.closeTitleEditors();
        saveTreeState();
        pages().switchToPage(pages().activePage() - 1, doc, doc.pPlotState);
        doc.SetModifiedFlag();
    }
    refresh();
    logLine("Previous page - End");
}

void CPageCommands::newPage()
{
    tabs.closeTitleEditors();
    saveTreeState();
    pages().newPageAtEnd(doc, doc.pPlotState);
    refresh();
    doc.SetModifiedFlag();
}

void CPageCommands::removePage()
{
    // The last remaining page is never removed, matching the enabling rule.
    if (pages().count() < 2)
        return;
    tabs.closeTitleEditors();
    // No tree state is saved here, since the page left is the one removed; its remembered state is
    // dropped by the id the list reports.
    const std::optional<std::uint64_t> removedId = pages().removeCurrentPage(doc, doc.pPlotState);
    if (removedId && treeHooks.drop)
        treeHooks.drop(*removedId);
    doc.SetModifiedFlag();
    refresh();
}

void CPageCommands::addPage(const QString& strTitle)
{
    tabs.closeTitleEditors();
    saveTreeState();
    // Unlike newPage, neither this nor appendNewPage marks the document modified.
    pages().addPage(strTitle, doc, doc.pPlotState);
    refresh();
}

void CPageCommands::appendNewPage()
{
    tabs.closeTitleEditors();
    saveTreeState();
    pages().appendNewPage(doc, doc.pPlotState);
    refresh();
}

void CPageCommands::renamePage()
{
    // From the menu the pointer is over the menu, not a tab: the current page is meant.
    tabClicked(-1);
}

void CPageCommands::pageProperty()
{
    tabs.closeTitleEditors();
    // Stored first so a page never stored has a state to read and edit; a null state still ends
    // the command.
    pages().storeCurrentPageIfNeverStored(doc, doc.pPlotState);
    CPageState* pState = pages().pageState(pages().activePage());
    if (pState == nullptr)
        return;
    const std::optional<CPageTitles> titles = questions.editPageTitles(pState->pageTitles());
    if (!titles)
        return;
    // The titles go to both the page's stored state and the document, so the shown page and its
    // stored copy agree.
    pState->setPageTitles(*titles);
    doc.setPageTitles(*titles);
    doc.SetModifiedFlag();
}

void CPageCommands::transferToPage(int nPage, bool bCopy)
{
    if (nPage < 0 || nPage >= pages().count() || nPage == pages().activePage())
        return;
    CPageState* pTarget = pages().pageState(nPage);
    if (pTarget == nullptr)
        return;
    // Without a source the selection is empty: nothing moves, but the clearer and repaint still
    // run.
    const PageTransferSelection selection = fnSelection ? fnSelection() : PageTransferSelection{};
    if (!selection.empty()) {
        if (bCopy)
            copySelectionToPage(doc.pFirstRecord, selection, *pTarget);
        else
            moveSelectionToPage(doc.pFirstRecord, selection, *pTarget);
        doc.SetModifiedFlag();
        frame.refreshAll();
        // The moved items are on the target page now; what the refill found by their old
        // record ids and curve indices, or by the items that followed them, the user did not
        // choose.
        if (!bCopy && treeHooks.clearSelection)
            treeHooks.clearSelection();
    }
    // The caller's selection is emptied whether or not anything moved.
    if (fnClearSelection)
        fnClearSelection();
    frame.invalidate();
}

void CPageCommands::transferToChosenPage(bool bCopy)
{
    // Every tab is listed, the current page's included; choosing the current page moves nothing.
    std::vector<std::pair<int, QString>> offered;
    for (int nPage = 0; nPage < pages().count(); ++nPage)
        offered.emplace_back(nPage, pages().pageTitle(nPage));
    // With fewer than two pages no other page could be chosen, so no dialog opens.
    if (offered.size() < 2)
        return;
    const std::optional<int> chosen = questions.choosePage(bCopy, offered);
    if (chosen)
        transferToPage(*chosen, bCopy);
}

bool CPageCommands::tabMoved(int nFrom, int nTo, int nNewSelection)
{
    tabs.closeTitleEditors();
    if (!pages().moveTab(nFrom, nTo, nNewSelection, doc, doc.pPlotState))
        return false;
    doc.SetModifiedFlag();
    return true;
}

bool CPageCommands::tabClicked(int nTabHit)
{
    // -1 stands for the current page, as renamePage passes.
    const int nTab = nTabHit >= 0 ? nTabHit : pages().activePage();
    if (nTab < 0 || nTab >= pages().count())
        return false;
    if (nTab == pages().activePage())
        tabs.openTitleEditor(nTab);
    else
        switchToTab(nTab, true);
    // Marked even when only the title editor opened.
    doc.SetModifiedFlag();
    return true;
}

void CPageCommands::tabSelected(int nTab)
{
    logLine("Set page by click tab - Begin");
    tabs.closeTitleEditors();
    if (nTab == pages().activePage()) {
        logLine("New page equal current page. Change page not work");
        return;
    }
    // The log line tells whether the page being left was stored before the switch.
    logLine(pages().isCurrentPageStored() ? "Backup current page" : "Insert new page");
    switchToTab(nTab, true);
    logLine("Set page by click tab - End");
}

bool CPageCommands::tabRightClicked(int nTab)
{
    if (nTab < 0 || nTab >= pages().count())
        return false;
    // A right click on another tab switches without marking and returns false, so no menu opens;
    // only the current tab's right click opens it.
    if (nTab != pages().activePage()) {
        switchToTab(nTab, false);
        return false;
    }
    return true;
}

void CPageCommands::tabRenamed(int nTab, const QString& strTitle, bool bByKey)
{
    if (nTab < 0 || nTab >= pages().count())
        return;
    // Compared before setting, since afterwards the titles would always match.
    const bool bChanged = pages().pageTitle(nTab) != strTitle;
    pages().setPageTitle(nTab, strTitle);
    if (bByKey || bChanged)
        doc.SetModifiedFlag();
}

void CPageCommands::retitleSinglePage()
{
    if (pages().count() != 1)
        return;
    const QString strTitle = pages().pageTitle(0);
    // Each language's page title string with "%d" set to "1" is compared; on a match the title is
    // rebuilt by CPageList::numberedPageTitle(1).
    for (int nLanguage : {kLanguageRussian, kLanguageEnglish})
        if (strTitle == loadString(kStrNewPageTitle, nLanguage).replace(QStringLiteral("%d"), QStringLiteral("1")))
            pages().setPageTitle(0, CPageList::numberedPageTitle(1));
}

PageTransferSelection transferSelectionOfItems(const TreeItemList& items)
{
    PageTransferSelection selection;
    for (const TreeItemRef& item : items) {
        // Folder items are kept by record id alone, curve items by record id and curve index; null
        // items are skipped.
        if (item.isFolder())
            selection.folders.insert(item.nRecordId);
        else if (!item.isNull())
            selection.curves.insert(CurveRef{item.nRecordId, item.nCurve});
    }
    return selection;
}
