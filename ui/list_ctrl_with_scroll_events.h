#pragma once
// The point table of the record editor: a two-column view ("X", "Y") over a virtual model in
// which the user moves a current cell with the keys and the mouse, marks a block of cells with
// Shift, inserts (Insert after, Alt+Insert before) and deletes rows, and asks for a cell editor
// with F2 or a double-click. The table keeps the current cell and the block itself and draws
// them (the block's cells in blue, a frame two pixels thick around the cell or the block); the
// rows live in the owner, which it tells about scrolling, a new current row and rows to insert
// or delete through ListCtrlEventListener. An empty table, or a current row outside it,
// neither deletes nor inserts.
#include <QRect>
#include <QTableView>

#include <utility>

class ListCtrlEventListener;

class CListCtrlWithScrollEvents : public QTableView
{
    Q_OBJECT
public:
    // The colour of the marked block: RGB(0, 122, 204).
    static const QColor kBlockColor;

    explicit CListCtrlWithScrollEvents(QWidget* pParent = nullptr);

    // Sets or clears (null) the listener, not owned.
    void setListener(ListCtrlEventListener* pNewListener) { pListener = pNewListener; }

    // Makes nRow current (column and block stay), scrolls so that nRow + 3, when it exists,
    // else nRow, is visible, and repaints. The listener is not told.
    void setCurrentRow(int nRow);
    int currentRow() const { return nCurrentRow; }
    int currentColumn() const { return nCurrentColumn; }
    int blockEndRow() const { return nBlockEndRow; }
    int blockEndColumn() const { return nBlockEndColumn; }
    bool hasBlock() const { return nBlockEndRow >= 0 || nBlockEndColumn >= 0; }
    // With a block its first and last rows; without one {current row, -1}.
    std::pair<int, int> selectionRange() const;
    // Asks the listener to insert as many rows as the block has (1 without one) in front of
    // the block's first row (bAbove; the block then moves down with its rows) or behind its
    // last row.
    void insertRows(bool bAbove);
    // What the Delete key does: the block's rows, else the current row.
    void deleteRows();
    // What Down does (the editor's Enter after committing a cell).
    void moveCaretDown();
    // The rectangle of a cell in the viewport's coordinates.
    QRect cellRect(int nRow, int nColumn) const;

signals:
    // A double-click on a cell, or F2 on the current cell: the owner opens its cell editor.
    void cellEditRequested(int nRow, int nColumn);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    friend class CBlockCellDelegate;

    int lastRow() const;
    void clearBlock();
    // Scrolls the current cell into view, repaints and tells the listener the current row.
    void showCurrentCell();
    // Down (1) or Up (-1) without Shift: the block cleared, the cell moved when the row exists.
    void stepRow(int nStep);
    // Left (column 1 to 0, else to the Y cell of the row above) or Right (column 0 to 1, else
    // to the X cell of the row below); the block is cleared.
    void moveAcrossColumns(bool bRight);
    void extendBlockRows(int nStep);
    void extendBlockToColumn(int nColumn);
    // Whether cell (nRow, nColumn) is painted as part of the block.
    bool isBlockCell(int nRow, int nColumn) const;

    int nCurrentRow = 0;
    int nCurrentColumn = 0;
    int nBlockEndRow = -1;
    int nBlockEndColumn = -1;
    QRect rcFrame;
    ListCtrlEventListener* pListener = nullptr;
};
