#pragma once
// The page commands of the main frame and its page tab bar: next/new, previous, new page,
// remove, rename, page property, the tab click and right-click, dragged tabs, and moving and
// copying the project tree's selection to another page. They work on the frame's page list
// (CPageList) and the document; the tab bar only mirrors the list, and what the commands need
// of it and of its menus comes through PageTabsHost.
//
// The constructor registers the handlers and state rules on frame.frameCommands(). The project
// tree plugs in through setSelectionSource (what the tree has selected), setSelectionClearer
// and setTreeStateHooks (the tree's remembered state per page, keyed by the stable page id).
#include "core/page_titles.h"
#include "core/page_transfer.h"
#include "core/tree_item_ref.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CPageList;
class CTremorDoc;
class FrameHost;

// The remembered state of the project tree per page; the frame gives it back to the page it
// shows (FrameHost::showCurrentPage).
struct PageTreeStateHooks {
    std::function<void(std::uint64_t nPageId)> save;
    // The page is gone: forget its state.
    std::function<void(std::uint64_t nPageId)> drop;
    // Nothing selected in the tree of the current page (the chosen items moved to another page).
    std::function<void()> clearSelection;
};

// The page dialogs: the page picker of "All pages..." and the page property form.
class PageQuestions {
public:
    virtual ~PageQuestions() = default;
    // The pages offered (index, title); the page chosen, or none on Cancel.
    virtual std::optional<int> choosePage(bool bCopy, const std::vector<std::pair<int, QString>>& pages) = 0;
    // The titles as edited, or none on Cancel.
    virtual std::optional<CPageTitles> editPageTitles(const CPageTitles& titles) = 0;
};

// What the page commands need of the page tab bar and the page menus.
class PageTabsHost {
public:
    virtual ~PageTabsHost() = default;
    // Ends every open title editor of the tabs; the one with the focus keeps what was typed.
    virtual void closeTitleEditors() = 0;
    // Opens the title editor over tab nTab.
    virtual void openTitleEditor(int nTab) = 0;
    // Fits the Move to page / Copy to page items to the pages; asked right before a menu that
    // shows them opens.
    virtual void fitPageMenuItems() = 0;
};

class CPageCommands : public QObject {
public:
    // Everything passed must outlive this object.
    CPageCommands(FrameHost& frame, CTremorDoc& document, PageTabsHost& tabs, PageQuestions& questions,
                  QObject* pParent = nullptr);

    void setSelectionSource(std::function<PageTransferSelection()> source) { fnSelection = std::move(source); }
    void setSelectionClearer(std::function<void()> clearer) { fnClearSelection = std::move(clearer); }
    void setTreeStateHooks(PageTreeStateHooks hooks) { treeHooks = std::move(hooks); }

    // The commands, as the menus run them.
    void nextPage();
    void previousPage();
    void newPage();
    void removePage();
    void renamePage();
    // A new empty page with this title becomes current, stored at once (the results of
    // generation and synthesis go there); the display is refreshed.
    void addPage(const QString& strTitle);
    // A new empty page at the end becomes current (a project being added goes there).
    void appendNewPage();
    void pageProperty();
    // Moves or copies the selection to page nPage; nothing for the current page or an index
    // outside the list (the selection then stays as it is).
    void transferToPage(int nPage, bool bCopy);
    void transferToChosenPage(bool bCopy);

    // The tab bar's events. A dragged tab: false when the list refused the move.
    bool tabMoved(int nFrom, int nTo, int nNewSelection);
    // A click on tab nTabHit (-1: the current page): the current tab opens its title editor,
    // another tab becomes current; the project is marked modified. False outside the tabs.
    bool tabClicked(int nTabHit);
    void tabSelected(int nTab);
    // A right click: another tab becomes current without marking the project. True when the tab
    // is the current one: its menu opens then.
    bool tabRightClicked(int nTab);
    // The title editor's text for tab nTab. Ended by Enter, Escape or Tab (bByKey) it marks the
    // project modified; left by a loss of the focus only when the title changed, so that a
    // typed title is never lost by a close without the save question.
    void tabRenamed(int nTab, const QString& strTitle, bool bByKey);

    // The page switch of a tab click (bMarkModified) or right-click (not).
    void switchToTab(int nTab, bool bMarkModified);

    // After a language switch the one page of a project is retitled while it has its numbered
    // title ("Page 1" in either language).
    void retitleSinglePage();

private:
    void registerCommands();
    void refresh();
    void saveTreeState();
    CPageList& pages() const;

    FrameHost& frame;
    CTremorDoc& doc;
    PageTabsHost& tabs;
    PageQuestions& questions;
    std::function<PageTransferSelection()> fnSelection;
    std::function<void()> fnClearSelection;
    PageTreeStateHooks treeHooks;
};

// The project tree's chosen items (folder and curve items) as a selection to move or copy.
PageTransferSelection transferSelectionOfItems(const TreeItemList& items);
