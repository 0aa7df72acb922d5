#pragma once
// "Edit Record...": the points of one curve as a table (CListCtrlWithScrollEvents over
// CPointTableModel), shown and typed in the units the plot shows (the current units when the
// record is set), in which the user changes single values (F2 or a double-click opens a cell
// editor; Enter or leaving it commits, Esc cancels it), deletes rows and inserts rows of
// (0, 0). The changes are made on a working copy (CPointEditBuffer): "Apply" writes it into
// the record and calls the apply action, "Save" writes it and closes, "Cancel" puts back
// exactly what the record held when it was set, also after Apply. Esc and the close box act by
// the focus: on the table or Cancel they cancel the dialog, in the cell editor the edit only,
// on Apply, Save, Delete or Insert nothing. Both Apply and Save refuse abscissae that
// decrease, naming the first such row.
//
// A value typed in the cell editor belongs to the cell the editor was opened over: a refused
// value keeps the editor there while the table's current row may move, and rows are neither
// deleted nor inserted until the edit is committed or cancelled.
//
// While the dialog is open the point of the current row is kept marked on the plot through
// CMarkedPoints by a timer of the interface thread (every 5 ms while a row is marked, else
// every 25 ms), only for a curve shown when the dialog opens; it reads the record's own points
// (what was last written back), never the working copy. The plot is told when the marker moves
// (a row change at once, a point written back at the next look), never for a marker that stands
// still.
#include "ops/point_edit_buffer.h"
#include "ui/list_ctrl_event_listener.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class CFloatEdit;
class CListCtrlWithScrollEvents;
class CPointTableModel;
class CRecord;
class QPushButton;
class QToolButton;

class CEditRecordDialog : public QDialog, public ListCtrlEventListener
{
    Q_OBJECT
public:
    // The marker's refresh while a row is marked, and its look otherwise, in ms.
    static constexpr int kMarkedRefreshMs = 5;
    static constexpr int kIdleRefreshMs = 25;

    explicit CEditRecordDialog(QWidget* pParent = nullptr);
    ~CEditRecordDialog() override;

    // Takes curve nCurve of the record into the table; null or a curve index not below the
    // record's curve count does nothing. The record must outlive the dialog.
    void setRecord(CRecord* pRecord, int nCurve);
    // Called each time Apply has written the working copy into the record.
    void setApplyCallback(std::function<void()> fnAction);

    // ListCtrlEventListener
    void onScrolled() override;
    void onCurrentRowChanged(int nRow) override;
    void onDeleteRows(int nFirst, int nLast) override;
    void onInsertRows(int nAfterRow, int nCount) override;

    // The pieces the tests drive.
    CListCtrlWithScrollEvents* table() const { return pTable; }
    CFloatEdit* cellEditor() const { return pEditor; }
    const CPointEditBuffer& workingCopy() const { return buffer; }
    // The row whose point the marker shows; -1 for none.
    int markedRow() const { return nMarkedRow; }
    bool isMarking() const { return markerTimer.isActive(); }

    // The buttons' actions.
    bool apply();
    void save();
    void cancel();
    void insertAfter();
    void insertBefore();
    void deleteSelectedRows();

    // Opens the cell editor over a cell (F2, double-click).
    void beginCellEdit(int nRow, int nColumn);
    bool isEditingCell() const;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void reject() override;
    void closeEvent(QCloseEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // False when the editor's number lies beyond ±FLT_MAX: nothing is stored, the editor stays
    // over its cell and shows the range message.
    bool commitCellEdit();
    void cancelCellEdit();
    // Apply, Save, Delete and Insert: the edit under way committed first; when it is refused
    // the editor gets the focus back and false is returned.
    bool refocusRefusedEdit();
    void placeEditor();
    // False, with the offending row made current and message 61410 shown, when an abscissa
    // decreases.
    bool checkFrequencies();
    void markRow(int nRow);
    void refreshMarker();
    void stopMarker();
    // The point of the record at nRow into the marked-point store; false when the curve has
    // no such point.
    bool putMarker(int nRow);

    CPointEditBuffer buffer;
    CPointTableModel* pModel = nullptr;
    CListCtrlWithScrollEvents* pTable = nullptr;
    CFloatEdit* pEditor = nullptr;
    QPushButton* pDelete = nullptr;
    QToolButton* pInsert = nullptr;
    QPushButton* pApply = nullptr;
    QPushButton* pSave = nullptr;
    QPushButton* pCancel = nullptr;
    int nCurrentRow = -1;
    int nCurrentColumn = -1;
    // The cell the editor stands over, from the start of an edit to its end.
    int nEditRow = -1;
    int nEditColumn = -1;
    // The text the editor was given: committed unchanged, the cell keeps the value it holds
    // rather than that value rounded to the six digits it is shown with.
    QString strShownText;
    bool bBusy = false;
    std::function<void()> fnApply;
    bool bHasApply = false;
    int nMarkedRow = -1;
    QTimer markerTimer;
    bool bClosed = false;
};
