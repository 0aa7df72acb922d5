#include "ui/dbl_clk_list_box.h"

#include "mouse_input.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A double-click as the window system delivers it: press, release, double-click, release.
void doubleClickListAt(CDblClkListBox& list, QPoint pt)
{
    QWidget* pViewport = list.viewport();
    mouseinput::click(pViewport, pt);
    mouseinput::send(pViewport, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton);
    mouseinput::release(pViewport, pt);
}

// Counts the double-clicks that reach the list's parent as events of its own.
class DoubleClickCounter : public QWidget
{
public:
    int nDoubleClicks = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { ++nDoubleClicks; }
};

// The parent hears of the double-click before the list's own handling: the selection it finds
// is the one the first click made, and the double-click event itself goes no further up.
TEST(DblClkListBox, TellsItsParentFirstAndKeepsTheEventToItself)
{
    DoubleClickCounter parent;
    auto* pList = new CDblClkListBox(&parent);
    pList->setGeometry(0, 0, 200, 150);
    pList->addItems({QStringLiteral("Alpha (1)"), QStringLiteral("Beta (2)")});
    const QPoint ptBeta = pList->visualItemRect(pList->item(1)).center();
    QStringList selectedWhenTold;
    QObject::connect(pList, &CDblClkListBox::leftDoubleClicked, pList, [&] {
        for (const QListWidgetItem* pItem : pList->selectedItems())
            selectedWhenTold.push_back(pItem->text());
    });
    QSignalSpy ownSignal(pList, &QListWidget::itemDoubleClicked);

    doubleClickListAt(*pList, ptBeta);

    EXPECT_EQ(selectedWhenTold, QStringList{QStringLiteral("Beta (2)")});
    EXPECT_EQ(ownSignal.count(), 1) << "the list's own handling still runs";
    EXPECT_EQ(parent.nDoubleClicks, 0);
    EXPECT_EQ(pList->item(1)->text(), QStringLiteral("Beta (2)")) << "no editor opened";
}

TEST(DblClkListBox, OnlyTheLeftButtonIsPassedOn)
{
    CDblClkListBox list;
    list.resize(200, 150);
    QSignalSpy told(&list, &CDblClkListBox::leftDoubleClicked);

    mouseinput::send(list.viewport(), QEvent::MouseButtonDblClick, {10, 10}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(told.count(), 0);
    mouseinput::send(list.viewport(), QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(told.count(), 1) << "also where no item is";
}

// Short items still leave the list the extent to scroll over sideways.
TEST(DblClkListBox, ScrollsSidewaysOverItsHorizontalExtent)
{
    CDblClkListBox list;
    list.addItem(QStringLiteral("A (1)"));
    list.resize(200, 150);
    list.setHorizontalExtent(CDblClkListBox::kHorizontalExtent);
    list.show();

    EXPECT_EQ(list.horizontalScrollBar()->maximum(), CDblClkListBox::kHorizontalExtent - list.viewport()->width());
}

} // namespace
