#include "app/page_tabs.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/qt_page_questions.h"
#include "commands/command_ids.h"
#include "core/page_list.h"
#include "core/tremor_doc.h"
#include "ui/page_tab_bar.h"
#include "ui/page_tab_strip.h"
#include "ui/tab_name_edit.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// A page title as a menu text: an ampersand is shown, not taken for a mnemonic.
QString menuTextOf(const QString& strTitle)
{
    return QString(strTitle).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

CPageTabs::CPageTabs(CMainFrame& mainFrame, CTremorDoc& document)
    : QObject(&mainFrame)
    , frame(mainFrame)
    , spQuestions(std::make_unique<CQtPageQuestions>(&mainFrame))
{
    pTabs = new CPageTabBar(frame.tabBar(), this, this);
    spCommands = std::make_unique<CPageCommands>(frame, document, *this, *spQuestions);
    frame.pageList().setChangeListener([this] { mirrorPages(); });
    // A Save writes the title the user is still typing; the editor is static, so the hook
    // outlives this object safely.
    document.hooks.closePageTitleEditors = [] { CTabNameEdit::destroyAll(); };
    // A language switch retitles the one page of a project while it has its numbered title.
    connect(&frame, &CMainFrame::menusRebuilt, this, [this] {
        spCommands->retitleSinglePage();
        mirrorPages();
    });
    mirrorPages();
}

// The frame owns this object and deletes it after its own members are gone: nothing of the
// frame may be touched here.
CPageTabs::~CPageTabs() = default;

void CPageTabs::mirrorPages()
{
    const CPageList& pages = frame.pageList();
    // The commands close the editors before they change the pages; a change from elsewhere (a
    // new or opened project) would leave an editor over a tab that is now another page's.
    if (pages.count() != nMirroredCount || pages.activePage() != nMirroredActive)
        CTabNameEdit::discardAll();
    nMirroredCount = pages.count();
    nMirroredActive = pages.activePage();
    // A page switch leaves the titles as they are: copying them again would make a walk over
    // many pages cost the square of their number.
    if (mirroredRevision == pages.pagesRevision()) {
        pTabs->mirrorCurrent(pages.activePage());
    } else {
        QStringList titles;
        titles.reserve(pages.count());
        for (int i = 0; i < pages.count(); ++i)
            titles << pages.pageTitle(i);
        pTabs->mirror(titles, pages.activePage());
        mirroredRevision = pages.pagesRevision();
    }
    if (QToolBar* pBar = frame.tabsBar())
        pBar->setVisible(pages.count() > 1);
}

void CPageTabs::closeTitleEditors()
{
    CTabNameEdit::destroyAll();
}

void CPageTabs::openTitleEditor(int nTab)
{
    pTabs->openEditor(nTab);
}

void CPageTabs::fitPageMenuItems()
{
    if (bFittingMenus)
        return;
    bFittingMenus = true;
    const CPageList& pages = frame.pageList();
    const std::vector<int> targets = pages.pageMenuTargets();
    const bool bShowMenus = pages.count() > 1;
    for (unsigned nFirst : {cmd::kMoveToPageFirst, cmd::kCopyToPageFirst}) {
        for (int k = 0; k < CPageList::kPageMenuItems; ++k) {
            QAction* pAction = frame.action(nFirst + static_cast<unsigned>(k));
            if (pAction == nullptr)
                continue;
            const bool bUsed = k < static_cast<int>(targets.size());
            if (bUsed)
                pAction->setText(menuTextOf(pages.pageTitle(targets[static_cast<size_t>(k)])));
            pAction->setVisible(bUsed);
        }
        if (QAction* pFirst = frame.action(nFirst)) {
            for (QObject* pObject : pFirst->associatedObjects())
                if (auto* pMenu = qobject_cast<QMenu*>(pObject))
                    pMenu->menuAction()->setVisible(bShowMenus);
        }
    }
    const bool bAllPages = pages.pageMenuOffersAllPages();
    for (unsigned nAll : {cmd::kMoveToChosenPage, cmd::kCopyToChosenPage}) {
        QAction* pAll = frame.action(nAll);
        if (pAll == nullptr)
            continue;
        pAll->setVisible(bAllPages);
        // The separator above "All pages..." comes and goes with it, in every menu that holds it.
        for (QObject* pObject : pAll->associatedObjects()) {
            auto* pMenu = qobject_cast<QMenu*>(pObject);
            if (pMenu == nullptr)
                continue;
            const QList<QAction*> menuActions = pMenu->actions();
            const qsizetype nAt = menuActions.indexOf(pAll);
            if (nAt > 0 && menuActions.at(nAt - 1)->isSeparator())
                menuActions.at(nAt - 1)->setVisible(bAllPages);
        }
    }
    bFittingMenus = false;
}

bool CPageTabs::onTabMoved(int nFrom, int nTo, int nNewSelection)
{
    return spCommands->tabMoved(nFrom, nTo, nNewSelection);
}

bool CPageTabs::onTabClicked(int nTabHit)
{
    return spCommands->tabClicked(nTabHit);
}

void CPageTabs::onTabSelected(int nTab)
{
    spCommands->tabSelected(nTab);
}

void CPageTabs::onTabRightClicked(int nTab, const QPoint& ptGlobal)
{
    if (!spCommands->tabRightClicked(nTab))
        return;
    // The tab menu; an open title editor stays open.
    std::unique_ptr<QMenu> pMenu(frame.createContextMenu(pageTabMenu(), frame.tabBar()));
    pMenu->exec(ptGlobal);
}

void CPageTabs::onTabRenamed(int nTab, const QString& strTitle, bool bByKey)
{
    spCommands->tabRenamed(nTab, strTitle, bByKey);
}

CPageTabs* installPageCommands(CMainFrame& frame, CTremorDoc& document)
{
    return new CPageTabs(frame, document);
}
