#pragma once
// What the page tab bar tells its owner. The bar knows nothing about pages: it reports moves,
// clicks, renames and the tab asked for, and the owner (the page commands of the main frame)
// changes the page list, which the bar then mirrors.
#include <QPoint>
#include <QString>

class TabBarListener {
public:
    virtual ~TabBarListener() = default;

    // Tab nFrom was dragged so that it now stands before the tab that was at nTo (an insertion
    // index 0 .. count in the numbering before the move); nNewSelection is the index the
    // previously current tab has now. False refuses the move: the bar puts the tab back.
    virtual bool onTabMoved(int nFrom, int nTo, int nNewSelection) = 0;
    // Double-click or F2 on the bar, or the Rename command: nTabHit is the tab under the
    // pointer, -1 for none. The owner opens the title editor or switches pages.
    virtual bool onTabClicked(int nTabHit) = 0;
    // A click that was no drag selected another tab.
    virtual void onTabSelected(int nTab) = 0;
    // The right button over the bar; nTab is -1 beside every tab.
    virtual void onTabRightClicked(int nTab, const QPoint& ptGlobal) = 0;
    // The title editor of tab nTab was left with this text; bByKey when Enter, Escape or Tab
    // left it, not a loss of the focus.
    virtual void onTabRenamed(int nTab, const QString& strTitle, bool bByKey) = 0;
};
