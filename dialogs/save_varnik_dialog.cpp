/*
 * Shows a CSynthesisSaveTree as a QTreeWidget of checkable items, plus a new-tab box and a tab
 * name. The model owns the ticks and the widget only mirrors them. Each tree item carries its node
 * index in Qt::UserRole, and vecTreeItems maps a node index back to its item. A user tick goes
 * from itemChanged to OnTreeClick, then to saveTree.toggle, then to showChecks, which rewrites
 * every box from the model. Save simply accepts, and the caller then reads choices(), which
 * bundles the new-tab state, the name and saveTree.items().
 */
#include "dialogs/save_varnik_dialog.h"

#include "core/string_resources.h"
#include "generation/synthesis_window_strings.h"
#include "ops/response_spectra_strings.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstddef>
#include <utility>

CSaveVarnikDialog::CSaveVarnikDialog(std::vector<SynthesisSaveItem> vecItems, QWidget* pParent)
    : QDialog(pParent), saveTree(std::move(vecItems))
{
    setWindowTitle(loadString(kStrSaveCaption));
    pNewTab = new QCheckBox(loadString(kStrSaveInNewTab), this);
    pTabNameLabel = new QLabel(loadString(kStrTabNameLabel), this);
    pTabName = new QLineEdit(loadString(kStrDefaultTabName), this);
    pTabNameLabel->setBuddy(pTabName);

    auto* pGroup = new QGroupBox(loadString(kStrSaveResultsFor), this);
    pTree = new QTreeWidget(pGroup);
    pTree->setHeaderHidden(true);
    pTree->setColumnCount(1);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(pTree);

    const std::vector<CSynthesisSaveTree::Node>& nodes = saveTree.nodes();
    // Sized up front so a child can find its parent's item by index; this relies on each node's
    // parent coming before it in nodes(), otherwise the parent slot is still null when the child
    // is made.
    vecTreeItems.resize(nodes.size(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CSynthesisSaveTree::Node& node = nodes[i];
        QTreeWidgetItem* pItem = node.nParent < 0
            ? new QTreeWidgetItem(pTree, QStringList{node.strText})
            : new QTreeWidgetItem(vecTreeItems[static_cast<std::size_t>(node.nParent)], QStringList{node.strText});
        // The node index stored here is how OnTreeClick finds the model node behind the item that
        // changed.
        pItem->setData(0, Qt::UserRole, static_cast<int>(i));
        // Without ItemIsAutoTristate, Qt does not tick children or parents itself; any change the
        // model makes to other nodes shows up only through showChecks.
        pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        vecTreeItems[i] = pItem;
    }
    pTree->expandAll();
    // Called before itemChanged is connected, and with the tree's signals blocked inside, so the
    // initial ticks never reach OnTreeClick.
    showChecks();

    // No callback is given, so Save only accepts; the choices are read by the caller afterwards.
    QDialogButtonBox* pButtons =
        acceptCancelButtons(this, loadString(kStrSave), loadString(kStrButtonCancelText));
    pSave = acceptButton(pButtons);

    auto* pTabRow = new QHBoxLayout;
    pTabRow->addWidget(pTabNameLabel);
    pTabRow->addWidget(pTabName, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pNewTab);
    pLayout->addLayout(pTabRow);
    pLayout->addWidget(pGroup, 1);
    pLayout->addWidget(pButtons);

    connect(pNewTab, &QCheckBox::toggled, this, [this] { OnNewTabClicked(); });
    connect(pTabName, &QLineEdit::textChanged, this, [this] { OnTabNameChanged(); });
    connect(pTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* pItem, int) { OnTreeClick(pItem); });
    OnNewTabClicked();
    // A fixed starting size in pixels; the tree takes the extra height because the group was added
    // with stretch 1.
    resize(360, 320);
}

QTreeWidgetItem* CSaveVarnikDialog::treeItem(int nNode) const
{
    // A node index outside the model, negative or past the end, gives nullptr rather than an
    // out-of-range read.
    return nNode >= 0 && nNode < static_cast<int>(vecTreeItems.size()) ? vecTreeItems[static_cast<std::size_t>(nNode)]
                                                                         : nullptr;
}

void CSaveVarnikDialog::showChecks()
{
    // Without the blocker each setCheckState would emit itemChanged and re-enter OnTreeClick while
    // the boxes are still being copied.
    const QSignalBlocker blocker(pTree);
    const std::vector<CSynthesisSaveTree::Node>& nodes = saveTree.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        vecTreeItems[i]->setCheckState(0, nodes[i].bChecked ? Qt::Checked : Qt::Unchecked);
}

void CSaveVarnikDialog::OnTreeClick(QTreeWidgetItem* pItem)
{
    if (pItem == nullptr)
        return;
    const int nNode = pItem->data(0, Qt::UserRole).toInt();
    const bool bShown = pItem->checkState(0) == Qt::Checked;
    // Only a change of the box counts (the text of an item never changes).
    if (bShown == saveTree.nodes()[static_cast<std::size_t>(nNode)].bChecked)
        return;
    // The model decides the new ticks for the toggled node; showChecks then copies every node
    // back, so the tree always shows the model's state.
    saveTree.toggle(nNode);
    showChecks();
}

void CSaveVarnikDialog::OnNewTabClicked()
{
    const bool bNewTab = pNewTab->isChecked();
    pTabName->setEnabled(bNewTab);
    pTabNameLabel->setEnabled(bNewTab);
}

void CSaveVarnikDialog::OnTabNameChanged()
{
    // As the dialog has always done, the rule is applied when the name changes only.
    pSave->setEnabled(synthesisSaveEnabled(saveTree, pNewTab->isChecked(), pTabName->text()));
}

SynthesisSaveChoices CSaveVarnikDialog::choices() const
{
    // items() carries each item with the tick the model holds for it.
    return SynthesisSaveChoices{pNewTab->isChecked(), pTabName->text(), saveTree.items()};
}
