/*
 * Lets the user select, drag and rename the tabs of a CPageTabStrip by filtering its mouse and key
 * events. A left press remembers the tab. A move past the start-drag distance begins a drag that
 * shows a highlight-coloured bar at the drop slot. The release then either moves the tab or,
 * without a drag, selects the pressed tab. Each change the user makes goes to the TabBarListener,
 * which may refuse a move so that it is undone. The mirror methods write the owner's state into
 * the bar with its signals blocked and the filter idle, so nothing is reported back.
 */
#include "ui/page_tab_bar.h"

#include "ui/page_tab_strip.h"
#include "ui/tab_bar_listener.h"
#include "ui/tab_name_edit.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace {
// The insertion mark is a bar this wide, pixels, one pixel left of the tab edge.
constexpr int kMarkWidth = 4;

// The mark paints itself in the highlight colour, filled and outlined. A filled background of
// the widget's palette would not do: inside the main window's toolbar the background is not
// drawn, and the mark would never show.
class CTabInsertMarkWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor clrMark = palette().color(QPalette::Highlight);
        painter.setPen(QPen(clrMark, 1));
        painter.setBrush(clrMark);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle, so it is shrunk
        // by one to stay inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};
} // namespace

// Without a bar the object stays inert: no filter and no mark, so showMark does nothing and the
// mirror methods return at once.
CPageTabBar::CPageTabBar(CPageTabStrip* pTabBar, TabBarListener* pTabListener, QObject* pParent)
    : QObject(pParent), pBar(pTabBar), pWatchedBar(pTabBar), pListener(pTabListener)
{
    if (pBar == nullptr)
        return;
    pBar->installEventFilter(this);
    pMark = new CTabInsertMarkWidget(pBar);
    pMark->setObjectName(QStringLiteral("TabInsertMark"));
    // The mark lies over the tabs; letting the mouse through keeps presses and moves going to the
    // filtered bar.
    pMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    pMark->hide();
    // Keys and the wheel select tabs through the bar itself.
    connect(pBar, &CPageTabStrip::currentChanged, this, [this](int nTab) {
        // A negative index (no tab) is not passed on.
        if (!bMirroring && pListener != nullptr && nTab >= 0)
            pListener->onTabSelected(nTab);
    });
}

CPageTabBar::~CPageTabBar()
{
    if (pBar != nullptr)
        pBar->removeEventFilter(this);
}

void CPageTabBar::mirror(const QStringList& titles, int nCurrent)
{
    if (pBar == nullptr)
        return;
    // The blocker silences currentChanged, and bMirroring makes the filter pass every event
    // untouched while the tabs are rebuilt.
    bMirroring = true;
    const QSignalBlocker blocker(pBar);
    pBar->setTabs(titles, nCurrent);
    bMirroring = false;
}

void CPageTabBar::mirrorCurrent(int nCurrent)
{
    if (pBar == nullptr)
        return;
    bMirroring = true;
    const QSignalBlocker blocker(pBar);
    pBar->setCurrentIndex(nCurrent);
    bMirroring = false;
}

// nTo is a slot counted before the tab is taken out (0 to count), and nInsert is its index
// afterwards. Example with four tabs, moving 0 to 3: nInsert is 2. A selected tab 1 becomes 0, and
// a selected tab 0 follows to 2.
void CPageTabBar::moveTab(int nFrom, int nTo)
{
    if (pBar == nullptr || nFrom == nTo || nFrom < 0 || nFrom >= pBar->count() || nTo < 0 || nTo > pBar->count())
        return;
    const int nSelected = pBar->currentIndex();
    const int nInsert = nTo > nFrom ? nTo - 1 : nTo;
    int nNewSelection = nSelected;
    if (nSelected == nFrom)
        nNewSelection = nInsert;
    else if (nFrom < nSelected && nSelected < nTo)
        nNewSelection = nSelected - 1;
    else if (nTo <= nSelected && nSelected < nFrom)
        nNewSelection = nSelected + 1;
    {
        const QSignalBlocker blocker(pBar);
        pBar->moveTab(nFrom, nInsert);
        pBar->setCurrentIndex(nNewSelection);
    }
    // The listener gets the slot and the new selection. A false answer puts the tab and the
    // selection back, again without signals, so onTabSelected is never sent for either change.
    if (pListener != nullptr && !pListener->onTabMoved(nFrom, nTo, nNewSelection)) {
        const QSignalBlocker blocker(pBar);
        pBar->moveTab(nInsert, nFrom);
        pBar->setCurrentIndex(nSelected);
    }
    pBar->update();
}

void CPageTabBar::openEditor(int nTab)
{
    TabBarListener* pTarget = pListener;
    // The callback reports the edited tab, its text and whether a key ended the edit to the
    // listener that was set when the editor opened.
    CTabNameEdit::create(pBar, nTab, [pTarget](int nEditedTab, const QString& strText, bool bByKey) {
        if (pTarget != nullptr)
            pTarget->onTabRenamed(nEditedTab, strText, bByKey);
    });
}

int CPageTabBar::tabUnderCursor() const
{
    if (pBar == nullptr)
        return -1;
    // -1 when the pointer is over no tab.
    return pBar->tabAt(pBar->mapFromGlobal(QCursor::pos()));
}

// Returns a slot from 0 to count. When x misses every tab, the previous nDropIndex is kept,
// clamped to an existing tab.
int CPageTabBar::dropIndexAt(const QPoint& ptBar)
{
    if (pBar == nullptr || pBar->count() == 0)
        return -1;
    // Any height over the strip finds a tab: hit-test at the middle of the tabs (those in view:
    // the rectangle of a tab scrolled far out costs the tabs between).
    const QRect rcFirst = pBar->tabRect(pBar->firstVisibleTab());
    const int nHit = pBar->tabAt(QPoint(ptBar.x(), rcFirst.top() + rcFirst.height() / 2));
    if (nHit >= 0)
        nDropIndex = nHit;
    else if (nDropIndex >= pBar->count())
        nDropIndex = pBar->count() - 1;
    nDropIndex = std::clamp(nDropIndex, 0, pBar->count() - 1);
    const QRect rcTab = pBar->tabRect(nDropIndex);
    QRect rcMark(rcTab.left() - 1, rcTab.top(), kMarkWidth, rcTab.height());
    // The right half of a tab drops after it.
    if (ptBar.x() >= rcTab.right() + 1 - rcTab.width() / 2) {
        rcMark.moveLeft(rcTab.right());
        ++nDropIndex;
    }
    rcInsertMark = rcMark;
    return nDropIndex;
}

void CPageTabBar::showMark(const QRect& rcMark)
{
    if (pMark == nullptr)
        return;
    pMark->setGeometry(rcMark);
    pMark->setVisible(!rcMark.isEmpty());
    pMark->raise();
}

void CPageTabBar::beginPress(const QPoint& ptBar)
{
    // -1 when the press is on no tab; such a press never starts a drag.
    nPressedTab = pBar->tabAt(ptBar);
    ptPress = ptBar;
    bDragging = false;
}

void CPageTabBar::dragTo(const QPoint& ptBar)
{
    if (!bDragging) {
        // The drag only begins once the pointer has moved the start-drag distance (Manhattan) from
        // a press on a tab. The drop slot starts at the dragged tab, so a move that hits no tab
        // keeps it.
        if (nPressedTab < 0 || (ptBar - ptPress).manhattanLength() < QApplication::startDragDistance())
            return;
        bDragging = true;
        nDragFrom = nPressedTab;
        nDropIndex = nDragFrom;
    }
    // Beyond either end the tabs scroll one step, as the bar's own arrows would.
    const int nScroll = ptBar.x() < 0 ? -1 : ptBar.x() >= pBar->width() ? 1 : 0;
    // When scrollTabs returns true, the tab positions have changed, so the mark is hidden until
    // the next move places it again.
    if (nScroll != 0 && pBar->scrollTabs(nScroll)) {
        rcInsertMark = QRect();
        showMark(QRect());
        return;
    }
    dropIndexAt(ptBar);
    showMark(rcInsertMark);
}

// Every caller ends the press and hides the mark. The tab moves only when a real drag ends with a
// drop.
void CPageTabBar::endDrag(bool bDrop)
{
    const bool bWasDragging = bDragging;
    bDragging = false;
    rcInsertMark = QRect();
    showMark(QRect());
    nPressedTab = -1;
    if (bWasDragging && bDrop)
        moveTab(nDragFrom, nDropIndex);
}

bool CPageTabBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Events of other objects, and any event during mirroring, go on unchanged.
    if (pWatched != pWatchedBar || bMirroring)
        return QObject::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) {
            // The press is eaten so the bar does not select on press. Selection waits for the
            // release, and the focus the press would have given is set here.
            beginPress(pMouse->position().toPoint());
            pBar->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (pMouse->button() == Qt::RightButton) {
            // The listener gets the tab under the pointer, -1 over empty strip, with the screen
            // point. The later ContextMenu event is swallowed.
            if (pListener != nullptr)
                pListener->onTabRightClicked(pBar->tabAt(pMouse->position().toPoint()),
                                             pMouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (!(pMouse->buttons() & Qt::LeftButton)) {
            // The release went elsewhere: the drag ends without a move.
            if (bDragging || nPressedTab >= 0)
                endDrag(false);
            break;
        }
        if (nPressedTab >= 0) {
            dragTo(pMouse->position().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            break;
        if (bDragging) {
            endDrag(true);
            return true;
        }
        const int nTab = nPressedTab;
        nPressedTab = -1;
        // A click selects only when the release lands on the pressed tab and that tab is not
        // already current. The blocker keeps the currentChanged handler quiet, so the listener is
        // told once, by the direct call.
        if (nTab >= 0 && nTab == pBar->tabAt(pMouse->position().toPoint()) && nTab != pBar->currentIndex()) {
            {
                const QSignalBlocker blocker(pBar);
                pBar->setCurrentIndex(nTab);
            }
            if (pListener != nullptr)
                pListener->onTabSelected(nTab);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) {
            // Clearing the press means the release that follows a double-click selects nothing.
            nPressedTab = -1;
            if (pListener != nullptr)
                pListener->onTabClicked(pBar->tabAt(pMouse->position().toPoint()));
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_F2 && pListener != nullptr) {
            // F2 names the tab under the mouse pointer, not the current tab, and gives -1 when the
            // pointer is over none.
            pListener->onTabClicked(tabUnderCursor());
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        // Handled on the press of the right button.
        return true;
    // A hidden bar or a lost mouse grab ends any drag without a move; the event still goes on to
    // the bar.
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        endDrag(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
