#include "dialogs/colontitul_edit_dialog.h"

#include "core/string_resources.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrUndefinedType = 61363; // "Undefine edit object type."
constexpr unsigned kStrColontitulEditDialogHeader = 61364;
constexpr unsigned kStrColontitulEditDialogFooter = 61365;
constexpr unsigned kStrNotInitialized = 26400;
constexpr unsigned kStrColontitulEditDialogCaption = 26401; // "Edit Pages Title ..."
constexpr unsigned kStrSizes = 26402;
constexpr unsigned kStrRows = 26403;
constexpr unsigned kStrColumns = 26404;
constexpr unsigned kStrColontitulEditDialogApply = 26257;
constexpr unsigned kStrColontitulEditDialogCancel = 26248;

unsigned titleId(int nType)
{
    switch (nType) {
    case HFT_Undefined:
        return kStrUndefinedType;
    case HFT_Header:
        return kStrColontitulEditDialogHeader;
    case HFT_Footer:
        return kStrColontitulEditDialogFooter;
    default:
        return kStrNotInitialized;
    }
}

// The first column reads from the left edge, the last from the right, the others centred.
Qt::Alignment columnAlignment(int nColumn, int nColumns)
{
    if (nColumn == 0)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (nColumn == nColumns - 1)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

QFont arialFont(int nPixelSize, QFont::Weight nWeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(nPixelSize);
    font.setWeight(nWeight);
    return font;
}
} // namespace

CColontitulEditDialog::CColontitulEditDialog(int nType, QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("ColontitulEditDialog"));
    setWindowTitle(loadString(kStrColontitulEditDialogCaption));

    pTitle = new QLabel(loadString(titleId(nType)), this);
    pTitle->setFont(arialFont(24, QFont::Bold));

    auto* pSizes = new QGroupBox(loadString(kStrSizes), this);
    auto* pSizesLayout = new QGridLayout(pSizes);
    pRowsEdit = new QSpinBox(pSizes);
    pRowsEdit->setRange(0, CHeaderFooterTable::kMaxRows);
    pColumnsEdit = new QSpinBox(pSizes);
    pColumnsEdit->setRange(0, CHeaderFooterTable::kMaxColumns);
    pSizesLayout->addWidget(new QLabel(loadString(kStrRows), pSizes), 0, 0);
    pSizesLayout->addWidget(pRowsEdit, 0, 1);
    pSizesLayout->addWidget(new QLabel(loadString(kStrColumns), pSizes), 0, 2);
    pSizesLayout->addWidget(pColumnsEdit, 0, 3);

    pCells = new QTableWidget(this);
    pCells->setFont(arialFont(13, QFont::Medium));
    pCells->horizontalHeader()->hide();
    pCells->verticalHeader()->hide();
    pCells->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    pCells->setSelectionMode(QAbstractItemView::SingleSelection);
    pCells->setSelectionBehavior(QAbstractItemView::SelectRows);
    pCells->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::CurrentChanged | QAbstractItemView::EditKeyPressed);
    pCells->setShowGrid(true);
    pCells->setMinimumSize(520, 140);

    auto* pButtons = acceptCancelButtons(this, loadString(kStrColontitulEditDialogApply), loadString(kStrColontitulEditDialogCancel));
    pApply = acceptButton(pButtons);
    pCancel = ::cancelButton(pButtons);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTitle);
    pLayout->addWidget(pSizes);
    pLayout->addWidget(pCells, 1);
    pLayout->addWidget(pButtons);

    // A count resizes the table at once, whether spun or typed, so Apply always takes the
    // size that is shown.
    connect(pRowsEdit, &QSpinBox::valueChanged, this, [this] { resizeTable(); });
    connect(pColumnsEdit, &QSpinBox::valueChanged, this, [this] { resizeTable(); });
    // The in-place editor commits when it loses the focus or takes Enter and discards on Esc.
    connect(pCells, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* pItem) { storeCell(pItem); });
}

void CColontitulEditDialog::setTable(const CHeaderFooterTable& newTable)
{
    table = newTable;
    const QSignalBlocker rowsBlocker(pRowsEdit);
    const QSignalBlocker columnsBlocker(pColumnsEdit);
    pRowsEdit->setValue(table.size().nRows);
    pColumnsEdit->setValue(table.size().nColumns);
    resizeTable();
}

void CColontitulEditDialog::resizeTable()
{
    table.updateSize(RP_Size(pColumnsEdit->value(), pRowsEdit->value()));
    fillCells();
}

void CColontitulEditDialog::fillCells()
{
    const RP_Size size = table.size();
    const QSignalBlocker blocker(pCells);
    pCells->clear();
    pCells->setColumnCount(size.nColumns);
    // Without a column there is no cell to show, whatever the row count.
    pCells->setRowCount(size.nColumns > 0 ? size.nRows : 0);
    for (int r = 0; r < pCells->rowCount(); ++r) {
        for (int c = 0; c < size.nColumns; ++c) {
            auto* pItem = new QTableWidgetItem(QString::fromStdWString(table.cellValue(r, c)));
            pItem->setTextAlignment(columnAlignment(c, size.nColumns));
            pCells->setItem(r, c, pItem);
        }
    }
}

void CColontitulEditDialog::storeCell(QTableWidgetItem* pItem)
{
    table.setCellValue(pItem->row(), pItem->column(), pItem->text().toStdWString());
}

void CColontitulEditDialog::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter presses only a button that has the focus and Esc cancels only from the Cancel
    // button, so a count or a cell being typed never ends the dialog by accident (the cell
    // editor takes its own Enter and Esc before they come here).
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    const bool bEscape = pEvent->key() == Qt::Key_Escape;
    if ((bEnter && !qobject_cast<QPushButton*>(focusWidget())) || (bEscape && focusWidget() != pCancel)) {
        pEvent->accept();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CColontitulEditDialog::closeEvent(QCloseEvent* pEvent)
{
    // The close box is the Cancel of the dialog, and like Esc it cancels only from the Cancel
    // button.
    if (focusWidget() != pCancel) {
        pEvent->ignore();
        return;
    }
    QDialog::closeEvent(pEvent);
}
