/*
 * Carries out the main frame's page commands on the frame's page list and the document. A
 * page-changing handler closes the tab title editors, saves the project tree's state for the page
 * being left, and changes the list together with the document and its plot state. It then
 * refreshes the display and marks the document modified. The list's change listener mirrors titles
 * and the current page onto the tab bar, whose clicks, drags, right-clicks and renames come back
 * as TabBarListener calls. State rules enable the commands from the page count and current page;
 * the rule of the Move/Copy to page items also rewrites those items just before a menu shows them.
 */
#include "app/page_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/log_file.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/page_property_form.h"
#include "ui/page_tab_bar.h"
#include "dialogs/select_page_dialog.h"
#include "ui/tab_name_edit.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>

#include <memory>

namespace {

// String resource id, looked up per language to recognise the default title of page 1.
constexpr unsigned kStrNewPageTitle = 61303; // "Page %d"

void logLine(const char* szText)
{
    // Nothing is written while the shared log file is closed.
    if (CLogFile::instance().isOpen())
        CLogFile::instance().writeLine(QString::fromLatin1(szText));
}

// A page title as a menu text: an ampersand is shown, not taken for a mnemonic.
QString menuTextOf(const QString& strTitle)
{
    // For example "A&B" becomes "A&&B", which the menu shows as A&B.
    return QString(strTitle).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::optional<int> choosePageWithDialog(QWidget* pParent, bool bCopy,
                                        const std::vector<std::pair<int, QString>>& pages)
{
    // The dialog lists the offered pages by index and title.
    CSelectPageDialog dialog(bCopy, pParent);
    for (const auto& [nPage, strTitle] : pages)
        dialog.addPage(nPage, strTitle);
    // Cancel, or an accepted dialog with no page picked (a negative index), gives no page.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedPage() < 0)
        return std::nullopt;
    return dialog.selectedPage();
}

std::optional<CPageTitles> editTitlesWithDialog(QWidget* pParent, const CPageTitles& titles)
{
    CPagePropertyForm form(titles, pParent);
    // Cancel gives no titles, so pageProperty leaves the page as it was.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.pageTitles();
}

} // namespace

CPageCommands::CPageCommands(CMainFrame& mainFrame, CTremorDoc& document)
    : QObject(&mainFrame), frame(mainFrame), doc(document)
{
    // The dialogs are reached through function members, so they can be replaced without touching
    // the commands.
    fnChoosePage = [this](bool bCopy, const std::vector<std::pair<int, QString>>& pageList) {
        return choosePageWithDialog(&frame, bCopy, pageList);
    };
    fnEditTitles = [this](const CPageTitles& titles) { return editTitlesWithDialog(&frame, titles); };
    // The driver reports tab events back to this object as its listener; it must exist before the
    // change listener is set, because mirrorPages writes through pTabs.
    pTabs = new CPageTabBar(frame.tabBar(), this, this);
    pages().setChangeListener([this] { mirrorPages(); });
    registerCommands();
    // A language switch retitles the one page of a project while it has its numbered title.
    connect(&frame, &CMainFrame::menusRebuilt, this, [this] {
        // Only a single-page project is checked. If its title equals the resource text with %d
        // replaced by 1, in either language, it is set again to CPageList::numberedPageTitle(1).
        if (pages().count() == 1) {
            const QString strTitle = pages().pageTitle(0);
            for (int nLanguage : {kLanguageRussian, kLanguageEnglish})
                if (strTitle == loadString(kStrNewPageTitle, nLanguage).replace(QStringLiteral("%d"), QStringLiteral("1")))
                    pages().setPageTitle(0, CPageList::numberedPageTitle(1));
        }
        // Mirrored after the retitle, so the tab shows the new title.
        mirrorPages();
    });
    // The first mirror shows the pages the frame already has.
    mirrorPages();
}

// The frame owns this object and deletes it after its own members are gone: nothing of the
// frame may be touched here.
CPageCommands::~CPageCommands() = default;

// Nothing is cached here, so each call sees the frame's current list.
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
    owner.registerHandlerRange(cmd::kMoveToPageFirst, cmd::kMoveToPageLast, [this](unsigned nId) {
        // The id minus the range's first id is an item offset, which the list turns into a page
        // index. For example kMoveToPageFirst + 2 is offset 2. A negative result is ignored by
        // transferToPage.
        transferToPage(pages().pageOfMenuOffset(static_cast<int>(nId - cmd::kMoveToPageFirst)), false);
    });
    owner.registerHandlerRange(cmd::kCopyToPageFirst, cmd::kCopyToPageLast, [this](unsigned nId) {
        transferToPage(pages().pageOfMenuOffset(static_cast<int>(nId - cmd::kCopyToPageFirst)), true);
    });
    owner.registerHandler(cmd::kMoveToChosenPage, [this](unsigned) { transferToChosenPage(false); });
    owner.registerHandler(cmd::kCopyToChosenPage, [this](unsigned) { transferToChosenPage(true); });

    owner.registerStateRule(cmd::kNextPage, cmd::kNextPage, [this](unsigned, CommandState& state) {
        // Enabled only while a page follows the current one: with 3 pages and index 2 current, 2 <
        // 2 fails and the item is off.
        state.bEnabled = pages().count() > 0 && pages().activePage() < pages().count() - 1;
    });
    owner.registerStateRule(cmd::kPreviousPage, cmd::kPreviousPage,
                            [this](unsigned, CommandState& state) { state.bEnabled = pages().activePage() > 0; });
    owner.registerStateRule(cmd::kRemovePage, cmd::kRemovePage,
                            [this](unsigned, CommandState& state) { state.bEnabled = pages().count() > 1; });
    // The page items follow the page list; the states are asked right before a menu opens,
    // which is when the items must show the pages.
    const auto pageItemRule = [this](unsigned nId, CommandState& state) {
        // Refreshed here because state rules are asked right before a menu opens;
        // refreshPageMenuItems returns at once if it is already running.
        refreshPageMenuItems();
        // The range is told by comparing with kCopyToPageFirst, so the copy ids are taken to lie
        // above the move ids.
        const unsigned nFirst = nId >= cmd::kCopyToPageFirst ? cmd::kCopyToPageFirst : cmd::kMoveToPageFirst;
        state.bEnabled = pages().pageOfMenuOffset(static_cast<int>(nId - nFirst)) >= 0;
    };
    owner.registerStateRule(cmd::kMoveToPageFirst, cmd::kMoveToPageLast, pageItemRule);
    owner.registerStateRule(cmd::kCopyToPageFirst, cmd::kCopyToPageLast, pageItemRule);
    // "All pages..." needs some other page to offer.
    const auto allPagesRule = [this](unsigned, CommandState& state) { state.bEnabled = pages().count() > 1; };
    owner.registerStateRule(cmd::kMoveToChosenPage, cmd::kMoveToChosenPage, allPagesRule);
    owner.registerStateRule(cmd::kCopyToChosenPage, cmd::kCopyToChosenPage, allPagesRule);
}

void CPageCommands::mirrorPages()
{
    // The commands here close the editors before they change the pages; a change from
    // elsewhere (a new or opened project) would leave an editor over a tab that is now
    // another page's.
    if (pages().count() != nMirroredCount || pages().activePage() != nMirroredActive)
        CTabNameEdit::discardAll();
    // Remembered so the next call can tell whether the count or the current page changed.
    nMirroredCount = pages().count();
    nMirroredActive = pages().activePage();
    QStringList titles;
    // Every title is copied on each call, whatever changed.
    for (int i = 0; i < pages().count(); ++i)
        titles << pages().pageTitle(i);
    pTabs->mirror(titles, pages().activePage());
    // The tab toolbar shows only with more than one page; the frame may have no such bar.
    if (QToolBar* pBar = frame.tabsBar())
        pBar->setVisible(pages().count() > 1);
}

void CPageCommands::refresh()
{
    // The order matters: views are updated for the current page, then the tree gets back the state
    // saved under that page's id. After that the axes are fitted without keeping the old ranges,
    // and the frame repaints.
    frame.OnAllUpdate(1);
    if (treeHooks.restore && pages().count() > 0)
        treeHooks.restore(pages().pageId(pages().activePage()));
    frame.autoScale(false);
    frame.invalidate();
}

void CPageCommands::saveTreeState()
{
    // Keyed by page id rather than index, so the state stays with its page when tabs move or pages
    // are removed.
    if (treeHooks.save && pages().count() > 0)
        treeHooks.save(pages().pageId(pages().activePage()));
}

void CPageCommands::switchToTab(int nTab, bool bMarkModified)
{
    // A click on the tab already current never reloads the page.
    if (nTab < 0 || nTab >= pages().count() || nTab == pages().activePage())
        return;
    CTabNameEdit::destroyAll();
    // Must run before switchToPage, while activePage still names the page being left.
    saveTreeState();
    pages().switchToPage(nTab, doc, doc.pPlotState);
    if (bMarkModified)
        doc.SetModifiedFlag();
    refresh();
}

void CPageCommands::nextPage()
{
    logLine("Next or New page - Begin");
    CTabNameEdit::destroyAll();
    saveTreeState();
    // On the last page a new page is appended instead of moving. For example, with 3 pages and
    // index 2 current, 2 >= 2 holds and a fourth page is added.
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
    // On the first page nothing changes, but the display is still refreshed and the end line
    // logged.
    if (pages().activePage() > 0) {
        logLine("Previous page - Begin");
        CTabNameEdit::destroyAll();
        saveTreeState();
        pages().switchToPage(pages().activePage() - 1, doc, doc.pPlotState);
        doc.SetModifiedFlag();
    }
    refresh();
    logLine("Previous page - End");
}

void CPageCommands::newPage()
{
    CTabNameEdit::destroyAll();
    saveTreeState();
    // Uses newPageAtEnd, whereas nextPage and appendNewPage use appendNewPage.
    pages().newPageAtEnd(doc, doc.pPlotState);
    refresh();
    doc.SetModifiedFlag();
}

void CPageCommands::removePage()
{
    if (pages().count() < 2)
        return;
    CTabNameEdit::destroyAll();
    // No tree state is saved for the removed page. The id the list returns, if any, goes to the
    // drop hook so the tree forgets that page.
    const std::optional<std::uint64_t> removedId = pages().removeCurrentPage(doc, doc.pPlotState);
    if (removedId && treeHooks.drop)
        treeHooks.drop(*removedId);
    doc.SetModifiedFlag();
    // The refresh restores the tree state of the page that becomes current.
    refresh();
}

void CPageCommands::addPage(const QString& strTitle)
{
    CTabNameEdit::destroyAll();
    saveTreeState();
    // The modified flag is left as it is, unlike in newPage.
    pages().addPage(strTitle, doc, doc.pPlotState);
    refresh();
}

void CPageCommands::appendNewPage()
{
    CTabNameEdit::destroyAll();
    saveTreeState();
    pages().appendNewPage(doc, doc.pPlotState);
    refresh();
}

void CPageCommands::renamePage()
{
    // From the menu the pointer is over the menu, not a tab: the current page is meant.
    onTabClicked(-1);
}

void CPageCommands::pageProperty()
{
    CTabNameEdit::destroyAll();
    // Storing the current page first lets pageState find a state for it to edit.
    pages().storeCurrentPageIfNeverStored(doc, doc.pPlotState);
    CPageState* pState = pages().pageState(pages().activePage());
    // Nothing happens if there is no state or no editor.
    if (pState == nullptr || !fnEditTitles)
        return;
    const std::optional<CPageTitles> titles = fnEditTitles(pState->pageTitles());
    if (!titles)
        return;
    // The edited titles go both to the page's state and to the document.
    pState->setPageTitles(*titles);
    doc.setPageTitles(*titles);
    doc.SetModifiedFlag();
}

void CPageCommands::transferToPage(int nPage, bool bCopy)
{
    // Same bounds as switchToTab; the current page is never a target.
    if (nPage < 0 || nPage >= pages().count() || nPage == pages().activePage())
        return;
    CPageState* pTarget = pages().pageState(nPage);
    if (pTarget == nullptr)
        return;
    // Without a selection source the selection is empty: nothing moves, but the clearer and the
    // repaint still run.
    const PageTransferSelection selection = fnSelection ? fnSelection() : PageTransferSelection{};
    if (!selection.empty()) {
        // Both work on the document's record chain, starting at pFirstRecord.
        if (bCopy)
            copySelectionToPage(doc.pFirstRecord, selection, *pTarget);
        else
            moveSelectionToPage(doc.pFirstRecord, selection, *pTarget);
        doc.SetModifiedFlag();
        // Views are updated only when something was moved or copied.
        frame.OnAllUpdate(1);
    }
    if (fnClearSelection)
        fnClearSelection();
    frame.invalidate();
}

void CPageCommands::transferToChosenPage(bool bCopy)
{
    if (!fnChoosePage)
        return;
    std::vector<std::pair<int, QString>> offered;
    // Only the other pages are offered, each with its title. With none, the dialog is not shown.
    for (int nPage : pages().otherPages())
        offered.emplace_back(nPage, pages().pageTitle(nPage));
    if (offered.empty())
        return;
    const std::optional<int> chosen = fnChoosePage(bCopy, offered);
    if (chosen)
        transferToPage(*chosen, bCopy);
}

void CPageCommands::refreshPageMenuItems()
{
    // The flag makes a call that arrives while the items are being changed return at once.
    if (bRefreshingMenus)
        return;
    bRefreshingMenus = true;
    // targets[k] is the page index of item k, and items past the end of targets are hidden. For
    // example, with 3 targets only items 0, 1 and 2 show.
    const std::vector<int> targets = pages().pageMenuTargets();
    const bool bShowMenus = pages().count() > 1;
    for (unsigned nFirst : {cmd::kMoveToPageFirst, cmd::kCopyToPageFirst}) {
        for (int k = 0; k < CPageList::kPageMenuItems; ++k) {
            QAction* pAction = frame.action(nFirst + static_cast<unsigned>(k));
            if (pAction == nullptr)
                continue;
            const bool bUsed = k < static_cast<int>(targets.size());
            if (bUsed)
                pAction->setText(menuTextOf(pages().pageTitle(targets[static_cast<size_t>(k)])));
            pAction->setVisible(bUsed);
        }
        // The submenus are found as the menus holding each range's first item, and are hidden
        // while the project has one page.
        if (QAction* pFirst = frame.action(nFirst)) {
            for (QObject* pObject : pFirst->associatedObjects())
                if (auto* pMenu = qobject_cast<QMenu*>(pObject))
                    pMenu->menuAction()->setVisible(bShowMenus);
        }
    }
    // "All pages..." shows only when the page list says the submenu offers it.
    for (unsigned nAll : {cmd::kMoveToChosenPage, cmd::kCopyToChosenPage})
        if (QAction* pAction = frame.action(nAll))
            pAction->setVisible(pages().pageMenuOffersAllPages());
    bRefreshingMenus = false;
}

bool CPageCommands::onTabMoved(int nFrom, int nTo, int nNewSelection)
{
    CTabNameEdit::destroyAll();
    // The page list does the move. When it refuses, false goes back to the tab bar and the
    // document stays unmodified.
    if (!pages().moveTab(nFrom, nTo, nNewSelection, doc, doc.pPlotState))
        return false;
    doc.SetModifiedFlag();
    return true;
}

bool CPageCommands::onTabClicked(int nTabHit)
{
    // -1 (from renamePage) means the current page. A click on the current tab opens its title
    // editor, a click elsewhere switches pages; both mark the document modified.
    const int nTab = nTabHit >= 0 ? nTabHit : pages().activePage();
    if (nTab < 0 || nTab >= pages().count())
        return false;
    if (nTab == pages().activePage())
        pTabs->openEditor(nTab);
    else
        switchToTab(nTab, true);
    doc.SetModifiedFlag();
    return true;
}

void CPageCommands::onTabSelected(int nTab)
{
    logLine("Set page by click tab - Begin");
    CTabNameEdit::destroyAll();
    if (nTab == pages().activePage()) {
        logLine("New page equal current page. Change page not work");
        return;
    }
    // Logs whether the page being left had been stored; the switch itself is switchToTab's.
    logLine(pages().isCurrentPageStored() ? "Backup current page" : "Insert new page");
    switchToTab(nTab, true);
    logLine("Set page by click tab - End");
}

void CPageCommands::onTabRightClicked(int nTab, const QPoint& ptGlobal)
{
    if (nTab < 0 || nTab >= pages().count())
        return;
    // A right-click on another tab only makes it current, without marking the document and without
    // a menu. The menu appears only on the current tab.
    if (nTab != pages().activePage()) {
        switchToTab(nTab, false);
        return;
    }
    // The tab menu; an open title editor stays open.
    std::unique_ptr<QMenu> pMenu(frame.createContextMenu(pageTabMenu(), frame.tabBar()));
    // exec blocks until the menu closes; the unique_ptr then deletes it.
    pMenu->exec(ptGlobal);
}

void CPageCommands::onTabRenamed(int nTab, const QString& strTitle)
{
    // Out-of-range tabs are ignored; any title in range is stored as given.
    if (nTab < 0 || nTab >= pages().count())
        return;
    pages().setPageTitle(nTab, strTitle);
    doc.SetModifiedFlag();
}

PageTransferSelection transferSelectionOfItems(const TreeItemList& items)
{
    PageTransferSelection selection;
    // Folder items add their record id to folders. Any other non-null item adds a curve reference
    // (record id, curve). Null items are skipped.
    for (const TreeItemRef& item : items) {
        if (item.isFolder())
            selection.folders.insert(item.nRecordId);
        else if (!item.isNull())
            selection.curves.insert(CurveRef{item.nRecordId, item.nCurve});
    }
    return selection;
}

CPageCommands* installPageCommands(CMainFrame& frame, CTremorDoc& document)
{
    // The frame is the QObject parent, so it deletes the object.
    return new CPageCommands(frame, document);
}
