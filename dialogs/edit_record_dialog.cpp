#include "dialogs/edit_record_dialog.h"

#include "core/numeric_field_rules.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "plot/marked_points.h"
#include "ui/float_edit.h"
#include "ui/list_ctrl_with_scroll_events.h"
#include "ui/point_table_model.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

constexpr unsigned kStrFrequencyDecreases = 61410;
constexpr unsigned kStrEditRecordCaption = 26050;
constexpr unsigned kStrDeleteRows = 26051;
constexpr unsigned kStrInsert = 26052;
constexpr unsigned kStrInsertAfter = 26053;
constexpr unsigned kStrInsertBefore = 26054;
constexpr unsigned kStrEditRecordDialogApply = 26055;
constexpr unsigned kStrEditRecordDialogSave = 26056;
constexpr unsigned kStrEditRecordDialogCancel = 26057;

// Arial of height 13 px: weight 500 for the table, 600 for the cell editor.
QFont editorFont(int nWeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setWeight(static_cast<QFont::Weight>(nWeight));
    return font;
}

bool isEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

CEditRecordDialog::CEditRecordDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrEditRecordCaption));
    pModel = new CPointTableModel(buffer, this);
    pTable = new CListCtrlWithScrollEvents(this);
    pTable->setFont(editorFont(500));
    pTable->setModel(pModel);
    // Rows 6 pixels taller than the font's own line.
    pTable->verticalHeader()->setDefaultSectionSize(QFontMetrics(pTable->font()).height() + 6);
    pTable->setListener(this);
    connect(pTable, &CListCtrlWithScrollEvents::cellEditRequested, this,
            [this](int nRow, int nColumn) { beginCellEdit(nRow, nColumn); });

    pEditor = new CFloatEdit(pTable->viewport());
    pEditor->setFont(editorFont(600));
    pEditor->setRange(-FLT_MAX, FLT_MAX);
    pEditor->hide();
    pEditor->installEventFilter(this);
    pTable->installEventFilter(this);

    pDelete = new QPushButton(loadString(kStrDeleteRows), this);
    pInsert = new QToolButton(this);
    pInsert->setText(loadString(kStrInsert));
    pInsert->setPopupMode(QToolButton::MenuButtonPopup);
    pInsert->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* pInsertMenu = new QMenu(pInsert);
    pInsertMenu->addAction(loadString(kStrInsertAfter), this, [this] { insertAfter(); });
    pInsertMenu->addAction(loadString(kStrInsertBefore), this, [this] { insertBefore(); });
    pInsert->setMenu(pInsertMenu);
    pApply = new QPushButton(loadString(kStrEditRecordDialogApply), this);
    pSave = new QPushButton(loadString(kStrEditRecordDialogSave), this);
    pCancel = new QPushButton(loadString(kStrEditRecordDialogCancel), this);
    for (QPushButton* pButton : {pDelete, pApply, pSave, pCancel})
        pButton->setAutoDefault(false);
    pSave->setDefault(true);
    connect(pDelete, &QPushButton::clicked, this, [this] { deleteSelectedRows(); });
    connect(pInsert, &QToolButton::clicked, this, [this] { insertAfter(); });
    connect(pApply, &QPushButton::clicked, this, [this] { (void)apply(); });
    connect(pSave, &QPushButton::clicked, this, [this] { save(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { cancel(); });

    auto* pButtons = new QVBoxLayout;
    pButtons->addWidget(pDelete);
    pButtons->addWidget(pInsert);
    pButtons->addWidget(pApply);
    pButtons->addStretch(1);
    pButtons->addWidget(pSave);
    pButtons->addWidget(pCancel);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(pTable, 1);
    pLayout->addLayout(pButtons);
    resize(420, 460);

    markerTimer.setTimerType(Qt::PreciseTimer);
    connect(&markerTimer, &QTimer::timeout, this, [this] { refreshMarker(); });
}

CEditRecordDialog::~CEditRecordDialog()
{
    stopMarker();
    CMarkedPoints::instance().clear();
}

void CEditRecordDialog::setRecord(CRecord* pRecord, int nCurve)
{
    if (!buffer.setRecord(pRecord, nCurve))
        return;
    // The points as the plot shows them, so that a value read off the plot is typed as it reads.
    const CUnits& units = CSettings::instance().units;
    buffer.setShownFactors(shownAbscissaFactor(units, pRecord->nKind),
                           shownOrdinateFactor(units, pRecord->pQuantity[static_cast<std::size_t>(nCurve)]));
    pModel->reload();
}

void CEditRecordDialog::setApplyCallback(std::function<void()> fnAction)
{
    fnApply = std::move(fnAction);
    bHasApply = true;
}

void CEditRecordDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    const int nWidth = pTable->viewport()->width() / 2 - 10;
    pTable->setColumnWidth(0, nWidth);
    pTable->setColumnWidth(1, nWidth);
    pTable->setFocus(Qt::OtherFocusReason);
    const CRecord* pRecord = buffer.record();
    // A curve hidden when the dialog opens never gets a marker.
    if (pRecord != nullptr && !bClosed && !markerTimer.isActive() &&
        pRecord->pVisible[static_cast<std::size_t>(buffer.curve())] != 0) {
        markerTimer.start(nMarkedRow >= 0 ? kMarkedRefreshMs : kIdleRefreshMs);
    }
}

void CEditRecordDialog::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter saves only from the Save button; the table and the cell editor take their own.
    if (isEnterKey(*pEvent)) {
        if (focusWidget() == pSave)
            save();
        pEvent->accept();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

bool CEditRecordDialog::isEditingCell() const
{
    return pEditor->isVisible();
}

void CEditRecordDialog::placeEditor()
{
    const QRect rcCell = pTable->cellRect(nEditRow, nEditColumn);
    pEditor->setGeometry(rcCell.x(), rcCell.y(), rcCell.width() - 3, rcCell.height() - 2);
}

void CEditRecordDialog::beginCellEdit(int nRow, int nColumn)
{
    nCurrentRow = nRow;
    nCurrentColumn = nColumn;
    if (nRow < 0 || nColumn < 0 || nRow >= buffer.rowCount())
        return;
    // The editor belongs to this cell until the edit ends, wherever the table's current row goes.
    nEditRow = nRow;
    nEditColumn = nColumn;
    // Typed in the shown unit, held as a float in the base unit.
    const float fLimit = buffer.shownLimit(nColumn);
    pEditor->setRange(-fLimit, fLimit);
    pEditor->setHeldFactor(1.0 / buffer.shownFactor(nColumn));
    placeEditor();
    strShownText = buffer.cellText(nRow, nColumn);
    pEditor->setFieldText(strShownText);
    pEditor->show();
    pEditor->setFocus(Qt::OtherFocusReason);
    pEditor->selectAll();
    markRow(nRow);
}

bool CEditRecordDialog::commitCellEdit()
{
    if (bBusy || !pEditor->isVisible())
        return true;
    if (pEditor->text() == strShownText) {
        bBusy = true;
        pEditor->hide();
        bBusy = false;
        pTable->viewport()->update();
        return true;
    }
    // A value beyond the float range would be stored as an infinity. A text that holds no
    // number is still stored as 0.
    double dTyped = 0.0;
    const FieldCheck check = checkFieldText(pEditor->kind(), pEditor->text().trimmed(), pEditor->range(), dTyped);
    if (check == FieldCheck::OutOfRange || !std::isfinite(pEditor->value())) {
        pEditor->showBalloon(pEditor->rangeText());
        return false;
    }
    bBusy = true;
    (void)pModel->setCell(nEditRow, nEditColumn,
                          check == FieldCheck::Accepted ? dTyped : static_cast<double>(pEditor->value()));
    pEditor->hide();
    bBusy = false;
    pTable->viewport()->update();
    return true;
}

void CEditRecordDialog::cancelCellEdit()
{
    bBusy = true;
    pEditor->hide();
    bBusy = false;
    pTable->setFocus(Qt::OtherFocusReason);
    pTable->viewport()->update();
}

bool CEditRecordDialog::refocusRefusedEdit()
{
    if (commitCellEdit())
        return true;
    pEditor->setFocus(Qt::OtherFocusReason);
    pEditor->selectAll();
    return false;
}

bool CEditRecordDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == pTable) {
        // Delete and Insert in the table while a refused value stays in the editor: the rows
        // must not move under it, so the edit is committed first or the key is refused.
        if (pEvent->type() == QEvent::KeyPress && pEditor->isVisible()) {
            const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
            if ((nKey == Qt::Key_Delete || nKey == Qt::Key_Insert) && !refocusRefusedEdit())
                return true;
        }
        return QDialog::eventFilter(pWatched, pEvent);
    }
    if (pWatched != pEditor)
        return QDialog::eventFilter(pWatched, pEvent);
    if (pEvent->type() == QEvent::FocusOut && !bBusy) {
        commitCellEdit();
    } else if (pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (isEnterKey(*pKey)) {
            if (!commitCellEdit())
                return true;
            pTable->setFocus(Qt::OtherFocusReason);
            // Down from the cell just edited, also when a refused value kept the editor there
            // while the table's current row went elsewhere.
            if (pTable->currentRow() != nEditRow)
                pTable->setCurrentRow(nEditRow);
            pTable->moveCaretDown();
            return true;
        }
        if (pKey->key() == Qt::Key_Escape) {
            cancelCellEdit();
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CEditRecordDialog::onScrolled()
{
    if (!pEditor->isVisible())
        return;
    const QRect rcCell = pTable->cellRect(nEditRow, nEditColumn);
    if (rcCell.top() < 0) {
        // The cell went up under the header: the table takes the focus, which commits.
        pTable->setFocus(Qt::OtherFocusReason);
        (void)commitCellEdit();
        pTable->viewport()->update();
        return;
    }
    if (std::abs(pEditor->x() - rcCell.x()) <= 2 && std::abs(pEditor->y() - rcCell.y()) <= 2)
        return;
    placeEditor();
}

void CEditRecordDialog::onCurrentRowChanged(int nRow)
{
    nCurrentRow = nRow;
    markRow(nRow);
}

void CEditRecordDialog::onDeleteRows(int nFirst, int nLast)
{
    (void)pModel->deleteRows(nFirst, nLast);
}

void CEditRecordDialog::onInsertRows(int nAfterRow, int nCount)
{
    (void)pModel->insertRowsAfter(nAfterRow, nCount);
}

void CEditRecordDialog::deleteSelectedRows()
{
    if (!refocusRefusedEdit())
        return;
    pTable->setFocus(Qt::OtherFocusReason);
    pTable->deleteRows();
}

void CEditRecordDialog::insertAfter()
{
    if (!refocusRefusedEdit())
        return;
    pTable->setFocus(Qt::OtherFocusReason);
    pTable->insertRows(false);
}

void CEditRecordDialog::insertBefore()
{
    if (!refocusRefusedEdit())
        return;
    pTable->setFocus(Qt::OtherFocusReason);
    pTable->insertRows(true);
}

bool CEditRecordDialog::checkFrequencies()
{
    const int nBadRow = buffer.firstDecreasingRow();
    if (nBadRow < 0)
        return true;
    pTable->setFocus(Qt::OtherFocusReason);
    pTable->setCurrentRow(nBadRow);
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), loadString(kStrFrequencyDecreases),
                    QMessageBox::Ok, this);
    box.exec();
    return false;
}

bool CEditRecordDialog::apply()
{
    if (!refocusRefusedEdit())
        return false;
    if (!checkFrequencies() || !bHasApply)
        return false;
    buffer.writeBack();
    // The marker takes the written point before the plot is redrawn with it.
    if (!putMarker(nCurrentRow))
        CMarkedPoints::instance().clear();
    if (fnApply)
        fnApply();
    CMarkedPoints::instance().notifyListeners();
    return true;
}

void CEditRecordDialog::save()
{
    if (!refocusRefusedEdit())
        return;
    if (!checkFrequencies())
        return;
    stopMarker();
    buffer.writeBack();
    bClosed = true;
    QDialog::accept();
}

void CEditRecordDialog::cancel()
{
    if (pEditor->isVisible())
        cancelCellEdit();
    CMarkedPoints::instance().clear();
    nMarkedRow = -1;
    stopMarker();
    buffer.restore();
    CMarkedPoints::instance().notifyListeners();
    bClosed = true;
    QDialog::reject();
}

void CEditRecordDialog::reject()
{
    // Esc acts by the control that has the focus: the cell editor cancels its edit, the table
    // and the Cancel button cancel the dialog; on Apply, Save, Delete or Insert it does nothing,
    // so a stray Esc there does not throw away the user's edits.
    if (pEditor->isVisible()) {
        cancelCellEdit();
        return;
    }
    QWidget* pFocus = focusWidget();
    if (pFocus == nullptr || pFocus == pCancel || pFocus == pTable || pTable->isAncestorOf(pFocus))
        cancel();
}

void CEditRecordDialog::closeEvent(QCloseEvent* pEvent)
{
    // The close box acts as Esc does, by the control that has the focus.
    if (!bClosed)
        reject();
    if (bClosed)
        pEvent->accept();
    else
        pEvent->ignore();
}

void CEditRecordDialog::markRow(int nRow)
{
    nMarkedRow = nRow;
    if (markerTimer.isActive()) {
        markerTimer.setInterval(nMarkedRow >= 0 ? kMarkedRefreshMs : kIdleRefreshMs);
        // The marker moves with the row at once, not at the next look.
        refreshMarker();
    }
}

bool CEditRecordDialog::putMarker(int nRow)
{
    const CRecord* pRecord = buffer.record();
    if (pRecord == nullptr || nRow < 0)
        return false;
    const auto c = static_cast<std::size_t>(buffer.curve());
    const auto n = static_cast<std::size_t>(nRow);
    if (nRow >= pRecord->pNumPoints[c] || n >= pRecord->ppX[c].size() || n >= pRecord->ppY[c].size())
        return false;
    CMarkedPoints::instance().assign({CFloatPoint(pRecord->ppX[c][n], pRecord->ppY[c][n])});
    return true;
}

void CEditRecordDialog::refreshMarker()
{
    if (nMarkedRow < 0)
        return;
    // The plot hears only of a marker that moved: its row, or the record's point under it.
    const std::vector<CFloatPoint> before = CMarkedPoints::instance().points();
    if (!putMarker(nMarkedRow))
        CMarkedPoints::instance().clear();
    if (!CMarkedPoints::samePoints(CMarkedPoints::instance().points(), before))
        CMarkedPoints::instance().notifyListeners();
}

void CEditRecordDialog::stopMarker()
{
    markerTimer.stop();
}
