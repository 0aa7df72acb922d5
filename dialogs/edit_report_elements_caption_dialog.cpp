/*
 * Collects the report's picture and table caption texts, its two page-break switches and the
 * per-page titles, and works on member copies of them. The caller calls init, then addPage once
 * per page, before exec. The page-variables button hands the page entries to the all-pages titles
 * dialog and takes them back when that dialog ends with OK. accept reads the controls into the
 * members, so after a cancel the getters still return what init was given, while page titles
 * edited in the meantime stay replaced.
 */
#include "dialogs/edit_report_elements_caption_dialog.h"

#include "core/string_resources.h"
#include "dialogs/all_pages_titles_edit_dialog.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr unsigned kStrEditReportElementsCaptionDialogCaption = 26405; // "Report items captions..."
constexpr unsigned kStrImageText = 26406;
constexpr unsigned kStrTableText = 26407;
constexpr unsigned kStrPageVariables = 26408;
constexpr unsigned kStrEachPage = 26409;
constexpr unsigned kStrEachItem = 26410;
constexpr unsigned kStrEditReportElementsCaptionDialogOk = 25805;
constexpr unsigned kStrEditReportElementsCaptionDialogCancel = 26248;
} // namespace

CEditReportElementsCaptionDialog::CEditReportElementsCaptionDialog(QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("EditReportElementsCaptionDialog"));
    setWindowTitle(loadString(kStrEditReportElementsCaptionDialogCaption));

    pImageEdit = new QLineEdit(this);
    pTableEdit = new QLineEdit(this);
    pPageVariables = new QPushButton(loadString(kStrPageVariables), this);
    // Enabled by the first page added: without pages there is nothing to edit.
    pPageVariables->setEnabled(false);
    pEachPageBox = new QCheckBox(loadString(kStrEachPage), this);
    pEachItemBox = new QCheckBox(loadString(kStrEachItem), this);
    auto* pButtons = acceptCancelButtons(this, loadString(kStrEditReportElementsCaptionDialogOk), loadString(kStrEditReportElementsCaptionDialogCancel));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(loadString(kStrImageText), this));
    pLayout->addWidget(pImageEdit);
    pLayout->addWidget(new QLabel(loadString(kStrTableText), this));
    pLayout->addWidget(pTableEdit);
    pLayout->addWidget(pPageVariables);
    pLayout->addWidget(pEachPageBox);
    pLayout->addWidget(pEachItemBox);
    pLayout->addWidget(pButtons);
    fitWidthToCaption(this);

    // Fills the controls from the members' own defaults (empty texts, each page on a new page,
    // items not), so the controls match the members even when the caller never calls init.
    init(strImageText, strTableText, bEachPageOnNewPage, bEachItemOnNewPage);
    connect(pPageVariables, &QPushButton::clicked, this, [this] { editPageVariables(); });
}

void CEditReportElementsCaptionDialog::init(const QString& strImage, const QString& strTable, bool bEachPage,
                                            bool bEachItem)
{
    strImageText = strImage;
    strTableText = strTable;
    bEachPageOnNewPage = bEachPage;
    bEachItemOnNewPage = bEachItem;
    pImageEdit->setText(strImageText);
    pTableEdit->setText(strTableText);
    pEachPageBox->setChecked(bEachPageOnNewPage);
    pEachItemBox->setChecked(bEachItemOnNewPage);
}

void CEditReportElementsCaptionDialog::addPage(int nPageIndex, const QString& strPageName,
                                               const QString& strGraphicTitle, const QString& strTableTitle,
                                               const QString& strDescription)
{
    // A repeated page index is not checked for; pageTitlesAt finds the first entry added with that
    // index, so a later duplicate is never returned.
    entries.push_back({nPageIndex, strPageName, strGraphicTitle, strTableTitle, strDescription});
    pPageVariables->setEnabled(true);
}

CPageTitles CEditReportElementsCaptionDialog::pageTitlesAt(int nPageIndex) const
{
    // Linear search over the added entries; an index that was never added yields a default-built
    // CPageTitles.
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [nPageIndex](const PageTitlesEntry& entry) { return entry.pageIndex == nPageIndex; });
    if (it == entries.end())
        return {};
    return CPageTitles(it->graphicTitle, it->tableTitle, it->description);
}

void CEditReportElementsCaptionDialog::editPageVariables()
{
    CAllPagesTitlesEditDialog dialog(this);
    dialog.setEntries(entries);
    // A cancelled titles dialog leaves entries and bPagesEdited as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    bPagesEdited = true;
    // The entries are replaced at once rather than on this dialog's OK, so the new titles survive
    // a later cancel of this dialog; the modified callback runs only when one was set.
    entries = dialog.entries();
    if (fnMarkModified)
        fnMarkModified();
}

void CEditReportElementsCaptionDialog::accept()
{
    // The controls are read only here, not on each edit, so the members change only when the
    // dialog ends with OK.
    strImageText = pImageEdit->text();
    strTableText = pTableEdit->text();
    bEachPageOnNewPage = pEachPageBox->isChecked();
    bEachItemOnNewPage = pEachItemBox->isChecked();
    QDialog::accept();
}
