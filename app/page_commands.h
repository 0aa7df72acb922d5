#pragma once
// The page commands of the main frame and its page tab bar: next/new, previous, new page,
// remove, rename, page property, the tab click and right-click, dragged tabs, and moving and
// copying the project tree's selection to another page. They work on the frame's page list
// (CPageList) and the document; the tab bar only mirrors the list.
//
// installPageCommands registers the handlers and state rules on frame.frameCommands() and
// takes over frame.tabBar(). The project tree plugs in through setSelectionSource (what the
// tree has selected), setSelectionClearer and setTreeStateHooks (the tree's remembered state
// per page, keyed by the stable page id).
#include "core/page_titles.h"
#include "core/page_transfer.h"
#include "ops/tree_item_ref.h"
#include "ui/tab_bar_listener.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class CMainFrame;
class CPageList;
class CPageTabBar;
class CTremorDoc;
class QMenu;

// The remembered state of the project tree per page.
struct PageTreeStateHooks {
    std::function<void(std::uint64_t nPageId)> save;
    std::function<void(std::uint64_t nPageId)> restore;
    // The page is gone: forget its state.
    std::function<void(std::uint64_t nPageId)> drop;
};

class CPageCommands : public QObject, public TabBarListener {
    Q_OBJECT
public:
    // The page picker: the pages offered (index, title); the page chosen or none.
    using PageChooser = std::function<std::optional<int>(bool bCopy, const std::vector<std::pair<int, QString>>& pages)>;
    // The page property dialog: the titles edited, or none on Cancel.
    using TitlesEditor = std::function<std::optional<CPageTitles>(const CPageTitles& titles)>;

    CPageCommands(CMainFrame& frame, CTremorDoc& document);
    ~CPageCommands() override;

    void setSelectionSource(std::function<PageTransferSelection()> source) { fnSelection = std::move(source); }
    void setSelectionClearer(std::function<void()> clearer) { fnClearSelection = std::move(clearer); }
    void setTreeStateHooks(PageTreeStateHooks hooks) { treeHooks = std::move(hooks); }
    // Replace the dialogs (tests); the defaults show CSelectPageDialog and CPagePropertyForm.
    void setPageChooser(PageChooser chooser) { fnChoosePage = std::move(chooser); }
    void setTitlesEditor(TitlesEditor editor) { fnEditTitles = std::move(editor); }

    CPageTabBar* tabBarDriver() const { return pTabs; }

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

    // Gives the Move to page / Copy to page items the titles of their pages and hides the
    // items without a page, "All pages..." unless the submenu is full, and both submenus while
    // the project has one page. Runs before every menu that shows them opens.
    void refreshPageMenuItems();

    // TabBarListener
    bool onTabMoved(int nFrom, int nTo, int nNewSelection) override;
    bool onTabClicked(int nTabHit) override;
    void onTabSelected(int nTab) override;
    void onTabRightClicked(int nTab, const QPoint& ptGlobal) override;
    void onTabRenamed(int nTab, const QString& strTitle) override;

    // The page switch of a tab click (bMarkModified) or right-click (not).
    void switchToTab(int nTab, bool bMarkModified);

private:
    void registerCommands();
    void mirrorPages();
    void refresh();
    void saveTreeState();
    CPageList& pages() const;

    CMainFrame& frame;
    CTremorDoc& doc;
    CPageTabBar* pTabs = nullptr;
    std::function<PageTransferSelection()> fnSelection;
    std::function<void()> fnClearSelection;
    PageTreeStateHooks treeHooks;
    PageChooser fnChoosePage;
    TitlesEditor fnEditTitles;
    bool bRefreshingMenus = false;
    // The page count and current page the tabs showed last.
    int nMirroredCount = -1;
    int nMirroredActive = -1;
};

// The project tree's chosen items (folder and curve items) as a selection to move or copy.
PageTransferSelection transferSelectionOfItems(const TreeItemList& items);

// Installs the page commands on the frame; the frame owns the result.
CPageCommands* installPageCommands(CMainFrame& frame, CTremorDoc& document);
