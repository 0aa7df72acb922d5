/*
 * Lists every template of a plot template list by name and removes the chosen ones, or all of
 * them, from that list. The default constructor passes the process-wide list to the one that takes
 * a list. The rows are filled once from templates.all() in list order, so a row number is also a
 * position in the list. accept turns the selected rows into positions for removePositions, and
 * removeAll clears the list; both then close with Accepted.
 */
#include "dialogs/plot_template_remove_form.h"

#include "core/plot_template_list.h"
#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr unsigned kStrPlotTemplateRemoveFormCaption = 26820;         // "Remove Plot Template"
constexpr unsigned kStrRemoveSelected = 26821;  // "Remove selected"
constexpr unsigned kStrRemoveAll = 26822;       // "Remove All"

} // namespace

CPlotTemplateRemoveForm::CPlotTemplateRemoveForm(QWidget* pParent)
    : CPlotTemplateRemoveForm(CPlotTemplateList::instance(), pParent)
{
}

CPlotTemplateRemoveForm::CPlotTemplateRemoveForm(CPlotTemplateList& list, QWidget* pParent)
    : QDialog(pParent), templates(list)
{
    setWindowTitle(loadString(kStrPlotTemplateRemoveFormCaption));
    pList = new QListWidget(this);
    // Extended selection lets Shift and Ctrl pick several rows, so accept can receive any number
    // of positions, including none.
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A null entry still gets a row, with an empty name, so that the rows after it keep matching
    // their positions in the list.
    for (const auto& spTemplate : templates.all())
        pList->addItem(spTemplate ? spTemplate->name() : QString());

    auto* pButtons = acceptCancelButtons(this, loadString(kStrRemoveSelected), loadString(kStrButtonCancel));
    // An ActionRole button does not close the dialog by itself; removeAll does that.
    pRemoveAll = pButtons->addButton(loadString(kStrRemoveAll), QDialogButtonBox::ActionRole);
    connect(pRemoveAll, &QPushButton::clicked, this, &CPlotTemplateRemoveForm::removeAll);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pButtons);
}

void CPlotTemplateRemoveForm::removePositions(CPlotTemplateList& list, std::vector<int> positions)
{
    // Descending order, because removing a position shifts only the entries after it. With {1, 3},
    // removing 3 first leaves 1 on the same template, whereas removing 1 first would move the
    // template at 3 to 2.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    // Duplicates sit next to each other after sorting, so unique drops them; a repeated position
    // would otherwise remove the next template as well.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int nPosition : positions)
        list.removeAt(nPosition);
}

void CPlotTemplateRemoveForm::accept()
{
    std::vector<int> positions;
    for (const QModelIndex& index : pList->selectionModel()->selectedRows())
        positions.push_back(index.row());
    removePositions(templates, std::move(positions));
    // The base class's accept closes the dialog; calling accept() here would call this override
    // again.
    QDialog::accept();
}

void CPlotTemplateRemoveForm::removeAll()
{
    templates.clear();
    // This calls the base accept, not the override, so the selection is not applied to the already
    // emptied list.
    QDialog::accept();
}
