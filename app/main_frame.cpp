#include "app/main_frame.h"

#include "commands/application_commands.h"
#include "app/command_icons.h"
#include "app/project_tree_install.h"
#include "core/console_output.h"
#include "core/plot_state_text.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/log_file.h"
#include "core/tremor_doc.h"
#include "plot/plot_view.h"
#include "ui/capt_bar.h"
#include "ui/console_edit.h"
#include "ui/custom_draw_toolbar.h"
#include "ui/page_tab_strip.h"
#include "ui/pane_edge_drag.h"
#include "ui/project_tree.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

namespace {
// Toolbar buttons follow their commands' states while idle at this period, milliseconds.
constexpr int kIdleUpdateMs = 250;
// Stored pane sizes below this are ignored, pixels.
constexpr int kMinimumStoredPaneSize = 20;
} // namespace

CMainFrame::CMainFrame(QWidget* pParent)
    : QMainWindow(pParent)
    , pApplicationOwner(std::make_unique<CApplicationCommands>())
{
    setObjectName(QStringLiteral("CMainFrame"));
    QMainWindow::setWindowTitle(initialTitle());
    commandRouter.attach(CommandLevel::Frame, &frameOwner);
    commandRouter.attach(CommandLevel::Application, pApplicationOwner.get());
    pApplicationOwner->setZpaChangedHook([this](bool bShowZpa) {
        if (auto* pView = qobject_cast<CPlotView*>(centralWidget()))
            pView->setLegendShowZpa(bShowZpa);
        UpdateGUI();
    });
}

CMainFrame::~CMainFrame()
{
    // No console line may reach the pane once the frame starts going.
    setConsoleSink({});
    // The report form is a window of its own that reaches everything through this frame: it
    // goes with the frame, also when the frame is destroyed without being closed, so that the
    // next frame's "Create report" does not meet a form whose host is gone.
    if (fnCloseReportForm)
        fnCloseReportForm();
    releaseDocument();
    // The view and the document's owner go with the children or before the frame: nothing may
    // route a command to them while the frame is being torn down.
    commandRouter.attach(CommandLevel::View, nullptr);
    commandRouter.attach(CommandLevel::Document, nullptr);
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

void CMainFrame::createTabsBar()
{
    // The page tabs, along the bottom, hidden until a project has more than one page.
    pTabsBar = new QToolBar(this);
    pTabsBar->setObjectName(QStringLiteral("TabsBar"));
    pTabsBar->setMovable(false);
    pTabsBar->setAllowedAreas(Qt::BottomToolBarArea);
    pTabBar = new CPageTabStrip(pTabsBar);
    pTabBar->setTabs({CPageList::numberedPageTitle(1)}, 0);
    pTabsBar->addWidget(pTabBar);
    addToolBar(Qt::BottomToolBarArea, pTabsBar);
    pTabsBar->hide();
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

    for (CCaptBar* pBar : {pMessagesBar, pProjectTreeBar})
        connect(pBar, &CCaptBar::itemNamePicked, this, [this](const QString& strName) { strPickedItemName = strName; });

    addDockWidget(Qt::BottomDockWidgetArea, pMessagesBar);
    addDockWidget(Qt::LeftDockWidgetArea, pProjectTreeBar);
    resizeDocks({pMessagesBar}, {context.szHorizontal.height()}, Qt::Vertical);
    resizeDocks({pProjectTreeBar}, {context.szVertical.width()}, Qt::Horizontal);
    new CPaneEdgeDrag(this);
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
    wrapTopToolBars();
    registerWithDocument();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Input under way ends first, so that the save question covers what it added; then the
    // save question: a cancelled close leaves everything else running as it was.
    emit closeAsked();
    if (fnCanClose && !fnCanClose()) {
        pEvent->ignore();
        return;
    }
    emit closing();
    // The window's own rectangle without the desktop's decorations, as start-up places it again;
    // a stored frame rectangle restored as the window's would grow by the decorations at every
    // start. A maximised window keeps its normal rectangle.
    const QRect rcWindow = normalGeometry();
    CSettings::instance().setWindowRect(WindowRect{rcWindow.left(), rcWindow.top(), rcWindow.left() + rcWindow.width(),
                                                   rcWindow.top() + rcWindow.height()});
    storePaneLayout();
    setAcceptDrops(false);
    if (pIdleUpdate != nullptr)
        pIdleUpdate->stop();
    pEvent->accept();
}

bool CMainFrame::OnAllUpdate(unsigned nMode)
{
    if (pDoc == nullptr || bBusy)
        return false;
    if (nMode > 10)
        nMode = 0;
    if (fnRebuildTree)
        fnRebuildTree(nMode != 0);
    autoScale(false);
    invalidate();
    if (hasPendingConsoleMessages())
        flushPendingConsoleMessages();
    updateCommandStates();
    return true;
}

void CMainFrame::showCurrentPage()
{
    if (pDoc == nullptr)
        return;
    // The records of the page entered carry the ranges of their points as their page or file
    // kept them; measured again, the axes fitted below hold every point shown.
    pDoc->measureRecordRanges();
    // The tree refilled and the axes the user did not fix fitted, once.
    if (!OnAllUpdate(1))
        return;
    if (CProjectTree* pTree = projectTreeOf(*this); pTree != nullptr && pages.count() > 0)
        pTree->restorePageState(pages.pageId(pages.activePage()));
}

bool CMainFrame::flushMessages(const QString& strText)
{
    if (pDoc == nullptr)
        return false;
    if (pConsole != nullptr && !strText.isEmpty())
        pConsole->appendText(strText);
    return true;
}

void CMainFrame::newDocument()
{
    if (pDoc != nullptr && pConsole != nullptr)
        pConsole->clearText();
    focusWorkArea();
}

void CMainFrame::focusWorkArea()
{
    QWidget* pView = centralWidget();
    if (pView == nullptr)
        return;
    // The frame's focus widget is kept while the window is inactive (a dialog of New or Open
    // still open) and is the one that gets the focus when it is activated again.
    const QWidget* pFocus = focusWidget();
    const auto holdsFocus = [pFocus](const QWidget* pArea) {
        return pArea != nullptr && pFocus != nullptr && (pArea == pFocus || pArea->isAncestorOf(pFocus));
    };
    // The Messages pane comes first in the chain of focus, so the desktop's activation would give
    // it the focus; a Paste there adds nothing.
    if (!holdsFocus(pView) && !holdsFocus(pProjectTreeBar))
        pView->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::setRollbackAvailable(bool bAvailable)
{
    bRollbackAvailable = bAvailable;
    updateCommandStates();
    invalidate();
}

void CMainFrame::takePlotState(const PlotStateValues& values)
{
    if (fnTakePlotState) {
        fnTakePlotState(values);
        return;
    }
    bAutoScale = values.nAutoScale != 0;
    bAutoFitX = values.nAutoFitX != 0;
    bAutoFitY = values.nAutoFitY != 0;
    updateCommandStates();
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
    if (auto* pView = qobject_cast<CPlotView*>(centralWidget())) {
        pView->setInterfaceLanguage(CSettings::instance().languageId());
        if (CLogFile::instance().isOpen())
            CLogFile::instance().writeLine(QString::asprintf(
                "CMainFrame::UpdateGUI(). uLanguage = %d, static_cast<UINT>(CSettings::instance().languageId()) = %d",
                static_cast<int>(pView->uLanguage), CSettings::instance().languageId()));
    }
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
    autoScale(bKeepRanges, true);
}

void CMainFrame::autoScale(bool bKeepRanges, bool bPushHistory)
{
    if (fnPlotQuantity)
        nQuantity = fnPlotQuantity();
    if (pDoc != nullptr)
        pDoc->autoScale(nQuantity, bAutoFitX, bAutoFitY, bKeepRanges, bPushHistory);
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
    // The quantity commands switch the view and fit the axes, when they are installed.
    if (commandRouter.handlerOf(cmd::kPlotAcceleration + static_cast<unsigned>(nNewQuantity)) != nullptr)
        runCommand(cmd::kPlotAcceleration + static_cast<unsigned>(nNewQuantity));
    else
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

void CMainFrame::repaintNow()
{
    if (QWidget* pCentral = centralWidget())
        pCentral->repaint();
    else
        repaint();
}
