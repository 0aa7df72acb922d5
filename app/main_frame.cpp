#include "app/main_frame.h"

#include "app/application_commands.h"
#include "app/command_icons.h"
#include "core/console_output.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ui/capt_bar.h"
#include "ui/console_edit.h"
#include "ui/custom_draw_toolbar.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

namespace {
// The document's mailbox texts.
const QString kAllUpdateText = QStringLiteral("All update");
const QString kNewDocumentText = QStringLiteral("NEW DOCUMENT");
// Toolbar buttons follow their commands' states while idle at this period, milliseconds.
constexpr int kIdleUpdateMs = 250;
// Stored pane sizes below this are ignored, pixels.
constexpr int kMinimumStoredPaneSize = 20;

QString menuText(unsigned nId, int nLanguageId)
{
    QString strText = commandMenuText(nId, nLanguageId);
    // The Russian-only item has no English text; its Russian one serves wherever it shows.
    if (strText.isEmpty())
        strText = commandMenuText(nId, kLanguageRussian);
    return strText;
}
} // namespace

CMainFrame::CMainFrame(QWidget* pParent)
    : QMainWindow(pParent)
    , pApplicationOwner(std::make_unique<CApplicationCommands>())
{
    setObjectName(QStringLiteral("CMainFrame"));
    QMainWindow::setWindowTitle(initialTitle());
    commandRouter.attach(CommandLevel::Frame, &frameOwner);
    commandRouter.attach(CommandLevel::Application, pApplicationOwner.get());
    pApplicationOwner->setZpaChangedHook([this](bool) {
        invalidate();
        UpdateGUI();
    });
}

CMainFrame::~CMainFrame()
{
    // No console line may reach the pane once the frame starts going.
    setConsoleSink({});
    releaseDocument();
    commandRouter.attach(CommandLevel::Frame, nullptr);
    commandRouter.attach(CommandLevel::Application, nullptr);
}

QString CMainFrame::initialTitle()
{
    return QStringLiteral("Tremor-QS") + productVersionText(true);
}

bool CMainFrame::create()
{
    if (bCreated)
        return true;
    createActions();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    createTabsBar();
    createToolBars();
    createPanes();
    if (pMessagesBar == nullptr || pProjectTreeBar == nullptr || pConsole == nullptr)
        return false;
    if (centralWidget() == nullptr)
        setView(nullptr);
    registerFrameCommands();
    rebuildMenuBar();
    applyStoredPaneLayout();

    // Lines reach the pane on this thread: written here they go straight in, so they keep their
    // order with the document's own messages; from a worker they are queued.
    QPointer<CMainFrame> pThis(this);
    setConsoleSink([pThis, pFrameThread = thread()](const QString& strText) {
        if (QThread::currentThread() == pFrameThread) {
            if (pThis)
                pThis->writeToConsole(strText);
            return;
        }
        QMetaObject::invokeMethod(pThis.data(), [pThis, strText] {
            if (pThis)
                pThis->writeToConsole(strText);
        }, Qt::QueuedConnection);
    });

    pIdleUpdate = new QTimer(this);
    pIdleUpdate->setInterval(kIdleUpdateMs);
    connect(pIdleUpdate, &QTimer::timeout, this, [this] {
        if (isVisible())
            updateCommandStates();
    });
    pIdleUpdate->start();
    bCreated = true;
    updateCommandStates();
    return true;
}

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
        case MenuEntry::Kind::Command:
        case MenuEntry::Kind::RecentFiles:
            if (entry.bRussianOnly && nLanguageId != kLanguageRussian)
                break;
            if (entry.nTextId != 0)
                pMenu->addAction(aliasAction(entry.nId, loadString(entry.nTextId, nLanguageId)));
            else if (QAction* pAction = action(entry.nId))
                pMenu->addAction(pAction);
            break;
        }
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
    updateCommandStates();
}

QMenu* CMainFrame::createContextMenu(const std::vector<MenuEntry>& entries, QWidget* pParent)
{
    auto* pMenu = new QMenu(pParent);
    fillMenu(pMenu, entries, interfaceLanguage(), false);
    updateCommandStates();
    return pMenu;
}

void CMainFrame::createTabsBar()
{
    // The page tabs, along the bottom, hidden until a project has more than one page.
    pTabsBar = new QToolBar(this);
    pTabsBar->setObjectName(QStringLiteral("TabsBar"));
    pTabsBar->setMovable(false);
    pTabsBar->setAllowedAreas(Qt::BottomToolBarArea);
    pTabBar = new QTabBar(pTabsBar);
    pTabBar->addTab(CPageList::numberedPageTitle(pTabBar->count() + 1));
    pTabsBar->addWidget(pTabBar);
    addToolBar(Qt::BottomToolBarArea, pTabsBar);
    pTabsBar->hide();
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
                pAction = aliasAction(nId, menuText(nId, nLanguage));
                pRollbackButton = pAction;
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
    if (pRollbackButton)
        pRollbackButton->setVisible(false);
}

void CMainFrame::createPanes()
{
    // Sizes from the screen: docked at a side a quarter of its width, at the top or bottom a
    // seventh of its height; floating a half by a sixth (the tree a quarter by two thirds).
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    const QRect rcScreen = pScreen != nullptr ? pScreen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int cx = rcScreen.width();
    const int cy = rcScreen.height();
    CCaptBar::CreateContext context{QSize(cx / 4, cy), QSize(cx, cy / 7), QSize(cx / 2, cy / 6)};

    setDockNestingEnabled(true);
    pMessagesBar = new CCaptBar(loadString(kStringMessages), context, this);
    pMessagesBar->setObjectName(QStringLiteral("MessagesBar"));
    pMessagesBar->setAllowedAreas(Qt::BottomDockWidgetArea);
    pConsole = new CConsoleEdit(pMessagesBar);
    pConsole->setObjectName(QStringLiteral("Console"));
    pMessagesBar->setContent(pConsole);

    context.szFloating = QSize(cx / 4, static_cast<int>(cy / 1.5));
    pProjectTreeBar = new CCaptBar(loadString(kStringProjectTree), context, this);
    pProjectTreeBar->setObjectName(QStringLiteral("ProjectTreeBar"));
    pProjectTreeBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    // The tree itself is set in by its owner; until then the pane shows an empty white area.
    auto* pTreePlaceholder = new QWidget(pProjectTreeBar);
    pTreePlaceholder->setAutoFillBackground(true);
    QPalette palette = pTreePlaceholder->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pTreePlaceholder->setPalette(palette);
    pProjectTreeBar->setContent(pTreePlaceholder);

    addDockWidget(Qt::BottomDockWidgetArea, pMessagesBar);
    addDockWidget(Qt::LeftDockWidgetArea, pProjectTreeBar);
    resizeDocks({pMessagesBar}, {context.szHorizontal.height()}, Qt::Vertical);
    resizeDocks({pProjectTreeBar}, {context.szVertical.width()}, Qt::Horizontal);
}

void CMainFrame::setView(QWidget* pView)
{
    if (pView == nullptr) {
        pView = new QWidget(this);
        pView->setObjectName(QStringLiteral("EmptyView"));
        pView->setAutoFillBackground(true);
        QPalette palette = pView->palette();
        palette.setColor(QPalette::Window, Qt::white);
        pView->setPalette(palette);
    }
    setCentralWidget(pView);
}

void CMainFrame::applyStoredPaneLayout()
{
    const CSettings& settings = CSettings::instance();
    if (settings.treeBarSize() >= kMinimumStoredPaneSize)
        pProjectTreeBar->setDockedSize(settings.treeBarSize(), settings.treeBarSize());
    if (!settings.showTreeBar())
        pProjectTreeBar->hide();
    if (settings.listBarSize() >= kMinimumStoredPaneSize)
        pMessagesBar->setDockedSize(settings.listBarSize(), settings.listBarSize());
    if (!settings.showListBar())
        pMessagesBar->hide();
}

void CMainFrame::storePaneLayout()
{
    CSettings& settings = CSettings::instance();
    settings.setTreeBarSize(pProjectTreeBar->dockedWidth());
    settings.setListBarSize(pMessagesBar->dockedHeight());
    settings.setShowTreeBar(!pProjectTreeBar->isHidden());
    settings.setShowListBar(!pMessagesBar->isHidden());
}

void CMainFrame::registerFrameCommands()
{
    frameOwner.registerHandler(cmd::kViewMessages, [this](unsigned) { togglePane(pMessagesBar); });
    frameOwner.registerHandler(cmd::kViewProjectTree, [this](unsigned) { togglePane(pProjectTreeBar); });
    // All six toolbars share the framework's toolbar id, so the item shows or hides them all.
    frameOwner.registerHandler(cmd::kViewToolbar, [this](unsigned) {
        const bool bShow = vecToolBars.empty() || vecToolBars.front()->isHidden();
        for (CCustomDrawToolBar* pBar : vecToolBars)
            pBar->setVisible(bShow);
    });
    frameOwner.registerHandler(cmd::kViewStatusBar, [this](unsigned) {
        statusBar()->setVisible(statusBar()->isHidden());
    });
    frameOwner.registerHandler(cmd::kExit, [this](unsigned) { close(); });
}

void CMainFrame::CFrameCommands::updateCommandState(unsigned nId, CommandState& state) const
{
    switch (nId) {
    case cmd::kViewMessages:
        state.bChecked = frame.pMessagesBar != nullptr && !frame.pMessagesBar->isHidden();
        break;
    case cmd::kViewProjectTree:
        state.bChecked = frame.pProjectTreeBar != nullptr && !frame.pProjectTreeBar->isHidden();
        break;
    case cmd::kViewToolbar:
        state.bChecked = !frame.vecToolBars.empty() && !frame.vecToolBars.front()->isHidden();
        break;
    case cmd::kViewStatusBar:
        state.bChecked = !frame.statusBar()->isHidden();
        break;
    default:
        break;
    }
}

void CMainFrame::togglePane(CCaptBar* pBar)
{
    if (pBar == nullptr)
        return;
    pBar->setVisible(pBar->isHidden());
}

bool CMainFrame::runCommand(unsigned nId)
{
    const bool bHandled = commandRouter.route(nId);
    updateCommandStates();
    return bHandled;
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
    if (pRollbackButton)
        pRollbackButton->setVisible(bRollbackAvailable);
}

void CMainFrame::setDocument(CTremorDoc* pDocument)
{
    releaseDocument();
    pDoc = pDocument;
    if (pDoc != nullptr && pDoc->pPageList == nullptr)
        pDoc->pPageList = &pages;
    if (isVisible())
        registerWithDocument();
    updateCommandStates();
}

void CMainFrame::releaseDocument()
{
    if (pDoc == nullptr)
        return;
    // The document outlives the frame: it must not keep pointers into it.
    if (pDoc->pMainFrame == this)
        pDoc->pMainFrame = nullptr;
    if (pDoc->pPageList == &pages)
        pDoc->pPageList = nullptr;
    pDoc = nullptr;
}

void CMainFrame::registerWithDocument()
{
    if (pDoc != nullptr && pDoc->pMainFrame == nullptr)
        pDoc->pMainFrame = this;
}

void CMainFrame::showEvent(QShowEvent* pEvent)
{
    QMainWindow::showEvent(pEvent);
    registerWithDocument();
}

void CMainFrame::resizeEvent(QResizeEvent* pEvent)
{
    QMainWindow::resizeEvent(pEvent);
    registerWithDocument();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // The save question comes first: a cancelled close leaves everything running as it was.
    if (fnCanClose && !fnCanClose()) {
        pEvent->ignore();
        return;
    }
    emit closing();
    const QRect rcFrame = frameGeometry();
    CSettings::instance().setWindowRect(
        WindowRect{rcFrame.left(), rcFrame.top(), rcFrame.left() + rcFrame.width(), rcFrame.top() + rcFrame.height()});
    storePaneLayout();
    setAcceptDrops(false);
    if (pIdleUpdate != nullptr)
        pIdleUpdate->stop();
    pEvent->accept();
}

void CMainFrame::onDocumentCommand(int nCommandId, const QString&)
{
    switch (nCommandId) {
    case MainFrameLink::kCommandAllUpdate:
        OnAllUpdate(static_cast<unsigned>(nCommandId));
        break;
    case MainFrameLink::kCommandFlushMessages:
        OnFlushDocumentMessage();
        break;
    case MainFrameLink::kCommandEnableRollback:
        bRollbackAvailable = true;
        updateCommandStates();
        invalidate();
        break;
    case MainFrameLink::kCommandDisableRollback:
        bRollbackAvailable = false;
        updateCommandStates();
        invalidate();
        break;
    default:
        break;
    }
}

bool CMainFrame::OnAllUpdate(unsigned nMode)
{
    if (pDoc == nullptr || bBusy)
        return false;
    if (nMode > 10)
        nMode = 0;
    if (pDoc->strMessage == kAllUpdateText)
        nMode = 1;
    if (fnRebuildTree)
        fnRebuildTree(nMode != 0);
    autoScale(false);
    invalidate();
    if (hasPendingConsoleMessages())
        flushPendingConsoleMessages();
    updateCommandStates();
    return true;
}

void CMainFrame::OnFlushDocumentMessage()
{
    if (pDoc == nullptr || pDoc->strMessage.isEmpty())
        return;
    if (pConsole != nullptr) {
        pConsole->appendText(pDoc->strMessage);
        if (pDoc->strMessage == kNewDocumentText)
            pConsole->clearText();
    }
    pDoc->strMessage.clear();
}

void CMainFrame::UpdateGUI()
{
    retranslateActions();
    rebuildMenuBar();
    if (pMessagesBar != nullptr)
        pMessagesBar->setTitle(loadString(kStringMessages));
    if (pConsole != nullptr)
        pConsole->clearText();
    if (pProjectTreeBar != nullptr)
        pProjectTreeBar->setTitle(loadString(kStringProjectTree));
    if (pTabBar != nullptr && pTabBar->count() == 1 && !hasMultiplePages())
        pTabBar->setTabText(0, CPageList::numberedPageTitle(1));
    invalidate();
}

void CMainFrame::writeToConsole(const QString& strText)
{
    if (pConsole != nullptr)
        pConsole->appendText(strText);
}

void CMainFrame::uncheckQuantityButtons()
{
    for (unsigned nId : {cmd::kPlotVelocity, cmd::kPlotAcceleration, cmd::kPlotDisplacement})
        if (QAction* pAction = action(nId))
            pAction->setChecked(false);
}

void CMainFrame::autoScale(bool bKeepRanges)
{
    if (pDoc != nullptr)
        pDoc->autoScale(nQuantity, bAutoFitX, bAutoFitY, bKeepRanges);
}

void CMainFrame::resetPages()
{
    pages.resetPages();
}

bool CMainFrame::hasMultiplePages() const
{
    return pages.hasMultiplePages();
}

void CMainFrame::setPlotQuantity(int nNewQuantity)
{
    if (nNewQuantity < 0 || nNewQuantity > 2)
        return;
    nQuantity = nNewQuantity;
    updateCommandStates();
}

void CMainFrame::setWindowTitle(const QString& strTitle)
{
    QMainWindow::setWindowTitle(strTitle);
}

void CMainFrame::invalidate()
{
    update();
    if (QWidget* pCentral = centralWidget())
        pCentral->update();
}
