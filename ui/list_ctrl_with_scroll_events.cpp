/*
 * Implements the point table, a QTableView of X and Y columns. Its current cell and its optional
 * rectangular block live in its own fields, because Qt's selection is switched off. Keys and mouse
 * presses move nCurrentRow and nCurrentColumn, or stretch the block's far corner, nBlockEndRow and
 * nBlockEndColumn, which clearBlock sets to -1. paintEvent draws a double black frame around the
 * cell or block, and the delegate fills the block's cells. Inserting and deleting rows are only
 * requested from the listener, which changes the model. Scrolling is reported to the listener too,
 * and cell edits are requested by signal.
 */
#include "ui/list_ctrl_with_scroll_events.h"

#include "ui/list_ctrl_event_listener.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

const QColor CListCtrlWithScrollEvents::kBlockColor(0, 122, 204);

// Paints the cells of the block in the block colour with text in the window colour; the X cell
// of a row of the block always, the Y cell only when the block takes in column 1.
class CBlockCellDelegate : public QStyledItemDelegate
{
public:
    explicit CBlockCellDelegate(CListCtrlWithScrollEvents& owner) : QStyledItemDelegate(&owner), table(owner) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Cells outside the block take the default painting.
        if (!table.isBlockCell(index.row(), index.column())) {
            QStyledItemDelegate::paint(pPainter, option, index);
            return;
        }
        pPainter->fillRect(option.rect, CListCtrlWithScrollEvents::kBlockColor);
        QStyleOptionViewItem blockOption(option);
        initStyleOption(&blockOption, index);
        // Text takes the Base colour so that it stands out against the block fill.
        blockOption.palette.setColor(QPalette::Text, option.palette.color(QPalette::Base));
        blockOption.backgroundBrush = QBrush(CListCtrlWithScrollEvents::kBlockColor);
        QStyledItemDelegate::paint(pPainter, blockOption, index);
    }

private:
    CListCtrlWithScrollEvents& table;
};

CListCtrlWithScrollEvents::CListCtrlWithScrollEvents(QWidget* pParent) : QTableView(pParent)
{
    // Qt's own selection and editing are off. The current cell and block live in this class, and
    // editing goes through cellEditRequested.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    // Tab is left to the dialog's focus chain.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Fixed row heights: the view never measures a row, whatever the row count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setItemDelegate(new CBlockCellDelegate(*this));
}

int CListCtrlWithScrollEvents::lastRow() const
{
    return model() != nullptr ? model()->rowCount() - 1 : -1;
}

QRect CListCtrlWithScrollEvents::cellRect(int nRow, int nColumn) const
{
    return model() != nullptr ? visualRect(model()->index(nRow, nColumn)) : QRect();
}

bool CListCtrlWithScrollEvents::isBlockCell(int nRow, int nColumn) const
{
    if (!hasBlock())
        return false;
    // minmax is used because the block end may lie above the current row: current row 5 with end
    // row 2 covers rows 2 to 5.
    const auto [nFirst, nLast] = std::minmax(nCurrentRow, nBlockEndRow);
    if (nRow < nFirst || nRow > nLast)
        return false;
    // The X cell of a block row always; a further column only inside the block's columns.
    const auto [nFirstColumn, nLastColumn] = std::minmax(nCurrentColumn, nBlockEndColumn);
    // Columns 1 and 1 light both cells of each row; columns 0 and 0 light only the X cell.
    return nColumn == 0 || (nColumn >= nFirstColumn && nColumn <= nLastColumn);
}

void CListCtrlWithScrollEvents::clearBlock()
{
    nBlockEndRow = -1;
    nBlockEndColumn = -1;
}

void CListCtrlWithScrollEvents::setCurrentRow(int nRow)
{
    nCurrentRow = nRow;
    if (model() != nullptr) {
        // The view scrolls to three rows past nRow when they exist, so rows below the current one
        // stay in sight; otherwise it scrolls to nRow. With lastRow 10, row 6 scrolls to 9 and row
        // 8 to 8.
        const int nShown = nRow + 3 <= lastRow() ? nRow + 3 : nRow;
        scrollTo(model()->index(nShown, std::max(nCurrentColumn, 0)));
    }
    viewport()->update();
}

std::pair<int, int> CListCtrlWithScrollEvents::selectionRange() const
{
    // Without a block, the range is the current row and -1.
    if (!hasBlock())
        return {nCurrentRow, -1};
    return std::minmax(nCurrentRow, nBlockEndRow);
}

void CListCtrlWithScrollEvents::showCurrentCell()
{
    // rcFrame is the frame drawn last, so its area is repainted even when the new cell lies far
    // away.
    viewport()->update(rcFrame);
    if (model() != nullptr && nCurrentRow >= 0 && nCurrentRow <= lastRow())
        scrollTo(model()->index(nCurrentRow, nCurrentColumn));
    viewport()->update();
    // The listener hears of every shown cell, even when the row did not change.
    if (pListener != nullptr)
        pListener->onCurrentRowChanged(nCurrentRow);
}

void CListCtrlWithScrollEvents::moveCaretDown()
{
    stepRow(1);
}

void CListCtrlWithScrollEvents::stepRow(int nStep)
{
    // Any plain move drops the block. A step past either end keeps the row and only repaints.
    clearBlock();
    const int nRow = nCurrentRow + nStep;
    if (nRow >= 0 && nRow <= lastRow()) {
        nCurrentRow = nRow;
        showCurrentCell();
    } else {
        viewport()->update();
    }
}

void CListCtrlWithScrollEvents::moveAcrossColumns(bool bRight)
{
    clearBlock();
    // Right moves from X to Y in the same row, or from Y to X of the next row. At row 3 column 1,
    // Right gives row 4 column 0 unless row 3 is the last.
    const int nFromColumn = bRight ? 0 : 1;
    if (nCurrentColumn == nFromColumn) {
        nCurrentColumn = 1 - nFromColumn;
        showCurrentCell();
    } else if (bRight ? nCurrentRow < lastRow() : nCurrentRow >= 1) {
        // Past the row's edge the cell wraps to the other end of the next or previous row.
        nCurrentColumn = nFromColumn;
        nCurrentRow += bRight ? 1 : -1;
        showCurrentCell();
    } else {
        viewport()->update();
    }
}

void CListCtrlWithScrollEvents::extendBlockRows(int nStep)
{
    // The block grows from its far corner, or from the current row when there is none. The new
    // corner is clamped into 0 .. lastRow, and to 0 for an empty table.
    const int nFrom = nBlockEndRow >= 0 ? nBlockEndRow : nCurrentRow;
    nBlockEndRow = std::clamp(nFrom + nStep, 0, std::max(lastRow(), 0));
    // A new block takes the current column as its column end.
    if (nBlockEndColumn < 0)
        nBlockEndColumn = nCurrentColumn;
    viewport()->update();
}

void CListCtrlWithScrollEvents::extendBlockToColumn(int nColumn)
{
    nBlockEndColumn = nColumn;
    if (nBlockEndRow < 0)
        nBlockEndRow = nCurrentRow;
    viewport()->update();
}

void CListCtrlWithScrollEvents::deleteRows()
{
    // Nothing is requested without a listener or with no rows.
    if (pListener == nullptr || lastRow() < 0)
        return;
    if (hasBlock()) {
        const auto [nFirst, nLast] = selectionRange();
        // The block is cleared before the listener changes the model, so that no block refers to
        // removed rows.
        clearBlock();
        pListener->onDeleteRows(nFirst, nLast);
    } else if (nCurrentRow >= 0 && nCurrentRow <= lastRow()) {
        pListener->onDeleteRows(nCurrentRow, nCurrentRow);
    } else {
        return;
    }
    // The current row is clamped to the new last row, or to 0 if the table became empty. With 10
    // rows, deleting 7 .. 9 while the current row is 9 leaves it at 6.
    nCurrentRow = std::max(std::min(nCurrentRow, lastRow()), 0);
    if (lastRow() >= 0)
        scrollTo(model()->index(nCurrentRow, nCurrentColumn));
    viewport()->update();
}

void CListCtrlWithScrollEvents::insertRows(bool bAbove)
{
    if (pListener == nullptr || nCurrentRow < 0 || nCurrentRow > lastRow())
        return;
    const auto [nFirst, nLast] = hasBlock() ? selectionRange() : std::pair<int, int>{nCurrentRow, nCurrentRow};
    const int nCount = nLast - nFirst + 1;
    if (bAbove) {
        // The new rows go behind nFirst - 1, and the current row and block end move down by nCount
        // to stay on the same data. For block 4 .. 6 with the current row 4, three rows follow row
        // 3 and the current row becomes 7.
        pListener->onInsertRows(nFirst - 1, nCount);
        nCurrentRow += nCount;
        if (hasBlock())
            nBlockEndRow += nCount;
    } else {
        pListener->onInsertRows(nLast, nCount);
    }
    viewport()->update();
}

void CListCtrlWithScrollEvents::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bShift = pEvent->modifiers().testFlag(Qt::ShiftModifier);
    switch (pEvent->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (bShift)
            extendBlockRows(1);
        else
            moveCaretDown();
        break;
    case Qt::Key_Up:
        if (bShift)
            extendBlockRows(-1);
        else
            stepRow(-1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool bRight = pEvent->key() == Qt::Key_Right;
        if (bShift)
            extendBlockToColumn(bRight ? 1 : 0);
        else
            moveAcrossColumns(bRight);
        break;
    }
    case Qt::Key_PageUp: {
        // The current row becomes the one above the topmost visible row, or 0. rowAt gives -1 for
        // an empty view, and that also ends at 0.
        const int nTop = rowAt(0);
        nCurrentRow = std::max(nTop - 1, 0);
        showCurrentCell();
        break;
    }
    case Qt::Key_PageDown: {
        // Page Down advances by the rows that fit: a 300 px viewport with 30 px rows moves 10
        // rows, stopping at the last row.
        const int nRowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
        const int nPerPage = std::max(viewport()->height() / nRowHeight, 1);
        nCurrentRow = std::max(std::min(nCurrentRow + nPerPage, lastRow()), 0);
        showCurrentCell();
        break;
    }
    case Qt::Key_Insert:
        // Alt+Insert inserts above the current row or block; plain Insert inserts below it.
        insertRows(pEvent->modifiers().testFlag(Qt::AltModifier));
        break;
    case Qt::Key_Delete:
        deleteRows();
        break;
    case Qt::Key_F2:
        // F2 asks for an editor only on an existing row.
        if (nCurrentRow >= 0 && nCurrentRow <= lastRow())
            emit cellEditRequested(nCurrentRow, nCurrentColumn);
        break;
    default:
        // Escape, Tab and the rest belong to the dialog.
        QWidget::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}

void CListCtrlWithScrollEvents::mousePressEvent(QMouseEvent* pEvent)
{
    // Focus is taken even for a click outside any cell.
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    if (!index.isValid())
        return;
    // Shift+click moves only the block's far corner, so the current cell stays the anchor.
    if (pEvent->modifiers().testFlag(Qt::ShiftModifier)) {
        nBlockEndRow = index.row();
        nBlockEndColumn = index.column();
        viewport()->update();
        return;
    }
    nCurrentRow = index.row();
    nCurrentColumn = index.column();
    // A plain click while a block exists only clears the block and repaints. It neither scrolls
    // nor tells the listener.
    if (!hasBlock()) {
        showCurrentCell();
        return;
    }
    clearBlock();
    viewport()->update();
}

void CListCtrlWithScrollEvents::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    if (index.isValid())
        emit cellEditRequested(index.row(), index.column());
}

void CListCtrlWithScrollEvents::wheelEvent(QWheelEvent* pEvent)
{
    // The wheel takes focus only when no listener is set.
    if (pListener == nullptr && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    QTableView::wheelEvent(pEvent);
}

void CListCtrlWithScrollEvents::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Every content scroll reaches the listener, whether it comes from the scroll bar, the wheel
    // or scrollTo.
    if (pListener != nullptr)
        pListener->onScrolled();
}

void CListCtrlWithScrollEvents::paintEvent(QPaintEvent* pEvent)
{
    QTableView::paintEvent(pEvent);
    if (nCurrentRow < 0 || nCurrentColumn < 0 || nCurrentRow > lastRow())
        return;
    QRect rcCell = cellRect(nCurrentRow, nCurrentColumn);
    if (hasBlock()) {
        // The far corner is clamped to existing rows.
        const int nCornerRow = std::clamp(nBlockEndRow >= 0 ? nBlockEndRow : nCurrentRow, 0, lastRow());
        const int nCornerColumn = nBlockEndColumn >= 0 ? nBlockEndColumn : nCurrentColumn;
        rcCell = rcCell.united(cellRect(nCornerRow, nCornerColumn));
        // A block that starts above the view keeps its top edge at the viewport's top.
        rcCell.setTop(std::max(rcCell.top(), 0));
        // A block's rcFrame is 2 px larger on each side than the rect drawn.
        rcFrame = rcCell.adjusted(-2, -2, 2, 2);
    } else {
        // A single cell out of view draws no frame and leaves rcFrame as it was.
        if (rcCell.bottom() < 0 || rcCell.top() > viewport()->height())
            return;
        rcFrame = rcCell;
    }
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Two nested 1 px rectangles form a 2 px frame inside the cell's edges.
    painter.drawRect(rcCell.adjusted(0, 0, -1, -1));
    painter.drawRect(rcCell.adjusted(1, 1, -2, -2));
}
