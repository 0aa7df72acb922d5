// The strip of page tabs on its own, offscreen: scrolling, the current tab kept in view, the
// wheel and the keys.
#include "ui/page_tab_strip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Builds the titles "Long page title 1" to "Long page title n", numbered from one, so index 2
// holds "Long page title 3" as the move test expects. The titles are long enough that a few dozen
// of them overflow a strip a few hundred pixels wide.
QStringList numberedTitles(int nTabs)
{
    QStringList titles;
    for (int i = 0; i < nTabs; ++i)
        titles << QStringLiteral("Long page title %1").arg(i + 1);
    return titles;
}

// A strip of nTabs tabs, nCurrent current, nWidth pixels wide.
struct StripFixture {
    CPageTabStrip strip;

    // The tabs are set before the resize so that the strip lays them out at its final width. The
    // height comes from the strip's own size hint. The strip is shown because a child such as an
    // arrow reports isVisible() as false while its parent is hidden.
    StripFixture(int nTabs, int nCurrent, int nWidth)
    {
        strip.setTabs(numberedTitles(nTabs), nCurrent);
        strip.resize(nWidth, strip.sizeHint().height());
        strip.show();
    }
    // Finds an arrow button by its object name and returns null when there is none, so callers
    // assert on the result before using it.
    QToolButton* arrow(const char* szName) { return strip.findChild<QToolButton*>(QLatin1String(szName)); }
    // The tabs' area: the strip less the arrows while they show.
    int tabAreaRight()
    {
        // Takes the back arrow's left edge as the end of the tab area, so it counts on both arrows
        // sitting at the strip's right with the back arrow first.
        QToolButton* pBack = arrow("ScrollLeftButton");
        return pBack->isVisible() ? pBack->geometry().left() : strip.width();
    }
    // QRect::right() is the last pixel inside the rect, so a tab ending exactly at the tab area's
    // edge has a right edge of tabAreaRight() - 1 and still counts as whole.
    bool wholeInView(int nTab) { return strip.tabRect(nTab).left() >= 0 && strip.tabRect(nTab).right() < tabAreaRight(); }
};

TEST(PageTabStrip, ArrowsShowWhileTheTabsDoNotAllFitAndStopAtEitherEnd)
{
    struct ArrowCase {
        const char* szName;
        int nTabs;
        int nWidth;
        bool bArrows;
    };
    // A single tab never needs arrows, however narrow the strip is.
    const ArrowCase cases[] = {
        {"three tabs in a wide strip", 3, 1200, false},
        {"thirty tabs in a narrow strip", 30, 400, true},
        {"one tab", 1, 400, false},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StripFixture fixture(c.nTabs, 0, c.nWidth);
        QToolButton* pBack = fixture.arrow("ScrollLeftButton");
        QToolButton* pOn = fixture.arrow("ScrollRightButton");
        ASSERT_NE(pBack, nullptr);
        ASSERT_NE(pOn, nullptr);
        EXPECT_EQ(pBack->isVisible(), c.bArrows);
        EXPECT_EQ(pOn->isVisible(), c.bArrows);
        // Without arrows every tab counts as visible, and scrollTabs returns false because there
        // is nothing to scroll.
        if (!c.bArrows) {
            EXPECT_EQ(fixture.strip.visibleTabCount(), c.nTabs);
            EXPECT_FALSE(fixture.strip.scrollTabs(1));
            continue;
        }
        EXPECT_FALSE(pBack->isEnabled()) << "at the first tab";
        EXPECT_TRUE(pOn->isEnabled());
        // The step count caps the loop, so a strip that never reports its end fails the test
        // instead of hanging it.
        int nSteps = 0;
        while (fixture.strip.scrollTabs(1) && nSteps < c.nTabs)
            ++nSteps;
        EXPECT_LT(nSteps, c.nTabs) << "the scrolling stops";
        EXPECT_TRUE(fixture.wholeInView(c.nTabs - 1)) << "the last tab is reached whole";
        // tabAt at the last tab's centre finds that tab once it has scrolled into view.
        EXPECT_EQ(fixture.strip.tabAt(fixture.strip.tabRect(c.nTabs - 1).center()), c.nTabs - 1);
        EXPECT_FALSE(pOn->isEnabled());
        EXPECT_TRUE(pBack->isEnabled());
        while (fixture.strip.scrollTabs(-1))
            ;
        EXPECT_EQ(fixture.strip.firstVisibleTab(), 0);
        EXPECT_FALSE(pBack->isEnabled());
        // A point over the back arrow, 5 pixels from the top, lies in no tab and gives -1.
        EXPECT_EQ(fixture.strip.tabAt(QPoint(pBack->geometry().center().x(), 5)), -1) << "over the arrows";
    }
}

// Whatever makes a tab current (a change of the pages, a narrower window) scrolls it into view,
// with the tabs before it filling the strip.
TEST(PageTabStrip, TheCurrentTabIsKeptInView)
{
    struct ViewCase {
        const char* szName;
        int nCurrent;
        int nThenCurrent;
        int nThenWidth;
    };
    const ViewCase cases[] = {
        {"far right", 0, 45, 400},
        {"back to the first", 45, 0, 400},
        {"the middle, then a narrower strip", 0, 25, 200},
        {"the last tab", 0, 49, 400},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Fifty tabs in 400 pixels need scrolling. Three of the cases keep the 400-pixel width, so
        // only the change of the current tab moves them.
        StripFixture fixture(50, c.nCurrent, 400);
        ASSERT_TRUE(fixture.wholeInView(c.nCurrent));
        fixture.strip.setCurrentIndex(c.nThenCurrent);
        fixture.strip.resize(c.nThenWidth, fixture.strip.height());
        EXPECT_EQ(fixture.strip.currentIndex(), c.nThenCurrent);
        EXPECT_TRUE(fixture.wholeInView(c.nThenCurrent));
        // This is the room between the current tab and the arrows. If the tab just before the
        // first one in view would still fit in it, the strip scrolled further than it needed to.
        const int nRoomLeft = fixture.tabAreaRight() - fixture.strip.tabRect(c.nThenCurrent).right();
        if (c.nThenCurrent > 0 && fixture.strip.firstVisibleTab() > 0) {
            EXPECT_LT(nRoomLeft, fixture.strip.tabRect(fixture.strip.firstVisibleTab() - 1).width())
                << "no earlier tab would still fit";
        }
    }
}

TEST(PageTabStrip, AWiderStripBringsTheEarlierTabsBack)
{
    // Twelve tabs with the last one current in 300 pixels leave the strip scrolled. At 4000 pixels
    // all of them fit, so the scrolling must go back to tab 0.
    StripFixture fixture(12, 11, 300);
    ASSERT_GT(fixture.strip.firstVisibleTab(), 0);
    fixture.strip.resize(4000, fixture.strip.height());
    EXPECT_EQ(fixture.strip.firstVisibleTab(), 0);
    EXPECT_EQ(fixture.strip.visibleTabCount(), 12);
    EXPECT_FALSE(fixture.arrow("ScrollLeftButton")->isVisible());
}

TEST(PageTabStrip, TheWheelAndTheArrowKeysSelectTheNeighbouringTab)
{
    struct StepCase {
        const char* szName;
        int nCurrent;
        int nWheelAngle; // 0: a key instead
        int nKey;
        int nExpected;
    };
    // An angle of -120 is one notch toward the user and selects the next tab, while +120 selects
    // the previous one. At -60, half a notch, the tab stays. At either end the tab stays as it is.
    const StepCase cases[] = {
        {"wheel toward the user", 3, -120, 0, 4},
        {"wheel away from the user", 3, 120, 0, 2},
        {"half a notch", 3, -60, 0, 3},
        {"wheel beyond the last tab", 9, -120, 0, 9},
        {"Right", 3, 0, Qt::Key_Right, 4},
        {"Left", 3, 0, Qt::Key_Left, 2},
        {"Left on the first tab", 0, 0, Qt::Key_Left, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StripFixture fixture(10, c.nCurrent, 300);
        QSignalSpy changed(&fixture.strip, &CPageTabStrip::currentChanged);
        // The wheel event is aimed at the current tab's centre, with an angle delta only and no
        // pixel delta.
        const QPointF ptAt(fixture.strip.tabRect(c.nCurrent).center());
        if (c.nWheelAngle != 0) {
            QWheelEvent wheel(ptAt, fixture.strip.mapToGlobal(ptAt), QPoint(), QPoint(0, c.nWheelAngle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&fixture.strip, &wheel);
        } else {
            QKeyEvent key(QEvent::KeyPress, c.nKey, Qt::NoModifier);
            QApplication::sendEvent(&fixture.strip, &key);
        }
        EXPECT_EQ(fixture.strip.currentIndex(), c.nExpected);
        // currentChanged fires exactly once when the tab changes and not at all when it stays.
        EXPECT_EQ(changed.count(), c.nExpected != c.nCurrent ? 1 : 0);
        EXPECT_TRUE(fixture.wholeInView(c.nExpected));
    }
}

// A title wider than the strip is cut to the strip, so that the arrows and the tab both show.
TEST(PageTabStrip, ATitleWiderThanTheStripFitsIt)
{
    StripFixture fixture(3, 1, 300);
    // A title of 255 'W's is far wider than the 300-pixel strip. The text must come back whole
    // while the tab is cut to fit the tab area.
    fixture.strip.setTabText(1, QString(255, QLatin1Char('W')));
    EXPECT_EQ(fixture.strip.tabText(1), QString(255, QLatin1Char('W')));
    EXPECT_TRUE(fixture.wholeInView(1));
    EXPECT_LE(fixture.strip.tabRect(1).width(), fixture.tabAreaRight());
}

// Records the labels of the tabs the style is asked to draw.
class CTabLabelStyle : public QProxyStyle {
public:
    // Records the text of each tab the style is asked to draw, then forwards the call so that the
    // drawing still happens.
    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override
    {
        if (element == CE_TabBarTab) {
            if (const auto* pTab = qstyleoption_cast<const QStyleOptionTab*>(pOption))
                labels << pTab->text;
        }
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
    }
    // The field is mutable because drawControl is const.
    mutable QStringList labels;
};

// A title holding line breaks (as a project file may) is drawn on one line, each break a space,
// and the strip keeps the title as it was given.
TEST(PageTabStrip, ATitleWithLineBreaksIsDrawnOnOneLine)
{
    CTabLabelStyle style;
    CPageTabStrip strip;
    strip.setStyle(&style);
    // The title holds a line feed, a carriage return with a line feed, and a paragraph separator.
    // It is expected to be drawn as three spaces between four words.
    const QString strTitle = QStringLiteral("Ground\nfloor\r\nwest\u2029wing");
    strip.setTabs({QStringLiteral("Roof"), strTitle}, 0);
    strip.resize(1200, strip.sizeHint().height());
    strip.show();

    // Showing the strip may already have painted it, so the labels are cleared to keep only those
    // drawn by the grab.
    style.labels.clear();
    (void)strip.grab();

    // On failure, every drawn label is printed, joined by '|'.
    EXPECT_TRUE(style.labels.contains(QStringLiteral("Ground floor west wing"))) << style.labels.join(u'|').toStdString();
    EXPECT_EQ(strip.tabText(1), strTitle);
    // A tab with a multi-line title is as tall as a tab with a one-line title.
    EXPECT_EQ(strip.tabRect(1).height(), strip.tabRect(0).height());
    // This puts the strip back on the application style before the local style object goes out of
    // scope.
    strip.setStyle(nullptr);
}

TEST(PageTabStrip, MovingATabKeepsTheCurrentTabCurrent)
{
    struct MoveCase {
        const char* szName;
        int nFrom;
        int nTo;
        int nCurrentAfter;
    };
    // Tabs 1 .. 5, tab 3 (index 2) current.
    const MoveCase cases[] = {
        {"the current tab itself", 2, 4, 4},
        {"a tab from before it to after it", 0, 3, 1},
        {"a tab from after it to before it", 4, 0, 3},
        {"a tab behind it", 3, 4, 2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StripFixture fixture(5, 2, 1200);
        const QString strMoved = fixture.strip.tabText(c.nFrom);
        QSignalSpy changed(&fixture.strip, &CPageTabStrip::currentChanged);
        fixture.strip.moveTab(c.nFrom, c.nTo);
        EXPECT_EQ(fixture.strip.tabText(c.nTo), strMoved);
        EXPECT_EQ(fixture.strip.currentIndex(), c.nCurrentAfter);
        EXPECT_EQ(fixture.strip.tabText(c.nCurrentAfter), QStringLiteral("Long page title 3"));
        // The same page stays current, so only its index changes and no signal fires.
        EXPECT_EQ(changed.count(), 0);
    }
}

} // namespace
