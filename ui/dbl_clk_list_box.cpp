#include "ui/dbl_clk_list_box.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

CDblClkListBox::CDblClkListBox(QWidget* pParent) : QListWidget(pParent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
}

void CDblClkListBox::setHorizontalExtent(int nPixels)
{
    nHorizontalExtent = std::max(0, nPixels);
    updateGeometries();
}

void CDblClkListBox::updateGeometries()
{
    QListWidget::updateGeometries();
    // Items narrower than the extent still leave the list that much to scroll over.
    QScrollBar* pBar = horizontalScrollBar();
    const int nBeyond = nHorizontalExtent - viewport()->width();
    if (nBeyond > pBar->maximum())
        pBar->setRange(0, nBeyond);
}

void CDblClkListBox::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        emit leftDoubleClicked();
    QListWidget::mouseDoubleClickEvent(pEvent);
    // The pane has heard of it already; handed on, it would take it for a click on its caption.
    pEvent->accept();
}
