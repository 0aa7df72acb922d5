/*
 * Keeps a working copy of the page title entries and one set of editors for the entry on the shown
 * row. nShownRow tracks which entry the editors currently hold. A row change first stores the
 * editors into that entry and then loads the new one, and accept stores it once more, so no edit
 * is lost when switching pages or at Apply. setEntries replaces the copy and shows the first
 * entry, or disabled empty editors when there are no entries. Cancel runs no final store, so the
 * texts of the last shown page are not kept then.
 */
#include "dialogs/all_pages_titles_edit_dialog.h"

#include "core/string_resources.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrAllPagesTitlesEditDialogCaption = 26251;      // "Edit all titles value for pages"
constexpr unsigned kStrPages = 26252;        // "Pages:"
constexpr unsigned kStrAllPagesTitlesEditDialogGroup = 26253;        // "    Page titles for report     "
constexpr unsigned kStrAllPagesTitlesEditDialogGraphicTitle = 26254; // "Graphic Title (value of variable $PageTitleGraphic)"
constexpr unsigned kStrAllPagesTitlesEditDialogTableTitle = 26255;   // "Table Title (value of variable $PageTitleTable)"
constexpr unsigned kStrAllPagesTitlesEditDialogDescription = 26246;  // "Advanced page description::"
constexpr unsigned kStrAllPagesTitlesEditDialogApply = 26257;
constexpr unsigned kStrAllPagesTitlesEditDialogCancel = 26248;
} // namespace

CAllPagesTitlesEditDialog::CAllPagesTitlesEditDialog(QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("AllPagesTitlesEditDialog"));
    setWindowTitle(loadString(kStrAllPagesTitlesEditDialogCaption));

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(new QLabel(loadString(kStrPages), this));
    pList = new QListWidget(this);
    // Single selection keeps at most one page in the editors, matching the one nShownRow they
    // hold.
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pLeft->addWidget(pList, 1);

    auto* pGroup = new QGroupBox(loadString(kStrAllPagesTitlesEditDialogGroup), this);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(new QLabel(loadString(kStrAllPagesTitlesEditDialogGraphicTitle), pGroup));
    pGraphicEdit = new QLineEdit(pGroup);
    pGroupLayout->addWidget(pGraphicEdit);
    pGroupLayout->addWidget(new QLabel(loadString(kStrAllPagesTitlesEditDialogTableTitle), pGroup));
    pTableEdit = new QLineEdit(pGroup);
    pGroupLayout->addWidget(pTableEdit);
    pGroupLayout->addWidget(new QLabel(loadString(kStrAllPagesTitlesEditDialogDescription), pGroup));
    pDescriptionEdit = new QPlainTextEdit(pGroup);
    pDescriptionEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of inserting a tab into the description.
    pDescriptionEdit->setTabChangesFocus(true);
    pGroupLayout->addWidget(pDescriptionEdit, 1);

    auto* pColumns = new QHBoxLayout;
    pColumns->addLayout(pLeft, 1);
    pColumns->addWidget(pGroup, 2);

    auto* pButtons = acceptCancelButtons(this, loadString(kStrAllPagesTitlesEditDialogApply), loadString(kStrAllPagesTitlesEditDialogCancel));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pColumns, 1);
    pLayout->addWidget(pButtons);

    // The texts of the page left are kept before the next page's are shown.
    connect(pList, &QListWidget::currentRowChanged, this, [this](int nRow) {
        // nShownRow, not the new row, names the entry whose texts the editors hold at this moment.
        storeEdits(nShownRow);
        showEntry(nRow);
    });
}

void CAllPagesTitlesEditDialog::setEntries(std::vector<PageTitlesEntry> newEntries)
{
    vecEntries = std::move(newEntries);
    // Signals are blocked below, so the editors' texts from the old entries are dropped here and
    // are never stored into the new ones.
    nShownRow = -1;
    {
        // Blocked so that clearing and refilling do not fire currentRowChanged against a
        // half-built list.
        const QSignalBlocker blocker(pList);
        pList->clear();
        for (const PageTitlesEntry& entry : vecEntries)
            pList->addItem(entry.pageTitle);
    }
    if (!vecEntries.empty()) {
        const QSignalBlocker blocker(pList);
        pList->setCurrentRow(0);
    }
    // Called directly because the row change above was silenced; with no entries it passes -1.
    showEntry(vecEntries.empty() ? -1 : 0);
}

void CAllPagesTitlesEditDialog::storeEdits(int nRow)
{
    // Rows outside the entries, -1 included, are ignored because no entry is shown there.
    if (nRow < 0 || nRow >= static_cast<int>(vecEntries.size()))
        return;
    PageTitlesEntry& entry = vecEntries[static_cast<size_t>(nRow)];
    entry.graphicTitle = pGraphicEdit->text();
    entry.tableTitle = pTableEdit->text();
    entry.description = pDescriptionEdit->toPlainText();
}

void CAllPagesTitlesEditDialog::showEntry(int nRow)
{
    // A row out of range, such as -1 for an empty list, shows an empty entry with every editor
    // disabled.
    nShownRow = nRow >= 0 && nRow < static_cast<int>(vecEntries.size()) ? nRow : -1;
    const PageTitlesEntry empty;
    const PageTitlesEntry& entry = nShownRow >= 0 ? vecEntries[static_cast<size_t>(nShownRow)] : empty;
    pGraphicEdit->setText(entry.graphicTitle);
    pTableEdit->setText(entry.tableTitle);
    pDescriptionEdit->setPlainText(entry.description);
    pGraphicEdit->setEnabled(nShownRow >= 0);
    pTableEdit->setEnabled(nShownRow >= 0);
    pDescriptionEdit->setEnabled(nShownRow >= 0);
}

void CAllPagesTitlesEditDialog::accept()
{
    // The shown page's edits are stored here because otherwise only a row change stores them.
    storeEdits(nShownRow);
    QDialog::accept();
}
