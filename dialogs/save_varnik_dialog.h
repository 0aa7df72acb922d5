#pragma once
// "Saving synthesis results": the synthesised accelerogram and the response spectrum of every
// target in a tree of check boxes (commands/synthesis_save.h), and whether the results go to a
// new tab of the given name. Save accepts; the synthesis window hands the choices to its host.
#include "commands/synthesis_save.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CSaveVarnikDialog : public QDialog {
    Q_OBJECT
public:
    CSaveVarnikDialog(std::vector<SynthesisSaveItem> vecItems, QWidget* pParent);

    // The items with their ticks, the new-tab box and the tab name.
    SynthesisSaveChoices choices() const;

    QTreeWidget* tree() const { return pTree; }
    // The tree item that shows node nNode of the check-box model.
    QTreeWidgetItem* treeItem(int nNode) const;
    QCheckBox* newTabBox() const { return pNewTab; }
    QLineEdit* tabNameEdit() const { return pTabName; }
    QPushButton* saveButton() const { return pSave; }

private:
    void OnNewTabClicked();
    void OnTabNameChanged();
    void OnTreeClick(QTreeWidgetItem* pItem);
    // The boxes of the tree as the model holds them.
    void showChecks();

    CSynthesisSaveTree saveTree;
    std::vector<QTreeWidgetItem*> vecTreeItems;
    QCheckBox* pNewTab = nullptr;
    QLabel* pTabNameLabel = nullptr;
    QLineEdit* pTabName = nullptr;
    QTreeWidget* pTree = nullptr;
    QPushButton* pSave = nullptr;
};
