#pragma once
// The page tab bar of the main frame and the page menus, over the page commands
// (commands/page_commands.h): the tabs mirror the frame's page list, their clicks, drags,
// right-clicks and renames go to the commands, the title editors open and close as the
// commands say, and the Move to page / Copy to page items show the pages' titles.
//
// installPageCommands creates the page commands with the page dialogs, registers them on
// frame.frameCommands() and takes over frame.tabBar().
#include "commands/page_commands.h"
#include "ui/tab_bar_listener.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

class CMainFrame;
class CPageTabBar;
class CQtPageQuestions;
class CTremorDoc;

class CPageTabs : public QObject, public TabBarListener, public PageTabsHost {
    Q_OBJECT
public:
    CPageTabs(CMainFrame& frame, CTremorDoc& document);
    ~CPageTabs() override;

    CPageCommands& commands() { return *spCommands; }
    CPageTabBar* tabBarDriver() const { return pTabs; }

    // TabBarListener
    bool onTabMoved(int nFrom, int nTo, int nNewSelection) override;
    bool onTabClicked(int nTabHit) override;
    void onTabSelected(int nTab) override;
    void onTabRightClicked(int nTab, const QPoint& ptGlobal) override;
    void onTabRenamed(int nTab, const QString& strTitle, bool bByKey) override;

    // PageTabsHost
    void closeTitleEditors() override;
    void openTitleEditor(int nTab) override;
    // Gives the Move to page / Copy to page items the titles of their pages and hides the
    // items without a page, "All pages..." unless the submenu is full, and both submenus while
    // the project has one page.
    void fitPageMenuItems() override;

private:
    void mirrorPages();

    CMainFrame& frame;
    CPageTabBar* pTabs = nullptr;
    std::unique_ptr<CQtPageQuestions> spQuestions;
    std::unique_ptr<CPageCommands> spCommands;
    bool bFittingMenus = false;
    // The page count, current page and revision of the pages the tabs showed last.
    int nMirroredCount = -1;
    int nMirroredActive = -1;
    std::optional<std::uint64_t> mirroredRevision;
};

// Installs the page commands and the tabs on the frame; the frame owns the result.
CPageTabs* installPageCommands(CMainFrame& frame, CTremorDoc& document);
