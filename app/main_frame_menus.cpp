// The frame's actions, menus and toolbars, all built from the command table.
#include "app/main_frame.h"

#include "app/command_icons.h"
#include "core/recent_file_list.h"
#include "core/string_resources.h"
#include "ui/custom_draw_toolbar.h"

#include <QAction>
#include <QMenu>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolButton>

namespace {
QString menuText(unsigned nId, int nLanguageId)
{
    QString strText = commandMenuText(nId, nLanguageId);
    // The Russian-only item has no English text; its Russian one serves wherever it shows.
    if (strText.isEmpty())
        strText = commandMenuText(nId, kLanguageRussian);
    return strText;
}
} // namespace

void CMainFrame::createActions()
{
    for (const CommandInfo& info : commandTable()) {
        if (info.uFlags & kCommandInternal)
            continue;
        auto* pAction = new QAction(this);
        pAction->setData(info.nId);
        pAction->setShortcuts(shortcutsOf(info.nId));
        pAction->setShortcutContext(Qt::WindowShortcut);
        pAction->setCheckable((info.uFlags & kCommandCheckable) != 0);
        pAction->setIcon(commandIcon(info.nId));
        const unsigned nId = info.nId;
        connect(pAction, &QAction::triggered, this, [this, nId] { runCommand(nId); });
        // Added to the window so that the accelerators work whatever menu shows the command.
        addAction(pAction);
        actions.insert(nId, pAction);
    }
    retranslateActions();
}

void CMainFrame::retranslateActions()
{
    const int nLanguage = interfaceLanguage();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        it.value()->setText(menuText(it.key(), nLanguage));
        it.value()->setStatusTip(commandPrompt(it.key()));
        it.value()->setToolTip(commandToolTip(it.key()));
    }
    if (pRollbackButton) {
        pRollbackButton->setText(menuText(cmd::kRollback, nLanguage));
        pRollbackButton->setToolTip(commandToolTip(cmd::kRollback));
        pRollbackButton->setStatusTip(commandPrompt(cmd::kRollback));
    }
}

QAction* CMainFrame::action(unsigned nId) const
{
    return actions.value(nId, nullptr);
}

QMenu* CMainFrame::submenu(unsigned nTitleNumber) const
{
    return submenus.value(nTitleNumber).data();
}

QAction* CMainFrame::aliasAction(unsigned nId, const QString& strText)
{
    QAction* pPrimary = action(nId);
    auto* pAlias = new QAction(strText, this);
    pAlias->setData(nId);
    if (pPrimary != nullptr) {
        pAlias->setCheckable(pPrimary->isCheckable());
        pAlias->setIcon(pPrimary->icon());
        pAlias->setStatusTip(pPrimary->statusTip());
        pAlias->setToolTip(pPrimary->toolTip());
        pAlias->setEnabled(pPrimary->isEnabled());
    }
    connect(pAlias, &QAction::triggered, this, [this, nId] { runCommand(nId); });
    aliasActions.append({nId, QPointer<QAction>(pAlias)});
    return pAlias;
}

QAction* CMainFrame::menuAlias(QMenu* pMenu, unsigned nId, const QString& strText, bool bMainMenu)
{
    QAction* pAlias = aliasAction(nId, strText);
    // A context menu is made anew at each opening and deleted after it: its items go with it
    // rather than pile up in the frame until the next rebuild of the menu bar.
    if (!bMainMenu)
        pAlias->setParent(pMenu);
    return pAlias;
}

void CMainFrame::fillMenu(QMenu* pMenu, const std::vector<MenuEntry>& entries, int nLanguageId, bool bMainMenu)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            pMenu->addSeparator();
            break;
        case MenuEntry::Kind::Submenu: {
            QMenu* pSub = pMenu->addMenu(submenuTitle(entry.nId, nLanguageId));
            connect(pSub, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
            if (bMainMenu)
                submenus.insert(entry.nId, pSub);
            fillMenu(pSub, entry.children, nLanguageId, bMainMenu);
            break;
        }
        case MenuEntry::Kind::RecentFiles:
            if (bMainMenu) {
                pRecentAnchor = pMenu->addSeparator();
                pRecentAnchor->setVisible(false);
                connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::refreshRecentFileItems);
                refreshRecentFileItems();
                break;
            }
            [[fallthrough]];
        case MenuEntry::Kind::Command:
            if (entry.bRussianOnly && nLanguageId != kLanguageRussian)
                break;
            if (entry.nTextId != 0) {
                pMenu->addAction(menuAlias(pMenu, entry.nId, loadString(entry.nTextId, nLanguageId), bMainMenu));
            } else if (QAction* pAction = action(entry.nId)) {
                // An item shows the key text of its own text and no other: where the text names
                // no key although the command has one (Reduce number of data points runs on
                // Shift+T), the item is a copy without the keys, which stay with the frame's action.
                if (!pAction->shortcuts().isEmpty() && !pAction->text().contains(u'\t'))
                    pMenu->addAction(menuAlias(pMenu, entry.nId, pAction->text(), bMainMenu));
                else
                    pMenu->addAction(pAction);
            }
            break;
        }
    }
}

void CMainFrame::refreshRecentFileItems()
{
    for (const QPointer<QAction>& pItem : recentItems)
        delete pItem.data();
    recentItems.clear();
    if (!pRecentAnchor)
        return;
    QMenu* pMenu = qobject_cast<QMenu*>(pRecentAnchor->parent());
    if (pMenu == nullptr)
        return;
    const int nCount = pRecentFiles != nullptr ? static_cast<int>(pRecentFiles->paths().size()) : 0;
    if (nCount == 0) {
        // The greyed placeholder, as a list without entries has always shown.
        auto* pEmpty = new QAction(menuText(cmd::kRecentFile, interfaceLanguage()), pMenu);
        pEmpty->setEnabled(false);
        pMenu->insertAction(pRecentAnchor, pEmpty);
        recentItems.append(pEmpty);
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        const unsigned nId = cmd::kRecentFile + static_cast<unsigned>(i);
        auto* pItem = new QAction(pRecentFiles->menuText(i), pMenu);
        pItem->setData(nId);
        connect(pItem, &QAction::triggered, this, [this, nId] { runCommand(nId); });
        pMenu->insertAction(pRecentAnchor, pItem);
        recentItems.append(pItem);
    }
}

void CMainFrame::rebuildMenuBar()
{
    const int nLanguage = interfaceLanguage();
    QMenuBar* pBar = menuBar();
    const QList<QAction*> oldItems = pBar->actions();
    pBar->clear();
    for (QAction* pItem : oldItems)
        if (QMenu* pOld = pItem->menu())
            pOld->deleteLater();
    // The menu items with texts of their own go with the old menus.
    for (auto it = aliasActions.begin(); it != aliasActions.end();) {
        if (it->second && it->second != pRollbackButton) {
            it->second->deleteLater();
            it = aliasActions.erase(it);
        } else {
            ++it;
        }
    }
    submenus.clear();
    for (const MenuEntry& top : mainMenu()) {
        QMenu* pMenu = new QMenu(submenuTitle(top.nId, nLanguage), pBar);
        connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
        submenus.insert(top.nId, pMenu);
        fillMenu(pMenu, top.children, nLanguage, true);
        pBar->addMenu(pMenu);
    }
    emit menusRebuilt();
    updateCommandStates();
}

QMenu* CMainFrame::createContextMenu(const std::vector<MenuEntry>& entries, QWidget* pParent)
{
    // The items of the context menus deleted since.
    aliasActions.removeIf([](const QPair<unsigned, QPointer<QAction>>& alias) { return alias.second.isNull(); });
    auto* pMenu = new QMenu(pParent);
    fillMenu(pMenu, entries, interfaceLanguage(), false);
    updateCommandStates();
    return pMenu;
}

void CMainFrame::createToolBars()
{
    const int nLanguage = interfaceLanguage();
    for (const ToolBarSpec& spec : toolBarSpecs()) {
        const QString strName = QString::fromLatin1(spec.szObjectName);
        auto* pBar = new CCustomDrawToolBar(strName, spec.nButtonSize, this);
        pBar->setObjectName(strName);
        for (unsigned nId : spec.buttons) {
            if (nId == 0) {
                pBar->addSeparator();
                continue;
            }
            QAction* pAction = action(nId);
            // The Rollback button hides while no older view exists; the menu item only grays.
            if (nId == cmd::kRollback) {
                addRollbackSlot(*pBar, aliasAction(nId, menuText(nId, nLanguage)));
                continue;
            }
            if (pAction != nullptr)
                pBar->addAction(pAction);
        }
        if (strName == QLatin1String("RecordsToolBar")) {
            pBar->setAllowedAreas(Qt::LeftToolBarArea);
            pBar->setOrientation(Qt::Vertical);
            addToolBar(Qt::LeftToolBarArea, pBar);
        } else if (strName == QLatin1String("QuantityToolBar")) {
            pBar->setAllowedAreas(Qt::RightToolBarArea);
            pBar->setOrientation(Qt::Vertical);
            pBar->setMovable(false);
            addToolBar(Qt::RightToolBarArea, pBar);
        } else {
            pBar->setAllowedAreas(Qt::TopToolBarArea);
            addToolBar(Qt::TopToolBarArea, pBar);
        }
        vecToolBars.push_back(pBar);
    }
    if (pRollbackTool)
        pRollbackTool->setVisible(false);
}

void CMainFrame::addRollbackSlot(QToolBar& bar, QAction* pRollback)
{
    pRollbackButton = pRollback;
    // The button sits in a slot of its own size that stays when the button hides, so that its
    // coming and going moves no other button.
    auto* pSlot = new QWidget(&bar);
    auto* pSlotLayout = new QHBoxLayout(pSlot);
    pSlotLayout->setContentsMargins(0, 0, 0, 0);
    pSlotLayout->setSpacing(0);
    auto* pButton = new QToolButton(pSlot);
    pButton->setAutoRaise(true);
    pButton->setFocusPolicy(Qt::NoFocus);
    pButton->setIconSize(bar.iconSize());
    pButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pButton->setDefaultAction(pRollback);
    QSizePolicy policy = pButton->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pButton->setSizePolicy(policy);
    pSlotLayout->addWidget(pButton);
    QAction* pSlotAction = bar.addWidget(pSlot);
    pSlotAction->setData(cmd::kRollback);
    pRollbackTool = pButton;
}

void CMainFrame::wrapTopToolBars()
{
    // The top toolbars share rows: a toolbar that no longer fits beside the ones before it
    // starts a new row, so that no button goes behind an overflow arrow.
    int nRow = 0;
    bool bFirst = true;
    for (CCustomDrawToolBar* pBar : vecToolBars) {
        if (toolBarArea(pBar) != Qt::TopToolBarArea || pBar->isHidden())
            continue;
        const int nBar = pBar->sizeHint().width();
        const bool bBreak = !bFirst && nRow + nBar > width();
        if (bBreak != toolBarBreak(pBar)) {
            if (bBreak)
                insertToolBarBreak(pBar);
            else
                removeToolBarBreak(pBar);
        }
        nRow = bBreak || bFirst ? nBar : nRow + nBar;
        bFirst = false;
    }
}

void CMainFrame::updateCommandStates()
{
    const auto apply = [this](unsigned nId, QAction* pAction) {
        const CommandState state = commandRouter.stateOf(nId);
        pAction->setEnabled(state.bEnabled);
        if (pAction->isCheckable())
            pAction->setChecked(state.bChecked);
    };
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it)
        apply(it.key(), it.value());
    for (const auto& alias : aliasActions)
        if (alias.second)
            apply(alias.first, alias.second);
    if (pRollbackTool)
        pRollbackTool->setVisible(bRollbackAvailable);
}
