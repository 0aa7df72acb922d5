/*
 * Exercises the crumb bar widgets: building items from a path, the overflow item of a narrow bar,
 * mouse clicks and the inline path editor. click() sends synthetic mouse events straight to the
 * widget. A Recorder collects every crumbNotify in emission order, and the tests check the
 * notification codes, item indices and paths. Edit tests open the line edit by a click or by
 * beginEdit(), then end it with Enter or Escape followed by a focus-out.
 */
#include "ui/block_crumb_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// For a double click it sends the sequence Qt produces: press, release, double-click, release. The
// first pair already counts as a click, which is why a double click yields two notifications.
void click(QWidget* pWidget, const QPoint& point, bool bDouble = false)
{
    const QPointF pos(point);
    const QPointF global(pWidget->mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
    QApplication::sendEvent(pWidget, &release);
    if (bDouble) {
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, pos, global, Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
        QMouseEvent release2(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &doubleClick);
        QApplication::sendEvent(pWidget, &release2);
    }
}

// The connected lambda captures this, so the recorder must stay alive while the bar can emit.
struct Recorder {
    std::vector<CrumbNotification> notifications;
    void attach(KtCrumbBar& bar)
    {
        QObject::connect(&bar, &KtCrumbBar::crumbNotify,
                         [this](const CrumbNotification& notification) { notifications.push_back(notification); });
    }
};

} // namespace

TEST(CrumbBar, ItemsFollowThePathAndTheSeparatorMode)
{
    KtCrumbBar bar;
    // Each item keeps its trailing separator, and itemPath(i) is the path up to and including item
    // i.
    bar.strPath = QStringLiteral("C:\\Users\\Bob\\");
    ASSERT_TRUE(bar.refresh());
    ASSERT_EQ(bar.itemCount(), 3);
    EXPECT_EQ(bar.item(2).strDisplay, QStringLiteral("Bob\\"));
    EXPECT_EQ(bar.itemPath(1), QStringLiteral("C:\\Users\\"));

    // With CRUMB_LAST_PLAIN only the last item loses its separator.
    bar.dwFlags = CRUMB_LAST_PLAIN;
    ASSERT_TRUE(bar.refresh());
    EXPECT_EQ(bar.item(2).strDisplay, QStringLiteral("Bob"));
    EXPECT_EQ(bar.item(1).strDisplay, QStringLiteral("Users\\"));

    // Lists of unequal length are refused. Index 3 is past the three items. itemData of a negative
    // index gives 0.
    EXPECT_FALSE(bar.setItemArrays({QStringLiteral("a")}, {}));
    EXPECT_EQ(bar.itemCount(), 3) << "lists of different lengths change nothing";
    EXPECT_FALSE(bar.setItemData(3, 1));
    EXPECT_EQ(bar.itemData(-1), 0u);
}

TEST(CrumbBar, ALongPathGivesWayToTheOverflowItemWhichReportsTheDeepestHiddenComponent)
{
    CBlockCrumbBar bar;
    bar.bBlockMode = true;
    bar.nSeparatorMode = kCrumbSeparatorNone;
    // Five components do not fit in 180 pixels without separators, so the bar shows an overflow
    // item at its left edge.
    bar.strPath = QStringLiteral("C:\\a long folder name\\another long folder name\\deep\\deeper");
    bar.resize(180, 24);
    ASSERT_TRUE(bar.refresh());
    Recorder recorder;
    recorder.attach(bar);

    // The overflow item hits as the deepest hidden component, the one just before the first
    // visible item.
    const int nOverflowTarget = bar.hitTest(QPoint(2, 10));
    ASSERT_TRUE(bar.isOverflowShown());
    EXPECT_EQ(nOverflowTarget, bar.firstVisibleItem() - 1);
    click(&bar, QPoint(2, 10));

    ASSERT_EQ(recorder.notifications.size(), 1u);
    const CrumbNotification& hit = recorder.notifications.front();
    EXPECT_EQ(hit.nCode, CRUMBN_LCLICK);
    EXPECT_EQ(hit.nItem, bar.firstVisibleItem() - 1);
    EXPECT_EQ(hit.strPath, bar.itemPath(hit.nItem));
    EXPECT_TRUE(hit.strPath.endsWith(u'\\'));
    // The hidden item never got a rectangle. grab() then forces a paint, which must leave item 0's
    // display text unchanged.
    EXPECT_EQ(bar.item(hit.nItem).rcItem, QRect()) << "never drawn since the items were made";
    EXPECT_FALSE(bar.grab().isNull());
    EXPECT_EQ(bar.item(0).strDisplay, QStringLiteral("C:")) << "measuring leaves the display text alone";
}

TEST(CrumbBar, DoubleClickReportsAClickAndThenADoubleClick)
{
    KtCrumbBar bar;
    bar.strPath = QStringLiteral("a\\b");
    bar.resize(400, 20);
    ASSERT_TRUE(bar.refresh());
    Recorder recorder;
    recorder.attach(bar);

    // x = 1 lies on item 0, so both the click and the double click refer to it.
    click(&bar, QPoint(1, 5), true);

    ASSERT_EQ(recorder.notifications.size(), 2u);
    EXPECT_EQ(recorder.notifications[0].nCode, CRUMBN_LCLICK);
    EXPECT_EQ(recorder.notifications[1].nCode, CRUMBN_LDBLCLK);
    EXPECT_EQ(recorder.notifications[1].nItem, 0);
}

TEST(CrumbBar, AClickRightOfTheLastItemOpensTheEditFieldAndEnterTakesANewPath)
{
    QWidget window;
    // The parent window owns the bar, so it is deleted with the window.
    auto* pBar = new CBlockCrumbBar(&window);
    // Editing opens on a left click, but only on the empty area after the last item.
    pBar->initialize(CRUMB_EDIT_LCLICK | CRUMB_EDIT_EMPTY_ONLY);
    pBar->strPath = QStringLiteral("C:\\Data");
    pBar->resize(400, 20);
    ASSERT_TRUE(pBar->refresh());
    window.show();
    Recorder recorder;
    recorder.attach(*pBar);

    click(pBar, QPoint(5, 5));
    EXPECT_EQ(pBar->editField(), nullptr) << "a click on an item opens nothing";

    // x = 390 is right of the last item in a 400-pixel bar. The editor opens with the whole path
    // selected and reports item -1 with the current path.
    click(pBar, QPoint(390, 5));
    auto* pEdit = qobject_cast<QLineEdit*>(pBar->editField());
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->text(), QStringLiteral("C:\\Data"));
    EXPECT_EQ(pEdit->selectedText(), QStringLiteral("C:\\Data"));
    ASSERT_EQ(recorder.notifications.size(), 2u);
    EXPECT_EQ(recorder.notifications[1].nItem, -1);
    EXPECT_EQ(recorder.notifications[1].strPath, QStringLiteral("C:\\Data"));

    pEdit->setText(QStringLiteral("D:\\out"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter commits the text. The focus-out that follows must not add a notification.
    QApplication::sendEvent(pEdit, &enter);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(pEdit, &focusOut);

    ASSERT_EQ(recorder.notifications.size(), 3u);
    EXPECT_EQ(recorder.notifications[2].nCode, CRUMBN_PATHEDITED);
    EXPECT_EQ(recorder.notifications[2].strPath, QStringLiteral("D:\\out"));
    EXPECT_EQ(recorder.notifications[2].pt, QPoint(0, 0));
    // The new path "D:\out" is split into two items and the editor is gone.
    EXPECT_EQ(pBar->itemCount(), 2);
    EXPECT_EQ(pBar->editField(), nullptr);
}

TEST(CrumbBar, EscapeAbandonsTheEditedPath)
{
    QWidget window;
    auto* pBar = new KtCrumbBar(&window);
    pBar->strPath = QStringLiteral("C:\\Data");
    ASSERT_TRUE(pBar->refresh());
    Recorder recorder;
    recorder.attach(*pBar);
    pBar->beginEdit();
    auto* pEdit = qobject_cast<QLineEdit*>(pBar->editField());
    ASSERT_NE(pEdit, nullptr);
    pEdit->setText(QStringLiteral("elsewhere"));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape then focus-out: nothing is reported and the path stays as before.
    QApplication::sendEvent(pEdit, &escape);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(pEdit, &focusOut);

    EXPECT_TRUE(recorder.notifications.empty());
    EXPECT_EQ(pBar->strPath, QStringLiteral("C:\\Data"));
}

TEST(CrumbBar, TabTypedIntoTheEditFieldKeepsItOpen)
{
    QWidget window;
    auto* pBar = new KtCrumbBar(&window);
    auto* pNeighbour = new QLineEdit(&window);
    pNeighbour->move(0, 40);
    pBar->strPath = QStringLiteral("C:\\Data");
    pBar->resize(300, 20);
    ASSERT_TRUE(pBar->refresh());
    window.show();
    // The window is shown and activated so focus can actually move, and the neighbour is a real
    // candidate for Tab.
    window.activateWindow();
    QApplication::processEvents();
    Recorder recorder;
    recorder.attach(*pBar);
    pBar->beginEdit();
    QWidget* pEdit = pBar->editField();
    ASSERT_NE(pEdit, nullptr);

    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key);
        // Backtab is sent with Shift, as a real Shift+Tab would arrive.
        QKeyEvent tab(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(pEdit, &tab);
        QApplication::processEvents();
        EXPECT_EQ(pBar->editField(), pEdit) << "the dialog's focus chain never sees the key";
        EXPECT_FALSE(pNeighbour->hasFocus());
    }
    EXPECT_TRUE(recorder.notifications.empty());
}
