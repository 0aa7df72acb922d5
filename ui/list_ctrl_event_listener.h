#pragma once
// What the point table (CListCtrlWithScrollEvents) tells its owner, which holds the rows.
class ListCtrlEventListener {
public:
    virtual ~ListCtrlEventListener() = default;
    // The table was scrolled (scroll bar or wheel): an in-place editor moves or is hidden.
    virtual void onScrolled() = 0;
    // Never called by the table; kept so that the interface has its full set of slots.
    virtual void onReserved(int, int) {}
    // The current cell moved to row nRow.
    virtual void onCurrentRowChanged(int nRow) = 0;
    // Rows nFirst .. nLast (both included) are to be deleted.
    virtual void onDeleteRows(int nFirst, int nLast) = 0;
    // nCount rows of (0, 0) are to be inserted behind row nAfterRow (-1: in front of the first).
    virtual void onInsertRows(int nAfterRow, int nCount) = 0;
};
