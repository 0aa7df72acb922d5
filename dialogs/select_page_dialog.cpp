/*
 * Lists pages by title and answers with the page index given for the chosen row. pageIndices runs
 * parallel to the rows, and selectedPage maps the selected row through it. updateOk runs on every
 * selection change and after each added page, and enables OK only when that mapping yields a page.
 */
#include "dialogs/select_page_dialog.h"

#include "core/string_resources.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrSelectPageDialogCaption = 26249; // "Select a page for move/copy spectra"
constexpr unsigned kStrSelectPageDialogOk = 26250;
constexpr unsigned kStrSelectPageDialogCancel = 26248;
} // namespace

CSelectPageDialog::CSelectPageDialog(bool bCopyVariant, QWidget* pParent) : QDialog(pParent), bCopy(bCopyVariant)
{
    setObjectName(QStringLiteral("SelectPageDialog"));
    setWindowTitle(loadString(kStrSelectPageDialogCaption));
    pList = new QListWidget(this);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // OK accepts only with a page chosen, a guard besides the disabled button.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrSelectPageDialogOk), loadString(kStrSelectPageDialogCancel), [this] {
        if (selectedPage() >= 0)
            accept();
    });
    pOk = acceptButton(pButtons);
    connect(pList, &QListWidget::itemSelectionChanged, this, &CSelectPageDialog::updateOk);
    connect(pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* pItem) {
        if (pItem != nullptr) {
            // The double-clicked row is made current first, so that selectedPage reads it before
            // accept.
            pList->setCurrentItem(pItem);
            if (selectedPage() >= 0)
                accept();
        }
    });
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList, 1);
    pLayout->addWidget(pButtons);
    updateOk();
}

void CSelectPageDialog::addPage(int nPageIndex, const QString& strTitle)
{
    pageIndices.push_back(nPageIndex);
    pList->addItem(strTitle);
    // Nothing is chosen at first.
    pList->clearSelection();
    pList->setCurrentRow(-1);
    updateOk();
}

int CSelectPageDialog::selectedPage() const
{
    const QList<QListWidgetItem*> selected = pList->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int nRow = pList->row(selected.first());
    // After addPage(4, ...) and addPage(7, ...), selecting the second row gives 7; a row with no
    // entry in pageIndices gives -1.
    return nRow >= 0 && nRow < static_cast<int>(pageIndices.size()) ? pageIndices[static_cast<size_t>(nRow)] : -1;
}

void CSelectPageDialog::updateOk()
{
    pOk->setEnabled(selectedPage() >= 0);
}
