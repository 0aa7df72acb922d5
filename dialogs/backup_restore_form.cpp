#include "dialogs/backup_restore_form.h"

#include "app/doc_access.h"
#include "core/string_resources.h"
#include "io/backup_offer.h"
#include "io/project_content.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kStrBackupRestoreFormCaption = 25820;
constexpr unsigned kStrExplanation = 25821;
constexpr unsigned kStrOpen = 25822;
constexpr unsigned kStrRemove = 25823;
constexpr unsigned kStrBackupRestoreFormCancel = 25824;
constexpr unsigned kStrProjectColumn = 61411;
constexpr unsigned kStrTimeColumn = 61412;

QTableWidgetItem* readOnlyItem(const QString& strText)
{
    auto* pItem = new QTableWidgetItem(strText);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    pItem->setToolTip(strText);
    return pItem;
}

} // namespace

CBackupRestoreForm::CBackupRestoreForm(CBackupManager& store, CTremorDoc* pDoc, QWidget* pParent)
    : QDialog(pParent), store(store), pDocument(pDoc)
{
    setWindowTitle(loadString(kStrBackupRestoreFormCaption));

    auto* pExplanation = new QLabel(loadString(kStrExplanation), this);
    pExplanation->setWordWrap(true);

    pList = new QTableWidget(0, 2, this);
    pList->setHorizontalHeaderLabels({loadString(kStrProjectColumn), loadString(kStrTimeColumn)});
    pList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pList->horizontalHeader()->setStretchLastSection(true);
    pList->verticalHeader()->hide();
    pList->setShowGrid(true);
    pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    offered = store.orphans();
    for (const CBackupEntry& entry : offered) {
        const BackupRowTexts texts = backupRowTexts(entry);
        const int nRow = pList->rowCount();
        pList->insertRow(nRow);
        pList->setItem(nRow, 0, readOnlyItem(texts.strProject));
        pList->setItem(nRow, 1, readOnlyItem(texts.strWriteTime));
    }

    QDialogButtonBox* pButtons =
        acceptCancelButtons(this, loadString(kStrOpen), loadString(kStrBackupRestoreFormCancel), [this] { OnOpen(); });
    pOpen = acceptButton(pButtons);
    pRemove = pButtons->addButton(loadString(kStrRemove), QDialogButtonBox::ActionRole);
    pOpen->setEnabled(false);
    pRemove->setEnabled(false);
    connect(pRemove, &QPushButton::clicked, this, &CBackupRestoreForm::OnRemove);
    connect(pList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CBackupRestoreForm::OnSelectionChanged);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pExplanation);
    pLayout->addWidget(pList, 1);
    pLayout->addWidget(pButtons);

    // The project column takes three quarters of the list's width and the time the rest; the
    // form starts wide enough for both columns to show their texts, "(project never saved)"
    // included, in the interface language.
    pList->resizeColumnsToContents();
    const int nListWidth = std::max(pList->columnWidth(0) * 4 / 3, pList->columnWidth(1) * 4);
    const int nContentWidth = nListWidth + 2 * pList->frameWidth() + pLayout->contentsMargins().left()
                              + pLayout->contentsMargins().right() + pList->verticalScrollBar()->sizeHint().width();
    resize(std::max(640, nContentWidth), 300);
    // The viewport's width is known only once the layout has placed the list: its resizes
    // fit the columns, the first one included.
    pList->viewport()->installEventFilter(this);
}

bool CBackupRestoreForm::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == pList->viewport() && pEvent->type() == QEvent::Resize)
        fitColumns();
    return QDialog::eventFilter(pWatched, pEvent);
}

int CBackupRestoreForm::selectedRow() const
{
    const QModelIndexList rows = pList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const int nRow = rows.front().row();
    return nRow >= 0 && nRow < static_cast<int>(offered.size()) ? nRow : -1;
}

void CBackupRestoreForm::OnSelectionChanged()
{
    const bool bSelected = selectedRow() >= 0;
    pOpen->setEnabled(bSelected);
    pRemove->setEnabled(bSelected);
}

void CBackupRestoreForm::OnRemove()
{
    const int nRow = selectedRow();
    if (nRow < 0)
        return;
    removeOfferedBackup(store, offered[static_cast<std::size_t>(nRow)]);
    offered.erase(offered.begin() + nRow);
    pList->removeRow(nRow);
    // The choice stays at the same place: the row that moved up into it is chosen, so that
    // Remove pressed again removes it (nothing is chosen when the last row went).
    pList->clearSelection();
    if (nRow < pList->rowCount())
        pList->selectRow(nRow);
    OnSelectionChanged();
}

void CBackupRestoreForm::OnOpen()
{
    const int nRow = selectedRow();
    if (nRow < 0)
        return;
    CTremorDoc* pDoc = pDocument != nullptr ? pDocument : CDocAccess::activeDocument();
    if (pDoc != nullptr) {
        ProjectReadStatus status = ProjectReadStatus::Refused;
        (void)restoreOfferedBackup(*pDoc, store, offered[static_cast<std::size_t>(nRow)], &status);
        bBackupOpened = status != ProjectReadStatus::Refused;
    }
    accept();
}

void CBackupRestoreForm::fitColumns()
{
    // Three quarters of the width for the project, the rest (the last section stretches) for
    // the time.
    pList->setColumnWidth(0, pList->viewport()->width() * 3 / 4);
}

bool offerBackupRestore(CBackupManager& store, CTremorDoc* pDoc)
{
    if (!hasBackupsToOffer(store))
        return false;
    CBackupRestoreForm form(store, pDoc);
    form.exec();
    return form.backupOpened();
}
