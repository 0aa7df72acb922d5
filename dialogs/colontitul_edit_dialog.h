#pragma once
// "Edit Pages Title ...": the header or the footer table of a report, its size (up to
// CHeaderFooterTable::kMaxColumns x kMaxRows) and its cells, edited in place. It works on a
// copy of the table; the caller takes it back with resultTable() only after Apply. Esc and
// the window's close box cancel, as the Cancel button does.
#include "platform/repgen/header_footer_table.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

class CColontitulEditDialog : public QDialog {
    Q_OBJECT
public:
    // nType: HFT_Header or HFT_Footer; it only chooses the title line.
    explicit CColontitulEditDialog(int nType, QWidget* pParent = nullptr);

    // Copies the table and shows its size and cells; called before the dialog runs.
    void setTable(const CHeaderFooterTable& newTable);
    CHeaderFooterTable resultTable() const { return table; }

    QLabel* titleLabel() const { return pTitle; }
    QSpinBox* rowsEdit() const { return pRowsEdit; }
    QSpinBox* columnsEdit() const { return pColumnsEdit; }
    QTableWidget* cellTable() const { return pCells; }
    QPushButton* applyButton() const { return pApply; }
    QPushButton* cancelButton() const { return pCancel; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void resizeTable();
    void fillCells();
    void storeCell(QTableWidgetItem* pItem);

    CHeaderFooterTable table;
    QLabel* pTitle = nullptr;
    QSpinBox* pRowsEdit = nullptr;
    QSpinBox* pColumnsEdit = nullptr;
    QTableWidget* pCells = nullptr;
    QPushButton* pApply = nullptr;
    QPushButton* pCancel = nullptr;
};
