#pragma once
// The strip of page tabs along the bottom of the main window. It holds the tab titles and the
// current tab, and lays out and paints only the tabs in view, from the first one shown on: a
// project of many thousand pages costs no more to show, switch or close than its titles take
// to copy, where a tab bar that lays out every tab at each insertion costs the square of the
// page count.
//
// As the tab control it stands for: the tabs scroll one tab at a time with the two arrows at
// its right end, shown while the tabs do not all fit; the wheel and the Left and Right keys
// select the tab before or after the current one; the tab under the pointer is highlighted.
// A title longer than the strip is cut short with an ellipsis; an ampersand in a title is shown
// as it is; a line break in a title (a project may hold one) is shown as a space. Clicks, drags, renames and the context menu are added by the page-tab driver
// (CPageTabBar), which watches the strip's events.
#include <QStringList>
#include <QWidget>

#include <unordered_map>
#include <vector>

class QStyleOptionTab;
class QToolButton;

class CPageTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit CPageTabStrip(QWidget* pParent = nullptr);

    // A title as a tab shows it, on one line: each line break (a carriage return and line feed
    // count as one) becomes a space.
    static QString oneLineTitle(const QString& strTitle);

    int count() const { return static_cast<int>(titles.size()); }
    // Empty outside the tabs.
    QString tabText(int nTab) const;
    // Outside the tabs nothing changes.
    void setTabText(int nTab, const QString& strText);
    // Replaces every tab in one pass; nCurrent (clamped into the tabs, -1 when there is none)
    // becomes current. The tabs show from the first as far as they reach the current tab, else
    // with the current tab at the right end, at the strip's width whenever it gets one (the
    // strip is often hidden or narrow when a project is read). Emits nothing.
    void setTabs(const QStringList& newTitles, int nCurrent);
    // Moves tab nFrom to index nTo (both in 0 .. count() - 1); the current tab stays current
    // where it now stands. Emits nothing.
    void moveTab(int nFrom, int nTo);

    int currentIndex() const { return nCurrentTab; }
    // Makes nTab current and scrolls it into view; emits currentChanged when it changed. An
    // index outside the tabs changes nothing.
    void setCurrentIndex(int nTab);

    // The rectangle of tab nTab in the strip's coordinates, where it stands with the tabs
    // scrolled as they are (left of the strip for a tab scrolled out at the left, beyond the
    // arrows for one not yet reached); empty outside the tabs. Costs the tabs between it and
    // those in view.
    QRect tabRect(int nTab) const;
    // The tab in view at ptStrip, -1 beside every tab and over the arrows.
    int tabAt(const QPoint& ptStrip) const;
    // The first tab in view (0 for none).
    int firstVisibleTab() const;
    // The number of tabs in view, the last perhaps in part.
    int visibleTabCount() const;
    // Scrolls the tabs by nSteps tabs: positive shows later tabs, negative earlier ones, as the
    // arrows do. False when they cannot move that way.
    bool scrollTabs(int nSteps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The current tab changed through setCurrentIndex, a key or the wheel.
    void currentChanged(int nTab);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    void initTabOption(QStyleOptionTab& option, int nTab) const;
    int tabHeight() const;
    // The width of tab nTab, at most the width the tabs have.
    int tabWidth(int nTab) const;
    // The width its title asks for.
    int naturalTabWidth(int nTab) const;
    int arrowWidth() const;
    // The width left to the tabs: the strip's, less the arrows while they are shown.
    int tabAreaWidth() const;
    // Lays out the tabs in view from nFirstVisible, shows or hides the arrows and fills the
    // strip back from the left when the last tab leaves room.
    void layoutTabs() const;
    // Lays out the tabs from nFirstVisible into the width given; true when the last tab ends
    // inside it.
    bool layoutInto(int nWidth) const;
    // Lays out the tabs with tab nTab in view (any tab: just lays them out).
    void scrollIntoView(int nTab) const;
    // Scrolls tab nTab into view as the user sees it: where that moved the tabs of a strip in
    // view, the tabs stay so at other widths.
    void showTab(int nTab);
    // The layout is made for the strip's width when it is asked for: a hidden strip gets its
    // size from its tool bar without a resize event until it is shown. A changed width lays
    // the tabs out again from the first the user was shown, the current tab in view.
    void ensureLaidOut() const;
    void setHotTab(int nTab);

    QStringList titles;
    int nCurrentTab = -1;
    int nHotTab = -1;
    // Angle of the wheel turned so far toward the next step, eighths of a degree.
    int nWheelAngle = 0;
    // The first tab the user was last shown (new tabs, the arrows, a tab brought into view);
    // each width lays out from it, scrolled on only as far as the current tab needs.
    int nWishedFirst = 0;
    // The layout, made on demand (ensureLaidOut).
    mutable int nFirstVisible = 0;
    mutable int nLaidOutWidth = -1;
    mutable bool bArrowsShown = false;
    // Tabs stand after the strip's end, in part or whole: the strip can scroll on.
    mutable bool bTabsAfter = false;
    // The rectangles of the tabs in view, from nFirstVisible on.
    mutable std::vector<QRect> vecShown;
    // The widths the titles ask for, of the tabs measured since the titles, the font or the
    // style last changed: layouts, scrolling and the size hint measure the same few tabs.
    mutable std::unordered_map<int, int> naturalWidths;
    // The height of every tab, measured once for the font and style; -1 until then.
    mutable int nTabHeight = -1;
    QToolButton* pScrollBack = nullptr;
    QToolButton* pScrollOn = nullptr;
};
