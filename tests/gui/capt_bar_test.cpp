/*
 * Checks CCaptBar, a dock pane built inside a QMainWindow. Every pane carries a hidden list whose
 * double-clicked items emit itemNamePicked with a name parsed from text of the form "name (N)".
 * The fixture records each picked name, and drives double-clicks as raw mouse events on the list's
 * viewport. A separate test deletes a pane while the keyboard focus is inside its content.
 */
#include "ui/capt_bar.h"

#include "ui/dbl_clk_list_box.h"

#include "mouse_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CaptBarListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame is the parent and deletes the bar with itself, so the fixture never deletes
        // it.
        pBar = new CCaptBar(QStringLiteral("Pane"), CCaptBar::CreateContext{}, &frame);
        pList = pBar->listChild();
        ASSERT_NE(pList, nullptr);
        // With pBar as the connection's context, the lambda is dropped together with the bar.
        QObject::connect(pBar, &CCaptBar::itemNamePicked, pBar,
                         [this](const QString& strName) { picked.push_back(strName); });
    }

    // A double-click on the list as the window system delivers it (the first click selects).
    void doubleClickAt(QPoint pt)
    {
        QWidget* pViewport = pList->viewport();
        // The click before the double-click event selects the item under pt. The name is read from
        // the selection, so without this click nothing would be picked.
        mouseinput::click(pViewport, pt);
        mouseinput::send(pViewport, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton);
        mouseinput::release(pViewport, pt);
    }

    QMainWindow frame;
    CCaptBar* pBar = nullptr;
    CDblClkListBox* pList = nullptr;
    QStringList picked;
};

TEST_F(CaptBarListTest, EveryPaneHasAHiddenListThatScrollsOverTenThousandPixels)
{
    EXPECT_EQ(pList->parentWidget(), pBar);
    EXPECT_TRUE(pList->isHidden());
    // The list's horizontal extent is fixed at 10000 pixels, and the list is kept separate from
    // the pane's content widget.
    EXPECT_EQ(pList->horizontalExtent(), 10000);
    EXPECT_NE(pBar->widget(), pList) << "the list is not the pane's content";
}

// Only "name (N)" with N of 1 or more gives a name: the text before the first "(", blanks kept.
TEST_F(CaptBarListTest, ADoubleClickedItemNameWithACountOfOneOrMoreIsPicked)
{
    struct ListItemCase {
        const char* szName;
        const char* szItem;
        QStringList expected;
    };
    // From the cases: the name is the text before the first "(", blanks kept, even when it is
    // empty. The count is read after optional white space and a sign, up to the first non-digit,
    // and must be 1 or more. "Station (east) (4)" gives nothing because the first parenthesis
    // holds no number. A 15-digit count still picks.
    const ListItemCase cases[] = {
        {"name and count", "Station A (2)", {QStringLiteral("Station A ")}},
        {"boundary: count 1", "Station A (1)", {QStringLiteral("Station A ")}},
        {"boundary: count 0", "Station A (0)", {}},
        {"negative count", "Station A (-3)", {}},
        {"no parenthesis", "Station A", {}},
        {"no closing parenthesis", "Station A (5", {}},
        {"no number in the parentheses", "Station A ()", {}},
        {"the first parenthesis decides", "Station (east) (4)", {}},
        {"blanks before the name's parenthesis stay", "Station   (3)", {QStringLiteral("Station   ")}},
        {"white space and a sign before the number", "Station (\t +7)", {QStringLiteral("Station ")}},
        {"reading stops at the first non-digit", "Station (12 records)", {QStringLiteral("Station ")}},
        {"a count too long for an int still counts", "Station (123456789012345)", {QStringLiteral("Station ")}},
        {"nothing before the parenthesis", "(2)", {QString()}},
    };
    for (const ListItemCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case rebuilds a one-item list and clears the picked names, so no case sees an
        // earlier selection.
        pList->clear();
        pList->addItem(QString::fromUtf8(c.szItem));
        picked.clear();

        doubleClickAt(pList->visualItemRect(pList->item(0)).center());

        EXPECT_EQ(picked, c.expected);
    }
}

TEST_F(CaptBarListTest, ADoubleClickWithoutASelectionPicksNothing)
{
    struct NoSelectionCase {
        const char* szName;
        QStringList items;
    };
    const NoSelectionCase cases[] = {
        {"an empty list", {}},
        {"below the items of a list", {QStringLiteral("Station (2)")}},
    };
    for (const NoSelectionCase& c : cases) {
        SCOPED_TRACE(c.szName);
        pList->clear();
        pList->addItems(c.items);
        picked.clear();

        // The point lies 5 pixels above the bottom of the viewport, which is below the only item
        // or in an empty list. The first click selects nothing, so the double-click has no item to
        // read.
        doubleClickAt({pList->viewport()->width() / 2, pList->viewport()->height() - 5});

        EXPECT_TRUE(pList->selectedItems().isEmpty());
        EXPECT_TRUE(picked.isEmpty());
    }
}

// The main window closed while the keyboard focus is in a pane (the Messages pane, the tree):
// the focus leaves the pane's content as the pane destroys it, and that reaches no part of
// the pane that is already gone.
TEST(CaptBar, APaneDestroyedWithTheFocusInsideItGoesQuietly)
{
    QMainWindow frame;
    auto* pBar = new CCaptBar(QStringLiteral("Pane"), CCaptBar::CreateContext{}, &frame);
    auto* pContent = new QLineEdit;
    pBar->setContent(pContent);
    frame.addDockWidget(Qt::BottomDockWidgetArea, pBar);
    // The window must be shown and active before focus reaches the line edit. isCaptionActive
    // turning true shows that the pane has seen the focus enter it.
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    pContent->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pBar->isCaptionActive(); }));

    delete pBar;

    // Deleting the pane removes it from the frame and leaves no widget with the focus.
    EXPECT_EQ(frame.findChild<CCaptBar*>(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
