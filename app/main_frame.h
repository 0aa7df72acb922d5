#pragma once
// The main window: menu bar built from the command table, six toolbars, status bar, the hidden
// page-tab bar and the two panes "Messages" and "Project tree". It routes every command through
// its CCommandRouter (view, document, frame, application), refreshes command states before a
// menu opens, after each command and while idle, and is the document's MainFrameLink.
//
// Who plugs in where:
// - the application attaches its handlers to applicationCommands() (language, about, new ...);
// - the document's command owner is attached with router().attach(CommandLevel::Document, ...)
//   and the document itself with setDocument;
// - the view (when it exists) with setView and router().attach(CommandLevel::View, ...);
// - the project tree with setTreeRebuilder and its widget in projectTreeBar();
// - the frame's command handlers (commands/) reach it as their FrameHost;
// - the report form reaches the project through it as its ReportSourceManager
//   (app/main_frame_report.cpp);
// - closing first sends closeAsked(), so that work the user has under way ends (a manual
//   spectrum input adds its record), then asks the close guard (the document's save question,
//   which so covers that work); only after it agreed the closing() signal is sent, so that
//   timers stop and workers are joined before anything is torn down.
#include "commands/command_owner.h"
#include "commands/command_router.h"
#include "commands/frame_host.h"
#include "commands/report_source_manager.h"
#include "app/command_table.h"
#include "core/main_frame_link.h"
#include "core/page_list.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QToolButton>
#include <QSize>

#include <functional>
#include <memory>

class CApplicationCommands;
class CRecentFileList;
class CCaptBar;
class CConsoleEdit;
class CCustomDrawToolBar;
class CPageTabStrip;
class CTremorDoc;
class QAction;
class QMenu;
class QTimer;
class QToolBar;
struct PlotStateValues;

class CMainFrame : public QMainWindow, public MainFrameLink, public FrameHost, public ReportSourceManager
{
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* pParent = nullptr);
    ~CMainFrame() override;

    // Builds the bars, panes, menus and actions and applies the stored pane layout (sizes of
    // at least 20 pixels and visibility from CSettings). False when a part could not be made;
    // start-up then ends the program.
    [[nodiscard]] bool create();

    CCommandRouter& router() { return commandRouter; }
    CommandOwner& frameCommands() override { return frameOwner; }
    CApplicationCommands& applicationCommands() { return *pApplicationOwner; }

    // The active document (null: none). The document learns its frame when the frame is first
    // shown or resized, as the framework did; setDocument does it at once when already shown.
    void setDocument(CTremorDoc* pDocument);
    CTremorDoc* document() const { return pDoc; }
    // The main view in the centre (the frame takes it); null leaves an empty area.
    void setView(QWidget* pView);
    CPageList& pageList() override { return pages; }
    // Rebuilds the project tree from the document's chain; bFull clears and refills it.
    void setTreeRebuilder(std::function<void(bool bFull)> rebuild) { fnRebuildTree = std::move(rebuild); }
    // The quantity the view plots; the fitting of the axes follows it (null: nQuantity).
    void setPlotQuantitySource(std::function<int()> source) { fnPlotQuantity = std::move(source); }
    // Who takes the plot state the view sends (the plot commands).
    void setPlotStateTaker(std::function<void(const PlotStateValues&)> take) { fnTakePlotState = std::move(take); }
    // The plot state the view sends, handed to the taker; without one only the frame's three
    // automatic-fit switches follow the values.
    void takePlotState(const PlotStateValues& values);
    // Asked before the window closes; false keeps the window and everything in it as it was.
    void setCloseGuard(std::function<bool()> guard) { fnCanClose = std::move(guard); }
    // The recent projects the File menu lists (commands cmd::kRecentFile and on); null lists none.
    void setRecentFileList(const CRecentFileList* pList) { pRecentFiles = pList; }

    QAction* action(unsigned nId) const;
    // A context menu (project tree 138 / 193, page tab 192) over the same actions, in the
    // interface language; the caller owns it.
    QMenu* createContextMenu(const std::vector<MenuEntry>& entries, QWidget* pParent);
    QMenu* submenu(unsigned nTitleNumber) const;
    CCaptBar* messagesBar() const { return pMessagesBar; }
    CCaptBar* projectTreeBar() const { return pProjectTreeBar; }
    CConsoleEdit* console() const { return pConsole; }
    // The last name picked by a double-click in a pane's list; empty until one is.
    QString pickedItemName() const { return strPickedItemName; }
    CPageTabStrip* tabBar() const { return pTabBar; }
    QToolBar* tabsBar() const { return pTabsBar; }
    const std::vector<CCustomDrawToolBar*>& toolBars() const { return vecToolBars; }
    // The toolbar's Rollback button (its action is the toolbar's Rollback slot).
    QToolButton* rollbackTool() const { return pRollbackTool; }

    // Runs a command as a menu item would: routed, then the states refreshed.
    bool runCommand(unsigned nId);
    // Asks the owners for the state of every action and applies it.
    void updateCommandStates() override;

    // Menus, pane captions and tooltips again in the interface language; clears the console.
    void UpdateGUI();
    // Appends a text to the Messages pane; dropped when the pane does not exist.
    void writeToConsole(const QString& strText);
    // Releases the three quantity buttons (velocity, acceleration, displacement).
    void uncheckQuantityButtons();
    bool isBusy() const { return bBusy; }
    bool isRollbackAvailable() const { return bRollbackAvailable; }
    // Puts the keyboard focus where the user works, so that the first Paste or Copy acts on the
    // project: it stays in the plot view or the project tree, from anywhere else (the Messages
    // pane, nothing yet) it goes to the plot view. In a window that is not active yet, the view
    // gets the focus when the window does. Start-up, New and Open call it.
    void focusWorkArea();

    // MainFrameLink; autoScale and invalidate serve FrameHost as well.
    bool OnAllUpdate(unsigned nMode) override;
    [[nodiscard]] bool flushMessages(const QString& strText) override;
    // Clears the Messages pane and puts the focus where the user works (focusWorkArea).
    void newDocument() override;
    void setRollbackAvailable(bool bAvailable) override;
    // MainFrameLink and FrameHost: the one way into the page made current.
    void showCurrentPage() override;
    // FrameHost: OnAllUpdate.
    bool allUpdate(unsigned nMode) override { return OnAllUpdate(nMode); }
    void repaintNow() override;
    void setBusy(bool bBusyNow) override { bBusy = bBusyNow; }
    void autoScale(bool bKeepRanges) override;
    // The same; without bPushHistory the zoom history is left as it is (the axis parameters
    // dialog has pushed the view before it).
    void autoScale(bool bKeepRanges, bool bPushHistory);
    void resetPages() override;
    bool hasMultiplePages() const override;
    void setPlotQuantity(int nQuantity) override;
    void setWindowTitle(const QString& strTitle) override;
    void invalidate() override;

    // The frame's initial title: "Tremor-QS" and the version with its build date.
    static QString initialTitle();

    // ReportSourceManager (app/main_frame_report.cpp). Without page tabs (one page) the
    // document is the one page, "Main document", while it holds records.
    QRect frameRect() const override;
    int pageCount() const override;
    QString pageTitle(int nIndex) const override;
    // The page drawn off-screen as the view shows it, at reportPictureSize of the view's size.
    ReportItem renderPageImage(int nIndex) override;
    ReportItem exportPageTable(int nIndex, const QString& strDataFolder, TableNoteCallback note) override;
    void closeReport() override;
    ProjectFileNames projectName(const QString& strExtension) const override;
    ReportPageTitles pageTitles(int nIndex) override;
    void setPageTitles(int nIndex, const ReportPageTitles& titles) override;
    void setReportVariablesBlob(const std::vector<std::uint8_t>& blob) override;
    std::vector<std::uint8_t> reportVariablesBlob() const override;
    // Called first by closeReport to close the report form (the form's installer sets it).
    void setReportFormCloser(std::function<void()> closer) { fnCloseReportForm = std::move(closer); }
    // Makes page nIndex current for the work, shown as the user sees it (showCurrentPage), with
    // the window's updates held back; then the page that was current comes back the same way,
    // and page nIndex keeps the view it had before. The page on show is worked on as it is.
    void runOnPage(int nIndex, const std::function<void()>& work);
    // A page picture of a report shows what the view shows: the plot laid out on the view's
    // client area, as on the screen (the legend where it stands, whatever the window's size and
    // aspect ratio), magnified by reportPictureScale so that a printed page shows its tick
    // labels and legend as large beside the curves as the screen does.
    static constexpr int kReportPictureWidth = 1600;
    // kReportPictureWidth over the view's width, between 1 (a view at least that wide) and 2
    // (a view at most half as wide).
    static qreal reportPictureScale(int nViewWidth);
    // The picture's size in pixels for a view of that client size: the view's size magnified.
    // A view without a size yet is taken as kReportPictureWidth by 1000.
    static QSize reportPictureSize(QSize viewSize);

    // Automatic axis fitting switches (the plot commands set them); bAutoScale is Auto Zoom.
    bool bAutoScale = true;
    bool bAutoFitX = true;
    bool bAutoFitY = true;
    // Plotted quantity while no view keeps it: 0 acceleration, 1 velocity, 2 displacement.
    int nQuantity = 0;

signals:
    // The user asked to close the window, before the save question: input under way ends now,
    // so that what it adds to the project is asked about and saved.
    void closeAsked();
    // The close was confirmed: stop timers and join workers now; the frame stores its layout
    // right after.
    void closing();
    // The menu bar was built again (at creation and after a language switch): code that adapts
    // menu items (unit names, recent files) applies itself again.
    void menusRebuilt();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void createActions();
    void rebuildMenuBar();
    void createToolBars();
    void addRollbackSlot(QToolBar& bar, QAction* pRollback);
    void wrapTopToolBars();
    void createPanes();
    void createTabsBar();
    void registerFrameCommands();
    void applyStoredPaneLayout();
    void storePaneLayout();
    void registerWithDocument();
    void releaseDocument();
    void togglePane(CCaptBar* pBar);
    void fillMenu(QMenu* pMenu, const std::vector<MenuEntry>& entries, int nLanguageId, bool bMainMenu);
    QAction* aliasAction(unsigned nId, const QString& strText);
    // aliasAction for an item of pMenu; a context menu's item belongs to the menu.
    QAction* menuAlias(QMenu* pMenu, unsigned nId, const QString& strText, bool bMainMenu);
    void refreshRecentFileItems();
    void retranslateActions();

    class CFrameCommands : public CommandOwner
    {
    public:
        explicit CFrameCommands(CMainFrame& frame) : frame(frame) {}
        void updateCommandState(unsigned nId, CommandState& state) const override;

    private:
        CMainFrame& frame;
    };

    CCommandRouter commandRouter;
    CFrameCommands frameOwner{*this};
    std::unique_ptr<CApplicationCommands> pApplicationOwner;
    CPageList pages;
    CTremorDoc* pDoc = nullptr;
    std::function<void(bool)> fnRebuildTree;
    std::function<bool()> fnCanClose;
    std::function<int()> fnPlotQuantity;
    std::function<void(const PlotStateValues&)> fnTakePlotState;
    std::function<void()> fnCloseReportForm;
    const CRecentFileList* pRecentFiles = nullptr;
    // The File menu's recent-file items sit before this hidden marker.
    QPointer<QAction> pRecentAnchor;
    QList<QPointer<QAction>> recentItems;

    QHash<unsigned, QAction*> actions;
    QHash<unsigned, QPointer<QMenu>> submenus;
    // Further actions of one command: menu items with a text of their own and the toolbar's
    // Rollback button, which is hidden while the item stays in the menu.
    QList<QPair<unsigned, QPointer<QAction>>> aliasActions;
    QPointer<QAction> pRollbackButton;
    // The toolbar's button of that action, hidden in its slot while Rollback is not available.
    QPointer<QToolButton> pRollbackTool;
    std::vector<CCustomDrawToolBar*> vecToolBars;
    CCaptBar* pMessagesBar = nullptr;
    CCaptBar* pProjectTreeBar = nullptr;
    CConsoleEdit* pConsole = nullptr;
    QString strPickedItemName;
    QToolBar* pTabsBar = nullptr;
    CPageTabStrip* pTabBar = nullptr;
    QTimer* pIdleUpdate = nullptr;
    bool bBusy = false;
    bool bRollbackAvailable = false;
    bool bCreated = false;
};
