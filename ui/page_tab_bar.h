#pragma once
// Drives the strip of page tabs (CPageTabStrip) as the page tab bar: mirrors the page titles and
// the current page, lets the user drag a tab to another place (an insertion mark shows where it
// goes), opens the in-place title editor on double-click or F2, and reports everything to its
// TabBarListener.
//
// A press selects nothing by itself: a click that turns out to be no drag selects its tab on
// release, a drag only moves. A press beside every tab starts no drag. The bar is kept equal to
// the owner's page list, so tab i is always page i and no index translation is needed.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

class CPageTabStrip;
class QWidget;
class TabBarListener;

class CPageTabBar : public QObject {
    Q_OBJECT
public:
    CPageTabBar(CPageTabStrip* pTabBar, TabBarListener* pListener, QObject* pParent = nullptr);
    ~CPageTabBar() override;

    CPageTabStrip* tabBar() const { return pBar.data(); }

    // Makes the tabs show these titles with nCurrent selected, in one pass; reports nothing.
    void mirror(const QStringList& titles, int nCurrent);
    // Selects tab nCurrent, the titles as they are; reports nothing.
    void mirrorCurrent(int nCurrent);
    // Moves tab nFrom before the tab at insertion index nTo (numbering before the move) and
    // asks the listener; a refused move is undone. The selection follows the previously
    // selected tab.
    void moveTab(int nFrom, int nTo);
    // Opens the title editor over tab nTab; its text goes to the listener's onTabRenamed.
    void openEditor(int nTab);
    // The tab under the mouse pointer now, -1 for none.
    int tabUnderCursor() const;

    // For the drag: the insertion index a pointer at ptBar (bar coordinates) gives, updating
    // the remembered one; and whether a drag is under way.
    int dropIndexAt(const QPoint& ptBar);
    bool isDragging() const { return bDragging; }
    QRect insertMarkRect() const { return rcInsertMark; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void beginPress(const QPoint& ptBar);
    void dragTo(const QPoint& ptBar);
    void endDrag(bool bDrop);
    void showMark(const QRect& rcMark);

    QPointer<CPageTabStrip> pBar;
    // The bar as the object the filter watches, compared without a cast: the bar sends its
    // last events (QEvent::Destroy) from ~QWidget, when it is a CPageTabStrip no more and pBar,
    // not yet cleared, cannot be read as one.
    const QObject* pWatchedBar;
    TabBarListener* pListener;
    QWidget* pMark = nullptr;
    int nPressedTab = -1;
    QPoint ptPress;
    bool bDragging = false;
    int nDragFrom = -1;
    int nDropIndex = -1;
    QRect rcInsertMark;
    bool bMirroring = false;
};
